// The 54 stock result exports, one row each: export, class, interface; the
// class's traits row holds its accepted command pairs. A filter row passes the
// host's QVP_FILTER_INFO (may be NULL) to the object before its Init. A row
// whose class is not built yet answers 0 and creates nothing.
#include "QVPStockResults.h"
#include "core/model/ServiceFrame.h"
#include "stock/ResultContactPerson.h"
#include "stock/ResultOrderAcks.h"
#include "stock/ResultOrderLists.h"
#include "stock/Result2Lists.h"
#include "stock/Result3Classes.h"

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
QV_RESULT(QVPResult_BankBalance, CResultBankBalance, ITSResultBankBalance)
QV_RESULT(QVPResult_BankBalance2, CResultBankBalance2, ITSResultBankBalance2)
QV_RESULT(QVPResult_Caveator, CResultCaveator, ITSResultCaveator)
QV_RESULT(QVPResult_CaveatorGroup, CResultCaveatorGroup, ITSResultCaveatorGroup)
QV_RESULT(QVPResult_ChangeOrder, CResultOrder, ITSResultOrder)
QV_RESULT(QVPResult_ContactPerson, CResultContactPerson, ITSResultContactPerson)
QV_RESULT(QVPResult_CreditLimit, CResultCreditLimit, ITSResultCreditLimit)
QV_RESULT(QVPResult_DelMultiOrderAll, CResultMultiOrder, ITSResultMultiOrder)
QV_RESULT(QVPResult_ETDate, CResultETDate, ITSResultETDate)
QV_RESULT(QVPResult_Gains, CResultGains, ITSResultGains)
QV_RESULT(QVPResult_IExecute, CResultIExe, ITSResultIExecute)
QV_RESULT(QVPResult_IMultiCancelOrder, CResultIMultiCancelOrder, ITSResultIMultiCancelOrder)
QV_RESULT(QVPResult_IOrder, CResultIOrder, ITSResultIOrder)
QV_RESULT(QVPResult_IOrderCancel, CResultIOrderCancel, ITSResultIOrderCancel)
QV_RESULT(QVPResult_Iavg, CResultIavg, ITSResultIavg)
QV_RESULT(QVPResult_NewMultiOrder, CResultMultiOrder, ITSResultMultiOrder)
QV_RESULT(QVPResult_NewOrder, CResultOrder, ITSResultOrder)
QV_RESULT(QVPResult_PayMoney, CResultPayMoney, ITSResultPayMoney)
QV_RESULT(QVPResult_PositionList, CResultPositionList, ITSResultPositionList)
QV_RESULT_FILTER(QVPResult_QueryAll, CResultQueryOrder, ITSResultQueryOrder)
QV_RESULT(QVPResult_QueryCredit, CResultQueryCredit, ITSResultQueryCredit)
QV_RESULT(QVPResult_QueryCredit2, CResultQueryCredit2, ITSResultQueryCredit2)
QV_RESULT_FILTER(QVPResult_QueryHisMatch, CResultHisMatch, ITSResultHisMatch)
QV_RESULT_FILTER(QVPResult_QueryHisMatch2, CResultHisMatch2, ITSResultHisMatch2)
QV_RESULT(QVPResult_QueryHisOrder, CResultHisOrder, ITSResultHisOrder)
QV_RESULT_FILTER(QVPResult_QueryHisOrder2, CResultHisOrder2, ITSResultHisOrder2)
QV_RESULT(QVPResult_QueryHisOrderDetail, CResultQueryHisOrderDetail, ITSResultQueryHisOrderDetail)
QV_RESULT(QVPResult_QueryHolding, CResultHolding, ITSResultHolding)
QV_RESULT(QVPResult_QueryIAll, CResultQueryIOrder, ITSResultQueryIOrder)
QV_RESULT(QVPResult_QueryIOrder, CResultQueryIOrder, ITSResultQueryIOrder)
QV_RESULT_FILTER(QVPResult_QueryMatch, CResultQueryMatch, ITSResultQueryMatch)
QV_RESULT(QVPResult_QueryMatchSum, CResultQueryMatchSum, ITSResultQueryMatchSum)
QV_RESULT(QVPResult_QueryMyHolding, CResultMyHolding, ITSResultMyHolding)
QV_RESULT(QVPResult_QueryOrder, CResultQueryOrder, ITSResultQueryOrder)
QV_RESULT(QVPResult_QueryOrderByTDate, CResultQueryOrder, ITSResultQueryOrder)
QV_RESULT(QVPResult_QueryOrderDetail, CResultQueryOrderDetail, ITSResultQueryOrderDetail)
QV_RESULT(QVPResult_QueryOrderDetailByTDate, CResultQueryOrderDetail, ITSResultQueryOrderDetail)
QV_RESULT(QVPResult_QuerySAAll, CResultQuerySAOrder, ITSResultQuerySAOrder)
QV_RESULT(QVPResult_QuerySAHisOrder, CResultQuerySAHisOrder, ITSResultQuerySAHisOrder)
QV_RESULT(QVPResult_QuerySAHisOrderDetail, CResultQuerySAHisOrderDetail, ITSResultQuerySAHisOrderDetail)
QV_RESULT(QVPResult_QuerySAOrderDetail, CResultQuerySAOrderDetail, ITSResultQuerySAOrderDetail)
QV_RESULT(QVPResult_QueryTrans, CResultQueryTrans, ITSResultQueryTrans)
QV_RESULT(QVPResult_Quota, CResultQuota, ITSResultQuota)
QV_RESULT(QVPResult_RtQuota, CResultRtQuota, ITSResultRtQuota)
QV_RESULT(QVPResult_RtTrans, CResultRtTrans, ITSResultRtTrans)
QV_RESULT(QVPResult_SAMultiCancelOrder, CResultSAMultiCancelOrder, ITSResultSAMultiCancelOrder)
QV_RESULT(QVPResult_SAOrderCancel, CResultSAOrderCancel, ITSResultSAOrderCancel)
QV_RESULT(QVPResult_SAOrderSet, CResultSAOrderSet, ITSResultSAOrderSet)
QV_RESULT(QVPResult_TransMoney, CResultTransMoney, ITSResultTransMoney)
QV_RESULT(QVPResult_TransMoney2, CResultTransMoney2, ITSResultTransMoney2)
QV_RESULT(QVPResult_TransMoney3, CResultTransMoney3, ITSResultTransMoney3)
QV_RESULT(QVPResult_TransPress, CResultTransPress, ITSResultTransPress)
QV_RESULT(QVPResult_UnGains, CResultUnGains, ITSResultUnGains)
QV_RESULT(QVPResult_UnGains_Detail, CResultUnGainsDetail, ITSResultUnGainsDetail)
// clang-format on
