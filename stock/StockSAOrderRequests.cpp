// SA order requests: setting, cancelling and querying. Rows of the request
// frame.
#include "QVPStockRequests.h"
#include "core/model/CodeMaps.h"
#include "core/model/ServiceFrame.h"
#include "core/model/Validators.h"

namespace {

using SASet = QVP_SAOrderSet_INFO;
using SACancel = QVP_SAOrderCancel_INFO;
using SAQuery = QVP_QUERYSAORDER_INFO;
using SAHis = QVP_QUERYSAHISORDER_INFO;

// Guards the two extra TT 9 rows of kSetRows. No opposite condition is needed, as other types have
// no replacement rows.
constexpr auto kTT9 = QvIntIs<&SASet::TT, 9>;

// Positions 10 and 11 have rows for TT 9 alone. The later fields keep their places whatever the
// type, so nTime is at 12 in both cases. It is padded to six digits: 93000 becomes 093000. The
// price has two decimals.
const QvParamRow kSetRows[] = {
    QV_PARAM_INT(0, SASet, nDate),
    QV_PARAM_MAP(1, SASet, TT, MapOrderCond),
    QV_PARAM_INT(2, SASet, OT),
    QV_PARAM_INT(3, SASet, BS),
    QV_PARAM_SYMBOL_FLAG(4, SASet, szStockID, nIDFlag, "QVPRequest_SAOrderSet() ConvertID_ZRToTrade Fail."),
    QV_PARAM_INT(5, SASet, nQty),
    QV_PARAM_INT(6, SASet, PT),
    QV_PARAM_DOUBLE(7, SASet, dPrice, "%.2f"),
    QV_PARAM_FLAG(8, SASet, nIDFlag),
    QV_PARAM_TEXT(9, SASet, szOrderMark),
    QvWhen(kTT9, QV_PARAM_TEXT(10, SASet, szTT9Info)),
    QvWhen(kTT9, QV_PARAM_INT(11, SASet, nTT9Info)),
    QV_PARAM_INTF(12, SASet, nTime, "%06d"),
    QV_PARAM_INT_EMPTY0(13, SASet, nOpt1),
    QV_PARAM_INT_EMPTY0(14, SASet, nOpt2),
};
// The count stays 15 for every TT, unlike in kNewMultiOrder, because the optional positions lie in
// the middle and not at the end. The check is CheckSAOrderInfo, made for this record type.
const QvRequestSpec kSAOrderSet = {
    .name = "QVPRequest_SAOrderSet",
    .cmd = 2,
    .subCmd = 54,
    .count = 15,
    .rows = kSetRows,
    .rowCount = QV_ROWS(kSetRows),
    .check = QvCheckOf<SASet, CheckSAOrderInfo>,
    .checkLine = "Order Info incorrect.",
};

// Shared by the single and the multiple cancel, so both send nArg and then the order key.
const QvParamRow kCancelRows[] = {QV_PARAM_INT(0, SACancel, nArg), QV_PARAM_TEXT(1, SACancel, szOrderKey)};
const QvRequestSpec kSAOrderCancel = {.name = "QVPRequest_SAOrderCancel", .cmd = 2, .subCmd = 55, .count = 2,
                                      .rows = kCancelRows, .rowCount = QV_ROWS(kCancelRows)};
// The count of 2 is per record, as the rows describe one cancellation. SubCmd 56 and the export's
// array call are what differ from kSAOrderCancel.
const QvRequestSpec kSAMultiCancelOrder = {.name = "QVPRequest_SAMultiCancelOrder", .cmd = 2, .subCmd = 56,
                                           .count = 2, .rows = kCancelRows, .rowCount = QV_ROWS(kCancelRows)};

// TT is the one parameter taken from the record. The other four positions are constants, so nArg
// and szIOID have no effect here.
const QvParamRow kAllRows[] = {
    QV_PARAM_MAP(0, SAQuery, TT, MapOrderCond), QV_PARAM_CONST(1, "0"), QV_PARAM_CONST(2, ""),
    QV_PARAM_CONST(3, ""), QV_PARAM_CONST(4, "-1"),
};
// The caller can still steer caching, since bUseCache is found through its offset in the record.
const QvRequestSpec kQuerySAAll = {.name = "QVPRequest_QuerySAAll", .cmd = 2, .subCmd = 58, .count = 5,
                                   .rows = kAllRows, .rowCount = QV_ROWS(kAllRows),
                                   .useCacheAt = offsetof(SAQuery, bUseCache)};

// Same layout as kAllRows, but position 1 is "3" instead of "0", and positions 2 and 3 now come
// from the record. szIOID is required and has its own message for the empty case.
const QvParamRow kDetailRows[] = {
    QV_PARAM_MAP(0, SAQuery, TT, MapOrderCond),
    QV_PARAM_CONST(1, "3"),
    QV_PARAM_INT(2, SAQuery, nArg),
    QV_PARAM_TEXT_REQ(3, SAQuery, szIOID, "sIOID is empty."),
    QV_PARAM_CONST(4, "-1"),
};
// Shares the record type and the cache offset with kQuerySAAll, while SubCmd 57 and the row table
// differ.
const QvRequestSpec kQuerySAOrderDetail = {.name = "QVPRequest_QuerySAOrderDetail", .cmd = 2, .subCmd = 57,
                                           .count = 5, .rows = kDetailRows, .rowCount = QV_ROWS(kDetailRows),
                                           .useCacheAt = offsetof(SAQuery, bUseCache)};

// Position 0 is a constant, so the history queries take no selector from the caller. Position 3 is
// empty because no single order is named.
const QvParamRow kHisRows[] = {
    QV_PARAM_CONST(0, "1"),
    QV_PARAM_INT(1, SAHis, nStartDate),
    QV_PARAM_INT(2, SAHis, nEndDate),
    QV_PARAM_CONST(3, ""),
};
// The count of 4 includes the empty constant at position 3, which has to be counted like any other
// row.
const QvRequestSpec kQuerySAHisOrder = {.name = "QVPRequest_QuerySAHisOrder", .cmd = 2, .subCmd = 60, .count = 4,
                                        .rows = kHisRows, .rowCount = QV_ROWS(kHisRows)};

// Matches kHisRows up to position 3, where a required szIOID takes the place of the empty text.
const QvParamRow kHisDetailRows[] = {
    QV_PARAM_CONST(0, "1"),
    QV_PARAM_INT(1, SAHis, nStartDate),
    QV_PARAM_INT(2, SAHis, nEndDate),
    QV_PARAM_TEXT_REQ(3, SAHis, szIOID, "IOID is empty."),
};
// Takes the same record as kQuerySAHisOrder, but a caller must also fill in szIOID for this one.
const QvRequestSpec kQuerySAHisOrderDetail = {.name = "QVPRequest_QuerySAHisOrderDetail", .cmd = 2, .subCmd = 59,
                                              .count = 4, .rows = kHisDetailRows,
                                              .rowCount = QV_ROWS(kHisDetailRows)};

}  // namespace

int QVPRequest_SAOrderSet(ITSObject* ts, ITSRequest** out, QVP_SAOrderSet_INFO* info) {
    return QvRunRequest(kSAOrderSet, ts, out, info);
}
int QVPRequest_SAOrderCancel(ITSObject* ts, ITSRequest** out, QVP_SAOrderCancel_INFO* info) {
    return QvRunRequest(kSAOrderCancel, ts, out, info);
}
// records must be n consecutive cancel records, since the frame is given the size of one element
// along with the count.
int QVPRequest_SAMultiCancelOrder(ITSObject* ts, ITSRequest** out, int n, QVP_SAOrderCancel_INFO* records) {
    return QvRunRequestItems(kSAMultiCancelOrder, ts, out, n, records, sizeof(QVP_SAOrderCancel_INFO));
}
int QVPRequest_QuerySAAll(ITSObject* ts, ITSRequest** out, QVP_QUERYSAORDER_INFO* info) {
    return QvRunRequest(kQuerySAAll, ts, out, info);
}
// The same record works for QuerySAAll, which doesn't need szIOID. Here an empty one is an error.
int QVPRequest_QuerySAOrderDetail(ITSObject* ts, ITSRequest** out, QVP_QUERYSAORDER_INFO* info) {
    return QvRunRequest(kQuerySAOrderDetail, ts, out, info);
}
int QVPRequest_QuerySAHisOrder(ITSObject* ts, ITSRequest** out, QVP_QUERYSAHISORDER_INFO* info) {
    return QvRunRequest(kQuerySAHisOrder, ts, out, info);
}
// The start and end dates are still sent, even though one order is named by its ID.
int QVPRequest_QuerySAHisOrderDetail(ITSObject* ts, ITSRequest** out, QVP_QUERYSAHISORDER_INFO* info) {
    return QvRunRequest(kQuerySAHisOrderDetail, ts, out, info);
}
