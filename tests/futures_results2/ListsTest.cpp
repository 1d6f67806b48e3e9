// The sixteen futures record lists through their exports: the frame's steps
// (code, pair, empty answers, a record that cannot be fetched), slot order,
// where every answer field lands, every cap, and the fields that refuse a
// record.
#include <algorithm>
#include <string>
#include <vector>

#include "futures_results2/FuturesKit.h"

namespace qvfut2 {
namespace {

using Strings = std::vector<std::string>;

// Drives the record lists from a table of cases, each naming a class, its export, its SubCmd and
// how it treats trouble. A test builds an answer from the case's sample record, alters one thing
// (the code, the pair, a fetch, a field), passes it through the export and compares the outcome
// and the exact log lines. The layout tests instead take the first record as raw bytes, so that
// offsets, widths and padding are checked without the struct definitions. Since the log capture is
// compared whole, it is cleared before a call whose lines are checked.
class FuturesLists : public FuturesTest {};

// A refusal leaves two lines in this order: the class's reason from Init, then the line for the
// export. The answer with code 1 has the right pair, so its refusal is about the code; the pair
// checks use the same good record with no failing code, so nothing but the pair explains theirs.
TEST_F(FuturesLists, FailedCodeAndForeignPairsAreRefused) {
    for (const ListCase& c : ListCases()) {
        SCOPED_TRACE(c.cls);
        const std::string rec = c.Record();
        const std::string cls = c.cls;
        QZLogClearCapture();
        EXPECT_EQ(c.call(Result(c.sub, Answer({rec}, "", nullptr, 1))).ok, 0);
        EXPECT_EQ(Lines(), (Strings{cls + "::Init() Result was failed.", InitFailLine(c.exp, cls)}));
        // Another SubCmd of group 4, and the right SubCmd of another group.
        for (ITSResult* r : {Result(c.sub == 3 ? 4 : 3, Answer({rec})), Result(c.sub, Answer({rec}), 2)}) {
            QZLogClearCapture();
            EXPECT_EQ(c.call(r).ok, 0);
            EXPECT_EQ(Lines(), (Strings{cls + "::Init() Invalid CmdID.", InitFailLine(c.exp, cls)}));
        }
    }
}

TEST_F(FuturesLists, EmptyAnswersGiveEmptyListsButTheMarginQueryAndTransactionsFail) {
    for (const ListCase& c : ListCases()) {
        SCOPED_TRACE(c.cls);
        QZLogClearCapture();
        Outcome o = c.call(Result(c.sub, Answer({})));
        // Only the cases marked needsRecords turn an empty answer into a failure. For the others
        // it is a success with no rows and no log line, so a caller must look at the count and not
        // just at the return value.
        if (c.needsRecords) {
            EXPECT_EQ(o.ok, 0);
            EXPECT_EQ(Lines(), (Strings{std::string(c.cls) + "::Init() RecordCount < 1.", InitFailLine(c.exp, c.cls)}));
        } else {
            EXPECT_EQ(o.ok, 1);
            EXPECT_EQ(o.count, 0);
            EXPECT_TRUE(o.bounds);
            EXPECT_TRUE(Lines().empty());
        }
    }
}

TEST_F(FuturesLists, ARecordThatCannotBeFetchedIsSkippedOrEndsInit) {
    for (const ListCase& c : ListCases()) {
        SCOPED_TRACE(c.cls);
        const std::string cls = c.cls;
        TestResult r(Result(c.sub, Answer({c.Record(), c.Record(), c.Record()})));
        // Three equal records with the middle one failing tell the outcomes apart: a skip leaves
        // 2, which proves that the loop went on to the record after the gap, while a stop fails
        // the whole call.
        r.failAt = 1;
        QZLogClearCapture();
        Outcome o = c.call(&r);
        EXPECT_EQ(r.live, 0) << "every record fetched is released";
        // Skipping or stopping, and logging the index or not, are separate choices. Skip and
        // StopIndexed print [1]; SkipNoIndex and Stop print the bare message. The texts are
        // compared exactly, so a class that changes its wording has to change its case too.
        switch (c.fetch) {
        case Fetch::Skip:
        case Fetch::SkipNoIndex:
            EXPECT_EQ(o.ok, 1);
            EXPECT_EQ(o.count, 2);
            EXPECT_TRUE(o.bounds);
            EXPECT_EQ(Lines(), (Strings{cls + (c.fetch == Fetch::Skip ? "::Init() GetRecord fail. [1]"
                                                                        : "::Init() GetRecord fail.")}));
            break;
        case Fetch::Stop:
        case Fetch::StopIndexed:
            EXPECT_EQ(o.ok, 0);
            EXPECT_EQ(Lines(), (Strings{cls + (c.fetch == Fetch::Stop ? "::Init() GetRecord fail."
                                                                        : "::Init() GetRecord fail. [1]"),
                                        InitFailLine(c.exp, cls)}));
            break;
        }
    }
}

// The host calls the interfaces by slot: 3 and 4 after IUnknown's three.
TEST_F(FuturesLists, SlotOrder) {
    using CountFn = int(STDMETHODCALLTYPE*)(void*);
    using RecordFn = const void*(STDMETHODCALLTYPE*)(void*, int);
    for (const ListCase& c : ListCases()) {
        SCOPED_TRACE(c.cls);
        IUnknown* p = c.make(Result(c.sub, Answer({c.Record(), c.Record()})));
        ASSERT_TRUE(p);
        // A COM object begins with the pointer to its table of methods, so reading the first
        // pointer gives the slots. Entries 0 to 2 are QueryInterface, AddRef and Release.
        void** slots = *reinterpret_cast<void***>(p);
        // recordFirst marks the interfaces that have the record method ahead of the count.
        // Swapping the two in a header would still compile, but a host built against the old order
        // would then call one with the other's arguments.
        auto count = reinterpret_cast<CountFn>(slots[c.recordFirst ? 4 : 3]);
        auto record = reinterpret_cast<RecordFn>(slots[c.recordFirst ? 3 : 4]);
        EXPECT_EQ(count(p), 2);
        // The two records have the same content, so it is their addresses that must differ; index
        // 2 is one past the end and must give null.
        const void* first = record(p, 0);
        EXPECT_TRUE(first);
        EXPECT_NE(first, record(p, 1));
        EXPECT_FALSE(record(p, 2));
        p->Release();
    }
}

// One member of a record at its stated offset: an int, a double or a text
// from F<field> (V(field), cut to the member), or a fixed expectation.
struct Member {
    size_t off;
    char kind;  // 'I' int 100 + field, 'D' double 100.5 + field, 'T' text of width w, 'N' int n, 'S' text s
    // For kind 'N' this holds the expected number itself, not a field index.
    int field;
    // Bytes of the whole text member, terminator included; it stays 0 for the numeric kinds, whose
    // width follows from the kind.
    size_t w = 0;
    const char* s = nullptr;
};
Member I(size_t off, int f) { return {off, 'I', f}; }
Member D(size_t off, int f) { return {off, 'D', f}; }
Member T(size_t off, int f, size_t w) { return {off, 'T', f, w}; }
Member N(size_t off, int n) { return {off, 'N', n}; }
Member S(size_t off, size_t w, const char* s) { return {off, 'S', 0, w, s}; }

// The expected layout of one class's record. Bytes that no member claims are expected to be zero,
// so a field added to a class needs an entry here as well.
struct FieldMap {
    const char* cls;
    std::vector<Member> members;
};

// An entry reads as offset, then source: I(0x04C, 3) expects the int 103 at 0x04C, and D(0x0A0, 8)
// the double 108.5. Values that the class converts can't follow that pattern and use N or S: a
// kind such as 6 for F0 "1", a date held as one int, a symbol in its platform form.
std::vector<FieldMap> FieldMaps() {
    // The open-interest members both forms fill; the first form adds the rest.
    std::vector<Member> oi = {
        N(0x000, 6),   S(0x004, 20, "TXF01.F"), T(0x018, 2, 49), I(0x04C, 3),  S(0x050, 20, "MXF01.F"),
        T(0x064, 5, 49), I(0x098, 6),  I(0x09C, 7),  D(0x0A0, 8),  D(0x0A8, 9),  D(0x0B0, 10), I(0x0B8, 13),
        D(0x0C0, 14),  D(0x0C8, 15),   D(0x0D0, 16), I(0x0D8, 12), D(0x0E0, 11), D(0x0E8, 17), I(0x0F0, 18),
        D(0x0F8, 19),  D(0x100, 20),   T(0x108, 21, 9), T(0x111, 22, 16), T(0x121, 23, 16), I(0x134, 24),
        I(0x138, 25),  I(0x13C, 26),   I(0x140, 27), I(0x144, 28), I(0x148, 29), I(0x14C, 30), T(0x150, 31, 4),
        T(0x154, 32, 32), D(0x178, 33), I(0x180, 34), T(0x184, 35, 32), T(0x1A4, 36, 32),
    };
    std::vector<Member> oiAll = oi;
    for (Member m : {T(0x1C4, 37, 32), T(0x1E4, 42, 32), T(0x204, 44, 32), T(0x224, 43, 32), T(0x244, 45, 32),
                     T(0x264, 46, 9), T(0x26D, 47, 9), I(0x298, 38), D(0x2A0, 39), I(0x2A8, 40), D(0x2B0, 41)})
        oiAll.push_back(m);
    // Both withdrawal classes agree up to 0x076, where the 21 bytes at 0x061 end. The history
    // class then puts a 256-byte text first, which moves the rest by 0x100: F9 sits at 0x176
    // instead of 0x076.
    std::vector<Member> withdrawHead = {T(0x000, 0, 32), I(0x020, 1), I(0x024, 2), I(0x028, 3), T(0x02C, 4, 32),
                                        I(0x04C, 5),     D(0x050, 6), T(0x058, 7, 9), T(0x061, 8, 21)};
    // Takes both lists by value, so withdrawHead is unchanged for its second use.
    auto plus = [](std::vector<Member> a, std::vector<Member> b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // F13 "113.5" is not 0 (bF13 1) and F17/F18 "11x.5" is not 1 (0).
    return {
        {"CResultTFXCoverCall",
         {S(0x00, 20, "TXF01.F"), T(0x14, 1, 49), I(0x48, 2), S(0x4C, 20, "TXFA4"), I(0x60, 4), D(0x68, 5)}},
        {"CResultTFXMarginpress",
         {T(0x00, 0, 32), N(0x20, 20240229), D(0x28, 2), D(0x30, 3), D(0x38, 4), I(0x40, 5), D(0x48, 6), D(0x50, 7),
          D(0x58, 8), T(0x60, 10, 9), D(0x70, 9)}},
        {"CResultTFXQueryMargin", {T(0x00, 0, 20), T(0x14, 1, 49), D(0x48, 2), D(0x50, 3)}},
        {"CResultTFXDeposit",
         {N(0x00, 20240229), T(0x04, 1, 32), T(0x24, 2, 32), T(0x44, 3, 32), T(0x64, 4, 32), T(0x84, 5, 20),
          T(0x98, 6, 49), D(0xD0, 7), D(0xD8, 8), D(0xE0, 9), D(0xE8, 10)}},
        {"CResultTFXPayBankAccount", {T(0x000, 0, 21), T(0x015, 1, 32), T(0x035, 2, 9), T(0x03E, 3, 256), D(0x140, 4)}},
        {"CResultTFXWithdrawAmount", {T(0x00, 0, 32), D(0x20, 1), T(0x28, 2, 9)}},
        {"CResultTFXWithdrawBankAccount",
         {T(0x000, 0, 21), T(0x015, 1, 32), T(0x035, 2, 9), T(0x03E, 3, 256), T(0x13E, 4, 32), D(0x160, 5)}},
        {"CResultTFXQueryTrans",
         {I(0x00, 0), T(0x18, 1, 49), I(0x4C, 2), I(0x50, 3), I(0x54, 4), D(0x58, 5), D(0x60, 6), D(0x68, 7),
          D(0x70, 8), T(0x78, 9, 9), D(0x88, 10), T(0x90, 11, 32)}},
        {"CResultTFXQueryWithdraw",
         plus(withdrawHead, {T(0x076, 9, 32), T(0x096, 10, 33), T(0x0B7, 11, 65), I(0x0F8, 12), N(0x0FC, 1),
                             T(0x100, 14, 4), T(0x104, 15, 32), I(0x124, 16), N(0x128, 0), T(0x12C, 18, 16),
                             T(0x13C, 19, 256)})},
        {"CResultTFXQueryHisWithdraw",
         plus(withdrawHead, {T(0x076, 14, 256), T(0x176, 9, 32), T(0x196, 10, 33), T(0x1B7, 11, 65), I(0x1F8, 12),
                             N(0x1FC, 1), T(0x200, 16, 4), T(0x204, 17, 32), I(0x224, 15), N(0x228, 0),
                             T(0x22C, 19, 16), T(0x23C, 20, 256)})},
        {"CResultTFXQueryOI", oiAll},
        // Every byte from 0x1C4 on stays zero, though the answer carries F37 to F47.
        {"CResultTFXQueryOI2", oi},
        {"CResultTFXQueryMyOI",
         {N(0x000, 6), S(0x004, 20, "TXF01.F"), T(0x018, 2, 49), S(0x049, 20, "MXF01.F"), T(0x05D, 4, 49)}},
        {"CResultTFXQueryClosedOI",
         {N(0x000, 7),      I(0x004, 1),      I(0x008, 2),      S(0x00C, 20, "TXF01.F"), I(0x020, 4),
          I(0x024, 5),      D(0x028, 6),      T(0x030, 7, 9),   D(0x040, 8),             D(0x048, 9),
          D(0x050, 10),     D(0x058, 11),     D(0x060, 12),     T(0x068, 13, 49),        T(0x099, 14, 32),
          T(0x0B9, 15, 32), T(0x0D9, 22, 49), I(0x10C, 16),     T(0x110, 24, 32),        S(0x130, 20, "MXF01.F"),
          T(0x144, 23, 49), T(0x175, 20, 49), I(0x1A8, 21),     D(0x1B0, 17),            I(0x1B8, 18),
          T(0x1BC, 25, 4),  T(0x1C0, 26, 32), I(0x1E0, 27)}},
        {"CResultTFXPositionSum",
         {N(0x000, 10),     S(0x004, 20, "TXF01.F"), T(0x018, 2, 49), I(0x04C, 3),  I(0x050, 4),  I(0x054, 5),
          I(0x058, 6),      I(0x05C, 7),             I(0x060, 8),     I(0x064, 9),  I(0x068, 10), D(0x070, 11),
          D(0x078, 12),     S(0x080, 20, "MXF01.F"), T(0x094, 14, 49), I(0x0C8, 15), I(0x0CC, 16), D(0x0D0, 17),
          D(0x0D8, 18),     D(0x0E0, 19),            T(0x0E8, 20, 9), D(0x0F8, 21), D(0x100, 22)}},
    };
}

TEST_F(FuturesLists, EveryFieldLandsAtItsOffsetAndNothingElseIsWritten) {
    for (const FieldMap& map : FieldMaps()) {
        SCOPED_TRACE(map.cls);
        const ListCase& c = Case(map.cls);
        const std::vector<char> rec = c.first(Result(c.sub, Answer({c.Record()})));
        ASSERT_FALSE(rec.empty());
        // Marks the bytes that some member accounts for; what stays unmarked is checked at the
        // end. In CResultTFXCoverCall the text at 0x14 ends before 0x45 and the next int starts at
        // 0x48, so 0x45 to 0x47 must be zero.
        std::vector<bool> filled(rec.size(), false);
        for (const Member& m : map.members) {
            SCOPED_TRACE(m.off);
            size_t width = m.kind == 'D' ? 8 : m.kind == 'I' || m.kind == 'N' ? 4 : m.w;
            // Stops the test before the fill below could run past the end of the vector, should a
            // table row lie outside the record.
            ASSERT_LE(m.off + width, rec.size());
            std::fill(filled.begin() + (long)m.off, filled.begin() + (long)(m.off + width), true);
            switch (m.kind) {
            case 'I': EXPECT_EQ(IntAt(rec.data(), m.off), 100 + m.field); break;
            case 'N': EXPECT_EQ(IntAt(rec.data(), m.off), m.field); break;
            // Exact comparison works here, as values of this size ending in .5 have an exact
            // binary form.
            case 'D': EXPECT_EQ(DoubleAt(rec.data(), m.off), 100.5 + m.field); break;
            // One byte of the width goes to the terminator, so at most width - 1 characters are
            // expected.
            case 'T': EXPECT_EQ(TextAt(rec.data(), m.off, width), V(m.field).substr(0, width - 1)); break;
            case 'S': EXPECT_EQ(TextAt(rec.data(), m.off, width), m.s); break;
            }
        }
        for (size_t i = 0; i < rec.size(); ++i) {
            if (!filled[i]) {
                EXPECT_EQ(rec[i], 0) << "byte " << i << " is not a member";
            }
        }
    }
}

TEST_F(FuturesLists, EveryTextIsCutAtItsCapAndLeavesItsNeighbours) {
    const struct {
        const char* cls;
        int field;
        size_t off, width;
    } cases[] = {
        {"CResultTFXCoverCall", 0, 0x00, 20},          {"CResultTFXCoverCall", 1, 0x14, 49},
        {"CResultTFXCoverCall", 3, 0x4C, 20},          {"CResultTFXMarginpress", 0, 0x00, 32},
        {"CResultTFXMarginpress", 10, 0x60, 9},        {"CResultTFXQueryMargin", 0, 0x00, 20},
        {"CResultTFXQueryMargin", 1, 0x14, 49},        {"CResultTFXDeposit", 4, 0x64, 32},
        {"CResultTFXDeposit", 5, 0x84, 20},            {"CResultTFXDeposit", 6, 0x98, 49},
        {"CResultTFXPayBankAccount", 0, 0x000, 21},    {"CResultTFXPayBankAccount", 3, 0x03E, 256},
        {"CResultTFXWithdrawBankAccount", 0, 0x000, 21}, {"CResultTFXWithdrawBankAccount", 1, 0x015, 32},
        {"CResultTFXWithdrawBankAccount", 2, 0x035, 9}, {"CResultTFXWithdrawBankAccount", 3, 0x03E, 256},
        {"CResultTFXWithdrawBankAccount", 4, 0x13E, 32}, {"CResultTFXWithdrawAmount", 0, 0x00, 32},
        {"CResultTFXWithdrawAmount", 2, 0x28, 9},      {"CResultTFXQueryTrans", 1, 0x18, 49},
        {"CResultTFXQueryTrans", 9, 0x78, 9},          {"CResultTFXQueryTrans", 11, 0x90, 32},
        {"CResultTFXQueryWithdraw", 8, 0x061, 21},     {"CResultTFXQueryWithdraw", 10, 0x096, 33},
        {"CResultTFXQueryWithdraw", 11, 0x0B7, 65},    {"CResultTFXQueryWithdraw", 14, 0x100, 4},
        {"CResultTFXQueryWithdraw", 18, 0x12C, 16},    {"CResultTFXQueryWithdraw", 19, 0x13C, 256},
        {"CResultTFXQueryHisWithdraw", 14, 0x076, 256}, {"CResultTFXQueryHisWithdraw", 16, 0x200, 4},
        {"CResultTFXQueryHisWithdraw", 20, 0x23C, 256}, {"CResultTFXQueryOI", 1, 0x004, 20},
        {"CResultTFXQueryOI", 2, 0x018, 49},           {"CResultTFXQueryOI", 21, 0x108, 9},
        {"CResultTFXQueryOI", 22, 0x111, 16},          {"CResultTFXQueryOI", 31, 0x150, 4},
        {"CResultTFXQueryOI", 36, 0x1A4, 32},          {"CResultTFXQueryOI", 46, 0x264, 9},
        {"CResultTFXQueryOI", 47, 0x26D, 9},           {"CResultTFXQueryOI2", 36, 0x1A4, 32},
        {"CResultTFXQueryMyOI", 1, 0x004, 20},         {"CResultTFXQueryMyOI", 2, 0x018, 49},
        {"CResultTFXQueryMyOI", 3, 0x049, 20},         {"CResultTFXQueryMyOI", 4, 0x05D, 49},
        {"CResultTFXQueryClosedOI", 3, 0x00C, 20},     {"CResultTFXQueryClosedOI", 7, 0x030, 9},
        {"CResultTFXQueryClosedOI", 14, 0x099, 32},    {"CResultTFXQueryClosedOI", 22, 0x0D9, 49},
        {"CResultTFXQueryClosedOI", 25, 0x1BC, 4},     {"CResultTFXQueryClosedOI", 20, 0x175, 49},
        {"CResultTFXPositionSum", 13, 0x080, 20},      {"CResultTFXPositionSum", 20, 0x0E8, 9},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.cls) + " F" + std::to_string(k.field));
        const ListCase& c = Case(k.cls);
        // Seven characters more than the width, whatever it is: a 4-byte member is sent 11 and
        // must keep 3 and a terminator.
        const std::string longText(k.width + 7, 'x');
        // The same record with its normal text serves as the baseline: apart from the member under
        // test, both must agree byte for byte, padding included.
        const std::vector<char> base = c.first(Result(c.sub, Answer({c.Record()})));
        const std::vector<char> rec = c.first(Result(c.sub, Answer({c.Record({{k.field, longText.c_str()}})})));
        ASSERT_FALSE(rec.empty());
        ASSERT_EQ(rec.size(), base.size());
        // Built with an explicit length, so the terminator is compared too and one that comes
        // early can't hide what follows it.
        EXPECT_EQ(std::string(rec.data() + k.off, k.width), std::string(k.width - 1, 'x') + '\0');
        for (size_t i = 0; i < rec.size(); ++i) {
            if (i < k.off || i >= k.off + k.width) {
                EXPECT_EQ(rec[i], base[i]) << "byte " << i;
            }
        }
    }
}

// A bad field costs its record alone, logged with its index.
TEST_F(FuturesLists, FieldsThatRefuseTheirRecord) {
    // The refusals come from first symbols and dates. An empty second symbol only means a record
    // of one leg and is kept, and CResultTFXQueryClosedOIDetail keeps even an empty or missing
    // first one. Of the dates, 18991231 and one with month 13 are refused, while 20240229, a leap
    // day, passes.
    const struct {
        const char* cls;
        int field;
        const char* text;  // nullptr: the field is missing
        bool refused;
    } cases[] = {
        {"CResultTFXCoverCall", 0, "", true},          {"CResultTFXCoverCall", 0, nullptr, true},
        {"CResultTFXMarginpress", 1, "", true},        {"CResultTFXMarginpress", 1, "0", true},
        {"CResultTFXMarginpress", 1, "18991231", true}, {"CResultTFXMarginpress", 1, "20241301", true},
        {"CResultTFXMarginpress", 1, "abc", true},     {"CResultTFXMarginpress", 1, "20240229", false},
        {"CResultTFXDeposit", 0, "", true},            {"CResultTFXDeposit", 0, "0", true},
        {"CResultTFXDeposit", 0, "18991231", true},    {"CResultTFXDeposit", 0, "20241301", true},
        {"CResultTFXDeposit", 0, "20240105", false},   {"CResultTFXQueryOI", 1, "", true},
        {"CResultTFXQueryOI", 4, "", false},           {"CResultTFXQueryOI2", 1, "", true},
        {"CResultTFXQueryMyOI", 1, "", true},          {"CResultTFXQueryMyOI", 3, "", false},
        {"CResultTFXQueryClosedOI", 3, "", true},      {"CResultTFXQueryClosedOI", 3, nullptr, true},
        {"CResultTFXQueryClosedOIDetail", 3, "", false}, {"CResultTFXQueryClosedOIDetail", 3, nullptr, false},
        {"CResultTFXPositionSum", 1, "", true},        {"CResultTFXPositionSum", 13, "", false},
        {"CResultTFXQueryTrans", 0, "", false},        {"CResultTFXQueryWithdraw", 0, nullptr, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.cls) + " F" + std::to_string(k.field) + " " + (k.text ? k.text : "(missing)"));
        const ListCase& c = Case(k.cls);
        QZLogClearCapture();
        // The altered record sits between two good ones: the index in the log must be 1, and a
        // count of 2 shows that parsing went on after the refusal. The call itself succeeds either
        // way.
        Outcome o = c.call(Result(c.sub, Answer({c.Record(), c.Record({{k.field, k.text}}), c.Record()})));
        EXPECT_EQ(o.ok, 1);
        if (k.refused) {
            EXPECT_EQ(o.count, 2);
            EXPECT_EQ(Lines(), (Strings{std::string(k.cls) + "::Init() ParseRecord fail. [1]"}));
        } else {
            EXPECT_EQ(o.count, 3);
            EXPECT_TRUE(Lines().empty());
        }
    }
}

}  // namespace
}  // namespace qvfut2
