/*
 * Runs XML escaping, Base64 and URL coding through tables of inputs and expected outputs, then
 * through round trips. Small helpers own the raw output buffers and turn results into strings, so
 * the tables can compare by value. The Base64 tests also pin the argument checks and the room a
 * destination must have. One URL test switches the active code page to 950, because decoding pairs
 * bytes by it, and has to put the old page back for the tests that follow.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/model/Base64.h"
#include "core/model/UrlCoding.h"
#include "core/model/XmlEscape.h"
#include "platform/codepage/codepage.h"

namespace {

std::string Encode(const std::string& data, DWORD flags) {
    // Twice the input plus 8 covers the 4-for-3 growth, the padding and the line breaks: 57 bytes
    // need 78 characters and get 122.
    std::vector<char> out(data.size() * 2 + 8, '#');
    int written = -1;
    EXPECT_TRUE(Base64Encode(reinterpret_cast<const BYTE*>(data.data()), static_cast<int>(data.size()), out.data(),
                             &written, flags));
    return std::string(out.data(), static_cast<size_t>(written));
}

// Decodes from a block holding exactly the text (no NUL after it), into a
// block of exactly `room` bytes, so a sanitizer sees any step outside either.
bool Decode(const std::string& text, int room, std::string* out) {
    std::unique_ptr<char[]> in(new char[text.size() ? text.size() : 1]);
    std::copy(text.begin(), text.end(), in.get());
    std::unique_ptr<BYTE[]> dst(new BYTE[room ? room : 1]);
    // The size goes in as the room available and comes back as the number of bytes decoded. On a
    // refusal the caller's string is left alone.
    int size = room;
    if (!Base64Decode(in.get(), static_cast<int>(text.size()), dst.get(), &size)) return false;
    out->assign(reinterpret_cast<char*>(dst.get()), static_cast<size_t>(size));
    return true;
}

std::string Url(char* (*fn)(const char*), const std::string& text) {
    // The coders hand over a block that is released with delete[]. A null result becomes "(null)",
    // a text that no table expects, so it shows up as a mismatch.
    std::unique_ptr<char[]> out(fn(text.c_str()));
    return out ? std::string(out.get()) : std::string("(null)");
}

}  // namespace

TEST(XmlEscape, Table) {
    // Text that is already escaped is escaped again, so "&lt;" gives "&amp;lt;", while the
    // ampersands the function itself inserts are not escaped a second time.
    struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"plain text 123", "plain text 123"},
        {"<", "&lt;"},
        {">", "&gt;"},
        {"&", "&amp;"},
        {"\"", "&quot;"},
        {"'", "&apos;"},
        {"&lt;", "&amp;lt;"},
        {"a<b>&\"c'd", "a&lt;b&gt;&amp;&quot;c&apos;d"},
        {"<<&&>>", "&lt;&lt;&amp;&amp;&gt;&gt;"},
        {"\xE5\x83\xB9\xE6\xA0\xBC<1&\xE9\x87\x8F", "\xE5\x83\xB9\xE6\xA0\xBC&lt;1&amp;\xE9\x87\x8F"},  // UTF-8
        {"\xA5\x40\xA4\x7E>", "\xA5\x40\xA4\x7E&gt;"},  // double-byte: trail bytes are never special
    };
    for (const auto& c : cases) {
        CString s(c.in);
        XmlEscape(s);
        EXPECT_STREQ((const char*)s, c.out) << c.in;
    }
}

TEST(Base64, EncodeTable) {
    // The input is a std::string built with a length where it holds a zero byte; a plain literal
    // would end there.
    struct {
        std::string in;
        DWORD flags;
        const char* out;
    } cases[] = {
        {"", 0, ""},           {"f", 0, "Zg=="},         {"fo", 0, "Zm8="},       {"foo", 0, "Zm9v"},
        {"foob", 0, "Zm9vYg=="}, {"fooba", 0, "Zm9vYmE="}, {"foobar", 0, "Zm9vYmFy"},
        {"f", BASE64_FLAG_NOPAD, "Zg"}, {"fo", BASE64_FLAG_NOPAD, "Zm8"},
        {std::string("\xff\xfe\x00", 3), 0, "//4A"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Encode(c.in, c.flags), c.out) << c.in;
        // None of these outputs fills a line, so turning line breaks off must change nothing.
        EXPECT_EQ(Encode(c.in, c.flags | BASE64_FLAG_NOCRLF), c.out) << c.in;
    }
}

TEST(Base64, EncodeLineBreaks) {
    auto line = [](size_t groups) { return Encode(std::string(groups * 3, 'M'), BASE64_FLAG_NOCRLF); };
    std::string l19 = line(19);
    // 19 groups of 3 bytes make 57 bytes and 76 characters, the full line the cases below are
    // built from.
    ASSERT_EQ(l19.size(), 76u);
    // A break follows every 19 whole groups, even at the very end of the data, as 57 and 114 bytes
    // show. 56 bytes also give 76 characters, 72 and a padded group of 4, but no break, since the
    // last group is not whole.
    struct {
        size_t bytes;
        std::string out;
    } cases[] = {
        {57, l19 + "\r\n"},
        {58, l19 + "\r\n" + "TQ=="},
        {60, l19 + "\r\n" + line(1)},
        {114, l19 + "\r\n" + l19 + "\r\n"},
        {116, l19 + "\r\n" + l19 + "\r\n" + "TU0="},
        {56, line(18) + "TU0="},
    };
    for (const auto& c : cases) {
        std::string data(c.bytes, 'M');
        EXPECT_EQ(Encode(data, 0), c.out) << c.bytes;
        std::string one = Encode(data, BASE64_FLAG_NOCRLF);
        EXPECT_EQ(one.find('\r'), std::string::npos);
        CString text;
        // The text form gives the same output as encoding with line breaks turned off.
        ASSERT_TRUE(Base64EncodeText(reinterpret_cast<const BYTE*>(data.data()), static_cast<int>(data.size()), text));
        EXPECT_EQ(std::string(text), one);
    }
}

TEST(Base64, RefusesBadArguments) {
    char dst[16];
    BYTE bytes[16];
    int n = 77;
    const BYTE data[] = {1, 2, 3};
    EXPECT_FALSE(Base64Encode(nullptr, 3, dst, &n, 0));
    EXPECT_FALSE(Base64Encode(data, 3, nullptr, &n, 0));
    EXPECT_FALSE(Base64Encode(data, 3, dst, nullptr, 0));
    EXPECT_FALSE(Base64Encode(data, -1, dst, &n, 0));
    CString out("kept");
    EXPECT_FALSE(Base64EncodeText(nullptr, 3, out));
    // A refused call leaves the caller's string as it was.
    EXPECT_STREQ((const char*)out, "kept");
    n = 16;
    EXPECT_FALSE(Base64Decode(nullptr, 4, bytes, &n));
    EXPECT_FALSE(Base64Decode("Zm9v", 4, nullptr, &n));
    EXPECT_FALSE(Base64Decode("Zm9v", 4, bytes, nullptr));
    EXPECT_FALSE(Base64Decode("Zm9v", -1, bytes, &n));
    EXPECT_FALSE(Base64DecodeText(nullptr, bytes, &n));
    EXPECT_FALSE(Base64DecodeText("Zm9v", bytes, nullptr));
    // None of the refusals above may have changed the size.
    EXPECT_EQ(n, 16);
}

TEST(Base64, DecodeTable) {
    // Padding is optional: "Zg" carries 12 bits, of which 8 make the byte "f" and the other 4 are
    // dropped.
    struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"Zm9v", "foo"},
        {"Zm9vYmFy", "foobar"},
        {"Zg==", "f"},
        {"Zm8=", "fo"},
        {"Zg", "f"},
        {"Zm9vY", "foo"},             // a lone last character gives no byte
        {"Zm9v\r\nYmFy\r\n", "foobar"},  // breaks skipped
        {" Z m 9 v ", "foo"},
        {"Zm!9v*", "foo"},  // outside the alphabet: skipped
        {"====", ""},
    };
    for (const auto& c : cases) {
        std::string out;
        ASSERT_TRUE(Decode(c.in, 16, &out)) << c.in;
        EXPECT_EQ(out, c.out) << c.in;
    }
    // Exactly `length` characters are walked.
    BYTE dst[8];
    int n = 8;
    ASSERT_TRUE(Base64Decode("Zm9vYmFy", 4, dst, &n));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(dst), n), "foo");
}

TEST(Base64, DecodeRefusesAShortDestination) {
    // The room is checked against the real decoded size and not against three quarters of the
    // length: "Zm9vYg==" has 8 characters but needs 4 bytes, not 6.
    struct {
        const char* in;
        int room;
        bool ok;
    } cases[] = {
        {"Zm9vYmFy", 6, true}, {"Zm9vYmFy", 5, false}, {"Zm9vYg==", 4, true},
        {"Zm9vYg==", 3, false}, {"Zg==", 1, true},      {"Zg==", 0, false},
    };
    for (const auto& c : cases) {
        std::string out;
        EXPECT_EQ(Decode(c.in, c.room, &out), c.ok) << c.in << " into " << c.room;
    }
    // Refused before anything is written, and the size is left alone.
    BYTE dst[4] = {9, 9, 9, 9};
    int n = 4;
    EXPECT_FALSE(Base64Decode("Zm9vYmFy", 8, dst, &n));
    EXPECT_EQ(n, 4);
    EXPECT_EQ(dst[0], 9);

    // The text form wants room for the text's whole length.
    BYTE big[16];
    n = 7;
    // The decoded text has only 6 bytes, yet 7 is refused because the input has 8 characters.
    EXPECT_FALSE(Base64DecodeText("Zm9vYmFy", big, &n));
    EXPECT_EQ(n, 7);
    n = 8;
    ASSERT_TRUE(Base64DecodeText("Zm9vYmFy", big, &n));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(big), n), "foobar");
    // A negative room is refused and not taken for a huge unsigned one.
    n = -3;
    EXPECT_FALSE(Base64DecodeText("Zg==", big, &n));
}

TEST(Base64, RoundTripsEveryLength) {
    // The fixed seed gives the same bytes on each run, so a failing length can be repeated.
    std::mt19937 rng(7);
    for (int len = 0; len <= 200; ++len) {
        std::string data(len, '\0');
        for (char& c : data) c = static_cast<char>(rng());
        // The four values are the combinations of the two lowest flag bits; the decoder must read
        // each form without being told which it is.
        for (DWORD flags : {0u, 1u, 2u, 3u}) {
            std::string text = Encode(data, flags);
            std::string back;
            // The room is exactly the original length, so a decoder that asked for more would fail
            // here.
            ASSERT_TRUE(Decode(text, len, &back)) << len << " flags " << flags;
            EXPECT_EQ(back, data) << len << " flags " << flags;
        }
        CString text;
        ASSERT_TRUE(Base64EncodeText(reinterpret_cast<const BYTE*>(data.data()), len, text));
        // The text form is padded and has no breaks, so its length is a multiple of 4.
        EXPECT_EQ(text.GetLength() % 4, 0);
        // The extra byte keeps the vector from being empty at length 0, where data() could be
        // null.
        std::vector<BYTE> back(text.GetLength() + 1);
        int n = static_cast<int>(back.size());
        ASSERT_TRUE(Base64DecodeText(text, back.data(), &n));
        EXPECT_EQ(std::string(reinterpret_cast<char*>(back.data()), n), data);
    }
}

TEST(UrlCoding, EncodeTable) {
    // Only letters and digits pass unchanged. A space becomes a plus sign and the other bytes
    // become a percent sign with two upper-case hex digits, so a real plus has to be escaped too.
    struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"abcXYZ019", "abcXYZ019"},
        {" ", "+"},
        {"~", "%7E"},
        {"a+b", "a%2Bb"},
        {"-_.*", "%2D%5F%2E%2A"},
        {"k=v&x=1 2", "k%3Dv%26x%3D1+2"},
        {"\xE5\x83\xB9", "%E5%83%B9"},
        {"\xA5\x40", "%A5%40"},
        {"a\xA5", "a%A5"},  // a lead byte at the very end
    };
    for (const auto& c : cases) EXPECT_EQ(Url(UrlEncode, c.in), c.out) << c.in;
    // Null in gives null out, in both directions, and not an empty string.
    EXPECT_EQ(UrlEncode(nullptr), nullptr);
    EXPECT_EQ(UrlDecode(nullptr), nullptr);
}

TEST(UrlCoding, DecodeTable) {
    // A broken, cut-off or lower-case escape ends the output at that point; it is neither copied
    // through nor skipped. The encoder writes upper-case digits, so its own output is not
    // affected.
    struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"abc", "abc"},
        {"+", " "},
        {"%2B", "+"},
        {"%2b", ""},  // lower-case digits end the output
        {"a%2bc", "a"},
        {"a%4", "a"},
        {"a%", "a"},
        {"a%G1b", "a"},
        {"a%00b", "a"},
        {"%41%42c", "ABc"},
        {"k%3Dv%26x%3D1+2", "k=v&x=1 2"},
        {"%E5%83%B9", "\xE5\x83\xB9"},  // UTF-8: no byte pairs up
        {"a%E5", "a\xE5"},
    };
    for (const auto& c : cases) EXPECT_EQ(Url(UrlDecode, c.in), c.out) << c.in;
}

TEST(UrlCoding, DecodePairsDoubleByteCharacters) {
    UINT saved = GetACP();
    if (!QvSetACP(950)) GTEST_SKIP() << "code page 950 not available";
    // In code page 950 the byte A5 opens a two-byte character, so the decoder takes the next
    // decoded byte along with it. That byte may come from an escape, a plain character or a plus
    // sign, which gives a space.
    struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"%A5%40", "\xA5\x40"},
        {"%A5@", "\xA5@"},
        {"%A5+", "\xA5 "},
        {"a%A5", "a"},      // a lead byte with nothing after it is dropped
        {"a%A5%00", "a"},   // and so is one whose trail decodes to 0
        {"a%A5%4", "a"},
        {"%A4%A4%A5", "\xA4\xA4"},
        {"%A4%A4x", "\xA4\xA4x"},
    };
    for (const auto& c : cases) EXPECT_EQ(Url(UrlDecode, c.in), c.out) << c.in;
    for (const char* text : {"\xA5\x40 ok~", "\xA4\xA4\xA4\xE5 x"})
        EXPECT_EQ(Url(UrlDecode, Url(UrlEncode, text)), text);
    // The checks above are EXPECTs, which do not leave the test, so the old code page is put back
    // even after a mismatch.
    QvSetACP(saved);
}

TEST(UrlCoding, RoundTripsUtf8) {
    // The plus and percent signs in the source must come back as themselves, not as a space or the
    // start of an escape.
    for (const char* text : {"", "plain", "a b+c%d", "\xE5\x83\xB9\xE6\xA0\xBC 100~", "\xF0\x9F\x98\x80"})
        EXPECT_EQ(Url(UrlDecode, Url(UrlEncode, text)), text);
}
