// Do-nothing implementations of the request and trading-system interfaces
// that test fakes derive from, overriding only the calls they act on. Every
// other call refuses: E_NOTIMPL, FALSE, 0 or an empty text.
#pragma once

#include "ITSObject.h"
#include "ITSRequest.h"

namespace qvhost {

// The whole request interface; IUnknown is the fake's own.
class StubRequest : public ITSRequest {
public:
    // Neither int is written, so a caller sees whatever it put there beforehand.
    void STDMETHODCALLTYPE GetCmd(int*, int*) override {}
    HRESULT STDMETHODCALLTYPE SetAccountInfo(const QVP_ACCOUNT_INFO*) override { return E_NOTIMPL; }
    // The two Sign forms differ in the int after the fourth string. A fake that overrides just one
    // hides the other for calls made through the fake's own type; calls through ITSRequest still
    // reach both.
    HRESULT STDMETHODCALLTYPE Sign(ICAPlugin*, const char*, const char*, const char*, int, const char*,
                                   int) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Sign(ICAPlugin*, const char*, const char*, const char*, const char*, int) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetParam(ITSParam*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetParamArray(ITSParamArray*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetUseCache(int) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetExecDelayTime(int) override { return E_NOTIMPL; }
    // The notification parameter is ignored: nothing is posted to its window. Code that waits for
    // a completion must look at the returned failure first, or it waits until its own timeout.
    HRESULT STDMETHODCALLTYPE Call(const QVP_NOTIFYPARAM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Cancel() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CallNoWait() override { return E_NOTIMPL; }
    // Constant FALSE lets a loop that waits for the call to end finish at once.
    BOOL STDMETHODCALLTYPE IsCalling() override { return FALSE; }
    HRESULT STDMETHODCALLTYPE GetData() override { return E_NOTIMPL; }
    // The out pointer is left as it was, not set to null. Callers need to test the return value or
    // start from a null pointer, and the same holds for GetParam, GetParamArray and
    // GetCASignString here.
    BOOL STDMETHODCALLTYPE GetResult(ITSResult**) override { return FALSE; }
    // Zero agrees with GetAccountInfo refusing every index. A fake that reports accounts has to
    // override both.
    int STDMETHODCALLTYPE GetAccountCount() override { return 0; }
    BOOL STDMETHODCALLTYPE GetAccountInfo(QVP_ACCOUNT_INFO*, int) override { return FALSE; }
    BOOL STDMETHODCALLTYPE GetParam(ITSParam**) override { return FALSE; }
    BOOL STDMETHODCALLTYPE GetParamArray(ITSParamArray**) override { return FALSE; }
    void STDMETHODCALLTYPE SetCASignString(const char*) override {}
    // A string literal, never null, so it can be formatted directly and must not be freed.
    const char* STDMETHODCALLTYPE GetSignErrMsg() override { return ""; }
    int STDMETHODCALLTYPE GetSignErrCode() override { return 0; }
    BOOL STDMETHODCALLTYPE GetCASignString(char**) override { return FALSE; }
    HRESULT STDMETHODCALLTYPE SetAccountInfoX(int, const QVP_ACCOUNT_INFO*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetParamArrayX(int, ITSParamArray*) override { return E_NOTIMPL; }
    int STDMETHODCALLTYPE GetOrderBlockCount() override { return 0; }
    // Unlike GetAccountInfo, this returns an HRESULT. E_NOTIMPL is nonzero, so testing it as a
    // BOOL would read the refusal as success; use SUCCEEDED or FAILED.
    HRESULT STDMETHODCALLTYPE GetAccountInfoX(int, QVP_ACCOUNT_INFO*) override { return E_NOTIMPL; }
    void STDMETHODCALLTYPE Reset() override {}
    BOOL STDMETHODCALLTYPE Init(CQVProxy2App*, const char*, int, int) override { return FALSE; }
    BOOL STDMETHODCALLTYPE BuildResult(const CString&) override { return FALSE; }
    BOOL STDMETHODCALLTYPE BuildCASignString(int) override { return FALSE; }
};

// A trading system that is never released (its references count 1).
class StubTSObject : public ITSObject {
public:
    // Refuses every interface, IUnknown included, and clears the out pointer as COM requires on
    // failure. A fake that is to be queried overrides this.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppv) override {
        if (ppv) *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // The count is constant and nothing deletes the object, so whoever created it owns its
    // lifetime. A fake can live on the stack or as a fixture member, provided it outlasts each
    // pointer handed out; a missing or extra Release goes unnoticed.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    // Unlike QueryInterface, this leaves the out pointer untouched on refusal; the other two
    // factory calls below do the same.
    HRESULT STDMETHODCALLTYPE NewRequest(int, int, ITSRequest**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE NewRequestX(int, int, const char*, ITSRequest**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetConfig(ITSConfig**) override { return E_NOTIMPL; }
    BOOL STDMETHODCALLTYPE SetState(LONG) override { return FALSE; }
    // The LONG is not written, and SetState keeps nothing, so a fake that needs a state overrides
    // the pair.
    BOOL STDMETHODCALLTYPE GetState(LONG*) override { return FALSE; }
    BOOL STDMETHODCALLTYPE SetLoginInfo(LoginInfo*) override { return FALSE; }
    BOOL STDMETHODCALLTYPE GetLoginInfo(LoginInfo*) override { return FALSE; }
    BOOL STDMETHODCALLTYPE ClearAccount() override { return FALSE; }
    BOOL STDMETHODCALLTYPE AddAccount(AccInfo*) override { return FALSE; }
    BOOL STDMETHODCALLTYPE AddAccount2(AccInfo*) override { return FALSE; }
    int STDMETHODCALLTYPE GetAccountCount() override { return 0; }
    BOOL STDMETHODCALLTYPE GetAccount(LONG, AccInfo*) override { return FALSE; }
    BOOL STDMETHODCALLTYPE SetCAInfo(CAInfo*) override { return FALSE; }
    // The keyed and unkeyed lookups are separate virtuals; overriding one does not redirect the
    // other.
    BOOL STDMETHODCALLTYPE GetCAInfo(int, CAInfo*, const char*) override { return FALSE; }
    BOOL STDMETHODCALLTYPE GetCAInfo(int, CAInfo*) override { return FALSE; }
    void STDMETHODCALLTYPE SetServiceType(int) override {}
    // The CString arguments keep the caller's text, so FALSE is the sole sign that no quota was
    // given.
    BOOL STDMETHODCALLTYPE GetSingleStockQuota(CString&, CString&, CString&) override { return FALSE; }
    BOOL STDMETHODCALLTYPE GetSingleStockWarn(CString&, CString&) override { return FALSE; }
};

}  // namespace qvhost
