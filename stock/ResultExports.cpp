// The 54 stock result exports, one row each: export, class, interface; the
// class's traits row holds its accepted command pairs. A filter row passes the
// host's QVP_FILTER_INFO (may be NULL) to the object before its Init.
#include "QVPStockResults.h"
#include "core/model/ServiceFrame.h"
#include "stock/ResultContactPerson.h"
#include "stock/ResultOrderAcks.h"
#include "stock/ResultOrderLists.h"
#include "stock/Result2Lists.h"
#include "stock/Result3Classes.h"

// clang-format off
QV_RESULT_ROW(QVPResult_BankBalance, CResultBankBalance, ITSResultBankBalance)
QV_RESULT_ROW(QVPResult_BankBalance2, CResultBankBalance2, ITSResultBankBalance2)
QV_RESULT_ROW(QVPResult_Caveator, CResultCaveator, ITSResultCaveator)
QV_RESULT_ROW(QVPResult_CaveatorGroup, CResultCaveatorGroup, ITSResultCaveatorGroup)
QV_RESULT_ROW(QVPResult_ChangeOrder, CResultOrder, ITSResultOrder)
QV_RESULT_ROW(QVPResult_ContactPerson, CResultContactPerson, ITSResultContactPerson)
QV_RESULT_ROW(QVPResult_CreditLimit, CResultCreditLimit, ITSResultCreditLimit)
QV_RESULT_ROW(QVPResult_DelMultiOrderAll, CResultMultiOrder, ITSResultMultiOrder)
QV_RESULT_ROW(QVPResult_ETDate, CResultETDate, ITSResultETDate)
QV_RESULT_ROW(QVPResult_Gains, CResultGains, ITSResultGains)
QV_RESULT_ROW(QVPResult_IExecute, CResultIExe, ITSResultIExecute)
QV_RESULT_ROW(QVPResult_IMultiCancelOrder, CResultIMultiCancelOrder, ITSResultIMultiCancelOrder)
QV_RESULT_ROW(QVPResult_IOrder, CResultIOrder, ITSResultIOrder)
QV_RESULT_ROW(QVPResult_IOrderCancel, CResultIOrderCancel, ITSResultIOrderCancel)
QV_RESULT_ROW(QVPResult_Iavg, CResultIavg, ITSResultIavg)
QV_RESULT_ROW(QVPResult_NewMultiOrder, CResultMultiOrder, ITSResultMultiOrder)
QV_RESULT_ROW(QVPResult_NewOrder, CResultOrder, ITSResultOrder)
QV_RESULT_ROW(QVPResult_PayMoney, CResultPayMoney, ITSResultPayMoney)
QV_RESULT_ROW(QVPResult_PositionList, CResultPositionList, ITSResultPositionList)
QV_RESULT_FILTER_ROW(QVPResult_QueryAll, CResultQueryOrder, ITSResultQueryOrder)
QV_RESULT_ROW(QVPResult_QueryCredit, CResultQueryCredit, ITSResultQueryCredit)
QV_RESULT_ROW(QVPResult_QueryCredit2, CResultQueryCredit2, ITSResultQueryCredit2)
QV_RESULT_FILTER_ROW(QVPResult_QueryHisMatch, CResultHisMatch, ITSResultHisMatch)
QV_RESULT_FILTER_ROW(QVPResult_QueryHisMatch2, CResultHisMatch2, ITSResultHisMatch2)
QV_RESULT_ROW(QVPResult_QueryHisOrder, CResultHisOrder, ITSResultHisOrder)
QV_RESULT_FILTER_ROW(QVPResult_QueryHisOrder2, CResultHisOrder2, ITSResultHisOrder2)
QV_RESULT_ROW(QVPResult_QueryHisOrderDetail, CResultQueryHisOrderDetail, ITSResultQueryHisOrderDetail)
QV_RESULT_ROW(QVPResult_QueryHolding, CResultHolding, ITSResultHolding)
QV_RESULT_ROW(QVPResult_QueryIAll, CResultQueryIOrder, ITSResultQueryIOrder)
QV_RESULT_ROW(QVPResult_QueryIOrder, CResultQueryIOrder, ITSResultQueryIOrder)
QV_RESULT_FILTER_ROW(QVPResult_QueryMatch, CResultQueryMatch, ITSResultQueryMatch)
QV_RESULT_ROW(QVPResult_QueryMatchSum, CResultQueryMatchSum, ITSResultQueryMatchSum)
QV_RESULT_ROW(QVPResult_QueryMyHolding, CResultMyHolding, ITSResultMyHolding)
QV_RESULT_ROW(QVPResult_QueryOrder, CResultQueryOrder, ITSResultQueryOrder)
QV_RESULT_ROW(QVPResult_QueryOrderByTDate, CResultQueryOrder, ITSResultQueryOrder)
QV_RESULT_ROW(QVPResult_QueryOrderDetail, CResultQueryOrderDetail, ITSResultQueryOrderDetail)
QV_RESULT_ROW(QVPResult_QueryOrderDetailByTDate, CResultQueryOrderDetail, ITSResultQueryOrderDetail)
QV_RESULT_ROW(QVPResult_QuerySAAll, CResultQuerySAOrder, ITSResultQuerySAOrder)
QV_RESULT_ROW(QVPResult_QuerySAHisOrder, CResultQuerySAHisOrder, ITSResultQuerySAHisOrder)
QV_RESULT_ROW(QVPResult_QuerySAHisOrderDetail, CResultQuerySAHisOrderDetail, ITSResultQuerySAHisOrderDetail)
QV_RESULT_ROW(QVPResult_QuerySAOrderDetail, CResultQuerySAOrderDetail, ITSResultQuerySAOrderDetail)
QV_RESULT_ROW(QVPResult_QueryTrans, CResultQueryTrans, ITSResultQueryTrans)
QV_RESULT_ROW(QVPResult_Quota, CResultQuota, ITSResultQuota)
QV_RESULT_ROW(QVPResult_RtQuota, CResultRtQuota, ITSResultRtQuota)
QV_RESULT_ROW(QVPResult_RtTrans, CResultRtTrans, ITSResultRtTrans)
QV_RESULT_ROW(QVPResult_SAMultiCancelOrder, CResultSAMultiCancelOrder, ITSResultSAMultiCancelOrder)
QV_RESULT_ROW(QVPResult_SAOrderCancel, CResultSAOrderCancel, ITSResultSAOrderCancel)
QV_RESULT_ROW(QVPResult_SAOrderSet, CResultSAOrderSet, ITSResultSAOrderSet)
QV_RESULT_ROW(QVPResult_TransMoney, CResultTransMoney, ITSResultTransMoney)
QV_RESULT_ROW(QVPResult_TransMoney2, CResultTransMoney2, ITSResultTransMoney2)
QV_RESULT_ROW(QVPResult_TransMoney3, CResultTransMoney3, ITSResultTransMoney3)
QV_RESULT_ROW(QVPResult_TransPress, CResultTransPress, ITSResultTransPress)
QV_RESULT_ROW(QVPResult_UnGains, CResultUnGains, ITSResultUnGains)
QV_RESULT_ROW(QVPResult_UnGains_Detail, CResultUnGainsDetail, ITSResultUnGainsDetail)
// clang-format on
