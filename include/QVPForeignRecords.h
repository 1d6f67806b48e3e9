// The host's foreign-stock records that are not shared with stock trading.
// The host owns them; the library reads them in place and keeps nothing.
//
// Widths: three trailing texts had no width of their own (szP9 of the
// pre-order deletion, szP3 of the withdrawal, szP4 of the withdrawal
// cancellation). Each is fixed at 32 bytes, the width of its neighbours, so
// every record has a size and every text is read within it: a text that fills
// its 32 bytes without a NUL is cut there, never read past the record.
#pragma once

#include <cstddef>

#pragma pack(push, 8)

// Pre-order deletion.
struct QVP_CANCEL_PREORDERDEL_INFO {
    int nDate;
    int TT;                 // market index
    char szP4[32];
    char szStockID[20];     // platform form
    int BS;
    char szP9[32];
};
static_assert(sizeof(QVP_CANCEL_PREORDERDEL_INFO) == 0x060);
static_assert(offsetof(QVP_CANCEL_PREORDERDEL_INFO, nDate) == 0x000);
static_assert(offsetof(QVP_CANCEL_PREORDERDEL_INFO, TT) == 0x004);
static_assert(offsetof(QVP_CANCEL_PREORDERDEL_INFO, szP4) == 0x008);
static_assert(offsetof(QVP_CANCEL_PREORDERDEL_INFO, szStockID) == 0x028);
static_assert(offsetof(QVP_CANCEL_PREORDERDEL_INFO, BS) == 0x03C);
static_assert(offsetof(QVP_CANCEL_PREORDERDEL_INFO, szP9) == 0x040);

// Cached bank balance.
struct QVP_BankBalanceHK_Param {
    char szP0[12];
    int bUseCache;          // the request's UseCache, unchanged
};
static_assert(sizeof(QVP_BankBalanceHK_Param) == 0x010);
static_assert(offsetof(QVP_BankBalanceHK_Param, szP0) == 0x000);
static_assert(offsetof(QVP_BankBalanceHK_Param, bUseCache) == 0x00C);

// Transaction query.
struct QVP_QUERYTRANS_HK {
    int nP0;
    int nP1;
};
static_assert(sizeof(QVP_QUERYTRANS_HK) == 0x008);
static_assert(offsetof(QVP_QUERYTRANS_HK, nP0) == 0x000);
static_assert(offsetof(QVP_QUERYTRANS_HK, nP1) == 0x004);

// Withdrawal history query.
struct QVP_HKQueryWithdrawParam {
    int nP0;
    int nP1;
};
static_assert(sizeof(QVP_HKQueryWithdrawParam) == 0x008);
static_assert(offsetof(QVP_HKQueryWithdrawParam, nP0) == 0x000);
static_assert(offsetof(QVP_HKQueryWithdrawParam, nP1) == 0x004);

// Withdrawal.
struct QVP_HKWithdrawParam {
    double dP0;
    char szP1[12];
    int nP2;
    char szP3[32];
};
static_assert(sizeof(QVP_HKWithdrawParam) == 0x038);
static_assert(offsetof(QVP_HKWithdrawParam, dP0) == 0x000);
static_assert(offsetof(QVP_HKWithdrawParam, szP1) == 0x008);
static_assert(offsetof(QVP_HKWithdrawParam, nP2) == 0x014);
static_assert(offsetof(QVP_HKWithdrawParam, szP3) == 0x018);

// Withdrawal cancellation.
struct QVP_HKWithdrawCancelParam {
    double dP0;
    char szP1[12];
    int nP2;
    char szP3[32];
    char szP4[32];
};
static_assert(sizeof(QVP_HKWithdrawCancelParam) == 0x058);
static_assert(offsetof(QVP_HKWithdrawCancelParam, dP0) == 0x000);
static_assert(offsetof(QVP_HKWithdrawCancelParam, szP1) == 0x008);
static_assert(offsetof(QVP_HKWithdrawCancelParam, nP2) == 0x014);
static_assert(offsetof(QVP_HKWithdrawCancelParam, szP3) == 0x018);
static_assert(offsetof(QVP_HKWithdrawCancelParam, szP4) == 0x038);

#pragma pack(pop)
