#include "core/frame/NotifyTracker.h"

#include <new>

#include "core/frame/Log.h"

CNotifyTracker::CNotifyTracker() : m_nNotifyMsg(0), m_nSetEventMsg(0), m_postHwnd(nullptr) {}

CNotifyTracker::~CNotifyTracker() {
    m_postHwnd.store(nullptr, std::memory_order_release);
    RemoveAll();
}

BOOL CNotifyTracker::Init(CWnd* parent, UINT id, UINT notifyMessage, UINT setEventMessage) {
    // Unpublish first: a completion racing with this either reaches the old
    // window (which drops it on destruction) or posts nothing.
    m_postHwnd.store(nullptr, std::memory_order_release);
    if (m_hWnd) {
        if (IsWindow(m_hWnd)) DestroyWindow();
        m_hWnd = nullptr;
    }
    RECT rect = {0, 0, 0, 0};
    if (!Create(nullptr, nullptr, WS_CHILD, rect, parent, id)) {
        g_Log(CQZLog::Error).Write("CNotifyTracker::Init() CreateWindow fail.");
        return FALSE;
    }
    m_nNotifyMsg.store(notifyMessage, std::memory_order_release);
    m_nSetEventMsg.store(setEventMessage, std::memory_order_release);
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

void CNotifyTracker::Dispatch(DWORD cookie) {
    // The handler runs under the table lock (re-entrant): it may add or cancel
    // cookies on this thread, while other threads wait until it returns.
    CSingleLock lock(&m_lock, TRUE);
    NotifyBlock* block = TakeEntry(cookie);
    if (!block) return;
    try {
        block->handler->OnQVNotify(cookie, block->param);
    } catch (...) {
        // Nothing may leave through the host's message loop.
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
    // The window goes with its parent: stop posting to it.
    if (message == WM_NCDESTROY) m_postHwnd.store(nullptr, std::memory_order_release);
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
