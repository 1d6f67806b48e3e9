// The futures details, matches, odd-lot orders and histories.
#include <cstddef>
#include <string>
#include <vector>

#include "FuturesResultKit.h"

using namespace qvfut;

namespace {

// Each test feeds records with over-long, missing or malformed fields to a list export, then
// checks which were kept, how they were converted and which index each dropped record is logged
// under.
class FuturesLists : public FuturesResultTest {};

// A complete order with a value in F39, which the detail list must leave unread.
const Fields kOrder = {{0, "20240105"}, {2, "OID1"}, {3, "N1"},  {5, "TXFA4"},
                       {11, "11"},      {12, "1.5"}, {15, "15"}, {39, "F39"}};

TEST_F(FuturesLists, OrderDetails) {
    // One record with two detail rows under it. The rows fill different fields, so a value that
    // leaked from one to the other would be noticed.
    const Rec first{kOrder,
                    {{{0, "1"}, {4, "4"}, {5, "2.5"}, {9, "123456789"}, {10, "ABCDE"}, {19, "9.5"}},
                     {{0, "2"}, {10, ""}, {18, "18"}}}};
    ITSResult* r = Answer(4, 45, {first, {kOrder, {{{0, "3"}}}}});
    ITSResultTFXQueryOrderDetail* d = nullptr;
    QZLogClearCapture();
    ASSERT_EQ(QVPResult_TFXQueryOrderDetailByTDate(r, &d), 1);
    r->Release();
    EXPECT_EQ(Lines(), std::vector<std::string>{});
    ASSERT_EQ(d->GetCount(), 2);  // the second record's rows are not read
    const QVP_TFX_QUERYORDERDETAIL_REC* a = d->GetRecord(0);
    const QVP_TFX_QUERYORDERDETAIL_REC* b = d->GetRecord(1);
    // The order is stored in full in each detail row, so the two copies have to agree byte for
    // byte.
    EXPECT_EQ(memcmp(&a->order, &b->order, sizeof a->order), 0);
    // F39 was sent but stays empty here, whereas the order with its matches reads it: the two
    // classes stop at different fields.
    EXPECT_STREQ(a->order.szF39, "");
    EXPECT_STREQ(a->order.szOID, "OID1");
    EXPECT_STREQ(a->order.szStockID, "TXF202401.TF");
    EXPECT_EQ(a->order.nF11, 11);
    EXPECT_EQ(a->order.dF12, 1.5);
    EXPECT_EQ(a->order.nF15, 15);
    EXPECT_EQ(a->nF0, 1);
    EXPECT_EQ(a->nF4, 4);
    EXPECT_EQ(a->dF5, 2.5);
    // Nine characters are cut to eight.
    EXPECT_STREQ(a->szF9, "12345678");
    // The length is given on both sides so that the terminator is compared too: "ABCDE" leaves
    // "ABC" and a zero byte.
    EXPECT_EQ(std::string(a->szF10, 4), std::string("ABC\0", 4));
    EXPECT_EQ(a->dF19, 9.5);
    EXPECT_TRUE(AllZero(b->szF10, 4));
    EXPECT_EQ(b->nF18, 18);
    d->Release();

    // No rows: an empty list; a refused order fails the whole answer.
    r = Answer(4, 16, {{kOrder}});
    ASSERT_EQ(QVPResult_TFXQueryOrderDetail(r, &d), 1);
    EXPECT_EQ(d->GetCount(), 0);
    d->Release();
    r->Release();
    Fields bad = kOrder;
    // A date of "0" refuses the order, and the rows cannot stand without it: the export returns 0
    // instead of an empty list.
    bad[0] = "0";
    r = Answer(4, 17, {{bad, {{{0, "1"}}}}});
    QZLogClearCapture();
    EXPECT_EQ(QVPResult_TFXQueryOrderDetail(r, &d), 0);
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{
                  "8:CResultTFXQueryOrderDetail::Init() ParseRecord fail.",
                  "8:QVPResult_TFXQueryOrderDetail() CResultTFXQueryOrderDetail::Init() Fail.  hr=00000000 "}));
    r->Release();
}

TEST_F(FuturesLists, HistoryOrderDetailsStartTheirFieldsAt0x3E0) {
    // F33 lies near the end of the past order, so it would be damaged if the detail fields began
    // too early.
    const Fields order = {{0, "20240105"}, {2, "TXFA4"}, {13, "K13"}, {33, "33"}};
    ITSResult* r = Answer(4, 37, {{order, {{{0, "7"}, {17, "17"}, {10, "XY"}}}}});
    ITSResultTFXQueryHisOrderDetail* d = nullptr;
    ASSERT_EQ(QVPResult_TFXQueryHisOrderDetail(r, &d), 1);
    r->Release();
    ASSERT_EQ(d->GetCount(), 1);
    const QVP_TFX_QUERYHISORDERDETAIL_REC* row = d->GetRecord(0);
    const char* bytes = reinterpret_cast<const char*>(row);
    int v = 0;
    // Read by raw offset and not by member name: hosts depend on the binary layout, and a shifted
    // member would still pass a check by name.
    memcpy(&v, bytes + 0x3E0, sizeof v);
    EXPECT_EQ(v, 7);
    memcpy(&v, bytes + 0x3D0, sizeof v);
    EXPECT_EQ(v, 0);  // dF31 of the past order, not a detail field
    EXPECT_EQ(row->nF17, 17);
    EXPECT_STREQ(row->szF10, "XY");
    EXPECT_STREQ(row->order.szF13, "K13");
    EXPECT_EQ(row->order.nF33, 33);
    EXPECT_STREQ(row->order.szStockID, "TXF202401.TF");
    d->Release();
}

// Places the values where the match parser looks for them: symbol in F2, order number in F15, time
// in F16 and F17 as text.
Fields Match(const char* date, const char* leg1, const char* no, const char* f17, int time) {
    return {{0, date}, {2, leg1}, {15, no}, {16, std::to_string(time)}, {17, f17}};
}

TEST_F(FuturesLists, Matches) {
    // Holds a date that is no calendar date. The plain match list keeps it as a number, although
    // the order with its matches drops such a match.
    Fields textual = Match("20231399", "TXFA4", "N1", "12a", 5);
    textual[24] = "ABCDE";
    textual[21] = "123456789";
    // Only the third match is refused, for its empty symbol; a date of "0" in the second is
    // accepted.
    ITSResult* r =
        Answer(4, 4, {{textual}, {Match("0", "MXFA4", "N2", "1", 6)}, {Match("20240105", "", "N3", "1", 7)}});
    ITSResultTFXQueryMatch* m = nullptr;
    QZLogClearCapture();
    ASSERT_EQ(QVPResult_TFXQueryMatch(r, &m, nullptr), 1);
    EXPECT_EQ(Lines(), std::vector<std::string>{"8:CResultTFXQueryMatch::Init() ParseRecord fail. [2]"});
    ASSERT_EQ(m->GetCount(), 2);
    const QVP_TFX_QUERYMATCH_RECORD* a = m->GetRecord(0);
    EXPECT_EQ(a->nDate, 20231399);  // kept by the list
    // F17 is kept twice: as a number read up to the first non-digit, so "12a" gives 12, and as the
    // text itself.
    EXPECT_EQ(a->nF17, 12);
    EXPECT_STREQ(a->szF17, "12a");
    EXPECT_STREQ(a->szStockID, "TXF202401.TF");
    EXPECT_STREQ(a->szF21, "12345678");
    EXPECT_EQ(std::string(a->szF24, 5), std::string("ABC\0\0", 5));
    EXPECT_EQ(m->GetRecord(1)->nDate, 0);
    m->Release();

    // A match carries no OID, so a filter that asks for one lets nothing through and the list
    // comes back empty, not as a failure.
    const struct {
        const char* name;
        const char* no;
        const char* oid;
        int count;
    } filters[] = {{"order number", "N2", "", 1}, {"an OID passes no match", "", "O", 0}};
    for (const auto& f : filters) {
        SCOPED_TRACE(f.name);
        QVP_FILTER_INFO filter{};
        SetText(filter.szOrderNo, f.no);
        SetText(filter.szOID, f.oid);
        QZLogClearCapture();
        ASSERT_EQ(QVPResult_TFXQueryMatch(r, &m, &filter), 1);
        EXPECT_EQ(m->GetCount(), f.count);
        // The third match would log a parse failure if it were parsed; the empty log shows that
        // the filter passes over it first.
        EXPECT_EQ(Lines(), std::vector<std::string>{});
        m->Release();
    }
    r->Release();
}

// nF4 is set to 44, which no record from the answer has, so the tests can tell that the update
// itself landed at the returned index.
QVP_TFX_QUERYMATCH_RECORD MatchUpdate(const char* leg1, const char* no, const char* f17, int date, int time) {
    QVP_TFX_QUERYMATCH_RECORD u{};
    SetText(u.szStockID, leg1);
    SetText(u.szOrderNo, no);
    SetText(u.szF17, f17);
    u.nDate = date;
    u.nTime = time;
    u.nF4 = 44;
    return u;
}

TEST_F(FuturesLists, MatchSetRecord) {
    // Records 0..4 on 20240105 at times 9, 8, 7, 7, 5.
    const int times[] = {9, 8, 7, 7, 5};
    std::vector<Rec> recs;
    for (int i = 0; i < 5; ++i)
        recs.push_back({Match("20240105", "TXFA4", ("N" + std::to_string(i)).c_str(), "1", times[i])});
    ITSResult* r = Answer(4, 4, recs);
    // A match with the same keys is replaced where it stands, even with another date and time.
    // Otherwise the list stays newest first: time 7 among 9, 8, 7, 7, 5 goes in at index 2, before
    // its equals, and time 1 goes to the end.
    const struct {
        const char* name;
        QVP_TFX_QUERYMATCH_RECORD u;
        bool nullRecord;
        int index, inserted, count;
    } cases[] = {
        {"four keys of record 3: in place", MatchUpdate("TXF202401.TF", "N3", "1", 20250101, 1), false, 3, 0, 5},
        {"another F17: inserted", MatchUpdate("TXF202401.TF", "N3", "2", 20240105, 7), false, 2, 1, 6},
        {"older than all: appended", MatchUpdate("TXF202401.TF", "NX", "1", 20240105, 1), false, 5, 1, 6},
        {"no order number", MatchUpdate("TXF202401.TF", "", "1", 20240105, 1), false, -1, 0, 5},
        {"NULL", {}, true, -1, 0, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetRecord changes the list, so each case starts from a new one built from the same
        // answer.
        ITSResultTFXQueryMatch* m = nullptr;
        ASSERT_EQ(QVPResult_TFXQueryMatch(r, &m, nullptr), 1);
        // Neither 0 nor 1, so the check below proves that SetRecord writes the flag even when it
        // refuses the record.
        int inserted = 9;
        EXPECT_EQ(m->SetRecord(c.nullRecord ? nullptr : &c.u, &inserted), c.index);
        EXPECT_EQ(inserted, c.inserted);
        EXPECT_EQ(m->GetCount(), c.count);
        // Refused records return -1, which is no index to read.
        if (c.index >= 0) {
            EXPECT_EQ(m->GetRecord(c.index)->nF4, 44);
        }
        m->Release();
    }
    r->Release();
    // An empty list takes its first record at index 0, and the inserted flag may be null when the
    // caller does not need it.
    r = Answer(4, 4, {});
    ITSResultTFXQueryMatch* m = nullptr;
    ASSERT_EQ(QVPResult_TFXQueryMatch(r, &m, nullptr), 1);
    QVP_TFX_QUERYMATCH_RECORD u = MatchUpdate("X", "N", "", 1, 1);
    EXPECT_EQ(m->SetRecord(&u, nullptr), 0);
    m->Release();
    r->Release();
}

TEST_F(FuturesLists, OddLotCompoundFields) {
    // The three dates and the symbol are needed to keep a record; the last three cases spoil one
    // of them each.
    const Fields base = {{0, "20240105"}, {2, "K"}, {3, "20240105"}, {5, "TXFA4"}, {32, "20240105"}};
    // F33 holds times split by ';': "09:00:00" becomes 90000, empty pieces are skipped, one piece
    // alone fills neither time, and a malformed piece gives 0. F35 holds up to two "number|price"
    // pairs here, and F36 must be exactly two numbers, so "4|5|6" and "|5" leave it unset.
    const struct {
        Fields change;
        bool kept;
        int t1 = 0, t2 = 0;
        int b1 = 0, n1 = 0;
        double d1 = 0;
        int b2 = 0, n2 = 0;
        int bi = 0, ia = 0, ib = 0;
    } cases[] = {
        {{{33, "09:00:00;13:30:00"}, {35, "3|1.5"}, {36, "4|5"}}, true, 90000, 133000, 1, 3, 1.5, 0, 0, 1, 4, 5},
        {{{33, "09:00:00"}, {35, "3|1.5;4|2.5"}, {36, "4|5|6"}}, true, 0, 0, 1, 3, 1.5, 1, 4},
        {{{33, "9:30;13:30:00"}, {35, ""}, {36, "|5"}}, true, 0, 133000},
        {{{33, ";;09:00:00;;10:00:00;"}, {35, "7"}}, true, 90000, 100000, 1, 7, 0},  // a piece without '|'
        {{{3, "0"}}, false},
        {{{32, "20241301"}}, false},
        {{{5, ""}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Attrs(c.change));
        Fields f = base;
        for (const auto& [k, v] : c.change) f[k] = v;
        ITSResult* r = Answer(4, 34, {{f}});
        ITSResultTFXQueryIOrder* q = nullptr;
        QZLogClearCapture();
        // A dropped record does not fail the export; it returns 1 with a shorter list, here an
        // empty one.
        ASSERT_EQ(QVPResult_TFXQueryIAll(r, &q), 1);
        r->Release();
        ASSERT_EQ(q->GetCount(), c.kept ? 1 : 0);
        if (!c.kept) {
            EXPECT_EQ(Lines(), std::vector<std::string>{"8:CResultTFXQueryIOrder::Init() ParseRecord fail. [0]"});
        } else {
            const QVP_TFX_QUERYIORDER_REC* rec = q->GetRecord(0);
            EXPECT_EQ(rec->nTime1, c.t1);
            EXPECT_EQ(rec->nTime2, c.t2);
            EXPECT_EQ(rec->bF35Pair1, c.b1);
            EXPECT_EQ(rec->nF35Pair1, c.n1);
            // An exact comparison is sound because 1.5 has an exact binary form.
            EXPECT_EQ(rec->dF35Pair1, c.d1);
            EXPECT_EQ(rec->bF35Pair2, c.b2);
            EXPECT_EQ(rec->nF35Pair2, c.n2);
            EXPECT_EQ(rec->bF36Pair, c.bi);
            EXPECT_EQ(rec->nF36A, c.ia);
            EXPECT_EQ(rec->nF36B, c.ib);
            EXPECT_STREQ(rec->szStockID, "TXF202401.TF");
        }
        q->Release();
    }
}

// nF13 takes part in the sort order, so k1 decides where a new record lands; nF7 is 77, which no
// record from the answer holds.
QVP_TFX_QUERYIORDER_REC IUpdate(const char* leg1, const char* leg2, const char* key, int k1) {
    QVP_TFX_QUERYIORDER_REC u{};
    SetText(u.szStockID, leg1);
    SetText(u.szStockID2, leg2);
    SetText(u.szOrderKey, key);
    u.nF13 = k1;
    u.nF7 = 77;
    return u;
}

TEST_F(FuturesLists, OddLotUpdatesLookUpInTheirOrder) {
    // Records 0..4: keys K0..K4, legs TXF/- except record 4 MXF/-, pairs 9..5.
    std::vector<Rec> recs;
    // F13 runs 9, 8, 7, 6, 5, so the list is descending and an inserted record's place can be
    // predicted.
    for (int i = 0; i < 5; ++i)
        recs.push_back({{{0, "20240105"},
                         {2, "K" + std::to_string(i)},
                         {3, "20240105"},
                         {5, i == 4 ? "MXFA4" : "TXFA4"},
                         {13, std::to_string(9 - i)},
                         {32, "20240105"}}});
    ITSResult* r = Answer(4, 33, recs);
    const char* TXF = "TXF202401.TF";
    const char* MXF = "MXF202401.TF";
    // SetRecord looks up the three given texts, or the update's own key alone if they are empty.
    // SetRecord2 does it the other way round: the given key alone, or else the update's own
    // symbols and key. With F13 at 7, an unmatched update lands at index 2, before the equal
    // record.
    const struct {
        const char* name;
        bool second;  // SetRecord2
        const char *s1, *s2, *key;
        QVP_TFX_QUERYIORDER_REC u;
        bool nullRecord;
        int index, count;
    } cases[] = {
        {"three given texts", false, MXF, "", "K4", IUpdate("", "", "", 1), false, 4, 5},
        {"three given texts, symbol differs: inserted", false, TXF, "", "K4", IUpdate("", "", "", 1), false, 5, 6},
        {"own key alone", false, "", "", "", IUpdate("ZZ", "", "K2", 1), false, 2, 5},
        {"NULL texts count as empty", false, nullptr, nullptr, nullptr, IUpdate("ZZ", "", "K2", 1), false, 2, 5},
        {"no key on either side", false, TXF, "", "", IUpdate(TXF, "", "", 1), false, -1, 5},
        {"NULL record", false, TXF, "", "K1", {}, true, -1, 5},
        {"2: given key alone, symbols differ", true, "", "", "K4", IUpdate("ZZ", "", "K9", 1), false, 4, 5},
        {"2: own three texts", true, "", "", "", IUpdate(MXF, "", "K4", 7), false, 4, 5},
        {"2: own three texts, none: inserted in order", true, "", "", "", IUpdate(TXF, "", "K4", 7), false, 2, 6},
        {"2: no key", true, "", "", "", IUpdate(TXF, "", "", 7), false, -1, 5},
        {"2: NULL record", true, "", "", "K1", {}, true, -1, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new list for each case, since an earlier insertion would shift the indexes expected by
        // the next.
        ITSResultTFXQueryIOrder* q = nullptr;
        ASSERT_EQ(QVPResult_TFXQueryIOrder(r, &q), 1);
        const QVP_TFX_QUERYIORDER_REC* u = c.nullRecord ? nullptr : &c.u;
        EXPECT_EQ(c.second ? q->SetRecord2(c.key, u) : q->SetRecord(c.s1, c.s2, c.key, u), c.index);
        EXPECT_EQ(q->GetCount(), c.count);
        if (c.index >= 0) {
            // The whole record is replaced and not merged: after a lookup by K4 the stored record
            // carries the update's own key K9.
            EXPECT_EQ(memcmp(q->GetRecord(c.index), &c.u, sizeof c.u), 0);
        }
        q->Release();
    }
    r->Release();
}

TEST_F(FuturesLists, Histories) {
    // Longer than its field: only the first 48 of the 60 characters are kept.
    const std::string f3(60, 'h');
    // The first date has a day that February lacks and is kept; month 13 is dropped. The third
    // symbol is not in the table.
    ITSResult* r = Answer(4, 5,
                          {{{{0, "20240230"}, {2, "TXFA4"}, {3, f3}, {19, "1"}}},
                           {{{0, "20241301"}, {2, "TXFA4"}}},
                           {{{0, "20240105"}, {2, "NOPE"}, {19, "01"}}}});
    ITSResultTFXHisOrder* h = nullptr;
    QZLogClearCapture();
    ASSERT_EQ(QVPResult_TFXQueryHisOrder(r, &h), 1);
    r->Release();
    EXPECT_EQ(Lines(), std::vector<std::string>{"8:CResultTFXHisOrder::Init() ParseRecord fail. [1]"});
    ASSERT_EQ(h->GetCount(), 2);
    EXPECT_EQ(h->GetRecord(0)->nDate, 20240230);
    EXPECT_EQ(std::string(h->GetRecord(0)->szF3), f3.substr(0, 48));
    // The flag is not the number in F19: "1" gives 0 here, while "01" gives 1 in the next record.
    EXPECT_EQ(h->GetRecord(0)->bF19, 0);
    // A symbol without a table entry is passed on unchanged and does not cost the record.
    EXPECT_STREQ(h->GetRecord(1)->szStockID, "NOPE");
    EXPECT_EQ(h->GetRecord(1)->bF19, 1);
    h->Release();

    // Past matches do not check F0, so "abc" is kept as 0; an empty symbol still drops the record.
    r = Answer(4, 6, {{{{0, "abc"}, {2, "TXFA4"}, {16, "123456789012"}, {19, "ABCDE"}}}, {{{0, "1"}, {2, ""}}}});
    ITSResultTFXHisMatch* m = nullptr;
    ASSERT_EQ(QVPResult_TFXQueryHisMatch(r, &m), 1);
    r->Release();
    ASSERT_EQ(m->GetCount(), 1);
    EXPECT_EQ(m->GetRecord(0)->nF0, 0);
    // Twelve characters are cut to eight, and the five of F19 to three.
    EXPECT_STREQ(m->GetRecord(0)->szF16, "12345678");
    EXPECT_STREQ(m->GetRecord(0)->szF19, "ABC");
    m->Release();

    r = Answer(4, 36, {{{{0, "20240105"}, {2, "TXFA4"}, {1, "2"}, {27, "K27"}, {31, "3.5"}, {33, "33"}}}});
    ITSResultTFXHisOrder2* h2 = nullptr;
    ASSERT_EQ(QVPResult_TFXQueryHisOrder2(r, &h2), 1);
    r->Release();
    // F1 holds "2" but the host sees 7: the kind is translated and not copied.
    EXPECT_EQ(h2->GetRecord(0)->nKind, 7);
    EXPECT_STREQ(h2->GetRecord(0)->szF27, "K27");
    EXPECT_EQ(h2->GetRecord(0)->dF31, 3.5);
    EXPECT_EQ(h2->GetRecord(0)->nF33, 33);
    h2->Release();

    // The second record has a date of "0" and is dropped, which leaves one.
    r = Answer(4, 22, {{{{0, "20240105"}, {1, "ABCDEFGHIJ"}, {12, "1.25"}}}, {{{0, "0"}}}});
    ITSResultTFXHisPrivilege* p = nullptr;
    ASSERT_EQ(QVPResult_TFXHisPrivilege(r, &p), 1);
    r->Release();
    ASSERT_EQ(p->GetCount(), 1);
    // Ten characters in F1 are cut to eight.
    EXPECT_STREQ(p->GetRecord(0)->szF1, "ABCDEFGH");
    EXPECT_EQ(p->GetRecord(0)->dF12, 1.25);
    p->Release();
}

}  // namespace
