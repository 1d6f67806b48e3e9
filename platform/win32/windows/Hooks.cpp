// The layer's hooks over the real platform.
#include "platform/win32/CritSecInit.h"

#undef InitializeCriticalSectionAndSpinCount

BOOL QvInitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION cs, DWORD spinCount) {
    if (QvRefuseCriticalSectionInit(cs)) return FALSE;
    return ::InitializeCriticalSectionAndSpinCount(cs, spinCount);
}

// The post limit is the system's (USERPostMessageLimit); a process cannot set it.
void QvSetQueueLimit(int) {}
