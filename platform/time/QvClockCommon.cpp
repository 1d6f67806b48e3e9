// The injectable clock, and local time as SYSTEMTIME over QvLocalTime.
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>

#include "platform/time/QvClockCommon.h"

namespace {

std::mutex g_clockLock;
std::shared_ptr<std::function<time_t()>> g_clock;  // guarded by g_clockLock
std::atomic<bool> g_hasClock{false};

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

time_t QvNowMs(int* ms) {
    if (!g_hasClock.load(std::memory_order_acquire)) {
        using namespace std::chrono;
        auto now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
        *ms = (int)(now % 1000);
        return (time_t)(now / 1000);
    }
    *ms = 0;
    return QvNow();
}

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

// GetLocalTime is QvGetLocalTime where the real platform has its own.
void GetLocalTime(SYSTEMTIME* out) {
    if (!out) return;
    int ms;
    time_t now = QvNowMs(&ms);
    struct tm tm;
    if (!QvLocalTime(now, &tm)) return;
    QvFillSystemTime(out, tm, ms);
}
