// The host's side of the futures results: the typed result interfaces with
// their IIDs, in the slot order hosts call them by, and the 45 result exports.
// Each export returns 1 and stores the interface holding one reference, which
// the caller releases; 0 leaves *out untouched. The four exports with a
// filter read it only during the call. Records handed out belong to the
// result object (QVPFuturesResultRecords.h). Two pairs of interfaces share an
// IID (ITSResultTFXIOrder with ITSResultTFXOrder, ITSResultTFXQueryIOrder with
// ITSResultTFXQueryOrder); each object answers its own interface for it.
#pragma once

#include "QVPlatform.h"

#include "ITSResult.h"
#include "QVPExport.h"
#include "QVPFilter.h"
#include "QVPFuturesResultRecords.h"
#include "QVPStockResults.h"  // the I-order acknowledgement interfaces the futures exports hand out
#include "QVPWithdrawIID.h"

// Each IID is the published identity of one method table, so the text here and the order of
// virtuals in the matching struct change only together. Under COM rules an interface already in
// use by hosts keeps both; a new or reordered method calls for a new interface with a new IID,
// because a host built earlier would otherwise accept the object and call the wrong slot.
#define QVP_IID_ITSResultTFXClosedPos "afd125a5-8de2-4c63-b769-39e26d06da1f"
#define QVP_IID_ITSResultTFXComOrder "54d189e5-54e3-4807-b8ec-ff34d0ed6203"
#define QVP_IID_ITSResultTFXCoverCall "f55f6f24-692b-48b9-87be-622b62bb6759"
#define QVP_IID_ITSResultTFXDeposit "5390a08f-7c6b-419b-ab3e-09836e61eeb2"
#define QVP_IID_ITSResultTFXHisMatch "dbf95c97-5899-4150-bf86-8a760536b7cc"
#define QVP_IID_ITSResultTFXHisOrder "49504d6e-3953-46a4-a666-3685ed510d0b"
#define QVP_IID_ITSResultTFXHisOrder2 "98b28e1e-2e59-4e12-968d-dcac1590fb7f"
#define QVP_IID_ITSResultTFXHisPrivilege "5a56529c-63e9-47f3-a681-5cc8089b1762"
#define QVP_IID_ITSResultTFXMarginpress "cf19bd58-6a09-4a5a-b2f8-4d3d79798500"
#define QVP_IID_ITSResultTFXMultiOrder "2e4bfe5f-c535-4f2b-98e9-503af4945770"
#define QVP_IID_ITSResultTFXOrder "ff975b7c-be09-4028-b966-6618d1a0238f"
#define QVP_IID_ITSResultTFXPayBankAccount "0e775663-39de-4ad9-a3f0-b828a6c1d145"
#define QVP_IID_ITSResultTFXPositionSum "f35633cc-e877-47ce-a4ba-25770438486b"
#define QVP_IID_ITSResultTFXQueryClosedOI "88774d08-3a2c-4a5f-97f4-bffd9d0a49f6"
#define QVP_IID_ITSResultTFXQueryHisOrderDetail "eb377db0-c95b-43e0-990d-0d30d968fe1e"
#define QVP_IID_ITSResultTFXQueryHisWithdraw "5e46fad5-55d3-4766-b5a2-f90ffcf91e21"
#define QVP_IID_ITSResultTFXQueryMargin "55e55582-c09d-4325-90e3-10b46685686c"
#define QVP_IID_ITSResultTFXQueryMatch "18627144-434a-4144-8596-d18f3a6c489d"
#define QVP_IID_ITSResultTFXQueryMyOI "37385dd0-6c42-4b50-a0bc-0e4cdd79b43f"
#define QVP_IID_ITSResultTFXQueryOI "357b1f6f-e962-41b6-9084-320a096fbe0c"
#define QVP_IID_ITSResultTFXQueryOrder "cd779c3a-eb85-4693-8713-cb5f44e4bfe7"
#define QVP_IID_ITSResultTFXQueryOrderDetail "06dbaf54-36ba-434d-826a-41655c70f336"
#define QVP_IID_ITSResultTFXQueryOrderMatch "355a661f-1630-4ed4-8d87-6d02bdb8773f"
#define QVP_IID_ITSResultTFXQueryPrivilege "4578141f-86cd-4914-8aa9-e290090da41c"
#define QVP_IID_ITSResultTFXQueryReport "3e33519d-9457-46b1-9cd6-55d2ca8209a6"
#define QVP_IID_ITSResultTFXQueryReport2 "c5e6827a-823f-4563-a3f8-84c793364301"
#define QVP_IID_ITSResultTFXQueryTrans "53334239-5962-4875-8b99-2af961a19594"
#define QVP_IID_ITSResultTFXQueryWithdraw "d262384a-9986-4105-ab5c-60527fc95e73"
#define QVP_IID_ITSResultTFXWithdrawAmount "7659f011-6986-4777-a451-d0a6a3da2c5b"
#define QVP_IID_ITSResultTFXWithdrawBankAccount "a149ecf2-8673-454d-9fab-f9124907fbee"
#define QVP_IID_ITSResultTFXWithdrawCancel "68869848-a9b2-48ec-b3c5-8987b1066480"
// The alias makes both names expand to one GUID. Asking an object for that IID therefore cannot
// tell a caller which of the two layouts it received; the caller has to know it from the export
// that produced the object.
#define QVP_IID_ITSResultTFXIOrder QVP_IID_ITSResultTFXOrder
#define QVP_IID_ITSResultTFXQueryIOrder QVP_IID_ITSResultTFXQueryOrder
// The value is taken from the shared macro QVP_IID_WITHDRAW instead of being spelt out here, so a
// change to that macro also changes the identity of this interface.
#define QVP_IID_ITSResultTFXWithdraw QVP_IID_WITHDRAW

// Records of the result classes still to come; declared here so that their
// interfaces are complete.
struct QVP_TFX_CLOSEDOI_REC;
// An incomplete type is enough for the interfaces below because they only return pointers to it.
// Code that reads a field, takes sizeof or steps such a pointer needs the full definition first.
struct QVP_TFX_COVERCALL_REC;
struct QVP_TFX_DEPOSIT_REC;
// Shared by three interfaces: ITSResultTFXQueryPrivilege returns a single one, while
// ITSResultTFXQueryReport and ITSResultTFXQueryReport2 return them by index. A change to its
// layout reaches all three.
struct QVP_TFX_INFODATA_REC;
struct QVP_TFX_MARGINPRESS_REC;
struct QVP_TFX_MYOI_REC;
struct QVP_TFX_OI_REC;
struct QVP_TFX_PAYBANKACCOUNT_REC;
struct QVP_TFX_POSITIONSUM_REC;
struct QVP_TFX_QUERYHISWITHDRAW_REC;
struct QVP_TFX_QUERYMARGIN_REC;
struct QVP_TFX_QUERYTRANS_REC;
struct QVP_TFX_QUERYWITHDRAW_REC;
struct QVP_TFX_WITHDRAWAMOUNT_REC;
// This is the record that ITSResultTFXWithdrawBankAccount returns. The AMOUNT in its name does not
// tie it to ITSResultTFXWithdrawAmount, which has its own QVP_TFX_WITHDRAWAMOUNT_REC.
struct QVP_TFX_WITHDRAWBANKAMOUNT_REC;

// Answer to a single request, hence no count and no index. IUnknown takes slots 0 to 2, so
// GetRecord is slot 3, IsOK 4, GetErrCode 5 and GetErrMsg 6. ITSResultTFXOrder offers the same
// four methods but starts with IsOK in slot 3 and ends with GetRecord in slot 6, so a pointer to
// one must not be cast to the other.
struct ITSResultTFXClosedPos : public IUnknown {
    virtual const QVP_TFX_CLOSEDPOS_REC* STDMETHODCALLTYPE GetRecord() = 0;
    virtual int STDMETHODCALLTYPE IsOK() = 0;
    virtual const char* STDMETHODCALLTYPE GetErrCode() = 0;
    virtual const char* STDMETHODCALLTYPE GetErrMsg() = 0;
};
// Each interface is followed by this binding of type to IID. When a block is copied for a new
// interface, both arguments have to change; leaving the second one would put two types under one
// IID, which within this header is done only for the two aliased pairs.
QV_DEFINE_IID(ITSResultTFXClosedPos, QVP_IID_ITSResultTFXClosedPos);

// Same slot order as ITSResultTFXClosedPos, with GetRecord first; only the record type and the IID
// differ.
struct ITSResultTFXComOrder : public IUnknown {
    virtual const QVP_TFX_COMORDER_REC* STDMETHODCALLTYPE GetRecord() = 0;
    virtual int STDMETHODCALLTYPE IsOK() = 0;
    virtual const char* STDMETHODCALLTYPE GetErrCode() = 0;
    virtual const char* STDMETHODCALLTYPE GetErrMsg() = 0;
};
QV_DEFINE_IID(ITSResultTFXComOrder, QVP_IID_ITSResultTFXComOrder);

// A list result with GetRecord in slot 3 and GetCount in slot 4. Other lists below have these two
// the other way round, so the order must not be made uniform. Where STDMETHODCALLTYPE is __stdcall
// in a 32-bit build, the callee pops 8 bytes for GetRecord(int) but 4 for GetCount(), so a swap
// would unbalance the stack as well as return the wrong thing.
struct ITSResultTFXCoverCall : public IUnknown {
    virtual const QVP_TFX_COVERCALL_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
    virtual int STDMETHODCALLTYPE GetCount() = 0;
};
QV_DEFINE_IID(ITSResultTFXCoverCall, QVP_IID_ITSResultTFXCoverCall);

// The count-first form of a list: GetCount is slot 3 and GetRecord slot 4. GetCount gives the
// number of entries that the index can select from.
struct ITSResultTFXDeposit : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual const QVP_TFX_DEPOSIT_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultTFXDeposit, QVP_IID_ITSResultTFXDeposit);

struct ITSResultTFXHisMatch : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual const QVP_TFX_HISMATCH_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultTFXHisMatch, QVP_IID_ITSResultTFXHisMatch);

struct ITSResultTFXHisOrder : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual const QVP_TFX_HISORDER_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultTFXHisOrder, QVP_IID_ITSResultTFXHisOrder);

// A separate interface from ITSResultTFXHisOrder although the slots match, because GetRecord
// returns a different record type. Reading one record through the other's pointer would apply the
// wrong field offsets.
struct ITSResultTFXHisOrder2 : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual const QVP_TFX_HISORDER2_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultTFXHisOrder2, QVP_IID_ITSResultTFXHisOrder2);

struct ITSResultTFXHisPrivilege : public IUnknown {
    virtual const QVP_TFX_HISPRIVILEGE_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
    virtual int STDMETHODCALLTYPE GetCount() = 0;
};
QV_DEFINE_IID(ITSResultTFXHisPrivilege, QVP_IID_ITSResultTFXHisPrivilege);

// Only GetRecord is offered, in slot 3, with no IsOK or error getters. ITSResultTFXOrder answers
// the same IID but has IsOK in slot 3, so code that assumed that type here would take a record
// pointer for an int status.
struct ITSResultTFXIOrder : public IUnknown {
    virtual const QVP_IORDER_REC* STDMETHODCALLTYPE GetRecord() = 0;
};
QV_DEFINE_IID(ITSResultTFXIOrder, QVP_IID_ITSResultTFXIOrder);

struct ITSResultTFXMarginpress : public IUnknown {
    virtual const QVP_TFX_MARGINPRESS_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
    virtual int STDMETHODCALLTYPE GetCount() = 0;
};
QV_DEFINE_IID(ITSResultTFXMarginpress, QVP_IID_ITSResultTFXMarginpress);

// One answer for a batch of orders. IsOK, GetErrCode and GetErrMsg take an index, so the outcome
// is asked per entry and there is no verdict for the batch as a whole; a caller loops over
// GetCount and checks each entry. The records are the same type that ITSResultTFXOrder returns for
// a single order.
struct ITSResultTFXMultiOrder : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual int STDMETHODCALLTYPE IsOK(int index) = 0;
    virtual const char* STDMETHODCALLTYPE GetErrCode(int index) = 0;
    virtual const char* STDMETHODCALLTYPE GetErrMsg(int index) = 0;
    virtual const QVP_TFX_ORDER_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultTFXMultiOrder, QVP_IID_ITSResultTFXMultiOrder);

// The status methods come before GetRecord, unlike in ITSResultTFXClosedPos and
// ITSResultTFXComOrder. The order is part of the binary contract.
struct ITSResultTFXOrder : public IUnknown {
    virtual int STDMETHODCALLTYPE IsOK() = 0;
    virtual const char* STDMETHODCALLTYPE GetErrCode() = 0;
    virtual const char* STDMETHODCALLTYPE GetErrMsg() = 0;
    virtual const QVP_TFX_ORDER_REC* STDMETHODCALLTYPE GetRecord() = 0;
};
QV_DEFINE_IID(ITSResultTFXOrder, QVP_IID_ITSResultTFXOrder);

struct ITSResultTFXPayBankAccount : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual const QVP_TFX_PAYBANKACCOUNT_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultTFXPayBankAccount, QVP_IID_ITSResultTFXPayBankAccount);

struct ITSResultTFXPositionSum : public IUnknown {
    virtual const QVP_TFX_POSITIONSUM_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
    virtual int STDMETHODCALLTYPE GetCount() = 0;
};
QV_DEFINE_IID(ITSResultTFXPositionSum, QVP_IID_ITSResultTFXPositionSum);

struct ITSResultTFXQueryClosedOI : public IUnknown {
    virtual const QVP_TFX_CLOSEDOI_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
    virtual int STDMETHODCALLTYPE GetCount() = 0;
};
QV_DEFINE_IID(ITSResultTFXQueryClosedOI, QVP_IID_ITSResultTFXQueryClosedOI);

struct ITSResultTFXQueryHisOrderDetail : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual const QVP_TFX_QUERYHISORDERDETAIL_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultTFXQueryHisOrderDetail, QVP_IID_ITSResultTFXQueryHisOrderDetail);

struct ITSResultTFXQueryHisWithdraw : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual const QVP_TFX_QUERYHISWITHDRAW_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultTFXQueryHisWithdraw, QVP_IID_ITSResultTFXQueryHisWithdraw);

// Shares its IID with ITSResultTFXQueryOrder. GetCount and GetRecord sit in the same slots in
// both, but the record types differ, and so do the arguments of slots 5 and 6. With 32-bit
// __stdcall, SetRecord takes 20 bytes including the object pointer and UpdateRecord takes 24, so a
// mix-up corrupts the stack.
struct ITSResultTFXQueryIOrder : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual const QVP_TFX_QUERYIORDER_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
    // Unlike the getters, this passes a record into the result, addressed by two stock ids and an
    // order key. A record pointer or count fetched before such a call should be fetched again
    // afterwards.
    virtual int STDMETHODCALLTYPE SetRecord(const char* szStockID, const char* szStockID2, const char* szOrderKey,
                                            const QVP_TFX_QUERYIORDER_REC* pRecord) = 0;
    // The short form, addressed by the order key alone. It has its own name instead of overloading
    // SetRecord because MSVC groups overloads of one name in the vtable, in reverse order, and the
    // slots would no longer follow the declarations.
    virtual int STDMETHODCALLTYPE SetRecord2(const char* szOrderKey, const QVP_TFX_QUERYIORDER_REC* pRecord) = 0;
};
QV_DEFINE_IID(ITSResultTFXQueryIOrder, QVP_IID_ITSResultTFXQueryIOrder);

struct ITSResultTFXQueryMargin : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual const QVP_TFX_QUERYMARGIN_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultTFXQueryMargin, QVP_IID_ITSResultTFXQueryMargin);

struct ITSResultTFXQueryMatch : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual const QVP_TFX_QUERYMATCH_RECORD* STDMETHODCALLTYPE GetRecord(int index) = 0;
    // The only non-const pointer argument is pInserted, so it carries a second answer back to the
    // caller next to the return value. The record itself is input and is not changed through this
    // pointer.
    virtual int STDMETHODCALLTYPE SetRecord(const QVP_TFX_QUERYMATCH_RECORD* pRecord, int* pInserted) = 0;
};
QV_DEFINE_IID(ITSResultTFXQueryMatch, QVP_IID_ITSResultTFXQueryMatch);

struct ITSResultTFXQueryMyOI : public IUnknown {
    virtual const QVP_TFX_MYOI_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
    virtual int STDMETHODCALLTYPE GetCount() = 0;
};
QV_DEFINE_IID(ITSResultTFXQueryMyOI, QVP_IID_ITSResultTFXQueryMyOI);

struct ITSResultTFXQueryOI : public IUnknown {
    virtual const QVP_TFX_OI_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
    virtual int STDMETHODCALLTYPE GetCount() = 0;
};
QV_DEFINE_IID(ITSResultTFXQueryOI, QVP_IID_ITSResultTFXQueryOI);

// The list can be both read and updated. Its record type is also the one returned by GetOrder in
// ITSResultTFXQueryOrderMatch, so changes to that record affect both interfaces.
struct ITSResultTFXQueryOrder : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual const QVP_TFX_QUERYORDER_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
    // The first three arguments are pointer-sized: 4 bytes each in a 32-bit build and 8 in a
    // 64-bit one. Declaring them as int would cut off the upper half of a 64-bit value.
    virtual int STDMETHODCALLTYPE UpdateRecord(INT_PTR, INT_PTR, INT_PTR, const QVP_TFX_QUERYORDER_REC* pRec,
                                               int* pAdded) = 0;
    // Takes one pointer-sized argument where UpdateRecord takes three, and reports through pAdded
    // in the same way. The separate name keeps it in slot 6, directly after UpdateRecord in slot
    // 5.
    virtual int STDMETHODCALLTYPE UpdateRecord2(INT_PTR, const QVP_TFX_QUERYORDER_REC* pRec, int* pAdded) = 0;
};
QV_DEFINE_IID(ITSResultTFXQueryOrder, QVP_IID_ITSResultTFXQueryOrder);

struct ITSResultTFXQueryOrderDetail : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual const QVP_TFX_QUERYORDERDETAIL_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultTFXQueryOrderDetail, QVP_IID_ITSResultTFXQueryOrderDetail);

// Combines one order with a list of matches. GetServerTime and GetOrder stand for the whole answer
// and take no index; GetCount, in slot 5, covers only the entries that GetRecord returns and does
// not include the order.
struct ITSResultTFXQueryOrderMatch : public IUnknown {
    virtual const char* STDMETHODCALLTYPE GetServerTime() = 0;
    virtual const QVP_TFX_QUERYORDER_REC* STDMETHODCALLTYPE GetOrder() = 0;
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual const QVP_TFX_QUERYMATCH_RECORD* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultTFXQueryOrderMatch, QVP_IID_ITSResultTFXQueryOrderMatch);

// Holds a single block of data, reached through GetData in slot 3, so there is nothing to count or
// index.
struct ITSResultTFXQueryPrivilege : public IUnknown {
    virtual const QVP_TFX_INFODATA_REC* STDMETHODCALLTYPE GetData() = 0;
};
QV_DEFINE_IID(ITSResultTFXQueryPrivilege, QVP_IID_ITSResultTFXQueryPrivilege);

struct ITSResultTFXQueryReport : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual const QVP_TFX_INFODATA_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultTFXQueryReport, QVP_IID_ITSResultTFXQueryReport);

// Has the same slots and the same record type as ITSResultTFXQueryReport, but its own IID.
// QueryInterface therefore treats the two as different interfaces, even though code that reads the
// rows can be shared.
struct ITSResultTFXQueryReport2 : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual const QVP_TFX_INFODATA_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultTFXQueryReport2, QVP_IID_ITSResultTFXQueryReport2);

struct ITSResultTFXQueryTrans : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual const QVP_TFX_QUERYTRANS_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultTFXQueryTrans, QVP_IID_ITSResultTFXQueryTrans);

struct ITSResultTFXQueryWithdraw : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual const QVP_TFX_QUERYWITHDRAW_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultTFXQueryWithdraw, QVP_IID_ITSResultTFXQueryWithdraw);

struct ITSResultTFXWithdraw : public IUnknown {
    virtual const QVP_TFX_WITHDRAW_REC* STDMETHODCALLTYPE GetRecord() = 0;
};
QV_DEFINE_IID(ITSResultTFXWithdraw, QVP_IID_ITSResultTFXWithdraw);

// Record first, count second, as in ITSResultTFXWithdrawBankAccount; the neighbouring
// ITSResultTFXQueryWithdraw has the count first.
struct ITSResultTFXWithdrawAmount : public IUnknown {
    virtual const QVP_TFX_WITHDRAWAMOUNT_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
    virtual int STDMETHODCALLTYPE GetCount() = 0;
};
QV_DEFINE_IID(ITSResultTFXWithdrawAmount, QVP_IID_ITSResultTFXWithdrawAmount);

struct ITSResultTFXWithdrawBankAccount : public IUnknown {
    virtual const QVP_TFX_WITHDRAWBANKAMOUNT_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
    virtual int STDMETHODCALLTYPE GetCount() = 0;
};
QV_DEFINE_IID(ITSResultTFXWithdrawBankAccount, QVP_IID_ITSResultTFXWithdrawBankAccount);

struct ITSResultTFXWithdrawCancel : public IUnknown {
    virtual const QVP_TFX_WITHDRAWCANCEL_REC* STDMETHODCALLTYPE GetRecord() = 0;
};
QV_DEFINE_IID(ITSResultTFXWithdrawCancel, QVP_IID_ITSResultTFXWithdrawCancel);

// The exports return a plain int, not an HRESULT. Test for nonzero: SUCCEEDED() accepts 0 as well
// as 1 and would take a failure for success. Since a failure does not write *ppResult, a caller
// that later tests or releases the pointer must set it to null beforehand. The change exports
// share ITSResultTFXOrder with QVPResult_TFXNewOrder.
QVP_EXPORT int QVPResult_TFXChangeOrder(ITSResult* pResult, ITSResultTFXOrder** ppResult);
QVP_EXPORT int QVPResult_TFXChangeOrderPrice(ITSResult* pResult, ITSResultTFXOrder** ppResult);
QVP_EXPORT int QVPResult_TFXClosedPos(ITSResult* pResult, ITSResultTFXClosedPos** ppResult);
QVP_EXPORT int QVPResult_TFXComOrder(ITSResult* pResult, ITSResultTFXComOrder** ppResult);
QVP_EXPORT int QVPResult_TFXCoverCall(ITSResult* pResult, ITSResultTFXCoverCall** ppResult);
// Uses the same interface as QVPResult_TFXNewMultiOrder, so the caller must remember whether the
// per-entry outcomes belong to deletions or to new orders.
QVP_EXPORT int QVPResult_TFXDelMultiOrder(ITSResult* pResult, ITSResultTFXMultiOrder** ppResult);
QVP_EXPORT int QVPResult_TFXDeposit(ITSResult* pResult, ITSResultTFXDeposit** ppResult);
QVP_EXPORT int QVPResult_TFXHisPrivilege(ITSResult* pResult, ITSResultTFXHisPrivilege** ppResult);
// The interface comes from QVPStockResults.h, as do those of QVPResult_TFXIMultiCancelOrder and
// QVPResult_TFXIOrderCancel. A change to one of them there also changes what this header's exports
// hand out. QVPResult_TFXIOrder, by contrast, has its own interface in this header.
QVP_EXPORT int QVPResult_TFXIExecute(ITSResult* pResult, ITSResultIExecute** ppResult);
QVP_EXPORT int QVPResult_TFXIMultiCancelOrder(ITSResult* pResult, ITSResultIMultiCancelOrder** ppResult);
QVP_EXPORT int QVPResult_TFXIOrder(ITSResult* pResult, ITSResultTFXIOrder** ppResult);
QVP_EXPORT int QVPResult_TFXIOrderCancel(ITSResult* pResult, ITSResultIOrderCancel** ppResult);
QVP_EXPORT int QVPResult_TFXMarginpress(ITSResult* pResult, ITSResultTFXMarginpress** ppResult);
QVP_EXPORT int QVPResult_TFXNewMultiOrder(ITSResult* pResult, ITSResultTFXMultiOrder** ppResult);
QVP_EXPORT int QVPResult_TFXNewOrder(ITSResult* pResult, ITSResultTFXOrder** ppResult);
QVP_EXPORT int QVPResult_TFXPayBankAccount(ITSResult* pResult, ITSResultTFXPayBankAccount** ppResult);
QVP_EXPORT int QVPResult_TFXPositionSum(ITSResult* pResult, ITSResultTFXPositionSum** ppResult);
// Hands out the same interface as QVPResult_TFXQueryOrder and QVPResult_TFXQueryOrderByTDate, but
// takes a filter. As the filter is read only during the call, it can be a local variable of the
// caller.
QVP_EXPORT int QVPResult_TFXQueryAll(ITSResult* pResult, ITSResultTFXQueryOrder** ppResult, QVP_FILTER_INFO* pFilter);
QVP_EXPORT int QVPResult_TFXQueryClosedOI(ITSResult* pResult, ITSResultTFXQueryClosedOI** ppResult);
// Shares interface and record with QVPResult_TFXQueryClosedOI; nothing in the interface tells a
// reader which of the two exports produced the list.
QVP_EXPORT int QVPResult_TFXQueryClosedOIDetail(ITSResult* pResult, ITSResultTFXQueryClosedOI** ppResult);
QVP_EXPORT int QVPResult_TFXQueryHisMatch(ITSResult* pResult, ITSResultTFXHisMatch** ppResult);
QVP_EXPORT int QVPResult_TFXQueryHisOrder2(ITSResult* pResult, ITSResultTFXHisOrder2** ppResult);
QVP_EXPORT int QVPResult_TFXQueryHisOrder(ITSResult* pResult, ITSResultTFXHisOrder** ppResult);
QVP_EXPORT int QVPResult_TFXQueryHisOrderDetail(ITSResult* pResult, ITSResultTFXQueryHisOrderDetail** ppResult);
QVP_EXPORT int QVPResult_TFXQueryHisWithdraw(ITSResult* pResult, ITSResultTFXQueryHisWithdraw** ppResult);
// Returns ITSResultTFXQueryIOrder, as QVPResult_TFXQueryIOrder does, and not the
// ITSResultTFXQueryOrder that QVPResult_TFXQueryAll returns.
QVP_EXPORT int QVPResult_TFXQueryIAll(ITSResult* pResult, ITSResultTFXQueryIOrder** ppResult);
QVP_EXPORT int QVPResult_TFXQueryIOrder(ITSResult* pResult, ITSResultTFXQueryIOrder** ppResult);
QVP_EXPORT int QVPResult_TFXQueryMargin(ITSResult* pResult, ITSResultTFXQueryMargin** ppResult);
QVP_EXPORT int QVPResult_TFXQueryMatch(ITSResult* pResult, ITSResultTFXQueryMatch** ppResult, QVP_FILTER_INFO* pFilter);
QVP_EXPORT int QVPResult_TFXQueryMyOI(ITSResult* pResult, ITSResultTFXQueryMyOI** ppResult);
// Here the suffix 2 does not mean a second interface: both OI exports return ITSResultTFXQueryOI
// and take a filter. For HisOrder2 and Report2 the suffix does select a different interface, so
// the type has to be taken from the signature.
QVP_EXPORT int QVPResult_TFXQueryOI2(ITSResult* pResult, ITSResultTFXQueryOI** ppResult, QVP_FILTER_INFO* pFilter);
QVP_EXPORT int QVPResult_TFXQueryOI(ITSResult* pResult, ITSResultTFXQueryOI** ppResult, QVP_FILTER_INFO* pFilter);
QVP_EXPORT int QVPResult_TFXQueryOrder(ITSResult* pResult, ITSResultTFXQueryOrder** ppResult);
QVP_EXPORT int QVPResult_TFXQueryOrderByTDate(ITSResult* pResult, ITSResultTFXQueryOrder** ppResult);
QVP_EXPORT int QVPResult_TFXQueryOrderDetail(ITSResult* pResult, ITSResultTFXQueryOrderDetail** ppResult);
// Fills the same interface as QVPResult_TFXQueryOrderDetail, so one reader can serve both queries.
QVP_EXPORT int QVPResult_TFXQueryOrderDetailByTDate(ITSResult* pResult, ITSResultTFXQueryOrderDetail** ppResult);
QVP_EXPORT int QVPResult_TFXQueryPrivilege(ITSResult* pResult, ITSResultTFXQueryPrivilege** ppResult);
QVP_EXPORT int QVPResult_TFXQueryReport2(ITSResult* pResult, ITSResultTFXQueryReport2** ppResult);
QVP_EXPORT int QVPResult_TFXQueryReport(ITSResult* pResult, ITSResultTFXQueryReport** ppResult);
QVP_EXPORT int QVPResult_TFXQueryTrans(ITSResult* pResult, ITSResultTFXQueryTrans** ppResult);
QVP_EXPORT int QVPResult_TFXQueryWithdraw(ITSResult* pResult, ITSResultTFXQueryWithdraw** ppResult);
QVP_EXPORT int QVPResult_TFXWithdraw(ITSResult* pResult, ITSResultTFXWithdraw** ppResult);
QVP_EXPORT int QVPResult_TFXWithdrawAmount(ITSResult* pResult, ITSResultTFXWithdrawAmount** ppResult);
QVP_EXPORT int QVPResult_TFXWithdrawBankAccount(ITSResult* pResult, ITSResultTFXWithdrawBankAccount** ppResult);
QVP_EXPORT int QVPResult_TFXWithdrawCancel(ITSResult* pResult, ITSResultTFXWithdrawCancel** ppResult);
