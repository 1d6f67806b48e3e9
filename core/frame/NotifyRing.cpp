#include "core/frame/NotifyRing.h"

#include <cstring>
#include <memory>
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

// The one kind whose records merge.
constexpr int kMergedKind = 5;

bool ContinuesRun(int storedKind, const BYTE* s, int nextKind, const BYTE* n) {
    return storedKind == kMergedKind && nextKind == kMergedKind && IntAt(s, kX3) != 0 && IntAt(n, kX3) != 0 &&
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
// The word read again after the copy, none of the copy's reads after it (a
// read-modify-write: the checker does not follow fences).
uint32_t WordAfterCopy(std::atomic<uint32_t>& word) { return word.fetch_add(0, std::memory_order_acq_rel); }
#else
// Records are a few dozen bytes: fixed 16-byte moves (the last one
// overlapping) beat a call or a string move.
inline void CopyRacing(void* out, const void* in, size_t n) {
    BYTE* to = static_cast<BYTE*>(out);
    const BYTE* from = static_cast<const BYTE*>(in);
    if (n < 16) {
        memcpy(to, from, n);
        return;
    }
    size_t i = 0;
    for (; i + 16 <= n; i += 16) memcpy(to + i, from + i, 16);
    if (i < n) memcpy(to + n - 16, from + n - 16, 16);
}
uint32_t WordAfterCopy(std::atomic<uint32_t>& word) {
    std::atomic_thread_fence(std::memory_order_acquire);
    return word.load(std::memory_order_relaxed);
}
#endif

void Pause() { std::this_thread::yield(); }

// Asks for a line to be held for writing, without waiting for it. The 32-bit
// build may meet processors without the instruction and only hints a read.
inline void ClaimForWrite(const void* p) {
#if defined(__x86_64__)
    asm volatile("prefetchw %0" ::"m"(*static_cast<const char*>(p)));
#else
    __builtin_prefetch(p, 1, 3);
#endif
}

}  // namespace

CNotifyRingBase::CNotifyRingBase() : m_slots(nullptr), m_readAt(nullptr), m_capacity(0), m_write(0), m_last(0) {
    // Storers hold the lock for one record's copy: one that finds it taken
    // does better to spin a little than to sleep in the kernel.
    ::SetCriticalSectionSpinCount(&m_lock.m_sect, kStoreSpinCount);
}

CNotifyRingBase::~CNotifyRingBase() {
    delete[] m_slots;
    delete[] m_readAt;
}

BOOL CNotifyRingBase::Init(unsigned int n) {
    std::unique_ptr<Slot[]> slots(new Slot[n]());
    std::atomic<uint32_t>* readAt = new std::atomic<uint32_t>[n];
    for (unsigned int i = 0; i < n; ++i) readAt[i].store(kUnread, std::memory_order_relaxed);
    CSingleLock lock(&m_lock, TRUE);
    delete[] m_slots;
    delete[] m_readAt;
    m_slots = slots.release();
    m_readAt = readAt;
    m_capacity = n;
    m_write = 0;
    m_last = 0;
    return TRUE;
}

CNotifyRingBase::SlotWrite::SlotWrite(CNotifyRingBase& ring, unsigned int index, bool beforeLook)
    : m_word(ring.m_slots[index].word), m_begun(m_word.load(std::memory_order_relaxed) + 1) {
    // Only stores change the word, and they hold the lock. The record's
    // bytes must not be written ahead of it: a fence keeps a plain store free
    // of a locked instruction, which would wait for the slot's lines to come
    // over from the host's core. (The race checker follows an exchange, not a
    // fence.)
#if defined(__SANITIZE_THREAD__)
    beforeLook = true;
#endif
    if (beforeLook) {
        m_word.exchange(m_begun, std::memory_order_seq_cst);
    } else {
        m_word.store(m_begun, std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_release);
    }
}

void CNotifyRingBase::SlotWrite::Done() { m_word.store(m_begun + 1, std::memory_order_release); }

void CNotifyRingBase::SlotWrite::Undo() { m_word.store(m_begun - 1, std::memory_order_release); }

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
    // The next slot's head lines were last read by the host, a lap ago: taken
    // back now, while this record is announced, rather than by the next store,
    // whose lock would wait for them.
    const char* next = reinterpret_cast<const char*>(&m_slots[m_write]);
    ClaimForWrite(next);
    ClaimForWrite(next + kCacheLine);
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
        Slot& slot = m_slots[m_write];
        slot.nKind = records[i].nKind;
        slot.nLen = records[i].nLen;
        memcpy(slot.data, records[i].data, sizeof slot.data);
        write.Done();
        Advance();
    }
    return (int)m_last;
}

BOOL CNotifyRingBase::CopyOut(unsigned int index, BYTE* buffer, int* kind, bool markRead) {
    if (!buffer || !kind) return FALSE;
    if (index >= m_capacity || !m_slots) return FALSE;
    Slot& slot = m_slots[index];
    std::atomic<uint32_t>& word = slot.word;
    std::atomic<uint32_t>& readAt = m_readAt[index];
    // What this call marked, so that a retry after a store that was undone
    // does not take its own mark for an earlier copy.
    uint32_t markedHere = kUnread;
    for (;;) {
        const uint32_t before = word.load(std::memory_order_acquire);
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
        bool readBefore = false;
        uint32_t after;
        if (markRead && readAt.load(std::memory_order_relaxed) != before) {
            // Marked first, then the word looked at again: a merge that began
            // before the look makes the copy be taken again, and one that
            // begins after it sees the mark and stores a new record instead.
            // Only a merge reads the mark, and only into a run's record: any
            // other record needs no barrier between the two.
            markedHere = before;
            if (kindNow == kMergedKind) {
                readAt.store(before, std::memory_order_seq_cst);
                after = word.load(std::memory_order_seq_cst);
            } else {
                readAt.store(before, std::memory_order_relaxed);
                after = WordAfterCopy(word);
            }
        } else {
            readBefore = markRead && markedHere != before;
            after = WordAfterCopy(word);
        }
        if (after != before) continue;
        // The flag sits in bytes the host records leave free; once marked it
        // shows in every later copy.
        if (readBefore && len > QVP_RING_READ_FLAG_OFFSET) {
            const int one = 1;
            const int shown = len - QVP_RING_READ_FLAG_OFFSET;
            memcpy(buffer + QVP_RING_READ_FLAG_OFFSET, &one, shown < 4 ? (size_t)shown : 4);
        }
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
    if (MergeIntoLast(kMergedKind, static_cast<const BYTE*>(data))) {
        *merged = 1;
        return 0;
    }
    return StoreOne(kMergedKind, data, size);
}

// Under the lock: counts the record into the unread last slot's run when it
// continues that run. The merge begins (the word odd) before it looks at the
// read mark again, and undoes the beginning when a copy marked the slot
// meanwhile, so that the record is stored instead.
bool CReqRingBuffer::MergeIntoLast(int nextKind, const BYTE* next) {
    Slot& last = m_slots[m_last];
    std::atomic<uint32_t>& readAt = m_readAt[m_last];
    const uint32_t seen = last.word.load(std::memory_order_relaxed);
    if (readAt.load(std::memory_order_relaxed) == seen || IntAt(last.data, QVP_RING_READ_FLAG_OFFSET) != 0 ||
        !ContinuesRun(last.nKind, last.data, nextKind, next))
        return false;
    SlotWrite write(*this, m_last, true);
    if (readAt.load(std::memory_order_seq_cst) == seen) {
        write.Undo();
        return false;
    }
    SetIntAt(last.data, kRun, (int)((unsigned)IntAt(last.data, kRun) + 1u));
    write.Done();
    return true;
}

void CReqRingBuffer::Get(unsigned int index, BYTE* buffer, int* kind) { CopyOut(index, buffer, kind, true); }

int CMsgReqRingBuffer::Write(const NotifyRingRecord* records, unsigned int n) { return Store(records, n); }

void CMsgReqRingBuffer::Read(unsigned int index, BYTE* buffer, int* kind) { CopyOut(index, buffer, kind, false); }
