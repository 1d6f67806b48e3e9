// Time with an injectable clock, and number formatting and parsing in the C
// locale whatever locale the host has set.
#pragma once

#include <cstdarg>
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

// The current time in seconds since the epoch: the real clock unless a test set one.
time_t QvNow(void);
// Sets the clock (nullptr restores the real one). Thread-safe.
void QvSetClock(std::function<time_t()> clock);
// Local-time breakdown and rebuild, by the process's TZ.
bool QvLocalTime(time_t t, struct tm* out);
time_t QvMakeLocalTime(struct tm* t);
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
