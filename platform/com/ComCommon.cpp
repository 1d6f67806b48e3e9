// The module lock count and the allocation failure hook of the object
// templates: the same over our COM and the real one.
#include <atomic>

#include "platform/FailCountdown.h"
#include "platform/com/com.h"

namespace {
std::atomic<LONG> g_moduleLocks{0};
QvFailCountdown g_failAllocations;
}  // namespace

LONG QvModuleLock(void) { return ++g_moduleLocks; }

LONG QvModuleUnlock(void) { return --g_moduleLocks; }

LONG QvModuleLockCount(void) { return g_moduleLocks.load(); }

void QvFailNextComAllocations(int count) { g_failAllocations.Arm(count); }

bool QvTakeComAllocationFailure(void) { return g_failAllocations.Take(); }
