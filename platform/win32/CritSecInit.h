// The checks InitializeCriticalSectionAndSpinCount makes before any lock is
// built, over our locks and the real ones alike.
#pragma once

#include "platform/win32/win32.h"

// True (last error set) when the call must fail: no section, or a failure a
// test asked for.
bool QvRefuseCriticalSectionInit(LPCRITICAL_SECTION cs);
