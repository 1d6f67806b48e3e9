// The match lists: their fields, the filters of the four filter exports, and
// the merge of single matches into the day's list.
#include <cstring>
#include <string>
#include <vector>

#include "Stock3Kit.h"

using namespace qvstock3;
using qvframe::Joined;

namespace {

// Where each filter class reads date, trade type, symbol, order number, OID.
struct FilterClass {
    const char* cls;
    int sub;
    // Attribute numbers in the answer. They differ by class: the OID is F14, F12 or F0, and the
    // last class has its date in F2.
    int date, tt, symbol, orderNo, oid;
    std::vector<std::string> (*run)(ITSResult*, const QVP_FILTER_INFO*, int*);
};

// Returns the OIDs of the kept records in list order, copied into strings so that the list can be
// released here. The export's own return goes to ok.
template <class Itf, int (*Export)(ITSResult*, Itf**, QVP_FILTER_INFO*)>
std::vector<std::string> Oids(ITSResult* r, const QVP_FILTER_INFO* f, int* ok) {
    Itf* p = nullptr;
    *ok = Export(r, &p, const_cast<QVP_FILTER_INFO*>(f));
    std::vector<std::string> out;
    // A failed call and a filter that keeps nothing both end as an empty vector; ok tells them
    // apart.
    if (!p) return out;
    for (int i = 0; i < p->GetCount(); ++i) out.push_back(p->GetRecord(i)->szOID);
    p->Release();
    return out;
}

const FilterClass kFilterClasses[] = {
    {"CResultQueryMatch", 4, 0, 1, 2, 8, 14, Oids<ITSResultQueryMatch, QVPResult_QueryMatch>},
    {"CResultHisMatch", 9, 0, 1, 2, 13, 12, Oids<ITSResultHisMatch, QVPResult_QueryHisMatch>},
    {"CResultHisMatch2", 42, 0, 1, 2, 13, 12, Oids<ITSResultHisMatch2, QVPResult_QueryHisMatch2>},
    {"CResultHisOrder2", 33, 2, 5, 8, 12, 0, Oids<ITSResultHisOrder2, QVPResult_QueryHisOrder2>},
};

// Starts from zeros, so a key passed as "" is a key not set.
QVP_FILTER_INFO Filter(const std::string& stock, const std::string& stock2, const std::string& no,
                       const std::string& oid) {
    QVP_FILTER_INFO f{};
    SetText(f.szStockID, stock);
    SetText(f.szStockID2, stock2);
    SetText(f.szOrderNo, no);
    SetText(f.szOID, oid);
    return f;
}

class MatchLists : public Stock3Test {};

// One answer of three records is put through each filter. OA is 2330 with trade type "5", so its
// symbol becomes 2330.TWS; OB is 2317 with "0" and a 40-byte order number; OC has no symbol and
// must never be listed.
TEST_F(MatchLists, FiltersOfTheFourFilterExports) {
    const std::string longNo(40, 'x');
    const struct {
        const char* what;
        QVP_FILTER_INFO filter;
        bool none;  // no filter at all
        // The expected lists show the rules. The symbol is compared after conversion, so plain
        // 2330 finds nothing. The second symbol counts only when the first is set: X alone keeps
        // both records, X beside 2330.TWS keeps none. The 31-byte order number equals what a
        // record would store of the 40 bytes, yet must not match, so the comparison is not made on
        // the cut text.
        std::vector<std::string> kept;
    } cases[] = {
        {"no filter: the invalid record is logged", {}, true, {"OA", "OB"}, },
        {"all keys empty", Filter("", "", "", ""), false, {"OA", "OB"}},
        {"converted symbol", Filter("2330.TWS", "", "", ""), false, {"OA"}},
        {"the trading-form symbol is no key", Filter("2330", "", "", ""), false, {}},
        {"second symbol set as well", Filter("2330.TWS", "X", "", ""), false, {}},
        {"second symbol alone", Filter("", "X", "", ""), false, {"OA", "OB"}},
        {"order number", Filter("", "", "NA", ""), false, {"OA"}},
        {"a 40-byte order number never matches", Filter("", "", longNo.substr(0, 31), ""), false, {}},
        {"OID", Filter("", "", "", "OB"), false, {"OB"}},
    };
    for (const FilterClass& k : kFilterClasses) {
        // Puts the same values at the positions of the class at hand, so one set of expectations
        // serves the four classes.
        auto rec = [&k](const char* stock, const char* tt, const std::string& no, const char* oid) {
            return Rec{{{k.date, "20240105"}, {k.tt, tt}, {k.symbol, stock}, {k.orderNo, no}, {k.oid, oid}}};
        };
        ITSResult* r = Answer(2, k.sub, {rec("2330", "5", "NA", "OA"), rec("2317", "0", longNo, "OB"),
                                         rec("", "0", "NA", "OC")});
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(k.cls) + ": " + c.what);
            QZLogClearCapture();
            int ok = 0;
            EXPECT_EQ(k.run(r, c.none ? nullptr : &c.filter, &ok), c.kept);
            // A filter that leaves nothing is still a success.
            EXPECT_EQ(ok, 1);
            std::vector<std::string> lines;
            // OC is the third record, hence index 2. With a filter given, even one with empty
            // keys, the same bad record leaves no line.
            if (c.none) lines.push_back(std::string("8:") + k.cls + "::Init() ParseRecord fail. [2]");
            EXPECT_EQ(Lines(), lines);
        }
        r->Release();
    }
}

// The trade type is split in two: "6" gives type 9 with sub-kind 2, and "3" gives type 99 with
// sub-kind 3. The summary list takes its type from F6, its symbol from F9 and its date from F15.
TEST_F(MatchLists, MatchAndSummaryFields) {
    ITSResult* r = Answer(2, 4, {{{{0, "20240105"}, {1, "6"}, {2, "2330"}, {5, "1.5"}, {8, std::string(40, 'n')},
                                   {9, "5"}, {10, "20"}, {14, "OID"}, {15, "K15"}, {16, std::string(60, 's')},
                                   {18, "abcde"}, {19, "19"}}},
                                 {{{0, "20240105"}, {1, "3"}, {2, "2317"}}}});
    ITSResultQueryMatch* m = nullptr;
    ASSERT_EQ(QVPResult_QueryMatch(r, &m, nullptr), 1);
    r->Release();
    ASSERT_EQ(m->GetCount(), 2);
    const QVP_QUERYMATCH_RECORD& a = *m->GetRecord(0);
    EXPECT_EQ(a.nTT, 9);
    EXPECT_EQ(a.nTTSubKind, 2);
    EXPECT_STREQ(a.szStockID, "2330.TWS");
    EXPECT_EQ(a.dF5, 1.5);
    EXPECT_EQ(std::string(a.szOrderNo), std::string(31, 'n'));
    EXPECT_EQ(std::string(a.szStockName), std::string(48, 's'));
    EXPECT_STREQ(a.szF18, "abc");
    EXPECT_EQ(a.nF19, 19);
    EXPECT_STREQ(a.szF15, "K15");
    EXPECT_TRUE(AllZero(a.reserved1, sizeof a.reserved1) && AllZero(a.reserved2, sizeof a.reserved2));
    EXPECT_EQ(m->GetRecord(1)->nTT, 99);
    EXPECT_EQ(m->GetRecord(1)->nTTSubKind, 3);
    EXPECT_STREQ(m->GetRecord(1)->szStockID, "2317.TW");
    m->Release();

    // The second record has a date of 0 and the third has no symbol. Both are dropped and logged,
    // so one record remains.
    r = Answer(2, 53, {{{{6, "5"}, {9, "2330"}, {10, "name"}, {15, "20240105"}, {17, "abcd"}, {19, "2.5"}}},
                       {{{9, "2330"}, {15, "0"}}},
                       {{{15, "20240105"}}}});
    ITSResultQueryMatchSum* s = nullptr;
    ASSERT_EQ(QVPResult_QueryMatchSum(r, &s), 1);
    r->Release();
    ASSERT_EQ(s->GetCount(), 1);
    EXPECT_EQ(s->GetRecord(0)->nTT, 9);
    EXPECT_STREQ(s->GetRecord(0)->szStockID, "2330.TWS");
    EXPECT_EQ(s->GetRecord(0)->nTDate, 20240105);
    EXPECT_STREQ(s->GetRecord(0)->szF17, "abc");
    EXPECT_EQ(s->GetRecord(0)->dF19, 2.5);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"8:CResultQueryMatchSum::Init() ParseRecord fail. [1]",
                                                 "8:CResultQueryMatchSum::Init() ParseRecord fail. [2]"}));
    s->Release();
}

// Two matches on the list: (2330.TW, N0, "A") with the pair (5, 20), then
// (2317.TW, N1, "B") with (5, 10).
ITSResultQueryMatch* TwoMatches() {
    ITSResult* r = Answer(2, 4, {{{{0, "20240105"}, {1, "0"}, {2, "2330"}, {8, "N0"}, {9, "5"}, {10, "20"}, {15, "A"}}},
                                 {{{0, "20240105"}, {1, "0"}, {2, "2317"}, {8, "N1"}, {9, "5"}, {10, "10"}, {15, "B"}}}});
    ITSResultQueryMatch* m = nullptr;
    // The return is not looked at: m stays null if the export fails, and the tests assert on that.
    QVPResult_QueryMatch(r, &m, nullptr);
    r->Release();
    return m;
}

// Builds an update for SetRecord. Symbol, order number and F15 text are the key that finds a
// listed match; k1 and k2 decide where a new one goes.
QVP_QUERYMATCH_RECORD Match(const char* stock, const char* no, const char* f15, int k1, int k2) {
    QVP_QUERYMATCH_RECORD u{};
    SetText(u.szStockID, stock);
    SetText(u.szOrderNo, no);
    SetText(u.szF15, f15);
    u.nF9 = k1;
    u.nF10 = k2;
    // Neither key nor sort value, so it can show whether an overwrite took place.
    u.nF6 = 77;
    u.nTDate = 7;  // stored as given: SetRecord checks nothing
    return u;
}

// The list runs from high to low by F9, then F10, and starts as (5,20), (5,10). So (5,15) lands at
// 1, (5,20) goes before its equal at 0, and (4,99) goes last because F9 counts first. A found key
// is overwritten where it stands: (9,9) stays at 1 although it would sort to the front. An empty
// order number is refused with -1 and changes nothing.
TEST_F(MatchLists, SetRecordFindsOrInserts) {
    const struct {
        const char* what;
        QVP_QUERYMATCH_RECORD update;
        int index;
        int added;
        int count;
    } cases[] = {
        {"(5,15) goes between", Match("x", "N9", "", 5, 15), 1, 1, 3},
        {"(5,20) goes before its equal", Match("x", "N9", "", 5, 20), 0, 1, 3},
        {"(4,99) is appended", Match("x", "N9", "", 4, 99), 2, 1, 3},
        {"the same key triple overwrites", Match("2317.TW", "N1", "B", 9, 9), 1, 0, 2},
        {"another F15 text inserts", Match("2317.TW", "N1", "C", 5, 10), 1, 1, 3},
        {"another symbol inserts", Match("2330.TWS", "N0", "A", 1, 1), 2, 1, 3},
        {"an empty order number", Match("2317.TW", "", "B", 5, 10), -1, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ITSResultQueryMatch* m = TwoMatches();
        ASSERT_NE(m, nullptr);
        const QVP_QUERYMATCH_RECORD* first = m->GetRecord(0);
        const QVP_QUERYMATCH_RECORD* second = m->GetRecord(1);
        // Neither 0 nor 1, so the check below proves that SetRecord wrote it, also when it
        // refuses.
        int added = 5;
        EXPECT_EQ(m->SetRecord(&c.update, &added), c.index);
        EXPECT_EQ(added, c.added);
        ASSERT_EQ(m->GetCount(), c.count);
        if (c.index >= 0) {
            // The stored record equals the update byte for byte, so nothing is converted or filled
            // in on the way.
            EXPECT_EQ(memcmp(m->GetRecord(c.index), &c.update, sizeof c.update), 0);
        }
        // Records are never moved in memory: an insert shifts indexes only.
        std::vector<const QVP_QUERYMATCH_RECORD*> now;
        for (int i = 0; i < m->GetCount(); ++i) now.push_back(m->GetRecord(i));
        EXPECT_NE(std::find(now.begin(), now.end(), first), now.end());
        EXPECT_NE(std::find(now.begin(), now.end(), second), now.end());
        // An overwrite reuses the memory of the old record, so a pointer taken earlier now shows
        // the new values.
        if (c.added == 0 && c.index == 1) {
            EXPECT_EQ(m->GetRecord(1), second);
        }
        m->Release();
    }
}

// Null input, a record that is its own source, texts without a terminator, a null added pointer
// and an insert into an empty list.
TEST_F(MatchLists, SetRecordEdges) {
    ITSResultQueryMatch* m = TwoMatches();
    ASSERT_NE(m, nullptr);
    int added = 5;
    EXPECT_EQ(m->SetRecord(nullptr, &added), -1);
    EXPECT_EQ(added, 0);
    for (int i = 0; i < 2; ++i) {  // a listed record handed back stays where it is
        // Source and target are the same memory here. The record finds itself by its key, so
        // nothing is inserted.
        EXPECT_EQ(m->SetRecord(m->GetRecord(i), &added), i);
        EXPECT_EQ(added, 0);
    }
    EXPECT_EQ(m->GetCount(), 2);

    // Texts that fill their members: compared within 20, 32 and 32 bytes.
    QVP_QUERYMATCH_RECORD full = Match("", "", "", 9, 9);
    // The three texts are filled to the last byte and have no terminating zero, so a comparison
    // must stop at the member's size.
    memset(full.szStockID, 'S', sizeof full.szStockID);
    memset(full.szOrderNo, 'N', sizeof full.szOrderNo);
    memset(full.szF15, 'F', sizeof full.szF15);
    // (9,9) is above both listed pairs, so it goes to the front. The caller may pass null when it
    // does not need to know about the insert.
    EXPECT_EQ(m->SetRecord(&full, nullptr), 0);
    full.nF6 = 78;
    // As a new record F9 = 1 would go to the end. The answer 0 below shows that the key was found
    // and the position kept.
    full.nF9 = 1;
    EXPECT_EQ(m->SetRecord(&full, &added), 0);
    EXPECT_EQ(added, 0);
    EXPECT_EQ(m->GetRecord(0)->nF6, 78);
    EXPECT_EQ(m->GetCount(), 3);
    m->Release();

    ITSResult* r = Answer(2, 4, {});
    ASSERT_EQ(QVPResult_QueryMatch(r, &m, nullptr), 1);
    r->Release();
    QVP_QUERYMATCH_RECORD one = Match("2330.TW", "N0", "A", 1, 1);
    // With no record to compare against, the first insert lands at index 0.
    EXPECT_EQ(m->SetRecord(&one, &added), 0);
    EXPECT_EQ(added, 1);
    m->Release();
}

}  // namespace
