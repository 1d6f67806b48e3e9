// The simulator's threads: unregistering waits for callbacks in flight,
// cancel never lets a completion through afterwards, the destructor joins.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <set>

#include "RecordingSink.h"

using namespace QvSim;

namespace {

// Runs the simulator's callbacks against removal, cancelling, destruction and scenario changes on
// other threads. Each test sets an answer for command 2/3, which this request matches, registers a
// recording sink, issues calls identified by a cookie, and then checks what the sink saw. The
// scenario is shared by the whole process, so the fixture resets it on both sides of each test.
// Totals are read only after WaitIdle, a join or the destructor has settled the threads.
const char kReq[] = "<Request Cmd='2' SubCmd='3' UseCache='0' ExecDelayTime='0'></Request>";

class QvSimConcurrency : public ::testing::Test {
protected:
    void SetUp() override { QvSimScenario().Reset(); }
    void TearDown() override { QvSimScenario().Reset(); }
};

TEST_F(QvSimConcurrency, RemoveNotifyInProcWaitsForTheCallbackInFlight) {
    QvSimScenario().SetAnswer(2, 3, "<Result Code='0'/>", Completion::Worker, 0);
    CCQVApp app;
    RecordingSink sink;
    DWORD cookie = 0;
    ASSERT_EQ(S_OK, app.AddNotifyInProc(&sink, &cookie));
    // The hold must be in place before the call is made, or the worker could finish the callback
    // before removal starts.
    sink.HoldCallDone();
    ASSERT_EQ(S_OK, app.tsCall("SIM01", kReq, 1));
    ASSERT_TRUE(sink.WaitEntered());

    std::atomic<bool> removed{false};
    // Removal blocks while the callback is held, so it needs its own thread; the test thread has
    // to stay free to release the sink.
    std::thread remover([&] {
        app.RemoveNotifyInProc(cookie);
        removed = true;
    });
    // The sink leaves the registered count before removal returns, which is how the test knows
    // that removal has begun. The wait gives up after about a second (500 x 2 ms).
    for (int i = 0; i < 500 && app.Sim()->RegisteredSinkCount() != 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(0, app.Sim()->RegisteredSinkCount());
    // Gives a removal that fails to wait the time to return and be caught by the next check.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(removed.load());
    // No new callback starts once removal has begun.
    int delivered = -1;
    app.Sim()->Push(Notification::QVMSignal(), On::Caller, &delivered);
    EXPECT_EQ(0, delivered);
    // Must come before the join: the remover waits for this callback, so the other order would
    // deadlock.
    sink.Release();
    remover.join();
    EXPECT_TRUE(removed.load());
    EXPECT_EQ(1, sink.finished.load());
    EXPECT_EQ(0, app.Sim()->RegisteredSinkCount());
}

TEST_F(QvSimConcurrency, NoCompletionAfterCancelReturns) {
    QvSimScenario().SetAnswer(2, 3, "<Result Code='0'/>", Completion::Worker, 0);
    CCQVApp app;
    struct Sink : RecordingSink {
        std::mutex mu;
        std::set<DWORD> cancelled;
        std::atomic<int> violations{0};
        HRESULT OnCallDone(DWORD c, DWORD a, DWORD b) override {
            {
                std::lock_guard<std::mutex> lk(mu);
                // A cookie enters the set only after tsCancelCall has returned for it, so finding
                // it here means a completion got through too late.
                if (cancelled.count(c)) ++violations;
            }
            return RecordingSink::OnCallDone(c, a, b);
        }
    } sink;
    DWORD cookie = 0;
    ASSERT_EQ(S_OK, app.AddNotifyInProc(&sink, &cookie));
    const DWORD kCalls = 300;
    for (DWORD c = 1; c <= kCalls; ++c) {
        ASSERT_EQ(S_OK, app.tsCall("SIM01", kReq, c));
        // Odd cookies are cancelled at once, racing the worker. They may complete before the
        // cancel or not at all, so only the even ones are required to have a result.
        if (c % 2) {
            app.tsCancelCall(c);
            std::lock_guard<std::mutex> lk(sink.mu);
            sink.cancelled.insert(c);
        }
    }
    ASSERT_TRUE(app.Sim()->WaitIdle());
    EXPECT_EQ(0, sink.violations.load());
    std::vector<DWORD> done = sink.DoneCookies();
    EXPECT_EQ(std::set<DWORD>(done.begin(), done.end()).size(), done.size());  // never twice
    for (DWORD c = 2; c <= kCalls; c += 2) EXPECT_TRUE(app.Sim()->HasResult(c)) << c;
}

TEST_F(QvSimConcurrency, CallsFromManyThreadsCompleteOnceEach) {
    QvSimScenario().SetAnswer(2, 3, "<Result Code='0'/>", Completion::Worker, 1);
    CCQVApp app;
    RecordingSink sink;
    DWORD cookie = 0;
    ASSERT_EQ(S_OK, app.AddNotifyInProc(&sink, &cookie));
    std::vector<std::thread> callers;
    for (int t = 0; t < 4; ++t)
        callers.emplace_back([&, t] {
            for (DWORD i = 0; i < 50; ++i) {
                // Steps of 1000 keep the threads' cookies apart: thread 2 uses 2001 to 2050.
                DWORD c = (DWORD)(t * 1000 + i + 1);
                EXPECT_EQ(S_OK, app.tsCall("SIM01", kReq, c));
                app.Sim()->Push(Notification::QVMSignal(), t % 2 ? On::NewThread : On::Caller);
            }
        });
    for (auto& th : callers) th.join();
    ASSERT_TRUE(app.Sim()->WaitIdle());
    std::vector<DWORD> done = sink.DoneCookies();
    EXPECT_EQ(200u, done.size());
    EXPECT_EQ(200u, std::set<DWORD>(done.begin(), done.end()).size());
    // 200 completions and 200 pushed signals, one of each per loop pass.
    EXPECT_EQ(400u, sink.Events().size());
    EXPECT_EQ(200u, QvSimScenario().Requests().size());
}

TEST_F(QvSimConcurrency, DestructorJoinsEveryThreadItStarted) {
    // Declared outside the block so that it outlives the app, whose threads may still be calling
    // it during destruction.
    RecordingSink sink;
    sink.sleepMs = 100;
    {
        QvSimScenario().SetAnswer(2, 3, "<Result Code='0'/>", Completion::Worker, 0);
        auto app = std::make_unique<CCQVApp>();
        DWORD cookie = 0;
        ASSERT_EQ(S_OK, app->AddNotifyInProc(&sink, &cookie));
        app->Sim()->Push(Notification::QVMSignal(), On::NewThread);
        ASSERT_EQ(S_OK, app->tsCall("SIM01", kReq, 1));
        ASSERT_EQ(S_OK, app->tsCall("SIM01", kReq, 2));
        // Set after the first two calls, so only the third gets the ten-second delay.
        QvSimScenario().SetAnswer(2, 3, "<Result Code='0'/>", Completion::Worker, 10000);
        ASSERT_EQ(S_OK, app->tsCall("SIM01", kReq, 3));  // far in the future: dropped at destruction
        ASSERT_TRUE(sink.WaitEvents(1));
        auto t0 = std::chrono::steady_clock::now();
        app.reset();
        // Five seconds is below that delay, so passing proves the destructor did not sit out the
        // pending call.
        EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
    }
    // Every callback that began ran to its end before the destructor returned;
    // nothing arrives afterwards.
    size_t n = sink.Events().size();
    EXPECT_GE(n, 1u);
    // Longer than the sink's 100 ms sleep, so a callback left running would show up in the second
    // count.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(n, sink.Events().size());
    for (DWORD c : sink.DoneCookies()) EXPECT_NE(3u, c);
}

TEST_F(QvSimConcurrency, ScenarioChangesWhileCallsRun) {
    QvSimScenario().SetAnswer(2, 3, "<Result Code='0'/>", Completion::Inline);
    CCQVApp app;
    RecordingSink sink;
    DWORD cookie = 0;
    ASSERT_EQ(S_OK, app.AddNotifyInProc(&sink, &cookie));
    // Set before the changer starts, so the very first read below already finds one of the two
    // addresses.
    QvSimScenario().SetLocalIP("2.2.2.2");
    std::atomic<bool> stop{false};
    std::thread changer([&] {
        for (int i = 0; !stop; ++i) {
            QvSimScenario().SetAnswer(2, 3, "<Result Code='" + std::to_string(i) + "'/>",
                                      i % 2 ? Completion::Inline : Completion::Worker);
            QvSimScenario().SetLocalIP(i % 2 ? "1.1.1.1" : "2.2.2.2");
        }
    });
    for (DWORD c = 1; c <= 200; ++c) {
        ASSERT_EQ(S_OK, app.tsCall("SIM01", kReq, c));
        CString ip = app.GetLocalIP();
        // Both addresses have seven characters, so any other length would mean a read caught the
        // string half changed.
        EXPECT_EQ(7, ip.GetLength());
    }
    stop = true;
    changer.join();
    ASSERT_TRUE(app.Sim()->WaitIdle());
    // Whether a call was answered inline or by a worker depends on timing, but the total must be
    // one completion per call.
    EXPECT_EQ(200u, sink.DoneCookies().size());
}

}  // namespace
