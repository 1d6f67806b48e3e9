// The four order-detail exports over one table, and the history records'
// field maps read out of answer order.
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "Stock3Kit.h"

using namespace qvstock3;
using qvframe::Joined;

namespace {

// Checks how one order and its detail rows become records, and which members the history records
// take from which answer fields. Run calls an export fixed at compile time and hands the records
// back as raw bytes, so four unrelated record types fit one table. DetailCase supplies what the
// bytes cannot tell: the size of the leading order part, the offset of nDetail0 and a function
// that casts back to the real type. The bytes belong to the list, so the caller must finish
// reading them before it releases the interface handed out through keep.
template <class Itf, int (*Export)(ITSResult*, Itf**)>
int Run(ITSResult* r, std::vector<const unsigned char*>& out, IUnknown** keep) {
    Itf* p = nullptr;
    // On a refusal both outputs stay as the caller set them, an empty vector and a null keep.
    if (!Export(r, &p)) return 0;
    for (int i = 0; i < p->GetCount(); ++i) out.push_back(reinterpret_cast<const unsigned char*>(p->GetRecord(i)));
    // One past the end must give null; for an empty list that is index 0.
    EXPECT_EQ(p->GetRecord(p->GetCount()), nullptr);
    *keep = p;
    return 1;
}

struct DetailCase {
    const char* cls;
    const char* exp;
    int sub;
    Fields order;  // a valid order; fields the class leaves 0 carry values
    // Index within order of a date the class insists on; the test overwrites it to get the order
    // refused.
    int dateField;
    int (*run)(ITSResult*, std::vector<const unsigned char*>&, IUnknown**);
    // Size of the order part. The rows are compared over this many leading bytes, so the detail
    // record has to begin with the order's layout.
    size_t orderSize;
    size_t detail0;  // offset of nDetail0
    bool (*check)(const unsigned char* order);  // the members this class fills or leaves 0
};

// The order gives F1 as "5", which becomes trade type 9 with sub-kind 1 and turns the symbol 2330
// into 2330.TWS. F33 and F34 carry 7 and 8 in the answer, so the zeros show that this class leaves
// them out.
bool CheckOrder(const unsigned char* p) {
    const QVP_QUERYORDER_REC& o = *reinterpret_cast<const QVP_QUERYORDER_REC*>(p);
    return o.nTDate == 20240105 && o.nTT == 9 && strcmp(o.szStockID, "2330.TWS") == 0 && o.nTTSubKind == 1 &&
           o.nF33 == 0 && o.nF34 == 0 && strcmp(o.szOrderNo, "N1") == 0;
}
// Here the date comes from F2 and the trade type from F5; its "0" selects the 2330.TW form of the
// symbol.
bool CheckHisOrder(const unsigned char* p) {
    const QVP_HISORDER2_REC& o = *reinterpret_cast<const QVP_HISORDER2_REC*>(p);
    return o.nDate == 20240105 && strcmp(o.szStockID, "2330.TW") == 0 && strcmp(o.szOID, "OID1") == 0;
}
// The order has no F5, and the symbol still converts, to 2330.TW. F14, F17, F18, F23 and F24 have
// values in the answer but must stay zero or empty, while F15 next to them is filled.
bool CheckSAOrder(const unsigned char* p) {
    const QVP_QUERYSAORDER_REC& o = *reinterpret_cast<const QVP_QUERYSAORDER_REC*>(p);
    return o.nF1 == 20240105 && o.nF3 == 20240104 && strcmp(o.szStockID, "2330.TW") == 0 && o.nF15 == 15 &&
           o.nF14 == 0 && o.szF17[0] == 0 && o.szF18[0] == 0 && o.nF23 == 0 && o.nF24 == 0;
}
// The skipped fields sit at other numbers than in CheckSAOrder: F14, F15, F16, F20 and F21, with
// F13 as the filled neighbour. The plain history list fills F14 to F16 of this same record type,
// so the zeros belong to the detail class and not to the record.
bool CheckSAHisOrder(const unsigned char* p) {
    const QVP_QUERYSAHISORDER_REC& o = *reinterpret_cast<const QVP_QUERYSAHISORDER_REC*>(p);
    return o.nF1 == 20240105 && o.nF3 == 20240104 && strcmp(o.szStockID, "2330.TW") == 0 && o.nF13 == 13 &&
           o.nF14 == 0 && o.szF15[0] == 0 && o.szF16[0] == 0 && o.nF20 == 0 && o.nF21 == 0;
}

// RowFieldsOfTheStockAndSADetails takes entries 0 and 2 by position, so a new entry belongs at the
// end.
const DetailCase kDetails[] = {
    {"CResultQueryOrderDetail", "QVPResult_QueryOrderDetail", 14,
     {{0, "20240105"}, {1, "5"}, {2, "2330"}, {8, "N1"}, {33, "7"}, {34, "8"}}, 0,
     Run<ITSResultQueryOrderDetail, QVPResult_QueryOrderDetail>, sizeof(QVP_QUERYORDER_REC),
     offsetof(QVP_QUERYORDERDETAIL_REC, nDetail0), CheckOrder},
    {"CResultQueryHisOrderDetail", "QVPResult_QueryHisOrderDetail", 34,
     {{0, "OID1"}, {2, "20240105"}, {5, "0"}, {8, "2330"}}, 2,
     Run<ITSResultQueryHisOrderDetail, QVPResult_QueryHisOrderDetail>, sizeof(QVP_HISORDER2_REC),
     offsetof(QVP_QUERYHISORDERDETAIL_REC, nDetail0), CheckHisOrder},
    {"CResultQuerySAOrderDetail", "QVPResult_QuerySAOrderDetail", 57,
     {{1, "20240105"}, {3, "20240104"}, {10, "2330"}, {14, "7"}, {15, "15"}, {17, "x"}, {18, "y"}, {23, "20240105"},
      {24, "9"}},
     1, Run<ITSResultQuerySAOrderDetail, QVPResult_QuerySAOrderDetail>, sizeof(QVP_QUERYSAORDER_REC),
     offsetof(QVP_QUERYSAORDERDETAIL_REC, nDetail0), CheckSAOrder},
    {"CResultQuerySAHisOrderDetail", "QVPResult_QuerySAHisOrderDetail", 59,
     {{1, "20240105"}, {3, "20240104"}, {10, "2330"}, {13, "13"}, {14, "7"}, {15, "x"}, {16, "y"}, {20, "20240105"},
      {21, "9"}},
     1, Run<ITSResultQuerySAHisOrderDetail, QVPResult_QuerySAHisOrderDetail>, sizeof(QVP_QUERYSAHISORDER_REC),
     offsetof(QVP_QUERYSAHISORDERDETAIL_REC, nDetail0), CheckSAHisOrder},
};

class Details : public Stock3Test {};

// The first record of the answer is the order and its rows are the details: the result has one
// record per row, each starting with the same copy of the order.
TEST_F(Details, RowsOfTheFirstRecordOverTheFourClasses) {
    const std::vector<Fields> rows = {{{0, "1"}}, {{0, "2"}}, {{0, "3"}}};
    for (const DetailCase& d : kDetails) {
        Fields bad = d.order;
        // Month 13 is no date, so the order fails to parse and takes its three good rows down with
        // it.
        bad[d.dateField] = "20241301";
        // An order without rows and an answer without records both succeed with an empty list.
        // Only the refused order fails, and it logs twice: first the class, then the export that
        // called it.
        const struct {
            const char* what;
            std::vector<Rec> records;
            int ok;
            size_t count;
            std::vector<std::string> lines;
        } cases[] = {
            {"three rows, a second record ignored", {{d.order, rows}, {d.order, {{{0, "9"}}}}}, 1, 3, {}},
            {"no rows", {{d.order, {}}}, 1, 0, {}},
            {"no record", {}, 1, 0, {}},
            {"order refused",
             {{bad, rows}},
             0,
             0,
             {std::string("8:") + d.cls + "::Init() ParseRecord fail.",
              std::string("8:") + d.exp + "() " + d.cls + "::Init() Fail.  hr=00000000 "}},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(d.cls) + ": " + c.what);
            // Taken before any object of the round exists, so the comparison at the end covers the
            // answer and the list together.
            const LONG locks = QvModuleLockCount();
            QZLogClearCapture();
            ITSResult* r = Answer(2, d.sub, c.records);
            ASSERT_NE(r, nullptr);
            std::vector<const unsigned char*> recs;
            IUnknown* keep = nullptr;
            EXPECT_EQ(d.run(r, recs, &keep), c.ok);
            // The answer goes before the records are read, so a list that merely pointed into it
            // would be caught here.
            r->Release();
            EXPECT_EQ(recs.size(), c.count);
            EXPECT_EQ(Lines(), c.lines);
            for (size_t i = 0; i < recs.size(); ++i) {
                // Row 0 is compared with itself, which says nothing; from row 1 on this proves the
                // order part was repeated unchanged. The check on the next line covers its
                // content.
                EXPECT_EQ(memcmp(recs[i], recs[0], d.orderSize), 0);
                EXPECT_TRUE(d.check(recs[i]));
                int detail0;
                // The record type is unknown here, so the number is copied out of the bytes at the
                // table's offset.
                memcpy(&detail0, recs[i] + d.detail0, sizeof detail0);
                // The rows carry F0 as 1, 2 and 3, so record i must hold i + 1, which also pins
                // the order of the rows. The ignored second record would show up as a 9.
                EXPECT_EQ(detail0, (int)i + 1);
            }
            // Null after a refusal. Otherwise this ends the life of the pointers in recs, so it
            // comes after the loop.
            if (keep) keep->Release();
            EXPECT_EQ(QvModuleLockCount(), locks);
        }
    }
}

// Follows single row fields into the detail members, with texts longer than the members to show
// where they are cut.
TEST_F(Details, RowFieldsOfTheStockAndSADetails) {
    const Fields order = kDetails[0].order;
    // Command 47 goes through the ByTDate export but yields the same record type as command 14.
    // The five letters of F7 keep three, and the 40 of F8 keep 31.
    ITSResult* r = Answer(2, 47, {{order, {{{4, "4"}, {5, "2.5"}, {6, "6"}, {7, "abcde"}, {8, std::string(40, 'x')},
                                            {11, "11"}}}}});
    ITSResultQueryOrderDetail* d = nullptr;
    ASSERT_EQ(QVPResult_QueryOrderDetailByTDate(r, &d), 1);
    r->Release();
    const QVP_QUERYORDERDETAIL_REC& rec = *d->GetRecord(0);
    EXPECT_EQ(rec.nDetail4, 4);
    EXPECT_EQ(rec.dDetail5, 2.5);
    EXPECT_EQ(rec.nDetail6, 6);
    EXPECT_STREQ(rec.szDetail7, "abc");
    EXPECT_EQ(std::string(rec.szDetail8), std::string(31, 'x'));
    EXPECT_EQ(rec.nDetail11, 11);
    EXPECT_TRUE(AllZero(rec.reserved, sizeof rec.reserved));
    d->Release();

    // The row texts of 40, 20 and 300 characters come back as 31, 15 and 255.
    r = Answer(2, 57, {{kDetails[2].order, {{{5, "5"}, {6, std::string(40, 'a')}, {7, std::string(20, 'b')},
                                              {8, std::string(300, 'c')}}}}});
    ITSResultQuerySAOrderDetail* sa = nullptr;
    ASSERT_EQ(QVPResult_QuerySAOrderDetail(r, &sa), 1);
    r->Release();
    const QVP_QUERYSAORDERDETAIL_REC& s = *sa->GetRecord(0);
    EXPECT_EQ(s.nDetail5, 5);
    EXPECT_EQ(std::string(s.szDetail6), std::string(31, 'a'));
    EXPECT_EQ(std::string(s.szDetail7), std::string(15, 'b'));
    EXPECT_EQ(std::string(s.szDetail8), std::string(255, 'c'));
    sa->Release();
}

class HistoryFields : public Stock3Test {};

// The second history record reads F0 to F27 into members that stand in
// another order; a text cut inside a multibyte character keeps it whole or not at all.
TEST_F(HistoryFields, HisOrder2MembersOutOfAnswerOrder) {
    // The three-byte character starts after 30 letters. Cutting by bytes alone would leave a
    // broken piece of it, so the expected text stops at the 30 letters.
    const std::string mb = std::string(30, 'a') + "\xe9\x9c\x9c";  // 33 bytes, the cut falls inside the last
    // bF20 is 0 for the exact text "1" and 1 for the others. "01" is in the table because it
    // equals 1 as a number but not as a text.
    const struct {
        const char* f20;
        int bF20;
    } flags[] = {{"1", 0}, {"0", 1}, {"", 1}, {"01", 1}};
    for (const auto& f : flags) {
        SCOPED_TRACE(f.f20);
        ITSResult* r = Answer(2, 33, {{{{0, "OIDX"}, {2, "20240105"}, {5, "6"}, {8, "2330"}, {12, mb},
                                        {20, f.f20}, {24, std::string(60, 'n')}, {27, "abcde"}}}});
        ITSResultHisOrder2* h = nullptr;
        ASSERT_EQ(QVPResult_QueryHisOrder2(r, &h, nullptr), 1);
        r->Release();
        const QVP_HISORDER2_REC& o = *h->GetRecord(0);
        EXPECT_STREQ(o.szOID, "OIDX");
        EXPECT_EQ(o.nDate, 20240105);
        // F5 is "6" here and gives the same trade type 9 and .TWS symbol as "5" does elsewhere.
        EXPECT_EQ(o.nTT, 9);
        EXPECT_STREQ(o.szStockID, "2330.TWS");
        EXPECT_EQ(std::string(o.szOrderNo), std::string(30, 'a'));
        EXPECT_EQ(o.bF20, f.bF20);
        EXPECT_EQ(std::string(o.szF24), std::string(48, 'n'));
        EXPECT_STREQ(o.szF27, "abc");
        h->Release();
    }
}

// One good record and one without a symbol: the bad one is dropped and logged with its zero-based
// index, and the export still succeeds with the rest.
TEST_F(HistoryFields, SAHistoryRenumbering) {
    ITSResult* r = Answer(2, 60, {{{{1, "20240105"}, {3, "20240104"}, {5, "0"}, {10, "2330"}, {14, "14"}, {15, "t15"},
                                    {16, std::string(200, 'u')}, {17, "t17"}, {18, "18"}, {19, std::string(40, 'v')},
                                    {20, "20241301"}, {28, "t28"}}},
                                  {{{1, "20240105"}, {3, "20240104"}}}});  // empty F10
    ITSResultQuerySAHisOrder* h = nullptr;
    ASSERT_EQ(QVPResult_QuerySAHisOrder(r, &h), 1);
    r->Release();
    ASSERT_EQ(h->GetCount(), 1);
    const QVP_QUERYSAHISORDER_REC& o = *h->GetRecord(0);
    EXPECT_EQ(o.nF5, 0);
    EXPECT_EQ(o.nF14, 14);
    EXPECT_STREQ(o.szF15, "t15");
    EXPECT_EQ(std::string(o.szF16), std::string(200, 'u'));
    EXPECT_STREQ(o.szF17, "t17");
    EXPECT_EQ(o.nF18, 18);
    EXPECT_EQ(std::string(o.szF19), std::string(31, 'v'));
    // F20 was given as 20241301. Unlike the order date in the details test, a bad date here
    // becomes 0 and does not cost the record.
    EXPECT_EQ(o.nF20, 0);
    EXPECT_STREQ(o.szF28, "t28");
    EXPECT_EQ(Lines(), std::vector<std::string>{"8:CResultQuerySAHisOrder::Init() ParseRecord fail. [1]"});
    h->Release();
}

// F20 reaches the record for F1 "9" but not for "09", although both give trade type 99. The gate
// therefore follows the text of F1, not the converted value.
TEST_F(HistoryFields, HisOrderF16F15AndTheF20Gate) {
    const struct {
        const char* f1;
        int nTT;
        int nF20;
    } cases[] = {{"9", 99, 42}, {"5", 9, 0}, {"09", 99, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.f1);
        ITSResult* r = Answer(2, 8, {{{{0, "20240105"}, {1, c.f1}, {2, "2330"}, {14, "1"}, {15, "fifteen"},
                                       {16, "16.5"}, {17, std::string(300, 's')}, {18, std::string(20, 'e')},
                                       {20, "42"}}}});
        ITSResultHisOrder* h = nullptr;
        ASSERT_EQ(QVPResult_QueryHisOrder(r, &h), 1);
        r->Release();
        const QVP_HISORDER_REC& o = *h->GetRecord(0);
        EXPECT_EQ(o.nTT, c.nTT);
        EXPECT_EQ(o.nF20, c.nF20);
        // F14 was given as "1", so this flag is inverted in the same way as bF20 of the second
        // history record.
        EXPECT_EQ(o.bF14, 0);
        EXPECT_EQ(o.dF16, 16.5);
        EXPECT_STREQ(o.szF15, "fifteen");
        EXPECT_EQ(std::string(o.szF17), std::string(255, 's'));
        EXPECT_EQ(std::string(o.szF18), std::string(15, 'e'));
        EXPECT_TRUE(AllZero(o.reserved, sizeof o.reserved));
        h->Release();
    }
    // The capture is not cleared between rounds, so this covers the three of them.
    EXPECT_TRUE(Lines().empty()) << Joined();
}

}  // namespace
