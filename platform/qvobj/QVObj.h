// The trading-object library as QVProxy2 calls it: the application object
// CCQVApp, the notification interface it calls back, and the lot-size object.
//
// Contract relied on by callers:
//  - Every operation returns an HRESULT (32-bit), negative on failure.
//  - Texts pass as const CString&; "id" is the trading-system ID text.
//  - IIQVAppNotify may be called on any thread, also on several at once, but
//    never on a sink that is not registered; RemoveNotifyInProc returns only
//    when no callback into that sink is running, and none starts afterwards.
//  - tsInit: *done 1 means ready at once; otherwise OnCallDone(cookie) follows
//    (unless the call failed or is cancelled with tsCancelCall).
//  - tsCall: OnCallDone(cookie) follows, possibly before tsCall returns and
//    possibly on another thread; none follows once tsCancelCall(cookie) has
//    returned.
//  - GetLotSizeObj hands out a borrowed pointer owned by the CCQVApp (valid
//    until it is deleted); callers never free it.
//  - Constructing a CCQVApp may throw; the destructor joins every thread the
//    object started.
#pragma once

#include "QVObjRecords.h"
#include "platform/afx/afx.h"
#include "platform/com/com.h"
#include "platform/win32/win32.h"

#define QVOBJ_API __attribute__((visibility("default")))

// Implemented by the caller (QVProxy2's notification sink). No IID, no
// IUnknown base, operations in this order.
struct IIQVAppNotify {
    virtual HRESULT OnCallDone(DWORD cookie, DWORD reserved1, DWORD reserved2) = 0;
    virtual HRESULT OnHostRecord1(const CString& t1, int x1, const CString& t2, const CString& t3) = 0;
    virtual HRESULT OnHostRecord3(const CString& t1, int x1, const CString& t2) = 0;
    virtual HRESULT OnHostRecord0(const CString& t1, int x1, const CString& t2, int x2, int x3) = 0;
    virtual HRESULT OnHostRecord2(const CString& t1, int x1, const CString& t2, int x2, int x3, int x4,
                                  int x5) = 0;
    virtual HRESULT OnHostRecord4(const CString& t1, int x1, const CString& t2, const CString& codeList,
                                  const CString& itemList, int x2) = 0;
    virtual HRESULT OnHostRecord5(const CString& t1, int x1, const CString& t2, int x2, const CString& t3,
                                  const CString& t4, const CString& t5, int x3, int x4, int x5) = 0;
    virtual HRESULT OnHostRecord6(const CString& t1, int x1, const CString& t2, int x2, const CString& t3,
                                  const CString& t4, int x3, const CString& t5) = 0;
    virtual HRESULT OnQVMRecord0(const CString& t1, const CString& t2, int x1, int x2) = 0;
    virtual HRESULT OnQVMRecord1(const CString& t1, const CString& t2, int x1) = 0;
    virtual HRESULT OnQVMRecord4(const CString& t1, const CString& t2, int x1) = 0;
    virtual HRESULT OnQVMSignal() = 0;
    virtual HRESULT OnQVMRecord5(const CString& t1, const CString& t2, const CString& t3) = 0;
    virtual HRESULT OnQVMRecord8(const CString& t1, const CString& t2, const CString& t3) = 0;
    virtual HRESULT OnDynamicData(DWORD reserved1, DWORD reserved2, const CString& text) = 0;
    virtual HRESULT SetQVMWindow(HWND hwnd) = 0;
    virtual HRESULT OnQVMRecord9(const CString& t1, const CString& t2, const CString& t3, int x1) = 0;
};

// Trading-unit sizes by symbol. No IID, no IUnknown base.
struct IQVLotSize {
    virtual CString GetLotSize(const CString& symbol) = 0;
};

namespace QvSim {
class App;
}

class QVOBJ_API CCQVApp {
public:
    CCQVApp();
    ~CCQVApp();
    CCQVApp(const CCQVApp&) = delete;
    CCQVApp& operator=(const CCQVApp&) = delete;

    HRESULT Load();
    HRESULT AddNotifyInProc(IIQVAppNotify* sink, DWORD* cookie);
    HRESULT RemoveNotifyInProc(DWORD cookie);

    HRESULT GetTSCount(LONG* count);
    HRESULT GetTSID(LONG index, CString& id);
    HRESULT GetTSName(LONG index, CString& name);

    HRESULT tsInit(const CString& id, DWORD cookie, int* done);
    HRESULT tsCall(const CString& id, const CString& requestXml, DWORD cookie);
    HRESULT tsCallNoWait(const CString& id, const CString& requestXml);
    HRESULT tsGetData(const CString& id, const CString& requestXml, CString& answerXml);
    HRESULT tsGetResult(DWORD cookie, CString& answerXml);
    HRESULT tsReleaseResult(DWORD cookie);
    HRESULT tsCancelCall(DWORD cookie);

    HRESULT tsGetConfig(const CString& id, CString& configXml);
    HRESULT tsGetServerInfo(const CString& id, CString& serverInfoXml);

    HRESULT tsSetState(const CString& id, LONG state);
    HRESULT tsGetState(const CString& id, LONG* state);
    HRESULT tsSetLoginInfo(const CString& id, LoginInfo* info);
    HRESULT tsGetLoginInfo(const CString& id, LoginInfo* info);
    HRESULT tsClearAccount(const CString& id);
    HRESULT tsAddAccount(const CString& id, AccInfo* account);
    HRESULT tsAddAccount2(const CString& id, AccInfo* account);
    HRESULT tsGetAccCount(const CString& id, LONG* count);
    HRESULT tsGetAccount(const CString& id, LONG index, AccInfo* account);
    HRESULT tsAddCA(const CString& id, CAInfo* ca);
    HRESULT tsGetCA(const CString& id, int type, CAInfo* ca);
    HRESULT tsGetCA(const CString& id, int type, CAInfo* ca, const CString& key);
    HRESULT tsGetSingleStockQuota(const CString& id, CString& text1, CString& text2, CString& text3);
    HRESULT tsGetSingleStockWarn(const CString& id, CString& text1, CString& text2);

    // (trading-system ID, account ID, message-server address, message-server
    // port, stock portal, stock portal for trading, HK portal, HK portal for
    // trading).
    HRESULT tsSetMultiServer(const char* tsID, const char* accountID, const char* msgServerIP,
                             const char* msgServerPort, const char* stockServer, const char* stockServerForTrade,
                             const char* hkStockServer, const char* hkStockServerForTrade);

    CString GetLocalIP();
    IQVLotSize* GetLotSizeObj();

    // The simulator behind this object (see QVObjSim.h).
    QvSim::App* Sim() { return m_sim; }

private:
    QvSim::App* m_sim;
};
