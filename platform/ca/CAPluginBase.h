// Shared by the CA plug-ins: reference counting, the entry point's export
// attribute, the request slot they read, and new[] text copies.
#pragma once

#include <atomic>
#include <cstring>
#include <new>

#include "ICAPlugin.h"

#define QV_CA_EXPORT extern "C" __attribute__((visibility("default")))

struct QVP_ACCOUNT_INFO;
struct QVP_NOTIFYPARAM;
struct ITSParam;
struct ITSParamArray;
struct ITSResult;
class CQVProxy2App;

// The request interface as far as a plug-in relies on it: its operations in
// slot order; a plug-in only ever calls GetCASignString.
struct ITSRequest : public IUnknown {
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

namespace qvca {

// A new[] copy that the receiver frees with delete[].
inline char* NewText(const char* s) {
    size_t n = strlen(s);
    char* p = new (std::nothrow) char[n + 1];
    if (p) memcpy(p, s, n + 1);
    return p;
}

// IUnknown without an IID of its own: QueryInterface answers IUnknown only.
// Objects start with one reference, the one GetCAPlugin hands out.
template <class Derived>
class PluginBase : public ICAPlugin {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv) return E_POINTER;
        *ppv = nullptr;
        if (riid != QV_IIDOF(IUnknown)) return E_NOINTERFACE;
        AddRef();
        *ppv = static_cast<IUnknown*>(this);
        return S_OK;
    }
    ULONG AddRef() override { return ++m_ref; }
    ULONG Release() override {
        ULONG n = --m_ref;
        if (n == 0) delete static_cast<Derived*>(this);
        return n;
    }

protected:
    PluginBase() = default;
    ~PluginBase() = default;

private:
    std::atomic<ULONG> m_ref{1};
};

}  // namespace qvca
