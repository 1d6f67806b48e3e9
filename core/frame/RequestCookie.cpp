#include "core/frame/RequestCookie.h"

#include "platform/afx/afx.h"

namespace {

// A function-local lock, so that a cookie taken while other statics are still
// being constructed finds it ready.
CCriticalSection& CookieLock() {
    static CCriticalSection lock;
    return lock;
}

DWORD g_cookieCounter = 0;

}  // namespace

DWORD NextRequestCookie() {
    CSingleLock lock(&CookieLock(), TRUE);
    g_cookieCounter = (g_cookieCounter == 0xFFFFFFFFu) ? 1u : g_cookieCounter + 1u;
    return g_cookieCounter;
}

void SetRequestCookieCounterForTest(DWORD value) {
    CSingleLock lock(&CookieLock(), TRUE);
    g_cookieCounter = value;
}
