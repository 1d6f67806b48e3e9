// The trading-system object: ready and pending starts, requests, the
// configuration and the pass-through operations.
#include "core/frame/QVProxy2App.h"
#include "core/model/TSObject.h"
#include "request/RequestTestUtil.h"

using qvframe::CountLines;
using qvframe::Joined;
using namespace qvreq;

namespace {

// Tests the trading-system object from its start to its use. SIM01 is ready at once and comes back
// through the out pointer; SIM02 is set up to complete later or to fail. A late object arrives in
// a window message, which needs a host window, a pumped message queue and a reference taken while
// the message is handled. Reference counts, pending cookies and the module lock count show when an
// object is freed. The later fixtures derive from RequestTest and use its ready ts_ for requests,
// pass-through calls and the configuration.
class TSObjectStart : public qvframe::FrameTest {
protected:
    // Gives the library a real host window and then empties the log, so the tests can count lines
    // from zero. Start is not part of SetUp because one test must initialise without a window.
    void Start() {
        host_ = std::make_unique<qvhost::TestWindow>();
        ASSERT_EQ(QVPInit(host_->hwnd(), "", 1), 1);
        QZLogClearCapture();
    }
    void TearDown() override {
        // The library is stopped while its host window still exists. Some tests have already
        // called QVPFini themselves, so a second call has to be harmless.
        QVPFini();
        host_.reset();
        qvframe::FrameTest::TearDown();
    }
    // Copies the current SIM02 entry, changes its completion, delay and configuration result, and
    // stores it back. A second call sets all three again, so leaving out configResult returns it
    // to S_OK.
    void SetLater(QvSim::Completion c, HRESULT configResult = S_OK) {
        QvSim::TradingSystem later = *QvSim::QvSimScenario().FindTradingSystem("SIM02");
        later.initCompletion = c;
        later.initDelayMs = 5;
        later.configResult = configResult;
        QvSim::QvSimScenario().SetTradingSystem(later);
    }
    std::unique_ptr<qvhost::TestWindow> host_;
};

TEST_F(TSObjectStart, ReadyAtOnceIsHandedOutWithOneReferenceAndNoMessage) {
    Start();
    ITSObject* ts = nullptr;
    // The target names the window, the message and a value that comes back as lParam. It is
    // supplied even though a start that is ready at once must not use it.
    QVP_NOTIFYPARAM target{host_->hwnd(), kDoneMsg, 9};
    ASSERT_EQ(QVPGetTSObject("SIM01", &ts, &target), 1);
    ASSERT_NE(ts, nullptr);
    EXPECT_EQ(RefCount(ts), 1u);
    // Lets any message already posted reach the window; without this the count of 0 would prove
    // nothing.
    qvhost::PumpPending();
    EXPECT_EQ(host_->Count(kDoneMsg), 0);
    ITSConfig* config = nullptr;
    EXPECT_EQ(ts->GetConfig(&config), S_OK);
    ITSConfig* again = nullptr;
    EXPECT_EQ(ts->GetConfig(&again), S_OK);
    // The configuration is built once and then shared. Each GetConfig still adds a reference,
    // which is why both pointers are released below.
    EXPECT_EQ(config, again);
    EXPECT_EQ(ts->GetConfig(nullptr), E_INVALIDARG);
    config->Release();
    again->Release();
    // A result of 0 shows that the caller held the last reference and that the library kept none
    // of its own.
    EXPECT_EQ(ts->Release(), 0u);
    // Text 2 looks for a node a Config document never holds.
    EXPECT_EQ(CountLines(CQZLog::Error, "CTSConfig::ParseBrokerInfo() GetAttr URL fail."), 1) << Joined();
    EXPECT_EQ(qvframe::MainLogLines().size(), 1u) << Joined();
}

TEST_F(TSObjectStart, PendingStartArrivesAsTheMessagesWParamOneReferenceShort) {
    SetLater(QvSim::Completion::Worker);
    Start();
    ITSObject* kept = nullptr;
    // The object in wParam is lent for the duration of the message. A host that wants to keep it
    // must call AddRef inside the handler, because the reference behind it is dropped afterwards.
    host_->SetCallback([&](const qvhost::RecordedMessage& m) -> std::optional<LRESULT> {
        if (m.msg == kDoneMsg && m.wParam) {
            kept = (ITSObject*)m.wParam;
            kept->AddRef();
        }
        return std::nullopt;
    });
    // A non-null start value shows that a pending start writes null to the out pointer. The return
    // value of 1 then means accepted, not ready.
    ITSObject* ts = (ITSObject*)0x1;
    QVP_NOTIFYPARAM target{host_->hwnd(), kDoneMsg, 77};
    ASSERT_EQ(QVPGetTSObject("SIM02", &ts, &target), 1);
    EXPECT_EQ(ts, nullptr);
    ASSERT_TRUE(qvhost::PumpUntil([&] { return host_->Count(kDoneMsg) == 1; }));
    std::vector<qvhost::RecordedMessage> msgs = host_->Messages(kDoneMsg);
    EXPECT_EQ(msgs[0].lParam, 77);
    // The start completes on a worker, but the message must still be handled on the thread that
    // owns the window.
    EXPECT_EQ(msgs[0].threadId, GetCurrentThreadId());
    ASSERT_NE(kept, nullptr);
    // The one reference left is the callback's own, so the start has already given up its share.
    EXPECT_EQ(RefCount(kept), 1u);
    ITSConfig* config = nullptr;
    ASSERT_EQ(kept->GetConfig(&config), S_OK);
    QVP_FUTURE_CONFIG fc{};
    config->GetFutureConfig(&fc);
    EXPECT_EQ(fc.nShowPwd, 1);
    config->Release();
    // The callback captures locals of this test by reference, so it is removed before they go out
    // of scope.
    host_->SetCallback(nullptr);
    EXPECT_EQ(kept->Release(), 0u);
}

// QVPInit without a host window makes no tracker window: a start that would
// complete later could never arrive, so it is refused as a Call is, and the
// trading system is told to drop it. A start that is ready at once still works.
TEST_F(TSObjectStart, APendingStartWithoutTrackerWindowIsRefused) {
    SetLater(QvSim::Completion::OnDemand);
    // Start() is skipped on purpose, as it would create a window; host_ stays null and TearDown
    // copes with that.
    ASSERT_EQ(QVPInit(nullptr, "", 1), 1);
    QZLogClearCapture();
    const LONG locks = QvModuleLockCount();
    ITSObject* ts = (ITSObject*)0x1;
    QVP_NOTIFYPARAM target{nullptr, kDoneMsg, 1};
    EXPECT_EQ(QVPGetTSObject("SIM02", &ts, &target), 0);
    EXPECT_EQ(ts, nullptr);
    std::vector<QZLogLine> lines = qvframe::MainLogLines();
    // The object reports the reason first and the application then reports the failed start, so
    // the order of the two lines is fixed as well.
    ASSERT_EQ(lines.size(), 2u) << Joined();
    EXPECT_EQ(lines[0].level, 8);
    EXPECT_EQ(lines[0].text, "CTSObject::Init() no tracker window.");
    EXPECT_EQ(lines[1].text, "CQVProxy2App::GetTSObject() TSObject.Init fail.");
    // The simulator had already accepted the start, so refusing it must also cancel the cookie;
    // otherwise it could complete later for an object that no longer exists.
    EXPECT_TRUE(QvSim::LiveApp()->PendingCookies().empty());
    EXPECT_EQ(QvModuleLockCount(), locks);  // the object is gone

    ASSERT_EQ(QVPGetTSObject("SIM01", &ts, &target), 1);
    ASSERT_NE(ts, nullptr);
    ts->Release();
}

TEST_F(TSObjectStart, AnObjectTheHostDoesNotTakeGoesAway) {
    // Configuration unreadable: the message carries 0 and nobody can reach
    // the object; the host fixture proves it was freed.
    SetLater(QvSim::Completion::Inline, E_ABORT);
    Start();
    ITSObject* ts = nullptr;
    QVP_NOTIFYPARAM target{host_->hwnd(), kDoneMsg, 1};
    // The call still returns 1, because the start itself was accepted. The unreadable
    // configuration becomes known to the host through the 0 in wParam.
    ASSERT_EQ(QVPGetTSObject("SIM02", &ts, &target), 1);
    ASSERT_TRUE(qvhost::PumpUntil([&] { return host_->Count(kDoneMsg) == 1; }));
    EXPECT_EQ(host_->Messages(kDoneMsg)[0].wParam, 0u);
    EXPECT_EQ(CountLines(CQZLog::Error,
                         std::string("CTSObject::UpdateConfig() tsGetConfig fail. ") + HResultText(E_ABORT)),
              1)
        << Joined();
    // Taken by nobody after a good start either.
    QvSim::QvSimScenario().ClearFailures();
    SetLater(QvSim::Completion::Inline);
    ASSERT_EQ(QVPGetTSObject("SIM02", &ts, &target), 1);
    // Waits for 2 because the window still holds the message of the first half.
    ASSERT_TRUE(qvhost::PumpUntil([&] { return host_->Count(kDoneMsg) == 2; }));
    // The pointer is only compared with 0. No callback took a reference during the message, so it
    // must not be dereferenced here.
    EXPECT_NE(host_->Messages(kDoneMsg)[1].wParam, 0u);
}

TEST_F(TSObjectStart, ForeignCookieLeavesItPendingAndGetConfigWaits) {
    SetLater(QvSim::Completion::OnDemand);
    Start();
    // Created directly and not through QVPGetTSObject, which returns null while a start is
    // pending; the test needs the object itself to send it a cookie.
    CComObject<CTSObject>* obj = nullptr;
    ASSERT_EQ(CComObject<CTSObject>::CreateInstance(&obj), S_OK);
    QVP_NOTIFYPARAM target{host_->hwnd(), kDoneMsg, 3};
    // Init returns TRUE for a pending start, so success does not mean the object is usable;
    // IsInitialised tells the two apart.
    ASSERT_TRUE(obj->Init(&theApp, "SIM02", &target));
    EXPECT_FALSE(obj->IsInitialised());
    obj->AddRef();  // the test's own, as a host keeping it would
    ITSConfig* config = nullptr;
    // Asking too early fails without a log line, since a pending start is not an error.
    EXPECT_EQ(obj->GetConfig(&config), E_FAIL);
    EXPECT_EQ(qvframe::MainLogLines().size(), 0u) << Joined();

    std::vector<DWORD> cookies = QvSim::LiveApp()->PendingCookies();
    ASSERT_EQ(cookies.size(), 1u);
    // One cookie is pending, so adding 5 gives a value that cannot be this object's. It must be
    // refused and logged, and must not finish the start.
    EXPECT_EQ(obj->OnQVNotify(cookies[0] + 5, 0), E_FAIL);
    EXPECT_EQ(CountLines(CQZLog::Error, "CTSObject::OnQVNotify() receive incorrect cookie. Cookie=" +
                                            std::to_string(cookies[0] + 5)),
              1);
    EXPECT_FALSE(obj->IsInitialised());

    ASSERT_TRUE(QvSim::LiveApp()->Complete(cookies[0]));
    ASSERT_TRUE(qvhost::PumpUntil([&] { return host_->Count(kDoneMsg) == 1; }));
    EXPECT_TRUE(obj->IsInitialised());
    // The cast to ITSObject comes first because the message carries the interface pointer, and the
    // address of a base class may differ from that of the whole object.
    EXPECT_EQ(host_->Messages(kDoneMsg)[0].wParam, (WPARAM) static_cast<ITSObject*>(obj));
    EXPECT_EQ(obj->GetConfig(&config), S_OK);
    config->Release();
    // The start's own reference ended with the message, which leaves the one the test added above.
    EXPECT_EQ(obj->Release(), 0u);
}

TEST_F(TSObjectStart, AReleasedPendingObjectCancelsItsStart) {
    SetLater(QvSim::Completion::OnDemand);
    Start();
    CComObject<CTSObject>* obj = nullptr;
    ASSERT_EQ(CComObject<CTSObject>::CreateInstance(&obj), S_OK);
    QVP_NOTIFYPARAM target{host_->hwnd(), kDoneMsg, 3};
    ASSERT_TRUE(obj->Init(&theApp, "SIM02", &target));
    ASSERT_EQ(QvSim::LiveApp()->PendingCookies().size(), 1u);
    // Withdraws the start at the trading system. The object itself lives on, since the tracker
    // entry and the start still hold references.
    obj->ClearInitRequest();
    EXPECT_TRUE(QvSim::LiveApp()->PendingCookies().empty());
    // Dropping the tracker entry and the start's own reference frees it.
    theApp.NotifyTracker().RemoveAll();
    // With the start cancelled, no completion will give up its reference, so the test does it
    // here. The 0 shows that RemoveAll released the tracker's share.
    EXPECT_EQ(obj->Release(), 0u);
}

TEST_F(TSObjectStart, StoppingTheLibraryBeforeTheStartCompletesFreesThePendingObject) {
    SetLater(QvSim::Completion::OnDemand);
    Start();
    LONG locksBefore = QvModuleLockCount();
    ITSObject* ts = nullptr;
    QVP_NOTIFYPARAM target{host_->hwnd(), kDoneMsg, 1};
    ASSERT_EQ(QVPGetTSObject("SIM02", &ts, &target), 1);
    ASSERT_EQ(ts, nullptr);
    // The pending object holds one module lock although the caller has no pointer to it, so the
    // lock count is the way to see it live and go.
    EXPECT_EQ(QvModuleLockCount(), locksBefore + 1);
    ASSERT_EQ(QvSim::LiveApp()->PendingCookies().size(), 1u);
    QVPFini();
    EXPECT_EQ(QvModuleLockCount(), locksBefore);
    EXPECT_EQ(qvframe::MainLogLines().size(), 0u) << Joined();
    // Pumped after the stop to show that no late message with a freed object was left in the
    // queue.
    qvhost::PumpPending();
    EXPECT_EQ(host_->Count(kDoneMsg), 0);
}

TEST_F(TSObjectStart, FailedStartsAreRefused) {
    QvSim::TradingSystem failing = *QvSim::QvSimScenario().FindTradingSystem("SIM02");
    // The start fails outright here and not on completion, so the caller learns it from the return
    // value and no message is needed.
    failing.init = QvSim::InitMode::Fail;
    failing.initResult = E_ABORT;
    QvSim::QvSimScenario().SetTradingSystem(failing);
    Start();
    ITSObject* ts = nullptr;
    QVP_NOTIFYPARAM target{host_->hwnd(), kDoneMsg, 1};
    EXPECT_EQ(QVPGetTSObject("SIM02", &ts, &target), 0);
    EXPECT_EQ(ts, nullptr);
    EXPECT_EQ(CountLines(CQZLog::Error, std::string("CTSObject::Init() tsInit fail. ") + HResultText(E_ABORT)), 1)
        << Joined();
    EXPECT_EQ(CountLines(CQZLog::Error, "CQVProxy2App::GetTSObject() TSObject.Init fail."), 1) << Joined();

    QZLogClearCapture();
    // SIM01 would start normally, so the failure can come only from the object's allocation. It
    // has its own log line with the HRESULT, apart from the Init failure above.
    QvFailNextComAllocations(1);
    EXPECT_EQ(QVPGetTSObject("SIM01", &ts, &target), 0);
    EXPECT_EQ(CountLines(CQZLog::Error,
                         std::string("CQVProxy2App::GetTSObject() Create TSObject fail. ") + HResultText(E_OUTOFMEMORY)),
              1)
        << Joined();
}

class TSObjectUse : public RequestTest {};

TEST_F(TSObjectUse, NewRequestChecksItsPairAndOutPointer) {
    struct Case {
        bool cross;
        int cmd, sub;
        HRESULT hr;
    };
    // NewRequest takes the pair 2/3 but refuses a zero in either place and the commands 6 and 7.
    // NewRequestX takes command 6 with sub-commands 1 and 6, refuses 7, and refuses the pair the
    // plain form accepts.
    const Case cases[] = {
        {false, 2, 3, S_OK},         {false, 2, 0, E_INVALIDARG}, {false, 0, 1, E_INVALIDARG},
        {false, 6, 1, E_INVALIDARG}, {false, 7, 1, E_INVALIDARG}, {true, 6, 1, S_OK},
        {true, 6, 6, S_OK},          {true, 6, 7, E_INVALIDARG},  {true, 2, 3, E_INVALIDARG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cmd) + "," + std::to_string(c.sub) + (c.cross ? " X" : ""));
        // A refused pair must leave the caller's pointer as it was, so the marker has to survive
        // every failing row.
        ITSRequest* r = (ITSRequest*)0x1;
        HRESULT hr = c.cross ? ts_->NewRequestX(c.cmd, c.sub, "API", &r) : ts_->NewRequest(c.cmd, c.sub, &r);
        EXPECT_EQ(hr, c.hr);
        if (hr == S_OK) {
            EXPECT_EQ(RefCount(r), 1u);
            ITSRequest* q = nullptr;
            EXPECT_EQ(r->QueryInterface(QV_IIDOF(ITSRequest), (void**)&q), S_OK);
            // QueryInterface added a reference of its own, so q and r are released separately even
            // though they refer to the same request.
            q->Release();
            r->Release();
        } else {
            EXPECT_EQ(r, (ITSRequest*)0x1);
        }
    }
    EXPECT_EQ(ts_->NewRequest(2, 3, nullptr), E_INVALIDARG);
    EXPECT_EQ(ts_->NewRequestX(6, 1, "A", nullptr), E_INVALIDARG);

    QvFailNextComAllocations(1);
    ITSRequest* r = nullptr;
    EXPECT_EQ(ts_->NewRequest(2, 3, &r), E_OUTOFMEMORY);
    EXPECT_EQ(CountLines(CQZLog::Error, "CTSObject::NewRequest() Create CTSRequest fail."), 1) << Joined();
    EXPECT_EQ(r, nullptr);
}

TEST_F(TSObjectUse, PassThroughsReachTheTradingSystemAndLogTheirFailures) {
    EXPECT_TRUE(ts_->SetState(3));
    LONG state = 0;
    EXPECT_TRUE(ts_->GetState(&state));
    EXPECT_EQ(state, 3);
    AccInfo acc{};
    strcpy(acc.szID, "ACC1");
    // The same record is added through both calls and counts twice, so equal accounts are not
    // merged. The simulator's accountAddedBy then shows that each call reached its own operation,
    // in the order 1, 2.
    EXPECT_TRUE(ts_->AddAccount(&acc));
    EXPECT_TRUE(ts_->AddAccount2(&acc));
    EXPECT_EQ(ts_->GetAccountCount(), 2);
    AccInfo got{};
    EXPECT_TRUE(ts_->GetAccount(1, &got));
    EXPECT_STREQ(got.szID, "ACC1");
    EXPECT_EQ(Scenario().Store("SIM01").accountAddedBy, (std::vector<int>{1, 2}));
    EXPECT_TRUE(ts_->ClearAccount());
    EXPECT_EQ(ts_->GetAccountCount(), 0);
    EXPECT_EQ(qvframe::MainLogLines().size(), 0u) << Joined();

    // Null records are refused before any call and without a line.
    EXPECT_FALSE(ts_->GetState(nullptr));
    EXPECT_FALSE(ts_->SetLoginInfo(nullptr));
    EXPECT_FALSE(ts_->GetLoginInfo(nullptr));
    EXPECT_FALSE(ts_->AddAccount(nullptr));
    EXPECT_FALSE(ts_->AddAccount2(nullptr));
    EXPECT_FALSE(ts_->GetAccount(0, nullptr));
    EXPECT_FALSE(ts_->SetCAInfo(nullptr));
    EXPECT_FALSE(ts_->GetCAInfo(1, nullptr));
    EXPECT_FALSE(ts_->GetCAInfo(1, nullptr, "k"));
    EXPECT_EQ(qvframe::MainLogLines().size(), 0u) << Joined();

    LoginInfo login{};
    CAInfo ca{};
    CString t1, t2, t3;
    struct Case {
        QvSim::Op op;
        std::function<BOOL()> call;
        const char* line;
    };
    // Each row pairs a simulator operation with the call that must reach it and the exact line
    // expected, where %s becomes the HRESULT text. The wording does not always follow the
    // operation's name: a failing tsAddAccount2 is logged as tsAddAccount. The two tsGetCA rows
    // cover the forms with and without a key.
    const Case cases[] = {
        {QvSim::Op::tsSetState, [&] { return ts_->SetState(1); }, "CTSObject::SetState() tsSetState fail. %s"},
        {QvSim::Op::tsGetState, [&] { return ts_->GetState(&state); }, "CTSObject::GetState() tsGetState fail. %s"},
        {QvSim::Op::tsSetLoginInfo, [&] { return ts_->SetLoginInfo(&login); },
         "CTSObject::SetLoginInfo() tsSetLoginInfo fail. %s"},
        {QvSim::Op::tsGetLoginInfo, [&] { return ts_->GetLoginInfo(&login); },
         "CTSObject::GetLoginInfo() tsGetLoginInfo fail. %s"},
        {QvSim::Op::tsClearAccount, [&] { return ts_->ClearAccount(); },
         "CTSObject::ClearAccount() tsClearAccount fail. %s"},
        {QvSim::Op::tsAddAccount, [&] { return ts_->AddAccount(&acc); },
         "CTSObject::AddAccount() tsAddAccount fail. %s"},
        {QvSim::Op::tsAddAccount2, [&] { return ts_->AddAccount2(&acc); },
         "CTSObject::AddAccount2() tsAddAccount fail. %s"},
        {QvSim::Op::tsGetAccCount, [&] { return (BOOL)(ts_->GetAccountCount() != 0); },
         "CTSObject::GetAccountCount() tsGetAccountCount fail. %s"},
        {QvSim::Op::tsGetAccount, [&] { return ts_->GetAccount(0, &got); },
         "CTSObject::GetAccount() tsGetAccount fail. %s"},
        {QvSim::Op::tsAddCA, [&] { return ts_->SetCAInfo(&ca); }, "CTSObject::SetCAInfo() tsAddCA fail. %s"},
        {QvSim::Op::tsGetCA, [&] { return ts_->GetCAInfo(1, &ca); }, "CTSObject::GetCAInfo() tsGetCA fail. %s"},
        {QvSim::Op::tsGetCA, [&] { return ts_->GetCAInfo(1, &ca, "key"); },
         "CTSObject::GetCAInfo() tsGetCA fail. %s"},
        {QvSim::Op::tsGetSingleStockQuota, [&] { return ts_->GetSingleStockQuota(t1, t2, t3); },
         "CTSObject::GetSingleStockQuota() tsGetSingleStockQuota fail. %s"},
        {QvSim::Op::tsGetSingleStockWarn, [&] { return ts_->GetSingleStockWarn(t1, t2); },
         "CTSObject::GetSingleStockWarn() tsGetSingleStockWarn fail. %s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        QZLogClearCapture();
        // Set again for each row, with the log emptied just before, so that the single line
        // counted below belongs to this call.
        Scenario().SetFailure(c.op, E_ABORT, 1);
        EXPECT_FALSE(c.call());
        char line[256];
        snprintf(line, sizeof line, c.line, HResultText(E_ABORT));
        EXPECT_EQ(CountLines(CQZLog::Error, line), 1) << Joined();
        EXPECT_EQ(qvframe::MainLogLines().size(), 1u) << Joined();
    }

    // Once the library is stopped nothing is called and nothing is logged.
    QVPFini();
    QZLogClearCapture();
    EXPECT_FALSE(ts_->GetState(&state));
    EXPECT_FALSE(ts_->SetState(1));
    EXPECT_EQ(ts_->GetAccountCount(), 0);
    EXPECT_FALSE(ts_->GetSingleStockWarn(t1, t2));
    EXPECT_EQ(qvframe::MainLogLines().size(), 0u) << Joined();
}

// Replaces the configuration text of SIM01 through the Configure hook, leaving the rest of its
// entry unchanged. Derived fixtures choose the text by setting config_.
class TSObjectConfig : public RequestTest {
protected:
    void Configure() override {
        QvSim::TradingSystem ready = *Scenario().FindTradingSystem("SIM01");
        ready.configXml = config_;
        Scenario().SetTradingSystem(ready);
    }
    std::string config_;
};

// Adds nothing, because config_ is empty unless a derived class fills it, and empty is the case
// wanted here.
class TSObjectEmptyConfig : public TSObjectConfig {};
TEST_F(TSObjectEmptyConfig, GetConfigRefusesAnEmptyConfiguration) {
    ITSConfig* config = nullptr;
    EXPECT_EQ(ts_->GetConfig(&config), E_FAIL);
    EXPECT_EQ(CountLines(CQZLog::Error, "CTSObject::GetConfig() config is empty."), 1) << Joined();
    EXPECT_EQ(config, nullptr);
}

class TSObjectBadConfig : public TSObjectConfig {
protected:
    void Configure() override {
        // Set before the base version runs, since that one copies config_ into the trading system;
        // the other way round, the text would still be empty.
        config_ = "<NotConfig/>";
        TSObjectConfig::Configure();
    }
};
TEST_F(TSObjectBadConfig, GetConfigRefusesADocumentWithoutConfig) {
    ITSConfig* config = nullptr;
    EXPECT_EQ(ts_->GetConfig(&config), E_FAIL);
    EXPECT_EQ(CountLines(CQZLog::Error, "CTSObject::GetConfig() CTSConfig::Init() fail."), 1) << Joined();
    // Not cached: asked again, it is built again.
    QZLogClearCapture();
    EXPECT_EQ(ts_->GetConfig(&config), E_FAIL);
    EXPECT_EQ(CountLines(CQZLog::Error, "CTSObject::GetConfig() CTSConfig::Init() fail."), 1) << Joined();
}

TEST_F(TSObjectUse, ServiceTypeReachesTheConfigurationBuiltFirst) {
    // SIM01 has no Future section: with the futures bit set, it is logged.
    ts_->SetServiceType(2);
    ITSConfig* config = nullptr;
    ASSERT_EQ(ts_->GetConfig(&config), S_OK);
    // The missing section is logged but does not fail the build, so GetConfig still succeeds and
    // the server entries below can be read.
    EXPECT_EQ(CountLines(CQZLog::Error, "CTSConfig::ParseFutureConfig() Missing Future node."), 1) << Joined();
    QVP_SERVER_INFO server{};
    config->GetServerInfo(&server);
    EXPECT_STREQ(server.szPart1, "127.0.0.1:7000");
    EXPECT_STREQ(server.szPart2, "127.0.0.1:7100");
    config->Release();
}

}  // namespace
