// The host test kit: what a test needs to stand in for the host program.
//
//  - TestWindow: a window of its own class on the creating thread that records
//    every message it receives (number, wParam, lParam, the thread it ran on)
//    and can run a callback per message, which may give the result.
//  - PumpUntil / PumpPending / WaitPumping: run the calling thread's message
//    loop until a condition holds, until the queue is empty, or until an event
//    is set.
//  - HostTest: a GoogleTest fixture that, like a host's GUI thread, has COM
//    initialised, pins TZ to Asia/Taipei, and at TearDown checks that the
//    module lock count is back where it was (no COM object leaked).
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/com/com.h"
#include "platform/win32/win32.h"

namespace qvhost {

struct RecordedMessage {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    DWORD threadId;  // the thread the window procedure ran on
};

class TestWindow {
public:
    // Runs on the window's thread for each message, after it is recorded.
    // nullopt: the default processing gives the result.
    using Callback = std::function<std::optional<LRESULT>(const RecordedMessage&)>;

    // Creates the window on the calling thread; a parent makes it a child.
    explicit TestWindow(HWND parent = nullptr, Callback callback = nullptr);
    // Destroys the window if it still exists (on the owner thread only).
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND hwnd() const { return hwnd_; }
    DWORD ownerThreadId() const { return ownerThread_; }
    // Set before messages arrive from other threads.
    void SetCallback(Callback callback);

    // Safe to read from any thread.
    std::vector<RecordedMessage> Messages() const;
    std::vector<RecordedMessage> Messages(UINT msg) const;
    int Count(UINT msg) const;
    void Clear();

    static const char* ClassName();

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    HWND hwnd_ = nullptr;
    DWORD ownerThread_ = 0;
    mutable std::mutex mu_;
    std::vector<RecordedMessage> log_;
    Callback callback_;
};

// Pumps the calling thread's queue until pred() holds or timeoutMs passes;
// returns pred(). A WM_QUIT met on the way is put back and ends the pumping.
bool PumpUntil(const std::function<bool()>& pred, DWORD timeoutMs = 5000);

// Dispatches what is in the calling thread's queue now; returns how many.
int PumpPending();

// Waits for the event while pumping the calling thread's queue; true when the
// event was set within timeoutMs.
bool WaitPumping(HANDLE event, DWORD timeoutMs = 5000);

class HostTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    LONG moduleLocksAtSetUp_ = 0;
    HRESULT coInitResult_ = E_FAIL;
};

// A host test that leaves nothing in the thread's queue for the next one:
// what is still posted is dropped, undispatched.
class QueueHostTest : public HostTest {
protected:
    void TearDown() override {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        }
        HostTest::TearDown();
    }
};

}  // namespace qvhost
