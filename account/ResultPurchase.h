// The typed results of the four subscription services (3, 1) to (3, 4): a
// list of records parsed from the answer's records. The cancellation and the
// placing keep one placeholder byte (0) per answer record, so the host learns
// only how many came back. Parsed once by Init, read-only afterwards.
#pragma once

#include <memory>
#include <vector>

#include "QVPAccountServices.h"
#include "core/model/ServiceFrame.h"

// Shared by the four classes: Itf's GetCount and GetRecord over Rec records.
template <class Itf, class Rec>
class CResultRecordList : public CComObjectRootEx<CComMultiThreadModel>, public Itf {
public:
    int STDMETHODCALLTYPE GetCount() override { return (int)m_records.size(); }
    Rec* STDMETHODCALLTYPE GetRecord(int index) override {
        return index >= 0 && index < (int)m_records.size() ? m_records[(size_t)index].get() : nullptr;
    }
    void FinalRelease() { FreeRecords(); }

protected:
    void FreeRecords() { m_records.clear(); }
    // Init of every one of the four: the result checked for its pair, then
    // each "Holding" record parsed by rows and the hook.
    BOOL InitRecords(ITSResult* result, const char* className, QvCmdPair pair, const QvRecordField* rows,
                     int rowCount, BOOL (*hook)(ITSResultRecord*, Rec&) = nullptr) {
        if (!QvCheckResult(result, className, {pair})) return FALSE;
        return QvParseRecords<Rec>(result, className, "Holding", rows, rowCount, m_records, hook);
    }

    std::vector<std::unique_ptr<Rec>> m_records;
};

class CResultPurchaseQuery : public CResultRecordList<ITSResultPurchaseQuery, QVP_PURCHASEQUERY_REC> {
public:
    BEGIN_COM_MAP(CResultPurchaseQuery)
    COM_INTERFACE_ENTRY(ITSResultPurchaseQuery)
    END_COM_MAP()
    static constexpr const char* kClassName = "CResultPurchaseQuery";
    BOOL Init(ITSResult* result);
    static BOOL ParseRecord(ITSResultRecord* record, QVP_PURCHASEQUERY_REC& rec);
};

class CResultPurchaseCancel : public CResultRecordList<ITSResultPurchaseCancel, BYTE> {
public:
    BEGIN_COM_MAP(CResultPurchaseCancel)
    COM_INTERFACE_ENTRY(ITSResultPurchaseCancel)
    END_COM_MAP()
    static constexpr const char* kClassName = "CResultPurchaseCancel";
    BOOL Init(ITSResult* result);
};

class CResultPurchaseOrder : public CResultRecordList<ITSResultPurchaseOrder, BYTE> {
public:
    BEGIN_COM_MAP(CResultPurchaseOrder)
    COM_INTERFACE_ENTRY(ITSResultPurchaseOrder)
    END_COM_MAP()
    static constexpr const char* kClassName = "CResultPurchaseOrder";
    BOOL Init(ITSResult* result);
};

class CResultPurchaseList : public CResultRecordList<ITSResultPurchaseList, QVP_PURCHASELIST_REC> {
public:
    BEGIN_COM_MAP(CResultPurchaseList)
    COM_INTERFACE_ENTRY(ITSResultPurchaseList)
    END_COM_MAP()
    static constexpr const char* kClassName = "CResultPurchaseList";
    BOOL Init(ITSResult* result);
    static BOOL ParseRecord(ITSResultRecord* record, QVP_PURCHASELIST_REC& rec);
};
