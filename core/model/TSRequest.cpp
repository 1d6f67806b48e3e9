/*
 * Collects accounts, parameters and a signature for one command, writes them as an XML document,
 * sends it and keeps the answer as a result object. Init must come first, because sending needs
 * the app and TSID it stores. Call returns before the answer is in: it publishes a cookie and
 * takes a reference, which OnQVNotify gives back on completion, or Cancel if it claims the cookie
 * first. GetData fetches the answer and builds the result in one go, while CallNoWait yields no
 * result. Sign fills the CA block written into the document, so it belongs before sending.
 */
#include "core/model/TSRequest.h"

#include <cstring>
#include <new>

#include "core/frame/Log.h"
#include "core/frame/QVProxy2App.h"
#include "core/frame/RequestCookie.h"
#include "core/model/CommandNames.h"
#include "core/model/ParamConverter.h"
#include "core/model/QVAppSignContext.h"
#include "core/model/TSResult.h"
#include "core/model/XmlEscape.h"
#include "platform/crypto/QvMD5.h"
#include "platform/qvobj/QVObj.h"

namespace {

const char* Text(const char* s) { return s ? s : ""; }

}  // namespace

CTSRequest::CTSRequest()
    : m_pApp(nullptr),
      m_nCmd(0),
      m_nSubCmd(0),
      m_nUseCache(0),
      m_nExecDelayTime(0),
      m_pParam(nullptr),
      m_pParamArray(nullptr),
      m_nSignErrCode(0),
      m_dwCookie(0),
      m_pResult(nullptr),
      m_notify{} {}

CTSRequest::~CTSRequest() = default;

void CTSRequest::FinalRelease() {
    try {
        Reset();
    } catch (...) {
    }
}

// Null until Init has bound an app, and also when the app has no CCQVApp; the sending methods test
// for it before use.
CCQVApp* CTSRequest::QVApp() const { return m_pApp ? m_pApp->GetQVApp() : nullptr; }

void CTSRequest::ReleaseResult() {
    if (m_pResult) {
        m_pResult->Release();
        m_pResult = nullptr;
    }
}

void CTSRequest::SetSignError(int code, const char* text) {
    m_nSignErrCode = code;
    m_strSignErrMsg = text;
}

// ---- binding, setters and getters ----

BOOL CTSRequest::Init(CQVProxy2App* app, const char* tsID, int cmd, int subCmd) {
    if (!app || !tsID || !*tsID) return FALSE;
    if (!IsValidRequestCmd(cmd, subCmd)) return FALSE;
    // The text copy is the one step here that can throw, so it runs before the other members
    // change. A refused Init leaves the earlier binding whole.
    try {
        m_strTSID = tsID;
    } catch (...) {
        return FALSE;
    }
    m_pApp = app;
    m_nCmd = cmd;
    m_nSubCmd = subCmd;
    return TRUE;
}

void CTSRequest::GetCmd(int* cmd, int* subCmd) {
    if (cmd) *cmd = m_nCmd;
    if (subCmd) *subCmd = m_nSubCmd;
}

HRESULT CTSRequest::SetAccountInfo(const QVP_ACCOUNT_INFO* acc) {
    if (!acc) return E_INVALIDARG;
    // The request keeps a copy of its own, so the caller's record may go away right after this
    // returns. Reset deletes the copies.
    QVP_ACCOUNT_INFO* copy = new (std::nothrow) QVP_ACCOUNT_INFO(*acc);
    if (!copy) return E_OUTOFMEMORY;
    try {
        m_accounts.push_back(copy);
    } catch (...) {
        // The list did not take the pointer, so nobody else would delete it.
        delete copy;
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT CTSRequest::SetParam(ITSParam* param) {
    if (!param) return E_INVALIDARG;
    // The new reference is taken before the old one goes: if the same object is set again and this
    // request held its last reference, releasing first would destroy it.
    param->AddRef();
    if (m_pParam) m_pParam->Release();
    m_pParam = param;
    return S_OK;
}

HRESULT CTSRequest::SetParamArray(ITSParamArray* array) {
    if (!array) return E_INVALIDARG;
    // Same order as in SetParam, for the same reason.
    array->AddRef();
    if (m_pParamArray) m_pParamArray->Release();
    m_pParamArray = array;
    return S_OK;
}

HRESULT CTSRequest::SetUseCache(int useCache) {
    m_nUseCache = useCache;
    return S_OK;
}

HRESULT CTSRequest::SetExecDelayTime(int delay) {
    m_nExecDelayTime = delay;
    return S_OK;
}

// The acquire pairs with the release store in OnQVNotify: a thread that reads 0 after a completion
// also sees the m_pResult written before it.
BOOL CTSRequest::IsCalling() { return m_dwCookie.load(std::memory_order_acquire) != 0 ? TRUE : FALSE; }

BOOL CTSRequest::GetResult(ITSResult** out) {
    if (!out || !m_pResult) return FALSE;
    m_pResult->AddRef();
    *out = m_pResult;
    return TRUE;
}

int CTSRequest::GetAccountCount() { return (int)m_accounts.size(); }

BOOL CTSRequest::GetAccountInfo(QVP_ACCOUNT_INFO* out, int index) {
    if (!out || index < 0 || index >= (int)m_accounts.size()) return FALSE;
    const QVP_ACCOUNT_INFO* acc = m_accounts[index];
    // A record with an empty UID is refused although GetAccountCount counts it, so a loop over the
    // count must be ready for FALSE in the middle.
    if (!acc || acc->szUID[0] == '\0') return FALSE;
    memcpy(out, acc, sizeof *out);
    return TRUE;
}

BOOL CTSRequest::GetParam(ITSParam** out) {
    if (!out || !m_pParam) return FALSE;
    m_pParam->AddRef();
    *out = m_pParam;
    return TRUE;
}

BOOL CTSRequest::GetParamArray(ITSParamArray** out) {
    if (!out || !m_pParamArray) return FALSE;
    m_pParamArray->AddRef();
    *out = m_pParamArray;
    return TRUE;
}

void CTSRequest::SetCASignString(const char* text) {
    // A text set here takes precedence in GetCASignString; an empty or null one brings back the
    // default text built from accounts and parameters.
    try {
        m_strCASignString = Text(text);
    } catch (...) {
    }
}

const char* CTSRequest::GetSignErrMsg() { return m_strSignErrMsg; }

int CTSRequest::GetSignErrCode() { return m_nSignErrCode; }

// Order blocks belong to the cross-market request.
HRESULT CTSRequest::SetAccountInfoX(int, const QVP_ACCOUNT_INFO*) { return 0; }
HRESULT CTSRequest::SetParamArrayX(int, ITSParamArray*) { return 0; }
int CTSRequest::GetOrderBlockCount() { return 0; }
HRESULT CTSRequest::GetAccountInfoX(int, QVP_ACCOUNT_INFO*) { return 0; }
HRESULT CTSRequest::Sign(ICAPlugin*, const char*, const char*, const char*, int, const char*, int) { return 0; }

// Drops parameters, result and accounts and withdraws a pending call. The binding, command, cache
// and delay settings, CA block and text to be signed stay, so the request can be filled again
// without Init.
void CTSRequest::Reset() {
    if (m_pParam) {
        m_pParam->Release();
        m_pParam = nullptr;
    }
    if (m_pParamArray) {
        m_pParamArray->Release();
        m_pParamArray = nullptr;
    }
    // Cancel gives back the reference Call took, so whoever calls Reset must hold one of its own:
    // the lines below still use the members.
    if (IsCalling()) Cancel();
    ReleaseResult();
    for (QVP_ACCOUNT_INFO* acc : m_accounts) delete acc;
    m_accounts.clear();
}

// ---- the document ----

bool CTSRequest::BuildRequestXML(CString& out) {
    // The structure points into this request (the account list and the CA block) instead of
    // copying them, so neither may change until the document is written.
    RequestXmlPlain in;
    FillXmlHead(in);
    in.paramArray = m_pParamArray;
    in.ca = &m_ca;
    return WritePlainRequestXml(in, out);
}

// ---- sending ----

HRESULT CTSRequest::Call(const QVP_NOTIFYPARAM* target) {
    if (!target) return E_INVALIDARG;
    CCQVApp* qv = QVApp();
    // One call at a time: there is a single cookie, a single result and a single m_notify per
    // request.
    if (IsCalling() || !qv) return E_FAIL;
    // Without a tracker window no completion could ever come back: the call
    // would stay pending for good, holding its own reference.
    if (!m_pApp->NotifyTracker().PostTarget()) {
        g_Log(CQZLog::Error).Write("CTSRequest::Call() no tracker window.");
        return E_FAIL;
    }
    try {
        // The earlier result goes first, so GetResult cannot hand out an old answer while the new
        // call is pending.
        ReleaseResult();
        CString xml;
        if (!BuildCallXML(xml)) return E_OUTOFMEMORY;
        // Copied because the completion reads it long after Call has returned and the caller's
        // structure may be gone.
        m_notify = *target;

        DWORD cookie = NextRequestCookie();
        // Published before tracking and sending, because OnQVNotify turns away a cookie that
        // differs from m_dwCookie.
        m_dwCookie.store(cookie, std::memory_order_release);
        if (!m_pApp->TrackQVRequest(static_cast<IQVNotifyHandler*>(this), cookie, 0)) {
            g_Log(CQZLog::Error).Write("CTSRequest::Call() TrackQVRequest fail.");
            m_dwCookie.store(0, std::memory_order_release);
            return E_FAIL;
        }
        // Taken before sending: the completion, which gives it back, may run
        // on the tracker thread before tsCall returns here.
        AddRef();
        AddPendingCall(this);
        HRESULT hr = qv->tsCall(m_strTSID, xml, cookie);
        if (FAILED(hr)) {
            g_Log(CQZLog::Error).Write("CTSRequest::Call() tsCall fail. %s", HResultText(hr));
            // The steps above are undone: tracking, cookie, pending list and reference. With the
            // cookie back at 0, Call can be tried again.
            m_pApp->UnTrackQVRequest(cookie);
            m_dwCookie.store(0, std::memory_order_release);
            RemovePendingCall(this);
            Release();
            return hr;
        }
        return S_OK;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

HRESULT CTSRequest::OnQVNotify(DWORD cookie, LPARAM) {
    QVP_NOTIFYPARAM notify;
    {
        CSingleLock lock(&m_lock, TRUE);
        // Zero means no call is pending. A mismatch arises when Cancel claimed the call before
        // this thread got the lock; Cancel then gives the reference back, so this path must not.
        if (cookie == 0 || cookie != m_dwCookie.load(std::memory_order_acquire)) {
            g_Log(CQZLog::Error).Write("CTSRequest::OnQVNotify() receive incorrect cookie. Cookie=%d", (int)cookie);
            return E_FAIL;
        }
        CCQVApp* qv = QVApp();
        if (!qv) return E_FAIL;

        CString answer;
        try {
            HRESULT hr = qv->tsGetResult(cookie, answer);
            if (FAILED(hr)) {
                g_Log(CQZLog::Error).Write("CTSRequest::OnQVNotify() tsGetResult fail. Cookie=%d. %s", (int)cookie,
                                           HResultText(hr));
                // A failed fetch does not end the completion. It goes on with an empty answer, so
                // the call is still closed and the host still told.
                answer.Empty();
            }
        } catch (...) {
            answer.Empty();
        }
        // Asked for even when the fetch failed, since the cookie will not be used again after this
        // completion.
        HRESULT hr = qv->tsReleaseResult(cookie);
        if (FAILED(hr))
            g_Log(CQZLog::Error).Write("CTSRequest::OnQVNotify() tsReleaseResult fail. Cookie=%d. %s", (int)cookie,
                                       HResultText(hr));
        RemovePendingCall(this);

        try {
            // A virtual call, so a derived request can build its own kind of result.
            static_cast<ITSRequest*>(this)->BuildResult(answer);
        } catch (...) {
        }
        // Copied under the lock: once the cookie is 0 the host may start another Call, which
        // overwrites m_notify while this completion is still sending its message.
        notify = m_notify;
        // "Not calling" is published only once the result is held: a thread
        // that sees IsCalling give 0 finds it with GetResult.
        m_dwCookie.store(0, std::memory_order_release);
    }

    // No lock is held while the host is told: the target window may belong to
    // another thread, whose handler may call into this request or the tracker.
    WPARAM self = (WPARAM) static_cast<ITSRequest*>(this);
    try {
        // With a window given, SendMessage returns only after the host's handler has run. Without
        // one, a non-zero lParam has the message posted to the tracker window instead. With
        // neither, no message goes out and the host learns of the end through IsCalling.
        if (notify.hWnd) {
            SendMessageA(notify.hWnd, notify.nMsg, self, notify.lParam);
        } else if (notify.lParam != 0) {
            HWND tracker = m_pApp->NotifyTracker().PostTarget();
            if (tracker) PostMessageA(tracker, m_pApp->NotifyTracker().SetEventMessage(), self, notify.lParam);
        }
    } catch (...) {
        // A host handler that throws must not keep the call's reference.
    }
    // The reference Call took: the host may have released its own in its
    // message handler.
    Release();
    return S_OK;
}

HRESULT CTSRequest::Cancel() {
    CCQVApp* qv = QVApp();
    DWORD cookie;
    {
        // Claim the pending call, so a completion waiting for the lock finds
        // no cookie of its own and the reference is given back once only.
        CSingleLock lock(&m_lock, TRUE);
        cookie = m_dwCookie.load(std::memory_order_acquire);
        if (cookie == 0 || !qv) return E_FAIL;
        m_dwCookie.store(0, std::memory_order_release);
        RemovePendingCall(this);
    }
    // The pending call is already claimed, so no completion can store a result between this line
    // and the end.
    ReleaseResult();
    HRESULT hr = qv->tsCancelCall(cookie);
    // From here failures are only logged: the cookie is cleared and cannot be claimed again, so
    // the cancellation counts as done and the reference must still go back.
    if (FAILED(hr)) g_Log(CQZLog::Error).Write("CTSRequest::Cancel() tsCancelCall fail. Cookie=%d", (int)cookie);
    if (!m_pApp->UnTrackQVRequest(cookie)) g_Log(CQZLog::Error).Write("CTSRequest::Cancel() UnTrackQVRequest fail.");
    // Gives back the reference taken by Call. It may be the last one, so no member may be touched
    // after it.
    Release();
    return S_OK;
}

// Uses no cookie, tracking or extra reference, so no completion follows and an earlier result
// stays in place. The document is the plain form even in a derived request, because
// BuildRequestXML is not virtual, unlike the BuildCallXML used by Call.
HRESULT CTSRequest::CallNoWait() {
    CCQVApp* qv = QVApp();
    if (!qv) return E_FAIL;
    try {
        CString xml;
        if (!BuildRequestXML(xml)) return E_OUTOFMEMORY;
        HRESULT hr = qv->tsCallNoWait(m_strTSID, xml);
        if (FAILED(hr)) {
            g_Log(CQZLog::Error).Write("CTSRequest::CallNoWait() tsCallNoWait fail. %s", HResultText(hr));
            return hr;
        }
        return S_OK;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

HRESULT CTSRequest::GetData() {
    CCQVApp* qv = QVApp();
    if (!qv) return E_FAIL;
    try {
        // Dropped before the request goes out, so after a failure GetResult gives FALSE and not
        // the previous answer.
        ReleaseResult();
        CString xml;
        if (!BuildRequestXML(xml)) return E_OUTOFMEMORY;
        CString answer;
        HRESULT hr = qv->tsGetData(m_strTSID, xml, answer);
        if (FAILED(hr)) {
            g_Log(CQZLog::Error).Write("CTSRequest::GetData() tsCall fail. %s", HResultText(hr));
            return hr;
        }
        // The outcome of building is not passed on: S_OK says that an answer came, and GetResult
        // says whether a result was made from it.
        static_cast<ITSRequest*>(this)->BuildResult(answer);
        return S_OK;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

// ---- the result ----

BOOL CTSRequest::InitAndHoldResult(CTSResult* result, const CString& answer, const char* initFailFormat) {
    // The caller has handed over its one reference, so each failing path below releases the result
    // and the good path stores it in m_pResult.
    try {
        if (!result->InitKept(m_nCmd, m_nSubCmd, answer)) {
            CString name = RequestCmdName(m_nCmd, m_nSubCmd);
            CString line;
            line.Format(initFailFormat, (const char*)name);
            g_Log(CQZLog::Error).Write(line);
            // The answer may carry account data: the TS log gets its size and
            // digest, never the text.
            CString digest;
            // Without a digest the entry is still written, with the MD5 part left empty.
            if (MD5Hex(answer, digest) != 0) digest.Empty();
            CString content;
            content.Format("Cmd=%s Length=%d MD5=%s", (const char*)name, answer.GetLength(), (const char*)digest);
            g_TSLog(CQZLog::Error).Content(content, line);
            result->Release();
            return FALSE;
        }
        result->SetTSID(m_strTSID);
    } catch (...) {
        result->Release();
        return FALSE;
    }
    // Called directly through the interface a second time, the earlier
    // result would otherwise be lost with its reference.
    ReleaseResult();
    m_pResult = result;
    return TRUE;
}

// The text goes in as an argument, so a percent sign in it is not read as a format.
void CTSRequest::LogError(const char* line) { g_Log(CQZLog::Error).Write("%s", line); }

BOOL CTSRequest::BuildResult(const CString& answer) {
    return CreateAndHoldResult<CTSResult>(answer, "CTSRequest::BuildResult() Create TSResult fail.",
                                          "CTSRequest::BuildResult() Init fail, %s");
}

// ---- signing ----

TSCABlock CTSRequest::EscapedCABlock(const char* message, const char* signature, const char* caid,
                                     const char* signerKey, const char* typeID, const char* caKind,
                                     const char* seqNo) {
    // Callers pass raw texts. One that is already escaped would be escaped a second time, its
    // ampersands included.
    TSCABlock ca;
    ca.Message = Text(message);
    ca.Signature = Text(signature);
    ca.CAID = Text(caid);
    ca.SignerKey = Text(signerKey);
    ca.TypeID = Text(typeID);
    ca.CAKind = Text(caKind);
    ca.CASeqNo = Text(seqNo);
    for (CString* s : {&ca.Message, &ca.Signature, &ca.CAID, &ca.SignerKey, &ca.TypeID, &ca.CAKind, &ca.CASeqNo})
        XmlEscape(*s);
    return ca;
}

void CTSRequest::SetCAData(const char* message, const char* signature, const char* caid, const char* signerKey,
                           const char* typeID, const char* caKind, const char* seqNo) {
    // The whole block is built before the assignment, so running out of memory while escaping
    // leaves the previous CA block in place.
    m_ca = EscapedCABlock(message, signature, caid, signerKey, typeID, caKind, seqNo);
}

HRESULT CTSRequest::CheckSigner(const char* signerID, const char* signerKey) {
    if (!signerID || !*signerID) {
        // Code -4 marks the failures found by this class itself, with the text telling them apart;
        // a failure inside the plug-in carries the code the plug-in reports.
        SetSignError(-4, "SignerID is Empty");
        return E_INVALIDARG;
    }
    if (!signerKey) {
        SetSignError(-4, "SignerKey is Empty");
        return E_INVALIDARG;
    }
    return S_OK;
}

HRESULT CTSRequest::RunCASign(ICAPlugin* plugin, const char* signerID, const char* signerKey, const char* caKind,
                              const char* throwLine, CString* message, CString* signature, CString* seqNo) {
    // They start as null so that freeTexts is harmless for texts the plug-in never set. The
    // plug-in must allocate with new[], as they are freed with delete[].
    char* msg = nullptr;
    char* sig = nullptr;
    char* seq = nullptr;
    auto freeTexts = [&] {
        delete[] msg;
        delete[] sig;
        delete[] seq;
    };
    BOOL signedOk = FALSE;
    try {
        // The plug-in receives the request itself and can fetch the text to be signed from it with
        // GetCASignString.
        signedOk = plugin->CASign(signerID, signerKey, caKind, static_cast<ITSRequest*>(this), &msg, &sig, &seq);
    } catch (...) {
        g_Log(CQZLog::Error).Write("%s", throwLine);
        freeTexts();
        return E_FAIL;
    }
    if (!signedOk) {
        try {
            CString text;
            int code = 0;
            // If the plug-in has no error to give, or throws, the sign error from before stays.
            if (plugin->GetLastError(&text, &code)) SetSignError(code, text);
        } catch (...) {
        }
        freeTexts();
        return E_FAIL;
    }
    // Copying can run out of memory, so it has its own handler: the plug-in's texts are freed on
    // this path too.
    try {
        *message = Text(msg);
        *signature = Text(sig);
        *seqNo = Text(seq);
    } catch (...) {
        freeTexts();
        return E_OUTOFMEMORY;
    }
    freeTexts();
    return S_OK;
}

HRESULT CTSRequest::Sign(ICAPlugin* plugin, const char* signerID, const char* signerKey, const char* typeID,
                         const char* caKind, int mode) {
    if (!plugin) return E_INVALIDARG;
    // The order matters: check the signer, prepare the text, let the plug-in sign, then store the
    // block. A failure in one of the first three leaves m_ca as it was.
    try {
        if (HRESULT hr = CheckSigner(signerID, signerKey); FAILED(hr)) return hr;
        // Mode 0 builds nothing, so the plug-in gets the text already stored or, when that is
        // empty, the default one. Other modes replace the stored text, and the new one stays for
        // later signing.
        if (mode != 0 && !static_cast<ITSRequest*>(this)->BuildCASignString(mode)) {
            SetSignError(-4, "BuildCASignString fail!");
            return E_FAIL;
        }
        CString message, signature, seqNo;
        HRESULT hr = RunCASign(plugin, signerID, signerKey, caKind, "CTSRequest::Sign() CASign throw exception.",
                               &message, &signature, &seqNo);
        if (FAILED(hr)) return hr;
        // The signer ID is stored as the CAID of the block.
        SetCAData(message, signature, signerID, signerKey, typeID, caKind, seqNo);
        return S_OK;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

BOOL CTSRequest::BuildCASignString(int mode) {
    // The text is built from the first account alone, so at least one must have been added; the
    // others play no part here.
    if (m_accounts.empty() || !m_accounts[0]) return FALSE;
    try {
        CQVAppSignContext context(QVApp());
        return CParamConverter::BuildSignText(&context, mode, m_pParam, m_nCmd, m_nSubCmd, *m_accounts[0],
                                              m_strCASignString);
    } catch (...) {
        return FALSE;
    }
}

char* CTSRequest::NewTextCopy(const CString& text) {
    int n = text.GetLength();
    char* p = new (std::nothrow) char[n + 1];
    // The extra byte is the terminator: for "abc" n is 3 and 4 bytes are copied.
    if (p) memcpy(p, (const char*)text, (size_t)n + 1);
    return p;
}

BOOL CTSRequest::HandOutCopy(const CString& text, char** out) {
    char* p = NewTextCopy(text);
    if (!p) return FALSE;
    *out = p;
    return TRUE;
}

// Accounts U1/T1 and U2/T2 give "U1,T1;U2,T2:". With no accounts only the ":" is written.
void CTSRequest::AppendAccountsSignText(CString& out) const {
    bool first = true;
    for (const QVP_ACCOUNT_INFO* acc : m_accounts) {
        if (!acc) break;
        if (!first) out += ";";
        first = false;
        // The length is bounded by the field, because a UID that fills the array completely would
        // have no terminator to stop at.
        out.Append(acc->szUID, (int)strnlen(acc->szUID, sizeof acc->szUID));
        out += ",";
        out.Append(acc->szTradeID, (int)strnlen(acc->szTradeID, sizeof acc->szTradeID));
    }
    out += ":";
}

void CTSRequest::AppendParamTexts(ITSParam* param, CString& out) {
    int count = param->GetCount();
    for (int i = 0; i < count; ++i) {
        if (i > 0) out += ",";
        // An empty or null text still keeps its place between the commas: "a", "" and "c" give
        // "a,,c".
        out += Text(param->GetParam(i));
    }
}

// Two items holding 1, 2 and 3 give "1,2;3". Each item is fetched with a reference added, so it
// must be released after its texts are read.
void CTSRequest::AppendArrayTexts(ITSParamArray* array, CString& out) {
    int count = array->GetCount();
    for (int i = 0; i < count; ++i) {
        ITSParam* item = nullptr;
        if (!array->GetTSParam(i, &item) || !item) break;
        if (i > 0) out += ";";
        AppendParamTexts(item, out);
        item->Release();
    }
}

BOOL CTSRequest::GetCASignString(char** out) {
    if (!out) return FALSE;
    try {
        // A stored text is handed out as it is, without looking at accounts or parameters.
        if (!m_strCASignString.IsEmpty()) return HandOutCopy(m_strCASignString, out);
        CString text;
        AppendAccountsSignText(text);
        // An array with items wins over the single list, while one with a count of 0 falls back to
        // it. Account U1/T1 with the list a, b gives "U1,T1:a,b".
        if (m_pParamArray && m_pParamArray->GetCount() > 0) {
            AppendArrayTexts(m_pParamArray, text);
        } else if (m_pParam) {
            AppendParamTexts(m_pParam, text);
        } else {
            // With neither there is nothing to sign: the account part built above is dropped and
            // the caller's pointer stays untouched.
            return FALSE;
        }
        return HandOutCopy(text, out);
    } catch (...) {
        return FALSE;
    }
}
