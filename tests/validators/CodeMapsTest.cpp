/*
 * Compares each code map with a table of its listed values and one fallback result, then checks
 * round trips through the forward and back maps. Unlisted inputs matter as much as listed ones,
 * because the fallback differs between maps: -1, 99, 3 or 17.
 */
#include <climits>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "core/model/CodeMaps.h"

namespace {

struct MapCase {
    const char* name;
    int (*map)(int);
    std::map<int, int> listed;
    // Result for an input missing from listed. MapOrderCond(3), for example, gives -1, while
    // MapOrderCondBack(3) gives 99.
    int otherwise;
};

const MapCase kMaps[] = {
    {"MapOrderCond", MapOrderCond, {{0, 0}, {1, 1}, {2, 2}, {4, 0}, {9, 5}, {12, 7}}, -1},
    {"MapOrderCondBack", MapOrderCondBack, {{0, 0}, {1, 1}, {2, 2}, {5, 9}, {6, 9}, {7, 12}}, 99},
    {"MapBuySell", MapBuySell, {{0, 0}, {1, 1}}, -1},
    {"MapOrderKind", MapOrderKind, {{5, 0}, {6, 1}, {7, 2}, {8, 0}, {10, 3}, {13, 5}, {14, 6}}, -1},
    {"MapOrderKindBack", MapOrderKindBack, {{0, 5}, {1, 6}, {2, 7}, {3, 10}, {5, 13}, {6, 14}}, 99},
    {"MapTFXOrderKind", MapTFXOrderKind, {{5, 1}, {6, 2}}, 3},
    {"MapTFXOrderKindBack", MapTFXOrderKindBack, {{1, 5}, {2, 6}}, -1},
    {"MapHKMarket", MapHKMarket, {{10, 0}, {11, 1}, {12, 2}, {13, 3}, {14, 4}}, -1},
    {"MapHKMarketBack", MapHKMarketBack, {{0, 10}, {1, 11}, {2, 12}, {3, 13}, {4, 14}}, 17},
    {"MapCATypeIndex", MapCATypeIndex, {{1, 0}, {2, 1}, {3, 2}, {4, 0}}, -1},
};

TEST(CodeMaps, ListedValuesAndEveryOtherValue) {
    for (const MapCase& m : kMaps) {
        // The span holds every listed key, the largest being 14, plus the gaps between them and
        // values on both sides.
        for (int v = -20; v <= 40; ++v) {
            auto it = m.listed.find(v);
            int expected = it == m.listed.end() ? m.otherwise : it->second;
            EXPECT_EQ(m.map(v), expected) << m.name << "(" << v << ")";
        }
        // None of these may become a listed key, since each is expected to give the fallback.
        for (int v : {INT_MIN, INT_MAX, 99, 100, 1000}) EXPECT_EQ(m.map(v), m.otherwise) << m.name << "(" << v << ")";
    }
}

TEST(CodeMaps, BackMapsUndoTheForwardMaps) {
    // Host codes that survive a trip to the system's code and back.
    for (int tt : {0, 1, 2, 9, 12}) EXPECT_EQ(MapOrderCondBack(MapOrderCond(tt)), tt) << tt;
    EXPECT_EQ(MapOrderCondBack(MapOrderCond(4)), 0);  // 4 and 0 share a system code
    for (int kind : {5, 6, 7, 10, 13, 14}) EXPECT_EQ(MapOrderKindBack(MapOrderKind(kind)), kind) << kind;
    // Kinds 5 and 8 both map to 0, and 0 maps back to 5.
    EXPECT_EQ(MapOrderKindBack(MapOrderKind(8)), 5);
    for (int kind : {5, 6}) EXPECT_EQ(MapTFXOrderKindBack(MapTFXOrderKind(kind)), kind);
    for (int ot = 10; ot <= 14; ++ot) EXPECT_EQ(MapHKMarketBack(MapHKMarket(ot)), ot);
    EXPECT_EQ(MapHKMarket(15), -1);
    EXPECT_EQ(MapHKMarket(16), -1);
}

TEST(CodeMaps, ForeignMarketCodes) {
    // Index 4 is a gap and must give an empty text, like the indexes outside 0 to 6.
    const std::map<int, std::string> codes = {{0, "HK"}, {1, "JP"}, {2, "US"}, {3, "GB"}, {5, "TH"}, {6, "SG"}};
    for (int i = -3; i <= 10; ++i) {
        auto it = codes.find(i);
        EXPECT_STREQ(HKMarketCode(i), it == codes.end() ? "" : it->second.c_str()) << i;
    }
}

}  // namespace
