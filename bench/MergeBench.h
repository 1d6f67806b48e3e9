// What the list-merge benchmarks share: each benchmark's best time over the
// repetitions kept for the ratios, a list filled the way Init leaves it, and
// the plain-loop merge they are set beside.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "MedianReporter.h"
#include "platform/com/com.h"

#define QV_MIN_OF_RUNS                                                                         \
    Unit(benchmark::kMillisecond)->ComputeStatistics("min", [](const std::vector<double>& v) { \
        return *std::min_element(v.begin(), v.end());                                          \
    })

// Keeps each benchmark's best time over the repetitions (the machine is
// shared; the minimum is the least disturbed) for the ratios.
class MinReporter : public TimesReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "min") continue;
            std::string name = r.run_name.str();
            double t = r.GetAdjustedRealTime();
            auto it = m_times.find(name);
            if (it == m_times.end() || t < it->second) m_times[name] = t;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// Updates to a list of n make(i) records: even ones overwrite a random
// listed record, odd ones are new records at random places (placed(r, odd
// value) sets the sort key); mark(r, u) then tells update u apart.
template <class Make, class Place, class Mark>
auto MixedUpdates(unsigned seed, int count, int n, Make make, Place placed, Mark mark) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> pick(0, n - 1);
    std::vector<decltype(make(0))> out;
    for (int u = 0; u < count; ++u) {
        auto r = make(pick(rng));
        if (u % 2 == 1) {
            r = make(n + u);
            placed(r, 2 * pick(rng) + 1);
        }
        mark(r, u);
        out.push_back(r);
    }
    return out;
}

// A list object holding n records make(0) .. make(n - 1), one reference held.
template <class Book, class Make>
CComObject<Book>* MakeBook(int n, Make make) {
    CComObject<Book>* book = nullptr;
    CComObject<Book>::CreateInstance(&book);
    book->AddRef();
    for (int i = 0; i < n; ++i) book->m_records.emplace_back(new auto(make(i)));
    return book;
}

// One update merged the plain way: a linear find, an overwrite of the first
// record same(record, u) finds, or else an insert before the first record
// before(u, record) holds for. Returns the place, one past it for an insert.
template <class Rec, class Same, class Before>
int PlainMerge(std::vector<Rec*>& list, const Rec& u, Same same, Before before) {
    for (size_t i = 0; i < list.size(); ++i)
        if (same(*list[i], u)) {
            *list[i] = u;
            return (int)i;
        }
    size_t place = list.size();
    for (size_t i = 0; i < list.size(); ++i)
        if (before(u, *list[i])) {
            place = i;
            break;
        }
    list.insert(list.begin() + (long)place, new Rec(u));
    return (int)place + 1;
}

// Times merge(book, updates[k], k) over all updates into a fresh list of n
// make(i) records per iteration; every other update must have been new.
template <class Book, class Rec, class Make, class Merge>
void TimeBookMerge(benchmark::State& state, int n, const std::vector<Rec>& updates, Make make, Merge merge) {
    for (auto _ : state) {
        state.PauseTiming();
        CComObject<Book>* book = MakeBook<Book>(n, make);
        state.ResumeTiming();
        int sum = 0;
        for (size_t k = 0; k < updates.size(); ++k) sum += merge(book, updates[k], (int)k);
        benchmark::DoNotOptimize(sum);
        state.PauseTiming();
        if (book->GetCount() != n + (int)updates.size() / 2) state.SkipWithError("wrong count");
        book->Release();
        state.ResumeTiming();
    }
}

// The same as PlainMerge over a vector of record pointers.
template <class Rec, class Make, class Same, class Before>
void TimePlainMerge(benchmark::State& state, int n, const std::vector<Rec>& updates, Make make, Same same,
                    Before before) {
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Rec*> list;
        for (int i = 0; i < n; ++i) list.push_back(new Rec(make(i)));
        state.ResumeTiming();
        int sum = 0;
        for (const Rec& u : updates) sum += PlainMerge(list, u, same, before);
        benchmark::DoNotOptimize(sum);
        state.PauseTiming();
        if ((int)list.size() != n + (int)updates.size() / 2) state.SkipWithError("wrong count");
        for (Rec* r : list) delete r;
        state.ResumeTiming();
    }
}
