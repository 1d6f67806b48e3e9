// The host's futures and options request records. Packed arrays of them are
// binding, so are the sizes. Every text is read within its width, never past
// it: a text that fills its field without a NUL is cut at the field's end.
//
// Where the host's record ends in a text of the host's own width, the width
// declared here is ours; the library reads that text within it.
#pragma once

#include <cstddef>

#pragma pack(push, 8)

// New futures or options order.
struct QVP_TFX_NEWORDER_INFO {
    int nDate;
    int nKind;              // order kind: 5, 6, 7 or 10
    char szStockID[20];     // first leg, platform form
    int nExt1;
    int nExt2;
    double dPrice;
    int nQty;
    int nExt3;
    int nExt4;
    char szStockID2[20];    // second leg, platform form
    int nExt5;
    int nIDFlag;            // non-zero: an unconvertible first symbol is tolerated
    char szTradeID[544];
    int nExFlag;
    char szOrderMark[4];
};
static_assert(sizeof(QVP_TFX_NEWORDER_INFO) == 640);
static_assert(offsetof(QVP_TFX_NEWORDER_INFO, nDate) == 0x000);
static_assert(offsetof(QVP_TFX_NEWORDER_INFO, nKind) == 0x004);
static_assert(offsetof(QVP_TFX_NEWORDER_INFO, szStockID) == 0x008);
static_assert(offsetof(QVP_TFX_NEWORDER_INFO, nExt1) == 0x01C);
static_assert(offsetof(QVP_TFX_NEWORDER_INFO, nExt2) == 0x020);
static_assert(offsetof(QVP_TFX_NEWORDER_INFO, dPrice) == 0x028);
static_assert(offsetof(QVP_TFX_NEWORDER_INFO, nQty) == 0x030);
static_assert(offsetof(QVP_TFX_NEWORDER_INFO, nExt3) == 0x034);
static_assert(offsetof(QVP_TFX_NEWORDER_INFO, nExt4) == 0x038);
static_assert(offsetof(QVP_TFX_NEWORDER_INFO, szStockID2) == 0x03C);
static_assert(offsetof(QVP_TFX_NEWORDER_INFO, nExt5) == 0x050);
static_assert(offsetof(QVP_TFX_NEWORDER_INFO, nIDFlag) == 0x054);
static_assert(offsetof(QVP_TFX_NEWORDER_INFO, szTradeID) == 0x058);
static_assert(offsetof(QVP_TFX_NEWORDER_INFO, nExFlag) == 0x278);
static_assert(offsetof(QVP_TFX_NEWORDER_INFO, szOrderMark) == 0x27C);

// Change, price change or deletion of a futures order.
struct QVP_TFX_CHANGEORDER_INFO {
    int nModFlag;
    int nDate;
    char szOrderKey1[64];
    int nQty2;
    int nQty;
    char szTradeID[32];
    char szOrderKey2[32];
    int nKind;
    int nExt1;
    int nExt2;
    char szOrderMark[4];
    char szStockID[20];     // first leg
    char szStockID2[20];    // second leg
    int nExt3;
    double dNewPrice;
    int nExt4;
    int nExt5;
    double dPrice;
    int nOrderCond;
    int nExt6;
    int BS;
    int BS2;
};
static_assert(sizeof(QVP_TFX_CHANGEORDER_INFO) == 248);
static_assert(offsetof(QVP_TFX_CHANGEORDER_INFO, nModFlag) == 0x000);
static_assert(offsetof(QVP_TFX_CHANGEORDER_INFO, nDate) == 0x004);
static_assert(offsetof(QVP_TFX_CHANGEORDER_INFO, szOrderKey1) == 0x008);
static_assert(offsetof(QVP_TFX_CHANGEORDER_INFO, nQty2) == 0x048);
static_assert(offsetof(QVP_TFX_CHANGEORDER_INFO, nQty) == 0x04C);
static_assert(offsetof(QVP_TFX_CHANGEORDER_INFO, szTradeID) == 0x050);
static_assert(offsetof(QVP_TFX_CHANGEORDER_INFO, szOrderKey2) == 0x070);
static_assert(offsetof(QVP_TFX_CHANGEORDER_INFO, nKind) == 0x090);
static_assert(offsetof(QVP_TFX_CHANGEORDER_INFO, nExt1) == 0x094);
static_assert(offsetof(QVP_TFX_CHANGEORDER_INFO, nExt2) == 0x098);
static_assert(offsetof(QVP_TFX_CHANGEORDER_INFO, szOrderMark) == 0x09C);
static_assert(offsetof(QVP_TFX_CHANGEORDER_INFO, szStockID) == 0x0A0);
static_assert(offsetof(QVP_TFX_CHANGEORDER_INFO, szStockID2) == 0x0B4);
static_assert(offsetof(QVP_TFX_CHANGEORDER_INFO, nExt3) == 0x0C8);
static_assert(offsetof(QVP_TFX_CHANGEORDER_INFO, dNewPrice) == 0x0D0);
static_assert(offsetof(QVP_TFX_CHANGEORDER_INFO, nExt4) == 0x0D8);
static_assert(offsetof(QVP_TFX_CHANGEORDER_INFO, nExt5) == 0x0DC);
static_assert(offsetof(QVP_TFX_CHANGEORDER_INFO, dPrice) == 0x0E0);
static_assert(offsetof(QVP_TFX_CHANGEORDER_INFO, nOrderCond) == 0x0E8);
static_assert(offsetof(QVP_TFX_CHANGEORDER_INFO, nExt6) == 0x0EC);
static_assert(offsetof(QVP_TFX_CHANGEORDER_INFO, BS) == 0x0F0);
static_assert(offsetof(QVP_TFX_CHANGEORDER_INFO, BS2) == 0x0F4);

// Futures I-order.
struct QVP_TFX_IORDER_INFO {
    int nDate;
    int nDate2;
    int nKind;
    char szStockID[20];
    int nExt1;
    int nExt2;
    double dPrice;
    int nQty;
    int nExt3;
    int nExt4;
    char szStockID2[20];
    int nExt5;
    char szTradeID[548];
    int nTime1;
    int nTime2;
    int nFlag;
    int nReserved;
    int nCond1;
    int nCondCode1;
    double dCondPrice1;
    int nCond2;
    int nCondCode2;
    double dCondPrice2;
    int nPair;
    int nPairA;
    int nPairB;
    int nExt6;
    int nExt7;
    char szText[64];        // the host's width; ours is 64
};
static_assert(sizeof(QVP_TFX_IORDER_INFO) == 768);
static_assert(offsetof(QVP_TFX_IORDER_INFO, nDate) == 0);
static_assert(offsetof(QVP_TFX_IORDER_INFO, nDate2) == 4);
static_assert(offsetof(QVP_TFX_IORDER_INFO, nKind) == 8);
static_assert(offsetof(QVP_TFX_IORDER_INFO, szStockID) == 12);
static_assert(offsetof(QVP_TFX_IORDER_INFO, nExt1) == 32);
static_assert(offsetof(QVP_TFX_IORDER_INFO, nExt2) == 36);
static_assert(offsetof(QVP_TFX_IORDER_INFO, dPrice) == 40);
static_assert(offsetof(QVP_TFX_IORDER_INFO, nQty) == 48);
static_assert(offsetof(QVP_TFX_IORDER_INFO, nExt3) == 52);
static_assert(offsetof(QVP_TFX_IORDER_INFO, nExt4) == 56);
static_assert(offsetof(QVP_TFX_IORDER_INFO, szStockID2) == 60);
static_assert(offsetof(QVP_TFX_IORDER_INFO, nExt5) == 80);
static_assert(offsetof(QVP_TFX_IORDER_INFO, szTradeID) == 84);
static_assert(offsetof(QVP_TFX_IORDER_INFO, nTime1) == 632);
static_assert(offsetof(QVP_TFX_IORDER_INFO, nTime2) == 636);
static_assert(offsetof(QVP_TFX_IORDER_INFO, nFlag) == 640);
static_assert(offsetof(QVP_TFX_IORDER_INFO, nReserved) == 644);
static_assert(offsetof(QVP_TFX_IORDER_INFO, nCond1) == 648);
static_assert(offsetof(QVP_TFX_IORDER_INFO, nCondCode1) == 652);
static_assert(offsetof(QVP_TFX_IORDER_INFO, dCondPrice1) == 656);
static_assert(offsetof(QVP_TFX_IORDER_INFO, nCond2) == 664);
static_assert(offsetof(QVP_TFX_IORDER_INFO, nCondCode2) == 668);
static_assert(offsetof(QVP_TFX_IORDER_INFO, dCondPrice2) == 672);
static_assert(offsetof(QVP_TFX_IORDER_INFO, nPair) == 680);
static_assert(offsetof(QVP_TFX_IORDER_INFO, nPairA) == 684);
static_assert(offsetof(QVP_TFX_IORDER_INFO, nPairB) == 688);
static_assert(offsetof(QVP_TFX_IORDER_INFO, nExt6) == 692);
static_assert(offsetof(QVP_TFX_IORDER_INFO, nExt7) == 696);
static_assert(offsetof(QVP_TFX_IORDER_INFO, szText) == 700);

// Combination order: sent as it stands, nothing converted.
struct QVP_TFX_COMORDER_INFO {
    int nArg1;
    int nArg2;
    int nArg3;
    char szText1[32];
    char szText2[32];
    char szText3[32];
    int nArg4;
    char szText4[32];
    char szText5[32];
    char szText6[32];       // the host's width; ours is 32
};
static_assert(sizeof(QVP_TFX_COMORDER_INFO) == 208);
static_assert(offsetof(QVP_TFX_COMORDER_INFO, nArg3) == 8);
static_assert(offsetof(QVP_TFX_COMORDER_INFO, szText1) == 12);
static_assert(offsetof(QVP_TFX_COMORDER_INFO, szText2) == 44);
static_assert(offsetof(QVP_TFX_COMORDER_INFO, szText3) == 76);
static_assert(offsetof(QVP_TFX_COMORDER_INFO, nArg4) == 108);
static_assert(offsetof(QVP_TFX_COMORDER_INFO, szText4) == 112);
static_assert(offsetof(QVP_TFX_COMORDER_INFO, szText5) == 144);
static_assert(offsetof(QVP_TFX_COMORDER_INFO, szText6) == 176);

// Position-closing order. Nothing after nArg4 is read.
struct QVP_TFX_CLOSEDPOS_INFO {
    char szStockID[20];     // platform form
    int nArg1;
    int nArg2;
    char szText1[32];
    char szText2[32];
    char szText3[32];
    int nArg3;
    char szText4[32];
    char szText5[32];
    char szText6[32];
    int nArg4;
};
static_assert(sizeof(QVP_TFX_CLOSEDPOS_INFO) == 228);
static_assert(offsetof(QVP_TFX_CLOSEDPOS_INFO, nArg1) == 20);
static_assert(offsetof(QVP_TFX_CLOSEDPOS_INFO, nArg2) == 24);
static_assert(offsetof(QVP_TFX_CLOSEDPOS_INFO, szText1) == 28);
static_assert(offsetof(QVP_TFX_CLOSEDPOS_INFO, szText2) == 60);
static_assert(offsetof(QVP_TFX_CLOSEDPOS_INFO, szText3) == 92);
static_assert(offsetof(QVP_TFX_CLOSEDPOS_INFO, nArg3) == 124);
static_assert(offsetof(QVP_TFX_CLOSEDPOS_INFO, szText4) == 128);
static_assert(offsetof(QVP_TFX_CLOSEDPOS_INFO, szText5) == 160);
static_assert(offsetof(QVP_TFX_CLOSEDPOS_INFO, szText6) == 192);
static_assert(offsetof(QVP_TFX_CLOSEDPOS_INFO, nArg4) == 224);

// Withdrawal of money. The reserved bytes are never read.
struct QVP_TFX_WithdrawParam {
    char szReserved[56];
    double dAmount;
    char szText[64];        // the host's width; ours is 64
};
static_assert(sizeof(QVP_TFX_WithdrawParam) == 128);
static_assert(offsetof(QVP_TFX_WithdrawParam, dAmount) == 56);
static_assert(offsetof(QVP_TFX_WithdrawParam, szText) == 64);

// Cancellation of a withdrawal. The reserved bytes are never read.
struct QVP_TFX_WithdrawCancelParam {
    char szReserved[60];
    char szText1[324];
    double dAmount;
    char szText2[64];       // the host's width; ours is 64
};
static_assert(sizeof(QVP_TFX_WithdrawCancelParam) == 456);
static_assert(offsetof(QVP_TFX_WithdrawCancelParam, szText1) == 60);
static_assert(offsetof(QVP_TFX_WithdrawCancelParam, dAmount) == 384);
static_assert(offsetof(QVP_TFX_WithdrawCancelParam, szText2) == 392);

// Open-interest query, also of the synchronous getter. Nothing after bQtOI is read.
struct QVP_TFX_QUERYOI_INFO {
    int nArg;
    int nReserved;
    int bUseCache;
    int nExecDelayTime;
    int bQtOI;              // non-zero: the quote form of the asynchronous query
};
static_assert(sizeof(QVP_TFX_QUERYOI_INFO) == 20);
static_assert(offsetof(QVP_TFX_QUERYOI_INFO, bUseCache) == 8);
static_assert(offsetof(QVP_TFX_QUERYOI_INFO, nExecDelayTime) == 12);
static_assert(offsetof(QVP_TFX_QUERYOI_INFO, bQtOI) == 16);

// One order with its matches, by OID (synchronous getter).
struct QVP_TFX_QUERYOID_INFO {
    int nKind;
    char szOID[32];
    int nMode;
};
static_assert(sizeof(QVP_TFX_QUERYOID_INFO) == 40);
static_assert(offsetof(QVP_TFX_QUERYOID_INFO, szOID) == 4);
static_assert(offsetof(QVP_TFX_QUERYOID_INFO, nMode) == 36);

// One order with its matches, by order number and symbols (synchronous getter).
struct QVP_TFX_QUERYORDERNO_INFO {
    int nKind;
    char szStockID[20];     // sent as given, not converted
    char szStockID2[20];
    char szOrderNo[32];
    int nMode;
    int nArg1;
    int nArg2;
};
static_assert(sizeof(QVP_TFX_QUERYORDERNO_INFO) == 88);
static_assert(offsetof(QVP_TFX_QUERYORDERNO_INFO, szStockID) == 4);
static_assert(offsetof(QVP_TFX_QUERYORDERNO_INFO, szStockID2) == 24);
static_assert(offsetof(QVP_TFX_QUERYORDERNO_INFO, szOrderNo) == 44);
static_assert(offsetof(QVP_TFX_QUERYORDERNO_INFO, nMode) == 76);
static_assert(offsetof(QVP_TFX_QUERYORDERNO_INFO, nArg1) == 80);
static_assert(offsetof(QVP_TFX_QUERYORDERNO_INFO, nArg2) == 84);

// Order query. Nothing after nTDate is read.
struct QVP_TFX_QUERY_INFO {
    int nReserved;
    int nKind;              // read by the by-date order query only
    int bUseCache;
    char szOID[32];         // key of tag 0
    char szOrderNo[32];     // key of tag 1
    int nTDate;
};
static_assert(sizeof(QVP_TFX_QUERY_INFO) == 80);
static_assert(offsetof(QVP_TFX_QUERY_INFO, nKind) == 4);
static_assert(offsetof(QVP_TFX_QUERY_INFO, bUseCache) == 8);
static_assert(offsetof(QVP_TFX_QUERY_INFO, szOID) == 12);
static_assert(offsetof(QVP_TFX_QUERY_INFO, szOrderNo) == 44);
static_assert(offsetof(QVP_TFX_QUERY_INFO, nTDate) == 76);

// Bank accounts for withdrawals: only bUseCache is read.
struct QVP_TFX_QUERY_INFO2 {
    int bUseCache;
};
static_assert(sizeof(QVP_TFX_QUERY_INFO2) == 4);

// History query of orders and matches. Nothing after szOID is read.
struct QVP_TFX_QUERYHISORDER_INFO {
    int nStartDate;
    int nEndDate;
    int nReserved;
    char szOrderNo[32];
    char szOID[32];         // the host's width; ours is 32
};
static_assert(sizeof(QVP_TFX_QUERYHISORDER_INFO) == 76);
static_assert(offsetof(QVP_TFX_QUERYHISORDER_INFO, szOrderNo) == 12);
static_assert(offsetof(QVP_TFX_QUERYHISORDER_INFO, szOID) == 44);

struct QVP_TFX_QueryHisWithdraw_INFO {
    int nArg1;
    int nArg2;
};
static_assert(sizeof(QVP_TFX_QueryHisWithdraw_INFO) == 8);

// Closed positions and their detail.
struct QVP_TFX_QUERYCLOSEDOI_INFO {
    int nKind;              // 8 is sent as an empty text
    int nArg1;              // nArg1 and nArg2 are sent only when both are non-zero
    int nArg2;
};
static_assert(sizeof(QVP_TFX_QUERYCLOSEDOI_INFO) == 12);

struct QVP_TFX_POSITIONSUM_INFO {
    int bUseCache;
};
static_assert(sizeof(QVP_TFX_POSITIONSUM_INFO) == 4);

// Margin query: never read (a null record is taken too).
struct QVP_TFX_QueryMargin_INFO {
    int nReserved;
};

struct QVP_TFX_QUERYPrivilege_INFO {
    int nArg1;
    char szArg[12];
    int nArg2;
};
static_assert(sizeof(QVP_TFX_QUERYPrivilege_INFO) == 20);
static_assert(offsetof(QVP_TFX_QUERYPrivilege_INFO, szArg) == 4);
static_assert(offsetof(QVP_TFX_QUERYPrivilege_INFO, nArg2) == 16);

struct QVP_TFX_QUERYPrivilege_INFO_CTS {
    char szArg[32];         // the host's width; ours is 32
};
static_assert(sizeof(QVP_TFX_QUERYPrivilege_INFO_CTS) == 32);

struct QVP_TFX_HisPrivilege_INFO {
    int nArg1;
    int nArg2;
};
static_assert(sizeof(QVP_TFX_HisPrivilege_INFO) == 8);

struct QVP_TFX_QueryReport_INFO {
    int nArg;
};
static_assert(sizeof(QVP_TFX_QueryReport_INFO) == 4);

struct QVP_TFX_QueryReport2_INFO {
    int nArg1;
    int nArg2;
};
static_assert(sizeof(QVP_TFX_QueryReport2_INFO) == 8);

struct QVP_TFX_QueryTrans_INFO {
    int nArg1;
    int nArg2;
};
static_assert(sizeof(QVP_TFX_QueryTrans_INFO) == 8);

#pragma pack(pop)
