// Critical sections: a recursive mutex placed in the caller's opaque storage.
#include <atomic>
#include <mutex>
#include <new>

#include "platform/win32/win32.h"

namespace {
using Lock = std::recursive_mutex;
static_assert(sizeof(Lock) <= sizeof(CRITICAL_SECTION::opaque));
static_assert(alignof(Lock) <= alignof(CRITICAL_SECTION));

std::atomic<int> g_failInits{0};

Lock* L(LPCRITICAL_SECTION cs) { return std::launder(reinterpret_cast<Lock*>(cs->opaque)); }

bool TakeInitFailure() {
    int n = g_failInits.load();
    while (n > 0)
        if (g_failInits.compare_exchange_weak(n, n - 1)) return true;
    return false;
}
}  // namespace

void QvFailNextCriticalSectionInits(int count) { g_failInits.store(count > 0 ? count : 0); }

// Cannot fail, as on current versions of the real platform.
void InitializeCriticalSection(LPCRITICAL_SECTION cs) {
    if (cs) new (cs->opaque) Lock();
}

BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION cs, DWORD) {
    if (!cs) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (TakeInitFailure()) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    new (cs->opaque) Lock();
    return TRUE;
}

void DeleteCriticalSection(LPCRITICAL_SECTION cs) {
    if (cs) L(cs)->~Lock();
}

void EnterCriticalSection(LPCRITICAL_SECTION cs) { L(cs)->lock(); }

BOOL TryEnterCriticalSection(LPCRITICAL_SECTION cs) { return L(cs)->try_lock() ? TRUE : FALSE; }

void LeaveCriticalSection(LPCRITICAL_SECTION cs) { L(cs)->unlock(); }
