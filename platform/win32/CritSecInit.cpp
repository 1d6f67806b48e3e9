/*
 * Decides whether setting up a critical section is refused, with one process-wide countdown shared
 * by the arming call and the check.
 */
#include "platform/win32/CritSecInit.h"

#include "platform/FailCountdown.h"

namespace {
QvFailCountdown g_failInits;
}  // namespace

void QvFailNextCriticalSectionInits(int count) { g_failInits.Arm(count); }

bool QvRefuseCriticalSectionInit(LPCRITICAL_SECTION cs) {
    // Tested first, so a null section does not use up an armed failure.
    if (!cs) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return true;
    }
    if (g_failInits.Take()) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return true;
    }
    return false;
}
