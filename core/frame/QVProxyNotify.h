// The notification sink the trading-object library calls, on any thread and
// on several at once. It does no work of its own: a finished call is posted to
// the tracker window, a pushed record is placed in a ring and announced to a
// host window, a pushed text is stored under a number and announced. It never
// waits for a host window; its only log line is the dynamic-data store's drop.
#pragma once

#include <atomic>
#include <cstddef>
#include <list>
#include <unordered_map>

#include "core/frame/NotifyRing.h"
#include "platform/afx/afx.h"
#include "platform/qvobj/QVObj.h"

class CQVProxy2App;

// The status code of a pushed price type for a category; 99 when unknown.
int MapPriceType(int category, int code);

class CCQVProxyNotify : public IIQVAppNotify {
public:
    CCQVProxyNotify();
    virtual ~CCQVProxyNotify();
    CCQVProxyNotify(const CCQVProxyNotify&) = delete;
    CCQVProxyNotify& operator=(const CCQVProxyNotify&) = delete;

    HRESULT OnCallDone(DWORD cookie, DWORD reserved1, DWORD reserved2) override;
    HRESULT OnHostRecord1(const CString& t1, int x1, const CString& t2, const CString& t3) override;
    HRESULT OnHostRecord3(const CString& t1, int x1, const CString& t2) override;
    HRESULT OnHostRecord0(const CString& t1, int x1, const CString& t2, int x2, int x3) override;
    HRESULT OnHostRecord2(const CString& t1, int x1, const CString& t2, int x2, int x3, int x4, int x5) override;
    HRESULT OnHostRecord4(const CString& t1, int x1, const CString& t2, const CString& codeList,
                          const CString& itemList, int x2) override;
    HRESULT OnHostRecord5(const CString& t1, int x1, const CString& t2, int x2, const CString& t3,
                          const CString& t4, const CString& t5, int x3, int x4, int x5) override;
    HRESULT OnHostRecord6(const CString& t1, int x1, const CString& t2, int x2, const CString& t3,
                          const CString& t4, int x3, const CString& t5) override;
    HRESULT OnQVMRecord0(const CString& t1, const CString& t2, int x1, int x2) override;
    HRESULT OnQVMRecord1(const CString& t1, const CString& t2, int x1) override;
    HRESULT OnQVMRecord4(const CString& t1, const CString& t2, int x1) override;
    HRESULT OnQVMSignal() override;
    HRESULT OnQVMRecord5(const CString& t1, const CString& t2, const CString& t3) override;
    HRESULT OnQVMRecord8(const CString& t1, const CString& t2, const CString& t3) override;
    HRESULT OnDynamicData(DWORD reserved1, DWORD reserved2, const CString& text) override;
    HRESULT SetQVMWindow(HWND hwnd) override;
    HRESULT OnQVMRecord9(const CString& t1, const CString& t2, const CString& t3, int x1) override;

    // Host thread, before the sink is registered.
    void SetOwner(CQVProxy2App* owner) { m_owner.store(owner, std::memory_order_release); }
    void SetHostWindow(HWND hwnd) { m_hostWnd.store(hwnd, std::memory_order_release); }
    HWND HostWindow() const { return m_hostWnd.load(std::memory_order_acquire); }
    HWND QVMWindow() const { return m_qvmWnd.load(std::memory_order_acquire); }
    CReqRingBuffer& HostRing() { return m_hostRing; }
    CMsgReqRingBuffer& QVMRing() { return m_qvmRing; }

    // The dynamic-data store: numbers 1 to 2147483647, then 1 again. Texts
    // nobody takes (no QVM window announces them, or the host never reads)
    // would stay until QVPFini, so the store is bounded: past
    // kDynamicDataMaxEntries entries or kDynamicDataMaxBytes bytes of text the
    // oldest unread entries are dropped, with one level-8 line per burst of
    // drops. The newest text is always kept, even alone past the byte bound.
    static constexpr size_t kDynamicDataMaxEntries = 4096;
    static constexpr size_t kDynamicDataMaxBytes = 4 * 1024 * 1024;
    BOOL AddDynamicData(const CString& text);
    // Copies exactly the text's length (no NUL) and removes the entry; FALSE
    // for no entry or an empty text (which stays).
    BOOL TakeDynamicData(int number, BYTE* buffer);
    int GetDynamicDataLength(int number);

    // Test seam: the counter's next number is value + 1 (1 after 2147483647).
    void SetDynamicDataCounterForTest(int value);

private:
    // Begin a zeroed record of type R in its ring slot (for the host: with
    // the head every host record shares written), let `fill` write the rest
    // there and announce it; nothing escapes as an exception.
    template <class R, class Fill>
    HRESULT PushHost(int kind, const CString& t1, int x1, const CString& t2, Fill fill);
    template <class R, class Fill>
    HRESULT PushQVM(int kind, Fill fill);
    void PutHost(int kind, const void* record, int size);
    void PostHost(int kind, int index);
    void PostQVM(WPARAM wParam, LPARAM lParam);

    std::atomic<CQVProxy2App*> m_owner;
    CReqRingBuffer m_hostRing;
    CMsgReqRingBuffer m_qvmRing;
    std::atomic<HWND> m_hostWnd;
    std::atomic<HWND> m_qvmWnd;
    // Under m_storeLock. Each entry knows its place in the arrival order, so
    // taking, replacing and dropping are each one step.
    struct DynEntry {
        CString text;
        std::list<int>::iterator order;
    };
    void EraseDynEntry(std::unordered_map<int, DynEntry>::iterator it);
    int m_dynCounter;
    std::unordered_map<int, DynEntry> m_dynStore;
    std::list<int> m_dynOrder;  // numbers, oldest first
    size_t m_dynBytes = 0;
    bool m_dynDropping = false;  // the current burst of drops has been logged
    CCriticalSection m_storeLock;
};
