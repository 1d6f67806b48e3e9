// The futures reports and the privilege query: the texts of the "/Info/Data"
// nodes of the answer's Info element, each the node's whole text content.
// The reports keep one record per node in document order; the privilege
// keeps the last node's text in its one record. None reads an answer record.
#pragma once

#include "QVPFuturesResults.h"
#include "futures/ResultHistory.h"

extern const QvResultTraits kTFXQueryReport;
extern const QvResultTraits kTFXQueryReport2;
extern const QvResultTraits kTFXQueryPrivilege;

class CResultTFXQueryReport
    : public CResultListOf<ITSResultTFXQueryReport, QVP_TFX_INFODATA_REC, kTFXQueryReport> {
public:
    static constexpr const char* kClassName = "CResultTFXQueryReport";
};
class CResultTFXQueryReport2
    : public CResultListOf<ITSResultTFXQueryReport2, QVP_TFX_INFODATA_REC, kTFXQueryReport2> {
public:
    static constexpr const char* kClassName = "CResultTFXQueryReport2";
};

// Reads the Info of whatever answer it is given.
class CResultTFXQueryPrivilege : public CComObjectRootEx<CComMultiThreadModel>, public ITSResultTFXQueryPrivilege {
public:
    BEGIN_COM_MAP(CResultTFXQueryPrivilege)
    COM_INTERFACE_ENTRY(ITSResultTFXQueryPrivilege)
    END_COM_MAP()
    static constexpr const char* kClassName = "CResultTFXQueryPrivilege";
    BOOL Init(ITSResult* result) { return QvResultInit(kTFXQueryPrivilege, result, this, m_data); }
    // Never NULL; pszText NULL while no node was read.
    const QVP_TFX_INFODATA_REC* STDMETHODCALLTYPE GetData() override { return &m_data; }

private:
    QVP_TFX_INFODATA_REC m_data;
};
