// Critical sections: a recursive mutex and its spin count placed in the
// caller's opaque storage.
#include <atomic>
#include <mutex>
#include <new>

#include "platform/win32/CritSecInit.h"
#include "platform/win32/SpinTry.h"

namespace {
struct Section {
    std::recursive_mutex lock;
    std::atomic<DWORD> spin{0};
};
static_assert(sizeof(Section) <= sizeof(CRITICAL_SECTION::opaque));
static_assert(alignof(Section) <= alignof(CRITICAL_SECTION));

Section* S(LPCRITICAL_SECTION cs) { return std::launder(reinterpret_cast<Section*>(cs->opaque)); }
}  // namespace

// Cannot fail, as on current versions of the real platform.
void InitializeCriticalSection(LPCRITICAL_SECTION cs) {
    if (cs) new (cs->opaque) Section();
}

BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION cs, DWORD spinCount) {
    if (QvRefuseCriticalSectionInit(cs)) return FALSE;
    new (cs->opaque) Section();
    S(cs)->spin.store(spinCount, std::memory_order_relaxed);
    return TRUE;
}

DWORD SetCriticalSectionSpinCount(LPCRITICAL_SECTION cs, DWORD spinCount) {
    return cs ? S(cs)->spin.exchange(spinCount, std::memory_order_relaxed) : 0;
}

void DeleteCriticalSection(LPCRITICAL_SECTION cs) {
    if (cs) S(cs)->~Section();
}

void EnterCriticalSection(LPCRITICAL_SECTION cs) {
    Section* s = S(cs);
    if (QvSpinTry([s] { return s->lock.try_lock(); }, s->spin.load(std::memory_order_relaxed))) return;
    s->lock.lock();
}

BOOL TryEnterCriticalSection(LPCRITICAL_SECTION cs) { return S(cs)->lock.try_lock() ? TRUE : FALSE; }

void LeaveCriticalSection(LPCRITICAL_SECTION cs) { S(cs)->lock.unlock(); }
