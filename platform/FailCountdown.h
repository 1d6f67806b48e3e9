// The number of coming calls a test wants to fail; each failure is taken once.
#pragma once

#include <atomic>

class QvFailCountdown {
public:
    void Arm(int count) { m_left.store(count > 0 ? count : 0); }
    bool Take() {
        int n = m_left.load();
        while (n > 0)
            if (m_left.compare_exchange_weak(n, n - 1)) return true;
        return false;
    }

private:
    std::atomic<int> m_left{0};
};
