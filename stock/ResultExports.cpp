// The 54 stock result exports, one row each: export, class, interface; the
// class's traits row holds its accepted command pairs. A filter row passes the
// host's QVP_FILTER_INFO (may be NULL) to the object before its Init. A row
// whose class is not built yet answers 0 and creates nothing.
#include "QVPStockResults.h"
#include "core/model/ServiceFrame.h"
#include "stock/ResultContactPerson.h"
#include "stock/ResultOrderAcks.h"
#include "stock/ResultOrderLists.h"

#define QV_RESULT(name, cls, itf) \
    int name(ITSResult* result, itf** out) { return QvRunResultExport<cls, itf>(#name, result, out); }
#define QV_RESULT_FILTER(name, cls, itf)                                   \
    int name(ITSResult* result, itf** out, QVP_FILTER_INFO* filter) {      \
        return QvRunResultExport<cls, itf>(#name, result, out, filter);    \
    }
#define QV_RESULT_LATER(name, itf) \
    int name(ITSResult*, itf**) { return 0; }
#define QV_RESULT_FILTER_LATER(name, itf) \
    int name(ITSResult*, itf**, QVP_FILTER_INFO*) { return 0; }

// clang-format off
QV_RESULT_LATER(QVPResult_BankBalance, ITSResultBankBalance)
QV_RESULT_LATER(QVPResult_BankBalance2, ITSResultBankBalance2)
QV_RESULT_LATER(QVPResult_Caveator, ITSResultCaveator)
QV_RESULT_LATER(QVPResult_CaveatorGroup, ITSResultCaveatorGroup)
QV_RESULT(QVPResult_ChangeOrder, CResultOrder, ITSResultOrder)
QV_RESULT(QVPResult_ContactPerson, CResultContactPerson, ITSResultContactPerson)
QV_RESULT_LATER(QVPResult_CreditLimit, ITSResultCreditLimit)
QV_RESULT(QVPResult_DelMultiOrderAll, CResultMultiOrder, ITSResultMultiOrder)
QV_RESULT_LATER(QVPResult_ETDate, ITSResultETDate)
QV_RESULT_LATER(QVPResult_Gains, ITSResultGains)
QV_RESULT(QVPResult_IExecute, CResultIExe, ITSResultIExecute)
QV_RESULT(QVPResult_IMultiCancelOrder, CResultIMultiCancelOrder, ITSResultIMultiCancelOrder)
QV_RESULT(QVPResult_IOrder, CResultIOrder, ITSResultIOrder)
QV_RESULT(QVPResult_IOrderCancel, CResultIOrderCancel, ITSResultIOrderCancel)
QV_RESULT_LATER(QVPResult_Iavg, ITSResultIavg)
QV_RESULT(QVPResult_NewMultiOrder, CResultMultiOrder, ITSResultMultiOrder)
QV_RESULT(QVPResult_NewOrder, CResultOrder, ITSResultOrder)
QV_RESULT_LATER(QVPResult_PayMoney, ITSResultPayMoney)
QV_RESULT_LATER(QVPResult_PositionList, ITSResultPositionList)
QV_RESULT_FILTER(QVPResult_QueryAll, CResultQueryOrder, ITSResultQueryOrder)
QV_RESULT_LATER(QVPResult_QueryCredit, ITSResultQueryCredit)
QV_RESULT_LATER(QVPResult_QueryCredit2, ITSResultQueryCredit2)
QV_RESULT_FILTER_LATER(QVPResult_QueryHisMatch, ITSResultHisMatch)
QV_RESULT_FILTER_LATER(QVPResult_QueryHisMatch2, ITSResultHisMatch2)
QV_RESULT_LATER(QVPResult_QueryHisOrder, ITSResultHisOrder)
QV_RESULT_FILTER_LATER(QVPResult_QueryHisOrder2, ITSResultHisOrder2)
QV_RESULT_LATER(QVPResult_QueryHisOrderDetail, ITSResultQueryHisOrderDetail)
QV_RESULT_LATER(QVPResult_QueryHolding, ITSResultHolding)
QV_RESULT(QVPResult_QueryIAll, CResultQueryIOrder, ITSResultQueryIOrder)
QV_RESULT(QVPResult_QueryIOrder, CResultQueryIOrder, ITSResultQueryIOrder)
QV_RESULT_FILTER_LATER(QVPResult_QueryMatch, ITSResultQueryMatch)
QV_RESULT_LATER(QVPResult_QueryMatchSum, ITSResultQueryMatchSum)
QV_RESULT_LATER(QVPResult_QueryMyHolding, ITSResultMyHolding)
QV_RESULT(QVPResult_QueryOrder, CResultQueryOrder, ITSResultQueryOrder)
QV_RESULT(QVPResult_QueryOrderByTDate, CResultQueryOrder, ITSResultQueryOrder)
QV_RESULT_LATER(QVPResult_QueryOrderDetail, ITSResultQueryOrderDetail)
QV_RESULT_LATER(QVPResult_QueryOrderDetailByTDate, ITSResultQueryOrderDetail)
QV_RESULT(QVPResult_QuerySAAll, CResultQuerySAOrder, ITSResultQuerySAOrder)
QV_RESULT_LATER(QVPResult_QuerySAHisOrder, ITSResultQuerySAHisOrder)
QV_RESULT_LATER(QVPResult_QuerySAHisOrderDetail, ITSResultQuerySAHisOrderDetail)
QV_RESULT_LATER(QVPResult_QuerySAOrderDetail, ITSResultQuerySAOrderDetail)
QV_RESULT_LATER(QVPResult_QueryTrans, ITSResultQueryTrans)
QV_RESULT_LATER(QVPResult_Quota, ITSResultQuota)
QV_RESULT_LATER(QVPResult_RtQuota, ITSResultRtQuota)
QV_RESULT_LATER(QVPResult_RtTrans, ITSResultRtTrans)
QV_RESULT(QVPResult_SAMultiCancelOrder, CResultSAMultiCancelOrder, ITSResultSAMultiCancelOrder)
QV_RESULT(QVPResult_SAOrderCancel, CResultSAOrderCancel, ITSResultSAOrderCancel)
QV_RESULT(QVPResult_SAOrderSet, CResultSAOrderSet, ITSResultSAOrderSet)
QV_RESULT_LATER(QVPResult_TransMoney, ITSResultTransMoney)
QV_RESULT_LATER(QVPResult_TransMoney2, ITSResultTransMoney2)
QV_RESULT_LATER(QVPResult_TransMoney3, ITSResultTransMoney3)
QV_RESULT_LATER(QVPResult_TransPress, ITSResultTransPress)
QV_RESULT_LATER(QVPResult_UnGains, ITSResultUnGains)
QV_RESULT_LATER(QVPResult_UnGains_Detail, ITSResultUnGainsDetail)
// clang-format on
