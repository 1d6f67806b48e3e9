/*
 * Converts symbol IDs in both directions through the symbol-ID library and falls back to the given
 * ID when a lookup fails. One helper serves the four trade-to-platform forms, which differ only in
 * the market number.
 */
#include "core/model/SymbolID.h"

#include <cstring>

#include "platform/zererez/ZERerez.h"

namespace {

constexpr size_t kIDBuffer = 20;

// The buffer is read within its 20 bytes even if the ID library left it
// without a terminator.
CString BufferText(const char (&buf)[kIDBuffer]) { return CString(buf, (int)strnlen(buf, kIDBuffer)); }

CString TradeToZR(int market, const CString& tradeID) {
    char buf[kIDBuffer] = {};
    if (VXGetZRID(market, tradeID, buf)) return BufferText(buf);
    // The caller cannot tell this fallback from an ID that converts to itself; only
    // ConvertID_ZRToTrade reports a failure.
    return tradeID;
}

}  // namespace

BOOL ConvertID_ZRToTrade(const CString& zrID, CString& out) {
    char buf[kIDBuffer] = {};
    if (VXGetTradeID(zrID, buf)) {
        out = BufferText(buf);
        return TRUE;
    }
    out = zrID;
    return FALSE;
}

CString ConvertID_TradeToZR_Foreign(const CString& tradeID) { return TradeToZR(-1, tradeID); }
CString ConvertID_TradeToZR_Stock(const CString& tradeID) { return TradeToZR(1, tradeID); }
CString ConvertID_TradeToZR_StockAlt(const CString& tradeID) { return TradeToZR(2, tradeID); }
CString ConvertID_TradeToZR_Future(const CString& tradeID) { return TradeToZR(3, tradeID); }
