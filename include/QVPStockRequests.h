// The stock request exports of command group 2. Each gives 1 with a new
// request holding one reference for the caller in *out, and 0 otherwise
// (*out untouched, nothing created). None sends anything; the host does.
// The records are read in place during the call and never written.
#pragma once

#include "ITSObject.h"
#include "ITSRequest.h"
#include "QVPExport.h"
#include "QVPStockRecords.h"

// Bank, money transfer and credit.
QVP_EXPORT int QVPRequest_BankBalance(ITSObject* ts, ITSRequest** out, QVP_BANKBALANCE_INFO* info);
QVP_EXPORT int QVPRequest_BankBalance2(ITSObject* ts, ITSRequest** out);
QVP_EXPORT int QVPRequest_PayMoney(ITSObject* ts, ITSRequest** out);
QVP_EXPORT int QVPRequest_TransMoney(ITSObject* ts, ITSRequest** out, QVP_TRANSMONEY_INFO* info);
QVP_EXPORT int QVPRequest_TransMoney2(ITSObject* ts, ITSRequest** out);
QVP_EXPORT int QVPRequest_TransMoney3(ITSObject* ts, ITSRequest** out, QVP_TRANSMONEY3_INFO* info);
QVP_EXPORT int QVPRequest_TransPress(ITSObject* ts, ITSRequest** out);
QVP_EXPORT int QVPRequest_CreditLimit(ITSObject* ts, ITSRequest** out);
QVP_EXPORT int QVPRequest_QueryCredit(ITSObject* ts, ITSRequest** out);
QVP_EXPORT int QVPRequest_QueryCredit2(ITSObject* ts, ITSRequest** out, QVP_QUERYCREDIT2_INFO* info);

// Caveats, contact persons (count items, at least 1) and the calendar.
QVP_EXPORT int QVPRequest_Caveator(ITSObject* ts, ITSRequest** out, QVP_CAVEATOR_INFO* info);
QVP_EXPORT int QVPRequest_CaveatorGroup(ITSObject* ts, ITSRequest** out);
QVP_EXPORT int QVPRequest_ContactPerson(ITSObject* ts, ITSRequest** out, int count, QVP_CONTACTPERSON_INFO* items);
QVP_EXPORT int QVPRequest_ETDate(ITSObject* ts, ITSRequest** out);

// Orders; the multi-order forms take n packed records, n at least 1.
QVP_EXPORT int QVPRequest_NewOrder(ITSObject* ts, ITSRequest** out, QVP_NEWORDER_INFO* info);
QVP_EXPORT int QVPRequest_NewMultiOrder(ITSObject* ts, ITSRequest** out, int n, QVP_NEWORDER_INFO* records);
QVP_EXPORT int QVPRequest_ChangeOrder(ITSObject* ts, ITSRequest** out, QVP_CHANGEORDER_INFO* info);
QVP_EXPORT int QVPRequest_DelMultiOrderAll(ITSObject* ts, ITSRequest** out, int n, QVP_CHANGEORDER_INFO* records);

// I-orders.
QVP_EXPORT int QVPRequest_IOrder(ITSObject* ts, ITSRequest** out, QVP_IORDER_INFO* info);
QVP_EXPORT int QVPRequest_IExecute(ITSObject* ts, ITSRequest** out, QVP_IEXE_INFO* info);
QVP_EXPORT int QVPRequest_IOrderCancel(ITSObject* ts, ITSRequest** out, QVP_IEXE_INFO* info);
QVP_EXPORT int QVPRequest_IMultiCancelOrder(ITSObject* ts, ITSRequest** out, int n, QVP_IEXE_INFO* records);
QVP_EXPORT int QVPRequest_QueryIAll(ITSObject* ts, ITSRequest** out, QVP_QUERYI_INFO* info);
QVP_EXPORT int QVPRequest_QueryIOrder(ITSObject* ts, ITSRequest** out, QVP_QUERYI_INFO* info);

// SA orders.
QVP_EXPORT int QVPRequest_SAOrderSet(ITSObject* ts, ITSRequest** out, QVP_SAOrderSet_INFO* info);
QVP_EXPORT int QVPRequest_SAOrderCancel(ITSObject* ts, ITSRequest** out, QVP_SAOrderCancel_INFO* info);
QVP_EXPORT int QVPRequest_SAMultiCancelOrder(ITSObject* ts, ITSRequest** out, int n, QVP_SAOrderCancel_INFO* records);
QVP_EXPORT int QVPRequest_QuerySAAll(ITSObject* ts, ITSRequest** out, QVP_QUERYSAORDER_INFO* info);
QVP_EXPORT int QVPRequest_QuerySAOrderDetail(ITSObject* ts, ITSRequest** out, QVP_QUERYSAORDER_INFO* info);
QVP_EXPORT int QVPRequest_QuerySAHisOrder(ITSObject* ts, ITSRequest** out, QVP_QUERYSAHISORDER_INFO* info);
QVP_EXPORT int QVPRequest_QuerySAHisOrderDetail(ITSObject* ts, ITSRequest** out, QVP_QUERYSAHISORDER_INFO* info);

// Gains and average prices. Gains takes nKind 0, 4 or 9 only.
QVP_EXPORT int QVPRequest_Gains(ITSObject* ts, ITSRequest** out, QVP_GAINS_INFO* info);
QVP_EXPORT int QVPRequest_UnGains(ITSObject* ts, ITSRequest** out, QVP_UNGAINS_INFO* info);
QVP_EXPORT int QVPRequest_UnGains_Detail(ITSObject* ts, ITSRequest** out, QVP_UNGAINS_DETAIL_INFO* info);
QVP_EXPORT int QVPRequest_Iavg(ITSObject* ts, ITSRequest** out, QVP_IAVG_INFO* info);

// Order and match queries of the day.
QVP_EXPORT int QVPRequest_QueryOrder(ITSObject* ts, ITSRequest** out, QVP_QUERY_INFO* info);
QVP_EXPORT int QVPRequest_QueryOrderByTDate(ITSObject* ts, ITSRequest** out, QVP_QUERY_INFO* info);
QVP_EXPORT int QVPRequest_QueryAll(ITSObject* ts, ITSRequest** out, QVP_QUERY_INFO* info);
QVP_EXPORT int QVPRequest_QueryOrderDetail(ITSObject* ts, ITSRequest** out, QVP_QUERY_INFO* info);
QVP_EXPORT int QVPRequest_QueryOrderDetailByTDate(ITSObject* ts, ITSRequest** out, QVP_QUERY_INFO* info);
QVP_EXPORT int QVPRequest_QueryMatch(ITSObject* ts, ITSRequest** out, QVP_QUERY_INFO* info);
QVP_EXPORT int QVPRequest_QueryMatchSum(ITSObject* ts, ITSRequest** out, QVP_QUERYMATCHSUM_INFO* info);
QVP_EXPORT int QVPRequest_QueryTrade(ITSObject* ts, ITSRequest** out);
QVP_EXPORT int QVPRequest_QueryTrade2(ITSObject* ts, ITSRequest** out);

// History queries.
QVP_EXPORT int QVPRequest_QueryHisOrder(ITSObject* ts, ITSRequest** out, QVP_QUERYHISORDER_INFO* info);
QVP_EXPORT int QVPRequest_QueryHisMatch(ITSObject* ts, ITSRequest** out, QVP_QUERYHISORDER_INFO* info);
QVP_EXPORT int QVPRequest_QueryHisOrder2(ITSObject* ts, ITSRequest** out, QVP_QUERYHISORDER_INFO* info);
QVP_EXPORT int QVPRequest_QueryHisOrderDetail(ITSObject* ts, ITSRequest** out, QVP_QUERYHISORDER_INFO* info);
QVP_EXPORT int QVPRequest_QueryHisMatch2(ITSObject* ts, ITSRequest** out, QVP_QUERYHISORDER_INFO* info);

// Holdings, positions, transactions and quotas. RtTrans with a NULL record
// is the form without one: a request with no parameters.
QVP_EXPORT int QVPRequest_QueryHolding(ITSObject* ts, ITSRequest** out, QVP_QUERY_INFO2* info);
QVP_EXPORT int QVPRequest_QueryMyHolding(ITSObject* ts, ITSRequest** out, QVP_QUERY_INFO2* info);
QVP_EXPORT int QVPRequest_PositionList(ITSObject* ts, ITSRequest** out, QVP_POSITIONLIST_INFO* info);
QVP_EXPORT int QVPRequest_QueryTrans(ITSObject* ts, ITSRequest** out, QVP_QUERYTRANS* info);
QVP_EXPORT int QVPRequest_RtTrans(ITSObject* ts, ITSRequest** out);
QVP_EXPORT int QVPRequest_RtTrans(ITSObject* ts, ITSRequest** out, QVP_QUERYTRANS* info);
QVP_EXPORT int QVPRequest_Quota(ITSObject* ts, ITSRequest** out, QVP_QUOTA_INFO* info);
QVP_EXPORT int QVPRequest_RtQuota(ITSObject* ts, ITSRequest** out, QVP_RTQUOTA_INFO* info);
