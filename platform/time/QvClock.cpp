// Local time by the C library's time zone.
#include <time.h>

#include "platform/time/QvClockCommon.h"

bool QvLocalTime(QvTime t, struct tm* out) {
    if (!out) return false;
    // localtime_r need not look at TZ again; localtime would.
    tzset();
    time_t tt = (time_t)t;
    return localtime_r(&tt, out) != nullptr;
}

QvTime QvMakeLocalTime(struct tm* t) {
    if (!t) return (time_t)-1;
    return mktime(t);
}

void GetSystemTime(SYSTEMTIME* out) {
    if (!out) return;
    int ms;
    time_t now = (time_t)QvNowMs(&ms);
    struct tm tm;
    if (!gmtime_r(&now, &tm)) return;
    QvFillSystemTime(out, tm, ms);
}
