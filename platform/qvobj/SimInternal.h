// Inside of the trading-object simulator: the scenario's state and the
// runtime of one CCQVApp. Not for tests; they use QVObjSim.h.
#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string_view>
#include <thread>

#include "QVObjSim.h"

namespace QvSim {

struct Failure {
    bool active = false;
    HRESULT hr = S_OK;
    int times = -1;  // < 0: until cleared
};

CString ToCString(const std::string& s);
std::string FromCString(const CString& s);

// A responder with its canned answer also kept as the text tsGetResult hands
// out: calls share that one buffer rather than copying the answer each time.
struct StoredResponder {
    Responder r;
    CString text;
    StoredResponder() = default;
    explicit StoredResponder(const Responder& from) : r(from), text(ToCString(from.answer)) {}
};

struct Scenario::State {
    mutable std::mutex mu;
    bool ctorThrows = false;
    Failure failures[(int)Op::Count];
    std::vector<TradingSystem> systems;
    std::optional<LONG> reportedCount;
    std::map<std::pair<int, int>, StoredResponder> responders;
    StoredResponder defaultResponder;
    std::vector<CapturedRequest> requests;
    std::vector<InitCall> inits;
    std::map<std::string, TsStore> stores;
    std::vector<MultiServerCall> multiServer;
    std::string localIP;
    std::map<std::string, std::string> lotSizes;
    std::string defaultLotSize;
    bool lotSizeNull = false;
    int constructed = 0;
    std::vector<App*> liveApps;  // in construction order

    // Consumes one injected failure of op, if any (lock not held by caller).
    std::optional<HRESULT> TakeFailure(Op op);
    // The trading system named id, or null (lock held by caller).
    const TradingSystem* SystemLocked(std::string_view id) const;
};

// Fills the state with the built-in default scenario (lock held by caller).
void FillDefaultScenario(Scenario::State& st);
// Empties configuration, captures and stores (lock held by caller).
void ClearScenario(Scenario::State& st);

class LotSizeObject : public IQVLotSize {
public:
    CString GetLotSize(const CString& symbol) override;
};

struct App::Impl {
    struct Pending {
        CString answer;
        bool delivering = false;
        std::thread::id deliverer;
    };
    struct Sink {
        IIQVAppNotify* sink = nullptr;
        bool removed = false;
        std::multiset<std::thread::id> inflight;
    };
    using Clock = std::chrono::steady_clock;

    mutable std::mutex mu;
    std::condition_variable cv;  // sinks, pending, threads and worker state changed
    bool loaded = false;
    std::map<DWORD, Sink> sinks;
    DWORD nextSinkCookie = 1;
    std::map<DWORD, Pending> pending;
    std::map<DWORD, CString> results;
    int dropped = 0;

    std::thread worker;
    bool stopping = false;
    bool workerBusy = false;
    std::multimap<Clock::time_point, DWORD> due;
    std::condition_variable workerCv;

    std::vector<std::thread> threads;
    int activeThreads = 0;

    LotSizeObject lotSize;

    ~Impl();

    // Started and not finished (its OnCallDone not yet on its way). Lock held.
    bool Unfinished(DWORD cookie) const {
        auto it = pending.find(cookie);
        return it != pending.end() && !it->second.delivering;
    }

    // Starts a call or start that finishes later, with its answer, and
    // arranges its completion. Lock not held.
    void Begin(DWORD cookie, CString answer, Completion c, int delayMs);
    // Finishes it now on this thread: result stored, OnCallDone delivered;
    // *doneFlag, if given, is cleared under the lock when it is over.
    bool CompleteNow(DWORD cookie, const std::optional<std::string>& answer, bool* doneFlag = nullptr);
    // Calls fn on every registered sink; returns how many. Lock not held;
    // thenLocked runs under it once the calls are over.
    int Deliver(const std::function<HRESULT(IIQVAppNotify*)>& fn, HRESULT* last,
                const std::function<void()>& thenLocked = nullptr);
    void StartThread(std::function<void()> fn);
    void Schedule(DWORD cookie, int delayMs);
    void WorkerLoop();
    HRESULT Cancel(DWORD cookie);
    HRESULT Remove(DWORD cookie);
};

}  // namespace QvSim
