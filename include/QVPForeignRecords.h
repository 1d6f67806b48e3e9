// The host's foreign-stock records that are not shared with stock trading.
#pragma once

#include <cstddef>

#pragma pack(push, 8)

// Pre-order deletion; the open text at the end is read up to its NUL.
struct QVP_CANCEL_PREORDERDEL_INFO {
    int nDate;
    int TT;                 // market index
    char szP4[32];
    char szStockID[20];     // platform form
    int BS;
    char szP9[];            // open text, read up to its NUL
};
static_assert(offsetof(QVP_CANCEL_PREORDERDEL_INFO, nDate) == 0x000);
static_assert(offsetof(QVP_CANCEL_PREORDERDEL_INFO, TT) == 0x004);
static_assert(offsetof(QVP_CANCEL_PREORDERDEL_INFO, szP4) == 0x008);
static_assert(offsetof(QVP_CANCEL_PREORDERDEL_INFO, szStockID) == 0x028);
static_assert(offsetof(QVP_CANCEL_PREORDERDEL_INFO, BS) == 0x03C);
static_assert(offsetof(QVP_CANCEL_PREORDERDEL_INFO, szP9) == 0x040);

#pragma pack(pop)
