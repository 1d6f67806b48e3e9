// The plain request: one command pair to one trading system, with positional
// parameters, account records and a CA block. Created by ITSObject::NewRequest;
// the cross-market request derives from it.
//
// Threads: the host calls every operation on the thread that owns the tracker
// window (the QVPInit thread); OnQVNotify runs there too, under m_lock until
// the result is held, and tells the host with no lock held. IsCalling may be
// asked on any thread (see ITSRequest.h). GetData and CallNoWait may run on
// any thread with COM initialised.
#pragma once

#include <atomic>
#include <vector>

#include "ITSRequest.h"
#include "core/frame/QVNotifyHandler.h"
#include "core/model/PendingCalls.h"
#include "core/model/RequestXml.h"
#include "platform/afx/afx.h"
#include "platform/com/com.h"

class CCQVApp;
class CTSResult;

class CTSRequest : public CComObjectRootEx<CComMultiThreadModel>,
                   public ITSRequest,
                   public IQVNotifyHandler,
                   public IPendingCall {
public:
    BEGIN_COM_MAP(CTSRequest)
    COM_INTERFACE_ENTRY(ITSRequest)
    END_COM_MAP()

    CTSRequest();
    virtual ~CTSRequest();
    // Runs Reset (through the interface, so a derived request drops its own parts too).
    void FinalRelease();
    // QVPFini while a Call is pending: cancel it and give back its own reference.
    void AbandonCall() override { Cancel(); }

    void STDMETHODCALLTYPE GetCmd(int* cmd, int* subCmd) override;
    HRESULT STDMETHODCALLTYPE SetAccountInfo(const QVP_ACCOUNT_INFO* acc) override;
    HRESULT STDMETHODCALLTYPE Sign(ICAPlugin* plugin, const char* signerID, const char* signerKey, const char* typeID,
                                   int block, const char* caKind, int mode) override;
    HRESULT STDMETHODCALLTYPE Sign(ICAPlugin* plugin, const char* signerID, const char* signerKey, const char* typeID,
                                   const char* caKind, int mode) override;
    HRESULT STDMETHODCALLTYPE SetParam(ITSParam* param) override;
    HRESULT STDMETHODCALLTYPE SetParamArray(ITSParamArray* array) override;
    HRESULT STDMETHODCALLTYPE SetUseCache(int useCache) override;
    HRESULT STDMETHODCALLTYPE SetExecDelayTime(int delay) override;
    HRESULT STDMETHODCALLTYPE Call(const QVP_NOTIFYPARAM* target) override;
    HRESULT STDMETHODCALLTYPE Cancel() override;
    HRESULT STDMETHODCALLTYPE CallNoWait() override;
    BOOL STDMETHODCALLTYPE IsCalling() override;
    HRESULT STDMETHODCALLTYPE GetData() override;
    BOOL STDMETHODCALLTYPE GetResult(ITSResult** out) override;
    int STDMETHODCALLTYPE GetAccountCount() override;
    BOOL STDMETHODCALLTYPE GetAccountInfo(QVP_ACCOUNT_INFO* out, int index) override;
    BOOL STDMETHODCALLTYPE GetParam(ITSParam** out) override;
    BOOL STDMETHODCALLTYPE GetParamArray(ITSParamArray** out) override;
    void STDMETHODCALLTYPE SetCASignString(const char* text) override;
    const char* STDMETHODCALLTYPE GetSignErrMsg() override;
    int STDMETHODCALLTYPE GetSignErrCode() override;
    BOOL STDMETHODCALLTYPE GetCASignString(char** out) override;
    HRESULT STDMETHODCALLTYPE SetAccountInfoX(int block, const QVP_ACCOUNT_INFO* acc) override;
    HRESULT STDMETHODCALLTYPE SetParamArrayX(int block, ITSParamArray* array) override;
    int STDMETHODCALLTYPE GetOrderBlockCount() override;
    HRESULT STDMETHODCALLTYPE GetAccountInfoX(int block, QVP_ACCOUNT_INFO* out) override;
    void STDMETHODCALLTYPE Reset() override;
    BOOL STDMETHODCALLTYPE Init(CQVProxy2App* app, const char* tsID, int cmd, int subCmd) override;
    BOOL STDMETHODCALLTYPE BuildResult(const CString& answer) override;
    BOOL STDMETHODCALLTYPE BuildCASignString(int mode) override;

    // The completion of Call, on the tracker window's thread.
    HRESULT OnQVNotify(DWORD cookie, LPARAM param) override;

    // Stores the seven texts XML-escaped (null texts as empty ones).
    void SetCAData(const char* message, const char* signature, const char* caid, const char* signerKey,
                   const char* typeID, const char* caKind, const char* seqNo);

    // The plain request document; false when memory ran out.
    bool BuildRequestXML(CString& out);

protected:
    // The document Call sends: the plain form here, the cross-market form in
    // the derived request.
    virtual bool BuildCallXML(CString& out) { return BuildRequestXML(out); }

    // What both document forms take from the request alike.
    template <class In>
    void FillXmlHead(In& in) const {
        in.nCmd = m_nCmd;
        in.nSubCmd = m_nSubCmd;
        in.nUseCache = m_nUseCache;
        in.nExecDelayTime = m_nExecDelayTime;
        in.accounts = std::span<const QVP_ACCOUNT_INFO* const>(
            const_cast<const QVP_ACCOUNT_INFO* const*>(m_accounts.data()), m_accounts.size());
        in.param = m_pParam;
    }

    // Initialises a new result (its one reference is taken over) from the
    // answer and holds it; initFailFormat ("...%s") names the building class.
    BOOL InitAndHoldResult(CTSResult* result, const CString& answer, const char* initFailFormat);
    // Creates an R and goes on as InitAndHoldResult; createFailLine is logged
    // when it cannot be created.
    template <class R>
    BOOL CreateAndHoldResult(const CString& answer, const char* createFailLine, const char* initFailFormat) {
        CComObject<R>* result = nullptr;
        HRESULT hr = CComObject<R>::CreateInstance(&result);
        if (FAILED(hr) || !result) {
            LogError(createFailLine);
            return FALSE;
        }
        result->AddRef();
        return InitAndHoldResult(result, answer, initFailFormat);
    }
    static void LogError(const char* line);

    CCQVApp* QVApp() const;
    void ReleaseResult();
    // The default text to be signed: "UID,TradeID;...:" then the items.
    void AppendAccountsSignText(CString& out) const;
    // The P texts of a list joined by ",".
    static void AppendParamTexts(ITSParam* param, CString& out);
    // Items of an array, each as AppendParamTexts, joined by ";", stopping
    // at the first one the array cannot give.
    static void AppendArrayTexts(ITSParamArray* array, CString& out);
    // A new[] copy for the CA plug-in; NULL when memory ran out.
    static char* NewTextCopy(const CString& text);
    // *out = NewTextCopy(text); FALSE (out untouched) when memory ran out.
    static BOOL HandOutCopy(const CString& text, char** out);
    // The seven CA texts XML-escaped (null texts as empty ones).
    static TSCABlock EscapedCABlock(const char* message, const char* signature, const char* caid,
                                    const char* signerKey, const char* typeID, const char* caKind, const char* seqNo);
    // S_OK, or E_INVALIDARG with the sign error set: no signer ID or no key.
    HRESULT CheckSigner(const char* signerID, const char* signerKey);
    // Runs CASign and, on failure, GetLastError; E_FAIL also when it throws
    // (throwLine is logged then). The three texts are freed here.
    HRESULT RunCASign(ICAPlugin* plugin, const char* signerID, const char* signerKey, const char* caKind,
                      const char* throwLine, CString* message, CString* signature, CString* seqNo);
    void SetSignError(int code, const char* text);

    CQVProxy2App* m_pApp;  // not owned
    CString m_strTSID;
    int m_nCmd;
    int m_nSubCmd;
    int m_nUseCache;
    int m_nExecDelayTime;
    TSCABlock m_ca;
    ITSParam* m_pParam;            // one reference, or null
    ITSParamArray* m_pParamArray;  // one reference, or null
    CString m_strCASignString;
    CString m_strSignErrMsg;
    int m_nSignErrCode;
    // Read by IsCalling on any thread; changed on the host's thread and under
    // m_lock by the completion and Cancel. The completion clears it (release)
    // after m_pResult is written.
    std::atomic<DWORD> m_dwCookie;
    ITSResult* m_pResult;  // one reference, or null
    QVP_NOTIFYPARAM m_notify;
    CCriticalSection m_lock;
    std::vector<QVP_ACCOUNT_INFO*> m_accounts;  // owned copies, in the order added
};
