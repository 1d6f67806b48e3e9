// Cross-thread races on the message queues: a wake-up that lands while the
// other side is about to wait, posts racing a window's destruction, and many
// senders served by one pumping owner. Each round trip carries a timeout, so a
// lost wake-up fails the test instead of hanging it.
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "host/HostKit.h"

using qvhost::RecordedMessage;
using qvhost::TestWindow;

namespace {

constexpr DWORD kPatience = 5000;

// Waits as `wait` does; a wait that lasted its whole timeout was not woken by
// what it was given, however it ended.
template <class Wait>
DWORD WaitWoken(Wait wait, bool* missed) {
    DWORD start = GetTickCount();
    DWORD r = wait(kPatience);
    *missed = GetTickCount() - start >= kPatience;
    return r;
}

using QueueRaceTest = qvhost::QueueHostTest;

// The main thread waits on an event and its queue at once; the worker answers
// each round alternately with the event and with a post, so both wake sources
// race the wait's last check.
TEST_F(QueueRaceTest, AWakeUpBetweenTheLastCheckAndTheWaitIsNotLost) {
    constexpr int kRounds = 2000;
    TestWindow mine;
    HANDLE ping = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    HANDLE pong = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    std::atomic<int> workerMisses{0};
    std::thread worker([&] {
        for (int i = 0; i < kRounds; ++i) {
            if (WaitForSingleObject(ping, kPatience) != WAIT_OBJECT_0) {
                ++workerMisses;
                return;
            }
            if (i % 2 == 0)
                SetEvent(pong);
            else
                PostMessageA(mine.hwnd(), WM_USER, (WPARAM)i, 0);
        }
    });
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    }  // whatever came before is old input now
    int wrong = 0;
    for (int i = 0; i < kRounds && wrong == 0; ++i) {
        SetEvent(ping);
        const DWORD expected = i % 2 == 0 ? WAIT_OBJECT_0 : WAIT_OBJECT_0 + 1;
        bool missed;
        DWORD got = WaitWoken(
            [&](DWORD ms) { return MsgWaitForMultipleObjects(1, &pong, FALSE, ms, QS_POSTMESSAGE); }, &missed);
        if (got != expected || missed) {
            ADD_FAILURE() << "round " << i << ": " << got << (missed ? ", woken by the timeout" : "");
            ++wrong;
        }
        if (got == WAIT_OBJECT_0 + 1) {
            EXPECT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
            EXPECT_EQ(m.wParam, (WPARAM)i);
        }
    }
    worker.join();
    EXPECT_EQ(workerMisses.load(), 0);
    CloseHandle(ping);
    CloseHandle(pong);
}

// A worker blocked in GetMessageA filtered to its window answers each post;
// the filter makes the wait look at the window table as well as the queue.
TEST_F(QueueRaceTest, AFilteredGetMessageWakesForEveryPost) {
    constexpr int kRounds = 1000;
    const UINT kStop = WM_USER + 1;
    TestWindow mine;
    std::atomic<HWND> theirs{nullptr};
    std::thread worker([&] {
        TestWindow w;
        TestWindow other;  // its posts must not end the filtered wait
        theirs = w.hwnd();
        MSG m;
        while (GetMessageA(&m, w.hwnd(), 0, 0) > 0 && m.message != kStop) {
            PostMessageA(other.hwnd(), WM_USER, 0, 0);
            PostMessageA(mine.hwnd(), WM_USER, m.wParam, 0);
        }
        EXPECT_EQ(other.Count(WM_USER), 0);  // never dispatched: the filter kept them queued
    });
    while (!theirs) Sleep(1);
    // The answer to round i; false when a wait for it ran into its timeout.
    auto answered = [&](WPARAM i) {
        for (;;) {
            MSG m;
            if (PeekMessageA(&m, mine.hwnd(), 0, 0, PM_REMOVE)) return m.wParam == i;
            bool missed;
            WaitWoken([](DWORD ms) { return MsgWaitForMultipleObjects(0, nullptr, FALSE, ms, QS_POSTMESSAGE); },
                      &missed);
            if (missed) return false;
        }
    };
    int failedAt = -1;
    for (int i = 0; i < kRounds && failedAt < 0; ++i)
        if (!PostMessageA(theirs, WM_USER, (WPARAM)i, 0) || !answered((WPARAM)i)) failedAt = i;
    PostMessageA(theirs, kStop, 0, 0);  // also wakes a worker that missed a post
    worker.join();
    EXPECT_EQ(failedAt, -1);
}

// Whatever a poster got in before DestroyWindow went with the window; what it
// tried after was refused. Nothing for the dead handle is left to retrieve.
TEST_F(QueueRaceTest, PostsRacingADestroyLeaveNothingForTheDeadWindow) {
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        auto w = std::make_unique<TestWindow>();
        const HWND h = w->hwnd();
        std::atomic<bool> started{false};
        std::thread poster([&] {
            for (int i = 0;; ++i) {
                if (PostMessageA(h, WM_USER, (WPARAM)i, 0)) {
                    started = true;
                } else if (!IsWindow(h)) {
                    return;
                } else {
                    Sleep(0);  // the queue is full for now
                }
            }
        });
        while (!started) Sleep(0);
        MSG m;
        for (int i = 0; i < 100 && PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessageA(&m);
        w.reset();  // destroys the window while the poster keeps going
        poster.join();
        int left = 0;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
            if (m.hwnd == h) ++left;
        EXPECT_EQ(left, 0);
    }
}

// Several threads send to one window while its owner pumps: every sender gets
// its own answer, and the procedure runs on the owner only.
TEST_F(QueueRaceTest, ManySendersAllGetTheirOwnAnswers) {
    constexpr int kThreads = 4, kEach = 200;
    TestWindow w(nullptr, [](const RecordedMessage& m) -> std::optional<LRESULT> {
        if (m.msg == WM_USER) return (LRESULT)(m.wParam * 2 + (WPARAM)m.lParam);
        return std::nullopt;
    });
    std::atomic<int> wrong{0}, done{0};
    std::vector<std::thread> ts;
    for (int t = 0; t < kThreads; ++t)
        ts.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                if (SendMessageA(w.hwnd(), WM_USER, (WPARAM)i, t) != 2 * i + t) ++wrong;
            ++done;
        });
    EXPECT_TRUE(qvhost::PumpUntil([&] { return done.load() == kThreads; }, 20000));
    for (auto& t : ts) t.join();
    EXPECT_EQ(wrong.load(), 0);
    for (auto& m : w.Messages(WM_USER)) EXPECT_EQ(m.threadId, GetCurrentThreadId());
}

}  // namespace
