// The order with its matches, on the class (the lines the getters cannot
// reach) and through the two synchronous getters against the simulator.
#include <cstring>
#include <string>
#include <vector>

#include "Stock3Kit.h"
#include "request/RequestTestUtil.h"
#include "stock/Result3Classes.h"

using namespace qvstock3;
using qvframe::Joined;

namespace {

// Checks how an order and its match records are read from a query result, first on
// CResultQueryOrderMatch and then through two synchronous getters. Both halves draw on the same
// constant summary and matches, so their expected counts, symbols and log lines agree. The class
// fixture builds an ITSResult, passes it to Init on a new object and reads that object back. The
// getter fixture gives the simulator the answer as text, then checks the request sent, the object
// returned, the error lines and the module lock count.
const Fields kOrder = {{0, "20240105"}, {1, "0"}, {2, "2330"}, {7, "100"}, {8, "N1"}, {10, "40"}, {11, "5"},
                       {16, "ok"}, {20, "OID1"}, {33, "33"}, {34, "7"}};
// Field 2 "2330" with field 1 "0" is expected back as 2330.TW. In the trace below, field 7 shows
// up as Vol, field 10 as VolMatch and field 11 as VorCancel.
const Rec kSummary{kOrder};
// The middle record has an empty field 2, so it fails to parse and is skipped: three records go in
// and two are kept. The [1] in the failure line is its position in the answer. The third record
// then becomes record 1 of the object, and its field 1 of "5" turns 2330 into 2330.TWS.
const std::vector<Rec> kMatches = {{{{0, "20240105"}, {1, "0"}, {2, "2330"}, {8, "N1"}, {19, "5"}}},
                                   {{{0, "20240105"}, {1, "0"}, {2, ""}}},
                                   {{{0, "20240105"}, {1, "5"}, {2, "2330"}, {8, "N1"}, {14, "M"}}}};

// The number before the colon is the log level, 64 for traces and 8 for errors. A summary that
// parses writes this line and the next one; an absent summary, or one without a symbol, writes
// neither.
const char* kTrace1 = "64:DebugLog::STK ParseSummary() OrderInfo.";
const char* kTrace2 =
    "64:DebugLog::STK ParseSummary() OrderInfo, TDate=[20240105] StockID=[2330.TW] OrderNo=[N1] OID=[OID1] "
    "StatusDesc=[ok] Vol=[100] VolMatch=[40] VorCancel=[5]";

class OrderMatchClass : public Stock3Test {
protected:
    // Init on a new object; the object is kept in obj_ for the checks.
    BOOL Init(ITSResult* r, int nType) {
        // A table test calls Init once per row, so the object of the previous row is released here
        // and no state carries over.
        if (obj_) obj_->Release();
        obj_ = nullptr;
        CComObject<CResultQueryOrderMatch>::CreateInstance(&obj_);
        // CreateInstance returns an object with a reference count of zero. This reference belongs
        // to the fixture and is given up by the next Init or by TearDown.
        obj_->AddRef();
        // Cleared after the answer and the object have been built, so that Lines() holds what Init
        // itself wrote.
        QZLogClearCapture();
        return obj_->Init(r, nType);
    }
    void TearDown() override {
        // Released before the base TearDown, while the base fixture's environment is still in
        // place.
        if (obj_) obj_->Release();
        Stock3Test::TearDown();
    }
    CComObject<CResultQueryOrderMatch>* obj_ = nullptr;
};

// Walks Init through its exits in order: result code, command pair, server time, summary, records.
// A failed Init must still leave an object that can be queried, with a count of 0.
TEST_F(OrderMatchClass, CodePairSummaryAndMatches) {
    const std::string time = "<ServerTime>20240105 093000</ServerTime>";
    // A summary that is present but has an empty symbol. It must fail even for type 2, which
    // accepts a missing summary but not an unreadable one.
    const Rec noSymbol{{{0, "20240105"}, {2, ""}}};
    const char* kParseFail = "8:CResultQueryOrderMatch::Init() ParseSummary fail";
    const std::string kRecordFail = "8:CResultQueryOrderMatch::Init() ParseRecord fail. [1]";
    const struct {
        const char* what;
        int sub, code;
        const Rec* summary;
        int nType;
        BOOL ok;
        int count;
        const char* serverTime;
        std::vector<std::string> lines;
    } cases[] = {
        {"code 1", 16, 1, &kSummary, 0, FALSE, 0, "", {"8:CResultQueryOrderMatch::Init() Result was failed."}},
        {"pair 2/4: the time is already kept", 4, 0, &kSummary, 0, FALSE, 0, "20240105 093000",
         {"8:CResultQueryOrderMatch::Init() Invalid CmdID."}},
        {"summary and matches", 17, 0, &kSummary, 0, TRUE, 2, "20240105 093000", {kTrace1, kTrace2, kRecordFail}},
        {"no summary, type 0", 16, 0, nullptr, 0, FALSE, 0, "20240105 093000", {kParseFail}},
        {"no summary, type 1", 16, 0, nullptr, 1, FALSE, 0, "20240105 093000", {kParseFail}},
        {"no summary, type 2", 16, 0, nullptr, 2, TRUE, 2, "20240105 093000", {kRecordFail}},
        {"summary without symbol, type 2", 16, 0, &noSymbol, 2, FALSE, 0, "20240105 093000", {kParseFail}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ITSResult* r = Answer(2, c.sub, kMatches, c.code, c.summary, time);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(Init(r, c.nType), c.ok);
        // The test drops its reference to the result before looking at the object, so the checks
        // below must not depend on the caller keeping the result alive.
        r->Release();
        EXPECT_EQ(Lines(), c.lines);
        EXPECT_EQ(obj_->GetCount(), c.count);
        EXPECT_STREQ(obj_->GetServerTime(), c.serverTime);
        // The count is one past the last valid index, so this must give null; with a count of 0 it
        // also covers index 0.
        EXPECT_EQ(obj_->GetRecord(obj_->GetCount()), nullptr);
        const QVP_QUERYORDER_REC& o = *obj_->GetOrderInfo();
        // True for a single row, the one with both a summary and a successful Init. Type 2 without
        // a summary takes the other branch and must leave the order record zeroed.
        if (c.ok && c.summary) {
            EXPECT_EQ(o.nF34, 7);
            EXPECT_EQ(o.nF33, 33);
            EXPECT_STREQ(o.szOID, "OID1");
            // Record 0 carries "5" in field 19, so a 0 here shows that the field was ignored and
            // not that it was absent.
            EXPECT_EQ(obj_->GetRecord(0)->nF19, 0);  // F19 is not read here
            EXPECT_STREQ(obj_->GetRecord(1)->szStockID, "2330.TWS");
        } else if (c.ok) {
            EXPECT_TRUE(AllZero(&o, sizeof o));
        }
    }
}

// /Result/Data/ServerTime is a child element; an attribute of that name is not read.
TEST_F(OrderMatchClass, ServerTimeIsTheChildElement) {
    // Both forms are supplied with different texts, so the value read back tells which one was
    // used. The record list is empty, which is a success with a count of 0 and no error line.
    ITSResult* r = Answer(2, 16, {}, 0, &kSummary, "<ServerTime>child</ServerTime>", " ServerTime='attribute'");
    EXPECT_TRUE(Init(r, 0));
    r->Release();
    EXPECT_STREQ(obj_->GetServerTime(), "child");
    EXPECT_EQ(obj_->GetCount(), 0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{kTrace1, kTrace2}));
}

// ---- the getters ----

class OrderMatchGetters : public qvreq::RequestTest {
protected:
    // The ServerTime attribute is a decoy: a getter that read it would return "attribute" and not
    // the time in the child element.
    std::string AnswerText(const Rec* summary, int code = 0) {
        return qvanswers::AnswerXml(kMatches, code, summary, "<ServerTime>20240105 093000</ServerTime>",
                                    " ServerTime='attribute'");
    }
    QVP_ACCOUNT_INFO account_ = qvreq::Account("U1", "T1");
};

QVP_QUERYOID_INFO ByOID(int market, const std::string& oid, int type) {
    QVP_QUERYOID_INFO q{};
    q.nMarket = market;
    SetText(q.szOID, oid);
    q.nQueryType = type;
    return q;
}

// The two extra values differ from each other and one is negative, so swapped parameters or a lost
// sign would show in the request text.
QVP_QUERYORDERNO_INFO ByOrderNo(int market, const std::string& stock, const std::string& no, int type) {
    QVP_QUERYORDERNO_INFO q{};
    q.nMarket = market;
    SetText(q.szStockID, stock);
    SetText(q.szOrderNo, no);
    q.nQueryType = type;
    q.nExt = 8;
    q.nExt2 = -9;
    return q;
}

// Compares the sent parameters with the exact text, which fixes their order, their count and how
// the query fields are converted.
TEST_F(OrderMatchGetters, RequestDocuments) {
    Scenario().SetAnswer(2, 16, AnswerText(&kSummary));
    Scenario().SetAnswer(2, 17, AnswerText(&kSummary));
    const std::string oid32(32, 'O');  // fills its field: cut there
    const struct {
        int market;
        const char* p0;
    } markets[] = {{9, "5"}, {4, "0"}, {3, "-1"}, {12, "7"}};
    // The OID getter translates the market before sending it: 9 goes out as 5, 4 as 0, 3 as -1 and
    // 12 as 7. The sent P0 is therefore not the caller's number.
    for (const auto& m : markets) {
        SCOPED_TRACE(m.market);
        QVP_QUERYOID_INFO q = ByOID(m.market, oid32, 2);
        ITSResultQueryOrderMatch* out = nullptr;
        ASSERT_EQ(QVPGet_QueryOrderMatch(ts_, &account_, &q, &out), 1);
        out->Release();
        EXPECT_EQ(SentParameters(), std::string("<Parameters Count='3' ExCount='0'><P0>") + m.p0 + "</P0><P1>" + oid32 +
                                        "</P1><P2>2</P2></Parameters>");
    }
    QVP_QUERYORDERNO_INFO q2 = ByOrderNo(1, "2330.TW", std::string(32, 'N'), 5);
    // Overwrites the whole field and leaves no terminating zero. The request must stop at the end
    // of the field, giving 20 characters, and not run on into the data behind it.
    memset(q2.szStockID, 'S', sizeof q2.szStockID);
    ITSResultQueryOrderMatch* out = nullptr;
    ASSERT_EQ(QVPGet_QueryOrderMatch2(ts_, &account_, &q2, &out), 1);
    out->Release();
    EXPECT_EQ(SentParameters(), "<Parameters Count='6' ExCount='0'><P0>1</P0><P1>" + std::string(20, 'S') + "</P1><P2>" +
                                    std::string(32, 'N') + "</P2><P3>5</P3><P4>8</P4><P5>-9</P5></Parameters>");
    q2 = ByOrderNo(2, "2330.TW", "N1", 5);
    ASSERT_EQ(QVPGet_QueryOrderMatch2(ts_, &account_, &q2, &out), 1);
    out->Release();
    EXPECT_NE(SentParameters().find("<P1>2330.TW</P1>"), std::string::npos);  // not converted
    const std::string xml = Scenario().LastRequest()->xml;
    // The full document once, to pin the parts the parameter checks leave out: the command pair
    // 2/17, the cache and delay attributes, and the account block with U1 and T1 from account_.
    EXPECT_EQ(xml,
              "<Request Cmd='2' SubCmd='17' UseCache='0' ExecDelayTime='0'><AccountsArray Count='1'><Account>"
              "<UID>U1</UID><TradeID>T1</TradeID><TradeKey></TradeKey><Password></Password><Creater></Creater>"
              "<Type>1</Type><CID></CID></Account></AccountsArray><Parameters Count='6' ExCount='0'><P0>2</P0>"
              "<P1>2330.TW</P1><P2>N1</P2><P3>5</P3><P4>8</P4><P5>-9</P5></Parameters></Request>");
}

TEST_F(OrderMatchGetters, OutcomesAndLines) {
    // Taken before the first call and compared after each case, so an object leaked on any of
    // these paths shows up as a higher count.
    const LONG locks = QvModuleLockCount();
    // The hr is zero although Init failed, because the failure comes from the BOOL that Init
    // returns and not from an HRESULT.
    const std::string initFail = "CResultQueryOrderMatch::Init() Fail.  hr=00000000 ";
    // A leading @ stands for the getter's name and # for the spelling in oldName; a line without a
    // mark comes from the class. With form 0, "@GetResult Fail." becomes
    // "8:QVPGet_QueryOrderMatch() GetResult Fail.".
    const struct {
        const char* what;
        std::string answer;
        int type;
        bool nullAccount;
        int got;
        std::vector<std::string> lines;  // level-8 lines
    } cases[] = {
        {"summary", AnswerText(&kSummary), 0, false, 1, {"CResultQueryOrderMatch::Init() ParseRecord fail. [1]"}},
        {"no summary, type 0", AnswerText(nullptr), 0, false, 0,
         {"CResultQueryOrderMatch::Init() ParseSummary fail", "@" + initFail}},
        {"no summary, type 1", AnswerText(nullptr), 1, false, 0,
         {"CResultQueryOrderMatch::Init() ParseSummary fail", "@" + initFail}},
        {"no summary, type 2", AnswerText(nullptr), 2, false, 1,
         {"CResultQueryOrderMatch::Init() ParseRecord fail. [1]"}},
        {"code 5", AnswerText(&kSummary, 5), 0, false, 0, {"@Error ResultCode=5"}},
        {"no answer", "not xml", 0, false, 0, {"@GetResult Fail."}},
        {"null account", AnswerText(&kSummary), 0, true, 0, {"#SetAccountInfo Fail.  hr=80070057 "}},
    };
    // Form 0 asks by OID and answers come from pair 2/16; form 1 asks by order number and uses
    // 2/17. Both must behave alike in these cases.
    for (int form = 0; form < 2; ++form) {
        const std::string name = form == 0 ? "QVPGet_QueryOrderMatch" : "QVPGet_QueryOrderMatch2";
        const std::string oldName = form == 0 ? "QVPGet_QueryOrderMath" : "QVPGet_QueryOrderMath2";
        for (const auto& c : cases) {
            SCOPED_TRACE(name + ": " + c.what);
            Scenario().SetAnswer(2, 16 + form, c.answer);
            QZLogClearCapture();
            QVP_QUERYOID_INFO q1 = ByOID(0, "OID1", c.type);
            QVP_QUERYORDERNO_INFO q2 = ByOrderNo(0, "2330", "N1", c.type);
            QVP_ACCOUNT_INFO* acc = c.nullAccount ? nullptr : &account_;
            // A marker value that is never dereferenced. On failure the getters must leave the
            // caller's pointer untouched, so it has to come back as 0x42.
            ITSResultQueryOrderMatch* out = reinterpret_cast<ITSResultQueryOrderMatch*>(0x42);
            EXPECT_EQ(form == 0 ? QVPGet_QueryOrderMatch(ts_, acc, &q1, &out) : QVPGet_QueryOrderMatch2(ts_, acc, &q2, &out),
                      c.got);
            std::vector<std::string> want;
            for (const std::string& l : c.lines)
                want.push_back("8:" + (l[0] == '@' ? name + "() " + l.substr(1)
                                                   : l[0] == '#' ? oldName + "() " + l.substr(1) : l));
            std::vector<std::string> errors;  // the getter's and the class's (the request writes its own)
            for (const std::string& l : Lines())
                if (l.rfind("8:QVPGet_", 0) == 0 || l.rfind("8:CResult", 0) == 0) errors.push_back(l);
            EXPECT_EQ(errors, want);
            if (c.got) {
                // The caller receives the sole reference, so the one Release below frees the
                // object and brings the lock count back.
                EXPECT_EQ(qvreq::RefCount(out), 1u);
                EXPECT_STREQ(out->GetServerTime(), "20240105 093000");
                EXPECT_EQ(out->GetCount(), 2);
                if (c.type == 2 && c.answer == AnswerText(nullptr)) {
                    EXPECT_TRUE(AllZero(out->GetOrderInfo(), sizeof(QVP_QUERYORDER_REC)));
                } else {
                    EXPECT_EQ(out->GetOrderInfo()->nF34, 7);
                }
                EXPECT_EQ(out->GetRecord(0)->nF19, 0);
                out->Release();
            } else {
                EXPECT_EQ(out, reinterpret_cast<ITSResultQueryOrderMatch*>(0x42));
            }
            EXPECT_EQ(QvModuleLockCount(), locks);
        }
    }
}

// A null system, query or out pointer gives 0 without a log line or a request. A null account is
// different: it is reported, as the case table above shows.
TEST_F(OrderMatchGetters, NullArgumentsSendNothing) {
    QVP_QUERYOID_INFO q1 = ByOID(0, "OID1", 0);
    QVP_QUERYORDERNO_INFO q2 = ByOrderNo(0, "2330", "N1", 0);
    ITSResultQueryOrderMatch* out = nullptr;
    EXPECT_EQ(QVPGet_QueryOrderMatch(nullptr, &account_, &q1, &out), 0);
    EXPECT_EQ(QVPGet_QueryOrderMatch(ts_, &account_, nullptr, &out), 0);
    EXPECT_EQ(QVPGet_QueryOrderMatch(ts_, &account_, &q1, nullptr), 0);
    EXPECT_EQ(QVPGet_QueryOrderMatch2(nullptr, &account_, &q2, &out), 0);
    EXPECT_EQ(QVPGet_QueryOrderMatch2(ts_, &account_, nullptr, &out), 0);
    EXPECT_EQ(QVPGet_QueryOrderMatch2(ts_, &account_, &q2, nullptr), 0);
    EXPECT_TRUE(Lines().empty()) << Joined();
    EXPECT_FALSE(Scenario().LastRequest().has_value());
}

}  // namespace
