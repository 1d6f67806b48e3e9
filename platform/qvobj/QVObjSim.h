// Control API of the trading-object simulator (libQVObj). Tests and the demo
// configure the process-wide scenario before QVPInit creates the CCQVApp, and
// drive the live instance (completions on demand, pushes) through QvSim::App.
//
// Thread safety: every function here may be called from any thread. No lock
// of the simulator is held while it calls a sink or a responder, so both may
// call back into the simulator.
//
// Ownership: the scenario lives for the process. A QvSim::App belongs to its
// CCQVApp; LiveApp() hands out a borrowed pointer that dies with the CCQVApp
// (QVPFini), so take it afresh after each QVPInit.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "QVObj.h"

namespace QvSim {

// How a started call (tsCall, or a tsInit that is not ready at once) finishes.
enum class Completion {
    Inline,    // OnCallDone before tsCall / tsInit returns, on the caller's thread
    Worker,    // OnCallDone from the simulator's worker thread after delayMs
    OnDemand,  // OnCallDone when a test calls App::Complete(cookie)
    Never,     // no OnCallDone, ever (tsCancelCall still removes the call)
};

// Readiness of a trading system at tsInit.
enum class InitMode {
    Ready,  // *done = 1
    Later,  // *done = 0, then OnCallDone(cookie) as initCompletion says
    Fail,   // tsInit returns initResult
};

// Every CCQVApp operation, for failure injection.
enum class Op {
    Load,
    AddNotifyInProc,
    RemoveNotifyInProc,  // an injected failure still unregisters the sink
    GetTSCount,
    GetTSID,
    GetTSName,
    tsInit,
    tsCall,
    tsCallNoWait,
    tsGetData,
    tsGetResult,
    tsReleaseResult,
    tsCancelCall,
    tsGetConfig,
    tsGetServerInfo,
    tsSetState,
    tsGetState,
    tsSetLoginInfo,
    tsGetLoginInfo,
    tsClearAccount,
    tsAddAccount,
    tsAddAccount2,
    tsGetAccCount,
    tsGetAccount,
    tsAddCA,
    tsGetCA,
    tsGetSingleStockQuota,
    tsGetSingleStockWarn,
    tsSetMultiServer,
    Count
};

struct TradingSystem {
    std::string id;
    std::string name;
    HRESULT idResult = S_OK;    // GetTSID(this index); negative: fails, id not written
    HRESULT nameResult = S_OK;  // GetTSName(this index) likewise
    InitMode init = InitMode::Ready;
    Completion initCompletion = Completion::Worker;
    int initDelayMs = 50;
    HRESULT initResult = E_FAIL;  // what tsInit returns with InitMode::Fail
    std::string initAnswer = "<Result Code='0'></Result>";  // tsGetResult of the start's cookie
    std::string configXml;
    std::string serverInfo;
    HRESULT configResult = S_OK;      // tsGetConfig; negative: fails, out not written
    HRESULT serverInfoResult = S_OK;  // tsGetServerInfo likewise
};

// One request document as it reached the simulator.
struct CapturedRequest {
    enum Kind { Call, CallNoWait, GetData };
    Kind kind = Call;
    std::string tsID;
    std::string xml;
    int cmd = 0;  // the root element's Cmd and SubCmd attributes; 0 when missing
    int subCmd = 0;
    DWORD cookie = 0;       // tsCall only
    HRESULT result = S_OK;  // what the operation returned
};

// The answer to one command pair.
struct Responder {
    std::string answer;                                          // canned answer text
    std::function<std::string(const CapturedRequest&)> compute;  // when set, computes the answer instead
    Completion completion = Completion::Worker;                  // for tsCall
    int delayMs = 0;                                             // for Completion::Worker
    HRESULT callResult = S_OK;  // tsCall / tsGetData / tsCallNoWait result; negative: nothing follows
};

// One tsInit call.
struct InitCall {
    std::string tsID;
    DWORD cookie = 0;
    HRESULT result = S_OK;
    int done = 0;
};

// The arguments of one tsSetMultiServer call, in call order.
struct MultiServerCall {
    std::string tsID, accountID, msgServerIP, msgServerPort, stockServer, stockServerForTrade, hkStockServer,
        hkStockServerForTrade;
};

// What the pass-through operations keep for one trading system.
struct TsStore {
    LONG state = 0;
    bool hasLoginInfo = false;
    LoginInfo loginInfo{};
    std::vector<AccInfo> accounts;
    std::vector<int> accountAddedBy;  // 1 tsAddAccount, 2 tsAddAccount2, per account
    std::vector<CAInfo> cas;          // tsGetCA(type) gives the latest of that nType
    std::string lastCAKey;            // key of the latest keyed tsGetCA
    std::string quota[3];             // tsGetSingleStockQuota's three texts
    std::string warn[2];              // tsGetSingleStockWarn's two texts
};

// One call of an IIQVAppNotify operation, built by the factory functions.
struct Notification {
    enum class Kind {
        CallDone, HostRecord1, HostRecord3, HostRecord0, HostRecord2, HostRecord4, HostRecord5, HostRecord6,
        QVMRecord0, QVMRecord1, QVMRecord4, QVMSignal, QVMRecord5, QVMRecord8, DynamicData, SetQVMWindow,
        QVMRecord9
    };
    Kind kind = Kind::QVMSignal;
    std::vector<std::string> texts;  // the text arguments in order
    std::vector<int> ints;           // the int arguments in order
    DWORD d[3] = {0, 0, 0};          // OnCallDone's three, OnDynamicData's first two
    HWND hwnd = nullptr;             // SetQVMWindow

    static Notification CallDone(DWORD cookie, DWORD a = 0, DWORD b = 0);
    static Notification HostRecord1(const std::string& t1, int x1, const std::string& t2, const std::string& t3);
    static Notification HostRecord3(const std::string& t1, int x1, const std::string& t2);
    static Notification HostRecord0(const std::string& t1, int x1, const std::string& t2, int x2, int x3);
    static Notification HostRecord2(const std::string& t1, int x1, const std::string& t2, int x2, int x3, int x4,
                                    int x5);
    static Notification HostRecord4(const std::string& t1, int x1, const std::string& t2,
                                    const std::string& codeList, const std::string& itemList, int x2);
    static Notification HostRecord5(const std::string& t1, int x1, const std::string& t2, int x2,
                                    const std::string& t3, const std::string& t4, const std::string& t5, int x3,
                                    int x4, int x5);
    static Notification HostRecord6(const std::string& t1, int x1, const std::string& t2, int x2,
                                    const std::string& t3, const std::string& t4, int x3, const std::string& t5);
    static Notification QVMRecord0(const std::string& t1, const std::string& t2, int x1, int x2);
    static Notification QVMRecord1(const std::string& t1, const std::string& t2, int x1);
    static Notification QVMRecord4(const std::string& t1, const std::string& t2, int x1);
    static Notification QVMSignal();
    static Notification QVMRecord5(const std::string& t1, const std::string& t2, const std::string& t3);
    static Notification QVMRecord8(const std::string& t1, const std::string& t2, const std::string& t3);
    static Notification DynamicData(const std::string& text, DWORD a = 0, DWORD b = 0);
    static Notification SetQVMWindow(HWND hwnd);
    static Notification QVMRecord9(const std::string& t1, const std::string& t2, const std::string& t3, int x1);
};

// The process-wide configuration and record of the simulator. Starts as the
// built-in default scenario (see Reset).
class QVOBJ_API Scenario {
public:
    // Back to the built-in default: trading systems "SIM01" (ready at once)
    // and "SIM02" (start completes on the worker after 50 ms), canned answers
    // for init (1,1), login (1,3) and (1,6), logout (1,4) and (1,7), new order
    // (2,1) and change (2,2), an empty success for every other pair; no
    // failures, empty captures and stores, local IP "127.0.0.1", lot size
    // "1000".
    void Reset();
    // No trading systems, no responders (every pair gets the default
    // responder, an empty success), no failures, empty captures and stores.
    void Clear();

    // Construction and failure injection.
    void SetConstructorThrows(bool throws);
    // The next `times` calls of op fail with hr (times < 0: every call until
    // ClearFailure).
    void SetFailure(Op op, HRESULT hr, int times = -1);
    void ClearFailure(Op op);
    void ClearFailures();

    // Trading systems, in the order of GetTSID's indexes.
    void ClearTradingSystems();
    void AddTradingSystem(const TradingSystem& ts);
    // Replaces the system with ts.id, or adds it.
    void SetTradingSystem(const TradingSystem& ts);
    std::optional<TradingSystem> FindTradingSystem(const std::string& id) const;
    std::vector<TradingSystem> TradingSystems() const;
    // When set, GetTSCount reports this count instead of the list's size
    // (indexes beyond the list then fail in GetTSID and GetTSName).
    void SetReportedTSCount(std::optional<LONG> count);

    // Responders by command pair.
    void SetResponder(int cmd, int subCmd, const Responder& r);
    void SetAnswer(int cmd, int subCmd, const std::string& answer, Completion c = Completion::Inline,
                   int delayMs = 0);
    void RemoveResponder(int cmd, int subCmd);
    void SetDefaultResponder(const Responder& r);

    // Captured request documents (tsCall, tsCallNoWait, tsGetData) in order.
    std::vector<CapturedRequest> Requests() const;
    std::optional<CapturedRequest> LastRequest() const;
    void ClearRequests();
    std::vector<InitCall> Inits() const;

    // Pass-through store.
    TsStore Store(const std::string& tsID) const;
    void SetStore(const std::string& tsID, const TsStore& store);
    std::vector<MultiServerCall> MultiServerCalls() const;

    // Local IP and lot sizes.
    void SetLocalIP(const std::string& ip);
    void SetLotSize(const std::string& symbol, const std::string& lotSize);
    void SetDefaultLotSize(const std::string& lotSize);  // for symbols without their own
    void SetLotSizeObjNull(bool null);                    // GetLotSizeObj gives NULL

    // Counters for tests.
    int ConstructedCount() const;  // CCQVApp objects constructed so far (also the throwing ones)
    int LiveCount() const;         // CCQVApp objects alive now

    struct State;
    State& Raw() { return *m_state; }
    Scenario();
    ~Scenario();
    Scenario(const Scenario&) = delete;
    Scenario& operator=(const Scenario&) = delete;

private:
    State* m_state;
};

// The scenario of the process.
QVOBJ_API Scenario& QvSimScenario();

// Where a push or an on-demand completion runs.
enum class On {
    Caller,     // synchronously, on the calling thread
    NewThread,  // on a new thread that the App starts (and joins at latest in its destructor)
};

// The simulator behind one CCQVApp.
class QVOBJ_API App {
public:
    // Completes a started call or pending start that has not finished: the
    // answer (given here, or the responder's) becomes its result and
    // OnCallDone(cookie) goes to every registered sink. False for a cookie that
    // is unknown, finished or cancelled (with On::NewThread: false only when
    // the cookie is unknown at the time of the call).
    bool Complete(DWORD cookie, On on = On::Caller, const std::optional<std::string>& answer = std::nullopt);
    // Completes every started call and pending start not finished yet, in
    // cookie order, on the calling thread. Returns how many.
    int CompleteAll();
    std::vector<DWORD> PendingCookies() const;  // started, not finished, not cancelled
    bool HasResult(DWORD cookie) const;         // finished and not released

    // Calls one notification on every registered sink. With On::Caller the
    // result is the last sink's HRESULT, or S_FALSE with *delivered 0 when no
    // sink is registered; with On::NewThread the call returns S_OK at once.
    HRESULT Push(const Notification& n, On on = On::Caller, int* delivered = nullptr);
    // Several notifications in order on one thread.
    void PushAll(const std::vector<Notification>& list, On on = On::NewThread);
    // Waits for every thread started by Push/PushAll/Complete(NewThread) and
    // for the worker to finish what is due within timeoutMs.
    bool WaitIdle(int timeoutMs = 5000);

    int RegisteredSinkCount() const;
    int DroppedNotifications() const;  // notifications that found no registered sink
    bool Loaded() const;

    // Made and destroyed by CCQVApp only; the destructor joins every thread
    // this object started.
    App();
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;
    struct Impl;
    Impl& impl() { return *m_impl; }

private:
    Impl* m_impl;
};

// The most recently constructed CCQVApp that is still alive, or NULL.
QVOBJ_API App* LiveApp();

// The Cmd and SubCmd attributes of a request document's root element.
QVOBJ_API bool ParseCmdPair(const std::string& xml, int* cmd, int* subCmd);

}  // namespace QvSim
