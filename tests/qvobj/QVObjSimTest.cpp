// The trading-object simulator seen through CCQVApp and its control API.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstring>
#include <memory>

#include "RecordingSink.h"

using namespace QvSim;

namespace {

// Drives the simulated trading object through CCQVApp while the shared Scenario decides how
// systems, requests and single operations behave. A test usually sets up the Scenario, loads the
// app with the recording sink registered, makes its calls, and then compares return codes, stored
// results, captured requests and sink events. The Scenario is reached through a global accessor,
// so its state outlives any one app and the fixture resets it before and after a test. Completions
// may come inside the call, from another thread, on demand or not at all, so a test that expects
// another thread waits on the sink before reading its events.
std::string S(const CString& s) { return s.GetString(); }

class QvSimTest : public ::testing::Test {
protected:
    // After Reset the Scenario lists SIM01 and SIM02 again, which is why many tests can call SIM01
    // without adding it.
    void SetUp() override { QvSimScenario().Reset(); }
    void TearDown() override {
        // The app has to go before the sink it was given. Left to the destructor, members would
        // end in reverse order of declaration, so the sink would be destroyed first while the app
        // could still call it.
        app.reset();
        QvSimScenario().Reset();
    }
    // A loaded CCQVApp with the sink registered.
    CCQVApp& Start() {
        // The checks below are EXPECT, not ASSERT: a failing ASSERT does a plain return, which
        // does not compile in a function that returns a value.
        app = std::make_unique<CCQVApp>();
        EXPECT_EQ(S_OK, app->Load());
        EXPECT_EQ(S_OK, app->AddNotifyInProc(&sink, &sinkCookie));
        return *app;
    }
    // Only fills in a description. The caller changes the fields it cares about and passes the
    // copy to AddTradingSystem; until then the simulator does not know the system. For "D" the
    // name becomes "D name" and the configuration <Config Name='D'/>.
    TradingSystem Ts(const std::string& id, InitMode mode = InitMode::Ready) {
        TradingSystem ts;
        ts.id = id;
        ts.name = id + " name";
        ts.init = mode;
        ts.configXml = "<Config Name='" + id + "'/>";
        ts.serverInfo = "a/b";
        return ts;
    }
    std::unique_ptr<CCQVApp> app;
    RecordingSink sink;
    DWORD sinkCookie = 0;
};

// The literal is too large for a signed 32-bit HRESULT, hence the cast. It differs from the
// E_INVALIDARG given for an unknown system, so StartModes can tell a configured result from a
// refusal.
constexpr HRESULT E_ACCESSDENIED_TEST = (HRESULT)0x80070005;
// The pair 2/3 is the key under which the tests register answers and responders. Changing it here
// without changing them would make the requests miss their configured answer.
const char kReq[] = "<Request Cmd='2' SubCmd='3' UseCache='0' ExecDelayTime='0'></Request>";

TEST_F(QvSimTest, DefaultScenarioListsTwoSystemsOneReadyOneLater) {
    CCQVApp& a = Start();
    LONG n = 0;
    ASSERT_EQ(S_OK, a.GetTSCount(&n));
    ASSERT_EQ(2, n);
    CString id, name;
    ASSERT_EQ(S_OK, a.GetTSID(0, id));
    ASSERT_EQ(S_OK, a.GetTSName(0, name));
    EXPECT_EQ("SIM01", S(id));
    EXPECT_FALSE(name.IsEmpty());
    ASSERT_EQ(S_OK, a.GetTSID(1, id));
    EXPECT_EQ("SIM02", S(id));
    // The first index past the end: with two systems, 0 and 1 are valid and 2 is refused.
    EXPECT_EQ(E_INVALIDARG, a.GetTSID(2, id));

    // Neither outcome writes -1, so reading 1 or 0 afterwards proves that tsInit set the flag.
    int done = -1;
    EXPECT_EQ(S_OK, a.tsInit("SIM01", 11, &done));
    EXPECT_EQ(1, done);
    // S_OK with done at 0 means accepted but not finished. The completion follows under cookie 12,
    // while SIM01 was ready at once and its cookie 11 causes no OnCallDone.
    EXPECT_EQ(S_OK, a.tsInit("SIM02", 12, &done));
    EXPECT_EQ(0, done);
    ASSERT_TRUE(sink.WaitEvents(1));
    EXPECT_EQ(std::vector<DWORD>{12}, sink.DoneCookies());
    // The completion runs on a thread other than the caller's, which is why the test waits for the
    // event first.
    EXPECT_NE(std::this_thread::get_id(), sink.Events()[0].thread);
    CString answer;
    // The result stays stored under the cookie after the completion, until tsReleaseResult gives
    // it up.
    EXPECT_EQ(S_OK, a.tsGetResult(12, answer));
    EXPECT_EQ(S_OK, a.tsReleaseResult(12));

    // Both have configuration and server information; login has an answer.
    CString cfg, info;
    for (const char* ts : {"SIM01", "SIM02"}) {
        EXPECT_EQ(S_OK, a.tsGetConfig(ts, cfg));
        // Find returns a position or -1. Comparing with 0 demands that the text starts with the
        // tag, while the slash below may stand anywhere.
        EXPECT_EQ(0, cfg.Find("<Config"));
        EXPECT_EQ(S_OK, a.tsGetServerInfo(ts, info));
        EXPECT_GE(info.Find('/'), 0);
    }
    EXPECT_EQ(S_OK, a.tsGetData("SIM01", "<Request Cmd='1' SubCmd='3' UseCache='0' ExecDelayTime='0'></Request>",
                                answer));
    EXPECT_GE(answer.Find("<Trade UID="), 0);
    EXPECT_EQ(0, answer.Find("<Result Code='0'>"));
}

// The demo relies on the default documents: each must parse and carry what
// its reader selects first.
TEST_F(QvSimTest, DefaultDocumentsAreWellFormed) {
    CCQVApp& a = Start();
    // Pair 1/3 is repeated with different paths so that a failure names the part that is missing,
    // instead of one long path failing as a whole.
    struct {
        int cmd, sub;
        const char* mustSelect;
    } answers[] = {
        {1, 1, "/Result[@Code='0']/Data/ServerTime"},
        {1, 3, "/Result/Data/Info/Data[@Code='0']/Trade[@UID]/Account[@Type and @ID]/MsgServer[@IP and @Port]"},
        {1, 3, "/Result/Data/Info/Data/Trade/TDate/Group[@Type='TSE']/Service[@Type='S' and @TT='0']/TimeNext"},
        {1, 3, "/Result/Data/Info/Data/Trade/CA[@Type='1']/CAID"},
        {1, 3, "/Result/Data/Info/Data/HelpSite/App[@ID and @Help]"},
        {1, 6, "/Result/Data/Info/Data/Trade/Account/PortalServer/HKStockServerForTrade"},
        {1, 4, "/Result[@Code='0']"},
        {1, 7, "/Result[@Code='0']"},
        {2, 1, "/Result/Data/Records/Record[@F5='1']"},
        {2, 2, "/Result/Data/Records/Record[@F5='1']"},
        {3, 1, "/Result[@Code='0']/Data/Records"},
    };
    for (auto& c : answers) {
        SCOPED_TRACE(testing::Message() << c.cmd << "," << c.sub << " " << c.mustSelect);
        // With one-digit numbers the request is 69 characters long, so it fits with its
        // terminator. snprintf would cut a longer one rather than overrun the buffer.
        char req[128];
        snprintf(req, sizeof req, "<Request Cmd='%d' SubCmd='%d' UseCache='0' ExecDelayTime='0'></Request>", c.cmd,
                 c.sub);
        CString ans;
        ASSERT_EQ(S_OK, a.tsGetData("SIM01", req, ans));
        pugi::xml_document doc;
        // ASSERT, because a query on a document that did not parse would tell nothing more.
        ASSERT_TRUE(doc.load_string(ans.GetString()));
        EXPECT_TRUE(doc.select_node(c.mustSelect));
    }
    pugi::xml_document login;
    CString ans;
    // This short form carries only the command pair, which is enough to pick the login answer.
    ASSERT_EQ(S_OK, a.tsGetData("SIM01", "<Request Cmd='1' SubCmd='3'/>", ans));
    ASSERT_TRUE(login.load_string(ans.GetString()));
    // A stamp such as 20260105-093000 has 8 digits, a hyphen and 6 digits, 15 characters in all.
    // If the node is missing, pugixml yields an empty text, so the check fails with length 0
    // instead of crashing.
    EXPECT_EQ(15u, strlen(login.select_node("/Result/Data/Info/Data/ServerTime").node().child_value()));

    for (const char* ts : {"SIM01", "SIM02"}) {
        SCOPED_TRACE(ts);
        CString cfg, info;
        ASSERT_EQ(S_OK, a.tsGetConfig(ts, cfg));
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(cfg.GetString()));
        EXPECT_TRUE(doc.select_node("/Config[@Name]/Broker[@ID and @Name]/Branch[@Type]"));
        EXPECT_TRUE(doc.select_node("/Config/TSInitData"));
        ASSERT_EQ(S_OK, a.tsGetServerInfo(ts, info));
        // Stricter than a mere search: the slash must have at least one character before it.
        EXPECT_GT(info.Find('/'), 0);
    }
}

TEST_F(QvSimTest, ListFailuresAndLongTexts) {
    Scenario& sc = QvSimScenario();
    // Without this, SIM01 and SIM02 would stay at the front of the list and A, B and C would not
    // have the indices 0, 1 and 2 used below.
    sc.ClearTradingSystems();
    TradingSystem a = Ts("A"), b = Ts(std::string(40, 'B')), c = Ts("C");
    // The lengths of B's 40-character id and 300-character name are compared after the calls, so a
    // text cut to a shorter buffer would be noticed.
    b.name = std::string(300, 'n');
    a.idResult = E_FAIL;
    c.nameResult = E_OUTOFMEMORY;
    sc.AddTradingSystem(a);
    sc.AddTradingSystem(b);
    sc.AddTradingSystem(c);
    CCQVApp& app = Start();
    // The preset text shows what a failed call does to its output: nothing. GetTSName on the same
    // system still succeeds, because idResult concerns the id alone.
    CString id("unchanged"), name("unchanged");
    EXPECT_EQ(E_FAIL, app.GetTSID(0, id));
    EXPECT_EQ("unchanged", S(id));
    EXPECT_EQ(S_OK, app.GetTSName(0, name));
    EXPECT_EQ(S_OK, app.GetTSID(1, id));
    EXPECT_EQ(40, id.GetLength());
    EXPECT_EQ(S_OK, app.GetTSName(1, name));
    EXPECT_EQ(300, name.GetLength());
    EXPECT_EQ(E_OUTOFMEMORY, app.GetTSName(2, name));

    LONG n = 0;
    // The last argument limits the failure to that many calls. With 1, the first GetTSCount fails
    // and the second already returns the true count of 3.
    sc.SetFailure(Op::GetTSCount, E_UNEXPECTED, 1);
    EXPECT_EQ(E_UNEXPECTED, app.GetTSCount(&n));
    EXPECT_EQ(S_OK, app.GetTSCount(&n));
    EXPECT_EQ(3, n);
    // Changes the reported number, not the list. Index 4 lies below the reported 5 but past the
    // three real systems, so GetTSID refuses it.
    sc.SetReportedTSCount(5);
    EXPECT_EQ(S_OK, app.GetTSCount(&n));
    EXPECT_EQ(5, n);
    EXPECT_EQ(E_INVALIDARG, app.GetTSID(4, id));
    sc.SetFailure(Op::GetTSID, E_ABORT);  // every call until cleared
    EXPECT_EQ(E_ABORT, app.GetTSID(1, id));
    EXPECT_EQ(E_ABORT, app.GetTSID(1, id));
    sc.ClearFailure(Op::GetTSID);
    EXPECT_EQ(S_OK, app.GetTSID(1, id));
}

TEST_F(QvSimTest, ConstructionAndLoadFailures) {
    Scenario& sc = QvSimScenario();
    // The counter is compared with its earlier value, so apps constructed before this point do not
    // matter. It also counts a constructor that throws, while LiveCount and LiveApp show that no
    // object was left behind.
    int before = sc.ConstructedCount();
    sc.SetConstructorThrows(true);
    EXPECT_ANY_THROW({ CCQVApp a; });
    EXPECT_EQ(before + 1, sc.ConstructedCount());
    EXPECT_EQ(0, sc.LiveCount());
    EXPECT_EQ(nullptr, LiveApp());
    // Has to be switched off before the next app is constructed, since that one is not wrapped in
    // a check for exceptions.
    sc.SetConstructorThrows(false);

    sc.SetFailure(Op::Load, E_FAIL, 1);
    // A local app instead of the fixture's. It is destroyed when the test body ends, before
    // TearDown resets the Scenario.
    CCQVApp a;
    EXPECT_EQ(&*a.Sim(), LiveApp());
    // A failed Load does not spoil the object: it stays alive but not loaded, and the same app can
    // be loaded again.
    EXPECT_EQ(E_FAIL, a.Load());
    EXPECT_FALSE(a.Sim()->Loaded());
    EXPECT_EQ(S_OK, a.Load());
    EXPECT_TRUE(a.Sim()->Loaded());
}

TEST_F(QvSimTest, NothingReachesAnUnregisteredSink) {
    // Built by hand because Start() would register the sink, and this test needs an app without
    // one.
    app = std::make_unique<CCQVApp>();
    App& sim = *app->Sim();
    int delivered = -1;
    // S_FALSE is a success code, so a check for failure alone would not notice that nobody was
    // told. The delivered count of 0 and the dropped count of 1 show it.
    EXPECT_EQ(S_FALSE, sim.Push(Notification::QVMSignal(), On::Caller, &delivered));
    EXPECT_EQ(0, delivered);
    EXPECT_EQ(1, sim.DroppedNotifications());

    EXPECT_EQ(E_POINTER, app->AddNotifyInProc(nullptr, &sinkCookie));
    ASSERT_EQ(S_OK, app->AddNotifyInProc(&sink, &sinkCookie));
    // A registration cookie is never 0 here, so it can't be confused with the initial value of
    // sinkCookie.
    EXPECT_NE(0u, sinkCookie);
    EXPECT_EQ(S_OK, sim.Push(Notification::QVMSignal(), On::Caller, &delivered));
    EXPECT_EQ(1, delivered);
    EXPECT_EQ(S_OK, app->RemoveNotifyInProc(sinkCookie));
    // The first removal uses up the cookie, so a second one is an invalid argument and not a
    // harmless repeat.
    EXPECT_EQ(E_INVALIDARG, app->RemoveNotifyInProc(sinkCookie));
    EXPECT_EQ(0, sim.RegisteredSinkCount());

    // Calls completing after the removal go nowhere.
    QvSimScenario().SetAnswer(2, 3, "<Result Code='0'/>", Completion::Inline);
    // The call succeeds although nobody listens. Its inline completion finds no sink and raises
    // the dropped count from 1 to 2, while the one recorded event is still the earlier signal.
    EXPECT_EQ(S_OK, app->tsCall("SIM01", kReq, 5));
    EXPECT_EQ(1u, sink.Events().size());
    EXPECT_EQ(2, sim.DroppedNotifications());
}

TEST_F(QvSimTest, StartModes) {
    // Three systems cover the ways a start can go when the system is not ready: finished by hand,
    // finished inside tsInit, and refused.
    Scenario& sc = QvSimScenario();
    TradingSystem demand = Ts("D", InitMode::Later);
    demand.initCompletion = Completion::OnDemand;
    demand.initAnswer = "<Result Code='0'><Data/></Result>";
    TradingSystem inl = Ts("I", InitMode::Later);
    inl.initCompletion = Completion::Inline;
    TradingSystem fail = Ts("F", InitMode::Fail);
    fail.initResult = E_ACCESSDENIED_TEST;
    sc.AddTradingSystem(demand);
    sc.AddTradingSystem(inl);
    sc.AddTradingSystem(fail);
    CCQVApp& a = Start();

    int done = -1;
    EXPECT_EQ(S_OK, a.tsInit("D", 21, &done));
    EXPECT_EQ(0, done);
    EXPECT_EQ(std::vector<DWORD>{21}, a.Sim()->PendingCookies());
    CString ans;
    // A pending cookie gives E_FAIL. An unknown, released or cancelled one gives E_INVALIDARG in
    // other tests, so the two cases can be told apart.
    EXPECT_EQ(E_FAIL, a.tsGetResult(21, ans));  // not finished yet
    EXPECT_TRUE(sink.Events().empty());
    // By default Complete calls the sink on the calling thread, so the event is there on return
    // and no wait is needed.
    EXPECT_TRUE(a.Sim()->Complete(21));
    EXPECT_EQ(std::vector<DWORD>{21}, sink.DoneCookies());
    EXPECT_EQ(std::this_thread::get_id(), sink.Events()[0].thread);
    // A call completes once; the second attempt finds nothing pending and reports false.
    EXPECT_FALSE(a.Sim()->Complete(21));
    EXPECT_EQ(S_OK, a.tsGetResult(21, ans));
    EXPECT_EQ("<Result Code='0'><Data/></Result>", S(ans));

    done = -1;
    EXPECT_EQ(S_OK, a.tsInit("I", 22, &done));
    // done is 0 even though the sink already has cookie 22 by now. A caller must be ready for the
    // completion to arrive before tsInit returns.
    EXPECT_EQ(0, done);
    EXPECT_EQ((std::vector<DWORD>{21, 22}), sink.DoneCookies());

    EXPECT_EQ(E_ACCESSDENIED_TEST, a.tsInit("F", 23, &done));
    EXPECT_EQ(E_INVALIDARG, a.tsInit("nope", 24, &done));
    std::vector<InitCall> inits = sc.Inits();
    // The log holds all four attempts in call order, including the failed one and the unknown id.
    // Index 2 is therefore the third call, for F.
    ASSERT_EQ(4u, inits.size());
    EXPECT_EQ("F", inits[2].tsID);
    EXPECT_EQ(23u, inits[2].cookie);
    EXPECT_EQ(E_ACCESSDENIED_TEST, inits[2].result);
}

struct CompletionCase {
    Completion completion;
    // True when the sink must already hold the event at the moment tsCall returns.
    bool doneInsideCall;
    // Whether OnCallDone comes from a thread other than the caller's. The Never case returns
    // before this is compared.
    bool otherThread;
};

// The enum value is used as an index, so the names must stay in the order of the enumerators, and
// a new enumerator needs a new name or the read goes past the array.
std::string CompletionName(const ::testing::TestParamInfo<CompletionCase>& i) {
    static const char* const names[] = {"Inline", "Worker", "OnDemand", "Never"};
    return names[(int)i.param.completion];
}

class QvSimCompletion : public QvSimTest, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(QvSimCompletion, CallCompletesAsConfigured) {
    const CompletionCase& c = GetParam();
    // The delay of 20 ms gives tsCall time to return before a Worker completes, which the check
    // for zero events right after the call depends on.
    QvSimScenario().SetAnswer(2, 3, "<Result Code='0'>x</Result>", c.completion, 20);
    CCQVApp& a = Start();
    ASSERT_EQ(S_OK, a.tsCall("SIM01", kReq, 7));
    EXPECT_EQ(c.doneInsideCall ? 1u : 0u, sink.Events().size());
    if (c.completion == Completion::Worker) {
        ASSERT_TRUE(sink.WaitEvents(1));
    }
    if (c.completion == Completion::OnDemand) {
        EXPECT_EQ(std::vector<DWORD>{7}, a.Sim()->PendingCookies());
        // Asking for a new thread makes the completion asynchronous, so unlike in StartModes a
        // wait has to follow.
        EXPECT_TRUE(a.Sim()->Complete(7, On::NewThread));
        ASSERT_TRUE(sink.WaitEvents(1));
    }
    if (c.completion == Completion::Never) {
        // Waits 100 ms for an event that must not come. Cancelling then empties the pending list,
        // and the case ends here because there is no event or result to examine.
        EXPECT_FALSE(sink.WaitEvents(1, 100));
        EXPECT_EQ(S_OK, a.tsCancelCall(7));
        EXPECT_TRUE(a.Sim()->PendingCookies().empty());
        return;
    }
    // ASSERT guards the next check, which reads the first event without testing that there is one.
    ASSERT_EQ(std::vector<DWORD>{7}, sink.DoneCookies());
    EXPECT_EQ(c.otherThread, sink.Events()[0].thread != std::this_thread::get_id());
    CString ans;
    EXPECT_EQ(S_OK, a.tsGetResult(7, ans));
    EXPECT_EQ("<Result Code='0'>x</Result>", S(ans));
    EXPECT_EQ(S_OK, a.tsReleaseResult(7));
    // Releasing forgets the cookie, so reading the result and releasing it a second time are both
    // refused.
    EXPECT_EQ(E_INVALIDARG, a.tsGetResult(7, ans));
    EXPECT_EQ(E_INVALIDARG, a.tsReleaseResult(7));
}

// The last argument turns the cases into readable test names ending in Inline, Worker and so on.
// Worker and OnDemand expect the same flags but reach them by different branches of the body.
INSTANTIATE_TEST_SUITE_P(Modes, QvSimCompletion,
                         ::testing::Values(CompletionCase{Completion::Inline, true, false},
                                           CompletionCase{Completion::Worker, false, true},
                                           CompletionCase{Completion::OnDemand, false, true},
                                           CompletionCase{Completion::Never, false, false}),
                         CompletionName);

TEST_F(QvSimTest, RequestsAreCapturedAndAnswersComputed) {
    Responder r;
    r.completion = Completion::Inline;
    // The answer is computed from the captured request, so one responder serves both systems:
    // asked through SIM02, it echoes SIM02.
    r.compute = [](const CapturedRequest& q) { return "<Result Code='0'><Echo>" + q.tsID + "</Echo></Result>"; };
    QvSimScenario().SetResponder(2, 3, r);
    CCQVApp& a = Start();
    // Uses double quotes and another pair, 2/5, so its entry can be told from those of kReq and
    // attribute reading is tried with both kinds of quotes.
    const char* noWait = "<Request Cmd=\"2\" SubCmd=\"5\"/>";
    ASSERT_EQ(S_OK, a.tsCall("SIM01", kReq, 31));
    ASSERT_EQ(S_OK, a.tsCallNoWait("SIM02", noWait));
    CString ans;
    ASSERT_EQ(S_OK, a.tsGetData("SIM02", kReq, ans));
    EXPECT_EQ("<Result Code='0'><Echo>SIM02</Echo></Result>", S(ans));
    EXPECT_EQ(1u, sink.Events().size());  // tsCallNoWait and tsGetData have no completion
    EXPECT_EQ(E_INVALIDARG, a.tsCall("unknown", kReq, 32));

    std::vector<CapturedRequest> q = QvSimScenario().Requests();
    // One list serves all ways of sending, in call order. The call to the unknown system is in it
    // too, as the fourth entry, with its refusal as the result.
    ASSERT_EQ(4u, q.size());
    EXPECT_EQ(CapturedRequest::Call, q[0].kind);
    EXPECT_EQ("SIM01", q[0].tsID);
    EXPECT_EQ(kReq, q[0].xml);
    EXPECT_EQ(2, q[0].cmd);
    EXPECT_EQ(3, q[0].subCmd);
    EXPECT_EQ(31u, q[0].cookie);
    EXPECT_EQ(CapturedRequest::CallNoWait, q[1].kind);
    EXPECT_EQ(5, q[1].subCmd);
    EXPECT_EQ(CapturedRequest::GetData, q[2].kind);
    EXPECT_EQ("SIM02", q[2].tsID);
    EXPECT_EQ(E_INVALIDARG, q[3].result);
    QvSimScenario().ClearRequests();
    // LastRequest yields an empty optional when nothing was captured, so it must be tested before
    // use.
    EXPECT_FALSE(QvSimScenario().LastRequest().has_value());
}

TEST_F(QvSimTest, FailingResponderAndInjectedFailures) {
    Scenario& sc = QvSimScenario();
    Responder bad;
    // A failing callResult takes precedence over the inline completion: no event is sent, no
    // cookie stays pending, and tsGetData leaves its output as it was.
    bad.callResult = E_FAIL;
    bad.completion = Completion::Inline;
    sc.SetResponder(2, 3, bad);
    CCQVApp& a = Start();
    CString ans("kept");
    EXPECT_EQ(E_FAIL, a.tsCall("SIM01", kReq, 41));
    EXPECT_EQ(E_FAIL, a.tsGetData("SIM01", kReq, ans));
    EXPECT_EQ("kept", S(ans));
    EXPECT_EQ(E_FAIL, a.tsCallNoWait("SIM01", kReq));
    EXPECT_TRUE(sink.Events().empty());
    EXPECT_TRUE(a.Sim()->PendingCookies().empty());

    sc.SetAnswer(2, 3, "<Result Code='0'/>", Completion::Inline);
    // The injected failure does not use up the cookie, which is why the next call with 42
    // succeeds.
    sc.SetFailure(Op::tsCall, E_OUTOFMEMORY, 1);
    EXPECT_EQ(E_OUTOFMEMORY, a.tsCall("SIM01", kReq, 42));
    ASSERT_EQ(S_OK, a.tsCall("SIM01", kReq, 42));
    EXPECT_EQ(E_INVALIDARG, a.tsCall("SIM01", kReq, 42));  // that cookie still holds a result

    // A failed read leaves the stored result in place, so a second read gets it. The release below
    // behaves the same way.
    sc.SetFailure(Op::tsGetResult, E_FAIL, 1);
    EXPECT_EQ(E_FAIL, a.tsGetResult(42, ans));
    EXPECT_EQ("kept", S(ans));
    EXPECT_EQ(S_OK, a.tsGetResult(42, ans));
    sc.SetFailure(Op::tsReleaseResult, E_FAIL, 1);
    EXPECT_EQ(E_FAIL, a.tsReleaseResult(42));
    EXPECT_EQ(S_OK, a.tsReleaseResult(42));
    sc.SetFailure(Op::tsCancelCall, E_FAIL, 1);
    EXPECT_EQ(E_FAIL, a.tsCancelCall(42));
    // The injected failure is spent, so this is the simulator's own answer for a cookie whose
    // result was already released.
    EXPECT_EQ(E_INVALIDARG, a.tsCancelCall(42));
}

TEST_F(QvSimTest, CancelledCallGetsNoCompletion) {
    // The 60 ms delay keeps both calls pending long enough for the cancel to come before either
    // completion.
    QvSimScenario().SetAnswer(2, 3, "<Result Code='0'/>", Completion::Worker, 60);
    CCQVApp& a = Start();
    ASSERT_EQ(S_OK, a.tsCall("SIM01", kReq, 51));
    ASSERT_EQ(S_OK, a.tsCall("SIM01", kReq, 52));
    EXPECT_EQ(S_OK, a.tsCancelCall(51));
    ASSERT_TRUE(sink.WaitEvents(1));
    // One event is not proof enough, since a completion of cookie 51 could still be on its way.
    // Waiting until the simulator is idle makes the list below final.
    EXPECT_TRUE(a.Sim()->WaitIdle());
    EXPECT_EQ(std::vector<DWORD>{52}, sink.DoneCookies());
    CString ans;
    EXPECT_EQ(E_INVALIDARG, a.tsGetResult(51, ans));
    EXPECT_FALSE(a.Sim()->Complete(51));
}

TEST_F(QvSimTest, ConfigAndServerInfoPerSystem) {
    Scenario& sc = QvSimScenario();
    TradingSystem t = Ts("X");
    // The failure is bound to the configuration of this system; its server information is still
    // delivered.
    t.configResult = E_FAIL;
    t.serverInfo = "one/two";
    sc.AddTradingSystem(t);
    CCQVApp& a = Start();
    CString cfg("kept"), info;
    EXPECT_EQ(E_FAIL, a.tsGetConfig("X", cfg));
    EXPECT_EQ("kept", S(cfg));
    EXPECT_EQ(S_OK, a.tsGetServerInfo("X", info));
    EXPECT_EQ("one/two", S(info));
    EXPECT_EQ(E_INVALIDARG, a.tsGetConfig("missing", cfg));
    sc.SetFailure(Op::tsGetServerInfo, E_ABORT, 1);
    EXPECT_EQ(E_ABORT, a.tsGetServerInfo("X", info));
}

TEST_F(QvSimTest, PassThroughStore) {
    Scenario& sc = QvSimScenario();
    // Texts placed in the store before the app exists are what the quota and warning calls return
    // later. The same store is read back below to see what the calls wrote.
    TsStore preset;
    preset.quota[0] = "q0";
    preset.quota[1] = "q1";
    preset.quota[2] = "q2";
    preset.warn[0] = "w0";
    preset.warn[1] = "w1";
    sc.SetStore("SIM01", preset);
    CCQVApp& a = Start();

    LONG st = 0;
    EXPECT_EQ(S_OK, a.tsSetState("SIM01", 3));
    EXPECT_EQ(S_OK, a.tsGetState("SIM01", &st));
    EXPECT_EQ(3, st);
    EXPECT_EQ(E_POINTER, a.tsGetState("SIM01", nullptr));

    LoginInfo li{};
    // Without a stored login the read fails instead of returning an empty record.
    EXPECT_EQ(E_FAIL, a.tsGetLoginInfo("SIM01", &li));
    li.nType = 2;
    strcpy(li.szUID, "U1");
    EXPECT_EQ(S_OK, a.tsSetLoginInfo("SIM01", &li));
    LoginInfo back{};
    EXPECT_EQ(S_OK, a.tsGetLoginInfo("SIM01", &back));
    // Compares the whole record byte by byte. Starting from an initialised struct gives the unused
    // tails of its text fields a defined value.
    EXPECT_EQ(0, memcmp(&li, &back, sizeof li));

    AccInfo acc{};
    strcpy(acc.szID, "A1");
    EXPECT_EQ(S_OK, a.tsAddAccount("SIM01", &acc));
    strcpy(acc.szID, "A2");
    EXPECT_EQ(S_OK, a.tsAddAccount2("SIM01", &acc));
    LONG n = 0;
    EXPECT_EQ(S_OK, a.tsGetAccCount("SIM01", &n));
    EXPECT_EQ(2, n);
    AccInfo got{};
    EXPECT_EQ(S_OK, a.tsGetAccount("SIM01", 1, &got));
    EXPECT_STREQ("A2", got.szID);
    EXPECT_EQ(E_INVALIDARG, a.tsGetAccount("SIM01", 2, &got));
    // Both ways of adding fill the same list, and accountAddedBy remembers which was used: 1 for
    // tsAddAccount, 2 for tsAddAccount2.
    EXPECT_EQ((std::vector<int>{1, 2}), sc.Store("SIM01").accountAddedBy);
    EXPECT_EQ(S_OK, a.tsClearAccount("SIM01"));
    EXPECT_EQ(S_OK, a.tsGetAccCount("SIM01", &n));
    EXPECT_EQ(0, n);

    CAInfo ca{};
    ca.nType = 1;
    strcpy(ca.szCAID, "K1");
    EXPECT_EQ(S_OK, a.tsAddCA("SIM01", &ca));
    CAInfo out{};
    // The number is matched against nType and is not an index: the single entry was added with
    // type 1, so asking for 2 fails.
    EXPECT_EQ(S_OK, a.tsGetCA("SIM01", 1, &out));
    EXPECT_STREQ("K1", out.szCAID);
    EXPECT_EQ(E_FAIL, a.tsGetCA("SIM01", 2, &out));
    EXPECT_EQ(S_OK, a.tsGetCA("SIM01", 1, &out, "K1"));
    // With a key given, type and szCAID must both match. The key is recorded even when the search
    // fails, as the next line shows.
    EXPECT_EQ(E_FAIL, a.tsGetCA("SIM01", 1, &out, "K2"));
    EXPECT_EQ("K2", sc.Store("SIM01").lastCAKey);

    CString t1, t2, t3;
    EXPECT_EQ(S_OK, a.tsGetSingleStockQuota("SIM01", t1, t2, t3));
    EXPECT_EQ("q0", S(t1));
    EXPECT_EQ("q2", S(t3));
    EXPECT_EQ(S_OK, a.tsGetSingleStockWarn("SIM01", t1, t2));
    EXPECT_EQ("w1", S(t2));

    sc.SetFailure(Op::tsSetState, E_FAIL, 1);
    EXPECT_EQ(E_FAIL, a.tsSetState("SIM01", 9));
    // The injected failure strikes before anything is stored, so the state is still 3 and not 9.
    EXPECT_EQ(3, sc.Store("SIM01").state);

    // The null argument is for hkStockServer and is recorded as an empty text, which the checks
    // below rely on.
    a.tsSetMultiServer("SIM01", "A1", "1.2.3.4;5.6.7.8", "80;81", "s", "st", nullptr, "ht");
    std::vector<MultiServerCall> ms = sc.MultiServerCalls();
    ASSERT_EQ(1u, ms.size());
    EXPECT_EQ("SIM01", ms[0].tsID);
    EXPECT_EQ("A1", ms[0].accountID);
    EXPECT_EQ("1.2.3.4;5.6.7.8", ms[0].msgServerIP);
    EXPECT_EQ("80;81", ms[0].msgServerPort);
    EXPECT_EQ("", ms[0].hkStockServer);
    EXPECT_EQ("ht", ms[0].hkStockServerForTrade);
}

TEST_F(QvSimTest, EveryNotificationReachesTheSinkWithItsArguments) {
    CCQVApp& a = Start();
    // Only the value of the handle is passed along and compared, so no real window is needed.
    HWND w = reinterpret_cast<HWND>(0x1234);
    // Each expected event lists texts and integers separately, in parameter order. HostRecord6
    // mixes them, yet gives the texts a to e and the integers 1, 2, 3. Parts left out keep the
    // defaults of SinkEvent.
    struct Case {
        Notification n;
        SinkEvent want;
    } cases[] = {
        {Notification::CallDone(9), {"OnCallDone", {}, {}, 9}},
        {Notification::HostRecord1("a", 1, "b", "c"), {"OnHostRecord1", {"a", "b", "c"}, {1}}},
        {Notification::HostRecord3("a", 1, "b"), {"OnHostRecord3", {"a", "b"}, {1}}},
        {Notification::HostRecord0("a", 1, "b", 2, 3), {"OnHostRecord0", {"a", "b"}, {1, 2, 3}}},
        {Notification::HostRecord2("a", 1, "b", 2, 3, 4, 5), {"OnHostRecord2", {"a", "b"}, {1, 2, 3, 4, 5}}},
        {Notification::HostRecord4("a", 1, "b", "0,1", "x,y", 2), {"OnHostRecord4", {"a", "b", "0,1", "x,y"}, {1, 2}}},
        {Notification::HostRecord5("a", 1, "b", 2, "c", "d", "e", 3, 4, 5),
         {"OnHostRecord5", {"a", "b", "c", "d", "e"}, {1, 2, 3, 4, 5}}},
        {Notification::HostRecord6("a", 1, "b", 2, "c", "d", 3, "e"),
         {"OnHostRecord6", {"a", "b", "c", "d", "e"}, {1, 2, 3}}},
        {Notification::QVMRecord0("a", "b", 1, 2), {"OnQVMRecord0", {"a", "b"}, {1, 2}}},
        {Notification::QVMRecord1("a", "b", 1), {"OnQVMRecord1", {"a", "b"}, {1}}},
        {Notification::QVMRecord4("a", "b", 1), {"OnQVMRecord4", {"a", "b"}, {1}}},
        {Notification::QVMSignal(), {"OnQVMSignal", {}, {}}},
        {Notification::QVMRecord5("a", "b", "c"), {"OnQVMRecord5", {"a", "b", "c"}, {}}},
        {Notification::QVMRecord8("a", "b", "c"), {"OnQVMRecord8", {"a", "b", "c"}, {}}},
        {Notification::DynamicData("text", 4, 5), {"OnDynamicData", {"text"}, {4, 5}}},
        {Notification::SetQVMWindow(w), {"SetQVMWindow", {}, {}, 0, w}},
        {Notification::QVMRecord9("a", "b", "c", 1), {"OnQVMRecord9", {"a", "b", "c"}, {1}}},
    };
    for (const Case& c : cases) EXPECT_EQ(S_OK, a.Sim()->Push(c.n));
    EXPECT_EQ(S_FALSE, a.Sim()->Push(Notification::SetQVMWindow(nullptr)));  // the sink's own result
    std::vector<SinkEvent> ev = sink.Events();
    // The extra event is the null window pushed last. Pushes run on this thread one after another,
    // so event i belongs to case i.
    ASSERT_EQ(std::size(cases) + 1, ev.size());
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].want.op);
        EXPECT_EQ(cases[i].want.op, ev[i].op);
        EXPECT_EQ(cases[i].want.texts, ev[i].texts);
        EXPECT_EQ(cases[i].want.ints, ev[i].ints);
        EXPECT_EQ(cases[i].want.cookie, ev[i].cookie);
        EXPECT_EQ(cases[i].want.hwnd, ev[i].hwnd);
        EXPECT_EQ(std::this_thread::get_id(), ev[i].thread);
    }
}

TEST_F(QvSimTest, PushesFromANewThreadKeepTheirOrder) {
    CCQVApp& a = Start();
    // The batch shares one thread and keeps its order. The signal pushed next has a thread of its
    // own and may land anywhere among the batch, so it is filtered out before the order is
    // checked.
    a.Sim()->PushAll({Notification::QVMRecord1("a", "b", 1), Notification::QVMRecord1("a", "b", 2),
                      Notification::DynamicData("d")});
    a.Sim()->Push(Notification::QVMSignal(), On::NewThread);
    ASSERT_TRUE(a.Sim()->WaitIdle());
    std::vector<SinkEvent> ev = sink.Events();
    ASSERT_EQ(4u, ev.size());
    std::vector<SinkEvent> batch;
    for (auto& e : ev) {
        EXPECT_NE(std::this_thread::get_id(), e.thread);
        if (e.op != "OnQVMSignal") batch.push_back(e);
    }
    ASSERT_EQ(3u, batch.size());
    EXPECT_EQ(1, batch[0].ints[0]);
    EXPECT_EQ(2, batch[1].ints[0]);
    EXPECT_EQ("OnDynamicData", batch[2].op);
    EXPECT_EQ(batch[0].thread, batch[2].thread);
}

TEST_F(QvSimTest, LocalIPAndLotSizes) {
    Scenario& sc = QvSimScenario();
    CCQVApp& a = Start();
    EXPECT_EQ("127.0.0.1", S(a.GetLocalIP()));
    // Trailing blanks and the tab come back unchanged, so a caller that wants a bare address has
    // to trim it.
    sc.SetLocalIP("10.1.2.3   \t");
    EXPECT_EQ("10.1.2.3   \t", S(a.GetLocalIP()));

    IQVLotSize* lot = a.GetLotSizeObj();
    ASSERT_NE(nullptr, lot);
    EXPECT_EQ("1000", S(lot->GetLotSize("2330")));
    // The lot object was fetched before these changes and still sees them, so it reads the
    // Scenario at each call. TXO has its own size, while 2330 falls back to the default.
    sc.SetLotSize("TXO", "50");
    sc.SetDefaultLotSize("1");
    EXPECT_EQ("50", S(lot->GetLotSize("TXO")));
    EXPECT_EQ("1", S(lot->GetLotSize("2330")));
    sc.SetLotSizeObjNull(true);
    EXPECT_EQ(nullptr, a.GetLotSizeObj());
    // Reset also works in the middle of a test: the address and the lot object return to their
    // defaults.
    sc.Reset();
    EXPECT_EQ("127.0.0.1", S(a.GetLocalIP()));
    EXPECT_NE(nullptr, a.GetLotSizeObj());
}

TEST(QvSimParse, CmdPairOfTheRootElement) {
    // The accepted rows show that attribute order, blanks around the equals sign, an XML
    // declaration and a '>' inside quotes do not matter. A SubCmd on an inner element does not
    // count for the root, and a value without its closing quote is refused.
    struct {
        const char* xml;
        bool ok;
        int cmd, sub;
    } cases[] = {
        {"<Request Cmd='2' SubCmd='13' UseCache='0'></Request>", true, 2, 13},
        {"<?xml version=\"1.0\"?><Request  SubCmd = \"4\" Cmd=\"6\"/>", true, 6, 4},
        {"<Request API='a>b' Cmd='5' SubCmd='1'/>", true, 5, 1},
        {"<Request Cmd='1'><Inner SubCmd='2'/></Request>", false, 1, 0},
        {"", false, 0, 0},
        {"<Request Cmd='1' SubCmd='", false, 1, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.xml);
        int cmd = -1, sub = -1;
        EXPECT_EQ(c.ok, ParseCmdPair(c.xml, &cmd, &sub));
        // After a failed parse the two numbers are not compared, so callers should go by the
        // return value.
        if (c.ok) {
            EXPECT_EQ(c.cmd, cmd);
            EXPECT_EQ(c.sub, sub);
        }
    }
}

}  // namespace
