// The host's stock order and query records. The host owns them; the library
// reads them in place and keeps nothing. Multi-order exports take packed
// arrays, so the sizes are binding.
//
// Texts. Every text has a width and is read within it: a text that fills its
// field without a NUL is cut at the field's end, never read past it. Where the
// host's width of a trailing text is not fixed, it is the width declared here:
// a symbol 20 bytes (as in the records that fix it), an order key or IOID 32,
// the I-order's extra text 256. A host must not write longer texts there.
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

// I-order.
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
    char szExtra[256];
    char reserved2[4];
};
static_assert(sizeof(QVP_IORDER_INFO) == 968);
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
static_assert(offsetof(QVP_IORDER_INFO, reserved2) == 964);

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
    int nExecDelayTime;     // neither read nor written
};
static_assert(sizeof(QVP_QUERY_INFO2) == 12);
static_assert(offsetof(QVP_QUERY_INFO2, nArg) == 0);
static_assert(offsetof(QVP_QUERY_INFO2, bUseCache) == 4);
static_assert(offsetof(QVP_QUERY_INFO2, nExecDelayTime) == 8);

// Bank balance: 8 bytes read.
struct QVP_BANKBALANCE_INFO {
    int nArg1;
    int nArg2;
};
static_assert(sizeof(QVP_BANKBALANCE_INFO) == 8);
static_assert(offsetof(QVP_BANKBALANCE_INFO, nArg1) == 0);
static_assert(offsetof(QVP_BANKBALANCE_INFO, nArg2) == 4);

// Credit by symbol.
struct QVP_QUERYCREDIT2_INFO {
    int nArg;
    char szStockID[20];     // platform form
};
static_assert(sizeof(QVP_QUERYCREDIT2_INFO) == 24);
static_assert(offsetof(QVP_QUERYCREDIT2_INFO, nArg) == 0);
static_assert(offsetof(QVP_QUERYCREDIT2_INFO, szStockID) == 4);

// Money transfers by symbol.
struct QVP_TRANSMONEY_INFO {
    char szStockID[20];     // platform form
};
struct QVP_TRANSMONEY3_INFO {
    char szStockID[20];     // platform form
};
static_assert(sizeof(QVP_TRANSMONEY_INFO) == 20);
static_assert(offsetof(QVP_TRANSMONEY_INFO, szStockID) == 0);
static_assert(sizeof(QVP_TRANSMONEY3_INFO) == 20);
static_assert(offsetof(QVP_TRANSMONEY3_INFO, szStockID) == 0);

// Caveats: 4 bytes read.
struct QVP_CAVEATOR_INFO {
    int bUseCache;
};
static_assert(sizeof(QVP_CAVEATOR_INFO) == 4);
static_assert(offsetof(QVP_CAVEATOR_INFO, bUseCache) == 0);

// One contact person; packed arrays.
struct QVP_CONTACTPERSON_INFO {
    int nArg;
    char szText1[32];
    char szText2[32];
    char szText3[21];
    char szText4[207];
};
static_assert(sizeof(QVP_CONTACTPERSON_INFO) == 296);
static_assert(offsetof(QVP_CONTACTPERSON_INFO, nArg) == 0);
static_assert(offsetof(QVP_CONTACTPERSON_INFO, szText1) == 4);
static_assert(offsetof(QVP_CONTACTPERSON_INFO, szText2) == 36);
static_assert(offsetof(QVP_CONTACTPERSON_INFO, szText3) == 68);
static_assert(offsetof(QVP_CONTACTPERSON_INFO, szText4) == 89);

// SA order cancellation; packed arrays.
struct QVP_SAOrderCancel_INFO {
    int nArg;
    char szOrderKey[32];
};
static_assert(sizeof(QVP_SAOrderCancel_INFO) == 36);
static_assert(offsetof(QVP_SAOrderCancel_INFO, nArg) == 0);
static_assert(offsetof(QVP_SAOrderCancel_INFO, szOrderKey) == 4);

// SA order queries.
struct QVP_QUERYSAORDER_INFO {
    int TT;
    int nArg;
    char szIOID[32];
    int bUseCache;
};
static_assert(sizeof(QVP_QUERYSAORDER_INFO) == 44);
static_assert(offsetof(QVP_QUERYSAORDER_INFO, TT) == 0);
static_assert(offsetof(QVP_QUERYSAORDER_INFO, nArg) == 4);
static_assert(offsetof(QVP_QUERYSAORDER_INFO, szIOID) == 8);
static_assert(offsetof(QVP_QUERYSAORDER_INFO, bUseCache) == 40);

// SA order history queries; the first 4 bytes are not read.
struct QVP_QUERYSAHISORDER_INFO {
    char reserved[4];
    int nStartDate;
    int nEndDate;
    char szIOID[32];
};
static_assert(sizeof(QVP_QUERYSAHISORDER_INFO) == 44);
static_assert(offsetof(QVP_QUERYSAHISORDER_INFO, nStartDate) == 4);
static_assert(offsetof(QVP_QUERYSAHISORDER_INFO, nEndDate) == 8);
static_assert(offsetof(QVP_QUERYSAHISORDER_INFO, szIOID) == 12);

// Gains.
struct QVP_GAINS_INFO {
    char szStockID[20];     // platform form
    int nArg1;
    int nArg2;
    int nKind;              // 0, 4 or 9
};
static_assert(sizeof(QVP_GAINS_INFO) == 32);
static_assert(offsetof(QVP_GAINS_INFO, szStockID) == 0);
static_assert(offsetof(QVP_GAINS_INFO, nArg1) == 20);
static_assert(offsetof(QVP_GAINS_INFO, nArg2) == 24);
static_assert(offsetof(QVP_GAINS_INFO, nKind) == 28);

struct QVP_UNGAINS_INFO {
    char szStockID[20];     // platform form
};
static_assert(sizeof(QVP_UNGAINS_INFO) == 20);
static_assert(offsetof(QVP_UNGAINS_INFO, szStockID) == 0);

struct QVP_UNGAINS_DETAIL_INFO {
    char szStockID[20];     // sent as given
    int nKind;
};
static_assert(sizeof(QVP_UNGAINS_DETAIL_INFO) == 24);
static_assert(offsetof(QVP_UNGAINS_DETAIL_INFO, szStockID) == 0);
static_assert(offsetof(QVP_UNGAINS_DETAIL_INFO, nKind) == 20);

// Average price.
struct QVP_IAVG_INFO {
    char szStockID[20];     // sent as given
    int nArg;
    double dPrice;
};
static_assert(sizeof(QVP_IAVG_INFO) == 32);
static_assert(offsetof(QVP_IAVG_INFO, szStockID) == 0);
static_assert(offsetof(QVP_IAVG_INFO, nArg) == 20);
static_assert(offsetof(QVP_IAVG_INFO, dPrice) == 24);

// Match sums: 8 bytes read.
struct QVP_QUERYMATCHSUM_INFO {
    int nMarket;            // selector code
    int bUseCache;
};
static_assert(sizeof(QVP_QUERYMATCHSUM_INFO) == 8);
static_assert(offsetof(QVP_QUERYMATCHSUM_INFO, nMarket) == 0);
static_assert(offsetof(QVP_QUERYMATCHSUM_INFO, bUseCache) == 4);

// Position list: 4 bytes read.
struct QVP_POSITIONLIST_INFO {
    int nArg;
};
static_assert(sizeof(QVP_POSITIONLIST_INFO) == 4);
static_assert(offsetof(QVP_POSITIONLIST_INFO, nArg) == 0);

// Transactions.
struct QVP_QUERYTRANS {
    int nArg1;
    int nArg2;
    int nArg3;
    char szStockID[20];     // platform form
};
static_assert(sizeof(QVP_QUERYTRANS) == 32);
static_assert(offsetof(QVP_QUERYTRANS, nArg1) == 0);
static_assert(offsetof(QVP_QUERYTRANS, nArg2) == 4);
static_assert(offsetof(QVP_QUERYTRANS, nArg3) == 8);
static_assert(offsetof(QVP_QUERYTRANS, szStockID) == 12);

// Quotas.
struct QVP_QUOTA_INFO {
    char szStockID[20];     // sent as given
    int bUseCache;
};
static_assert(sizeof(QVP_QUOTA_INFO) == 24);
static_assert(offsetof(QVP_QUOTA_INFO, szStockID) == 0);
static_assert(offsetof(QVP_QUOTA_INFO, bUseCache) == 20);

struct QVP_RTQUOTA_INFO {
    char szStockID[20];     // platform form
};
static_assert(sizeof(QVP_RTQUOTA_INFO) == 20);
static_assert(offsetof(QVP_RTQUOTA_INFO, szStockID) == 0);

// One order with its matches, by OID or by symbol and order number.
struct QVP_QUERYOID_INFO {
    int nMarket;            // sent through the trade-type code map
    char szOID[32];
    int nQueryType;         // 0 or 1: the answer must carry the order
};
static_assert(sizeof(QVP_QUERYOID_INFO) == 40);
static_assert(offsetof(QVP_QUERYOID_INFO, nMarket) == 0);
static_assert(offsetof(QVP_QUERYOID_INFO, szOID) == 4);
static_assert(offsetof(QVP_QUERYOID_INFO, nQueryType) == 36);

struct QVP_QUERYORDERNO_INFO {
    int nMarket;            // sent through the trade-type code map
    char szStockID[20];     // sent as given, not converted
    char szOrderNo[32];
    int nQueryType;         // 0 or 1: the answer must carry the order
    int nExt;
    int nExt2;
};
static_assert(sizeof(QVP_QUERYORDERNO_INFO) == 68);
static_assert(offsetof(QVP_QUERYORDERNO_INFO, nMarket) == 0);
static_assert(offsetof(QVP_QUERYORDERNO_INFO, szStockID) == 4);
static_assert(offsetof(QVP_QUERYORDERNO_INFO, szOrderNo) == 24);
static_assert(offsetof(QVP_QUERYORDERNO_INFO, nQueryType) == 56);
static_assert(offsetof(QVP_QUERYORDERNO_INFO, nExt) == 60);
static_assert(offsetof(QVP_QUERYORDERNO_INFO, nExt2) == 64);


#pragma pack(pop)
