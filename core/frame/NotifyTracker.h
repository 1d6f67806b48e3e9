// The hidden tracker window: brings each completion back to the thread that
// created the window, and sets event handles for hosts that wait on an event.
#pragma once

#include <atomic>
#include <vector>

#include "core/frame/QVNotifyHandler.h"
#include "platform/afx/afx.h"

// One pending entry; the handler is not reference-counted.
struct NotifyBlock {
    IQVNotifyHandler* handler;
    DWORD cookie;
    LPARAM param;
};

class CNotifyTracker : public CWnd {
public:
    CNotifyTracker();
    ~CNotifyTracker() override;

    // Creates the window on the calling thread as a hidden child of parent.
    // A window made by an earlier Init is destroyed first; one that belongs to
    // another thread cannot be, and is detached instead: none of its later
    // messages (its destruction with its parent above all) reach the tracker.
    BOOL Init(CWnd* parent, UINT id, UINT notifyMessage, UINT setEventMessage);
    BOOL Add(IQVNotifyHandler* handler, DWORD cookie, LPARAM param);
    // A cookie whose handler is running on another thread waits until the
    // handler has returned, so the handler's object may go once this returns.
    BOOL Cancel(DWORD cookie);
    // Any thread: posts the cookie to the window, or nothing while there is
    // no complete window.
    void PostNotify(DWORD cookie, DWORD reserved1, DWORD reserved2);
    // Owner thread: runs the cookie's handler, if it still has an entry. The
    // entry is taken out under the table lock and the handler runs after it
    // is released: a handler that sends to a window of another thread, whose
    // own handler calls Add or Cancel, must not find the lock taken.
    void Dispatch(DWORD cookie);
    // Drops every entry without calling its handler.
    void RemoveAll();

    UINT NotifyMessage() const { return m_nNotifyMsg.load(std::memory_order_acquire); }
    UINT SetEventMessage() const { return m_nSetEventMsg.load(std::memory_order_acquire); }
    // The window completions and set-event requests are posted to; NULL
    // before a successful Init. Safe on any thread.
    HWND PostTarget() const { return m_postHwnd.load(std::memory_order_acquire); }
    // Number of pending entries (tests).
    int PendingCount();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    NotifyBlock* TakeEntry(DWORD cookie);
    // Cancel: waits while the cookie's handler runs on another thread.
    void WaitForRunningHandler(DWORD cookie);

    struct Running {
        DWORD cookie;
        DWORD thread;
    };

    // Written on the owner thread, read by sink threads: the handle is
    // published last, after both message numbers.
    std::atomic<UINT> m_nNotifyMsg;
    std::atomic<UINT> m_nSetEventMsg;
    CCriticalSection m_lock;
    std::vector<NotifyBlock*> m_table;
    std::vector<Running> m_running;  // under m_lock: handlers being called
    std::atomic<HWND> m_postHwnd;
    // The thread of the published window, whose destruction withdraws it.
    std::atomic<DWORD> m_ownerThread;
};
