// The order with its matches: on the class (the lines the getters cannot
// reach) and through the two synchronous getters against the simulator.
#include <string>
#include <vector>

#include "FuturesResultKit.h"
#include "futures/ResultDetails.h"
#include "request/RequestTestUtil.h"

using namespace qvfut;

namespace {

// The summary order. F5 holds the symbol in the platform form, which must come out as
// TXF202401.TF; F34 and F39 show how far the summary is read.
const Fields kOrder = {{0, "20240105"}, {2, "OID1"}, {3, "N1"}, {5, "TXFA4"}, {34, "34"}, {39, "F39"}};
const Rec kSummary{kOrder};
// The second match's date is no calendar date: an order's matches refuse it.
const std::vector<Rec> kMatches = {{{{0, "20240105"}, {2, "TXFA4"}, {15, "N1"}}},
                                   {{{0, "20231399"}, {2, "TXFA4"}, {15, "N1"}}},
                                   {{{0, "20240105"}, {2, "MXFA4"}, {15, "N1"}, {17, "7"}}}};
// The server time as a child element of the answer, the form that the class is expected to read.
const std::string kTime = "<ServerTime>20240105 093000</ServerTime>";

// Drives CResultTFXQueryOrderMatch directly, so that a command or code which a getter would never
// pass on can reach Init, and the object can still be inspected after Init has failed.
class OrderMatchClass : public FuturesResultTest {
protected:
    // Gives each case a fresh object, releasing the one before, and returns what Init returned.
    // The object is kept in obj_ even on failure, because the caller reads its count, time and
    // order afterwards.
    BOOL Init(ITSResult* r, int nMode) {
        if (obj_) obj_->Release();
        obj_ = nullptr;
        CComObject<CResultTFXQueryOrderMatch>::CreateInstance(&obj_);
        // ATL's CreateInstance returns an object with a reference count of zero; without this call
        // the later Release would not balance.
        obj_->AddRef();
        // Cleared just before Init, so that the captured lines belong to this call alone.
        QZLogClearCapture();
        return obj_->Init(r, nMode);
    }
    // The object goes before the base class tears down the symbol table and the frame. A test that
    // never called Init leaves obj_ null.
    void TearDown() override {
        if (obj_) obj_->Release();
        FuturesResultTest::TearDown();
    }
    CComObject<CResultTFXQueryOrderMatch>* obj_ = nullptr;
};

TEST_F(OrderMatchClass, SummaryModesAndMatches) {
    // A summary that is present but unusable, as opposed to no summary at all.
    const Rec noSymbol{{{0, "20240105"}, {5, ""}}};
    const std::string kParseFail = "8:CResultTFXQueryOrderMatch::Init() ParseSummary fail";
    const std::string kRecordFail = "8:CResultTFXQueryOrderMatch::Init() ParseRecord fail. [1]";
    // Mode 2 forgives a missing summary but not a bad one. The first two cases expect an empty
    // server time because code and command are checked before it is read; a summary that fails to
    // parse leaves the time already set.
    const struct {
        const char* what;
        int cmd, sub, code;
        const Rec* summary;
        int nMode;
        BOOL ok;
        int count;
        const char* serverTime;
        std::vector<std::string> lines;
    } cases[] = {
        {"code 1", 4, 18, 1, &kSummary, 0, FALSE, 0, "", {"8:CResultTFXQueryOrderMatch::Init() Result was failed."}},
        {"a stock pair", 2, 18, 0, &kSummary, 0, FALSE, 0, "", {"8:CResultTFXQueryOrderMatch::Init() Invalid CmdID."}},
        {"summary and matches", 4, 19, 0, &kSummary, 0, TRUE, 2, "20240105 093000", {kRecordFail}},
        {"no summary, mode 0", 4, 18, 0, nullptr, 0, FALSE, 0, "20240105 093000", {kParseFail}},
        {"no summary, mode 1", 4, 18, 0, nullptr, 1, FALSE, 0, "20240105 093000", {kParseFail}},
        {"no summary, mode 2", 4, 18, 0, nullptr, 2, TRUE, 2, "20240105 093000", {kRecordFail}},
        {"summary without a symbol, mode 2", 4, 18, 0, &noSymbol, 2, FALSE, 0, "20240105 093000", {kParseFail}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A null summary pointer leaves the summary out of the answer; the three matches are the
        // same in each case.
        ITSResult* r = Answer(c.cmd, c.sub, kMatches, c.code, c.summary, kTime);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(Init(r, c.nMode), c.ok);
        r->Release();
        EXPECT_EQ(Lines(), c.lines);
        EXPECT_EQ(obj_->GetCount(), c.count);
        EXPECT_STREQ(obj_->GetServerTime(), c.serverTime);
        // The count itself is the first index past the end. After a failed Init this asks for
        // index 0 of an empty list.
        EXPECT_EQ(obj_->GetRecord(obj_->GetCount()), nullptr);
        // Dereferenced for failed cases too: the order is part of the object and GetOrder must not
        // return null.
        const QVP_TFX_QUERYORDER_REC& o = *obj_->GetOrder();
        if (c.ok && c.summary) {
            EXPECT_EQ(o.nF34, 34);
            EXPECT_STREQ(o.szF39, "F39");  // the summary is read to F39
            EXPECT_STREQ(o.szStockID, "TXF202401.TF");
            // Record 1 is the third match of the answer, since the second was dropped for its
            // date.
            EXPECT_STREQ(obj_->GetRecord(1)->szStockID, "MXF202401.TF");
        } else if (c.ok) {
            // Without a summary the order must read as all zero and not as leftover memory.
            EXPECT_TRUE(AllZero(&o, sizeof o));
        }
    }
}

// Runs the real getters against the simulator. It derives from RequestTest and not from
// FuturesResultTest, so it has to load and reset the symbol table itself.
class OrderMatchGetters : public qvreq::RequestTest {
protected:
    void SetUp() override {
        qvreq::RequestTest::SetUp();
        ASSERT_EQ(VXSetIDTable(kSymbols, 3), 1);
    }
    void TearDown() override {
        VXResetIDTable();
        qvreq::RequestTest::TearDown();
    }
    // Adds a ServerTime attribute beside the child element of the same name. A getter that read
    // the wrong one would return "attribute" as its time.
    static std::string AnswerText(const Rec* summary, int code = 0) {
        return qvanswers::AnswerXml(kMatches, code, summary, kTime, " ServerTime='attribute'");
    }
    QVP_ACCOUNT_INFO account_ = qvreq::Account("U1", "T1");
};

// Starts from zeroed memory, so members that are not set here are 0 or empty.
QVP_TFX_QUERYOID_INFO ByOID(int kind, const std::string& oid, int mode) {
    QVP_TFX_QUERYOID_INFO q{};
    q.nKind = kind;
    SetText(q.szOID, oid);
    q.nMode = mode;
    return q;
}

// The same for the order-number query. The values 8 and -9 differ from each other and from the
// rest, so P5 and P6 cannot be swapped unnoticed, and the sign must survive.
QVP_TFX_QUERYORDERNO_INFO ByOrderNo(int kind, const char* leg1, const char* leg2, const char* no, int mode) {
    QVP_TFX_QUERYORDERNO_INFO q{};
    q.nKind = kind;
    SetText(q.szStockID, leg1);
    SetText(q.szStockID2, leg2);
    SetText(q.szOrderNo, no);
    q.nMode = mode;
    q.nArg1 = 8;
    q.nArg2 = -9;
    return q;
}

TEST_F(OrderMatchGetters, RequestDocuments) {
    // Both commands need an answer: the OID getter sends SubCmd 18 and the order-number getter 19.
    Scenario().SetAnswer(4, 18, AnswerText(&kSummary));
    Scenario().SetAnswer(4, 19, AnswerText(&kSummary));
    // The host's kind is translated before it is sent: 8 becomes 0, 10 becomes 3, 14 becomes 6 and
    // 11 becomes -1.
    const struct {
        int kind;
        const char* p0;
    } kinds[] = {{8, "0"}, {10, "3"}, {14, "6"}, {11, "-1"}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        QVP_TFX_QUERYOID_INFO q = ByOID(k.kind, "OID1", 2);
        ITSResultTFXQueryOrderMatch* out = nullptr;
        ASSERT_EQ(QVPGet_TFXQueryOrderMatch(ts_, &account_, &q, &out), 1);
        out->Release();
        EXPECT_EQ(SentParameters(), std::string("<Parameters Count='3' ExCount='0'><P0>") + k.p0 +
                                        "</P0><P1>OID1</P1><P2>2</P2></Parameters>");
    }
    // One leg in the trading form and one in the platform form, so a translation in either
    // direction would show in P1 or P2. Kind 5 goes out as 0.
    QVP_TFX_QUERYORDERNO_INFO q2 = ByOrderNo(5, "TXF202401.TF", "MXFA4", "N1", 1);
    ITSResultTFXQueryOrderMatch* out = nullptr;
    ASSERT_EQ(QVPGet_TFXQueryOrderMatch2(ts_, &account_, &q2, &out), 1);
    out->Release();
    // The symbols go out as the host wrote them.
    EXPECT_EQ(SentParameters(),
              "<Parameters Count='7' ExCount='0'><P0>0</P0><P1>TXF202401.TF</P1><P2>MXFA4</P2>"
              "<P3>N1</P3><P4>1</P4><P5>8</P5><P6>-9</P6></Parameters>");
    const std::string xml = Scenario().LastRequest()->xml;
    // rfind with position 0 matches only at the start, so this is a prefix test.
    EXPECT_EQ(xml.rfind("<Request Cmd='4' SubCmd='19' UseCache='0' ExecDelayTime='0'>", 0), 0u) << xml;
    EXPECT_NE(xml.find("<Account"), std::string::npos) << xml;
    EXPECT_EQ(Scenario().LastRequest()->kind, QvSim::CapturedRequest::GetData);
}

TEST_F(OrderMatchGetters, OutcomesAndLines) {
    // Taken after the fixture is set up, so that the simulator's own share is part of the
    // baseline.
    const LONG locks = QvModuleLockCount();
    const std::string initFail = "CResultTFXQueryOrderMatch::Init() Fail.  hr=00000000 ";
    // With code 5 the getter reports the error itself and the class is never heard. A null account
    // fails with 80070057, the HRESULT E_INVALIDARG, before anything is sent.
    const struct {
        const char* what;
        std::string answer;
        int mode;
        bool nullAccount;
        int got;
        std::vector<std::string> lines;  // level-8 lines of the getter and the class; '@' the getter's name first
    } cases[] = {
        {"summary", AnswerText(&kSummary), 0, false, 1, {"CResultTFXQueryOrderMatch::Init() ParseRecord fail. [1]"}},
        {"no summary, mode 0",
         AnswerText(nullptr),
         0,
         false,
         0,
         {"CResultTFXQueryOrderMatch::Init() ParseSummary fail", "@" + initFail}},
        {"no summary, mode 2",
         AnswerText(nullptr),
         2,
         false,
         1,
         {"CResultTFXQueryOrderMatch::Init() ParseRecord fail. [1]"}},
        {"code 5", AnswerText(&kSummary, 5), 0, false, 0, {"@Error ResultCode=5"}},
        {"null account", AnswerText(&kSummary), 0, true, 0, {"@SetAccountInfo Fail.  hr=80070057 "}},
    };
    // Both getters must behave alike, so one table serves them; form picks the function, its name
    // and SubCmd 18 or 19.
    for (int form = 0; form < 2; ++form) {
        const std::string name = form == 0 ? "QVPGet_TFXQueryOrderMatch" : "QVPGet_TFXQueryOrderMatch2";
        for (const auto& c : cases) {
            SCOPED_TRACE(name + ": " + c.what);
            Scenario().SetAnswer(4, 18 + form, c.answer);
            // Old requests are dropped so that LastRequest speaks for this call alone; without it
            // the null-account case would find the request of the case before.
            Scenario().ClearRequests();
            QZLogClearCapture();
            QVP_TFX_QUERYOID_INFO q1 = ByOID(5, "OID1", c.mode);
            QVP_TFX_QUERYORDERNO_INFO q2 = ByOrderNo(5, "TXFA4", "", "N1", c.mode);
            QVP_ACCOUNT_INFO* acc = c.nullAccount ? nullptr : &account_;
            ITSResultTFXQueryOrderMatch* out = reinterpret_cast<ITSResultTFXQueryOrderMatch*>(0x42);
            EXPECT_EQ(form == 0 ? QVPGet_TFXQueryOrderMatch(ts_, acc, &q1, &out)
                                : QVPGet_TFXQueryOrderMatch2(ts_, acc, &q2, &out),
                      c.got);
            std::vector<std::string> want;
            // "@Error ResultCode=5" becomes "8:QVPGet_TFXQueryOrderMatch() Error ResultCode=5" for
            // the first form; a line without '@' only gets the level.
            for (const std::string& l : c.lines) want.push_back("8:" + (l[0] == '@' ? name + "() " + l.substr(1) : l));
            std::vector<std::string> errors;
            // Keeps the lines of the getter and the result class; whatever else reaches the main
            // log during a request is not under test.
            for (const std::string& l : Lines())
                if (l.rfind("8:QVPGet_", 0) == 0 || l.rfind("8:CResult", 0) == 0) errors.push_back(l);
            EXPECT_EQ(errors, want);
            // Only the null account stops the call before sending; the other failures happen after
            // the answer has arrived.
            EXPECT_EQ(Scenario().LastRequest().has_value(), !c.nullAccount);
            if (c.got) {
                EXPECT_EQ(qvreq::RefCount(out), 1u);
                EXPECT_STREQ(out->GetServerTime(), "20240105 093000");  // the child element, not the attribute
                EXPECT_EQ(out->GetCount(), 2);
                // The one successful case in mode 2 has no summary, so its order is blank.
                if (c.mode == 2) {
                    EXPECT_TRUE(AllZero(out->GetOrder(), sizeof(QVP_TFX_QUERYORDER_REC)));
                } else {
                    EXPECT_EQ(out->GetOrder()->nF34, 34);
                }
                out->Release();
            } else {
                EXPECT_EQ(out, reinterpret_cast<ITSResultTFXQueryOrderMatch*>(0x42));
            }
            // Checked after each case and not once at the end, so a leak is pinned to the case
            // that caused it.
            EXPECT_EQ(QvModuleLockCount(), locks);
        }
    }
}

// Missing session, query or out argument: each returns 0 in silence. This differs from a null
// account, which is logged by the getter.
TEST_F(OrderMatchGetters, NullArgumentsSendNothing) {
    QVP_TFX_QUERYOID_INFO q1 = ByOID(5, "OID1", 0);
    QVP_TFX_QUERYORDERNO_INFO q2 = ByOrderNo(5, "TXFA4", "", "N1", 0);
    ITSResultTFXQueryOrderMatch* out = nullptr;
    EXPECT_EQ(QVPGet_TFXQueryOrderMatch(nullptr, &account_, &q1, &out), 0);
    EXPECT_EQ(QVPGet_TFXQueryOrderMatch(ts_, &account_, nullptr, &out), 0);
    EXPECT_EQ(QVPGet_TFXQueryOrderMatch(ts_, &account_, &q1, nullptr), 0);
    EXPECT_EQ(QVPGet_TFXQueryOrderMatch2(nullptr, &account_, &q2, &out), 0);
    EXPECT_EQ(QVPGet_TFXQueryOrderMatch2(ts_, &account_, nullptr, &out), 0);
    EXPECT_EQ(QVPGet_TFXQueryOrderMatch2(ts_, &account_, &q2, nullptr), 0);
    EXPECT_TRUE(Lines().empty()) << qvframe::Joined();
    // Holds for all six calls, as none of them clears the captured requests.
    EXPECT_FALSE(Scenario().LastRequest().has_value());
}

}  // namespace
