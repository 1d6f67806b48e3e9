// The typed results of the four subscription services (3, 1) to (3, 4): a
// list of records parsed from the answer's records. The cancellation and the
// placing keep one placeholder byte (0) per answer record, so the host learns
// only how many came back. Parsed once by Init, read-only afterwards.
#pragma once

#include "QVPAccountServices.h"
#include "core/model/ResultRecordList.h"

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
