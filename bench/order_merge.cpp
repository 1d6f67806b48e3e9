// Merging 1 000 updates (half overwrites at random places, half new orders)
// into an order list of 100 000, against 1 000 plain scans of the same list
// comparing the trade date and the keys a merge looks at (OID and order
// number; for I-orders the key). Stock order list and I-order list.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "MergeBench.h"
#include "stock/ResultOrderLists.h"

namespace {

constexpr int kOrders = 100000;
constexpr int kUpdates = 1000;

template <size_t N>
void Put(char (&member)[N], const char* text) {
    snprintf(member, N, "%s", text);
}

// The lists' records are reached the way Init leaves them: in answer order,
// here by descending (nF13, nF14) as a server sends its book.
struct OrderBook : CResultQueryOrder {
    using CResultQueryOrder::m_records;
};
struct IOrderBook : CResultQueryIOrder {
    using CResultQueryIOrder::m_records;
};

const char* kStocks[] = {"2330.TW", "2317.TW", "0050.TW", "2881.TW"};

QVP_QUERYORDER_REC Order(int i) {
    QVP_QUERYORDER_REC r{};
    r.nTDate = 20240105;
    Put(r.szStockID, kStocks[i % 4]);
    char buf[32];
    snprintf(buf, sizeof buf, "N%07d", i);
    Put(r.szOrderNo, buf);
    snprintf(buf, sizeof buf, "OID%08d", i);
    Put(r.szOID, buf);
    r.nF13 = 20240105;
    r.nF14 = 2 * (kOrders - i);  // even: a new order's odd key never ties
    return r;
}

QVP_QUERYIORDER_REC IOrder(int i) {
    QVP_QUERYIORDER_REC r{};
    r.nTDate = 20240105;
    Put(r.szStockID, kStocks[i % 4]);
    char buf[32];
    snprintf(buf, sizeof buf, "IK%08d", i);
    Put(r.szF20, buf);
    r.nF13 = 20240105;
    r.nF14 = 2 * (kOrders - i);
    return r;
}

// Even updates overwrite a random listed order (by OID, or by order number and
// symbol, in turn); odd ones are new orders at random places.
std::vector<QVP_QUERYORDER_REC> OrderUpdates() {
    return MixedUpdates(
        16, kUpdates, kOrders, Order, [](QVP_QUERYORDER_REC& r, int key) { r.nF14 = key; },
        [](QVP_QUERYORDER_REC& r, int u) {
            if (u % 4 == 2) {
                char oid[32];
                snprintf(oid, sizeof oid, "C%07d", u);  // found by order number and symbol
                Put(r.szOID, oid);
            }
            r.nVol = u;
        });
}

std::vector<QVP_QUERYIORDER_REC> IOrderUpdates() {
    std::mt19937 rng(17);
    std::uniform_int_distribution<int> pick(0, kOrders - 1);
    std::vector<QVP_QUERYIORDER_REC> out;
    for (int u = 0; u < kUpdates; ++u) {
        QVP_QUERYIORDER_REC r = u % 2 == 1 ? IOrder(kOrders + u) : IOrder(pick(rng));
        if (u % 2 == 1) r.nF14 = 2 * pick(rng) + 1;
        r.nF37 = u;
        out.push_back(r);
    }
    return out;
}

void BM_OrderMergeUpdates(benchmark::State& state) {
    TimeBookMerge<OrderBook>(state, kOrders, OrderUpdates(), Order,
                             [](CComObject<OrderBook>* book, QVP_QUERYORDER_REC u, int) {
                                 int added = 0;
                                 return book->SetRecordByKeys(0, 0, &u, &added) + added;
                             });
}

void BM_OrderPlainScans(benchmark::State& state) {
    const std::vector<QVP_QUERYORDER_REC> updates = OrderUpdates();
    CComObject<OrderBook>* book = MakeBook<OrderBook>(kOrders, Order);
    for (auto _ : state) {
        int found = 0;
        for (const QVP_QUERYORDER_REC& u : updates)
            for (const auto& r : book->m_records)
                found += r->nTDate == u.nTDate && (strcmp(r->szOID, u.szOID) == 0 ||
                                                   strcmp(r->szOrderNo, u.szOrderNo) == 0);
        benchmark::DoNotOptimize(found);
    }
    book->Release();
}

void BM_IOrderMergeUpdates(benchmark::State& state) {
    TimeBookMerge<IOrderBook>(state, kOrders, IOrderUpdates(), IOrder,
                              [](CComObject<IOrderBook>* book, QVP_QUERYIORDER_REC u, int k) {
                                  return k % 4 < 2 ? book->SetRecordByKeys(u.szStockID, u.szF20, &u)
                                                   : book->SetRecordByKey(u.szF20, &u);
                              });
}

void BM_IOrderPlainScans(benchmark::State& state) {
    const std::vector<QVP_QUERYIORDER_REC> updates = IOrderUpdates();
    CComObject<IOrderBook>* book = MakeBook<IOrderBook>(kOrders, IOrder);
    for (auto _ : state) {
        int found = 0;
        for (const QVP_QUERYIORDER_REC& u : updates)
            for (const auto& r : book->m_records)
                found += r->nTDate == u.nTDate && strcmp(r->szF20, u.szF20) == 0;
        benchmark::DoNotOptimize(found);
    }
    book->Release();
}

BENCHMARK(BM_OrderPlainScans)->QV_MIN_OF_RUNS;
BENCHMARK(BM_OrderMergeUpdates)->QV_MIN_OF_RUNS;
BENCHMARK(BM_IOrderPlainScans)->QV_MIN_OF_RUNS;
BENCHMARK(BM_IOrderMergeUpdates)->QV_MIN_OF_RUNS;

}  // namespace

int main(int argc, char** argv) {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    MinReporter reporter;
    RunRepeated(argc, argv, reporter);
    auto t = [&](const char* name) { return reporter.Time(name); };
    const double scans = t("BM_OrderPlainScans"), merges = t("BM_OrderMergeUpdates");
    const double iscans = t("BM_IOrderPlainScans"), imerges = t("BM_IOrderMergeUpdates");
    if (scans > 0 && merges > 0)
        printf("order list, 1000 updates into 100000 / 1000 plain scans: %.2fx\n", merges / scans);
    if (iscans > 0 && imerges > 0)
        printf("I-order list, 1000 updates into 100000 / 1000 plain scans: %.2fx\n", imerges / iscans);
    benchmark::Shutdown();
    CoUninitialize();
    return 0;
}
