// The injectable clock, and local time as SYSTEMTIME over QvLocalTime.
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>

#include "platform/time/QvClockCommon.h"

namespace {

std::mutex g_clockLock;
std::shared_ptr<std::function<QvTime()>> g_clock;  // guarded by g_clockLock
std::atomic<bool> g_hasClock{false};

// The real clock's seconds; the 32-bit Windows C library's time() would end in 2038.
QvTime RealNow() {
#ifdef _WIN32
    return (QvTime)_time64(nullptr);
#else
    return time(nullptr);
#endif
}

}  // namespace

void QvFillSystemTime(SYSTEMTIME* out, const struct tm& tm, int ms) {
    out->wYear = (WORD)(tm.tm_year + 1900);
    out->wMonth = (WORD)(tm.tm_mon + 1);
    out->wDayOfWeek = (WORD)tm.tm_wday;
    out->wDay = (WORD)tm.tm_mday;
    out->wHour = (WORD)tm.tm_hour;
    out->wMinute = (WORD)tm.tm_min;
    out->wSecond = (WORD)tm.tm_sec;
    out->wMilliseconds = (WORD)ms;
}

QvTime QvNowMs(int* ms) {
    if (!g_hasClock.load(std::memory_order_acquire)) {
        using namespace std::chrono;
        auto now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
        *ms = (int)(now % 1000);
        return (QvTime)(now / 1000);
    }
    *ms = 0;
    return QvNow();
}

QvTime QvNow(void) {
    if (!g_hasClock.load(std::memory_order_acquire)) return RealNow();
    std::shared_ptr<std::function<QvTime()>> clock;
    {
        std::lock_guard<std::mutex> lock(g_clockLock);
        clock = g_clock;
    }
    // Called outside the lock, so a clock may itself set the clock.
    return clock ? (*clock)() : RealNow();
}

void QvSetClock(std::function<QvTime()> clock) {
    std::shared_ptr<std::function<QvTime()>> next;
    if (clock) next = std::make_shared<std::function<QvTime()>>(std::move(clock));
    std::lock_guard<std::mutex> lock(g_clockLock);
    g_clock.swap(next);
    g_hasClock.store(g_clock != nullptr, std::memory_order_release);
    // `next` (the old clock) is destroyed after the lock is dropped.
}

// GetLocalTime is QvGetLocalTime where the real platform has its own.
void GetLocalTime(SYSTEMTIME* out) {
    if (!out) return;
    int ms;
    QvTime now = QvNowMs(&ms);
    struct tm tm;
    if (!QvLocalTime(now, &tm)) return;
    QvFillSystemTime(out, tm, ms);
}
