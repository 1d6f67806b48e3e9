/*
 * Starts and ends the library's session around one CCQVApp, whose non-null pointer also serves as
 * the mark that InitQV has succeeded. InitQV loads that object, gives a new sink its window, owner
 * and rings, registers the sink when in-process callbacks are wanted, then copies the
 * trading-system list and creates the tracker window. FiniQV undoes this from the consumers back
 * to the source: pending entries first, the sink next, CCQVApp last. Request tracking is handed on
 * to the tracker.
 */
#include "core/frame/QVProxy2App.h"

#include <cstring>
#include <new>

#include "core/frame/Log.h"
#include "core/frame/QVProxyNotify.h"
#include "core/frame/TSObjectSeam.h"
#include "core/model/PendingCalls.h"
#include "platform/codepage/codepage.h"

CQVProxy2App theApp;

namespace {

CQVProxy2App::NotifyFactory g_notifyFactory = nullptr;

// width counts the closing NUL, so it must be at least 1: a width of 32 copies at most 31 bytes.
void CopyCapped(char* dest, size_t width, const CString& text) {
    const char* s = text.GetString();
    size_t len = QvAnsiCapLength(s, strlen(s), width - 1);
    memcpy(dest, s, len);
    dest[len] = '\0';
}

}  // namespace

CString LibraryFolder() {
    char path[MAX_PATH + 1] = {0};
    DWORD n = GetModuleFileNameA(QvThisModule(), path, MAX_PATH);
    // The array has one byte more than the size passed, so path[n] stays in range even when n
    // equals MAX_PATH.
    if (n == 0 || n > MAX_PATH) return CString();
    path[n] = '\0';
#ifdef _WIN32
    // The platform writes '\\'; a double-byte character's trail byte can look
    // like one, so the path is walked character by character.
    char* slash = nullptr;
    // slash ends on the last real separator. The p[1] test keeps a lead byte just before the NUL
    // from carrying the walk past the end.
    for (char* p = path; *p; ++p) {
        if (*p == '/' || *p == '\\')
            slash = p;
        else if (IsDBCSLeadByte((BYTE)*p) && p[1])
            ++p;
    }
#else
    char* slash = strrchr(path, '/');
#endif
    if (!slash) return CString();
    slash[1] = '\0';
    return CString(path);
}

CQVProxy2App::CQVProxy2App()
    : m_pQVApp(nullptr), m_dwNotifyCookie(0), m_pNotify(nullptr), m_bInProc(FALSE), m_hHostWnd(nullptr) {}

CQVProxy2App::~CQVProxy2App() {
    // Unload without ExitInstance (or after it: every step tests its pointer).
    FiniQV();
}

BOOL CQVProxy2App::InitInstance() { return CWinApp::InitInstance(); }

int CQVProxy2App::ExitInstance() {
    FiniQV();
    return CWinApp::ExitInstance();
}

void CQVProxy2App::SetNotifyFactoryForTest(NotifyFactory factory) { g_notifyFactory = factory; }

int CQVProxy2App::InitQV(HWND hostWnd, const char* config, int inProc) {
    // Stored ahead of the duplicate check, so a repeated call still updates this window, while the
    // sink and the tracker are left as they are here.
    m_hHostWnd.store(hostWnd, std::memory_order_release);
    CString logFolder = LibraryFolder() + "Log";
    SetupLogs(logFolder);

    if (m_pQVApp) {
        g_Log(CQZLog::Trace).Write("CQVProxy2App::InitQV() InitQV duplicate call.");
        return 1;
    }

    m_strConfig = config ? config : "";
    m_bInProc = inProc;

    try {
        m_pQVApp = new CCQVApp();
    } catch (...) {
        m_pQVApp = nullptr;
        g_Log(CQZLog::Error).Write("CQVProxy2App::InitQV() CoGetInterfaceAndReleaseStream fail.");
        return 0;
    }

    // Resetting the pointer after a failed load matters: left set, it would make the next InitQV
    // report a duplicate call and return 1.
    if (FAILED(m_pQVApp->Load())) {
        delete m_pQVApp;
        m_pQVApp = nullptr;
        return 0;
    }

    // The sink and its rings are made together; a failure of either leaves
    // nothing behind, so a later QVPInit starts afresh.
    CCQVProxyNotify* sink = nullptr;
    try {
        sink = g_notifyFactory ? g_notifyFactory() : new CCQVProxyNotify();
        if (sink) {
            sink->SetHostWindow(hostWnd);
            sink->SetOwner(this);
            if (sink->HostRing().Init(QVP_RING_RECORDS)) sink->QVMRing().Init(QVP_RING_RECORDS);
        }
    } catch (...) {
        delete sink;
        sink = nullptr;
    }
    // A factory that returns null and an exception while making the sink both end here, and
    // CCQVApp goes too, so no half-made session remains.
    if (!sink) {
        g_Log(CQZLog::Error).Write("CQVProxy2App::InitQV() CreateNotify Fail.");
        delete m_pQVApp;
        m_pQVApp = nullptr;
        return 0;
    }
    m_pNotify = sink;

    // Comes after the sink has its window, owner and rings, since callbacks may begin once it is
    // registered. Otherwise the cookie stays 0.
    if (m_bInProc) m_pQVApp->AddNotifyInProc(m_pNotify, &m_dwNotifyCookie);

    // Neither step can fail the session: InitQV returns 1 even with an empty list or no tracker
    // window.
    InitTSInfo();
    InitNotifyTracker();
    return 1;
}

void CQVProxy2App::InitTSInfo() {
    LONG count = 0;
    HRESULT hr = m_pQVApp->GetTSCount(&count);
    if (FAILED(hr)) {
        g_Log(CQZLog::Error).Write("CQVProxy2App::InitTSInfo() GetTSCount Fail. %s", HResultText(hr));
        return;
    }
    for (LONG i = 0; i < count; ++i) {
        CString id;
        hr = m_pQVApp->GetTSID(i, id);
        if (FAILED(hr)) {
            g_Log(CQZLog::Error).Write("CQVProxy2App::InitTSInfo() GetTSID(%d) Fail. %s", (int)i, HResultText(hr));
            // A failed entry is skipped, so list positions can differ from library indexes: if
            // index 1 of 0, 1, 2 fails, index 2 is stored at position 1.
            continue;
        }
        CString name;
        hr = m_pQVApp->GetTSName(i, name);
        if (FAILED(hr)) {
            g_Log(CQZLog::Error).Write("CQVProxy2App::InitTSInfo() GetTSName(%d) Fail. %s", (int)i,
                                       HResultText(hr));
            continue;
        }
        QVP_TSINFO* info = new (std::nothrow) QVP_TSINFO();
        if (info) {
            try {
                m_tsInfos.push_back(info);
            } catch (...) {
                delete info;
                info = nullptr;
            }
        }
        if (!info) {
            g_Log(CQZLog::Error).Write("CQVProxy2App::InitTSInfo() new TSINFO Fail.");
            continue;
        }
        CopyCapped(info->szID, sizeof info->szID, id);
        CopyCapped(info->szName, sizeof info->szName, name);
    }
}

BOOL CQVProxy2App::InitNotifyTracker() {
    HWND host = m_hHostWnd.load(std::memory_order_acquire);
    if (!host) return FALSE;
    // Registering the same string gives the same number to every module in the desktop session.
    // Zero means failure, and WindowProc in the tracker treats 0 as not set.
    UINT notifyMsg = RegisterWindowMessageA("QVNotifyMsg");
    UINT setEventMsg = RegisterWindowMessageA("QVSetEvenMsg");
    if (notifyMsg == 0 || setEventMsg == 0) {
        g_Log(CQZLog::Error).Write("CQVProxy2App::InitNotifyTracker() RegisterWindowMessage Fail.");
        return FALSE;
    }
    if (!m_notifyTracker.Init(CWnd::FromHandle(host), 0, notifyMsg, setEventMsg)) {
        g_Log(CQZLog::Error).Write("CQVProxy2App::InitNotifyTracker() notifyTracker.Init Fail.");
        return FALSE;
    }
    return TRUE;
}

// Entries are dropped without calling their handlers, so a cookie still queued for the tracker
// window finds no entry and Dispatch returns. The tracker window itself stays; the next successful
// InitNotifyTracker replaces it.
void CQVProxy2App::FiniQV() {
    AbandonPendingCalls();
    m_notifyTracker.RemoveAll();

    for (QVP_TSINFO* info : m_tsInfos) delete info;
    m_tsInfos.clear();

    // RemoveNotifyInProc returns only when no callback into the sink is
    // running, so the sink can go right after it.
    if (m_dwNotifyCookie != 0 && m_bInProc && m_pQVApp) m_pQVApp->RemoveNotifyInProc(m_dwNotifyCookie);
    m_dwNotifyCookie = 0;

    if (m_pNotify) {
        delete m_pNotify;
        m_pNotify = nullptr;
    }
    if (m_pQVApp) {
        delete m_pQVApp;
        m_pQVApp = nullptr;
    }
}

BOOL CQVProxy2App::GetTSInfo(int index, QVP_TSINFO* info) const {
    if (!info || index < 0 || index >= (int)m_tsInfos.size()) return FALSE;
    memcpy(info, m_tsInfos[(size_t)index], sizeof(QVP_TSINFO));
    return TRUE;
}

int CQVProxy2App::GetTSObject(const char* tsID, ITSObject** object, QVP_NOTIFYPARAM* target) {
    // These early returns leave *object untouched; past them it is null unless CreateTSObjectFor
    // sets it.
    if (!tsID || !*tsID || !target || !object) return 0;
    *object = nullptr;
    if (!m_pQVApp) {
        g_Log(CQZLog::Error).Write("CQVProxy2App::GetTSObject() Not init yet.");
        return 0;
    }
    return CreateTSObjectFor(this, tsID, target, object);
}

BOOL CQVProxy2App::TrackQVRequest(IQVNotifyHandler* handler, DWORD cookie, LPARAM param) {
    if (!handler || cookie == 0) return FALSE;
    // Cookies must be unique among pending requests: adding one twice returns FALSE and also
    // removes the first entry, so neither handler is called.
    return m_notifyTracker.Add(handler, cookie, param);
}

BOOL CQVProxy2App::UnTrackQVRequest(DWORD cookie) {
    if (cookie == 0) return FALSE;
    // FALSE means no entry was pending; by then Cancel has waited for a handler of this cookie
    // running on another thread.
    return m_notifyTracker.Cancel(cookie);
}
