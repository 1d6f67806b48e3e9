// The futures order, match and odd-lot order lists: traits rows of the
// result frame, and the merges that keep a fetched list current one update at
// a time (host thread only, no lock; no update takes a lock or logs on the
// main log).
#pragma once

#include "QVPFuturesResults.h"
#include "core/model/RecordMerge.h"
#include "core/model/ResultRecordList.h"
#include "core/model/ServiceFrame.h"

extern const QvResultTraits kResultTFXQueryOrderTraits;
extern const QvResultTraits kResultTFXQueryMatchTraits;
extern const QvResultTraits kResultTFXQueryIOrderTraits;

// The order fields F0 to F39, for the order details (which read them up to
// F38) and the order of an order with its matches.
extern const QvRecordField* const kTFXQueryOrderFields;
extern const int kTFXQueryOrderFieldCount;
// The match fields F0 to F25 with the date F0 checked, for an order's matches.
extern const QvRecordField* const kTFXOrderMatchFields;
extern const int kTFXOrderMatchFieldCount;

class CResultTFXQueryOrder : public CResultRecordList<ITSResultTFXQueryOrder, QVP_TFX_QUERYORDER_REC>,
                             public QvResultFilter {
public:
    BEGIN_COM_MAP(CResultTFXQueryOrder)
    COM_INTERFACE_ENTRY(ITSResultTFXQueryOrder)
    END_COM_MAP()
    static constexpr const char* kClassName = "CResultTFXQueryOrder";
    BOOL Init(ITSResult* result) { return QvResultInit(kResultTFXQueryOrderTraits, result, this, m_records, m_filter); }
    // The leading arguments are the host's and are not read.
    int STDMETHODCALLTYPE UpdateRecord(INT_PTR, INT_PTR, INT_PTR, const QVP_TFX_QUERYORDER_REC* pRec,
                                       int* pAdded) override {
        return SetRecord(pRec, pAdded);
    }
    int STDMETHODCALLTYPE UpdateRecord2(INT_PTR, const QVP_TFX_QUERYORDER_REC* pRec, int* pAdded) override {
        return SetRecord(pRec, pAdded);
    }
    // The merge: the index that now holds the update, or -1 (a NULL update,
    // or no memory for its copy) with *pAdded 0 and the list unchanged.
    int SetRecord(const QVP_TFX_QUERYORDER_REC* pRec, int* pAdded);
};

class CResultTFXQueryMatch : public CResultRecordList<ITSResultTFXQueryMatch, QVP_TFX_QUERYMATCH_RECORD>,
                             public QvResultFilter {
public:
    BEGIN_COM_MAP(CResultTFXQueryMatch)
    COM_INTERFACE_ENTRY(ITSResultTFXQueryMatch)
    END_COM_MAP()
    static constexpr const char* kClassName = "CResultTFXQueryMatch";
    BOOL Init(ITSResult* result) { return QvResultInit(kResultTFXQueryMatchTraits, result, this, m_records, m_filter); }
    // -1 for a NULL record or one without an order number; *pInserted 1 for a copy inserted.
    int STDMETHODCALLTYPE SetRecord(const QVP_TFX_QUERYMATCH_RECORD* pRecord, int* pInserted) override;
};

class CResultTFXQueryIOrder : public CResultRecordList<ITSResultTFXQueryIOrder, QVP_TFX_QUERYIORDER_REC> {
public:
    BEGIN_COM_MAP(CResultTFXQueryIOrder)
    COM_INTERFACE_ENTRY(ITSResultTFXQueryIOrder)
    END_COM_MAP()
    static constexpr const char* kClassName = "CResultTFXQueryIOrder";
    BOOL Init(ITSResult* result) { return QvResultInit(kResultTFXQueryIOrderTraits, result, this, m_records); }
    // NULL texts count as empty; a NULL record gives -1 and changes nothing.
    int STDMETHODCALLTYPE SetRecord(const char* szStockID, const char* szStockID2, const char* szOrderKey,
                                    const QVP_TFX_QUERYIORDER_REC* pRecord) override;
    int STDMETHODCALLTYPE SetRecord2(const char* szOrderKey, const QVP_TFX_QUERYIORDER_REC* pRecord) override;
};
