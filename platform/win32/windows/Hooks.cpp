// The layer's hooks over the real platform.
#include <atomic>

#include "platform/win32/win32.h"

#undef InitializeCriticalSectionAndSpinCount

namespace {
std::atomic<int> g_failInits{0};

bool TakeInitFailure() {
    int n = g_failInits.load();
    while (n > 0)
        if (g_failInits.compare_exchange_weak(n, n - 1)) return true;
    return false;
}
}  // namespace

void QvFailNextCriticalSectionInits(int count) { g_failInits.store(count > 0 ? count : 0); }

BOOL QvInitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION cs, DWORD spinCount) {
    if (!cs) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (TakeInitFailure()) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    return ::InitializeCriticalSectionAndSpinCount(cs, spinCount);
}

// The post limit is the system's (USERPostMessageLimit); a process cannot set it.
void QvSetQueueLimit(int) {}
