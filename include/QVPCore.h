// The core records the host exchanges with the lifecycle and notification
// exports: one trading system of the list, a completion target, and one slot
// of the two notification rings.
#pragma once

#include <cstddef>

#include "QVPlatform.h"

// One trading system of the list (288 bytes).
struct QVP_TSINFO {
    char szID[32];     // at most 31 characters, NUL-terminated
    char szName[256];  // at most 255 characters, NUL-terminated
};
static_assert(sizeof(QVP_TSINFO) == 288);
static_assert(offsetof(QVP_TSINFO, szID) == 0);
static_assert(offsetof(QVP_TSINFO, szName) == 32);

// Where a completion is sent: SendMessageA(hWnd, nMsg, object, lParam), or,
// with no window, the event whose handle is lParam is set. Holds a handle, so
// its layout is the x86-64 one: 24 bytes (hWnd 0, nMsg 8, lParam 16).
struct QVP_NOTIFYPARAM {
    HWND hWnd;
    UINT nMsg;
    LPARAM lParam;
};
static_assert(offsetof(QVP_NOTIFYPARAM, hWnd) == 0);
#if defined(_WIN32) && !defined(_WIN64)
// The 32-bit DLL's layout: 12 bytes (hWnd 0, nMsg 4, lParam 8).
static_assert(sizeof(QVP_NOTIFYPARAM) == 12);
static_assert(offsetof(QVP_NOTIFYPARAM, nMsg) == 4);
static_assert(offsetof(QVP_NOTIFYPARAM, lParam) == 8);
#else
static_assert(sizeof(QVP_NOTIFYPARAM) == 24);
#endif

// One slot of a notification ring (392 bytes).
#define QVP_NOTIFY_DATA_SIZE 384
struct NotifyRingRecord {
    int nKind;                        // record kind
    BYTE data[QVP_NOTIFY_DATA_SIZE];  // the record; only the first nLen bytes count
    int nLen;                         // at most 384
};
static_assert(sizeof(NotifyRingRecord) == 392);
static_assert(offsetof(NotifyRingRecord, nKind) == 0);
static_assert(offsetof(NotifyRingRecord, data) == 4);
static_assert(offsetof(NotifyRingRecord, nLen) == 388);
