// Open interest: its kinds and the host's filter on the two legs. Closed
// positions: the detail block of each record and what the plain class
// leaves out of it.
#include <cstring>
#include <string>
#include <vector>

#include "futures_results2/FuturesKit.h"

namespace qvfut2 {
namespace {

using Strings = std::vector<std::string>;

class FuturesPositions : public FuturesTest {};

TEST_F(FuturesPositions, KindsAreMappedBack) {
    const struct {
        const char* f0;
        int kind;
    } kinds[] = {{"0", 5}, {"1", 6}, {"2", 7}, {"3", 10}, {"4", 99}, {"5", 13}, {"6", 14}, {"7", 99}, {"-1", 99}};
    for (const char* cls :
         {"CResultTFXQueryOI", "CResultTFXQueryOI2", "CResultTFXQueryMyOI", "CResultTFXQueryClosedOI",
          "CResultTFXQueryClosedOIDetail", "CResultTFXPositionSum"}) {
        const ListCase& c = Case(cls);
        for (const auto& k : kinds) {
            SCOPED_TRACE(std::string(cls) + " F0 " + k.f0);
            const std::vector<char> rec = c.first(Result(c.sub, Answer({c.Record({{0, k.f0}})})));
            ASSERT_FALSE(rec.empty());
            EXPECT_EQ(IntAt(rec.data(), 0), k.kind);
        }
    }
}

QVP_FILTER_INFO Filter(const char* id, const char* id2, const char* orderNo = "", const char* oid = "") {
    QVP_FILTER_INFO f{};
    strcpy(f.szStockID, id);
    strcpy(f.szStockID2, id2);
    strcpy(f.szOrderNo, orderNo);
    strcpy(f.szOID, oid);
    return f;
}

// Compared exactly on the platform form; an order number or an OID in the
// filter meets the two empty texts the class compares it with.
TEST_F(FuturesPositions, TheFilterKeepsTheRecordsOfItsLegs) {
    const struct {
        const char* name;
        bool set;
        QVP_FILTER_INFO filter;
        Strings legs;  // "first/second" of each record kept
    } cases[] = {
        {"none", false, {}, {"TXF01.F/", "TXF01.F/MXF01.F", "MXF01.F/"}},
        {"first leg alone", true, Filter("TXF01.F", ""), {"TXF01.F/"}},
        {"both legs", true, Filter("TXF01.F", "MXF01.F"), {"TXF01.F/MXF01.F"}},
        {"second leg without a first", true, Filter("", "MXF01.F"), {"TXF01.F/", "TXF01.F/MXF01.F", "MXF01.F/"}},
        {"other case", true, Filter("txf01.f", ""), {}},
        {"the trading form", true, Filter("TXFA4", ""), {}},
        {"order number", true, Filter("", "", "A1"), {}},
        {"OID", true, Filter("", "", "", "1"), {}},
        {"legs and order number", true, Filter("TXF01.F", "", "A1"), {}},
    };
    for (auto fn : {QVPResult_TFXQueryOI, QVPResult_TFXQueryOI2}) {
        const ListCase& c = Case(fn == QVPResult_TFXQueryOI ? "CResultTFXQueryOI" : "CResultTFXQueryOI2");
        for (const auto& k : cases) {
            SCOPED_TRACE(std::string(c.cls) + " " + k.name);
            ITSResult* r = Result(c.sub, Answer({c.Record({{4, ""}}), c.Record(), c.Record({{1, "MXFA4"}, {4, ""}}),
                                                 c.Record({{1, ""}})}));
            QVP_FILTER_INFO f = k.filter;
            QZLogClearCapture();
            Outcome o = Call(fn, r, k.set ? &f : nullptr);
            ASSERT_EQ(o.ok, 1);
            Strings legs;
            for (int i = 0; i < o.count; ++i) legs.push_back(o.symbols[(size_t)i] + "/" + o.symbols2[(size_t)i]);
            EXPECT_EQ(legs, k.legs);
            // The empty first symbol is logged only without a filter.
            EXPECT_EQ(Lines(), k.set ? Strings{} : Strings{std::string(c.cls) + "::Init() ParseRecord fail. [3]"});
        }
    }
}

// Records with Detail children.
std::string DetailAnswer(const std::vector<std::pair<std::string, Strings>>& records) {
    std::string s = "<Result Code='0'><Data><Records>";
    for (const auto& [attrs, details] : records) {
        s += "<Record " + attrs + ">";
        for (const std::string& d : details) s += "<Detail " + d + "/>";
        s += "</Record>";
    }
    return s + "</Records></Data></Result>";
}

std::string Row(const char* mark) { return Fields(12, {{1, mark}}); }

TEST_F(FuturesPositions, ClosedPositionsWithTheirDetailBlocks) {
    const ListCase& c = Case("CResultTFXQueryClosedOIDetail");
    ITSResult* inner = Result(c.sub, DetailAnswer({{c.Record(), {Row("r0"), Row("r1"), Row("r2")}},
                                                   {c.Record(), {}},
                                                   {c.Record({{3, ""}}), {Row("s0")}}}));
    TestResult r(inner);
    r.failDetail = 1;
    QZLogClearCapture();
    Ref<ITSResultTFXQueryClosedOI> p;
    ASSERT_EQ(QVPResult_TFXQueryClosedOIDetail(&r, &p), 1);
    EXPECT_EQ(r.live, 0);
    EXPECT_EQ(Lines(), (Strings{"CResultTFXQueryClosedOIDetail::Init() GetDetail fail. [1]"}));
    ASSERT_EQ(p->GetCount(), 3);

    const QVP_TFX_CLOSEDOI_REC* first = p->GetRecord(0);
    ASSERT_EQ(first->nDetailCount, 3);
    ASSERT_TRUE(first->pDetail);
    const QVP_TFX_CLOSEDOI_DETAIL_REC* rows = first->pDetail;
    EXPECT_STREQ(rows[0].szF1, "r0");
    EXPECT_STREQ(rows[2].szF1, "r2");
    // The row that could not be fetched stays zero and counts.
    EXPECT_TRUE(ZeroFrom(&rows[1], 0, sizeof rows[1]));
    // One row field by field, at the stated offsets; nothing else written.
    const void* row = &rows[0];
    EXPECT_EQ(IntAt(row, 0x000), 100);
    EXPECT_EQ(TextAt(row, 0x024, 32), V(2));
    EXPECT_EQ(IntAt(row, 0x044), 103);
    EXPECT_EQ(DoubleAt(row, 0x048), 104.5);
    EXPECT_EQ(TextAt(row, 0x050, 4), "105");
    EXPECT_EQ(TextAt(row, 0x054, 32), V(6));
    EXPECT_EQ(IntAt(row, 0x074), 107);
    EXPECT_EQ(IntAt(row, 0x078), 108);
    EXPECT_EQ(TextAt(row, 0x07C, 9), V(9));
    EXPECT_TRUE(ZeroFrom(row, 0x085, 0x088));
    EXPECT_EQ(DoubleAt(row, 0x088), 110.5);
    EXPECT_EQ(DoubleAt(row, 0x090), 111.5);
    EXPECT_EQ(sizeof(QVP_TFX_CLOSEDOI_DETAIL_REC), 152u);

    EXPECT_FALSE(p->GetRecord(1)->pDetail);
    EXPECT_EQ(p->GetRecord(1)->nDetailCount, 0);
    // An empty first symbol is kept here.
    EXPECT_STREQ(p->GetRecord(2)->szStockID, "");
    ASSERT_EQ(p->GetRecord(2)->nDetailCount, 1);
    EXPECT_STREQ(p->GetRecord(2)->pDetail[0].szF1, "s0");
}

TEST_F(FuturesPositions, ThePlainClassLeavesTheDetailsOut) {
    const ListCase& c = Case("CResultTFXQueryClosedOI");
    ITSResult* r =
        Result(c.sub, DetailAnswer({{c.Record(), {Row("r0"), Row("r1")}}, {c.Record({{3, ""}}), {Row("s0")}}}));
    QZLogClearCapture();
    Ref<ITSResultTFXQueryClosedOI> p;
    ASSERT_EQ(QVPResult_TFXQueryClosedOI(r, &p), 1);
    ASSERT_EQ(p->GetCount(), 1);
    EXPECT_FALSE(p->GetRecord(0)->pDetail);
    EXPECT_EQ(p->GetRecord(0)->nDetailCount, 0);
    EXPECT_EQ(Lines(), (Strings{"CResultTFXQueryClosedOI::Init() ParseRecord fail. [1]"}));
}

// A block whose byte count passes what 32 bits count is never allocated: the
// record goes with "ParseRecord fail." and its answer record is released, as
// on every other path.
TEST_F(FuturesPositions, ARecordWhoseBlockCannotBeHadIsDroppedAndReleased) {
    const ListCase& c = Case("CResultTFXQueryClosedOIDetail");
    TestResult r(Result(c.sub, DetailAnswer({{c.Record(), {Row("r0")}}, {c.Record(), {}}})));
    r.detailCount = 30000000;  // 30 million rows of 152 bytes
    QZLogClearCapture();
    Outcome o = Call(QVPResult_TFXQueryClosedOIDetail, &r);
    EXPECT_EQ(o.ok, 1);
    EXPECT_EQ(o.count, 0);
    EXPECT_EQ(r.live, 0);
    EXPECT_EQ(Lines(), (Strings{"CResultTFXQueryClosedOIDetail::Init() ParseRecord fail.",
                                "CResultTFXQueryClosedOIDetail::Init() ParseRecord fail."}));
}

}  // namespace
}  // namespace qvfut2
