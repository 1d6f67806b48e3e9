#include "core/frame/Log.h"

#include "platform/time/qvtime.h"

CQZLog g_Log;
CQZLog g_TSLog;

const char* HResultText(HRESULT hr) {
    // Eight slots: a line rarely carries more than two, and a slot is reused
    // only after seven more calls on the same thread.
    static thread_local char ring[8][16];
    static thread_local unsigned next = 0;
    char* slot = ring[next++ % 8];
    QvSnprintf(slot, sizeof ring[0], " hr=%08X ", static_cast<unsigned>(hr));
    return slot;
}

void SetupLogs(const char* folder) {
    g_Log.storage(folder, "QZ", "QVProxy", true, false);
    g_TSLog.storage(folder, "TS", "QVProxy", true, false);
}
