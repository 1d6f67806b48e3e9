// CString's contract, checked from outside: MFC clamping, sharing that never
// leaks writes, buffers, formatting in the C locale and UTF-16 round trips.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <thread>
#include <vector>

#include "TextTestUtil.h"
#include "platform/afx/afx.h"
#include "platform/codepage/codepage.h"

namespace {

// Calls CString's public members on short literals and pins down what they return for out-of-range
// numbers, null pointers and arguments that alias the string itself. Sharing is probed by copying
// a string, writing to one side and reading the other. Two scope guards change the surroundings:
// ScopedCommaLocale brings in a decimal comma for the formatting tests, and ScopedAcp selects the
// code page on which BSTR conversion and double-byte searching depend. Comparisons with a literal
// check the text, while GetLength is checked separately where an embedded null or a buffer
// matters.
TEST(CString, IsOnePointerAndEmptyByDefault) {
    // With room for one pointer only, the object cannot hold a length or capacity beside it; these
    // have to live with the text.
    static_assert(sizeof(CString) == sizeof(void*));
    CString s;
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(0, s.GetLength());
    EXPECT_STREQ("", (const char*)s);
    CString n((const char*)nullptr);
    EXPECT_TRUE(n.IsEmpty());
    CString r('x', 3), z('x', 0), neg('x', -2);
    EXPECT_EQ("xxx", r);
    EXPECT_TRUE(z.IsEmpty());
    EXPECT_TRUE(neg.IsEmpty());
    // An explicit count is taken literally, so the embedded null is kept: the length is 5,
    // although a C string function would stop after 2.
    CString counted("ab\0cd", 5);
    EXPECT_EQ(5, counted.GetLength());
    // A count of -1 does not mean "measure the text"; negative counts give an empty string.
    EXPECT_TRUE(CString("abc", -1).IsEmpty());
}

// One row of the extraction table. For Left and Right, a is the count; for Mid it is the start
// index. Only 'm' reads b, so the other rows leave it 0.
struct ExtractCase {
    const char* text;
    char op;  // L(eft), R(ight), M(id first), m(id first,count)
    int a, b;
    const char* want;
};

TEST(CString, ExtractionClampsLikeMfc) {
    // A negative start moves to 0 without shortening the count: Mid(-2, 3) gives "abc", not "a".
    // The rows with 0x7fffffff guard the end calculation, since 3 + 0x7fffffff does not fit in an
    // int and the count has to be clamped without forming that sum.
    const ExtractCase cases[] = {
        {"abcdef", 'L', 2, 0, "ab"},   {"abcdef", 'L', 0, 0, ""},      {"abcdef", 'L', -3, 0, ""},
        {"abcdef", 'L', 99, 0, "abcdef"}, {"", 'L', 3, 0, ""},          {"abcdef", 'R', 2, 0, "ef"},
        {"abcdef", 'R', -1, 0, ""},    {"abcdef", 'R', 6, 0, "abcdef"}, {"abcdef", 'R', 7, 0, "abcdef"},
        {"abc", 'M', 10, 0, ""},       {"abc", 'M', 3, 0, ""},         {"abc", 'M', -5, 0, "abc"},
        {"abc", 'M', 1, 0, "bc"},      {"abcdef", 'm', 1, 2, "bc"},    {"abcdef", 'm', 4, 10, "ef"},
        {"abcdef", 'm', -2, 3, "abc"}, {"abcdef", 'm', 2, -1, ""},     {"abcdef", 'm', 6, 1, ""},
        {"abcdef", 'm', 9, 1, ""},     {"abcdef", 'm', 0, 0x7fffffff, "abcdef"},
        {"abcdef", 'm', 3, 0x7fffffff, "def"},
    };
    for (const auto& c : cases) {
        CString s(c.text), r;
        switch (c.op) {
            case 'L': r = s.Left(c.a); break;
            case 'R': r = s.Right(c.a); break;
            case 'M': r = s.Mid(c.a); break;
            default: r = s.Mid(c.a, c.b); break;
        }
        EXPECT_EQ(CString(c.want), r) << c.text << " " << c.op << " " << c.a << "," << c.b;
        EXPECT_EQ(CString(c.text), s) << "source changed";
    }
}

TEST(CString, FindAndReverseFind) {
    CString s("a.b.c");
    EXPECT_EQ(1, s.Find('.'));
    // The dots are at 1 and 3. The start index is inclusive and the result counts from the
    // beginning of the string, not from the start index.
    EXPECT_EQ(3, s.Find('.', 2));
    EXPECT_EQ(-1, s.Find('.', 4));
    EXPECT_EQ(-1, s.Find('.', 5));
    // Unlike Mid, a negative start is refused, not clamped to 0.
    EXPECT_EQ(-1, s.Find('.', -1));
    EXPECT_EQ(-1, s.Find('x'));
    EXPECT_EQ(2, s.Find("b.c"));
    EXPECT_EQ(-1, s.Find("b.c", 3));
    EXPECT_EQ(5, s.Find("", 5));  // the empty text is found where the search starts
    // The length itself, 5, is still a valid start for the empty text; one past it is not.
    EXPECT_EQ(-1, s.Find("", 6));
    EXPECT_EQ(-1, s.Find((const char*)nullptr));
    EXPECT_EQ(-1, s.Find("a", -1));
    EXPECT_EQ(3, s.ReverseFind('.'));
    EXPECT_EQ(-1, s.ReverseFind('x'));
    EXPECT_EQ(-1, CString().ReverseFind('a'));
    EXPECT_EQ(-1, CString().Find('a'));
    EXPECT_EQ(5, s.Find('\0'));  // the terminator, as MFC finds it
    EXPECT_EQ(-1, CString().Find("a"));
    EXPECT_EQ(1, s.FindOneOf("xy."));
    EXPECT_EQ(-1, s.FindOneOf("xyz"));
    EXPECT_EQ(-1, s.FindOneOf(""));
}

TEST(CString, ReplaceRemoveInsertDelete) {
    CString s("a--b--c");
    EXPECT_EQ(2, s.Replace("--", "+"));
    EXPECT_EQ("a+b+c", s);
    // An empty or null search text matches nothing and returns 0. A null replacement, by contrast,
    // acts as empty text and deletes the matches.
    EXPECT_EQ(0, s.Replace("", "x"));
    EXPECT_EQ(0, s.Replace((const char*)nullptr, "x"));
    EXPECT_EQ(2, s.Replace("+", nullptr));
    EXPECT_EQ("abc", s);
    CString aaa("aaaa");
    // Matches are found at 0 and 2, and each becomes three letters, giving six. Inserted text is
    // not searched again, or this would never end.
    EXPECT_EQ(2, aaa.Replace("aa", "aaa"));  // non-overlapping, left to right
    EXPECT_EQ("aaaaaa", aaa);
    CString t("x.y.z");
    EXPECT_EQ(2, t.Replace('.', '/'));
    EXPECT_EQ("x/y/z", t);
    // Replacing a character with itself counts as no replacement, even though '/' occurs twice.
    EXPECT_EQ(0, t.Replace('/', '/'));
    EXPECT_EQ(2, t.Remove('/'));
    EXPECT_EQ("xyz", t);
    EXPECT_EQ(0, t.Remove('q'));

    CString i("ace");
    // Insert returns the new length. Positions are clamped to the ends: 99 appends and -4 goes to
    // the front, so "ace" becomes "abce", "abcef" and then "_abcef".
    EXPECT_EQ(4, i.Insert(1, "b"));
    EXPECT_EQ(5, i.Insert(99, "f"));
    EXPECT_EQ(6, i.Insert(-4, "_"));
    EXPECT_EQ("_abcef", i);
    EXPECT_EQ(6, i.Insert(2, ""));
    EXPECT_EQ(6, i.Insert(2, nullptr));
    // Delete also returns the new length. "_abcef" loses its first character, then two at index 2,
    // 'c' and 'e', which leaves "abf".
    EXPECT_EQ(5, i.Delete(0));
    EXPECT_EQ(3, i.Delete(2, 2));
    EXPECT_EQ("abf", i);
    // A start past the end or a negative count changes nothing, while an oversized count is cut to
    // what remains.
    EXPECT_EQ(3, i.Delete(5, 1));
    EXPECT_EQ(3, i.Delete(1, -1));
    EXPECT_EQ(1, i.Delete(1, 100));
    EXPECT_EQ("a", i);
    EXPECT_EQ(0, i.Delete(-3, 2));
    EXPECT_TRUE(i.IsEmpty());

    // Arguments that point into the string itself.
    CString self("abc");
    // The source is the string's own storage, which the insertion may move or overwrite. The
    // original text has to survive until it is copied: "a" + "abc" + "bc".
    self.Insert(1, self.GetString());
    EXPECT_EQ("aabcbc", self);
    CString app("xy");
    app += app;
    // After doubling, the text is "xyxy"; the two characters from index 1 are "yx", giving
    // "xyxyyx".
    app.Append(app.GetString() + 1, 2);
    EXPECT_EQ("xyxyyx", app);
    app = app.GetString() + 2;
    EXPECT_EQ("xyyx", app);
}

TEST(CString, TrimAndCase) {
    CString s(" \t\r\n ab c \n");
    EXPECT_EQ("ab c", s.Trim());
    CString l("  x  ");
    EXPECT_EQ("x  ", l.TrimLeft());
    CString r("  x  ");
    EXPECT_EQ("  x", r.TrimRight());
    CString all("   ");
    EXPECT_TRUE(all.Trim().IsEmpty());
    EXPECT_TRUE(CString().Trim().IsEmpty());
    CString z("00120");
    EXPECT_EQ("120", z.TrimLeft('0'));
    CString zz("xxaxx");
    EXPECT_EQ("a", zz.Trim('x'));
    CString set("-+-a+b-+");
    // The argument is a set of characters, not a prefix or suffix, so their order is irrelevant.
    // Trimming stops at the first character outside it, and the inner '+' stays.
    EXPECT_EQ("a+b", set.Trim("+-"));
    CString setR("ab;;,");
    EXPECT_EQ("ab", setR.TrimRight(",;"));
    CString setNone("ab");
    EXPECT_EQ("ab", setNone.Trim((const char*)nullptr));

    // The last two bytes lie outside ASCII and must pass through both case changes untouched.
    CString c("MiXeD 123 \xC3\x84");
    EXPECT_EQ("mixed 123 \xC3\x84", c.MakeLower());
    EXPECT_EQ("MIXED 123 \xC3\x84", c.MakeUpper());
}

TEST(CString, CompareAndOperators) {
    CString a("Apple");
    EXPECT_EQ(0, a.CompareNoCase("aPPLE"));
    EXPECT_LT(a.CompareNoCase("banana"), 0);
    EXPECT_GT(a.CompareNoCase("APP"), 0);
    EXPECT_LT(CString().CompareNoCase("a"), 0);
    EXPECT_EQ(0, CString().CompareNoCase(nullptr));
    EXPECT_EQ(0, a.Compare("Apple"));
    EXPECT_LT(a.Compare("apple"), 0);
    EXPECT_GT(CString("\xE4").Compare("a"), 0);  // bytes compare unsigned
    EXPECT_TRUE(a == "Apple");
    EXPECT_TRUE("Apple" == a);
    EXPECT_TRUE(a != "apple");
    EXPECT_TRUE(CString("a") < CString("b"));
    EXPECT_EQ("Apple pie!", a + " pie" + '!');
    EXPECT_EQ("my Apple", "my " + a);
    EXPECT_EQ('p', a.GetAt(1));
    // Reading at the length or at a negative index yields a null character, and writing past the
    // end, as SetAt(9) does below, is ignored.
    EXPECT_EQ('\0', a.GetAt(5));
    EXPECT_EQ('\0', a.GetAt(-1));
    a.SetAt(0, 'a');
    a.SetAt(9, 'z');
    EXPECT_EQ("apple", a);
}

TEST(CString, CopiesNeverSeeEachOthersWrites) {
    CString a("shared text");
    CString b(a);
    CString c;
    c = b;
    // The three strings hold the same text, and each is changed by a different kind of writer:
    // SetAt, MakeUpper and append. A writer that failed to separate its text first would show up
    // in the other two.
    b.SetAt(0, 'S');
    c.MakeUpper();
    a += "!";
    EXPECT_EQ("shared text!", a);
    EXPECT_EQ("Shared text", b);
    EXPECT_EQ("SHARED TEXT", c);

    // A copy taken while a buffer is out is its own.
    CString d("abc");
    char* p = d.GetBuffer(10);
    CString e(d);
    // This write goes through a raw pointer, so the string has no chance to separate itself at
    // this moment. The copy made just before therefore has to own its text already.
    p[0] = 'X';
    d.ReleaseBuffer();
    EXPECT_EQ("Xbc", d);
    EXPECT_EQ("abc", e);

    CString m("moved");
    CString n(std::move(m));
    EXPECT_EQ("moved", n);
    EXPECT_TRUE(m.IsEmpty());  // NOLINT: a moved-from CString is empty and usable
    m = "again";
    EXPECT_EQ("again", m);
}

TEST(CString, GetBufferAndReleaseBuffer) {
    CString s;
    char* p = s.GetBuffer(16);
    // GetBuffer(16) promises 16 characters plus the terminator, hence the size of 17.
    snprintf(p, 17, "%s", "0123456789abcdef");
    s.ReleaseBuffer();
    EXPECT_EQ(16, s.GetLength());
    EXPECT_EQ("0123456789abcdef", s);

    p = s.GetBuffer(0);  // keeps the text
    EXPECT_STREQ("0123456789abcdef", p);
    // ReleaseBuffer without an argument measures up to the first null, so cutting here shortens
    // the length from 16 to 4.
    p[4] = '\0';
    s.ReleaseBuffer();
    EXPECT_EQ("0123", s);

    p = s.GetBuffer(8);
    s.ReleaseBuffer(2);
    EXPECT_EQ("01", s);
    s.GetBuffer(4);
    // The buffer may be larger than requested, so the resulting length is not fixed; only an upper
    // bound is checked.
    s.ReleaseBuffer(1000);  // clamped to the buffer
    EXPECT_LE(s.GetLength(), 1000);

    CString t("abc");
    // The first three characters are kept and the length becomes 5, leaving indices 3 and 4 for
    // the caller to fill.
    p = t.GetBufferSetLength(5);
    p[3] = 'd';
    p[4] = 'e';
    t.ReleaseBuffer(5);
    EXPECT_EQ("abcde", t);
    t.GetBufferSetLength(-1);
    t.ReleaseBuffer();
    EXPECT_TRUE(t.IsEmpty());

    // A buffer taken from a shared string is its own.
    CString w("shared");
    CString x(w);
    w.GetBuffer(0)[0] = 'S';
    w.ReleaseBuffer();
    EXPECT_EQ("Shared", w);
    EXPECT_EQ("shared", x);

    // ReleaseBuffer without GetBuffer on a shared string leaves the copy alone.
    CString u("shared");
    CString v(u);
    u.ReleaseBuffer(3);
    EXPECT_EQ("sha", u);
    EXPECT_EQ("shared", v);

    CString empty;
    empty.ReleaseBuffer();
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(CString, FormatAndAppendFormat) {
    CString s;
    s.Format("%d|%s|%05.1f", 42, "x", 3.14159);
    EXPECT_EQ("42|x|003.1", s);
    s.AppendFormat("[%c]", 'z');
    EXPECT_EQ("42|x|003.1[z]", s);
    // The new text has to be complete before the old text is given up or overwritten.
    s.Format("%s%s", s.GetString(), "!");  // argument points into the target
    EXPECT_EQ("42|x|003.1[z]!", s);
    std::string big(5000, 'q');
    s.Format("<%s>", big.c_str());
    EXPECT_EQ(5002, s.GetLength());
    EXPECT_EQ('>', s[5001]);
    s.Format("%s", "");
    EXPECT_TRUE(s.IsEmpty());
}

TEST(CString, FormatUsesTheCLocaleWhateverTheHostSets) {
    ScopedCommaLocale comma;
    ASSERT_TRUE(comma.ok()) << "no comma-decimal locale: run scripts/setup";
    char probe[16];
    // Proves that plain snprintf really prints a comma here; otherwise the checks below would pass
    // without showing anything.
    snprintf(probe, sizeof probe, "%.2f", 1.5);
    ASSERT_STREQ("1,50", probe) << "the locale should use a decimal comma";
    CString s;
    s.Format("%.2f", 1.5);
    EXPECT_EQ("1.50", s);
    // The second number, 1.2346e+04, rounds to 1.235e+04 with three decimals.
    s.AppendFormat(" %g %.3e", 0.25, 12346.0);
    EXPECT_EQ("1.50 0.25 1.235e+04", s);
    // The host's locale is back once Format is done.
    snprintf(probe, sizeof probe, "%.1f", 2.5);
    EXPECT_STREQ("2,5", probe);
}

TEST(CStringConcurrency, FormatAndCopyOnManyThreads) {
    // The comma locale stays in force while the threads run, so a Format that picked it up would
    // print "0,5" and fail the search for " 0.5".
    ScopedCommaLocale comma;
    std::vector<std::thread> threads;
    // Each thread writes only its own element, so no lock is needed, and the totals are read after
    // the joins.
    std::vector<int> bad(8, 0);
    const CString shared("base text shared by every thread");
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t, &bad, &shared] {
            for (int i = 0; i < 2000; ++i) {
                CString copy(shared);
                CString other = copy;
                if (other != shared) ++bad[t];
                copy.Format("%d.%d %.1f", t, i, 0.5);
                CString want;
                // Thread numbers run from 0 to 7, so one digit is enough: thread 3 formats texts
                // such as "3.17 0.5", and Left(1) must give "3".
                want += CString((char)('0' + t), 1);
                if (copy.Find(" 0.5") < 0 || copy.Left(1) != want) ++bad[t];
            }
        });
    for (auto& th : threads) th.join();
    for (int t = 0; t < 8; ++t) EXPECT_EQ(0, bad[t]) << "thread " << t;
}

TEST(CString, SysStringRoundTripUtf8) {
    ScopedAcp acp(CP_UTF8);
    CString s("A\xE4\xB8\xAD\xF0\x9F\x98\x80z");  // A, U+4E2D, U+1F600, z
    BSTR b = s.AllocSysString();
    ASSERT_NE(nullptr, b);
    // The 9 UTF-8 bytes become 5 UTF-16 units, because U+1F600 needs a surrogate pair: 0xF600
    // above 0x10000 splits into 0xD83D and 0xDE00.
    ASSERT_EQ(5u, SysStringLen(b));
    EXPECT_EQ(u'A', b[0]);
    EXPECT_EQ(u'\x4E2D', b[1]);
    EXPECT_EQ(0xD83D, b[2]);
    EXPECT_EQ(0xDE00, b[3]);
    EXPECT_EQ(u'\0', b[5]);
    CString back;
    back.SetSysString(b);
    EXPECT_EQ(s, back);
    // The count is in UTF-16 units, not bytes: two units become four bytes of UTF-8.
    back.SetSysString(b, 2);
    EXPECT_EQ("A\xE4\xB8\xAD", back);
    // SetSysString only reads the BSTR, so the caller of AllocSysString still has to free it.
    SysFreeString(b);

    BSTR e = CString().AllocSysString();
    ASSERT_NE(nullptr, e);  // an empty text is an empty BSTR, not NULL
    EXPECT_EQ(0u, SysStringLen(e));
    SysFreeString(e);
    back.SetSysString(nullptr);
    EXPECT_TRUE(back.IsEmpty());
}

TEST(CString, SysStringRoundTripCp950) {
    ScopedAcp acp(950);
    ASSERT_TRUE(acp.ok());
    CString s("\xA4\xA4\xA4\xE5 ok \xA5\x5C");  // U+4E2D U+6587 " ok " U+529F (trail byte is '\')
    BSTR b = s.AllocSysString();
    ASSERT_NE(nullptr, b);
    // Three double-byte characters and four single ones make 7 units out of 10 bytes.
    ASSERT_EQ(7u, SysStringLen(b));
    EXPECT_EQ(u'\x4E2D', b[0]);
    EXPECT_EQ(u'\x6587', b[1]);
    EXPECT_EQ(u'\x529F', b[6]);
    CString back;
    back.SetSysString(b);
    EXPECT_EQ(s, back);
    SysFreeString(b);
}

TEST(CString, DoubleByteTrailBytesAreNotCharacters) {
    ScopedAcp acp(950);
    ASSERT_TRUE(acp.ok());
    // U+529F in CP950 is A5 5C: its trail byte is a backslash.
    CString s("\xA5\x5C" "a\\b");
    // The bytes are A5 5C 'a' 5C, so a search byte by byte would stop at index 1, inside the first
    // character. Results are still byte offsets, not character counts.
    EXPECT_EQ(3, s.Find('\\'));
    EXPECT_EQ(3, s.ReverseFind('\\'));
    EXPECT_EQ(3, s.FindOneOf("\\"));
    CString r(s);
    EXPECT_EQ(1, r.Replace('\\', '/'));
    // The literal is split because 'a' is a hex digit and would otherwise be read as part of the
    // \x5C escape.
    EXPECT_EQ("\xA5\x5C" "a/b", r);
    CString t("\xA5\x5C\\\\");
    // Both real backslashes go, but the third 5C belongs to a character. Removing it would leave a
    // lone lead byte.
    EXPECT_EQ("\xA5\x5C", t.TrimRight('\\'));
    // U+5B57 is A6 72, U+5B58 is A6 73: trail bytes 'r' and 's'.
    CString u("\xA6\x72");
    // The trail bytes differ as 'r' and 'R' do, so folding case byte by byte would make two
    // different characters equal.
    EXPECT_NE(0, u.CompareNoCase("\xA6\x52"));
    EXPECT_EQ("\xA6\x72" "A", (u + "a").MakeUpper());
    EXPECT_EQ(-1, CString("\xA6\x73").Find("s"));
}

}  // namespace
