// New, multi, change and delete-all stock orders: rows of the request frame.
// A trade type of 9 and a new price above 0 choose variant rows.
#include "QVPStockRequests.h"
#include "core/model/CodeMaps.h"
#include "core/model/ServiceFrame.h"
#include "core/model/Validators.h"

namespace {

using New = QVP_NEWORDER_INFO;
using Change = QVP_CHANGEORDER_INFO;

// Conditions on the record's TT field, with the field and the number fixed as template arguments.
constexpr auto kTT9 = QvIntIs<&New::TT, 9>;
// The exact opposite of kTT9, so of two rows guarded by this pair, one applies to a given record.
constexpr auto kNotTT9 = QvIntIsNot<&New::TT, 9>;

// Thirteen rows fill eleven positions. Positions 9 and 10 have two candidates: with TT 9 they
// carry "0" and szTT9Info, with another TT they carry nStockExt1 and nStockExt2. Both cases give
// 11 values, so the count can stay fixed. A price of 12.5 is written as 12.5000.
const QvParamRow kNewRows[] = {
    QV_PARAM_INT(0, New, nDate),
    QV_PARAM_MAP(1, New, TT, MapOrderCond),
    QV_PARAM_INT(2, New, OT),
    QV_PARAM_INT(3, New, BS),
    QV_PARAM_SYMBOL_FLAG(4, New, szStockID, nIDFlag, "QVPRequest_NewOrder() ConvertID_ZRToTrade Fail."),
    QV_PARAM_INT(5, New, nQty),
    QV_PARAM_INT(6, New, PT),
    QV_PARAM_DOUBLE(7, New, dPrice, "%.4f"),
    QV_PARAM_FLAG(8, New, nIDFlag),
    QvWhen(kTT9, QV_PARAM_CONST(9, "0")),
    QvWhen(kTT9, QV_PARAM_TEXT(10, New, szTT9Info)),
    QvWhen(kNotTT9, QV_PARAM_INT(9, New, nStockExt1)),
    QvWhen(kNotTT9, QV_PARAM_INT(10, New, nStockExt2)),
};
// CheckOrder is tied to the New record through QvCheckOf and is shared with kNewMultiOrder, so a
// change to that check affects both kinds of new order.
const QvRequestSpec kNewOrder = {
    .name = "QVPRequest_NewOrder",
    .cmd = 2,
    .subCmd = 1,
    .count = 11,
    .rows = kNewRows,
    .rowCount = QV_ROWS(kNewRows),
    .check = QvCheckOf<New, CheckOrder>,
    .checkLine = "Order Info incorrect.",
};

// szTradeID comes first, so the fields shared with kNewRows sit one position later. The price has
// two decimals here against four there: 10.128 becomes 10.13, not 10.1280. Position 11 has a row
// for TT 9 and none for other types.
const QvParamRow kMultiRows[] = {
    QV_PARAM_TEXT(0, New, szTradeID),
    QV_PARAM_INT(1, New, nDate),
    QV_PARAM_MAP(2, New, TT, MapOrderCond),
    QV_PARAM_INT(3, New, OT),
    QV_PARAM_INT(4, New, BS),
    QV_PARAM_SYMBOL_FLAG(5, New, szStockID, nIDFlag, "QVPRequest_NewMultiOrder() ConvertID_ZRToTrade Fail."),
    QV_PARAM_INT(6, New, nQty),
    QV_PARAM_INT(7, New, PT),
    QV_PARAM_DOUBLE(8, New, dPrice, "%.2f"),
    QV_PARAM_FLAG(9, New, nIDFlag),
    QV_PARAM_TEXT(10, New, szOrderMark),
    QvWhen(kTT9, QV_PARAM_TEXT(11, New, szTT9Info)),
};
// No fixed count: pickCount gives 12 when TT is 9 and 11 otherwise, matching the guarded row at
// position 11. The two conditions must be changed together.
const QvRequestSpec kNewMultiOrder = {
    .name = "QVPRequest_NewMultiOrder",
    .cmd = 2,
    .subCmd = 10,
    .rows = kMultiRows,
    .rowCount = QV_ROWS(kMultiRows),
    .pickCount = QvPickOf<New, [](const New& r) { return r.TT == 9 ? 12 : 11; }>,
    .check = QvCheckOf<New, CheckOrder>,
    .checkLine = "Order Info incorrect. [%d]",
};

// Zero and negative new prices count as "no new price".
bool NewPriceUp(const Change& r) { return r.dNewPrice > 0; }
constexpr auto kUp = QvWhenOf<Change, NewPriceUp>;
// Negates NewPriceUp instead of repeating the comparison, so the two conditions can't drift apart
// and one of them holds for every record.
constexpr auto kNotUp = QvWhenOf<Change, [](const Change& r) { return !NewPriceUp(r); }>;

// Nineteen rows fill seventeen positions, since 0 and 13 have two candidates. With dPrice 10 and
// dNewPrice 10.5, position 0 is "2" and position 13 is 10.5000. With dNewPrice 0 they are "0" and
// 10.0000. Note that szOrderKey2 goes before szOrderKey1.
const QvParamRow kChangeRows[] = {
    QvWhen(kUp, QV_PARAM_CONST(0, "2")),
    QvWhen(kNotUp, QV_PARAM_CONST(0, "0")),
    QV_PARAM_INT(1, Change, nDate),
    QV_PARAM_MAP(2, Change, TT, MapOrderCond),
    QV_PARAM_INT(3, Change, OT),
    QV_PARAM_TEXT(4, Change, szOrderKey2),
    QV_PARAM_TEXT(5, Change, szOrderKey1),
    QV_PARAM_SYMBOL(6, Change, szStockID, QvSymbolRule::HostText, nullptr),
    QV_PARAM_INT(7, Change, BS),
    QV_PARAM_INT(8, Change, nQty2),
    QV_PARAM_INT(9, Change, nExt1),
    QV_PARAM_INT(10, Change, nQty3),
    QV_PARAM_FLAG(11, Change, nModFlag),
    QV_PARAM_TEXT(12, Change, szOrderMark),
    QvWhen(kUp, QV_PARAM_DOUBLE(13, Change, dNewPrice, "%.4f")),
    QvWhen(kNotUp, QV_PARAM_DOUBLE(13, Change, dPrice, "%.4f")),
    QV_PARAM_INT(14, Change, PT),
    QV_PARAM_INT(15, Change, nExt2),
    QV_PARAM_CONST(16, "0"),
};
// The check is CheckOrderInfo2, which kDelMultiOrderAll uses as well, since both requests take the
// Change record.
const QvRequestSpec kChangeOrder = {
    .name = "QVPRequest_ChangeOrder",
    .cmd = 2,
    .subCmd = 2,
    .count = 17,
    .rows = kChangeRows,
    .rowCount = QV_ROWS(kChangeRows),
    .check = QvCheckOf<Change, CheckOrderInfo2>,
    .checkLine = "Order Info incorrect.",
};

// Reuses the Change record but names no price and no quantity field. The two order keys keep the
// order of kChangeRows, key 2 first.
const QvParamRow kDelAllRows[] = {
    QV_PARAM_TEXT(0, Change, szTradeID),
    QV_PARAM_INT(1, Change, nDate),
    QV_PARAM_MAP(2, Change, TT, MapOrderCond),
    QV_PARAM_INT(3, Change, OT),
    QV_PARAM_TEXT(4, Change, szOrderKey2),
    QV_PARAM_TEXT(5, Change, szOrderKey1),
    QV_PARAM_SYMBOL(6, Change, szStockID, QvSymbolRule::HostText, nullptr),
    QV_PARAM_INT(7, Change, BS),
    QV_PARAM_FLAG(8, Change, nModFlag),
    QV_PARAM_TEXT(9, Change, szOrderMark),
    QV_PARAM_INT(10, Change, nExt1),
};
// No row is conditional, so a fixed count of 11 is enough, unlike in kNewMultiOrder. The check
// line has a %d slot, as that of the other multi-order request does.
const QvRequestSpec kDelMultiOrderAll = {
    .name = "QVPRequest_DelMultiOrderAll",
    .cmd = 2,
    .subCmd = 12,
    .count = 11,
    .rows = kDelAllRows,
    .rowCount = QV_ROWS(kDelAllRows),
    .check = QvCheckOf<Change, CheckOrderInfo2>,
    .checkLine = "Order Info incorrect. [%d]",
};

}  // namespace

int QVPRequest_NewOrder(ITSObject* ts, ITSRequest** out, QVP_NEWORDER_INFO* info) {
    return QvRunRequest(kNewOrder, ts, out, info);
}
// records must hold n consecutive QVP_NEWORDER_INFO, the same type that the single-order export
// takes. TT may pick a different parameter count, 11 or 12.
int QVPRequest_NewMultiOrder(ITSObject* ts, ITSRequest** out, int n, QVP_NEWORDER_INFO* records) {
    return QvRunRequestItems(kNewMultiOrder, ts, out, n, records, sizeof(QVP_NEWORDER_INFO));
}
int QVPRequest_ChangeOrder(ITSObject* ts, ITSRequest** out, QVP_CHANGEORDER_INFO* info) {
    return QvRunRequest(kChangeOrder, ts, out, info);
}
// Although it deletes, this takes the change record, and the sizeof must follow that type.
int QVPRequest_DelMultiOrderAll(ITSObject* ts, ITSRequest** out, int n, QVP_CHANGEORDER_INFO* records) {
    return QvRunRequestItems(kDelMultiOrderAll, ts, out, n, records, sizeof(QVP_CHANGEORDER_INFO));
}
