#include "core/frame/NotifyRing.h"

#include <cstring>
#include <new>
#include <thread>

namespace {

int IntAt(const BYTE* data, size_t offset) {
    int v;
    memcpy(&v, data + offset, sizeof v);
    return v;
}

void SetIntAt(BYTE* data, size_t offset, int v) { memcpy(data + offset, &v, sizeof v); }

// Text fields may be full without a NUL, so the comparison stops at the width.
bool SameText(const BYTE* a, const BYTE* b, size_t offset, size_t width) {
    return strncmp((const char*)a + offset, (const char*)b + offset, width) == 0;
}

// Kind-5 layout (see QVP_HOSTNOTIFY5).
constexpr size_t kT1 = 0, kT2 = 32, kX1 = 64, kPriceType = 72, kT3 = 76, kT4 = 96, kT5 = 116, kX3 = 148,
                 kX4 = 152, kRun = 156;

bool ContinuesRun(const NotifyRingRecord& stored, int nextKind, const BYTE* n) {
    const BYTE* s = stored.data;
    return stored.nKind == 5 && nextKind == 5 && IntAt(s, kX3) != 0 && IntAt(n, kX3) != 0 &&
           SameText(s, n, kT1, 32) && SameText(s, n, kT2, 32) && IntAt(s, kX1) == IntAt(n, kX1) &&
           IntAt(s, kPriceType) == IntAt(n, kPriceType) && SameText(s, n, kT3, 20) && SameText(s, n, kT4, 20) &&
           SameText(s, n, kT5, 32) && IntAt(n, kX4) == (int)((unsigned)IntAt(s, kX4) + (unsigned)IntAt(s, kRun)) &&
           IntAt(n, kRun) == 1;
}

// A slot's bytes, copied while a store may be writing them: the copy is
// only kept when the slot's word shows no store began or ended meanwhile.
// The race checker cannot know that, so under it the bytes are read where it
// does not look (the word itself stays atomic).
#if defined(__SANITIZE_THREAD__)
__attribute__((no_sanitize("thread"), noinline)) void CopyRacing(void* out, const void* in, size_t n) {
    const volatile BYTE* from = static_cast<const BYTE*>(in);
    BYTE* to = static_cast<BYTE*>(out);
    for (size_t i = 0; i < n; ++i) to[i] = from[i];
}
#else
inline void CopyRacing(void* out, const void* in, size_t n) { memcpy(out, in, n); }
#endif

void Pause() { std::this_thread::yield(); }

}  // namespace

CNotifyRingBase::CNotifyRingBase() : m_slots(nullptr), m_capacity(0), m_write(0), m_last(0), m_state(nullptr) {
    // Storers hold the lock for one record's copy: one that finds it taken
    // does better to spin a little than to sleep in the kernel.
    ::SetCriticalSectionSpinCount(&m_lock.m_sect, kStoreSpinCount);
}

CNotifyRingBase::~CNotifyRingBase() {
    delete[] m_slots;
    delete[] m_state;
}

BOOL CNotifyRingBase::Init(unsigned int n) {
    NotifyRingRecord* slots = new NotifyRingRecord[n]();
    std::atomic<uint32_t>* state;
    try {
        state = new std::atomic<uint32_t>[n]();
    } catch (...) {
        delete[] slots;
        throw;
    }
    CSingleLock lock(&m_lock, TRUE);
    delete[] m_slots;
    delete[] m_state;
    m_slots = slots;
    m_state = state;
    m_capacity = n;
    m_write = 0;
    m_last = 0;
    return TRUE;
}

CNotifyRingBase::SlotWrite::SlotWrite(CNotifyRingBase& ring, unsigned int index) : m_word(ring.m_state[index]) {
    // Only stores change the count, and they hold the lock: a copy can at
    // most set the read mark in between, which this clears.
    // (An exchange rather than a store and a fence: the race checker follows
    // the one, not the other; the record's bytes cannot move ahead of it.)
    uint32_t seen = m_word.load(std::memory_order_relaxed);
    m_begun = (seen & ~kReadMark) + kSeqStep;
    m_word.exchange(m_begun, std::memory_order_acq_rel);
}

CNotifyRingBase::SlotWrite::SlotWrite(CNotifyRingBase& ring, unsigned int index, uint32_t seen, bool* begun)
    : m_word(ring.m_state[index]), m_begun((seen & ~kReadMark) + kSeqStep) {
    *begun = m_word.compare_exchange_strong(seen, m_begun, std::memory_order_acq_rel, std::memory_order_relaxed);
}

void CNotifyRingBase::SlotWrite::Done() { m_word.store(m_begun + kSeqStep, std::memory_order_release); }

unsigned int CNotifyRingBase::Capacity() {
    CSingleLock lock(&m_lock, TRUE);
    return m_capacity;
}

unsigned int CNotifyRingBase::WriteIndex() {
    CSingleLock lock(&m_lock, TRUE);
    return m_write;
}

unsigned int CNotifyRingBase::LastIndex() {
    CSingleLock lock(&m_lock, TRUE);
    return m_last;
}

int CNotifyRingBase::Advance() {
    m_last = m_write;
    if (++m_write >= m_capacity) m_write = 0;
    return (int)m_last;
}

int CNotifyRingBase::StoreOne(int kind, const void* data, int size) {
    if (size < 0) size = 0;
    if (size > QVP_NOTIFY_DATA_SIZE) size = QVP_NOTIFY_DATA_SIZE;
    return Emplace(kind, size, [&](BYTE* slot) { memcpy(slot, data, (size_t)size); });
}

int CNotifyRingBase::Store(const NotifyRingRecord* records, unsigned int n) {
    CSingleLock lock(&m_lock, TRUE);
    // Init(0) leaves a block with no slot in it: nothing can be stored.
    if (!m_slots || m_capacity == 0 || !records) return 0;
    if (n == 0) return (int)m_last;  // nothing stored, indexes unchanged
    // One slot at a time from the write index on, wrapping to 0: the same
    // slots and indexes as copying the first records up to the end and the
    // rest from slot 0.
    unsigned int k = n < m_capacity ? n : m_capacity;
    for (unsigned int i = 0; i < k; ++i) {
        SlotWrite write(*this, m_write);
        m_slots[m_write] = records[i];
        write.Done();
        Advance();
    }
    return (int)m_last;
}

BOOL CNotifyRingBase::CopyOut(unsigned int index, BYTE* buffer, int* kind, bool markRead) {
    if (!buffer || !kind) return FALSE;
    if (index >= m_capacity || !m_slots) return FALSE;
    const NotifyRingRecord& slot = m_slots[index];
    std::atomic<uint32_t>& word = m_state[index];
    for (;;) {
        uint32_t before = word.load(std::memory_order_acquire);
        if (Writing(before)) {
            Pause();
            continue;
        }
        int len, kindNow;
        CopyRacing(&len, &slot.nLen, sizeof len);
        CopyRacing(&kindNow, &slot.nKind, sizeof kindNow);
        if (len < 0) len = 0;
        if (len > QVP_NOTIFY_DATA_SIZE) len = QVP_NOTIFY_DATA_SIZE;
        CopyRacing(buffer, slot.data, (size_t)len);
        // A read-modify-write, so that none of the copy's reads comes after it.
        uint32_t after = word.fetch_add(0, std::memory_order_acq_rel);
        if ((after & ~kReadMark) != (before & ~kReadMark)) continue;
        // The flag sits in bytes the host records leave free; once marked it
        // shows in every later copy.
        if ((after & kReadMark) && len > QVP_RING_READ_FLAG_OFFSET) {
            const int one = 1;
            const int shown = len - QVP_RING_READ_FLAG_OFFSET;
            memcpy(buffer + QVP_RING_READ_FLAG_OFFSET, &one, shown < 4 ? (size_t)shown : 4);
        }
        // Marked only if no store came since the copy was checked; else the
        // copy is taken again, so that what a merge added is not missed.
        if (markRead && !(after & kReadMark) &&
            !word.compare_exchange_strong(after, after | kReadMark, std::memory_order_acq_rel))
            continue;
        *kind = kindNow;
        return TRUE;
    }
}

int CReqRingBuffer::Put(const NotifyRingRecord* records, unsigned int n) { return Store(records, n); }

int CReqRingBuffer::PutUnique(const NotifyRingRecord* record, unsigned int n, int* merged) {
    int dummy = 0;
    if (!merged) merged = &dummy;
    *merged = 0;
    CSingleLock lock(&m_lock, TRUE);
    if (!m_slots || m_capacity == 0 || !record) return 0;
    if (MergeIntoLast(record->nKind, record->data)) {
        *merged = 1;
        return 0;
    }
    return Store(record, n);
}

int CReqRingBuffer::PutUnique5(const void* data, int size, int* merged) {
    *merged = 0;
    CSingleLock lock(&m_lock, TRUE);
    if (!m_slots || m_capacity == 0 || !data || size < (int)(kRun + 4)) return 0;
    if (MergeIntoLast(5, static_cast<const BYTE*>(data))) {
        *merged = 1;
        return 0;
    }
    return StoreOne(5, data, size);
}

// Under the lock: counts the record into the unread last slot's run when it
// continues that run. The slot is taken over from the state that was checked,
// so a copy that marks it read in between makes this a store instead.
bool CReqRingBuffer::MergeIntoLast(int nextKind, const BYTE* next) {
    NotifyRingRecord& last = m_slots[m_last];
    uint32_t seen = m_state[m_last].load(std::memory_order_acquire);
    if ((seen & kReadMark) || IntAt(last.data, QVP_RING_READ_FLAG_OFFSET) != 0 || !ContinuesRun(last, nextKind, next))
        return false;
    bool begun = false;
    SlotWrite write(*this, m_last, seen, &begun);
    if (!begun) return false;
    SetIntAt(last.data, kRun, (int)((unsigned)IntAt(last.data, kRun) + 1u));
    write.Done();
    return true;
}

void CReqRingBuffer::Get(unsigned int index, BYTE* buffer, int* kind) { CopyOut(index, buffer, kind, true); }

int CMsgReqRingBuffer::Write(const NotifyRingRecord* records, unsigned int n) { return Store(records, n); }

void CMsgReqRingBuffer::Read(unsigned int index, BYTE* buffer, int* kind) { CopyOut(index, buffer, kind, false); }
