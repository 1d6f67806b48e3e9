// Window classes, windows, per-thread message queues, events and the waits on
// them.
//
// Locks: the window, class, thread and message-name tables sit under one
// reader-writer lock (lookups shared, changes exclusive); events under their
// own lock; each thread's queue, sent list, quit flag and wake bits under that
// thread's own lock, with a condition variable only that thread waits on.
// Order: table lock or event lock, then at most one thread lock; the table and
// event locks are never held together, nor two thread locks, and no lock is
// held while a window procedure runs. So a poster never meets another queue's
// traffic, and a thread looking at its own queue without a window filter takes
// only its own lock.
//
// Whoever changes what a thread may be waiting for bumps the thread's wake
// count under its lock and notifies it; a waiter reads the count in the same
// critical section where it found nothing to do, so no wake-up is lost.
#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <strings.h>
#include <unordered_map>
#include <vector>

#include "platform/win32/SpinTry.h"
#include "platform/win32/win32.h"

namespace {

struct ThreadState;

// A message sent from another thread; it lives on the sender's stack until
// `done` is set under the sender's lock.
struct SentMessage {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    ThreadState* sender;
    LRESULT result = 0;
    bool done = false;
};

// Posted messages in arrival order: a ring that keeps its storage, so a steady
// stream of posts allocates nothing. The queue limit bounds it.
class MsgQueue {
public:
    size_t size() const { return n_; }
    MSG& at(size_t i) { return buf_[(head_ + i) & (buf_.size() - 1)]; }

    void push_back(const MSG& m) {
        if (n_ == buf_.size()) Grow();
        buf_[(head_ + n_) & (buf_.size() - 1)] = m;
        ++n_;
    }

    // Keeps the order of the rest.
    void erase(size_t i) {
        if (i == 0) {
            head_ = (head_ + 1) & (buf_.size() - 1);
        } else {
            for (size_t j = i; j + 1 < n_; ++j) at(j) = at(j + 1);
        }
        --n_;
    }

    template <class Pred>
    void remove_if(Pred drop) {
        size_t kept = 0;
        for (size_t i = 0; i < n_; ++i)
            if (!drop(at(i))) {
                if (kept != i) at(kept) = at(i);
                ++kept;
            }
        n_ = kept;
    }

    void clear() { head_ = n_ = 0; }

private:
    void Grow() {
        std::vector<MSG> bigger(buf_.empty() ? 64 : buf_.size() * 2);
        for (size_t i = 0; i < n_; ++i) bigger[i] = at(i);
        buf_.swap(bigger);
        head_ = 0;
    }

    std::vector<MSG> buf_;  // its size is a power of two
    size_t head_ = 0;
    size_t n_ = 0;
};

struct ThreadState {
    DWORD tid = 0;
    std::atomic<bool> hasQueue{false};
    std::vector<HWND> windows;  // under the table lock

    std::mutex mu;
    std::condition_variable cv;
    // Under mu:
    MsgQueue posted;
    std::deque<SentMessage*> sent;
    bool quit = false;
    int quitCode = 0;
    // Wake bits: input that arrived since the thread last looked at its queue.
    bool newPosted = false;
    bool newAllPosted = false;
    uint64_t wake = 0;
};

using Guard = std::unique_lock<std::mutex>;
using TableRead = std::shared_lock<std::shared_mutex>;
using TableWrite = std::unique_lock<std::shared_mutex>;

// Pusher and host take a thread's lock for every message.
constexpr unsigned kThreadLockSpin = 4000;

Guard LockThread(ThreadState* t) {
    if (QvSpinTry([t] { return t->mu.try_lock(); }, kThreadLockSpin)) return Guard(t->mu, std::adopt_lock);
    return Guard(t->mu);
}

// Under t->mu; the caller notifies t->cv.
void BumpLocked(ThreadState* t) { ++t->wake; }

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
    std::shared_mutex table;
    HandleTable<Window> windows{1};
    std::unordered_map<DWORD, std::shared_ptr<ThreadState>> threads;
    std::vector<std::shared_ptr<WindowClass>> classes;
    ATOM nextAtom = 0xC000;
    std::map<std::string, UINT, NoCaseLess> messages;
    UINT nextMessage = 0xC000;

    std::mutex eventMu;
    HandleTable<Event> events{2};

    std::atomic<size_t> queueLimit{10000};
};

// Never destroyed: threads and static destructors may still reach it at exit.
Globals& G() {
    static Globals* g = new Globals;
    return *g;
}

// Owns this thread's state; its destruction at thread exit frees the queue and
// the thread's windows.
struct ThreadHolder {
    std::shared_ptr<ThreadState> state;
    ~ThreadHolder();
};
thread_local ThreadHolder t_holder;
// Trivially destructible, so still readable after ~ThreadHolder, and reached
// without the guard a thread_local with a destructor has on every access.
thread_local bool t_gone = false;
thread_local ThreadState* t_me = nullptr;

// The calling thread's state, created on first use; only that first use takes
// the table lock, so call it before taking any lock. Null while the thread is
// being torn down, or when memory runs out.
ThreadState* Me(bool wantQueue) {
    ThreadState* s = t_me;
    if (!s) {
        if (t_gone) return nullptr;
        try {
            auto made = std::make_shared<ThreadState>();
            made->tid = GetCurrentThreadId();
            TableWrite tl(G().table);
            G().threads[made->tid] = made;
            t_holder.state = std::move(made);
        } catch (const std::bad_alloc&) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        s = t_me = t_holder.state.get();
    }
    if (wantQueue && !s->hasQueue.load(std::memory_order_relaxed)) s->hasQueue.store(true);
    return s;
}

// Table lookups: call with the table lock held.
Window* FindWindowLocked(HWND h) {
    auto* p = G().windows.Find((uintptr_t)h);
    return p ? p->get() : nullptr;
}

// The same lookups for a call that fails on a handle naming nothing: the
// platform's error for the handle is set then.
Window* WindowLocked(HWND h) {
    Window* w = FindWindowLocked(h);
    if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return w;
}

// Under the event lock.
std::shared_ptr<Event> EventLocked(HANDLE h) {
    auto* p = G().events.Find((uintptr_t)h);
    if (!p) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return *p;
}

bool IsDescendantLocked(HWND h, HWND ancestor) {
    for (Window* w = FindWindowLocked(h); w; w = FindWindowLocked(w->parent))
        if (w->parent == ancestor) return true;
    return false;
}

void Unlink(std::vector<HWND>& v, HWND h) { v.erase(std::remove(v.begin(), v.end(), h), v.end()); }

// Frees a window's slot without calling its procedure; its posted messages are
// dropped and children left behind become top-level. Table lock exclusive.
void FreeWindowLocked(HWND h) {
    Window* w = FindWindowLocked(h);
    if (!w) return;
    if (Window* p = FindWindowLocked(w->parent)) Unlink(p->children, h);
    for (HWND c : w->children)
        if (Window* cw = FindWindowLocked(c)) cw->parent = nullptr;
    if (ThreadState* owner = w->owner) {
        Unlink(owner->windows, h);
        Guard lk = LockThread(owner);
        owner->posted.remove_if([h](const MSG& m) { return m.hwnd == h; });
    }
    if (w->cls) --w->cls->windows;
    G().windows.Remove((uintptr_t)h);
}

// Hands a sent message's result back and wakes its sender, which is waiting
// for exactly this and so still exists. The notify stays under the lock: once
// it is released the sender may return and its thread end.
void Complete(SentMessage* sm, LRESULT r) {
    ThreadState* s = sm->sender;
    Guard lk = LockThread(s);
    sm->result = r;
    sm->done = true;
    BumpLocked(s);
    s->cv.notify_one();
}

ThreadHolder::~ThreadHolder() {
    t_gone = true;
    t_me = nullptr;
    if (!state) return;
    ThreadState* me = state.get();
    {
        // Windows of an exiting thread go without messages: nothing can run on it now.
        TableWrite tl(G().table);
        std::vector<HWND> own = me->windows;
        for (HWND h : own) FreeWindowLocked(h);
        std::deque<SentMessage*> waiting;
        {
            Guard lk = LockThread(me);
            waiting.swap(me->sent);
            me->posted.clear();
        }
        // With its windows gone, nobody can send here any more.
        for (SentMessage* sm : waiting) Complete(sm, 0);
        auto& threads = G().threads;
        auto it = threads.find(me->tid);
        if (it != threads.end() && it->second.get() == me) threads.erase(it);
    }
    state.reset();
}

// Runs the window's current procedure on the calling thread; 0 for a window
// that is gone. Takes no lock of the caller's.
LRESULT CallProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    WNDPROC proc = nullptr;
    {
        TableRead tl(G().table);
        if (Window* w = FindWindowLocked(h)) proc = w->proc;
    }
    if (!proc) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return proc(h, msg, wParam, lParam);
}

// Under me->mu: the oldest message sent to this thread, taken off its list.
SentMessage* PopSentLocked(ThreadState* me) {
    if (me->sent.empty()) return nullptr;
    SentMessage* sm = me->sent.front();
    me->sent.pop_front();
    return sm;
}

// Runs a message sent to this thread, with no lock held; the sender gets its
// result even if the procedure throws.
void Serve(SentMessage* sm) {
    struct Finish {
        SentMessage* sm;
        LRESULT r = 0;
        ~Finish() { Complete(sm, r); }
    } finish{sm};
    finish.r = CallProc(sm->hwnd, sm->msg, sm->wParam, sm->lParam);
}

bool InRange(UINT m, UINT lo, UINT hi) { return (lo == 0 && hi == 0) || (m >= lo && m <= hi); }

bool IsWindowFilter(HWND filter) { return filter && filter != (HWND)(intptr_t)-1; }

// A window filter needs the table lock (shared) for the descendant check.
bool MatchesLocked(const MSG& m, HWND filter, UINT lo, UINT hi) {
    if (!InRange(m.message, lo, hi)) return false;
    if (filter == nullptr) return true;
    if (filter == (HWND)(intptr_t)-1) return m.hwnd == nullptr;
    return m.hwnd == filter || IsDescendantLocked(m.hwnd, filter);
}

// Looks for a posted message (then the quit flag) in this thread's queue.
// Under me->mu, and the table lock for a window filter.
bool TakePostedLocked(ThreadState* me, MSG* out, HWND filter, UINT lo, UINT hi, bool remove) {
    me->newPosted = false;
    if (filter == nullptr && lo == 0 && hi == 0) me->newAllPosted = false;
    for (size_t i = 0, n = me->posted.size(); i < n; ++i) {
        MSG& m = me->posted.at(i);
        if (!MatchesLocked(m, filter, lo, hi)) continue;
        *out = m;
        if (remove) me->posted.erase(i);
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

// The caller keeps the target alive: it is the calling thread, or the table
// lock is held.
BOOL PostTo(ThreadState* target, HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    const size_t limit = G().queueLimit.load(std::memory_order_relaxed);
    const MSG m{h, msg, wParam, lParam, GetTickCount(), {0, 0}};
    {
        Guard lk = LockThread(target);
        if (target->posted.size() >= limit) {
            SetLastError(ERROR_NOT_ENOUGH_QUOTA);
            return FALSE;
        }
        try {
            target->posted.push_back(m);
        } catch (const std::bad_alloc&) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return FALSE;
        }
        target->newPosted = target->newAllPosted = true;
        BumpLocked(target);
    }
    target->cv.notify_one();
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
        TableWrite tl(G().table);
        Window* w = FindWindowLocked(h);
        if (!w || w->destroying) return;
        w->destroying = true;
    }
    CallProc(h, WM_DESTROY, 0, 0);
    std::vector<HWND> children;
    {
        TableRead tl(G().table);
        if (Window* w = FindWindowLocked(h)) children = w->children;
    }
    for (HWND c : children) {
        bool mine;
        {
            TableWrite tl(G().table);
            Window* cw = FindWindowLocked(c);
            if (!cw) continue;
            mine = cw->owner == me;
            // A child of another thread cannot run its procedure here; it goes silently.
            if (!mine) FreeWindowLocked(c);
        }
        if (mine) DestroyTree(c, me);
    }
    CallProc(h, WM_NCDESTROY, 0, 0);
    TableWrite tl(G().table);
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
    TableWrite tl(g.table);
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
    TableWrite tl(g.table);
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
    TableRead tl(G().table);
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
    ThreadState* me = Me(true);
    if (!me) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    HWND h;
    {
        TableWrite tl(g.table);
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
        try {
            auto w = std::make_shared<Window>();
            w->owner = me;
            w->cls = cls;
            w->proc = cls->wc.lpfnWndProc;
            w->parent = parent;
            w->id = (style & WS_CHILD) ? (LONG_PTR)(uintptr_t)menu : 0;
            Window* raw = w.get();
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
        TableWrite tl(g.table);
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
    ThreadState* me = Me(false);
    {
        TableRead tl(G().table);
        Window* w = WindowLocked(hwnd);
        if (!w) return FALSE;
        if (!me || w->owner != me) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        if (w->destroying) return TRUE;
    }
    DestroyTree(hwnd, me);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) {
    TableRead tl(G().table);
    return FindWindowLocked(hwnd) ? TRUE : FALSE;
}

HWND GetParent(HWND hwnd) {
    TableRead tl(G().table);
    Window* w = WindowLocked(hwnd);
    if (!w) return nullptr;
    return w->parent;
}

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
    TableRead tl(G().table);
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
    TableRead tl(G().table);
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
    TableWrite tl(G().table);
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
    TableWrite tl(g.table);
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
    if (!hwnd) {
        // No window: a thread message to the caller, as on the real platform.
        ThreadState* me = Me(true);
        return me ? PostTo(me, nullptr, msg, wParam, lParam) : FALSE;
    }
    TableRead tl(G().table);
    Window* w = WindowLocked(hwnd);
    if (!w) return FALSE;
    return PostTo(w->owner, hwnd, msg, wParam, lParam);
}

BOOL PostThreadMessageA(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto& g = G();
    TableRead tl(g.table);
    auto it = g.threads.find(threadId);
    if (it == g.threads.end() || !it->second->hasQueue.load()) {
        SetLastError(ERROR_INVALID_THREAD_ID);
        return FALSE;
    }
    return PostTo(it->second.get(), nullptr, msg, wParam, lParam);
}

LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    ThreadState* me = Me(true);
    TableRead tl(G().table);
    Window* w = WindowLocked(hwnd);
    if (!w) return 0;
    ThreadState* owner = w->owner;
    if (owner == me) {
        tl.unlock();
        return CallProc(hwnd, msg, wParam, lParam);
    }
    if (!me) return 0;
    SentMessage sm{hwnd, msg, wParam, lParam, me};
    {
        Guard ol = LockThread(owner);
        try {
            owner->sent.push_back(&sm);
        } catch (const std::bad_alloc&) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return 0;
        }
        BumpLocked(owner);
    }
    owner->cv.notify_one();  // the owner cannot go while the table lock is held
    tl.unlock();
    // While waiting, serve messages sent to this thread, so that two threads
    // sending to each other both get on.
    Guard lk = LockThread(me);
    while (!sm.done) {
        if (SentMessage* other = PopSentLocked(me)) {
            lk.unlock();
            Serve(other);
            lk.lock();
            continue;
        }
        me->cv.wait(lk);
    }
    return sm.result;
}

namespace {

constexpr int kPumpGone = -1, kPumpAgain = -2;

// The loop GetMessageA and PeekMessageA share: messages sent to this thread
// are served first, then `step` looks at the posted queue with the thread's
// lock held (and the table's, shared, for a window filter, which needs it to
// match descendants). kPumpGone when the filter window no longer exists;
// `step` returns kPumpAgain to look again, else what the call gives.
template <class Step>
int PumpOwnQueue(ThreadState* me, HWND hwnd, Step step) {
    const bool byWindow = IsWindowFilter(hwnd);
    for (;;) {
        TableRead tl(G().table, std::defer_lock);
        if (byWindow) {
            tl.lock();
            if (!WindowLocked(hwnd)) return kPumpGone;
        }
        Guard lk = LockThread(me);
        if (SentMessage* sm = PopSentLocked(me)) {
            lk.unlock();
            if (tl.owns_lock()) tl.unlock();
            Serve(sm);
            continue;
        }
        int r = step(lk, tl);
        if (r != kPumpAgain) return r;
    }
}

}  // namespace

BOOL GetMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    if (!msg) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    ThreadState* me = Me(true);
    if (!me) return -1;
    int r = PumpOwnQueue(me, hwnd, [&](Guard& lk, TableRead& tl) {
        if (TakePostedLocked(me, msg, hwnd, filterMin, filterMax, true)) return msg->message != WM_QUIT ? 1 : 0;
        const uint64_t seen = me->wake;
        if (tl.owns_lock()) tl.unlock();
        me->cv.wait(lk, [&] { return me->wake != seen; });
        return kPumpAgain;
    });
    return r == kPumpGone ? -1 : r;
}

BOOL PeekMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
    if (!msg) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    ThreadState* me = Me(true);
    if (!me) return FALSE;
    int r = PumpOwnQueue(me, hwnd, [&](Guard&, TableRead&) {
        return TakePostedLocked(me, msg, hwnd, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0) ? 1 : 0;
    });
    return r == 1 ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG*) { return FALSE; }  // no keyboard input here

LRESULT DispatchMessageA(const MSG* msg) {
    if (!msg || !msg->hwnd) return 0;
    ThreadState* me = Me(true);
    WNDPROC proc;
    {
        TableRead tl(G().table);
        Window* w = WindowLocked(msg->hwnd);
        if (!w) return 0;
        if (w->owner != me) {
            SetLastError(ERROR_WINDOW_OF_OTHER_THREAD);
            return 0;
        }
        proc = w->proc;
    }
    return proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

void PostQuitMessage(int exitCode) {
    ThreadState* me = Me(true);
    if (!me) return;
    Guard lk = LockThread(me);
    me->quit = true;
    me->quitCode = exitCode;
    me->newPosted = me->newAllPosted = true;
    BumpLocked(me);
}

void QvSetQueueLimit(int limit) { G().queueLimit.store(limit > 0 ? (size_t)limit : 10000); }

// ---- Events and waiting -------------------------------------------------------

HANDLE CreateEventA(SECURITY_ATTRIBUTES*, BOOL manualReset, BOOL initialState, LPCSTR) {
    try {
        auto e = std::make_shared<Event>();
        e->manual = manualReset != FALSE;
        e->signaled = initialState != FALSE;
        Guard lk(G().eventMu);
        return (HANDLE)G().events.Add(std::move(e));
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
}

BOOL SetEvent(HANDLE event) {
    Guard lk(G().eventMu);
    auto e = EventLocked(event);
    if (!e) return FALSE;
    e->signaled = true;
    // A waiter leaves the list under the event lock before it returns, so
    // every one listed is alive here.
    for (ThreadState* t : e->waiters) {
        Guard tk = LockThread(t);
        BumpLocked(t);
        t->cv.notify_one();
    }
    return TRUE;
}

BOOL ResetEvent(HANDLE event) {
    Guard lk(G().eventMu);
    auto e = EventLocked(event);
    if (!e) return FALSE;
    e->signaled = false;
    return TRUE;
}

BOOL CloseHandle(HANDLE handle) {
    Guard lk(G().eventMu);
    // A waiter keeps its own reference, so closing under a wait is safe.
    if (!G().events.Remove((uintptr_t)handle)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

namespace {

// Under the event lock (when there are handles) and me->mu: the wait's result
// if it can end now.
std::optional<DWORD> WaitReadyLocked(const std::vector<std::shared_ptr<Event>>& evs, bool waitAll, DWORD wakeMask,
                                     bool withInput, const ThreadState* me) {
    const DWORD count = (DWORD)evs.size();
    if (waitAll && count > 0) {
        // As on the real platform: every handle at once and, for the message
        // form, new input of the mask as well.
        if (std::all_of(evs.begin(), evs.end(), [](auto& e) { return e->signaled; }) &&
            (!withInput || InputReadyLocked(me, wakeMask))) {
            for (auto& e : evs)
                if (!e->manual) e->signaled = false;
            return WAIT_OBJECT_0;
        }
        return std::nullopt;
    }
    auto it = std::find_if(evs.begin(), evs.end(), [](auto& e) { return e->signaled; });
    if (it != evs.end()) {
        if (!(*it)->manual) (*it)->signaled = false;
        return WAIT_OBJECT_0 + (DWORD)(it - evs.begin());
    }
    if (withInput && InputReadyLocked(me, wakeMask)) return WAIT_OBJECT_0 + count;
    return std::nullopt;
}

DWORD WaitCore(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds, DWORD wakeMask,
               bool withInput) {
    if (count > MAXIMUM_WAIT_OBJECTS || (count > 0 && !handles) || (count == 0 && !withInput)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> deadline;
    if (milliseconds != INFINITE) deadline = Clock::now() + std::chrono::milliseconds(milliseconds);

    ThreadState* me = Me(withInput);
    if (!me) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    // A wait on input alone needs only this thread's lock.
    Guard el(G().eventMu, std::defer_lock);
    std::vector<std::shared_ptr<Event>> evs;
    auto leave = [&] {
        for (auto& e : evs) {
            auto w = std::find(e->waiters.begin(), e->waiters.end(), me);
            if (w != e->waiters.end()) e->waiters.erase(w);
        }
    };
    if (count > 0) {
        el.lock();
        try {
            for (DWORD i = 0; i < count; ++i) {
                auto e = EventLocked(handles[i]);
                if (!e) return WAIT_FAILED;
                evs.push_back(std::move(e));
            }
            for (auto& e : evs) e->waiters.push_back(me);
        } catch (const std::bad_alloc&) {
            leave();
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return WAIT_FAILED;
        }
    }
    DWORD result;
    for (;;) {
        if (count > 0 && !el.owns_lock()) el.lock();
        Guard lk = LockThread(me);
        if (auto ready = WaitReadyLocked(evs, waitAll, wakeMask, withInput, me)) {
            result = *ready;
            break;
        }
        if (deadline && Clock::now() >= *deadline) {
            result = WAIT_TIMEOUT;
            break;
        }
        const uint64_t seen = me->wake;
        if (el.owns_lock()) el.unlock();
        auto woken = [&] { return me->wake != seen; };
        if (deadline)
            me->cv.wait_until(lk, *deadline, woken);
        else
            me->cv.wait(lk, woken);
    }
    leave();  // still under the event lock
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
