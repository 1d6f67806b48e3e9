// The frame's block form: the market written into the caller's account before
// anything else, the item rows and check loop shared with the item form, the
// block's account and array stored all or nothing, its step lines.
#include <cstring>
#include <string>
#include <vector>

#include "account2/Account2Kit.h"
#include "core/model/ServiceFrame.h"
#include "crossmarket2/CrossKit.h"

using acc2::Lines;
using cross::BlockRequest;
using cross::Texts;

namespace {

// One order as a caller passes it. nOK is read by the check alone and reaches no list; nFlag is
// used twice, to decide whether an unknown symbol may pass and as the extra flag text.
struct BlockRec {
    int nOK;
    int nValue;
    char szSym[12];
    int nFlag;
};

// Exactly 1 passes, so a zeroed record is refused.
BOOL CheckBlockRec(const BlockRec* r) { return r->nOK == 1; }

// The first two rows fill the parameters, the last the extra part, whose index starts again at 0.
// With value 2, symbol "ZZ" and nFlag 4 the list becomes "2", "ZZ", "|", "1": any position after
// the bar belongs to the extra part, and the flag 4 is written as "1".
const QvParamRow kRows[] = {
    QV_PARAM_INT(0, BlockRec, nValue),
    QV_PARAM_SYMBOL_FLAG(1, BlockRec, szSym, nFlag, "QVPRequest_Block() ConvertID_ZRToTrade Fail."),
    QV_EX_FLAG(0, BlockRec, nFlag),
};

// count and exCount must agree with the indexes in kRows: two parameters, one extra. checkLine
// takes the zero-based index of the refused record, and blockMarket is the value that ends up in
// the account's nType.
const QvRequestSpec kSpec = {
    .name = "QVPRequest_Block",
    .count = 2,
    .exCount = 1,
    .rows = kRows,
    .rowCount = QV_ROWS(kRows),
    .check = QvCheckOf<BlockRec, CheckBlockRec>,
    .checkLine = "Order Info incorrect. [%d]",
    .blockMarket = 3,
};

// Texts that replace the frame's default step lines. The lower-case x in "SetParamArrayx" differs
// from the default line, so a mix-up of the two shows.
const QvStepLine kOwnLines[] = {
    {QvStep::SetParamArrayX, "Other() SetParamArrayx Fail. "},
    {QvStep::SetAccountInfoX, "Other() SetAccountInfoX Fail. "},
};
constexpr QvRequestSpec WithOwnLines() {
    QvRequestSpec s = kSpec;
    s.lines = kOwnLines;
    s.lineCount = QV_ROWS(kOwnLines);
    return s;
}
const QvRequestSpec kOwn = WithOwnLines();

// The zeroed nFlag makes an unknown symbol fatal unless a test sets it. szSym takes at most 11
// characters and the terminator, as strcpy checks no length.
BlockRec Rec(int value, const char* sym = "2330.TW", int ok = 1) {
    BlockRec r;
    memset(&r, 0, sizeof r);
    r.nOK = ok;
    r.nValue = value;
    strcpy(r.szSym, sym);
    return r;
}

class BlockFiller : public acc2::Account2Test {
protected:
    // A negative count stands for the size of recs, so a test that needs a negative count must
    // call QvRunRequestBlock itself; 0 is passed on as it is.
    int Run(const QvRequestSpec& spec, std::vector<BlockRec>& recs, int block = 0, int count = -1) {
        return QvRunRequestBlock(spec, &ts_, &request_, count < 0 ? (int)recs.size() : count, recs.data(),
                                 sizeof(BlockRec), &account_, block);
    }
    void TearDown() override {
        request_.Clear();
        acc2::Account2Test::TearDown();
    }
    // One reference is the test's own: whatever the frame took during the call must have been
    // given back.
    void ExpectUntouched() {
        EXPECT_TRUE(request_.blocks.empty());
        EXPECT_EQ(request_.refs, 1);
    }
    acc2::FakeTS ts_;
    BlockRequest request_;
    // Type 9 differs from the spec's market 3, so nType tells whether the frame wrote the market.
    QVP_ACCOUNT_INFO account_ = cross::Account("U", "T", 9);
};

TEST_F(BlockFiller, FillsTheBlockWithTheAccountAndOneListPerRecord) {
    std::vector<BlockRec> recs = {Rec(1), Rec(2, "ZZ")};
    recs[1].nFlag = 4;  // lets the unknown symbol pass
    ASSERT_EQ(Run(kSpec, recs, 2), 1) << testing::PrintToString(Lines());
    EXPECT_EQ(account_.nType, 3);
    EXPECT_EQ(request_.calls, (std::vector<std::string>{"account 2", "array 2"}));
    ASSERT_TRUE(request_.blocks[2].hasAccount);
    EXPECT_EQ(request_.blocks[2].account.nType, 3);
    EXPECT_STREQ(request_.blocks[2].account.szUID, "U");
    EXPECT_EQ(request_.Lists(2), (std::vector<Texts>{{"1", "2330", "|", "0"}, {"2", "ZZ", "|", "1"}}));
    EXPECT_EQ(request_.refs, 1);  // the frame's own reference came back
    EXPECT_TRUE(Lines().empty()) << testing::PrintToString(Lines());

    // The same block again holds the second call's orders and account.
    std::vector<BlockRec> again = {Rec(7)};
    QVP_ACCOUNT_INFO second = cross::Account("U2", "T2");
    ASSERT_EQ(QvRunRequestBlock(kSpec, &ts_, &request_, 1, again.data(), sizeof(BlockRec), &second, 2), 1);
    EXPECT_EQ(request_.Lists(2), (std::vector<Texts>{{"7", "2330", "|", "0"}}));
    EXPECT_STREQ(request_.blocks[2].account.szUID, "U2");
}

// Records 0 and 1 pass and record 2 stops the loop, hence "[2]". The account keeps market 3
// although the call fails, because the write comes before the check loop.
TEST_F(BlockFiller, ARefusedOrderNamesItsIndexAfterTheMarketIsWritten) {
    std::vector<BlockRec> recs = {Rec(0), Rec(1), Rec(2, "2330.TW", 0), Rec(3), Rec(4)};
    EXPECT_EQ(Run(kSpec, recs), 0);
    EXPECT_EQ(account_.nType, 3);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"8:QVPRequest_Block() Order Info incorrect. [2]"}));
    EXPECT_TRUE(request_.calls.empty());
    ExpectUntouched();
}

TEST_F(BlockFiller, BadArgumentsChangeNothingAndLogNothing) {
    std::vector<BlockRec> recs = {Rec(1)};
    EXPECT_EQ(Run(kSpec, recs, 0, 0), 0);
    // Called directly, since Run would turn -3 into the record count.
    EXPECT_EQ(QvRunRequestBlock(kSpec, &ts_, &request_, -3, recs.data(), sizeof(BlockRec), &account_, 0), 0);
    EXPECT_EQ(QvRunRequestBlock(kSpec, nullptr, &request_, 1, recs.data(), sizeof(BlockRec), &account_, 0), 0);
    EXPECT_EQ(QvRunRequestBlock(kSpec, &ts_, nullptr, 1, recs.data(), sizeof(BlockRec), &account_, 0), 0);
    EXPECT_EQ(QvRunRequestBlock(kSpec, &ts_, &request_, 1, nullptr, sizeof(BlockRec), &account_, 0), 0);
    EXPECT_EQ(QvRunRequestBlock(kSpec, &ts_, &request_, 1, recs.data(), sizeof(BlockRec), nullptr, 0), 0);
    // Still 9: the arguments are tested before the market is written.
    EXPECT_EQ(account_.nType, 9);
    EXPECT_TRUE(request_.calls.empty());
    EXPECT_TRUE(Lines().empty());
    ExpectUntouched();
}

TEST_F(BlockFiller, AFailedStepStoresNoOrdersAndReleasesEverything) {
    // account and array are the results the fake request returns for its two steps; calls shows
    // how far the frame got, as a refused account means the array is never tried.
    struct Case {
        const char* name;
        HRESULT account;
        HRESULT array;
        const QvRequestSpec* spec;
        std::vector<std::string> calls;
        const char* line;
    };
    const Case cases[] = {
        {"account", E_OUTOFMEMORY, S_OK, &kSpec, {"account 0"},
         "8:QVPRequest_Block() SetAccountInfoX Fail.  hr=8007000E "},
        {"account, own line", E_FAIL, S_OK, &kOwn, {"account 0"}, "8:Other() SetAccountInfoX Fail.  hr=80004005 "},
        {"array", S_OK, E_OUTOFMEMORY, &kSpec, {"account 0", "array 0"},
         "8:QVPRequest_Block() SetParamArrayX Fail.  hr=8007000E "},
        {"array, own line", S_OK, E_FAIL, &kOwn, {"account 0", "array 0"},
         "8:Other() SetParamArrayx Fail.  hr=80004005 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlockRequest request;
        request.accountResult = c.account;
        request.arrayResult = c.array;
        std::vector<BlockRec> recs = {Rec(1)};
        // Drops the lines of the former case, so that the comparison below sees this case's line
        // alone.
        QZLogClearCapture();
        EXPECT_EQ(QvRunRequestBlock(*c.spec, &ts_, &request, 1, recs.data(), sizeof(BlockRec), &account_, 0), 0);
        EXPECT_EQ(request.calls, c.calls);
        EXPECT_EQ(Lines(), (std::vector<std::string>{c.line}));
        EXPECT_EQ(request.refs, 1);
        // A refused account stores no orders: nothing is sent under the
        // block's former account.
        if (FAILED(c.account)) {
            EXPECT_EQ(request.blocks.count(0), 0u);
        }
    }
}

// The same "ZZ" passes in the first test with nFlag 4; here nFlag is 0. Record 0 converts, yet the
// request gets no call, because all rows are built before the account is set.
TEST_F(BlockFiller, AFatalSymbolStopsTheBlockAfterItsLine) {
    std::vector<BlockRec> recs = {Rec(1), Rec(2, "ZZ")};
    EXPECT_EQ(Run(kSpec, recs), 0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"8:QVPRequest_Block() ConvertID_ZRToTrade Fail."}));
    EXPECT_TRUE(request_.calls.empty());
    ExpectUntouched();
}

}  // namespace
