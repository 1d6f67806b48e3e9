// Message queues: registered messages, posting and retrieving with filters,
// quitting, queue limits, and the cross-thread rules (a posted message runs on
// the owner's thread when it pumps; SendMessageA waits and serves).
#include <atomic>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "host/HostKit.h"

using qvhost::RecordedMessage;
using qvhost::TestWindow;

namespace {

using MessageTest = qvhost::QueueHostTest;

// Registers two names, then asks for one of them again in four spellings. Each spelling must find
// the number already handed out, so a lookup that told upper from lower case would fail here.
TEST_F(MessageTest, RegisteredMessagesAreOneNumberPerNameWithoutCase) {
    UINT notify = RegisterWindowMessageA("QVNotifyMsg");
    UINT setEvent = RegisterWindowMessageA("QVSetEvenMsg");
    for (UINT n : {notify, setEvent}) {
        EXPECT_GE(n, 0xC000u);
        EXPECT_LE(n, 0xFFFFu);
    }
    EXPECT_NE(notify, setEvent);
    for (const char* name : {"QVNotifyMsg", "qvnotifymsg", "QVNOTIFYMSG", "qVnOtIfYmSg"})
        EXPECT_EQ(RegisterWindowMessageA(name), notify) << name;
    // A null or empty name gets 0, which lies outside 0xC000 to 0xFFFF and so cannot be mistaken
    // for a message number.
    EXPECT_EQ(RegisterWindowMessageA(nullptr), 0u);
    EXPECT_EQ(RegisterWindowMessageA(""), 0u);

    // The names are shared by the threads of the process: the lower-case spelling on another
    // thread finds the number made here. The join comes before the read, so a plain UINT is
    // enough.
    UINT fromOther = 0;
    std::thread([&] { fromOther = RegisterWindowMessageA("qvsetevenmsg"); }).join();
    EXPECT_EQ(fromOther, setEvent);
}

// Posts five messages numbered WM_USER + 1 to + 5 in that order, peeks at them through each filter
// without removing them, and last drains the queue to see that the peeks changed nothing.
TEST_F(MessageTest, PeekFiltersByWindowThreadAndRange) {
    TestWindow a, b;
    // A child of a, so that a filter on a can be checked against a message posted to its child.
    TestWindow child(a.hwnd());
    ASSERT_TRUE(PostMessageA(a.hwnd(), WM_USER + 1, 11, 0));
    ASSERT_TRUE(PostMessageA(b.hwnd(), WM_USER + 2, 22, 0));
    ASSERT_TRUE(PostThreadMessageA(GetCurrentThreadId(), WM_USER + 3, 33, 0));
    ASSERT_TRUE(PostMessageA(child.hwnd(), WM_USER + 4, 44, 0));
    ASSERT_TRUE(PostMessageA(nullptr, WM_USER + 5, 55, 0));  // no window: a thread message

    struct Case {
        const char* what;
        HWND filter;
        UINT lo, hi;
        UINT expected;  // 0: nothing
    };
    // A range of 0 to 0 means no range filter. Where several messages match, the oldest wins: the
    // filter -1 matches + 3 and + 5 and gives + 3, and the range + 2 to + 3 gives + 2.
    const Case cases[] = {
        {"all, oldest first", nullptr, 0, 0, WM_USER + 1},
        {"one window", b.hwnd(), 0, 0, WM_USER + 2},
        {"thread messages only", (HWND)(intptr_t)-1, 0, 0, WM_USER + 3},
        {"range", nullptr, WM_USER + 2, WM_USER + 3, WM_USER + 2},
        {"a parent sees its child's", a.hwnd(), WM_USER + 4, WM_USER + 4, WM_USER + 4},
        {"empty range", nullptr, WM_USER + 6, WM_USER + 9, 0},
        {"a child does not see its parent's", child.hwnd(), WM_USER + 1, WM_USER + 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MSG m{};
        // PM_NOREMOVE keeps the cases independent of each other; removing here would make each
        // result depend on the rows before it.
        BOOL got = PeekMessageA(&m, c.filter, c.lo, c.hi, PM_NOREMOVE);
        EXPECT_EQ(got != FALSE, c.expected != 0);
        if (got) {
            EXPECT_EQ(m.message, c.expected);
        }
    }
    // PM_NOREMOVE left all five; PM_REMOVE takes them in order.
    std::vector<UINT> order;
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) order.push_back(m.message);
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_USER + 3, WM_USER + 4, WM_USER + 5}));
}

// The queue's storage wraps after the first messages are taken; removing from
// the middle, by a window filter and by a window's destruction, keeps the
// order of the rest.
TEST_F(MessageTest, RemovalsFromTheMiddleKeepTheOrderOfTheRest) {
    TestWindow a, b;
    // Held by pointer so that this window can be destroyed in the middle of the test while a and b
    // live on.
    auto c = std::make_unique<TestWindow>();
    MSG m;
    for (WPARAM i = 0; i < 50; ++i) ASSERT_TRUE(PostMessageA(a.hwnd(), WM_USER, i, 0));
    // Takes 0 to 39 from the front, which leaves 40 to 49, all for a, ahead of what is posted
    // next.
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    std::vector<WPARAM> expectB, expectRest;
    for (WPARAM i = 40; i < 50; ++i) expectRest.push_back(i);
    // Deals 45 messages out in turn by i % 3: 100 goes to b, 101 to c, 102 to a, and so on, 15 for
    // each window. Neighbours in the queue thus belong to different windows, and each removal
    // below leaves gaps.
    for (WPARAM i = 100; i < 145; ++i) {
        HWND to = i % 3 == 0 ? a.hwnd() : i % 3 == 1 ? b.hwnd() : c->hwnd();
        ASSERT_TRUE(PostMessageA(to, WM_USER, i, 0));
        if (to == a.hwnd()) expectRest.push_back(i);
        if (to == b.hwnd()) expectB.push_back(i);
    }
    std::vector<WPARAM> gotB, gotRest;
    while (PeekMessageA(&m, b.hwnd(), 0, 0, PM_REMOVE)) gotB.push_back(m.wParam);
    c.reset();  // its messages go with it
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) gotRest.push_back(m.wParam);
    EXPECT_EQ(gotB, expectB);
    // What is left is a's share alone: 40 to 49, then 102, 105 and so on up to 144, 25 values in
    // posting order.
    EXPECT_EQ(gotRest, expectRest);
}

TEST_F(MessageTest, GetMessageEndsOnQuitAfterPostedMessages) {
    TestWindow w;
    ASSERT_TRUE(PostMessageA(w.hwnd(), WM_USER, 1, 2));
    // The exit code 7 comes back below as the wParam of WM_QUIT.
    PostQuitMessage(7);
    MSG m{};
    // GetMessageA gives 1 for an ordinary message and 0 for WM_QUIT, which is what ends a usual
    // message loop.
    EXPECT_EQ(GetMessageA(&m, nullptr, 0, 0), 1);
    EXPECT_EQ(m.message, (UINT)WM_USER);
    EXPECT_EQ(m.hwnd, w.hwnd());
    EXPECT_EQ(m.wParam, 1u);
    EXPECT_EQ(m.lParam, 2);
    // Retrieving the message ran nothing; the dispatch calls the window procedure, and only then
    // does the window's count reach 1.
    EXPECT_EQ(DispatchMessageA(&m), 0);
    EXPECT_EQ(w.Count(WM_USER), 1);
    EXPECT_EQ(GetMessageA(&m, nullptr, 0, 0), 0);
    EXPECT_EQ(m.message, (UINT)WM_QUIT);
    EXPECT_EQ(m.wParam, 7u);
    EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));  // quit is delivered once
}

TEST_F(MessageTest, DispatchRunsTheProcedureAndGivesItsResult) {
    // The handler answers WM_USER with twice its wParam and gives an empty optional for other
    // messages. The doubling makes the result traceable: 21 posted and dispatched gives 42, 5 sent
    // gives 10.
    TestWindow w(nullptr, [](const RecordedMessage& m) -> std::optional<LRESULT> {
        if (m.msg == WM_USER) return (LRESULT)(m.wParam * 2);
        return std::nullopt;
    });
    ASSERT_TRUE(PostMessageA(w.hwnd(), WM_USER, 21, 0));
    MSG m;
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(DispatchMessageA(&m), 42);
    EXPECT_EQ(SendMessageA(w.hwnd(), WM_USER, 5, 0), 10);  // same thread: direct call
    // WM_USER is no keystroke, so there is nothing to translate and the result is FALSE.
    EXPECT_FALSE(TranslateMessage(&m));
}

TEST_F(MessageTest, AFullQueueRefusesInsteadOfBlocking) {
    TestWindow w;
    // A limit of five lets the test fill the queue with a handful of posts.
    QvSetQueueLimit(5);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(PostMessageA(w.hwnd(), WM_USER, i, 0));
    // Cleared first, so that the error read below must come from the refused post.
    SetLastError(0);
    EXPECT_FALSE(PostMessageA(w.hwnd(), WM_USER, 5, 0));
    EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_QUOTA);
    // A thread message counts against the same limit as a window's messages.
    EXPECT_FALSE(PostThreadMessageA(GetCurrentThreadId(), WM_USER, 6, 0));
    QvSetQueueLimit(10000);
    // Only the five accepted messages are there. The two refused ones were dropped, not kept for
    // when room appeared.
    EXPECT_EQ(qvhost::PumpPending(), 5);
    EXPECT_EQ(w.Count(WM_USER), 5);
}

TEST_F(MessageTest, PostThreadMessageNeedsAThreadWithAQueue) {
    SetLastError(0);
    // No thread with a queue has this id, so the post fails at once with an error that names the
    // thread id as the cause.
    EXPECT_FALSE(PostThreadMessageA(0xFFFFFFF0u, WM_USER, 0, 0));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_THREAD_ID);
}

// Whatever arrives after a peek found the queue empty, and whatever a
// filtered peek left behind, is found by the next peek.
TEST_F(MessageTest, APeekFindsWhatCameAfterAnEmptyPeek) {
    TestWindow w;
    MSG m;
    // True when nothing was waiting. A false result has already taken one message out, so this
    // both tests and removes.
    auto drained = [&] { return !PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE); };
    ASSERT_TRUE(drained());

    // The join puts the post before the peek, so the message must be found without any waiting.
    std::thread([&] { PostMessageA(w.hwnd(), WM_USER + 3, 1, 0); }).join();
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.message, (UINT)WM_USER + 3);
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, (UINT)WM_USER + 3);
    ASSERT_TRUE(drained());

    // A filtered peek that matches nothing leaves the queue as it was.
    PostMessageA(w.hwnd(), WM_USER + 4, 0, 0);
    // PM_REMOVE has nothing to act on here: + 4 lies outside the range + 5 to + 6 and must still
    // be there for the next, unfiltered peek.
    EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_USER + 5, WM_USER + 6, PM_REMOVE));
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, (UINT)WM_USER + 4);
    ASSERT_TRUE(drained());

    // A message sent after an empty peek is served by the next one.
    std::atomic<bool> answered{false};
    // The send needs its own thread, because it blocks until the window's owner, this thread,
    // serves it. The flag is set only after the answer is back.
    std::thread sender([&] {
        SendMessageA(w.hwnd(), WM_USER + 5, 0, 0);
        answered = true;
    });
    // Pumping must come before the join. Joining first would leave this thread waiting for a
    // sender that waits for this thread.
    EXPECT_TRUE(qvhost::PumpUntil([&] { return answered.load(); }));
    sender.join();
    EXPECT_EQ(w.Count(WM_USER + 5), 1);
    // A sent message is served inside the peek and is never handed out as an MSG, so the queue is
    // empty afterwards.
    ASSERT_TRUE(drained());

    PostQuitMessage(3);
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, (UINT)WM_QUIT);
    EXPECT_TRUE(drained());
}

// Adds nothing to the fixture; the separate name lets a test filter pick out the tests that work
// across threads.
class MessageConcurrencyTest : public MessageTest {};

// The heart of the contract: the window procedure runs only when the owner
// pumps, and on the owner's thread, whichever thread posted.
TEST_F(MessageConcurrencyTest, PostedFromAWorkerRunsOnTheOwnerWhenItPumps) {
    TestWindow w;
    const UINT msg = RegisterWindowMessageA("QvPlatformTestPosted");
    std::thread t([&] {
        for (int i = 0; i < 10; ++i) EXPECT_TRUE(PostMessageA(w.hwnd(), msg, i, 100 + i));
    });
    // Joining before any pumping also shows that a post does not wait for the owner: otherwise the
    // worker could not finish here.
    t.join();
    EXPECT_EQ(w.Count(msg), 0);  // nothing ran before the owner pumped
    ASSERT_TRUE(qvhost::PumpUntil([&] { return w.Count(msg) == 10; }));
    auto got = w.Messages(msg);
    // Posting order is kept: entry i carries wParam i and lParam 100 + i. The recorded thread is
    // the owner's, not the poster's.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(got[i].wParam, (WPARAM)i);
        EXPECT_EQ(got[i].lParam, 100 + i);
        EXPECT_EQ(got[i].threadId, GetCurrentThreadId());
    }
}

TEST_F(MessageConcurrencyTest, ManyPostersLoseNothing) {
    TestWindow w;
    // 4 posters with 500 messages each make 2000, posted while the owner is pumping, so adding and
    // removing overlap.
    constexpr int kThreads = 4, kEach = 500;
    std::vector<std::thread> ts;
    for (int t = 0; t < kThreads; ++t)
        ts.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) PostMessageA(w.hwnd(), WM_USER, t, i);
        });
    EXPECT_TRUE(qvhost::PumpUntil([&] { return w.Count(WM_USER) == kThreads * kEach; }, 20000));
    for (auto& t : ts) t.join();
    // Each poster's messages arrive in its own order.
    std::vector<LPARAM> next(kThreads, 0);
    // wParam names the poster and next holds the lParam due from it. Posters may interleave
    // freely, but each one's values must run 0, 1, 2 and so on without a gap.
    for (auto& m : w.Messages(WM_USER)) EXPECT_EQ(m.lParam, next[m.wParam]++);
}

TEST_F(MessageConcurrencyTest, SendFromAWorkerWaitsForTheOwnersResult) {
    TestWindow w(nullptr, [](const RecordedMessage& m) -> std::optional<LRESULT> {
        if (m.msg == WM_USER + 1) return (LRESULT)(m.wParam + 1000);
        return std::nullopt;
    });
    std::atomic<bool> done{false};
    // Needs no atomic: the worker writes it before it ends and it is read only after the join.
    LRESULT result = 0;
    std::thread t([&] {
        result = SendMessageA(w.hwnd(), WM_USER + 1, 7, 0);
        done = true;
    });
    // This pumping is what runs the handler, which answers 7 + 1000 = 1007 to the blocked worker.
    ASSERT_TRUE(qvhost::PumpUntil([&] { return done.load(); }));
    t.join();
    EXPECT_EQ(result, 1007);
    auto got = w.Messages(WM_USER + 1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].threadId, GetCurrentThreadId());
}

// A sends to B's window; B's procedure sends back to A's window while A waits.
TEST_F(MessageConcurrencyTest, NestedSendBackToTheWaitingSenderDoesNotDeadlock) {
    TestWindow mine(nullptr, [](const RecordedMessage& m) -> std::optional<LRESULT> {
        if (m.msg == WM_USER + 2) return (LRESULT)3;
        return std::nullopt;
    });
    std::atomic<HWND> theirs{nullptr};
    std::atomic<bool> stop{false};
    DWORD theirThread = 0;
    std::thread t([&] {
        theirThread = GetCurrentThreadId();
        TestWindow w(nullptr, [&](const RecordedMessage& m) -> std::optional<LRESULT> {
            // Runs on the worker while the main thread is still blocked in its own send. The inner
            // send gives 3, so the outer answer is 3 + 10 = 13.
            if (m.msg == WM_USER + 1) return SendMessageA(mine.hwnd(), WM_USER + 2, 0, 0) + 10;
            return std::nullopt;
        });
        // Published only once the window exists; the main thread waits for a non-null handle
        // before it sends.
        theirs = w.hwnd();
        qvhost::PumpUntil([&] { return stop.load(); }, 10000);
    });
    while (!theirs) Sleep(1);
    // While it waits here, this thread must serve the send that comes back to its own window;
    // otherwise each thread would wait for the other.
    EXPECT_EQ(SendMessageA(theirs, WM_USER + 1, 0, 0), 13);
    // Set only after the answer has arrived, because the worker has to keep pumping until then.
    stop = true;
    t.join();
    auto got = mine.Messages(WM_USER + 2);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].threadId, GetCurrentThreadId());  // served while this thread waited
    EXPECT_NE(theirThread, GetCurrentThreadId());
}

TEST_F(MessageConcurrencyTest, TwoThreadsSendingToEachOtherAtOnceBothGetOn) {
    constexpr int kRounds = 200;
    auto answer = [](const RecordedMessage& m) -> std::optional<LRESULT> {
        if (m.msg == WM_USER) return (LRESULT)(m.wParam * 3);
        return std::nullopt;
    };
    TestWindow mine(nullptr, answer);
    std::atomic<HWND> theirs{nullptr};
    // Lets both sides start together, so that their sends cross from the first rounds on.
    std::latch ready(2);
    std::vector<LRESULT> theirResults;
    std::thread t([&] {
        TestWindow w(nullptr, answer);
        theirs = w.hwnd();
        ready.arrive_and_wait();
        for (int i = 0; i < kRounds; ++i) theirResults.push_back(SendMessageA(mine.hwnd(), WM_USER, i, 0));
        // Stay to serve the other side's last sends.
        qvhost::PumpUntil([&] { return w.Count(WM_USER) == kRounds; }, 10000);
    });
    while (!theirs) Sleep(1);
    ready.arrive_and_wait();
    for (int i = 0; i < kRounds; ++i) EXPECT_EQ(SendMessageA(theirs, WM_USER, i, 0), 3 * i);
    // The worker may still have sends under way. Without this pumping they would go unserved and
    // the join could not return.
    qvhost::PumpUntil([&] { return mine.Count(WM_USER) == kRounds; }, 10000);
    t.join();
    ASSERT_EQ(theirResults.size(), (size_t)kRounds);
    for (int i = 0; i < kRounds; ++i) EXPECT_EQ(theirResults[i], 3 * i);
}

TEST_F(MessageConcurrencyTest, SendToAWindowWhoseThreadEndsReturnsZero) {
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE go = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HWND h = nullptr;
    std::unique_ptr<TestWindow> w;  // outlives its thread, whose end takes the window
    std::thread owner([&] {
        w = std::make_unique<TestWindow>();
        h = w->hwnd();
        SetEvent(ready);
        WaitForSingleObject(go, INFINITE);  // never pumps
    });
    ASSERT_EQ(WaitForSingleObject(ready, 5000), WAIT_OBJECT_0);
    // The main thread is about to block in its send, so another thread has to let the owner end.
    // The pause gives the send time to be under way first.
    std::thread releaser([&] {
        Sleep(50);
        SetEvent(go);
    });
    // The owner ends without serving the send; the sender gets on.
    EXPECT_EQ(SendMessageA(h, WM_USER, 0, 0), 0);
    owner.join();
    releaser.join();
    CloseHandle(ready);
    CloseHandle(go);
}

TEST_F(MessageConcurrencyTest, ThreadMessagesReachTheThreadsQueue) {
    std::atomic<DWORD> tid{0};
    WPARAM got = 0;
    std::thread t([&] {
        MSG m;
        PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE);  // makes the queue
        // Stored after the peek on purpose: the main thread posts as soon as it sees a non-zero
        // id, and a thread without a queue would refuse the message.
        tid = GetCurrentThreadId();
        // A result above 0 leaves out both WM_QUIT (0) and an error (-1); a null hwnd marks a
        // message to the thread itself.
        if (GetMessageA(&m, nullptr, 0, 0) > 0 && m.hwnd == nullptr) got = m.wParam;
    });
    while (!tid) Sleep(1);
    EXPECT_TRUE(PostThreadMessageA(tid, WM_USER, 99, 0));
    t.join();
    EXPECT_EQ(got, 99u);
}

}  // namespace
