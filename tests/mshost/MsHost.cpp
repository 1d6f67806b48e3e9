// A host as Microsoft's compiler builds it: QVProxy2.h over the Windows SDK,
// linked against QVProxy2.lib, with no C runtime (Win32 calls only). It walks
// the road a real host takes and exits 0 when every check held.
#include "QVProxy2.h"

// The compiler's own calls for copying and clearing records.
extern "C" void* __cdecl memset(void* dest, int c, size_t n) {
    // volatile keeps the optimiser from recognising the loop as a memset and replacing it with a
    // call to this very function. The copy below needs it for the same reason.
    volatile unsigned char* d = (volatile unsigned char*)dest;
    while (n--) *d++ = (unsigned char)c;
    return dest;
}
extern "C" void* __cdecl memcpy(void* dest, const void* src, size_t n) {
    volatile unsigned char* d = (volatile unsigned char*)dest;
    const unsigned char* s = (const unsigned char*)src;
    while (n--) *d++ = *s++;
    return dest;
}

namespace {

const UINT kTsReady = WM_APP + 1;
const UINT kCallDone = WM_APP + 2;

int g_failures = 0;
// Null means not arrived yet: HostProc fills this and g_doneRequest, and PumpUntilSet waits for
// them to become non-null.
ITSObject* g_readyTs = nullptr;
// Kept without a reference, because it is only compared with the request that LoginByCall holds.
ITSRequest* g_doneRequest = nullptr;
LPARAM g_doneParam = 0;
DWORD g_mainThread = 0;
bool g_otherThread = false;

void Print(const char* text) {
    DWORD written;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text, (DWORD)lstrlenA(text), &written, nullptr);
}

void Check(bool ok, const char* what) {
    // The fixed text takes 15 characters and the terminator one, which leaves 240 for what.
    char line[256];
    wsprintfA(line, "mshost: %s %s\r\n", ok ? "ok  " : "FAIL", what);
    Print(line);
    if (!ok) ++g_failures;
}

// A null matches nothing, not even another null, so a missing text fails its check instead of
// crashing.
bool Same(const char* a, const char* b) { return a && b && lstrcmpA(a, b) == 0; }

LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kTsReady || msg == kCallDone) {
        // Only noted here; LoginByCall reports it after the completion has arrived.
        if (GetCurrentThreadId() != g_mainThread) g_otherThread = true;
        if (msg == kTsReady) {
            g_readyTs = (ITSObject*)wParam;
            // The pointer is used after this message has been handled, so it needs its own
            // reference. Run releases it when it takes the object from here.
            if (g_readyTs) g_readyTs->AddRef();
        } else {
            g_doneRequest = (ITSRequest*)wParam;
            g_doneParam = lParam;
        }
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Pumps the thread's queue until *flag is set or the time is up.
template <class T>
void PumpUntilSet(T* const* flag, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    // The unsigned difference survives the tick counter wrapping: from 0xFFFFFFF0 to 0x10 is 0x20,
    // that is 32 ms. Running out of time is not reported, so callers check the flag's value
    // themselves.
    while (!*flag && GetTickCount() - start < timeoutMs) {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
        // Tested again because a dispatched message may just have set the flag. The 50 ms slices
        // bring the loop back to the time check when no message comes.
        if (!*flag) MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
}

// Large records stay off the stack (no stack probe without the runtime).
QVP_LOGIN_INFO g_login;
// Static storage starts zeroed, so fields that are never filled in are sent as zero or empty text.
CAInfo g_ca;
QVP_ACCOUNT_INFO g_account;

void LoginByCall(HWND hwnd, ITSObject* ts) {
    g_login.bTS = 0;
    lstrcpyA(g_login.szID, "A123456789");
    lstrcpyA(g_login.szP2, "host-password");
    ITSRequest* request = nullptr;
    Check(QVPRequest_Login(ts, &request, &g_login) == 1 && request, "QVPRequest_Login hands out a request");
    if (!request) return;
    // 77 is a marker that has to come back as the completion's lParam.
    QVP_NOTIFYPARAM done = {hwnd, kCallDone, 77};
    Check(request->Call(&done) == S_OK, "Call sends the request");
    PumpUntilSet(&g_doneRequest, 10000);
    Check(g_doneRequest == request && g_doneParam == 77, "the completion arrives with the request and lParam");
    Check(!g_otherThread, "every message runs on the host's thread");
    ITSResult* result = nullptr;
    Check(request->GetResult(&result) && result, "GetResult after the completion");
    ITSResultLogin* login = nullptr;
    // result is tested first because a failed GetResult has been counted but not returned from.
    Check(result && QVPResult_Login(result, &login) == 1 && login, "QVPResult_Login");
    if (login) {
        Check(login->GetCode() == 0, "login code 0");
        Check(login->GetServerTime() != 0, "login server time");
        Check(Same(login->GetUID(), "A123456789"), "login UID");
        Check(Same(login->GetDispUID(), "Sim User"), "login display UID");
        Check(login->GetAccountCount() == 1, "one account");
        const AccInfo* account = login->GetAccount(0);
        Check(account && Same(account->szID, "9801-0012345") && Same(account->szSFID, "9801") &&
                  Same(account->szDispID, "Sim Account"),
              "account ID, SFID and display ID");
        Check(login->GetCACount() == 1, "one CA setting");
        const CAInfo* ca = login->GetCAInfo(0);
        Check(ca && Same(ca->szCLSID, "SIM.CA") && Same(ca->szCAKind, "SIM"), "CA CLSID and kind");
        // The account and CA pointers above came from login, so it is released only after their
        // last use.
        login->Release();
    }
    if (result) result->Release();
    request->Release();
}

void CAInfoBothForms(ITSObject* ts) {
    g_ca.nType = 5;
    lstrcpyA(g_ca.szCAID, "K1");
    Check(ts->SetCAInfo(&g_ca) == TRUE, "SetCAInfo K1");
    // K2 is stored under the same type 5. The lookups below show that it becomes the latest
    // setting without replacing K1.
    lstrcpyA(g_ca.szCAID, "K2");
    Check(ts->SetCAInfo(&g_ca) == TRUE, "SetCAInfo K2");
    // The record is both input and output. Emptying the ID first proves that the text compared
    // afterwards was written by GetCAInfo and not left over from SetCAInfo.
    g_ca.szCAID[0] = 0;
    Check(ts->GetCAInfo(5, &g_ca) == TRUE && Same(g_ca.szCAID, "K2"), "GetCAInfo(type) gives the last setting");
    g_ca.szCAID[0] = 0;
    Check(ts->GetCAInfo(5, &g_ca, "K1") == TRUE && Same(g_ca.szCAID, "K1"), "GetCAInfo(type, key) finds K1");
    Check(ts->GetCAInfo(5, &g_ca, "K9") == FALSE, "GetCAInfo(type, key) without a match");
}

void SignBothForms(ITSObject* ts) {
    ICAPlugin* plugin = nullptr;
    Check(QVPGetCAObject("CASample.dll", &plugin) == 1 && plugin, "QVPGetCAObject loads the sample plug-in");
    if (!plugin) return;
    ITSRequest* plain = nullptr;
    Check(ts->NewRequest(2, 1, &plain) == S_OK && plain, "NewRequest");
    lstrcpyA(g_account.szUID, "U0");
    lstrcpyA(g_account.szTradeID, "T0");
    if (plain) {
        plain->SetAccountInfo(&g_account);
        // The string starts with the same user and trade IDs as the account set just before, U0
        // and T0.
        plain->SetCASignString("U0,T0:host");
        // Told apart by their answers to a null plug-in.
        Check(plain->Sign(nullptr, "SIGNER", "key", "T", "K", 0) == E_INVALIDARG, "Sign: a null plug-in refused");
        // Seven arguments select the per-block form, six the form above. With the same null
        // plug-in this one answers 0 and the other E_INVALIDARG, which shows that each call
        // reached its own method.
        Check(plain->Sign(nullptr, "SIGNER", "key", "T", 0, "K", 0) == 0, "Sign per block: nothing on a plain one");
        HRESULT hr = plain->Sign(plugin, "SIGNER", "key", "T", "K", 0);
        Check(hr == S_OK, "Sign through the plug-in");
        // Check prints only pass or fail, so the result code and the request's own sign error are
        // added to make a failure traceable.
        if (hr != S_OK) {
            char line[200];
            wsprintfA(line, "mshost: Sign gave %08lX, sign error %d %s\r\n", (unsigned long)hr,
                      plain->GetSignErrCode(), plain->GetSignErrMsg());
            Print(line);
        }
        plain->Release();
    }
    ITSRequest* cross = nullptr;
    Check(ts->NewRequestX(6, 1, "MixOrder", &cross) == S_OK && cross, "NewRequestX");
    ITSParamArray* array = nullptr;
    if (cross && QVPCreateTSParamArray(&array) == 1) {
        array->SetCount(1);
        ITSParam* item = nullptr;
        if (array->GetTSParam(0, &item)) {
            item->SetCount(1);
            item->SetParam(0, "p0");
            item->Release();
        }
        cross->SetAccountInfoX(0, &g_account);
        // Account and parameters both go into block 0, the block signed next. Block 3 is never
        // filled, and signing it must be refused.
        cross->SetParamArrayX(0, array);
        Check(cross->Sign(plugin, "SIGNER", "key", "T", 0, "K", 0) == S_OK, "Sign per block through the plug-in");
        Check(cross->Sign(plugin, "SIGNER", "key", "T", 3, "K", 0) == E_INVALIDARG, "Sign per block: no block 3");
        array->Release();
    }
    if (cross) cross->Release();
    plugin->Release();
}

int Run() {
    g_mainThread = GetCurrentThreadId();
    Check(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)), "COM on the host's thread");
    WNDCLASSA wc = {};
    wc.lpfnWndProc = HostProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "QvMsHost";
    // The result is not looked at here: if registration fails, window creation fails too and the
    // check below reports it.
    RegisterClassA(&wc);
    HWND hwnd = CreateWindowExA(0, "QvMsHost", "host", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                wc.hInstance, nullptr);
    Check(hwnd != nullptr, "host window");
    Check(QVPInit(hwnd, "", 1) == 1, "QVPInit");

    int count = QVPGetTSCount();
    bool listed = false;
    for (int i = 0; i < count; ++i) {
        QVP_TSINFO info;
        // info is read only when the call succeeded, since it starts uninitialised.
        if (QVPGetTSInfo(i, &info) && Same(info.szID, "SIM01")) listed = true;
    }
    Check(count > 0 && listed, "the trading-system list holds SIM01");

    ITSObject* ts = nullptr;
    QVP_NOTIFYPARAM ready = {hwnd, kTsReady, 0};
    Check(QVPGetTSObject("SIM01", &ts, &ready) == 1, "QVPGetTSObject");
    // The object may be handed out directly or announced later by kTsReady. A null pointer here
    // means waiting for the message.
    if (!ts) {
        PumpUntilSet(&g_readyTs, 10000);
        ts = g_readyTs;
    }
    Check(ts != nullptr, "the trading-system object");
    if (ts) {
        LoginByCall(hwnd, ts);
        CAInfoBothForms(ts);
        SignBothForms(ts);
        ts->Release();
    }
    // Teardown runs in the reverse order of setup: the object is released first, then the library,
    // the window and COM.
    QVPFini();
    DestroyWindow(hwnd);
    CoUninitialize();
    Print(g_failures ? "mshost: failed\r\n" : "mshost: passed\r\n");
    return g_failures ? 1 : 0;
}

}  // namespace

// The linker's default entry point for a console program. No startup code runs before it, so
// global constructors would not be called; the globals above hold constants or zeroes and need
// none. ExitProcess hands the result to the system.
extern "C" void __cdecl mainCRTStartup() { ExitProcess((UINT)Run()); }
