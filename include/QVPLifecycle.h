// The lifecycle and notification exports: start and stop the library, list
// the trading systems, open a trading-system object, load a CA plug-in, and
// read what the trading-object library pushes. int results: 1 success, 0 failure.
#pragma once

#include "QVPCore.h"
#include "QVPExport.h"
#include "QVPNotifyRecords.h"
#include "QVPlatform.h"

struct ITSObject;
struct ICAPlugin;

// (host window, configuration text, in-process flag). The host window
// receives the host channel's pushed records; the calling thread owns the
// tracker window, on which every completion is delivered, and must pump.
QVP_EXPORT int QVPInit(HWND hWnd, const char* config, int inProc);
QVP_EXPORT void QVPFini(void);
QVP_EXPORT int QVPGetTSCount(void);
QVP_EXPORT int QVPGetTSInfo(int index, QVP_TSINFO* info);
// (trading-system ID, object out, completion target). 1 with NULL in *object
// when the trading system completes its start later: the object then arrives
// as the wParam of the target's message, without a reference.
QVP_EXPORT int QVPGetTSObject(const char* tsID, ITSObject** object, QVP_NOTIFYPARAM* target);
// (plain file name in the CADLL folder beside the library, interface out).
QVP_EXPORT int QVPGetCAObject(const char* fileName, ICAPlugin** plugin);

// Copies host-ring slot `index` (384-byte buffer) and its kind out.
QVP_EXPORT void QVGetNotify(int index, unsigned char* buffer, int* kind);
// Sets the window of the QVM channel (message 1144).
QVP_EXPORT int QVMInit(HWND hWnd);
// Copies QVM-ring slot `index` (384-byte buffer) and its kind out; kind -1
// before QVPInit.
QVP_EXPORT void QVMGetNotify(int index, unsigned char* buffer, int* kind);
// Length of the dynamic data stored under `number` (0 when none); it stays.
QVP_EXPORT void QVMGetDynamicDataLength(unsigned int number, int* length);
// Copies the dynamic data (its length in bytes, no NUL) and removes it;
// *result 1, or 0 when there is none.
QVP_EXPORT void QVMGetDynamicData(unsigned int number, unsigned char* buffer, int* result);
