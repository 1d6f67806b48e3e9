// Window classes and windows: creation and destruction messages, parents and
// children, window data, and refusal of stale or foreign handles.
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "host/HostKit.h"

using qvhost::RecordedMessage;
using qvhost::TestWindow;

namespace {

// Drives window classes and windows through real API calls and checks the return values, the
// last-error codes and the messages a procedure receives. TestWindow supplies windows whose
// messages are counted and can be answered by a callback; tests that need their own class or
// create parameter register a raw procedure instead. Where a plain zero could also be an ordinary
// result, the last error is cleared first so that an old code cannot satisfy the check. Windows
// belong to the thread that made them, so the second fixture moves a call or a creation to another
// thread and compares results after the join.
class WindowTest : public qvhost::HostTest {};

LRESULT PlainProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

TEST_F(WindowTest, ClassRegistrationIsCaseBlindAndChecked) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = PlainProc;
    wc.lpszClassName = "QvWindowTestClass";
    ATOM atom = RegisterClassA(&wc);
    ASSERT_NE(atom, 0);
    // Only the case of the name changes, so a case-sensitive class table would accept this as a
    // second class.
    wc.lpszClassName = "QVWINDOWTESTCLASS";
    SetLastError(0);
    EXPECT_EQ(RegisterClassA(&wc), 0);
    EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);

    WNDCLASSA info{};
    ASSERT_TRUE(GetClassInfoA(nullptr, "qvwindowtestclass", &info));
    EXPECT_EQ(info.lpfnWndProc, &PlainProc);

    // Value initialization leaves lpfnWndProc null; a class with a name but no procedure must be
    // refused.
    WNDCLASSA noProc{};
    noProc.lpszClassName = "QvNoProc";
    EXPECT_EQ(RegisterClassA(&noProc), 0);
    EXPECT_EQ(RegisterClassA(nullptr), 0);

    // A window by name in other case, and by atom.
    HWND a = CreateWindowExA(0, "qvWindowTestCLASS", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    // The atom travels in the name parameter as a small integer, not as a pointer to text, hence
    // the widening through uintptr_t before the cast.
    HWND b = CreateWindowExA(0, (LPCSTR)(uintptr_t)atom, "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(IsWindow(a));
    EXPECT_TRUE(IsWindow(b));
    // The class stays registered as long as windows of it exist. Both have to be destroyed before
    // the second attempt can succeed, which also frees the name for later registrations.
    EXPECT_FALSE(UnregisterClassA("QvWindowTestClass", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_CLASS_HAS_WINDOWS);
    DestroyWindow(a);
    DestroyWindow(b);
    EXPECT_TRUE(UnregisterClassA("QvWindowTestClass", nullptr));
}

TEST_F(WindowTest, CreationFailuresAreReported) {
    SetLastError(0);
    EXPECT_EQ(CreateWindowExA(0, "QvNoSuchClass", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);

    // Needed for its side effect: the class is registered from here on, so the next failure comes
    // from the missing parent and not from an unknown class name.
    TestWindow registersTheClass;
    EXPECT_EQ(CreateWindowExA(0, TestWindow::ClassName(), "", WS_CHILD, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                              nullptr),
              nullptr);
    EXPECT_EQ(GetLastError(), ERROR_TLW_WITH_WSCHILD);

    // The temporary is destroyed at the end of this statement, leaving a non-null handle to a dead
    // window. A stale parent gives a different error from a null one.
    HWND gone = TestWindow().hwnd();
    EXPECT_EQ(CreateWindowExA(0, TestWindow::ClassName(), "", WS_CHILD, 0, 0, 0, 0, gone, nullptr, nullptr, nullptr),
              nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST_F(WindowTest, CreateSendsNcCreateThenCreateWithTheCreateStruct) {
    TestWindow parent;
    int marker = 0;
    HWND h = nullptr;
    {
        // A raw window whose procedure is the test window's, with our own param.
        struct Ctx {
            std::vector<std::pair<UINT, CREATESTRUCTA>> log;
        };
        // A lambda can become a WNDPROC only if it captures nothing, so the log is reached through
        // a static pointer. The pointer has to be set before CreateWindowExA, because both
        // recorded messages arrive inside that call.
        static Ctx* ctx;
        Ctx local;
        ctx = &local;
        WNDCLASSA wc{};
        wc.lpfnWndProc = [](HWND hw, UINT m, WPARAM w, LPARAM l) -> LRESULT {
            // The structure is copied because the pointer in l is good only while the message is
            // being handled.
            if (m == WM_NCCREATE || m == WM_CREATE) ctx->log.push_back({m, *reinterpret_cast<CREATESTRUCTA*>(l)});
            return DefWindowProcA(hw, m, w, l);
        };
        wc.lpszClassName = "QvCreateStructClass";
        RegisterClassA(&wc);
        // For a WS_CHILD window the menu argument carries the child's identifier, which is why
        // GWLP_ID reads back 5 below.
        h = CreateWindowExA(7, "QvCreateStructClass", "title", WS_CHILD, 1, 2, 30, 40, parent.hwnd(), (HMENU)5,
                            nullptr, &marker);
        ASSERT_NE(h, nullptr);
        ASSERT_EQ(local.log.size(), 2u);
        EXPECT_EQ(local.log[0].first, (UINT)WM_NCCREATE);
        EXPECT_EQ(local.log[1].first, (UINT)WM_CREATE);
        for (auto& [m, cs] : local.log) {
            EXPECT_EQ(cs.lpCreateParams, &marker);
            EXPECT_EQ(cs.hwndParent, parent.hwnd());
            EXPECT_EQ(cs.x, 1);
            EXPECT_EQ(cs.y, 2);
            EXPECT_EQ(cs.cx, 30);
            EXPECT_EQ(cs.cy, 40);
            EXPECT_EQ(cs.dwExStyle, 7u);
            EXPECT_STREQ(cs.lpszName, "title");
        }
        EXPECT_EQ(GetParent(h), parent.hwnd());
        EXPECT_EQ(GetWindowLongPtrA(h, GWLP_ID), 5);
        DestroyWindow(h);
    }
}

TEST_F(WindowTest, ProcedureCanRefuseCreation) {
    struct Case {
        UINT msg;
        LRESULT answer;
    };
    // The two messages refuse creation with different values: FALSE for WM_NCCREATE, -1 for
    // WM_CREATE. A zero answer to WM_CREATE would let creation go on.
    for (Case c : {Case{WM_NCCREATE, FALSE}, Case{WM_CREATE, -1}}) {
        SCOPED_TRACE(c.msg);
        std::vector<UINT> order;
        // A returned value becomes the answer to the message, while nullopt leaves it to the usual
        // handling. The callback runs during construction and holds order by reference, so order
        // is declared first.
        TestWindow w(nullptr, [&](const RecordedMessage& m) -> std::optional<LRESULT> {
            order.push_back(m.msg);
            if (m.msg == c.msg) return c.answer;
            return std::nullopt;
        });
        EXPECT_EQ(w.hwnd(), nullptr);
        // Whatever was created is torn down again: the last message is WM_NCDESTROY.
        ASSERT_FALSE(order.empty());
        EXPECT_EQ(order.back(), (UINT)WM_NCDESTROY);
    }
}

TEST_F(WindowTest, ChildDiesWithItsParentInTheRealOrder) {
    std::vector<std::pair<HWND, UINT>> log;
    // One recorder serves the three windows, so the log shows how their messages interleave and
    // not just the order within each window.
    auto rec = [&](const RecordedMessage& m) -> std::optional<LRESULT> {
        if (m.msg == WM_DESTROY || m.msg == WM_NCDESTROY) {
            log.push_back({m.hwnd, m.msg});
            // The window is still valid while it hears of its destruction.
            EXPECT_TRUE(IsWindow(m.hwnd));
        }
        return std::nullopt;
    };
    auto parent = std::make_unique<TestWindow>(nullptr, rec);
    TestWindow child(parent->hwnd(), rec);
    TestWindow grandChild(child.hwnd(), rec);
    HWND p = parent->hwnd(), c = child.hwnd(), g = grandChild.hwnd();
    ASSERT_TRUE(IsWindow(g));

    ASSERT_TRUE(DestroyWindow(p));
    EXPECT_FALSE(IsWindow(p));
    EXPECT_FALSE(IsWindow(c));
    EXPECT_FALSE(IsWindow(g));
    // WM_DESTROY runs from the parent down and WM_NCDESTROY from the grandchild up, so a parent's
    // final message comes after those of its descendants.
    std::vector<std::pair<HWND, UINT>> expected{{p, WM_DESTROY},   {c, WM_DESTROY},   {g, WM_DESTROY},
                                                {g, WM_NCDESTROY}, {c, WM_NCDESTROY}, {p, WM_NCDESTROY}};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(DestroyWindow(c));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST_F(WindowTest, WindowLongsKeepValuesAndSwapProcedures) {
    TestWindow w;
    HWND h = w.hwnd();
    // The test window keeps its object in GWLP_USERDATA; put it back afterwards.
    LONG_PTR self = GetWindowLongPtrA(h, GWLP_USERDATA);
    // Setting a window long returns the previous value, so the swap has to hand back self.
    EXPECT_EQ(SetWindowLongPtrA(h, GWLP_USERDATA, 1234), self);
    EXPECT_EQ(GetWindowLongPtrA(h, GWLP_USERDATA), 1234);
    SetWindowLongPtrA(h, GWLP_USERDATA, self);

    static UINT s_seen;
    WNDPROC sub = [](HWND hw, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        s_seen = m;
        return m == WM_USER + 9 ? 99 : DefWindowProcA(hw, m, wp, lp);
    };
    // The old procedure is kept for two uses: calling it directly below and restoring it at the
    // end.
    LONG_PTR old = SetWindowLongPtrA(h, GWLP_WNDPROC, (LONG_PTR)sub);
    EXPECT_NE(old, 0);
    EXPECT_EQ(SendMessageA(h, WM_USER + 9, 0, 0), 99);
    EXPECT_EQ(s_seen, (UINT)WM_USER + 9);
    // The replacement answered with 99 without passing the message on, so the test window never
    // counted it. Calling the old procedure directly then bypasses the replacement and does raise
    // the count.
    EXPECT_EQ(w.Count(WM_USER + 9), 0);
    EXPECT_EQ(CallWindowProcA((WNDPROC)old, h, WM_USER + 8, 0, 0), 0);
    EXPECT_EQ(w.Count(WM_USER + 8), 1);
    // Restored before w goes out of scope, so that its destruction messages reach the test
    // window's own procedure.
    SetWindowLongPtrA(h, GWLP_WNDPROC, old);

    SetLastError(0);
    // Zero is also a legal stored value; only the last error tells a bad index from a real zero.
    EXPECT_EQ(GetWindowLongPtrA(h, 12345), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
}

// Every call that takes a window refuses a handle that is not (or no longer) one.
TEST_F(WindowTest, StaleAndMadeUpHandlesAreRefused) {
    HWND destroyed;
    {
        TestWindow w;
        destroyed = w.hwnd();
    }
    // A new window may reuse the slot; the old value still must not reach it.
    TestWindow successor;
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    // Mixes a handle that was once valid, two invented numbers and a live handle of another kind
    // of object. The event shows that being a valid handle is not enough; it has to be a window.
    const HWND bad[] = {destroyed, (HWND)(uintptr_t)0x12345670, (HWND)event, (HWND)(uintptr_t)0xdeadbeefULL};
    for (HWND h : bad) {
        SCOPED_TRACE(reinterpret_cast<uintptr_t>(h));
        EXPECT_FALSE(IsWindow(h));
        SetLastError(0);
        EXPECT_FALSE(PostMessageA(h, WM_USER, 0, 0));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
        SetLastError(0);
        EXPECT_EQ(SendMessageA(h, WM_USER, 0, 0), 0);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
        SetLastError(0);
        EXPECT_FALSE(DestroyWindow(h));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
        EXPECT_EQ(GetWindowLongPtrA(h, GWLP_USERDATA), 0);
        EXPECT_EQ(SetWindowLongPtrA(h, GWLP_USERDATA, 1), 0);
        EXPECT_EQ(GetParent(h), nullptr);
        EXPECT_EQ(GetWindowThreadProcessId(h, nullptr), 0u);
        MSG m{};
        // A bad window gives -1, not FALSE, so a message loop that tests only for non-zero would
        // keep running.
        EXPECT_EQ(GetMessageA(&m, h, 0, 0), -1);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
        EXPECT_FALSE(PeekMessageA(&m, h, 0, 0, PM_REMOVE));
        m.hwnd = h;
        m.message = WM_USER;
        EXPECT_EQ(DispatchMessageA(&m), 0);
    }
    // If a stale value had resolved to a reused slot, the messages sent or dispatched in the loop
    // would have been counted here.
    EXPECT_EQ(successor.Count(WM_USER), 0);
    EXPECT_FALSE(IsWindow(nullptr));
    CloseHandle(event);
}

TEST_F(WindowTest, PostedMessagesOfADestroyedWindowAreDropped) {
    auto w = std::make_unique<TestWindow>();
    TestWindow other;
    ASSERT_TRUE(PostMessageA(w->hwnd(), WM_USER + 1, 0, 0));
    ASSERT_TRUE(PostMessageA(other.hwnd(), WM_USER + 2, 0, 0));
    // Destroys the window while its message is still queued. WM_USER + 1 was posted first, yet the
    // first message retrieved must be WM_USER + 2, and nothing may follow it.
    w.reset();
    MSG m;
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, (UINT)WM_USER + 2);
    EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(WindowTest, CloseGoesToDefaultDestruction) {
    TestWindow w;
    HWND h = w.hwnd();
    // Sending is synchronous, so the window is already gone on return. The TestWindow object
    // outlives its window, and its counts can still be read.
    SendMessageA(h, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(w.Count(WM_DESTROY), 1);
}

// Adds nothing to the base; the separate fixture name gives the threaded tests a suite of their
// own.
class WindowConcurrencyTest : public qvhost::HostTest {};

TEST_F(WindowConcurrencyTest, DestroyFromAnotherThreadIsRefused) {
    TestWindow w;
    BOOL ok = TRUE;
    DWORD err = 0, owner = 0;
    std::thread t([&] {
        ok = DestroyWindow(w.hwnd());
        // The last error is kept per thread, so it has to be read here, before another call can
        // change it, and not after the join.
        err = GetLastError();
        owner = GetWindowThreadProcessId(w.hwnd(), nullptr);
    });
    t.join();
    EXPECT_FALSE(ok);
    EXPECT_EQ(err, ERROR_ACCESS_DENIED);
    EXPECT_EQ(owner, GetCurrentThreadId());
    EXPECT_TRUE(IsWindow(w.hwnd()));
    EXPECT_EQ(w.Count(WM_DESTROY), 0);
}

TEST_F(WindowConcurrencyTest, WindowsOfAnExitedThreadAreGone) {
    HWND h = nullptr, child = nullptr;
    DWORD tid = 0;
    // The objects outlive their thread; its end must take their windows.
    std::unique_ptr<TestWindow> w, c;
    std::thread t([&] {
        w = std::make_unique<TestWindow>();
        c = std::make_unique<TestWindow>(w->hwnd());
        h = w->hwnd();
        child = c->hwnd();
        tid = GetCurrentThreadId();
        // Leaves the queue full on purpose: the thread ends with these messages and the thread
        // message below unread.
        for (int i = 0; i < 100; ++i) PostMessageA(h, WM_USER, i, 0);
        PostThreadMessageA(tid, WM_USER, 0, 0);
    });
    t.join();
    EXPECT_FALSE(IsWindow(h));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(PostMessageA(h, WM_USER, 0, 0));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    // The thread's queue ends with it, so its identifier is no longer a target for posting.
    EXPECT_FALSE(PostThreadMessageA(tid, WM_USER, 0, 0));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_THREAD_ID);
}

}  // namespace
