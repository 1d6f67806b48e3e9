// The typed results of the stock trade, holding, gain, money, credit, caveat,
// quota and trade-date services: their interfaces with their IIDs and the
// exports that create them. Records and texts handed out belong to the
// object and stay valid until its last reference is released.
#pragma once

#include <initializer_list>  // for platform/com/com.h, which uses a braced list

#include "ITSResult.h"
#include "QVPExport.h"
#include "QVPStockResultRecords2.h"
#include "platform/com/com.h"
#include "platform/win32/win32.h"

// Gives a caller typed, indexed access to the answers of the stock services. An export takes the
// generic ITSResult and, on success, fills the out pointer with an object of the one interface its
// signature names; the caller then asks GetCount, walks the records through GetRecord, and ends
// with Release. The interfaces derive straight from IUnknown and not from one another, so a
// numbered variant is a type of its own and not an extension. The order of the virtual methods is
// the binary contract with callers: adding, removing or reordering one breaks hosts that were
// built against the old layout.
struct ITSResultBankBalance : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_BANKBALANCE_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
// In COM an IID stands for one fixed set of methods in one fixed order. A change to the methods or
// to the record layout therefore calls for a new interface with a new IID, not for an edit under
// this one.
QV_DEFINE_IID(ITSResultBankBalance, "4c187739-5533-48d5-b3f3-55d6b24ce56c");

// Has the same method shape as ITSResultBankBalance but hands out QVP_BANKBALANCE2_REC. The two
// interfaces are unrelated types, so a pointer to one must not be cast to the other; the records
// would be read with the wrong layout.
struct ITSResultBankBalance2 : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_BANKBALANCE2_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultBankBalance2, "0fd349e1-aaaf-4c38-bf7d-ce32670a15ae");

struct ITSResultCaveator : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_CAVEATOR_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultCaveator, "6c7944ac-93a6-45ef-9904-6a2a1d8d79f1");

struct ITSResultCaveatorGroup : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_CAVEATORGROUP_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultCaveatorGroup, "56b19b72-da77-4842-8157-d67ab47cd3fe");

struct ITSResultCreditLimit : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_CREDITLIMIT_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultCreditLimit, "444ea14f-6ef2-474d-a6c8-10f2d66a37ac");

struct ITSResultETDate : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_ETDATE_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultETDate, "1d594639-653d-4479-bedb-294c17cf18fb");

struct ITSResultGains : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_GAINS_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultGains, "7f0cf422-4835-4b03-981e-2802f62f4832");

// Created by QVPResult_QueryHolding; the export's name carries a Query that the interface's name
// lacks.
struct ITSResultHolding : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_HOLDING_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultHolding, "2d5c9719-4560-4057-8cb2-42e9b75fe970");

struct ITSResultIavg : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_IAVG_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultIavg, "21b58729-1cfb-4938-bf79-c4aec6399d10");

// Kept apart from ITSResultHolding by its own record type and IID, and created by
// QVPResult_QueryMyHolding.
struct ITSResultMyHolding : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_MYHOLDING_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultMyHolding, "735e1dc1-8351-457c-9a3c-1806f224fcc0");

struct ITSResultPayMoney : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_PAYMONEY_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultPayMoney, "dca8e9bf-cc97-4738-ac13-2f8d334ef9a6");

struct ITSResultPositionList : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_POSITIONLIST_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultPositionList, "867535de-54ab-4dae-90dd-ae48474b1222");

// Differs from the plain list interfaces by a summary that is fetched without an index, next to
// the indexed records.
struct ITSResultQueryCredit : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    // Sits between GetCount and GetRecord, so GetRecord is the third method after IUnknown's own
    // here, while it is the second in the interfaces without a summary. Moving this line would
    // make built callers reach the wrong method.
    virtual QVP_QUERYCREDIT_SUMMARY* STDMETHODCALLTYPE GetSummary() = 0;
    virtual QVP_QUERYCREDIT_RECORD* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultQueryCredit, "bd422cf8-4ee9-4a0d-8d72-31b46a692f30");

// Shares the summary type with ITSResultQueryCredit but has its own record type, so a change to
// QVP_QUERYCREDIT_SUMMARY touches both interfaces and a change to QVP_QUERYCREDIT2_REC only this
// one.
struct ITSResultQueryCredit2 : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_QUERYCREDIT_SUMMARY* STDMETHODCALLTYPE GetSummary() = 0;
    virtual QVP_QUERYCREDIT2_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultQueryCredit2, "fd1b6452-8609-4150-9f59-652d5afe24d1");

struct ITSResultQueryTrans : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_QUERYTRANSACTION_RECORD* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultQueryTrans, "809a2d24-c41c-4963-8966-0dabdf6de41a");

struct ITSResultQuota : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_QUOTA_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultQuota, "4c2c19a2-c3d9-4229-b922-327c9748256b");

// Not interchangeable with ITSResultQuota: the methods match in shape, but the records are
// QVP_RTQUOTA_REC.
struct ITSResultRtQuota : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_RTQUOTA_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultRtQuota, "9ceb28fd-de04-40e6-b1f2-4f8f7b3802ed");

struct ITSResultRtTrans : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_RTTRANS_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultRtTrans, "8c613465-ed97-4b41-a3dc-50a7a7e6ab77");

// First of three money transfer interfaces that differ in record type and IID. Code that handles
// more than one of them needs a separate path for each, since none converts to another.
struct ITSResultTransMoney : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_TRANSMONEY_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultTransMoney, "13cd458a-5ad6-4ce5-930c-6455689cb43e");

struct ITSResultTransMoney2 : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_TRANSMONEY2_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultTransMoney2, "d35c91cb-7f52-468e-b255-3dd2543c1468");

struct ITSResultTransMoney3 : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_TRANSMONEY3_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultTransMoney3, "bc3fc5e8-3b12-41a8-899f-476e105596a3");

struct ITSResultTransPress : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    // Returns the same record type as ITSResultCreditLimit, so a change to QVP_CREDITLIMIT_REC
    // reaches the users of both interfaces. The IIDs still differ, and the two interface pointers
    // do not convert to each other.
    virtual QVP_CREDITLIMIT_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultTransPress, "c09400a1-75ba-4605-9f08-81995a0c6f10");

struct ITSResultUnGains : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_UNGAINS_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultUnGains, "3e913c3d-6dde-4935-aa3b-946cd6244995");

// A separate interface with its own record type, created by its own export; it is not reached
// through a method of ITSResultUnGains.
struct ITSResultUnGainsDetail : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_UNGAINS_DETAIL_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultUnGainsDetail, "7721a3ac-eb89-44ee-bd9e-aae1f3dff4e9");

// 1 with a new object holding one reference for the caller, or 0 with the out
// pointer's target untouched. The answer is neither kept nor released.
QVP_EXPORT int QVPResult_BankBalance(ITSResult* result, ITSResultBankBalance** out);
// The out parameter is typed, so handing it the address of an ITSResultBankBalance pointer does
// not compile. A cast to force it would let the caller read records through the wrong layout.
QVP_EXPORT int QVPResult_BankBalance2(ITSResult* result, ITSResultBankBalance2** out);
QVP_EXPORT int QVPResult_Caveator(ITSResult* result, ITSResultCaveator** out);
QVP_EXPORT int QVPResult_CaveatorGroup(ITSResult* result, ITSResultCaveatorGroup** out);
QVP_EXPORT int QVPResult_CreditLimit(ITSResult* result, ITSResultCreditLimit** out);
QVP_EXPORT int QVPResult_ETDate(ITSResult* result, ITSResultETDate** out);
QVP_EXPORT int QVPResult_Gains(ITSResult* result, ITSResultGains** out);
QVP_EXPORT int QVPResult_Iavg(ITSResult* result, ITSResultIavg** out);
QVP_EXPORT int QVPResult_PayMoney(ITSResult* result, ITSResultPayMoney** out);
QVP_EXPORT int QVPResult_PositionList(ITSResult* result, ITSResultPositionList** out);
QVP_EXPORT int QVPResult_QueryCredit(ITSResult* result, ITSResultQueryCredit** out);
QVP_EXPORT int QVPResult_QueryCredit2(ITSResult* result, ITSResultQueryCredit2** out);
// Yields an ITSResultHolding; there is no interface named after the export, so look it up by the
// out type.
QVP_EXPORT int QVPResult_QueryHolding(ITSResult* result, ITSResultHolding** out);
QVP_EXPORT int QVPResult_QueryMyHolding(ITSResult* result, ITSResultMyHolding** out);
QVP_EXPORT int QVPResult_QueryTrans(ITSResult* result, ITSResultQueryTrans** out);
QVP_EXPORT int QVPResult_Quota(ITSResult* result, ITSResultQuota** out);
QVP_EXPORT int QVPResult_RtQuota(ITSResult* result, ITSResultRtQuota** out);
QVP_EXPORT int QVPResult_RtTrans(ITSResult* result, ITSResultRtTrans** out);
QVP_EXPORT int QVPResult_TransMoney(ITSResult* result, ITSResultTransMoney** out);
QVP_EXPORT int QVPResult_TransMoney2(ITSResult* result, ITSResultTransMoney2** out);
QVP_EXPORT int QVPResult_TransMoney3(ITSResult* result, ITSResultTransMoney3** out);
// The object handed out is an ITSResultTransPress although its records are QVP_CREDITLIMIT_REC;
// choose the export by the interface wanted, not by the record type.
QVP_EXPORT int QVPResult_TransPress(ITSResult* result, ITSResultTransPress** out);
QVP_EXPORT int QVPResult_UnGains(ITSResult* result, ITSResultUnGains** out);
// The only export here with a second underscore in its name; callers that look exports up by name
// must spell it this way.
QVP_EXPORT int QVPResult_UnGains_Detail(ITSResult* result, ITSResultUnGainsDetail** out);
