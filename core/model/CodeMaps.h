// Numeric code maps between the host's codes and the trading system's, both
// ways, and the foreign-stock market code texts. Every input not listed
// (negative ones too) gives the map's "otherwise" value.
#pragma once

#include "platform/afx/afx.h"

int MapOrderCond(int v);         // host trade type -> system; otherwise -1
int MapOrderCondBack(int v);     // system condition -> host trade type; otherwise 99
int MapBuySell(int v);           // otherwise -1
int MapOrderKind(int v);         // host futures kind -> system; otherwise -1
int MapOrderKindBack(int v);     // system futures kind -> host; otherwise 99
int MapTFXOrderKind(int v);      // otherwise 3
int MapTFXOrderKindBack(int v);  // otherwise -1
int MapHKMarket(int v);          // foreign-stock order type -> system; otherwise -1
int MapHKMarketBack(int v);      // otherwise 17
int MapCATypeIndex(int v);       // CA type -> index of the CA block; otherwise -1
CString HKMarketCode(int index); // market index -> "HK", "JP" ...; otherwise empty
