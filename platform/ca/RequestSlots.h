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
    virtual void GetCmd(int* cmd, int* subCmd) = 0;
    virtual HRESULT SetAccountInfo(const QVP_ACCOUNT_INFO* acc) = 0;
    virtual HRESULT Sign(ICAPlugin* plugin, const char* signerID, const char* signerKey, const char* typeID,
                         int block, const char* caKind, int mode) = 0;
    virtual HRESULT Sign(ICAPlugin* plugin, const char* signerID, const char* signerKey, const char* typeID,
                         const char* caKind, int mode) = 0;
    virtual HRESULT SetParam(ITSParam* param) = 0;
    virtual HRESULT SetParamArray(ITSParamArray* array) = 0;
    virtual HRESULT SetUseCache(int useCache) = 0;
    virtual HRESULT SetExecDelayTime(int delay) = 0;
    virtual HRESULT Call(const QVP_NOTIFYPARAM* target) = 0;
    virtual HRESULT Cancel() = 0;
    virtual HRESULT CallNoWait() = 0;
    virtual BOOL IsCalling() = 0;
    virtual HRESULT GetData() = 0;
    virtual BOOL GetResult(ITSResult** out) = 0;
    virtual int GetAccountCount() = 0;
    virtual BOOL GetAccountInfo(QVP_ACCOUNT_INFO* out, int index) = 0;
    virtual BOOL GetParam(ITSParam** out) = 0;
    virtual BOOL GetParamArray(ITSParamArray** out) = 0;
    virtual void SetCASignString(const char* text) = 0;
    virtual const char* GetSignErrMsg() = 0;
    virtual int GetSignErrCode() = 0;
    virtual BOOL GetCASignString(char** out) = 0;
};

inline RequestSlots* Slots(ITSRequest* request) { return reinterpret_cast<RequestSlots*>(request); }
inline ITSRequest* AsRequest(RequestSlots* slots) { return reinterpret_cast<ITSRequest*>(slots); }

}  // namespace qvca
