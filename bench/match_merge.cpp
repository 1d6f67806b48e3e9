// Merging 1 000 matches (half overwrites of listed matches, half new ones at
// random places) into the day's match list of 10 000 and of 100 000, beside
// the same merge as a plain loop over a vector of record pointers: a linear
// find on the three keys, a linear scan for the place, an insert.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "MergeBench.h"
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
    return MixedUpdates(
        12, kUpdates, n, [n](int i) { return Match(i, n); },
        [](QVP_QUERYMATCH_RECORD& r, int key) { r.nF10 = key; }, [](QVP_QUERYMATCH_RECORD& r, int u) { r.nF6 = u; });
}

void BM_MatchMerge(benchmark::State& state) {
    const int n = (int)state.range(0);
    TimeBookMerge<MatchBook>(state, n, Updates(n), [n](int i) { return Match(i, n); },
                             [](CComObject<MatchBook>* book, const QVP_QUERYMATCH_RECORD& u, int) {
                                 int added = 0;
                                 return book->SetRecord(&u, &added) + added;
                             });
}

void BM_MatchPlainLoop(benchmark::State& state) {
    const int n = (int)state.range(0);
    TimePlainMerge(
        state, n, Updates(n), [n](int i) { return Match(i, n); },
        [](const QVP_QUERYMATCH_RECORD& r, const QVP_QUERYMATCH_RECORD& u) {
            return strcmp(r.szOrderNo, u.szOrderNo) == 0 && strcmp(r.szStockID, u.szStockID) == 0 &&
                   strcmp(r.szF15, u.szF15) == 0;
        },
        [](const QVP_QUERYMATCH_RECORD& u, const QVP_QUERYMATCH_RECORD& r) {
            return u.nF9 > r.nF9 || (u.nF9 == r.nF9 && u.nF10 >= r.nF10);
        });
}

BENCHMARK(BM_MatchPlainLoop)->Arg(10000)->Arg(100000)->QV_MIN_OF_RUNS;
BENCHMARK(BM_MatchMerge)->Arg(10000)->Arg(100000)->QV_MIN_OF_RUNS;

}  // namespace

int main(int argc, char** argv) {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    MinReporter reporter;
    RunRepeated(argc, argv, reporter);
    auto t = [&](const std::string& name) { return reporter.Time(name); };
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
