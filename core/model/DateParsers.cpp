/*
 * Checks fixed-length digit texts and converts them to a number or a UTC time. Both parsers test
 * the length and the digits before DigitsValue runs, and store the result last.
 */
#include "core/model/DateParsers.h"

#include <cstring>
#include <ctime>

#include "platform/time/qvtime.h"

namespace {

// 3000-12-31 23:59:59 UTC, the last second of the platform's calendar time.
constexpr long long kMaxCalendarTime = 32535215999LL;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The caller has checked the digits; 8 of them at most fit an int.
int DigitsValue(const char* p, int n) {
    int v = 0;
    for (int i = 0; i < n; ++i) v = v * 10 + (p[i] - '0');
    return v;
}

}  // namespace

BOOL ParseYYYYMMDD(const char* text, int* out) {
    if (!text || !out) return FALSE;
    // The limit of 9 is enough to tell a longer text from one of 8 without scanning it all.
    if (strnlen(text, 9) != 8) return FALSE;
    for (int i = 0; i < 8; ++i) {
        if (!IsDigit(text[i])) return FALSE;
    }
    int value = DigitsValue(text, 8);
    if (value == 0) return FALSE;
    *out = value;
    return TRUE;
}

BOOL ParseDateTime15(const char* text, int64_t* out) {
    if (!text || !out) return FALSE;
    if (strnlen(text, 16) != 15) return FALSE;
    for (int i = 0; i < 15; ++i) {
        if (i != 8 && !IsDigit(text[i])) return FALSE;
    }
    int date = DigitsValue(text, 8);
    int time = DigitsValue(text + 9, 6);
    // "20240315 093005" gives 20240315 and 93005, hence 2024, 3, 15 and 9, 30, 5.
    int year = date / 10000, month = (date / 100) % 100, day = date % 100;
    int hour = time / 10000, minute = (time / 100) % 100, second = time % 100;
    if (year < 1900 || month < 1 || month > 12 || day < 1 || day > 31) return FALSE;
    if (hour > 23 || minute > 59 || second > 59) return FALSE;

    struct tm t = {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;  // the system decides
    QvTime when = QvMakeLocalTime(&t);
    if (t.tm_year + 1900 > 3000) return FALSE;
    // Years from 1900 to 1969 pass the field checks and are refused here, being negative.
    if ((long long)when <= 0 || (long long)when > kMaxCalendarTime) return FALSE;
    *out = (int64_t)when;
    return TRUE;
}
