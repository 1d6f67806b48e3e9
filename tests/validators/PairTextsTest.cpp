/*
 * Checks the text forms of number pairs, colon fields, split lists and single characters. The
 * price tests run under a decimal-comma locale to show that the point is used regardless. In the
 * parsing cases empty pieces are dropped, and the number of pieces left decides whether the text
 * is accepted.
 */
#include <clocale>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/PairTexts.h"
#include "core/model/TextSplit.h"

namespace {

PricePairItem Price(int n, double d) { return PricePairItem{1, n, d}; }
// Its values are non-zero so that they would show in the output if an item with bUse 0 were
// written.
const PricePairItem kUnused = {0, 7, 7.7};

std::vector<std::string> Texts(const std::vector<CString>& v) {
    std::vector<std::string> out;
    for (const CString& s : v) out.emplace_back(s.GetString());
    return out;
}

// Numbers are written and read in the C locale whatever the host has set.
class CommaLocale {
public:
    CommaLocale() { m_ok = setlocale(LC_ALL, "de_DE.utf8") != nullptr; }
    ~CommaLocale() { setlocale(LC_ALL, "C"); }
    bool ok() const { return m_ok; }

private:
    bool m_ok;
};

// Mode 0 writes two decimals and mode 1 three; the other modes tried give an empty text. The
// semicolon appears only when both items are in use. Rounding follows the binary value: 0.125 is
// an exact tie and goes to the even 0.12, while 2.675 is stored slightly lower and gives 2.67.
TEST(PairTexts, FormatPricePair) {
    struct Case {
        PricePairItem a, b;
        int mode;
        const char* expected;
    } cases[] = {
        {Price(5, 10.5), kUnused, 0, "5|10.50"},
        {Price(5, 10.5), Price(3, 9.87), 1, "5|10.500;3|9.870"},
        {Price(5, 10.5), Price(3, 9.87), 0, "5|10.50;3|9.87"},
        {kUnused, Price(3, 9.87), 0, "3|9.87"},
        {kUnused, kUnused, 0, ""},
        {Price(5, 10.5), Price(3, 9.87), 2, ""},
        {Price(5, 10.5), kUnused, -1, ""},
        {Price(-3, -1.005), kUnused, 0, "-3|-1.00"},   // -1.005 is just above -1.005 in binary
        {Price(-3, -1.005), kUnused, 1, "-3|-1.005"},
        {Price(0, -0.004), kUnused, 0, "0|-0.00"},
        {Price(1, 0.125), Price(2, 2.675), 0, "1|0.12;2|2.67"},
        {PricePairItem{-1, 4, 0.5}, kUnused, 1, "4|0.500"},  // any non-zero bUse is in use
    };
    CommaLocale comma;
    for (const Case& c : cases) EXPECT_STREQ(FormatPricePair(c.a, c.b, c.mode), c.expected) << c.expected;
}

TEST(PairTexts, FormatIntPair) {
    EXPECT_STREQ(FormatIntPair(IntPairItem{0, 1, 2}), "");
    EXPECT_STREQ(FormatIntPair(IntPairItem{1, 3, -4}), "3|-4");
    EXPECT_STREQ(FormatIntPair(IntPairItem{5, 0, 0}), "0|0");
}

// One or two pieces are accepted, and three leave both items unused. A piece counts as used even
// when its numbers can't be read, so "x|y" gives bUse 1 with zeros.
TEST(PairTexts, ParsePricePairs) {
    struct Case {
        const char* text;
        PricePairItem first, second;
    } cases[] = {
        {"5|10.5;3|9.87", {1, 5, 10.5}, {1, 3, 9.87}},
        {"5|10.5", {1, 5, 10.5}, {0, 0, 0}},
        {"-2|-0.75;", {1, -2, -0.75}, {0, 0, 0}},
        {"1|1;2|2;3|3", {0, 0, 0}, {0, 0, 0}},
        {"", {0, 0, 0}, {0, 0, 0}},
        {";;", {0, 0, 0}, {0, 0, 0}},
        {"5;3|1.5", {1, 5, 0}, {1, 3, 1.5}},   // a piece without its price reads 0
        {" 7|1e2", {1, 7, 100}, {0, 0, 0}},
        {"x|y", {1, 0, 0}, {0, 0, 0}},
    };
    // With a decimal comma in force, a locale-dependent reader would stop at the point and take
    // 10.5 as 10.
    CommaLocale comma;
    for (const Case& c : cases) {
        PricePairBlock b = ParsePricePairs(c.text);
        EXPECT_EQ(b.first.bUse, c.first.bUse) << c.text;
        EXPECT_EQ(b.first.nValue, c.first.nValue) << c.text;
        EXPECT_DOUBLE_EQ(b.first.dValue, c.first.dValue) << c.text;
        EXPECT_EQ(b.second.bUse, c.second.bUse) << c.text;
        EXPECT_EQ(b.second.nValue, c.second.nValue) << c.text;
        EXPECT_DOUBLE_EQ(b.second.dValue, c.second.dValue) << c.text;
    }
}

TEST(PairTexts, ParseIntPairAndColonField) {
    struct IntCase {
        const char* text;
        int bUse, a, b;
    } ints[] = {
        {"3|4", 1, 3, 4}, {"-3|+4", 1, -3, 4}, {"|3||4|", 1, 3, 4}, {"3|4|5", 0, 0, 0}, {"3", 0, 0, 0}, {"", 0, 0, 0},
        {"a|b", 1, 0, 0},
    };
    for (const IntCase& c : ints) {
        IntPairItem p = ParseIntPair(c.text);
        EXPECT_EQ(p.bUse, c.bUse) << c.text;
        EXPECT_EQ(p.nValue1, c.a) << c.text;
        EXPECT_EQ(p.nValue2, c.b) << c.text;
    }
    // The three pieces are joined as text before the number is read: 09:30:15 becomes 093015 and
    // so 93015, while 12:3x:45 becomes 123x45, which reads as 123.
    struct ColonCase {
        const char* text;
        long expected;
    } colons[] = {
        {"09:30:15", 93015}, {"9:30", 0}, {"09::30:15", 93015}, {":09:30:15:", 93015}, {"1:2:3:4", 0},
        {"::", 0}, {"00:00:07", 7}, {"ab:cd:ef", 0}, {"12:3x:45", 123},
    };
    for (const ColonCase& c : colons) EXPECT_EQ(ParseColonField(c.text), c.expected) << c.text;
}

TEST(PairTexts, SplitStringAndNumbers) {
    struct Case {
        const char* text;
        char sep;
        std::vector<std::string> pieces;
    } cases[] = {
        {"", ',', {}},
        {",,,", ',', {}},
        {",a,,b,", ',', {"a", "b"}},
        {"abc", ',', {"abc"}},
        {"a b  c", ' ', {"a", "b", "c"}},
        {"a|b", ',', {"a|b"}},
    };
    for (const Case& c : cases) {
        // The old element must be gone afterwards, since the splitter replaces the contents and
        // does not append.
        std::vector<CString> pieces = {CString("left over")};
        SplitString(c.text, pieces, c.sep);
        EXPECT_EQ(Texts(pieces), c.pieces) << c.text;
    }
    std::vector<uint32_t> numbers = {42};
    SplitNumbers("1,2,,3,", numbers, ',');
    EXPECT_EQ(numbers, (std::vector<uint32_t>{1, 2, 3}));
    // -1 wraps to 4294967295 in 32 unsigned bits, x reads as 0, and 7z reads up to the z.
    SplitNumbers("-1;x;7z", numbers, ';');
    EXPECT_EQ(numbers, (std::vector<uint32_t>{4294967295u, 0, 7}));
    SplitNumbers(";;", numbers, ';');
    EXPECT_TRUE(numbers.empty());
}

// Letters and digits are written as themselves, the other characters as their signed code: 0xB0 is
// 176 - 256 = -80.
TEST(PairTexts, CharOrNumber) {
    struct Out {
        char c;
        const char* text;
    } outs[] = {{'A', "A"}, {'z', "z"}, {'7', "7"}, {' ', "32"}, {'-', "45"}, {(char)0xB0, "-80"}, {(char)0x7F, "127"},
                {'\0', "0"}};
    for (const Out& o : outs) EXPECT_STREQ(FormatCharOrNumber(o.c), o.text) << o.text;
    // A lone character stands for itself, so "7" gives the digit and not code 7. Longer text is
    // read as a number and cut to one byte: 321 - 256 = 65, the letter A. Blanks around the text
    // are dropped first.
    struct In {
        const char* text;
        char c;
    } ins[] = {{"65", 'A'}, {"7", '7'}, {"321", 'A'}, {" x ", 'x'}, {"", '\0'}, {"abc", '\0'}, {" -80 ", (char)0xB0},
               {"\t66\n", 'B'}};
    for (const In& i : ins) EXPECT_EQ(ParseCharOrNumber(i.text), i.c) << i.text;
}

}  // namespace
