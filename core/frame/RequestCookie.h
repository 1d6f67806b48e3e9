// Request cookies: one process-wide counter giving 1, 2, ..., 4294967295, 1 ...
// (never 0). Any thread may call it.
#pragma once

#include "platform/win32/win32.h"

DWORD NextRequestCookie();

// Test seam: the counter's next value is value + 1 (or 1 after 4294967295).
void SetRequestCookieCounterForTest(DWORD value);
