// One trading system of the trading-object library for the host. Opened by
// QVPGetTSObject: ready at once, or pending until its start completes on the
// tracker window's thread, which then hands it to the host's window.
//
// Threads: the host calls it on its own thread; OnQVNotify runs on the
// tracker window's thread (the QVPInit thread). No lock of its own.
#pragma once

#include <atomic>

#include "ITSObject.h"
#include "QVPCore.h"
#include "core/frame/QVNotifyHandler.h"
#include "core/model/PendingCalls.h"
#include "platform/afx/afx.h"
#include "platform/com/com.h"

class CCQVApp;
class CQVProxy2App;

class CTSObject : public CComObjectRootEx<CComMultiThreadModel>,
                  public ITSObject,
                  public IQVNotifyHandler,
                  public IPendingCall {
public:
    BEGIN_COM_MAP(CTSObject)
    COM_INTERFACE_ENTRY(ITSObject)
    END_COM_MAP()

    CTSObject();
    void FinalRelease();

    // Starts the trading system. A start that completes later keeps the
    // target and holds one reference on the object until its completion.
    BOOL Init(CQVProxy2App* app, const char* tsID, QVP_NOTIFYPARAM* target);
    BOOL UpdateConfig();
    void ClearInitRequest();
    BOOL IsInitialised() const { return m_bInit.load(std::memory_order_acquire); }
    // The library stops before the start completed: cancel it, drop the
    // tracker entry and give back the start's own reference.
    void AbandonCall() override;

    HRESULT STDMETHODCALLTYPE NewRequest(int cmd, int subCmd, ITSRequest** out) override;
    HRESULT STDMETHODCALLTYPE NewRequestX(int cmd, int subCmd, const char* api, ITSRequest** out) override;
    HRESULT STDMETHODCALLTYPE GetConfig(ITSConfig** out) override;
    BOOL STDMETHODCALLTYPE SetState(LONG state) override;
    BOOL STDMETHODCALLTYPE GetState(LONG* state) override;
    BOOL STDMETHODCALLTYPE SetLoginInfo(LoginInfo* info) override;
    BOOL STDMETHODCALLTYPE GetLoginInfo(LoginInfo* info) override;
    BOOL STDMETHODCALLTYPE ClearAccount() override;
    BOOL STDMETHODCALLTYPE AddAccount(AccInfo* account) override;
    BOOL STDMETHODCALLTYPE AddAccount2(AccInfo* account) override;
    int STDMETHODCALLTYPE GetAccountCount() override;
    BOOL STDMETHODCALLTYPE GetAccount(LONG index, AccInfo* account) override;
    BOOL STDMETHODCALLTYPE SetCAInfo(CAInfo* ca) override;
    BOOL STDMETHODCALLTYPE GetCAInfo(int type, CAInfo* ca, const char* key) override;
    BOOL STDMETHODCALLTYPE GetCAInfo(int type, CAInfo* ca) override;
    void STDMETHODCALLTYPE SetServiceType(int mask) override;
    BOOL STDMETHODCALLTYPE GetSingleStockQuota(CString& text1, CString& text2, CString& text3) override;
    BOOL STDMETHODCALLTYPE GetSingleStockWarn(CString& text1, CString& text2) override;

    // The completion of a pending start, on the tracker window's thread.
    HRESULT OnQVNotify(DWORD cookie, LPARAM param) override;

private:
    CCQVApp* QVApp() const;
    // TRUE for a result that is not negative; else logs line with its text.
    static BOOL Passed(HRESULT hr, const char* line);

    CQVProxy2App* m_pApp;  // not owned
    CString m_strTSID;
    std::atomic<BOOL> m_bInit;
    CString m_strConfigXML;
    CString m_strServerInfoXML;
    int m_nServiceMask;
    ITSConfig* m_pConfig;  // cached, one reference
    QVP_NOTIFYPARAM m_notify;
    std::atomic<DWORD> m_dwCookie;
};
