// The 24 list exports over one table of classes: refusals, fetch policy,
// symbols, and the conversions and failures of single fields.
#include <climits>

#include "stock_results2/Results2Kit.h"

using namespace qvres2;

namespace {

// Runs the same checks over the table that Classes() returns, so a rule shared by the list exports
// is stated once and the differences between classes come from the flags of each ClassCase. The
// first three tests loop over that table for refusals, failed fetches and symbols. The later ones
// pick single classes to pin dates, kinds, clamped ints, flags, cut texts and the credit summary.
// Expected log lines are compared whole, so the capture has to be cleared between calls that log.
class Lists : public Results2Test {};

TEST_F(Lists, RefusalsAndEmptyAnswers) {
    for (const ClassCase& c : Classes()) {
        SCOPED_TRACE(c.cls);
        const std::string initFail = InitFailLine(c.exp, c.cls);
        // Null arguments: 0, nothing logged.
        Outcome o = c.call(nullptr);
        EXPECT_EQ(o.ok, 0);
        EXPECT_TRUE(Lines().empty());

        // Code 1 marks the answer as failed. It still carries a record and a summary, so neither
        // of those can be the reason for the refusal.
        ITSResult* failed = Result(c.sub, qvres2::Answer({c.Record()}, "", "F0='1'", 1));
        EXPECT_EQ(c.call(failed).ok, 0);
        // A refusal logs two lines in this order: the reason from the class, then the export's own
        // failure line.
        EXPECT_EQ(Lines(), (std::vector<std::string>{std::string(c.cls) + "::Init() Result was failed.", initFail}));
        QZLogClearCapture();

        // Another service's answer; sub 1 is no class's pair here.
        EXPECT_EQ(c.call(Result(1, c.Answer({c.Record()}))).ok, 0);
        EXPECT_EQ(Lines(), (std::vector<std::string>{std::string(c.cls) + "::Init() Invalid CmdID.", initFail}));
        QZLogClearCapture();

        // An Info-only class fails without an Info element, so the empty list and the record cases
        // below do not apply to it.
        if (c.infoOnly) continue;
        o = c.call(Result(c.sub, c.Answer({})));
        EXPECT_EQ(o.ok, 1);
        EXPECT_EQ(o.count, 0);
        EXPECT_TRUE(o.bounds);

        // A record without attributes, between two good ones.
        o = c.call(Result(c.sub, c.Answer({c.Record(), "", c.Record()})));
        EXPECT_EQ(o.ok, 1);
        // Classes marked emptyKept have no required field and keep the bare record, giving 3. The
        // others drop it, log its index 1 and go on to the third record, giving 2.
        EXPECT_EQ(o.count, c.emptyKept ? 3 : 2);
        EXPECT_TRUE(o.bounds);
        const std::string dropped = std::string(c.cls) + "::Init() ParseRecord fail. [1]";
        EXPECT_EQ(Lines(), c.emptyKept ? std::vector<std::string>{} : std::vector<std::string>{dropped});
        QZLogClearCapture();
    }
    // The null out pointer, for one export of each shape.
    ITSResult* r = Result(7, qvres2::Answer({}, "", "F0='1'"));
    EXPECT_EQ(0, QVPResult_QueryCredit(r, nullptr));
    // The result is of sub 7, which is not this export's pair, yet nothing is logged: the out
    // pointer is tested before the pair.
    EXPECT_EQ(0, QVPResult_ETDate(r, nullptr));
    EXPECT_TRUE(Lines().empty());
}

TEST_F(Lists, FetchPolicy) {
    for (const ClassCase& c : Classes()) {
        if (c.infoOnly) continue;
        SCOPED_TRACE(c.cls);
        ITSResult* real = Result(c.sub, c.Answer({c.Record(), c.Record(), c.Record()}));
        HostResult r(real);
        // The middle record cannot be fetched. A class marked stops gives up the whole list, while
        // the others log the index and keep the two records around it.
        r.failAt = 1;
        QZLogClearCapture();
        Outcome o = c.call(&r);
        const std::string cls = c.cls;
        if (c.stops) {
            EXPECT_EQ(o.ok, 0);
            EXPECT_EQ(Lines(), (std::vector<std::string>{cls + "::Init() GetRecord fail.",
                                                         InitFailLine(c.exp, cls)}));
        } else {
            EXPECT_EQ(o.ok, 1);
            EXPECT_EQ(o.count, 2);
            EXPECT_EQ(Lines(), std::vector<std::string>{cls + "::Init() GetRecord fail. [1]"});
        }
    }
}

TEST_F(Lists, SymbolsByClass) {
    using R = SymbolRule;
    // Trade type and symbol as sent, then the symbol and trade type expected in the record. Types
    // 5 and 6 become 9 and 3 becomes 99. Where the trade type decides, 9 asks for the .TWS market
    // and 99 for .TW; a symbol that market does not know is stored as sent, so 2881 with type 5
    // stays 2881.
    struct Want {
        const char *tt, *symbol, *stored;
        int nTT;
    };
    // 2330 is known to both markets, 2881 to the first only, 1101 to the second only.
    const std::map<R, std::vector<Want>> wants = {
        {R::ByTradeType,
         {{"5", "2330", "2330.TWS", 9}, {"6", "2330", "2330.TWS", 9}, {"3", "2330", "2330.TW", 99},
          {"5", "2881", "2881", 9}, {"3", "2881", "2881.TW", 99}, {"6", "1101", "1101.TWS", 9}}},
        {R::Holding,
         {{"5", "2330", "2330.TWS", 9}, {"5", "2881", "2881", 9}, {"3", "2330", "2330.TW", 99},
          // The first conversion fails: its text, without '.', goes through the second.
          {"3", "1101", "1101.TWS", 99}, {"0", "9999", "9999", 0}, {"3", "1101.X", "1101.X", 99},
          // A first result without '.' is converted once more.
          {"3", "3008", "ABC.TWS", 99}}},
        {R::Stock, {{"5", "2330", "2330.TW", 0}, {"5", "2881", "2881.TW", 0}, {"5", "1101", "1101", 0}}},
        {R::AsGiven, {{"5", "2330", "2330", 0}, {"5", "1101", "1101", 0}}},
    };
    for (const ClassCase& c : Classes()) {
        if (c.rule == R::None) continue;
        SCOPED_TRACE(c.cls);
        QZLogClearCapture();
        std::vector<std::string> records, stored;
        std::vector<int> tts;
        for (const Want& w : wants.at(c.rule)) {
            // Only the symbol, and the trade type where the class has one, are replaced; the rest
            // of the record stays good.
            std::map<int, const char*> own = {{c.symField, w.symbol}};
            if (c.ttField >= 0) own[c.ttField] = w.tt;
            records.push_back(c.Record(own));
            stored.push_back(w.stored);
            tts.push_back(w.nTT);
        }
        Outcome o = c.call(Result(c.sub, c.Answer(records)));
        EXPECT_EQ(o.ok, 1);
        EXPECT_EQ(o.symbols, stored);
        if (c.ttField >= 0) {
            EXPECT_EQ(o.tts, tts);
        }
        // A symbol that cannot be converted is not an error: it is kept without a log line.
        EXPECT_EQ(Lines(), std::vector<std::string>{});
        // An empty symbol fails the record, except in a money transfer.
        o = c.call(Result(c.sub, c.Answer({c.Record({{c.symField, ""}})})));
        EXPECT_EQ(o.count, c.emptyKept ? 1 : 0);
    }
}

TEST_F(Lists, FieldsThatFailOrKeepTheirRecord) {
    // Each case spoils one good record through own, where a null text leaves the field out.
    // 4315207401 is 2^32 + 20240105, so a reader that wrapped would see a valid date; it must be
    // refused instead. Kept cases show fields that carry no such test in their class.
    const struct {
        const char* name;
        int classIndex;  // into Classes()
        std::map<int, const char*> own;
        bool kept;
    } cases[] = {
        {"trade date month 13", 0, {{0, "20241301"}}, false},
        {"trade date past 32 bits", 0, {{0, "4315207401"}}, false},
        {"real-time trade date day 0", 1, {{0, "20240100"}}, false},
        {"gains date month 13", 6, {{0, "20241305"}}, false},
        {"gains date day 0", 6, {{0, "20240100"}}, false},
        {"UnGains F0 no date", 7, {{0, "abc"}}, true},
        {"position F0 no number", 4, {{0, "abc"}}, true},
        {"position without F3", 4, {{3, nullptr}}, false},
        {"bank balance date 0", 9, {{1, "0"}}, false},
        {"money transfer bad date", 13, {{0, "20241305"}}, true},
        {"payment F1 empty", 14, {{1, ""}}, false},
        {"payment F0 bad", 14, {{0, "19691231"}}, false},
        {"credit limit kind 2", 17, {{0, "2"}}, true},
        {"credit limit kind 3", 17, {{0, "3"}}, false},
        {"credit limit kind 0", 17, {{0, "0"}}, false},
        {"TRANSPRESS kind missing", 18, {{0, nullptr}}, false},
        {"STOCK_CREDIT2 kind 3", 16, {{0, "3"}}, false},
        {"STOCK_CREDIT kind not read", 15, {{0, "3"}}, true},
        {"caveat date 0 (no date test)", 19, {{0, "0"}}, true},
        {"quota symbol empty", 21, {{0, ""}}, false},
        {"trade-date record without anything", 23, {{0, nullptr}, {12, nullptr}}, true},
    };
    const std::vector<ClassCase> classes = Classes();
    for (const auto& t : cases) {
        // The index ties each case to the order of Classes(), so inserting a class ahead of others
        // shifts the cases to the wrong class. The trace prints the class name to make that
        // visible.
        const ClassCase& c = classes[(size_t)t.classIndex];
        SCOPED_TRACE(std::string(t.name) + " " + c.cls);
        QZLogClearCapture();
        // A good record goes first, so the spoiled one has index 1 and a drop leaves a count of 1.
        Outcome o = c.call(Result(c.sub, c.Answer({c.Record(), c.Record(t.own)})));
        EXPECT_EQ(o.ok, 1);
        EXPECT_EQ(o.count, t.kept ? 2 : 1);
        EXPECT_EQ(Lines(), t.kept ? std::vector<std::string>{}
                                  : std::vector<std::string>{std::string(c.cls) + "::Init() ParseRecord fail. [1]"});
    }
    // The values kept.
    Ref<ITSResultTransMoney3> money;
    ASSERT_EQ(1, QVPResult_TransMoney3(Result(44, Answer({Fields(19, {{0, "20241305"}, {1, ""}, {4, "6"}})})), &money));
    // The bad date is stored as 0 and the empty symbol as an empty text, while the trade type
    // after them is still translated, 6 to 9.
    EXPECT_EQ(money->GetRecord(0)->nDate, 0);
    EXPECT_STREQ(money->GetRecord(0)->szStockID, "");
    EXPECT_EQ(money->GetRecord(0)->nTT, 9);
    Ref<ITSResultPositionList> pos;
    ASSERT_EQ(1, QVPResult_PositionList(Result(43, Answer({Fields(15, {{0, "abc"}, {3, "2330"}})})), &pos));
    EXPECT_EQ(pos->GetRecord(0)->nF0, 0);
    Ref<ITSResultCreditLimit> limit;
    ASSERT_EQ(1, QVPResult_CreditLimit(Result(38, Answer({Fields(24, {{0, "2"}, {2, "2330"}})})), &limit));
    EXPECT_EQ(limit->GetRecord(0)->nKind, 6);
}

TEST_F(Lists, IntsPast32BitsClamp) {
    Ref<ITSResultTransMoney> money;
    // The first value is 2^32 + 1 and would wrap to 1; the second is below the int range. Reading
    // skips leading blanks and stops at the first character that is no digit, so the third gives
    // 12 and the fourth 0.
    ASSERT_EQ(1, QVPResult_TransMoney(Result(13, Answer({"F0='4294967297' F1='-99999999999' F2=' 12x' F3='x12'"})),
                                      &money));
    const QVP_TRANSMONEY_REC* r = money->GetRecord(0);
    EXPECT_EQ(r->nF0, INT_MAX);
    EXPECT_EQ(r->nF1, INT_MIN);
    EXPECT_EQ(r->nF2, 12);
    EXPECT_EQ(r->nF3, 0);
}

TEST_F(Lists, FlagsTheFirstByteAndTheOkFlag) {
    // Two opposite rules over the same texts. A Y flag is set only by exactly Y, so a missing
    // field leaves it unset. The OK flag is set by exactly 0 and also by an empty or missing
    // field, so no text at all counts as OK.
    const struct {
        const char* text;  // nullptr: the field is missing
        int y, ok;         // ExactY, then bOK
    } cases[] = {{"Y", 1, 0}, {"y", 0, 0}, {"YES", 0, 0}, {"Y ", 0, 0}, {"", 0, 1},
                 {"0", 0, 1}, {"00", 0, 0}, {" 0", 0, 0}, {"1", 0, 0}, {nullptr, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(missing)");
        Ref<ITSResultQuota> quota;
        ASSERT_EQ(1, QVPResult_Quota(Result(20, Answer({Fields(18, {{0, "2330"}, {8, c.text}, {9, "Y"},
                                                                    {15, c.text}, {16, c.text}})})),
                                     &quota));
        const QVP_QUOTA_REC* q = quota->GetRecord(0);
        EXPECT_EQ((int)q->bStop1, c.y);
        EXPECT_EQ((int)q->bStop2, 1);  // its neighbour's store reaches no further
        EXPECT_EQ(q->nDBFlag, c.y);
        EXPECT_EQ(q->nMark, c.y);
        Ref<ITSResultRtQuota> rt;
        // The tested flag lies between two that are sent as Y. Both must still read 1, which shows
        // that storing the middle one does not spill over.
        ASSERT_EQ(1, QVPResult_RtQuota(Result(52, Answer({Fields(16, {{0, "2330"}, {10, "Y"}, {11, c.text},
                                                                      {12, "Y"}})})),
                                       &rt));
        EXPECT_EQ((int)rt->GetRecord(0)->bF10, 1);
        EXPECT_EQ((int)rt->GetRecord(0)->bF11, c.y);
        EXPECT_EQ((int)rt->GetRecord(0)->bF12, 1);
        Ref<ITSResultIavg> iavg;
        ASSERT_EQ(1, QVPResult_Iavg(Result(27, Answer({Fields(1, {{0, c.text}})})), &iavg));
        EXPECT_EQ(iavg->GetRecord(0)->bOK, c.ok);
    }
    // The char member takes the first byte; an empty or missing field gives a blank.
    const struct {
        const char* text;
        char c;
    } chars[] = {{"HML", 'H'}, {"", ' '}, {nullptr, ' '}};
    for (const auto& c : chars) {
        Ref<ITSResultCaveator> cav;
        ASSERT_EQ(1, QVPResult_Caveator(Result(21, Answer({Fields(15, {{1, "2330"}, {12, c.text}})})), &cav));
        EXPECT_EQ(cav->GetRecord(0)->cRiskLevel, c.c);
    }
}

// A text whose cut would fall inside a two-byte character loses the whole character.
std::string CutAt(size_t width) { return std::string(width - 1, 'a') + "\xC3\xA9" "bb"; }

TEST_F(Lists, TextsCutToTheirWidthNeverInsideACharacter) {
    // The argument is the number of bytes the member can hold as text. For 48 the text has 47
    // letters and then a two-byte character on bytes 48 and 49, so the cut would split it and 47
    // letters remain. In CutAt the literal is written in two pieces because a hex escape would
    // otherwise take the following b's as digits.
    const std::string name = CutAt(48), way = CutAt(255), f12 = CutAt(8), two = CutAt(2);
    const std::string cut48(47, 'a'), cut255(254, 'a'), cut8(7, 'a'), cut2(1, 'a');
    Ref<ITSResultQueryTrans> trans;
    ASSERT_EQ(1, QVPResult_QueryTrans(Result(5, Answer({Fields(35, {{0, kDate}, {2, "2330"}, {18, name.c_str()}})})),
                                      &trans));
    EXPECT_EQ(trans->GetRecord(0)->szStockName, cut48);
    Ref<ITSResultBankBalance> bank;
    ASSERT_EQ(1, QVPResult_BankBalance(Result(19, Answer({Fields(9, {{1, kDate}, {6, way.c_str()}})})), &bank));
    EXPECT_EQ(bank->GetRecord(0)->szF6, cut255);
    Ref<ITSResultETDate> et;
    ASSERT_EQ(1, QVPResult_ETDate(Result(61, Answer({Fields(13, {{12, f12.c_str()}})})), &et));
    EXPECT_EQ(et->GetRecord(0)->szF12, cut8);
    Ref<ITSResultCaveator> cav;
    // The same two-byte member twice: the accented character does not fit after one letter and is
    // left out, while plain ABC fills both bytes.
    ASSERT_EQ(1, QVPResult_Caveator(Result(21, Answer({Fields(15, {{1, "2330"}, {14, two.c_str()}}),
                                                       Fields(15, {{1, "2330"}, {14, "ABC"}})})),
                                    &cav));
    EXPECT_EQ(cav->GetRecord(0)->szGroupType, cut2);
    EXPECT_STREQ(cav->GetRecord(1)->szGroupType, "AB");
    // Over-long plain texts: the first width - 1 bytes.
    Ref<ITSResultGains> gains;
    const std::string sixty(60, 'n');
    ASSERT_EQ(1, QVPResult_Gains(Result(26, Answer({Fields(16, {{0, kDate}, {2, "2330"}, {3, sixty.c_str()}})})),
                                 &gains));
    // The limit for names is 48 bytes. Plain letters use all of them, one more than the text with
    // the split character.
    EXPECT_EQ(gains->GetRecord(0)->szStockName, std::string(48, 'n'));
}

TEST_F(Lists, CreditWithoutSummaryFails) {
    for (int sub : {7, 37}) {
        SCOPED_TRACE(sub);
        const std::string cls = sub == 7 ? "CResultQueryCredit" : "CResultQueryCredit2";
        const std::string exp = sub == 7 ? "QVPResult_QueryCredit" : "QVPResult_QueryCredit2";
        // The record is good for both classes, with a valid kind and symbol, so only the missing
        // summary can fail the call.
        ITSResult* r = Result(sub, Answer({Fields(28, {{0, "1"}, {2, "2330"}})}));
        QZLogClearCapture();
        int ok = sub == 7 ? Call(QVPResult_QueryCredit, r).ok : Call(QVPResult_QueryCredit2, r).ok;
        EXPECT_EQ(ok, 0);
        EXPECT_EQ(Lines(), (std::vector<std::string>{cls + "::Init() GetSummary. fail",
                                                     InitFailLine(exp, cls)}));
    }
    // A summary and no records.
    Ref<ITSResultQueryCredit> credit;
    // A summary alone is enough, and the list may be empty. F1 is left out of it and reads as 0,
    // not as an error.
    ASSERT_EQ(1, QVPResult_QueryCredit(Result(7, Answer({}, "", "F0='2.5' F4='-4'")), &credit));
    EXPECT_EQ(credit->GetCount(), 0);
    EXPECT_DOUBLE_EQ(credit->GetSummary()->dF0, 2.5);
    EXPECT_EQ(credit->GetSummary()->nF1, 0);
    EXPECT_EQ(credit->GetSummary()->nF4, -4);
}

}  // namespace
