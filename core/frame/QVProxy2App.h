// The library's application object: owns the trading-object library's
// CCQVApp, the notification sink, the list of trading systems and the tracker
// window. The host drives it from one thread; that thread (the one calling
// QVPInit) owns the tracker window and receives every completion.
#pragma once

#include <atomic>
#include <vector>

#include "QVPCore.h"
#include "core/frame/NotifyTracker.h"
#include "core/frame/QVNotifyHandler.h"
#include "platform/afx/afx.h"
#include "platform/qvobj/QVObj.h"

class CCQVProxyNotify;
struct ITSObject;

#define QVP_RING_RECORDS 1024

class CQVProxy2App : public CWinApp {
public:
    CQVProxy2App();
    ~CQVProxy2App() override;

    BOOL InitInstance() override;
    int ExitInstance() override;

    // The bodies of QVPInit, QVPFini, QVPGetTSCount, QVPGetTSInfo and
    // QVPGetTSObject.
    int InitQV(HWND hostWnd, const char* config, int inProc);
    void FiniQV();
    int GetTSCount() const { return (int)m_tsInfos.size(); }
    BOOL GetTSInfo(int index, QVP_TSINFO* info) const;
    int GetTSObject(const char* tsID, ITSObject** object, QVP_NOTIFYPARAM* target);

    BOOL TrackQVRequest(IQVNotifyHandler* handler, DWORD cookie, LPARAM param);
    BOOL UnTrackQVRequest(DWORD cookie);

    CCQVApp* GetQVApp() const { return m_pQVApp; }
    CCQVProxyNotify* GetNotify() const { return m_pNotify; }
    CNotifyTracker& NotifyTracker() { return m_notifyTracker; }
    HWND GetHostWindow() const { return m_hHostWnd.load(std::memory_order_acquire); }
    const CString& GetConfig() const { return m_strConfig; }
    DWORD GetNotifyCookie() const { return m_dwNotifyCookie; }

    // Test seam: how the sink is made (may throw, as `new` does); NULL
    // restores the plain `new CCQVProxyNotify`.
    typedef CCQVProxyNotify* (*NotifyFactory)();
    static void SetNotifyFactoryForTest(NotifyFactory factory);

private:
    void InitTSInfo();
    BOOL InitNotifyTracker();

    CString m_strConfig;         // kept unchanged; nothing reads it
    CCQVApp* m_pQVApp;           // owned
    DWORD m_dwNotifyCookie;      // from AddNotifyInProc; 0 when not registered
    CCQVProxyNotify* m_pNotify;  // owned
    BOOL m_bInProc;
    std::vector<QVP_TSINFO*> m_tsInfos;  // owned, in the trading-object library's order
    CNotifyTracker m_notifyTracker;
    std::atomic<HWND> m_hHostWnd;  // the latest QVPInit's window
};

extern CQVProxy2App theApp;

// The directory of this library's file, with its trailing '/' (empty when the
// path holds none).
CString LibraryFolder();
