// The stock order, I-order and SA order lists: their fields, the filter of
// QVPResult_QueryAll, and the merges of single updates.
#include <cstring>
#include <string>

#include "StockResultTestUtil.h"
#include "frame/ResultAnswers.h"
#include "platform/codepage/codepage.h"

using namespace qvstock;
using qvanswers::SetText;
using qvframe::Joined;

namespace {

// Checks the order lists built from answers: how fields are converted, which records are dropped,
// how a filter picks orders and how a single update is merged. Field tests lay a few fields over a
// valid base record and send it through an export. Merge tests start from a small list with
// descending order keys, pass it one record, and compare the returned index, the count and the
// stored bytes. Log checks need QZLogClearCapture before the step under test, or earlier lines
// would be compared too. A list stays usable after its answer is released, and each needs its own
// Release.
class OrderList : public StockResultTest {};

// date, trade type, symbol, order number, OID, key pair
Fields OrderFields(int date, const char* tt, const char* stock, const std::string& no, const std::string& oid, int k1,
                   int k2) {
    // F13 and F14 carry the pair that orders the list. F9, F15 and F30 are left out, so a case
    // that doesn't add them tests what a missing field gives.
    return {{0, std::to_string(date)}, {1, tt}, {2, stock}, {8, no}, {13, std::to_string(k1)}, {14, std::to_string(k2)},
            {20, oid}};
}

// Value-initialised, so members without a parameter are zero or empty. The default pair (0, 0)
// sorts after the orders of FourOrders, so an unmatched update lands at the end. nVol 77 differs
// from the 0 of orders built by OrderFields, which makes an overwrite visible.
QVP_QUERYORDER_REC Update(int date, const char* stock, const char* no, const char* oid, int k1 = 0, int k2 = 0,
                          const std::string& f18 = "") {
    QVP_QUERYORDER_REC u{};
    u.nTDate = date;
    SetText(u.szStockID, stock);
    SetText(u.szOrderNo, no);
    SetText(u.szOID, oid);
    SetText(u.szF18, f18);
    u.nF13 = k1;
    u.nF14 = k2;
    u.nVol = 77;
    return u;
}

// Four orders on 20240105: (2330.TW, N0, O0) (2317.TW, N1, O1) (2330.TW, N2, O2) (2317.TW, N3, O3).
ITSResultQueryOrder* FourOrders() {
    const char* stocks[] = {"2330", "2317", "2330", "2317"};
    std::vector<Fields> recs;
    // The pair falls from (9, 0) to (6, 0), so list order agrees with i and the merge cases can
    // name orders by index.
    for (int i = 0; i < 4; ++i)
        recs.push_back(OrderFields(20240105, "0", stocks[i], "N" + std::to_string(i), "O" + std::to_string(i), 9 - i, 0));
    ITSResult* r = Answer(2, 3, recs);
    ITSResultQueryOrder* q = nullptr;
    QVPResult_QueryOrder(r, &q);
    // The list is read after this, so it must not depend on the answer. The caller owns the
    // returned list and releases it.
    r->Release();
    return q;
}

TEST_F(OrderList, OrderFields) {
    Fields base = OrderFields(20240105, "0", "2330", "N", "O", 7, 100);
    // F1 sets nTT, nTTSubKind and the symbol ending together: "0" gives 0, 3 and 2330.TW, "6"
    // gives 9, 2 and 2330.TWS, while "7" gives 12, 3 and leaves 9999 bare. bF15 is 0 for the exact
    // text "1", but 1 for "0", "01" or a missing field. nF9 is 2 for 5, and 1 for 0, -3 or a
    // missing field. An empty symbol or date 0 drops the record, yet 20240230 passes although
    // February has no such day.
    const struct {
        Fields extra;
        bool kept;
        int nTT = 0, nTTSubKind = 0, nF9 = 0, bF15 = 0;
        const char* stock = "";
        const char* f30 = "";
    } cases[] = {
        {{{15, "1"}, {9, "5"}}, true, 0, 3, 2, 0, "2330.TW", ""},
        {{{15, "0"}, {9, "0"}}, true, 0, 3, 1, 1, "2330.TW", ""},
        {{{15, "01"}, {9, "-3"}, {30, "ABCDE"}}, true, 0, 3, 1, 1, "2330.TW", "ABC"},
        {{{1, "6"}}, true, 9, 2, 1, 1, "2330.TWS", ""},
        {{{1, "5"}}, true, 9, 1, 1, 1, "2330.TWS", ""},
        {{{1, "7"}, {2, "9999"}}, true, 12, 3, 1, 1, "9999", ""},
        {{{2, ""}}, false},
        {{{0, "0"}}, false},
        {{{0, "20240230"}}, true, 0, 3, 1, 1, "2330.TW", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Rec(c.extra));
        Fields f = base;
        // Replaces a base field or adds a new one, so a case can spoil a valid field as well as
        // supply an optional one.
        for (const auto& [k, v] : c.extra) f[k] = v;
        ITSResult* r = Answer(2, 46, {f});
        ITSResultQueryOrder* q = nullptr;
        QZLogClearCapture();
        ASSERT_EQ(QVPResult_QueryOrderByTDate(r, &q), 1);
        ASSERT_EQ(q->GetCount(), c.kept ? 1 : 0);
        // Dropping the sole record doesn't fail the export: it still returns 1 with an empty list,
        // and the loss shows in the count and the log.
        if (!c.kept) {
            EXPECT_EQ(LineTexts(), std::vector<std::string>{"CResultQueryOrder::Init() ParseRecord fail. [0]"});
        } else {
            const QVP_QUERYORDER_REC* rec = q->GetRecord(0);
            EXPECT_EQ(rec->nTT, c.nTT);
            EXPECT_EQ(rec->nTTSubKind, c.nTTSubKind);
            EXPECT_EQ(rec->nF9, c.nF9);
            EXPECT_EQ(rec->bF15, c.bF15);
            EXPECT_STREQ(rec->szStockID, c.stock);
            EXPECT_STREQ(rec->szF30, c.f30);
            EXPECT_EQ(rec->nF13, 7);
            EXPECT_EQ(rec->nF34, 0);
        }
        q->Release();
        r->Release();
    }
}

TEST_F(OrderList, QueryAllFilter) {
    const std::string no40(40, 'M');
    // The record without a symbol also carries N1, so the order number case shows that a matching
    // key doesn't bring a dropped record back.
    ITSResult* r = Answer(2, 11,
                          {OrderFields(20240105, "0", "2330", "N1", "O1", 1, 0),
                           OrderFields(20240105, "0", "", "N1", "O2", 1, 0),  // no symbol
                           OrderFields(20240105, "0", "2317", "N2", "O3", 1, 0),
                           OrderFields(20240105, "6", "2330", "N1", "O4", 1, 0),
                           OrderFields(20240105, "0", "2330", no40, "O5", 1, 0)});
    // Order numbers must match exactly: the first 31 characters of the 40-character number find
    // nothing, so the key isn't compared with a number cut to that length. Symbols are compared
    // after conversion: 2330.TWS finds O4, whose F1 is "6", and not O1. A second symbol alone
    // changes nothing, but together with the first it leaves no order, even when both are 2330.TW.
    const struct {
        const char* name;
        std::string stock, stock2, no, oid;
        std::vector<std::string> oids;
    } cases[] = {
        {"no keys", "", "", "", "", {"O1", "O3", "O4", "O5"}},
        {"order number", "", "", "N1", "", {"O1", "O4"}},
        {"order number in another case", "", "", "n1", "", {}},
        {"order number cut to the member", "", "", no40.substr(0, 31), "", {}},
        {"converted symbol", "2330.TWS", "", "", "", {"O4"}},
        {"symbol with a second symbol", "2330.TW", "2330.TW", "", "", {}},
        {"second symbol alone", "", "2317.TW", "", "", {"O1", "O3", "O4", "O5"}},
        {"OID", "", "", "", "O3", {"O3"}},
        {"full-width keys", std::string(20, 'S'), std::string(20, 'T'), std::string(32, 'U'), std::string(32, 'V'), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared without an initialiser, so every case sets all four keys, the empty ones
        // included.
        QVP_FILTER_INFO f;
        SetText(f.szStockID, c.stock);
        SetText(f.szStockID2, c.stock2);
        SetText(f.szOrderNo, c.no);
        SetText(f.szOID, c.oid);
        ITSResultQueryOrder* q = nullptr;
        QZLogClearCapture();
        ASSERT_EQ(QVPResult_QueryAll(r, &q, &f), 1);
        std::vector<std::string> oids;
        for (int i = 0; i < q->GetCount(); ++i) oids.push_back(q->GetRecord(i)->szOID);
        EXPECT_EQ(oids, c.oids);
        // With a filter, the record without a symbol is dropped silently. The call with a null
        // filter below drops the same record but logs it.
        EXPECT_TRUE(LineTexts().empty()) << Joined();
        q->Release();
    }
    ITSResultQueryOrder* q = nullptr;
    QZLogClearCapture();
    ASSERT_EQ(QVPResult_QueryAll(r, &q, nullptr), 1);
    EXPECT_EQ(q->GetCount(), 4);
    EXPECT_EQ(LineTexts(), std::vector<std::string>{"CResultQueryOrder::Init() ParseRecord fail. [1]"});
    q->Release();
    r->Release();
}

TEST_F(OrderList, MergeRules) {
    // The length 13 counts UTF-8 bytes: six for "Combo(", three for each of the two characters and
    // one for the bracket.
    const std::string combo = QvUtf8ToAnsi("Combo(\xe9\x9c\x9c\xe7\xbf\xbc)", 13);
    // The lowest index that meets a rule wins, whichever rule it is: (2317.TW, N1, O3) stops at
    // index 1 by order number, although index 3 has its OID. An OID match ignores the symbol,
    // while an order number match needs it. The dates must agree unless the update's is 0. With
    // the combo text in szF18, the update's OID is no longer matched against listed OIDs, but
    // still against order numbers, so N2 given as OID finds index 2.
    const struct {
        const char* name;
        QVP_QUERYORDER_REC update;
        int index, added;  // added 1: inserted at `index`
    } cases[] = {
        {"OID match overwrites across symbols", Update(20240105, "9999.TW", "X", "O3"), 3, 0},
        {"trade date 0 passes the gate", Update(0, "9999.TW", "X", "O3"), 3, 0},
        {"another date stops the OID match", Update(20240106, "9999.TW", "X", "O3"), 4, 1},
        {"order number with the symbol", Update(20240105, "2330.TW", "N2", "Z"), 2, 0},
        {"order number with another symbol", Update(20240105, "2317.TW", "N2", "Z"), 4, 1},
        {"order number equal to the update's OID", Update(20240105, "2317.TW", "Z", "N1"), 1, 0},
        {"first rule match beats a later OID match", Update(20240105, "2317.TW", "N1", "O3"), 1, 0},
        {"combo ignores the OID", Update(20240105, "2317.TW", "X", "O3", 0, 0, combo), 4, 1},
        {"combo by the OID as order number", Update(20240105, "2330.TW", "X", "N2", 0, 0, combo), 2, 0},
        {"combo by the order number", Update(20240105, "2330.TW", "N0", "X", 0, 0, combo), 0, 0},
        {"a text merely like the marker", Update(20240105, "2317.TW", "X", "O3", 0, 0, "Combo("), 3, 0},
        {"empty keys never match", Update(20240105, "2330.TW", "", "", 0, 0), 4, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ITSResultQueryOrder* q = FourOrders();
        ASSERT_TRUE(q);
        // Starts at a value that is neither 0 nor 1, so the check fails if the merge doesn't write
        // the flag.
        int added = 7;
        QVP_QUERYORDER_REC u;
        // Copies the bytes, padding included, because the memcmp below compares whole records; a
        // member-wise copy need not carry the padding over.
        memcpy(&u, &c.update, sizeof u);
        EXPECT_EQ(q->SetRecordByKeys(1, 2, &u, &added), c.index);
        EXPECT_EQ(added, c.added);
        EXPECT_EQ(q->GetCount(), c.added ? 5 : 4);
        EXPECT_EQ(memcmp(q->GetRecord(c.index), &u, sizeof u), 0);
        q->Release();
    }
}

TEST_F(OrderList, MergeInsertsInDescendingKeyOrderAndKeepsPointers) {
    // The list holds (7, 100), (7, 90) and (6, 50). A new record goes before the first one whose
    // pair isn't greater: (7, 95) lands between the two sevens at 1, and a pair equal to a listed
    // one goes in front of it, so (7, 100) gets 0 and (6, 50) gets 2.
    const struct {
        int k1, k2, index;
    } cases[] = {{7, 95, 1}, {7, 100, 0}, {1, 0, 3}, {8, 0, 0}, {6, 50, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.k1) + "," + std::to_string(c.k2));
        ITSResult* r = Answer(2, 3,
                              {OrderFields(20240105, "0", "2330", "A", "a", 7, 100),
                               OrderFields(20240105, "0", "2330", "B", "b", 7, 90),
                               OrderFields(20240105, "0", "2330", "C", "c", 6, 50)});
        ITSResultQueryOrder* q = nullptr;
        ASSERT_EQ(QVPResult_QueryOrder(r, &q), 1);
        // Held across the merge: an insert may shift places in the list but must leave the records
        // where they are in memory. After an insert at 0, 1 or 2 this record is found at index 3;
        // after one at 3 it stays at 2.
        QVP_QUERYORDER_REC* third = q->GetRecord(2);
        QVP_QUERYORDER_REC u = Update(20240105, "2330.TW", "new", "new", c.k1, c.k2);
        int added = 0;
        EXPECT_EQ(q->SetRecordByKey(0, &u, &added), c.index);
        EXPECT_EQ(added, 1);
        EXPECT_STREQ(q->GetRecord(c.index)->szOID, "new");
        EXPECT_STREQ(third->szOrderNo, "C");
        EXPECT_EQ(q->GetRecord(c.index <= 2 ? 3 : 2), third);
        q->Release();
        r->Release();
    }
    // With nothing to compare against, the update is inserted at index 0, even with trade date 0
    // and an empty order number.
    ITSResult* r = Answer(2, 3, {});
    ITSResultQueryOrder* q = nullptr;
    ASSERT_EQ(QVPResult_QueryOrder(r, &q), 1);
    QVP_QUERYORDER_REC u = Update(0, "2330.TW", "", "x");
    EXPECT_EQ(q->SetRecordByKey(0, &u, nullptr), 0);  // no added flag asked for
    EXPECT_EQ(q->GetCount(), 1);
    q->Release();
    r->Release();
}

TEST_F(OrderList, MergeBadInputAndTrace) {
    ITSResultQueryOrder* q = FourOrders();
    // The 9 must become 0 although the call fails, so a caller can read the flag after a refused
    // update.
    int added = 9;
    EXPECT_EQ(q->SetRecordByKeys(0, 0, nullptr, &added), -1);
    EXPECT_EQ(added, 0);
    EXPECT_EQ(q->SetRecordByKey(0, nullptr, nullptr), -1);
    EXPECT_EQ(q->GetCount(), 4);

    // An update that is a record of the list itself overwrites it unchanged.
    QVP_QUERYORDER_REC before = *q->GetRecord(1);
    EXPECT_EQ(q->SetRecordByKey(0, q->GetRecord(1), &added), 1);
    EXPECT_EQ(memcmp(q->GetRecord(1), &before, sizeof before), 0);

    // Texts that fill their members are compared within them.
    QVP_QUERYORDER_REC full = Update(0, "", "", "");
    // Filling the members to their last byte leaves no terminator, so a plain string compare would
    // run on into the next member.
    memset(full.szOID, 'O', sizeof full.szOID);
    memset(full.szOrderNo, 'N', sizeof full.szOrderNo);
    memset(full.szStockID, 'S', sizeof full.szStockID);
    memset(full.szF18, 'C', sizeof full.szF18);
    memset(full.szStatusDesc, 'D', sizeof full.szStatusDesc);
    QZLogClearCapture();
    // Pair (0, 0) sorts after (6, 0), hence index 4.
    EXPECT_EQ(q->SetRecordByKey(0, &full, &added), 4);
    EXPECT_EQ(added, 1);
    QVP_QUERYORDER_REC again = full;
    EXPECT_EQ(q->SetRecordByKey(0, &again, &added), 4);  // found by its full-width OID
    EXPECT_EQ(added, 0);

    QZLogClearCapture();
    // Order number and symbol meet index 2, whose OID is O2, so the trace can show the OID
    // changing to Z.
    QVP_QUERYORDER_REC u = Update(20240105, "2330.TW", "N2", "Z");
    u.dPrice = 12.9;
    SetText(u.szStatusDesc, "done");
    ASSERT_EQ(q->SetRecordByKey(0, &u, &added), 2);
    std::vector<std::string> traces;
    // Keeps just the level 64 lines, so messages of other levels don't disturb the exact
    // comparison below.
    for (const QZLogLine& l : qvframe::MainLogLines())
        if (l.level == 64) traces.push_back(l.text);
    // The old values have to be written out before the record is overwritten, or both lines would
    // show OID Z and volume 77. The price is logged as a whole number, cut and not rounded: 12.9
    // gives 12.
    EXPECT_EQ(traces,
              (std::vector<std::string>{
                  "DebugLog::STK SetRecord() Order Update.",
                  "DebugLog::STK SetRecord() Old Order, TDate=[20240105] StockID=[2330.TW] OrderNo=[N2] OID=[O2] "
                  "StatusDesc=[] Vol=[0] Price=[0]",
                  "DebugLog::STK SetRecord() New Order, TDate=[20240105] StockID=[2330.TW] OrderNo=[N2] OID=[Z] "
                  "StatusDesc=[done] Vol=[77] Price=[12]"}));
    q->Release();
}

TEST_F(OrderList, ComboMarkerInADoubleByteCodePage) {
    const UINT acp = GetACP();
    ASSERT_TRUE(QvSetACP(950));
    const std::string combo = QvUtf8ToAnsi("Combo(\xe9\x9c\x9c\xe7\xbf\xbc)", 13);
    // Six bytes for "Combo(", two for each character and one for the bracket, against 13 in UTF-8.
    // The marker has to be recognised in the bytes of the current code page.
    EXPECT_EQ(combo.size(), 11u);  // two double-byte characters
    ITSResultQueryOrder* q = FourOrders();
    QVP_QUERYORDER_REC u = Update(20240105, "2317.TW", "X", "O3", 0, 0, combo);
    int added = 0;
    EXPECT_EQ(q->SetRecordByKey(0, &u, &added), 4);  // the combo rules: no OID match
    EXPECT_EQ(added, 1);
    q->Release();
    // Puts back the code page read at the start. The checks after the switch are EXPECTs, which
    // carry on after a failure; a failing ASSERT among them would return before this line.
    QvSetACP(acp);
}

// ---- I-order list ----

Fields IOrderFields(const char* stock, const char* key, int k1, int k2) {
    // F9 and F36 must hold acceptable dates or the record is dropped, so the base sets both. F20
    // is the key that the merges search for.
    return {{0, "20240105"}, {1, "0"}, {2, stock}, {9, "20240105"}, {36, "20240110"}, {20, key},
            {13, std::to_string(k1)}, {14, std::to_string(k2)}};
}

TEST_F(OrderList, IOrderFields) {
    // F29 needs two times split by ';', each with three parts: "09:30:15" alone or "9:30;10:00"
    // leaves both at 0, while the empty part in "09::30:15" is skipped. F31 holds up to two pairs,
    // each with its own flag: "5|12.5" sets the first and leaves the second clear. F32 needs both
    // numbers, so "3" leaves its flag and values at 0. bF30 is 1 for "2" and 0 for "-1".
    const struct {
        Fields extra;
        bool kept;
        int f29a = 0, f29b = 0;
        int bF31a = 0, nF31a = 0;
        double dF31a = 0;
        int bF31b = 0;
        int bF32 = 0, nF32a = 0, nF32b = 0, bF30 = 0;
    } cases[] = {
        {{{29, "09:30:15;13:30:00"}}, true, 93015, 133000},
        {{{29, "09::30:15;13:30:00"}}, true, 93015, 133000},
        {{{29, "09:30:15"}}, true, 0, 0},
        {{{29, "9:30;10:00"}}, true, 0, 0},
        {{{31, "5|12.5;3|11.0"}, {32, "3|4"}, {30, "2"}}, true, 0, 0, 1, 5, 12.5, 1, 1, 3, 4, 1},
        {{{31, "5|12.5"}, {32, "3"}, {30, "-1"}}, true, 0, 0, 1, 5, 12.5, 0, 0, 0, 0, 0},
        {{{31, "7"}}, true, 0, 0, 1, 7, 0.0, 0},  // a pair without its '|' part
        {{{9, "0"}}, false},
        {{{9, ""}}, false},
        {{{36, "20241332"}}, false},
        {{{2, ""}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Rec(c.extra));
        Fields f = IOrderFields("2330", "K", 1, 1);
        for (const auto& [k, v] : c.extra) f[k] = v;
        ITSResult* r = Answer(2, 29, {f});
        ITSResultQueryIOrder* q = nullptr;
        QZLogClearCapture();
        ASSERT_EQ(QVPResult_QueryIOrder(r, &q), 1);
        ASSERT_EQ(q->GetCount(), c.kept ? 1 : 0);
        if (!c.kept) {
            EXPECT_EQ(LineTexts(), std::vector<std::string>{"CResultQueryIOrder::Init() ParseRecord fail. [0]"});
        } else {
            const QVP_QUERYIORDER_REC* rec = q->GetRecord(0);
            EXPECT_EQ(rec->nF29First, c.f29a);
            EXPECT_EQ(rec->nF29Second, c.f29b);
            EXPECT_EQ(rec->bF31First, c.bF31a);
            EXPECT_EQ(rec->nF31First, c.nF31a);
            EXPECT_DOUBLE_EQ(rec->dF31First, c.dF31a);
            EXPECT_EQ(rec->bF31Second, c.bF31b);
            EXPECT_EQ(rec->bF32, c.bF32);
            EXPECT_EQ(rec->nF32First, c.nF32a);
            EXPECT_EQ(rec->nF32Second, c.nF32b);
            EXPECT_EQ(rec->bF30, c.bF30);
        }
        q->Release();
        r->Release();
    }
    Fields f = IOrderFields("2330", "K", 1, 1);
    // These texts are longer than their members and are cut: F35 to 6 characters, F27 to 15 and
    // F28 to 31.
    f[35] = "ABCDEFGHIJ";
    f[27] = std::string(20, 'r');
    f[28] = std::string(40, 't');
    ITSResult* r = Answer(2, 30, {f});
    ITSResultQueryIOrder* q = nullptr;
    ASSERT_EQ(QVPResult_QueryIAll(r, &q), 1);
    EXPECT_STREQ(q->GetRecord(0)->szF35, "ABCDEF");
    EXPECT_EQ(std::string(q->GetRecord(0)->szF28), std::string(31, 't'));
    EXPECT_EQ(std::string(q->GetRecord(0)->szF27), std::string(15, 'r'));
    EXPECT_EQ(q->GetRecord(0)->nF36, 20240110);
    q->Release();
    r->Release();
}

// (2330, K0) (2317, K1) (2317, K0) at keys (5,0) (4,0) (3,0).
template <class List, int (*Export)(ITSResult*, List**)>
List* ThreeKeyed(int sub, std::vector<Fields> records) {
    // The export is a template argument, so the same steps serve both list types. The caller
    // releases the list.
    ITSResult* r = Answer(2, sub, records);
    List* q = nullptr;
    Export(r, &q);
    r->Release();
    return q;
}

TEST_F(OrderList, IOrderAndSAUpdates) {
    // The SA list names the same roles F2 (key), F10 (symbol), F3/F4 (order key).
    auto saFields = [](const char* stock, const char* key, int k1) {
        // F3 must be a date, since a record with F3 "0" is dropped. Adding k1 to 20240100 gives
        // one that also sorts by k1: 5, 4 and 3 become 20240105, 20240104 and 20240103.
        return Fields{{1, "20240105"}, {2, key}, {3, std::to_string(20240100 + k1)}, {4, "0"}, {10, stock}};
    };
    // A key passed as argument decides the search, and the record's own texts, X and Z here, are
    // just stored. Without one the two methods differ: SetRecordByKeys falls back to the record's
    // key alone, ignoring the symbol, so K1 finds 1; SetRecordByKey needs the record's symbol and
    // key together, so 2317.TW with K0 passes over index 0 and finds 2. If the record has no key
    // either, the result is -1 and nothing is inserted.
    const struct {
        const char* name;
        int byKeys;  // 1: SetRecordByKeys(stock, key), 0: SetRecordByKey(key)
        const char* stock;
        const char* key;  // nullptr: NULL
        const char* recStock;
        const char* recKey;
        int index;
        int count;
    } cases[] = {
        {"key and symbol", 1, "2317.TW", "K0", "X", "Z", 2, 3},
        {"key with the wrong symbol inserts", 1, "9999", "K0", "X", "Z", 3, 4},
        {"empty key: the record's key alone", 1, "9999", "", "X", "K1", 1, 3},
        {"NULL key counts as empty", 1, nullptr, nullptr, "X", "K1", 1, 3},
        {"key alone, lowest index", 0, nullptr, "K0", "X", "Z", 0, 3},
        {"empty key: the record's symbol and key", 0, nullptr, "", "2317.TW", "K0", 2, 3},
        {"no key at all", 0, nullptr, "", "2330.TW", "", -1, 3},
        {"no key at all, by keys", 1, "2330.TW", "", "2330.TW", "", -1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            ITSResultQueryIOrder* q = ThreeKeyed<ITSResultQueryIOrder, QVPResult_QueryIOrder>(
                29, {IOrderFields("2330", "K0", 5, 0), IOrderFields("2317", "K1", 4, 0), IOrderFields("2317", "K0", 3, 0)});
            ASSERT_EQ(q->GetCount(), 3);
            QVP_QUERYIORDER_REC u{};
            SetText(u.szStockID, c.recStock);
            SetText(u.szF20, c.recKey);
            // Pair (1, 0) sorts after (3, 0), so an unmatched record goes to index 3.
            u.nF13 = 1;
            int i = c.byKeys ? q->SetRecordByKeys(c.stock, c.key, &u) : q->SetRecordByKey(c.key, &u);
            EXPECT_EQ(i, c.index);
            EXPECT_EQ(q->GetCount(), c.count);
            if (i >= 0) {
                EXPECT_EQ(memcmp(q->GetRecord(i), &u, sizeof u), 0);
            }
            // K0 is listed, yet a null record is refused with -1 and the count stays as it was.
            EXPECT_EQ(q->SetRecordByKeys("2330.TW", "K0", nullptr), -1);
            EXPECT_EQ(q->SetRecordByKey("K0", nullptr), -1);
            EXPECT_EQ(q->GetCount(), c.count);
            q->Release();
        }
        {
            ITSResultQuerySAOrder* q = ThreeKeyed<ITSResultQuerySAOrder, QVPResult_QuerySAAll>(
                58, {saFields("2330", "K0", 5), saFields("2317", "K1", 4), saFields("2317", "K0", 3)});
            ASSERT_EQ(q->GetCount(), 3);
            QVP_QUERYSAORDER_REC u{};
            SetText(u.szStockID, c.recStock);
            SetText(u.szF2, c.recKey);
            // Below the last listed value, 20240103, so an insert goes to the end as in the
            // I-order list.
            u.nF3 = 20240101;
            int i = c.byKeys ? q->SetRecordByKeys(c.stock, c.key, &u) : q->SetRecordByKey(c.key, &u);
            EXPECT_EQ(i, c.index);
            EXPECT_EQ(q->GetCount(), c.count);
            if (i >= 0) {
                EXPECT_EQ(memcmp(q->GetRecord(i), &u, sizeof u), 0);
            }
            q->Release();
        }
    }
    // An update that is a listed record; a new key placed by (nF3, nF4).
    ITSResultQuerySAOrder* q = ThreeKeyed<ITSResultQuerySAOrder, QVPResult_QuerySAAll>(
        58, {saFields("2330", "K0", 5), saFields("2317", "K1", 4), saFields("2317", "K0", 3)});
    // The empty key makes the search use the record's own symbol and key, so the listed record
    // finds itself at index 1.
    EXPECT_EQ(q->SetRecordByKey("", q->GetRecord(1)), 1);
    QVP_QUERYSAORDER_REC u{};
    SetText(u.szF2, "NEW");
    // (20240104, 93015) sorts after (20240105, 0) and before (20240104, 0), where just the second
    // number decides, so the place is 1. The last record moves from index 2 to 3 but keeps its
    // address.
    u.nF3 = 20240104;
    u.nF4 = 93015;
    QVP_QUERYSAORDER_REC* last = q->GetRecord(2);
    EXPECT_EQ(q->SetRecordByKey("NEW", &u), 1);
    EXPECT_EQ(q->GetRecord(3), last);
    q->Release();
}

TEST_F(OrderList, SAOrderFields) {
    Fields base = {{1, "20240105"}, {2, "K"}, {3, "20240105"}, {4, "093015"}, {10, "2330"}};
    // F5 and F23 are optional dates: "0" or an empty text gives 0 and the record stays. F1 and F3
    // must be acceptable dates and F10 must not be empty, or the record is dropped.
    const struct {
        Fields extra;
        bool kept;
        int nF5 = 0, nF23 = 0;
    } cases[] = {
        {{{5, "20240106"}, {23, "20240107"}}, true, 20240106, 20240107},
        {{{5, "0"}, {23, ""}}, true, 0, 0},
        {{{3, "0"}}, false},
        {{{1, "20241332"}}, false},
        {{{10, ""}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Rec(c.extra));
        Fields f = base;
        for (const auto& [k, v] : c.extra) f[k] = v;
        ITSResult* r = Answer(2, 58, {f});
        ITSResultQuerySAOrder* q = nullptr;
        QZLogClearCapture();
        ASSERT_EQ(QVPResult_QuerySAAll(r, &q), 1);
        ASSERT_EQ(q->GetCount(), c.kept ? 1 : 0);
        if (c.kept) {
            EXPECT_EQ(q->GetRecord(0)->nF5, c.nF5);
            EXPECT_EQ(q->GetRecord(0)->nF23, c.nF23);
            // F4 is read as a decimal number, so "093015" loses its leading zero.
            EXPECT_EQ(q->GetRecord(0)->nF4, 93015);
        } else {
            EXPECT_EQ(LineTexts(), std::vector<std::string>{"CResultQuerySAOrder::Init() ParseRecord fail. [0]"});
        }
        q->Release();
        r->Release();
    }
    Fields f = base;
    // Both texts exceed their members: F18 is cut to 255 characters and F22 to 31.
    f[18] = std::string(300, 'a');
    f[22] = std::string(40, 'b');
    ITSResult* r = Answer(2, 58, {f});
    ITSResultQuerySAOrder* q = nullptr;
    ASSERT_EQ(QVPResult_QuerySAAll(r, &q), 1);
    EXPECT_EQ(std::string(q->GetRecord(0)->szF18), std::string(255, 'a'));
    EXPECT_EQ(std::string(q->GetRecord(0)->szF22), std::string(31, 'b'));
    EXPECT_STREQ(q->GetRecord(0)->szStockID, "2330.TW");
    q->Release();
    r->Release();
    // The same record was accepted under command 2, so the refusal comes from the command, not the
    // sub-command or the data. The earlier list is already released, so only the answer is
    // released here.
    r = Answer(4, 58, {f});
    EXPECT_EQ(QVPResult_QuerySAAll(r, &q), 0);
    r->Release();
}

}  // namespace
