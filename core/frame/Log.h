// The library's two logs: the main log and the "TS" log.
#pragma once

#include "platform/virud/QZLog.h"

extern CQZLog g_Log;    // every failure and trace line
extern CQZLog g_TSLog;  // answers that failed to build, and one futures trace

// " hr=%08X " of an HRESULT, for the last %s of a failure line. The text lives
// in a small per-thread ring, so several may be used in one line.
const char* HResultText(HRESULT hr);

// Gives both logs their storage under folder (the lifecycle builds the folder
// and calls this on every QVPInit): main log "QZ", "TS" log "TS", category
// "QVProxy".
void SetupLogs(const char* folder);
