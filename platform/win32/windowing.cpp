// Window classes, windows, per-thread message queues, events and the waits on
// them. They share one process-wide lock and one state per thread, because a
// wait can end on an event or on input arriving in the waiting thread's queue.
//
// Lock discipline: g.mu guards everything here and is never held while a
// window procedure runs. Each thread waits only on its own condition variable;
// whoever changes what a thread may be waiting for notifies that thread.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <strings.h>
#include <unordered_map>
#include <vector>

#include "platform/win32/win32.h"

namespace {

struct ThreadState;

// A message sent from another thread; it lives on the sender's stack until
// `done` is set under the lock.
struct SentMessage {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    ThreadState* sender;
    LRESULT result = 0;
    bool done = false;
};

struct ThreadState {
    DWORD tid = 0;
    bool hasQueue = false;
    std::deque<MSG> posted;
    std::deque<SentMessage*> sent;
    bool quit = false;
    int quitCode = 0;
    // Wake bits: input that arrived since the thread last looked at its queue.
    bool newPosted = false;
    bool newAllPosted = false;
    std::vector<HWND> windows;
    std::condition_variable cv;
};

struct WindowClass {
    std::string name;
    WNDCLASSA wc{};
    ATOM atom = 0;
    int windows = 0;
};

struct Window {
    HWND self = nullptr;
    ThreadState* owner = nullptr;
    std::shared_ptr<WindowClass> cls;
    WNDPROC proc = nullptr;
    HWND parent = nullptr;
    std::vector<HWND> children;
    LONG_PTR userData = 0;
    LONG_PTR id = 0;
    bool destroying = false;
};

struct Event {
    bool manual = false;
    bool signaled = false;
    std::vector<ThreadState*> waiters;
};

// Handles carry a generation in the high 32 bits, a slot index and a kind tag
// in the low 4 bits; a slot's generation moves on when its object goes, so an
// old value never finds the slot's next occupant.
template <class T>
class HandleTable {
public:
    explicit HandleTable(uintptr_t kind) : kind_(kind) {}

    uintptr_t Add(std::shared_ptr<T> obj) {
        uint32_t i;
        if (!free_.empty()) {
            i = free_.back();
            free_.pop_back();
        } else {
            i = (uint32_t)slots_.size();
            slots_.push_back(Slot{});
        }
        slots_[i].obj = std::move(obj);
        return ((uintptr_t)slots_[i].gen << 32) | ((uintptr_t)i << 4) | kind_;
    }

    const std::shared_ptr<T>* Find(uintptr_t v) const {
        if ((v & 0xF) != kind_) return nullptr;
        uint32_t i = (uint32_t)((v >> 4) & 0x0FFFFFFF);
        uint32_t gen = (uint32_t)(v >> 32);
        if (i >= slots_.size() || slots_[i].gen != gen || !slots_[i].obj) return nullptr;
        return &slots_[i].obj;
    }

    bool Remove(uintptr_t v) {
        if (!Find(v)) return false;
        uint32_t i = (uint32_t)((v >> 4) & 0x0FFFFFFF);
        slots_[i].obj.reset();
        if (++slots_[i].gen >= 0xFFFFFFFFu) slots_[i].gen = 1;
        free_.push_back(i);
        return true;
    }

private:
    struct Slot {
        uint32_t gen = 1;
        std::shared_ptr<T> obj;
    };
    uintptr_t kind_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

struct NoCaseLess {
    bool operator()(const std::string& a, const std::string& b) const {
        return strcasecmp(a.c_str(), b.c_str()) < 0;
    }
};

struct Globals {
    std::mutex mu;
    HandleTable<Window> windows{1};
    HandleTable<Event> events{2};
    std::unordered_map<DWORD, std::shared_ptr<ThreadState>> threads;
    std::vector<std::shared_ptr<WindowClass>> classes;
    ATOM nextAtom = 0xC000;
    std::map<std::string, UINT, NoCaseLess> messages;
    UINT nextMessage = 0xC000;
    size_t queueLimit = 10000;
};

// Never destroyed: threads and static destructors may still reach it at exit.
Globals& G() {
    static Globals* g = new Globals;
    return *g;
}

using Guard = std::unique_lock<std::mutex>;

void ReleaseThreadLocked(ThreadState* me);

// Owns this thread's state; its destruction at thread exit frees the queue and
// the thread's windows.
struct ThreadHolder {
    std::shared_ptr<ThreadState> state;
    ~ThreadHolder();
};
thread_local ThreadHolder t_holder;
thread_local bool t_gone = false;  // trivially destructible: still readable after ~ThreadHolder

// The calling thread's state, created on first use. Null only while the thread
// is being torn down. Call with the lock held.
ThreadState* MeLocked(bool wantQueue) {
    if (t_gone) return nullptr;
    if (!t_holder.state) {
        auto s = std::make_shared<ThreadState>();
        s->tid = GetCurrentThreadId();
        G().threads[s->tid] = s;
        t_holder.state = std::move(s);
    }
    if (wantQueue) t_holder.state->hasQueue = true;
    return t_holder.state.get();
}

Window* FindWindowLocked(HWND h) {
    auto* p = G().windows.Find((uintptr_t)h);
    return p ? p->get() : nullptr;
}

std::shared_ptr<Event> FindEventLocked(HANDLE h) {
    auto* p = G().events.Find((uintptr_t)h);
    return p ? *p : nullptr;
}

// The same lookups for a call that fails on a handle naming nothing: the
// platform's error for the handle is set then.
Window* WindowLocked(HWND h) {
    Window* w = FindWindowLocked(h);
    if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return w;
}

std::shared_ptr<Event> EventLocked(HANDLE h) {
    auto e = FindEventLocked(h);
    if (!e) SetLastError(ERROR_INVALID_HANDLE);
    return e;
}

bool IsDescendantLocked(HWND h, HWND ancestor) {
    for (Window* w = FindWindowLocked(h); w; w = FindWindowLocked(w->parent))
        if (w->parent == ancestor) return true;
    return false;
}

void Unlink(std::vector<HWND>& v, HWND h) { v.erase(std::remove(v.begin(), v.end(), h), v.end()); }

// Frees a window's slot without calling its procedure; its posted messages are
// dropped and children left behind become top-level.
void FreeWindowLocked(HWND h) {
    Window* w = FindWindowLocked(h);
    if (!w) return;
    if (Window* p = FindWindowLocked(w->parent)) Unlink(p->children, h);
    for (HWND c : w->children)
        if (Window* cw = FindWindowLocked(c)) cw->parent = nullptr;
    if (w->owner) {
        Unlink(w->owner->windows, h);
        auto& q = w->owner->posted;
        q.erase(std::remove_if(q.begin(), q.end(), [h](const MSG& m) { return m.hwnd == h; }), q.end());
    }
    if (w->cls) --w->cls->windows;
    G().windows.Remove((uintptr_t)h);
}

void ReleaseThreadLocked(ThreadState* me) {
    auto& g = G();
    // Windows of an exiting thread go without messages: nothing can run on it now.
    std::vector<HWND> own = me->windows;
    for (HWND h : own) FreeWindowLocked(h);
    for (SentMessage* sm : me->sent) {
        sm->result = 0;
        sm->done = true;
        sm->sender->cv.notify_all();
    }
    me->sent.clear();
    me->posted.clear();
    auto it = g.threads.find(me->tid);
    if (it != g.threads.end() && it->second.get() == me) g.threads.erase(it);
}

ThreadHolder::~ThreadHolder() {
    t_gone = true;
    if (!state) return;
    Guard lk(G().mu);
    ReleaseThreadLocked(state.get());
    lk.unlock();
    state.reset();
}

// Runs the window's current procedure on the calling thread; 0 for a window
// that is gone.
LRESULT CallProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    WNDPROC proc = nullptr;
    {
        Guard lk(G().mu);
        if (Window* w = FindWindowLocked(h)) proc = w->proc;
    }
    if (!proc) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return proc(h, msg, wParam, lParam);
}

// Runs the first message sent to this thread. Unlocks around the procedure.
void ProcessOneSentLocked(Guard& lk, ThreadState* me) {
    SentMessage* sm = me->sent.front();
    me->sent.pop_front();
    lk.unlock();
    LRESULT r = 0;
    struct Finish {
        Guard& lk;
        SentMessage* sm;
        LRESULT& r;
        ~Finish() {
            if (!lk.owns_lock()) lk.lock();
            sm->result = r;
            sm->done = true;
            sm->sender->cv.notify_all();
        }
    } finish{lk, sm, r};
    r = CallProc(sm->hwnd, sm->msg, sm->wParam, sm->lParam);
}

void ProcessSentLocked(Guard& lk, ThreadState* me) {
    while (!me->sent.empty()) ProcessOneSentLocked(lk, me);
}

bool InRange(UINT m, UINT lo, UINT hi) { return (lo == 0 && hi == 0) || (m >= lo && m <= hi); }

bool MatchesLocked(const MSG& m, HWND filter, UINT lo, UINT hi) {
    if (!InRange(m.message, lo, hi)) return false;
    if (filter == nullptr) return true;
    if (filter == (HWND)(intptr_t)-1) return m.hwnd == nullptr;
    return m.hwnd == filter || IsDescendantLocked(m.hwnd, filter);
}

// Looks for a posted message (then the quit flag) in this thread's queue.
bool TakePostedLocked(ThreadState* me, MSG* out, HWND filter, UINT lo, UINT hi, bool remove) {
    me->newPosted = false;
    if (filter == nullptr && lo == 0 && hi == 0) me->newAllPosted = false;
    for (auto it = me->posted.begin(); it != me->posted.end(); ++it) {
        if (!MatchesLocked(*it, filter, lo, hi)) continue;
        *out = *it;
        if (remove) me->posted.erase(it);
        return true;
    }
    if (me->quit && InRange(WM_QUIT, lo, hi)) {
        *out = MSG{nullptr, WM_QUIT, (WPARAM)(intptr_t)me->quitCode, 0, GetTickCount(), {0, 0}};
        if (remove) me->quit = false;
        return true;
    }
    return false;
}

bool InputReadyLocked(const ThreadState* me, DWORD mask) {
    if ((mask & QS_POSTMESSAGE) && me->newPosted) return true;
    if ((mask & QS_ALLPOSTMESSAGE) && me->newAllPosted) return true;
    if ((mask & QS_SENDMESSAGE) && !me->sent.empty()) return true;
    return false;
}

BOOL PostLocked(ThreadState* target, HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto& g = G();
    if (target->posted.size() >= g.queueLimit) {
        SetLastError(ERROR_NOT_ENOUGH_QUOTA);
        return FALSE;
    }
    try {
        target->posted.push_back(MSG{h, msg, wParam, lParam, GetTickCount(), {0, 0}});
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    target->newPosted = target->newAllPosted = true;
    target->cv.notify_all();
    return TRUE;
}

std::shared_ptr<WindowClass> FindClassLocked(LPCSTR name) {
    for (auto& c : G().classes) {
        if ((uintptr_t)name < 0x10000) {
            if (c->atom == (ATOM)(uintptr_t)name) return c;
        } else if (strcasecmp(c->name.c_str(), name) == 0) {
            return c;
        }
    }
    return nullptr;
}

// Sends WM_DESTROY, destroys the children, sends WM_NCDESTROY and frees the
// window, all on the owner thread (the caller).
void DestroyTree(HWND h, ThreadState* me) {
    {
        Guard lk(G().mu);
        Window* w = FindWindowLocked(h);
        if (!w || w->destroying) return;
        w->destroying = true;
    }
    CallProc(h, WM_DESTROY, 0, 0);
    std::vector<HWND> children;
    {
        Guard lk(G().mu);
        if (Window* w = FindWindowLocked(h)) children = w->children;
    }
    for (HWND c : children) {
        bool mine;
        {
            Guard lk(G().mu);
            Window* cw = FindWindowLocked(c);
            if (!cw) continue;
            mine = cw->owner == me;
            // A child of another thread cannot run its procedure here; it goes silently.
            if (!mine) FreeWindowLocked(c);
        }
        if (mine) DestroyTree(c, me);
    }
    CallProc(h, WM_NCDESTROY, 0, 0);
    Guard lk(G().mu);
    FreeWindowLocked(h);
}

}  // namespace

// ---- Window classes ---------------------------------------------------------

ATOM RegisterClassA(const WNDCLASSA* wc) {
    if (!wc || !wc->lpszClassName || (uintptr_t)wc->lpszClassName < 0x10000 || !wc->lpszClassName[0] ||
        !wc->lpfnWndProc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    auto& g = G();
    Guard lk(g.mu);
    if (FindClassLocked(wc->lpszClassName)) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    if (g.nextAtom == 0) {  // wrapped past 0xFFFF
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    auto c = std::make_shared<WindowClass>();
    c->name = wc->lpszClassName;
    c->wc = *wc;
    c->wc.lpszClassName = nullptr;  // points into c->name when handed out
    c->wc.lpszMenuName = nullptr;
    c->atom = g.nextAtom++;
    g.classes.push_back(c);
    return c->atom;
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE) {
    if (!className) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto& g = G();
    Guard lk(g.mu);
    auto c = FindClassLocked(className);
    if (!c) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    if (c->windows > 0) {
        SetLastError(ERROR_CLASS_HAS_WINDOWS);
        return FALSE;
    }
    g.classes.erase(std::find(g.classes.begin(), g.classes.end(), c));
    return TRUE;
}

BOOL GetClassInfoA(HINSTANCE, LPCSTR className, WNDCLASSA* out) {
    if (!className || !out) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Guard lk(G().mu);
    auto c = FindClassLocked(className);
    if (!c) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    *out = c->wc;
    out->lpszClassName = c->name.c_str();  // classes are never freed while registered
    return TRUE;
}

// ---- Windows ----------------------------------------------------------------

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    auto& g = G();
    HWND h;
    {
        Guard lk(g.mu);
        ThreadState* me = MeLocked(true);
        if (!me) {
            SetLastError(ERROR_ACCESS_DENIED);
            return nullptr;
        }
        if (!className) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        auto cls = FindClassLocked(className);
        if (!cls) {
            SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
            return nullptr;
        }
        if (parent == HWND_MESSAGE) {
            parent = nullptr;
        } else if (parent) {
            if (!WindowLocked(parent)) return nullptr;
        } else if (style & WS_CHILD) {
            SetLastError(ERROR_TLW_WITH_WSCHILD);
            return nullptr;
        }
        auto w = std::make_shared<Window>();
        w->owner = me;
        w->cls = cls;
        w->proc = cls->wc.lpfnWndProc;
        w->parent = parent;
        w->id = (style & WS_CHILD) ? (LONG_PTR)(uintptr_t)menu : 0;
        Window* raw = w.get();
        try {
            h = (HWND)g.windows.Add(std::move(w));
            raw->self = h;
            me->windows.push_back(h);
            if (parent) FindWindowLocked(parent)->children.push_back(h);
        } catch (const std::bad_alloc&) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        ++cls->windows;
    }
    CREATESTRUCTA cs{param, instance, menu, parent, height, width, y, x, (LONG)style, windowName, className, exStyle};
    if (!CallProc(h, WM_NCCREATE, 0, (LPARAM)&cs)) {
        CallProc(h, WM_NCDESTROY, 0, 0);
        Guard lk(g.mu);
        FreeWindowLocked(h);
        return nullptr;
    }
    if (CallProc(h, WM_CREATE, 0, (LPARAM)&cs) == -1) {
        ::DestroyWindow(h);
        return nullptr;
    }
    return IsWindow(h) ? h : nullptr;
}

BOOL DestroyWindow(HWND hwnd) {
    ThreadState* me;
    {
        Guard lk(G().mu);
        Window* w = WindowLocked(hwnd);
        if (!w) return FALSE;
        me = MeLocked(true);
        if (w->owner != me) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        if (w->destroying) return TRUE;
    }
    DestroyTree(hwnd, me);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) {
    Guard lk(G().mu);
    return FindWindowLocked(hwnd) ? TRUE : FALSE;
}

HWND GetParent(HWND hwnd) {
    Guard lk(G().mu);
    Window* w = WindowLocked(hwnd);
    if (!w) return nullptr;
    return w->parent;
}

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
    Guard lk(G().mu);
    Window* w = WindowLocked(hwnd);
    if (!w) return 0;
    if (processId) *processId = GetCurrentProcessId();
    return w->owner->tid;
}

LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM, LPARAM) {
    switch (msg) {
    case WM_NCCREATE:
        return TRUE;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    default:
        return 0;
    }
}

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) {
    Guard lk(G().mu);
    Window* w = WindowLocked(hwnd);
    if (!w) return 0;
    switch (index) {
    case GWLP_USERDATA:
        return w->userData;
    case GWLP_WNDPROC:
        return (LONG_PTR)w->proc;
    case GWLP_ID:
        return w->id;
    case GWLP_HWNDPARENT:
        return (LONG_PTR)w->parent;
    default:
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
}

LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
    Guard lk(G().mu);
    Window* w = WindowLocked(hwnd);
    if (!w) return 0;
    LONG_PTR old;
    switch (index) {
    case GWLP_USERDATA:
        old = w->userData;
        w->userData = value;
        return old;
    case GWLP_WNDPROC:
        if (!value) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        old = (LONG_PTR)w->proc;
        w->proc = (WNDPROC)value;
        return old;
    case GWLP_ID:
        old = w->id;
        w->id = value;
        return old;
    default:
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
}

// ---- Messages ---------------------------------------------------------------

UINT RegisterWindowMessageA(LPCSTR name) {
    if (!name || !name[0]) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    auto& g = G();
    Guard lk(g.mu);
    auto it = g.messages.find(name);
    if (it != g.messages.end()) return it->second;
    if (g.nextMessage > 0xFFFF) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    UINT n = g.nextMessage++;
    g.messages.emplace(name, n);
    return n;
}

BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Guard lk(G().mu);
    ThreadState* target;
    if (!hwnd) {
        // No window: a thread message to the caller, as on the real platform.
        target = MeLocked(true);
        if (!target) return FALSE;
    } else {
        Window* w = WindowLocked(hwnd);
        if (!w) return FALSE;
        target = w->owner;
    }
    return PostLocked(target, hwnd, msg, wParam, lParam);
}

BOOL PostThreadMessageA(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto& g = G();
    Guard lk(g.mu);
    auto it = g.threads.find(threadId);
    if (it == g.threads.end() || !it->second->hasQueue) {
        SetLastError(ERROR_INVALID_THREAD_ID);
        return FALSE;
    }
    return PostLocked(it->second.get(), nullptr, msg, wParam, lParam);
}

LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Guard lk(G().mu);
    Window* w = WindowLocked(hwnd);
    if (!w) return 0;
    ThreadState* me = MeLocked(true);
    ThreadState* owner = w->owner;
    if (owner == me) {
        lk.unlock();
        return CallProc(hwnd, msg, wParam, lParam);
    }
    if (!me) return 0;
    SentMessage sm{hwnd, msg, wParam, lParam, me};
    owner->sent.push_back(&sm);
    owner->cv.notify_all();
    // While waiting, serve messages sent to this thread, so that two threads
    // sending to each other both get on.
    while (!sm.done) {
        if (!me->sent.empty()) {
            ProcessOneSentLocked(lk, me);
            continue;
        }
        me->cv.wait(lk);
    }
    return sm.result;
}

BOOL GetMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    if (!msg) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    Guard lk(G().mu);
    if (hwnd && hwnd != (HWND)(intptr_t)-1 && !WindowLocked(hwnd)) return -1;
    ThreadState* me = MeLocked(true);
    if (!me) return -1;
    for (;;) {
        ProcessSentLocked(lk, me);
        if (TakePostedLocked(me, msg, hwnd, filterMin, filterMax, true)) return msg->message != WM_QUIT;
        me->cv.wait(lk);
    }
}

BOOL PeekMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
    if (!msg) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Guard lk(G().mu);
    if (hwnd && hwnd != (HWND)(intptr_t)-1 && !WindowLocked(hwnd)) return FALSE;
    ThreadState* me = MeLocked(true);
    if (!me) return FALSE;
    ProcessSentLocked(lk, me);
    return TakePostedLocked(me, msg, hwnd, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG*) { return FALSE; }  // no keyboard input here

LRESULT DispatchMessageA(const MSG* msg) {
    if (!msg || !msg->hwnd) return 0;
    {
        Guard lk(G().mu);
        Window* w = WindowLocked(msg->hwnd);
        if (!w) return 0;
        if (w->owner != MeLocked(true)) {
            SetLastError(ERROR_WINDOW_OF_OTHER_THREAD);
            return 0;
        }
    }
    return CallProc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

void PostQuitMessage(int exitCode) {
    Guard lk(G().mu);
    ThreadState* me = MeLocked(true);
    if (!me) return;
    me->quit = true;
    me->quitCode = exitCode;
    me->newPosted = me->newAllPosted = true;
}

void QvSetQueueLimit(int limit) {
    Guard lk(G().mu);
    G().queueLimit = limit > 0 ? (size_t)limit : 10000;
}

// ---- Events and waiting -------------------------------------------------------

HANDLE CreateEventA(SECURITY_ATTRIBUTES*, BOOL manualReset, BOOL initialState, LPCSTR) {
    auto e = std::make_shared<Event>();
    e->manual = manualReset != FALSE;
    e->signaled = initialState != FALSE;
    Guard lk(G().mu);
    try {
        return (HANDLE)G().events.Add(std::move(e));
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
}

BOOL SetEvent(HANDLE event) {
    Guard lk(G().mu);
    auto e = EventLocked(event);
    if (!e) return FALSE;
    e->signaled = true;
    for (ThreadState* t : e->waiters) t->cv.notify_all();
    return TRUE;
}

BOOL ResetEvent(HANDLE event) {
    Guard lk(G().mu);
    auto e = EventLocked(event);
    if (!e) return FALSE;
    e->signaled = false;
    return TRUE;
}

BOOL CloseHandle(HANDLE handle) {
    Guard lk(G().mu);
    // A waiter keeps its own reference, so closing under a wait is safe.
    if (!G().events.Remove((uintptr_t)handle)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

namespace {

DWORD WaitCore(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds, DWORD wakeMask,
               bool withInput) {
    if (count > MAXIMUM_WAIT_OBJECTS || (count > 0 && !handles) || (count == 0 && !withInput)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> deadline;
    if (milliseconds != INFINITE) deadline = Clock::now() + std::chrono::milliseconds(milliseconds);

    Guard lk(G().mu);
    ThreadState* me = MeLocked(withInput);
    if (!me) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    std::vector<std::shared_ptr<Event>> evs;
    for (DWORD i = 0; i < count; ++i) {
        auto e = EventLocked(handles[i]);
        if (!e) return WAIT_FAILED;
        evs.push_back(std::move(e));
    }
    for (auto& e : evs) e->waiters.push_back(me);
    DWORD result;
    for (;;) {
        if (waitAll && count > 0) {
            // As on the real platform: every handle at once and, for the
            // message form, new input of the mask as well.
            if (std::all_of(evs.begin(), evs.end(), [](auto& e) { return e->signaled; }) &&
                (!withInput || InputReadyLocked(me, wakeMask))) {
                for (auto& e : evs)
                    if (!e->manual) e->signaled = false;
                result = WAIT_OBJECT_0;
                break;
            }
        } else {
            auto it = std::find_if(evs.begin(), evs.end(), [](auto& e) { return e->signaled; });
            if (it != evs.end()) {
                if (!(*it)->manual) (*it)->signaled = false;
                result = WAIT_OBJECT_0 + (DWORD)(it - evs.begin());
                break;
            }
        }
        if (withInput && !(waitAll && count > 0) && InputReadyLocked(me, wakeMask)) {
            result = WAIT_OBJECT_0 + count;
            break;
        }
        if (deadline) {
            if (Clock::now() >= *deadline) {
                result = WAIT_TIMEOUT;
                break;
            }
            me->cv.wait_until(lk, *deadline);
        } else {
            me->cv.wait(lk);
        }
    }
    for (auto& e : evs) {
        auto w = std::find(e->waiters.begin(), e->waiters.end(), me);
        if (w != e->waiters.end()) e->waiters.erase(w);
    }
    return result;
}

}  // namespace

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
    return WaitCore(1, &handle, FALSE, milliseconds, 0, false);
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds,
                                DWORD wakeMask) {
    return WaitCore(count, handles, waitAll, milliseconds, wakeMask, true);
}
