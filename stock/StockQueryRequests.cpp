// Order, match and history queries: rows of the request frame. The selector
// travels mapped, mapped with "x" for 4, or plain with "x" for 4.
#include "QVPStockRequests.h"
#include "core/model/CodeMaps.h"
#include "core/model/FieldText.h"
#include "core/model/ServiceFrame.h"

namespace {

using Query = QVP_QUERY_INFO;
using His = QVP_QUERYHISORDER_INFO;

// This offset is valid for QVP_QUERY_INFO alone. A spec with another record type, such as
// kQueryMatchSum, has to compute its own.
constexpr int kCache = offsetof(Query, bUseCache);

// Fixes the position and the three key fields, so a table chooses just the key style and the
// failure text.
#define QV_DATED_KEY(tail) QV_PARAM_ORDERKEY(3, Query, szOID, szOrderNo, nDate, QvKeyStyle::Dated, tail)
// Same fields and position as QV_DATED_KEY. The ByDate style is the one difference, and it marks
// the ByTDate requests.
#define QV_BYDATE_KEY(tail) QV_PARAM_ORDERKEY(3, Query, szOID, szOrderNo, nDate, QvKeyStyle::ByDate, tail)

// nMarket goes through MapOrderCond, positions 1 and 2 are constants, and the order key sits at 3.
// Both key rows in the order tables come with a failure text, unlike those in the detail tables.
const QvParamRow kOrderRows[] = {
    QV_PARAM_MAP(0, Query, nMarket, MapOrderCond), QV_PARAM_CONST(1, ""), QV_PARAM_CONST(2, "0"),
    QV_DATED_KEY("OID, OrderNo Fail."),           QV_PARAM_INT(4, Query, nExt),
};
// Matches kOrderRows except for the key style at position 3.
const QvParamRow kOrderByTDateRows[] = {
    QV_PARAM_MAP(0, Query, nMarket, MapOrderCond), QV_PARAM_CONST(1, ""), QV_PARAM_CONST(2, "0"),
    QV_BYDATE_KEY("OID, OrderNo Fail."),          QV_PARAM_INT(4, Query, nExt),
};
// Position 3 is sent empty instead of a key, so szOID, szOrderNo and nDate have no effect on this
// request.
const QvParamRow kAllRows[] = {
    QV_PARAM_MAP(0, Query, nMarket, MapOrderCond), QV_PARAM_CONST(1, ""), QV_PARAM_CONST(2, "0"),
    QV_PARAM_CONST(3, ""),                        QV_PARAM_INT(4, Query, nExt),
};
// Two empty keys are not refused here: they go out with tag 0.
const QvParamRow kDetailRows[] = {
    QV_PARAM_MAP(0, Query, nMarket, MapOrderCond), QV_PARAM_CONST(1, ""), QV_PARAM_CONST(2, ""),
    QV_DATED_KEY(nullptr),                        QV_PARAM_INT(4, Query, nExt),
};
// The ByDate twin of kDetailRows. Position 2 is empty here and "0" in the order tables, so the
// tables can't be merged.
const QvParamRow kDetailByTDateRows[] = {
    QV_PARAM_MAP(0, Query, nMarket, MapOrderCond), QV_PARAM_CONST(1, ""), QV_PARAM_CONST(2, ""),
    QV_BYDATE_KEY(nullptr),                       QV_PARAM_INT(4, Query, nExt),
};
// An nMarket of 4 goes out as "x", and other values go through MapOrderCond. The remaining
// positions are empty, so no order key is sent.
const QvParamRow kMatchRows[] = {
    QV_PARAM_INT_OR(0, Query, nMarket, 4, "x", MapOrderCond),
    QV_PARAM_CONST(1, ""),
    QV_PARAM_CONST(2, ""),
};
// With nullptr in place of a map, nMarket is sent as it is: 3 stays 3, while 4 still becomes "x".
// The row is built on the match-sum record, not on Query.
const QvParamRow kMatchSumRows[] = {
    QV_PARAM_INT_OR(0, QVP_QUERYMATCHSUM_INFO, nMarket, 4, "x", nullptr),
    QV_PARAM_CONST(1, ""),
};

// The detail pair is chosen by the keys: by order number only when the OID
// is empty and the number is not.
bool ByNumber(const Query& r) { return FieldEmpty(r.szOID) && !FieldEmpty(r.szOrderNo); }
// With an empty szOID and a szOrderNo of "A1" the result is 15. If both are filled, the OID wins
// and the result is 14, and two empty keys also give 14.
int DetailSub(const Query& r) { return ByNumber(r) ? 15 : 14; }
// Same choice as DetailSub for the by-date pair: 48 by order number, 47 in every other case.
int DetailByTDateSub(const Query& r) { return ByNumber(r) ? 48 : 47; }

// bUseCache comes from the caller's record through kCache. The count of 5 covers positions 0 to 4.
const QvRequestSpec kQueryOrder = {.name = "QVPRequest_QueryOrder", .cmd = 2, .subCmd = 3, .count = 5,
                                   .rows = kOrderRows, .rowCount = QV_ROWS(kOrderRows), .useCacheAt = kCache};
// Its lines carry a doubled parenthesis.
const QvRequestSpec kQueryOrderByTDate = {.name = "QVPRequest_QueryOrderByTDate(", .cmd = 2, .subCmd = 46,
                                          .count = 5, .rows = kOrderByTDateRows,
                                          .rowCount = QV_ROWS(kOrderByTDateRows), .useCacheAt = kCache};
// Has the same count and cache offset as kQueryOrder. The table without a key and SubCmd 11 make
// the difference.
const QvRequestSpec kQueryAll = {.name = "QVPRequest_QueryAll", .cmd = 2, .subCmd = 11, .count = 5,
                                 .rows = kAllRows, .rowCount = QV_ROWS(kAllRows), .useCacheAt = kCache};
// The fixed subCmd of 14 equals the fallback of DetailSub, while pickSubCmd makes the choice from
// the record's keys. Keep the two in step.
const QvRequestSpec kQueryOrderDetail = {.name = "QVPRequest_QueryOrderDetail", .cmd = 2, .subCmd = 14,
                                         .count = 6, .rows = kDetailRows, .rowCount = QV_ROWS(kDetailRows),
                                         .pickSubCmd = QvPickOf<Query, DetailSub>, .useCacheAt = kCache};
// Here the fixed subCmd and the fallback of DetailByTDateSub are both 47.
const QvRequestSpec kQueryOrderDetailByTDate = {
    .name = "QVPRequest_QueryOrderDetailByTDate", .cmd = 2, .subCmd = 47, .count = 6,
    .rows = kDetailByTDateRows, .rowCount = QV_ROWS(kDetailByTDateRows),
    .pickSubCmd = QvPickOf<Query, DetailByTDateSub>, .useCacheAt = kCache};
// Three positions, the last two of them constant and empty, so nMarket and the cache flag are what
// the caller controls.
const QvRequestSpec kQueryMatch = {.name = "QVPRequest_QueryMatch", .cmd = 2, .subCmd = 4, .count = 3,
                                   .rows = kMatchRows, .rowCount = QV_ROWS(kMatchRows), .useCacheAt = kCache};
// The cache offset is taken from QVP_QUERYMATCHSUM_INFO. Using kCache here would tie the flag to
// the layout of a different record.
const QvRequestSpec kQueryMatchSum = {.name = "QVPRequest_QueryMatchSum", .cmd = 2, .subCmd = 53, .count = 2,
                                      .rows = kMatchSumRows, .rowCount = QV_ROWS(kMatchSumRows),
                                      .useCacheAt = offsetof(QVP_QUERYMATCHSUM_INFO, bUseCache)};
// Runs without a record, so there is no cache offset to give.
const QvRequestSpec kQueryTrade = {.name = "QVPRequest_QueryTrade", .cmd = 2, .subCmd = 22, .emptyList = true};
const QvRequestSpec kQueryTrade2 = {.name = "QVPRequest_QueryTrade2", .cmd = 2, .subCmd = 50, .emptyList = true};

// Expands to three rows, positions 0 to 2, without a trailing comma. The table must write the
// comma itself and go on at position 3. A selector of 4 becomes "x", and other numbers go out
// unmapped.
#define QV_HIS_HEAD                                                                                   \
    QV_PARAM_INT_OR(0, His, nMarket, 4, "x", nullptr), QV_PARAM_INT(1, His, nStartDate),               \
        QV_PARAM_INT(2, His, nEndDate)

// After the head come nExt at 3 and the stock ID at 4. The ID is converted under the Strict rule,
// with a failure text of its own.
const QvParamRow kHisOrderRows[] = {
    QV_HIS_HEAD,
    QV_PARAM_INT(3, His, nExt),
    QV_PARAM_SYMBOL(4, His, szStockID, QvSymbolRule::Strict, "QVPRequest_QueryHisOrder() ConvertID_ZRToTrade Fail."),
};
// Sends the same fields as kHisOrderRows. The table is separate because its failure text names the
// other export.
const QvParamRow kHisMatchRows[] = {
    QV_HIS_HEAD,
    QV_PARAM_INT(3, His, nExt),
    QV_PARAM_SYMBOL(4, His, szStockID, QvSymbolRule::Strict, "QVPRequest_QueryHisMatch() ConvertID_ZRToTrade Fail."),
};
// Position 3 is the constant "0" and position 4 an order key built from szOID and szOrderNo. The
// stock ID and nExt are not used.
const QvParamRow kHisOrder2Rows[] = {
    QV_HIS_HEAD, QV_PARAM_CONST(3, "0"), QV_PARAM_HISKEY(4, His, szOID, szOrderNo), QV_PARAM_CONST(5, ""),
};
// Differs from kHisOrder2Rows at position 3 alone, which is empty here instead of "0".
const QvParamRow kHisDetailRows[] = {
    QV_HIS_HEAD, QV_PARAM_CONST(3, ""), QV_PARAM_HISKEY(4, His, szOID, szOrderNo), QV_PARAM_CONST(5, ""),
};
// Position 4 takes szOrderNo as plain text, so an OID in the record is ignored, unlike in the two
// tables above. There is no position 5, hence the count of 5.
const QvParamRow kHisMatch2Rows[] = {
    QV_HIS_HEAD,
    QV_PARAM_CONST(3, ""),
    QV_PARAM_TEXT(4, His, szOrderNo),
};

// The history specs set no useCacheAt, unlike kQueryOrder and the other specs that take a Query
// record.
const QvRequestSpec kQueryHisOrder = {.name = "QVPRequest_QueryHisOrder", .cmd = 2, .subCmd = 8, .count = 5,
                                      .rows = kHisOrderRows, .rowCount = QV_ROWS(kHisOrderRows)};
const QvRequestSpec kQueryHisMatch = {.name = "QVPRequest_QueryHisMatch", .cmd = 2, .subCmd = 9, .count = 5,
                                      .rows = kHisMatchRows, .rowCount = QV_ROWS(kHisMatchRows)};
// The count of 6 is the three head rows plus positions 3, 4 and 5.
const QvRequestSpec kQueryHisOrder2 = {.name = "QVPRequest_QueryHisOrder2", .cmd = 2, .subCmd = 33, .count = 6,
                                       .rows = kHisOrder2Rows, .rowCount = QV_ROWS(kHisOrder2Rows)};
// Has the same count as kQueryHisOrder2, but its own table and SubCmd 34.
const QvRequestSpec kQueryHisOrderDetail = {.name = "QVPRequest_QueryHisOrderDetail", .cmd = 2, .subCmd = 34,
                                            .count = 6, .rows = kHisDetailRows,
                                            .rowCount = QV_ROWS(kHisDetailRows)};
const QvRequestSpec kQueryHisMatch2 = {.name = "QVPRequest_QueryHisMatch2", .cmd = 2, .subCmd = 42, .count = 5,
                                       .rows = kHisMatch2Rows, .rowCount = QV_ROWS(kHisMatch2Rows)};

}  // namespace

// The exports that take QVP_QUERY_INFO can be given the same record, but they don't use the same
// fields. QueryAll and QueryMatch, for example, ignore the order keys.
int QVPRequest_QueryOrder(ITSObject* ts, ITSRequest** out, QVP_QUERY_INFO* info) {
    return QvRunRequest(kQueryOrder, ts, out, info);
}
int QVPRequest_QueryOrderByTDate(ITSObject* ts, ITSRequest** out, QVP_QUERY_INFO* info) {
    return QvRunRequest(kQueryOrderByTDate, ts, out, info);
}
int QVPRequest_QueryAll(ITSObject* ts, ITSRequest** out, QVP_QUERY_INFO* info) {
    return QvRunRequest(kQueryAll, ts, out, info);
}
// The caller doesn't say which kind of lookup is wanted: filling szOrderNo and leaving szOID empty
// is what selects SubCmd 15.
int QVPRequest_QueryOrderDetail(ITSObject* ts, ITSRequest** out, QVP_QUERY_INFO* info) {
    return QvRunRequest(kQueryOrderDetail, ts, out, info);
}
int QVPRequest_QueryOrderDetailByTDate(ITSObject* ts, ITSRequest** out, QVP_QUERY_INFO* info) {
    return QvRunRequest(kQueryOrderDetailByTDate, ts, out, info);
}
int QVPRequest_QueryMatch(ITSObject* ts, ITSRequest** out, QVP_QUERY_INFO* info) {
    return QvRunRequest(kQueryMatch, ts, out, info);
}
// Takes its own record type, so a QVP_QUERY_INFO can't be passed here.
int QVPRequest_QueryMatchSum(ITSObject* ts, ITSRequest** out, QVP_QUERYMATCHSUM_INFO* info) {
    return QvRunRequest(kQueryMatchSum, ts, out, info);
}
int QVPRequest_QueryTrade(ITSObject* ts, ITSRequest** out) { return QvRunRequestNoRecord(kQueryTrade, ts, out); }
int QVPRequest_QueryTrade2(ITSObject* ts, ITSRequest** out) { return QvRunRequestNoRecord(kQueryTrade2, ts, out); }

// The five history exports share one record type. This one and QueryHisMatch use nExt and
// szStockID, while the other three look at order keys instead.
int QVPRequest_QueryHisOrder(ITSObject* ts, ITSRequest** out, QVP_QUERYHISORDER_INFO* info) {
    return QvRunRequest(kQueryHisOrder, ts, out, info);
}
int QVPRequest_QueryHisMatch(ITSObject* ts, ITSRequest** out, QVP_QUERYHISORDER_INFO* info) {
    return QvRunRequest(kQueryHisMatch, ts, out, info);
}
int QVPRequest_QueryHisOrder2(ITSObject* ts, ITSRequest** out, QVP_QUERYHISORDER_INFO* info) {
    return QvRunRequest(kQueryHisOrder2, ts, out, info);
}
int QVPRequest_QueryHisOrderDetail(ITSObject* ts, ITSRequest** out, QVP_QUERYHISORDER_INFO* info) {
    return QvRunRequest(kQueryHisOrderDetail, ts, out, info);
}
// szOrderNo is the key that counts here. A caller that fills in just szOID sends an empty order
// number.
int QVPRequest_QueryHisMatch2(ITSObject* ts, ITSRequest** out, QVP_QUERYHISORDER_INFO* info) {
    return QvRunRequest(kQueryHisMatch2, ts, out, info);
}
