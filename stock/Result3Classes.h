// The stock order details (today's, past, SA), the order histories, the
// match lists and the order with its matches: traits rows of the result
// frame. The detail classes run the frame's detail-row body; the day's match
// list also merges single updates (host thread only, no lock).
#pragma once

#include "QVPStockResults.h"
#include "core/model/RecordMerge.h"
#include "core/model/ResultRecordList.h"
#include "core/model/ServiceFrame.h"
#include "stock/Result2Lists.h"

extern const QvResultTraits kResultQueryOrderDetail, kResultQueryHisOrderDetail, kResultQuerySAOrderDetail,
    kResultQuerySAHisOrderDetail, kResultQuerySAHisOrder, kResultHisOrder, kResultHisOrder2;
extern const QvResultTraits kResultQueryMatch, kResultQueryMatchSum, kResultHisMatch, kResultHisMatch2,
    kResultQueryOrderMatch;

// A list class whose export may pass a QVP_FILTER_INFO (read only in Init).
template <class Itf, class Rec, const QvResultTraits& T>
class CResultFilterListOf : public CResultRecordList<Itf, Rec>, public QvResultFilter {
public:
    BEGIN_COM_MAP(CResultFilterListOf)
    COM_INTERFACE_ENTRY(Itf)
    END_COM_MAP()
    static inline const char* const kClassName = T.className;
    BOOL Init(ITSResult* result) { return QvResultInit(T, result, this, this->m_records, m_filter); }
};

using CResultQueryOrderDetail =
    CResultListOf<ITSResultQueryOrderDetail, QVP_QUERYORDERDETAIL_REC, kResultQueryOrderDetail>;
using CResultQueryHisOrderDetail =
    CResultListOf<ITSResultQueryHisOrderDetail, QVP_QUERYHISORDERDETAIL_REC, kResultQueryHisOrderDetail>;
using CResultQuerySAOrderDetail =
    CResultListOf<ITSResultQuerySAOrderDetail, QVP_QUERYSAORDERDETAIL_REC, kResultQuerySAOrderDetail>;
using CResultQuerySAHisOrderDetail =
    CResultListOf<ITSResultQuerySAHisOrderDetail, QVP_QUERYSAHISORDERDETAIL_REC, kResultQuerySAHisOrderDetail>;
using CResultQuerySAHisOrder = CResultListOf<ITSResultQuerySAHisOrder, QVP_QUERYSAHISORDER_REC, kResultQuerySAHisOrder>;
using CResultHisOrder = CResultListOf<ITSResultHisOrder, QVP_HISORDER_REC, kResultHisOrder>;
using CResultHisOrder2 = CResultFilterListOf<ITSResultHisOrder2, QVP_HISORDER2_REC, kResultHisOrder2>;
using CResultQueryMatchSum = CResultListOf<ITSResultQueryMatchSum, QVP_QUERYMATCHSUM_RECORD, kResultQueryMatchSum>;
using CResultHisMatch = CResultFilterListOf<ITSResultHisMatch, QVP_HISMATCH_REC, kResultHisMatch>;
using CResultHisMatch2 = CResultFilterListOf<ITSResultHisMatch2, QVP_HISMATCH2_REC, kResultHisMatch2>;

// The day's matches; SetRecord keeps a fetched list current.
class CResultQueryMatch : public CResultFilterListOf<ITSResultQueryMatch, QVP_QUERYMATCH_RECORD, kResultQueryMatch> {
public:
    // Overwrites the record with the same symbol, order number and F15 text
    // in place, else inserts a copy before the first record whose (nF9,
    // nF10) is not greater. The host's record is stored as it is. -1 for a
    // NULL record, an empty order number or no memory.
    int STDMETHODCALLTYPE SetRecord(const QVP_QUERYMATCH_RECORD* pRec, int* pAdded) override;
};

// One order (the answer's summary) with its matches (the answer's records).
class CResultQueryOrderMatch : public CComObjectRootEx<CComMultiThreadModel>, public ITSResultQueryOrderMatch {
public:
    BEGIN_COM_MAP(CResultQueryOrderMatch)
    COM_INTERFACE_ENTRY(ITSResultQueryOrderMatch)
    END_COM_MAP()
    static constexpr const char* kClassName = "CResultQueryOrderMatch";

    // nType 0 or 1: the answer must carry the order.
    BOOL Init(ITSResult* result, int nType);
    void FinalRelease() { m_records.clear(); }

    const char* STDMETHODCALLTYPE GetServerTime() override { return m_strServerTime; }
    QVP_QUERYORDER_REC* STDMETHODCALLTYPE GetOrderInfo() override { return &m_OrderInfo; }
    int STDMETHODCALLTYPE GetCount() override { return (int)m_records.size(); }
    QVP_QUERYMATCH_RECORD* STDMETHODCALLTYPE GetRecord(int index) override {
        return index >= 0 && index < (int)m_records.size() ? m_records[(size_t)index].get() : nullptr;
    }

private:
    CString m_strServerTime;
    QVP_QUERYORDER_REC m_OrderInfo{};
    QvOwnedRecords<QVP_QUERYMATCH_RECORD> m_records;
};
