// Record validators: whether a host record may be sent. Stateless and
// re-entrant; a NULL record is excluded by every caller. Only CheckOrder
// logs. Also the command-pair and date checks of the typed result classes.
#pragma once

#include "QVPForeignRecords.h"
#include "QVPFuturesRecords.h"
#include "QVPStockRecords.h"
#include "platform/win32/win32.h"

// TRUE exactly when the result answers (cmd, subCmd). Any result type with
// GetCmd(int*, int*) will do; the call's own result is not looked at, so a
// failed call leaves 0 and 0.
template <class Result>
BOOL CheckResultCmd(Result* result, int cmd, int subCmd) {
    int gotCmd = 0;
    int gotSubCmd = 0;
    result->GetCmd(&gotCmd, &gotSubCmd);
    return (gotCmd == cmd && gotSubCmd == subCmd) ? TRUE : FALSE;
}

// A yyyymmdd value whose local midnight (standard time) lies after
// 1970-01-01 00:00:00 UTC and within the year 3000. A day past its month's
// end runs on into the next month.
BOOL CheckDate(int date);

// -1, 0 or 1 comparing (date1, time1) with (date2, time2), date first.
int CompareDateTime(int date1, int time1, int date2, int time2);

BOOL CheckOrder(const QVP_NEWORDER_INFO* info);
BOOL CheckQueryInfo(const QVP_IEXE_INFO* info);
BOOL CheckFutureQueryInfo(const QVP_IEXE_INFO* info);
BOOL CheckIOrderInfo(const QVP_IORDER_INFO* info);
BOOL CheckTFXIOrderInfo(const QVP_TFX_IORDER_INFO* info);
BOOL CheckOrderInfo2(const QVP_CHANGEORDER_INFO* info);
BOOL CheckHKOrderInfo(const QVP_CHANGEORDER_INFO* info);
BOOL CheckHKCancelInfo(const QVP_CANCEL_PREORDERDEL_INFO* info);
BOOL CheckHKOrderInfo2(const QVP_NEWORDER_INFO* info);
BOOL CheckTFXOrderInfo(const QVP_TFX_CHANGEORDER_INFO* info);
BOOL CheckTFXOrderInfo2(const QVP_TFX_NEWORDER_INFO* info);
BOOL CheckSAOrderInfo(const QVP_SAOrderSet_INFO* info);
