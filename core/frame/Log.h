// The library's two logs: the main log and the "TS" log.
#pragma once

#include "platform/virud/QZLog.h"

extern CQZLog g_Log;    // every failure and trace line
extern CQZLog g_TSLog;  // answers that failed to build, and one futures trace

// " hr=%08X " of an HRESULT, for the last %s of a failure line. The text lives
// in a small per-thread ring, so several may be used in one line.
const char* HResultText(HRESULT hr);
