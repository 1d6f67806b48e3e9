// The futures and options request exports (command group 4). Each checks the
// host's record, builds an unsent request with its parameters in the
// server's positions and hands it out with one reference; none sends it.
//
// Every export returns 1 with the request in *out, or 0 with *out untouched.
// A null object, out pointer, record or array, or a count below 1, gives 0
// with nothing created and no line. Records are read in place during the
// call and never kept.
#pragma once

#include <initializer_list>  // for platform/com/com.h, which uses a braced list

#include "ITSObject.h"
#include "ITSRequest.h"
#include "QVPExport.h"
#include "QVPFuturesRecords.h"
#include "QVPStockRecords.h"

// ---- orders, changes, I-orders ----
QVP_EXPORT int QVPRequest_TFXNewOrder(ITSObject* ts, ITSRequest** out, QVP_TFX_NEWORDER_INFO* info);
// `count` consecutive records from `items`.
QVP_EXPORT int QVPRequest_TFXNewMultiOrder(ITSObject* ts, ITSRequest** out, int count, QVP_TFX_NEWORDER_INFO* items);
QVP_EXPORT int QVPRequest_TFXChangeOrder(ITSObject* ts, ITSRequest** out, QVP_TFX_CHANGEORDER_INFO* info);
QVP_EXPORT int QVPRequest_TFXChangeOrderPrice(ITSObject* ts, ITSRequest** out, QVP_TFX_CHANGEORDER_INFO* info);
QVP_EXPORT int QVPRequest_TFXDelMultiOrder(ITSObject* ts, ITSRequest** out, int count,
                                           QVP_TFX_CHANGEORDER_INFO* items);
QVP_EXPORT int QVPRequest_TFXIOrder(ITSObject* ts, ITSRequest** out, QVP_TFX_IORDER_INFO* info);
QVP_EXPORT int QVPRequest_TFXIExecute(ITSObject* ts, ITSRequest** out, QVP_IEXE_INFO* info);
QVP_EXPORT int QVPRequest_TFXIOrderCancel(ITSObject* ts, ITSRequest** out, QVP_IEXE_INFO* info);
QVP_EXPORT int QVPRequest_TFXIMultiCancelOrder(ITSObject* ts, ITSRequest** out, int count, QVP_IEXE_INFO* items);

// ---- combination orders, position closing, withdrawals ----
QVP_EXPORT int QVPRequest_TFXComOrder(ITSObject* ts, ITSRequest** out, QVP_TFX_COMORDER_INFO* info);
QVP_EXPORT int QVPRequest_TFXClosedPos(ITSObject* ts, ITSRequest** out, QVP_TFX_CLOSEDPOS_INFO* info);
QVP_EXPORT int QVPRequest_TFXWithdraw(ITSObject* ts, ITSRequest** out, QVP_TFX_WithdrawParam* info);
QVP_EXPORT int QVPRequest_TFXWithdrawCancel(ITSObject* ts, ITSRequest** out, QVP_TFX_WithdrawCancelParam* info);

// ---- order and match queries ----
QVP_EXPORT int QVPRequest_TFXQueryAll(ITSObject* ts, ITSRequest** out, QVP_TFX_QUERY_INFO* info);
QVP_EXPORT int QVPRequest_TFXQueryOrder(ITSObject* ts, ITSRequest** out, QVP_TFX_QUERY_INFO* info);
QVP_EXPORT int QVPRequest_TFXQueryOrderByTDate(ITSObject* ts, ITSRequest** out, QVP_TFX_QUERY_INFO* info);
QVP_EXPORT int QVPRequest_TFXQueryOrderDetail(ITSObject* ts, ITSRequest** out, QVP_TFX_QUERY_INFO* info);
QVP_EXPORT int QVPRequest_TFXQueryOrderDetailByTDate(ITSObject* ts, ITSRequest** out, QVP_TFX_QUERY_INFO* info);
QVP_EXPORT int QVPRequest_TFXQueryMatch(ITSObject* ts, ITSRequest** out, QVP_TFX_QUERY_INFO* info);
QVP_EXPORT int QVPRequest_TFXQueryIAll(ITSObject* ts, ITSRequest** out, QVP_QUERYI_INFO* info);
// Sends UseCache 0 whatever the record's bUseCache holds.
QVP_EXPORT int QVPRequest_TFXQueryIOrder(ITSObject* ts, ITSRequest** out, QVP_QUERYI_INFO* info);
QVP_EXPORT int QVPRequest_TFX_QueryTrade(ITSObject* ts, ITSRequest** out);

// ---- history ----
QVP_EXPORT int QVPRequest_TFXQueryHisOrder(ITSObject* ts, ITSRequest** out, QVP_TFX_QUERYHISORDER_INFO* info);
QVP_EXPORT int QVPRequest_TFXQueryHisOrder2(ITSObject* ts, ITSRequest** out, QVP_TFX_QUERYHISORDER_INFO* info);
QVP_EXPORT int QVPRequest_TFXQueryHisOrderDetail(ITSObject* ts, ITSRequest** out, QVP_TFX_QUERYHISORDER_INFO* info);
QVP_EXPORT int QVPRequest_TFXQueryHisMatch(ITSObject* ts, ITSRequest** out, QVP_TFX_QUERYHISORDER_INFO* info);
QVP_EXPORT int QVPRequest_TFXQueryHisWithdraw(ITSObject* ts, ITSRequest** out, QVP_TFX_QueryHisWithdraw_INFO* info);

// ---- open interest, positions, margin ----
QVP_EXPORT int QVPRequest_TFXQueryOI(ITSObject* ts, ITSRequest** out, QVP_TFX_QUERYOI_INFO* info);
QVP_EXPORT int QVPRequest_TFXQueryOI2(ITSObject* ts, ITSRequest** out, QVP_TFX_QUERYOI_INFO* info);
QVP_EXPORT int QVPRequest_TFXQueryMyOI(ITSObject* ts, ITSRequest** out, QVP_TFX_QUERYOI_INFO* info);
QVP_EXPORT int QVPRequest_TFXQueryClosedOI(ITSObject* ts, ITSRequest** out, QVP_TFX_QUERYCLOSEDOI_INFO* info);
QVP_EXPORT int QVPRequest_TFXQueryClosedOIDetail(ITSObject* ts, ITSRequest** out, QVP_TFX_QUERYCLOSEDOI_INFO* info);
QVP_EXPORT int QVPRequest_TFXPositionSum(ITSObject* ts, ITSRequest** out, QVP_TFX_POSITIONSUM_INFO* info);
// The record is never read and may be NULL.
QVP_EXPORT int QVPRequest_TFXQueryMargin(ITSObject* ts, ITSRequest** out, QVP_TFX_QueryMargin_INFO* info);
QVP_EXPORT int QVPRequest_TFXCoverCall(ITSObject* ts, ITSRequest** out);
QVP_EXPORT int QVPRequest_TFXMarginpress(ITSObject* ts, ITSRequest** out);

// ---- privileges, reports, trades ----
QVP_EXPORT int QVPRequest_TFXQueryPrivilege(ITSObject* ts, ITSRequest** out, QVP_TFX_QUERYPrivilege_INFO* info);
QVP_EXPORT int QVPRequest_TFXQueryPrivilege_CTS(ITSObject* ts, ITSRequest** out,
                                                QVP_TFX_QUERYPrivilege_INFO_CTS* info);
QVP_EXPORT int QVPRequest_TFXHisPrivilege(ITSObject* ts, ITSRequest** out, QVP_TFX_HisPrivilege_INFO* info);
QVP_EXPORT int QVPRequest_TFXQueryReport(ITSObject* ts, ITSRequest** out, QVP_TFX_QueryReport_INFO* info);
QVP_EXPORT int QVPRequest_TFXQueryReport2(ITSObject* ts, ITSRequest** out, QVP_TFX_QueryReport2_INFO* info);
QVP_EXPORT int QVPRequest_TFXQueryTrans(ITSObject* ts, ITSRequest** out, QVP_TFX_QueryTrans_INFO* info);

// ---- deposits, withdrawals, bank accounts ----
QVP_EXPORT int QVPRequest_TFXDeposit(ITSObject* ts, ITSRequest** out);
// Attaches no parameter list at all.
QVP_EXPORT int QVPRequest_TFXPayBankAccount(ITSObject* ts, ITSRequest** out);
QVP_EXPORT int QVPRequest_TFXQueryWithdraw(ITSObject* ts, ITSRequest** out);
QVP_EXPORT int QVPRequest_TFXWithdrawAmount(ITSObject* ts, ITSRequest** out);
QVP_EXPORT int QVPRequest_TFXWithdrawBankAccount(ITSObject* ts, ITSRequest** out, QVP_TFX_QUERY_INFO2* info);
