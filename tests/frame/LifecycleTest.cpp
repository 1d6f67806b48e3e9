/*
 * Drives the library through its exported calls, from QVPInit through the trading-system list to
 * QVPFini, against the simulator, and checks what is left in the global theApp. A test prepares
 * trading systems and failures in QvSimScenario() before it calls QVPInit, because the list is
 * read during that call. theApp outlives the single test, so the fixture stops the library before
 * and after each one. Object counts and captured log lines show whether a repeated, failed or
 * restarted init left something behind or built something twice.
 */
#include <atomic>
#include <cstring>
#include <thread>
#include <string>

#include "ITSObject.h"
#include "ITSRequest.h"
#include "core/frame/QVProxyNotify.h"
#include "frame/FrameTestUtil.h"

using qvframe::CountLines;
using qvframe::HasLine;
using qvframe::Joined;
using QvSim::Op;
using QvSim::TradingSystem;

namespace {

class Lifecycle : public qvframe::FrameTest {};

// The members not set here keep their defaults. A test that wants a failing entry changes the
// returned copy before adding it to the scenario.
TradingSystem Ts(const std::string& id, const std::string& name) {
    TradingSystem ts;
    ts.id = id;
    ts.name = name;
    return ts;
}

// Reads the list the way a host does, count first and then each index, so the order of entries is
// checked as well. It uses EXPECT because ASSERT returns without a value and cannot be used in a
// function that returns one.
std::vector<std::string> ListedIDs() {
    std::vector<std::string> ids;
    for (int i = 0; i < QVPGetTSCount(); ++i) {
        QVP_TSINFO info;
        EXPECT_EQ(QVPGetTSInfo(i, &info), 1);
        ids.push_back(info.szID);
    }
    return ids;
}

TEST_F(Lifecycle, BeforeInitNothingIsThere) {
    EXPECT_EQ(QVPGetTSCount(), 0);
    QVP_TSINFO info;
    EXPECT_EQ(QVPGetTSInfo(0, &info), 0);
    EXPECT_EQ(QVMInit((HWND)1), 0);
    // Starts at a nonzero value, so the 0 expected below proves that the call wrote it.
    int len = 7;
    QVMGetDynamicDataLength(1, &len);
    EXPECT_EQ(len, 0);
    QVPFini();  // nothing to stop, nothing breaks
    QVPFini();
}

TEST_F(Lifecycle, InitReadsTheListAndFiniStopsEverything) {
    qvhost::TestWindow host;
    ASSERT_EQ(QVPInit(host.hwnd(), "config text", 1), 1);
    EXPECT_EQ(ListedIDs(), (std::vector<std::string>{"SIM01", "SIM02"}));
    EXPECT_NE(theApp.GetQVApp(), nullptr);
    ASSERT_NE(theApp.GetNotify(), nullptr);
    EXPECT_EQ(theApp.GetNotify()->HostRing().Capacity(), 1024u);
    EXPECT_EQ(theApp.GetNotify()->QVMRing().Capacity(), 1024u);
    EXPECT_EQ(theApp.GetConfig(), "config text");
    ASSERT_NE(QvSim::LiveApp(), nullptr);
    EXPECT_EQ(QvSim::LiveApp()->RegisteredSinkCount(), 1);
    // The tracker window hangs below the host window, so it is destroyed along with it. The
    // restart on another thread depends on this.
    HWND tracker = theApp.NotifyTracker().PostTarget();
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(GetParent(tracker), host.hwnd());
    EXPECT_EQ(qvframe::MainLogLines().size(), 0u) << Joined();

    QVPFini();
    EXPECT_EQ(theApp.GetQVApp(), nullptr);
    EXPECT_EQ(theApp.GetNotify(), nullptr);
    EXPECT_EQ(theApp.GetNotifyCookie(), 0u);
    EXPECT_EQ(QVPGetTSCount(), 0);
    // The null pointers above only show that theApp let go; a live count of 0 shows that the
    // simulator's objects were really released.
    EXPECT_EQ(QvSim::QvSimScenario().LiveCount(), 0);
    // The tracker window lives on with the application object.
    EXPECT_TRUE(IsWindow(tracker));
    QVPFini();
    EXPECT_EQ(QvSim::QvSimScenario().LiveCount(), 0);
}

TEST_F(Lifecycle, ExitInstanceStopsAsFiniDoes) {
    qvhost::TestWindow host;
    ASSERT_EQ(QVPInit(host.hwnd(), "", 1), 1);
    theApp.ExitInstance();
    EXPECT_EQ(theApp.GetQVApp(), nullptr);
    EXPECT_EQ(theApp.GetNotify(), nullptr);
    EXPECT_EQ(QVPGetTSCount(), 0);
    EXPECT_EQ(QvSim::QvSimScenario().LiveCount(), 0);
    // Stopping can be repeated and mixed: the second ExitInstance and the QVPFini after it find
    // nothing to stop, and the library can still be started again.
    theApp.ExitInstance();
    QVPFini();
    EXPECT_EQ(QVPInit(host.hwnd(), "", 1), 1);
}

TEST_F(Lifecycle, WithoutInProcFlagTheSinkIsNotRegistered) {
    qvhost::TestWindow host;
    // The last argument decides on the sink registration. With 0 the start still succeeds, but no
    // sink is registered and the cookie stays 0.
    ASSERT_EQ(QVPInit(host.hwnd(), "", 0), 1);
    EXPECT_EQ(QvSim::LiveApp()->RegisteredSinkCount(), 0);
    EXPECT_EQ(theApp.GetNotifyCookie(), 0u);
}

TEST_F(Lifecycle, SecondInitLogsAndChangesOnlyTheStoredHostWindow) {
    qvhost::TestWindow first, second;
    ASSERT_EQ(QVPInit(first.hwnd(), "first", 1), 1);
    CCQVApp* app = theApp.GetQVApp();
    CCQVProxyNotify* sink = theApp.GetNotify();
    HWND tracker = theApp.NotifyTracker().PostTarget();
    // A baseline for the check at the end: an unchanged count means that the duplicate call did
    // not even build a trading app and discard it.
    int constructed = QvSim::QvSimScenario().ConstructedCount();

    // All three arguments differ from the first call, so the checks can tell which values are in
    // force. Only the window stored in theApp becomes the second one; the sink's window, the
    // tracker's parent, the config text and the registration stay as the first call left them. The
    // duplicate still returns 1.
    ASSERT_EQ(QVPInit(second.hwnd(), "second", 0), 1);
    EXPECT_EQ(CountLines(CQZLog::Trace, "CQVProxy2App::InitQV() InitQV duplicate call."), 1) << Joined();
    EXPECT_EQ(qvframe::MainLogLines().size(), 1u) << Joined();
    EXPECT_EQ(theApp.GetHostWindow(), second.hwnd());
    EXPECT_EQ(theApp.GetQVApp(), app);
    EXPECT_EQ(theApp.GetNotify(), sink);
    EXPECT_EQ(sink->HostWindow(), first.hwnd());
    EXPECT_EQ(theApp.NotifyTracker().PostTarget(), tracker);
    EXPECT_EQ(GetParent(tracker), first.hwnd());
    EXPECT_EQ(theApp.GetConfig(), "first");
    EXPECT_EQ(QvSim::QvSimScenario().ConstructedCount(), constructed);
    EXPECT_EQ(QvSim::LiveApp()->RegisteredSinkCount(), 1);
}

// Counts its calls and notes the thread of the last one. The members need no lock as long as the
// call arrives on the thread that pumps messages and reads them.
struct CountingHandler : IQVNotifyHandler {
    int calls = 0;
    DWORD thread = 0;
    HRESULT OnQVNotify(DWORD, LPARAM) override {
        ++calls;
        thread = GetCurrentThreadId();
        return S_OK;
    }
};

TEST_F(Lifecycle, InitAfterFiniStartsAfresh) {
    qvhost::TestWindow host;
    ASSERT_EQ(QVPInit(host.hwnd(), "", 1), 1);
    EXPECT_EQ(QVPGetTSCount(), 2);
    HWND oldTracker = theApp.NotifyTracker().PostTarget();
    QVPFini();

    // The list grows between the two runs, so a list kept from the first run would show two
    // entries, and one that was appended to would show five instead of three.
    QvSim::QvSimScenario().AddTradingSystem(Ts("SIM03", "Third"));
    ASSERT_EQ(QVPInit(host.hwnd(), "", 1), 1);
    EXPECT_EQ(ListedIDs(), (std::vector<std::string>{"SIM01", "SIM02", "SIM03"}));
    HWND tracker = theApp.NotifyTracker().PostTarget();
    ASSERT_NE(tracker, nullptr);
    EXPECT_NE(tracker, oldTracker);
    // The host window is still the same one, so it is the second init that removed the old tracker
    // window; QVPFini alone leaves it alive.
    EXPECT_FALSE(IsWindow(oldTracker));

    // The tracker works again: a completion pushed from another thread
    // reaches its handler on this thread.
    CountingHandler handler;
    // The handler is tracked before the push, under the same 77 that the completion carries, so
    // that the completion finds it however early it arrives.
    ASSERT_TRUE(theApp.TrackQVRequest(&handler, 77, 0));
    QvSim::LiveApp()->Push(QvSim::Notification::CallDone(77), QvSim::On::NewThread);
    EXPECT_TRUE(qvhost::PumpUntil([&] { return handler.calls == 1; }));
    EXPECT_EQ(handler.thread, GetCurrentThreadId());
}

// QVPInit and QVPFini on one thread, then QVPInit on another: the first
// thread's tracker window cannot be destroyed from the second, and when it goes
// later with its host window the new tracker window stays, so calls complete.
TEST_F(Lifecycle, RestartOnAnotherThreadKeepsTheNewTrackerWindow) {
    // Puts the two threads in order: 1 means the first thread has started and stopped the library,
    // 2 that this thread has started it again. The first host window lives until 2, so its
    // destruction falls after the new tracker window was published.
    std::atomic<int> step{0};
    std::thread first([&] {
        qvhost::TestWindow host;
        QVPInit(host.hwnd(), "", 1);
        QVPFini();
        step = 1;
        while (step.load() < 2) Sleep(1);
        // The host window, and the old tracker window with it, go here.
    });
    while (step.load() < 1) Sleep(1);
    qvhost::TestWindow host;
    EXPECT_EQ(QVPInit(host.hwnd(), "", 1), 1);
    HWND published = theApp.NotifyTracker().PostTarget();
    step = 2;
    // Only after the join are the old windows certain to be gone. Without it the checks below
    // could pass before the destruction that they are about.
    first.join();
    ASSERT_NE(published, nullptr);
    EXPECT_EQ(theApp.NotifyTracker().PostTarget(), published);
    EXPECT_TRUE(IsWindow(published));

    // The answer is stored under the same pair 2, 3 that NewRequest uses below. It completes on a
    // worker, so the result has to cross over to this thread, which works only if the new tracker
    // window is in use.
    QvSim::QvSimScenario().SetAnswer(2, 3, "<Result Code='0'><Data/></Result>", QvSim::Completion::Worker, 1);
    ITSObject* ts = nullptr;
    QVP_NOTIFYPARAM target{host.hwnd(), WM_USER + 5, 3};
    ASSERT_EQ(QVPGetTSObject("SIM01", &ts, &target), 1);
    ASSERT_NE(ts, nullptr);
    ITSRequest* r = nullptr;
    ASSERT_EQ(ts->NewRequest(2, 3, &r), S_OK);
    EXPECT_EQ(r->Call(&target), S_OK);
    EXPECT_TRUE(qvhost::PumpUntil([&] { return host.Count(WM_USER + 5) == 1; }));
    EXPECT_FALSE(r->IsCalling());
    r->Release();
    ts->Release();
    QVPFini();
}

TEST_F(Lifecycle, FiniDropsPendingEntriesWithoutCallingThem) {
    qvhost::TestWindow host;
    ASSERT_EQ(QVPInit(host.hwnd(), "", 1), 1);
    CountingHandler handler;
    ASSERT_TRUE(theApp.TrackQVRequest(&handler, 5, 0));
    QVPFini();
    EXPECT_EQ(theApp.NotifyTracker().PendingCount(), 0);
    // Plays a completion that comes in after the stop. Its entry is gone, so the handler, which a
    // host may have destroyed by then, is not touched.
    theApp.NotifyTracker().Dispatch(5);
    EXPECT_EQ(handler.calls, 0);
}

TEST_F(Lifecycle, FailingLoadLeavesNothingAndARetrySucceeds) {
    qvhost::TestWindow host;
    // The last argument limits the failure to one call, so the second QVPInit succeeds without a
    // change to the scenario.
    QvSim::QvSimScenario().SetFailure(Op::Load, E_FAIL, 1);
    EXPECT_EQ(QVPInit(host.hwnd(), "", 1), 0);
    EXPECT_EQ(theApp.GetQVApp(), nullptr);
    EXPECT_EQ(theApp.GetNotify(), nullptr);
    EXPECT_EQ(QvSim::QvSimScenario().LiveCount(), 0);
    EXPECT_EQ(qvframe::MainLogLines().size(), 0u) << Joined();

    EXPECT_EQ(QVPInit(host.hwnd(), "", 1), 1);
    EXPECT_EQ(QVPGetTSCount(), 2);
    // One live object is the trading app of the retry; 2 would mean that the failed attempt had
    // left its own behind.
    EXPECT_EQ(QvSim::QvSimScenario().LiveCount(), 1);
}

TEST_F(Lifecycle, ThrowingConstructionIsLoggedAndARetrySucceeds) {
    qvhost::TestWindow host;
    QvSim::QvSimScenario().SetConstructorThrows(true);
    EXPECT_EQ(QVPInit(host.hwnd(), "", 1), 0);
    EXPECT_TRUE(HasLine(CQZLog::Error, "CQVProxy2App::InitQV() CoGetInterfaceAndReleaseStream fail.")) << Joined();
    EXPECT_EQ(theApp.GetQVApp(), nullptr);
    QvSim::QvSimScenario().SetConstructorThrows(false);
    EXPECT_EQ(QVPInit(host.hwnd(), "", 1), 1);
}

// Fails as an allocation would. The exception must not leave QVPInit, which is expected to return
// 0 instead.
CCQVProxyNotify* ThrowingFactory() { throw std::bad_alloc(); }

TEST_F(Lifecycle, FailedSinkCreationDropsTheTradingAppSoARetryStartsAfresh) {
    qvhost::TestWindow host;
    CQVProxy2App::SetNotifyFactoryForTest(&ThrowingFactory);
    int constructed = QvSim::QvSimScenario().ConstructedCount();
    EXPECT_EQ(QVPInit(host.hwnd(), "", 1), 0);
    EXPECT_TRUE(HasLine(CQZLog::Error, "CQVProxy2App::InitQV() CreateNotify Fail.")) << Joined();
    EXPECT_EQ(theApp.GetQVApp(), nullptr);
    EXPECT_EQ(QvSim::QvSimScenario().LiveCount(), 0);
    EXPECT_EQ(QVPGetTSCount(), 0);

    CQVProxy2App::SetNotifyFactoryForTest(nullptr);
    QZLogClearCapture();
    EXPECT_EQ(QVPInit(host.hwnd(), "", 1), 1);
    EXPECT_FALSE(HasLine(CQZLog::Trace, "CQVProxy2App::InitQV() InitQV duplicate call."));
    // The trading app is built before the sink, so the failed attempt counts as one construction
    // and the retry as another. Had the first app been kept, the count would be one lower and the
    // retry would have been taken for a duplicate call.
    EXPECT_EQ(QvSim::QvSimScenario().ConstructedCount(), constructed + 2);
    EXPECT_NE(theApp.GetNotify(), nullptr);
    EXPECT_EQ(QvSim::LiveApp()->RegisteredSinkCount(), 1);
}

TEST_F(Lifecycle, SinkWhoseLockCannotBeMadeCountsAsAFailedSink) {
    qvhost::TestWindow host;
    QvFailNextCriticalSectionInits(0);
    // The failure is armed inside the factory, just before the sink is built, so that it hits the
    // sink's own lock. Armed before QVPInit, it could be used up by a critical section made
    // earlier in the start.
    CQVProxy2App::SetNotifyFactoryForTest([]() -> CCQVProxyNotify* {
        QvFailNextCriticalSectionInits(1);
        return new CCQVProxyNotify();
    });
    EXPECT_EQ(QVPInit(host.hwnd(), "", 1), 0);
    // Disarms a failure that was not used up, so that it cannot hit a critical section made later.
    QvFailNextCriticalSectionInits(0);
    EXPECT_TRUE(HasLine(CQZLog::Error, "CQVProxy2App::InitQV() CreateNotify Fail.")) << Joined();
    EXPECT_EQ(theApp.GetQVApp(), nullptr);
}

// Each entry of the list can fail on its own; the others are still listed.
struct ListCase {
    const char* name;
    // What the simulator returns for the ID and the name of B, the middle entry; S_OK leaves that
    // entry intact.
    HRESULT idResult;
    HRESULT nameResult;
    // Replaces the count that the simulator reports; nullopt leaves the real length of the list.
    std::optional<LONG> reportedCount;
    // A failing value makes the count call fail once. No entry is listed then, but QVPInit still
    // returns 1.
    HRESULT countResult;
    std::vector<std::string> listed;
    // The one expected main-log line; an empty text means that nothing may be logged.
    std::string line;
};

// The test framework finds this by argument-dependent lookup and prints the case's name instead of
// the bytes of the struct.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class ListEntries : public qvframe::FrameTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ListEntries, FailingEntryIsSkippedWithItsLine) {
    const ListCase& c = GetParam();
    QvSim::QvSimScenario().ClearTradingSystems();
    QvSim::QvSimScenario().AddTradingSystem(Ts("A", "Alpha"));
    // The failing entry stands between two good ones, so the test sees that the loop goes on: when
    // index 1 fails, A at 0 and C at 2 are both listed.
    TradingSystem b = Ts("B", "Beta");
    b.idResult = c.idResult;
    b.nameResult = c.nameResult;
    QvSim::QvSimScenario().AddTradingSystem(b);
    QvSim::QvSimScenario().AddTradingSystem(Ts("C", "Gamma"));
    QvSim::QvSimScenario().SetReportedTSCount(c.reportedCount);
    if (FAILED(c.countResult)) QvSim::QvSimScenario().SetFailure(Op::GetTSCount, c.countResult, 1);

    qvhost::TestWindow host;
    ASSERT_EQ(QVPInit(host.hwnd(), "", 1), 1);
    EXPECT_EQ(ListedIDs(), c.listed);
    if (c.line.empty()) {
        EXPECT_EQ(qvframe::MainLogLines().size(), 0u) << Joined();
    } else {
        EXPECT_EQ(CountLines(CQZLog::Error, c.line), 1) << Joined();
        EXPECT_EQ(qvframe::MainLogLines().size(), 1u) << Joined();
    }
}

// The number in parentheses is B's index counted from 0, and hr is printed as eight hex digits, so
// E_FAIL appears as 80004005. The space at the end belongs to the line, since texts are compared
// whole. Each case name becomes part of a test name and must therefore be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Lifecycle, ListEntries,
    ::testing::Values(
        ListCase{"AllGood", S_OK, S_OK, std::nullopt, S_OK, {"A", "B", "C"}, ""},
        ListCase{"IdFails", E_FAIL, S_OK, std::nullopt, S_OK, {"A", "C"},
                 "CQVProxy2App::InitTSInfo() GetTSID(1) Fail.  hr=80004005 "},
        ListCase{"NameFails", S_OK, E_INVALIDARG, std::nullopt, S_OK, {"A", "C"},
                 "CQVProxy2App::InitTSInfo() GetTSName(1) Fail.  hr=80070057 "},
        ListCase{"CountFails", S_OK, S_OK, std::nullopt, E_OUTOFMEMORY, {},
                 "CQVProxy2App::InitTSInfo() GetTSCount Fail.  hr=8007000E "}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

TEST_F(Lifecycle, ReportedCountBeyondTheListLogsTheMissingIndex) {
    // The default scenario holds two systems, so a reported count of 3 makes index 2 the first one
    // without an entry.
    QvSim::QvSimScenario().SetReportedTSCount(3);
    qvhost::TestWindow host;
    ASSERT_EQ(QVPInit(host.hwnd(), "", 1), 1);
    EXPECT_EQ(QVPGetTSCount(), 2);
    ASSERT_EQ(qvframe::MainLogLines().size(), 1u) << Joined();
    // Searching backwards from position 0 can match only at the start, so this compares the prefix
    // and leaves the hr value open.
    EXPECT_EQ(qvframe::MainLogLines()[0].text.rfind("CQVProxy2App::InitTSInfo() GetTSID(2) Fail. ", 0), 0u)
        << Joined();
}

TEST_F(Lifecycle, LongTextsAreCutToTheirFieldsAndIndexesAreChecked) {
    // Both texts are longer than their fields: of the 40 characters 31 arrive, and of the 300
    // characters 255, each followed by a terminating null.
    const std::string id40(40, 'I');
    const std::string name300(300, 'N');
    QvSim::QvSimScenario().ClearTradingSystems();
    QvSim::QvSimScenario().AddTradingSystem(Ts(id40, name300));
    qvhost::TestWindow host;
    ASSERT_EQ(QVPInit(host.hwnd(), "", 1), 1);
    ASSERT_EQ(QVPGetTSCount(), 1);

    QVP_TSINFO info;
    // Filled with nonzero bytes, so a missing terminator would show as extra characters behind the
    // text.
    memset(&info, 0x5A, sizeof info);
    ASSERT_EQ(QVPGetTSInfo(0, &info), 1);
    EXPECT_EQ(std::string(info.szID), std::string(31, 'I'));
    EXPECT_EQ(std::string(info.szName), std::string(255, 'N'));

    QVP_TSINFO untouched;
    memset(&untouched, 0x5A, sizeof untouched);
    // With one entry listed, these lie below the range, just past its end and far beyond it. The
    // fill byte shows that a refused index leaves the caller's struct alone.
    for (int index : {-1, 1, 1000}) {
        EXPECT_EQ(QVPGetTSInfo(index, &untouched), 0) << index;
        EXPECT_EQ((unsigned char)untouched.szID[0], 0x5A);
    }
    EXPECT_EQ(QVPGetTSInfo(0, nullptr), 0);
}

TEST_F(Lifecycle, GetTSObjectChecksArgumentsAndInit) {
    ITSObject* object = (ITSObject*)0x1;
    QVP_NOTIFYPARAM target = {nullptr, 0, 0};

    // The arguments are good here and only the init is missing, so the out pointer is set to null
    // and a line is logged.
    EXPECT_EQ(QVPGetTSObject("SIM01", &object, &target), 0);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(CountLines(CQZLog::Error, "CQVProxy2App::GetTSObject() Not init yet."), 1) << Joined();

    QZLogClearCapture();
    object = (ITSObject*)0x1;
    // The library is still not started, yet no such line may appear: bad arguments are refused
    // before the init state is looked at, and the out pointer keeps its marker.
    EXPECT_EQ(QVPGetTSObject(nullptr, &object, &target), 0);
    EXPECT_EQ(QVPGetTSObject("", &object, &target), 0);
    EXPECT_EQ(QVPGetTSObject("SIM01", &object, nullptr), 0);
    EXPECT_EQ(QVPGetTSObject("SIM01", nullptr, &target), 0);
    EXPECT_EQ(object, (ITSObject*)0x1);
    EXPECT_EQ(qvframe::MainLogLines().size(), 0u) << Joined();
}

}  // namespace
