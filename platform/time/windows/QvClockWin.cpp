// Local time by the system's time zone (the real
// platform keeps it as a system setting; the CRT's TZ parser does not know
// zone names such as Asia/Taipei).
#include <time.h>

#include "platform/time/QvClockCommon.h"

#undef GetSystemTime

namespace {

constexpr long long kEpochDiff = 11644473600LL;  // 1601-01-01 to 1970-01-01, seconds

// Days from 1970-01-01 of a proleptic Gregorian date, and back.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    long long era = (y >= 0 ? y : y - 399) / 400;
    unsigned yoe = (unsigned)(y - era * 400);
    unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + (long long)doe - 719468;
}

void CivilFromDays(long long z, long long* y, unsigned* m, unsigned* d) {
    z += 719468;
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    unsigned doe = (unsigned)(z - era * 146097);
    unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    unsigned mp = (5 * doy + 2) / 153;
    *d = doy - (153 * mp + 2) / 5 + 1;
    *m = mp < 10 ? mp + 3 : mp - 9;
    *y = (long long)yoe + era * 400 + (*m <= 2);
}

long long FloorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Seconds since the epoch as a broken-down UTC time ("wall" seconds in, so the
// same serves local wall-clock seconds).
void SplitSeconds(long long secs, SYSTEMTIME* st) {
    long long days = FloorDiv(secs, 86400);
    long long rem = secs - days * 86400;
    long long y;
    unsigned m, d;
    CivilFromDays(days, &y, &m, &d);
    st->wYear = (WORD)y;
    st->wMonth = (WORD)m;
    st->wDay = (WORD)d;
    st->wDayOfWeek = (WORD)((days % 7 + 11) % 7);  // 1970-01-01 was a Thursday
    st->wHour = (WORD)(rem / 3600);
    st->wMinute = (WORD)(rem / 60 % 60);
    st->wSecond = (WORD)(rem % 60);
    st->wMilliseconds = 0;
}

long long JoinSeconds(const SYSTEMTIME& st) {
    return DaysFromCivil(st.wYear, st.wMonth, st.wDay) * 86400 + st.wHour * 3600LL + st.wMinute * 60LL + st.wSecond;
}

void FillTm(struct tm* out, const SYSTEMTIME& st, bool dst) {
    out->tm_year = st.wYear - 1900;
    out->tm_mon = st.wMonth - 1;
    out->tm_mday = st.wDay;
    out->tm_hour = st.wHour;
    out->tm_min = st.wMinute;
    out->tm_sec = st.wSecond;
    out->tm_wday = st.wDayOfWeek;
    out->tm_yday = (int)(DaysFromCivil(st.wYear, st.wMonth, st.wDay) - DaysFromCivil(st.wYear, 1, 1));
    out->tm_isdst = dst ? 1 : 0;
}

// Local wall-clock seconds minus UTC seconds at the UTC instant `utc`.
bool OffsetAt(long long utc, long long* offset, bool* dst) {
    if (utc < -kEpochDiff) return false;
    SYSTEMTIME u, l;
    SplitSeconds(utc, &u);
    if (!SystemTimeToTzSpecificLocalTime(nullptr, &u, &l)) return false;
    *offset = JoinSeconds(l) - utc;
    TIME_ZONE_INFORMATION tzi;
    DWORD id = GetTimeZoneInformation(&tzi);
    *dst = id != TIME_ZONE_ID_INVALID && tzi.DaylightBias != 0 && *offset == -60LL * (tzi.Bias + tzi.DaylightBias) &&
           *offset != -60LL * (tzi.Bias + tzi.StandardBias);
    return true;
}

}  // namespace

bool QvLocalTime(QvTime t, struct tm* out) {
    if (!out) return false;
    long long offset;
    bool dst;
    if (!OffsetAt((long long)t, &offset, &dst)) return false;
    SYSTEMTIME l;
    SplitSeconds((long long)t + offset, &l);
    FillTm(out, l, dst);
    return true;
}

// As mktime: out-of-range fields are normalised and the rest filled in.
QvTime QvMakeLocalTime(struct tm* t) {
    if (!t) return (QvTime)-1;
    long long mon = t->tm_mon;
    long long year = 1900LL + t->tm_year + FloorDiv(mon, 12);
    mon -= FloorDiv(mon, 12) * 12;
    long long wall = DaysFromCivil(year, (unsigned)mon + 1, 1) * 86400 + (t->tm_mday - 1) * 86400LL +
                     t->tm_hour * 3600LL + t->tm_min * 60LL + t->tm_sec;
    // The offset at the wall time read as UTC is close; one more step settles it.
    long long offset, offset2;
    bool dst;
    if (!OffsetAt(wall, &offset, &dst)) return (QvTime)-1;
    if (!OffsetAt(wall - offset, &offset2, &dst)) return (QvTime)-1;
    long long utc = wall - offset2;
    if (!QvLocalTime((QvTime)utc, t)) return (QvTime)-1;
    return (QvTime)utc;
}

void QvGetSystemTime(SYSTEMTIME* out) {
    if (!out) return;
    int ms;
    QvTime now = QvNowMs(&ms);
    SplitSeconds((long long)now, out);
    out->wMilliseconds = (WORD)ms;
}
