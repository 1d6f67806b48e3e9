// Complete sign strings for every form and mode from given parameters.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/signstrings/SignTestKit.h"

namespace {

// A std::string rather than a plain pointer, so that literals can be joined to it with +.
std::string D() { return kIdentDigest; }

// One conversion and its expected outcome. Positions left at their "pN" filler show up in the
// expected text, which tells from which P position each field was taken.
struct FormCase {
    const char* name;
    int mode, cmd, subCmd;
    std::vector<CString> p, ex;
    // When false, a null account is passed; a form then either takes the trade ID from P0 or gives
    // FALSE.
    bool withAccount;
    const char* creator;
    BOOL ok;
    std::string text;  // "unchanged" when the form gives FALSE
};

// Runs form tables against a fake context and a fixed account. GoogleTest builds a new fixture for
// each test, so a test may change ctx without affecting the others.
class SignForms : public ::testing::Test {
protected:
    FakeSignContext ctx;
    // Contract years such as the 202401 in the mode 1 strings hold only while the clock is pinned;
    // its destructor restores the clock after each test.
    Clock2024 clock;
    // Its trade ID "9A95-0012345" is split at the dash, so most forms show "9A95" and "0012345" as
    // separate fields or only the second part.
    QVP_ACCOUNT_INFO account = Account();

    void Run(const std::vector<FormCase>& cases) {
        for (const FormCase& c : cases) {
            ConvertOutcome r =
                RunConvert(&ctx, c.mode, c.cmd, c.subCmd, c.p, c.ex, c.withAccount ? &account : nullptr, c.creator);
            EXPECT_EQ(r.ok, c.ok) << c.name;
            // RunConvert fills the output with "unchanged" before converting, so this also proves
            // that a form giving FALSE leaves the caller's text alone.
            EXPECT_EQ(r.text, c.ok ? c.text : std::string("unchanged")) << c.name;
        }
    }
};

TEST_F(SignForms, Mode3CommaForms) {
    // P6 is the condition. "0" drops the field altogether, "2" writes D, and "7", which has no
    // code, still writes its comma and leaves the field empty.
    auto stockNew = [](const char* p6) { return Ps(8, {{3, "1"}, {4, "2330"}, {5, "1000"}, {6, p6}, {7, "5"}}); };
    // A sign comes before the price type letter, and a negative price keeps its own minus as well:
    // type 0 with -12.5 gives "-L-12.5", with 12.5 "+L12.5". A type without a letter leaves just
    // the sign and the price, as in "+1".
    auto futNew = [](const char* pt, const char* price) {
        return Ps(7, {{2, "TXFA4"}, {3, "1"}, {4, pt}, {5, price}, {6, "2"}});
    };
    // The three numbers after the name are mode, cmd and subCmd. Where the account is left out,
    // the trade ID comes from P0, and one without a dash leaves the first part empty.
    Run({
        {"stock new", 3, 2, 1, stockNew("0"), {}, true, "c", TRUE, "I,9A95,0012345,2330,B,1000,5"},
        {"stock new with condition", 3, 2, 1, stockNew("2"), {}, true, "c", TRUE, "I,9A95,0012345,2330,B,1000,D,5"},
        {"stock new, condition without code", 3, 2, 1, stockNew("7"), {}, true, "c", TRUE,
         "I,9A95,0012345,2330,B,1000,,5"},
        {"stock new, trade ID from P0", 3, 2, 1, Ps(8, {{0, "F001-777"}, {3, "2"}, {6, "0"}}), {}, false, "c", TRUE,
         "I,F001,777,p4,S,p5,p7"},
        {"trade ID without dash", 3, 2, 1, Ps(8, {{0, "777"}, {3, "2"}, {6, "0"}}), {}, false, "c", TRUE,
         "I,,777,p4,S,p5,p7"},
        {"stock modify", 3, 2, 2, Ps(14, {{7, "2"}}), {}, true, "c", TRUE, "C,9A95,0012345,p6,S,p8,p13,p5"},
        {"futures new, negative price", 3, 4, 1, futNew("0", "-12.5"), {}, true, "c", TRUE,
         "01,9A95,0012345,TXFA4,B,2,-L-12.5"},
        {"futures new, positive price", 3, 4, 1, futNew("0", "12.5"), {}, true, "c", TRUE,
         "01,9A95,0012345,TXFA4,B,2,+L12.5"},
        {"futures new, market price 0", 3, 4, 1, futNew("4", "0"), {}, true, "c", TRUE,
         "01,9A95,0012345,TXFA4,B,2,+M0"},
        {"futures new, price type without letter", 3, 4, 1, futNew("5", "1"), {}, true, "c", TRUE,
         "01,9A95,0012345,TXFA4,B,2,+1"},
        {"futures modify", 3, 4, 2, Ps(16), {}, true, "c", TRUE, "02,9A95,0012345,p14,p15,p4,p3"},
        {"futures modify price", 3, 4, 48, Ps(16), {}, true, "c", TRUE, "06,9A95,0012345,p14,p15,p4,p3"},
    });
}

// Stock or futures is decided by an extra value: Ex3 for a new order, where 1 and 2 mean stock and
// 8 and 10 futures, and Ex0 for a delete, where 0 means stock and 5 futures.
TEST_F(SignForms, Mode3CrossMarketItems) {
    // The side, symbol and quantity sit one position higher than in the single stock order, since
    // an item carries its own trade ID in P0.
    std::vector<CString> stockItem = Ps(9, {{0, "9A95-0012345"}, {4, "2"}, {5, "2330"}, {6, "1000"}, {7, "1"}, {8, "5"}});
    std::vector<CString> futItem = Ps(8, {{0, "F001-777"}, {3, "TXFA4"}, {4, "1"}, {5, "24"}, {6, "-3"}, {7, "4"}});
    Run({
        {"multi-order stock item", 3, 6, 1, stockItem, List({"", "", "", "2"}), false, "c", TRUE,
         "I,9A95,0012345,2330,S,1000,U,5"},
        {"multi-order stock item, condition 0", 3, 6, 1,
         Ps(9, {{0, "9A95-1"}, {4, "1"}, {7, "0"}}), List({"", "", "", "1"}), false, "c", TRUE, "I,9A95,1,p5,B,p6,p8"},
        {"multi-order futures item", 3, 6, 1, futItem, List({"", "", "", "10"}), false, "c", TRUE,
         "01,F001,777,TXFA4,B,4,-P-3"},
        {"multi-order kind 8 is futures", 3, 6, 1, futItem, List({"", "", "", "8"}), false, "c", TRUE,
         "01,F001,777,TXFA4,B,4,-P-3"},
        {"delete futures item", 3, 6, 2, Ps(17, {{0, "F001-777"}}), List({"5"}), false, "c", TRUE,
         "03,F001,777,p15,p16,p4"},
        {"delete stock item", 3, 6, 2, Ps(15, {{0, "F001-777"}, {8, "3"}}), List({"0"}), false, "c", TRUE,
         "D,F001,777,p7,MB,p9,p14,p6"},
    });
}

// The withdraw forms need the account because they write its user ID, which the P list does not
// supply, and they keep the trade ID whole. The combination order can do without: it splits P0
// into A and B and then writes P0 again as "A-B".
TEST_F(SignForms, Mode3PlusForms) {
    Run({
        {"purchase order", 3, 3, 3, Ps(3), {}, true, "c", TRUE, "9A95+0012345+p1+p2+p0"},
        {"purchase order needs the account", 3, 3, 3, Ps(3), {}, false, "c", FALSE, ""},
        {"futures withdraw", 3, 4, 13, Ps(2), {}, true, "c", TRUE, "U123+9A95-0012345+p0+p1"},
        {"futures withdraw needs the account", 3, 4, 13, Ps(2), {}, false, "c", FALSE, ""},
        {"withdraw cancel", 3, 4, 14, Ps(3), {}, true, "c", TRUE, "U123+9A95-0012345+p1+p2"},
        {"combination order", 3, 4, 50, Ps(2), {}, true, "c", TRUE, "F_VAMIOPTAS+9A95+0012345+p0+p1"},
        {"combination order from P0", 3, 4, 50, Ps(2, {{0, "A-B"}}), {}, false, "c", TRUE, "F_VAMIOPTAS+A+B+A-B+p1"},
        {"closed position", 3, 4, 54, Ps(2), {}, true, "c", TRUE, "F_VAMISEPA1+9A95+0012345+p1"},
    });
}

TEST_F(SignForms, Mode2SemicolonForms) {
    // Distinct values make the reordering visible: a new order writes them as e3, e0, e2, e1 after
    // the creator.
    std::vector<CString> ex = List({"e0", "e1", "e2", "e3"});
    // In a foreign change P1 decides first: 0 writes "2" and 1 writes "1". With any other number
    // in P1 the same rule is applied to P0, so {"1", "7"} gives "1", and {"5", "7"} has no answer
    // and gives FALSE.
    Run({
        {"foreign new", 2, 5, 1, {}, ex, false, "creator1", TRUE, "creator1;e3;e0;e2;e1"},
        {"cross-market foreign new", 2, 6, 3, {}, ex, true, "creator1", TRUE, "creator1;e3;e0;e2;e1"},
        {"foreign change, P1 0", 2, 5, 2, List({"1", "0"}), ex, false, "creator1", TRUE, "2;creator1;e2;e0;;e1"},
        {"foreign change, P1 1", 2, 5, 2, List({"0", "1"}), ex, false, "creator1", TRUE, "1;creator1;e2;e0;;e1"},
        {"foreign change, P0 decides", 2, 6, 4, List({"1", "7"}), ex, false, "creator1", TRUE,
         "1;creator1;e2;e0;;e1"},
        {"foreign change, P0 0", 2, 5, 2, List({"0", ""}), ex, false, "creator1", TRUE, "2;creator1;e2;e0;;e1"},
        {"foreign change, kind unknown", 2, 5, 2, List({"5", "7"}), ex, false, "creator1", FALSE, ""},
        {"foreign change, empty creator", 2, 5, 2, List({"1", "0"}), ex, false, "", TRUE, "2;;e2;e0;;e1"},
    });
}

TEST_F(SignForms, Mode1FuturesNewBars) {
    // An empty P9 means there is no second leg. P7 sets two fields at once: "4" gives Y and 2, "1"
    // gives N and 1.
    auto single = [](const char* p7) {
        return Ps(11, {{2, "TXO17000A4"}, {3, "1"}, {4, "0"}, {5, "95"}, {6, "2"}, {7, p7}, {8, "P8v"}, {9, ""}});
    };
    // The second leg's symbol is in P9 and its side in P10. TXO17000M5 is a January put of 2025,
    // so it adds 25, 202501, S, 17000 and P after the first leg.
    auto spread = Ps(11, {{2, "TXO17000A4"}, {3, "1"}, {4, "4"}, {5, "95"}, {6, "2"}, {7, "1"}, {8, "P8v"},
                          {9, "TXO17000M5"}, {10, "2"}});
    // Ex1 and Ex2 are the keys under which the fake context keeps the unit sizes, 50 and 25, of
    // the two legs. Ex0 goes to the end of the string.
    std::vector<CString> ex = List({"e0", "TXO", "TXO2"});
    const std::string tailIP = "|f|10.1.2.3|" + D();
    Run({
        {"single leg, P7 4", 1, 4, 1, single("4"), ex, true, "creator1", TRUE,
         "|0012345|Y|50|202401|2|95|B|L|2|17000|C|P8v" + tailIP + "|creator1|e0|"},
        {"single leg, P7 1", 1, 4, 1, single("1"), ex, true, "creator1", TRUE,
         "|0012345|N|50|202401|2|95|B|L|1|17000|C|P8v" + tailIP + "|creator1|e0|"},
        {"two legs", 1, 4, 1, spread, ex, true, "creator1", TRUE,
         "|0012345|N|50|202401|2|95|B|M|1|17000|C|25|202501|S|17000|P|P8v" + tailIP + "|creator1|e0|"},
        {"empty creator", 1, 4, 1, single("1"), ex, true, "", TRUE,
         "|0012345|N|50|202401|2|95|B|L|1|17000|C|P8v" + tailIP + "||e0|"},
        {"needs the account", 1, 4, 1, single("1"), ex, false, "creator1", FALSE, ""},
    });
    // Cross-market item: trade ID from P0, every P position one higher.
    std::vector<CString> item = Ps(12, {{0, "F001-777"}, {3, "TXO17000A4"}, {4, "2"}, {5, "24"}, {6, "95"},
                                        {7, "3"}, {8, "4"}, {9, "P9v"}, {10, ""}});
    // Its trade ID comes from P0, "F001-777", of which only the part after the dash is written.
    Run({{"cross-market item", 1, 6, 1, item, ex, false, "creator1", TRUE,
          "|777|Y|50|202401|3|95|S|P|2|17000|C|P9v" + tailIP + "|creator1|e0|"}});
}

TEST_F(SignForms, Mode1FuturesNewNeedsTheUnitSizes) {
    // The fake's OpenLotSizes now answers FALSE, which has to stop the form before it writes
    // anything.
    ctx.hasLotSizes = false;
    auto p = Ps(11, {{2, "TXO17000A4"}, {9, ""}});
    ConvertOutcome r = RunConvert(&ctx, 1, 4, 1, p, List({"e0", "TXO", "TXO2"}), &account);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.text, "unchanged");
    // The same refusal on the cross-market path, which needs no account, so the unit sizes are the
    // reason left for FALSE.
    r = RunConvert(&ctx, 1, 6, 1, Ps(12, {{3, "TXO17000A4"}, {10, ""}}), List({"e0", "TXO"}), nullptr);
    EXPECT_FALSE(r.ok);
    // Without a context there is no source for the unit sizes at all.
    r = RunConvert(nullptr, 1, 4, 1, p, List({"e0", "TXO", "TXO2"}), &account);
    EXPECT_FALSE(r.ok);
}

TEST_F(SignForms, Mode1OtherBarForms) {
    const std::string ipD = "|f|10.1.2.3|" + D() + "|creator1";
    // The flag picks the order key position and the closing word: in a modify, P8 "1" takes P2 and
    // YES, "0" takes P3 and NO. Only kinds 5 and 6 write the word in these rows; 7 and 10 end
    // after the creator. Modify price leaves out the digest and turns its kind in P11 into 1 for
    // "4", 2 for "0" and an empty field for "7".
    Run({
        {"modify, flag 1, kind 5", 1, 4, 2, Ps(9, {{8, "1"}}), List({"", "", "5"}), true, "creator1", TRUE,
         "|0012345|p2|p4|C" + ipD + "|YES|"},
        {"modify, flag 0, kind 6", 1, 4, 2, Ps(9, {{8, "0"}}), List({"", "", "6"}), true, "creator1", TRUE,
         "|0012345|p3|p4|C" + ipD + "|NO|"},
        {"modify, kind 7 has no YES/NO", 1, 4, 2, Ps(9, {{8, "1"}}), List({"", "", "7"}), true, "creator1", TRUE,
         "|0012345|p2|p4|C" + ipD + "|"},
        {"modify needs the account", 1, 4, 2, Ps(9), List({"", "", "7"}), false, "creator1", FALSE, ""},
        {"multi-modify", 1, 4, 11, Ps(6, {{0, "9A95-0012345"}, {5, "1"}}), List({"5"}), false, "creator1", TRUE,
         "|0012345|p2|0|D" + ipD + "|YES|"},
        {"multi-modify, flag 0", 1, 4, 11, Ps(6, {{0, "9A95-0012345"}, {5, "0"}}), List({"6"}), true, "creator1",
         TRUE, "|0012345|p3|0|D" + ipD + "|NO|"},
        {"cross-market delete", 1, 6, 2, Ps(10, {{0, "F001-777"}, {9, "1"}}), List({"10"}), false, "creator1", TRUE,
         "|777|p3|0|D" + ipD + "|"},
        {"cross-market delete, flag 0", 1, 6, 2, Ps(10, {{0, "F001-777"}, {9, "0"}}), List({"5"}), false,
         "creator1", TRUE, "|777|p4|0|D" + ipD + "|NO|"},
        {"withdraw", 1, 4, 13, Ps(3), {}, true, "creator1", TRUE, "|0012345|p0|p1|p2" + ipD + "|"},
        {"withdraw needs the account", 1, 4, 13, Ps(3), {}, false, "creator1", FALSE, ""},
        {"modify price, kind 4", 1, 4, 48, Ps(14, {{8, "1"}, {11, "4"}}), {}, true, "creator1", TRUE,
         "|0012345|p2|p12|1|p13|f|10.1.2.3|creator1|"},
        {"modify price, kind 0", 1, 4, 48, Ps(14, {{8, "0"}, {11, "0"}}), {}, true, "creator1", TRUE,
         "|0012345|p3|p12|2|p13|f|10.1.2.3|creator1|"},
        {"modify price, other kind", 1, 4, 48, Ps(14, {{8, "0"}, {11, "7"}}), {}, true, "creator1", TRUE,
         "|0012345|p3|p12||p13|f|10.1.2.3|creator1|"},
    });
}

// Lists and account are supplied here, so the refusal comes from the mode and command pair and not
// from a missing value.
TEST_F(SignForms, PairsWithoutAForm) {
    Run({
        {"mode 0", 0, 2, 1, Ps(8), {}, true, "c", FALSE, ""},
        {"mode 4", 4, 2, 1, Ps(8), {}, true, "c", FALSE, ""},
        {"mode 2, stock", 2, 2, 1, Ps(8), {}, true, "c", FALSE, ""},
        {"mode 3, foreign stock", 3, 5, 1, Ps(8), List({"a", "b", "c", "d"}), true, "c", FALSE, ""},
        {"mode 1, stock", 1, 2, 1, Ps(8), {}, true, "c", FALSE, ""},
        {"mode 3, unknown futures pair", 3, 4, 3, Ps(20), {}, true, "c", FALSE, ""},
    });
    // Run compares only the result and the text, so the reason for the refusal is checked
    // separately.
    ConvertOutcome r = RunConvert(&ctx, 2, 2, 1, Ps(8), {}, &account);
    EXPECT_EQ(r.error, CParamConverter::NoForm);
}

// A position past the end of a list throws instead of giving FALSE, so callers have to expect
// both. A list of 7 ends at P6, for example, and the stock order also reads P7.
TEST_F(SignForms, MissingPositionsStopTheConversion) {
    struct Case {
        const char* name;
        int mode, cmd, subCmd;
        std::vector<CString> p, ex;
    } cases[] = {
        {"P7 of a list of 7", 3, 2, 1, Ps(7), {}},
        {"P15 of a list of 10", 3, 4, 2, Ps(10), {}},
        {"Ex3 of the cross-market item", 3, 6, 1, Ps(9), List({"1"})},
        {"P1 of the foreign change", 2, 5, 2, List({"0"}), List({"a", "b", "c"})},
        {"Ex3 of the foreign new", 2, 5, 1, {}, List({"a", "b", "c"})},
        {"one-character symbol", 1, 4, 1, Ps(11, {{2, "A"}, {9, ""}}), List({"e0", "TXO"})},
    };
    for (const Case& c : cases) {
        // Set up by hand instead of through RunConvert, because the output string has to be still
        // in reach after the exception.
        CParamConverter conv;
        conv.SetSignContext(&ctx);
        conv.SetMode(c.mode);
        conv.LoadValues(c.p, c.ex);
        CString out("unchanged");
        EXPECT_THROW(conv.Convert(c.cmd, c.subCmd, "creator1", &out, &account), CSignIndexError) << c.name;
        EXPECT_STREQ(out, "unchanged") << c.name;
    }
}

}  // namespace
