// Critical sections: a lock word, the owner and its recursion count placed in
// the caller's opaque storage, as the real platform keeps them: an
// uncontended enter and leave are one locked instruction each, and only a
// thread that finds the section taken goes further (spin, then the kernel).
#include <atomic>
#include <cstdint>
#include <new>

#include <linux/futex.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/win32/CritSecInit.h"
#include "platform/win32/SpinTry.h"

// Told to the thread sanitizer, so that it checks the sections' lock order
// and misuse as it does a mutex of the thread library.
#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#define QV_TSAN(call) call
#else
#define QV_TSAN(call) ((void)0)
#endif

namespace {
enum : int { kFree = 0, kHeld = 1, kHeldWaited = 2 };

struct Section {
    std::atomic<int> word{kFree};
    // The holder's pthread_t, 0 when free. Only the holder writes its own
    // value here, so a thread that reads itself is the holder.
    std::atomic<uintptr_t> owner{0};
    unsigned recursion = 0;  // the holder's alone
    std::atomic<DWORD> spin{0};
};
static_assert(sizeof(Section) <= sizeof(CRITICAL_SECTION::opaque));
static_assert(alignof(Section) <= alignof(CRITICAL_SECTION));

Section* S(LPCRITICAL_SECTION cs) { return std::launder(reinterpret_cast<Section*>(cs->opaque)); }

uintptr_t Self() { return (uintptr_t)pthread_self(); }

void Futex(std::atomic<int>* word, int op, int value) {
    syscall(SYS_futex, reinterpret_cast<int*>(word), op | FUTEX_PRIVATE_FLAG, value, nullptr, nullptr, 0);
}

bool TryTake(Section* s) {
    int expected = kFree;
    return s->word.compare_exchange_strong(expected, kHeld, std::memory_order_acquire, std::memory_order_relaxed);
}

// Recursion by the holder; false when another thread holds the section.
bool Reenter(Section* s, uintptr_t me) {
    if (s->owner.load(std::memory_order_relaxed) != me) return false;
    ++s->recursion;
    return true;
}

void Own(Section* s, uintptr_t me) {
    s->owner.store(me, std::memory_order_relaxed);
    s->recursion = 1;
}

// The take comes first: reading the owner before it would cost a taken
// lock's line two trips from its last holder instead of one.
bool TryEnter(Section* s, uintptr_t me) {
    if (TryTake(s)) {
        Own(s, me);
        return true;
    }
    return Reenter(s, me);
}

void Enter(Section* s) {
    const uintptr_t me = Self();
    if (TryEnter(s, me)) return;
    // A spinner only reads the word until it looks free: a take tried
    // against a holder would pull the line from it before its leave.
    auto takeIfFree = [s] { return s->word.load(std::memory_order_relaxed) == kFree && TryTake(s); };
    if (!QvSpinTry(takeIfFree, s->spin.load(std::memory_order_relaxed))) {
        // Marked as waited on, so that the holder's leave wakes a sleeper.
        while (s->word.exchange(kHeldWaited, std::memory_order_acquire) != kFree)
            Futex(&s->word, FUTEX_WAIT, kHeldWaited);
    }
    Own(s, me);
}

void Leave(Section* s) {
    if (--s->recursion != 0) return;
    s->owner.store(0, std::memory_order_relaxed);
    if (s->word.exchange(kFree, std::memory_order_release) == kHeldWaited) Futex(&s->word, FUTEX_WAKE, 1);
}

void Create(LPCRITICAL_SECTION cs) {
    new (cs->opaque) Section();
    QV_TSAN(__tsan_mutex_create(cs->opaque, __tsan_mutex_write_reentrant | __tsan_mutex_not_static));
}
}  // namespace

// Cannot fail, as on current versions of the real platform.
void InitializeCriticalSection(LPCRITICAL_SECTION cs) {
    if (cs) Create(cs);
}

BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION cs, DWORD spinCount) {
    if (QvRefuseCriticalSectionInit(cs)) return FALSE;
    Create(cs);
    S(cs)->spin.store(spinCount, std::memory_order_relaxed);
    return TRUE;
}

DWORD SetCriticalSectionSpinCount(LPCRITICAL_SECTION cs, DWORD spinCount) {
    return cs ? S(cs)->spin.exchange(spinCount, std::memory_order_relaxed) : 0;
}

void DeleteCriticalSection(LPCRITICAL_SECTION cs) {
    if (!cs) return;
    QV_TSAN(__tsan_mutex_destroy(cs->opaque, __tsan_mutex_not_static));
    S(cs)->~Section();
}

void EnterCriticalSection(LPCRITICAL_SECTION cs) {
    QV_TSAN(__tsan_mutex_pre_lock(cs->opaque, 0));
    Enter(S(cs));
    QV_TSAN(__tsan_mutex_post_lock(cs->opaque, 0, 0));
}

BOOL TryEnterCriticalSection(LPCRITICAL_SECTION cs) {
    QV_TSAN(__tsan_mutex_pre_lock(cs->opaque, __tsan_mutex_try_lock));
    const bool got = TryEnter(S(cs), Self());
    QV_TSAN(__tsan_mutex_post_lock(cs->opaque, __tsan_mutex_try_lock | (got ? 0 : __tsan_mutex_try_lock_failed), 0));
    return got ? TRUE : FALSE;
}

void LeaveCriticalSection(LPCRITICAL_SECTION cs) {
    QV_TSAN(__tsan_mutex_pre_unlock(cs->opaque, 0));
    Leave(S(cs));
    QV_TSAN(__tsan_mutex_post_unlock(cs->opaque, 0));
}
