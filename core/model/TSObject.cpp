/*
 * Starts one trading system through the trading-object library and then serves as the host's
 * handle to it. CreateTSObjectFor creates the object and calls Init, which ends ready at once,
 * fails, or stays pending. A pending start lives on its own reference and a non-zero cookie until
 * OnQVNotify completes it or AbandonCall gives it up; either one gives that reference back. Both
 * ready paths run UpdateConfig, whose texts GetConfig parses on first use and caches. Most other
 * methods check their arguments and forward the call under m_strTSID.
 */
#include "core/model/TSObject.h"

#include "core/frame/Log.h"
#include "core/frame/QVProxy2App.h"
#include "core/frame/RequestCookie.h"
#include "core/frame/TSObjectSeam.h"
#include "core/model/CommandNames.h"
#include "core/model/PendingCalls.h"
#include "core/model/TSConfig.h"
#include "core/model/TSRequest.h"
#include "core/model/TSRequestX.h"
#include "platform/qvobj/QVObj.h"

// The cookie is copied first because ClearInitRequest zeroes the member and UnTrackQVRequest still
// needs the number. Nothing happens unless a start is pending, so a finished start's reference is
// not given back again. Release comes last, as it may destroy the object.
void CTSObject::AbandonCall() {
    DWORD cookie = m_dwCookie.load(std::memory_order_acquire);
    if (cookie == 0 || IsInitialised()) return;
    ClearInitRequest();
    if (m_pApp) m_pApp->UnTrackQVRequest(cookie);
    Release();
}

CTSObject::CTSObject()
    : m_pApp(nullptr),
      m_bInit(FALSE),
      m_nServiceMask(0),
      m_pConfig(nullptr),
      m_notify{},
      m_dwCookie(0) {}

// Leaves the pending list first so that the list holds no pointer to a dying object. A config the
// host still holds lives on through the host's own reference.
void CTSObject::FinalRelease() {
    RemovePendingCall(this);
    ClearInitRequest();
    if (m_pConfig) {
        m_pConfig->Release();
        m_pConfig = nullptr;
    }
}

CCQVApp* CTSObject::QVApp() const { return m_pApp ? m_pApp->GetQVApp() : nullptr; }

// The line is used as a format and must hold exactly one %s, for the result's text. Success codes
// other than S_OK pass as well: S_FALSE is 1, while E_FAIL is negative as a signed number.
BOOL CTSObject::Passed(HRESULT hr, const char* line) {
    if (hr >= 0) return TRUE;
    g_Log(CQZLog::Error).Write(line, HResultText(hr));
    return FALSE;
}

// ---- start ----

BOOL CTSObject::Init(CQVProxy2App* app, const char* tsID, QVP_NOTIFYPARAM* target) {
    if (IsInitialised()) return TRUE;
    if (!app || !tsID) return FALSE;
    CCQVApp* qv = app->GetQVApp();
    if (!qv) return FALSE;
    try {
        m_pApp = app;
        m_strTSID = tsID;
        DWORD cookie = NextRequestCookie();
        int done = 0;
        HRESULT hr = qv->tsInit(m_strTSID, cookie, &done);
        if (FAILED(hr)) {
            g_Log(CQZLog::Error).Write("CTSObject::Init() tsInit fail. %s", HResultText(hr));
            return FALSE;
        }
        // The start is already complete, so no cookie, tracker entry or extra reference is needed.
        // The result of UpdateConfig is dropped: Init still succeeds, and a configuration that
        // could not be read shows up later, when GetConfig fails on the empty text.
        if (done == 1) {
            m_bInit.store(TRUE, std::memory_order_release);
            UpdateConfig();
            return TRUE;
        }
        // Without a tracker window the completion could never arrive and the
        // object would wait for good: refused as a Call is.
        if (!app->NotifyTracker().PostTarget()) {
            g_Log(CQZLog::Error).Write("CTSObject::Init() no tracker window.");
            hr = qv->tsCancelCall(cookie);
            if (FAILED(hr))
                g_Log(CQZLog::Error).Write("CTSObject::Init() tsCancelCall fail. Cookie=%d. %s", (int)cookie,
                                           HResultText(hr));
            return FALSE;
        }
        if (target) m_notify = *target;
        // Nobody else holds the object until its completion hands it to the
        // host: this reference keeps it alive meanwhile and is given back
        // there, so an object the host does not take goes away.
        m_dwCookie.store(cookie, std::memory_order_release);
        AddRef();
        if (!app->TrackQVRequest(static_cast<IQVNotifyHandler*>(this), cookie, 0)) {
            g_Log(CQZLog::Error).Write("CTSObject::Init() TrackQVRequest fail.");
            m_dwCookie.store(0, std::memory_order_release);
            // InternalRelease lowers the count without deleting. Release would take it from 1 to 0
            // and destroy the object while this method and its caller still use it.
            InternalRelease();  // the caller destroys the object
            return FALSE;
        }
        AddPendingCall(this);
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}

HRESULT CTSObject::OnQVNotify(DWORD cookie, LPARAM) {
    // Zero is refused separately because it would match the idle value of m_dwCookie. The
    // comparison also turns away a second notice for a start that has finished.
    if (cookie == 0 || cookie != m_dwCookie.load(std::memory_order_acquire)) {
        g_Log(CQZLog::Error).Write("CTSObject::OnQVNotify() receive incorrect cookie. Cookie=%d", (int)cookie);
        return E_FAIL;
    }
    if (CCQVApp* qv = QVApp()) {
        HRESULT hr = qv->tsReleaseResult(cookie);
        if (FAILED(hr))
            g_Log(CQZLog::Error).Write("CTSObject::OnQVNotify() tsReleaseResult fail. Cookie=%d. %s", (int)cookie,
                                       HResultText(hr));
    }
    // Set before the host hears of the object, so that its handler can already call GetConfig,
    // which refuses an object that is not ready. From here on ClearInitRequest no longer cancels
    // anything in the library.
    m_bInit.store(TRUE, std::memory_order_release);
    m_dwCookie.store(0, std::memory_order_release);
    RemovePendingCall(this);
    BOOL configRead = UpdateConfig();
    // The host takes its own reference in its handler if it keeps the object.
    try {
        // SendMessage returns only after the handler has run, so the start's reference keeps the
        // object alive throughout. A zero wParam tells the host that the start ended without a
        // readable configuration.
        SendMessageA(m_notify.hWnd, m_notify.nMsg, configRead ? (WPARAM) static_cast<ITSObject*>(this) : 0,
                     m_notify.lParam);
    } catch (...) {
        // A host handler that throws must not keep the start's reference.
    }
    Release();
    return S_OK;
}

BOOL CTSObject::UpdateConfig() {
    CCQVApp* qv = QVApp();
    if (!qv) return FALSE;
    try {
        // Emptied first so that a failed read leaves no older text for GetConfig to parse.
        m_strConfigXML.Empty();
        HRESULT hr = qv->tsGetConfig(m_strTSID, m_strConfigXML);
        if (!Passed(hr, "CTSObject::UpdateConfig() tsGetConfig fail. %s")) return FALSE;
        hr = qv->tsGetServerInfo(m_strTSID, m_strServerInfoXML);
        if (!Passed(hr, "CTSObject::UpdateConfig() tsGetServerInfo fail. %s")) return FALSE;
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}

// Cancels in the library only while the start is pending. The cookie always ends as 0, so a
// repeated call, as from FinalRelease after AbandonCall, does not cancel twice.
void CTSObject::ClearInitRequest() {
    DWORD cookie = m_dwCookie.load(std::memory_order_acquire);
    CCQVApp* qv = QVApp();
    if (!IsInitialised() && cookie != 0 && qv) {
        HRESULT hr = qv->tsCancelCall(cookie);
        if (FAILED(hr))
            g_Log(CQZLog::Error).Write("CTSObject::ClearInitRequest() tsCancelCall fail. Cookie=%d. %s", (int)cookie,
                                       HResultText(hr));
    }
    m_dwCookie.store(0, std::memory_order_release);
}

// ---- requests and configuration ----

HRESULT CTSObject::NewRequest(int cmd, int subCmd, ITSRequest** out) {
    if (!out || !IsValidRequestCmd(cmd, subCmd)) return E_INVALIDARG;
    CComObject<CTSRequest>* request = nullptr;
    HRESULT hr = CComObject<CTSRequest>::CreateInstance(&request);
    if (FAILED(hr) || !request) {
        g_Log(CQZLog::Error).Write("CTSObject::NewRequest() Create CTSRequest fail.");
        return FAILED(hr) ? hr : E_OUTOFMEMORY;
    }
    // A new CComObject starts with no references. This one passes to the caller on success; on
    // failure the Release below destroys the request and *out stays unwritten.
    request->AddRef();
    if (!request->Init(m_pApp, m_strTSID, cmd, subCmd)) {
        g_Log(CQZLog::Error).Write("CTSObject::NewRequest() CTSRequest::Init() fail.");
        request->Release();
        return E_FAIL;
    }
    *out = request;
    return S_OK;
}

// Differs from NewRequest in its command check, its request class and the api text handed to Init;
// the ownership rules are the same.
HRESULT CTSObject::NewRequestX(int cmd, int subCmd, const char* api, ITSRequest** out) {
    if (!out || !IsValidRequestCmdX(cmd, subCmd)) return E_INVALIDARG;
    CComObject<CTSRequestX>* request = nullptr;
    HRESULT hr = CComObject<CTSRequestX>::CreateInstance(&request);
    if (FAILED(hr) || !request) {
        g_Log(CQZLog::Error).Write("CTSObject::NewRequest() Create CTSRequest fail.");
        return FAILED(hr) ? hr : E_OUTOFMEMORY;
    }
    request->AddRef();
    if (!request->Init(m_pApp, m_strTSID, cmd, subCmd, api)) {
        g_Log(CQZLog::Error).Write("CTSObject::NewRequest() CTSRequest::Init() fail.");
        request->Release();
        return E_FAIL;
    }
    *out = request;
    return S_OK;
}

// The first success parses the texts and caches the result; later calls return that same object. A
// failure caches nothing, so the next call tries again.
HRESULT CTSObject::GetConfig(ITSConfig** out) {
    if (!out) return E_INVALIDARG;
    if (!IsInitialised()) return E_FAIL;
    if (m_pConfig) {
        m_pConfig->AddRef();
        *out = m_pConfig;
        return S_OK;
    }
    CComObject<CTSConfig>* config = nullptr;
    HRESULT hr = CComObject<CTSConfig>::CreateInstance(&config);
    if (FAILED(hr) || !config) {
        if (!FAILED(hr)) hr = E_OUTOFMEMORY;
        g_Log(CQZLog::Error).Write("CTSObject::GetConfig() Create CTSConfig fail. %s", HResultText(hr));
        return hr;
    }
    config->AddRef();
    if (m_strConfigXML.IsEmpty()) {
        g_Log(CQZLog::Error).Write("CTSObject::GetConfig() config is empty.");
        config->Release();
        return E_FAIL;
    }
    if (!config->Init(m_strConfigXML, m_strServerInfoXML, m_nServiceMask)) {
        g_Log(CQZLog::Error).Write("CTSObject::GetConfig() CTSConfig::Init() fail.");
        config->Release();
        return E_FAIL;
    }
    m_pConfig = config;  // the reference taken above
    // The second reference is the caller's: the count is now 2, one for the cache and one for the
    // host.
    config->AddRef();
    *out = config;
    return S_OK;
}

// Matters only before the first successful GetConfig, which passes the mask into the object it
// caches.
void CTSObject::SetServiceType(int mask) { m_nServiceMask = mask; }

// ---- pass-through ----

BOOL CTSObject::SetState(LONG state) {
    CCQVApp* qv = QVApp();
    if (!qv) return FALSE;
    return Passed(qv->tsSetState(m_strTSID, state), "CTSObject::SetState() tsSetState fail. %s");
}

BOOL CTSObject::GetState(LONG* state) {
    CCQVApp* qv = QVApp();
    if (!state || !qv) return FALSE;
    return Passed(qv->tsGetState(m_strTSID, state), "CTSObject::GetState() tsGetState fail. %s");
}

BOOL CTSObject::SetLoginInfo(LoginInfo* info) {
    CCQVApp* qv = QVApp();
    if (!info || !qv) return FALSE;
    return Passed(qv->tsSetLoginInfo(m_strTSID, info), "CTSObject::SetLoginInfo() tsSetLoginInfo fail. %s");
}

BOOL CTSObject::GetLoginInfo(LoginInfo* info) {
    CCQVApp* qv = QVApp();
    if (!info || !qv) return FALSE;
    return Passed(qv->tsGetLoginInfo(m_strTSID, info), "CTSObject::GetLoginInfo() tsGetLoginInfo fail. %s");
}

BOOL CTSObject::ClearAccount() {
    CCQVApp* qv = QVApp();
    if (!qv) return FALSE;
    return Passed(qv->tsClearAccount(m_strTSID), "CTSObject::ClearAccount() tsClearAccount fail. %s");
}

BOOL CTSObject::AddAccount(AccInfo* account) {
    CCQVApp* qv = QVApp();
    if (!account || !qv) return FALSE;
    return Passed(qv->tsAddAccount(m_strTSID, account), "CTSObject::AddAccount() tsAddAccount fail. %s");
}

BOOL CTSObject::AddAccount2(AccInfo* account) {
    CCQVApp* qv = QVApp();
    if (!account || !qv) return FALSE;
    return Passed(qv->tsAddAccount2(m_strTSID, account), "CTSObject::AddAccount2() tsAddAccount fail. %s");
}

// A failed call gives 0 just as an empty account list does, so the caller cannot tell them apart
// by the result.
int CTSObject::GetAccountCount() {
    CCQVApp* qv = QVApp();
    if (!qv) return 0;
    LONG count = 0;
    if (!Passed(qv->tsGetAccCount(m_strTSID, &count), "CTSObject::GetAccountCount() tsGetAccountCount fail. %s"))
        return 0;
    return (int)count;
}

BOOL CTSObject::GetAccount(LONG index, AccInfo* account) {
    CCQVApp* qv = QVApp();
    if (!account || !qv) return FALSE;
    return Passed(qv->tsGetAccount(m_strTSID, index, account), "CTSObject::GetAccount() tsGetAccount fail. %s");
}

BOOL CTSObject::SetCAInfo(CAInfo* ca) {
    CCQVApp* qv = QVApp();
    if (!ca || !qv) return FALSE;
    return Passed(qv->tsAddCA(m_strTSID, ca), "CTSObject::SetCAInfo() tsAddCA fail. %s");
}

BOOL CTSObject::GetCAInfo(int type, CAInfo* ca, const char* key) {
    CCQVApp* qv = QVApp();
    if (!ca || !qv) return FALSE;
    try {
        // Building the CString can throw when memory runs out, hence the try. A null key goes on
        // as empty text.
        CString keyText(key ? key : "");
        return Passed(qv->tsGetCA(m_strTSID, type, ca, keyText), "CTSObject::GetCAInfo() tsGetCA fail. %s");
    } catch (...) {
        return FALSE;
    }
}

BOOL CTSObject::GetCAInfo(int type, CAInfo* ca) {
    CCQVApp* qv = QVApp();
    if (!ca || !qv) return FALSE;
    return Passed(qv->tsGetCA(m_strTSID, type, ca), "CTSObject::GetCAInfo() tsGetCA fail. %s");
}

BOOL CTSObject::GetSingleStockQuota(CString& text1, CString& text2, CString& text3) {
    CCQVApp* qv = QVApp();
    if (!qv) return FALSE;
    return Passed(qv->tsGetSingleStockQuota(m_strTSID, text1, text2, text3),
                  "CTSObject::GetSingleStockQuota() tsGetSingleStockQuota fail. %s");
}

BOOL CTSObject::GetSingleStockWarn(CString& text1, CString& text2) {
    CCQVApp* qv = QVApp();
    if (!qv) return FALSE;
    return Passed(qv->tsGetSingleStockWarn(m_strTSID, text1, text2),
                  "CTSObject::GetSingleStockWarn() tsGetSingleStockWarn fail. %s");
}

// ---- QVPGetTSObject's hand-over ----

int CreateTSObjectFor(CQVProxy2App* app, const char* tsID, QVP_NOTIFYPARAM* target, ITSObject** object) {
    CComObject<CTSObject>* ts = nullptr;
    HRESULT hr = CComObject<CTSObject>::CreateInstance(&ts);
    if (FAILED(hr) || !ts) {
        if (!FAILED(hr)) hr = E_OUTOFMEMORY;
        g_Log(CQZLog::Error).Write("CQVProxy2App::GetTSObject() Create TSObject fail. %s", HResultText(hr));
        return 0;
    }
    if (!ts->Init(app, tsID, target)) {
        g_Log(CQZLog::Error).Write("CQVProxy2App::GetTSObject() TSObject.Init fail.");
        // The object still has no references here; raising the count to 1 and dropping it to 0
        // runs FinalRelease and frees it.
        ts->AddRef();
        ts->Release();
        return 0;
    }
    // The result is 1 for both outcomes. When ready, *object is set with one reference for the
    // host; when pending, it is left untouched and the host gets the object through its window
    // message.
    if (ts->IsInitialised()) {
        ts->AddRef();
        *object = ts;
    }
    return 1;
}
