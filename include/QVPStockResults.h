// The host's side of the stock results: the typed result interfaces with
// their IIDs, in the slot order hosts call them by, and the result exports.
// Each export returns 1 and stores the interface holding one reference, which
// the caller releases; 0 leaves *out untouched. The five exports with a
// filter read it only during the call. Records handed out belong to the
// result object (QVPStockResultRecords.h).
#pragma once

#include <initializer_list>  // for platform/com/com.h, which uses a braced list

#include "ITSResult.h"
#include "QVPExport.h"
#include "QVPFilter.h"
#include "QVPStockResultRecords.h"
#include "platform/com/com.h"
#include "platform/win32/win32.h"

// Each string is the identity of one interface and is paired with it by the QV_DEFINE_IID line of
// the same name further down. In COM a published IID is fixed: a host that asks with the old value
// no longer finds an interface whose string has changed, and a changed method list calls for a new
// IID.
#define QVP_IID_ITSResultBankBalance2 "0fd349e1-aaaf-4c38-bf7d-ce32670a15ae"
#define QVP_IID_ITSResultBankBalance "4c187739-5533-48d5-b3f3-55d6b24ce56c"
#define QVP_IID_ITSResultCaveator "6c7944ac-93a6-45ef-9904-6a2a1d8d79f1"
#define QVP_IID_ITSResultCaveatorGroup "56b19b72-da77-4842-8157-d67ab47cd3fe"
#define QVP_IID_ITSResultContactPerson "0cf39ac0-7006-443e-afed-994ebfe29cfb"
#define QVP_IID_ITSResultCreditLimit "444ea14f-6ef2-474d-a6c8-10f2d66a37ac"
#define QVP_IID_ITSResultETDate "1d594639-653d-4479-bedb-294c17cf18fb"
#define QVP_IID_ITSResultGains "7f0cf422-4835-4b03-981e-2802f62f4832"
#define QVP_IID_ITSResultHisMatch2 "e93d48d8-fb6a-4cfc-80fd-adc8252a8125"
#define QVP_IID_ITSResultHisMatch "d4e45e12-95bd-4c23-9578-c735eee74935"
#define QVP_IID_ITSResultHisOrder2 "af74ed14-75b9-4e60-936c-1fea1bdecad8"
#define QVP_IID_ITSResultHisOrder "15f64db2-8c45-4f2f-bde1-03a2a87dab16"
#define QVP_IID_ITSResultHolding "2d5c9719-4560-4057-8cb2-42e9b75fe970"
#define QVP_IID_ITSResultIExecute "848dea49-f1f6-44c7-8939-da979f2278eb"
#define QVP_IID_ITSResultIMultiCancelOrder "97eb51aa-b94d-4ce2-8f5c-a70e60fcb7b5"
#define QVP_IID_ITSResultIOrder "e2952c7a-3b85-47eb-ae26-3e8d72adf5b8"
#define QVP_IID_ITSResultIOrderCancel "67d08539-7c06-4a3f-bf81-fcb310c9574f"
#define QVP_IID_ITSResultIavg "21b58729-1cfb-4938-bf79-c4aec6399d10"
// The same text as for ITSResultOrder. The IID alone therefore cannot tell a caller which of the
// two method tables is behind a pointer; that follows from the export which produced it.
#define QVP_IID_ITSResultMultiOrder "6b05dba5-3ac2-42c5-b87d-a0feab978056"
#define QVP_IID_ITSResultMyHolding "735e1dc1-8351-457c-9a3c-1806f224fcc0"
#define QVP_IID_ITSResultOrder "6b05dba5-3ac2-42c5-b87d-a0feab978056"
#define QVP_IID_ITSResultPayMoney "dca8e9bf-cc97-4738-ac13-2f8d334ef9a6"
#define QVP_IID_ITSResultPositionList "867535de-54ab-4dae-90dd-ae48474b1222"
#define QVP_IID_ITSResultQueryCredit2 "fd1b6452-8609-4150-9f59-652d5afe24d1"
#define QVP_IID_ITSResultQueryCredit "bd422cf8-4ee9-4a0d-8d72-31b46a692f30"
#define QVP_IID_ITSResultQueryHisOrderDetail "77b9c4e1-a746-4c01-bbec-0577cf6effbc"
#define QVP_IID_ITSResultQueryIOrder "95e26eab-4a1b-4cdb-b209-12fb29950e60"
#define QVP_IID_ITSResultQueryMatch "7ba73236-d8af-484b-a3ee-a0b36db4ec1b"
#define QVP_IID_ITSResultQueryMatchSum "00ffde1c-a68c-4b28-9449-90457333ae7b"
#define QVP_IID_ITSResultQueryOrder "3d57b7c4-af34-4a7e-bee7-6a4beef61904"
#define QVP_IID_ITSResultQueryOrderDetail "98d5bfe8-67f8-4c28-82eb-878c93df7dbe"
#define QVP_IID_ITSResultQueryOrderMatch "eff7cddc-b88b-451f-81a7-746c71812a51"
#define QVP_IID_ITSResultQuerySAHisOrder "e6cbe2e7-545c-4576-8f06-b8e3d4fcb179"
#define QVP_IID_ITSResultQuerySAHisOrderDetail "9d59d7b6-2b39-49b0-aec9-3c38ba6e58d0"
#define QVP_IID_ITSResultQuerySAOrder "a3fd830c-d70b-4a72-9550-0c0ffd332899"
#define QVP_IID_ITSResultQuerySAOrderDetail "09278559-f309-4ade-9920-11c9a7cbd357"
#define QVP_IID_ITSResultQueryTrans "809a2d24-c41c-4963-8966-0dabdf6de41a"
#define QVP_IID_ITSResultQuota "4c2c19a2-c3d9-4229-b922-327c9748256b"
#define QVP_IID_ITSResultRtQuota "9ceb28fd-de04-40e6-b1f2-4f8f7b3802ed"
#define QVP_IID_ITSResultRtTrans "8c613465-ed97-4b41-a3dc-50a7a7e6ab77"
#define QVP_IID_ITSResultSAMultiCancelOrder "4ca57cae-bffe-4767-8418-874655b01f5a"
#define QVP_IID_ITSResultSAOrderCancel "14e94e32-b8a3-4789-8712-7034168dd8e5"
#define QVP_IID_ITSResultSAOrderSet "c17f496c-f688-4dcc-b72c-342968f79751"
#define QVP_IID_ITSResultTransMoney2 "d35c91cb-7f52-468e-b255-3dd2543c1468"
#define QVP_IID_ITSResultTransMoney3 "bc3fc5e8-3b12-41a8-899f-476e105596a3"
#define QVP_IID_ITSResultTransMoney "13cd458a-5ad6-4ce5-930c-6455689cb43e"
#define QVP_IID_ITSResultTransPress "c09400a1-75ba-4605-9f08-81995a0c6f10"
#define QVP_IID_ITSResultUnGains "3e913c3d-6dde-4935-aa3b-946cd6244995"
#define QVP_IID_ITSResultUnGainsDetail "7721a3ac-eb89-44ee-bd9e-aae1f3dff4e9"

// Records of the result classes still to come; declared here so that their
// interfaces are complete.
struct QVP_BANKBALANCE2_REC;
struct QVP_BANKBALANCE_REC;
struct QVP_CAVEATORGROUP_REC;
struct QVP_CAVEATOR_REC;
struct QVP_CREDITLIMIT_REC;
struct QVP_ETDATE_REC;
struct QVP_GAINS_REC;
struct QVP_HISMATCH2_REC;
struct QVP_HISMATCH_REC;
struct QVP_HISORDER2_REC;
struct QVP_HISORDER_REC;
struct QVP_HOLDING_REC;
struct QVP_IAVG_REC;
struct QVP_MYHOLDING_REC;
struct QVP_PAYMONEY_REC;
struct QVP_POSITIONLIST_REC;
struct QVP_QUERYCREDIT2_REC;
// The credit query uses two record types: this one for its rows, and the summary below for the
// answer as a whole.
struct QVP_QUERYCREDIT_RECORD;
struct QVP_QUERYCREDIT_SUMMARY;
struct QVP_QUERYHISORDERDETAIL_REC;
struct QVP_QUERYMATCHSUM_RECORD;
struct QVP_QUERYMATCH_RECORD;
struct QVP_QUERYORDERDETAIL_REC;
struct QVP_QUERYSAHISORDERDETAIL_REC;
struct QVP_QUERYSAHISORDER_REC;
struct QVP_QUERYSAORDERDETAIL_REC;
struct QVP_QUERYTRANSACTION_RECORD;
struct QVP_QUOTA_REC;
struct QVP_RTQUOTA_REC;
struct QVP_RTTRANS_REC;
struct QVP_TRANSMONEY2_REC;
struct QVP_TRANSMONEY3_REC;
struct QVP_TRANSMONEY_REC;
struct QVP_UNGAINS_DETAIL_REC;
struct QVP_UNGAINS_REC;

struct ITSResultBankBalance2 : public IUnknown {
    // IUnknown takes the first three entries of the method table, so counting from zero GetCount
    // is slot 3 and GetRecord slot 4. Compiled hosts call by slot, so a method must not be moved
    // or put in between.
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    // Returns a pointer into the result and not a copy. A caller that needs the row after
    // releasing its reference has to copy the struct first.
    virtual QVP_BANKBALANCE2_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
// Takes the type and its string. All the IID macros are plain strings, so pairing a type with the
// wrong one would still compile; keep the two names alike.
QV_DEFINE_IID(ITSResultBankBalance2, QVP_IID_ITSResultBankBalance2);

struct ITSResultBankBalance : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_BANKBALANCE_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultBankBalance, QVP_IID_ITSResultBankBalance);

struct ITSResultCaveator : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_CAVEATOR_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultCaveator, QVP_IID_ITSResultCaveator);

struct ITSResultCaveatorGroup : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_CAVEATORGROUP_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultCaveatorGroup, QVP_IID_ITSResultCaveatorGroup);

struct ITSResultContactPerson : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    // This record is not among the forward declarations above, so its declaration has to come from
    // the included headers.
    virtual QVP_CONTACTPERSON_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultContactPerson, QVP_IID_ITSResultContactPerson);

struct ITSResultCreditLimit : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_CREDITLIMIT_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultCreditLimit, QVP_IID_ITSResultCreditLimit);

struct ITSResultETDate : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_ETDATE_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultETDate, QVP_IID_ITSResultETDate);

struct ITSResultGains : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    // Const here, unlike the balance and caveat rows: the host may read the row but not change it.
    // The qualifier has no effect on the slot or the calling convention, only on what the host's
    // compiler accepts.
    virtual const QVP_GAINS_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultGains, QVP_IID_ITSResultGains);

struct ITSResultHisMatch2 : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual const QVP_HISMATCH2_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultHisMatch2, QVP_IID_ITSResultHisMatch2);

struct ITSResultHisMatch : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual const QVP_HISMATCH_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultHisMatch, QVP_IID_ITSResultHisMatch);

struct ITSResultHisOrder2 : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    // The row can be written to, while the rows of the two HisMatch interfaces are const. A write
    // goes into the result's own row, so other holders of the same result see it too.
    virtual QVP_HISORDER2_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultHisOrder2, QVP_IID_ITSResultHisOrder2);

struct ITSResultHisOrder : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_HISORDER_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultHisOrder, QVP_IID_ITSResultHisOrder);

struct ITSResultHolding : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual const QVP_HOLDING_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultHolding, QVP_IID_ITSResultHolding);

struct ITSResultIExecute : public IUnknown {
    // One answer instead of a list, so there is no GetCount and no index, and GetRecord moves up
    // to slot 3. IOrder, IOrderCancel, SAOrderCancel and SAOrderSet have the same shape and record
    // type, but each has its own IID.
    virtual QVP_IORDER_REC* STDMETHODCALLTYPE GetRecord() = 0;
};
QV_DEFINE_IID(ITSResultIExecute, QVP_IID_ITSResultIExecute);

struct ITSResultIMultiCancelOrder : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    // The outcome is asked for by index, so one batch can hold both accepted and refused entries.
    // Check each index before using its record instead of judging the batch by its first entry.
    virtual int STDMETHODCALLTYPE IsOK(int index) = 0;
    // A bare char pointer with no call for freeing it, so the caller must not free it. Copy the
    // text if it has to outlive the result.
    virtual const char* STDMETHODCALLTYPE GetErrCode(int index) = 0;
    virtual const char* STDMETHODCALLTYPE GetErrMsg(int index) = 0;
    // In slot 7, behind the three status methods, and not in slot 4 as in the plain lists. A host
    // must not treat this as one of the GetCount and GetRecord pairs.
    virtual QVP_IORDER_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultIMultiCancelOrder, QVP_IID_ITSResultIMultiCancelOrder);

struct ITSResultIOrder : public IUnknown {
    virtual QVP_IORDER_REC* STDMETHODCALLTYPE GetRecord() = 0;
};
QV_DEFINE_IID(ITSResultIOrder, QVP_IID_ITSResultIOrder);

struct ITSResultIOrderCancel : public IUnknown {
    virtual QVP_IORDER_REC* STDMETHODCALLTYPE GetRecord() = 0;
};
QV_DEFINE_IID(ITSResultIOrderCancel, QVP_IID_ITSResultIOrderCancel);

struct ITSResultIavg : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    // The row is a single four-byte int, so read bOK through the struct rather than as a bool.
    virtual const QVP_IAVG_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultIavg, QVP_IID_ITSResultIavg);

// Shares its IID with ITSResultOrder: each class answers it with its own interface.
struct ITSResultMultiOrder : public IUnknown {
    // Slot 3 is the count here, while ITSResultOrder has IsOK in that slot. Since both carry one
    // IID, a pointer taken for the wrong one would call a different method without any error.
    // QVPResult_NewMultiOrder and QVPResult_DelMultiOrderAll hand out this interface.
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual int STDMETHODCALLTYPE IsOK(int index) = 0;
    virtual const char* STDMETHODCALLTYPE GetErrCode(int index) = 0;
    virtual const char* STDMETHODCALLTYPE GetErrMsg(int index) = 0;
    virtual QVP_ORDER_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultMultiOrder, QVP_IID_ITSResultMultiOrder);

struct ITSResultMyHolding : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual const QVP_MYHOLDING_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultMyHolding, QVP_IID_ITSResultMyHolding);

// Shares its IID with ITSResultMultiOrder: each class answers it with its own interface.
struct ITSResultOrder : public IUnknown {
    // The single order has no count and no indexes: IsOK, GetErrCode, GetErrMsg and GetRecord fill
    // slots 3 to 6. QVPResult_NewOrder and QVPResult_ChangeOrder hand out this interface.
    virtual int STDMETHODCALLTYPE IsOK() = 0;
    virtual const char* STDMETHODCALLTYPE GetErrCode() = 0;
    virtual const char* STDMETHODCALLTYPE GetErrMsg() = 0;
    // Slot 6 without an argument, while the multi-order interface has GetRecord in slot 7 with an
    // index. With stdcall on 32-bit Windows the callee removes the arguments, so mixing up the two
    // would also unbalance the stack.
    virtual QVP_ORDER_REC* STDMETHODCALLTYPE GetRecord() = 0;
};
QV_DEFINE_IID(ITSResultOrder, QVP_IID_ITSResultOrder);

struct ITSResultPayMoney : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_PAYMONEY_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultPayMoney, QVP_IID_ITSResultPayMoney);

struct ITSResultPositionList : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual const QVP_POSITIONLIST_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultPositionList, QVP_IID_ITSResultPositionList);

struct ITSResultQueryCredit2 : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    // Stands between GetCount and GetRecord and so moves GetRecord to slot 5. Code written for the
    // plain lists, which expects rows in slot 4, would get the summary instead.
    virtual QVP_QUERYCREDIT_SUMMARY* STDMETHODCALLTYPE GetSummary() = 0;
    virtual QVP_QUERYCREDIT2_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultQueryCredit2, QVP_IID_ITSResultQueryCredit2);

struct ITSResultQueryCredit : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_QUERYCREDIT_SUMMARY* STDMETHODCALLTYPE GetSummary() = 0;
    // The slots match ITSResultQueryCredit2, but the rows do not: 232 bytes here against 224
    // there, and nF1 lies at offset 4 instead of 152. Neither interface can be used in place of
    // the other.
    virtual QVP_QUERYCREDIT_RECORD* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultQueryCredit, QVP_IID_ITSResultQueryCredit);

struct ITSResultQueryHisOrderDetail : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_QUERYHISORDERDETAIL_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultQueryHisOrderDetail, QVP_IID_ITSResultQueryHisOrderDetail);

struct ITSResultQueryIOrder : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_QUERYIORDER_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
    // The setters come after the two reading methods, which therefore keep slots 3 and 4 as in the
    // plain lists. There is no pAdded argument here, unlike in ITSResultQueryOrder, so the int
    // returned is the only direct answer to the caller.
    virtual int STDMETHODCALLTYPE SetRecordByKeys(const char* szStockID, const char* szKey, QVP_QUERYIORDER_REC* pRec) = 0;
    // The same update with one key less: no stock ID is passed, so only szKey can pick out the
    // row.
    virtual int STDMETHODCALLTYPE SetRecordByKey(const char* szKey, QVP_QUERYIORDER_REC* pRec) = 0;
};
QV_DEFINE_IID(ITSResultQueryIOrder, QVP_IID_ITSResultQueryIOrder);

struct ITSResultQueryMatch : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual const QVP_QUERYMATCH_RECORD* STDMETHODCALLTYPE GetRecord(int index) = 0;
    // The only setter here that takes the new row as const, so the call cannot alter the caller's
    // record through pRec. pAdded is a separate output next to the return value. Ask GetCount
    // again after an update instead of keeping an earlier count.
    virtual int STDMETHODCALLTYPE SetRecord(const QVP_QUERYMATCH_RECORD* pRec, int* pAdded) = 0;
};
QV_DEFINE_IID(ITSResultQueryMatch, QVP_IID_ITSResultQueryMatch);

struct ITSResultQueryMatchSum : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual const QVP_QUERYMATCHSUM_RECORD* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultQueryMatchSum, QVP_IID_ITSResultQueryMatchSum);

struct ITSResultQueryOrder : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_QUERYORDER_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
    // The leading arguments are not read: the stock order list always merges by its own rules.
    virtual int STDMETHODCALLTYPE SetRecordByKeys(int unused1, int unused2, QVP_QUERYORDER_REC* pRec, int* pAdded) = 0;
    // The unused argument is still part of the call. Removing it would shift pRec and pAdded for
    // hosts already compiled against this slot. Note that it is an int, while the setter of the
    // same name in ITSResultQueryIOrder takes a string key.
    virtual int STDMETHODCALLTYPE SetRecordByKey(int unused, QVP_QUERYORDER_REC* pRec, int* pAdded) = 0;
};
QV_DEFINE_IID(ITSResultQueryOrder, QVP_IID_ITSResultQueryOrder);

struct ITSResultQueryOrderDetail : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_QUERYORDERDETAIL_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultQueryOrderDetail, QVP_IID_ITSResultQueryOrderDetail);

struct ITSResultQueryOrderMatch : public IUnknown {
    // This and GetOrderInfo come first and push GetCount to slot 5 and GetRecord to slot 6. Both
    // take no index, so they speak for the whole answer, while the indexed rows are its matches.
    virtual const char* STDMETHODCALLTYPE GetServerTime() = 0;
    // One order record for the whole answer, of the type that ITSResultQueryOrder returns by
    // index. GetCount counts the match rows and does not include it.
    virtual QVP_QUERYORDER_REC* STDMETHODCALLTYPE GetOrderInfo() = 0;
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    // The same record type as in ITSResultQueryMatch, but without const, so the two GetRecord
    // methods cannot share a pointer variable without a const one.
    virtual QVP_QUERYMATCH_RECORD* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultQueryOrderMatch, QVP_IID_ITSResultQueryOrderMatch);

struct ITSResultQuerySAHisOrder : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_QUERYSAHISORDER_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultQuerySAHisOrder, QVP_IID_ITSResultQuerySAHisOrder);

struct ITSResultQuerySAHisOrderDetail : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_QUERYSAHISORDERDETAIL_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultQuerySAHisOrderDetail, QVP_IID_ITSResultQuerySAHisOrderDetail);

struct ITSResultQuerySAOrder : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_QUERYSAORDER_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
    // The same slots and key arguments as in ITSResultQueryIOrder, but with its own record type.
    // The setters of the two interfaces are not interchangeable.
    virtual int STDMETHODCALLTYPE SetRecordByKeys(const char* szStockID, const char* szKey, QVP_QUERYSAORDER_REC* pRec) = 0;
    virtual int STDMETHODCALLTYPE SetRecordByKey(const char* szKey, QVP_QUERYSAORDER_REC* pRec) = 0;
};
QV_DEFINE_IID(ITSResultQuerySAOrder, QVP_IID_ITSResultQuerySAOrder);

struct ITSResultQuerySAOrderDetail : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_QUERYSAORDERDETAIL_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultQuerySAOrderDetail, QVP_IID_ITSResultQuerySAOrderDetail);

struct ITSResultQueryTrans : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    // Go from row to row by calling GetRecord with the next index. Nothing in the interface
    // promises that the rows lie next to each other in memory, so do not step the returned
    // pointer.
    virtual const QVP_QUERYTRANSACTION_RECORD* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultQueryTrans, QVP_IID_ITSResultQueryTrans);

struct ITSResultQuota : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    // The quota row is large, 1660 bytes against 372 for the RtQuota row. Keep the pointer while
    // the result is held, and copy only what has to last longer.
    virtual QVP_QUOTA_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultQuota, QVP_IID_ITSResultQuota);

struct ITSResultRtQuota : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_RTQUOTA_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultRtQuota, QVP_IID_ITSResultRtQuota);

struct ITSResultRtTrans : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual const QVP_RTTRANS_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultRtTrans, QVP_IID_ITSResultRtTrans);

struct ITSResultSAMultiCancelOrder : public IUnknown {
    // Slot for slot the same as ITSResultIMultiCancelOrder, including the record type, but under
    // its own IID. A change to one of the method lists does not carry over to the other.
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual int STDMETHODCALLTYPE IsOK(int index) = 0;
    virtual const char* STDMETHODCALLTYPE GetErrCode(int index) = 0;
    virtual const char* STDMETHODCALLTYPE GetErrMsg(int index) = 0;
    virtual QVP_IORDER_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultSAMultiCancelOrder, QVP_IID_ITSResultSAMultiCancelOrder);

struct ITSResultSAOrderCancel : public IUnknown {
    // Gives only a record, with no IsOK or error text beside it. The batch form above is the one
    // that reports a status for each entry.
    virtual QVP_IORDER_REC* STDMETHODCALLTYPE GetRecord() = 0;
};
QV_DEFINE_IID(ITSResultSAOrderCancel, QVP_IID_ITSResultSAOrderCancel);

struct ITSResultSAOrderSet : public IUnknown {
    virtual QVP_IORDER_REC* STDMETHODCALLTYPE GetRecord() = 0;
};
QV_DEFINE_IID(ITSResultSAOrderSet, QVP_IID_ITSResultSAOrderSet);

struct ITSResultTransMoney2 : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    // The digit in the name does not mark an extended row. The three TransMoney interfaces return
    // separate layouts of 32, 64 and 216 bytes, so code for one cannot read another.
    virtual QVP_TRANSMONEY2_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultTransMoney2, QVP_IID_ITSResultTransMoney2);

struct ITSResultTransMoney3 : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_TRANSMONEY3_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultTransMoney3, QVP_IID_ITSResultTransMoney3);

struct ITSResultTransMoney : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_TRANSMONEY_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultTransMoney, QVP_IID_ITSResultTransMoney);

struct ITSResultTransPress : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    // Returns the credit-limit row instead of a type of its own. A layout change made for
    // ITSResultCreditLimit reaches the users of this interface as well.
    virtual QVP_CREDITLIMIT_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultTransPress, QVP_IID_ITSResultTransPress);

struct ITSResultUnGains : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual const QVP_UNGAINS_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultUnGains, QVP_IID_ITSResultUnGains);

struct ITSResultUnGainsDetail : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    // Detail rows are 64 bytes against 304 in ITSResultUnGains and start with a date instead of
    // nF0. They form a separate list with its own count, not a part of the other rows.
    virtual const QVP_UNGAINS_DETAIL_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultUnGainsDetail, QVP_IID_ITSResultUnGainsDetail);

// Set the pointer to null before the call, because a failed call leaves it as it was and an
// uninitialised one would look valid. The order of use is: call, check for 1, read the rows, then
// Release once.
QVP_EXPORT int QVPResult_BankBalance(ITSResult* result, ITSResultBankBalance** out);
QVP_EXPORT int QVPResult_BankBalance2(ITSResult* result, ITSResultBankBalance2** out);
QVP_EXPORT int QVPResult_Caveator(ITSResult* result, ITSResultCaveator** out);
QVP_EXPORT int QVPResult_CaveatorGroup(ITSResult* result, ITSResultCaveatorGroup** out);
// Changing an order gives the same interface as placing one in QVPResult_NewOrder, so one routine
// in the host can read both answers.
QVP_EXPORT int QVPResult_ChangeOrder(ITSResult* result, ITSResultOrder** out);
QVP_EXPORT int QVPResult_ContactPerson(ITSResult* result, ITSResultContactPerson** out);
QVP_EXPORT int QVPResult_CreditLimit(ITSResult* result, ITSResultCreditLimit** out);
// Hands out ITSResultMultiOrder, as QVPResult_NewMultiOrder does. The IID is the one of the single
// order too, so choose the variable's type by the export and not by asking for the IID.
QVP_EXPORT int QVPResult_DelMultiOrderAll(ITSResult* result, ITSResultMultiOrder** out);
QVP_EXPORT int QVPResult_ETDate(ITSResult* result, ITSResultETDate** out);
QVP_EXPORT int QVPResult_Gains(ITSResult* result, ITSResultGains** out);
QVP_EXPORT int QVPResult_IExecute(ITSResult* result, ITSResultIExecute** out);
QVP_EXPORT int QVPResult_IMultiCancelOrder(ITSResult* result, ITSResultIMultiCancelOrder** out);
QVP_EXPORT int QVPResult_IOrder(ITSResult* result, ITSResultIOrder** out);
QVP_EXPORT int QVPResult_IOrderCancel(ITSResult* result, ITSResultIOrderCancel** out);
QVP_EXPORT int QVPResult_Iavg(ITSResult* result, ITSResultIavg** out);
QVP_EXPORT int QVPResult_NewMultiOrder(ITSResult* result, ITSResultMultiOrder** out);
QVP_EXPORT int QVPResult_NewOrder(ITSResult* result, ITSResultOrder** out);
QVP_EXPORT int QVPResult_PayMoney(ITSResult* result, ITSResultPayMoney** out);
QVP_EXPORT int QVPResult_PositionList(ITSResult* result, ITSResultPositionList** out);
// Three exports hand out ITSResultQueryOrder, but only this one takes a filter. The filter comes
// after out; since it is read only during the call, it may live on the caller's stack.
QVP_EXPORT int QVPResult_QueryAll(ITSResult* result, ITSResultQueryOrder** out, QVP_FILTER_INFO* filter);
QVP_EXPORT int QVPResult_QueryCredit(ITSResult* result, ITSResultQueryCredit** out);
QVP_EXPORT int QVPResult_QueryCredit2(ITSResult* result, ITSResultQueryCredit2** out);
QVP_EXPORT int QVPResult_QueryHisMatch(ITSResult* result, ITSResultHisMatch** out, QVP_FILTER_INFO* filter);
QVP_EXPORT int QVPResult_QueryHisMatch2(ITSResult* result, ITSResultHisMatch2** out, QVP_FILTER_INFO* filter);
// Takes no filter, while QVPResult_QueryHisOrder2 does. The two also return different interfaces,
// so switching from one to the other means changing the row type as well.
QVP_EXPORT int QVPResult_QueryHisOrder(ITSResult* result, ITSResultHisOrder** out);
QVP_EXPORT int QVPResult_QueryHisOrder2(ITSResult* result, ITSResultHisOrder2** out, QVP_FILTER_INFO* filter);
QVP_EXPORT int QVPResult_QueryHisOrderDetail(ITSResult* result, ITSResultQueryHisOrderDetail** out);
// The interface name drops the Query part. Its rows are 232 bytes long, while those of
// QVPResult_QueryMyHolding are 76 and carry only nTT and the stock ID.
QVP_EXPORT int QVPResult_QueryHolding(ITSResult* result, ITSResultHolding** out);
// Shares its interface with QVPResult_QueryIOrder, so rows from both are read and updated through
// the same methods.
QVP_EXPORT int QVPResult_QueryIAll(ITSResult* result, ITSResultQueryIOrder** out);
QVP_EXPORT int QVPResult_QueryIOrder(ITSResult* result, ITSResultQueryIOrder** out);
// The filter can only affect what this call builds. Rows passed to SetRecord later on come after
// the filter has been read.
QVP_EXPORT int QVPResult_QueryMatch(ITSResult* result, ITSResultQueryMatch** out, QVP_FILTER_INFO* filter);
QVP_EXPORT int QVPResult_QueryMatchSum(ITSResult* result, ITSResultQueryMatchSum** out);
QVP_EXPORT int QVPResult_QueryMyHolding(ITSResult* result, ITSResultMyHolding** out);
QVP_EXPORT int QVPResult_QueryOrder(ITSResult* result, ITSResultQueryOrder** out);
// Gives the same interface as QVPResult_QueryOrder. The pointer does not show which of the two
// exports made it, so the host has to remember that itself.
QVP_EXPORT int QVPResult_QueryOrderByTDate(ITSResult* result, ITSResultQueryOrder** out);
QVP_EXPORT int QVPResult_QueryOrderDetail(ITSResult* result, ITSResultQueryOrderDetail** out);
// Uses the row type of QVPResult_QueryOrderDetail, so a layout change to that record affects both
// exports.
QVP_EXPORT int QVPResult_QueryOrderDetailByTDate(ITSResult* result, ITSResultQueryOrderDetail** out);
// The interface is named ITSResultQuerySAOrder, without the All of the export. It is the one SA
// list here whose rows can be updated by key.
QVP_EXPORT int QVPResult_QuerySAAll(ITSResult* result, ITSResultQuerySAOrder** out);
QVP_EXPORT int QVPResult_QuerySAHisOrder(ITSResult* result, ITSResultQuerySAHisOrder** out);
QVP_EXPORT int QVPResult_QuerySAHisOrderDetail(ITSResult* result, ITSResultQuerySAHisOrderDetail** out);
QVP_EXPORT int QVPResult_QuerySAOrderDetail(ITSResult* result, ITSResultQuerySAOrderDetail** out);
QVP_EXPORT int QVPResult_QueryTrans(ITSResult* result, ITSResultQueryTrans** out);
QVP_EXPORT int QVPResult_Quota(ITSResult* result, ITSResultQuota** out);
QVP_EXPORT int QVPResult_RtQuota(ITSResult* result, ITSResultRtQuota** out);
QVP_EXPORT int QVPResult_RtTrans(ITSResult* result, ITSResultRtTrans** out);
QVP_EXPORT int QVPResult_SAMultiCancelOrder(ITSResult* result, ITSResultSAMultiCancelOrder** out);
QVP_EXPORT int QVPResult_SAOrderCancel(ITSResult* result, ITSResultSAOrderCancel** out);
QVP_EXPORT int QVPResult_SAOrderSet(ITSResult* result, ITSResultSAOrderSet** out);
QVP_EXPORT int QVPResult_TransMoney(ITSResult* result, ITSResultTransMoney** out);
QVP_EXPORT int QVPResult_TransMoney2(ITSResult* result, ITSResultTransMoney2** out);
QVP_EXPORT int QVPResult_TransMoney3(ITSResult* result, ITSResultTransMoney3** out);
// Rows arrive as QVP_CREDITLIMIT_REC, yet the interface and its IID are separate from those of
// QVPResult_CreditLimit, so each needs its own pointer type.
QVP_EXPORT int QVPResult_TransPress(ITSResult* result, ITSResultTransPress** out);
QVP_EXPORT int QVPResult_UnGains(ITSResult* result, ITSResultUnGains** out);
// The export has an underscore before Detail, while the interface and its IID macro have none. A
// host that looks the function up by name has to use this spelling.
QVP_EXPORT int QVPResult_UnGains_Detail(ITSResult* result, ITSResultUnGainsDetail** out);
