// The futures and options order exports: new orders, changes, I-orders,
// combination and position-closing orders and withdrawals, as rows of the
// service frame. The positions, empty ones included, are the server's and
// the sign strings'.
#include "QVPFuturesRequests.h"
#include "core/model/CodeMaps.h"
#include "core/model/PairTexts.h"
#include "core/model/ServiceFrame.h"
#include "core/model/Validators.h"

namespace {

using NewInfo = QVP_TFX_NEWORDER_INFO;
using ChangeInfo = QVP_TFX_CHANGEORDER_INFO;
using IOrderInfo = QVP_TFX_IORDER_INFO;
using ExeInfo = QVP_IEXE_INFO;

// ---- new orders ----

const QvParamRow kNewOrderRows[] = {
    QV_PARAM_INT(0, NewInfo, nDate),
    QV_PARAM_MAP(1, NewInfo, nKind, MapOrderKind),
    QV_PARAM_SYMBOL_FLAG(2, NewInfo, szStockID, nIDFlag, "QVPRequest_TFXNewOrder() ConvertID_ZRToTrade Fail."),
    QV_PARAM_INT(3, NewInfo, nExt1),
    QV_PARAM_INT(4, NewInfo, nExt2),
    QV_PARAM_DOUBLE(5, NewInfo, dPrice, "%f"),
    QV_PARAM_INT(6, NewInfo, nQty),
    QV_PARAM_INT(7, NewInfo, nExt3),
    QV_PARAM_INT(8, NewInfo, nExt4),
    QV_PARAM_SYMBOL(9, NewInfo, szStockID2, QvSymbolRule::HostText, nullptr),
    QV_PARAM_INT(10, NewInfo, nExt5),
    QV_PARAM_FLAG(11, NewInfo, nIDFlag),
    QV_PARAM_TEXT(12, NewInfo, szOrderMark),
    QV_EX_CHOICE(0, NewInfo, nExFlag, 1, "YES", "NO"),
    QV_EX_TEXT(1, NewInfo, szStockID),  // the platform form, as the host gave it
    QV_EX_TEXT(2, NewInfo, szStockID2),
};

// The count of 13 covers P0 to P12 and the three Ex entries are counted apart, while rowCount
// spans all 16 rows. A row added to the table raises rowCount by itself but not count or exCount,
// which must be changed by hand. Standard C++ also wants these designators in the member order of
// QvRequestSpec.
const QvRequestSpec kNewOrder = {
    .name = "QVPRequest_TFXNewOrder",
    .cmd = 4,
    .subCmd = 1,
    .count = 13,
    .exCount = 3,
    .rows = kNewOrderRows,
    .rowCount = QV_ROWS(kNewOrderRows),
    .check = QvCheckOf<NewInfo, CheckTFXOrderInfo2>,
    .checkLine = "Order Info incorrect.",
};

// The server takes the multi-order's price without decimals.
const QvParamRow kNewMultiOrderRows[] = {
    QV_PARAM_TEXT(0, NewInfo, szTradeID),
    QV_PARAM_INT(1, NewInfo, nDate),
    QV_PARAM_MAP(2, NewInfo, nKind, MapOrderKind),
    QV_PARAM_SYMBOL_FLAG(3, NewInfo, szStockID, nIDFlag, "QVPRequest_TFXNewMultiOrder() ConvertID_ZRToTrade Fail."),
    QV_PARAM_INT(4, NewInfo, nExt1),
    QV_PARAM_INT(5, NewInfo, nExt2),
    QV_PARAM_DOUBLE(6, NewInfo, dPrice, "%.f"),
    QV_PARAM_INT(7, NewInfo, nQty),
    QV_PARAM_INT(8, NewInfo, nExt3),
    QV_PARAM_INT(9, NewInfo, nExt4),
    QV_PARAM_SYMBOL(10, NewInfo, szStockID2, QvSymbolRule::HostText, nullptr),
    QV_PARAM_INT(11, NewInfo, nExt5),
    QV_PARAM_FLAG(12, NewInfo, nIDFlag),
    QV_PARAM_TEXT(13, NewInfo, szOrderMark),
};

// Holds the fields of kNewOrder's thirteen positions, each moved up by one because szTradeID takes
// P0, and has no Ex list. The "%.f" price is rounded, so 18250.6 goes out as 18251.
const QvRequestSpec kNewMultiOrder = {
    .name = "QVPRequest_TFXNewMultiOrder",
    .cmd = 4,
    .subCmd = 10,
    .count = 14,
    .rows = kNewMultiOrderRows,
    .rowCount = QV_ROWS(kNewMultiOrderRows),
    .check = QvCheckOf<NewInfo, CheckTFXOrderInfo2>,
    .checkLine = "Order Info incorrect. [%d]",
};

// ---- changes ----

bool SameQty(const ChangeInfo& r) { return r.nQty2 == r.nQty; }
// The exact opposite of SameQty, so one and just one of the two P0 rows in kChangeRows applies to
// a record. With nQty 5, an nQty2 of 5 sends "1" and an nQty2 of 3 sends "0". Change both tests
// together, or P0 gets two rows or none.
bool OtherQty(const ChangeInfo& r) { return r.nQty2 != r.nQty; }

// The rows both changes share, P14 onwards and the Ex list; symbols that do
// not convert go out as the host gave them.
#define QV_CHANGE_TAIL_ROWS                                                            \
    QV_PARAM_SYMBOL(14, ChangeInfo, szStockID, QvSymbolRule::HostText, nullptr),       \
    QV_PARAM_CHOICE(15, ChangeInfo, BS, 1, "B", "S"),                                  \
    QV_PARAM_SYMBOL(16, ChangeInfo, szStockID2, QvSymbolRule::HostText, nullptr),      \
    QV_PARAM_CHOICE(17, ChangeInfo, BS2, 1, "B", "S"),                                 \
    QV_PARAM_INT(18, ChangeInfo, nExt6),                                               \
    QvEx(QV_PARAM_SYMBOL(0, ChangeInfo, szStockID, QvSymbolRule::HostText, nullptr)),  \
    QvEx(QV_PARAM_SYMBOL(1, ChangeInfo, szStockID2, QvSymbolRule::HostText, nullptr)), \
    QV_EX_INT(2, ChangeInfo, nKind)

const QvParamRow kChangeRows[] = {
    QvWhen(QvWhenOf<ChangeInfo, SameQty>, QV_PARAM_CONST(0, "1")),
    QvWhen(QvWhenOf<ChangeInfo, OtherQty>, QV_PARAM_CONST(0, "0")),
    QV_PARAM_INT(1, ChangeInfo, nDate),
    QV_PARAM_TEXT(2, ChangeInfo, szOrderKey1),
    QV_PARAM_TEXT(3, ChangeInfo, szOrderKey2),
    QV_PARAM_INT(4, ChangeInfo, nQty2),
    QV_PARAM_MAP(5, ChangeInfo, nKind, MapOrderKind),
    QV_PARAM_INT(6, ChangeInfo, nExt1),
    QV_PARAM_INT(7, ChangeInfo, nExt2),
    QV_PARAM_FLAG(8, ChangeInfo, nModFlag),
    QV_PARAM_TEXT(9, ChangeInfo, szOrderMark),
    QV_PARAM_CONST(10, "3"),
    QV_PARAM_INT(11, ChangeInfo, nExt5),
    QV_PARAM_DOUBLE(12, ChangeInfo, dPrice, "%f"),
    // The order condition: 0 as R, 2 as I, any other as F.
    QvWhen(QvIntIsNot<&ChangeInfo::nOrderCond, 2>, QV_PARAM_CHOICE(13, ChangeInfo, nOrderCond, 0, "R", "F")),
    QvWhen(QvIntIs<&ChangeInfo::nOrderCond, 2>, QV_PARAM_CONST(13, "I")),
    QV_CHANGE_TAIL_ROWS,
};

// Differs from kChangeRows in four positions before the shared tail: P0 is a fixed "2" with no
// quantity test, P11 takes nExt3 in place of nExt5, P12 takes dNewPrice in place of dPrice, and
// P13 takes nExt4 where the other sends a condition letter.
const QvParamRow kChangePriceRows[] = {
    QV_PARAM_CONST(0, "2"),
    QV_PARAM_INT(1, ChangeInfo, nDate),
    QV_PARAM_TEXT(2, ChangeInfo, szOrderKey1),
    QV_PARAM_TEXT(3, ChangeInfo, szOrderKey2),
    QV_PARAM_INT(4, ChangeInfo, nQty2),
    QV_PARAM_MAP(5, ChangeInfo, nKind, MapOrderKind),
    QV_PARAM_INT(6, ChangeInfo, nExt1),
    QV_PARAM_INT(7, ChangeInfo, nExt2),
    QV_PARAM_FLAG(8, ChangeInfo, nModFlag),
    QV_PARAM_TEXT(9, ChangeInfo, szOrderMark),
    QV_PARAM_CONST(10, "3"),
    QV_PARAM_INT(11, ChangeInfo, nExt3),
    QV_PARAM_DOUBLE(12, ChangeInfo, dNewPrice, "%f"),
    QV_PARAM_INT(13, ChangeInfo, nExt4),
    QV_CHANGE_TAIL_ROWS,
};

#undef QV_CHANGE_TAIL_ROWS

// The 19 positions are P0 to P13 from the table's own rows and P14 to P18 from the shared tail,
// which also brings the three Ex entries. A change to the tail macro means new counts both here
// and in kChangePrice.
const QvRequestSpec kChange = {
    .name = "QVPRequest_TFXChangeOrder",
    .cmd = 4,
    .subCmd = 2,
    .count = 19,
    .exCount = 3,
    .rows = kChangeRows,
    .rowCount = QV_ROWS(kChangeRows),
    .check = QvCheckOf<ChangeInfo, CheckTFXOrderInfo>,
    .checkLine = "Order Info incorrect.",
};

const QvRequestSpec kChangePrice = {
    .name = "QVPRequest_TFXChangeOrderPrice",
    .cmd = 4,
    .subCmd = 48,
    .count = 19,
    .exCount = 3,
    .rows = kChangePriceRows,
    .rowCount = QV_ROWS(kChangePriceRows),
    .check = QvCheckOf<ChangeInfo, CheckTFXOrderInfo>,
    .checkLine = "Order Info incorrect.",
};

// Here nModFlag comes ahead of nKind, at P5 and P6, while the change tables have nKind at P5 and
// nModFlag at P8, so rows cannot be copied across without renumbering.
const QvParamRow kDelMultiRows[] = {
    QV_PARAM_TEXT(0, ChangeInfo, szTradeID),
    QV_PARAM_INT(1, ChangeInfo, nDate),
    QV_PARAM_TEXT(2, ChangeInfo, szOrderKey1),
    QV_PARAM_TEXT(3, ChangeInfo, szOrderKey2),
    QV_PARAM_INT(4, ChangeInfo, nQty2),
    QV_PARAM_FLAG(5, ChangeInfo, nModFlag),
    QV_PARAM_MAP(6, ChangeInfo, nKind, MapOrderKind),
    QV_PARAM_TEXT(7, ChangeInfo, szOrderMark),
};

// The rows read neither symbols nor prices, yet the check is the one the two changes use and is
// given the whole record.
const QvRequestSpec kDelMulti = {
    .name = "QVPRequest_TFXDelMultiOrder",
    .cmd = 4,
    .subCmd = 11,
    .count = 8,
    .rows = kDelMultiRows,
    .rowCount = QV_ROWS(kDelMultiRows),
    .check = QvCheckOf<ChangeInfo, CheckTFXOrderInfo>,
    .checkLine = "Order Info incorrect. [%d]",
};

// ---- I-orders ----

// The two price conditions and the number pair: the record holds them as
// the pair blocks' fields, one after another.
bool FillIOrderPairs(const IOrderInfo& r, QvParamWriter& w) {
    // The braces fill each item by position, so the order of condition, code and price matters: a
    // swap of two fields of like type would still compile.
    PricePairItem first{r.nCond1, r.nCondCode1, r.dCondPrice1};
    PricePairItem second{r.nCond2, r.nCondCode2, r.dCondPrice2};
    // P13 and P14 are the two positions kIOrderRows skips between P12 and P15. Each is one text
    // made from several fields, six for the price pair and three for the number pair.
    w.Text(13, FormatPricePair(first, second, 1));
    w.Text(14, FormatIntPair(IntPairItem{r.nPair, r.nPairA, r.nPairB}));
    return true;
}

// Eighteen rows serve twenty positions, as P13 and P14 are left to FillIOrderPairs. P11 joins two
// numbers into one text, each padded with zeros to six digits, so 90000 and 134500 give
// 090000;134500. The symbol at P3 is strict and has a failure line; the one at P18 has neither.
const QvParamRow kIOrderRows[] = {
    QV_PARAM_INT(0, IOrderInfo, nDate),
    QV_PARAM_INT(1, IOrderInfo, nDate2),
    QV_PARAM_MAP(2, IOrderInfo, nKind, MapOrderKind),
    QV_PARAM_SYMBOL(3, IOrderInfo, szStockID, QvSymbolRule::Strict, "QVPRequest_TFXIOrder() ConvertID_ZRToTrade Fail."),
    QV_PARAM_INT(4, IOrderInfo, nExt1),
    QV_PARAM_INT(5, IOrderInfo, nExt2),
    QV_PARAM_DOUBLE(6, IOrderInfo, dPrice, "%.4f"),
    QV_PARAM_INT(7, IOrderInfo, nQty),
    QV_PARAM_INT(8, IOrderInfo, nExt3),
    QV_PARAM_INT(9, IOrderInfo, nExt4),
    QV_PARAM_TEXT(10, IOrderInfo, szTradeID),
    QV_PARAM_INTF2(11, IOrderInfo, nTime1, nTime2, "%06d;%06d"),
    QV_PARAM_FLAG(12, IOrderInfo, nFlag),
    QV_PARAM_INT_EMPTY0(15, IOrderInfo, nExt6),
    QV_PARAM_INT_EMPTY0(16, IOrderInfo, nExt7),
    QV_PARAM_TEXT(17, IOrderInfo, szText),
    QV_PARAM_SYMBOL(18, IOrderInfo, szStockID2, QvSymbolRule::HostText, nullptr),
    QV_PARAM_INT(19, IOrderInfo, nExt5),
};

// Rows and fill together must cover the count: 18 positions from the table and 2 from
// FillIOrderPairs. The fill returns true for every record, so it is the check that can refuse one
// on its values.
const QvRequestSpec kIOrder = {
    .name = "QVPRequest_TFXIOrder",
    .cmd = 4,
    .subCmd = 32,
    .count = 20,
    .rows = kIOrderRows,
    .rowCount = QV_ROWS(kIOrderRows),
    .fill = QvFillOf<IOrderInfo, FillIOrderPairs>,
    .check = QvCheckOf<IOrderInfo, CheckTFXIOrderInfo>,
    .checkLine = "Order Info incorrect.",
};

// After the check nMarket is 1, so its mapped text is always "1".
const QvParamRow kIExecuteRows[] = {
    QV_PARAM_INT(0, ExeInfo, nExeArg),
    QV_PARAM_INT(1, ExeInfo, nDate),
    QV_PARAM_MAP(2, ExeInfo, nMarket, MapBuySell),
    QV_PARAM_TEXT(3, ExeInfo, szOrderKey),
    QV_PARAM_TEXT(4, ExeInfo, szOrderMark),
};

// The rows of kIExecuteRows without the leading nExeArg, so each field stands one position lower.
// Both cancel descriptors use this table, and a change made for one of them reaches the other.
const QvParamRow kICancelRows[] = {
    QV_PARAM_INT(0, ExeInfo, nDate),
    QV_PARAM_MAP(1, ExeInfo, nMarket, MapBuySell),
    QV_PARAM_TEXT(2, ExeInfo, szOrderKey),
    QV_PARAM_TEXT(3, ExeInfo, szOrderMark),
};

const QvRequestSpec kIExecute = {
    .name = "QVPRequest_TFXIExecute",
    .cmd = 4,
    .subCmd = 38,
    .count = 5,
    .rows = kIExecuteRows,
    .rowCount = QV_ROWS(kIExecuteRows),
    .check = QvCheckOf<ExeInfo, CheckFutureQueryInfo>,
    .checkLine = "Order Info incorrect.",
};

// Has the same fields and check as the list form below; the two differ in name, in subCmd (39
// against 40), in the check line and in the runner their exports call.
const QvRequestSpec kICancel = {
    .name = "QVPRequest_TFXIOrderCancel",
    .cmd = 4,
    .subCmd = 39,
    .count = 4,
    .rows = kICancelRows,
    .rowCount = QV_ROWS(kICancelRows),
    .check = QvCheckOf<ExeInfo, CheckFutureQueryInfo>,
    .checkLine = "Order Info incorrect.",
};

const QvRequestSpec kIMultiCancel = {
    .name = "QVPRequest_TFXIMultiCancelOrder",
    .cmd = 4,
    .subCmd = 40,
    .count = 4,
    .rows = kICancelRows,
    .rowCount = QV_ROWS(kICancelRows),
    .check = QvCheckOf<ExeInfo, CheckFutureQueryInfo>,
    .checkLine = "Order Info incorrect. [%d]",
};

// ---- combination and position-closing orders, withdrawals ----

using ComInfo = QVP_TFX_COMORDER_INFO;
using ClosedInfo = QVP_TFX_CLOSEDPOS_INFO;

// Field numbers do not follow position numbers: nArg4 stands at P6, between szText3 and szText4.
// P10 is a fixed Y that the host cannot set through the record.
const QvParamRow kComOrderRows[] = {
    QV_PARAM_INT(0, ComInfo, nArg1),   QV_PARAM_INT(1, ComInfo, nArg2),   QV_PARAM_INT(2, ComInfo, nArg3),
    QV_PARAM_TEXT(3, ComInfo, szText1), QV_PARAM_TEXT(4, ComInfo, szText2), QV_PARAM_TEXT(5, ComInfo, szText3),
    QV_PARAM_INT(6, ComInfo, nArg4),   QV_PARAM_TEXT(7, ComInfo, szText4), QV_PARAM_TEXT(8, ComInfo, szText5),
    QV_PARAM_TEXT(9, ComInfo, szText6), QV_PARAM_CONST(10, "Y"),
};

const QvRequestSpec kComOrder = {
    .name = "QVPRequest_TFXComOrder",
    .cmd = 4,
    .subCmd = 50,
    .count = 11,
    .rows = kComOrderRows,
    .rowCount = QV_ROWS(kComOrderRows),
};

// Not the order of kComOrderRows: a symbol leads, two integers instead of three come before the
// texts, and nArg4 follows the last text. The fixed Y at P11 still counts as a position, which
// makes twelve.
const QvParamRow kClosedPosRows[] = {
    QV_PARAM_SYMBOL(0, ClosedInfo, szStockID, QvSymbolRule::HostText, nullptr),
    QV_PARAM_INT(1, ClosedInfo, nArg1),
    QV_PARAM_INT(2, ClosedInfo, nArg2),
    QV_PARAM_TEXT(3, ClosedInfo, szText1),
    QV_PARAM_TEXT(4, ClosedInfo, szText2),
    QV_PARAM_TEXT(5, ClosedInfo, szText3),
    QV_PARAM_INT(6, ClosedInfo, nArg3),
    QV_PARAM_TEXT(7, ClosedInfo, szText4),
    QV_PARAM_TEXT(8, ClosedInfo, szText5),
    QV_PARAM_TEXT(9, ClosedInfo, szText6),
    QV_PARAM_INT(10, ClosedInfo, nArg4),
    QV_PARAM_CONST(11, "Y"),
};

const QvRequestSpec kClosedPos = {
    .name = "QVPRequest_TFXClosedPos",
    .cmd = 4,
    .subCmd = 54,
    .count = 12,
    .rows = kClosedPosRows,
    .rowCount = QV_ROWS(kClosedPosRows),
};

// The amount goes out with four decimals, so 1500 becomes 1500.0000 and a finer fraction is
// rounded.
const QvParamRow kWithdrawRows[] = {
    QV_PARAM_DOUBLE(0, QVP_TFX_WithdrawParam, dAmount, "%.4f"),
    QV_PARAM_TEXT(1, QVP_TFX_WithdrawParam, szText),
};

const QvRequestSpec kWithdraw = {
    .name = "QVPRequest_TFXWithdraw",
    .cmd = 4,
    .subCmd = 13,
    .count = 2,
    .rows = kWithdrawRows,
    .rowCount = QV_ROWS(kWithdrawRows),
};

// The amount is second here, behind a text, where kWithdrawRows has it first.
const QvParamRow kWithdrawCancelRows[] = {
    QV_PARAM_TEXT(0, QVP_TFX_WithdrawCancelParam, szText1),
    QV_PARAM_DOUBLE(1, QVP_TFX_WithdrawCancelParam, dAmount, "%.4f"),
    QV_PARAM_TEXT(2, QVP_TFX_WithdrawCancelParam, szText2),
};

const QvRequestSpec kWithdrawCancel = {
    .name = "QVPRequest_TFXWithdrawCancel",
    .cmd = 4,
    .subCmd = 14,
    .count = 3,
    .rows = kWithdrawCancelRows,
    .rowCount = QV_ROWS(kWithdrawCancelRows),
};

}  // namespace

// Joins the record to the descriptor whose rows and check were built for its type, so this
// parameter type and the one named in the table must change together. The runner's result goes
// back unchanged, as in the other exports below.
int QVPRequest_TFXNewOrder(ITSObject* ts, ITSRequest** out, QVP_TFX_NEWORDER_INFO* info) {
    return QvRunRequest(kNewOrder, ts, out, info);
}

// The element size goes along with the count and has to be the size of the record type the rows
// name, since a step of another size would read fields across record borders.
int QVPRequest_TFXNewMultiOrder(ITSObject* ts, ITSRequest** out, int count, QVP_TFX_NEWORDER_INFO* items) {
    return QvRunRequestItems(kNewMultiOrder, ts, out, count, items, sizeof(QVP_TFX_NEWORDER_INFO));
}

int QVPRequest_TFXChangeOrder(ITSObject* ts, ITSRequest** out, QVP_TFX_CHANGEORDER_INFO* info) {
    return QvRunRequest(kChange, ts, out, info);
}

// Takes the same record as the plain change, but the new price comes from dNewPrice; dPrice is not
// among its rows.
int QVPRequest_TFXChangeOrderPrice(ITSObject* ts, ITSRequest** out, QVP_TFX_CHANGEORDER_INFO* info) {
    return QvRunRequest(kChangePrice, ts, out, info);
}

int QVPRequest_TFXDelMultiOrder(ITSObject* ts, ITSRequest** out, int count, QVP_TFX_CHANGEORDER_INFO* items) {
    return QvRunRequestItems(kDelMulti, ts, out, count, items, sizeof(QVP_TFX_CHANGEORDER_INFO));
}

int QVPRequest_TFXIOrder(ITSObject* ts, ITSRequest** out, QVP_TFX_IORDER_INFO* info) {
    return QvRunRequest(kIOrder, ts, out, info);
}

int QVPRequest_TFXIExecute(ITSObject* ts, ITSRequest** out, QVP_IEXE_INFO* info) {
    return QvRunRequest(kIExecute, ts, out, info);
}

int QVPRequest_TFXIOrderCancel(ITSObject* ts, ITSRequest** out, QVP_IEXE_INFO* info) {
    return QvRunRequest(kICancel, ts, out, info);
}

// Each element is a whole QVP_IEXE_INFO, although the cancel rows leave its nExeArg unread.
int QVPRequest_TFXIMultiCancelOrder(ITSObject* ts, ITSRequest** out, int count, QVP_IEXE_INFO* items) {
    return QvRunRequestItems(kIMultiCancel, ts, out, count, items, sizeof(QVP_IEXE_INFO));
}

int QVPRequest_TFXComOrder(ITSObject* ts, ITSRequest** out, QVP_TFX_COMORDER_INFO* info) {
    return QvRunRequest(kComOrder, ts, out, info);
}

int QVPRequest_TFXClosedPos(ITSObject* ts, ITSRequest** out, QVP_TFX_CLOSEDPOS_INFO* info) {
    return QvRunRequest(kClosedPos, ts, out, info);
}

int QVPRequest_TFXWithdraw(ITSObject* ts, ITSRequest** out, QVP_TFX_WithdrawParam* info) {
    return QvRunRequest(kWithdraw, ts, out, info);
}

int QVPRequest_TFXWithdrawCancel(ITSObject* ts, ITSRequest** out, QVP_TFX_WithdrawCancelParam* info) {
    return QvRunRequest(kWithdrawCancel, ts, out, info);
}
