// Console output as usual, and each benchmark's median real time per
// iteration over its repetitions, and its counters' medians, kept for the
// ratios a program prints (a run without repetitions counts as its own
// median); and the repeated run the benchmarks share.
#pragma once

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <cstring>
#include <map>
#include <string>
#include <vector>

// Console output as usual, and a time per benchmark kept for the ratios.
class TimesReporter : public benchmark::ConsoleReporter {
public:
    // 0 when the benchmark did not run.
    double Time(const std::string& name) const {
        auto it = m_times.find(name);
        return it == m_times.end() ? 0.0 : it->second;
    }

    // A counter of the benchmark's median run (0 when there is none).
    double Counter(const std::string& name, const std::string& counter) const {
        auto it = m_counters.find(name + "\n" + counter);
        return it == m_counters.end() ? 0.0 : it->second;
    }

protected:
    std::map<std::string, double> m_times;
    std::map<std::string, double> m_counters;
};

class MedianReporter : public TimesReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            const bool median = r.run_type == Run::RT_Aggregate ? r.aggregate_name == "median" : r.repetitions <= 1;
            if (!median) continue;
            m_times[r.run_name.str()] = r.GetAdjustedRealTime();
            for (const auto& [counter, value] : r.counters) m_counters[r.run_name.str() + "\n" + counter] = value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// A comparison whose two sides run in every iteration, the first alternating
// from one iteration to the next: this machine's speed drifts from one second
// to the next, and sides measured apart met different machines. Each side
// gives its seconds, or a negative value when it failed.
class InTurn {
public:
    template <class Measured, class Baseline>
    bool Step(benchmark::State& state, Measured measured, Baseline baseline) {
        double m = -1, b = -1;
        if (m_measuredFirst) {
            if ((m = measured()) >= 0) b = baseline();
        } else {
            if ((b = baseline()) >= 0) m = measured();
        }
        m_measuredFirst = !m_measuredFirst;
        if (m < 0 || b < 0) return false;
        state.SetIterationTime(m);
        m_measured += m;
        m_baseline += b;
        return true;
    }
    // The baseline's mean time per iteration, in seconds times `scale`, as
    // counter `name`, and the repetition's ratio: measured / baseline times,
    // or (`rates`) baseline / measured, which is the ratio of the two rates.
    void Report(benchmark::State& state, const char* name, double scale, bool rates) const {
        const double iterations = state.iterations() > 0 ? (double)state.iterations() : 1.0;
        state.counters[name] = benchmark::Counter(m_baseline * scale / iterations);
        const double over = rates ? m_measured : m_baseline, under = rates ? m_baseline : m_measured;
        state.counters["ratio"] = benchmark::Counter(over > 0 ? under / over : 0);
    }

    // Every iteration of the run in turn; false, with the run marked failed,
    // once a side fails.
    template <class Measured, class Baseline>
    bool Run(benchmark::State& state, Measured measured, Baseline baseline) {
        for (auto _ : state)
            if (!Step(state, measured, baseline)) {
                state.SkipWithError("a side failed");
                return false;
            }
        return true;
    }

private:
    double m_measured = 0, m_baseline = 0;
    bool m_measuredFirst = true;
};

// The seconds work() takes, or -1 when it returns false.
template <class Work>
double SecondsOf(Work work) {
    const auto start = std::chrono::steady_clock::now();
    if (!work()) return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Repeated and interleaved, so that load elsewhere hits both sides alike;
// flags on the command line come later and win.
inline void RunRepeated(int argc, char** argv, benchmark::BenchmarkReporter& reporter) {
    std::vector<char*> args(argv, argv + argc);
    char reps[] = "--benchmark_repetitions=5";
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    char aggregates[] = "--benchmark_display_aggregates_only=true";
    args.insert(args.begin() + 1, {reps, interleave, aggregates});
    argc = (int)args.size();
    benchmark::Initialize(&argc, args.data());
    benchmark::RunSpecifiedBenchmarks(&reporter);
}

// Takes a flag of this program's own out of the command line, before the
// benchmark library sees it: "name" or "name=value". Its value ("" for the
// bare flag), or null when it is not given.
inline const char* TakeBenchFlag(int& argc, char** argv, const char* name) {
    const size_t n = std::strlen(name);
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strncmp(arg, name, n) != 0 || (arg[n] != '\0' && arg[n] != '=')) continue;
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
        return arg[n] == '=' ? arg + n + 1 : arg + n;
    }
    return nullptr;
}

// A long-running host's heap is warm: freed memory is kept instead of being
// handed back to the kernel after every iteration, so that both sides
// measure their work rather than page faults. "--cold-heap" on the command
// line (taken out here) leaves malloc as it is. Returns whether it is warm.
inline bool WarmHeapUnlessCold(int& argc, char** argv) {
    if (TakeBenchFlag(argc, argv, "--cold-heap")) return false;
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, -1);
    return true;
}
