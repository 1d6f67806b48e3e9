/*
 * Turns the trading-object library's callbacks into fixed-size records and tells a window where to
 * find them. A callback fills a slot in the host ring or the QVM ring, then posts the record's
 * kind and slot index to the matching window. Dynamic texts go instead into a bounded store under
 * m_storeLock, and the posted number is what TakeDynamicData later needs. Finished calls bypass
 * both: only their cookie travels on, through the owner's tracker. Window handles and the owner
 * are atomics, read afresh for each post, and without a window the data is stored but not
 * announced.
 */
#include "core/frame/QVProxyNotify.h"

#include <cstring>
#include <iterator>
#include <new>
#include <vector>

#include "QVPNotifyRecords.h"
#include "core/frame/Log.h"
#include "core/frame/QVProxy2App.h"
#include "core/model/TextSplit.h"
#include "core/model/Validators.h"
#include "platform/codepage/codepage.h"
#include "platform/time/qvtime.h"

namespace {

// A text measured to its copy limit ahead, so that the ring's lock is held
// only for the copy.
struct CappedText {
    // s must stay declared before n, whose initializer reads it. It points into the CString's own
    // buffer, so the string must outlive this object and stay unchanged.
    const char* s;
    size_t n;
    CappedText(const CString& text, size_t limit) : s(text.GetString()), n(QvAnsiCapLength(s, strlen(s), limit)) {}
};

template <size_t N>
void CopyText(char (&field)[N], const CappedText& text) {
    // Writes no NUL and does not compare n with N. The limit used to measure the text must
    // therefore be below the field size, and the field must be zeroed beforehand.
    memcpy(field, text.s, text.n);
}

// Copies at most `limit` bytes of text, stopping at its NUL and never
// splitting a character; the record is zeroed, so a shorter copy ends in NUL.
template <size_t N>
void CopyText(char (&field)[N], const CString& text, size_t limit) {
    CopyText(field, CappedText(text, limit));
}

// An item or t5 of the form "text-yyyymmdd": the text part and a date that
// CheckDate accepts, else 0.
struct TextAndDate {
    CString text;
    int date = 0;
    bool hasText = false;
};

// Only the first two pieces count: "a-b-c" gives the text "a", tries "b" as the date and ignores
// "c". hasText is false only when the split yields no piece at all.
TextAndDate SplitTextAndDate(const CString& piece) {
    std::vector<CString> parts;
    SplitString(piece, parts, '-');
    TextAndDate out;
    if (parts.empty()) return out;
    out.text = parts[0];
    out.hasText = true;
    if (parts.size() >= 2) {
        int date = QvAtoi(parts[1]);
        if (CheckDate(date)) out.date = date;
    }
    return out;
}

// No exception may leave an operation the trading-object library calls.
template <class F>
HRESULT Guard(F f) {
    try {
        return f();
    } catch (...) {
        return E_FAIL;
    }
}

}  // namespace

// Categories 1 and 4 share one table, category 2 has its own, and other pairs give 99. Code 6
// becomes 9 in category 1 but 14 in category 2. Different codes can share a result: in category 1
// both 5 and 6 give 9, so records that must tell them apart carry nIsCode6 as well.
int MapPriceType(int category, int code) {
    if (category == 1 || category == 4) {
        switch (code) {
            case 0: return 0;
            case 1: return 1;
            case 2: return 2;
            case 5: return 9;
            case 6: return 9;
            case 7: return 12;
            default: return 99;
        }
    }
    if (category == 2) {
        switch (code) {
            case 13: return 13;
            case 14: return 14;
            case 0: return 5;
            case 1: return 6;
            case 2: return 7;
            case 3: return 10;
            case 5: return 13;
            case 6: return 14;
            default: return 99;
        }
    }
    return 99;
}

CCQVProxyNotify::CCQVProxyNotify() : m_owner(nullptr), m_hostWnd(nullptr), m_qvmWnd(nullptr), m_dynCounter(0) {}

CCQVProxyNotify::~CCQVProxyNotify() = default;

void CCQVProxyNotify::PostHost(int kind, int index) {
    // With no host window there is no one to tell; a NULL window would turn
    // the post into a message to the calling thread's own queue.
    HWND hwnd = m_hostWnd.load(std::memory_order_acquire);
    if (hwnd) PostMessageA(hwnd, QVP_WM_HOSTNOTIFY, (WPARAM)kind, (LPARAM)index);
}

void CCQVProxyNotify::PostQVM(WPARAM wParam, LPARAM lParam) {
    HWND hwnd = m_qvmWnd.load(std::memory_order_acquire);
    if (hwnd) PostMessageA(hwnd, QVP_WM_QVMNOTIFY, wParam, lParam);
}

// Stores before posting, so the index in the message names a record that is already written.
void CCQVProxyNotify::PutHost(int kind, const void* record, int size) {
    int index = m_hostRing.StoreOne(kind, record, size);
    PostHost(kind, index);
}

HRESULT CCQVProxyNotify::OnCallDone(DWORD cookie, DWORD, DWORD) {
    // With no owner set the completion is dropped and the caller still gets S_OK. Otherwise the
    // handler runs later, on the tracker window's thread, not on this one.
    CQVProxy2App* owner = m_owner.load(std::memory_order_acquire);
    if (owner) owner->NotifyTracker().PostNotify(cookie, 0, 0);
    return S_OK;
}

namespace {

// A zeroed record of type R begun in a ring slot, where it is written once.
template <class R>
R& Begin(BYTE* slot) {
    // A record type that outgrows the slot or needs stricter alignment stops the build here
    // instead of writing past the slot at run time.
    static_assert(sizeof(R) <= QVP_NOTIFY_DATA_SIZE && alignof(R) <= alignof(NotifyRingRecord));
    return *new (slot) R();
}

// The head every host record shares.
template <class R>
void HostHead(R& rec, const CappedText& t1, int x1, const CappedText& t2) {
    CopyText(rec.szT1, t1);
    CopyText(rec.szT2, t2);
    rec.nX1 = x1;
}

// The price type and the two short texts of host kinds 5 and 6.
template <class R>
void PriceTexts(R& rec, int x1, int x2, const CString& t3, const CString& t4) {
    rec.nPriceType = MapPriceType(x1, x2);
    CopyText(rec.szT3, t3, 19);
    CopyText(rec.szT4, t4, 19);
}

// The head of QVM kinds 1, 4, 5, 8 and 9.
template <class R>
void QVMHead(R& rec, const CString& t1, const CString& t2) {
    // Kind 0 does not use this head because its first text may run to 255 bytes rather than 8.
    CopyText(rec.szT1, t1, 8);
    CopyText(rec.szT2, t2, 16);
}

}  // namespace

template <class R, class Fill>
HRESULT CCQVProxyNotify::PushHost(int kind, const CString& t1, int x1, const CString& t2, Fill fill) {
    return Guard([&] {
        // The head texts are measured before Emplace, outside the ring's lock. fill runs inside
        // it, after the head is written, so it should do no more than set fields.
        const CappedText head1(t1, 32), head2(t2, 32);
        int index = m_hostRing.Emplace(kind, (int)sizeof(R), [&](BYTE* slot) {
            R& rec = Begin<R>(slot);
            HostHead(rec, head1, x1, head2);
            fill(rec);
        });
        // Posted after the slot is complete. An exception earlier skips the post and Guard returns
        // E_FAIL.
        PostHost(kind, index);
        return S_OK;
    });
}

template <class R, class Fill>
HRESULT CCQVProxyNotify::PushQVM(int kind, Fill fill) {
    return Guard([&] {
        // There is no common head here, since the text limits differ by kind; fill has to write
        // every field it wants non-zero.
        int index = m_qvmRing.Emplace(kind, (int)sizeof(R), [&](BYTE* slot) { fill(Begin<R>(slot)); });
        PostQVM((WPARAM)kind, (LPARAM)index);
        return S_OK;
    });
}

HRESULT CCQVProxyNotify::OnHostRecord1(const CString& t1, int x1, const CString& t2, const CString& t3) {
    return PushHost<QVP_HOSTNOTIFY1>(1, t1, x1, t2, [&](QVP_HOSTNOTIFY1& rec) { CopyText(rec.szT3, t3, 3); });
}

HRESULT CCQVProxyNotify::OnHostRecord3(const CString& t1, int x1, const CString& t2) {
    return PushHost<QVP_HOSTNOTIFY3>(3, t1, x1, t2, [](QVP_HOSTNOTIFY3&) {});
}

HRESULT CCQVProxyNotify::OnHostRecord0(const CString& t1, int x1, const CString& t2, int x2, int x3) {
    return PushHost<QVP_HOSTNOTIFY0>(0, t1, x1, t2, [&](QVP_HOSTNOTIFY0& rec) {
        rec.nX2 = x2;
        rec.nX3 = x3;
    });
}

HRESULT CCQVProxyNotify::OnHostRecord2(const CString& t1, int x1, const CString& t2, int x2, int x3, int x4,
                                       int x5) {
    return PushHost<QVP_HOSTNOTIFY2>(2, t1, x1, t2, [&](QVP_HOSTNOTIFY2& rec) {
        rec.nX2 = x2;
        rec.nX3 = x3;
        rec.nX4 = x4;
        rec.nX5 = x5;
    });
}

HRESULT CCQVProxyNotify::OnHostRecord4(const CString& t1, int x1, const CString& t2, const CString& codeList,
                                       const CString& itemList, int x2) {
    // One call can yield several records: with one item more than QVP_HOSTNOTIFY4_ITEMS, the first
    // record is full and the second has a count of 1. A list without items yields no record and no
    // message, yet returns S_OK.
    return Guard([&] {
        std::vector<CString> pieces;
        SplitString(itemList, pieces, ',');
        std::vector<TextAndDate> items;
        items.reserve(pieces.size());
        for (const CString& piece : pieces) {
            TextAndDate item = SplitTextAndDate(piece);
            if (item.hasText) items.push_back(item);
        }
        std::vector<uint32_t> codes;
        SplitNumbers(codeList, codes, ',');

        // Zeroed once per call: slots past a later record's count keep the
        // earlier record's values, and readers go by the count.
        QVP_HOSTNOTIFY4 rec{};
        HostHead(rec, CappedText(t1, 32), x1, CappedText(t2, 32));
        rec.nX2 = x2;
        for (size_t first = 0; first < items.size(); first += QVP_HOSTNOTIFY4_ITEMS) {
            size_t count = items.size() - first;
            if (count > QVP_HOSTNOTIFY4_ITEMS) count = QVP_HOSTNOTIFY4_ITEMS;
            for (size_t slot = 0; slot < count; ++slot) {
                // i runs across all records while slot restarts in each, so the kept items and the
                // codes are paired by position over the whole call.
                size_t i = first + slot;
                // An item beyond the codes sent has no known price type.
                int code = i < codes.size() ? (int)codes[i] : -1;
                rec.nStatus[slot] = MapPriceType(x1, code);
                // rec is reused for the next group and CopyText adds no NUL. Without this, "xy"
                // copied over an earlier "abcdef" would read "xycdef".
                memset(rec.szItem[slot], 0, sizeof rec.szItem[slot]);
                CopyText(rec.szItem[slot], items[i].text, 31);
                rec.nDate[slot] = items[i].date;
                rec.nIsCode6[slot] = code == 6 ? 1 : 0;
            }
            rec.nCount = (int)count;
            PutHost(4, &rec, sizeof rec);
        }
        return S_OK;
    });
}

HRESULT CCQVProxyNotify::OnHostRecord5(const CString& t1, int x1, const CString& t2, int x2, const CString& t3,
                                       const CString& t4, const CString& t5, int x3, int x4, int x5) {
    return Guard([&] {
        // Built aside: it may only add to the run of the slot before.
        QVP_HOSTNOTIFY5 rec{};
        HostHead(rec, CappedText(t1, 32), x1, CappedText(t2, 32));
        PriceTexts(rec, x1, x2, t3, t4);
        TextAndDate part = SplitTextAndDate(t5);
        CopyText(rec.szT5Text, part.text, 31);
        rec.nX3 = x3;
        // x4 counts only when x3 is non-zero: x3 = 3 and x4 = 7 store 7 with a run of 1, while x3
        // = 0 and x4 = 7 store 0 with a run of 0.
        rec.nX4 = x3 != 0 ? x4 : 0;
        rec.nRun = x3 != 0 ? 1 : 0;
        rec.nT5Date = part.date;
        rec.nX5 = x5;
        // Keeps code 6 recognisable, as categories 1 and 4 map codes 5 and 6 to the same price
        // type.
        rec.nIsCode6 = x2 == 6 ? 1 : 0;

        // A repeat merged into the unread last record is not announced again.
        int merged = 0;
        int index = m_hostRing.PutUnique5(&rec, (int)sizeof rec, &merged);
        if (!merged) PostHost(5, index);
        return S_OK;
    });
}

HRESULT CCQVProxyNotify::OnHostRecord6(const CString& t1, int x1, const CString& t2, int x2, const CString& t3,
                                       const CString& t4, int x3, const CString& t5) {
    return PushHost<QVP_HOSTNOTIFY6>(6, t1, x1, t2, [&](QVP_HOSTNOTIFY6& rec) {
        PriceTexts(rec, x1, x2, t3, t4);
        rec.nX3 = x3;
        // Unlike kind 5, t5 is copied whole here, with no date split off.
        CopyText(rec.szT5, t5, 31);
    });
}

HRESULT CCQVProxyNotify::OnQVMRecord0(const CString& t1, const CString& t2, int x1, int x2) {
    return PushQVM<QVP_QVMNOTIFY0>(0, [&](QVP_QVMNOTIFY0& rec) {
        CopyText(rec.szT1, t1, 255);
        CopyText(rec.szT2, t2, 16);
        rec.nX1 = x1;
        rec.nX2 = x2;
    });
}

// Kinds 1 and 4 share one record, as do kinds 5 and 8.
namespace {
auto QVMFill1(const CString& t1, const CString& t2, int x1) {
    // The texts are captured by reference, so the result must be used while the caller's strings
    // live; PushQVM calls it before returning. x1 is captured by value because it ends with this
    // function.
    return [&t1, &t2, x1](QVP_QVMNOTIFY1& rec) {
        QVMHead(rec, t1, t2);
        rec.nX1 = x1;
    };
}

auto QVMFill5(const CString& t1, const CString& t2, const CString& t3) {
    return [&t1, &t2, &t3](QVP_QVMNOTIFY5& rec) {
        QVMHead(rec, t1, t2);
        CopyText(rec.szT3, t3, 264);
    };
}
}  // namespace

HRESULT CCQVProxyNotify::OnQVMRecord1(const CString& t1, const CString& t2, int x1) {
    return PushQVM<QVP_QVMNOTIFY1>(1, QVMFill1(t1, t2, x1));
}

HRESULT CCQVProxyNotify::OnQVMRecord4(const CString& t1, const CString& t2, int x1) {
    return PushQVM<QVP_QVMNOTIFY1>(4, QVMFill1(t1, t2, x1));
}

// Accepted without effect: no record is stored and no message is posted.
HRESULT CCQVProxyNotify::OnQVMSignal() { return S_OK; }

HRESULT CCQVProxyNotify::OnQVMRecord5(const CString& t1, const CString& t2, const CString& t3) {
    return PushQVM<QVP_QVMNOTIFY5>(5, QVMFill5(t1, t2, t3));
}

HRESULT CCQVProxyNotify::OnQVMRecord8(const CString& t1, const CString& t2, const CString& t3) {
    return PushQVM<QVP_QVMNOTIFY5>(8, QVMFill5(t1, t2, t3));
}

HRESULT CCQVProxyNotify::OnQVMRecord9(const CString& t1, const CString& t2, const CString& t3, int x1) {
    return PushQVM<QVP_QVMNOTIFY9>(9, [&](QVP_QVMNOTIFY9& rec) {
        QVMHead(rec, t1, t2);
        CopyText(rec.szT3, t3, 32);
        rec.nX1 = x1;
    });
}

HRESULT CCQVProxyNotify::OnDynamicData(DWORD, DWORD, const CString& text) {
    return Guard([&] {
        AddDynamicData(text);
        return S_OK;
    });
}

HRESULT CCQVProxyNotify::SetQVMWindow(HWND hwnd) {
    // A null handle keeps the present window, so this call can replace it but not clear it.
    // S_FALSE still passes a SUCCEEDED test.
    if (!hwnd) return S_FALSE;
    m_qvmWnd.store(hwnd, std::memory_order_release);
    return S_OK;
}

// Keeps the byte total, the order list and the store in step; the caller holds m_storeLock and
// passes a valid entry. The store entry goes last because it holds the length and the list
// position the other two steps read.
void CCQVProxyNotify::EraseDynEntry(std::unordered_map<int, DynEntry>::iterator it) {
    m_dynBytes -= (size_t)it->second.text.GetLength();
    m_dynOrder.erase(it->second.order);
    m_dynStore.erase(it);
}

BOOL CCQVProxyNotify::AddDynamicData(const CString& text) {
    CSingleLock lock(&m_storeLock, TRUE);
    // Wrapping here avoids signed overflow and keeps numbers positive: after 0x7FFFFFFF comes 1,
    // and 0 is not handed out.
    if (m_dynCounter == 0x7FFFFFFF) m_dynCounter = 0;
    int number = ++m_dynCounter;
    auto old = m_dynStore.find(number);
    // After a wrap the number may still belong to an untaken text. Left in place, it would make
    // emplace keep the old text and the order list hold the number twice.
    if (old != m_dynStore.end()) EraseDynEntry(old);
    // The order node has to exist first, since the entry stores its position for removal without a
    // search. If emplace throws, the node is taken back so that it names no missing entry.
    m_dynOrder.push_back(number);
    try {
        m_dynStore.emplace(number, DynEntry{text, std::prev(m_dynOrder.end())});
    } catch (...) {
        m_dynOrder.pop_back();
        throw;
    }
    m_dynBytes += (size_t)text.GetLength();

    bool dropped = false;
    // Oldest texts go first until both limits hold, but the newest stays even if it alone exceeds
    // the byte limit: arriving beside two older texts, it pushes out both and the loop stops at
    // size 1.
    while (m_dynStore.size() > 1 &&
           (m_dynStore.size() > kDynamicDataMaxEntries || m_dynBytes > kDynamicDataMaxBytes)) {
        EraseDynEntry(m_dynStore.find(m_dynOrder.front()));
        dropped = true;
    }
    // Logs only when dropping starts: for calls that drop, drop, do not drop, drop, the first and
    // the fourth write a line.
    const bool firstOfBurst = dropped && !m_dynDropping;
    m_dynDropping = dropped;

    // Posting under the lock keeps messages in number order when several threads add texts. It
    // cannot deadlock with the reader, because PostMessageA does not wait for it.
    PostQVM(QVP_QVM_DYNAMICDATA, (LPARAM)number);
    // Released before logging, so writing the log line does not hold up threads that use the
    // store.
    lock.Unlock();
    if (firstOfBurst) g_Log(CQZLog::Error).Write("CCQVProxyNotify::AddDynamicData() store full, oldest texts dropped.");
    return TRUE;
}

BOOL CCQVProxyNotify::TakeDynamicData(int number, BYTE* buffer) {
    if (!buffer) return FALSE;
    CSingleLock lock(&m_storeLock, TRUE);
    auto it = m_dynStore.find(number);
    // An unknown, dropped or already taken number gives FALSE, as does an empty text, and the
    // buffer is left untouched.
    if (it == m_dynStore.end() || it->second.text.IsEmpty()) return FALSE;
    // buffer must hold at least GetDynamicDataLength(number) bytes. No NUL is added: "abc" writes
    // exactly 3 bytes.
    memcpy(buffer, it->second.text.GetString(), (size_t)it->second.text.GetLength());
    EraseDynEntry(it);
    return TRUE;
}

// 0 stands for an unknown number as well as an empty text. The lock ends with this call, so the
// entry can be dropped before a following TakeDynamicData, whose result must still be checked.
int CCQVProxyNotify::GetDynamicDataLength(int number) {
    CSingleLock lock(&m_storeLock, TRUE);
    auto it = m_dynStore.find(number);
    return it == m_dynStore.end() ? 0 : it->second.text.GetLength();
}

void CCQVProxyNotify::SetDynamicDataCounterForTest(int value) {
    CSingleLock lock(&m_storeLock, TRUE);
    // Lets the wrap be reached at once: after setting 0x7FFFFFFE, the next two texts get
    // 0x7FFFFFFF and 1.
    m_dynCounter = value;
}
