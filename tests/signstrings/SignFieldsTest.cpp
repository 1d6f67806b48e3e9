/*
 * Pins the exact results of the MD5 helper, the small converters that turn order values into
 * sign-string fields, and the date parsers. Most tests walk a table of inputs and expected
 * results, passing each row to the function under test, by pointer where one table serves several
 * converters. Failure cases start the output from a marker value and check that it survives. Two
 * pieces of state reach beyond a single call: the pinned clock, which decides contract years, and
 * the forced MD5 failure, which has to be switched off again after use.
 */
#include <gtest/gtest.h>

#include "core/model/DateParsers.h"
#include "platform/crypto/QvMD5.h"
#include "tests/signstrings/SignTestKit.h"

namespace {

TEST(MD5Hex, DigestsAreLowerCaseAndAppended) {
    struct Case {
        const char* text;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"52816302", "22848faf78c4e9de40e1a6d3c895c932"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    };
    for (const Case& c : cases) {
        // A fresh string for each row, because MD5Hex appends to what the string already holds.
        CString out;
        EXPECT_EQ(MD5Hex(c.text, out), 0u) << c.text;
        EXPECT_STREQ(out, c.digest) << c.text;
    }
    CString out("AB-");
    EXPECT_EQ(MD5Hex("abc", out), 0u);
    EXPECT_STREQ(out, "ab-900150983cd24fb0d6963f7d28e17f72");  // the whole text is lowered
    // The number whose digest stands in the third row above; the mode 1 sign strings carry that
    // same digest as kIdentDigest.
    EXPECT_STREQ(kLibraryIdentNumber, "52816302");
}

TEST(MD5Hex, FailureLeavesTheTextAlone) {
    CString out("kept");
    EXPECT_NE(MD5Hex(nullptr, out), 0u);
    // Makes MD5Hex return this code until it is set back to 0, so the reset below keeps later
    // digests working.
    QvSetMD5Failure(0x80090020u);
    EXPECT_EQ(MD5Hex("abc", out), 0x80090020u);
    QvSetMD5Failure(0);
    EXPECT_STREQ(out, "kept");
}

// An unlisted number gives an empty code. PriceTypeCode differs on text without a number: "" and
// "abc" give "L", the same as "0", while "5" and "-4" give nothing.
TEST(SignFields, Codes) {
    struct Case {
        CString (*fn)(const CString&);
        const char* in;
        const char* out;
    } cases[] = {
        {OrderKindCode, "1", "B"}, {OrderKindCode, "2", "S"}, {OrderKindCode, "3", "MB"}, {OrderKindCode, "4", "MS"},
        {OrderKindCode, "5", "OB"}, {OrderKindCode, "6", "OS"}, {OrderKindCode, "0", ""}, {OrderKindCode, "7", ""},
        {OrderKindCode, "x", ""}, {OrderKindCode, " 2", "S"},
        {PriceTypeCode, "", "L"}, {PriceTypeCode, "0", "L"}, {PriceTypeCode, "abc", "L"}, {PriceTypeCode, "4", "M"},
        {PriceTypeCode, "24", "P"}, {PriceTypeCode, "5", ""}, {PriceTypeCode, "-4", ""},
        {ConditionCode, "1", "U"}, {ConditionCode, "2", "D"}, {ConditionCode, "3", "C"}, {ConditionCode, "0", ""},
        {ConditionCode, "4", ""},
    };
    for (const Case& c : cases) EXPECT_STREQ(c.fn(c.in), c.out) << c.in;
}

TEST(SignFields, OptionContractFields) {
    // ContractYear depends on the current year. With 2024 pinned, a last digit of 4 gives 2024,
    // and the other endings tried (5, 3 and x) give 2025.
    Clock2024 clock;
    struct Case {
        CString (*fn)(const CString&);
        const char* in;
        const char* out;
    } cases[] = {
        {OptionCallPut, "TXO17000A4", "C"}, {OptionCallPut, "TXO17000L4", "C"}, {OptionCallPut, "TXO17000M4", "P"},
        {OptionCallPut, "TXO17000X4", "P"}, {OptionCallPut, "TXO17000Y4", "N"}, {OptionCallPut, "TXO1700A4", "N"},
        {OptionCallPut, "", "N"},
        {OptionMonth, "", ""}, {OptionMonth, "TXFA4", "01"}, {OptionMonth, "TXO17000O4", "03"},
        {OptionMonth, "TXO17000J4", "10"}, {OptionMonth, "TXO17000X4", "12"}, {OptionMonth, "TXFZ4", "0-1"},
        {OptionMonth, "A4", "01"},
        {ContractYear, "", ""}, {ContractYear, "TXFA4", "2024"}, {ContractYear, "TXFA5", "2025"},
        {ContractYear, "TXFA3", "2025"}, {ContractYear, "TXFAx", "2025"},
        {OptionStrikeText, "TXO17000A4", "17000"}, {OptionStrikeText, "txo17000A4", "17000"},
        {OptionStrikeText, "TEO04505A4", "450.5"}, {OptionStrikeText, "TEO04500A4", "450"},
        {OptionStrikeText, "GTO00120M4", "12"}, {OptionStrikeText, "ABC12345A4", "1234"},
        {OptionStrikeText, "TFO00950A4", "950"}, {OptionStrikeText, "TXO1700A4", "0"},
    };
    for (const Case& c : cases) EXPECT_STREQ(c.fn(c.in), c.out) << c.in;
    // The month letter is the last character but one, so "A4" is the shortest symbol that works
    // and "A" throws, while an empty symbol gives an empty month.
    EXPECT_THROW(OptionMonth("A"), CSignIndexError);
}

// The first address is cut out of the padded list. Text of blanks alone comes back as it is, and a
// null context gives an empty string.
TEST(SignFields, LocalIPText) {
    FakeSignContext ctx;
    ctx.ip = "  10.0.0.5 192.168.1.2 ";
    EXPECT_STREQ(LocalIPText(&ctx), "10.0.0.5");
    ctx.ip = "   ";
    EXPECT_STREQ(LocalIPText(&ctx), "   ");
    EXPECT_STREQ(LocalIPText(nullptr), "");
}

// Exactly eight digits with a value above zero are accepted. Month and day are not checked, so
// "00000001" parses to 1.
TEST(DateParsers, YYYYMMDD) {
    struct Case {
        const char* text;
        BOOL ok;
        int value;
    } cases[] = {
        {"20240105", TRUE, 20240105}, {"00000001", TRUE, 1}, {"00000000", FALSE, 0}, {"2024015", FALSE, 0},
        {"202401055", FALSE, 0}, {"2024010a", FALSE, 0}, {"-2024010", FALSE, 0}, {"", FALSE, 0},
    };
    for (const Case& c : cases) {
        // No row expects -7, so finding it afterwards proves that a refused text wrote nothing.
        int out = -7;
        EXPECT_EQ(ParseYYYYMMDD(c.text, &out), c.ok) << c.text;
        EXPECT_EQ(out, c.ok ? c.value : -7) << c.text;
    }
    int out = 0;
    EXPECT_FALSE(ParseYYYYMMDD(nullptr, &out));
    EXPECT_FALSE(ParseYYYYMMDD("20240105", nullptr));
}

// Times are read as UTC+8: 09:30:15 on 5 January 2024 is 01:30:15 UTC, or 1704412800 + 5415 =
// 1704418215. A result of 0 counts as failure, so 08:00:00 on 1 January 1970 is refused and one
// second later gives 1.
TEST(DateParsers, DateTime15InTaipei) {
    struct Case {
        const char* text;
        BOOL ok;
        int64_t value;
    } cases[] = {
        {"20240105 093015", TRUE, 1704418215},
        {"20240105T093015", TRUE, 1704418215},
        {"20240105-093015", TRUE, 1704418215},
        {"19700101 080001", TRUE, 1},
        {"19700101 080000", FALSE, 0},
        {"30001231 235959", TRUE, 32535187199},
        {"30010101 000000", FALSE, 0},
        {"20241305 093015", FALSE, 0},
        {"20240132 093015", FALSE, 0},
        {"20240105 243015", FALSE, 0},
        {"20240105 096015", FALSE, 0},
        {"20240105 093060", FALSE, 0},
        {"2024a105 093015", FALSE, 0},
        {"20240105 09301x", FALSE, 0},
        {"20240105 09301", FALSE, 0},
        {"20240105 0930155", FALSE, 0},
        {"18991231 120000", FALSE, 0},
        {"20230231 000000", TRUE, 1677772800},  // runs on into 3 March
    };
    for (const Case& c : cases) {
        int64_t out = -7;
        EXPECT_EQ(ParseDateTime15(c.text, &out), c.ok) << c.text;
        EXPECT_EQ(out, c.ok ? c.value : -7) << c.text;
    }
    int64_t out = 0;
    EXPECT_FALSE(ParseDateTime15(nullptr, &out));
    EXPECT_FALSE(ParseDateTime15("20240105 093015", nullptr));
}

}  // namespace
