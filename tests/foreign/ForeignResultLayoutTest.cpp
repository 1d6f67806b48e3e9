// Every foreign-stock result record filled from an answer whose fields are
// all distinct: each member at its offset with its converted value, every
// other byte zero. The offsets are the records' published layout.
#include <functional>

#include "foreign/ForeignResultKit.h"

using namespace hkres;

namespace {

using Keep = std::vector<IUnknown*>;
using Get = std::function<const void*(ITSResult*, Keep&)>;

// The export is a template argument, so each instantiation has the plain signature that Get
// stores. The object goes into keep before its record is returned, since the caller reads that raw
// pointer later and must release the object only afterwards. A refusal gives nullptr, which
// CheckLayout reports as a failure.
template <class Itf, int (*Export)(ITSResult*, Itf**)>
const void* FirstOfList(ITSResult* r, Keep& keep) {
    Itf* o = nullptr;
    if (!Export(r, &o) || !o) return nullptr;
    keep.push_back(o);
    return o->GetRecord(0);
}

// Works as FirstOfList does, for the interfaces whose GetRecord takes no index because they hold
// one record.
template <class Itf, int (*Export)(ITSResult*, Itf**)>
const void* TheRecord(ITSResult* r, Keep& keep) {
    Itf* o = nullptr;
    if (!Export(r, &o) || !o) return nullptr;
    keep.push_back(o);
    return o->GetRecord();
}

// One record layout with the answer that fills it. size is the full byte count CheckLayout walks,
// so bytes behind the last probe must be zero as well.
struct LayoutCase {
    const char* name;
    int subCmd;
    size_t size;
    Get get;
    std::vector<Probe> probes;
    Fields extra;                    // answer fields no member shows
    std::vector<std::string> lines;  // the log lines the answer gives
};

// The symbol is rewritten on the way in: the HK prefix moves behind a dot, so HK00700 must be
// stored as 00700.HK, zero-filled to 20 bytes.
#define SYM(off, n) {off, 's', 20, n, "HK00700", "00700.HK"}
// The suffix comes from the same field as the symbol. Its answer text is nullptr so that
// AnswerFields skips it and leaves the text set by SYM in place.
#define SFX(off, n) {off, 's', 7, n, nullptr, "HK"}
// A date is stored as the plain number its eight digits spell, so answer and expectation are the
// same text.
#define DATE(off, n) {off, 'i', 4, n, "20240105", "20240105"}
// One string serves as the answer and, through atoi, as the expected value. Keep the values within
// a record distinct, or two swapped members would go unnoticed.
#define INT(off, n, v) {off, 'i', 4, n, v, v}
#define DBL(off, n, v) {off, 'd', 8, n, v, v}
// The comparison spans all w bytes: "t2" in a 32-byte member needs its two characters followed by
// 30 zeros, so leftovers behind the terminator fail too.
#define TXT(off, w, n, v) {off, 's', w, n, v, v}

// Probes may stand in any order but must not overlap. A byte range without a probe is a claim that
// it stays zero, so leaving out a member that is filled makes the case fail.
std::vector<LayoutCase> Cases() {
    // This push_back takes loose arguments so that extra and lines can be left out by the cases
    // that need neither.
    struct List : std::vector<LayoutCase> {
        void push_back(const char* name, int sub, size_t size, Get get, std::vector<Probe> probes, Fields extra = {},
                       std::vector<std::string> lines = {}) {
            // The qualified name is needed because the push_back declared here hides the one of
            // the vector.
            std::vector<LayoutCase>::push_back({name, sub, size, get, probes, extra, lines});
        }
    } v;
    // "1x" still gives flag 1. F2 and F1 land in crossed order, at 0x008 and 0x028. The 1 at 0x070
    // has no answer field behind it, and the 32 bytes at 0x048 stay zero.
    v.push_back("order, new", 1, 388, TheRecord<ITSResultHKOrder, QVPResult_HKNewOrder>,
                 {{0x000, 'i', 4, 3, "1x", "1"}, DATE(0x004, 0), TXT(0x008, 32, 2, "t2"), TXT(0x028, 32, 1, "t1"),
                  INT(0x068, 4, "104"), {0x070, 'i', 4, -1, nullptr, "1"}});
    // F0 goes to the same place as the date of a new order, but 77 passes through as a plain
    // number. The -4 shows that the sign survives.
    v.push_back("order, pre-order delete", 23, 388, TheRecord<ITSResultHKOrder, QVPResult_HKCancelPreOrderDel>,
                 {{0x000, 'i', 4, 3, "1", "1"}, INT(0x004, 0, "77"), TXT(0x008, 32, 2, "t2"), TXT(0x028, 32, 1, "t1"),
                  INT(0x068, 4, "-4"), {0x070, 'i', 4, -1, nullptr, "1"}});
    // In a change answer F3 is a text rather than a flag, so the int at offset 0 has no probe and
    // must be zero. F2 moves to 0x048, which a new order leaves empty.
    v.push_back("order, change", 2, 388, TheRecord<ITSResultHKOrder, QVPResult_HKChangeOrder>,
                 {INT(0x004, 0, "4315"), TXT(0x008, 32, 3, "t3"), TXT(0x028, 32, 1, "t1"), TXT(0x048, 32, 2, "t2"),
                  INT(0x068, 4, "104"), {0x070, 'i', 4, -1, nullptr, "1"}});
    // F0, F1, F2 and F8 are sent although the record shows none of them. Unlike the single order,
    // nothing sets 0x070 here.
    v.push_back("multi-order item, new", 10, 388, FirstOfList<ITSResultHKMultiOrder, QVPResult_HKNewMultiOrder>,
                 {{0x000, 'i', 4, 3, "1", "1"}, DATE(0x004, 6), TXT(0x008, 32, 4, "t4"), TXT(0x028, 32, 5, "t5"),
                  INT(0x068, 7, "107")},
                 {{0, "0"}, {1, "c1"}, {2, "m2"}, {8, "108"}});
    // Against the new-order item, F7 becomes a text at 0x048 and the number moves on to F8. The
    // empty F0 does not stop the record from being given.
    v.push_back("multi-order item, change", 11, 388, FirstOfList<ITSResultHKMultiOrder, QVPResult_HKDelMultiOrder>,
                 {{0x000, 'i', 4, 3, "1", "1"}, DATE(0x004, 6), TXT(0x008, 32, 4, "t4"), TXT(0x028, 32, 5, "t5"),
                  TXT(0x048, 32, 7, "t7"), INT(0x068, 8, "108")},
                 {{0, ""}});
    // Three members are mapped rather than copied: F4 "2" becomes 12, F14 "0" becomes 1 and F24
    // "3" becomes 2. The last text ends at 0x491, so the seven bytes up to 0x498 are checked as
    // zero.
    v.push_back("order list", 24, 1176, FirstOfList<ITSResultHKQueryOrder, QVPResult_HKQueryMergeOrder>,
                 {DATE(0x000, 0),
                  INT(0x004, 1, "101"),
                  SYM(0x008, 2),
                  INT(0x01C, 3, "103"),
                  {0x020, 'i', 4, 4, "2", "12"},
                  INT(0x024, 5, "105"),
                  DBL(0x028, 6, "6.5"),
                  INT(0x030, 7, "107"),
                  TXT(0x034, 32, 8, "t8"),
                  INT(0x054, 9, "109"),
                  INT(0x058, 10, "110"),
                  INT(0x05C, 11, "111"),
                  INT(0x060, 12, "112"),
                  INT(0x064, 13, "113"),
                  {0x068, 'i', 4, 14, "0", "1"},
                  TXT(0x06C, 256, 15, "t15"),
                  TXT(0x16C, 32, 16, "t16"),
                  TXT(0x18C, 32, 17, "t17"),
                  TXT(0x1AC, 256, 20, "t20"),
                  TXT(0x2AC, 16, 29, "t29"),
                  TXT(0x2BC, 32, 18, "t18"),
                  {0x2DC, 'i', 4, 24, "3", "2"},
                  TXT(0x2E0, 4, 31, "t31"),
                  SFX(0x2E4, 2),
                  DBL(0x2F0, 23, "23.5"),
                  TXT(0x2F8, 32, 25, "t25"),
                  INT(0x31C, 28, "128"),
                  {0x368, 'i', 4, 19, "1", "1"},
                  TXT(0x36C, 9, 21, "t21"),
                  TXT(0x375, 256, 22, "t22"),
                  DBL(0x478, 26, "26.5"),
                  DBL(0x480, 27, "27.5"),
                  TXT(0x488, 9, 30, "t30")});
    // F14 has the opposite sense to the order list here: "1" gives 1. The 52 bytes between the
    // symbol and 0x050 must stay zero.
    v.push_back("match", 5, 456, FirstOfList<ITSResultHKQueryMatch, QVPResult_HKQueryMatch>,
                 {DATE(0x000, 0),         INT(0x004, 1, "101"),     SYM(0x008, 2),
                  INT(0x050, 3, "103"),   {0x054, 'i', 4, 4, "4", "14"}, DBL(0x058, 5, "5.5"),
                  INT(0x060, 6, "106"),   DBL(0x068, 7, "7.5"),     TXT(0x070, 32, 8, "t8"),
                  INT(0x090, 9, "109"),   INT(0x094, 10, "110"),    INT(0x098, 11, "111"),
                  DBL(0x0A0, 12, "12.5"), SFX(0x0D4, 2),            TXT(0x0FB, 32, 13, "t13"),
                  TXT(0x11B, 32, 20, "t20"), TXT(0x140, 32, 22, "t22"), {0x160, 'i', 4, 14, "1", "1"},
                  TXT(0x164, 9, 15, "t15"), TXT(0x16D, 32, 16, "t16"), INT(0x190, 18, "118"),
                  INT(0x194, 19, "119"),  INT(0x198, 17, "117"),    TXT(0x19C, 32, 21, "t21"),
                  TXT(0x1BC, 9, 23, "t23")});
    // F14 "x" gives 1, since here only the text "1" turns this flag off, while F16 "1" gives 1.
    // The long stretch between the suffix and 0x2B8 must be zero.
    v.push_back("order history", 8, 1040, FirstOfList<ITSResultHKHisOrder, QVPResult_HKQueryHisOrder>,
                 {DATE(0x000, 0),          INT(0x004, 1, "101"),   SYM(0x008, 2),
                  INT(0x01C, 3, "103"),    {0x020, 'i', 4, 4, "0", "10"}, INT(0x024, 5, "105"),
                  DBL(0x028, 6, "6.5"),    INT(0x030, 7, "107"),   TXT(0x034, 32, 8, "t8"),
                  INT(0x054, 9, "109"),    INT(0x058, 10, "110"),  TXT(0x05C, 32, 11, "t11"),
                  INT(0x07C, 12, "112"),   INT(0x080, 13, "113"),  {0x084, 'i', 4, 14, "x", "1"},
                  TXT(0x088, 256, 17, "t17"), TXT(0x188, 16, 21, "t21"), SFX(0x19C, 2),
                  TXT(0x2B8, 32, 15, "t15"), {0x2D8, 'i', 4, 16, "1", "1"}, TXT(0x2DC, 32, 18, "t18"),
                  TXT(0x2FC, 9, 19, "t19"), TXT(0x305, 256, 20, "t20"), TXT(0x405, 9, 22, "t22")});
    // The two dates differ, 20240105 from F0 and 20231231 from F12, so that swapped date members
    // would be caught.
    v.push_back("match history", 9, 320, FirstOfList<ITSResultHKHisMatch, QVPResult_HKQueryHisMatch>,
                 {DATE(0x000, 0), INT(0x004, 1, "101"), SYM(0x008, 2), INT(0x01C, 3, "103"),
                  {0x020, 'i', 4, 4, "1", "11"}, DBL(0x028, 5, "5.5"), INT(0x030, 6, "106"), DBL(0x038, 7, "7.5"),
                  INT(0x040, 13, "113"), SFX(0x044, 2), {0x04C, 'i', 4, 12, "20231231", "20231231"},
                  INT(0x050, 8, "108"), {0x100, 'i', 4, 9, "1", "1"}, TXT(0x104, 9, 10, "t10"),
                  TXT(0x10D, 32, 11, "t11"), INT(0x130, 14, "114"), TXT(0x134, 9, 15, "t15")});
    // The leading 199 does not come from the answer. The symbol is F0 here, so there is no date,
    // and F9 is sent to show that its 999 reaches no byte of the record.
    v.push_back("holding", 7, 232, FirstOfList<ITSResultHKHolding, QVPResult_HKQueryHolding>,
                 {{0x000, 'i', 4, -1, nullptr, "199"}, {0x004, 's', 20, 0, "HK00700", "00700.HK"},
                  INT(0x018, 1, "101"), INT(0x01C, 2, "102"), INT(0x020, 3, "103"), INT(0x024, 4, "104"),
                  INT(0x028, 5, "105"), INT(0x02C, 6, "106"), TXT(0x06C, 9, 7, "t7"), SFX(0x075, 0),
                  TXT(0x07C, 48, 8, "t8"), TXT(0x0AC, 9, 11, "t11"), DBL(0x0B8, 12, "12.5"), INT(0x0D8, 10, "110"),
                  DBL(0x0E0, 13, "13.5")},
                 {{9, "999"}});
    // The symbol moves to F1, F0 is ignored, and the record has no suffix member. The constant 199
    // leads here too.
    v.push_back("short holding", 25, 76, FirstOfList<ITSResultHKMyHolding, QVPResult_QueryHKMyHolding>,
                 {{0x000, 'i', 4, -1, nullptr, "199"}, {0x004, 's', 20, 1, "HK00700", "00700.HK"},
                  TXT(0x018, 49, 2, "t2")},
                 {{0, "ignored"}});
    // The text at 0x020 ends at 0x029, so the seven padding bytes before the double at 0x030 are
    // checked as zero.
    v.push_back("cached bank balance", 28, 96,
                 FirstOfList<ITSResultHKBankBalanceWithCache, QVPResult_HKBankBalanceWithCache>,
                 {TXT(0x000, 32, 0, "t0"), TXT(0x020, 9, 1, "t1"), DBL(0x030, 2, "2.5"), DBL(0x038, 3, "3.5"),
                  DBL(0x040, 4, "4.5"), DBL(0x048, 5, "5.5"), DBL(0x050, 6, "6.5"), DBL(0x058, 7, "7.5")});
    // The pair of doubles at 0x030 carries F21 and F22; F3 and F4 are read
    // nowhere.
    v.push_back("bank balance", 19, 208, FirstOfList<ITSResultHKQueryBankBalance, QVPResult_HKQueryBankBalance>,
                 {TXT(0x000, 32, 0, "t0"),  TXT(0x020, 6, 1, "t1"),   TXT(0x026, 9, 2, "t2"),
                  DBL(0x030, 21, "21.5"),   DBL(0x038, 22, "22.5"),   DBL(0x040, 5, "5.5"),
                  DBL(0x048, 6, "6.5"),     INT(0x050, 7, "107"),     INT(0x054, 8, "108"),
                  INT(0x058, 9, "109"),     INT(0x05C, 10, "110"),    DBL(0x060, 11, "11.5"),
                  DBL(0x068, 12, "12.5"),   DBL(0x070, 13, "13.5"),   DBL(0x078, 14, "14.5"),
                  DBL(0x080, 15, "15.5"),   DBL(0x088, 16, "16.5"),   DBL(0x090, 17, "17.5"),
                  DBL(0x098, 18, "18.5"),   DBL(0x0A0, 19, "19.5"),   DBL(0x0A8, 20, "20.5"),
                  TXT(0x0B0, 32, 23, "t23")},
                 {{3, "3.5"}, {4, "4.5"}}, {"8:CResultQueryCredit::Init() GetSummary. fail"});
    // The six texts follow each other without a gap and end exactly at 640 bytes, so the probes
    // alone cover the record.
    v.push_back("bank", 14, 640, TheRecord<ITSResultHKQueryBank, QVPResult_HKQueryBank>,
                 {TXT(0x000, 32, 0, "t0"), TXT(0x020, 256, 1, "t1"), TXT(0x120, 32, 2, "t2"), TXT(0x140, 32, 3, "t3"),
                  TXT(0x160, 256, 4, "t4"), TXT(0x260, 32, 5, "t5")});
    // Four bytes after the date and seven after the last text are padding and must be zero.
    v.push_back("payment", 27, 32, FirstOfList<ITSResultPayMoneyHK, QVPResult_HKPayMoney>,
                 {DATE(0x000, 0), DBL(0x008, 1, "1.5"), TXT(0x010, 9, 2, "t2")});
    // The date is F6 here and sits near the end of the record, at 0x130.
    v.push_back("currency rate", 26, 312, FirstOfList<ITSResultHKQueryCurrencyRate, QVPResult_HKQueryCurrencyRate>,
                 {TXT(0x000, 9, 0, "t0"), TXT(0x009, 256, 1, "t1"), DBL(0x110, 2, "2.5"), DBL(0x118, 3, "3.5"),
                  DBL(0x120, 4, "4.5"), DBL(0x128, 5, "5.5"), DATE(0x130, 6), INT(0x134, 7, "107")});
    // F11 is not zero, so the member at 0x0C0 must hold 11.5 and not the 22.5 sent in F22. The
    // symbol has no suffix member beside it.
    v.push_back("transaction", 6, 312, FirstOfList<ITSResultHKQueryTrans, QVPResult_HKQueryTrans>,
                 {TXT(0x000, 32, 0, "t0"),  TXT(0x020, 32, 1, "t1"),   TXT(0x040, 6, 2, "t2"),
                  DATE(0x048, 3),           {0x04C, 'i', 4, 4, "20231231", "20231231"},
                  {0x050, 's', 20, 5, "HK00700", "00700.HK"},
                  TXT(0x064, 49, 23, "t23"), INT(0x098, 6, "106"),     INT(0x09C, 7, "107"),
                  DBL(0x0A0, 8, "8.5"),     DBL(0x0A8, 9, "9.5"),      TXT(0x0B0, 9, 10, "t10"),
                  DBL(0x0C0, 11, "11.5"),   DBL(0x0C8, 12, "12.5"),    DBL(0x0D0, 13, "13.5"),
                  DBL(0x0D8, 14, "14.5"),   DBL(0x0E0, 15, "15.5"),    DBL(0x0E8, 16, "16.5"),
                  DBL(0x0F0, 17, "17.5"),   DBL(0x0F8, 18, "18.5"),    DBL(0x100, 19, "19.5"),
                  TXT(0x108, 32, 20, "t20"), INT(0x128, 21, "121"),    TXT(0x12C, 9, 24, "t24")},
                 {{22, "22.5"}});
    v.push_back("withdrawal", 15, 40, TheRecord<ITSResultHKWithdraw, QVPResult_HKWithdraw>,
                 {TXT(0x000, 32, 0, "t0"), DBL(0x020, 1, "1.5")});
    v.push_back("withdrawal cancel", 16, 40, TheRecord<ITSResultHKWithdrawCancel, QVPResult_HKWithdrawCancel>,
                 {TXT(0x000, 32, 0, "t0"), DBL(0x020, 1, "1.5")});
    // A lower-case "y" in F11 sets the flag at 0x24C.
    v.push_back("current withdrawal", 18, 664, FirstOfList<ITSResultHKQueryWithdraw, QVPResult_HKQueryWithdraw>,
                 {TXT(0x000, 256, 0, "t0"), TXT(0x100, 32, 1, "t1"), INT(0x120, 2, "102"), DATE(0x124, 3),
                  INT(0x128, 4, "104"), TXT(0x12C, 9, 5, "t5"), DBL(0x138, 6, "6.5"), INT(0x140, 7, "107"),
                  INT(0x144, 8, "108"), INT(0x148, 9, "109"), TXT(0x14C, 256, 10, "t10"),
                  {0x24C, 'i', 4, 11, "y", "1"}, TXT(0x250, 32, 12, "t12")});
    // The size equals that of a current withdrawal but the fields shift: F7 lands at 0x144,
    // leaving 0x140 zero, and the second date and last text sit at 0x270 and 0x274.
    v.push_back("past withdrawal", 17, 664, FirstOfList<ITSResultHKQueryHistWithdraw, QVPResult_HKQueryHistWithdraw>,
                 {TXT(0x000, 256, 0, "t0"), TXT(0x100, 32, 1, "t1"), INT(0x120, 2, "102"), DATE(0x124, 3),
                  INT(0x128, 4, "104"), TXT(0x12C, 9, 5, "t5"), DBL(0x138, 6, "6.5"), INT(0x144, 7, "107"),
                  TXT(0x14C, 256, 8, "t8"), {0x270, 'i', 4, 9, "20231231", "20231231"}, TXT(0x274, 32, 10, "t10")});
    // Returning by the base type drops the List part, which loses nothing because List adds no
    // data.
    return v;
}

TEST_F(ForeignResultTest, EveryRecordMemberAtItsOffsetAndTheGapsZero) {
    for (const LayoutCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        Fields fields = AnswerFields(c.probes);
        // The extra fields are merged last, so one that shared a number with a probe would replace
        // the probe's text.
        for (const auto& [n, text] : c.extra) fields[n] = text;
        ITSResult* r = Result(5, c.subCmd, Answer({fields}));
        Keep keep;
        const void* rec = c.get(r, keep);
        // An ASSERT inside CheckLayout leaves only CheckLayout, so the log and reference checks
        // below still run for a broken layout.
        CheckLayout(rec, c.size, c.probes);
        EXPECT_EQ(c.lines, acc2::Lines());
        // A result of 0 shows that the export handed out exactly one reference. This has to follow
        // CheckLayout, because rec was obtained from the object.
        for (IUnknown* o : keep) EXPECT_EQ(0u, o->Release());
    }
}

// The summary is read apart from the records: the answer has no record, yet the seven texts must
// appear. They fill all 1344 bytes, the last one running from 0x440 to 0x540.
TEST_F(ForeignResultTest, BankBalanceSummaryAtItsOffsets) {
    const std::vector<Probe> probes = {TXT(0x000, 32, 0, "s0"),  TXT(0x020, 256, 1, "s1"), TXT(0x120, 256, 2, "s2"),
                                       TXT(0x220, 32, 3, "s3"),  TXT(0x240, 256, 4, "s4"), TXT(0x340, 256, 5, "s5"),
                                       TXT(0x440, 256, 6, "s6")};
    Fields summary = AnswerFields(probes);
    ITSResult* r = Result(5, 19, Answer({}, 0, &summary));
    acc2::Ref<ITSResultHKQueryBankBalance> b;
    ASSERT_EQ(1, QVPResult_HKQueryBankBalance(r, &b));
    EXPECT_EQ(0, b->GetCount());
    CheckLayout(b->GetSummary(), 1344, probes);
    // With a summary in the answer, the line that the bank balance case above expects must not
    // appear.
    EXPECT_TRUE(acc2::Lines().empty());
}

}  // namespace
