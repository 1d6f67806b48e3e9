// The futures position lists: open interest in its two forms (filtered on the
// two legs), the account's own open interest, closed positions with or
// without their detail rows, and position sums. Traits rows (pairs and
// options in ResultPositionMoneyTraits.cpp) with their field tables; the
// symbols come back in the platform form.
#pragma once

#include "QVPFuturesResults.h"
#include "futures/ResultHistory.h"

extern const QvResultTraits kTFXQueryOI;
extern const QvResultTraits kTFXQueryOI2;
extern const QvResultTraits kTFXQueryMyOI;
extern const QvResultTraits kTFXQueryClosedOI;
extern const QvResultTraits kTFXQueryClosedOIDetail;
extern const QvResultTraits kTFXPositionSum;

// A closed position that owns its block of detail rows: the block goes with
// the record on every path (a record dropped after its block was read
// included).
struct CTFXClosedOIRecord : QVP_TFX_CLOSEDOI_REC {
    CTFXClosedOIRecord() = default;
    CTFXClosedOIRecord(const CTFXClosedOIRecord&) = delete;
    CTFXClosedOIRecord& operator=(const CTFXClosedOIRecord&) = delete;
    ~CTFXClosedOIRecord() { delete[] pDetail; }
};

// The two open-interest forms: the host's filter, when given, keeps the
// records of its two legs.
template <const QvResultTraits& T>
class CResultTFXOIList : public CResultRecordList<ITSResultTFXQueryOI, QVP_TFX_OI_REC>, public QvResultFilter {
public:
    BEGIN_COM_MAP(CResultTFXOIList)
    COM_INTERFACE_ENTRY(ITSResultTFXQueryOI)
    END_COM_MAP()
    BOOL Init(ITSResult* result) { return QvResultInit(T, result, this, m_records, m_filter); }
};

class CResultTFXQueryOI : public CResultTFXOIList<kTFXQueryOI> {
public:
    static constexpr const char* kClassName = "CResultTFXQueryOI";
};
class CResultTFXQueryOI2 : public CResultTFXOIList<kTFXQueryOI2> {
public:
    static constexpr const char* kClassName = "CResultTFXQueryOI2";
};
class CResultTFXQueryMyOI : public CResultListOf<ITSResultTFXQueryMyOI, QVP_TFX_MYOI_REC, kTFXQueryMyOI> {
public:
    static constexpr const char* kClassName = "CResultTFXQueryMyOI";
};
class CResultTFXQueryClosedOI
    : public CResultListOf<ITSResultTFXQueryClosedOI, CTFXClosedOIRecord, kTFXQueryClosedOI> {
public:
    static constexpr const char* kClassName = "CResultTFXQueryClosedOI";
};
class CResultTFXQueryClosedOIDetail
    : public CResultListOf<ITSResultTFXQueryClosedOI, CTFXClosedOIRecord, kTFXQueryClosedOIDetail> {
public:
    static constexpr const char* kClassName = "CResultTFXQueryClosedOIDetail";
};
class CResultTFXPositionSum
    : public CResultListOf<ITSResultTFXPositionSum, QVP_TFX_POSITIONSUM_REC, kTFXPositionSum> {
public:
    static constexpr const char* kClassName = "CResultTFXPositionSum";
};
