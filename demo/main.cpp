// The demo host: starts the library with its window, lists the trading
// systems, loads the sample CA plug-in, has the simulated trading-object
// library push a few records from another thread and shows them as they
// arrive on the main thread, then stops the library.
#include <cstdio>
#include <cstring>
#include <string>

#include "ICAPlugin.h"
#include "QVPLifecycle.h"
#include "QVPlatform.h"
#include "platform/qvobj/QVObjSim.h"

namespace {

int g_arrived = 0;
DWORD g_mainThread = 0;
bool g_otherThread = false;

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

LRESULT HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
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

void Pump(int expected, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (g_arrived < expected && GetTickCount() - start < timeoutMs) {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
        if (g_arrived < expected) MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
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

    ICAPlugin* ca = nullptr;
    if (QVPGetCAObject("libCASample.so", &ca) != 1 || !ca) return Fail("the sample CA plug-in did not load");
    std::printf("demo: CA plug-in libCASample.so loaded\n");
    ca->Release();

    if (QVMInit(host) != 1) return Fail("QVMInit failed");

    // The simulated trading-object library pushes from a thread of its own.
    QvSim::App* sim = QvSim::LiveApp();
    if (!sim) return Fail("no simulated trading-object library");
    using QvSim::Notification;
    sim->PushAll({
        Notification::HostRecord0("2330", 1, "TSMC", 100, 200),
        Notification::HostRecord1("2317", 1, "Hon Hai", "ABC"),
        Notification::HostRecord4("2454", 1, "MediaTek", "0,1,6", "bid-20241231,ask,last", 5),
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
