// 1 000 UpdateRecord calls (half overwrites of listed orders, half new orders
// at random places) into a futures order list of 10 000 and of 100 000,
// beside the same merge as a plain loop over a vector of record pointers: a
// linear find by the same rules (trade date, OID, order number with both
// legs, the OID naming the order number), a linear scan for the place, an
// insert.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "futures/ResultOrderLists.h"
#include "platform/com/com.h"

namespace {

constexpr int kUpdates = 1000;

struct OrderBook : CResultTFXQueryOrder {
    using CResultTFXQueryOrder::m_records;
};

const char* kLegs[] = {"TXF202401.TF", "MXF202401.TF", "TXO17000A4.TF", "TXF202402.TF"};

// Listed as a server sends the day: (nF13, nF14) falling from front to back.
QVP_TFX_QUERYORDER_REC Order(int i, int n) {
    QVP_TFX_QUERYORDER_REC r{};
    r.nTDate = 20240105;
    snprintf(r.szStockID, sizeof r.szStockID, "%s", kLegs[i % 4]);
    snprintf(r.szOrderNo, sizeof r.szOrderNo, "N%07d", i);
    snprintf(r.szOID, sizeof r.szOID, "OID%08d", i);
    r.nF13 = 20240105;
    r.nF14 = 2 * (n - i);  // even: a new order's odd value never ties
    return r;
}

// Even updates overwrite a random listed order, by its OID or (every other
// one) by its order number and legs; odd ones are new orders.
std::vector<QVP_TFX_QUERYORDER_REC> Updates(int n) {
    std::mt19937 rng(20);
    std::uniform_int_distribution<int> pick(0, n - 1);
    std::vector<QVP_TFX_QUERYORDER_REC> out;
    for (int u = 0; u < kUpdates; ++u) {
        QVP_TFX_QUERYORDER_REC r = Order(pick(rng), n);
        if (u % 2 == 1) {
            r = Order(n + u, n);
            r.nF14 = 2 * pick(rng) + 1;
        } else if (u % 4 == 2) {
            snprintf(r.szOID, sizeof r.szOID, "C%07d", u);
        }
        r.nF7 = u;
        out.push_back(r);
    }
    return out;
}

void BM_FuturesOrderMerge(benchmark::State& state) {
    const int n = (int)state.range(0);
    const std::vector<QVP_TFX_QUERYORDER_REC> updates = Updates(n);
    for (auto _ : state) {
        state.PauseTiming();
        CComObject<OrderBook>* book = nullptr;
        CComObject<OrderBook>::CreateInstance(&book);
        book->AddRef();
        for (int i = 0; i < n; ++i) book->m_records.emplace_back(new QVP_TFX_QUERYORDER_REC(Order(i, n)));
        state.ResumeTiming();
        int added = 0, sum = 0;
        for (const QVP_TFX_QUERYORDER_REC& u : updates) sum += book->UpdateRecord(0, 0, 0, &u, &added) + added;
        benchmark::DoNotOptimize(sum);
        state.PauseTiming();
        if (book->GetCount() != n + kUpdates / 2) state.SkipWithError("wrong count");
        book->Release();
        state.ResumeTiming();
    }
}

bool Matches(const QVP_TFX_QUERYORDER_REC& r, const QVP_TFX_QUERYORDER_REC& u) {
    if (u.nTDate != 0 && r.nTDate != 0 && u.szOrderNo[0] && u.nTDate != r.nTDate) return false;
    if (r.szOID[0] && strcmp(r.szOID, u.szOID) == 0) return true;
    if (!r.szOrderNo[0] || strcmp(r.szStockID, u.szStockID) != 0 || strcmp(r.szStockID2, u.szStockID2) != 0)
        return false;
    return strcmp(r.szOrderNo, u.szOrderNo) == 0 || strcmp(r.szOrderNo, u.szOID) == 0;
}

void BM_FuturesOrderPlainLoop(benchmark::State& state) {
    const int n = (int)state.range(0);
    const std::vector<QVP_TFX_QUERYORDER_REC> updates = Updates(n);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<QVP_TFX_QUERYORDER_REC*> list;
        for (int i = 0; i < n; ++i) list.push_back(new QVP_TFX_QUERYORDER_REC(Order(i, n)));
        state.ResumeTiming();
        int sum = 0;
        for (const QVP_TFX_QUERYORDER_REC& u : updates) {
            int found = -1;
            for (size_t i = 0; i < list.size(); ++i)
                if (Matches(*list[i], u)) {
                    found = (int)i;
                    break;
                }
            if (found >= 0) {
                *list[(size_t)found] = u;
                sum += found;
                continue;
            }
            size_t place = list.size();
            for (size_t i = 0; i < list.size(); ++i) {
                const QVP_TFX_QUERYORDER_REC& r = *list[i];
                if (u.nF13 > r.nF13 || (u.nF13 == r.nF13 && u.nF14 >= r.nF14)) {
                    place = i;
                    break;
                }
            }
            list.insert(list.begin() + (long)place, new QVP_TFX_QUERYORDER_REC(u));
            sum += (int)place + 1;
        }
        benchmark::DoNotOptimize(sum);
        state.PauseTiming();
        if ((int)list.size() != n + kUpdates / 2) state.SkipWithError("wrong count");
        for (QVP_TFX_QUERYORDER_REC* r : list) delete r;
        state.ResumeTiming();
    }
}

#define QV_MIN_OF_RUNS                                                                         \
    Unit(benchmark::kMillisecond)->ComputeStatistics("min", [](const std::vector<double>& v) { \
        return *std::min_element(v.begin(), v.end());                                          \
    })
BENCHMARK(BM_FuturesOrderPlainLoop)->Arg(10000)->Arg(100000)->QV_MIN_OF_RUNS;
BENCHMARK(BM_FuturesOrderMerge)->Arg(10000)->Arg(100000)->QV_MIN_OF_RUNS;

// Keeps each benchmark's best time over the repetitions (the machine is
// shared; the minimum is the least disturbed) for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "min") continue;
            std::string name = r.run_name.str();
            double t = r.GetAdjustedRealTime();
            auto it = times.find(name);
            if (it == times.end() || t < it->second) times[name] = t;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    // Repeated and interleaved, so that load elsewhere hits both sides alike;
    // flags on the command line come later and win.
    std::vector<char*> args(argv, argv + argc);
    char reps[] = "--benchmark_repetitions=5";
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    char aggregates[] = "--benchmark_display_aggregates_only=true";
    args.insert(args.begin() + 1, {reps, interleave, aggregates});
    argc = (int)args.size();
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto t = [&](const std::string& name) {
        auto it = reporter.times.find(name);
        return it == reporter.times.end() ? 0.0 : it->second;
    };
    for (const char* n : {"10000", "100000"}) {
        const double plain = t(std::string("BM_FuturesOrderPlainLoop/") + n);
        const double merge = t(std::string("BM_FuturesOrderMerge/") + n);
        if (plain > 0 && merge > 0)
            printf("futures order list, 1000 UpdateRecord into %s / the plain loop: %.2fx\n", n, merge / plain);
    }
    benchmark::Shutdown();
    CoUninitialize();
    return 0;
}
