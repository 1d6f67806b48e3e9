/*
 * Tests dates and the fields of order and query structures, giving TRUE only when every deciding
 * test passes. The structure checks share OneOf for listed codes and InRange for spans, and stop
 * at the first field that fails. CheckOrder logs the field that failed; the other checks refuse
 * silently. They read info without a null test, so the caller must pass a valid pointer. The
 * limits differ from check to check, so a change to one does not carry over to its neighbours.
 */
#include "core/model/Validators.h"

#include <ctime>

#include "core/frame/Log.h"
#include "core/model/FieldText.h"
#include "platform/time/qvtime.h"

namespace {

// The last second that the platform's 64-bit calendar time can hold:
// 3000-12-31 23:59:59 UTC.
constexpr long long kMaxCalendarTime = 32535215999LL;

bool OneOf(int v, std::initializer_list<int> values) {
    for (int x : values) {
        if (v == x) return true;
    }
    return false;
}

// Both bounds are included.
bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// A list rather than a range: 8 and 9 lie between accepted kinds but are refused.
bool IsFuturesKind(int kind) { return OneOf(kind, {5, 6, 7, 10}); }

}  // namespace

// Takes a date packed as year, month, day: 20240315 splits into 2024, 3 and 15. The first tests
// only bound the parts; the conversion to calendar time then decides whether the date can be held.
BOOL CheckDate(int date) {
    if (date <= 0) return FALSE;
    int year = date / 10000;
    int month = (date / 100) % 100;
    int day = date % 100;
    if (year < 1900 || month < 1 || month > 12 || day < 1 || day > 31) return FALSE;

    struct tm t = {};
    // struct tm counts years from 1900 and months from 0, so 20240315 is stored as 124, 2 and 15.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_isdst = 0;  // standard time
    QvTime when = QvMakeLocalTime(&t);
    // After normalisation the day may have run on into the next month or year.
    if (t.tm_year + 1900 > 3000) return FALSE;
    // The year test admits years from 1900, but a time at or before the start of 1970 UTC is
    // refused here.
    if ((long long)when <= 0 || (long long)when > kMaxCalendarTime) return FALSE;
    return TRUE;
}

// The times matter only when the dates are equal: 20240102 at 90000 is later than 20240101 at
// 133000, so the result is 1.
int CompareDateTime(int date1, int time1, int date2, int time2) {
    if (date1 < date2) return -1;
    if (date1 > date2) return 1;
    if (time1 < time2) return -1;
    if (time1 > time2) return 1;
    return 0;
}

// The tests run in order and the first failure is logged with the field's value, so later bad
// fields go unreported.
BOOL CheckOrder(const QVP_NEWORDER_INFO* info) {
    g_Log(CQZLog::Trace).Write("CheckOrder Start.");
    if (!CheckDate(info->nDate)) {
        // Logged only: the date does not decide the result.
        g_Log(CQZLog::Error).Write("CheckOrder pInfo->nDate: %d.", info->nDate);
    }
    if (!OneOf(info->TT, {0, 1, 2, 9, 12})) {
        g_Log(CQZLog::Error).Write("CheckOrder pInfo->TT: %d.", info->TT);
        return FALSE;
    }
    if (FieldEmpty(info->szStockID)) {
        g_Log(CQZLog::Error).Write("CheckOrder pInfo->szStockID: %s.", (LPCSTR)FieldText(info->szStockID));
        return FALSE;
    }
    if (!OneOf(info->BS, {1, 2})) {
        g_Log(CQZLog::Error).Write("CheckOrder pInfo->BS: %d.", info->BS);
        return FALSE;
    }
    if (!InRange(info->OT, 0, 16)) {
        g_Log(CQZLog::Error).Write("CheckOrder pInfo->OT: %d.", info->OT);
        return FALSE;
    }
    if (!InRange(info->PT, 0, 4)) {
        g_Log(CQZLog::Error).Write("CheckOrder pInfo->PT: %d.", info->PT);
        return FALSE;
    }
    if (info->nQty <= 0) {
        g_Log(CQZLog::Error).Write("CheckOrder pInfo->nQty: %d.", info->nQty);
        return FALSE;
    }
    // With TT 2 the price is not looked at. For the other codes a negative price fails under any
    // PT, while a zero price passes with PT 1 to 4.
    if (info->TT != 2) {
        if (info->dPrice < 0) {
            g_Log(CQZLog::Error).Write("CheckOrder pInfo->dPrice1: %f.", info->dPrice);
            return FALSE;
        }
        // A zero price needs a price type other than 0.
        if (info->dPrice == 0 && info->PT == 0) {
            g_Log(CQZLog::Error).Write("CheckOrder pInfo->dPrice2: %f.", info->dPrice);
            return FALSE;
        }
    }
    if (FieldEmpty(info->szTradeID)) {
        g_Log(CQZLog::Error).Write("CheckOrder pInfo->szTradeID: %s.", (LPCSTR)FieldText(info->szTradeID));
        return FALSE;
    }
    // Reached only by an accepted order, so a refused one leaves a start line without this one.
    g_Log(CQZLog::Trace).Write("CheckOrder End.");
    return TRUE;
}

// This check and the next accept different nMarket values, so no structure passes both.
BOOL CheckQueryInfo(const QVP_IEXE_INFO* info) { return info->nMarket == 0 ? TRUE : FALSE; }

BOOL CheckFutureQueryInfo(const QVP_IEXE_INFO* info) { return info->nMarket == 1 ? TRUE : FALSE; }

// Differs from CheckOrder: TT 12 is refused, the stock ID needs a length of at least 4, PT stops
// at 3, a zero quantity passes, and neither date nor price is read.
BOOL CheckIOrderInfo(const QVP_IORDER_INFO* info) {
    if (!OneOf(info->TT, {0, 1, 2, 9})) return FALSE;
    if (FieldLength(info->szStockID) < 4) return FALSE;
    if (!OneOf(info->BS, {1, 2})) return FALSE;
    if (!InRange(info->OT, 0, 16)) return FALSE;
    if (!InRange(info->PT, 0, 3)) return FALSE;
    if (info->nQty < 0) return FALSE;
    if (FieldEmpty(info->szTradeID)) return FALSE;
    return TRUE;
}

BOOL CheckTFXIOrderInfo(const QVP_TFX_IORDER_INFO* info) {
    if (!IsFuturesKind(info->nKind)) return FALSE;
    if (info->nQty <= 0) return FALSE;
    return TRUE;
}

// Wider than CheckIOrderInfo in taking TT 12 and PT up to 5, but stricter on nQty, which must be
// above zero. The second quantity, nQty2, may be zero.
BOOL CheckOrderInfo2(const QVP_CHANGEORDER_INFO* info) {
    if (!OneOf(info->TT, {0, 1, 2, 9, 12})) return FALSE;
    if (FieldLength(info->szStockID) < 4) return FALSE;
    if (!OneOf(info->BS, {1, 2})) return FALSE;
    if (!InRange(info->OT, 0, 16)) return FALSE;
    if (!InRange(info->PT, 0, 5)) return FALSE;
    if (info->nQty <= 0) return FALSE;
    if (info->nQty2 < 0) return FALSE;
    if (FieldEmpty(info->szTradeID)) return FALSE;
    return TRUE;
}

// Any TT from 0 up passes, and no quantity is read.
BOOL CheckHKCancelInfo(const QVP_CANCEL_PREORDERDEL_INFO* info) {
    if (info->TT < 0) return FALSE;
    if (FieldLength(info->szStockID) < 4) return FALSE;
    if (!OneOf(info->BS, {1, 2})) return FALSE;
    return TRUE;
}

// OT must lie in 10 to 16, and PT is a list, so 1, 2 and 3 are refused. The order key szOrderKey3
// must be filled.
BOOL CheckHKOrderInfo(const QVP_CHANGEORDER_INFO* info) {
    if (info->TT < 0) return FALSE;
    if (!OneOf(info->BS, {1, 2})) return FALSE;
    if (!InRange(info->OT, 10, 16)) return FALSE;
    if (!OneOf(info->PT, {0, 4, 5})) return FALSE;
    if (info->nQty <= 0) return FALSE;
    if (info->nQty2 < 0) return FALSE;
    if (FieldEmpty(info->szOrderKey3)) return FALSE;
    if (FieldEmpty(info->szTradeID)) return FALSE;
    return TRUE;
}

// The same OT and PT limits as CheckHKOrderInfo, but it asks for a stock ID of any length instead
// of an order key.
BOOL CheckHKOrderInfo2(const QVP_NEWORDER_INFO* info) {
    if (info->TT < 0) return FALSE;
    if (FieldEmpty(info->szStockID)) return FALSE;
    if (!OneOf(info->BS, {1, 2})) return FALSE;
    if (!InRange(info->OT, 10, 16)) return FALSE;
    if (!OneOf(info->PT, {0, 4, 5})) return FALSE;
    if (info->nQty <= 0) return FALSE;
    if (FieldEmpty(info->szTradeID)) return FALSE;
    return TRUE;
}

// nQty2 may be zero, but nQty may not.
BOOL CheckTFXOrderInfo(const QVP_TFX_CHANGEORDER_INFO* info) {
    if (!IsFuturesKind(info->nKind)) return FALSE;
    if (info->nQty <= 0) return FALSE;
    if (info->nQty2 < 0) return FALSE;
    return TRUE;
}

BOOL CheckTFXOrderInfo2(const QVP_TFX_NEWORDER_INFO* info) {
    if (!IsFuturesKind(info->nKind)) return FALSE;
    if (info->nQty <= 0) return FALSE;
    return TRUE;
}

// The same limits as CheckIOrderInfo, without the test on the trade ID; a zero quantity passes
// here too.
BOOL CheckSAOrderInfo(const QVP_SAOrderSet_INFO* info) {
    if (!OneOf(info->TT, {0, 1, 2, 9})) return FALSE;
    if (FieldLength(info->szStockID) < 4) return FALSE;
    if (!OneOf(info->BS, {1, 2})) return FALSE;
    if (!InRange(info->OT, 0, 16)) return FALSE;
    if (!InRange(info->PT, 0, 3)) return FALSE;
    if (info->nQty < 0) return FALSE;
    return TRUE;
}
