// The request as a CA plug-in reaches it.
#pragma once

#include "ICAPlugin.h"

struct QVP_ACCOUNT_INFO;
struct QVP_NOTIFYPARAM;
struct ITSParam;
struct ITSParamArray;
struct ITSResult;
class CQVProxy2App;

namespace qvca {

// The operations of the request interface in slot order, up to the one a
// plug-in calls (GetCASignString). A plug-in sees the request only through
// this view, so it depends on the slot order alone.
struct RequestSlots : public IUnknown {
    virtual void STDMETHODCALLTYPE GetCmd(int* cmd, int* subCmd) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetAccountInfo(const QVP_ACCOUNT_INFO* acc) = 0;
    virtual HRESULT STDMETHODCALLTYPE Sign(ICAPlugin* plugin, const char* signerID, const char* signerKey, const char* typeID,
                         int block, const char* caKind, int mode) = 0;
    virtual HRESULT STDMETHODCALLTYPE Sign(ICAPlugin* plugin, const char* signerID, const char* signerKey, const char* typeID,
                         const char* caKind, int mode) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetParam(ITSParam* param) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetParamArray(ITSParamArray* array) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetUseCache(int useCache) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetExecDelayTime(int delay) = 0;
    virtual HRESULT STDMETHODCALLTYPE Call(const QVP_NOTIFYPARAM* target) = 0;
    virtual HRESULT STDMETHODCALLTYPE Cancel() = 0;
    virtual HRESULT STDMETHODCALLTYPE CallNoWait() = 0;
    virtual BOOL STDMETHODCALLTYPE IsCalling() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetData() = 0;
    virtual BOOL STDMETHODCALLTYPE GetResult(ITSResult** out) = 0;
    virtual int STDMETHODCALLTYPE GetAccountCount() = 0;
    virtual BOOL STDMETHODCALLTYPE GetAccountInfo(QVP_ACCOUNT_INFO* out, int index) = 0;
    virtual BOOL STDMETHODCALLTYPE GetParam(ITSParam** out) = 0;
    virtual BOOL STDMETHODCALLTYPE GetParamArray(ITSParamArray** out) = 0;
    virtual void STDMETHODCALLTYPE SetCASignString(const char* text) = 0;
    virtual const char* STDMETHODCALLTYPE GetSignErrMsg() = 0;
    virtual int STDMETHODCALLTYPE GetSignErrCode() = 0;
    virtual BOOL STDMETHODCALLTYPE GetCASignString(char** out) = 0;
};

inline RequestSlots* Slots(ITSRequest* request) { return reinterpret_cast<RequestSlots*>(request); }
inline ITSRequest* AsRequest(RequestSlots* slots) { return reinterpret_cast<ITSRequest*>(slots); }

}  // namespace qvca
