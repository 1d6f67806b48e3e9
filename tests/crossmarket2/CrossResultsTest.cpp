// The cross-market multi-order result over the answers of cross-market
// requests: blocks and their markets, the four stock and foreign-stock forms
// by market and SubCmd, the futures items, dropped items, the getters, the
// refusals; and the pointer array the host passes.
#include <cstring>
#include <string>
#include <vector>

#include "QVPForeignResults.h"
#include "QVPFuturesResultRecords.h"
#include "account2/Account2Kit.h"
#include "crossmarket2/CrossKit.h"
#include "request/RequestTestUtil.h"

using acc2::Lines;

namespace {

using HK = QVP_HK_MULTIORDER_REC;
using TFX = QVP_TFX_MULTIORDER_REC;

// A stock item the server took: F8 1 keeps it, F11 is its second value.
const char kStockTaken[] = "<Record F0='' F1='c' F2='m' F3='1x' F4='t1' F5='20240105' F6='t2' F7='12' F8='1' "
                           "F9='' F10='' F11='42'/>";
// F0 '0' passes the first test just as an empty F0 does, so the decision falls to F8, whose 0
// refuses the order. The record has no F1 or F2, so its error texts can only come from F9 and F10.
const char kStockF8Zero[] = "<Record F0='0' F3='0' F4='u1' F5='20240105' F6='u2' F7='3' F8='0' F9='E9' F10='msg10'/>";
// F0 '00' is a refusal although its number is zero, so F0 is judged as text and not as a number.
// F3 and F5 are filled to prove that a refused item leaves its order fields zero.
const char kRefused[] = "<Record F0='00' F1='c1' F2='m1' F3='1' F5='20240105'/>";
// The two foreign forms read this record at different positions. The cancel form takes the date
// from F5 and a text from F6. The new form takes the date from F6 and a text from F5, so 'h6'
// becomes date 0 and '20240106' becomes a text.
const char kForeign[] = "<Record F3='1' F4='h4' F5='20240106' F6='h6' F7='8' F8='h8'/>";

class CrossResult : public qvreq::RequestTest {
protected:
    // Answer only lends its results to the tests. The fixture's references are given up here,
    // before the base class tears down what it set up.
    void TearDown() override {
        for (ITSResult* r : results_) r->Release();
        results_.clear();
        qvreq::RequestTest::TearDown();
    }
    // The generic result of a cross-market request (6, sub) whose answer
    // holds these blocks.
    ITSResult* Answer(int sub, const std::string& blocks, int code = 0) {
        ITSRequest* r = nullptr;
        EXPECT_EQ(ts_->NewRequestX(6, sub, "", &r), S_OK);
        if (!r) return nullptr;
        // With inline completion the answer is delivered inside GetData, so it has to be
        // registered before that call, and GetResult can follow at once without waiting.
        Scenario().SetAnswer(6, sub,
                             "<Result Code='" + std::to_string(code) + "'><Data><OrderBlocks>" + blocks +
                                 "</OrderBlocks></Data></Result>",
                             QvSim::Completion::Inline);
        EXPECT_EQ(r->GetData(), S_OK);
        ITSResult* result = nullptr;
        EXPECT_TRUE(r->GetResult(&result));
        // The result has its own reference and outlives the request. The fixture keeps that
        // reference until TearDown, so a test must not release what Answer returns.
        r->Release();
        if (result) results_.push_back(result);
        // Log lines from the request itself are dropped here, so that Lines() later shows only
        // what building the typed result wrote.
        QZLogClearCapture();
        return result;
    }
    // The caller owns the returned reference and releases it. A failure prints the captured log
    // but does not stop the test, so a test that needs the pointer asserts on it itself.
    ITSResultXMultiOrder* Typed(ITSResult* result) {
        ITSResultXMultiOrder* x = nullptr;
        EXPECT_EQ(QVPResult_MIXMultiOrder(result, &x), 1) << testing::PrintToString(Lines());
        return x;
    }
    // Starts from an empty array, so the vector holds just what this one GetBlock call appended.
    // The pointers lead into items that x owns and must not be used after x is released.
    static std::vector<void*> Items(ITSResultXMultiOrder* x, int block, int* type) {
        CPtrArray items;
        x->GetBlock(&items, type, block);
        std::vector<void*> out;
        for (INT_PTR i = 0; i < items.GetSize(); ++i) out.push_back(items[i]);
        return out;
    }
    std::vector<ITSResult*> results_;
};

std::string Block(const char* mk, const std::vector<std::string>& records) {
    std::string s = std::string("<OrderBlock id='b' mk='") + mk + "'>";
    for (const std::string& r : records) s += r;
    return s + "</OrderBlock>";
}

TEST_F(CrossResult, AStockChannelAnswerGivesTheStockNewAndForeignCancelForms) {
    ITSResult* result = Answer(1, Block("S", {kStockTaken, kStockF8Zero, kRefused}) + Block("HK", {kForeign}));
    ITSResultXMultiOrder* x = Typed(result);
    ASSERT_NE(x, nullptr);
    EXPECT_TRUE(Lines().empty()) << testing::PrintToString(Lines());
    ASSERT_EQ(x->GetBlockCount(), 2);

    int type = 0;
    std::vector<void*> stock = Items(x, 0, &type);
    EXPECT_EQ(type, 1);
    ASSERT_EQ(stock.size(), 3u);
    const HK& taken = *static_cast<HK*>(stock[0]);
    EXPECT_EQ(taken.nStatus, 1);
    // F3 is '1x': the leading digits are read and the rest is ignored.
    EXPECT_EQ(taken.order.bFlag, 1);
    EXPECT_EQ(taken.order.nDate, 20240105);
    EXPECT_STREQ(taken.order.szText1, "t1");
    EXPECT_STREQ(taken.order.szText2, "t2");
    EXPECT_EQ(taken.order.nValue, 12);
    EXPECT_EQ(taken.order.nValue2, 42);
    // bOK stays 0 even though F8 is '1'. The outcome is found in nStatus and through IsOK.
    EXPECT_EQ(taken.order.bOK, 0);
    EXPECT_EQ(x->IsOK(0, 0), 1);
    // An accepted order gives null and not an empty string, although F9 and F10 are present and
    // empty in the record.
    EXPECT_EQ(x->GetErrCode(0, 0), nullptr);
    EXPECT_EQ(x->GetErrMsg(0, 0), nullptr);
    // Taken by F0, refused by F8: F9 and F10 are its texts.
    EXPECT_EQ(x->IsOK(0, 1), 0);
    EXPECT_STREQ(x->GetErrCode(0, 1), "E9");
    EXPECT_STREQ(x->GetErrMsg(0, 1), "msg10");
    // A refusal by F8 still leaves the order fields filled, unlike a refusal by F0.
    EXPECT_STREQ(static_cast<HK*>(stock[1])->order.szText1, "u1");
    // Refused by F0: a zeroed head, F1 and F2.
    const HK& refused = *static_cast<HK*>(stock[2]);
    EXPECT_EQ(x->IsOK(0, 2), 0);
    EXPECT_STREQ(x->GetErrCode(0, 2), "c1");
    EXPECT_STREQ(x->GetErrMsg(0, 2), "m1");
    const QVP_HK_ORDER_REC zero{};
    // Comparing every byte would show the record's flag 1 or date 20240105 if either had been
    // copied.
    EXPECT_EQ(memcmp(&refused.order, &zero, sizeof zero), 0);

    // A foreign-stock block of a stock-channel answer: the cancel form.
    std::vector<void*> foreign = Items(x, 1, &type);
    EXPECT_EQ(type, 3);
    ASSERT_EQ(foreign.size(), 1u);
    const HK& f = *static_cast<HK*>(foreign[0]);
    EXPECT_EQ(f.nStatus, 1);
    EXPECT_EQ(f.order.bFlag, 1);
    EXPECT_EQ(f.order.nDate, 20240106);
    EXPECT_STREQ(f.order.szText1, "h4");
    EXPECT_STREQ(f.order.szText2, "h6");
    EXPECT_STREQ(f.order.szText3, "h8");
    EXPECT_EQ(f.order.nValue, 8);
    x->Release();
}

TEST_F(CrossResult, AForeignChannelAnswerGivesTheStockCancelAndForeignNewForms) {
    ITSResult* result =
        Answer(3, Block("S", {kStockTaken}) + Block("HK", {kForeign, "<Record F3='' F5='h5' F6='20241301'/>"}));
    ITSResultXMultiOrder* x = Typed(result);
    ASSERT_NE(x, nullptr);
    int type = 0;
    std::vector<void*> stock = Items(x, 0, &type);
    ASSERT_EQ(stock.size(), 1u);
    const HK& s = *static_cast<HK*>(stock[0]);
    EXPECT_EQ(s.nStatus, 1);
    // The stock cancel form finds the date in F5 and the second text in F6, as the new form does.
    // The two differ here in F11.
    EXPECT_EQ(s.order.nDate, 20240105);
    EXPECT_STREQ(s.order.szText2, "t2");
    EXPECT_EQ(s.order.nValue2, 0);  // read by the new form only

    std::vector<void*> foreign = Items(x, 1, &type);
    ASSERT_EQ(foreign.size(), 2u);
    const HK& f = *static_cast<HK*>(foreign[0]);
    EXPECT_EQ(f.order.nDate, 0);  // its F6 holds no number
    EXPECT_STREQ(f.order.szText2, "20240106");
    EXPECT_STREQ(f.order.szText3, "");
    // An empty F3 is kept as 0; the date is not tested.
    const HK& g = *static_cast<HK*>(foreign[1]);
    EXPECT_EQ(g.nStatus, 1);
    EXPECT_EQ(g.order.bFlag, 0);
    EXPECT_EQ(g.order.nDate, 20241301);
    EXPECT_TRUE(Lines().empty()) << testing::PrintToString(Lines());
    x->Release();
}

TEST_F(CrossResult, ItemsThatFailTheirFormAreDroppedWithTheirIndexes) {
    // counts has one entry for each block of the answer, and lines has one entry for each dropped
    // record.
    struct Case {
        int sub;
        std::string blocks;
        std::vector<size_t> counts;
        std::vector<std::string> lines;
    };
    // Month 13 makes the date invalid. The stock form drops such a record, while the new foreign
    // form keeps the same number as it stands.
    const std::string badDate = "<Record F3='1' F5='20241301'/>";
    const std::string noF3 = "<Record F5='20240105'/>";
    // The log gives [block][record] as they stand in the answer. In the second case the failing
    // record is the first of the second block, hence [1][0], and that block keeps one item out of
    // two.
    const Case cases[] = {
        {1, Block("S", {kStockTaken, badDate, kRefused}), {2},
         {"8:CResultXMultiOrder::Init() ParseRecord fail. [0][1]"}},
        {2, Block("HK", {kForeign}) + Block("S", {noF3, kStockTaken}), {1, 1},
         {"8:CResultXMultiOrder::Init() ParseRecord fail. [1][0]"}},
        {4, Block("HK", {"<Record F3='' F5='1'/>", kForeign}), {1},
         {"8:CResultXMultiOrder::Init() ParseRecord fail. [0][0]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blocks);
        ITSResultXMultiOrder* x = Typed(Answer(c.sub, c.blocks));
        ASSERT_NE(x, nullptr);
        EXPECT_EQ(Lines(), c.lines);
        ASSERT_EQ(x->GetBlockCount(), (int)c.counts.size());
        for (size_t b = 0; b < c.counts.size(); ++b) {
            int type = 0;
            // A refused order is still an item: the first case keeps the taken and the refused
            // record and loses only the one with the bad date.
            EXPECT_EQ(Items(x, (int)b, &type).size(), c.counts[b]) << b;
        }
        x->Release();
    }
    // The later items move up.
    ITSResultXMultiOrder* x = Typed(Answer(1, Block("S", {badDate, kRefused})));
    // The refused record was second in the answer, but with the first one dropped it answers to
    // index 0.
    EXPECT_STREQ(x->GetErrCode(0, 0), "c1");
    x->Release();
}

// Reads an int of a record at an offset, as a host with the record's layout does.
int IntAt(const void* item, size_t offset) {
    // Copying the bytes avoids reading an int through a pointer that may have the wrong type or
    // alignment.
    int v;
    memcpy(&v, static_cast<const char*>(item) + offset, sizeof v);
    return v;
}

TEST_F(CrossResult, AFuturesBlockHoldsFuturesItems) {
    ITSResult* result = Answer(
        1, Block("F", {"<Record F0='' F3='1' F4='f4' F5='20240105' F6='f6' F7='77' F8='1' F9='' F10=''/>",
                       "<Record F0='' F3='' F5='20240105'/>",
                       "<Record F0='' F3='0' F5='20240105' F8='2' F9='E' F10='no'/>", kRefused}));
    ITSResultXMultiOrder* x = Typed(result);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"8:CResultXMultiOrder::Init() ParseRecord fail. [0][1]"}));
    int type = 0;
    std::vector<void*> items = Items(x, 0, &type);
    EXPECT_EQ(type, 2);
    // Four records came in and the one with the empty F3 was dropped. Unlike the new foreign form,
    // the futures form does not take an empty F3 as 0.
    ASSERT_EQ(items.size(), 3u);
    const char* p = static_cast<const char*>(items[0]);
    // The offsets leave 32 bytes for each text: 0x004 to 0x024 and 0x028 to 0x048. A host reads
    // items by these positions, so a moved field breaks it even if the names stay.
    EXPECT_EQ(IntAt(p, 0x000), 1);
    EXPECT_STREQ(p + 0x004, "f4");
    EXPECT_EQ(IntAt(p, 0x024), 20240105);
    EXPECT_STREQ(p + 0x028, "f6");
    EXPECT_EQ(IntAt(p, 0x048), 77);
    // The bytes between the last order value and the status at 0x160 must be zero. The assertion
    // stops at the first byte that is not.
    for (size_t i = 0x04C; i < 0x160; ++i) ASSERT_EQ(p[i], 0) << i;
    EXPECT_EQ(IntAt(p, 0x160), 1);
    EXPECT_EQ(static_cast<TFX*>(items[0])->nStatus, 1);
    EXPECT_EQ(x->IsOK(0, 0), 1);
    // Item 1 is the third record, since the second was dropped. Its F8 is '2', so a nonzero F8 is
    // not enough for an order to count as taken.
    EXPECT_EQ(x->IsOK(0, 1), 0);
    EXPECT_STREQ(x->GetErrCode(0, 1), "E");
    EXPECT_STREQ(x->GetErrMsg(0, 1), "no");
    EXPECT_STREQ(x->GetErrCode(0, 2), "c1");
    x->Release();
}

TEST_F(CrossResult, BlocksOfOtherMarketsAndBadIndexesGiveNothing) {
    // The market code is matched with its case: 'hk' is not 'HK'. Such a block still takes its
    // place in the count, so the 'S' block stays at index 1, but it has no items and writes no log
    // line.
    ITSResultXMultiOrder* x = Typed(Answer(1, Block("hk", {kStockTaken, kForeign}) + Block("S", {kStockTaken})));
    ASSERT_NE(x, nullptr);
    EXPECT_TRUE(Lines().empty());
    ASSERT_EQ(x->GetBlockCount(), 2);
    EXPECT_EQ(x->IsOK(0, 0), 0);
    EXPECT_EQ(x->GetErrCode(0, 0), nullptr);
    EXPECT_EQ(x->GetErrMsg(0, 1), nullptr);

    CPtrArray items;
    int kept = 0;
    items.Add(&kept);
    struct Case {
        int block;
        int type;
        INT_PTR size;
    };
    // The cases share one array, so the sizes run on: three calls that find nothing leave the one
    // pointer held before, then each call for block 1 adds one more.
    const Case cases[] = {{0, -1, 1}, {-1, -1, 1}, {2, -1, 1}, {1, 1, 2}, {1, 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        // Starting from 7 shows that a block without items really sets the type to -1.
        int type = 7;
        x->GetBlock(&items, &type, c.block);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(items.GetSize(), c.size);
    }
    // Twice asked, twice appended, after what the host held.
    EXPECT_EQ(items[0], &kept);
    // Both calls hand out the same item and not a new copy each time.
    EXPECT_EQ(items[1], items[2]);
    // No array or no type: nothing is written.
    int type = 7;
    x->GetBlock(nullptr, &type, 1);
    EXPECT_EQ(type, 7);
    x->GetBlock(&items, nullptr, 1);
    EXPECT_EQ(items.GetSize(), 3);
    for (int b : {-1, 2})
        for (int o : {-1, 0, 1}) {
            EXPECT_EQ(x->IsOK(b, o), 0);
            EXPECT_EQ(x->GetErrCode(b, o), nullptr);
        }
    EXPECT_EQ(x->IsOK(1, 1), 0);
    EXPECT_EQ(x->IsOK(1, -1), 0);
    x->Release();
}

TEST_F(CrossResult, TheExportsTakeTheFourPairsAndRefuseTheRest) {
    struct Case {
        int sub;
        int code;
        bool del;
        std::vector<std::string> lines;  // empty: accepted
    };
    // Both exports accept either side's SubCmd, as 4 through the new form and 1 through the Del
    // form show. SubCmds 5 and 6 are refused, and so is an answer whose Code is not 0.
    const Case cases[] = {
        {4, 0, false, {}},
        {1, 0, true, {}},
        {5, 0, false,
         {"8:CResultXMultiOrder::Init() Invalid CmdID.",
          "8:QVPResult_MIXMultiOrder() CResultXMultiOrder::Init() Fail.  hr=00000000 "}},
        {6, 0, true,
         {"8:CResultXMultiOrder::Init() Invalid CmdID.",
          "8:QVPResult_MIXDelMultiOrder() CResultXMultiOrder::Init() Fail.  hr=00000000 "}},
        {2, 1, true,
         {"8:CResultXMultiOrder::Init() Result was failed.",
          "8:QVPResult_MIXDelMultiOrder() CResultXMultiOrder::Init() Fail.  hr=00000000 "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sub);
        ITSResult* result = Answer(c.sub, Block("S", {kStockTaken}), c.code);
        // A marker address shows that a refused call leaves the caller's pointer alone, not even
        // setting it to null.
        ITSResultXMultiOrder* x = reinterpret_cast<ITSResultXMultiOrder*>(0x42);
        // Counted after the generic result exists, so a difference can only come from the typed
        // object. A refused one must give its module lock back.
        const LONG locks = QvModuleLockCount();
        const int got = c.del ? QVPResult_MIXDelMultiOrder(result, &x) : QVPResult_MIXMultiOrder(result, &x);
        EXPECT_EQ(Lines(), c.lines);
        if (!c.lines.empty()) {
            EXPECT_EQ(got, 0);
            EXPECT_EQ(x, reinterpret_cast<ITSResultXMultiOrder*>(0x42));
            EXPECT_EQ(QvModuleLockCount(), locks);
            continue;
        }
        ASSERT_EQ(got, 1);
        // The caller receives the only reference, so one Release ends the object.
        EXPECT_EQ(qvreq::RefCount(x), 1u);
        EXPECT_EQ(x->GetBlockCount(), 1);
        x->Release();
    }
    ITSResultXMultiOrder* x = nullptr;
    EXPECT_EQ(QVPResult_MIXMultiOrder(nullptr, &x), 0);
    EXPECT_EQ(QVPResult_MIXDelMultiOrder(Answer(1, ""), nullptr), 0);
    EXPECT_TRUE(Lines().empty());

    // A generic result has no blocks: accepted, and empty.
    ITSResult* plain = nullptr;
    ASSERT_EQ(QVPCreateResult(6, 1, "<Result Code='0'><Data><OrderBlocks>" "</OrderBlocks></Data></Result>", &plain),
              1);
    ASSERT_EQ(QVPResult_MIXMultiOrder(plain, &x), 1);
    EXPECT_EQ(x->GetBlockCount(), 0);
    x->Release();
    plain->Release();
}

TEST(PtrArray, GrowsKeepsOrderAndEmpties) {
    CPtrArray a;
    EXPECT_EQ(a.GetSize(), 0);
    EXPECT_EQ(a.GetAt(0), nullptr);
    std::vector<int> values(100);
    // Add returns the index of the new element. A hundred elements make the array grow while the
    // earlier ones must keep their places.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Add(&values[(size_t)i]), i);
    ASSERT_EQ(a.GetSize(), 100);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a[i], &values[(size_t)i]);
    EXPECT_EQ(a.GetAt(-1), nullptr);
    EXPECT_EQ(a.GetAt(100), nullptr);
    // A null pointer is stored like any other and takes index 100. GetAt gives null for it as well
    // as for an index out of range, so only Add's return value tells the two apart.
    EXPECT_EQ(a.Add(nullptr), 100);
    EXPECT_EQ(a.GetAt(100), nullptr);
    a.RemoveAll();
    EXPECT_EQ(a.GetSize(), 0);
    EXPECT_EQ(a.GetAt(0), nullptr);
    // After RemoveAll the array can be used again and counts from 0.
    EXPECT_EQ(a.Add(&values[0]), 0);
}

}  // namespace
