// The cross-market request (order blocks, per-block accounts, arrays and CA
// blocks, the cross-market document) and its result read per block.
#include "core/frame/QVProxy2App.h"
#include "core/model/ParamConverter.h"
#include "core/model/QVAppSignContext.h"
#include "core/model/TSResultX.h"
#include "request/RequestTestUtil.h"

using qvframe::CountLines;
using qvframe::Joined;
using namespace qvreq;

namespace {

// Adds two helpers to the request fixture: one makes a cross-market request, the other sends it
// and returns the XML the simulator received.
class CrossRequest : public RequestTest {
protected:
    // Makes a request for command 6. The caller owns the reference and releases it at the end of
    // the test.
    ITSRequest* NewX(int sub = 1, const char* api = "MixOrder") {
        ITSRequest* r = nullptr;
        EXPECT_EQ(ts_->NewRequestX(6, sub, api, &r), S_OK);
        return r;
    }
    std::string SentXml(ITSRequest* r) {
        // The canned answer is for sub-command 1, so only requests made with the default
        // sub-command go through here; a test with another one sets its own answer.
        Scenario().SetAnswer(6, 1, "<Result Code='0'/>", QvSim::Completion::Inline);
        QVP_NOTIFYPARAM target{nullptr, 0, 0};
        EXPECT_EQ(r->Call(&target), S_OK);
        // The XML is picked up only after the call has finished, so the request can be changed or
        // sent again right away.
        EXPECT_TRUE(qvhost::PumpUntil([&] { return !r->IsCalling(); }));
        return Scenario().LastRequest()->xml;
    }
};

TEST_F(CrossRequest, BlocksAreWrittenInIndexOrderBelowTheBlockCount) {
    ITSRequest* r = NewX();
    QVP_ACCOUNT_INFO a0 = Account("U0", "T0"), a5 = Account("U5", "T5"), top = Account("UR", "TR");
    ITSParamArray* arr = MakeArray({{"x", "y"}});
    ASSERT_EQ(r->SetAccountInfoX(0, &a0), S_OK);
    ASSERT_EQ(r->SetParamArrayX(0, arr), S_OK);
    // Index 5 leaves a gap on purpose: two blocks have been set, so the count is 2 and only
    // indexes 0 and 1 are within it.
    ASSERT_EQ(r->SetAccountInfoX(5, &a5), S_OK);
    ASSERT_EQ(r->SetAccountInfo(&top), S_OK);
    EXPECT_EQ(r->GetOrderBlockCount(), 2);
    QVP_ACCOUNT_INFO out;
    // 5 is not below the count of 2, so it is an invalid argument although an account was set
    // there. Index 1 is within the count but holds no account, hence the plain failure.
    EXPECT_EQ(r->GetAccountInfoX(5, &out), E_INVALIDARG);
    EXPECT_EQ(r->GetAccountInfoX(0, nullptr), E_INVALIDARG);
    EXPECT_EQ(r->GetAccountInfoX(1, &out), E_FAIL);
    ASSERT_EQ(r->GetAccountInfoX(0, &out), S_OK);
    EXPECT_STREQ(out.szUID, "U0");

    std::string xml = SentXml(r);
    // The account set without an index comes first, outside the blocks. Block 5 is not below the
    // count, so it is left out and the array is written with a count of 1.
    EXPECT_EQ(xml,
              "<Request Cmd='6' SubCmd='1' API='MixOrder' UseCache='0' ExecDelayTime='0'>"
              "<AccountsArray Count='1'><Account><UID>UR</UID><TradeID>TR</TradeID><TradeKey></TradeKey>"
              "<Password></Password><Creater></Creater><Type>1</Type><CID></CID></Account></AccountsArray>"
              "<OrderBlockArray Count='1'><OrderBlock><AccountsArray Count='1'><Account><UID>U0</UID>"
              "<TradeID>T0</TradeID><TradeKey></TradeKey><Password></Password><Creater></Creater><Type>1</Type>"
              "<CID></CID></Account></AccountsArray><ParametersArray Count='1'><Parameters Count='2' "
              "ExCount='0'><P0>x</P0><P1>y</P1></Parameters></ParametersArray></OrderBlock></OrderBlockArray>"
              "</Request>");

    // GetData writes the plain form.
    ASSERT_EQ(r->GetData(), S_OK);
    // Searching backwards from position 0 and finding 0 is a "starts with" test. The API attribute
    // is missing between SubCmd and UseCache in this form.
    EXPECT_EQ(Scenario().LastRequest()->xml.rfind("<Request Cmd='6' SubCmd='1' UseCache='0'", 0), 0u)
        << Scenario().LastRequest()->xml;
    EXPECT_EQ(Scenario().LastRequest()->xml.find("OrderBlock"), std::string::npos);

    // The reset drops the blocks with their references, which leaves the array with the test's own
    // one.
    r->Reset();
    EXPECT_EQ(r->GetOrderBlockCount(), 0);
    EXPECT_EQ(RefCount(arr), 1u);
    // The same object can be sent again. The API name outlives the reset, while the account set
    // without an index is gone.
    EXPECT_EQ(SentXml(r),
              "<Request Cmd='6' SubCmd='1' API='MixOrder' UseCache='0' ExecDelayTime='0'>"
              "<OrderBlockArray Count='0'></OrderBlockArray></Request>");
    arr->Release();
    r->Release();
}

TEST_F(CrossRequest, BlockSettersReplaceAndRefuseNulls) {
    ITSRequest* r = NewX(2, nullptr);
    EXPECT_EQ(r->SetParamArrayX(0, nullptr), E_INVALIDARG);
    EXPECT_EQ(r->SetAccountInfoX(0, nullptr), E_INVALIDARG);
    // Refused calls must not create a block as a side effect.
    EXPECT_EQ(r->GetOrderBlockCount(), 0);
    QVP_ACCOUNT_INFO first = Account("U1", "T1"), second = Account("U2", "T2"), noUID = Account("", "T3");
    r->SetAccountInfoX(0, &first);
    r->SetAccountInfoX(0, &second);
    // Setting the same index again replaces the account and does not add a block.
    EXPECT_EQ(r->GetOrderBlockCount(), 1);
    QVP_ACCOUNT_INFO out;
    ASSERT_EQ(r->GetAccountInfoX(0, &out), S_OK);
    EXPECT_STREQ(out.szUID, "U2");
    r->SetAccountInfoX(1, &noUID);
    // An account with an empty UID can be stored, but reading it back reports success and writes
    // nothing, so the marker stays. Callers cannot take S_OK as proof that the record was filled.
    strcpy(out.szUID, "kept");
    EXPECT_EQ(r->GetAccountInfoX(1, &out), S_OK);
    EXPECT_STREQ(out.szUID, "kept");

    // An empty API text: the attribute is empty and the list is not written.
    ITSParam* p = MakeParam({"p"});
    r->SetParam(p);
    p->Release();
    // The sub-command is 2 here, so the shared sending helper with its answer for 1 does not fit.
    Scenario().SetAnswer(6, 2, "<Result Code='0'/>", QvSim::Completion::Inline);
    QVP_NOTIFYPARAM target{nullptr, 0, 0};
    ASSERT_EQ(r->Call(&target), S_OK);
    ASSERT_TRUE(qvhost::PumpUntil([&] { return !r->IsCalling(); }));
    std::string xml = Scenario().LastRequest()->xml;
    EXPECT_EQ(xml.rfind("<Request Cmd='6' SubCmd='2' API='' UseCache='0' ExecDelayTime='0'>", 0), 0u) << xml;
    EXPECT_EQ(xml.find("<Parameters"), std::string::npos) << xml;
    r->Release();
}

// Adds a sample signing plug-in that remembers the last text it was given. Each test has to load
// it before signing.
class CrossSign : public CrossRequest {
protected:
    SamplePlugin sample_;
};

TEST_F(CrossSign, BlocksAreSignedInTurnAndTheirTextsChain) {
    ASSERT_TRUE(sample_.Load());
    ITSRequest* r = NewX();
    QVP_ACCOUNT_INFO a0 = Account("U0", "T0", "C0"), a1 = Account("U1", "T1", "C1");
    ITSParamArray* arr0 = MakeArray({{"p0"}});
    ITSParamArray* arr1 = MakeArray({{"q0"}, {"q1"}});
    r->SetAccountInfoX(0, &a0);
    r->SetParamArrayX(0, arr0);
    r->SetAccountInfoX(1, &a1);
    r->SetParamArrayX(1, arr1);
    QVP_ACCOUNT_INFO top = Account("UR", "TR");
    r->SetAccountInfo(&top);

    // Mode 0 forms nothing: the plug-in signs the block's default text.
    ASSERT_EQ(r->Sign(sample_.plugin, "SIGNER", "key", "T", 0, "K", 0), S_OK);
    // The default text is the UID and trade ID of the account set without an index, a colon, and
    // the items joined by semicolons. The block's own account U0 does not appear in it.
    EXPECT_EQ(sample_.LastText(), "UR,TR:p0");
    ASSERT_EQ(r->Sign(sample_.plugin, "SIGNER", "key", "T", 1, "K", 0), S_OK);
    // With mode 0 the text of block 0 is not carried over; block 1 starts again from the account.
    EXPECT_EQ(sample_.LastText(), "UR,TR:q0;q1");
    // Outside a per-block Sign there is no block to build from.
    char* text = nullptr;
    EXPECT_FALSE(r->GetCASignString(&text));

    // Each block keeps its own signature from its Sign call, and they are written in block order
    // when the request is sent.
    std::string xml = SentXml(r);
    size_t first = xml.find("<CA><Message>UR,TR:p0</Message>");
    size_t second = xml.find("<CA><Message>UR,TR:q0;q1</Message>");
    EXPECT_NE(first, std::string::npos) << xml;
    EXPECT_NE(second, std::string::npos) << xml;
    EXPECT_LT(first, second);
    EXPECT_NE(xml.find("<CAID>SIGNER</CAID>"), std::string::npos);

    // A set text stays in front of what a block adds (two empty item texts here).
    r->SetCASignString("given");
    ASSERT_EQ(r->Sign(sample_.plugin, "SIGNER", "key", "T", 1, "K", 0), S_OK);
    // Block 1 has two items, and each adds a comma and an empty text after "given", hence the two
    // commas.
    EXPECT_EQ(sample_.LastText(), "given,,");
    arr0->Release();
    arr1->Release();
    r->Release();
}

TEST_F(CrossSign, WithAFormEachBlocksTextFollowsTheEarlierOnes) {
    ASSERT_TRUE(sample_.Load());
    ITSRequest* r = NewX(2);
    std::vector<std::string> p0, p1;
    // The form reads an item's texts by position, so the items are made long enough; the one-text
    // item further down shows what happens otherwise.
    for (int i = 0; i < 15; ++i) {
        p0.push_back("a" + std::to_string(i));
        p1.push_back("b" + std::to_string(i));
    }
    p0[8] = "1";
    p1[8] = "2";
    ITSParamArray* arr0 = MakeArray({p0}, {"1"});
    ITSParamArray* arr1 = MakeArray({p1}, {"1"});
    QVP_ACCOUNT_INFO a0 = Account("U0", "9801-T0", "C0"), a1 = Account("U1", "9802-T1", "C1");
    r->SetAccountInfoX(0, &a0);
    r->SetParamArrayX(0, arr0);
    r->SetAccountInfoX(1, &a1);
    r->SetParamArrayX(1, arr1);

    CQVAppSignContext context(theApp.GetQVApp());
    CString text0, text1;
    // The expected texts come from the same converter that signing relies on, so this test is
    // about how block texts are joined and not about the form itself.
    ASSERT_TRUE(CParamConverter::BuildSignTextItem(&context, 3, arr0, 0, 6, 2, CString("C0"), text0));
    ASSERT_TRUE(CParamConverter::BuildSignTextItem(&context, 3, arr1, 0, 6, 2, CString("C1"), text1));
    // Were this text empty, the comparisons below would prove little, so the test stops here.
    ASSERT_FALSE(text0.IsEmpty());

    ASSERT_EQ(r->Sign(sample_.plugin, "S", "k", "T", 0, "K", 3), S_OK);
    EXPECT_EQ(sample_.LastText(), (const char*)text0);
    ASSERT_EQ(r->Sign(sample_.plugin, "S", "k", "T", 1, "K", 3), S_OK);
    // With a form the request keeps the text of block 0 and puts block 1 after it, separated by a
    // comma. Signing the blocks in another order would therefore sign different texts.
    EXPECT_EQ(sample_.LastText(), std::string(text0) + "," + (const char*)text1);

    // A position the item does not hold stops the build.
    ITSParamArray* shortArr = MakeArray({{"x"}}, {"1"});
    // Replaces the array of block 0 with an item of a single text, too short for the form.
    r->SetParamArrayX(0, shortArr);
    EXPECT_EQ(r->Sign(sample_.plugin, "S", "k", "T", 0, "K", 3), E_FAIL);
    EXPECT_STREQ(r->GetSignErrMsg(), "BuildCASignString fail");
    shortArr->Release();
    arr0->Release();
    arr1->Release();
    r->Release();
}

TEST_F(CrossSign, RefusalsNameTheirCause) {
    ASSERT_TRUE(sample_.Load());
    ITSRequest* r = NewX();
    QVP_ACCOUNT_INFO a = Account("U", "T");
    ITSParamArray* arr = MakeArray({{"p"}});
    r->SetAccountInfoX(0, &a);
    r->SetParamArrayX(5, arr);  // block 5 has no account and sits above the count
    r->SetParamArrayX(1, arr);  // block 1 has items but no account
    struct Case {
        const char* signer;
        const char* key;
        int block;
        HRESULT hr;
        const char* text;
    };
    // Blocks 0, 5 and 1 have been set, so the count is 3 and index 5 is refused as out of range.
    // Index 1 passes that check and fails only when its text is built, because it has no account.
    const Case cases[] = {
        {"", "k", 0, E_INVALIDARG, "SignerID is Empty"},
        {"S", nullptr, 0, E_INVALIDARG, "SignerKey is Empty"},
        {"S", "k", 5, E_INVALIDARG, "lockIdx error"},
        {"S", "k", 1, E_FAIL, "BuildCASignString fail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(r->Sign(sample_.plugin, c.signer, c.key, "t", c.block, "c", 0), c.hr);
        // The four refusals share one code, so only the message tells them apart.
        EXPECT_EQ(r->GetSignErrCode(), -4);
        EXPECT_STREQ(r->GetSignErrMsg(), c.text);
    }
    EXPECT_EQ(r->Sign(nullptr, "S", "k", "t", 0, "c", 0), E_INVALIDARG);

    SamplePlugin throws;
    ASSERT_TRUE(throws.Load("libCAThrows.so"));
    // An exception thrown inside the plug-in must not reach the caller; Sign turns it into a
    // failure and one log line.
    EXPECT_EQ(r->Sign(throws.plugin, "S", "k", "t", 0, "c", 0), E_FAIL);
    EXPECT_EQ(CountLines(CQZLog::Error, "CTSRequestX::Sign() CASign throw exception."), 1) << Joined();
    arr->Release();
    r->Release();
}

// One record outside the blocks and four blocks that differ in market mark and record count, one
// of them empty and with its mark in lower case.
const char kCrossAnswer[] =
    "<Result Code='0'><Data><Records><Record F0='plain'/></Records><OrderBlocks>"
    "<OrderBlock id='0' mk='S'><Record F0='s1'/><Record F0='s2'/><Record F0='s3'/></OrderBlock>"
    "<OrderBlock id='1' mk='HK'><Record F0='h1'/></OrderBlock>"
    "<OrderBlock id='2' mk='hk'/>"
    "<OrderBlock id='3' mk='F'><Record F0='f1'/></OrderBlock>"
    "</OrderBlocks></Data></Result>";

TEST_F(CrossRequest, TheAnswerIsReadPerBlockAndMarket) {
    Scenario().SetAnswer(6, 1, kCrossAnswer, QvSim::Completion::Worker, 2);
    ITSRequest* r = NewX();
    QVP_NOTIFYPARAM target = Target();
    ASSERT_EQ(r->Call(&target), S_OK);
    // The answer completes on a worker, so the test pumps messages until the done message has
    // arrived before it asks for the result.
    ASSERT_TRUE(qvhost::PumpUntil([&] { return host_->Count(kDoneMsg) == 1; }));
    ITSResult* result = nullptr;
    ASSERT_TRUE(r->GetResult(&result));
    // Records outside the blocks are counted on their own; the five inside are not added.
    EXPECT_EQ(result->GetRecordCount(), 1);
    ASSERT_EQ(result->GetOrderBlockCount(), 4);
    // The marks map as S to 1, HK to 3 and F to 2. The match is case-sensitive, so "hk" gives -1,
    // yet that block still counts.
    const int types[] = {1, 3, -1, 2};
    const int counts[] = {3, 1, 0, 1};
    for (int b = 0; b < 4; ++b) {
        int t = 0;
        result->GetOrderBlockType(b, &t);
        EXPECT_EQ(t, types[b]) << b;
        EXPECT_EQ(result->GetOrderBlockRecordCount(b), counts[b]) << b;
    }
    int t = 0;
    result->GetOrderBlockType(4, &t);
    // An index past the end overwrites the caller's value with -1, the same as for an unknown
    // mark.
    EXPECT_EQ(t, -1);
    result->GetOrderBlockType(0, nullptr);
    EXPECT_EQ(result->GetOrderBlockRecordCount(-1), -1);
    // A bad record index must set the pointer to null, so a caller never keeps a stale one.
    ITSResultRecord* rec = (ITSResultRecord*)0x1;
    EXPECT_FALSE(result->GetOrderBlockRecord(0, 3, &rec));
    EXPECT_EQ(rec, nullptr);
    EXPECT_FALSE(result->GetOrderBlockRecord(9, 0, &rec));
    EXPECT_FALSE(result->GetOrderBlockRecord(0, 0, nullptr));
    ASSERT_TRUE(result->GetOrderBlockRecord(0, 2, &rec));
    // One reference is held by the result and one by the caller, who has to release it.
    EXPECT_EQ(RefCount(rec), 2u);
    rec->Release();
    result->Clear();
    EXPECT_EQ(result->GetOrderBlockCount(), 0);
    result->Release();
    r->Release();
}

TEST_F(CrossRequest, ABlockWithoutItsMarksEndsTheBlocks) {
    struct Case {
        const char* blocks;
        int count;
    };
    // Reading stops at the first block that lacks its id or mk: in the first case the valid third
    // block is lost too, and in the second nothing is left.
    const Case cases[] = {
        {"<OrderBlock id='0' mk='S'/><OrderBlock id='1'/><OrderBlock id='2' mk='F'/>", 1},
        {"<OrderBlock mk='S'/><OrderBlock id='1' mk='F'/>", 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blocks);
        ITSResult* result = nullptr;
        CComObject<CTSResultX>* x = nullptr;
        ASSERT_EQ(CComObject<CTSResultX>::CreateInstance(&x), S_OK);
        x->AddRef();
        std::string answer = std::string("<Result Code='0'><Data><OrderBlocks>") + c.blocks +
                             "</OrderBlocks><Records><Record F0='a'/></Records></Data></Result>";
        // The result is filled directly from text, without a request or the simulator.
        ASSERT_TRUE(x->Init(6, 1, answer.c_str()));
        result = x;
        EXPECT_EQ(result->GetOrderBlockCount(), c.count);
        // Blocks that end early do not fail the answer; the ordinary records after them are still
        // read.
        EXPECT_EQ(result->GetRecordCount(), 1);
        result->Release();
    }
    // No OrderBlocks at all, and an answer that is not XML.
    CComObject<CTSResultX>* x = nullptr;
    ASSERT_EQ(CComObject<CTSResultX>::CreateInstance(&x), S_OK);
    x->AddRef();
    // An answer without any data is still a good one and simply has no blocks.
    EXPECT_TRUE(x->Init(6, 1, "<Result Code='0'/>"));
    EXPECT_EQ(x->GetOrderBlockCount(), 0);
    x->Release();
}

TEST_F(CrossRequest, AFailedParseIsLoggedUnderTheCrossMarketName) {
    Scenario().SetAnswer(6, 1, "garbage", QvSim::Completion::Inline);
    ITSRequest* r = NewX();
    QVP_NOTIFYPARAM target = Target();
    ASSERT_EQ(r->Call(&target), S_OK);
    ASSERT_TRUE(qvhost::PumpUntil([&] { return !r->IsCalling(); }));
    ITSResult* result = nullptr;
    // A finished call does not imply a result: when the answer cannot be parsed there is none to
    // fetch.
    EXPECT_FALSE(r->GetResult(&result));
    bool found = false;
    // Only the start of the line is compared, since more text follows the prefix.
    for (const QZLogLine& l : qvframe::MainLogLines())
        if (l.level == CQZLog::Error && l.text.rfind("CTSRequestX::BuildResult() Init fail, ", 0) == 0) found = true;
    EXPECT_TRUE(found) << Joined();
    // The failure also leaves exactly one line in the separate TS log.
    EXPECT_EQ(TSLogLines().size(), 1u);
    r->Release();
}

}  // namespace
