// Requests per second through the whole asynchronous road: Call, the
// completion arriving from the trading-object library's worker thread, the
// tracker bringing it back to the host thread, the generic result built from
// the answer and taken with GetResult. Answers of 1 and 1000 records.
//
// Baseline, in turn with it: what the road cannot avoid, namely one
// cross-thread post from a waiting worker pumped on the host thread through
// the platform layer, plus QVPCreateResult of the same answer. The ratio of
// the two times is the library's own cost per request.
#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

#include "ITSObject.h"
#include "Cpus.h"
#include "MedianReporter.h"
#include "QVPLifecycle.h"
#include "platform/qvobj/QVObjSim.h"

namespace {

const UINT kDoneMsg = WM_USER + 11;
const UINT kBaselineMsg = WM_USER + 12;

HWND g_host = nullptr;
ITSObject* g_ts = nullptr;
std::atomic<int> g_handled{0};

LRESULT HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kDoneMsg || msg == kBaselineMsg) {
        g_handled.fetch_add(1, std::memory_order_relaxed);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// The same host loop for both: dispatch what is queued, wait for more.
void PumpUntil(int target) {
    MSG m;
    while (g_handled.load(std::memory_order_relaxed) < target) {
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
        if (g_handled.load(std::memory_order_relaxed) < target)
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    }
}

std::string Answer(int records) {
    std::string s = "<Result Code='0'><Data><ServerTime>20260105-093000</ServerTime><Records>";
    char buf[256];
    for (int i = 0; i < records; ++i) {
        snprintf(buf, sizeof buf,
                 "<Record F0='9801-0012345' F1='2330' F2='A%04d' F3='20260105' F4='093000' F5='1' F6='0' "
                 "F7='Order accepted' F8='%d.50'/>",
                 i, 500 + i);
        s += buf;
    }
    return s + "</Records></Data></Result>";
}

// A request of the measured command pair, whose answer has `records` records.
ITSRequest* NewBenchRequest(int records) {
    QvSim::QvSimScenario().SetAnswer(2, 3, Answer(records), QvSim::Completion::Worker, 0);
    ITSRequest* request = nullptr;
    if (g_ts->NewRequest(2, 3, &request) != S_OK) return nullptr;
    ITSParam* param = nullptr;
    QVPCreateTSParam(&param);
    param->SetCount(2);
    param->SetParam(0, "9801-0012345");
    param->SetParam(1, "2330");
    request->SetParam(param);
    param->Release();
    return request;
}

// One Call, its completion pumped, its result taken; the error, or null.
const char* RoundTrip(ITSRequest* request) {
    QVP_NOTIFYPARAM target{g_host, kDoneMsg, 0};
    g_handled.store(0, std::memory_order_relaxed);
    if (request->Call(&target) != S_OK) return "Call failed";
    PumpUntil(1);
    ITSResult* result = nullptr;
    if (!request->GetResult(&result)) return "no result";
    benchmark::DoNotOptimize(result->GetRecordCount());
    result->Release();
    return nullptr;
}

// A worker that posts one message each time it is woken, as the simulator's
// worker completes one call each time it is given one.
class Poster {
public:
    Poster() : m_thread([this] { Loop(); }) {}
    ~Poster() {
        {
            std::lock_guard<std::mutex> lk(m_mu);
            m_stop = true;
        }
        m_cv.notify_all();
        m_thread.join();
    }
    void Wake() {
        {
            std::lock_guard<std::mutex> lk(m_mu);
            ++m_due;
        }
        m_cv.notify_all();
    }

private:
    void Loop() {
        BenchPinOthers();
        std::unique_lock<std::mutex> lk(m_mu);
        for (;;) {
            m_cv.wait(lk, [&] { return m_stop || m_due > 0; });
            if (m_stop) return;
            --m_due;
            lk.unlock();
            PostMessageA(g_host, kBaselineMsg, 0, 0);
            lk.lock();
        }
    }
    std::mutex m_mu;
    std::condition_variable m_cv;
    int m_due = 0;
    bool m_stop = false;
    std::thread m_thread;
};

// The baseline's work once: a post from the waiting worker, pumped, and the
// same answer parsed into a result.
const char* PostAndCreate(Poster& poster, const std::string& answer) {
    g_handled.store(0, std::memory_order_relaxed);
    poster.Wake();
    PumpUntil(1);
    ITSResult* result = nullptr;
    if (!QVPCreateResult(2, 3, answer.c_str(), &result)) return "QVPCreateResult failed";
    benchmark::DoNotOptimize(result->GetRecordCount());
    result->Release();
    return nullptr;
}

// A round trip and the baseline's work in every iteration (see InTurn). The
// time is the round trip's; the counters give the baseline's and the ratio of
// the two for the repetition.
void BM_RoundTripAgainstBaseline(benchmark::State& state) {
    const int records = (int)state.range(0);
    const std::string answer = Answer(records);
    ITSRequest* request = NewBenchRequest(records);
    if (!request) {
        state.SkipWithError("NewRequest failed");
        return;
    }
    Poster poster;
    const char* error = nullptr;
    // Its seconds, or -1 with the error kept.
    auto timed = [&](auto work) { return SecondsOf([&] { return !(error = work()); }); };
    InTurn turns;
    int n = 0;
    for (auto _ : state) {
        if (!turns.Step(state, [&] { return timed([&] { return RoundTrip(request); }); },
                        [&] { return timed([&] { return PostAndCreate(poster, answer); }); })) {
            state.SkipWithError(error);
            break;
        }
        // The simulator keeps every document it is sent.
        if (++n % 256 == 0) QvSim::QvSimScenario().ClearRequests();
    }
    QvSim::QvSimScenario().ClearRequests();
    request->Release();
    state.SetItemsProcessed(state.iterations());
    turns.Report(state, "base_us", 1e6, false);
}

BENCHMARK(BM_RoundTripAgainstBaseline)->Arg(1)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    const bool warm = WarmHeapUnlessCold(argc, argv);
    // The simulator's worker, started below, inherits this; the host thread
    // then moves to its own CPU (see Cpus.h).
    BenchPinOthers();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    WNDCLASSA wc{};
    wc.lpfnWndProc = HostProc;
    wc.lpszClassName = "QvBenchRequestHost";
    RegisterClassA(&wc);
    g_host = CreateWindowExA(0, "QvBenchRequestHost", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    QVP_NOTIFYPARAM ready{g_host, kDoneMsg, 0};
    if (!g_host || QVPInit(g_host, "", 1) != 1 || QVPGetTSObject("SIM01", &g_ts, &ready) != 1 || !g_ts) {
        std::fprintf(stderr, "bench: cannot start the library\n");
        return 1;
    }
    // One call first: the simulator's worker starts with it.
    if (ITSRequest* warmUp = NewBenchRequest(1)) {
        const char* error = RoundTrip(warmUp);
        warmUp->Release();
        QvSim::QvSimScenario().ClearRequests();
        if (error) {
            std::fprintf(stderr, "bench: %s\n", error);
            return 1;
        }
    }
    BenchPinHost();
    MedianReporter reporter;
    RunRepeated(argc, argv, reporter);
    std::printf("%s heap; medians of the repetitions' ratios\n", warm ? "warm" : "cold");
    for (const char* records : {"1", "1000"}) {
        double ratio = reporter.Counter(std::string("BM_RoundTripAgainstBaseline/") + records + "/manual_time", "ratio");
        if (ratio > 0)
            std::printf("answers of %-4s records  round trip / one post and the same parse: %.2fx\n", records, ratio);
    }
    g_ts->Release();
    QVPFini();
    DestroyWindow(g_host);
    CoUninitialize();
    benchmark::Shutdown();
    return 0;
}
