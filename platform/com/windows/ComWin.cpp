// Over the real COM: whether the calling thread has initialised it, the module
// lock count and the allocation failure hook of the object templates.
#include <atomic>

#include "platform/com/com.h"

namespace {
std::atomic<LONG> g_moduleLocks{0};
std::atomic<int> g_failAllocations{0};
}  // namespace

// An implicit multi-threaded apartment (another thread joined it) counts as
// not initialised here: the thread itself never asked for COM.
BOOL QvIsComInitialized(void) {
    APTTYPE type;
    APTTYPEQUALIFIER qualifier;
    if (FAILED(CoGetApartmentType(&type, &qualifier))) return FALSE;
    return qualifier == APTTYPEQUALIFIER_IMPLICIT_MTA ? FALSE : TRUE;
}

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
