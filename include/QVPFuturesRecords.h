// The host's futures and options order records. Packed arrays of them are
// binding, so are the sizes. Texts are NUL-terminated within their width,
// except the open text at the end of the I-order record.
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

// Futures I-order; the open text at the end is read up to its NUL.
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
    char szText[];          // open text, read up to its NUL
};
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

#pragma pack(pop)
