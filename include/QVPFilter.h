// The host's optional filter of query answers. Kept by pointer by a result
// object while it parses; an empty key means "any".
#pragma once

#include <cstddef>

#pragma pack(push, 8)

struct QVP_FILTER_INFO {
    char szStockID[20];   // first symbol key
    char szStockID2[20];  // second symbol key, compared only with a non-empty first
    char szOrderNo[32];   // order-number key
    char szOID[32];       // OID key
};
static_assert(sizeof(QVP_FILTER_INFO) == 104);
static_assert(offsetof(QVP_FILTER_INFO, szStockID) == 0);
static_assert(offsetof(QVP_FILTER_INFO, szStockID2) == 20);
static_assert(offsetof(QVP_FILTER_INFO, szOrderNo) == 40);
static_assert(offsetof(QVP_FILTER_INFO, szOID) == 72);

#pragma pack(pop)
