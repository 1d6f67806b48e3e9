// The request's own state: accounts, lists, Reset, the text to be signed and
// Sign through the CA plug-ins.
#include "core/frame/QVProxy2App.h"
#include "core/model/ParamConverter.h"
#include "core/model/QVAppSignContext.h"
#include "request/RequestTestUtil.h"

using qvframe::CountLines;
using qvframe::Joined;
using namespace qvreq;

namespace {

// Cases on a request's own state, run without a plug-in; they reach the request through the
// fixture's ready trading system.
class RequestState : public RequestTest {};

TEST_F(RequestState, AccountsListsAndCommandPair) {
    ITSRequest* r = NewRequest(2, 3);
    int cmd = 0, sub = 0;
    r->GetCmd(&cmd, &sub);
    EXPECT_EQ(cmd, 2);
    EXPECT_EQ(sub, 3);
    // Either out-pointer may be null; the call must simply return.
    r->GetCmd(nullptr, nullptr);

    EXPECT_EQ(r->SetAccountInfo(nullptr), E_INVALIDARG);
    QVP_ACCOUNT_INFO a = Account("UID1", "TID1");
    QVP_ACCOUNT_INFO empty = Account("", "TID2");
    ASSERT_EQ(r->SetAccountInfo(&a), S_OK);
    // An account with an empty UID is still stored and counted, so the count below is 2 although
    // index 1 can't be read back.
    ASSERT_EQ(r->SetAccountInfo(&empty), S_OK);
    EXPECT_EQ(r->GetAccountCount(), 2);
    QVP_ACCOUNT_INFO out;
    // Filling the target with 0x55 first means the byte comparison holds only if GetAccountInfo
    // writes the whole structure. Account zeroes its structure before filling it, so unused bytes
    // compare equal too.
    memset(&out, 0x55, sizeof out);
    EXPECT_TRUE(r->GetAccountInfo(&out, 0));
    EXPECT_EQ(memcmp(&out, &a, sizeof a), 0);
    EXPECT_FALSE(r->GetAccountInfo(&out, 1));  // counted, but its UID is empty
    EXPECT_FALSE(r->GetAccountInfo(&out, 2));
    EXPECT_FALSE(r->GetAccountInfo(&out, -1));
    EXPECT_FALSE(r->GetAccountInfo(nullptr, 0));

    ITSParam* got = nullptr;
    EXPECT_FALSE(r->GetParam(&got));
    EXPECT_EQ(r->SetParam(nullptr), E_INVALIDARG);
    EXPECT_EQ(r->SetParamArray(nullptr), E_INVALIDARG);
    ITSParam* p1 = MakeParam({"a"});
    ITSParam* p2 = MakeParam({"b"});
    // The request takes its own reference, which lifts p1 from 1 to 2. Setting p2 in its place
    // must give that reference back, so p1 returns to 1.
    ASSERT_EQ(r->SetParam(p1), S_OK);
    EXPECT_EQ(RefCount(p1), 2u);
    ASSERT_EQ(r->SetParam(p2), S_OK);
    EXPECT_EQ(RefCount(p1), 1u);
    ASSERT_TRUE(r->GetParam(&got));
    EXPECT_EQ(got, p2);
    // GetParam hands out an added reference. Without this Release the count of p2 after Reset
    // would be 2, not 1.
    got->Release();
    ITSParamArray* arr = MakeArray({{"x"}});
    ASSERT_EQ(r->SetParamArray(arr), S_OK);
    ITSParamArray* gotArr = nullptr;
    ASSERT_TRUE(r->GetParamArray(&gotArr));
    EXPECT_EQ(gotArr, arr);
    gotArr->Release();

    // Order blocks belong to the cross-market request.
    EXPECT_EQ(r->SetAccountInfoX(0, &a), 0);
    EXPECT_EQ(r->SetParamArrayX(0, arr), 0);
    EXPECT_EQ(r->GetOrderBlockCount(), 0);
    EXPECT_EQ(r->GetAccountInfoX(0, &out), 0);
    EXPECT_EQ(r->Sign(nullptr, "id", "key", "t", 0, "k", 0), 0);

    // Reset drops the accounts, the list and the array but leaves the command pair and a text set
    // by hand. With no list left there is no default text to build, so a successful
    // GetCASignString further down can only be returning this one.
    r->SetCASignString("keep");
    r->Reset();
    EXPECT_EQ(r->GetAccountCount(), 0);
    EXPECT_FALSE(r->GetParam(&got));
    EXPECT_FALSE(r->GetParamArray(&gotArr));
    // Only the test's own references remain, which shows that Reset released those of the request.
    EXPECT_EQ(RefCount(p2), 1u);
    EXPECT_EQ(RefCount(arr), 1u);
    r->GetCmd(&cmd, &sub);
    EXPECT_EQ(sub, 3);
    char* text = nullptr;
    ASSERT_TRUE(r->GetCASignString(&text));
    EXPECT_STREQ(text, "keep");
    // The text is a new[] copy that belongs to the caller.
    delete[] text;

    p1->Release();
    p2->Release();
    arr->Release();
    r->Release();
}

// Init is called again on a request that is already bound. A null application, a null or empty
// system name and the pairs 6/1 and 2/0 are each refused, and none of these refusals stops the
// valid call at the end from succeeding.
TEST_F(RequestState, InitRefusesBadBindings) {
    ITSRequest* r = NewRequest(2, 3);
    EXPECT_FALSE(r->Init(nullptr, "SIM01", 2, 3));
    EXPECT_FALSE(r->Init(&theApp, nullptr, 2, 3));
    EXPECT_FALSE(r->Init(&theApp, "", 2, 3));
    EXPECT_FALSE(r->Init(&theApp, "SIM01", 6, 1));
    EXPECT_FALSE(r->Init(&theApp, "SIM01", 2, 0));
    EXPECT_TRUE(r->Init(&theApp, "SIM01", 1, 3));
    r->Release();
}

struct SignTextCase {
    const char* name;
    bool accounts;
    int lists;  // 0 none, 1 list, 2 array, 3 both
    const char* expected;  // nullptr: nothing handed out
};

// The default text is the accounts, a colon, then the parameters. Commas join the fields of one
// account or list, and semicolons join accounts or array items, so items {a0, a1} and {b0} become
// "a0,a1;b0". Without accounts the colon stays in front; without a list or array there is no text
// at all.
TEST_F(RequestState, DefaultTextToBeSigned) {
    const SignTextCase cases[] = {
        {"accounts and list", true, 1, "UID1,TID1;UID2,TID2:p0,p1"},
        {"accounts and array", true, 2, "UID1,TID1;UID2,TID2:a0,a1;b0"},
        {"array wins over list", true, 3, "UID1,TID1;UID2,TID2:a0,a1;b0"},
        {"list only", false, 1, ":p0,p1"},
        {"accounts only", true, 0, nullptr},
    };
    for (const SignTextCase& c : cases) {
        SCOPED_TRACE(c.name);
        ITSRequest* r = NewRequest(2, 3);
        if (c.accounts) {
            QVP_ACCOUNT_INFO a1 = Account("UID1", "TID1"), a2 = Account("UID2", "TID2");
            r->SetAccountInfo(&a1);
            r->SetAccountInfo(&a2);
        }
        // The lists value is read as two bits, so 3 sets both the list and the array.
        if (c.lists & 1) {
            // The Ex value is there to show that it stays out of the text, which ends at p1.
            ITSParam* p = MakeParam({"p0", "p1"}, {"ex"});
            r->SetParam(p);
            p->Release();
        }
        if (c.lists & 2) {
            ITSParamArray* a = MakeArray({{"a0", "a1"}, {"b0"}});
            r->SetParamArray(a);
            a->Release();
        }
        char* text = nullptr;
        EXPECT_FALSE(r->GetCASignString(nullptr));
        BOOL got = r->GetCASignString(&text);
        if (c.expected) {
            ASSERT_TRUE(got);
            EXPECT_STREQ(text, c.expected);
            delete[] text;
        } else {
            EXPECT_FALSE(got);
            // On refusal the pointer stays null, so there is nothing to delete.
            EXPECT_EQ(text, nullptr);
        }
        r->Release();
    }
}

class RequestSign : public RequestTest {
protected:
    // Gives a request with two accounts and one list, owned by the caller. Two accounts let a test
    // tell the default text, which names both, from the mode 1 text, which is built from the
    // first.
    ITSRequest* SignedRequest(int cmd, int sub, const std::vector<std::string>& p,
                              const std::vector<std::string>& ex = {}) {
        ITSRequest* r = NewRequest(cmd, sub);
        QVP_ACCOUNT_INFO a1 = Account("UID1", "9801-TID1", "CREATOR"), a2 = Account("UID2", "TID2");
        r->SetAccountInfo(&a1);
        r->SetAccountInfo(&a2);
        ITSParam* param = MakeParam(p, ex);
        r->SetParam(param);
        param->Release();
        return r;
    }
    SamplePlugin sample_;
};

TEST_F(RequestSign, ModeZeroSignsTheDefaultTextAndTheDocumentCarriesTheCA) {
    ASSERT_TRUE(sample_.Load());
    ITSRequest* r = SignedRequest(2, 3, {"p0", "p1"});
    // The angle brackets in the signer ID check escaping: the document below must carry them as
    // &lt; and &gt;.
    EXPECT_EQ(r->Sign(sample_.plugin, "SIGNER<1>", "key", "T1", "KIND", 0), S_OK);
    EXPECT_EQ(sample_.LastText(), "UID1,9801-TID1;UID2,TID2:p0,p1");
    EXPECT_EQ(r->GetSignErrCode(), 0);
    ASSERT_EQ(r->GetData(), S_OK);
    std::string xml = Scenario().LastRequest()->xml;
    EXPECT_NE(xml.find("<CA><Message>UID1,9801-TID1;UID2,TID2:p0,p1</Message><Signature>SIG-"), std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<SignerKey>key</SignerKey><TypeID>T1</TypeID><CAID>SIGNER&lt;1&gt;</CAID>"
                       "<CAKind>KIND</CAKind><CASeqNo>000001</CASeqNo></CA>"),
              std::string::npos)
        << xml;
    EXPECT_EQ(qvframe::MainLogLines().size(), 0u) << Joined();
    r->Release();
}

TEST_F(RequestSign, ModeOneSignsTheTextTheConverterGives) {
    ASSERT_TRUE(sample_.Load());
    // A futures change (4, 2): the bar form of mode 1.
    std::vector<std::string> p = {"9801", "TXFA6", "A0001", "B0002", "3", "0", "0", "0", "1"};
    std::vector<std::string> ex = {"e0", "e1", "5"};
    ITSRequest* r = SignedRequest(4, 2, p, ex);
    ASSERT_EQ(r->Sign(sample_.plugin, "SIGNER", "key", "T1", "KIND", 1), S_OK);

    // The expected text comes from calling the converter directly with the same lists, command
    // pair and first account, so this compares what Sign passed on, not a copied literal.
    ITSParam* param = MakeParam(p, ex);
    QVP_ACCOUNT_INFO a1 = Account("UID1", "9801-TID1", "CREATOR");
    CQVAppSignContext context(theApp.GetQVApp());
    CString expected;
    ASSERT_TRUE(CParamConverter::BuildSignText(&context, 1, param, 4, 2, a1, expected));
    param->Release();
    // Two empty strings would compare equal, so an empty expectation has to stop the test here.
    ASSERT_FALSE(expected.IsEmpty());
    EXPECT_EQ(sample_.LastText(), (const char*)expected);
    EXPECT_NE(sample_.LastText().find("|C|f|127.0.0.1|"), std::string::npos) << sample_.LastText();
    r->Release();
}

TEST_F(RequestSign, RefusalsAndPluginFailuresKeepTheLastSignError) {
    ASSERT_TRUE(sample_.Load());
    ITSRequest* r = SignedRequest(4, 2, {"too", "few"});
    // A null plug-in is refused without recording an error. This has to run before the table,
    // whose cases leave -4 behind.
    EXPECT_EQ(r->Sign(nullptr, "S", "k", "t", "c", 0), E_INVALIDARG);
    EXPECT_EQ(r->GetSignErrCode(), 0);

    struct Case {
        const char* name;
        const char* signer;
        const char* key;
        int mode;
        HRESULT hr;
        const char* text;
    };
    // The request's own refusals share the code -4 and differ in text. The last case gives two P
    // values where the mode 1 form for 4/2 needs more, so building the text fails before the
    // plug-in signs. An empty key, unlike a null one, is accepted, as the calls after the loop
    // show.
    const Case cases[] = {
        {"null signer", nullptr, "k", 0, E_INVALIDARG, "SignerID is Empty"},
        {"empty signer", "", "k", 0, E_INVALIDARG, "SignerID is Empty"},
        {"null key", "S", nullptr, 0, E_INVALIDARG, "SignerKey is Empty"},
        {"missing positions", "S", "k", 1, E_FAIL, "BuildCASignString fail!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(r->Sign(sample_.plugin, c.signer, c.key, "t", "c", c.mode), c.hr);
        EXPECT_EQ(r->GetSignErrCode(), -4);
        EXPECT_STREQ(r->GetSignErrMsg(), c.text);
    }
    // The plug-in's own error, through GetLastError.
    ASSERT_NE(sample_.setFail, nullptr);
    sample_.setFail(-17, "card missing");
    EXPECT_EQ(r->Sign(sample_.plugin, "S", "", "t", "c", 0), E_FAIL);
    EXPECT_EQ(r->GetSignErrCode(), -17);
    EXPECT_STREQ(r->GetSignErrMsg(), "card missing");
    sample_.setFail(0, nullptr);
    // A later success keeps the last error.
    r->SetCASignString("text");
    EXPECT_EQ(r->Sign(sample_.plugin, "S", "", "t", "c", 0), S_OK);
    EXPECT_EQ(r->GetSignErrCode(), -17);
    EXPECT_EQ(sample_.LastText(), "text");
    r->Release();
}

// An exception from the plug-in must not leave Sign: it becomes E_FAIL and one error line. The
// request can still be sent afterwards, and its document then has no CA element.
TEST_F(RequestSign, PluginsThatThrowOrRefuseGiveEFail) {
    SamplePlugin throws;
    ASSERT_TRUE(throws.Load("libCAThrows.so"));
    ITSRequest* r = SignedRequest(2, 3, {"p"});
    EXPECT_EQ(r->Sign(throws.plugin, "S", "k", "t", "c", 0), E_FAIL);
    EXPECT_EQ(CountLines(CQZLog::Error, "CTSRequest::Sign() CASign throw exception."), 1) << Joined();
    ASSERT_EQ(r->GetData(), S_OK);
    EXPECT_EQ(Scenario().LastRequest()->xml.find("<CA>"), std::string::npos);
    r->Release();
}

TEST_F(RequestSign, BuildCASignStringNeedsAnAccount) {
    ITSRequest* r = NewRequest(4, 2);
    ITSParam* p = MakeParam({"a"});
    r->SetParam(p);
    p->Release();
    // With no account the build fails and must leave this earlier text untouched.
    r->SetCASignString("before");
    EXPECT_FALSE(r->BuildCASignString(1));
    char* text = nullptr;
    ASSERT_TRUE(r->GetCASignString(&text));
    EXPECT_STREQ(text, "before");
    delete[] text;
    // With an account, a pair without a form gives an empty text and 1.
    QVP_ACCOUNT_INFO a = Account("U", "T");
    r->SetAccountInfo(&a);
    // The build replaces "before" with an empty text and still reports success. GetCASignString
    // treats an empty text as not set and falls back to the default, hence "U,T:a".
    EXPECT_TRUE(r->BuildCASignString(2));
    ASSERT_TRUE(r->GetCASignString(&text));
    EXPECT_STREQ(text, "U,T:a");
    delete[] text;
    r->Release();
}

}  // namespace
