// The futures acknowledgements: the order record's field rules, the other
// single records, and the multi-order items.
#include <string>
#include <vector>

#include "FuturesResultKit.h"

using namespace qvfut;

namespace {

// Each test builds an answer, hands it to a result export, checks the returned object and the
// level-8 log lines, and gives back the references it took.
class FuturesAcks : public FuturesResultTest {};

TEST_F(FuturesAcks, OrderFields) {
    // A record that is accepted as it stands; each case overrides one field, so a changed outcome
    // can only come from that field.
    const Fields base = {{0, "1"}, {1, "K1"}, {2, "20240105"}, {3, "S3"}, {4, "44"}, {5, "1"}, {6, "E01"}, {7, "done"}};
    // Refused cases leave the last three members at 0, because the loop moves on before reading
    // them. The accepted rows show that F0 gives a flag and not its number ("10" gives 1), that a
    // date with month 13 is refused but 30 February passes, and that a leading blank in F5 still
    // counts as 1.
    const struct {
        Fields change;
        bool kept;
        int bF0 = 0, nDate = 0, bOK = 0;
    } cases[] = {
        {{}, true, 1, 20240105, 1},
        {{{0, ""}}, false},
        {{{0, "0"}}, true, 0, 20240105, 1},
        {{{0, "10"}}, true, 1, 20240105, 1},
        {{{2, "20241301"}}, false},
        {{{2, "0"}}, false},
        {{{2, "20240230"}}, true, 1, 20240230, 1},
        {{{2, "4315207401"}}, false},  // read clamped: never wraps round into 20240105
        {{{5, "2"}}, true, 1, 20240105, 0},
        {{{5, " 1"}}, true, 1, 20240105, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Attrs(c.change));
        Fields f = base;
        for (const auto& [k, v] : c.change) f[k] = v;
        // The second record has a valid date of its own. A class that fell back to it would return
        // 1 where the first record is refused, or show nDate 20240106.
        ITSResult* r = Answer(4, 1, {{f}, {{{0, "0"}, {2, "20240106"}}}});
        ITSResultTFXOrder* o = nullptr;
        QZLogClearCapture();
        ASSERT_EQ(QVPResult_TFXNewOrder(r, &o), c.kept ? 1 : 0);
        // Released before the order is read, so the checks below also show that the order outlives
        // the caller's reference to the answer.
        r->Release();
        if (!c.kept) {
            // A refused field leaves only the export's line; the class adds none of its own,
            // unlike the wrong command in the next test.
            EXPECT_EQ(Lines(), std::vector<std::string>{
                                   "8:QVPResult_TFXNewOrder() CResultTFXOrder::Init() Fail.  hr=00000000 "});
            continue;
        }
        const QVP_TFX_ORDER_REC* rec = o->GetRecord();
        EXPECT_EQ(rec->bF0, c.bF0);
        EXPECT_EQ(rec->nDate, c.nDate);
        EXPECT_EQ(o->IsOK(), c.bOK);
        EXPECT_STREQ(rec->szF1, "K1");
        EXPECT_STREQ(rec->szF3, "S3");
        EXPECT_EQ(rec->nF4, 44);
        EXPECT_STREQ(o->GetErrCode(), "E01");
        EXPECT_STREQ(o->GetErrMsg(), "done");
        o->Release();
    }
}

TEST_F(FuturesAcks, AStockAnswerIsRefusedWithBothLines) {
    // The record would parse under Cmd 4, so the command alone causes the refusal.
    ITSResult* r = Answer(2, 1, {{{{0, "1"}, {2, "20240105"}}}});
    // A marker address that is never dereferenced: finding it unchanged shows that a failing
    // export does not write its out argument, not even a null.
    ITSResultTFXOrder* o = reinterpret_cast<ITSResultTFXOrder*>(0x42);
    QZLogClearCapture();
    EXPECT_EQ(QVPResult_TFXNewOrder(r, &o), 0);
    EXPECT_EQ(o, reinterpret_cast<ITSResultTFXOrder*>(0x42));
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"8:CResultTFXOrder::Init() Invalid CmdID.",
                                        "8:QVPResult_TFXNewOrder() CResultTFXOrder::Init() Fail.  hr=00000000 "}));
    r->Release();
}

TEST_F(FuturesAcks, OtherSingleRecords) {
    // Both texts are longer than the fields they go to: 300 characters are cut to 255 and 40 to
    // 31.
    const std::string long300(300, 'w'), long40(40, 'k');
    ITSResult* r = Answer(4, 54, {{{{0, "1"}, {1, "C"}, {2, "M"}}}});
    ITSResultTFXClosedPos* cp = nullptr;
    ASSERT_EQ(QVPResult_TFXClosedPos(r, &cp), 1);
    EXPECT_EQ(cp->IsOK(), 1);
    // F0 to F2 are filled, yet the 72 bytes stay zero: the text of F2 comes out through GetErrMsg
    // and not through the record.
    EXPECT_TRUE(AllZero(cp->GetRecord(), 72));
    EXPECT_STREQ(cp->GetErrMsg(), "M");
    cp->Release();
    r->Release();

    r = Answer(4, 13, {{{{0, "-5"}, {1, long300}}}});
    ITSResultTFXWithdraw* w = nullptr;
    ASSERT_EQ(QVPResult_TFXWithdraw(r, &w), 1);
    EXPECT_EQ(w->GetRecord()->nF0, -5);
    EXPECT_EQ(std::string(w->GetRecord()->szF1), long300.substr(0, 255));
    w->Release();
    r->Release();

    const struct {
        const char* date;
        int got;
    } iorders[] = {{"20240105", 1}, {"20241301", 0}, {"0", 0}};
    // The date in F2 follows the order's rule: month 13 and "0" both refuse the record.
    for (const auto& c : iorders) {
        r = Answer(4, 32, {{{{0, "7"}, {1, long40}, {2, c.date}}}});
        ITSResultTFXIOrder* io = nullptr;
        ASSERT_EQ(QVPResult_TFXIOrder(r, &io), c.got) << c.date;
        // A refusal leaves io null, so there is nothing to read or release.
        if (io) {
            EXPECT_EQ(io->GetRecord()->nResult, 7);
            EXPECT_EQ(std::string(io->GetRecord()->szOrderKey), long40.substr(0, 31));
            io->Release();
        }
        r->Release();
    }
}

TEST_F(FuturesAcks, MultiOrderItems) {
    const std::string longText(300, 'x');
    // F0 decides how an item is read. Empty or exactly "0" means taken, and the order part starts
    // at F3; other text, even "00" or " 0", means refused, with the code in F1 and the message in
    // F2.
    const std::vector<Rec> records = {
        {{{3, "1"}, {4, "K0"}, {5, "20240105"}, {6, "S0"}, {7, "9"}, {8, "1"}}},  // F0 empty: taken
        {{{0, "0"}, {3, "0"}, {5, "20240105"}, {8, "1"}}},                        // "0": taken
        {{{0, "00"}, {1, "9001"}, {2, longText}}},                                // refused, texts whole
        {{{0, ""}, {3, "1"}, {5, "20240105"}, {8, "0"}, {9, "E9"}, {10, "no"}}},  // F8 not 1
        {{{0, ""}, {3, ""}, {5, "20240105"}, {8, "1"}}},                          // dropped: no F3
        {{{0, " 0"}, {1, "B"}, {2, "blank"}}},                                    // refused
    };
    ITSResult* r = Answer(4, 10, records);
    ITSResultTFXMultiOrder* m = nullptr;
    QZLogClearCapture();
    ASSERT_EQ(QVPResult_TFXNewMultiOrder(r, &m), 1);
    r->Release();
    EXPECT_EQ(Lines(), std::vector<std::string>{"8:CResultTFXMultiOrder::Init() ParseRecord fail. [4]"});
    // Six records less the dropped one: later items move down, so record 5 is read as item 4 and
    // the item index is not the record index.
    ASSERT_EQ(m->GetCount(), 5);
    const struct {
        int ok;
        const char* code;
        const char* msg;
    } want[] = {{1, nullptr, nullptr},
                {1, nullptr, nullptr},
                {0, "9001", longText.c_str()},
                {0, "E9", "no"},
                {0, "B", "blank"}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m->IsOK(i), want[i].ok);
        if (want[i].ok) {
            ASSERT_NE(m->GetRecord(i), nullptr);
            EXPECT_EQ(m->GetErrCode(i), nullptr);
            EXPECT_EQ(m->GetErrMsg(i), nullptr);
            // The order part past nF4 is never filled.
            EXPECT_TRUE(AllZero(reinterpret_cast<const char*>(m->GetRecord(i)) + 0x4C, 352 - 0x4C));
        } else {
            // A refused item has no record, so callers must look at IsOK or test for null before
            // using GetRecord.
            EXPECT_EQ(m->GetRecord(i), nullptr);
            EXPECT_STREQ(m->GetErrCode(i), want[i].code);
            EXPECT_STREQ(m->GetErrMsg(i), want[i].msg);
        }
    }
    // The order part holds the single order's fields shifted by three: F3 goes to bF0, F4 to szF1,
    // F5 to nDate, F6 to szF3 and F7 to nF4.
    const QVP_TFX_ORDER_REC* first = m->GetRecord(0);
    EXPECT_EQ(first->bF0, 1);
    EXPECT_EQ(first->nDate, 20240105);
    EXPECT_STREQ(first->szF1, "K0");
    EXPECT_STREQ(first->szF3, "S0");
    EXPECT_EQ(first->nF4, 9);
    EXPECT_EQ(m->GetRecord(1)->bF0, 0);
    // With five items, index 5 is the first one past the end; it and -1 give 0 or null.
    EXPECT_EQ(m->IsOK(5), 0);
    EXPECT_EQ(m->GetErrCode(-1), nullptr);
    EXPECT_EQ(m->GetRecord(5), nullptr);
    EXPECT_EQ(m->Release(), 0u);
}

}  // namespace
