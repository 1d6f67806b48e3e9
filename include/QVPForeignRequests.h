// The foreign-stock request exports. Each checks the host's record (the order
// exports), builds one unsent request of command group 5 and stores it in the
// out argument with one reference for the caller: 1, else 0 with the out
// argument untouched. Records are read in place during the call.
#pragma once

#include "ITSObject.h"
#include "ITSRequest.h"
#include "QVPExport.h"
#include "QVPForeignRecords.h"
#include "QVPStockRecords.h"

// Orders; the multi-item forms take nCount records laid end to end.
QVP_EXPORT int QVPRequest_HKNewOrder(ITSObject* pTS, ITSRequest** ppRequest, QVP_NEWORDER_INFO* pInfo);
QVP_EXPORT int QVPRequest_HKNewMultiOrder(ITSObject* pTS, ITSRequest** ppRequest, int nCount,
                                          QVP_NEWORDER_INFO* pInfo);
QVP_EXPORT int QVPRequest_HKChangeOrder(ITSObject* pTS, ITSRequest** ppRequest, QVP_CHANGEORDER_INFO* pInfo);
QVP_EXPORT int QVPRequest_HKDelMultiOrder(ITSObject* pTS, ITSRequest** ppRequest, int nCount,
                                          QVP_CHANGEORDER_INFO* pInfo);
QVP_EXPORT int QVPRequest_HKCancelPreOrderDel(ITSObject* pTS, ITSRequest** ppRequest,
                                              QVP_CANCEL_PREORDERDEL_INFO* pInfo);

// Queries, holdings, money and withdrawals.
QVP_EXPORT int QVPRequest_HKQueryMatch(ITSObject* pTS, ITSRequest** ppRequest, QVP_QUERY_INFO* pInfo);
QVP_EXPORT int QVPRequest_HKQueryTrans(ITSObject* pTS, ITSRequest** ppRequest, QVP_QUERYTRANS_HK* pInfo);
QVP_EXPORT int QVPRequest_HKQueryHolding(ITSObject* pTS, ITSRequest** ppRequest, QVP_QUERY_INFO2* pInfo);
QVP_EXPORT int QVPRequest_HKQueryHisOrder(ITSObject* pTS, ITSRequest** ppRequest, QVP_QUERYHISORDER_INFO* pInfo);
QVP_EXPORT int QVPRequest_HKQueryHisMatch(ITSObject* pTS, ITSRequest** ppRequest, QVP_QUERYHISORDER_INFO* pInfo);
QVP_EXPORT int QVPRequest_HKQueryBank(ITSObject* pTS, ITSRequest** ppRequest);
QVP_EXPORT int QVPRequest_HKWithdraw(ITSObject* pTS, ITSRequest** ppRequest, QVP_HKWithdrawParam* pInfo);
QVP_EXPORT int QVPRequest_HKWithdrawCancel(ITSObject* pTS, ITSRequest** ppRequest, QVP_HKWithdrawCancelParam* pInfo);
QVP_EXPORT int QVPRequest_HKQueryHistWithdraw(ITSObject* pTS, ITSRequest** ppRequest,
                                              QVP_HKQueryWithdrawParam* pInfo);
QVP_EXPORT int QVPRequest_HKQueryWithdraw(ITSObject* pTS, ITSRequest** ppRequest);
QVP_EXPORT int QVPRequest_HKQueryBankBalance(ITSObject* pTS, ITSRequest** ppRequest);
QVP_EXPORT int QVPRequest_HKQueryMergeOrder(ITSObject* pTS, ITSRequest** ppRequest, QVP_QUERY_INFO* pInfo);
QVP_EXPORT int QVPRequest_QueryHKMyHolding(ITSObject* pTS, ITSRequest** ppRequest, QVP_QUERY_INFO2* pInfo);
QVP_EXPORT int QVPRequest_HKQueryCurrencyRate(ITSObject* pTS, ITSRequest** ppRequest);
QVP_EXPORT int QVPRequest_HKPayMoney(ITSObject* pTS, ITSRequest** ppRequest);
QVP_EXPORT int QVPRequest_HKBankBalanceWithCache(ITSObject* pTS, ITSRequest** ppRequest,
                                                 QVP_BankBalanceHK_Param* pInfo);
