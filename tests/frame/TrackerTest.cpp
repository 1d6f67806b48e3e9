/*
 * Exercises request cookies and the tracker that hands a finished request back to its handler. A
 * handler is registered under a cookie, PostNotify posts that cookie to the tracker's hidden child
 * window, and the message pump of the window's thread dispatches it. The first delivery takes the
 * entry out of the table, so a repeat finds nothing. Most tests call Dispatch directly or pump by
 * hand, while the concurrency tests add other threads that post, add or cancel at the same time.
 * The cookie counter is shared by the process, so tests that move it set it back to 0.
 */
#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "core/frame/NotifyTracker.h"
#include "core/frame/QVProxyNotify.h"
#include "core/frame/RequestCookie.h"
#include "frame/FrameTestUtil.h"

using qvframe::CountLines;
using qvframe::Joined;

namespace {

// The three vectors grow together, so index i in each describes the same call. Nothing here is
// locked: the handler is meant to be called on one thread and read after dispatching has finished.
struct RecordingHandler : IQVNotifyHandler {
    std::vector<DWORD> cookies;
    std::vector<LPARAM> params;
    std::vector<DWORD> threads;
    std::function<void(DWORD)> onCall;
    HRESULT OnQVNotify(DWORD cookie, LPARAM param) override {
        cookies.push_back(cookie);
        params.push_back(param);
        threads.push_back(GetCurrentThreadId());
        // The call is recorded before the hook runs, so a hook that blocks or re-enters the
        // tracker finds this call already stored.
        if (onCall) onCall(cookie);
        return E_FAIL;  // ignored by the tracker
    }
};

class Cookies : public ::testing::Test {
protected:
    // The counter outlives the fixture, so without this reset a later test would continue from the
    // value left here.
    void TearDown() override { SetRequestCookieCounterForTest(0); }
};

TEST_F(Cookies, RunFromOneAndSkipZeroOnWrap) {
    SetRequestCookieCounterForTest(0);
    EXPECT_EQ(NextRequestCookie(), 1u);
    EXPECT_EQ(NextRequestCookie(), 2u);
    EXPECT_EQ(NextRequestCookie(), 3u);
    // 4294967294 is two below 2^32. The next cookie is the largest DWORD, and the one after it
    // would wrap to 0, which means no request, so 1 comes instead.
    SetRequestCookieCounterForTest(4294967294u);
    EXPECT_EQ(NextRequestCookie(), 4294967295u);
    EXPECT_EQ(NextRequestCookie(), 1u);
    EXPECT_EQ(NextRequestCookie(), 2u);
}

TEST(CookieConcurrency, EveryThreadGetsDistinctCookies) {
    // 8 threads draw 40000 cookies. The first 5000 use up the range to 4294967295 and the other
    // 35000 run from 1 to 35000, so the two stretches cannot overlap.
    SetRequestCookieCounterForTest(4294967295u - 5000);  // the wrap happens under contention
    constexpr int kThreads = 8, kEach = 5000;
    std::vector<std::vector<DWORD>> got(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // The outer vector already has its final size and thread t writes only to got[t], so
            // the threads share nothing but the cookie counter.
            for (int i = 0; i < kEach; ++i) got[t].push_back(NextRequestCookie());
        });
    for (auto& th : threads) th.join();
    std::set<DWORD> all;
    for (auto& v : got) all.insert(v.begin(), v.end());
    // A set drops repeats, so its size equals the number of draws only when no cookie was given
    // out twice.
    EXPECT_EQ(all.size(), (size_t)kThreads * kEach);
    EXPECT_EQ(all.count(0u), 0u);
    SetRequestCookieCounterForTest(0);
}

// A tracker window of its own, as a child of a test host window.
class Tracker : public qvhost::HostTest {
protected:
    void SetUp() override {
        qvhost::HostTest::SetUp();
        // Cleared after the base set-up, so the line counts in the tests cover only what the
        // tracker logs.
        QZLogClearCapture();
        notifyMsg_ = RegisterWindowMessageA("QVNotifyMsg");
        setEventMsg_ = RegisterWindowMessageA("QVSetEvenMsg");
        host_ = std::make_unique<qvhost::TestWindow>();
        // The window belongs to the thread that creates it, so posted cookies wait until this test
        // thread pumps its messages.
        ASSERT_TRUE(tracker_.Init(CWnd::FromHandle(host_->hwnd()), 0, notifyMsg_, setEventMsg_));
    }

    // Members are destroyed in reverse order: tracker_ goes before host_, while its parent window
    // still exists.
    UINT notifyMsg_ = 0, setEventMsg_ = 0;
    std::unique_ptr<qvhost::TestWindow> host_;
    CNotifyTracker tracker_;
};

TEST_F(Tracker, InitMakesAHiddenChildAndPublishesIt) {
    HWND h = tracker_.PostTarget();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h, tracker_.GetSafeHwnd());
    EXPECT_EQ(GetParent(h), host_->hwnd());
    EXPECT_EQ(tracker_.NotifyMessage(), notifyMsg_);
    EXPECT_EQ(tracker_.SetEventMessage(), setEventMsg_);
    // The window goes with its parent, and nothing is posted to it afterwards.
    host_.reset();
    // Destroying a window destroys its children. The tracker must also forget the handle, or later
    // posts would aim at a dead window.
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(tracker_.PostTarget(), nullptr);
}

TEST_F(Tracker, InitWithoutParentWindowFails) {
    CNotifyTracker lone;
    EXPECT_FALSE(lone.Init(nullptr, 0, notifyMsg_, setEventMsg_));
    EXPECT_EQ(CountLines(CQZLog::Error, "CNotifyTracker::Init() CreateWindow fail."), 1) << Joined();
    EXPECT_EQ(lone.PostTarget(), nullptr);
    lone.PostNotify(1, 0, 0);  // posts nothing, breaks nothing
}

TEST_F(Tracker, PostedCookieReachesItsHandlerOnceWithItsParam) {
    RecordingHandler h;
    ASSERT_TRUE(tracker_.Add(&h, 42, 9));
    // The values 1 and 2 travel with the post but do not reach the handler; it receives 9, the
    // param stored by Add.
    tracker_.PostNotify(42, 1, 2);
    tracker_.PostNotify(42, 0, 0);  // the second finds no entry
    qvhost::PumpPending();
    EXPECT_EQ(h.cookies, std::vector<DWORD>{42});
    EXPECT_EQ(h.params, std::vector<LPARAM>{9});
    EXPECT_EQ(tracker_.PendingCount(), 0);
    EXPECT_EQ(qvframe::MainLogLines().size(), 0u) << Joined();
}

TEST_F(Tracker, AddRefusesNullHandlerAndCookieZeroSilently) {
    RecordingHandler h;
    EXPECT_FALSE(tracker_.Add(nullptr, 1, 0));
    EXPECT_FALSE(tracker_.Add(&h, 0, 0));
    // Cancelling 0 logs nothing, whereas cancelling an ordinary unknown cookie writes a trace
    // line.
    EXPECT_FALSE(tracker_.Cancel(0));
    EXPECT_EQ(tracker_.PendingCount(), 0);
    EXPECT_EQ(qvframe::MainLogLines().size(), 0u) << Joined();
}

TEST_F(Tracker, DuplicateAddDropsBothRegistrations) {
    RecordingHandler first, second;
    ASSERT_TRUE(tracker_.Add(&first, 7, 0));
    // The clash removes the first entry as well as refusing the second, because a completion for 7
    // could no longer be matched to one owner. The Cancel and Dispatch below therefore find
    // nothing.
    EXPECT_FALSE(tracker_.Add(&second, 7, 0));
    EXPECT_EQ(CountLines(CQZLog::Error, "CNotifyTracker::Add() duplicate request=7"), 1) << Joined();
    EXPECT_EQ(tracker_.PendingCount(), 0);
    EXPECT_FALSE(tracker_.Cancel(7));
    EXPECT_EQ(CountLines(CQZLog::Trace, "CNotifyTracker::Cancel() cannot find Request=7"), 1) << Joined();
    tracker_.Dispatch(7);
    EXPECT_TRUE(first.cookies.empty());
    EXPECT_TRUE(second.cookies.empty());
}

TEST_F(Tracker, CancelRemovesOnlyThatCookie) {
    RecordingHandler h;
    ASSERT_TRUE(tracker_.Add(&h, 1, 0));
    ASSERT_TRUE(tracker_.Add(&h, 2, 0));
    EXPECT_TRUE(tracker_.Cancel(1));
    EXPECT_FALSE(tracker_.Cancel(1));
    tracker_.Dispatch(1);
    tracker_.Dispatch(2);
    EXPECT_EQ(h.cookies, std::vector<DWORD>{2});
}

TEST_F(Tracker, DispatchOfUnknownCookieCallsNothing) {
    RecordingHandler h;
    ASSERT_TRUE(tracker_.Add(&h, 3, 0));
    tracker_.Dispatch(4);
    tracker_.Dispatch(0);
    EXPECT_TRUE(h.cookies.empty());
    // The miss must leave the entry for cookie 3 waiting for its own completion.
    EXPECT_EQ(tracker_.PendingCount(), 1);
    EXPECT_EQ(qvframe::MainLogLines().size(), 0u) << Joined();
}

TEST_F(Tracker, HandlerMayAddAndCancelWhileDispatched) {
    RecordingHandler h, later;
    // The hook changes the table in the middle of Dispatch(10), so the dispatcher may not rely on
    // a position in the table across the handler call.
    h.onCall = [&](DWORD) {
        EXPECT_TRUE(tracker_.Add(&later, 11, 0));
        EXPECT_TRUE(tracker_.Cancel(12));
    };
    ASSERT_TRUE(tracker_.Add(&h, 10, 0));
    ASSERT_TRUE(tracker_.Add(&later, 12, 0));
    tracker_.Dispatch(10);
    EXPECT_EQ(h.cookies.size(), 1u);
    tracker_.Dispatch(11);
    // Only 11 arrives at this handler: its registration under 12 was cancelled by the hook.
    EXPECT_EQ(later.cookies, std::vector<DWORD>{11});
}

TEST_F(Tracker, SetEventMessageSetsTheEventAndCallsNoHandler) {
    RecordingHandler h;
    ASSERT_TRUE(tracker_.Add(&h, 5, 0));
    HANDLE ev = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(ev, nullptr);
    // Cookie 5 is passed as wParam although it is registered, to show that this message does not
    // consume the entry. The event handle travels in lParam.
    ASSERT_TRUE(PostMessageA(tracker_.PostTarget(), setEventMsg_, 5, (LPARAM)ev));
    EXPECT_TRUE(qvhost::WaitPumping(ev, 2000));
    EXPECT_TRUE(h.cookies.empty());
    EXPECT_EQ(tracker_.PendingCount(), 1);
    CloseHandle(ev);
}

TEST_F(Tracker, OtherMessagesGetTheDefaultProcessing) {
    EXPECT_EQ(SendMessageA(tracker_.PostTarget(), WM_USER + 1, 0, 0), 0);
}

TEST_F(Tracker, SecondInitReplacesTheWindow) {
    HWND old = tracker_.PostTarget();
    qvhost::TestWindow other;
    // The new child hangs under another parent, and the old window must be gone so that one
    // tracker never owns two.
    ASSERT_TRUE(tracker_.Init(CWnd::FromHandle(other.hwnd()), 0, notifyMsg_, setEventMsg_));
    EXPECT_FALSE(IsWindow(old));
    EXPECT_EQ(GetParent(tracker_.PostTarget()), other.hwnd());
    RecordingHandler h;
    ASSERT_TRUE(tracker_.Add(&h, 8, 0));
    tracker_.PostNotify(8, 0, 0);
    qvhost::PumpPending();
    EXPECT_EQ(h.cookies, std::vector<DWORD>{8});
}

TEST_F(Tracker, AppTrackingRefusesNullHandlerAndCookieZero) {
    RecordingHandler h;
    EXPECT_FALSE(theApp.TrackQVRequest(nullptr, 1, 0));
    EXPECT_FALSE(theApp.TrackQVRequest(&h, 0, 0));
    EXPECT_FALSE(theApp.UnTrackQVRequest(0));
    EXPECT_EQ(qvframe::MainLogLines().size(), 0u) << Joined();
}


// The handler runs after the table lock is released: another thread may add
// meanwhile, and its Cancel of the running cookie waits until the handler has
// returned (its object may go once Cancel returns). The handler itself may
// cancel its own cookie without waiting.
TEST_F(Tracker, HandlerRunsOutsideTheTableLockAndCancelWaitsForIt) {
    // The starting values of the checked flags are the opposite of what is expected, so a step
    // that never runs makes the test fail.
    std::atomic<bool> inHandler{false}, release{false}, cancelReturned{false};
    std::atomic<bool> cancelledEarly{true}, addedWhileRunning{false}, selfCancel{true};
    RecordingHandler h, added;
    h.onCall = [&](DWORD cookie) {
        // Expected to be false: the entry has left the table before the handler starts, so there
        // is nothing to cancel, and the call must return instead of waiting for itself.
        selfCancel = tracker_.Cancel(cookie);
        inHandler = true;
        while (!release.load()) Sleep(1);
    };
    ASSERT_TRUE(tracker_.Add(&h, 21, 0));
    std::thread other([&] {
        while (!inHandler.load()) Sleep(1);
        // The operands run left to right, so this is true only if Add returned while the handler
        // was still held.
        addedWhileRunning = tracker_.Add(&added, 22, 0) && !release.load();
        tracker_.Cancel(21);
        cancelReturned = true;
    });
    std::thread releaser([&] {
        while (!inHandler.load()) Sleep(1);
        // The pause gives the other thread's Cancel time to return too early. The flag is sampled
        // before release is set, since afterwards a return is legitimate.
        Sleep(50);
        cancelledEarly = cancelReturned.load();
        release = true;
    });
    // Blocks in the handler until the releaser lets go, so both helper threads must have been
    // started before this call.
    tracker_.Dispatch(21);
    other.join();
    releaser.join();
    EXPECT_FALSE(selfCancel.load());
    EXPECT_TRUE(addedWhileRunning.load());
    EXPECT_FALSE(cancelledEarly.load());
    EXPECT_TRUE(cancelReturned.load());
    EXPECT_EQ(h.cookies, std::vector<DWORD>{21});
    EXPECT_EQ(tracker_.PendingCount(), 1);  // cookie 22
}

class TrackerConcurrency : public qvframe::FrameTest {};

// Counts what reaches the window procedure with message number 0.
class ProbeTracker : public CNotifyTracker {
public:
    int zeroMessages = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Message 0 would show that a poster saw the window handle before the tracker had stored
        // its message numbers.
        if (message == 0) ++zeroMessages;
        return CNotifyTracker::WindowProc(message, wParam, lParam);
    }
};

// The sink is registered before the tracker window exists, so a completion can
// arrive while the window is being made: it posts to the finished window or
// posts nothing.

TEST_F(TrackerConcurrency, PostNotifyRacingInitPostsToACompleteWindowOrNothing) {
    qvhost::TestWindow host;
    for (int round = 0; round < 20; ++round) {
        ProbeTracker tracker;
        RecordingHandler h;
        // The table accepts entries before Init, so the entry is ready whichever way the race
        // goes.
        ASSERT_TRUE(tracker.Add(&h, 1, 0));
        std::atomic<bool> stop{false};
        std::atomic<int> postedAfterPublish{0};
        std::thread sink([&] {
            while (!stop.load()) {
                // Sampled before the post, so a counted post surely happened after the window was
                // published.
                bool published = tracker.PostTarget() != nullptr;
                tracker.PostNotify(1, 0, 0);
                if (published) postedAfterPublish.fetch_add(1);
            }
        });
        UINT notify = RegisterWindowMessageA("QVNotifyMsg");
        UINT setEvent = RegisterWindowMessageA("QVSetEvenMsg");
        ASSERT_TRUE(tracker.Init(CWnd::FromHandle(host.hwnd()), 0, notify, setEvent));
        while (postedAfterPublish.load() < 3) std::this_thread::yield();
        stop = true;
        // The sink must stop before pumping, so that nothing is posted after the drain or to a
        // destroyed tracker.
        sink.join();
        qvhost::PumpPending();
        EXPECT_EQ(h.cookies, std::vector<DWORD>{1});
        EXPECT_EQ(tracker.zeroMessages, 0);
    }
}

TEST_F(TrackerConcurrency, CompletionsFromManySimulatorThreadsAreHandledOnceOnTheInitThread) {
    qvhost::TestWindow host;
    ASSERT_EQ(QVPInit(host.hwnd(), "", 1), 1);
    QvSim::App* sim = QvSim::LiveApp();
    ASSERT_NE(sim, nullptr);

    constexpr int kThreads = 8, kEach = 200;
    // Sized once and never resized, because the tracker holds pointers to the elements.
    std::vector<RecordingHandler> handlers(kThreads * kEach);
    std::vector<DWORD> cookies;
    for (auto& h : handlers) {
        DWORD c = NextRequestCookie();
        ASSERT_TRUE(theApp.TrackQVRequest(&h, c, 0));
        cookies.push_back(c);
    }
    std::vector<std::vector<QvSim::Notification>> lists(kThreads);
    for (size_t i = 0; i < cookies.size(); ++i) {
        // Cookies are dealt out in turn; the repeats go to the next list. For i = 17 the original
        // is in list 1 and the repeat in list 2, so either may arrive first.
        lists[i % kThreads].push_back(QvSim::Notification::CallDone(cookies[i]));
        // A repeat of the same completion finds no entry any more.
        if (i % 17 == 0) lists[(i + 1) % kThreads].push_back(QvSim::Notification::CallDone(cookies[i]));
    }
    for (auto& list : lists) sim->PushAll(list, QvSim::On::NewThread);

    EXPECT_TRUE(qvhost::PumpUntil([&] { return theApp.NotifyTracker().PendingCount() == 0; }, 10000));
    // The table can be empty while repeats are still on their way. Waiting for the simulator and
    // pumping again lets them arrive before the handlers are checked.
    EXPECT_TRUE(sim->WaitIdle(5000));
    qvhost::PumpPending();
    const DWORD me = GetCurrentThreadId();
    for (size_t i = 0; i < handlers.size(); ++i) {
        ASSERT_EQ(handlers[i].cookies, std::vector<DWORD>{cookies[i]}) << i;
        EXPECT_EQ(handlers[i].threads[0], me);
    }
}

}  // namespace
