// Console output as usual, and each benchmark's median real time per
// iteration over its repetitions, and its counters' medians, kept for the
// ratios a program prints (a run without repetitions counts as its own
// median); and the repeated run the benchmarks share.
#pragma once

#include <benchmark/benchmark.h>

#include <malloc.h>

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
