// Stand-in for the maker's symbol-ID library.
//
// Contract (what the library relies on):
//  - VXGetTradeID(zrID, out): non-zero when zrID is known, with its trading
//    form written to out as a NUL-terminated text; 0 otherwise, out untouched.
//  - VXGetZRID(market, tradeID, out): market -1 foreign stock, 1 stock,
//    2 stock in its second form, 3 futures and options; non-zero with the
//    platform form written to out; 0 otherwise, out untouched.
//  - out is a 20-byte buffer: nothing longer than 19 characters plus its NUL
//    is ever written (the table refuses longer entries).
//  - Thread-safe; lookups never block each other.
//
// The conversion is a table of (market, platform form, trading form) rows,
// compared exactly. VXGetTradeID takes the first row of any market whose
// platform form matches. The default table:
//
//   market  platform form    trading form
//    1      2330.TW          2330
//    1      2317.TW          2317
//    1      0050.TW          0050
//    1      2881.TW          2881
//    2      2330.TWS         2330
//    2      2317.TWS         2317
//    3      TXF202401.TF     TXFA4
//    3      MXF202401.TF     MXFA4
//    3      TXO17000A4.TF    TXO17000A4
//    3      TXO17000M4.TF    TXO17000M4
//   -1      00700.HK         HK00700
//   -1      AAPL.US          US.AAPL
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

#define VX_ID_BUFFER 20

int VXGetTradeID(const char* zrID, char* out);
int VXGetZRID(int market, const char* tradeID, char* out);

// Control API for tests and the demo.
struct VXIDEntry {
    int market;
    const char* zrID;
    const char* tradeID;
};
// Replaces the table with these rows (copied). Refuses the whole set, keeping
// the table as it was, when a row has a NULL or empty text, a text longer
// than 19 characters or an unknown market; returns 1 when taken, else 0.
int VXSetIDTable(const struct VXIDEntry* entries, int count);
// Restores the default table.
void VXResetIDTable(void);

#ifdef __cplusplus
}
#endif
