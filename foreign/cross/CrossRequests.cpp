// The eleven cross-market request exports: the four creators, the six block
// fillers as rows of the frame's block form, and the request-level account.
// Several lines name another export; they are written as they stand.
#include "QVPCrossMarket.h"
#include "core/model/CodeMaps.h"
#include "core/model/ServiceFrame.h"
#include "core/model/Validators.h"

namespace {

using N = QVP_NEWORDER_INFO;
using C = QVP_CHANGEORDER_INFO;
using TN = QVP_TFX_NEWORDER_INFO;
using TC = QVP_TFX_CHANGEORDER_INFO;

// Every symbol of a block goes to the ID library, an empty one too.
#define X_SYMBOL(i, R, f) QvConvertEmpty(QV_PARAM_SYMBOL(i, R, f, QvSymbolRule::HostText, nullptr))
// Takes nIDFlag from the record by that name, so the record type R must have such a field. The
// new-order tables use this form, while the cancel tables convert their symbols with the plain
// one.
#define X_SYMBOL_FLAG(i, R, f, line) QvConvertEmpty(QV_PARAM_SYMBOL_FLAG(i, R, f, nIDFlag, line))

// Each block spec carries one of these as its blockMarket. CrossResults.cpp repeats the same three
// numbers to tell the blocks of an answer apart, so both lists must change together.
enum Market { kStock = 1, kFutures = 2, kForeign = 3 };

// ---- stock new orders ----

constexpr auto kTT9 = QvIntIs<&N::TT, 9>;
// The exact complement of kTT9. Rows guarded by the two can therefore share a slot, with one of
// them applying to any given record.
constexpr auto kNotTT9 = QvIntIsNot<&N::TT, 9>;

// Slots 10 and 11 each have two guarded rows. With TT 9 the record fills 10, 11 and 12 from the
// constant and the TT9 fields; with any other TT it fills 10 and 11 from nStockExt1 and nStockExt2
// and has no slot 12. TT goes out twice, mapped in slot 2 and as the plain number in extra slot 3.
const QvParamRow kMultiRows[] = {
    QV_PARAM_TEXT(0, N, szTradeID),
    QV_PARAM_INT(1, N, nDate),
    QV_PARAM_MAP(2, N, TT, MapOrderCond),
    QV_PARAM_INT(3, N, OT),
    QV_PARAM_INT(4, N, BS),
    X_SYMBOL_FLAG(5, N, szStockID, "QVPRequest_MultiOrderX() ConvertID_ZRToTrade Fail."),
    QV_PARAM_INT(6, N, nQty),
    QV_PARAM_INT(7, N, PT),
    QV_PARAM_DOUBLE(8, N, dPrice, "%.4f"),
    QV_PARAM_FLAG(9, N, nIDFlag),
    QvWhen(kTT9, QV_PARAM_CONST(10, "0")),
    QvWhen(kTT9, QV_PARAM_TEXT(11, N, szTT9Info)),
    QvWhen(kTT9, QV_PARAM_INT(12, N, nTT9Info)),
    QvWhen(kNotTT9, QV_PARAM_INT(10, N, nStockExt1)),
    QvWhen(kNotTT9, QV_PARAM_INT(11, N, nStockExt2)),
    QV_EX_INT(3, N, TT),
};

// Has no fixed count because the number of parameters depends on the record: TT 9 gives slots 0 to
// 12, so 13, and any other TT gives 0 to 11, so 12. A change to the guarded rows must be matched
// in pickCount.
const QvRequestSpec kMulti = {
    .name = "QVPRequest_MultiOrderX",
    .exCount = 4,
    .rows = kMultiRows,
    .rowCount = QV_ROWS(kMultiRows),
    .pickCount = QvPickOf<N, [](const N& r) { return r.TT == 9 ? 13 : 12; }>,
    .check = QvCheckOf<N, CheckOrder>,
    .checkLine = "Order Info incorrect. [%d]",
    .blockMarket = kStock,
};

// ---- foreign-stock new orders ----

// Both prices keep three decimals, whatever nIDFlag says.
const QvParamRow kHKMultiRows[] = {
    QV_PARAM_TEXT(0, N, szTradeID),
    QV_PARAM_INT(1, N, nDate),
    QV_PARAM_INT(2, N, TT),
    QV_PARAM_MAP(3, N, OT, MapHKMarket),
    QV_PARAM_INT(4, N, BS),
    X_SYMBOL_FLAG(5, N, szStockID, "QVPRequest_HKMultiOrderX() ConvertID_ZRToTrade Fail."),
    QV_PARAM_INT(6, N, nQty),
    QV_PARAM_INT(7, N, PT),
    QV_PARAM_DOUBLE(8, N, dPrice, "%.3f"),
    QV_PARAM_TEXT(9, N, szOrderMark),
    QV_PARAM_INT(10, N, nHKExt2),
    QV_PARAM_INT(11, N, nHKExt1),
    QV_PARAM_DOUBLE(12, N, dHKPrice2, "%.3f"),
    QV_PARAM_FLAG(13, N, nIDFlag),
    QV_EX_COPY(0, 5),
    QV_EX_INT(1, N, nQty),
    QV_EX_COPY(2, 8),
    QV_EX_MAPTEXT(3, N, TT, HKMarketCode),
};

// The 14 parameters are slots 0 to 13, the same for every record since no row is guarded. Extra
// slots 0 and 2 repeat parameters 5 and 8, so moving the symbol or the price to another slot means
// changing those copy rows too.
const QvRequestSpec kHKMulti = {
    .name = "QVPRequest_HKMultiOrderX",
    .count = 14,
    .exCount = 4,
    .rows = kHKMultiRows,
    .rowCount = QV_ROWS(kHKMultiRows),
    .check = QvCheckOf<N, CheckHKOrderInfo2>,
    .checkLine = "Order Info incorrect. [%d]",
    .blockMarket = kForeign,
};

// ---- futures new orders ----

const QvParamRow kTFXMultiRows[] = {
    QV_PARAM_TEXT(0, TN, szTradeID),
    QV_PARAM_INT(1, TN, nDate),
    QV_PARAM_MAP(2, TN, nKind, MapOrderKind),
    X_SYMBOL_FLAG(3, TN, szStockID, "QVPRequest_TFXMultiOrderX() ConvertID_ZRToTrade Fail."),
    QV_PARAM_INT(4, TN, nExt1),
    QV_PARAM_INT(5, TN, nExt2),
    QV_PARAM_DOUBLE(6, TN, dPrice, "%f"),
    QV_PARAM_INT(7, TN, nQty),
    QV_PARAM_INT(8, TN, nExt3),
    QV_PARAM_INT(9, TN, nExt4),
    X_SYMBOL(10, TN, szStockID2),
    QV_PARAM_INT(11, TN, nExt5),
    QV_PARAM_FLAG(12, TN, nIDFlag),
    QV_PARAM_TEXT(13, TN, szOrderMark),
    QV_EX_CHOICE(0, TN, nExFlag, 1, "YES", "NO"),
    QV_EX_TEXT(1, TN, szStockID),
    QV_EX_TEXT(2, TN, szStockID2),
    QV_EX_INT(3, TN, nKind),
};

// The 14 parameters are slots 0 to 13. Extra slots 1 and 2 are built from the record's own symbol
// texts, not copied from parameters 3 and 10, so they don't carry the converted symbols; the
// futures cancel copies its converted ones instead.
const QvRequestSpec kTFXMulti = {
    .name = "QVPRequest_TFXMultiOrderX",
    .count = 14,
    .exCount = 4,
    .rows = kTFXMultiRows,
    .rowCount = QV_ROWS(kTFXMultiRows),
    .check = QvCheckOf<TN, CheckTFXOrderInfo2>,
    .checkLine = "Order Info incorrect. [%d]",
    .blockMarket = kFutures,
};

// ---- stock and foreign-stock cancels ----

const QvParamRow kDelAllRows[] = {
    QV_PARAM_TEXT(0, C, szTradeID),
    QV_PARAM_CONST(1, "1"),
    QV_PARAM_INT(2, C, nDate),
    QV_PARAM_MAP(3, C, TT, MapOrderCond),
    QV_PARAM_INT(4, C, OT),
    QV_PARAM_TEXT(5, C, szOrderKey2),
    QvWhen(QvIntIs<&C::nModFlag, 0>, QV_PARAM_TEXT(6, C, szOrderKey1)),
    X_SYMBOL(7, C, szStockID),
    QV_PARAM_INT(8, C, BS),
    QV_PARAM_INT(9, C, nQty2),
    QV_PARAM_INT(10, C, nExt1),
    QV_PARAM_INT(11, C, nQty3),
    QV_PARAM_FLAG(12, C, nModFlag),
    QV_PARAM_TEXT(13, C, szOrderMark),
    QV_PARAM_DOUBLE(14, C, dPrice, "%.4f"),
    QV_PARAM_INT(15, C, PT),
    QV_PARAM_INT(16, C, nExt2),
    QV_EX_INT(0, C, TT),
};

// Gives the SetParamArrayX step its own wording. Both the stock and the foreign-stock cancel specs
// point here, so an edit changes the log of both.
const QvStepLine kDelAllLines[] = {
    {QvStep::SetParamArrayX, "QVPRequest_DelMultiOrderAllX() SetParamArrayx Fail. "},
};

// The count stays 17, slots 0 to 16, although the row of slot 6 is guarded: szOrderKey1 is put
// there only when nModFlag is 0. With another nModFlag the slot gets no value from the table, and
// the later slots keep their positions.
const QvRequestSpec kDelAll = {
    .name = "QVPRequest_DelMultiOrderAllX",
    .count = 17,
    .exCount = 1,
    .rows = kDelAllRows,
    .rowCount = QV_ROWS(kDelAllRows),
    .check = QvCheckOf<C, CheckOrderInfo2>,
    .checkLine = "Order Info incorrect. [%d]",
    .blockMarket = kStock,
    QV_LINES(kDelAllLines),
};

// Not a shortened copy of the stock cancel rows. Here OT is the mapped field and TT the plain one,
// szOrderKey1 goes out whatever nModFlag says, and slots 9 to 11 take nQty, nQty2 and nQty3 where
// the stock table takes nQty2, nExt1 and nQty3. The table ends at slot 12, which gives the count
// of 13.
const QvParamRow kHKDelRows[] = {
    QV_PARAM_TEXT(0, C, szTradeID),
    QV_PARAM_CONST(1, "1"),
    QV_PARAM_INT(2, C, nDate),
    QV_PARAM_INT(3, C, TT),
    QV_PARAM_MAP(4, C, OT, MapHKMarket),
    QV_PARAM_TEXT(5, C, szOrderKey2),
    QV_PARAM_TEXT(6, C, szOrderKey1),
    X_SYMBOL(7, C, szStockID),
    QV_PARAM_INT(8, C, BS),
    QV_PARAM_INT(9, C, nQty),
    QV_PARAM_INT(10, C, nQty2),
    QV_PARAM_INT(11, C, nQty3),
    QV_PARAM_FLAG(12, C, nModFlag),
    QV_EX_COPY(0, 7),
};

// Every line of the foreign-stock cancel is the stock cancel's, so its
// lines carry that export's name.
const QvRequestSpec kHKDel = {
    .name = "QVPRequest_DelMultiOrderAllX",
    .count = 13,
    .exCount = 1,
    .rows = kHKDelRows,
    .rowCount = QV_ROWS(kHKDelRows),
    .check = QvCheckOf<C, CheckHKOrderInfo>,
    .checkLine = "Order Info incorrect. [%d]",
    .blockMarket = kForeign,
    QV_LINES(kDelAllLines),
};

// ---- futures cancels ----

const QvParamRow kTFXDelRows[] = {
    QV_PARAM_TEXT(0, TC, szTradeID),
    QV_PARAM_CONST(1, "1"),
    QV_PARAM_INT(2, TC, nDate),
    QV_PARAM_TEXT(3, TC, szOrderKey1),
    QV_PARAM_TEXT(4, TC, szOrderKey2),
    QV_PARAM_INT(5, TC, nQty2),
    QV_PARAM_MAP(6, TC, nKind, MapOrderKind),
    QV_PARAM_INT(7, TC, nExt1),
    QV_PARAM_INT(8, TC, nExt2),
    QV_PARAM_FLAG(9, TC, nModFlag),
    QV_PARAM_CONST(10, ""),
    QV_PARAM_CONST(11, "3"),
    QV_PARAM_INT(12, TC, nExt5),
    QV_PARAM_DOUBLE(13, TC, dPrice, "%f"),
    // The order condition: 0 as R, 2 as I, any other as F.
    QvWhen(QvIntIsNot<&TC::nOrderCond, 2>, QV_PARAM_CHOICE(14, TC, nOrderCond, 0, "R", "F")),
    QvWhen(QvIntIs<&TC::nOrderCond, 2>, QV_PARAM_CONST(14, "I")),
    X_SYMBOL(15, TC, szStockID),
    QV_PARAM_CHOICE(16, TC, BS, 1, "B", "S"),
    X_SYMBOL(17, TC, szStockID2),
    QV_PARAM_CHOICE(18, TC, BS2, 1, "B", "S"),
    QV_PARAM_INT(19, TC, nExt6),
    QV_EX_INT(0, TC, nKind),
    QV_EX_COPY(1, 15),
    QV_EX_COPY(2, 17),
};

// Slot 14 has two rows with opposite guards, so one of them fills it for every record and the
// count is a steady 20, slots 0 to 19. Extra slots 1 and 2 copy parameters 15 and 17, the two
// converted symbols, and must follow them if they move.
const QvRequestSpec kTFXDel = {
    .name = "QVPRequest_TFXDelMultiOrderX",
    .count = 20,
    .exCount = 3,
    .rows = kTFXDelRows,
    .rowCount = QV_ROWS(kTFXDelRows),
    .check = QvCheckOf<TC, CheckTFXOrderInfo>,
    .checkLine = "Order Info incorrect. [%d]",
    .blockMarket = kFutures,
};

#undef X_SYMBOL
#undef X_SYMBOL_FLAG

// ---- creators ----

void LineHr(const char* name, const char* tail, HRESULT hr) {
    // The tail brings its own full stop, so a refused parameter reads as
    // "QVPRequest_MIXQueryData() SetParam Fail." followed by the text of the HRESULT.
    g_Log(CQZLog::Error).Write("%s() %s %s", name, tail, HResultText(hr));
}

// A new cross-market request of (6, subCmd); subCmd 0 is a channel that
// has none and is refused as an invalid pair.
bool NewX(const char* name, ITSObject* obj, int subCmd, const char* api, ITSRequest** out) {
    // With subCmd 0 the object isn't called at all; the preset E_INVALIDARG takes the same failure
    // path as a refused call.
    HRESULT hr = subCmd == 0 ? E_INVALIDARG : obj->NewRequestX(6, subCmd, api, out);
    // A success code with a null request counts as a failure too, so a caller that gets true can
    // use the pointer without testing it.
    if (FAILED(hr) || !*out) {
        *out = nullptr;
        // In the case of a null request hr holds a success code, which would make a misleading
        // line, so E_POINTER is logged in its place.
        LineHr(name, "NewRequest Fail.", FAILED(hr) ? hr : E_POINTER);
        return false;
    }
    return true;
}

// Shared body of the new-order and cancel creators, which differ only in the two sub-commands they
// pass. The caller's pointer is written on success alone; on each failure it keeps its old value
// and 0 is returned.
int ChannelRequest(const char* name, ITSObject* obj, ITSRequest** ppReq, QVP_SERVER_CHANNEL channel, int stockSub,
                   int foreignSub) {
    // Switches MFC to this module's state until the function returns. It has to come before any
    // other MFC work, since an exported function is entered with the caller's state.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    // Null arguments return 0 without a log line, unlike the later failures.
    if (!obj || !ppReq) return 0;
    try {
        // For the cancel creator, which passes 2 and 4, the stock channel gives 2 and
        // QVP_CHANNEL_HK gives 4. Any other channel gives 0, which NewX refuses.
        const int sub = channel == QVP_CHANNEL_STOCK ? stockSub : channel == QVP_CHANNEL_HK ? foreignSub : 0;
        ITSRequest* request = nullptr;
        if (!NewX(name, obj, sub, "", &request)) return 0;
        *ppReq = request;
        // The request's reference now belongs to the caller, who has to release it.
        return 1;
    } catch (...) {
        // Catches everything so that no C++ exception crosses the export boundary; the caller sees
        // a plain 0.
        QvLogExportException(name);
        return 0;
    }
}

// Creates the request and sets its parameter as one step for the caller: either a request with its
// parameter set is handed over, or nothing is.
int QueryRequest(const char* name, ITSObject* obj, ITSRequest** ppReq, int subCmd, const char* api, ITSParam* param) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!obj || !ppReq) return 0;
    // Declared outside the try so that the handler can still reach it and release a request that
    // was already created.
    ITSRequest* request = nullptr;
    try {
        if (!NewX(name, obj, subCmd, api, &request)) return 0;
        HRESULT hr = request->SetParam(param);
        if (FAILED(hr)) {
            LineHr(name, "SetParam Fail.", hr);
            // The caller hasn't been given the request yet, so this function still owns the
            // reference and must drop it.
            request->Release();
            return 0;
        }
        *ppReq = request;
        return 1;
    } catch (...) {
        // Null when the exception came before a request was made. Nothing after the hand-over to
        // *ppReq can throw, so a request the caller already holds isn't released here.
        if (request) request->Release();
        QvLogExportException(name);
        return 0;
    }
}

}  // namespace

// Sub-commands 1 for stock and 3 for foreign stock. The answer's SubCmd is matched against the
// same numbers in CrossResults.cpp to pick the new-order item forms.
int QVPRequest_MIXNewRequest(ITSObject* obj, ITSRequest** ppReq, QVP_SERVER_CHANNEL channel) {
    return ChannelRequest("QVPRequest_MIXNewRequest", obj, ppReq, channel, 1, 3);
}
// Sub-commands 2 for stock and 4 for foreign stock, the cancel side of the same numbering.
int QVPRequest_MIXDelRequest(ITSObject* obj, ITSRequest** ppReq, QVP_SERVER_CHANNEL channel) {
    return ChannelRequest("QVPRequest_MIXDelRequest", obj, ppReq, channel, 2, 4);
}
// The two query creators have fixed sub-commands, 5 here and 6 in the next, so no channel is
// needed and the refusal of 0 can't arise.
int QVPRequest_MIXQueryData(ITSObject* obj, ITSRequest** ppReq, const char* szAPI, ITSParam* pParam) {
    return QueryRequest("QVPRequest_MIXQueryData", obj, ppReq, 5, szAPI, pParam);
}
int QVPRequest_MIXHKQueryData(ITSObject* obj, ITSRequest** ppReq, const char* szAPI, ITSParam* pParam) {
    return QueryRequest("QVPRequest_MIXHKQueryData", obj, ppReq, 6, szAPI, pParam);
}

// The six fillers differ only in spec and record type. The size gives the shared runner the step
// from one record to the next, and since sizeof doesn't evaluate its operand, a null pOrders isn't
// read here.
int QVPRequest_MultiOrderX(ITSObject* obj, ITSRequest* pReq, int n, QVP_NEWORDER_INFO* pOrders,
                           QVP_ACCOUNT_INFO* pAccount, int nBlock) {
    return QvRunRequestBlock(kMulti, obj, pReq, n, pOrders, sizeof *pOrders, pAccount, nBlock);
}
int QVPRequest_HKMultiOrderX(ITSObject* obj, ITSRequest* pReq, int n, QVP_NEWORDER_INFO* pOrders,
                             QVP_ACCOUNT_INFO* pAccount, int nBlock) {
    return QvRunRequestBlock(kHKMulti, obj, pReq, n, pOrders, sizeof *pOrders, pAccount, nBlock);
}
// The spec's rows read QVP_TFX_NEWORDER_INFO, so the pointer type in this signature, which also
// sets the record size, must stay the type the table was written for.
int QVPRequest_TFXMultiOrderX(ITSObject* obj, ITSRequest* pReq, int n, QVP_TFX_NEWORDER_INFO* pOrders,
                              QVP_ACCOUNT_INFO* pAccount, int nBlock) {
    return QvRunRequestBlock(kTFXMulti, obj, pReq, n, pOrders, sizeof *pOrders, pAccount, nBlock);
}
int QVPRequest_DelMultiOrderAllX(ITSObject* obj, ITSRequest* pReq, int n, QVP_CHANGEORDER_INFO* pOrders,
                                 QVP_ACCOUNT_INFO* pAccount, int nBlock) {
    return QvRunRequestBlock(kDelAll, obj, pReq, n, pOrders, sizeof *pOrders, pAccount, nBlock);
}
int QVPRequest_HKDelMultiOrderX(ITSObject* obj, ITSRequest* pReq, int n, QVP_CHANGEORDER_INFO* pOrders,
                                QVP_ACCOUNT_INFO* pAccount, int nBlock) {
    return QvRunRequestBlock(kHKDel, obj, pReq, n, pOrders, sizeof *pOrders, pAccount, nBlock);
}
int QVPRequest_TFXDelMultiOrderX(ITSObject* obj, ITSRequest* pReq, int n, QVP_TFX_CHANGEORDER_INFO* pOrders,
                                 QVP_ACCOUNT_INFO* pAccount, int nBlock) {
    return QvRunRequestBlock(kTFXDel, obj, pReq, n, pOrders, sizeof *pOrders, pAccount, nBlock);
}

// Sets the account on the request itself, whereas the block fillers take one with each block. obj
// is only tested for null and otherwise unused.
int QVPRequest_SetAccountInfo(ITSObject* obj, ITSRequest* pReq, QVP_ACCOUNT_INFO* pAccount) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!obj || !pReq) return 0;
    // Holds an extra reference so that the request outlives the call even if the call drops
    // another one.
    pReq->AddRef();
    // Starts as a failure, so an exception in the call leaves it so and the export returns 0.
    HRESULT hr = E_FAIL;
    try {
        hr = pReq->SetAccountInfo(pAccount);
        // The line names another export; it stands as it is.
        if (FAILED(hr)) LineHr("QVPRequest_TFXMultiOrderX", "SetParamArray Fail.", hr);
    } catch (...) {
        QvLogExportException("QVPRequest_SetAccountInfo");
    }
    // Stands after the try block so that it balances the AddRef on the normal path and after a
    // caught exception alike.
    pReq->Release();
    return SUCCEEDED(hr) ? 1 : 0;
}
