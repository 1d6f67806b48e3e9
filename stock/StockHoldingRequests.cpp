// Gains, average-price, holding, position, transaction and quota requests:
// rows of the request frame.
#include "QVPStockRequests.h"
#include "core/model/ServiceFrame.h"

namespace {

// 0, 4 and 9 are the only kinds the service knows.
int GainsKind(int kind) { return kind == 0 ? 2 : kind == 4 ? 1 : kind == 9 ? 3 : -1; }
// Tests through the same mapping that the nKind row uses, so the two cannot drift apart. Kind 4
// maps to 1 and passes; kind 5 maps to -1 and is refused, which keeps -1 from going out as a
// parameter. A new kind needs a change in GainsKind only.
BOOL GainsKindKnown(const QVP_GAINS_INFO* r) { return GainsKind(r->nKind) != -1; }

// The first number of each row is the parameter's position in the request. The symbol row carries
// its own failure line for a symbol that cannot be converted.
const QvParamRow kGainsRows[] = {
    QV_PARAM_SYMBOL(0, QVP_GAINS_INFO, szStockID, QvSymbolRule::Strict, "QVPRequest_Gains() ConvertID_ZRToTrade Fail."),
    QV_PARAM_INT(1, QVP_GAINS_INFO, nArg1),
    QV_PARAM_INT(2, QVP_GAINS_INFO, nArg2),
    QV_PARAM_MAP(3, QVP_GAINS_INFO, nKind, GainsKind),
};
// count is the number of parameters sent and rowCount the number of table rows. They agree here,
// but count is written by hand, so a new parameter means changing both the table and count.
const QvRequestSpec kGains = {.name = "QVPRequest_Gains", .cmd = 2, .subCmd = 26, .count = 4, .rows = kGainsRows,
                              .rowCount = QV_ROWS(kGainsRows), .check = QvCheckOf<QVP_GAINS_INFO, GainsKindKnown>,
                              .checkLine = "nKind incorrect."};

// The same strict symbol rule as for gains, with a log line of its own so that a failure shows
// which request it came from.
const QvParamRow kUnGainsRows[] = {QV_PARAM_SYMBOL(0, QVP_UNGAINS_INFO, szStockID, QvSymbolRule::Strict,
                                                   "QVPRequest_UnGains() ConvertID_ZRToTrade Fail.")};
const QvRequestSpec kUnGains = {.name = "QVPRequest_UnGains", .cmd = 2, .subCmd = 24, .count = 1,
                                .rows = kUnGainsRows, .rowCount = QV_ROWS(kUnGainsRows)};

// Here the kind comes first and the symbol second, the reverse of the gains request. Kind 5 gives
// 1 and every other value gives 2, so no kind is refused and the spec needs no check. The symbol
// is a plain text row without the strict conversion.
const QvParamRow kUnGainsDetailRows[] = {
    QV_PARAM_MAP(0, QVP_UNGAINS_DETAIL_INFO, nKind, [](int kind) { return kind == 5 ? 1 : 2; }),
    QV_PARAM_TEXT(1, QVP_UNGAINS_DETAIL_INFO, szStockID),
};
const QvRequestSpec kUnGainsDetail = {.name = "QVPRequest_UnGains_Detail", .cmd = 2, .subCmd = 25, .count = 2,
                                      .rows = kUnGainsDetailRows, .rowCount = QV_ROWS(kUnGainsDetailRows)};

// "%f" writes six decimals, so a price of 12.5 goes out as "12.500000". The symbol is a plain text
// row here too.
const QvParamRow kIavgRows[] = {
    QV_PARAM_TEXT(0, QVP_IAVG_INFO, szStockID),
    QV_PARAM_INT(1, QVP_IAVG_INFO, nArg),
    QV_PARAM_DOUBLE(2, QVP_IAVG_INFO, dPrice, "%f"),
};
const QvRequestSpec kIavg = {.name = "QVPRequest_Iavg", .cmd = 2, .subCmd = 27, .count = 3, .rows = kIavgRows,
                             .rowCount = QV_ROWS(kIavgRows)};

// Shared by the two holding requests below, which take the same record type; a change to this
// table alters both.
const QvParamRow kHoldingRows[] = {QV_PARAM_INT(0, QVP_QUERY_INFO2, nArg)};
// The request always goes out with ExecDelayTime 0; the host's record is
// left as it was.
const QvRequestSpec kQueryHolding = {.name = "QVPRequest_QueryHolding", .cmd = 2, .subCmd = 6, .count = 1,
                                     .rows = kHoldingRows, .rowCount = QV_ROWS(kHoldingRows),
                                     .useCacheAt = offsetof(QVP_QUERY_INFO2, bUseCache), .execDelay = 0};
// Differs from kQueryHolding in its subcommand and in leaving execDelay unset, so the forced delay
// of 0 does not apply to it. Both name bUseCache by its offset in QVP_QUERY_INFO2.
const QvRequestSpec kQueryMyHolding = {.name = "QVPRequest_QueryMyHolding", .cmd = 2, .subCmd = 18, .count = 1,
                                       .rows = kHoldingRows, .rowCount = QV_ROWS(kHoldingRows),
                                       .useCacheAt = offsetof(QVP_QUERY_INFO2, bUseCache)};

// Similar to the holding row but tied to another record type, so the tables are not
// interchangeable.
const QvParamRow kPositionRows[] = {QV_PARAM_INT(0, QVP_POSITIONLIST_INFO, nArg)};
const QvRequestSpec kPositionList = {.name = "QVPRequest_PositionList", .cmd = 2, .subCmd = 43, .count = 1,
                                     .rows = kPositionRows, .rowCount = QV_ROWS(kPositionRows)};

// Three integers come first and the symbol is last, at position 3. The same record type also feeds
// kRtTransRows, which uses only its symbol.
const QvParamRow kTransRows[] = {
    QV_PARAM_INT(0, QVP_QUERYTRANS, nArg1),
    QV_PARAM_INT(1, QVP_QUERYTRANS, nArg2),
    QV_PARAM_INT(2, QVP_QUERYTRANS, nArg3),
    QV_PARAM_SYMBOL(3, QVP_QUERYTRANS, szStockID, QvSymbolRule::Strict,
                    "QVPRequest_QueryTrans() ConvertID_ZRToTrade Fail."),
};
// Its frame lines carry the longer name.
const QvRequestSpec kQueryTrans = {.name = "QVPRequest_QueryTransaction", .cmd = 2, .subCmd = 5, .count = 4,
                                   .rows = kTransRows, .rowCount = QV_ROWS(kTransRows)};

// The form without parameters: no rows, and count left unset. It shares its name and 2/40 with
// kRtTrans, so the two differ only in whether a symbol is sent.
const QvRequestSpec kRtTransBare = {.name = "QVPRequest_RtTrans", .cmd = 2, .subCmd = 40};
// A symbol the ID library refuses fails the request: it is never sent empty.
const QvParamRow kRtTransRows[] = {QV_PARAM_SYMBOL(0, QVP_QUERYTRANS, szStockID, QvSymbolRule::Strict,
                                                   "QVPRequest_RtTrans() ConvertID_ZRToTrade Fail.")};
const QvRequestSpec kRtTrans = {.name = "QVPRequest_RtTrans", .cmd = 2, .subCmd = 40, .count = 1,
                                .rows = kRtTransRows, .rowCount = QV_ROWS(kRtTransRows)};

const QvParamRow kQuotaRows[] = {QV_PARAM_TEXT(0, QVP_QUOTA_INFO, szStockID)};
// The cache choice is read from the host's record through the offset of bUseCache, so this spec
// must be run with a QVP_QUOTA_INFO.
const QvRequestSpec kQuota = {.name = "QVPRequest_Quota", .cmd = 2, .subCmd = 20, .count = 1, .rows = kQuotaRows,
                              .rowCount = QV_ROWS(kQuotaRows), .useCacheAt = offsetof(QVP_QUOTA_INFO, bUseCache)};

// Unlike the quota query above, the symbol must pass the strict conversion, and the spec names no
// cache member.
const QvParamRow kRtQuotaRows[] = {QV_PARAM_SYMBOL(0, QVP_RTQUOTA_INFO, szStockID, QvSymbolRule::Strict,
                                                   "QVPRequest_RtQuota() ConvertID_ZRToTrade Fail.")};
const QvRequestSpec kRtQuota = {.name = "QVPRequest_RtQuota", .cmd = 2, .subCmd = 52, .count = 1,
                                .rows = kRtQuotaRows, .rowCount = QV_ROWS(kRtQuotaRows)};

}  // namespace

// The spec's rows refer to members of QVP_GAINS_INFO, so the typed parameter is what ties the
// right record to the right spec. The other wrappers with a record do the same for theirs.
int QVPRequest_Gains(ITSObject* ts, ITSRequest** out, QVP_GAINS_INFO* info) {
    return QvRunRequest(kGains, ts, out, info);
}
int QVPRequest_UnGains(ITSObject* ts, ITSRequest** out, QVP_UNGAINS_INFO* info) {
    return QvRunRequest(kUnGains, ts, out, info);
}
int QVPRequest_UnGains_Detail(ITSObject* ts, ITSRequest** out, QVP_UNGAINS_DETAIL_INFO* info) {
    return QvRunRequest(kUnGainsDetail, ts, out, info);
}
int QVPRequest_Iavg(ITSObject* ts, ITSRequest** out, QVP_IAVG_INFO* info) { return QvRunRequest(kIavg, ts, out, info); }

int QVPRequest_QueryHolding(ITSObject* ts, ITSRequest** out, QVP_QUERY_INFO2* info) {
    return QvRunRequest(kQueryHolding, ts, out, info);
}
int QVPRequest_QueryMyHolding(ITSObject* ts, ITSRequest** out, QVP_QUERY_INFO2* info) {
    return QvRunRequest(kQueryMyHolding, ts, out, info);
}
int QVPRequest_PositionList(ITSObject* ts, ITSRequest** out, QVP_POSITIONLIST_INFO* info) {
    return QvRunRequest(kPositionList, ts, out, info);
}
// The exported name is shorter than the one in the spec, so search the log for
// QVPRequest_QueryTransaction.
int QVPRequest_QueryTrans(ITSObject* ts, ITSRequest** out, QVP_QUERYTRANS* info) {
    return QvRunRequest(kQueryTrans, ts, out, info);
}
int QVPRequest_RtTrans(ITSObject* ts, ITSRequest** out) { return QvRunRequestNoRecord(kRtTransBare, ts, out); }
// A null record is valid here and gives the same request as the two-argument overload. A record
// that is present always takes the symbol form, so a symbol that fails conversion does not fall
// back to the request without one.
int QVPRequest_RtTrans(ITSObject* ts, ITSRequest** out, QVP_QUERYTRANS* info) {
    return info ? QvRunRequest(kRtTrans, ts, out, info) : QvRunRequestNoRecord(kRtTransBare, ts, out);
}
int QVPRequest_Quota(ITSObject* ts, ITSRequest** out, QVP_QUOTA_INFO* info) {
    return QvRunRequest(kQuota, ts, out, info);
}
int QVPRequest_RtQuota(ITSObject* ts, ITSRequest** out, QVP_RTQUOTA_INFO* info) {
    return QvRunRequest(kRtQuota, ts, out, info);
}
