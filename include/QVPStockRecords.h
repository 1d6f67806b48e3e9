// The host's stock order and query records. The host owns them; the library
// reads them in place and keeps nothing. Multi-order exports take packed
// arrays, so the sizes are binding. Texts are NUL-terminated within their
// width, except the open texts at the end of a record (read up to their NUL).
#pragma once

#include <cstddef>

#include "QVPPairItems.h"

#pragma pack(push, 8)

// New order (stock, foreign stock and cross-market multi-orders).
struct QVP_NEWORDER_INFO {
    int nDate;              // yyyymmdd
    int TT;                 // trade type; foreign stock: market index
    char szStockID[20];     // platform form
    int BS;                 // side
    int OT;                 // order type
    int PT;                 // price type
    double dPrice;
    int nQty;
    int nIDFlag;            // non-zero: an unconvertible symbol is sent as given
    char szTradeID[544];
    char szTT9Info[32];     // TT 9 only
    int nTT9Info;           // TT 9 only
    char szOrderMark[4];
    int nStockExt1;
    int nHKExt1;
    double dHKPrice2;
    int nHKExt2;
    int nStockExt2;
    char reserved[8];
};
static_assert(sizeof(QVP_NEWORDER_INFO) == 672);
static_assert(offsetof(QVP_NEWORDER_INFO, nDate) == 0);
static_assert(offsetof(QVP_NEWORDER_INFO, TT) == 4);
static_assert(offsetof(QVP_NEWORDER_INFO, szStockID) == 8);
static_assert(offsetof(QVP_NEWORDER_INFO, BS) == 28);
static_assert(offsetof(QVP_NEWORDER_INFO, OT) == 32);
static_assert(offsetof(QVP_NEWORDER_INFO, PT) == 36);
static_assert(offsetof(QVP_NEWORDER_INFO, dPrice) == 40);
static_assert(offsetof(QVP_NEWORDER_INFO, nQty) == 48);
static_assert(offsetof(QVP_NEWORDER_INFO, nIDFlag) == 52);
static_assert(offsetof(QVP_NEWORDER_INFO, szTradeID) == 56);
static_assert(offsetof(QVP_NEWORDER_INFO, szTT9Info) == 600);
static_assert(offsetof(QVP_NEWORDER_INFO, nTT9Info) == 632);
static_assert(offsetof(QVP_NEWORDER_INFO, szOrderMark) == 636);
static_assert(offsetof(QVP_NEWORDER_INFO, nStockExt1) == 640);
static_assert(offsetof(QVP_NEWORDER_INFO, nHKExt1) == 644);
static_assert(offsetof(QVP_NEWORDER_INFO, dHKPrice2) == 648);
static_assert(offsetof(QVP_NEWORDER_INFO, nHKExt2) == 656);
static_assert(offsetof(QVP_NEWORDER_INFO, nStockExt2) == 660);
static_assert(offsetof(QVP_NEWORDER_INFO, reserved) == 664);

// Change and deletion of an order (stock, foreign stock, cross-market).
struct QVP_CHANGEORDER_INFO {
    int nModFlag;
    int nDate;              // yyyymmdd
    int TT;
    char szStockID[20];     // platform form
    int BS;
    int OT;
    int PT;
    char reserved1[4];
    double dPrice;
    int nQty;
    int nQty2;
    char szOrderKey1[32];
    char szOrderKey2[32];
    char szOrderKey3[32];
    char szTradeID[544];
    int nExt1;
    int nQty3;
    char szOrderMark[4];
    int nExt2;
    double dNewPrice;       // above 0: a price change
    double dHKPrice;
    int nHKFlag;
    char reserved2[12];
};
static_assert(sizeof(QVP_CHANGEORDER_INFO) == 752);
static_assert(offsetof(QVP_CHANGEORDER_INFO, nModFlag) == 0);
static_assert(offsetof(QVP_CHANGEORDER_INFO, nDate) == 4);
static_assert(offsetof(QVP_CHANGEORDER_INFO, TT) == 8);
static_assert(offsetof(QVP_CHANGEORDER_INFO, szStockID) == 12);
static_assert(offsetof(QVP_CHANGEORDER_INFO, BS) == 32);
static_assert(offsetof(QVP_CHANGEORDER_INFO, OT) == 36);
static_assert(offsetof(QVP_CHANGEORDER_INFO, PT) == 40);
static_assert(offsetof(QVP_CHANGEORDER_INFO, reserved1) == 44);
static_assert(offsetof(QVP_CHANGEORDER_INFO, dPrice) == 48);
static_assert(offsetof(QVP_CHANGEORDER_INFO, nQty) == 56);
static_assert(offsetof(QVP_CHANGEORDER_INFO, nQty2) == 60);
static_assert(offsetof(QVP_CHANGEORDER_INFO, szOrderKey1) == 64);
static_assert(offsetof(QVP_CHANGEORDER_INFO, szOrderKey2) == 96);
static_assert(offsetof(QVP_CHANGEORDER_INFO, szOrderKey3) == 128);
static_assert(offsetof(QVP_CHANGEORDER_INFO, szTradeID) == 160);
static_assert(offsetof(QVP_CHANGEORDER_INFO, nExt1) == 704);
static_assert(offsetof(QVP_CHANGEORDER_INFO, nQty3) == 708);
static_assert(offsetof(QVP_CHANGEORDER_INFO, szOrderMark) == 712);
static_assert(offsetof(QVP_CHANGEORDER_INFO, nExt2) == 716);
static_assert(offsetof(QVP_CHANGEORDER_INFO, dNewPrice) == 720);
static_assert(offsetof(QVP_CHANGEORDER_INFO, dHKPrice) == 728);
static_assert(offsetof(QVP_CHANGEORDER_INFO, nHKFlag) == 736);
static_assert(offsetof(QVP_CHANGEORDER_INFO, reserved2) == 740);

// I-order. The library reads the first 708 bytes and the open text behind
// them; the text's width is the host's.
struct QVP_IORDER_INFO {
    int nDate;
    int nDate2;
    int TT;
    char szStockID[20];
    int BS;
    int OT;
    int PT;
    char reserved[4];
    double dPrice;
    int nQty;
    char szOrderMark[4];
    char szTT9Info[32];
    int nTT9Info;
    char szTradeID[544];
    int nTime1;
    int nTime2;
    int nFlag1;
    PricePairItem PricePair1;
    PricePairItem PricePair2;
    IntPairItem IntPair;
    int nOpt1;
    int nOpt2;
    char szExtra[];         // open text, read up to its NUL
};
static_assert(offsetof(QVP_IORDER_INFO, nDate) == 0);
static_assert(offsetof(QVP_IORDER_INFO, nDate2) == 4);
static_assert(offsetof(QVP_IORDER_INFO, TT) == 8);
static_assert(offsetof(QVP_IORDER_INFO, szStockID) == 12);
static_assert(offsetof(QVP_IORDER_INFO, BS) == 32);
static_assert(offsetof(QVP_IORDER_INFO, OT) == 36);
static_assert(offsetof(QVP_IORDER_INFO, PT) == 40);
static_assert(offsetof(QVP_IORDER_INFO, reserved) == 44);
static_assert(offsetof(QVP_IORDER_INFO, dPrice) == 48);
static_assert(offsetof(QVP_IORDER_INFO, nQty) == 56);
static_assert(offsetof(QVP_IORDER_INFO, szOrderMark) == 60);
static_assert(offsetof(QVP_IORDER_INFO, szTT9Info) == 64);
static_assert(offsetof(QVP_IORDER_INFO, nTT9Info) == 96);
static_assert(offsetof(QVP_IORDER_INFO, szTradeID) == 100);
static_assert(offsetof(QVP_IORDER_INFO, nTime1) == 644);
static_assert(offsetof(QVP_IORDER_INFO, nTime2) == 648);
static_assert(offsetof(QVP_IORDER_INFO, nFlag1) == 652);
static_assert(offsetof(QVP_IORDER_INFO, PricePair1) == 656);
static_assert(offsetof(QVP_IORDER_INFO, PricePair2) == 672);
static_assert(offsetof(QVP_IORDER_INFO, IntPair) == 688);
static_assert(offsetof(QVP_IORDER_INFO, nOpt1) == 700);
static_assert(offsetof(QVP_IORDER_INFO, nOpt2) == 704);
static_assert(offsetof(QVP_IORDER_INFO, szExtra) == 708);

// Names one I-order held by the server (execute, cancel); packed arrays.
struct QVP_IEXE_INFO {
    int nExeArg;
    int nDate;
    int nMarket;            // 0 stock side, 1 futures side
    char szOrderKey[32];
    char szOrderMark[4];
};
static_assert(sizeof(QVP_IEXE_INFO) == 48);
static_assert(offsetof(QVP_IEXE_INFO, nExeArg) == 0);
static_assert(offsetof(QVP_IEXE_INFO, nDate) == 4);
static_assert(offsetof(QVP_IEXE_INFO, nMarket) == 8);
static_assert(offsetof(QVP_IEXE_INFO, szOrderKey) == 12);
static_assert(offsetof(QVP_IEXE_INFO, szOrderMark) == 44);

// I-order query.
struct QVP_QUERYI_INFO {
    int nArg;
    char szOID[32];
    int bUseCache;
};
static_assert(sizeof(QVP_QUERYI_INFO) == 40);
static_assert(offsetof(QVP_QUERYI_INFO, nArg) == 0);
static_assert(offsetof(QVP_QUERYI_INFO, szOID) == 4);
static_assert(offsetof(QVP_QUERYI_INFO, bUseCache) == 36);

// SA order. The library reads these 112 bytes; the host's record may be longer.
struct QVP_SAOrderSet_INFO {
    int nDate;
    int TT;
    int OT;
    int BS;
    char szStockID[20];
    int nQty;
    int PT;
    char reserved[4];
    double dPrice;
    int nIDFlag;
    char szOrderMark[4];
    char szTT9Info[32];
    int nTT9Info;
    int nTime;
    int nOpt1;
    int nOpt2;
};
static_assert(sizeof(QVP_SAOrderSet_INFO) == 112);
static_assert(offsetof(QVP_SAOrderSet_INFO, nDate) == 0);
static_assert(offsetof(QVP_SAOrderSet_INFO, TT) == 4);
static_assert(offsetof(QVP_SAOrderSet_INFO, OT) == 8);
static_assert(offsetof(QVP_SAOrderSet_INFO, BS) == 12);
static_assert(offsetof(QVP_SAOrderSet_INFO, szStockID) == 16);
static_assert(offsetof(QVP_SAOrderSet_INFO, nQty) == 36);
static_assert(offsetof(QVP_SAOrderSet_INFO, PT) == 40);
static_assert(offsetof(QVP_SAOrderSet_INFO, reserved) == 44);
static_assert(offsetof(QVP_SAOrderSet_INFO, dPrice) == 48);
static_assert(offsetof(QVP_SAOrderSet_INFO, nIDFlag) == 56);
static_assert(offsetof(QVP_SAOrderSet_INFO, szOrderMark) == 60);
static_assert(offsetof(QVP_SAOrderSet_INFO, szTT9Info) == 64);
static_assert(offsetof(QVP_SAOrderSet_INFO, nTT9Info) == 96);
static_assert(offsetof(QVP_SAOrderSet_INFO, nTime) == 100);
static_assert(offsetof(QVP_SAOrderSet_INFO, nOpt1) == 104);
static_assert(offsetof(QVP_SAOrderSet_INFO, nOpt2) == 108);

// Order and match query (stock and foreign-stock queries).
struct QVP_QUERY_INFO {
    int nDate;
    int nMarket;            // selector code
    int bUseCache;
    char szOID[32];
    char szOrderNo[32];
    int nExt;
    char szStockID[20];     // foreign-stock queries only
    int nExt2;              // foreign-stock queries only
};
static_assert(sizeof(QVP_QUERY_INFO) == 104);
static_assert(offsetof(QVP_QUERY_INFO, nDate) == 0);
static_assert(offsetof(QVP_QUERY_INFO, nMarket) == 4);
static_assert(offsetof(QVP_QUERY_INFO, bUseCache) == 8);
static_assert(offsetof(QVP_QUERY_INFO, szOID) == 12);
static_assert(offsetof(QVP_QUERY_INFO, szOrderNo) == 44);
static_assert(offsetof(QVP_QUERY_INFO, nExt) == 76);
static_assert(offsetof(QVP_QUERY_INFO, szStockID) == 80);
static_assert(offsetof(QVP_QUERY_INFO, nExt2) == 100);

// History query over a date range.
struct QVP_QUERYHISORDER_INFO {
    int nStartDate;
    int nEndDate;
    int nMarket;            // selector code
    char szStockID[24];     // platform form
    char szOrderNo[32];
    char szOID[32];
    int nExt;
};
static_assert(sizeof(QVP_QUERYHISORDER_INFO) == 104);
static_assert(offsetof(QVP_QUERYHISORDER_INFO, nStartDate) == 0);
static_assert(offsetof(QVP_QUERYHISORDER_INFO, nEndDate) == 4);
static_assert(offsetof(QVP_QUERYHISORDER_INFO, nMarket) == 8);
static_assert(offsetof(QVP_QUERYHISORDER_INFO, szStockID) == 12);
static_assert(offsetof(QVP_QUERYHISORDER_INFO, szOrderNo) == 36);
static_assert(offsetof(QVP_QUERYHISORDER_INFO, szOID) == 68);
static_assert(offsetof(QVP_QUERYHISORDER_INFO, nExt) == 100);

// Holding query.
struct QVP_QUERY_INFO2 {
    int nArg;
    int bUseCache;
    int nExecDelayTime;
};
static_assert(sizeof(QVP_QUERY_INFO2) == 12);
static_assert(offsetof(QVP_QUERY_INFO2, nArg) == 0);
static_assert(offsetof(QVP_QUERY_INFO2, bUseCache) == 4);
static_assert(offsetof(QVP_QUERY_INFO2, nExecDelayTime) == 8);

#pragma pack(pop)
