// The withdrawal query against its history: the same answer values land in
// the same members, the history's renumbered fields included, and the
// history's extra text sits between them.
#include <string>
#include <vector>

#include "futures_results2/FuturesKit.h"

namespace qvfut2 {
namespace {

class FuturesWithdrawals : public FuturesTest {};

TEST_F(FuturesWithdrawals, TheHistoryIsTheWithdrawalWithItsExtraTextAndRenumberedFields) {
    // The withdrawal's F14 .. F19 are the history's F16, F17, F15, F18, F19, F20.
    const int renumbered[][2] = {{14, 16}, {15, 17}, {16, 15}, {17, 18}, {18, 19}, {19, 20}};
    std::map<int, std::string> w, h;
    for (int i = 0; i < 20; ++i) w[i] = "w" + std::to_string(i);
    w[1] = "12ab";  // strtol: the leading digits
    w[13] = "-2";   // not 0
    w[16] = "77";
    w[17] = "1";    // exactly 1
    for (int i = 0; i < 14; ++i) h[i] = w[i];
    for (const auto& p : renumbered) h[p[1]] = w[p[0]];
    h[14] = "extra";
    auto attrs = [](const std::map<int, std::string>& m) {
        std::string s;
        for (const auto& [k, v] : m) s += " F" + std::to_string(k) + "='" + v + "'";
        return s;
    };
    const std::vector<char> wr = First(QVPResult_TFXQueryWithdraw, Result(9, Answer({attrs(w)})));
    const std::vector<char> hr = First(QVPResult_TFXQueryHisWithdraw, Result(28, Answer({attrs(h)})));
    ASSERT_EQ(wr.size(), 576u);
    ASSERT_EQ(hr.size(), 832u);
    EXPECT_EQ(std::string(wr.data(), 0x076), std::string(hr.data(), 0x076));
    EXPECT_EQ(std::string(wr.data() + 0x076, 0x240 - 0x076), std::string(hr.data() + 0x176, 0x340 - 0x176));
    EXPECT_EQ(TextAt(hr.data(), 0x076, 256), "extra");
    EXPECT_TRUE(ZeroFrom(hr.data(), 0x076 + 5, 0x176));
    // The values the two read alike.
    EXPECT_EQ(IntAt(wr.data(), 0x020), 12);
    EXPECT_EQ(IntAt(wr.data(), 0x0FC), 1);
    EXPECT_EQ(TextAt(wr.data(), 0x100, 4), "w14");
    EXPECT_EQ(IntAt(wr.data(), 0x124), 77);
    EXPECT_EQ(IntAt(wr.data(), 0x128), 1);
}

TEST_F(FuturesWithdrawals, FlagsNumbersAndTheThreeByteText) {
    const struct {
        int field;
        const char* text;
        size_t off;  // of the withdrawal record
        int value;   // the int there, or -1 for the three-byte text
        const char* shown;
    } cases[] = {
        {1, "x", 0x020, 0, nullptr},     {1, "-5", 0x020, -5, nullptr}, {13, "2", 0x0FC, 1, nullptr},
        {13, "0", 0x0FC, 0, nullptr},    {13, "x", 0x0FC, 0, nullptr},  {17, "2", 0x128, 0, nullptr},
        {17, "0", 0x128, 0, nullptr},    {17, "1", 0x128, 1, nullptr},  {14, "ABCDE", 0x100, -1, "ABC"},
        {14, "", 0x100, -1, ""},
    };
    const ListCase& c = Case("CResultTFXQueryWithdraw");
    for (const auto& k : cases) {
        SCOPED_TRACE("F" + std::to_string(k.field) + " '" + k.text + "'");
        const std::vector<char> rec = c.first(Result(c.sub, Answer({c.Record({{k.field, k.text}})})));
        ASSERT_FALSE(rec.empty());
        if (k.shown) {
            const std::string shown = std::string(k.shown) + std::string(4 - strlen(k.shown), '\0');
            EXPECT_EQ(std::string(rec.data() + k.off, 4), shown);
        } else {
            EXPECT_EQ(IntAt(rec.data(), k.off), k.value);
        }
    }
}

}  // namespace
}  // namespace qvfut2
