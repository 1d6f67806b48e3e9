// Pair blocks that host order records embed: a price condition (code and
// price) and a number pair. Both travel as "%d|..." request texts.
#pragma once

#include <cstddef>

#pragma pack(push, 8)

struct PricePairItem {
    int bUse;       // non-zero: the item is in use
    int nValue;     // the number before the bar
    double dValue;  // the price after the bar
};
static_assert(sizeof(PricePairItem) == 16);
static_assert(offsetof(PricePairItem, bUse) == 0);
static_assert(offsetof(PricePairItem, nValue) == 4);
static_assert(offsetof(PricePairItem, dValue) == 8);

struct IntPairItem {
    int bUse;     // non-zero: the item is in use
    int nValue1;  // the number before the bar
    int nValue2;  // the number after the bar
};
static_assert(sizeof(IntPairItem) == 12);
static_assert(offsetof(IntPairItem, bUse) == 0);
static_assert(offsetof(IntPairItem, nValue1) == 4);
static_assert(offsetof(IntPairItem, nValue2) == 8);

// Two price items back to back, where a record carries a price pair.
struct PricePairBlock {
    PricePairItem first;
    PricePairItem second;
};
static_assert(sizeof(PricePairBlock) == 32);

#pragma pack(pop)
