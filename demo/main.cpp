// The demo host: starts the library with its window, lists the trading
// systems, opens a trading system whose start completes later, sends a
// request with Call and shows its completion as it arrives in the window
// procedure on the main thread, sends another with GetData, loads the sample
// CA plug-in, has the simulated trading-object library push a few records
// from another thread and shows them as they arrive, then stops the library.
#include <cstdio>
#include <cstring>
#include <string>

#include "QVProxy2.h"
#include "platform/qvobj/QVObjSim.h"

// Logs in to a trading system, prints the accounts of the login result and logs out (login_step.cpp).
int DemoLogin(HWND host, UINT doneMsg, const char* tsID);
// Builds a new order, a multi-order and an order query and prints them (stock_step.cpp).
int DemoStockRequests(HWND host, UINT doneMsg, const char* tsID);
// Builds a futures new order and a query of all orders and prints them (futures_step.cpp).
int DemoFutures(HWND host, UINT doneMsg, const char* tsID);
// Sends a stock block and a foreign-stock block in one request and prints the answer's blocks (cross_step.cpp).
int DemoCrossMarket(HWND host, UINT doneMsg, const char* tsID);

namespace {

const UINT WM_DEMO_TSREADY = WM_USER + 1;
const UINT WM_DEMO_DONE = WM_USER + 2;

int g_arrived = 0;
DWORD g_mainThread = 0;
bool g_otherThread = false;
ITSObject* g_ts = nullptr;  // one reference, taken in the window procedure
int g_completions = 0;

// The generic result: code, records and their fields.
void ShowResult(const char* how, ITSRequest* request) {
    ITSResult* result = nullptr;
    if (!request->GetResult(&result)) {
        std::printf("demo: %s: no result\n", how);
        return;
    }
    int cmd = 0, sub = 0;
    result->GetCmd(&cmd, &sub);
    std::printf("demo: %s: result of (%d, %d) from %s: code %d, server time %s, %d records\n", how, cmd, sub,
                result->GetTSID(), result->GetCode(), result->GetServerTime(), result->GetRecordCount());
    for (int i = 0; i < result->GetRecordCount(); ++i) {
        ITSResultRecord* rec = nullptr;
        if (!result->GetRecord(i, &rec)) continue;
        std::printf("demo:   record %d:", i);
        for (int f = 0; const char* text = rec->GetField(f); ++f) std::printf(" F%d=%s", f, text);
        std::printf("\n");
        rec->Release();
    }
    result->Release();
}

std::string Text(const char* field, size_t width) { return std::string(field, strnlen(field, width)); }

void ShowHost(int index) {
    unsigned char buf[QVP_NOTIFY_DATA_SIZE];
    int kind = -1;
    QVGetNotify(index, buf, &kind);
    QVP_HOSTNOTIFY0 head;
    memcpy(&head, buf, sizeof head);
    std::printf("demo: host record kind %d at %d: %s / %s, value %d", kind, index, Text(head.szT1, 32).c_str(),
                Text(head.szT2, 32).c_str(), head.nX1);
    if (kind == 4) {
        QVP_HOSTNOTIFY4 r;
        memcpy(&r, buf, sizeof r);
        for (int i = 0; i < r.nCount; ++i)
            std::printf("%s [%s, type %d, date %d]", i ? "" : ",", Text(r.szItem[i], 32).c_str(), r.nStatus[i],
                        r.nDate[i]);
    }
    std::printf("\n");
}

void ShowQVM(WPARAM kind, LPARAM lParam) {
    if (kind == QVP_QVM_DYNAMICDATA) {
        int len = 0, ok = 0;
        QVMGetDynamicDataLength((unsigned)lParam, &len);
        std::string text((size_t)len, '\0');
        if (len > 0) QVMGetDynamicData((unsigned)lParam, (unsigned char*)text.data(), &ok);
        std::printf("demo: dynamic data %ld (%d bytes): %s\n", (long)lParam, len, ok ? text.c_str() : "(gone)");
        return;
    }
    unsigned char buf[QVP_NOTIFY_DATA_SIZE];
    int k = -1;
    QVMGetNotify((int)lParam, buf, &k);
    QVP_QVMNOTIFY1 r;
    memcpy(&r, buf, sizeof r);
    std::printf("demo: QVM record kind %d at %ld: %s / %s, value %d\n", k, (long)lParam, Text(r.szT1, 9).c_str(),
                Text(r.szT2, 17).c_str(), r.nX1);
}

LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DEMO_TSREADY || msg == WM_DEMO_DONE) {
        if (GetCurrentThreadId() != g_mainThread) g_otherThread = true;
        if (msg == WM_DEMO_TSREADY) {
            // Handed over without a reference: keep one of our own.
            g_ts = (ITSObject*)wParam;
            if (g_ts) g_ts->AddRef();
            std::printf("demo: trading system ready (lParam %ld)\n", (long)lParam);
        } else {
            ShowResult("Call completion", (ITSRequest*)wParam);
            ++g_completions;
        }
        return 0;
    }
    if (msg == QVP_WM_HOSTNOTIFY || msg == QVP_WM_QVMNOTIFY) {
        if (GetCurrentThreadId() != g_mainThread) g_otherThread = true;
        if (msg == QVP_WM_HOSTNOTIFY)
            ShowHost((int)lParam);
        else
            ShowQVM(wParam, lParam);
        ++g_arrived;
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

template <class Done>
void PumpUntil(Done done, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (!done() && GetTickCount() - start < timeoutMs) {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
        if (!done()) MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
}

void Pump(int expected, DWORD timeoutMs) {
    PumpUntil([&] { return g_arrived >= expected; }, timeoutMs);
}

// Opens SIM02, whose start completes later, then sends one request each way.
bool WalkTheRequestRoad(HWND host) {
    ITSObject* ts = nullptr;
    QVP_NOTIFYPARAM ready{host, WM_DEMO_TSREADY, 2};
    if (QVPGetTSObject("SIM02", &ts, &ready) != 1) return false;
    std::printf("demo: SIM02 opened, start %s\n", ts ? "done at once" : "pending");
    if (ts) g_ts = ts;
    PumpUntil([] { return g_ts != nullptr; }, 5000);
    if (!g_ts) return false;

    ITSConfig* config = nullptr;
    if (g_ts->GetConfig(&config) == S_OK) {
        QVP_BROKER_INFO broker;
        config->GetBrokerInfo(&broker);
        std::printf("demo: broker %s %s, %d branches\n", broker.szID, broker.szName, config->GetBranchCount());
        config->Release();
    }

    ITSParam* param = nullptr;
    if (!QVPCreateTSParam(&param)) return false;
    param->SetCount(3);
    param->SetParam(0, "9801-0012345");
    param->SetParam(1, "2330");
    param->SetParamInt(2, 1000);

    bool ok = true;
    ITSRequest* request = nullptr;
    if (g_ts->NewRequest(2, 1, &request) == S_OK) {
        request->SetParam(param);
        QVP_NOTIFYPARAM done{host, WM_DEMO_DONE, 1};
        HRESULT hr = request->Call(&done);
        std::printf("demo: Call sent, hr=%08X, calling %d\n", (unsigned)hr, request->IsCalling());
        PumpUntil([] { return g_completions > 0; }, 5000);
        ok = g_completions == 1;
        request->Release();
    } else {
        ok = false;
    }

    if (ok && g_ts->NewRequest(2, 2, &request) == S_OK) {
        request->SetParam(param);
        HRESULT hr = request->GetData();
        std::printf("demo: GetData hr=%08X\n", (unsigned)hr);
        ShowResult("GetData", request);
        ok = hr == S_OK;
        request->Release();
    }
    param->Release();
    g_ts->Release();
    g_ts = nullptr;
    return ok;
}

int Fail(const char* what) {
    std::fprintf(stderr, "demo: %s\n", what);
    QVPFini();
    return 1;
}

}  // namespace

int main() {
    g_mainThread = GetCurrentThreadId();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    WNDCLASSA wc{};
    wc.lpfnWndProc = HostProc;
    wc.lpszClassName = "QVDemoHost";
    if (!RegisterClassA(&wc)) return Fail("cannot register the window class");
    HWND host = CreateWindowExA(0, "QVDemoHost", "QVProxy2 demo", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr,
                                nullptr, nullptr, nullptr);
    if (!host) return Fail("cannot create the host window");

    if (QVPInit(host, "", 1) != 1) return Fail("QVPInit failed");
    std::printf("demo: QVPInit done on the main thread %lu\n", (unsigned long)g_mainThread);

    const int count = QVPGetTSCount();
    std::printf("demo: %d trading systems\n", count);
    for (int i = 0; i < count; ++i) {
        QVP_TSINFO info;
        if (QVPGetTSInfo(i, &info)) std::printf("demo:   %d: %s  %s\n", i, info.szID, info.szName);
    }

    if (DemoLogin(host, WM_USER + 1, "SIM01") != 0) return Fail("the login step failed");
    if (DemoStockRequests(host, WM_USER + 1, "SIM01") != 0) return Fail("the stock step failed");
    if (DemoFutures(host, WM_USER + 1, "SIM01") != 0) return Fail("the futures step failed");
    if (DemoCrossMarket(host, WM_USER + 1, "SIM01") != 0) return Fail("the cross-market step failed");
    if (!WalkTheRequestRoad(host)) return Fail("the request road failed");

    ICAPlugin* ca = nullptr;
#ifdef _WIN32
    const char kSamplePlugin[] = "CASample.dll";
#else
    const char kSamplePlugin[] = "libCASample.so";
#endif
    if (QVPGetCAObject(kSamplePlugin, &ca) != 1 || !ca) return Fail("the sample CA plug-in did not load");
    std::printf("demo: CA plug-in %s loaded\n", kSamplePlugin);
    ca->Release();

    if (QVMInit(host) != 1) return Fail("QVMInit failed");

    // The simulated trading-object library pushes from a thread of its own.
    QvSim::App* sim = QvSim::LiveApp();
    if (!sim) return Fail("no simulated trading-object library");
    using QvSim::Notification;
    sim->PushAll({
        Notification::HostRecord0("2330", 1, "Alpha Tech", 100, 200),
        Notification::HostRecord1("2317", 1, "Beta Works", "ABC"),
        Notification::HostRecord4("2454", 1, "Gamma Chips", "0,1,6", "bid-20241231,ask,last", 5),
        Notification::QVMRecord1("MSG", "news", 7),
        Notification::DynamicData("<News Id='1'>Market opens</News>"),
    });
    const int expected = 5;
    Pump(expected, 5000);
    sim->WaitIdle(2000);

    QVPFini();
    DestroyWindow(host);
    CoUninitialize();

    if (g_arrived != expected) {
        std::fprintf(stderr, "demo: %d of %d pushed records arrived\n", g_arrived, expected);
        return 1;
    }
    if (g_otherThread) {
        std::fprintf(stderr, "demo: a record was handled off the main thread\n");
        return 1;
    }
    std::printf("demo: %d pushed records shown on the main thread; QVPFini done\n", g_arrived);
    return 0;
}
