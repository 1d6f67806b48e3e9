// The host's side of the trade-date, CA check, account page and public-offering
// services: the records the host hands in, the records the typed results hand
// out, the typed result interfaces and the exports.
//
// Host records are read in place during the call and never kept. Result
// records belong to the typed result object and stay valid until its last
// reference is released.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ITSObject.h"
#include "ITSRequest.h"
#include "ITSResult.h"
#include "QVObjRecords.h"
#include "QVPAccountIIDs.h"
#include "QVPAccountRecords.h"
#include "QVPExport.h"
#include "QVPlatform.h"

#pragma pack(push, 8)

// ---- Host records -----------------------------------------------------------

// Trade dates: only the first 4 bytes are read.
struct QVP_TDATE_Param {
    int nArg;
};
static_assert(sizeof(QVP_TDATE_Param) == 4);
static_assert(offsetof(QVP_TDATE_Param, nArg) == 0);

// CA sign check: a text within 256 bytes, then an open text read up to its NUL.
struct QVP_CASIGNCHECK {
    char szArg0[256];
    char szArg1[];  // open text, read up to its NUL
};
static_assert(offsetof(QVP_CASIGNCHECK, szArg0) == 0);
static_assert(offsetof(QVP_CASIGNCHECK, szArg1) == 256);

// CA status check: 260 bytes read.
struct QVP_CASTATUSCHECK {
    char szArg0[256];
    int nArg1;
};
static_assert(sizeof(QVP_CASTATUSCHECK) == 260);
static_assert(offsetof(QVP_CASTATUSCHECK, szArg0) == 0);
static_assert(offsetof(QVP_CASTATUSCHECK, nArg1) == 256);

// Account pages: one character selects the page.
struct QVP_AccountStatusHtm_INFO {
    char cArg;
};
struct QVP_QueryAccountHtm_INFO {
    char cArg;
};
static_assert(sizeof(QVP_AccountStatusHtm_INFO) == 1);
static_assert(sizeof(QVP_QueryAccountHtm_INFO) == 1);
static_assert(offsetof(QVP_AccountStatusHtm_INFO, cArg) == 0);
static_assert(offsetof(QVP_QueryAccountHtm_INFO, cArg) == 0);

// Subscription query (may be NULL): bytes 4 to 11 are read.
struct QVP_PURCHASEQUERY_PARAM {
    BYTE reserved[4];
    int nArg1;
    int nArg2;
};
static_assert(sizeof(QVP_PURCHASEQUERY_PARAM) == 12);
static_assert(offsetof(QVP_PURCHASEQUERY_PARAM, nArg1) == 4);
static_assert(offsetof(QVP_PURCHASEQUERY_PARAM, nArg2) == 8);

// Subscription cancellation: the last text is open, read up to its NUL.
struct QVP_PURCHASECANCEL_PARAM {
    char szArg0[32];
    int nArg1;
    char szArg2[];  // open text, read up to its NUL
};
static_assert(offsetof(QVP_PURCHASECANCEL_PARAM, szArg0) == 0);
static_assert(offsetof(QVP_PURCHASECANCEL_PARAM, nArg1) == 32);
static_assert(offsetof(QVP_PURCHASECANCEL_PARAM, szArg2) == 36);

// Subscription placing: 40 bytes read.
struct QVP_PURCHASEORDER_PARAM {
    int nArg0;
    char szArg1[32];
    int nArg2;
};
static_assert(sizeof(QVP_PURCHASEORDER_PARAM) == 40);
static_assert(offsetof(QVP_PURCHASEORDER_PARAM, nArg0) == 0);
static_assert(offsetof(QVP_PURCHASEORDER_PARAM, szArg1) == 4);
static_assert(offsetof(QVP_PURCHASEORDER_PARAM, nArg2) == 36);

// ---- Result records ---------------------------------------------------------

// QVP_TDATE_REC, one trading service's trade dates, is shared with the login
// result (QVPAccountRecords.h).

// One trade group of the local exchange group.
struct QVP_TRADEDATE_REC {
    int nTradeDate;      // yyyymmdd
    BYTE reserved1[4];
    int64_t tTimeNext;   // seconds since 1970-01-01 00:00:00 UTC
    int nKind;           // 1 trade group "S", 2 trade group "F"
    BYTE reserved2[4];
};
static_assert(sizeof(QVP_TRADEDATE_REC) == 24);
static_assert(offsetof(QVP_TRADEDATE_REC, nTradeDate) == 0);
static_assert(offsetof(QVP_TRADEDATE_REC, reserved1) == 4);
static_assert(offsetof(QVP_TRADEDATE_REC, tTimeNext) == 8);
static_assert(offsetof(QVP_TRADEDATE_REC, nKind) == 16);
static_assert(offsetof(QVP_TRADEDATE_REC, reserved2) == 20);

// An account page: the text belongs to the result object. Holds a pointer,
// so its layout is the x86-64 one: 8 bytes.
struct QVP_HTM_REC {
    const char* pszHtm;  // NULL when the answer held no page
};
static_assert(offsetof(QVP_HTM_REC, pszHtm) == 0);
#if defined(_WIN32) && !defined(_WIN64)
// The 32-bit DLL's layout: 4 bytes.
static_assert(sizeof(QVP_HTM_REC) == 4);
#else
static_assert(sizeof(QVP_HTM_REC) == 8);
#endif

// One offering open for subscription.
struct QVP_PURCHASELIST_REC {
    char szStockID[20];  // with ".TW" or ".TE" appended when it fits
    char szF1[20];
    BYTE reserved1[29];
    char cMarket;
    BYTE reserved2[2];
    double dF3;
    double dF4;
    int nF5;
    int nF6;
    int nF7;
    int anF8[6];         // F8 to F13
    BYTE reserved3[4];
    char szF14[32];
    int nF15;
    BYTE reserved4[4];
};
static_assert(sizeof(QVP_PURCHASELIST_REC) == 168);
static_assert(offsetof(QVP_PURCHASELIST_REC, szStockID) == 0);
static_assert(offsetof(QVP_PURCHASELIST_REC, szF1) == 20);
static_assert(offsetof(QVP_PURCHASELIST_REC, reserved1) == 40);
static_assert(offsetof(QVP_PURCHASELIST_REC, cMarket) == 69);
static_assert(offsetof(QVP_PURCHASELIST_REC, reserved2) == 70);
static_assert(offsetof(QVP_PURCHASELIST_REC, dF3) == 72);
static_assert(offsetof(QVP_PURCHASELIST_REC, dF4) == 80);
static_assert(offsetof(QVP_PURCHASELIST_REC, nF5) == 88);
static_assert(offsetof(QVP_PURCHASELIST_REC, nF6) == 92);
static_assert(offsetof(QVP_PURCHASELIST_REC, nF7) == 96);
static_assert(offsetof(QVP_PURCHASELIST_REC, anF8) == 100);
static_assert(offsetof(QVP_PURCHASELIST_REC, reserved3) == 124);
static_assert(offsetof(QVP_PURCHASELIST_REC, szF14) == 128);
static_assert(offsetof(QVP_PURCHASELIST_REC, nF15) == 160);
static_assert(offsetof(QVP_PURCHASELIST_REC, reserved4) == 164);

// One of the user's subscriptions. F21 is not read.
struct QVP_PURCHASEQUERY_REC {
    char szF0[20];
    char szF1[49];
    char szF2[256];
    BYTE reserved1[3];
    double dF10;
    double dF11;
    int nF12;
    int nF13;
    int nF14;
    int nF3;
    char szF4[32];
    int anF15[6];        // F15 to F20
    BYTE reserved2[4];
    char szF5[256];
    char szF6[256];
    char szF7[256];
    char szF22[32];
    int nF23;
    BYTE bF8;            // 1 when F8 begins with "Y"
    BYTE bF9;            // 1 when F9 begins with "Y"
    BYTE reserved3[6];
};
static_assert(sizeof(QVP_PURCHASEQUERY_REC) == 1232);
static_assert(offsetof(QVP_PURCHASEQUERY_REC, szF0) == 0);
static_assert(offsetof(QVP_PURCHASEQUERY_REC, szF1) == 20);
static_assert(offsetof(QVP_PURCHASEQUERY_REC, szF2) == 69);
static_assert(offsetof(QVP_PURCHASEQUERY_REC, reserved1) == 325);
static_assert(offsetof(QVP_PURCHASEQUERY_REC, dF10) == 328);
static_assert(offsetof(QVP_PURCHASEQUERY_REC, dF11) == 336);
static_assert(offsetof(QVP_PURCHASEQUERY_REC, nF12) == 344);
static_assert(offsetof(QVP_PURCHASEQUERY_REC, nF13) == 348);
static_assert(offsetof(QVP_PURCHASEQUERY_REC, nF14) == 352);
static_assert(offsetof(QVP_PURCHASEQUERY_REC, nF3) == 356);
static_assert(offsetof(QVP_PURCHASEQUERY_REC, szF4) == 360);
static_assert(offsetof(QVP_PURCHASEQUERY_REC, anF15) == 392);
static_assert(offsetof(QVP_PURCHASEQUERY_REC, reserved2) == 416);
static_assert(offsetof(QVP_PURCHASEQUERY_REC, szF5) == 420);
static_assert(offsetof(QVP_PURCHASEQUERY_REC, szF6) == 676);
static_assert(offsetof(QVP_PURCHASEQUERY_REC, szF7) == 932);
static_assert(offsetof(QVP_PURCHASEQUERY_REC, szF22) == 1188);
static_assert(offsetof(QVP_PURCHASEQUERY_REC, nF23) == 1220);
static_assert(offsetof(QVP_PURCHASEQUERY_REC, bF8) == 1224);
static_assert(offsetof(QVP_PURCHASEQUERY_REC, bF9) == 1225);
static_assert(offsetof(QVP_PURCHASEQUERY_REC, reserved3) == 1226);

#pragma pack(pop)

// ---- Typed result interfaces ------------------------------------------------

// Trade dates by service and by trade group. Walk a map from its start
// position with the next-call until the position is NULL; keys are 16-bit
// values widened without sign.
struct ITSResultTDate : public IUnknown {
    virtual int64_t STDMETHODCALLTYPE GetServerTime() = 0;
    virtual POSITION STDMETHODCALLTYPE GetTDateStartPosition() = 0;
    virtual QVP_TDATE_REC* STDMETHODCALLTYPE GetNextTDate(POSITION& position, int* key) = 0;
    virtual POSITION STDMETHODCALLTYPE GetTradeDateStartPosition() = 0;
    virtual QVP_TRADEDATE_REC* STDMETHODCALLTYPE GetNextTradeDate(POSITION& position, int* key) = 0;
};
QV_DEFINE_IID(ITSResultTDate, QVP_IID_ITSResultTDate);

struct ITSResultCASignCheck : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCode() = 0;
    virtual const char* STDMETHODCALLTYPE GetMsg() = 0;
};
QV_DEFINE_IID(ITSResultCASignCheck, QVP_IID_ITSResultCASignCheck);

struct ITSResultCAStatusCheck : public IUnknown {
    // NULL for a type the answer did not describe.
    virtual CAInfo* STDMETHODCALLTYPE GetCAInfo(int type) = 0;
};
QV_DEFINE_IID(ITSResultCAStatusCheck, QVP_IID_ITSResultCAStatusCheck);

struct ITSResultAccountStatusHtm : public IUnknown {
    virtual QVP_HTM_REC* STDMETHODCALLTYPE GetHtm() = 0;
};
QV_DEFINE_IID(ITSResultAccountStatusHtm, QVP_IID_ITSResultAccountStatusHtm);

struct ITSResultQueryAccountHtm : public IUnknown {
    virtual QVP_HTM_REC* STDMETHODCALLTYPE GetHtm() = 0;
};
QV_DEFINE_IID(ITSResultQueryAccountHtm, QVP_IID_ITSResultQueryAccountHtm);

// The four subscription results: a count and a record by index (NULL when
// the index is negative or not below the count). Cancellation and placing
// hand out one-byte records holding 0, one per answer record.
struct ITSResultPurchaseQuery : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_PURCHASEQUERY_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultPurchaseQuery, QVP_IID_ITSResultPurchaseQuery);

struct ITSResultPurchaseCancel : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual BYTE* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultPurchaseCancel, QVP_IID_ITSResultPurchaseCancel);

struct ITSResultPurchaseOrder : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual BYTE* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultPurchaseOrder, QVP_IID_ITSResultPurchaseOrder);

struct ITSResultPurchaseList : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_PURCHASELIST_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultPurchaseList, QVP_IID_ITSResultPurchaseList);

// ---- Exports ----------------------------------------------------------------
// 1 with a new object holding one reference for the caller, or 0 with the out
// pointer's target untouched.

QVP_EXPORT int QVPRequest_TDate(ITSObject* ts, ITSRequest** out, QVP_TDATE_Param* info);
QVP_EXPORT int QVPResult_TDate(ITSResult* result, ITSResultTDate** out);

QVP_EXPORT int QVPRequest_CASignCheck(ITSObject* ts, ITSRequest** out, QVP_CASIGNCHECK* info);
QVP_EXPORT int QVPRequest_CAStatusCheck(ITSObject* ts, ITSRequest** out, QVP_CASTATUSCHECK* info);
QVP_EXPORT int QVPResult_CASignCheck(ITSResult* result, ITSResultCASignCheck** out);
QVP_EXPORT int QVPResult_CAStatusCheck(ITSResult* result, ITSResultCAStatusCheck** out);

QVP_EXPORT int QVPRequest_AccountStatusHtm(ITSObject* ts, ITSRequest** out, QVP_AccountStatusHtm_INFO* info);
QVP_EXPORT int QVPRequest_QueryAccountHtm(ITSObject* ts, ITSRequest** out, QVP_QueryAccountHtm_INFO* info);
QVP_EXPORT int QVPResult_AccountStatusHtm(ITSResult* result, ITSResultAccountStatusHtm** out);
QVP_EXPORT int QVPResult_QueryAccountHtm(ITSResult* result, ITSResultQueryAccountHtm** out);

// The query's record may be NULL: both parameters are then empty texts.
QVP_EXPORT int QVPRequest_PurchaseQuery(ITSObject* ts, ITSRequest** out, QVP_PURCHASEQUERY_PARAM* info);
QVP_EXPORT int QVPRequest_PurchaseCancel(ITSObject* ts, ITSRequest** out, QVP_PURCHASECANCEL_PARAM* info);
QVP_EXPORT int QVPRequest_PurchaseOrder(ITSObject* ts, ITSRequest** out, QVP_PURCHASEORDER_PARAM* info);
QVP_EXPORT int QVPRequest_PurchaseList(ITSObject* ts, ITSRequest** out);
QVP_EXPORT int QVPResult_PurchaseQuery(ITSResult* result, ITSResultPurchaseQuery** out);
QVP_EXPORT int QVPResult_PurchaseCancel(ITSResult* result, ITSResultPurchaseCancel** out);
QVP_EXPORT int QVPResult_PurchaseOrder(ITSResult* result, ITSResultPurchaseOrder** out);
QVP_EXPORT int QVPResult_PurchaseList(ITSResult* result, ITSResultPurchaseList** out);
