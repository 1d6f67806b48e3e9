// The futures order details (an order, or a past order, with its detail
// rows) and the order with its matches, read by the two order-match getters.
#pragma once

#include "QVPFuturesResults.h"
#include "core/model/RecordMerge.h"
#include "core/model/ResultRecordList.h"
#include "core/model/ServiceFrame.h"
#include "futures/ResultHistory.h"

// A const object is local to its source file unless declared extern, and the classes below need
// these rows as template arguments while ResultDetails.cpp fills them.
extern const QvResultTraits kResultTFXQueryOrderDetailTraits;
extern const QvResultTraits kResultTFXQueryHisOrderDetailTraits;
extern const QvResultTraits kResultTFXQueryOrderMatchTraits;

// The class names its traits row and the row takes kClassName back from the class, so the row must
// be declared before the class and defined after it.
class CResultTFXQueryOrderDetail
    : public CResultListOf<ITSResultTFXQueryOrderDetail, QVP_TFX_QUERYORDERDETAIL_REC,
                                 kResultTFXQueryOrderDetailTraits> {
public:
    static constexpr const char* kClassName = "CResultTFXQueryOrderDetail";
};
class CResultTFXQueryHisOrderDetail
    : public CResultListOf<ITSResultTFXQueryHisOrderDetail, QVP_TFX_QUERYHISORDERDETAIL_REC,
                                 kResultTFXQueryHisOrderDetailTraits> {
public:
    static constexpr const char* kClassName = "CResultTFXQueryHisOrderDetail";
};

// Not a CResultListOf, since it also keeps an order and a time. The pointers its getters return
// lead into this object and must not be used after its last release.
class CResultTFXQueryOrderMatch : public CComObjectRootEx<CComMultiThreadModel>, public ITSResultTFXQueryOrderMatch {
public:
    BEGIN_COM_MAP(CResultTFXQueryOrderMatch)
    COM_INTERFACE_ENTRY(ITSResultTFXQueryOrderMatch)
    END_COM_MAP()
    static constexpr const char* kClassName = "CResultTFXQueryOrderMatch";

    // nMode 0 or 1: the answer must carry the order as its summary.
    BOOL Init(ITSResult* result, int nMode);
    // ATL calls this once the last reference is gone, before the destructor.
    void FinalRelease() { m_records.clear(); }

    const char* STDMETHODCALLTYPE GetServerTime() override { return m_strServerTime; }
    // Never null, so a null test cannot tell whether an order came; before Init it is all zeros.
    const QVP_TFX_QUERYORDER_REC* STDMETHODCALLTYPE GetOrder() override { return &m_order; }
    int STDMETHODCALLTYPE GetCount() override { return (int)m_records.size(); }
    // With three matches, 0 to 2 give a record, while -1 and 3 give null.
    const QVP_TFX_QUERYMATCH_RECORD* STDMETHODCALLTYPE GetRecord(int index) override {
        return index >= 0 && index < (int)m_records.size() ? m_records[(size_t)index].get() : nullptr;
    }

private:
    CString m_strServerTime;
    QVP_TFX_QUERYORDER_REC m_order{};
    QvOwnedRecords<QVP_TFX_QUERYMATCH_RECORD> m_records;
};
