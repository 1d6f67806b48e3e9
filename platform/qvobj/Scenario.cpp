// The process-wide scenario of the simulator.
#include <cstdlib>
#include <string_view>

#include "SimInternal.h"

namespace QvSim {

// Takes the lock itself, so no caller may hold mu. A positive times is used up one call at a time:
// with times 2, the first call leaves 1, the second leaves 0 and switches the failure off, and
// both return hr; the third gets nullopt. A negative times never counts down.
std::optional<HRESULT> Scenario::State::TakeFailure(Op op) {
    std::lock_guard<std::mutex> lk(mu);
    Failure& f = failures[(int)op];
    if (!f.active) return std::nullopt;
    HRESULT hr = f.hr;
    if (f.times > 0 && --f.times == 0) f.active = false;
    return hr;
}

// Leaves constructed and liveApps alone, so ConstructedCount and LiveCount carry on across a
// Clear.
void ClearScenario(Scenario::State& st) {
    st.ctorThrows = false;
    for (Failure& f : st.failures) f = Failure{};
    st.systems.clear();
    st.reportedCount.reset();
    st.responders.clear();
    Responder empty;
    empty.answer = "<Result Code='0'><Data><Records></Records></Data></Result>";
    // Going through the StoredResponder constructor sets the CString text together with the
    // answer; changing only r would leave the old text behind.
    st.defaultResponder = StoredResponder(empty);
    st.requests.clear();
    st.inits.clear();
    st.stores.clear();
    st.multiServer.clear();
    st.localIP = "127.0.0.1";
    st.lotSizes.clear();
    st.defaultLotSize = "1000";
    st.lotSizeNull = false;
}

Scenario::Scenario() : m_state(new State) { FillDefaultScenario(*m_state); }
Scenario::~Scenario() { delete m_state; }

// The first call builds the object, and the language makes concurrent first calls wait for that
// one construction.
Scenario& QvSimScenario() {
    // Never destroyed: simulator threads and late library unloads may still
    // reach it while the process exits.
    static Scenario* s = new Scenario;
    return *s;
}

// Declares a guard that holds the lock to the end of the method. The mutex is not recursive, so a
// method using this must not call another one that locks, TakeFailure included.
#define QVSIM_LOCK std::lock_guard<std::mutex> lk(m_state->mu)

void Scenario::Reset() {
    QVSIM_LOCK;
    FillDefaultScenario(*m_state);
}

void Scenario::Clear() {
    QVSIM_LOCK;
    ClearScenario(*m_state);
}

void Scenario::SetConstructorThrows(bool throws) {
    QVSIM_LOCK;
    m_state->ctorThrows = throws;
}

void Scenario::SetFailure(Op op, HRESULT hr, int times) {
    // The range check keeps the index inside failures. A times of 0 has to be refused here: stored
    // as active, it would skip the countdown in TakeFailure and fail forever.
    if (op >= Op::Count || times == 0) return;
    QVSIM_LOCK;
    m_state->failures[(int)op] = Failure{true, hr, times};
}

void Scenario::ClearFailure(Op op) {
    if (op >= Op::Count) return;
    QVSIM_LOCK;
    m_state->failures[(int)op] = Failure{};
}

void Scenario::ClearFailures() {
    QVSIM_LOCK;
    for (Failure& f : m_state->failures) f = Failure{};
}

void Scenario::ClearTradingSystems() {
    QVSIM_LOCK;
    m_state->systems.clear();
}

// Does not look for an equal id. With duplicates, the lookups find the one added first, and
// SetTradingSystem replaces only that one.
void Scenario::AddTradingSystem(const TradingSystem& ts) {
    QVSIM_LOCK;
    m_state->systems.push_back(ts);
}

// Replaces in place, so a known system keeps its position in the list; an unknown one goes to the
// end.
void Scenario::SetTradingSystem(const TradingSystem& ts) {
    QVSIM_LOCK;
    for (TradingSystem& t : m_state->systems)
        if (t.id == ts.id) {
            t = ts;
            return;
        }
    m_state->systems.push_back(ts);
}

// The pointer leads into the systems vector, which a later add or clear may move or empty. Use it
// only while the lock is held, or copy the system as FindTradingSystem does.
const TradingSystem* Scenario::State::SystemLocked(std::string_view id) const {
    for (const TradingSystem& t : systems)
        if (t.id == id) return &t;
    return nullptr;
}

std::optional<TradingSystem> Scenario::FindTradingSystem(const std::string& id) const {
    QVSIM_LOCK;
    if (const TradingSystem* t = m_state->SystemLocked(id)) return *t;
    return std::nullopt;
}

std::vector<TradingSystem> Scenario::TradingSystems() const {
    QVSIM_LOCK;
    return m_state->systems;
}

void Scenario::SetReportedTSCount(std::optional<LONG> count) {
    QVSIM_LOCK;
    m_state->reportedCount = count;
}

void Scenario::SetResponder(int cmd, int subCmd, const Responder& r) {
    QVSIM_LOCK;
    m_state->responders[{cmd, subCmd}] = StoredResponder(r);
}

// Must not lock here, because SetResponder takes the same lock.
void Scenario::SetAnswer(int cmd, int subCmd, const std::string& answer, Completion c, int delayMs) {
    Responder r;
    r.answer = answer;
    r.completion = c;
    r.delayMs = delayMs;
    SetResponder(cmd, subCmd, r);
}

void Scenario::RemoveResponder(int cmd, int subCmd) {
    QVSIM_LOCK;
    m_state->responders.erase({cmd, subCmd});
}

void Scenario::SetDefaultResponder(const Responder& r) {
    QVSIM_LOCK;
    m_state->defaultResponder = StoredResponder(r);
}

std::vector<CapturedRequest> Scenario::Requests() const {
    QVSIM_LOCK;
    return m_state->requests;
}

std::optional<CapturedRequest> Scenario::LastRequest() const {
    QVSIM_LOCK;
    if (m_state->requests.empty()) return std::nullopt;
    return m_state->requests.back();
}

// Drops the captured inits along with the requests, but keeps the multi-server calls.
void Scenario::ClearRequests() {
    QVSIM_LOCK;
    m_state->requests.clear();
    m_state->inits.clear();
}

std::vector<InitCall> Scenario::Inits() const {
    QVSIM_LOCK;
    return m_state->inits;
}

// Uses find, so asking about an unknown id gives an empty store without creating an entry for it.
TsStore Scenario::Store(const std::string& tsID) const {
    QVSIM_LOCK;
    auto it = m_state->stores.find(tsID);
    return it == m_state->stores.end() ? TsStore{} : it->second;
}

void Scenario::SetStore(const std::string& tsID, const TsStore& store) {
    QVSIM_LOCK;
    m_state->stores[tsID] = store;
}

std::vector<MultiServerCall> Scenario::MultiServerCalls() const {
    QVSIM_LOCK;
    return m_state->multiServer;
}

void Scenario::SetLocalIP(const std::string& ip) {
    QVSIM_LOCK;
    m_state->localIP = ip;
}

void Scenario::SetLotSize(const std::string& symbol, const std::string& lotSize) {
    QVSIM_LOCK;
    m_state->lotSizes[symbol] = lotSize;
}

void Scenario::SetDefaultLotSize(const std::string& lotSize) {
    QVSIM_LOCK;
    m_state->defaultLotSize = lotSize;
}

void Scenario::SetLotSizeObjNull(bool null) {
    QVSIM_LOCK;
    m_state->lotSizeNull = null;
}

int Scenario::ConstructedCount() const {
    QVSIM_LOCK;
    return m_state->constructed;
}

int Scenario::LiveCount() const {
    QVSIM_LOCK;
    return (int)m_state->liveApps.size();
}

// Gives the most recently constructed app still listed. The lock ends with the return, so the
// caller must see to it that the app outlives the use of the pointer.
App* LiveApp() {
    Scenario::State& st = QvSimScenario().Raw();
    std::lock_guard<std::mutex> lk(st.mu);
    return st.liveApps.empty() ? nullptr : st.liveApps.back();
}

// Reads the two numbers from the attributes of the root tag: <Q Cmd='3' SubCmd='12'> gives 3, 12
// and true. If no root tag is found, the outputs stay untouched.
bool ParseCmdPair(const std::string& xml, int* cmd, int* subCmd) {
    // Only the root's start tag matters: skip declarations and comments.
    const size_t n = xml.size();
    size_t p = 0;
    for (;;) {
        p = xml.find('<', p);
        if (p == std::string::npos || p + 1 >= n) return false;
        char c = xml[p + 1];
        if (c != '?' && c != '!') break;
        ++p;
    }
    // XML's own white space, not the locale's.
    auto space = [&](size_t k) {
        const char c = xml[k];
        return c == ' ' || c == '\t' || c == '\n' || c == '\r';
    };
    ++p;
    while (p < n && !space(p) && xml[p] != '/' && xml[p] != '>') ++p;
    bool haveCmd = false, haveSub = false;
    int vCmd = 0, vSub = 0;
    // Each round reads one name and its quoted value. Anything malformed ends the loop, and what
    // was read before it still counts.
    while (p < n) {
        while (p < n && (space(p) || xml[p] == '/')) ++p;
        if (p >= n || xml[p] == '>') break;
        size_t nameStart = p;
        while (p < n && xml[p] != '=' && !space(p) && xml[p] != '>' && xml[p] != '/') ++p;
        std::string_view name(xml.data() + nameStart, p - nameStart);
        while (p < n && space(p)) ++p;
        if (p >= n || xml[p] != '=') break;
        ++p;
        while (p < n && space(p)) ++p;
        if (p >= n || (xml[p] != '\'' && xml[p] != '"')) break;
        // The value runs to the next quote of the same kind, so it may contain the other kind, or
        // a '>' that does not end the tag.
        char q = xml[p++];
        size_t close = xml.find(q, p);
        if (close == std::string::npos) break;
        const size_t valueStart = p;
        p = close + 1;
        // strtol stops at the closing quote at the latest.
        if (name == "Cmd") {
            vCmd = (int)strtol(xml.c_str() + valueStart, nullptr, 10);
            haveCmd = true;
        } else if (name == "SubCmd") {
            vSub = (int)strtol(xml.c_str() + valueStart, nullptr, 10);
            haveSub = true;
        }
    }
    // An attribute that was not found is written as 0, so only the return value tells it from a
    // real 0. Either pointer may be null.
    if (cmd) *cmd = vCmd;
    if (subCmd) *subCmd = vSub;
    return haveCmd && haveSub;
}

CString ToCString(const std::string& s) { return CString(s.c_str()); }
std::string FromCString(const CString& s) { return std::string(s.GetString()); }

// Looks the symbol up afresh on each call, so a changed lot size shows at once; a symbol without
// its own entry gets the default.
CString LotSizeObject::GetLotSize(const CString& symbol) {
    Scenario::State& st = QvSimScenario().Raw();
    std::lock_guard<std::mutex> lk(st.mu);
    auto it = st.lotSizes.find(FromCString(symbol));
    return ToCString(it == st.lotSizes.end() ? st.defaultLotSize : it->second);
}

}  // namespace QvSim
