// Date and time texts of answers (trade-date and login answers).
#pragma once

#include <cstdint>

#include "platform/win32/win32.h"

// Exactly 8 decimal digits whose value is not 0: TRUE with *out the value;
// otherwise FALSE with *out unchanged.
BOOL ParseYYYYMMDD(const char* text, int* out);

// "yyyymmdd?hhmmss" (15 characters, any separator), taken as local time with
// the system's daylight saving: TRUE with *out the seconds since 1970-01-01
// 00:00:00 UTC when that moment lies after 1970 and within the year 3000;
// otherwise FALSE with *out unchanged.
BOOL ParseDateTime15(const char* text, int64_t* out);
