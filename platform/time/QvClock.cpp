// The injectable clock and the local-time helpers.
#include <atomic>
#include <memory>
#include <mutex>
#include <time.h>

#include "platform/time/qvtime.h"

namespace {

std::mutex g_clockLock;
std::shared_ptr<std::function<time_t()>> g_clock;  // guarded by g_clockLock
std::atomic<bool> g_hasClock{false};

void Fill(SYSTEMTIME* out, const struct tm& tm, int ms) {
    out->wYear = (WORD)(tm.tm_year + 1900);
    out->wMonth = (WORD)(tm.tm_mon + 1);
    out->wDayOfWeek = (WORD)tm.tm_wday;
    out->wDay = (WORD)tm.tm_mday;
    out->wHour = (WORD)tm.tm_hour;
    out->wMinute = (WORD)tm.tm_min;
    out->wSecond = (WORD)tm.tm_sec;
    out->wMilliseconds = (WORD)ms;
}

// Now with milliseconds: the real clock's, or 0 under a test clock.
time_t NowMs(int* ms) {
    if (!g_hasClock.load(std::memory_order_acquire)) {
        struct timespec ts;
        clock_gettime(CLOCK_REALTIME, &ts);
        *ms = (int)(ts.tv_nsec / 1000000);
        return ts.tv_sec;
    }
    *ms = 0;
    return QvNow();
}

}  // namespace

time_t QvNow(void) {
    if (!g_hasClock.load(std::memory_order_acquire)) return time(nullptr);
    std::shared_ptr<std::function<time_t()>> clock;
    {
        std::lock_guard<std::mutex> lock(g_clockLock);
        clock = g_clock;
    }
    // Called outside the lock, so a clock may itself set the clock.
    return clock ? (*clock)() : time(nullptr);
}

void QvSetClock(std::function<time_t()> clock) {
    std::shared_ptr<std::function<time_t()>> next;
    if (clock) next = std::make_shared<std::function<time_t()>>(std::move(clock));
    std::lock_guard<std::mutex> lock(g_clockLock);
    g_clock.swap(next);
    g_hasClock.store(g_clock != nullptr, std::memory_order_release);
    // `next` (the old clock) is destroyed after the lock is dropped.
}

bool QvLocalTime(time_t t, struct tm* out) {
    if (!out) return false;
    // localtime_r need not look at TZ again; localtime would.
    tzset();
    return localtime_r(&t, out) != nullptr;
}

time_t QvMakeLocalTime(struct tm* t) {
    if (!t) return (time_t)-1;
    return mktime(t);
}

void GetLocalTime(SYSTEMTIME* out) {
    if (!out) return;
    int ms;
    time_t now = NowMs(&ms);
    struct tm tm;
    if (!QvLocalTime(now, &tm)) return;
    Fill(out, tm, ms);
}

void GetSystemTime(SYSTEMTIME* out) {
    if (!out) return;
    int ms;
    time_t now = NowMs(&ms);
    struct tm tm;
    if (!gmtime_r(&now, &tm)) return;
    Fill(out, tm, ms);
}
