// Merging 1 000 matches (half overwrites of listed matches, half new ones at
// random places) into the day's match list of 10 000 and of 100 000, beside
// the same merge as a plain loop over a vector of record pointers: a linear
// find on the three keys, a linear scan for the place, an insert.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/com/com.h"
#include "stock/Result3Classes.h"

namespace {

constexpr int kUpdates = 1000;

struct MatchBook : CResultQueryMatch {
    using CResultQueryMatch::m_records;
};

const char* kStocks[] = {"2330.TW", "2317.TW", "0050.TW", "2881.TW"};

// Listed as a server sends the day: (nF9, nF10) falling from front to back.
QVP_QUERYMATCH_RECORD Match(int i, int n) {
    QVP_QUERYMATCH_RECORD r{};
    r.nTDate = 20240105;
    snprintf(r.szStockID, sizeof r.szStockID, "%s", kStocks[i % 4]);
    snprintf(r.szOrderNo, sizeof r.szOrderNo, "N%07d", i / 2);  // two matches per order
    snprintf(r.szF15, sizeof r.szF15, "F%07d", i);
    r.nF9 = 20240105;
    r.nF10 = 2 * (n - i);  // even: a new match's odd value never ties
    return r;
}

std::vector<QVP_QUERYMATCH_RECORD> Updates(int n) {
    std::mt19937 rng(12);
    std::uniform_int_distribution<int> pick(0, n - 1);
    std::vector<QVP_QUERYMATCH_RECORD> out;
    for (int u = 0; u < kUpdates; ++u) {
        QVP_QUERYMATCH_RECORD r = Match(pick(rng), n);
        if (u % 2 == 1) {
            r = Match(n + u, n);
            r.nF10 = 2 * pick(rng) + 1;
        }
        r.nF6 = u;
        out.push_back(r);
    }
    return out;
}

void BM_MatchMerge(benchmark::State& state) {
    const int n = (int)state.range(0);
    const std::vector<QVP_QUERYMATCH_RECORD> updates = Updates(n);
    for (auto _ : state) {
        state.PauseTiming();
        CComObject<MatchBook>* book = nullptr;
        CComObject<MatchBook>::CreateInstance(&book);
        book->AddRef();
        for (int i = 0; i < n; ++i) book->m_records.emplace_back(new QVP_QUERYMATCH_RECORD(Match(i, n)));
        state.ResumeTiming();
        int added = 0, sum = 0;
        for (const QVP_QUERYMATCH_RECORD& u : updates) sum += book->SetRecord(&u, &added) + added;
        benchmark::DoNotOptimize(sum);
        state.PauseTiming();
        if (book->GetCount() != n + kUpdates / 2) state.SkipWithError("wrong count");
        book->Release();
        state.ResumeTiming();
    }
}

void BM_MatchPlainLoop(benchmark::State& state) {
    const int n = (int)state.range(0);
    const std::vector<QVP_QUERYMATCH_RECORD> updates = Updates(n);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<QVP_QUERYMATCH_RECORD*> list;
        for (int i = 0; i < n; ++i) list.push_back(new QVP_QUERYMATCH_RECORD(Match(i, n)));
        state.ResumeTiming();
        int sum = 0;
        for (const QVP_QUERYMATCH_RECORD& u : updates) {
            int found = -1;
            for (size_t i = 0; i < list.size(); ++i) {
                const QVP_QUERYMATCH_RECORD& r = *list[i];
                if (strcmp(r.szOrderNo, u.szOrderNo) == 0 && strcmp(r.szStockID, u.szStockID) == 0 &&
                    strcmp(r.szF15, u.szF15) == 0) {
                    found = (int)i;
                    break;
                }
            }
            if (found >= 0) {
                *list[(size_t)found] = u;
                sum += found;
                continue;
            }
            size_t place = list.size();
            for (size_t i = 0; i < list.size(); ++i) {
                const QVP_QUERYMATCH_RECORD& r = *list[i];
                if (u.nF9 > r.nF9 || (u.nF9 == r.nF9 && u.nF10 >= r.nF10)) {
                    place = i;
                    break;
                }
            }
            list.insert(list.begin() + (long)place, new QVP_QUERYMATCH_RECORD(u));
            sum += (int)place + 1;
        }
        benchmark::DoNotOptimize(sum);
        state.PauseTiming();
        if ((int)list.size() != n + kUpdates / 2) state.SkipWithError("wrong count");
        for (QVP_QUERYMATCH_RECORD* r : list) delete r;
        state.ResumeTiming();
    }
}

#define QV_MIN_OF_RUNS                                                                                          \
    Unit(benchmark::kMillisecond)->ComputeStatistics("min", [](const std::vector<double>& v) {              \
        return *std::min_element(v.begin(), v.end());                                                          \
    })
BENCHMARK(BM_MatchPlainLoop)->Arg(10000)->Arg(100000)->QV_MIN_OF_RUNS;
BENCHMARK(BM_MatchMerge)->Arg(10000)->Arg(100000)->QV_MIN_OF_RUNS;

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
    for (const char* size : {"10000", "100000"}) {
        const double plain = t(std::string("BM_MatchPlainLoop/") + size);
        const double merge = t(std::string("BM_MatchMerge/") + size);
        if (plain > 0 && merge > 0)
            printf("match list, 1000 updates into %s / plain loop: %.2fx\n", size, merge / plain);
    }
    benchmark::Shutdown();
    CoUninitialize();
    return 0;
}
