/*
 * Gives a test a recording window, three ways to run the message loop, and a COM fixture. Messages
 * dispatched by the pump functions, or sent directly, reach TestWindow::Proc, which finds its
 * object through the window's user data, logs the message and then lets the callback answer. The
 * log and the callback are shared between threads under one mutex. The pump functions act on the
 * calling thread's queue, so they must run on the thread that owns the windows concerned.
 */
#include "host/HostKit.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>

namespace qvhost {

const char* TestWindow::ClassName() { return "QvHostTestWindow"; }

TestWindow::TestWindow(HWND parent, Callback callback) : callback_(std::move(callback)) {
    // The function-local static registers the class once per process, however many windows are
    // made. A class that already exists counts as success.
    static const bool registered = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = &TestWindow::Proc;
        wc.lpszClassName = ClassName();
        return RegisterClassA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    (void)registered;
    ownerThread_ = GetCurrentThreadId();
    // Passing this as the creation parameter lets Proc bind the object during WM_NCCREATE.
    // Creation messages therefore reach the callback before this call returns, while hwnd_ is
    // still null; use the handle in the record there.
    hwnd_ = CreateWindowExA(0, ClassName(), "test", parent ? WS_CHILD : WS_OVERLAPPED, 0, 0, 0, 0, parent, nullptr,
                            nullptr, this);
}

TestWindow::~TestWindow() {
    // Windows lets only the creating thread destroy a window, hence the thread check.
    if (hwnd_ && IsWindow(hwnd_) && GetCurrentThreadId() == ownerThread_) DestroyWindow(hwnd_);
    // The window (if another thread still has it) must not reach this object again.
    if (hwnd_ && IsWindow(hwnd_)) SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
}

void TestWindow::SetCallback(Callback callback) {
    std::lock_guard<std::mutex> lk(mu_);
    callback_ = std::move(callback);
}

std::vector<RecordedMessage> TestWindow::Messages() const {
    std::lock_guard<std::mutex> lk(mu_);
    return log_;
}

std::vector<RecordedMessage> TestWindow::Messages(UINT msg) const {
    std::lock_guard<std::mutex> lk(mu_);
    std::vector<RecordedMessage> out;
    std::copy_if(log_.begin(), log_.end(), std::back_inserter(out), [msg](auto& m) { return m.msg == msg; });
    return out;
}

int TestWindow::Count(UINT msg) const {
    std::lock_guard<std::mutex> lk(mu_);
    return (int)std::count_if(log_.begin(), log_.end(), [msg](auto& m) { return m.msg == msg; });
}

void TestWindow::Clear() {
    std::lock_guard<std::mutex> lk(mu_);
    log_.clear();
}

LRESULT TestWindow::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, (LONG_PTR)cs->lpCreateParams);
    }
    auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    // Messages that arrive before WM_NCCREATE, or after the destructor cleared the pointer, get
    // default processing and are not logged.
    if (!self) return DefWindowProcA(hwnd, msg, wParam, lParam);
    RecordedMessage rec{hwnd, msg, wParam, lParam, GetCurrentThreadId()};
    Callback cb;
    {
        // The callback is copied under the lock and run outside it. It may then call Messages() or
        // send this window another message without deadlocking on the non-recursive mutex.
        std::lock_guard<std::mutex> lk(self->mu_);
        self->log_.push_back(rec);
        cb = self->callback_;
    }
    if (cb)
        if (auto r = cb(rec)) return *r;
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

int PumpPending() {
    int n = 0;
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
            // The quit message is posted again so that an outer loop still sees it. It is not
            // counted in the result.
            PostQuitMessage((int)m.wParam);
            break;
        }
        TranslateMessage(&m);
        DispatchMessageA(&m);
        ++n;
    }
    return n;
}

bool PumpUntil(const std::function<bool()>& pred, DWORD timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (m.message == WM_QUIT) {
                PostQuitMessage((int)m.wParam);
                return pred();
            }
            TranslateMessage(&m);
            DispatchMessageA(&m);
            if (pred()) return true;
        }
        if (pred()) return true;
        auto now = Clock::now();
        if (now >= deadline) return false;
        // Short slices: the condition may change on another thread without a message.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        // With 4000 ms left this waits 10 ms at most; with 3 ms left it waits 3.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, (DWORD)std::min<long long>(left, 10), QS_ALLINPUT);
    }
}

bool WaitPumping(HANDLE event, DWORD timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        auto now = Clock::now();
        // Past the deadline the wait is 0 rather than a negative number turned into a huge DWORD,
        // so the event is still polled once.
        DWORD left = now >= deadline ? 0 : (DWORD)std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        DWORD r = MsgWaitForMultipleObjects(1, &event, FALSE, left, QS_ALLINPUT);
        if (r == WAIT_OBJECT_0) return true;
        // Index 0 is the event and index 1 means queue input. Any other result is a timeout or a
        // failure.
        if (r != WAIT_OBJECT_0 + 1) return false;
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (m.message == WM_QUIT) {
                PostQuitMessage((int)m.wParam);
                return WaitForSingleObject(event, 0) == WAIT_OBJECT_0;
            }
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
    }
}

void HostTest::SetUp() {
    setenv("TZ", "Asia/Taipei", 1);
    tzset();
    coInitResult_ = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    moduleLocksAtSetUp_ = QvModuleLockCount();
}

void HostTest::TearDown() {
    PumpPending();
    EXPECT_EQ(QvModuleLockCount(), moduleLocksAtSetUp_) << "COM objects left alive by the test";
    // S_FALSE (already initialised) also succeeds and needs its own CoUninitialize; a failed
    // initialisation must not be balanced.
    if (SUCCEEDED(coInitResult_)) CoUninitialize();
}

}  // namespace qvhost
