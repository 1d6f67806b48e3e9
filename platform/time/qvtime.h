// Time with an injectable clock, and number formatting and parsing in the C
// locale whatever locale the host has set.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <ctime>
#include <functional>

#include "platform/win32/win32.h"

#ifdef _WIN32
// SYSTEMTIME is the platform's; GetLocalTime and GetSystemTime go through the
// layer so that they follow the injectable clock.
void QvGetLocalTime(SYSTEMTIME* out);
void QvGetSystemTime(SYSTEMTIME* out);
#define GetLocalTime QvGetLocalTime
#define GetSystemTime QvGetSystemTime
#else
struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
#endif  // _WIN32

// Seconds since the epoch, 64-bit on every target so that dates up to the year
// 3000 hold; the 32-bit Windows build keeps the C library's 32-bit time_t,
// which its thread library's timed waits need. On Linux this is time_t itself.
typedef int64_t QvTime;
// The current time: the real clock unless a test set one.
QvTime QvNow(void);
// Sets the clock (nullptr restores the real one). Thread-safe.
void QvSetClock(std::function<QvTime()> clock);
// Local-time breakdown and rebuild, by the process's TZ.
bool QvLocalTime(QvTime t, struct tm* out);
QvTime QvMakeLocalTime(struct tm* t);
#ifndef _WIN32
void GetLocalTime(SYSTEMTIME* out);
void GetSystemTime(SYSTEMTIME* out);
#endif

// printf/strtod/strtol in the C locale.
int QvSnprintf(char* buf, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
int QvVsnprintf(char* buf, size_t size, const char* format, va_list args);
double QvStrToD(const char* text, char** end);
long QvStrToL(const char* text, char** end, int base);
long long QvStrToLL(const char* text, char** end, int base);
// atoi/atof equivalents (C locale, 0 for no number).
int QvAtoi(const char* text);
double QvAtof(const char* text);
