// Symbol-ID conversion between the platform (ZR) form and the trading form,
// through the symbol-ID library. The only place that calls it. Stateless;
// any thread. None of these logs: callers decide whether a failure is fatal.
#pragma once

#include "platform/afx/afx.h"

// TRUE with the trading form in out; FALSE with out a copy of zrID.
BOOL ConvertID_ZRToTrade(const CString& zrID, CString& out);

// The platform form of a trading-form ID, or the input unchanged.
CString ConvertID_TradeToZR_Foreign(const CString& tradeID);   // market -1
CString ConvertID_TradeToZR_Stock(const CString& tradeID);     // market 1
CString ConvertID_TradeToZR_StockAlt(const CString& tradeID);  // market 2, trade type 9 records
CString ConvertID_TradeToZR_Future(const CString& tradeID);    // market 3
