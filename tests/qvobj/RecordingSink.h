// A sink for the simulator tests: records every call with its arguments and
// thread, and can hold OnCallDone until released.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/qvobj/QVObjSim.h"

// Turns the notification callbacks into a list of plain events that a test can read from its own
// thread. An override converts its texts to std::string, separates them from the integers and
// passes the event to Add, which notes the thread, appends under the mutex and wakes waiting
// tests. OnCallDone can also block before it records, so that a test can keep a completion in
// flight. Readers receive copies, so the list may go on growing while they examine theirs.
struct SinkEvent {
    SinkEvent(std::string o = {}, std::vector<std::string> t = {}, std::vector<int> i = {}, DWORD c = 0,
              HWND h = nullptr)
        : op(std::move(o)), texts(std::move(t)), ints(std::move(i)), cookie(c), hwnd(h) {}
    std::string op;
    std::vector<std::string> texts;
    std::vector<int> ints;
    DWORD cookie = 0;
    HWND hwnd = nullptr;
    std::thread::id thread;
};

class RecordingSink : public IIQVAppNotify {
public:
    std::vector<SinkEvent> Events() {
        std::lock_guard<std::mutex> lk(m_mu);
        return m_events;
    }
    // Keeps the order of recording, so tests can compare the whole vector, for instance {21, 22}.
    std::vector<DWORD> DoneCookies() {
        std::lock_guard<std::mutex> lk(m_mu);
        std::vector<DWORD> out;
        for (auto& e : m_events)
            if (e.op == "OnCallDone") out.push_back(e.cookie);
        return out;
    }
    // Waits until at least n events were recorded.
    bool WaitEvents(size_t n, int timeoutMs = 5000) {
        std::unique_lock<std::mutex> lk(m_mu);
        // The condition is tested before sleeping, so events that are already there return true at
        // once. After a timeout the result is whatever the condition says then, and more than n
        // events count as well.
        return m_cv.wait_for(lk, std::chrono::milliseconds(timeoutMs), [&] { return m_events.size() >= n; });
    }
    // OnCallDone blocks until Release(); Entered() tells that one is blocked.
    void HoldCallDone() { m_hold = true; }
    bool WaitEntered(int timeoutMs = 5000) {
        std::unique_lock<std::mutex> lk(m_mu);
        // m_entered goes up with each OnCallDone, held or not, and is not lowered again. After the
        // first one this returns at once.
        return m_cv.wait_for(lk, std::chrono::milliseconds(timeoutMs), [&] { return m_entered > 0; });
    }
    void Release() {
        // Changing the flag under the mutex keeps a blocked OnCallDone from missing the wake-up
        // between testing the flag and going to sleep.
        std::lock_guard<std::mutex> lk(m_mu);
        m_hold = false;
        m_cv.notify_all();
    }
    std::atomic<int> finished{0};  // OnCallDone calls that returned
    // A plain int read by the delivering threads, so it should be set before notifications start.
    int sleepMs = 0;               // each call sleeps this long before returning

    // The event is added after the hold ends, so a blocked completion shows up in WaitEntered but
    // not yet in Events().
    HRESULT OnCallDone(DWORD cookie, DWORD, DWORD) override {
        SinkEvent e{"OnCallDone", {}, {}, cookie};
        {
            // The inner block gives the mutex back before Add takes it again. std::mutex is not
            // recursive, so holding it across that call would deadlock.
            std::unique_lock<std::mutex> lk(m_mu);
            ++m_entered;
            m_cv.notify_all();
            m_cv.wait(lk, [&] { return !m_hold; });
        }
        Add(e);
        // Raised after the event is recorded, so a reader may see the event a moment before this
        // count includes it.
        ++finished;
        return S_OK;
    }
    HRESULT OnHostRecord1(const CString& t1, int x1, const CString& t2, const CString& t3) override {
        return Add({"OnHostRecord1", {S(t1), S(t2), S(t3)}, {x1}});
    }
    HRESULT OnHostRecord3(const CString& t1, int x1, const CString& t2) override {
        return Add({"OnHostRecord3", {S(t1), S(t2)}, {x1}});
    }
    HRESULT OnHostRecord0(const CString& t1, int x1, const CString& t2, int x2, int x3) override {
        return Add({"OnHostRecord0", {S(t1), S(t2)}, {x1, x2, x3}});
    }
    HRESULT OnHostRecord2(const CString& t1, int x1, const CString& t2, int x2, int x3, int x4, int x5) override {
        return Add({"OnHostRecord2", {S(t1), S(t2)}, {x1, x2, x3, x4, x5}});
    }
    HRESULT OnHostRecord4(const CString& t1, int x1, const CString& t2, const CString& codes, const CString& items,
                          int x2) override {
        return Add({"OnHostRecord4", {S(t1), S(t2), S(codes), S(items)}, {x1, x2}});
    }
    HRESULT OnHostRecord5(const CString& t1, int x1, const CString& t2, int x2, const CString& t3, const CString& t4,
                          const CString& t5, int x3, int x4, int x5) override {
        return Add({"OnHostRecord5", {S(t1), S(t2), S(t3), S(t4), S(t5)}, {x1, x2, x3, x4, x5}});
    }
    HRESULT OnHostRecord6(const CString& t1, int x1, const CString& t2, int x2, const CString& t3, const CString& t4,
                          int x3, const CString& t5) override {
        return Add({"OnHostRecord6", {S(t1), S(t2), S(t3), S(t4), S(t5)}, {x1, x2, x3}});
    }
    HRESULT OnQVMRecord0(const CString& t1, const CString& t2, int x1, int x2) override {
        return Add({"OnQVMRecord0", {S(t1), S(t2)}, {x1, x2}});
    }
    HRESULT OnQVMRecord1(const CString& t1, const CString& t2, int x1) override {
        return Add({"OnQVMRecord1", {S(t1), S(t2)}, {x1}});
    }
    HRESULT OnQVMRecord4(const CString& t1, const CString& t2, int x1) override {
        return Add({"OnQVMRecord4", {S(t1), S(t2)}, {x1}});
    }
    HRESULT OnQVMSignal() override { return Add({"OnQVMSignal", {}, {}}); }
    HRESULT OnQVMRecord5(const CString& t1, const CString& t2, const CString& t3) override {
        return Add({"OnQVMRecord5", {S(t1), S(t2), S(t3)}, {}});
    }
    HRESULT OnQVMRecord8(const CString& t1, const CString& t2, const CString& t3) override {
        return Add({"OnQVMRecord8", {S(t1), S(t2), S(t3)}, {}});
    }
    // The text is the last parameter here but the first in Notification::DynamicData; for ("text",
    // 4, 5) the event holds the integers 4 and 5.
    HRESULT OnDynamicData(DWORD a, DWORD b, const CString& text) override {
        return Add({"OnDynamicData", {S(text)}, {(int)a, (int)b}});
    }
    HRESULT SetQVMWindow(HWND hwnd) override {
        SinkEvent e{"SetQVMWindow", {}, {}};
        e.hwnd = hwnd;
        Add(e);
        // Returns a result of its own instead of Add's S_OK, so a test can see that Push passes
        // the sink's answer back. A null window is still recorded.
        return hwnd ? S_OK : S_FALSE;
    }
    HRESULT OnQVMRecord9(const CString& t1, const CString& t2, const CString& t3, int x1) override {
        return Add({"OnQVMRecord9", {S(t1), S(t2), S(t3)}, {x1}});
    }

private:
    static std::string S(const CString& s) { return s.GetString(); }
    HRESULT Add(SinkEvent e) {
        // Sleeps before taking the mutex, so a slow sink does not block readers or other
        // delivering threads.
        if (sleepMs) std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
        // Add runs on the thread that delivers the notification, so this is the thread the tests
        // compare.
        e.thread = std::this_thread::get_id();
        std::lock_guard<std::mutex> lk(m_mu);
        m_events.push_back(std::move(e));
        m_cv.notify_all();
        return S_OK;
    }

    std::mutex m_mu;
    // One condition variable serves three waits: for events, for entry and for release. Hence
    // notify_all, since waking a single thread might pick one whose condition is still false.
    std::condition_variable m_cv;
    std::vector<SinkEvent> m_events;
    bool m_hold = false;
    int m_entered = 0;
};
