// The runtime of one simulated CCQVApp: sinks, started calls, results, the
// worker thread and the threads started for pushes.
#include "SimInternal.h"

namespace QvSim {

namespace {
// Turns a stored notification into the matching sink call. Arguments are picked by index, and
// missing ones become empty text or 0: a HostRecord4 with two texts passes empty strings for its
// third and fourth.
HRESULT Dispatch(IIQVAppNotify* s, const Notification& n) {
    auto t = [&](size_t i) { return ToCString(i < n.texts.size() ? n.texts[i] : std::string()); };
    auto x = [&](size_t i) { return i < n.ints.size() ? n.ints[i] : 0; };
    using K = Notification::Kind;
    switch (n.kind) {
        case K::CallDone: return s->OnCallDone(n.d[0], n.d[1], n.d[2]);
        case K::HostRecord1: return s->OnHostRecord1(t(0), x(0), t(1), t(2));
        case K::HostRecord3: return s->OnHostRecord3(t(0), x(0), t(1));
        case K::HostRecord0: return s->OnHostRecord0(t(0), x(0), t(1), x(1), x(2));
        case K::HostRecord2: return s->OnHostRecord2(t(0), x(0), t(1), x(1), x(2), x(3), x(4));
        case K::HostRecord4: return s->OnHostRecord4(t(0), x(0), t(1), t(2), t(3), x(1));
        case K::HostRecord5: return s->OnHostRecord5(t(0), x(0), t(1), x(1), t(2), t(3), t(4), x(2), x(3), x(4));
        case K::HostRecord6: return s->OnHostRecord6(t(0), x(0), t(1), x(1), t(2), t(3), x(2), t(4));
        case K::QVMRecord0: return s->OnQVMRecord0(t(0), t(1), x(0), x(1));
        case K::QVMRecord1: return s->OnQVMRecord1(t(0), t(1), x(0));
        case K::QVMRecord4: return s->OnQVMRecord4(t(0), t(1), x(0));
        case K::QVMSignal: return s->OnQVMSignal();
        case K::QVMRecord5: return s->OnQVMRecord5(t(0), t(1), t(2));
        case K::QVMRecord8: return s->OnQVMRecord8(t(0), t(1), t(2));
        case K::DynamicData: return s->OnDynamicData(n.d[0], n.d[1], t(0));
        case K::SetQVMWindow: return s->SetQVMWindow(n.hwnd);
        case K::QVMRecord9: return s->OnQVMRecord9(t(0), t(1), t(2), x(0));
    }
    // Reached only by a kind outside the cases above; no sink method has been called then.
    return E_INVALIDARG;
}
}  // namespace

App::Impl::~Impl() {
    std::vector<std::thread> toJoin;
    {
        // Once stopping is set under the lock, Schedule and StartThread refuse new work, so no
        // thread can be added after the list is taken. The joins come later, without the lock,
        // since the threads need it to finish.
        std::lock_guard<std::mutex> lk(mu);
        stopping = true;
        toJoin.swap(threads);
    }
    // Wakes the worker out of either of its waits so that it sees stopping. Items still due are
    // dropped, not completed.
    workerCv.notify_all();
    cv.notify_all();
    const std::thread::id me = std::this_thread::get_id();
    if (worker.joinable()) {
        if (worker.get_id() == me)
            worker.detach();  // deleted from its own callback: cannot join itself
        else
            worker.join();
    }
    for (std::thread& t : toJoin) {
        if (t.get_id() == me)
            t.detach();
        else
            t.join();
    }
}

// Works in three steps: under the lock it picks the sinks and marks each as in use by this thread;
// without the lock it calls them, so a sink may call back into the app; under the lock again it
// takes the marks off. Remove relies on these marks.
int App::Impl::Deliver(const std::function<HRESULT(IIQVAppNotify*)>& fn, HRESULT* last,
                       const std::function<void()>& thenLocked) {
    const std::thread::id me = std::this_thread::get_id();
    std::vector<std::pair<DWORD, IIQVAppNotify*>> targets;
    {
        std::lock_guard<std::mutex> lk(mu);
        for (auto& [cookie, s] : sinks) {
            if (s.removed) continue;
            // A callback may itself push, which delivers to the same sink again on the same
            // thread. Each nested delivery adds its own mark, hence the multiset.
            s.inflight.insert(me);
            targets.emplace_back(cookie, s.sink);
        }
        // Counts once per delivery that found no sink, an OnCallDone included.
        if (targets.empty()) ++dropped;
    }
    for (auto& [cookie, sink] : targets) {
        HRESULT hr;
        try {
            hr = fn(sink);
        } catch (...) {
            hr = E_FAIL;  // a sink must not throw; keep the simulator's books straight
        }
        // With several sinks the one with the highest cookie decides, as the map is walked in
        // cookie order. Without sinks *last keeps the caller's value.
        if (last) *last = hr;
    }
    {
        std::lock_guard<std::mutex> lk(mu);
        for (auto& [cookie, sink] : targets) {
            auto it = sinks.find(cookie);
            // The entry may be gone: a sink that unregistered itself in its callback was erased at
            // once.
            if (it == sinks.end()) continue;
            // Erases a single mark through the iterator. Erasing by thread id would also take the
            // marks of an outer delivery on this thread.
            auto f = it->second.inflight.find(me);
            if (f != it->second.inflight.end()) it->second.inflight.erase(f);
        }
        if (thenLocked) thenLocked();
    }
    cv.notify_all();
    return (int)targets.size();
}

HRESULT App::Impl::Remove(DWORD cookie) {
    const std::thread::id me = std::this_thread::get_id();
    std::unique_lock<std::mutex> lk(mu);
    auto it = sinks.find(cookie);
    if (it == sinks.end()) return E_INVALIDARG;
    // Set before the wait, so deliveries starting from now on pass the sink over and the wait has
    // an end.
    it->second.removed = true;
    // A sink that unregisters itself from inside a callback does not wait for
    // its own call.
    cv.wait(lk, [&] {
        const Sink& s = it->second;
        // True once only this thread's own calls are left. With marks A, A, B and a call from A, 3
        // differs from 2, so it waits until B is done.
        return s.inflight.size() == s.inflight.count(me);
    });
    sinks.erase(it);
    return S_OK;
}

void App::Impl::Begin(DWORD cookie, CString answer, Completion c, int delayMs) {
    {
        // The entry must exist before any completion is arranged, because CompleteNow finds the
        // call by its cookie. With Inline, OnCallDone even arrives before Begin returns.
        std::lock_guard<std::mutex> lk(mu);
        Pending& p = pending[cookie];
        p.answer = std::move(answer);
        p.delivering = false;
    }
    switch (c) {
        case Completion::Inline: CompleteNow(cookie, std::nullopt); break;
        case Completion::Worker: Schedule(cookie, delayMs); break;
        // Both leave the entry pending until Complete, CompleteAll or Cancel deals with it.
        case Completion::OnDemand:
        case Completion::Never: break;
    }
}

bool App::Impl::CompleteNow(DWORD cookie, const std::optional<std::string>& answer, bool* doneFlag) {
    {
        std::lock_guard<std::mutex> lk(mu);
        auto it = pending.find(cookie);
        if (it == pending.end() || it->second.delivering) {
            // The flag must be cleared on this path too. Otherwise a scheduled call cancelled
            // before its time would leave workerBusy set, and WaitIdle would never see the app
            // idle.
            if (doneFlag) {
                *doneFlag = false;
                cv.notify_all();
            }
            return false;
        }
        // Claims the call under the lock, so of two racing completions only one delivers. The
        // result is stored before OnCallDone goes out, so a sink can already find it from inside
        // the callback.
        it->second.delivering = true;
        it->second.deliverer = std::this_thread::get_id();
        // The pending entry goes once this is delivered: its answer moves.
        if (answer)
            results[cookie] = ToCString(*answer);
        else
            results[cookie] = std::move(it->second.answer);
    }
    // The books are closed in the one locked step that ends the delivery:
    // the host, told of the completion, soon asks for the result and would
    // otherwise meet the lock several times more.
    Deliver([cookie](IIQVAppNotify* s) { return s->OnCallDone(cookie, 0, 0); }, nullptr, [&] {
        pending.erase(cookie);
        if (doneFlag) *doneFlag = false;
    });
    return true;
}

HRESULT App::Impl::Cancel(DWORD cookie) {
    const std::thread::id me = std::this_thread::get_id();
    std::unique_lock<std::mutex> lk(mu);
    // An OnCallDone already on its way must be over before cancel returns, so
    // that none arrives afterwards.
    cv.wait(lk, [&] {
        auto it = pending.find(cookie);
        return it == pending.end() || !it->second.delivering || it->second.deliverer == me;
    });
    // Looked up again, as the wait gave up the lock and the entry may have been erased meanwhile.
    auto it = pending.find(cookie);
    if (it != pending.end()) {
        if (it->second.delivering) return S_FALSE;  // cancelled from inside its own OnCallDone
        pending.erase(it);
        results.erase(cookie);
        return S_OK;
    }
    // The call is already complete, perhaps after the wait above, and only its result is left to
    // drop.
    if (results.erase(cookie)) return S_OK;
    return E_INVALIDARG;
}

void App::Impl::Schedule(DWORD cookie, int delayMs) {
    std::unique_lock<std::mutex> lk(mu);
    if (stopping) return;
    // Sorted by time, so the earliest item is first, and items with equal times can coexist. A
    // negative delay counts as 0.
    due.emplace(Clock::now() + std::chrono::milliseconds(delayMs < 0 ? 0 : delayMs), cookie);
    if (!worker.joinable()) worker = std::thread([this] { WorkerLoop(); });
    // Woken with the lock still held, the worker would only wait for it.
    lk.unlock();
    workerCv.notify_all();
}

// Goes back to the top after each wait and checks everything anew. If the first item is due in 500
// ms and one due in 20 ms is added, the worker wakes, finds the new one first and waits for that.
void App::Impl::WorkerLoop() {
    std::unique_lock<std::mutex> lk(mu);
    for (;;) {
        if (stopping) return;
        if (due.empty()) {
            workerCv.wait(lk);
            continue;
        }
        auto first = due.begin();
        if (first->first > Clock::now()) {
            workerCv.wait_until(lk, first->first);
            continue;
        }
        DWORD cookie = first->second;
        due.erase(first);
        // Set in the same locked step that removes the item, so WaitIdle cannot find the queue
        // empty while a completion is still to come.
        workerBusy = true;
        lk.unlock();
        CompleteNow(cookie, std::nullopt, &workerBusy);
        lk.lock();
    }
}

void App::Impl::StartThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> lk(mu);
    if (stopping) return;
    // Raised before the thread exists, so WaitIdle counts it from the start.
    ++activeThreads;
    threads.emplace_back([this, fn = std::move(fn)] {
        // An exception leaving a thread's function would end the process.
        try {
            fn();
        } catch (...) {
        }
        {
            std::lock_guard<std::mutex> g(mu);
            --activeThreads;
        }
        cv.notify_all();
    });
}

App::App() : m_impl(new Impl) {}
App::~App() { delete m_impl; }

bool App::Complete(DWORD cookie, On on, const std::optional<std::string>& answer) {
    if (on == On::Caller) return m_impl->CompleteNow(cookie, answer);
    {
        std::lock_guard<std::mutex> lk(m_impl->mu);
        // True here means only that a thread is asked to complete the call; it may still be
        // cancelled before that thread gets to it.
        if (!m_impl->pending.count(cookie)) return false;
    }
    m_impl->StartThread([impl = m_impl, cookie, answer] { impl->CompleteNow(cookie, answer); });
    return true;
}

int App::CompleteAll() {
    int n = 0;
    // Walks a copy of the cookies, as callbacks may start or cancel calls. Calls started meanwhile
    // are left pending, and cancelled ones are not counted.
    for (DWORD c : PendingCookies())
        if (m_impl->CompleteNow(c, std::nullopt)) ++n;
    return n;
}

std::vector<DWORD> App::PendingCookies() const {
    std::lock_guard<std::mutex> lk(m_impl->mu);
    std::vector<DWORD> out;
    for (auto& [cookie, p] : m_impl->pending)
        if (!p.delivering) out.push_back(cookie);
    return out;
}

bool App::HasResult(DWORD cookie) const {
    std::lock_guard<std::mutex> lk(m_impl->mu);
    return m_impl->results.count(cookie) != 0;
}

HRESULT App::Push(const Notification& n, On on, int* delivered) {
    if (on == On::NewThread) {
        if (delivered) *delivered = 0;
        // The thread keeps its own copy of n, since Push returns before the delivery and cannot
        // report its count or result.
        m_impl->StartThread([impl = m_impl, n] { impl->Deliver([&](IIQVAppNotify* s) { return Dispatch(s, n); }, nullptr); });
        return S_OK;
    }
    // Stays S_FALSE when no sink is registered.
    HRESULT last = S_FALSE;
    int count = m_impl->Deliver([&](IIQVAppNotify* s) { return Dispatch(s, n); }, &last);
    if (delivered) *delivered = count;
    return last;
}

void App::PushAll(const std::vector<Notification>& list, On on) {
    // One thread delivers the whole list, so the order holds; a Push on a new thread for each
    // would not ensure that.
    auto run = [impl = m_impl, list] {
        for (const Notification& n : list) impl->Deliver([&](IIQVAppNotify* s) { return Dispatch(s, n); }, nullptr);
    };
    if (on == On::Caller)
        run();
    else
        m_impl->StartThread(run);
}

bool App::WaitIdle(int timeoutMs) {
    Impl& im = *m_impl;
    const std::thread::id me = std::this_thread::get_id();
    std::vector<std::thread> toJoin;
    bool idle;
    {
        std::unique_lock<std::mutex> lk(im.mu);
        auto deadline = Impl::Clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            // Calls pending without a scheduled completion do not count, so an OnDemand call does
            // not keep the app busy.
            idle = im.activeThreads == 0 && !im.workerBusy && im.due.empty();
            // Idleness is checked before the deadline, so a timeout of 0 simply polls.
            if (idle || Impl::Clock::now() >= deadline) break;
            // The worker does not signal cv when a due item is merely waiting,
            // so wake up now and then.
            im.cv.wait_until(lk, std::min(deadline, Impl::Clock::now() + std::chrono::milliseconds(5)));
        }
        // At this point the thread functions have returned, so the joins are short. Without this,
        // finished threads would stay in the list until the destructor.
        if (idle) {
            for (auto it = im.threads.begin(); it != im.threads.end();) {
                if (it->get_id() == me) {
                    ++it;
                    continue;
                }
                toJoin.push_back(std::move(*it));
                it = im.threads.erase(it);
            }
        }
    }
    for (std::thread& t : toJoin) t.join();
    return idle;
}

// A sink whose Remove is still waiting for its last calls no longer counts.
int App::RegisteredSinkCount() const {
    std::lock_guard<std::mutex> lk(m_impl->mu);
    int n = 0;
    for (auto& [cookie, s] : m_impl->sinks)
        if (!s.removed) ++n;
    return n;
}

int App::DroppedNotifications() const {
    std::lock_guard<std::mutex> lk(m_impl->mu);
    return m_impl->dropped;
}

bool App::Loaded() const {
    std::lock_guard<std::mutex> lk(m_impl->mu);
    return m_impl->loaded;
}

}  // namespace QvSim
