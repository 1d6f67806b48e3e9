// The pushed records that QVGetNotify and QVMGetNotify copy out. Every one is
// zeroed before it is filled; a 32-byte text field filled from 32 characters
// or more holds no NUL, a field whose copy limit is one less than its width is
// always NUL-terminated. Integers are 32-bit, in the machine's byte order.
//
// Host channel (message 1174, wParam the kind, lParam the ring index): the
// four bytes at offset 68 of every record are the ring's read flag, 0 until
// the host has copied the record once, 1 afterwards.
// QVM channel (message 1144): no read flag.
#pragma once

#include <cstddef>

#include "QVPlatform.h"

#define QVP_WM_HOSTNOTIFY (WM_USER + 150)  // 1174
#define QVP_WM_QVMNOTIFY (WM_USER + 120)   // 1144
#define QVP_QVM_DYNAMICDATA 10             // wParam of 1144 announcing dynamic data

// Host kind 0 (80 bytes).
struct QVP_HOSTNOTIFY0 {
    char szT1[32];
    char szT2[32];
    int nX1;
    int nRead;
    int nX2;
    int nX3;
};
static_assert(sizeof(QVP_HOSTNOTIFY0) == 80);
static_assert(offsetof(QVP_HOSTNOTIFY0, szT2) == 32 && offsetof(QVP_HOSTNOTIFY0, nX1) == 64);
static_assert(offsetof(QVP_HOSTNOTIFY0, nRead) == 68 && offsetof(QVP_HOSTNOTIFY0, nX2) == 72);
static_assert(offsetof(QVP_HOSTNOTIFY0, nX3) == 76);

// Host kind 1 (76 bytes).
struct QVP_HOSTNOTIFY1 {
    char szT1[32];
    char szT2[32];
    int nX1;
    int nRead;
    char szT3[4];  // first 3 characters
};
static_assert(sizeof(QVP_HOSTNOTIFY1) == 76);
static_assert(offsetof(QVP_HOSTNOTIFY1, szT2) == 32 && offsetof(QVP_HOSTNOTIFY1, nX1) == 64);
static_assert(offsetof(QVP_HOSTNOTIFY1, nRead) == 68 && offsetof(QVP_HOSTNOTIFY1, szT3) == 72);

// Host kind 2 (88 bytes).
struct QVP_HOSTNOTIFY2 {
    char szT1[32];
    char szT2[32];
    int nX1;
    int nRead;
    int nX2;
    int nX3;
    int nX4;
    int nX5;
};
static_assert(sizeof(QVP_HOSTNOTIFY2) == 88);
static_assert(offsetof(QVP_HOSTNOTIFY2, szT2) == 32 && offsetof(QVP_HOSTNOTIFY2, nX1) == 64);
static_assert(offsetof(QVP_HOSTNOTIFY2, nRead) == 68 && offsetof(QVP_HOSTNOTIFY2, nX2) == 72);
static_assert(offsetof(QVP_HOSTNOTIFY2, nX3) == 76 && offsetof(QVP_HOSTNOTIFY2, nX4) == 80);
static_assert(offsetof(QVP_HOSTNOTIFY2, nX5) == 84);

// Host kind 3 (76 bytes).
struct QVP_HOSTNOTIFY3 {
    char szT1[32];
    char szT2[32];
    int nX1;
    int nRead;
    BYTE zero[4];
};
static_assert(sizeof(QVP_HOSTNOTIFY3) == 76);
static_assert(offsetof(QVP_HOSTNOTIFY3, szT2) == 32 && offsetof(QVP_HOSTNOTIFY3, nX1) == 64);
static_assert(offsetof(QVP_HOSTNOTIFY3, nRead) == 68 && offsetof(QVP_HOSTNOTIFY3, zero) == 72);

// Host kind 4 (344 bytes): up to 6 items; slots beyond nCount may keep the
// values of an earlier record of the same push, so read only nCount of them.
#define QVP_HOSTNOTIFY4_ITEMS 6
struct QVP_HOSTNOTIFY4 {
    char szT1[32];
    char szT2[32];
    int nX1;
    int nRead;
    int nCount;                                // 1 to 6
    int nStatus[QVP_HOSTNOTIFY4_ITEMS];        // price type of the item's code
    char szItem[QVP_HOSTNOTIFY4_ITEMS][32];    // first 31 characters
    int nDate[QVP_HOSTNOTIFY4_ITEMS];          // yyyymmdd or 0
    int nX2;
    int nIsCode6[QVP_HOSTNOTIFY4_ITEMS];
};
static_assert(sizeof(QVP_HOSTNOTIFY4) == 344);
static_assert(offsetof(QVP_HOSTNOTIFY4, szT2) == 32 && offsetof(QVP_HOSTNOTIFY4, nX1) == 64);
static_assert(offsetof(QVP_HOSTNOTIFY4, nRead) == 68 && offsetof(QVP_HOSTNOTIFY4, nCount) == 72);
static_assert(offsetof(QVP_HOSTNOTIFY4, nStatus) == 76 && offsetof(QVP_HOSTNOTIFY4, szItem) == 100);
static_assert(offsetof(QVP_HOSTNOTIFY4, nDate) == 292 && offsetof(QVP_HOSTNOTIFY4, nX2) == 316);
static_assert(offsetof(QVP_HOSTNOTIFY4, nIsCode6) == 320);

// Host kind 5 (172 bytes). A repeat that continues the unread last record's
// run is merged into it (nRun grows) and not announced.
struct QVP_HOSTNOTIFY5 {
    char szT1[32];
    char szT2[32];
    int nX1;
    int nRead;
    int nPriceType;
    char szT3[20];      // first 19 characters
    char szT4[20];      // first 19 characters
    char szT5Text[32];  // text part of t5, first 31 characters
    int nX3;
    int nX4;            // 0 when nX3 is 0
    int nRun;           // 1 when nX3 is not 0, else 0
    int nT5Date;        // date part of t5 or 0
    int nX5;
    int nIsCode6;
};
static_assert(sizeof(QVP_HOSTNOTIFY5) == 172);
static_assert(offsetof(QVP_HOSTNOTIFY5, szT2) == 32 && offsetof(QVP_HOSTNOTIFY5, nX1) == 64);
static_assert(offsetof(QVP_HOSTNOTIFY5, nRead) == 68 && offsetof(QVP_HOSTNOTIFY5, nPriceType) == 72);
static_assert(offsetof(QVP_HOSTNOTIFY5, szT3) == 76 && offsetof(QVP_HOSTNOTIFY5, szT4) == 96);
static_assert(offsetof(QVP_HOSTNOTIFY5, szT5Text) == 116 && offsetof(QVP_HOSTNOTIFY5, nX3) == 148);
static_assert(offsetof(QVP_HOSTNOTIFY5, nX4) == 152 && offsetof(QVP_HOSTNOTIFY5, nRun) == 156);
static_assert(offsetof(QVP_HOSTNOTIFY5, nT5Date) == 160 && offsetof(QVP_HOSTNOTIFY5, nX5) == 164);
static_assert(offsetof(QVP_HOSTNOTIFY5, nIsCode6) == 168);

// Host kind 6 (152 bytes).
struct QVP_HOSTNOTIFY6 {
    char szT1[32];
    char szT2[32];
    int nX1;
    int nRead;
    int nPriceType;
    char szT3[20];  // first 19 characters
    char szT4[20];  // first 19 characters
    int nX3;
    char szT5[32];  // first 31 characters
};
static_assert(sizeof(QVP_HOSTNOTIFY6) == 152);
static_assert(offsetof(QVP_HOSTNOTIFY6, szT2) == 32 && offsetof(QVP_HOSTNOTIFY6, nX1) == 64);
static_assert(offsetof(QVP_HOSTNOTIFY6, nRead) == 68 && offsetof(QVP_HOSTNOTIFY6, nPriceType) == 72);
static_assert(offsetof(QVP_HOSTNOTIFY6, szT3) == 76 && offsetof(QVP_HOSTNOTIFY6, szT4) == 96);
static_assert(offsetof(QVP_HOSTNOTIFY6, nX3) == 116 && offsetof(QVP_HOSTNOTIFY6, szT5) == 120);

// QVM kind 0 (284 bytes).
struct QVP_QVMNOTIFY0 {
    char szT1[256];  // first 255 characters
    char szT2[17];   // first 16 characters
    BYTE zero[3];
    int nX1;
    int nX2;
};
static_assert(sizeof(QVP_QVMNOTIFY0) == 284);
static_assert(offsetof(QVP_QVMNOTIFY0, szT2) == 256 && offsetof(QVP_QVMNOTIFY0, zero) == 273);
static_assert(offsetof(QVP_QVMNOTIFY0, nX1) == 276 && offsetof(QVP_QVMNOTIFY0, nX2) == 280);

// QVM kinds 1 and 4 (32 bytes).
struct QVP_QVMNOTIFY1 {
    char szT1[9];   // first 8 characters
    char szT2[17];  // first 16 characters
    BYTE zero[2];
    int nX1;
};
static_assert(sizeof(QVP_QVMNOTIFY1) == 32);
static_assert(offsetof(QVP_QVMNOTIFY1, szT2) == 9 && offsetof(QVP_QVMNOTIFY1, zero) == 26);
static_assert(offsetof(QVP_QVMNOTIFY1, nX1) == 28);

// QVM kinds 5 and 8 (291 bytes).
struct QVP_QVMNOTIFY5 {
    char szT1[9];    // first 8 characters
    char szT2[17];   // first 16 characters
    char szT3[265];  // first 264 characters
};
static_assert(sizeof(QVP_QVMNOTIFY5) == 291);
static_assert(offsetof(QVP_QVMNOTIFY5, szT2) == 9 && offsetof(QVP_QVMNOTIFY5, szT3) == 26);

// QVM kind 9 (64 bytes).
struct QVP_QVMNOTIFY9 {
    char szT1[9];   // first 8 characters
    char szT2[17];  // first 16 characters
    char szT3[33];  // first 32 characters
    BYTE zero[1];
    int nX1;
};
static_assert(sizeof(QVP_QVMNOTIFY9) == 64);
static_assert(offsetof(QVP_QVMNOTIFY9, szT2) == 9 && offsetof(QVP_QVMNOTIFY9, szT3) == 26);
static_assert(offsetof(QVP_QVMNOTIFY9, zero) == 59 && offsetof(QVP_QVMNOTIFY9, nX1) == 60);
