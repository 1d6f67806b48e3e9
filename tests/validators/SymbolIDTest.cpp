/*
 * Checks symbol conversion between ZR and trade IDs, both through the ConvertID wrappers and
 * through the VX table functions beneath them. They all work on one shared table: VXSetIDTable
 * swaps in a whole new set of rows and VXResetIDTable brings back the defaults. A test that sets
 * rows therefore affects later ones unless the table is reset, which the fixture does after each
 * of its tests. The concurrency test runs outside the fixture and resets the table itself.
 */
#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/SymbolID.h"
#include "platform/zererez/ZERerez.h"

namespace {

class SymbolID : public ::testing::Test {
protected:
    // Runs even when a fatal ASSERT ends the test early, so custom rows cannot leak into the next
    // test.
    void TearDown() override { VXResetIDTable(); }
};

TEST_F(SymbolID, DefaultTablePerMarket) {
    struct Case {
        const char* zr;
        const char* trade;
    } toTrade[] = {{"2330.TW", "2330"}, {"TXF202401.TF", "TXFA4"}, {"TXO17000A4.TF", "TXO17000A4"},
                   {"00700.HK", "HK00700"}, {"AAPL.US", "US.AAPL"}};
    for (const Case& c : toTrade) {
        // Starts with a wrong value, so a call that reports success without writing its result
        // fails the comparison.
        CString out("stale");
        EXPECT_TRUE(ConvertID_ZRToTrade(c.zr, out)) << c.zr;
        EXPECT_STREQ(out, c.trade) << c.zr;
    }
    EXPECT_STREQ(ConvertID_TradeToZR_Stock("2330"), "2330.TW");
    EXPECT_STREQ(ConvertID_TradeToZR_StockAlt("2330"), "2330.TWS");
    EXPECT_STREQ(ConvertID_TradeToZR_Future("TXFA4"), "TXF202401.TF");
    EXPECT_STREQ(ConvertID_TradeToZR_Foreign("HK00700"), "00700.HK");
    // The market decides: a stock ID is not a futures ID.
    EXPECT_STREQ(ConvertID_TradeToZR_Future("2330"), "2330");
}

TEST_F(SymbolID, UnknownAndEmptySymbolsComeBackUnchanged) {
    CString out("stale");
    // A miss returns false but still overwrites the output with the input, so "stale" must not
    // survive.
    EXPECT_FALSE(ConvertID_ZRToTrade("9999.TW", out));
    EXPECT_STREQ(out, "9999.TW");
    EXPECT_FALSE(ConvertID_ZRToTrade("", out));
    EXPECT_STREQ(out, "");
    EXPECT_STREQ(ConvertID_TradeToZR_Stock("9999"), "9999");
    EXPECT_STREQ(ConvertID_TradeToZR_Foreign(""), "");
    CString same("2330.TW");
    EXPECT_TRUE(ConvertID_ZRToTrade(same, same));  // out may be the input itself
    EXPECT_STREQ(same, "2330");
}

TEST_F(SymbolID, EachWrapperPassesItsMarket) {
    // The four rows share one trade ID, so only the market each wrapper passes can pick the right
    // ZR ID.
    const VXIDEntry rows[] = {
        {-1, "ID.FOREIGN", "ID"}, {1, "ID.STOCK", "ID"}, {2, "ID.STOCKALT", "ID"}, {3, "ID.FUTURE", "ID"}};
    ASSERT_TRUE(VXSetIDTable(rows, 4));
    EXPECT_STREQ(ConvertID_TradeToZR_Foreign("ID"), "ID.FOREIGN");
    EXPECT_STREQ(ConvertID_TradeToZR_Stock("ID"), "ID.STOCK");
    EXPECT_STREQ(ConvertID_TradeToZR_StockAlt("ID"), "ID.STOCKALT");
    EXPECT_STREQ(ConvertID_TradeToZR_Future("ID"), "ID.FUTURE");
    CString out;
    EXPECT_TRUE(ConvertID_ZRToTrade("ID.STOCKALT", out));
    EXPECT_STREQ(out, "ID");
    EXPECT_STREQ(ConvertID_TradeToZR_Stock("2330"), "2330");  // the default table is gone
}

TEST_F(SymbolID, NineteenCharactersAreTheLimit) {
    // Nineteen characters and the terminator exactly fill the 20-byte buffer.
    const std::string zr19 = "ABCDEFGHIJKLMNOPQRS", trade19 = "abcdefghijklmnopqrs";
    const VXIDEntry rows[] = {{1, zr19.c_str(), trade19.c_str()}};
    ASSERT_TRUE(VXSetIDTable(rows, 1));
    CString out;
    EXPECT_TRUE(ConvertID_ZRToTrade(zr19.c_str(), out));
    EXPECT_STREQ(out, trade19.c_str());
    EXPECT_STREQ(ConvertID_TradeToZR_Stock(trade19.c_str()), zr19.c_str());

    // A row that would not fit the 20-byte buffer is refused with its whole set.
    const std::string twenty = zr19 + "T";
    // The first row is valid on purpose: if rows were applied one by one, the old table would be
    // lost before the second was refused.
    const VXIDEntry tooLong[] = {{1, "OK.TW", "OK"}, {1, twenty.c_str(), "X"}};
    EXPECT_FALSE(VXSetIDTable(tooLong, 2));
    EXPECT_STREQ(ConvertID_TradeToZR_Stock(trade19.c_str()), zr19.c_str());
    const VXIDEntry badMarket[] = {{4, "A", "B"}};
    EXPECT_FALSE(VXSetIDTable(badMarket, 1));
    const VXIDEntry empty[] = {{1, "", "B"}};
    EXPECT_FALSE(VXSetIDTable(empty, 1));
}

TEST_F(SymbolID, LibraryNeverWritesPastItsBuffer) {
    // The four extra bytes are guards that must keep their '#'.
    char buf[VX_ID_BUFFER + 4];
    memset(buf, '#', sizeof buf);
    const VXIDEntry rows[] = {{3, "ABCDEFGHIJKLMNOPQRS", "T"}};
    ASSERT_TRUE(VXSetIDTable(rows, 1));
    ASSERT_TRUE(VXGetZRID(3, "T", buf));
    EXPECT_EQ(buf[19], '\0');
    for (size_t i = VX_ID_BUFFER; i < sizeof buf; ++i) EXPECT_EQ(buf[i], '#');
    memset(buf, '#', sizeof buf);
    // Unlike the wrappers, the table function leaves the buffer alone on a miss.
    EXPECT_FALSE(VXGetTradeID("unknown", buf));
    EXPECT_EQ(buf[0], '#');
    EXPECT_FALSE(VXGetTradeID(nullptr, buf));
    EXPECT_FALSE(VXGetZRID(3, "T", nullptr));
}

TEST(SymbolIDConcurrency, LookupsWhileTheTableChanges) {
    const VXIDEntry a[] = {{1, "2330.A", "2330"}};
    const VXIDEntry b[] = {{1, "2330.B", "2330"}};
    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t) {
        readers.emplace_back([&] {
            while (!stop.load()) {
                CString zr = ConvertID_TradeToZR_Stock("2330");
                // The default "2330.TW" is valid too, as a reader may run before the first
                // VXSetIDTable.
                if (zr != "2330.A" && zr != "2330.B" && zr != "2330.TW") ++bad;
                CString trade;
                ConvertID_ZRToTrade(zr, trade);
                if (trade != "2330" && trade != zr) ++bad;  // the row may have changed between the calls
            }
        });
    }
    for (int i = 0; i < 2000; ++i) VXSetIDTable((i % 2) ? a : b, 1);
    // Must precede the joins, since the readers loop until they see it.
    stop = true;
    for (auto& t : readers) t.join();
    VXResetIDTable();
    EXPECT_EQ(bad.load(), 0);
}

}  // namespace
