// Events, waits (with and without message input), critical sections and the
// MFC lock classes.
#include <atomic>
#include <chrono>
#include <latch>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "host/HostKit.h"
#include "platform/afx/afx.h"

using qvhost::TestWindow;

namespace {

class EventTest : public qvhost::HostTest {};

// One way to create an event and what two waits directly after creation must return. The second
// result shows whether the first wait used the signal up.
struct EventCase {
    const char* what;
    BOOL manual;
    BOOL initial;
    DWORD first, second;  // two zero-wait results in a row
};

TEST_F(EventTest, ResetModesDecideWhatAWaitLeaves) {
    const EventCase cases[] = {
        {"manual, set", TRUE, TRUE, WAIT_OBJECT_0, WAIT_OBJECT_0},
        {"automatic, set", FALSE, TRUE, WAIT_OBJECT_0, WAIT_TIMEOUT},
        {"manual, clear", TRUE, FALSE, WAIT_TIMEOUT, WAIT_TIMEOUT},
        {"automatic, clear", FALSE, FALSE, WAIT_TIMEOUT, WAIT_TIMEOUT},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.what);
        HANDLE e = CreateEventA(nullptr, c.manual, c.initial, nullptr);
        ASSERT_NE(e, nullptr);
        // A satisfied wait clears an automatic event and leaves a manual one set, so only
        // "automatic, set" gives two different results.
        EXPECT_EQ(WaitForSingleObject(e, 0), c.first);
        EXPECT_EQ(WaitForSingleObject(e, 0), c.second);
        // Set, then Reset, act the same way in every mode.
        EXPECT_TRUE(SetEvent(e));
        EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_OBJECT_0);
        // The wait before left a manual event set and an automatic one clear. Setting again brings
        // both to the same state, so the reset that follows is what makes the last wait time out.
        EXPECT_TRUE(SetEvent(e));
        EXPECT_TRUE(ResetEvent(e));
        EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_TIMEOUT);
        EXPECT_TRUE(CloseHandle(e));
    }
}

TEST_F(EventTest, AWaitWaitsAtLeastItsTimeout) {
    HANDLE e = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    DWORD start = GetTickCount();
    EXPECT_EQ(WaitForSingleObject(e, 60), WAIT_TIMEOUT);
    // Allows one millisecond for the whole steps of the tick counter. The unsigned difference
    // stays right even if the counter wraps during the wait.
    EXPECT_GE(GetTickCount() - start, 59u);
    CloseHandle(e);
}

TEST_F(EventTest, ClosedAndForeignHandlesAreRefused) {
    HANDLE closed = CreateEventA(nullptr, TRUE, TRUE, nullptr);
    ASSERT_TRUE(CloseHandle(closed));
    // If the new event takes over the closed one's place, the old handle must still be refused and
    // must not act on the new event.
    HANDLE successor = CreateEventA(nullptr, TRUE, TRUE, nullptr);  // may reuse the slot
    TestWindow w;
    // Four kinds of bad handle: an event already closed, null, a live handle of another kind, and
    // a number that was not handed out.
    const HANDLE bad[] = {closed, nullptr, (HANDLE)w.hwnd(), (HANDLE)(uintptr_t)0x7777};
    for (HANDLE h : bad) {
        SCOPED_TRACE(reinterpret_cast<uintptr_t>(h));
        // Cleared for each handle, so an error code left by the previous one cannot satisfy the
        // check.
        SetLastError(0);
        EXPECT_FALSE(SetEvent(h));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        EXPECT_FALSE(ResetEvent(h));
        EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_FAILED);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        EXPECT_EQ(MsgWaitForMultipleObjects(1, &h, FALSE, 0, QS_ALLINPUT), WAIT_FAILED);
        SetLastError(0);
        EXPECT_FALSE(CloseHandle(h));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    }
    EXPECT_TRUE(IsWindow(w.hwnd()));  // CloseHandle on a window did nothing to it
    // The successor was created set. It is still set, so neither the ResetEvent nor the
    // CloseHandle on the old handle reached it.
    EXPECT_EQ(WaitForSingleObject(successor, 0), WAIT_OBJECT_0);
    CloseHandle(successor);
}

TEST_F(EventTest, MsgWaitPicksTheFirstSignalledHandle) {
    HANDLE e[3];
    for (auto& h : e) h = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    // Set from the higher index to the lower, so the results show that position in the array
    // decides, not the order of signalling.
    SetEvent(e[2]);
    SetEvent(e[1]);
    // Each wait takes one automatic event: first index 1, then index 2, and then nothing is left,
    // as e[0] was never set.
    EXPECT_EQ(MsgWaitForMultipleObjects(3, e, FALSE, 0, QS_ALLINPUT), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(MsgWaitForMultipleObjects(3, e, FALSE, 0, QS_ALLINPUT), WAIT_OBJECT_0 + 2);
    EXPECT_EQ(MsgWaitForMultipleObjects(3, e, FALSE, 0, QS_ALLINPUT), WAIT_TIMEOUT);
    // All at once: only when every one is set and new input of the mask has
    // come too, and then it takes them all.
    TestWindow w;
    SetEvent(e[0]);
    SetEvent(e[1]);
    // e[2] is still clear, so the wait fails, and it must not use up e[0] and e[1] on the way: the
    // successful wait below needs them still set.
    EXPECT_EQ(MsgWaitForMultipleObjects(3, e, TRUE, 0, QS_ALLINPUT), WAIT_TIMEOUT);
    SetEvent(e[2]);
    EXPECT_EQ(MsgWaitForMultipleObjects(3, e, TRUE, 0, QS_ALLINPUT), WAIT_TIMEOUT);  // no input yet
    // Gives the wait the new input it lacked; the three events have stayed set since the failed
    // attempt.
    ASSERT_TRUE(PostMessageA(w.hwnd(), WM_USER, 0, 0));
    EXPECT_EQ(MsgWaitForMultipleObjects(3, e, TRUE, 0, QS_ALLINPUT), WAIT_OBJECT_0);
    // The wait for all consumed the automatic events. The posted message was only noticed, not
    // removed, and is pumped next.
    EXPECT_EQ(WaitForSingleObject(e[0], 0), WAIT_TIMEOUT);
    qvhost::PumpPending();
    for (auto& h : e) CloseHandle(h);
}

TEST_F(EventTest, MsgWaitSeesOnlyInputOfItsMaskThatIsNew) {
    TestWindow w;
    ASSERT_TRUE(PostMessageA(w.hwnd(), WM_USER, 0, 0));
    // A posted message does not count as input for a mask that asks for sent messages only.
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_SENDMESSAGE), WAIT_TIMEOUT);
    // Input is reported as WAIT_OBJECT_0 plus the number of handles. With no handles that is
    // WAIT_OBJECT_0 itself.
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_POSTMESSAGE), WAIT_OBJECT_0);
    // Once the thread has looked at its queue, the message waiting there is old input.
    MSG m;
    // PM_NOREMOVE leaves the message queued, and yet the next wait times out. Code that peeks and
    // then waits must therefore handle what it saw before it waits.
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT), WAIT_TIMEOUT);
    qvhost::PumpPending();
    EXPECT_EQ(w.Count(WM_USER), 1);
}

class EventConcurrencyTest : public qvhost::HostTest {};

TEST_F(EventConcurrencyTest, MsgWaitWakesWhenAMessageIsPostedToThisThread) {
    TestWindow w;
    // Stays clear throughout, so only the message or the timeout can end the wait.
    HANDLE never = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::thread t([&] {
        // Gives the main thread time to be inside its wait before the post arrives.
        Sleep(30);
        PostMessageA(w.hwnd(), WM_USER + 5, 0, 0);
    });
    // One handle was passed, so the result for input is index 1.
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &never, FALSE, 10000, QS_ALLINPUT), WAIT_OBJECT_0 + 1);
    t.join();
    EXPECT_EQ(w.Count(WM_USER + 5), 0);  // waking runs nothing
    qvhost::PumpPending();
    EXPECT_EQ(w.Count(WM_USER + 5), 1);
    CloseHandle(never);
}

TEST_F(EventConcurrencyTest, MsgWaitWakesForASendAndPumpingServesIt) {
    TestWindow w;
    // Starts at -1 so that the window's answer of 0 can be told from no answer.
    std::atomic<LRESULT> r{-1};
    std::thread t([&] { r = SendMessageA(w.hwnd(), WM_USER, 0, 0); });
    // The wait only reports the send. The sender stays blocked until the peek below runs the
    // procedure, so the peek has to come before the join.
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 10000, QS_SENDMESSAGE), WAIT_OBJECT_0);
    MSG m;
    PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE);  // serves sent messages
    t.join();
    EXPECT_EQ(r.load(), 0);
    EXPECT_EQ(w.Count(WM_USER), 1);
}

TEST_F(EventConcurrencyTest, SetEventWakesWaitersOnOtherThreads) {
    HANDLE manual = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE automatic = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    // Each waiter writes only its own element, so the results need no lock and are read after the
    // joins.
    std::vector<DWORD> manualResults(3), autoResults(2);
    // Five threads count down, three on the manual event and two on the automatic one.
    std::latch started(5);
    std::vector<std::thread> ts;
    for (int i = 0; i < 3; ++i)
        ts.emplace_back([&, i] {
            started.count_down();
            manualResults[i] = WaitForSingleObject(manual, 10000);
        });
    for (int i = 0; i < 2; ++i)
        ts.emplace_back([&, i] {
            started.count_down();
            // One of these two is bound to time out, so its limit is kept short; the manual
            // waiters are all released and can afford a long one.
            autoResults[i] = WaitForSingleObject(automatic, 300);
        });
    started.wait();
    // The latch opens just before the threads call their waits, so a little more time lets them
    // get to sleep.
    Sleep(20);
    SetEvent(manual);     // releases every waiter
    SetEvent(automatic);  // releases exactly one
    for (auto& t : ts) t.join();
    for (DWORD r : manualResults) EXPECT_EQ(r, WAIT_OBJECT_0);
    EXPECT_EQ(std::count(autoResults.begin(), autoResults.end(), WAIT_OBJECT_0), 1);
    EXPECT_EQ(std::count(autoResults.begin(), autoResults.end(), WAIT_TIMEOUT), 1);
    CloseHandle(manual);
    CloseHandle(automatic);
}

TEST_F(EventConcurrencyTest, WaitPumpingServesMessagesUntilTheEvent) {
    TestWindow w;
    HANDLE e = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::thread t([&] {
        for (int i = 0; i < 5; ++i) PostMessageA(w.hwnd(), WM_USER, i, 0);
        SendMessageA(w.hwnd(), WM_USER + 1, 0, 0);  // returns only once the owner pumped
        SetEvent(e);
    });
    // The worker reaches SetEvent only after its send is answered. A wait that did not serve
    // messages would therefore last its full timeout and fail.
    EXPECT_TRUE(qvhost::WaitPumping(e, 10000));
    t.join();
    EXPECT_EQ(w.Count(WM_USER + 1), 1);
    CloseHandle(e);
}

class CriticalSectionTest : public qvhost::HostTest {
protected:
    // Cancels any forced failures still pending, so that a test that stops early cannot break the
    // sections of the next one.
    void TearDown() override {
        QvFailNextCriticalSectionInits(0);
        qvhost::HostTest::TearDown();
    }
};

TEST_F(CriticalSectionTest, IsRecursiveAndExcludesOtherThreads) {
    CRITICAL_SECTION cs;
    ASSERT_TRUE(InitializeCriticalSectionAndSpinCount(&cs, 4000));
    EnterCriticalSection(&cs);
    EnterCriticalSection(&cs);
    // The third hold by the same thread. Two leaves below bring it to one, which still keeps
    // others out, and the third frees the section.
    EXPECT_TRUE(TryEnterCriticalSection(&cs));
    // Asks from another thread, because the owner itself could always enter again. It tries
    // without blocking and gives back what it gets, so the check leaves the hold count as it was.
    auto otherCanEnter = [&] {
        BOOL got = FALSE;
        std::thread([&] {
            got = TryEnterCriticalSection(&cs);
            if (got) LeaveCriticalSection(&cs);
        }).join();
        return got != FALSE;
    };
    LeaveCriticalSection(&cs);
    LeaveCriticalSection(&cs);
    EXPECT_FALSE(otherCanEnter());  // still held once
    LeaveCriticalSection(&cs);
    EXPECT_TRUE(otherCanEnter());
    DeleteCriticalSection(&cs);
}

// A spinning section still excludes: threads that find it taken spin, then
// sleep, and every increment made under it counts.
TEST_F(CriticalSectionTest, SpinningSectionsExcludeAndKeepTheirCount) {
    CRITICAL_SECTION cs;
    ASSERT_TRUE(InitializeCriticalSectionAndSpinCount(&cs, 100));
    // Setting a spin count returns the one before it: 100 from the initialisation here, and 4000
    // at the end.
    EXPECT_EQ(SetCriticalSectionSpinCount(&cs, 4000), 100u);
    constexpr int kThreads = 4, kEach = 20000;
    // A plain long on purpose. If two threads were ever inside together, an increment could be
    // lost and the total would miss 4 * 20000 = 80000.
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kEach; ++i) {
                EnterCriticalSection(&cs);
                counter = counter + 1;
                LeaveCriticalSection(&cs);
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(counter, (long)kThreads * kEach);
    EXPECT_EQ(SetCriticalSectionSpinCount(&cs, 0), 4000u);
    DeleteCriticalSection(&cs);
}

// A thread that finds the section taken sleeps until the holder's last
// leave, not its first, and then owns it.
TEST_F(CriticalSectionTest, ASleeperIsWokenByTheLastLeave) {
    CRITICAL_SECTION cs;
    ASSERT_TRUE(InitializeCriticalSectionAndSpinCount(&cs, 0));
    // Entered twice, so that the first leave below frees nothing and the sleeper must go on
    // waiting.
    EnterCriticalSection(&cs);
    EnterCriticalSection(&cs);
    std::atomic<bool> started{false}, entered{false};
    std::thread sleeper([&] {
        started = true;
        EnterCriticalSection(&cs);
        entered = true;
        EnterCriticalSection(&cs);  // its own recursion after the wait
        LeaveCriticalSection(&cs);
        LeaveCriticalSection(&cs);
    });
    while (!started) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // long enough to be asleep
    LeaveCriticalSection(&cs);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // One hold remains after the first leave, so the sleeper may not be in yet.
    EXPECT_FALSE(entered);
    LeaveCriticalSection(&cs);
    sleeper.join();
    EXPECT_TRUE(entered);
    // Succeeds only if the sleeper's two leaves balanced its two enters.
    EXPECT_TRUE(TryEnterCriticalSection(&cs));  // released by the sleeper
    LeaveCriticalSection(&cs);
    DeleteCriticalSection(&cs);
}

TEST_F(CriticalSectionTest, InitialisationFailsThroughTheHook) {
    // The argument is the number of coming initialisations to fail; later ones work again.
    QvFailNextCriticalSectionInits(1);
    CRITICAL_SECTION cs;
    SetLastError(0);
    EXPECT_FALSE(InitializeCriticalSectionAndSpinCount(&cs, 0));
    EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
    ASSERT_TRUE(InitializeCriticalSectionAndSpinCount(&cs, 0));  // only the next one failed
    DeleteCriticalSection(&cs);

    QvFailNextCriticalSectionInits(1);
    // A constructor has no result to return, so the lock class reports the same failure as an
    // exception.
    EXPECT_THROW(CCriticalSection{}, std::bad_alloc);
    EXPECT_NO_THROW(CCriticalSection{});
}

TEST_F(CriticalSectionTest, SingleLockHoldsUntilUnlockOrScopeEnd) {
    CCriticalSection lock;
    auto otherCanEnter = [&] {
        BOOL got = FALSE;
        std::thread([&] {
            got = TryEnterCriticalSection(lock);
            if (got) LeaveCriticalSection(lock);
        }).join();
        return got != FALSE;
    };
    {
        CSingleLock single(&lock, TRUE);
        EXPECT_TRUE(single.IsLocked());
        // Locking a guard that already holds adds no second hold, which is why the single Unlock
        // below is enough to let another thread in.
        EXPECT_TRUE(single.Lock());  // already held: taken once only
        EXPECT_FALSE(otherCanEnter());
        EXPECT_TRUE(single.Unlock());
        EXPECT_FALSE(single.IsLocked());
        EXPECT_TRUE(otherCanEnter());
        single.Lock();
        // At the end of the scope nested goes first and then single. Each gives back its own hold,
        // and only after both can another thread enter.
        CSingleLock nested(&lock, TRUE);  // recursive through a second guard
        EXPECT_TRUE(nested.IsLocked());
    }
    EXPECT_TRUE(otherCanEnter());
    // A guard without a lock object has nothing to take, so Lock reports failure.
    CSingleLock none(nullptr);
    EXPECT_FALSE(none.Lock());
}

class CriticalSectionConcurrencyTest : public qvhost::HostTest {};

TEST_F(CriticalSectionConcurrencyTest, GuardsAPlainCounter) {
    CCriticalSection lock;
    long counter = 0;
    std::vector<std::thread> ts;
    for (int t = 0; t < 4; ++t)
        ts.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                // Built and destroyed on each pass, so the lock is held for one increment at a
                // time and the threads keep competing for it.
                CSingleLock guard(&lock, TRUE);
                ++counter;
            }
        });
    for (auto& t : ts) t.join();
    EXPECT_EQ(counter, 80000);
}

TEST(Interlocked, OperationsGiveTheNewOrOldValue) {
    volatile LONG v = 5;
    // Increment and decrement return the new value; the exchanges below return the value from
    // before.
    EXPECT_EQ(InterlockedIncrement(&v), 6);
    EXPECT_EQ(InterlockedDecrement(&v), 5);
    EXPECT_EQ(InterlockedExchange(&v, 9), 5);
    // The new value comes before the one compared with: v is 9, not 8, so 1 is not stored. The
    // next call compares with 9 and stores it, again returning the old 9.
    EXPECT_EQ(InterlockedCompareExchange(&v, 1, 8), 9);  // no match: unchanged
    EXPECT_EQ(InterlockedCompareExchange(&v, 1, 9), 9);
    EXPECT_EQ(v, 1);
}

TEST(LastError, IsPerThread) {
    SetLastError(1234);
    // Starts at 1 so that the 0 read below must come from the new thread, whose error code starts
    // out clear whatever this thread has set.
    DWORD other = 1;
    std::thread([&] {
        other = GetLastError();
        SetLastError(99);
    }).join();
    EXPECT_EQ(other, 0u);
    EXPECT_EQ(GetLastError(), 1234u);
}

}  // namespace
