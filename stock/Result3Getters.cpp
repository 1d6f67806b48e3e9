// The two synchronous order-with-matches getters, rows of the getter runner:
// the P rows as a request export's, then the typed result with nQueryType.
#include <cstddef>

#include "QVPStockGetters.h"
#include "core/model/CodeMaps.h"
#include "core/model/ServiceFrame.h"
#include "stock/Result3Classes.h"

namespace {

const QvParamRow kByOIDRows[] = {
    QV_PARAM_MAP(0, QVP_QUERYOID_INFO, nMarket, MapOrderCond),
    QV_PARAM_TEXT(1, QVP_QUERYOID_INFO, szOID),
    QV_PARAM_INT(2, QVP_QUERYOID_INFO, nQueryType),
};
// The account lines carry the names as the host's logs have always shown them.
const QvStepLine kByOIDLines[] = {{QvStep::SetAccountInfo, "QVPGet_QueryOrderMath() SetAccountInfo Fail. "}};
const QvGetterSpec kByOID = {
    .request = {.name = "QVPGet_QueryOrderMatch", .cmd = 2, .subCmd = 16, .count = 3, .rows = kByOIDRows,
                .rowCount = QV_ROWS(kByOIDRows), QV_LINES(kByOIDLines)},
    .initArgAt = offsetof(QVP_QUERYOID_INFO, nQueryType),
};

// The symbol goes out as the host wrote it.
const QvParamRow kByOrderNoRows[] = {
    QV_PARAM_MAP(0, QVP_QUERYORDERNO_INFO, nMarket, MapOrderCond),
    QV_PARAM_TEXT(1, QVP_QUERYORDERNO_INFO, szStockID),
    QV_PARAM_TEXT(2, QVP_QUERYORDERNO_INFO, szOrderNo),
    QV_PARAM_INT(3, QVP_QUERYORDERNO_INFO, nQueryType),
    QV_PARAM_INT(4, QVP_QUERYORDERNO_INFO, nExt),
    QV_PARAM_INT(5, QVP_QUERYORDERNO_INFO, nExt2),
};
const QvStepLine kByOrderNoLines[] = {{QvStep::SetAccountInfo, "QVPGet_QueryOrderMath2() SetAccountInfo Fail. "}};
const QvGetterSpec kByOrderNo = {
    .request = {.name = "QVPGet_QueryOrderMatch2", .cmd = 2, .subCmd = 17, .count = 6, .rows = kByOrderNoRows,
                .rowCount = QV_ROWS(kByOrderNoRows), QV_LINES(kByOrderNoLines)},
    .initArgAt = offsetof(QVP_QUERYORDERNO_INFO, nQueryType),
};

}  // namespace

int QVPGet_QueryOrderMatch(ITSObject* ts, QVP_ACCOUNT_INFO* account, QVP_QUERYOID_INFO* info,
                           ITSResultQueryOrderMatch** out) {
    return QvRunGetter<CResultQueryOrderMatch, ITSResultQueryOrderMatch>(kByOID, ts, account, info, out);
}

int QVPGet_QueryOrderMatch2(ITSObject* ts, QVP_ACCOUNT_INFO* account, QVP_QUERYORDERNO_INFO* info,
                            ITSResultQueryOrderMatch** out) {
    return QvRunGetter<CResultQueryOrderMatch, ITSResultQueryOrderMatch>(kByOrderNo, ts, account, info, out);
}
