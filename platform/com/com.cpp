// COM initialisation per thread, the module lock count and the allocation
// failure hook of the object templates.
#include <atomic>

#include "platform/com/com.h"

namespace {
thread_local int t_comCount = 0;
thread_local DWORD t_comMode = 0;
std::atomic<LONG> g_moduleLocks{0};
std::atomic<int> g_failAllocations{0};
}  // namespace

// First call on a thread: S_OK; later calls in the same mode: S_FALSE, and
// each needs its CoUninitialize. Another mode: RPC_E_CHANGED_MODE, not counted.
HRESULT CoInitializeEx(LPVOID, DWORD coInit) {
    DWORD mode = coInit & COINIT_APARTMENTTHREADED;
    if (t_comCount > 0) {
        if (mode != t_comMode) return RPC_E_CHANGED_MODE;
        ++t_comCount;
        return S_FALSE;
    }
    t_comMode = mode;
    t_comCount = 1;
    return S_OK;
}

HRESULT CoInitialize(LPVOID reserved) { return CoInitializeEx(reserved, COINIT_APARTMENTTHREADED); }

void CoUninitialize(void) {
    if (t_comCount > 0) --t_comCount;
}

BOOL QvIsComInitialized(void) { return t_comCount > 0 ? TRUE : FALSE; }

LONG QvModuleLock(void) { return ++g_moduleLocks; }

LONG QvModuleUnlock(void) { return --g_moduleLocks; }

LONG QvModuleLockCount(void) { return g_moduleLocks.load(); }

void QvFailNextComAllocations(int count) { g_failAllocations.store(count > 0 ? count : 0); }

bool QvTakeComAllocationFailure(void) {
    int n = g_failAllocations.load();
    while (n > 0)
        if (g_failAllocations.compare_exchange_weak(n, n - 1)) return true;
    return false;
}
