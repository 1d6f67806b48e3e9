// Critical sections: a recursive mutex and its spin count placed in the
// caller's opaque storage.
#include <atomic>
#include <mutex>
#include <new>

#include "platform/win32/CritSecInit.h"

namespace {
struct Section {
    std::recursive_mutex lock;
    std::atomic<DWORD> spin{0};
};
static_assert(sizeof(Section) <= sizeof(CRITICAL_SECTION::opaque));
static_assert(alignof(Section) <= alignof(CRITICAL_SECTION));

Section* S(LPCRITICAL_SECTION cs) { return std::launder(reinterpret_cast<Section*>(cs->opaque)); }

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}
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
    // Each try takes the lock's cache line from its holder, so the waits
    // between tries grow; past the spin count the caller sleeps.
    const DWORD spin = s->spin.load(std::memory_order_relaxed);
    for (DWORD spent = 0, wait = 16; spent < spin; spent += wait, wait *= 2) {
        if (s->lock.try_lock()) return;
        for (DWORD k = 0; k < wait; ++k) Pause();
    }
    s->lock.lock();
}

BOOL TryEnterCriticalSection(LPCRITICAL_SECTION cs) { return S(cs)->lock.try_lock() ? TRUE : FALSE; }

void LeaveCriticalSection(LPCRITICAL_SECTION cs) { S(cs)->lock.unlock(); }
