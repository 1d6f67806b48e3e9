// CCQVApp over the simulator: each operation consults the process-wide
// scenario (configuration, injected failures, store) and this object's runtime
// (sinks, started calls, results). No exception leaves an operation.
#include <cstring>
#include <new>
#include <stdexcept>

#include "SimInternal.h"

using namespace QvSim;

namespace {

// Hands out the shared state without locking it. Callers take its mu before touching the fields,
// and call TakeFailure before taking mu.
Scenario::State& St() { return QvSimScenario().Raw(); }

// Turns exceptions into result codes at the edge of an operation. The locks are taken inside f, so
// unwinding has released them by the time a code is returned.
template <class F>
HRESULT Guard(F&& f) {
    try {
        return f();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

// The trading system named id, copied out under the scenario lock.
std::optional<TradingSystem> Find(const CString& id) { return QvSimScenario().FindTradingSystem(FromCString(id)); }

// Whether the scenario knows the trading system, without copying it.
bool Known(const CString& id) {
    std::lock_guard<std::mutex> lk(St().mu);
    return St().SystemLocked(id.GetString()) != nullptr;
}

// Builds the record of a request before its outcome is known; the callers overwrite result once
// they have decided. The command pair is parsed out of the XML here because ReplyFor looks the
// responder up by it.
void Capture(CapturedRequest::Kind kind, const CString& id, const CString& xml, DWORD cookie, HRESULT hr,
             CapturedRequest* out) {
    CapturedRequest r;
    r.kind = kind;
    r.tsID = FromCString(id);
    r.xml = FromCString(xml);
    ParseCmdPair(r.xml, &r.cmd, &r.subCmd);
    r.cookie = cookie;
    r.result = hr;
    if (out) *out = std::move(r);
}

// Takes the request by value, so any copying of its texts happens before the lock and only the
// append happens under it.
void Record(CapturedRequest r) {
    std::lock_guard<std::mutex> lk(St().mu);
    St().requests.push_back(std::move(r));
}

// What the responder of a request's command pair settles, and its answer
// when asked for: a canned answer is shared, not copied; a computed one is
// computed outside the scenario lock.
struct Reply {
    Completion completion = Completion::Worker;
    int delayMs = 0;
    HRESULT callResult = S_OK;
    CString answer;
};

Reply ReplyFor(const CapturedRequest& req, bool withAnswer) {
    Reply out;
    std::function<std::string(const CapturedRequest&)> compute;
    {
        std::lock_guard<std::mutex> lk(St().mu);
        auto it = St().responders.find({req.cmd, req.subCmd});
        // A pair without its own responder falls back to the default one. The reference is good
        // only while mu is held, so whatever is needed later is copied out inside this block.
        const StoredResponder& stored = it == St().responders.end() ? St().defaultResponder : it->second;
        const Responder& r = stored.r;
        out.completion = r.completion;
        out.delayMs = r.delayMs;
        out.callResult = r.callResult;
        // A responder that refuses the call leaves the answer empty, and its compute function is
        // not run.
        if (withAnswer && SUCCEEDED(r.callResult)) {
            if (r.compute)
                compute = r.compute;
            else
                out.answer = stored.text;
        }
    }
    // Runs with mu released, since the mutex is not recursive: a compute function that used the
    // scenario would otherwise block on its own thread.
    if (compute) {
        try {
            out.answer = ToCString(compute(req));
        } catch (...) {
            // A throwing compute function costs only the answer; callResult stands. With S_OK
            // there, tsGetData then returns S_OK with an empty text.
            out.answer.Empty();
        }
    }
    return out;
}

// Runs f on the store of id under the scenario lock.
template <class F>
HRESULT WithStore(Op op, const CString& id, F&& f) {
    return Guard([&]() -> HRESULT {
        // An injected failure comes first, so it wins over the E_POINTER checks inside f and
        // leaves the store untouched.
        if (auto hr = St().TakeFailure(op)) return *hr;
        std::lock_guard<std::mutex> lk(St().mu);
        // The subscript creates the store on first use, so store operations accept an id that is
        // not among the trading systems instead of answering E_INVALIDARG. f runs with mu held and
        // must not lock it again.
        return f(St().stores[FromCString(id)]);
    });
}

void CopyText(CString& out, const std::string& s) { out = ToCString(s); }

}  // namespace

CCQVApp::CCQVApp() : m_sim(nullptr) {
    bool throws;
    {
        std::lock_guard<std::mutex> lk(St().mu);
        // Counts attempts: a construction that the scenario refuses is included.
        ++St().constructed;
        throws = St().ctorThrows;
    }
    // Thrown before the App exists. The destructor does not run for an object whose constructor
    // threw, so there must be nothing to release at this point.
    if (throws) throw std::runtime_error("CCQVApp construction refused by the scenario");
    m_sim = new App;
    std::lock_guard<std::mutex> lk(St().mu);
    St().liveApps.push_back(m_sim);
}

// Takes the App off the live list first, so that code walking the list under mu cannot find one
// being destroyed. The delete comes after mu is released: it joins threads, and one waiting for mu
// would never finish if this thread still held it.
CCQVApp::~CCQVApp() {
    {
        std::lock_guard<std::mutex> lk(St().mu);
        auto& v = St().liveApps;
        for (auto it = v.begin(); it != v.end(); ++it)
            if (*it == m_sim) {
                v.erase(it);
                break;
            }
    }
    delete m_sim;  // joins the worker and every thread it started
}

HRESULT CCQVApp::Load() {
    return Guard([&]() -> HRESULT {
        if (auto hr = St().TakeFailure(Op::Load)) return *hr;
        // This mu belongs to the App and guards this object's sinks, calls and results; it is not
        // the scenario's mutex of the same name.
        std::lock_guard<std::mutex> lk(m_sim->impl().mu);
        m_sim->impl().loaded = true;
        return S_OK;
    });
}

HRESULT CCQVApp::AddNotifyInProc(IIQVAppNotify* sink, DWORD* cookie) {
    return Guard([&]() -> HRESULT {
        if (auto hr = St().TakeFailure(Op::AddNotifyInProc)) return *hr;
        if (!sink || !cookie) return E_POINTER;
        App::Impl& im = m_sim->impl();
        std::lock_guard<std::mutex> lk(im.mu);
        DWORD c = im.nextSinkCookie++;
        // Keeps 0 from being handed out after a wrap: once cookie 0xFFFFFFFF is given, the counter
        // becomes 0 and is moved on to 1.
        if (im.nextSinkCookie == 0) im.nextSinkCookie = 1;
        // The caller still owns the sink and has to unregister it before deleting it.
        im.sinks[c].sink = sink;
        *cookie = c;
        return S_OK;
    });
}

HRESULT CCQVApp::RemoveNotifyInProc(DWORD cookie) {
    return Guard([&]() -> HRESULT {
        std::optional<HRESULT> injected = St().TakeFailure(Op::RemoveNotifyInProc);
        // An injected failure still unregisters: the caller deletes its sink next.
        HRESULT hr = m_sim->impl().Remove(cookie);
        // The injected code hides the result of Remove, which has already run.
        return injected ? *injected : hr;
    });
}

HRESULT CCQVApp::GetTSCount(LONG* count) {
    return Guard([&]() -> HRESULT {
        if (auto hr = St().TakeFailure(Op::GetTSCount)) return *hr;
        if (!count) return E_POINTER;
        // The scenario can report a count that differs from the list. With two systems and a
        // reported count of 5, the caller is told 5, and GetTSID(3) then gives E_INVALIDARG.
        std::lock_guard<std::mutex> lk(St().mu);
        *count = St().reportedCount ? *St().reportedCount : (LONG)St().systems.size();
        return S_OK;
    });
}

HRESULT CCQVApp::GetTSID(LONG index, CString& id) {
    return Guard([&]() -> HRESULT {
        if (auto hr = St().TakeFailure(Op::GetTSID)) return *hr;
        std::lock_guard<std::mutex> lk(St().mu);
        if (index < 0 || (size_t)index >= St().systems.size()) return E_INVALIDARG;
        const TradingSystem& ts = St().systems[(size_t)index];
        // A system can be set to refuse its id; the caller's text is then left as it was.
        if (FAILED(ts.idResult)) return ts.idResult;
        CopyText(id, ts.id);
        return S_OK;
    });
}

HRESULT CCQVApp::GetTSName(LONG index, CString& name) {
    return Guard([&]() -> HRESULT {
        if (auto hr = St().TakeFailure(Op::GetTSName)) return *hr;
        std::lock_guard<std::mutex> lk(St().mu);
        if (index < 0 || (size_t)index >= St().systems.size()) return E_INVALIDARG;
        const TradingSystem& ts = St().systems[(size_t)index];
        // Separate from idResult, so a system can give its id and still refuse its name.
        if (FAILED(ts.nameResult)) return ts.nameResult;
        CopyText(name, ts.name);
        return S_OK;
    });
}

HRESULT CCQVApp::tsInit(const CString& id, DWORD cookie, int* done) {
    return Guard([&]() -> HRESULT {
        InitCall call;
        call.tsID = FromCString(id);
        call.cookie = cookie;
        // Stores the call with its outcome and hands the code back, so that each exit can record
        // and return in one expression. It locks the scenario's mu, so it must not be called with
        // that lock held.
        auto record = [&](HRESULT hr) {
            call.result = hr;
            std::lock_guard<std::mutex> lk(St().mu);
            St().inits.push_back(call);
            return hr;
        };
        if (auto hr = St().TakeFailure(Op::tsInit)) return record(*hr);
        if (!done) return record(E_POINTER);
        // Works on a copy, so the answer and timing used below need no lock and cannot change
        // midway.
        std::optional<TradingSystem> ts = Find(id);
        if (!ts) return record(E_INVALIDARG);
        switch (ts->init) {
            case InitMode::Fail: return record(ts->initResult);
            // Finished at once: done is 1 and Begin is not called, so no completion follows for
            // the cookie.
            case InitMode::Ready:
                *done = 1;
                call.done = 1;
                return record(S_OK);
            case InitMode::Later: break;
        }
        // Only a deferred start needs a cookie to report under; the Fail and Ready modes accept 0.
        if (cookie == 0) return record(E_INVALIDARG);
        {
            std::lock_guard<std::mutex> lk(m_sim->impl().mu);
            // Here record takes the scenario's lock while the App's is held. Code that holds the
            // scenario's lock must therefore not take the App's, or two threads could block each
            // other. Only pending calls are checked, not kept results as in tsCall.
            if (m_sim->impl().pending.count(cookie)) return record(E_INVALIDARG);
        }
        *done = 0;
        // Recorded before Begin, so the entry is already in the list when the completion runs.
        record(S_OK);
        m_sim->impl().Begin(cookie, ToCString(ts->initAnswer), ts->initCompletion, ts->initDelayMs);
        return S_OK;
    });
}

HRESULT CCQVApp::tsCall(const CString& id, const CString& requestXml, DWORD cookie) {
    return Guard([&]() -> HRESULT {
        CapturedRequest req;
        Capture(CapturedRequest::Call, id, requestXml, cookie, S_OK, &req);
        HRESULT hr = S_OK;
        Reply r;
        // The checks run in a fixed order: injected failure, unknown system or zero cookie, then a
        // cookie in use. The responder is asked only when all of them pass.
        if (auto inj = St().TakeFailure(Op::tsCall)) {
            hr = *inj;
        } else if (!Known(id) || cookie == 0) {
            hr = E_INVALIDARG;
        } else {
            std::lock_guard<std::mutex> lk(m_sim->impl().mu);
            // A cookie stays taken while its result is kept. If the result of cookie 7 has not
            // been released, another tsCall with 7 gives E_INVALIDARG until tsReleaseResult(7).
            if (m_sim->impl().pending.count(cookie) || m_sim->impl().results.count(cookie)) hr = E_INVALIDARG;
        }
        if (SUCCEEDED(hr)) {
            r = ReplyFor(req, true);
            hr = r.callResult;
        }
        req.result = hr;
        // Each outcome is recorded, refusals included, and before Begin, so the request is listed
        // before its answer can arrive. req is moved from here and must not be read afterwards.
        Record(std::move(req));
        // A failed call starts nothing, so its cookie gets no result and stays free for another
        // try.
        if (FAILED(hr)) return hr;
        m_sim->impl().Begin(cookie, std::move(r.answer), r.completion, r.delayMs);
        // Passes on the responder's own success code, so S_FALSE reaches the caller as S_FALSE.
        return hr;
    });
}

HRESULT CCQVApp::tsCallNoWait(const CString& id, const CString& requestXml) {
    return Guard([&]() -> HRESULT {
        CapturedRequest req;
        Capture(CapturedRequest::CallNoWait, id, requestXml, 0, S_OK, &req);
        HRESULT hr = S_OK;
        // Passing false to ReplyFor skips the answer and any compute function, as nobody will
        // collect it. Only callResult counts; the completion mode and delay are ignored.
        if (auto inj = St().TakeFailure(Op::tsCallNoWait))
            hr = *inj;
        else if (!Known(id))
            hr = E_INVALIDARG;
        else
            hr = ReplyFor(req, false).callResult;
        req.result = hr;
        Record(req);
        return hr;
    });
}

HRESULT CCQVApp::tsGetData(const CString& id, const CString& requestXml, CString& answerXml) {
    return Guard([&]() -> HRESULT {
        CapturedRequest req;
        Capture(CapturedRequest::GetData, id, requestXml, 0, S_OK, &req);
        HRESULT hr = S_OK;
        CString answer;
        if (auto inj = St().TakeFailure(Op::tsGetData)) {
            hr = *inj;
        } else if (!Known(id)) {
            hr = E_INVALIDARG;
        } else {
            // The answer is returned within the call itself, so the responder's delay and
            // completion mode play no part.
            Reply r = ReplyFor(req, true);
            hr = r.callResult;
            answer = std::move(r.answer);
        }
        req.result = hr;
        Record(req);
        // On failure the caller's text keeps its old content.
        if (SUCCEEDED(hr)) answerXml = answer;
        return hr;
    });
}

HRESULT CCQVApp::tsGetResult(DWORD cookie, CString& answerXml) {
    return Guard([&]() -> HRESULT {
        if (auto hr = St().TakeFailure(Op::tsGetResult)) return *hr;
        App::Impl& im = m_sim->impl();
        std::lock_guard<std::mutex> lk(im.mu);
        auto it = im.results.find(cookie);
        if (it != im.results.end()) {
            // The result stays stored after reading, so it can be fetched again until
            // tsReleaseResult drops it.
            answerXml = it->second;
            return S_OK;
        }
        // Tells a call still under way (E_FAIL, ask again later) from a cookie with neither a call
        // nor a result (E_INVALIDARG).
        return im.Unfinished(cookie) ? E_FAIL : E_INVALIDARG;
    });
}

HRESULT CCQVApp::tsReleaseResult(DWORD cookie) {
    return Guard([&]() -> HRESULT {
        if (auto hr = St().TakeFailure(Op::tsReleaseResult)) return *hr;
        App::Impl& im = m_sim->impl();
        std::lock_guard<std::mutex> lk(im.mu);
        // erase returns the number of entries removed, so a second release of the same cookie
        // falls through to the codes below. Releasing also lets tsCall use the cookie again.
        if (im.results.erase(cookie)) return S_OK;
        return im.Unfinished(cookie) ? E_FAIL : E_INVALIDARG;
    });
}

HRESULT CCQVApp::tsCancelCall(DWORD cookie) {
    return Guard([&]() -> HRESULT {
        if (auto hr = St().TakeFailure(Op::tsCancelCall)) return *hr;
        // Called without the App's lock, as Begin and Remove are; Unfinished, by contrast, is
        // called with it held.
        return m_sim->impl().Cancel(cookie);
    });
}

HRESULT CCQVApp::tsGetConfig(const CString& id, CString& configXml) {
    return Guard([&]() -> HRESULT {
        if (auto hr = St().TakeFailure(Op::tsGetConfig)) return *hr;
        std::optional<TradingSystem> ts = Find(id);
        if (!ts) return E_INVALIDARG;
        if (FAILED(ts->configResult)) return ts->configResult;
        CopyText(configXml, ts->configXml);
        // Returns the configured code instead of a plain S_OK, so another success code also gets
        // through along with the text.
        return ts->configResult;
    });
}

HRESULT CCQVApp::tsGetServerInfo(const CString& id, CString& serverInfoXml) {
    return Guard([&]() -> HRESULT {
        if (auto hr = St().TakeFailure(Op::tsGetServerInfo)) return *hr;
        std::optional<TradingSystem> ts = Find(id);
        if (!ts) return E_INVALIDARG;
        // Set apart from configResult, so either query can fail while the other works.
        if (FAILED(ts->serverInfoResult)) return ts->serverInfoResult;
        CopyText(serverInfoXml, ts->serverInfo);
        return ts->serverInfoResult;
    });
}

HRESULT CCQVApp::tsSetState(const CString& id, LONG state) {
    return WithStore(Op::tsSetState, id, [&](TsStore& s) {
        s.state = state;
        return S_OK;
    });
}

HRESULT CCQVApp::tsGetState(const CString& id, LONG* state) {
    return WithStore(Op::tsGetState, id, [&](TsStore& s) {
        if (!state) return E_POINTER;
        *state = s.state;
        return S_OK;
    });
}

HRESULT CCQVApp::tsSetLoginInfo(const CString& id, LoginInfo* info) {
    return WithStore(Op::tsSetLoginInfo, id, [&](TsStore& s) {
        if (!info) return E_POINTER;
        s.loginInfo = *info;
        // Marks that login data was stored, which the struct's content alone could not tell;
        // tsGetLoginInfo gives E_FAIL until this is set.
        s.hasLoginInfo = true;
        return S_OK;
    });
}

HRESULT CCQVApp::tsGetLoginInfo(const CString& id, LoginInfo* info) {
    return WithStore(Op::tsGetLoginInfo, id, [&](TsStore& s) {
        if (!info) return E_POINTER;
        if (!s.hasLoginInfo) return E_FAIL;
        *info = s.loginInfo;
        return S_OK;
    });
}

HRESULT CCQVApp::tsClearAccount(const CString& id) {
    return WithStore(Op::tsClearAccount, id, [&](TsStore& s) {
        s.accounts.clear();
        // accountAddedBy runs parallel to accounts, so both must be cleared and extended together.
        s.accountAddedBy.clear();
        return S_OK;
    });
}

HRESULT CCQVApp::tsAddAccount(const CString& id, AccInfo* account) {
    return WithStore(Op::tsAddAccount, id, [&](TsStore& s) {
        if (!account) return E_POINTER;
        s.accounts.push_back(*account);
        // Notes which call added the account at the same index: tsAddAccount followed by
        // tsAddAccount2 leaves 1, 2. Duplicates are not filtered out.
        s.accountAddedBy.push_back(1);
        return S_OK;
    });
}

HRESULT CCQVApp::tsAddAccount2(const CString& id, AccInfo* account) {
    return WithStore(Op::tsAddAccount2, id, [&](TsStore& s) {
        if (!account) return E_POINTER;
        s.accounts.push_back(*account);
        s.accountAddedBy.push_back(2);
        return S_OK;
    });
}

HRESULT CCQVApp::tsGetAccCount(const CString& id, LONG* count) {
    return WithStore(Op::tsGetAccCount, id, [&](TsStore& s) {
        if (!count) return E_POINTER;
        *count = (LONG)s.accounts.size();
        return S_OK;
    });
}

HRESULT CCQVApp::tsGetAccount(const CString& id, LONG index, AccInfo* account) {
    return WithStore(Op::tsGetAccount, id, [&](TsStore& s) {
        if (!account) return E_POINTER;
        // Tests the sign before the cast, because a negative index would turn into a huge unsigned
        // one.
        if (index < 0 || (size_t)index >= s.accounts.size()) return E_INVALIDARG;
        *account = s.accounts[(size_t)index];
        return S_OK;
    });
}

HRESULT CCQVApp::tsAddCA(const CString& id, CAInfo* ca) {
    return WithStore(Op::tsAddCA, id, [&](TsStore& s) {
        if (!ca) return E_POINTER;
        // Appends without replacing an earlier entry of the same type; the lookups choose between
        // them.
        s.cas.push_back(*ca);
        return S_OK;
    });
}

HRESULT CCQVApp::tsGetCA(const CString& id, int type, CAInfo* ca) {
    return WithStore(Op::tsGetCA, id, [&](TsStore& s) {
        if (!ca) return E_POINTER;
        // Searches from the newest entry back, so of two entries with the same type the one added
        // last is returned.
        for (auto it = s.cas.rbegin(); it != s.cas.rend(); ++it)
            if (it->nType == type) {
                *ca = *it;
                return S_OK;
            }
        return E_FAIL;
    });
}

HRESULT CCQVApp::tsGetCA(const CString& id, int type, CAInfo* ca, const CString& key) {
    return WithStore(Op::tsGetCA, id, [&](TsStore& s) {
        if (!ca) return E_POINTER;
        // Kept even when the search below finds nothing, so the scenario shows the last key asked
        // for.
        s.lastCAKey = FromCString(key);
        // Newest first again, but the id must match as well. The comparison is bounded by the
        // field's size, so an id that fills szCAID without a NUL is not read past its end.
        for (auto it = s.cas.rbegin(); it != s.cas.rend(); ++it)
            if (it->nType == type && strncmp(it->szCAID, key.GetString(), sizeof it->szCAID) == 0) {
                *ca = *it;
                return S_OK;
            }
        return E_FAIL;
    });
}

HRESULT CCQVApp::tsGetSingleStockQuota(const CString& id, CString& text1, CString& text2, CString& text3) {
    return WithStore(Op::tsGetSingleStockQuota, id, [&](TsStore& s) {
        CopyText(text1, s.quota[0]);
        CopyText(text2, s.quota[1]);
        CopyText(text3, s.quota[2]);
        return S_OK;
    });
}

HRESULT CCQVApp::tsGetSingleStockWarn(const CString& id, CString& text1, CString& text2) {
    return WithStore(Op::tsGetSingleStockWarn, id, [&](TsStore& s) {
        CopyText(text1, s.warn[0]);
        CopyText(text2, s.warn[1]);
        return S_OK;
    });
}

HRESULT CCQVApp::tsSetMultiServer(const char* tsID, const char* accountID, const char* msgServerIP,
                                  const char* msgServerPort, const char* stockServer,
                                  const char* stockServerForTrade, const char* hkStockServer,
                                  const char* hkStockServerForTrade) {
    return Guard([&]() -> HRESULT {
        // A null argument becomes an empty text, since building a std::string from a null pointer
        // is undefined.
        auto t = [](const char* p) { return std::string(p ? p : ""); };
        // Filled by position, so the order here has to follow the order of the struct's fields.
        MultiServerCall c{t(tsID),        t(accountID),           t(msgServerIP),   t(msgServerPort),
                          t(stockServer), t(stockServerForTrade), t(hkStockServer), t(hkStockServerForTrade)};
        // Taken first but returned only after the call has been recorded.
        std::optional<HRESULT> inj = St().TakeFailure(Op::tsSetMultiServer);
        std::lock_guard<std::mutex> lk(St().mu);
        St().multiServer.push_back(c);  // recorded even when failing: callers ignore the result
        return inj ? *inj : S_OK;
    });
}

CString CCQVApp::GetLocalIP() {
    // Cannot use Guard, which returns an HRESULT; a failure here shows as an empty text.
    try {
        std::lock_guard<std::mutex> lk(St().mu);
        return ToCString(St().localIP);
    } catch (...) {
        return CString();
    }
}

IQVLotSize* CCQVApp::GetLotSizeObj() {
    std::lock_guard<std::mutex> lk(St().mu);
    // The object is part of this CCQVApp's App: the caller must not delete it or use it after the
    // CCQVApp is gone. The scenario can have null returned instead.
    return St().lotSizeNull ? nullptr : &m_sim->impl().lotSize;
}
