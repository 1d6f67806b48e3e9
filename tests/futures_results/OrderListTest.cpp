// The futures order list: its fields, the filter of QVPResult_TFXQueryAll,
// and the merge of single updates.
#include <string>
#include <vector>

#include "FuturesResultKit.h"

using namespace qvfut;

namespace {

// Runs answers of numbered text fields through the order list exports and checks the records that
// come out, then merges single updates into such a list. Answers carry legs in the trading form,
// while records, filters and updates use the platform form, so "TXFA4" going in is "TXF202401.TF"
// coming out. The log capture is shared between calls, so each block that checks log lines clears
// it just before the call under test. Each list is released by the test that obtained it,
// separately from the answer it was built from.
class FuturesOrderList : public FuturesResultTest {};

// date, legs (trading form), order number, OID, sort pair
Fields Order(int date, const char* leg1, const char* leg2, const std::string& no, const std::string& oid, int k1,
             int k2) {
    return {{0, std::to_string(date)}, {2, oid}, {3, no}, {5, leg1}, {8, leg2}, {13, std::to_string(k1)},
            {14, std::to_string(k2)}};
}

QVP_TFX_QUERYORDER_REC Update(int date, const char* leg1, const char* leg2, const char* no, const char* oid, int k1 = 0,
                              int k2 = 0) {
    // Zero-filling leaves every member not set below empty or 0, which the merge cases rely on for
    // absent keys and for the byte comparison of the whole record.
    QVP_TFX_QUERYORDER_REC u{};
    u.nTDate = date;
    SetText(u.szStockID, leg1);
    SetText(u.szStockID2, leg2);
    SetText(u.szOrderNo, no);
    SetText(u.szOID, oid);
    u.nF13 = k1;
    u.nF14 = k2;
    // A marker that the answers from Order never set, so finding 77 in the list shows that the
    // update's contents arrived there.
    u.nF7 = 77;
    return u;
}

TEST_F(FuturesOrderList, Fields) {
    const Fields base = Order(20240105, "TXFA4", "", "N", "O", 7, 100);
    const std::string f6(60, 'x');
    const struct {
        Fields change;
        bool kept;
        // The defaults are what a record holds when fields 4, 21 and 25 are absent, as in the ZZZ
        // case. Field 21 gives 0 for exactly "1"; "01" and an empty text still give 1. Field 25
        // turns "3" into 2, while "0" and "-2" end at 1.
        int nKind = 5, bF21 = 1, nF25 = 1;
        const char* leg1 = "TXF202401.TF";
        const char* leg2 = "";
        const char* f33 = "";
    } cases[] = {
        {{{4, "0"}}, true},
        {{{4, "3"}, {21, "1"}, {25, "3"}}, true, 10, 0, 2},
        {{{4, "4"}, {21, "01"}, {25, "0"}}, true, 99, 1, 1},
        {{{4, "6"}, {21, ""}, {25, "-2"}}, true, 14, 1, 1},
        {{{5, "ZZZ"}, {8, "MXFA4"}, {33, "ABCDE"}}, true, 5, 1, 1, "ZZZ", "MXF202401.TF", "ABC"},
        {{{5, ""}}, false},
        {{{0, "0"}}, false},
        {{{0, "20241301"}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Attrs(c.change));
        Fields f = base;
        f[6] = f6;
        for (const auto& [k, v] : c.change) f[k] = v;
        ITSResult* r = Answer(4, 44, {{f}});
        ITSResultTFXQueryOrder* q = nullptr;
        QZLogClearCapture();
        ASSERT_EQ(QVPResult_TFXQueryOrderByTDate(r, &q), 1);
        // The answer goes before the list is read, so the records must stay readable without the
        // test's reference to it.
        r->Release();
        ASSERT_EQ(q->GetCount(), c.kept ? 1 : 0);
        if (!c.kept) {
            // A record that fails to parse doesn't fail the export: the call still returns 1, the
            // list is empty and one line names the record's index.
            EXPECT_EQ(Lines(), std::vector<std::string>{"8:CResultTFXQueryOrder::Init() ParseRecord fail. [0]"});
        } else {
            const QVP_TFX_QUERYORDER_REC* rec = q->GetRecord(0);
            EXPECT_EQ(rec->nKind, c.nKind);
            EXPECT_EQ(rec->bF21, c.bF21);
            EXPECT_EQ(rec->nF25, c.nF25);
            EXPECT_STREQ(rec->szStockID, c.leg1);
            EXPECT_STREQ(rec->szStockID2, c.leg2);
            // Compares four raw bytes, so "ABCDE" must be stored as "ABC" plus a NUL, and shorter
            // texts must be padded with NULs.
            EXPECT_EQ(std::string(rec->szF33, 4), std::string(c.f33) + std::string(4 - strlen(c.f33), '\0'));
            EXPECT_EQ(std::string(rec->szF6), f6.substr(0, 48));
            EXPECT_EQ(rec->nF13, 7);
            EXPECT_EQ(rec->nF14, 100);
        }
        EXPECT_EQ(q->GetRecord(-1), nullptr);
        EXPECT_EQ(q->GetRecord(q->GetCount()), nullptr);
        q->Release();
    }
}

TEST_F(FuturesOrderList, QueryAllFilter) {
    const std::string no40(40, 'M');
    ITSResult* r = Answer(4, 15,
                          {{Order(20240105, "TXFA4", "", "N1", "O1", 1, 0)},
                           {Order(20240105, "TXFA4", "MXFA4", "N1", "O2", 1, 0)},
                           {Order(20240105, "MXFA4", "", "N2", "O3", 1, 0)},
                           {Order(0, "TXFA4", "", "N1", "O4", 1, 0)},  // bad date: dropped, never logged
                           {Order(20240105, "TXFA4", "", no40, std::string(40, 'D'), 1, 0)}});
    // An empty key doesn't restrict, except that a first leg alone also demands an empty second
    // leg, which is why O2 is missing there. Number and OID are matched against the answer's full
    // text: a filter of 31 D's finds nothing although the listed OID shows exactly those 31,
    // because the answer holds 40.
    const struct {
        const char* name;
        std::string leg1, leg2, no, oid;
        std::vector<std::string> oids;
    } cases[] = {
        {"no keys", "", "", "", "", {"O1", "O2", "O3", std::string(31, 'D')}},
        {"first leg needs an empty second", "TXF202401.TF", "", "", "", {"O1", std::string(31, 'D')}},
        {"both legs", "TXF202401.TF", "MXF202401.TF", "", "", {"O2"}},
        {"legs in the trading form", "TXFA4", "", "", "", {}},
        {"order number", "", "", "N1", "", {"O1", "O2"}},
        {"order number cut to the member", "", "", no40.substr(0, 31), "", {}},
        {"OID", "", "", "", "O3", {"O3"}},
        {"OID uncapped", "", "", "", std::string(31, 'D'), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QVP_FILTER_INFO filter{};
        SetText(filter.szStockID, c.leg1);
        SetText(filter.szStockID2, c.leg2);
        SetText(filter.szOrderNo, c.no);
        SetText(filter.szOID, c.oid);
        ITSResultTFXQueryOrder* q = nullptr;
        QZLogClearCapture();
        ASSERT_EQ(QVPResult_TFXQueryAll(r, &q, &filter), 1);
        EXPECT_EQ(Lines(), std::vector<std::string>{});
        std::vector<std::string> oids;
        for (int i = 0; i < q->GetCount(); ++i) oids.push_back(q->GetRecord(i)->szOID);
        EXPECT_EQ(oids, c.oids);
        q->Release();
    }
    r->Release();
}

// Four orders on 20240105: legs TXF/-, TXF/MXF, MXF/-, TXF/-; numbers N0..N3, OIDs O0..O3; pairs (9..6, 0).
ITSResultTFXQueryOrder* FourOrders() {
    const char* leg1[] = {"TXFA4", "TXFA4", "MXFA4", "TXFA4"};
    const char* leg2[] = {"", "MXFA4", "", ""};
    std::vector<Rec> recs;
    // The first sort key falls as i rises, so order i sits at index i and the merge cases can name
    // positions directly.
    for (int i = 0; i < 4; ++i)
        recs.push_back({Order(20240105, leg1[i], leg2[i], "N" + std::to_string(i), "O" + std::to_string(i), 9 - i, 0)});
    ITSResult* r = Answer(4, 3, recs);
    // The caller owns the returned list and must release it.
    ITSResultTFXQueryOrder* q = nullptr;
    QVPResult_TFXQueryOrder(r, &q);
    r->Release();
    return q;
}

TEST_F(FuturesOrderList, Merge) {
    const char* TXF = "TXF202401.TF";
    const char* MXF = "MXF202401.TF";
    // `index` is where the update ends up, `added` is 1 for an insert and 0 for a replacement. A
    // new order goes before the first one whose pair isn't greater: (7, 5) comes after (8, 0) and
    // before (7, 0), so index 2, and (8, 0) lands before its equal at index 1. The other-date case
    // expects four log lines, one for each listed order passed over.
    const struct {
        const char* name;
        QVP_TFX_QUERYORDER_REC u;
        int index, added, count;
        int tsLines;
    } cases[] = {
        {"OID across dates without an order number", Update(20240106, "", "", "", "O2", 1, 1), 2, 0, 4, 0},
        {"order number with both legs", Update(20240105, TXF, MXF, "N1", "", 1, 1), 1, 0, 4, 0},
        {"order number, wrong second leg", Update(20240105, TXF, "", "N1", "", 1, 1), 4, 1, 5, 0},
        {"rule 3: the OID names the order number", Update(20240105, MXF, "", "", "N2", 1, 1), 2, 0, 4, 0},
        {"other trade date: no candidate, inserted", Update(20240106, TXF, "", "N0", "O0", 9, 0), 0, 1, 5, 4},
        {"trade date 0 on the update matches", Update(0, TXF, "", "N0", "", 1, 1), 0, 0, 4, 0},
        {"new, equal pair to the first: before it", Update(20240105, TXF, "", "NX", "OX", 9, 0), 0, 1, 5, 0},
        {"new, between", Update(20240105, TXF, "", "NX", "OX", 7, 5), 2, 1, 5, 0},
        {"new, older than all: appended", Update(20240105, TXF, "", "NX", "OX", 1, 0), 4, 1, 5, 0},
        {"no keys at all: inserted", Update(20240105, "", "", "", "", 8, 0), 1, 1, 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ITSResultTFXQueryOrder* q = FourOrders();
        ASSERT_EQ(q->GetCount(), 4);
        const QVP_TFX_QUERYORDER_REC* before0 = q->GetRecord(0);
        // A value the merge never reports, so a call that left `added` unwritten would show up.
        int added = -7;
        QZLogClearCapture();
        EXPECT_EQ(q->UpdateRecord(1, 2, 3, &c.u, &added), c.index);
        EXPECT_EQ(added, c.added);
        EXPECT_EQ(q->GetCount(), c.count);
        EXPECT_EQ(q->GetRecord(c.index)->nF7, 77);  // the update's contents, whole
        EXPECT_EQ(memcmp(q->GetRecord(c.index), &c.u, sizeof c.u), 0);
        std::vector<std::string> ts = TSLines();
        EXPECT_EQ((int)ts.size(), c.tsLines);
        if (c.tsLines) {
            EXPECT_EQ(ts[0], "64:nTDate  20240106  nTempTDate  20240105");
        }
        EXPECT_EQ(Lines(), std::vector<std::string>{});
        // An insert at 0 puts a new record first, so the old pointer can be compared with
        // GetRecord(0) only for later positions.
        if (c.added && c.index > 0) {
            EXPECT_EQ(q->GetRecord(0), before0);  // pointers stay valid
        }
        q->Release();
    }
}

TEST_F(FuturesOrderList, MergeEdges) {
    ITSResultTFXQueryOrder* q = FourOrders();
    int added = 5;
    // A NULL update: -1, nothing changes.
    EXPECT_EQ(q->UpdateRecord2(0, nullptr, &added), -1);
    // The 5 set above must be overwritten even when the update is refused.
    EXPECT_EQ(added, 0);
    EXPECT_EQ(q->GetCount(), 4);
    // pAdded may be NULL; a replaced order keeps its place whatever its pair says.
    QVP_TFX_QUERYORDER_REC u = Update(20240105, "", "", "", "O3", 99, 0);
    EXPECT_EQ(q->UpdateRecord2(0, &u, nullptr), 3);
    EXPECT_EQ(q->GetRecord(3)->nF13, 99);
    // Texts filling their members without a NUL compare within the width.
    u = Update(20240105, "", "", "", "", 1, 0);
    // Fills the whole OID member with no terminator. The first call finds no match and appends,
    // since (1, 0) is below every listed pair; the second must recognise the stored record and
    // replace it at index 4.
    memset(u.szOID, 'Q', sizeof u.szOID);
    EXPECT_EQ(q->UpdateRecord2(0, &u, &added), 4);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(q->UpdateRecord2(0, &u, &added), 4);
    EXPECT_EQ(added, 0);
    // An update that is one of the list's own records.
    EXPECT_EQ(q->UpdateRecord2(0, q->GetRecord(1), &added), 1);
    EXPECT_EQ(added, 0);
    EXPECT_EQ(q->GetCount(), 5);
    q->Release();
}

}  // namespace
