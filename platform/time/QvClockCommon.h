// What the clocks of both platforms share: the test clock and "now" with
// milliseconds, and a SYSTEMTIME from broken-down time.
#pragma once

#include <time.h>

#include "platform/time/qvtime.h"

// Now with milliseconds: the real clock's, or 0 under a test clock.
QvTime QvNowMs(int* ms);

void QvFillSystemTime(SYSTEMTIME* out, const struct tm& tm, int ms);
