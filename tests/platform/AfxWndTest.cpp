// CWnd: message routing to the virtual WindowProc on the window's thread, the
// default class, children, FromHandle, and the application base.
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "host/HostKit.h"
#include "platform/afx/afx.h"

using qvhost::TestWindow;

namespace {

// Notes each message with the thread it arrived on, then lets CWnd handle it. The list is guarded
// by a mutex because tests also look at it while worker threads are sending.
class CRecordingWnd : public CWnd {
public:
    struct Seen {
        UINT msg;
        DWORD threadId;
    };
    // Returns a copy made under the lock, so the caller can walk it while further messages arrive.
    std::vector<Seen> Seen_() const {
        std::lock_guard<std::mutex> lk(mu);
        return seen;
    }
    int Count(UINT msg) const {
        std::lock_guard<std::mutex> lk(mu);
        int n = 0;
        for (auto& s : seen) n += s.msg == msg;
        return n;
    }
    bool postNcDestroyed = false;
    // The value of m_hWnd during WM_CREATE, taken there to show that the object was already bound
    // to its window before Create returned.
    HWND hwndAtCreate = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        {
            // The lock covers just the push. Default handling below can send this window more
            // messages, which re-enter this method on the same thread, and a std::mutex held
            // across that call would deadlock.
            std::lock_guard<std::mutex> lk(mu);
            seen.push_back({message, GetCurrentThreadId()});
        }
        if (message == WM_CREATE) hwndAtCreate = m_hWnd;
        // Gives a sent message an answer that default handling would not, so a test can tell that
        // the call reached this object and that its result came back.
        if (message == WM_USER + 1) return (LRESULT)(wParam + 1);
        return CWnd::WindowProc(message, wParam, lParam);
    }
    void PostNcDestroy() override { postNcDestroyed = true; }

private:
    mutable std::mutex mu;
    std::vector<Seen> seen;
};

class AfxWndTest : public qvhost::HostTest {};

const RECT kEmpty{0, 0, 0, 0};

TEST_F(AfxWndTest, CreateWithTheDefaultClassRoutesEveryMessage) {
    CRecordingWnd w;
    ASSERT_TRUE(w.Create(nullptr, nullptr, WS_OVERLAPPED, kEmpty, nullptr, 0));
    ASSERT_TRUE(IsWindow(w.GetSafeHwnd()));
    // The object is bound before WM_NCCREATE returns, so it hears the creation.
    EXPECT_EQ(w.Count(WM_NCCREATE), 1);
    EXPECT_EQ(w.Count(WM_CREATE), 1);
    EXPECT_EQ(w.hwndAtCreate, w.m_hWnd);
    EXPECT_EQ(CWnd::FromHandlePermanent(w), &w);
    EXPECT_EQ(CWnd::FromHandle(w), &w);
    EXPECT_EQ(w.SendMessage(WM_USER + 1, 41), 42);
    EXPECT_TRUE(w.PostMessage(WM_USER + 2));
    // A posted message waits in the queue until this thread pumps it, whereas the SendMessage
    // above was answered directly.
    EXPECT_TRUE(qvhost::PumpUntil([&] { return w.Count(WM_USER + 2) == 1; }));
    // A second Create on a live window is refused.
    EXPECT_FALSE(w.Create(nullptr, nullptr, 0, kEmpty, nullptr, 0));

    // Copied first, because destroying the window sets m_hWnd to null and the checks below still
    // need the old handle.
    HWND h = w;
    EXPECT_TRUE(w.DestroyWindow());
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(w.m_hWnd, nullptr);
    EXPECT_TRUE(w.postNcDestroyed);
    EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
    EXPECT_FALSE(w.DestroyWindow());
}

TEST_F(AfxWndTest, AChildCWndDiesWithItsParent) {
    auto parent = std::make_unique<CRecordingWnd>();
    // The child object outlives its parent on purpose: its window goes with the parent's, and its
    // record of that is examined afterwards.
    CRecordingWnd child;
    ASSERT_TRUE(parent->Create(nullptr, nullptr, WS_OVERLAPPED, kEmpty, nullptr, 0));
    ASSERT_TRUE(child.Create(nullptr, nullptr, WS_CHILD, kEmpty, parent.get(), 0x1234));
    EXPECT_EQ(GetParent(child), parent->m_hWnd);
    // For a child window the last argument of Create is its control id, not a menu.
    EXPECT_EQ(GetWindowLongPtrA(child, GWLP_ID), 0x1234);
    HWND c = child;
    parent.reset();  // the destructor destroys the window
    EXPECT_FALSE(IsWindow(c));
    EXPECT_EQ(child.Count(WM_DESTROY), 1);
    EXPECT_EQ(child.m_hWnd, nullptr);
    EXPECT_TRUE(child.postNcDestroyed);
}

TEST_F(AfxWndTest, ChildCreateNeedsALiveParent) {
    CRecordingWnd parentless;
    EXPECT_FALSE(parentless.Create(nullptr, nullptr, WS_CHILD, kEmpty, nullptr, 1));
    EXPECT_EQ(parentless.m_hWnd, nullptr);
}

TEST_F(AfxWndTest, AWindowOfAnotherClassIsRoutedAfterCreation) {
    WNDCLASSA wc{};
    // Answers 55 to one message, a value that can come from no other procedure in this test.
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        return m == WM_USER + 7 ? 55 : DefWindowProcA(h, m, w, l);
    };
    wc.lpszClassName = "QvAfxOtherClass";
    RegisterClassA(&wc);
    CRecordingWnd w;
    ASSERT_TRUE(w.Create("QvAfxOtherClass", "x", WS_OVERLAPPED, kEmpty, nullptr, 0));
    EXPECT_EQ(w.SendMessage(WM_USER + 1, 1), 2);
    // Default hands over to the class's own procedure.
    EXPECT_EQ(w.SendMessage(WM_USER + 7), 55);
    // The object saw the message once before passing it on, so it sits in front of the class's
    // procedure and does not replace it.
    EXPECT_EQ(w.Count(WM_USER + 7), 1);
    EXPECT_TRUE(w.DestroyWindow());
    EXPECT_TRUE(w.postNcDestroyed);
}

TEST_F(AfxWndTest, FromHandleWrapsForeignWindowsWithoutOwningThem) {
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
    HWND h;
    {
        TestWindow raw;
        h = raw.hwnd();
        CWnd* temp = CWnd::FromHandle(h);
        ASSERT_NE(temp, nullptr);
        EXPECT_EQ(temp->m_hWnd, h);
        // While the window lives, the same handle gives the same wrapper. FromHandlePermanent
        // finds just objects that were bound by creation, so it returns null for this one.
        EXPECT_EQ(CWnd::FromHandle(h), temp);
        EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
        temp->PostMessage(WM_USER + 3);
        qvhost::PumpPending();
        EXPECT_EQ(raw.Count(WM_USER + 3), 1);
    }
    // The handle is stale once the raw window is gone, and no wrapper may be returned for it.
    EXPECT_EQ(CWnd::FromHandle(h), nullptr);
}

TEST_F(AfxWndTest, DestroyingTheCWndObjectDestroysItsWindow) {
    HWND h;
    {
        CRecordingWnd w;
        ASSERT_TRUE(w.Create(nullptr, nullptr, 0, kEmpty, nullptr, 0));
        h = w;
    }
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
}

TEST_F(AfxWndTest, ApplicationBaseAndModuleState) {
    CWinApp app("QvTestApp");
    EXPECT_STREQ(app.m_pszAppName, "QvTestApp");
    EXPECT_TRUE(app.InitInstance());
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_NE(AfxGetStaticModuleState(), nullptr);
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
}

class AfxWndConcurrencyTest : public qvhost::HostTest {};

TEST_F(AfxWndConcurrencyTest, MessagesFromWorkersRunOnTheWindowsThread) {
    CRecordingWnd w;
    ASSERT_TRUE(w.Create(nullptr, nullptr, WS_OVERLAPPED, kEmpty, nullptr, 0));
    std::atomic<LRESULT> sent{0};
    std::atomic<bool> done{false};
    // The worker's SendMessage blocks until this thread handles it, so the pumping has to come
    // before the join; the other way round both threads would wait for each other.
    std::thread t([&] {
        ::PostMessageA(w, WM_USER + 2, 0, 0);
        sent = w.SendMessage(WM_USER + 1, 9);
        done = true;
    });
    ASSERT_TRUE(qvhost::PumpUntil([&] { return done.load() && w.Count(WM_USER + 2) == 1; }));
    t.join();
    EXPECT_EQ(sent.load(), 10);
    // Covers the creation messages as well as the worker's two, and the sender's thread must not
    // appear.
    for (auto& s : w.Seen_()) EXPECT_EQ(s.threadId, GetCurrentThreadId()) << s.msg;
}

TEST_F(AfxWndConcurrencyTest, AnObjectDeletedOnAnotherThreadIsNoLongerReached) {
    auto* w = new CRecordingWnd();
    ASSERT_TRUE(w->Create(nullptr, nullptr, WS_OVERLAPPED, kEmpty, nullptr, 0));
    HWND h = *w;
    // A window can be destroyed only by the thread that created it, so deleting the object can do
    // no more than unbind it. The window itself is left for this thread to destroy.
    std::thread([w] { delete w; }).join();  // cannot destroy the window from there
    EXPECT_TRUE(IsWindow(h));
    EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
    // The object would have answered 1 + 1 = 2, so 0 shows that the deleted object is not called.
    EXPECT_EQ(SendMessageA(h, WM_USER + 1, 1, 0), 0);  // default processing now
    EXPECT_TRUE(DestroyWindow(h));
}

}  // namespace
