// The demo's login step: logs in to the simulator's ready trading system,
// prints the accounts of the login result and logs out again. Runs on the
// thread that called QVPInit, after it.
#include <cstdio>
#include <cstring>

#include "DemoPrint.h"
#include "QVProxy2.h"

namespace {

// Sends the request and waits for its answer; the caller keeps its reference.
ITSResult* Send(ITSRequest* request) {
    ITSResult* result = nullptr;
    if (FAILED(request->GetData()) || !request->GetResult(&result)) return nullptr;
    return result;
}

}  // namespace

// 0 on success, 1 on failure (with a line on stderr). `host` and `doneMsg` are
// where the trading system's completion would go if its start were late.
int DemoLogin(HWND host, UINT doneMsg, const char* tsID) {
    QVP_NOTIFYPARAM target{host, doneMsg, 0};
    ITSObject* ts = nullptr;
    if (QVPGetTSObject(tsID, &ts, &target) != 1 || !ts) return DemoStepFail("login", "trading system not ready");

    // The last text of each record is open: the record ends with room for it.
    alignas(QVP_LOGIN_INFO) char loginBytes[sizeof(QVP_LOGIN_INFO) + 256] = {};
    QVP_LOGIN_INFO& login = *reinterpret_cast<QVP_LOGIN_INFO*>(loginBytes);
    login.bTS = 0;
    std::snprintf(login.szID, sizeof login.szID, "%s", "A123456789");
    std::snprintf(login.szP2, sizeof login.szP2, "%s", "demo-password");
    ITSRequest* request = nullptr;
    if (QVPRequest_Login(ts, &request, &login) != 1) {
        ts->Release();
        return DemoStepFail("login", "QVPRequest_Login failed");
    }
    ITSResult* generic = Send(request);
    request->Release();
    ITSResultLogin* result = nullptr;
    int ok = generic ? QVPResult_Login(generic, &result) : 0;
    if (generic) generic->Release();
    if (!ok) {
        ts->Release();
        return DemoStepFail("login", "no login result");
    }
    std::printf("demo: logged in to %s as %s (code %d), %d account(s)\n", tsID, result->GetDispUID(),
                result->GetCode(), result->GetAccountCount());
    for (int i = 0; i < result->GetAccountCount(); ++i) {
        const AccInfo* a = result->GetAccount(i);
        std::printf("demo:   account %s  %s  message server %s:%d\n", a->szID, a->szDispID, a->szMsgServerIP,
                    a->nMsgServerPort);
    }
    result->Release();

    alignas(QVP_LOGOUT_INFO) char logoutBytes[sizeof(QVP_LOGOUT_INFO) + 256] = {};
    QVP_LOGOUT_INFO& logout = *reinterpret_cast<QVP_LOGOUT_INFO*>(logoutBytes);
    std::snprintf(logout.szID, sizeof logout.szID, "%s", "A123456789");
    ok = QVPRequest_Logout(ts, &request, &logout);
    if (ok) {
        generic = Send(request);
        request->Release();
        ok = generic && generic->GetCode() == 0;
        if (generic) generic->Release();
    }
    ts->Release();
    if (!ok) return DemoStepFail("login", "logout failed");
    std::printf("demo: logged out\n");
    return 0;
}
