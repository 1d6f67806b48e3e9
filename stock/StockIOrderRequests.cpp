// I-order requests: placing, executing, cancelling and querying. Rows of the
// request frame; the I-order's two pair texts come from a hook.
#include "QVPStockRequests.h"
#include "core/model/CodeMaps.h"
#include "core/model/FieldText.h"
#include "core/model/PairTexts.h"
#include "core/model/ServiceFrame.h"
#include "core/model/Validators.h"

namespace {

using IOrder = QVP_IORDER_INFO;
using IExe = QVP_IEXE_INFO;
using QueryI = QVP_QUERYI_INFO;

// Shared by the two rows that depend on it, so szTT9Info and nTT9Info are governed by one
// condition. It tests the host's own TT value, not the code that MapOrderCond makes of it.
constexpr auto kTT9 = QvIntIs<&IOrder::TT, 9>;

// Positions 14 and 15 have no row; FillPairs writes them. The two times share position 12 and are
// zero-padded to six digits, so 90000 and 133000 become "090000;133000". The price keeps two
// decimals: 12.5 becomes "12.50".
const QvParamRow kIOrderRows[] = {
    QV_PARAM_INT(0, IOrder, nDate),
    QV_PARAM_INT(1, IOrder, nDate2),
    QV_PARAM_MAP(2, IOrder, TT, MapOrderCond),
    QV_PARAM_INT(3, IOrder, OT),
    QV_PARAM_INT(4, IOrder, BS),
    QV_PARAM_SYMBOL(5, IOrder, szStockID, QvSymbolRule::HostText, nullptr),
    QV_PARAM_INT(6, IOrder, nQty),
    QV_PARAM_INT(7, IOrder, PT),
    QV_PARAM_DOUBLE(8, IOrder, dPrice, "%.2f"),
    QV_PARAM_TEXT(9, IOrder, szOrderMark),
    QvWhen(kTT9, QV_PARAM_TEXT(10, IOrder, szTT9Info)),
    QvWhen(kTT9, QV_PARAM_INT(11, IOrder, nTT9Info)),
    QV_PARAM_INTF2(12, IOrder, nTime1, nTime2, "%06d;%06d"),
    QV_PARAM_FLAG(13, IOrder, nFlag1),
    QV_PARAM_INT_EMPTY0(16, IOrder, nOpt1),
    QV_PARAM_INT_EMPTY0(17, IOrder, nOpt2),
    QV_PARAM_TEXT(18, IOrder, szExtra),
};

// Each of these texts is built from a pair, which a one-member row cannot express. The positions
// must stay the two that kIOrderRows skips.
bool FillPairs(const IOrder& r, QvParamWriter& w) {
    w.Text(14, FormatPricePair(r.PricePair1, r.PricePair2, 0));
    w.Text(15, FormatIntPair(r.IntPair));
    return true;
}

// count is 19 while the table has 17 rows: the other two parameters come from the fill hook. Do
// not replace count with the row count.
const QvRequestSpec kIOrder = {
    .name = "QVPRequest_IOrder",
    .cmd = 2,
    .subCmd = 28,
    .count = 19,
    .rows = kIOrderRows,
    .rowCount = QV_ROWS(kIOrderRows),
    .fill = QvFillOf<IOrder, FillPairs>,
    .check = QvCheckOf<IOrder, CheckIOrderInfo>,
    .checkLine = "Order Info incorrect.",
};

// nExeArg leads here, so the members shared with the cancel table sit one position later than they
// do there.
const QvParamRow kExecuteRows[] = {
    QV_PARAM_INT(0, IExe, nExeArg),
    QV_PARAM_INT(1, IExe, nDate),
    QV_PARAM_MAP(2, IExe, nMarket, MapBuySell),
    QV_PARAM_TEXT(3, IExe, szOrderKey),
    QV_PARAM_TEXT(4, IExe, szOrderMark),
};
// Its lines carry the short name.
const QvRequestSpec kIExecute = {
    .name = "QVPRequest_IExe",
    .cmd = 2,
    .subCmd = 31,
    .count = 5,
    .rows = kExecuteRows,
    .rowCount = QV_ROWS(kExecuteRows),
    .check = QvCheckOf<IExe, CheckQueryInfo>,
    .checkLine = "Order Info incorrect.",
};

// Used for both the single and the multi cancel, so a change reaches both requests. In the multi
// form the table describes one item.
const QvParamRow kCancelRows[] = {
    QV_PARAM_INT(0, IExe, nDate),
    QV_PARAM_MAP(1, IExe, nMarket, MapBuySell),
    QV_PARAM_TEXT(2, IExe, szOrderKey),
    QV_PARAM_TEXT(3, IExe, szOrderMark),
};
const QvRequestSpec kIOrderCancel = {
    .name = "QVPRequest_IOrderCancel",
    .cmd = 2,
    .subCmd = 32,
    .count = 4,
    .rows = kCancelRows,
    .rowCount = QV_ROWS(kCancelRows),
    .check = QvCheckOf<IExe, CheckQueryInfo>,
    .checkLine = "Order Info incorrect.",
};
// The check line has a %d that the single cancel's lacks, so the two texts cannot be swapped.
const QvRequestSpec kIMultiCancelOrder = {
    .name = "QVPRequest_IMultiCancelOrder",
    .cmd = 2,
    .subCmd = 35,
    .count = 4,
    .rows = kCancelRows,
    .rowCount = QV_ROWS(kCancelRows),
    .check = QvCheckOf<IExe, CheckQueryInfo>,
    .checkLine = "Order Info incorrect. [%d]",
};

// Position 0 is a constant here, so the record's szOID plays no part; only nArg is taken from it.
const QvParamRow kQueryAllRows[] = {QV_PARAM_CONST(0, ""), QV_PARAM_INT(1, QueryI, nArg)};
const QvRequestSpec kQueryIAll = {
    .name = "QVPRequest_QueryIAll",
    .cmd = 2,
    .subCmd = 30,
    .count = 2,
    .rows = kQueryAllRows,
    .rowCount = QV_ROWS(kQueryAllRows),
    .useCacheAt = offsetof(QueryI, bUseCache),
};

// P0 is "0," and the OID, an empty one included.
bool FillQueryIOrder(const QueryI& r, QvParamWriter& w) {
    // An OID of "K7" gives "0,K7". The prefix is joined to the value, which is why this is a hook
    // and not a text row.
    w.Text(0, "0," + FieldText(r.szOID));
    return true;
}
// Starts at 1 because FillQueryIOrder writes position 0; together they make up the count of 2.
const QvParamRow kQueryIOrderRows[] = {QV_PARAM_INT(1, QueryI, nArg)};
const QvRequestSpec kQueryIOrder = {
    .name = "QVPRequest_QueryIOrder",
    .cmd = 2,
    .subCmd = 29,
    .count = 2,
    .rows = kQueryIOrderRows,
    .rowCount = QV_ROWS(kQueryIOrderRows),
    .fill = QvFillOf<QueryI, FillQueryIOrder>,
};

}  // namespace

int QVPRequest_IOrder(ITSObject* ts, ITSRequest** out, QVP_IORDER_INFO* info) {
    return QvRunRequest(kIOrder, ts, out, info);
}
// Takes the same record type as the cancels but also sends nExeArg, which they ignore.
int QVPRequest_IExecute(ITSObject* ts, ITSRequest** out, QVP_IEXE_INFO* info) {
    return QvRunRequest(kIExecute, ts, out, info);
}
int QVPRequest_IOrderCancel(ITSObject* ts, ITSRequest** out, QVP_IEXE_INFO* info) {
    return QvRunRequest(kIOrderCancel, ts, out, info);
}
// records must point to n consecutive QVP_IEXE_INFO; the size passed is the step from one item to
// the next.
int QVPRequest_IMultiCancelOrder(ITSObject* ts, ITSRequest** out, int n, QVP_IEXE_INFO* records) {
    return QvRunRequestItems(kIMultiCancelOrder, ts, out, n, records, sizeof(QVP_IEXE_INFO));
}
int QVPRequest_QueryIAll(ITSObject* ts, ITSRequest** out, QVP_QUERYI_INFO* info) {
    return QvRunRequest(kQueryIAll, ts, out, info);
}
// Shares its record type with QVPRequest_QueryIAll, but this spec names no cache member, so
// bUseCache is not passed on.
int QVPRequest_QueryIOrder(ITSObject* ts, ITSRequest** out, QVP_QUERYI_INFO* info) {
    return QvRunRequest(kQueryIOrder, ts, out, info);
}
