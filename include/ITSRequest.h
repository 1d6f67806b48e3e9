// The request interface: one request to one trading system, filled by a
// service export or the host and sent with Call, CallNoWait or GetData. Shared
// by the plain and the cross-market request.
//
// The host calls a request on the thread that called QVPInit; the completion
// of Call runs there too, inside the host's message loop.
#pragma once


#include "ICAPlugin.h"
#include "ITSParam.h"
#include "ITSResult.h"
#include "QVPAccountInfo.h"
#include "QVPCore.h"
#include "QVPlatform.h"

class CQVProxy2App;

struct ITSRequest : public IUnknown {
    // A null address is skipped.
    virtual void STDMETHODCALLTYPE GetCmd(int* cmd, int* subCmd) = 0;
    // Appends a copy of the record.
    virtual HRESULT STDMETHODCALLTYPE SetAccountInfo(const QVP_ACCOUNT_INFO* acc) = 0;
#ifndef QVP_MS_SLOT_ORDER
    // Signs one order block (cross-market requests; 0 and nothing done on a plain one).
    virtual HRESULT STDMETHODCALLTYPE Sign(ICAPlugin* plugin, const char* signerID, const char* signerKey,
                                           const char* typeID, int block, const char* caKind, int mode) = 0;
    // Signs the request. mode 0 signs the text set with SetCASignString (or
    // the default one); other modes compute it from the parameters first.
    virtual HRESULT STDMETHODCALLTYPE Sign(ICAPlugin* plugin, const char* signerID, const char* signerKey,
                                           const char* typeID, const char* caKind, int mode) = 0;
#else
    // The slots a host of Microsoft's compiler gives the two declarations above.
    virtual HRESULT STDMETHODCALLTYPE Sign(ICAPlugin* plugin, const char* signerID, const char* signerKey,
                                           const char* typeID, const char* caKind, int mode) = 0;
    virtual HRESULT STDMETHODCALLTYPE Sign(ICAPlugin* plugin, const char* signerID, const char* signerKey,
                                           const char* typeID, int block, const char* caKind, int mode) = 0;
#endif
    // Keeps one reference of the list (or array); the one held before is released.
    virtual HRESULT STDMETHODCALLTYPE SetParam(ITSParam* param) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetParamArray(ITSParamArray* array) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetUseCache(int useCache) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetExecDelayTime(int delay) = 0;
    // Sends without waiting; the completion builds the result and then sends
    // target's message (wParam this request) or, with no window, sets the
    // event whose handle is target's lParam.
    virtual HRESULT STDMETHODCALLTYPE Call(const QVP_NOTIFYPARAM* target) = 0;
    virtual HRESULT STDMETHODCALLTYPE Cancel() = 0;
    // Sends with no answer expected.
    virtual HRESULT STDMETHODCALLTYPE CallNoWait() = 0;
    // May be asked on any thread. It gives 0 after a completion only once the
    // result is held, so a thread that sees 0 finds the result with GetResult
    // (while the host starts no new Call, GetData or Cancel meanwhile).
    virtual BOOL STDMETHODCALLTYPE IsCalling() = 0;
    // Sends and waits for the answer.
    virtual HRESULT STDMETHODCALLTYPE GetData() = 0;
    // Getters handing out an interface add one reference for the caller.
    virtual BOOL STDMETHODCALLTYPE GetResult(ITSResult** out) = 0;
    virtual int STDMETHODCALLTYPE GetAccountCount() = 0;
    virtual BOOL STDMETHODCALLTYPE GetAccountInfo(QVP_ACCOUNT_INFO* out, int index) = 0;
    virtual BOOL STDMETHODCALLTYPE GetParam(ITSParam** out) = 0;
    virtual BOOL STDMETHODCALLTYPE GetParamArray(ITSParamArray** out) = 0;
    virtual void STDMETHODCALLTYPE SetCASignString(const char* text) = 0;
    // Texts belong to the request.
    virtual const char* STDMETHODCALLTYPE GetSignErrMsg() = 0;
    virtual int STDMETHODCALLTYPE GetSignErrCode() = 0;
    // Hands out a new[] text that the receiver frees with delete[].
    virtual BOOL STDMETHODCALLTYPE GetCASignString(char** out) = 0;
    // Order blocks (cross-market requests; 0 and nothing done on a plain one).
    virtual HRESULT STDMETHODCALLTYPE SetAccountInfoX(int block, const QVP_ACCOUNT_INFO* acc) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetParamArrayX(int block, ITSParamArray* array) = 0;
    virtual int STDMETHODCALLTYPE GetOrderBlockCount() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAccountInfoX(int block, QVP_ACCOUNT_INFO* out) = 0;
    // Releases lists, result and account records, cancelling a pending call.
    virtual void STDMETHODCALLTYPE Reset() = 0;
    // Used by the library itself.
    virtual BOOL STDMETHODCALLTYPE Init(CQVProxy2App* app, const char* tsID, int cmd, int subCmd) = 0;
    virtual BOOL STDMETHODCALLTYPE BuildResult(const CString& answer) = 0;
    virtual BOOL STDMETHODCALLTYPE BuildCASignString(int mode) = 0;
};
QV_DEFINE_IID(ITSRequest, "9d589788-770d-4231-9e4d-5c9370696ee7");
