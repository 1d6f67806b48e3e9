// Trying a lock that is held for a few stores at a time before sleeping on
// it: the sleep and the kernel wake-up a contended mutex costs both sides are
// mostly spared.
#pragma once

// Tries `tryLock` again with growing waits in between (each try takes the
// lock's cache line from its holder) for about `budget` pauses; true once it
// succeeds, false when the lock stayed taken (the caller then blocks).
template <class TryLock>
bool QvSpinTry(TryLock tryLock, unsigned budget) {
    for (unsigned spent = 0, wait = 16; spent < budget; spent += wait, wait *= 2) {
        if (tryLock()) return true;
        for (unsigned k = 0; k < wait; ++k) {
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        }
    }
    return false;
}
