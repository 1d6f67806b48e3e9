// Critical sections: a recursive mutex placed in the caller's opaque storage.
#include <mutex>
#include <new>

#include "platform/win32/CritSecInit.h"

namespace {
using Lock = std::recursive_mutex;
static_assert(sizeof(Lock) <= sizeof(CRITICAL_SECTION::opaque));
static_assert(alignof(Lock) <= alignof(CRITICAL_SECTION));

Lock* L(LPCRITICAL_SECTION cs) { return std::launder(reinterpret_cast<Lock*>(cs->opaque)); }
}  // namespace

// Cannot fail, as on current versions of the real platform.
void InitializeCriticalSection(LPCRITICAL_SECTION cs) {
    if (cs) new (cs->opaque) Lock();
}

BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION cs, DWORD) {
    if (QvRefuseCriticalSectionInit(cs)) return FALSE;
    new (cs->opaque) Lock();
    return TRUE;
}

void DeleteCriticalSection(LPCRITICAL_SECTION cs) {
    if (cs) L(cs)->~Lock();
}

void EnterCriticalSection(LPCRITICAL_SECTION cs) { L(cs)->lock(); }

BOOL TryEnterCriticalSection(LPCRITICAL_SECTION cs) { return L(cs)->try_lock() ? TRUE : FALSE; }

void LeaveCriticalSection(LPCRITICAL_SECTION cs) { L(cs)->unlock(); }
