// The answers whose rows come from the Info element: the UnGains detail
// (Info only), the caveats (Info when there is one, the pair tested first)
// and the quota (Info when there is one, the pair tested only for records).
#include <climits>

#include "stock_results2/Results2Kit.h"

using namespace qvres2;

namespace {

// Drives the exports that can build their list from Row elements inside the answer's Info text.
// The cases pin which source wins when Info and records are both present, when the command pair is
// tested, which rows are dropped, and how attributes become members. Most answers are built whole
// with Answer and Result; where the Info must be NULL or malformed, a HostResult stands in front
// of a real result and replaces its Info alone. Log lines add up until the capture is cleared, so
// loops clear it before each call they compare.
class InfoForms : public Results2Test {};

// Five rows, of which 1 and 3 lack a usable symbol and are dropped, leaving 0, 2 and 4. Qty1 is
// 2^32 + 1, which would wrap to 1 if it were merely truncated, and Qty2 lies below the int range.
// GroupType is one character too long for its member.
const char* kCaveatRows =
    "<Info><Data>"
    "<Row Date='0' StockID='2330' StockName='Name' Way='W' Date1='20240101' Date2='20240102' Qty1='4294967297'"
    " Qty2='-99999999999' Reason='R' Mark='M' StockType='3' PrepayRate='0.5' RiskLevel='HML' RiskAmount='1.25'"
    " GroupType='ABC'/>"
    "<Row StockID='' Qty1='1'/>"
    "<Row StockID='1101' RiskLevel=''/>"
    "<Row Qty1='2'/>"
    "<Row StockID='2881' stockid='x' qty1='9'/>"
    "</Data></Info>";

TEST_F(InfoForms, CaveatRowsOverRecordsWithMissingAttributesEmpty) {
    Ref<ITSResultCaveator> cav;
    // The answer also holds a good record for 2317. It must not appear, since an Info element
    // replaces the records and does not add to them.
    ASSERT_EQ(1, QVPResult_Caveator(Result(21, Answer({Fields(15, {{1, "2317"}})}, kCaveatRows)), &cav));
    // The index in brackets is the row's place in the answer, not in the list kept, so after a
    // drop the two no longer agree: row 4 ends up as record 2.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"CResultCaveator::Init() ParseNodeRecord fail. [1]",
                                                 "CResultCaveator::Init() ParseNodeRecord fail. [3]"}));
    ASSERT_EQ(cav->GetCount(), 3);
    const QVP_CAVEATOR_REC* a = cav->GetRecord(0);
    EXPECT_EQ(a->nDate, 0);
    EXPECT_STREQ(a->szStockID, "2330.TW");
    EXPECT_STREQ(a->szStockName, "Name");
    EXPECT_STREQ(a->szWay, "W");
    EXPECT_EQ(a->nDate1, 20240101);
    EXPECT_EQ(a->nDate2, 20240102);
    // Both quantities are clamped to the nearest int limit: 4294967297 gives INT_MAX and
    // -99999999999 gives INT_MIN.
    EXPECT_EQ(a->nQty1, INT_MAX);
    EXPECT_EQ(a->nQty2, INT_MIN);
    EXPECT_STREQ(a->szReason, "R");
    EXPECT_STREQ(a->szMark, "M");
    EXPECT_EQ(a->nStockType, 3);
    EXPECT_DOUBLE_EQ(a->dPrepayRate, 0.5);
    EXPECT_EQ(a->cRiskLevel, 'H');
    EXPECT_DOUBLE_EQ(a->dRiskAmount, 1.25);
    EXPECT_STREQ(a->szGroupType, "AB");
    // Attributes the row lacks read as empty, whatever the row before held;
    // a symbol the first market does not know is kept.
    const QVP_CAVEATOR_REC* b = cav->GetRecord(1);
    EXPECT_STREQ(b->szStockID, "1101");
    EXPECT_EQ(b->nQty1, 0);
    // An empty risk level is stored as a blank, not as a zero byte.
    EXPECT_EQ(b->cRiskLevel, ' ');
    EXPECT_STREQ(b->szGroupType, "");
    EXPECT_EQ(b->dRiskAmount, 0.0);
    // Names are case-sensitive.
    const QVP_CAVEATOR_REC* c = cav->GetRecord(2);
    EXPECT_STREQ(c->szStockID, "2881.TW");
    EXPECT_EQ(c->nQty1, 0);
    EXPECT_EQ(c->cRiskLevel, ' ');
}

TEST_F(InfoForms, FormsAndPairsByClass) {
    const std::string groups = "<Info><Data><Row Type='ABC' Name='G1'/><Row Name='G2'/></Data></Info>";
    const std::string quota = "<Info><Data UpdateTime='09:30'><Row StockID='2330'/></Data></Info>";
    const std::string detail = "<Info><Data><Row TDate='20240105' StockID='2330'/></Data></Info>";
    // Each case gives the pair's sub number, the Info text and one record, then the result
    // expected. Compare the quota cases with sub 21: with an Info the call succeeds and yields
    // 2330.TW, without one the same pair is refused. An Info that holds no rows still hides the
    // records, so the result is an empty list and not 2881.
    const struct {
        const char* name;
        const char* cls;
        std::function<Outcome(ITSResult*)> call;
        int sub;
        std::string info;
        std::string record;
        int ok;
        std::vector<std::string> symbols;
        std::vector<std::string> lines;
    } cases[] = {
        {"caveat: Info hides the records", "CResultCaveator", QV2_CALL(QVPResult_Caveator), 21, kCaveatRows,
         Fields(15, {{1, "2317"}}), 1, {"2330.TW", "1101", "2881.TW"},
         {"CResultCaveator::Init() ParseNodeRecord fail. [1]", "CResultCaveator::Init() ParseNodeRecord fail. [3]"}},
        {"caveat: no Info, the records", "CResultCaveator", QV2_CALL(QVPResult_Caveator), 21, "",
         Fields(15, {{1, "2330"}}), 1, {"2330.TW"}, {}},
        {"caveat: the pair before the form", "CResultCaveator", QV2_CALL(QVPResult_Caveator), 20, kCaveatRows, "",
         0, {}, {"CResultCaveator::Init() Invalid CmdID."}},
        {"groups: Info hides the records", "CResultCaveatorGroup", QV2_CALL(QVPResult_CaveatorGroup), 49, groups,
         Fields(2), 1, {}, {}},
        {"groups: the pair before the form", "CResultCaveatorGroup", QV2_CALL(QVPResult_CaveatorGroup), 21, groups,
         "", 0, {}, {"CResultCaveatorGroup::Init() Invalid CmdID."}},
        {"quota: Info of any pair", "CResultQuota", QV2_CALL(QVPResult_Quota), 21, quota,
         Fields(18, {{0, "2881"}}), 1, {"2330.TW"}, {}},
        {"quota: no Info, the records", "CResultQuota", QV2_CALL(QVPResult_Quota), 20, "",
         Fields(18, {{0, "2881"}}), 1, {"2881.TW"}, {}},
        {"quota: records of another pair", "CResultQuota", QV2_CALL(QVPResult_Quota), 21, "",
         Fields(18, {{0, "2881"}}), 0, {}, {"CResultQuota::Init() Invalid CmdID."}},
        {"detail: Info hides the records", "CResultUnGainsDetail", QV2_CALL(QVPResult_UnGains_Detail), 25, detail,
         "F0='20240105' F1='2881'", 1, {"2330"}, {}},
        {"detail: no Info fails", "CResultUnGainsDetail", QV2_CALL(QVPResult_UnGains_Detail), 25, "",
         "F0='20240105' F1='2881'", 0, {}, {"CResultUnGainsDetail::Init() Invalid XML Format."}},
        {"detail: another pair", "CResultUnGainsDetail", QV2_CALL(QVPResult_UnGains_Detail), 24, detail, "", 0, {},
         {"CResultUnGainsDetail::Init() Invalid CmdID."}},
        {"Info without Data", "CResultQuota", QV2_CALL(QVPResult_Quota), 20, "<Info/>", Fields(18, {{0, "2881"}}), 1,
         {}, {}},
        {"Data without Row", "CResultUnGainsDetail", QV2_CALL(QVPResult_UnGains_Detail), 25, "<Info><Data/></Info>",
         "", 1, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QZLogClearCapture();
        std::vector<std::string> records;
        // An empty text here means no Record element. Pushing it would add a record without
        // attributes, which is a different case.
        if (!c.record.empty()) records.push_back(c.record);
        Outcome o = c.call(Result(c.sub, Answer(records, c.info)));
        EXPECT_EQ(o.ok, c.ok);
        EXPECT_EQ(o.symbols, c.symbols);
        std::vector<std::string> lines = Lines();
        if (!c.ok && !lines.empty()) lines.pop_back();  // the export's Init Fail line
        EXPECT_EQ(lines, c.lines);
    }
    // Groups have no symbol to compare in the table, so their rows are read here. The second row
    // has no Type and is still kept, with an empty text; the first is cut from ABC to AB.
    Ref<ITSResultCaveatorGroup> g;
    ASSERT_EQ(1, QVPResult_CaveatorGroup(Result(49, Answer({Fields(2)}, groups)), &g));
    ASSERT_EQ(g->GetCount(), 2);
    EXPECT_STREQ(g->GetRecord(0)->szType, "AB");
    EXPECT_STREQ(g->GetRecord(0)->szName, "G1");
    EXPECT_STREQ(g->GetRecord(1)->szType, "");
}

TEST_F(InfoForms, BrokenAndNullInfoTexts) {
    // A malformed Info fails the call even where a good record is there: the classes do not fall
    // back to the records. A NULL Info counts as no Info, so caveats and quota go on to their
    // records, while the detail, which has no record form, fails.
    const struct {
        const char* name;
        std::function<Outcome(ITSResult*)> call;
        int sub;
        const char* info;
        std::string record;
        int ok, count;
        std::vector<std::string> lines;
    } cases[] = {
        {"caveat: not well-formed", QV2_CALL(QVPResult_Caveator), 21, "<Info><Data>", Fields(15, {{1, "2330"}}), 0,
         0, {"CResultCaveator::Init() Load Info fail."}},
        {"caveat: NULL reads as empty", QV2_CALL(QVPResult_Caveator), 21, nullptr, Fields(15, {{1, "2330"}}), 1, 1,
         {}},
        {"quota: not well-formed", QV2_CALL(QVPResult_Quota), 20, "<Info><Row", Fields(18, {{0, "2330"}}), 0, 0,
         {"CResultQuota::Init() Load Info fail."}},
        {"quota: NULL reads as empty", QV2_CALL(QVPResult_Quota), 20, nullptr, Fields(18, {{0, "2330"}}), 1, 1, {}},
        {"detail: not well-formed", QV2_CALL(QVPResult_UnGains_Detail), 25, "<Info>", "", 0, 0,
         {"CResultUnGainsDetail::Init() Load Info fail."}},
        {"detail: NULL", QV2_CALL(QVPResult_UnGains_Detail), 25, nullptr, "", 0, 0,
         {"CResultUnGainsDetail::Init() Invalid XML Format."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> records;
        if (!c.record.empty()) records.push_back(c.record);
        // A broken Info written into the answer would make the whole answer malformed, so the real
        // result is made without one and the wrapper supplies the text. The wrapper lives on the
        // stack and must outlast the call.
        HostResult r(Result(c.sub, Answer(records)));
        // The switch is separate from the pointer because NULL is itself one of the texts to hand
        // out.
        r.ownInfo = true;
        r.info = c.info;
        QZLogClearCapture();
        Outcome o = c.call(&r);
        EXPECT_EQ(o.ok, c.ok);
        EXPECT_EQ(o.count, c.count);
        std::vector<std::string> lines = Lines();
        if (!c.ok && !lines.empty()) lines.pop_back();
        EXPECT_EQ(lines, c.lines);
    }
}

TEST_F(InfoForms, QuotaRowsCarryTheFirstDataStamp) {
    // Two Data elements, with the stamp of the first meant for the rows of both. The flags try
    // near misses of Y, namely a lower-case y, YES and a Y followed by a space, and the empty
    // symbol makes row 1 drop out.
    const std::string info =
        "<Info><Data UpdateTime='2024/01/05 09:30:15.123'>"
        "<Row StockID='2330' StockName='N' Qty1='q1' Marge1='m1' Qty2='q2' Marge2='m2' lastDate='20240101'"
        " TDate='20240105' Stop1='Y' Stop2='y' Date1='1' Date2='2' Reason='r' PayStopBDate='3' PayStopEDate='4'"
        " DBFlag='Y' Mark='YES' WarnMsg='w'/>"
        "<Row StockID='' Stop1='Y'/>"
        "<Row StockID='1101' LastDate='7' Stop1='Y '/>"
        "</Data><Data UpdateTime='other'><Row StockID='2881'/></Data></Info>";
    Ref<ITSResultQuota> q;
    ASSERT_EQ(1, QVPResult_Quota(Result(20, Answer({Fields(18, {{0, "2317"}})}, info)), &q));
    EXPECT_EQ(Lines(), std::vector<std::string>{"CResultQuota::Init() ParseNodeRecord fail. [1]"});
    ASSERT_EQ(q->GetCount(), 3);
    const QVP_QUOTA_REC* a = q->GetRecord(0);
    EXPECT_STREQ(a->szStockID, "2330.TW");
    EXPECT_STREQ(a->szStockName, "N");
    EXPECT_STREQ(a->szQty1, "q1");
    EXPECT_STREQ(a->szMarge1, "m1");
    EXPECT_STREQ(a->szQty2, "q2");
    EXPECT_STREQ(a->szMarge2, "m2");
    EXPECT_EQ(a->nLastDate, 20240101);
    EXPECT_EQ(a->nTDate, 20240105);
    EXPECT_TRUE(a->bStop1);
    // Only a text that is exactly Y sets a flag, so y and YES leave bStop2 and nMark unset.
    EXPECT_FALSE(a->bStop2);
    EXPECT_EQ(a->nDate1, 1);
    EXPECT_EQ(a->nDate2, 2);
    EXPECT_STREQ(a->szReason, "r");
    EXPECT_EQ(a->nPayStopBDate, 3);
    EXPECT_EQ(a->nPayStopEDate, 4);
    EXPECT_EQ(a->nDBFlag, 1);
    EXPECT_EQ(a->nMark, 0);
    EXPECT_STREQ(a->szWarnMsg, "w");
    const QVP_QUOTA_REC* b = q->GetRecord(1);
    EXPECT_STREQ(b->szStockID, "1101");
    EXPECT_EQ(b->nLastDate, 0);  // "LastDate" is not "lastDate"
    EXPECT_FALSE(b->bStop1);
    // The stamp is cut to 15 characters, which ends it inside the minutes. Record 2 comes from the
    // second Data element, yet carries this stamp and not its own.
    for (int i = 0; i < 3; ++i) EXPECT_STREQ(q->GetRecord(i)->szUpdateTime, "2024/01/05 09:3");
    // Without the stamp the rows are still read; a multibyte character at the cut goes whole.
    const std::string cut = std::string(14, 't') + "\xC3\xA9";
    // First no stamp, then one of 14 letters and a two-byte character. The 15-byte limit falls
    // between those two bytes, so the character is left out and 14 letters remain.
    for (const std::string& data : {std::string("<Data>"), "<Data UpdateTime='" + cut + "'>"}) {
        Ref<ITSResultQuota> s;
        ASSERT_EQ(1, QVPResult_Quota(Result(20, Answer({}, "<Info>" + data + "<Row StockID='2330'/></Data></Info>")),
                                     &s));
        ASSERT_EQ(s->GetCount(), 1);
        EXPECT_EQ(std::string(s->GetRecord(0)->szUpdateTime), data == "<Data>" ? "" : std::string(14, 't'));
    }
}

TEST_F(InfoForms, DetailRowsNeedTheirDateAndSymbol) {
    // A row needs both a date and a symbol: rows 1 and 2 have a missing and an empty TDate, row 3
    // has no StockID. Rows 0 and 4 stay, although one date has month 13 and the other is far below
    // the int range, because only presence is tested.
    const std::string info =
        "<Info><Data>"
        "<Row TDate='20241399' StockID='ABCDEFGHIJKLMNOPQRSTU' UnQty='1500.5' Price='1' Loss1='2' Loss2='3'/>"
        "<Row StockID='2330'/>"
        "<Row TDate='' StockID='2330'/>"
        "<Row TDate='1' UnQty='1'/>"
        "<Row TDate='-99999999999' StockID='2881' Cost='x'/>"
        "</Data></Info>";
    Ref<ITSResultUnGainsDetail> d;
    ASSERT_EQ(1, QVPResult_UnGains_Detail(Result(25, Answer({"F0='20240105' F1='2330'"}, info)), &d));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"CResultUnGainsDetail::Init() ParseNodeRecord fail. [1]",
                                                 "CResultUnGainsDetail::Init() ParseNodeRecord fail. [2]",
                                                 "CResultUnGainsDetail::Init() ParseNodeRecord fail. [3]"}));
    ASSERT_EQ(d->GetCount(), 2);
    const QVP_UNGAINS_DETAIL_REC* a = d->GetRecord(0);
    EXPECT_EQ(a->nTDate, 20241399);  // no date test
    // 21 letters are cut to 19, the last one kept being S.
    EXPECT_STREQ(a->szStockID, "ABCDEFGHIJKLMNOPQRS");
    EXPECT_DOUBLE_EQ(a->dUnQty, 1500.5);
    EXPECT_EQ(a->dCost, 0.0);
    EXPECT_DOUBLE_EQ(a->dLoss2, 3.0);
    // Clamped to INT_MIN, not refused. The Cost of x in the same row reads as 0.
    EXPECT_EQ(d->GetRecord(1)->nTDate, INT_MIN);
    EXPECT_STREQ(d->GetRecord(1)->szStockID, "2881");  // unconverted
    EXPECT_EQ(d->GetRecord(1)->dCost, 0.0);
}

TEST_F(InfoForms, RecordFormsEndInitOnAFailedFetch) {
    // Caveats, groups and quota in the record form; answer record 3 cannot be fetched.
    const struct {
        const char* cls;
        std::function<Outcome(ITSResult*)> call;
        int sub;
        std::string record;
    } cases[] = {
        {"CResultCaveator", QV2_CALL(QVPResult_Caveator), 21, Fields(15, {{1, "2330"}})},
        {"CResultCaveatorGroup", QV2_CALL(QVPResult_CaveatorGroup), 49, Fields(2)},
        {"CResultQuota", QV2_CALL(QVPResult_Quota), 20, Fields(18, {{0, "2330"}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cls);
        // Four good records with the last one out of reach. The three already read do not save the
        // call: in these classes a failed fetch ends Init and the export returns 0, with no index
        // in the log line.
        HostResult r(Result(c.sub, Answer({c.record, c.record, c.record, c.record})));
        r.failAt = 3;
        QZLogClearCapture();
        EXPECT_EQ(c.call(&r).ok, 0);
        // Stops the case here when nothing was logged, as the next line reads the first entry.
        ASSERT_FALSE(Lines().empty());
        EXPECT_EQ(Lines()[0], std::string(c.cls) + "::Init() GetRecord fail.");
    }
}

}  // namespace
