// 1 000 UpdateRecord calls (half overwrites of listed orders, half new orders
// at random places) into a futures order list of 10 000 and of 100 000,
// beside the same merge as a plain loop over a vector of record pointers: a
// linear find by the same rules (trade date, OID, order number with both
// legs, the OID naming the order number), a linear scan for the place, an
// insert.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "futures/ResultOrderLists.h"
#include "MergeBench.h"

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
    return MixedUpdates(
        20, kUpdates, n, [n](int i) { return Order(i, n); },
        [](QVP_TFX_QUERYORDER_REC& r, int key) { r.nF14 = key; },
        [](QVP_TFX_QUERYORDER_REC& r, int u) {
            if (u % 4 == 2) snprintf(r.szOID, sizeof r.szOID, "C%07d", u);
            r.nF7 = u;
        });
}

void BM_FuturesOrderMerge(benchmark::State& state) {
    const int n = (int)state.range(0);
    TimeBookMerge<OrderBook>(state, n, Updates(n), [n](int i) { return Order(i, n); },
                             [](CComObject<OrderBook>* book, const QVP_TFX_QUERYORDER_REC& u, int) {
                                 int added = 0;
                                 return book->UpdateRecord(0, 0, 0, &u, &added) + added;
                             });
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
    TimePlainMerge(state, n, Updates(n), [n](int i) { return Order(i, n); }, Matches,
                   [](const QVP_TFX_QUERYORDER_REC& u, const QVP_TFX_QUERYORDER_REC& r) {
                       return u.nF13 > r.nF13 || (u.nF13 == r.nF13 && u.nF14 >= r.nF14);
                   });
}

BENCHMARK(BM_FuturesOrderPlainLoop)->Arg(10000)->Arg(100000)->QV_MIN_OF_RUNS;
BENCHMARK(BM_FuturesOrderMerge)->Arg(10000)->Arg(100000)->QV_MIN_OF_RUNS;

}  // namespace

int main(int argc, char** argv) {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    MinReporter reporter;
    RunRepeated(argc, argv, reporter);
    auto t = [&](const std::string& name) { return reporter.Time(name); };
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
