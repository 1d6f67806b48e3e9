/*
 * Translates small integer codes through constant tables, one table for each direction, with
 * Lookup scanning a table from its start. An input without an entry gives the fallback that the
 * calling function passes in. The backward tables are written out separately because the forward
 * ones are not one-to-one, so a change to one usually needs a look at the other.
 */
#include "core/model/CodeMaps.h"

namespace {

struct CodePair {
    int from;
    int to;
};

template <size_t N>
int Lookup(const CodePair (&table)[N], int v, int otherwise) {
    for (const CodePair& p : table) {
        if (p.from == v) return p.to;
    }
    return otherwise;
}

const CodePair kOrderCond[] = {{0, 0}, {1, 1}, {2, 2}, {4, 0}, {9, 5}, {12, 7}};
// Not a plain inverse: 4 maps forward to 0, which comes back as 0, and both 5 and 6 come back as
// 9.
const CodePair kOrderCondBack[] = {{0, 0}, {1, 1}, {2, 2}, {5, 9}, {6, 9}, {7, 12}};
const CodePair kBuySell[] = {{0, 0}, {1, 1}};
const CodePair kOrderKind[] = {{5, 0}, {6, 1}, {7, 2}, {8, 0}, {10, 3}, {13, 5}, {14, 6}};
// Forward, 5 and 8 both give 0; the way back picks 5.
const CodePair kOrderKindBack[] = {{0, 5}, {1, 6}, {2, 7}, {3, 10}, {5, 13}, {6, 14}};
const CodePair kTFXOrderKind[] = {{5, 1}, {6, 2}};
const CodePair kTFXOrderKindBack[] = {{1, 5}, {2, 6}};
const CodePair kHKMarket[] = {{10, 0}, {11, 1}, {12, 2}, {13, 3}, {14, 4}};
const CodePair kHKMarketBack[] = {{0, 10}, {1, 11}, {2, 12}, {3, 13}, {4, 14}};
const CodePair kCATypeIndex[] = {{1, 0}, {2, 1}, {3, 2}, {4, 0}};

}  // namespace

int MapOrderCond(int v) { return Lookup(kOrderCond, v, -1); }
int MapOrderCondBack(int v) { return Lookup(kOrderCondBack, v, 99); }
int MapBuySell(int v) { return Lookup(kBuySell, v, -1); }
int MapOrderKind(int v) { return Lookup(kOrderKind, v, -1); }
int MapOrderKindBack(int v) { return Lookup(kOrderKindBack, v, 99); }
int MapTFXOrderKind(int v) { return Lookup(kTFXOrderKind, v, 3); }
int MapTFXOrderKindBack(int v) { return Lookup(kTFXOrderKindBack, v, -1); }
int MapHKMarket(int v) { return Lookup(kHKMarket, v, -1); }
int MapHKMarketBack(int v) { return Lookup(kHKMarketBack, v, 17); }
int MapCATypeIndex(int v) { return Lookup(kCATypeIndex, v, -1); }

CString HKMarketCode(int index) {
    // Index 4 has no text and falls to the default, as do negative values and those above 6.
    switch (index) {
        case 0: return CString("HK");
        case 1: return CString("JP");
        case 2: return CString("US");
        case 3: return CString("GB");
        case 5: return CString("TH");
        case 6: return CString("SG");
        default: return CString();
    }
}
