// The synchronous futures getters, rows of the getter runner: the P rows as a
// request export's, then the typed result with the record's nMode. The
// open-interest getter waits for its class, which comes with the
// open-interest results; until then it gives 0 and sends nothing.
#include <cstddef>

#include "QVPFuturesGetters.h"
#include "core/model/CodeMaps.h"
#include "core/model/ServiceFrame.h"
#include "futures/ResultDetails.h"

namespace {

const QvParamRow kByOIDRows[] = {
    QV_PARAM_MAP(0, QVP_TFX_QUERYOID_INFO, nKind, MapOrderKind),
    QV_PARAM_TEXT(1, QVP_TFX_QUERYOID_INFO, szOID),
    QV_PARAM_INT(2, QVP_TFX_QUERYOID_INFO, nMode),
};
const QvGetterSpec kByOID = {
    .request = {.name = "QVPGet_TFXQueryOrderMatch",
                .cmd = 4,
                .subCmd = 18,
                .count = 3,
                .rows = kByOIDRows,
                .rowCount = QV_ROWS(kByOIDRows)},
    .initArgAt = offsetof(QVP_TFX_QUERYOID_INFO, nMode),
};

// The symbols go out as the host wrote them.
const QvParamRow kByOrderNoRows[] = {
    QV_PARAM_MAP(0, QVP_TFX_QUERYORDERNO_INFO, nKind, MapOrderKind),
    QV_PARAM_TEXT(1, QVP_TFX_QUERYORDERNO_INFO, szStockID),
    QV_PARAM_TEXT(2, QVP_TFX_QUERYORDERNO_INFO, szStockID2),
    QV_PARAM_TEXT(3, QVP_TFX_QUERYORDERNO_INFO, szOrderNo),
    QV_PARAM_INT(4, QVP_TFX_QUERYORDERNO_INFO, nMode),
    QV_PARAM_INT(5, QVP_TFX_QUERYORDERNO_INFO, nArg1),
    QV_PARAM_INT(6, QVP_TFX_QUERYORDERNO_INFO, nArg2),
};
const QvGetterSpec kByOrderNo = {
    .request = {.name = "QVPGet_TFXQueryOrderMatch2",
                .cmd = 4,
                .subCmd = 19,
                .count = 7,
                .rows = kByOrderNoRows,
                .rowCount = QV_ROWS(kByOrderNoRows)},
    .initArgAt = offsetof(QVP_TFX_QUERYORDERNO_INFO, nMode),
};

}  // namespace

int QVPGet_TFXQueryOI(ITSObject*, QVP_ACCOUNT_INFO*, QVP_TFX_QUERYOI_INFO*, ITSResultTFXQueryOI**, QVP_FILTER_INFO*) {
    return 0;
}

int QVPGet_TFXQueryOrderMatch(ITSObject* ts, QVP_ACCOUNT_INFO* account, QVP_TFX_QUERYOID_INFO* info,
                              ITSResultTFXQueryOrderMatch** out) {
    return QvRunGetter<CResultTFXQueryOrderMatch, ITSResultTFXQueryOrderMatch>(kByOID, ts, account, info, out);
}

int QVPGet_TFXQueryOrderMatch2(ITSObject* ts, QVP_ACCOUNT_INFO* account, QVP_TFX_QUERYORDERNO_INFO* info,
                               ITSResultTFXQueryOrderMatch** out) {
    return QvRunGetter<CResultTFXQueryOrderMatch, ITSResultTFXQueryOrderMatch>(kByOrderNo, ts, account, info, out);
}
