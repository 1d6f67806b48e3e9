// Where the threads of a cross-thread benchmark run is part of what a run
// measures: left to the scheduler, the host thread sometimes shares a core
// with the thread that feeds it, and the figures of two runs differ by half.
// So the host thread keeps the first CPU the process may use and the other
// threads share the rest, the same for both sides of a comparison.
#pragma once

#include <pthread.h>
#include <sched.h>

#include <vector>

// The CPUs the process may use, as it started (read once).
inline const std::vector<int>& BenchCpus() {
    static const std::vector<int> cpus = [] {
        std::vector<int> out;
        cpu_set_t set;
        if (sched_getaffinity(0, sizeof set, &set) == 0)
            for (int c = 0; c < CPU_SETSIZE; ++c)
                if (CPU_ISSET(c, &set)) out.push_back(c);
        return out;
    }();
    return cpus;
}

// Whether there are CPUs enough to keep the host thread apart.
inline bool BenchCanPin() { return BenchCpus().size() >= 2; }

// The calling thread on the host's CPU, or on the others (threads created
// afterwards inherit it). Nothing happens when pinning is not possible.
inline void BenchPinHost() {
    if (!BenchCanPin()) return;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(BenchCpus()[0], &set);
    pthread_setaffinity_np(pthread_self(), sizeof set, &set);
}

inline void BenchPinOthers(int only = -1) {
    if (!BenchCanPin()) return;
    const std::vector<int>& cpus = BenchCpus();
    cpu_set_t set;
    CPU_ZERO(&set);
    for (size_t i = 1; i < cpus.size(); ++i)
        if (only < 0 || (int)i == 1 + only % (int)(cpus.size() - 1)) CPU_SET(cpus[i], &set);
    pthread_setaffinity_np(pthread_self(), sizeof set, &set);
}
