// The code-page layer against Win32's rules: size queries, short buffers,
// invalid input, lead bytes, and capped copies that never split a character.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TextTestUtil.h"
#include "platform/codepage/codepage.h"
#include "platform/com/com.h"

namespace {

// "a", U+00E9, U+4E2D, U+1F600 in UTF-8.
const char kUtf8[] = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80";
// "a", U+4E2D, "b", U+529F (trail byte '\'), U+6587 in CP950.
const char kBig5[] = "a\xA4\xA4" "b\xA5\x5C\xA4\xE5";

TEST(CodePage, DefaultsToUtf8AndRefusesUnknownPages) {
    EXPECT_EQ(CP_UTF8, GetACP());
    // A refused page must leave the active one as it was, which the second GetACP check confirms.
    EXPECT_FALSE(QvSetACP(12345));
    EXPECT_FALSE(QvSetACP(1200));  // UTF-16 cannot be an ANSI page
    EXPECT_EQ(CP_UTF8, GetACP());
    {
        // The inner scope matters: ScopedAcp puts the old page back in its destructor, so the
        // check after the brace sees UTF-8 again.
        ScopedAcp acp(950);
        ASSERT_TRUE(acp.ok());
        EXPECT_EQ(950u, GetACP());
    }
    EXPECT_EQ(CP_UTF8, GetACP());
    ScopedAcp gbk(936);
    EXPECT_TRUE(gbk.ok());
}

TEST(CodePage, MultiByteToWideCharSizesAndBuffers) {
    // -1 counts and converts the NUL.
    EXPECT_EQ(6, MultiByteToWideChar(CP_UTF8, 0, kUtf8, -1, nullptr, 0));
    // strlen leaves the NUL out, so the count is one less than with -1: a, U+00E9 and U+4E2D take
    // one UTF-16 unit each and U+1F600 takes a surrogate pair, 1+1+1+2 = 5.
    EXPECT_EQ(5, MultiByteToWideChar(CP_UTF8, 0, kUtf8, (int)strlen(kUtf8), nullptr, 0));
    char16_t out[8];
    // Filling with 0xFF means the terminator compared below must have been written by the call and
    // was not there by luck.
    std::memset(out, 0xFF, sizeof out);
    ASSERT_EQ(6, MultiByteToWideChar(CP_UTF8, 0, kUtf8, -1, out, 6));
    EXPECT_EQ(std::u16string(u"a\u00E9\u4E2D\U0001F600"), std::u16string(out));
    SetLastError(0);
    // Five units hold the text but not its NUL, so the call fails outright with 0 instead of
    // returning a partial count.
    EXPECT_EQ(0, MultiByteToWideChar(CP_UTF8, 0, kUtf8, -1, out, 5));
    EXPECT_EQ(ERROR_INSUFFICIENT_BUFFER, GetLastError());
    // A counted length keeps embedded NULs.
    EXPECT_EQ(3, MultiByteToWideChar(CP_ACP, 0, "a\0b", 3, out, 8));
    EXPECT_EQ(u'\0', out[1]);

    // Each row breaks one argument rule: null source, zero length, a negative length other than
    // -1, a null output with a non-zero size, and a negative size.
    struct Bad {
        const char* text;
        int length;
        char16_t* out;
        int size;
    } bad[] = {{nullptr, -1, nullptr, 0}, {"abc", 0, nullptr, 0}, {"abc", -2, nullptr, 0},
               {"abc", -1, nullptr, 4},   {"abc", -1, out, -1}};
    for (const auto& b : bad) {
        // Clearing the error on each pass keeps the code left by the previous row from satisfying
        // the check.
        SetLastError(0);
        EXPECT_EQ(0, MultiByteToWideChar(CP_UTF8, 0, b.text, b.length, b.out, b.size));
        EXPECT_EQ(ERROR_INVALID_PARAMETER, GetLastError()) << b.length << " " << b.size;
    }
}

TEST(CodePage, InvalidUtf8IsReplacedOrRefused) {
    // The number of U+FFFD depends on where a sequence goes wrong. E4 B8 is a valid start that
    // merely stops, so it collapses into one replacement; E0 80 is already invalid at its second
    // byte, so the bytes are replaced one by one.
    struct Case {
        const char* bytes;
        const char16_t* lenient;
    } cases[] = {
        {"\x80", u"\uFFFD"},                   // stray continuation
        {"\xC0\x80", u"\uFFFD\uFFFD"},         // overlong NUL
        {"\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},  // overlong
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // a surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
        {"x\xE4\xB8", u"x\uFFFD"},             // cut short
        {"\xE4\xB8y", u"\uFFFDy"},
        {"\xFF", u"\uFFFD"},
    };
    for (const auto& c : cases) {
        int n = (int)strlen(c.bytes);
        char16_t out[16] = {};
        int got = MultiByteToWideChar(CP_UTF8, 0, c.bytes, n, out, 16);
        // A failed call may give 0 or less; clamping makes it compare as an empty string rather
        // than turn into a huge size_t.
        EXPECT_EQ(std::u16string(c.lenient), std::u16string(out, (size_t)(got > 0 ? got : 0))) << c.bytes;
        SetLastError(0);
        // The strict flag has to reject bad input even in a size query, where nothing is written.
        EXPECT_EQ(0, MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, c.bytes, n, nullptr, 0));
        EXPECT_EQ(ERROR_NO_UNICODE_TRANSLATION, GetLastError());
    }
}

TEST(CodePage, WideCharToMultiByteUtf8) {
    const char16_t wide[] = u"a\u00E9\u4E2D\U0001F600";
    // The UTF-8 lengths are 1+2+3+4 = 10 bytes, and -1 adds the NUL. A buffer of 10 is therefore
    // one byte short further down.
    EXPECT_EQ(11, WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr));
    char out[16];
    ASSERT_EQ(11, WideCharToMultiByte(CP_UTF8, 0, wide, -1, out, 11, nullptr, nullptr));
    EXPECT_STREQ(kUtf8, out);
    SetLastError(0);
    EXPECT_EQ(0, WideCharToMultiByte(CP_UTF8, 0, wide, -1, out, 10, nullptr, nullptr));
    EXPECT_EQ(ERROR_INSUFFICIENT_BUFFER, GetLastError());
    // A lone surrogate becomes U+FFFD, or is refused when asked.
    const char16_t lone[] = {u'a', 0xD800, u'b'};
    // The array has no terminator, so the length must be given as 3. The surrogate turns into the
    // three bytes EF BF BD, making 1+3+1 = 5.
    ASSERT_EQ(5, WideCharToMultiByte(CP_UTF8, 0, lone, 3, out, 16, nullptr, nullptr));
    EXPECT_EQ(std::string("a\xEF\xBF\xBD" "b"), std::string(out, 5));
    SetLastError(0);
    EXPECT_EQ(0, WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, lone, 3, out, 16, nullptr, nullptr));
    EXPECT_EQ(ERROR_NO_UNICODE_TRANSLATION, GetLastError());
    // UTF-8 takes no default character.
    BOOL used = FALSE;
    SetLastError(0);
    EXPECT_EQ(0, WideCharToMultiByte(CP_UTF8, 0, wide, -1, out, 16, "?", &used));
    EXPECT_EQ(ERROR_INVALID_PARAMETER, GetLastError());
    SetLastError(0);
    EXPECT_EQ(0, WideCharToMultiByte(CP_UTF8, 0, nullptr, -1, out, 16, nullptr, nullptr));
    EXPECT_EQ(ERROR_INVALID_PARAMETER, GetLastError());
}

TEST(CodePage, Cp950ThroughIconv) {
    char16_t out[16];
    // kBig5 is eight bytes: two single-byte characters and three double-byte ones. That gives five
    // UTF-16 units plus the NUL.
    int n = MultiByteToWideChar(950, 0, kBig5, -1, out, 16);
    ASSERT_EQ(6, n);
    EXPECT_EQ(std::u16string(u"a\u4E2Db\u529F\u6587"), std::u16string(out));
    EXPECT_EQ(6, MultiByteToWideChar(950, 0, kBig5, -1, nullptr, 0));
    SetLastError(0);
    EXPECT_EQ(0, MultiByteToWideChar(950, 0, kBig5, -1, out, 3));
    EXPECT_EQ(ERROR_INSUFFICIENT_BUFFER, GetLastError());
    // A lead byte with nothing after it.
    SetLastError(0);
    EXPECT_EQ(0, MultiByteToWideChar(950, MB_ERR_INVALID_CHARS, "a\xA4", 2, out, 16));
    EXPECT_EQ(ERROR_NO_UNICODE_TRANSLATION, GetLastError());
    // Without the strict flag the dangling lead byte counts as one bad character, so 'a' and
    // U+FFFD make two units.
    EXPECT_EQ(2, MultiByteToWideChar(950, 0, "a\xA4", 2, out, 16));
    EXPECT_EQ(u'\uFFFD', out[1]);

    char bytes[32];
    // Starting from TRUE shows that a conversion without substitutions writes FALSE here and does
    // not just leave the variable alone.
    BOOL used = TRUE;
    n = WideCharToMultiByte(950, 0, u"a\u4E2Db\u529F\u6587", -1, bytes, 32, nullptr, &used);
    ASSERT_EQ(9, n);
    EXPECT_STREQ(kBig5, bytes);
    EXPECT_FALSE(used);
    // What the page lacks becomes the default character.
    n = WideCharToMultiByte(950, 0, u"x\U0001F600y", 4, bytes, 32, nullptr, &used);
    EXPECT_EQ(std::string("x?y"), std::string(bytes, (size_t)n));
    EXPECT_TRUE(used);
    n = WideCharToMultiByte(950, 0, u"x\U0001F600y", 4, bytes, 32, "*", nullptr);
    EXPECT_EQ(std::string("x*y"), std::string(bytes, (size_t)n));
    // A size query has to count the substituted text, so it agrees with the three bytes written
    // above.
    EXPECT_EQ(3, WideCharToMultiByte(950, 0, u"x\U0001F600y", 4, nullptr, 0, nullptr, nullptr));
}

TEST(CodePage, LeadBytes) {
    ScopedAcp utf8(CP_UTF8);
    // UTF-8 is not a double-byte page, so even bytes that start a multi-byte UTF-8 sequence are
    // not lead bytes.
    for (int c = 0; c < 256; ++c) EXPECT_FALSE(IsDBCSLeadByte((BYTE)c)) << c;
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(c >= 0x81 && c <= 0xFE, IsDBCSLeadByteEx(950, (BYTE)c) != FALSE) << c;
    ScopedAcp big5(950);
    ASSERT_TRUE(big5.ok());
    EXPECT_TRUE(IsDBCSLeadByte(0xA4));
    EXPECT_TRUE(IsDBCSLeadByte(0x81));
    EXPECT_FALSE(IsDBCSLeadByte(0x80));
    EXPECT_FALSE(IsDBCSLeadByte(0xFF));
    EXPECT_FALSE(IsDBCSLeadByte('A'));
    // The Ex form answers for the page it is given, so the active page 950 must not affect it.
    EXPECT_FALSE(IsDBCSLeadByteEx(CP_UTF8, 0xA4));
}

// Every cap from 0 to past the end gives the longest whole-character prefix.
void CheckCaps(const char* text, const std::vector<size_t>& boundaries) {
    size_t len = strlen(text);
    // Going two past the length covers caps larger than the text, where the whole text is
    // expected.
    for (size_t cap = 0; cap <= len + 2; ++cap) {
        size_t want = 0;
        // Boundaries must be listed in ascending order, since the last one not above the cap wins.
        // For kUtf8 and a cap of 5, the list 0, 1, 3, 6, 10 gives 3: U+4E2D would end at 6 and is
        // dropped whole.
        for (size_t b : boundaries)
            if (b <= cap) want = b;
        EXPECT_EQ(want, QvAnsiCapLength(text, len, cap)) << "cap " << cap;
        // QvAnsiCapCopy takes the buffer size with the terminator included, so allowing cap text
        // bytes needs cap + 1.
        std::vector<char> dest(cap + 1, 'Z');
        size_t copied = QvAnsiCapCopy(dest.data(), dest.size(), text);
        EXPECT_EQ(want, copied) << "copy cap " << cap;
        EXPECT_EQ(std::string(text, want), std::string(dest.data())) << "copy cap " << cap;
    }
}

TEST(CodePage, CappedCopiesNeverSplitUtf8) {
    ScopedAcp acp(CP_UTF8);
    CheckCaps(kUtf8, {0, 1, 3, 6, 10});
    CheckCaps("abc", {0, 1, 2, 3});
    // Stray continuation bytes are single characters of their own.
    CheckCaps("\x80\x80\x80\x80\x80", {0, 1, 2, 3, 4, 5});
    // The two bytes of the unfinished character stay together: a cap of 2 gives 1, a cap of 3
    // gives 3.
    CheckCaps("a\xE4\xB8", {0, 1, 3});  // a text cut short keeps what it has
}

TEST(CodePage, CappedCopiesNeverSplitCp950) {
    ScopedAcp acp(950);
    ASSERT_TRUE(acp.ok());
    // U+529F occupies bytes 4 and 5, and its second byte is a backslash. A cap of 5 must fall back
    // to 4 and not cut between them.
    CheckCaps(kBig5, {0, 1, 3, 4, 6, 8});
    // A trail byte that is a lead-byte value is still a trail byte.
    CheckCaps("\xA4\xA4\xA4\xA4", {0, 2, 4});
}

TEST(CodePage, CappedCopyEdges) {
    char dest[4] = {'x', 'x', 'x', 'x'};
    // With a size of 0 there is no room even for a terminator, so the buffer must stay untouched.
    EXPECT_EQ(0u, QvAnsiCapCopy(dest, 0, "abc"));
    EXPECT_EQ('x', dest[0]);
    // A size of 1 has room for the terminator alone: nothing is copied, but the buffer becomes an
    // empty string.
    EXPECT_EQ(0u, QvAnsiCapCopy(dest, 1, "abc"));
    EXPECT_EQ('\0', dest[0]);
    // A null source still leaves a terminated, empty destination.
    EXPECT_EQ(0u, QvAnsiCapCopy(dest, 4, nullptr));
    EXPECT_EQ('\0', dest[0]);
    EXPECT_EQ(0u, QvAnsiCapCopy(nullptr, 4, "abc"));
    // Four bytes hold three characters and the NUL; the return value is what was copied, not the
    // source length.
    EXPECT_EQ(3u, QvAnsiCapCopy(dest, 4, "abcdef"));
    EXPECT_STREQ("abc", dest);
    EXPECT_EQ(0u, QvAnsiCapLength(nullptr, 5, 3));
}

TEST(CodePage, AnsiConversions) {
    {
        ScopedAcp acp(CP_UTF8);
        EXPECT_EQ(std::string(kUtf8), QvAnsiToUtf8(kUtf8, strlen(kUtf8)));
        EXPECT_EQ(std::string(kUtf8), QvUtf8ToAnsi(kUtf8, strlen(kUtf8)));
        EXPECT_EQ(std::u16string(u"a\u00E9\u4E2D\U0001F600"), QvAnsiToUtf16(kUtf8, strlen(kUtf8)));
        EXPECT_EQ(std::string(kUtf8), QvUtf16ToAnsi(u"a\u00E9\u4E2D\U0001F600", 5));
        // A null pointer gives an empty string even when the length claims three bytes.
        EXPECT_EQ(std::string(), QvAnsiToUtf8(nullptr, 3));
    }
    ScopedAcp acp(950);
    ASSERT_TRUE(acp.ok());
    std::string utf8 = QvAnsiToUtf8(kBig5, strlen(kBig5));
    EXPECT_EQ(std::string("a\xE4\xB8\xAD" "b\xE5\x8A\x9F\xE6\x96\x87"), utf8);
    // Converting back must restore the exact bytes, the backslash trail byte included.
    EXPECT_EQ(std::string(kBig5), QvUtf8ToAnsi(utf8.data(), utf8.size()));
    EXPECT_EQ(std::u16string(u"a\u4E2Db\u529F\u6587"), QvAnsiToUtf16(kBig5, strlen(kBig5)));
    EXPECT_EQ(std::string(kBig5), QvUtf16ToAnsi(u"a\u4E2Db\u529F\u6587", 5));
    // What CP950 lacks becomes '?'.
    EXPECT_EQ(std::string("?"), QvUtf8ToAnsi("\xF0\x9F\x98\x80", 4));
}

TEST(Bstr, AllocLengthAndFree) {
    BSTR b = SysAllocString(u"hello");
    ASSERT_NE(nullptr, b);
    // The length is the stored one and leaves out the terminator.
    EXPECT_EQ(5u, SysStringLen(b));
    EXPECT_EQ(std::u16string(u"hello"), std::u16string(b, b + SysStringLen(b)));
    SysFreeString(b);

    b = SysAllocStringLen(u"hello", 3);
    EXPECT_EQ(3u, SysStringLen(b));
    EXPECT_EQ(std::u16string(u"hel"), std::u16string(b, b + SysStringLen(b)));
    SysFreeString(b);

    // NULL text: a zeroed buffer of that length, for the caller to fill.
    b = SysAllocStringLen(nullptr, 4);
    ASSERT_NE(nullptr, b);
    EXPECT_EQ(4u, SysStringLen(b));
    // The loop runs to index 4 inclusive, so it also checks the terminator after the four units.
    for (int i = 0; i <= 4; ++i) EXPECT_EQ(u'\0', b[i]);
    SysFreeString(b);

    b = SysAllocStringLen(u"a\0b", 3);  // embedded NULs are kept
    EXPECT_EQ(3u, SysStringLen(b));
    EXPECT_EQ(u'b', b[2]);
    SysFreeString(b);

    // An empty string is a real allocation of length 0, unlike the null result that a null source
    // gives below.
    b = SysAllocString(u"");
    ASSERT_NE(nullptr, b);
    EXPECT_EQ(0u, SysStringLen(b));
    SysFreeString(b);

    EXPECT_EQ(nullptr, SysAllocString(nullptr));
    EXPECT_EQ(0u, SysStringLen(nullptr));
    SysFreeString(nullptr);
    // At two bytes a unit this would need about 8 GB; the request has to end in a null result, not
    // in a small buffer from a wrapped size.
    EXPECT_EQ(nullptr, SysAllocStringLen(nullptr, 0xFFFFFFFFu));
}

}  // namespace
