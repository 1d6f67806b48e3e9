/*
 * Checks which records a filter lets through, first with short keys from a table and then with
 * keys that fill their fields completely. Each table row becomes a zeroed filter record, which
 * MatchRecordKeys compares with four separate record texts. A null filter matches as well.
 */
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/model/MatchRecordKeys.h"

namespace {

// One shape serves both sides of a case, the filter's keys and the record's.
struct Keys {
    const char* stock;
    const char* stock2;
    const char* orderNo;
    const char* oid;
};

QVP_FILTER_INFO Filter(const Keys& k) {
    QVP_FILTER_INFO f;
    memset(&f, 0, sizeof f);
    // strcpy has no bound, so a key used here must be shorter than its field.
    strcpy(f.szStockID, k.stock);
    strcpy(f.szStockID2, k.stock2);
    strcpy(f.szOrderNo, k.orderNo);
    strcpy(f.szOID, k.oid);
    return f;
}

// An empty filter key is skipped, except that the second symbol follows the first: with 2330 set,
// an empty second key requires an empty second symbol, so 2330 with 2317 is refused. With the
// first symbol empty, the second is not compared at all.
TEST(MatchRecordKeys, FilterTable) {
    struct Case {
        const char* name;
        Keys filter;
        Keys record;
        BOOL expected;
    } cases[] = {
        {"all keys empty", {"", "", "", ""}, {"2330", "X", "1", "2"}, TRUE},
        {"symbol, empty second: record without second", {"2330", "", "", ""}, {"2330", "", "9", "9"}, TRUE},
        {"symbol, empty second: record with second", {"2330", "", "", ""}, {"2330", "2317", "", ""}, FALSE},
        {"other symbol", {"2330", "", "", ""}, {"2317", "", "", ""}, FALSE},
        {"both symbols", {"TXFA4", "TXFB4", "", ""}, {"TXFA4", "TXFB4", "", ""}, TRUE},
        {"second symbol differs", {"TXFA4", "TXFB4", "", ""}, {"TXFA4", "TXFC4", "", ""}, FALSE},
        {"second key alone compares nothing", {"", "2317", "", ""}, {"2330", "1101", "", ""}, TRUE},
        {"order number", {"", "", "A0001", ""}, {"x", "y", "A0001", "z"}, TRUE},
        {"order number differing in case", {"", "", "A0001", ""}, {"", "", "a0001", ""}, FALSE},
        {"OID", {"", "", "", "oid-7"}, {"", "", "", "oid-7"}, TRUE},
        {"OID differs", {"", "", "", "oid-7"}, {"", "", "", "oid-8"}, FALSE},
        {"all keys set and equal", {"2330", "", "A1", "O1"}, {"2330", "", "A1", "O1"}, TRUE},
        {"all keys set, OID differs", {"2330", "", "A1", "O1"}, {"2330", "", "A1", "O2"}, FALSE},
        {"prefix is not equal", {"233", "", "", ""}, {"2330", "", "", ""}, FALSE},
    };
    for (const Case& c : cases) {
        QVP_FILTER_INFO f = Filter(c.filter);
        EXPECT_EQ(MatchRecordKeys(&f, c.record.stock, c.record.stock2, c.record.orderNo, c.record.oid), c.expected)
            << c.name;
    }
    EXPECT_TRUE(MatchRecordKeys(nullptr, "a", "b", "c", "d"));
}

// A host may fill every key to its width with no NUL; the keys are read
// within the record, whose last byte here is the end of the allocation.
TEST(MatchRecordKeys, KeysFilledToTheirWidth) {
    // Plain operator new leaves the bytes unset and the memsets below fill just the keys, so no
    // other field may influence the result.
    std::unique_ptr<QVP_FILTER_INFO> f(static_cast<QVP_FILTER_INFO*>(operator new(sizeof(QVP_FILTER_INFO))));
    memset(f->szStockID, 'S', sizeof f->szStockID);
    memset(f->szStockID2, 'T', sizeof f->szStockID2);
    memset(f->szOrderNo, 'N', sizeof f->szOrderNo);
    memset(f->szOID, 'O', sizeof f->szOID);
    CString s(std::string(20, 'S').c_str()), s2(std::string(20, 'T').c_str());
    CString n(std::string(32, 'N').c_str()), o(std::string(32, 'O').c_str());
    EXPECT_TRUE(MatchRecordKeys(f.get(), s, s2, n, o));
    // The record text has 33 characters against 32 in the field; comparing just the field's width
    // would take them as equal.
    EXPECT_FALSE(MatchRecordKeys(f.get(), s, s2, n, o + "O"));
    EXPECT_FALSE(MatchRecordKeys(f.get(), s + "S", s2, n, o));
}

}  // namespace
