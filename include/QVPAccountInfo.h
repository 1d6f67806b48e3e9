// The account attached to a request or to an order block of a cross-market
// request. Crosses to the host; every text is NUL-terminated within its width.
#pragma once

#include <cstddef>

#pragma pack(push, 8)

struct QVP_ACCOUNT_INFO {
    char szUID[256];
    char szTradeID[32];
    char szTradeKey[512];
    char szPassword[256];
    char szCreater[256];
    int nType;  // cross-market blocks: 1 stock, 2 futures and options, 3 foreign stock
    char szCID[260];
};
static_assert(sizeof(QVP_ACCOUNT_INFO) == 1576);
static_assert(offsetof(QVP_ACCOUNT_INFO, szUID) == 0);
static_assert(offsetof(QVP_ACCOUNT_INFO, szTradeID) == 256);
static_assert(offsetof(QVP_ACCOUNT_INFO, szTradeKey) == 288);
static_assert(offsetof(QVP_ACCOUNT_INFO, szPassword) == 800);
static_assert(offsetof(QVP_ACCOUNT_INFO, szCreater) == 1056);
static_assert(offsetof(QVP_ACCOUNT_INFO, nType) == 1312);
static_assert(offsetof(QVP_ACCOUNT_INFO, szCID) == 1316);

#pragma pack(pop)
