// The 21 foreign-stock request exports: rows of the service frame. Several
// lines name another export; they are written as they stand.
#include "QVPForeignRequests.h"
#include "core/model/CodeMaps.h"
#include "core/model/ServiceFrame.h"
#include "core/model/Validators.h"

namespace {

using N = QVP_NEWORDER_INFO;
using C = QVP_CHANGEORDER_INFO;
using D = QVP_CANCEL_PREORDERDEL_INFO;
using Q = QVP_QUERY_INFO;
using Q2 = QVP_QUERY_INFO2;
using H = QVP_QUERYHISORDER_INFO;

// Every symbol these exports name is converted, an empty one too; a refusal
// sends the host's text unless the row says otherwise.
#define HK_SYMBOL(i, R, f) QvConvertEmpty(QV_PARAM_SYMBOL(i, R, f, QvSymbolRule::HostText, nullptr))
// As HK_SYMBOL, but the row also names the record's flag field and carries its own line of text.
// The two new-order tables use it because there the host's nIDFlag has a say in what happens to a
// symbol that does not convert; the other tables that convert a symbol have no such flag.
#define HK_SYMBOL_FLAG(i, R, f, flag, line) QvConvertEmpty(QV_PARAM_SYMBOL_FLAG(i, R, f, flag, line))

// ---- orders ----

// The price has six decimals when the host lets an unconverted symbol pass.
const QvParamRow kNewOrderRows[] = {
    QV_PARAM_INT(0, N, nDate),
    QV_PARAM_INT(1, N, TT),
    QV_PARAM_MAP(2, N, OT, MapHKMarket),
    QV_PARAM_INT(3, N, BS),
    HK_SYMBOL_FLAG(4, N, szStockID, nIDFlag, "QVPRequest_NewOrder() ConvertID_ZRToTrade Fail."),
    QV_PARAM_INT(5, N, nQty),
    QV_PARAM_INT(6, N, PT),
    QV_PARAM_PRICE(7, N, dPrice, "%.3f", "%.6f", nIDFlag),
    QV_PARAM_TEXT(8, N, szOrderMark),
    QV_PARAM_INT(9, N, nHKExt2),
    QV_EX_COPY(0, 4),
    QV_EX_INT(1, N, nQty),
    QV_EX_COPY(2, 7),
    QV_EX_MAPTEXT(3, N, TT, HKMarketCode),
};

// The table holds 14 rows, ten for parameters 0 to 9 and four QV_EX rows for the extras 0 to 3, so
// rowCount is not count plus exCount. Parameters 10 and 11 belong to the list of 12 but have no
// row. QV_EX_COPY points back at a parameter by its number: extra 0 repeats 4, the symbol, and
// extra 2 repeats 7, the price. Renumbering the parameters means changing these too.
const QvRequestSpec kNewOrder = {
    .name = "QVPRequest_HKNewOrder",
    .cmd = 5,
    .subCmd = 1,
    .count = 12,
    .exCount = 4,
    .rows = kNewOrderRows,
    .rowCount = QV_ROWS(kNewOrderRows),
    .check = QvCheckOf<N, CheckHKOrderInfo2>,
    .checkLine = "Order Info incorrect.",
};

// One item of the list. The trade ID comes first, so the date, TT and the rest sit one place later
// than in the single order. nIDFlag is used three times: by the symbol row, by the price row and
// as parameter 13. A price of 12.5 goes out as "12.500", or as "12.500000" in the case described
// above kNewOrderRows.
const QvParamRow kNewMultiOrderRows[] = {
    QV_PARAM_TEXT(0, N, szTradeID),
    QV_PARAM_INT(1, N, nDate),
    QV_PARAM_INT(2, N, TT),
    QV_PARAM_MAP(3, N, OT, MapHKMarket),
    QV_PARAM_INT(4, N, BS),
    HK_SYMBOL_FLAG(5, N, szStockID, nIDFlag, "QVPRequest_NewMultiOrder() ConvertID_ZRToTrade Fail."),
    QV_PARAM_INT(6, N, nQty),
    QV_PARAM_INT(7, N, PT),
    QV_PARAM_PRICE(8, N, dPrice, "%.3f", "%.6f", nIDFlag),
    QV_PARAM_TEXT(9, N, szOrderMark),
    QV_PARAM_INT(10, N, nHKExt2),
    QV_PARAM_INT(11, N, nHKExt1),
    QV_PARAM_DOUBLE(12, N, dHKPrice2, "%.3f"),
    QV_PARAM_FLAG(13, N, nIDFlag),
};

// Here the 14 rows fill the 14 parameters, with no extras. The check line has a %d for a number,
// which the single-order lines lack, so a spec run by QvRunRequestItems needs the placeholder and
// one run by QvRunRequest must not have it.
const QvRequestSpec kNewMultiOrder = {
    .name = "QVPRequest_HKNewMultiOrder",
    .cmd = 5,
    .subCmd = 10,
    .count = 14,
    .rows = kNewMultiOrderRows,
    .rowCount = QV_ROWS(kNewMultiOrderRows),
    .check = QvCheckOf<N, CheckHKOrderInfo2>,
    .checkLine = "Order Info incorrect. [%d]",
};

// No price is sent; P0 tells whether the two quantities agree.
const QvParamRow kChangeOrderRows[] = {
    QV_PARAM_EQUAL(0, C, nQty2, nQty3),
    QV_PARAM_INT(1, C, nDate),
    QV_PARAM_INT(2, C, TT),
    QV_PARAM_MAP(3, C, OT, MapHKMarket),
    QV_PARAM_TEXT(4, C, szOrderKey2),
    QV_PARAM_TEXT(5, C, szOrderKey1),
    HK_SYMBOL(6, C, szStockID),
    QV_PARAM_INT(7, C, BS),
    QV_PARAM_INT(8, C, nQty),
    QV_PARAM_INT(9, C, nQty2),
    QV_PARAM_INT(10, C, nQty3),
    QV_PARAM_FLAG(11, C, nModFlag),
    QV_EX_COPY(0, 6),
};

// Twelve parameters and one extra, which repeats parameter 6, the symbol. The check is
// CheckHKOrderInfo, the one for change records; new orders use CheckHKOrderInfo2 on another record
// type. QvCheckOf ties the check to a record type, which has to be the one that the export passes.
const QvRequestSpec kChangeOrder = {
    .name = "QVPRequest_HKChangeOrder",
    .cmd = 5,
    .subCmd = 2,
    .count = 12,
    .exCount = 1,
    .rows = kChangeOrderRows,
    .rowCount = QV_ROWS(kChangeOrderRows),
    .check = QvCheckOf<C, CheckHKOrderInfo>,
    .checkLine = "Order Info incorrect.",
};

// Deletion reads the same record type as the change request but sends other fields from it: the
// trade ID leads, szOrderMark is sent, szOrderKey1 and nQty3 are not. Unlike a change it does send
// a price, dHKPrice with three decimals, followed by nHKFlag.
const QvParamRow kDelMultiOrderRows[] = {
    QV_PARAM_TEXT(0, C, szTradeID),
    QV_PARAM_INT(1, C, nDate),
    QV_PARAM_INT(2, C, TT),
    QV_PARAM_MAP(3, C, OT, MapHKMarket),
    QV_PARAM_TEXT(4, C, szOrderKey2),
    HK_SYMBOL(5, C, szStockID),
    QV_PARAM_INT(6, C, BS),
    QV_PARAM_TEXT(7, C, szOrderMark),
    QV_PARAM_INT(8, C, nQty),
    QV_PARAM_INT(9, C, nQty2),
    QV_PARAM_FLAG(10, C, nModFlag),
    QV_PARAM_DOUBLE(11, C, dHKPrice, "%.3f"),
    QV_PARAM_FLAG(12, C, nHKFlag),
};

// Replaces the text for one step, SetParamArray. The text is fixed here and does not follow the
// spec's name, so renaming the spec leaves it as it is.
const QvStepLine kDelMultiOrderLines[] = {{QvStep::SetParamArray, "QVPRequest_DelMultiOrder() SetParamArray Fail. "}};

// The answer to 5/11 is read by CResultHKMultiOrder, which tells it from the 5/10 of a new
// multi-order by SubCmd and picks other field rows for it. Changing subCmd here therefore needs
// the same change in the result's pairs and in its Init.
const QvRequestSpec kDelMultiOrder = {
    .name = "QVPRequest_HKDelMultiOrder",
    .cmd = 5,
    .subCmd = 11,
    .count = 13,
    .rows = kDelMultiOrderRows,
    .rowCount = QV_ROWS(kDelMultiOrderRows),
    .check = QvCheckOf<C, CheckHKOrderInfo>,
    .checkLine = "Order Info incorrect. [%d]",
    QV_LINES(kDelMultiOrderLines),
};

// Parameters 0, 3, 7 and 8 are fixed texts, so nothing in the host's record can alter them.
// Parameter 3 is "0" where the change and delete tables send the mapped OT.
const QvParamRow kCancelPreOrderDelRows[] = {
    QV_PARAM_CONST(0, "1"),
    QV_PARAM_INT(1, D, nDate),
    QV_PARAM_INT(2, D, TT),
    QV_PARAM_CONST(3, "0"),
    QV_PARAM_TEXT(4, D, szP4),
    HK_SYMBOL(5, D, szStockID),
    QV_PARAM_INT(6, D, BS),
    QV_PARAM_CONST(7, "0"),
    QV_PARAM_CONST(8, "0"),
    QV_PARAM_TEXT(9, D, szP9),
};

// Although it is a deletion, its answer 5/23 is read with the field rows of a new order, not those
// of a change.
const QvRequestSpec kCancelPreOrderDel = {
    .name = "QVPRequest_HKCancelPreOrderDel",
    .cmd = 5,
    .subCmd = 23,
    .count = 10,
    .rows = kCancelPreOrderDelRows,
    .rowCount = QV_ROWS(kCancelPreOrderDelRows),
    .check = QvCheckOf<D, CheckHKCancelInfo>,
    .checkLine = "Order Info incorrect.",
};

// ---- queries, holdings, money, withdrawals ----

// The current-day queries send the symbol as stored.
const QvParamRow kQueryMatchRows[] = {
    QV_PARAM_INT(0, Q, nMarket),
    QV_PARAM_TEXT(2, Q, szStockID),
    QV_PARAM_INT(3, Q, nExt2),
};

// Four parameters but three rows: parameter 1 has none, and count still has to include it, or
// nExt2 at number 3 would fall outside the list. useCacheAt gives the byte offset of the host's
// cache flag, so it must be taken from the record type the export passes, here QVP_QUERY_INFO.
const QvRequestSpec kQueryMatch = {
    .name = "QVPRequest_HKQueryMatch",
    .cmd = 5,
    .subCmd = 5,
    .count = 4,
    .rows = kQueryMatchRows,
    .rowCount = QV_ROWS(kQueryMatchRows),
    .useCacheAt = (int)offsetof(Q, bUseCache),
};

const QvParamRow kQueryTransRows[] = {
    QV_PARAM_INT(0, QVP_QUERYTRANS_HK, nP0),
    QV_PARAM_INT(1, QVP_QUERYTRANS_HK, nP1),
};

// The name differs from the export that runs this spec, QVPRequest_HKQueryTrans. No useCacheAt is
// given, so this query has no cache flag to read from the host's record.
const QvRequestSpec kQueryTrans = {
    .name = "QVPRequest_QueryTransaction_HK",
    .cmd = 5,
    .subCmd = 6,
    .count = 2,
    .rows = kQueryTransRows,
    .rowCount = QV_ROWS(kQueryTransRows),
};

// Shared by the two holding queries, 5/7 and 5/25. A row added for one of them is sent by the
// other as well, and both counts must then grow with it.
const QvParamRow kHoldingRows[] = {
    QV_PARAM_INT(0, Q2, nArg),
};

const QvRequestSpec kQueryHolding = {
    .name = "QVPRequest_HKQueryHolding",
    .cmd = 5,
    .subCmd = 7,
    .count = 1,
    .rows = kHoldingRows,
    .rowCount = QV_ROWS(kHoldingRows),
    .useCacheAt = (int)offsetof(Q2, bUseCache),
};

const QvStepLine kQueryMyHoldingLines[] = {{QvStep::SetParam, "QVPRequest_HKQueryMyHolding() SetParam Fail. "}};

// Differs from kQueryHolding in subCmd, name and the SetParam text. The answers differ much more:
// 5/7 gives CResultHKHolding, 5/25 the much shorter records of CResultHKMyHolding.
const QvRequestSpec kQueryMyHolding = {
    .name = "QVPRequest_QueryHKMyHolding",
    .cmd = 5,
    .subCmd = 25,
    .count = 1,
    .rows = kHoldingRows,
    .rowCount = QV_ROWS(kHoldingRows),
    .useCacheAt = (int)offsetof(Q2, bUseCache),
    QV_LINES(kQueryMyHoldingLines),
};

// The history queries convert the symbol.
const QvParamRow kHistoryRows[] = {
    QV_PARAM_CONST(0, "0"),
    QV_PARAM_INT(1, H, nStartDate),
    QV_PARAM_INT(2, H, nEndDate),
    HK_SYMBOL(4, H, szStockID),
};

// Five parameters with four rows; parameter 3 has none. Orders (5/8) and matches (5/9) share
// kHistoryRows, so a change to the dates or the symbol row reaches both queries.
const QvRequestSpec kQueryHisOrder = {
    .name = "QVPRequest_HKQueryHisOrder",
    .cmd = 5,
    .subCmd = 8,
    .count = 5,
    .rows = kHistoryRows,
    .rowCount = QV_ROWS(kHistoryRows),
};

const QvStepLine kQueryHisMatchLines[] = {{QvStep::SetParam, "QVPRequest_QueryHisOrder() SetParam Fail. "}};

const QvRequestSpec kQueryHisMatch = {
    .name = "QVPRequest_HKQueryHisMatch",
    .cmd = 5,
    .subCmd = 9,
    .count = 5,
    .rows = kHistoryRows,
    .rowCount = QV_ROWS(kHistoryRows),
    QV_LINES(kQueryHisMatchLines),
};

// The amount is formatted with three decimals: 1234.5 goes out as "1234.500", and further digits
// are rounded away. There is no check in the spec, so no validator is named here for the amount or
// the texts.
const QvParamRow kWithdrawRows[] = {
    QV_PARAM_DOUBLE(0, QVP_HKWithdrawParam, dP0, "%.3f"),
    QV_PARAM_TEXT(1, QVP_HKWithdrawParam, szP1),
    QV_PARAM_INT(2, QVP_HKWithdrawParam, nP2),
    QV_PARAM_TEXT(3, QVP_HKWithdrawParam, szP3),
};

const QvRequestSpec kWithdraw = {
    .name = "QVPRequest_HKWithdraw",
    .cmd = 5,
    .subCmd = 15,
    .count = 4,
    .rows = kWithdrawRows,
    .rowCount = QV_ROWS(kWithdrawRows),
};

const QvParamRow kWithdrawCancelRows[] = {
    QV_PARAM_DOUBLE(0, QVP_HKWithdrawCancelParam, dP0, "%.3f"),
    QV_PARAM_TEXT(1, QVP_HKWithdrawCancelParam, szP1),
    QV_PARAM_INT(2, QVP_HKWithdrawCancelParam, nP2),
    QV_PARAM_TEXT(3, QVP_HKWithdrawCancelParam, szP3),
    QV_PARAM_TEXT(4, QVP_HKWithdrawCancelParam, szP4),
    QV_PARAM_CONST(5, "5"),
};

// Rows cover parameters 0 to 5, while count makes the list eight long; 6 and 7 have no row.
// Parameter 5 is the fixed text "5". The first four rows have the same kinds and order as
// kWithdrawRows but read another record type, so the tables cannot be shared.
const QvRequestSpec kWithdrawCancel = {
    .name = "QVPRequest_HKWithdrawCancel",
    .cmd = 5,
    .subCmd = 16,
    .count = 8,
    .rows = kWithdrawCancelRows,
    .rowCount = QV_ROWS(kWithdrawCancelRows),
};

const QvParamRow kQueryHistWithdrawRows[] = {
    QV_PARAM_INT(0, QVP_HKQueryWithdrawParam, nP0),
    QV_PARAM_INT(1, QVP_HKQueryWithdrawParam, nP1),
};

// Past withdrawals, 5/17, with two numbers from the host. The query without a record,
// kQueryWithdraw, is 5/18 and has its own result class, so the two answers are not
// interchangeable.
const QvRequestSpec kQueryHistWithdraw = {
    .name = "QVPRequest_HKQueryHistWithdraw",
    .cmd = 5,
    .subCmd = 17,
    .count = 2,
    .rows = kQueryHistWithdrawRows,
    .rowCount = QV_ROWS(kQueryHistWithdrawRows),
};

const QvParamRow kQueryMergeOrderRows[] = {
    QV_PARAM_INT(0, Q, nMarket),
    QV_PARAM_CONST(1, "0"),
    QV_PARAM_TEXT(4, Q, szStockID),
};

// Parameters 2 and 3 have no row; the symbol sits at number 4, so count has to stay at least 5.
// The symbol row is QV_PARAM_TEXT, not HK_SYMBOL, so no conversion is asked for. The answer, 5/24,
// is read by CResultHKQueryOrder.
const QvRequestSpec kQueryMergeOrder = {
    .name = "QVPRequest_HKQueryMergeOrder",
    .cmd = 5,
    .subCmd = 24,
    .count = 5,
    .rows = kQueryMergeOrderRows,
    .rowCount = QV_ROWS(kQueryMergeOrderRows),
    .useCacheAt = (int)offsetof(Q, bUseCache),
};

const QvParamRow kBankBalanceWithCacheRows[] = {
    QV_PARAM_TEXT(0, QVP_BankBalanceHK_Param, szP0),
};

// A balance query that takes a record, with one text and a cache flag. kQueryBankBalance, 5/19,
// takes neither, and the two answers have different record layouts.
const QvRequestSpec kBankBalanceWithCache = {
    .name = "QVPRequest_HKBankBalanceWithCache",
    .cmd = 5,
    .subCmd = 28,
    .count = 1,
    .rows = kBankBalanceWithCacheRows,
    .rowCount = QV_ROWS(kBankBalanceWithCacheRows),
    .useCacheAt = (int)offsetof(QVP_BankBalanceHK_Param, bUseCache),
};

// Record-less: an empty parameter list, UseCache 0.
constexpr QvRequestSpec Empty(const char* name, int subCmd, const QvStepLine* lines = nullptr, int lineCount = 0) {
    // Builds the specs that differ in name, subCmd and texts alone. lines and lineCount belong
    // together: the defaults mean no replaced texts, and a caller giving an array must give its
    // length. The array is kept by pointer, so it must live as long as the spec, as one at
    // namespace scope does.
    return QvRequestSpec{.name = name,
                         .cmd = 5,
                         .subCmd = subCmd,
                         .count = 0,
                         .emptyList = true,
                         .lines = lines,
                         .lineCount = lineCount};
}

const QvStepLine kQueryWithdrawLines[] = {{QvStep::SetParam, "QVPRequest_HKQueryHistWithdraw() SetParam Fail. "}};

const QvRequestSpec kQueryBank = Empty("QVPRequest_HKQueryBank", 14);
// The 1 is the length of kQueryWithdrawLines, written by hand. A second entry in that array would
// need it raised to 2.
const QvRequestSpec kQueryWithdraw = Empty("QVPRequest_HKQueryWithdraw", 18, kQueryWithdrawLines, 1);
// The name ends in BankRemain, while the export that runs the spec is
// QVPRequest_HKQueryBankBalance. The lines of the matching result export also say BankRemain.
const QvRequestSpec kQueryBankBalance = Empty("QVPRequest_HKQueryBankRemain", 19);
const QvRequestSpec kQueryCurrencyRate = Empty("QVPRequest_HKQueryCurrencyRat", 26);
const QvRequestSpec kPayMoney = Empty("QVPRequest_HKPayMoney", 27);

}  // namespace

int QVPRequest_HKNewOrder(ITSObject* pTS, ITSRequest** ppRequest, QVP_NEWORDER_INFO* pInfo) {
    return QvRunRequest(kNewOrder, pTS, ppRequest, pInfo);
}
int QVPRequest_HKNewMultiOrder(ITSObject* pTS, ITSRequest** ppRequest, int nCount, QVP_NEWORDER_INFO* pInfo) {
    // The frame gets the records as one block with a count and a size, so it can step from one to
    // the next. The size must be that of the type the rows were written for, or the second item
    // onward would be read from the wrong place.
    return QvRunRequestItems(kNewMultiOrder, pTS, ppRequest, nCount, pInfo, sizeof(QVP_NEWORDER_INFO));
}
int QVPRequest_HKChangeOrder(ITSObject* pTS, ITSRequest** ppRequest, QVP_CHANGEORDER_INFO* pInfo) {
    return QvRunRequest(kChangeOrder, pTS, ppRequest, pInfo);
}
int QVPRequest_HKDelMultiOrder(ITSObject* pTS, ITSRequest** ppRequest, int nCount, QVP_CHANGEORDER_INFO* pInfo) {
    return QvRunRequestItems(kDelMultiOrder, pTS, ppRequest, nCount, pInfo, sizeof(QVP_CHANGEORDER_INFO));
}
int QVPRequest_HKCancelPreOrderDel(ITSObject* pTS, ITSRequest** ppRequest, QVP_CANCEL_PREORDERDEL_INFO* pInfo) {
    return QvRunRequest(kCancelPreOrderDel, pTS, ppRequest, pInfo);
}
int QVPRequest_HKQueryMatch(ITSObject* pTS, ITSRequest** ppRequest, QVP_QUERY_INFO* pInfo) {
    return QvRunRequest(kQueryMatch, pTS, ppRequest, pInfo);
}
int QVPRequest_HKQueryTrans(ITSObject* pTS, ITSRequest** ppRequest, QVP_QUERYTRANS_HK* pInfo) {
    return QvRunRequest(kQueryTrans, pTS, ppRequest, pInfo);
}
int QVPRequest_HKQueryHolding(ITSObject* pTS, ITSRequest** ppRequest, QVP_QUERY_INFO2* pInfo) {
    return QvRunRequest(kQueryHolding, pTS, ppRequest, pInfo);
}
int QVPRequest_HKQueryHisOrder(ITSObject* pTS, ITSRequest** ppRequest, QVP_QUERYHISORDER_INFO* pInfo) {
    return QvRunRequest(kQueryHisOrder, pTS, ppRequest, pInfo);
}
int QVPRequest_HKQueryHisMatch(ITSObject* pTS, ITSRequest** ppRequest, QVP_QUERYHISORDER_INFO* pInfo) {
    return QvRunRequest(kQueryHisMatch, pTS, ppRequest, pInfo);
}
int QVPRequest_HKQueryBank(ITSObject* pTS, ITSRequest** ppRequest) {
    // Exports without a pInfo go through the NoRecord form, which suits specs built by Empty: they
    // have no rows, so there is no host record to read from.
    return QvRunRequestNoRecord(kQueryBank, pTS, ppRequest);
}
int QVPRequest_HKWithdraw(ITSObject* pTS, ITSRequest** ppRequest, QVP_HKWithdrawParam* pInfo) {
    return QvRunRequest(kWithdraw, pTS, ppRequest, pInfo);
}
int QVPRequest_HKWithdrawCancel(ITSObject* pTS, ITSRequest** ppRequest, QVP_HKWithdrawCancelParam* pInfo) {
    return QvRunRequest(kWithdrawCancel, pTS, ppRequest, pInfo);
}
int QVPRequest_HKQueryHistWithdraw(ITSObject* pTS, ITSRequest** ppRequest, QVP_HKQueryWithdrawParam* pInfo) {
    return QvRunRequest(kQueryHistWithdraw, pTS, ppRequest, pInfo);
}
int QVPRequest_HKQueryWithdraw(ITSObject* pTS, ITSRequest** ppRequest) {
    return QvRunRequestNoRecord(kQueryWithdraw, pTS, ppRequest);
}
int QVPRequest_HKQueryBankBalance(ITSObject* pTS, ITSRequest** ppRequest) {
    return QvRunRequestNoRecord(kQueryBankBalance, pTS, ppRequest);
}
int QVPRequest_HKQueryMergeOrder(ITSObject* pTS, ITSRequest** ppRequest, QVP_QUERY_INFO* pInfo) {
    return QvRunRequest(kQueryMergeOrder, pTS, ppRequest, pInfo);
}
int QVPRequest_QueryHKMyHolding(ITSObject* pTS, ITSRequest** ppRequest, QVP_QUERY_INFO2* pInfo) {
    return QvRunRequest(kQueryMyHolding, pTS, ppRequest, pInfo);
}
int QVPRequest_HKQueryCurrencyRate(ITSObject* pTS, ITSRequest** ppRequest) {
    return QvRunRequestNoRecord(kQueryCurrencyRate, pTS, ppRequest);
}
int QVPRequest_HKPayMoney(ITSObject* pTS, ITSRequest** ppRequest) {
    return QvRunRequestNoRecord(kPayMoney, pTS, ppRequest);
}
int QVPRequest_HKBankBalanceWithCache(ITSObject* pTS, ITSRequest** ppRequest, QVP_BankBalanceHK_Param* pInfo) {
    return QvRunRequest(kBankBalanceWithCache, pTS, ppRequest, pInfo);
}
