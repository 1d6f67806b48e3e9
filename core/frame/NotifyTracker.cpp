#include "core/frame/NotifyTracker.h"

#include <iterator>
#include <new>

#include "core/frame/Log.h"

CNotifyTracker::CNotifyTracker() : m_nNotifyMsg(0), m_nSetEventMsg(0), m_postHwnd(nullptr), m_ownerThread(0) {}

CNotifyTracker::~CNotifyTracker() {
    m_postHwnd.store(nullptr, std::memory_order_release);
    RemoveAll();
}

BOOL CNotifyTracker::Init(CWnd* parent, UINT id, UINT notifyMessage, UINT setEventMessage) {
    // Unpublish first: a completion racing with this either reaches the old
    // window (which drops it on destruction) or posts nothing.
    m_postHwnd.store(nullptr, std::memory_order_release);
    if (HWND old = m_hWnd) {
        // A window of another thread (QVPInit again on a new thread) cannot be
        // destroyed from here. Left bound, its destruction with its parent
        // would withdraw the new window: it keeps the default processing only.
        if (IsWindow(old) && !DestroyWindow() && IsWindow(old))
            SetWindowLongPtrA(old, GWLP_WNDPROC, (LONG_PTR)DefWindowProcA);
        m_hWnd = nullptr;
    }
    RECT rect = {0, 0, 0, 0};
    if (!Create(nullptr, nullptr, WS_CHILD, rect, parent, id)) {
        g_Log(CQZLog::Error).Write("CNotifyTracker::Init() CreateWindow fail.");
        return FALSE;
    }
    m_nNotifyMsg.store(notifyMessage, std::memory_order_release);
    m_nSetEventMsg.store(setEventMessage, std::memory_order_release);
    m_ownerThread.store(GetCurrentThreadId(), std::memory_order_release);
    m_postHwnd.store(m_hWnd, std::memory_order_release);
    return TRUE;
}

NotifyBlock* CNotifyTracker::TakeEntry(DWORD cookie) {
    CSingleLock lock(&m_lock, TRUE);
    for (auto it = m_table.begin(); it != m_table.end(); ++it) {
        if ((*it)->cookie == cookie) {
            NotifyBlock* block = *it;
            m_table.erase(it);
            return block;
        }
    }
    return nullptr;
}

BOOL CNotifyTracker::Add(IQVNotifyHandler* handler, DWORD cookie, LPARAM param) {
    if (!handler || cookie == 0) return FALSE;
    // One lock over the whole check and append, so two threads adding the
    // same cookie cannot both miss each other.
    CSingleLock lock(&m_lock, TRUE);
    if (NotifyBlock* old = TakeEntry(cookie)) {
        g_Log(CQZLog::Error).Write("CNotifyTracker::Add() duplicate request=%d", (int)cookie);
        delete old;
        return FALSE;
    }
    NotifyBlock* block = new (std::nothrow) NotifyBlock{handler, cookie, param};
    if (!block) {
        g_Log(CQZLog::Trace).Write("CNotifyTracker::Add() create NotifyBlock fail.");
        return FALSE;
    }
    try {
        m_table.push_back(block);
    } catch (...) {
        delete block;
        g_Log(CQZLog::Trace).Write("CNotifyTracker::Add() create NotifyBlock fail.");
        return FALSE;
    }
    return TRUE;
}

BOOL CNotifyTracker::Cancel(DWORD cookie) {
    if (cookie == 0) return FALSE;
    NotifyBlock* block = TakeEntry(cookie);
    if (!block) {
        WaitForRunningHandler(cookie);
        g_Log(CQZLog::Trace).Write("CNotifyTracker::Cancel() cannot find Request=%d", (int)cookie);
        return FALSE;
    }
    delete block;
    return TRUE;
}

void CNotifyTracker::PostNotify(DWORD cookie, DWORD, DWORD) {
    HWND hwnd = m_postHwnd.load(std::memory_order_acquire);
    if (!hwnd) return;
    PostMessageA(hwnd, m_nNotifyMsg.load(std::memory_order_acquire), 0, (LPARAM)cookie);
}

void CNotifyTracker::WaitForRunningHandler(DWORD cookie) {
    const DWORD me = GetCurrentThreadId();
    for (;;) {
        {
            CSingleLock lock(&m_lock, TRUE);
            bool running = false;
            for (const Running& r : m_running)
                if (r.cookie == cookie && r.thread != me) running = true;
            if (!running) return;
        }
        Sleep(1);
    }
}

void CNotifyTracker::Dispatch(DWORD cookie) {
    NotifyBlock* block = nullptr;
    bool marked = false;
    {
        CSingleLock lock(&m_lock, TRUE);
        block = TakeEntry(cookie);
        if (!block) return;
        try {
            m_running.push_back({cookie, GetCurrentThreadId()});
            marked = true;
        } catch (...) {
        }
    }
    try {
        block->handler->OnQVNotify(cookie, block->param);
    } catch (...) {
        // Nothing may leave through the host's message loop.
    }
    if (marked) {
        CSingleLock lock(&m_lock, TRUE);
        const DWORD me = GetCurrentThreadId();
        for (auto it = m_running.rbegin(); it != m_running.rend(); ++it) {
            if (it->cookie == cookie && it->thread == me) {
                m_running.erase(std::next(it).base());
                break;
            }
        }
    }
    delete block;
}

void CNotifyTracker::RemoveAll() {
    CSingleLock lock(&m_lock, TRUE);
    for (NotifyBlock* block : m_table) delete block;
    m_table.clear();
}

int CNotifyTracker::PendingCount() {
    CSingleLock lock(&m_lock, TRUE);
    return (int)m_table.size();
}

LRESULT CNotifyTracker::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The window goes with its parent: stop posting to it. Only the published
    // window's own thread withdraws it; a detached window's destruction caught
    // mid-dispatch on its old thread leaves the new window alone.
    if (message == WM_NCDESTROY && GetCurrentThreadId() == m_ownerThread.load(std::memory_order_acquire))
        m_postHwnd.store(nullptr, std::memory_order_release);
    UINT notify = m_nNotifyMsg.load(std::memory_order_acquire);
    UINT setEvent = m_nSetEventMsg.load(std::memory_order_acquire);
    if (notify != 0 && message == notify) {
        Dispatch((DWORD)lParam);
        return 1;
    }
    if (setEvent != 0 && message == setEvent) {
        SetEvent((HANDLE)lParam);
        return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
