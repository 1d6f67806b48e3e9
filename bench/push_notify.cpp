// Pushes per second into the notification sink from 1, 4 and 8 threads while
// the host thread drains them (pumps the announcements and copies each record
// out), against a baseline of as many plain PostMessageA calls drained by the
// same loop, in turn with it. The ratio of the two rates is the sink's cost
// per push.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "Cpus.h"
#include "MedianReporter.h"
#include "QVPLifecycle.h"
#include "core/frame/QVProxy2App.h"
#include "core/frame/QVProxyNotify.h"

namespace {

constexpr int kPushes = 8192;  // per iteration, below the queue limit
const UINT kBaselineMsg = WM_USER + 7;

HWND g_host = nullptr;
int g_handled = 0;

LRESULT HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == QVP_WM_HOSTNOTIFY) {
        unsigned char buf[QVP_NOTIFY_DATA_SIZE];
        int kind = -1;
        QVGetNotify((int)lParam, buf, &kind);
        benchmark::DoNotOptimize(kind);
        ++g_handled;
        return 0;
    }
    if (msg == kBaselineMsg) {
        ++g_handled;
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void DrainUntil(int target) {
    MSG m;
    while (g_handled < target) {
        bool any = false;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageA(&m);
            any = true;
        }
        if (!any) std::this_thread::yield();
    }
}

// One round: kPushes calls of `push` shared out among the threads, drained
// by this thread; its length in seconds, thread starts included.
template <class Push>
double Round(int threads, Push push) {
    const auto start = std::chrono::steady_clock::now();
    g_handled = 0;
    std::vector<std::thread> pushers;
    for (int t = 0; t < threads; ++t)
        pushers.emplace_back([&, t] {
            BenchPinOthers(t);
            int first = kPushes * t / threads, last = kPushes * (t + 1) / threads;
            for (int i = first; i < last; ++i) push(i);
        });
    DrainUntil(kPushes);
    for (auto& p : pushers) p.join();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A round through the sink and a round of bare posts in every iteration (see
// InTurn). The time is the sink's round; the counters give the bare round and
// the ratio of the two rates for the repetition.
void BM_SinkAgainstPostMessage(benchmark::State& state) {
    CCQVProxyNotify* sink = theApp.GetNotify();
    const CString t1("2330"), t2("quote");
    auto throughSink = [&](int i) { sink->OnHostRecord0(t1, i, t2, i * 2, i * 3); };
    auto bare = [&](int i) { PostMessageA(g_host, kBaselineMsg, 0, (LPARAM)i); };
    const int threads = (int)state.range(0);
    BenchPinHost();
    InTurn turns;
    for (auto _ : state)
        turns.Step(state, [&] { return Round(threads, throughSink); }, [&] { return Round(threads, bare); });
    state.SetItemsProcessed((int64_t)state.iterations() * kPushes);
    turns.Report(state, "bare_ms", 1e3, true);
}

BENCHMARK(BM_SinkAgainstPostMessage)->Arg(1)->Arg(4)->Arg(8)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = HostProc;
    wc.lpszClassName = "QvBenchHost";
    RegisterClassA(&wc);
    g_host = CreateWindowExA(0, "QvBenchHost", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    if (!g_host || QVPInit(g_host, "", 1) != 1 || !theApp.GetNotify()) {
        std::fprintf(stderr, "bench: cannot start the library\n");
        return 1;
    }
    MedianReporter reporter;
    RunRepeated(argc, argv, reporter);
    for (const char* threads : {"1", "4", "8"}) {
        double ratio = reporter.Counter(std::string("BM_SinkAgainstPostMessage/") + threads + "/manual_time", "ratio");
        if (ratio > 0)
            std::printf("%s pushing thread(s)  sink pushes / bare PostMessageA per second (median of the rounds' ratios): %.2f\n",
                        threads, ratio);
    }
    QVPFini();
    DestroyWindow(g_host);
    benchmark::Shutdown();
    return 0;
}
