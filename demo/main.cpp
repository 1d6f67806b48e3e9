// The demo host: a window on the main thread receives a registered message
// posted by a worker thread and handles it on the main thread.
#include <cstdio>
#include <thread>

#include "QVPlatform.h"

namespace {

UINT g_demoMsg = 0;
DWORD g_handledOn = 0;
bool g_handled = false;

LRESULT DemoProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != 0 && msg == g_demoMsg) {
        g_handledOn = GetCurrentThreadId();
        g_handled = true;
        std::printf("demo: message 0x%04X (wParam %lu) handled on thread %lu\n", msg, (unsigned long)wParam,
                    (unsigned long)g_handledOn);
        return 1;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

int main() {
    const DWORD mainThread = GetCurrentThreadId();
    g_demoMsg = RegisterWindowMessageA("QVDemoMsg");
    WNDCLASSA wc{};
    wc.lpfnWndProc = DemoProc;
    wc.lpszClassName = "QVDemoHost";
    if (!g_demoMsg || !RegisterClassA(&wc)) {
        std::fprintf(stderr, "demo: cannot register the message or the window class\n");
        return 1;
    }
    HWND host = CreateWindowExA(0, "QVDemoHost", "QVProxy2 demo", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr,
                                nullptr, nullptr, nullptr);
    if (!host) {
        std::fprintf(stderr, "demo: CreateWindowExA failed (%lu)\n", (unsigned long)GetLastError());
        return 1;
    }
    std::printf("demo: host window created on the main thread %lu\n", (unsigned long)mainThread);

    DWORD workerThread = 0;
    std::thread worker([&] {
        workerThread = GetCurrentThreadId();
        if (!PostMessageA(host, g_demoMsg, 42, 0))
            std::fprintf(stderr, "demo: PostMessageA failed (%lu)\n", (unsigned long)GetLastError());
    });

    // The host's message loop, with a time limit so a fault cannot hang the demo.
    const DWORD start = GetTickCount();
    while (!g_handled && GetTickCount() - start < 5000) {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
        if (!g_handled) MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    }
    worker.join();
    DestroyWindow(host);

    if (!g_handled) {
        std::fprintf(stderr, "demo: the message was not handled\n");
        return 1;
    }
    std::printf("demo: posted on worker thread %lu, handled on %s thread %lu\n", (unsigned long)workerThread,
                g_handledOn == mainThread ? "the main" : "ANOTHER", (unsigned long)g_handledOn);
    return g_handledOn == mainThread ? 0 : 1;
}
