// One trading system for the host: creates requests, hands out the
// configuration and passes state, login, account and CA operations through
// to the trading-object library with the trading system's ID.
#pragma once


#include "ITSConfig.h"
#include "ITSRequest.h"
#include "QVObjRecords.h"
#include "QVPlatform.h"

// The pass-through operations give FALSE (0 for GetAccountCount) when the
// trading-object library fails, logging the failure, and after QVPFini.
struct ITSObject : public IUnknown {
    // A plain request (Cmd 1 to 5) with one reference for the caller.
    virtual HRESULT STDMETHODCALLTYPE NewRequest(int cmd, int subCmd, ITSRequest** out) = 0;
    // A cross-market request (Cmd 6) for the service named by api.
    virtual HRESULT STDMETHODCALLTYPE NewRequestX(int cmd, int subCmd, const char* api, ITSRequest** out) = 0;
    // E_FAIL until the trading system has started; the same object each time.
    virtual HRESULT STDMETHODCALLTYPE GetConfig(ITSConfig** out) = 0;
    virtual BOOL STDMETHODCALLTYPE SetState(LONG state) = 0;
    virtual BOOL STDMETHODCALLTYPE GetState(LONG* state) = 0;
    virtual BOOL STDMETHODCALLTYPE SetLoginInfo(LoginInfo* info) = 0;
    virtual BOOL STDMETHODCALLTYPE GetLoginInfo(LoginInfo* info) = 0;
    virtual BOOL STDMETHODCALLTYPE ClearAccount() = 0;
    virtual BOOL STDMETHODCALLTYPE AddAccount(AccInfo* account) = 0;
    virtual BOOL STDMETHODCALLTYPE AddAccount2(AccInfo* account) = 0;
    virtual int STDMETHODCALLTYPE GetAccountCount() = 0;
    virtual BOOL STDMETHODCALLTYPE GetAccount(LONG index, AccInfo* account) = 0;
    virtual BOOL STDMETHODCALLTYPE SetCAInfo(CAInfo* ca) = 0;
#ifndef QVP_MS_SLOT_ORDER
    virtual BOOL STDMETHODCALLTYPE GetCAInfo(int type, CAInfo* ca, const char* key) = 0;
    virtual BOOL STDMETHODCALLTYPE GetCAInfo(int type, CAInfo* ca) = 0;
#else
    // The slots a host of Microsoft's compiler gives the two declarations above.
    virtual BOOL STDMETHODCALLTYPE GetCAInfo(int type, CAInfo* ca) = 0;
    virtual BOOL STDMETHODCALLTYPE GetCAInfo(int type, CAInfo* ca, const char* key) = 0;
#endif
    // 1 stock, 2 futures, 4 options, 0x10 foreign stock; read by the first GetConfig.
    virtual void STDMETHODCALLTYPE SetServiceType(int mask) = 0;
    virtual BOOL STDMETHODCALLTYPE GetSingleStockQuota(CString& text1, CString& text2, CString& text3) = 0;
    virtual BOOL STDMETHODCALLTYPE GetSingleStockWarn(CString& text1, CString& text2) = 0;
};
QV_DEFINE_IID(ITSObject, "4d4b287a-33d3-4df0-8b64-36aa77d9ffc3");
