#include "core/frame/NotifyRing.h"

#include <cstring>
#include <new>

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

// Under the ring's lock: counts the record into the unread last slot's run
// when it continues that run.
bool MergeIntoLast(NotifyRingRecord& last, int nextKind, const BYTE* next) {
    if (IntAt(last.data, QVP_RING_READ_FLAG_OFFSET) != 0 || !ContinuesRun(last, nextKind, next)) return false;
    SetIntAt(last.data, kRun, (int)((unsigned)IntAt(last.data, kRun) + 1u));
    return true;
}

}  // namespace

CNotifyRingBase::CNotifyRingBase() : m_slots(nullptr), m_capacity(0), m_write(0), m_last(0) {}

CNotifyRingBase::~CNotifyRingBase() { delete[] m_slots; }

BOOL CNotifyRingBase::Init(unsigned int n) {
    NotifyRingRecord* slots = new NotifyRingRecord[n]();
    CSingleLock lock(&m_lock, TRUE);
    delete[] m_slots;
    m_slots = slots;
    m_capacity = n;
    m_write = 0;
    m_last = 0;
    return TRUE;
}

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
    unsigned int k = n < m_capacity ? n : m_capacity;
    unsigned int first = m_capacity - m_write;
    if (first > k) first = k;
    memcpy(&m_slots[m_write], records, first * sizeof(NotifyRingRecord));
    m_write += first;
    m_last = m_write - 1;
    if (m_write >= m_capacity) {
        m_write = 0;
        m_last = m_capacity - 1;
    }
    unsigned int rest = k - first;
    if (rest > 0) {
        memcpy(&m_slots[0], records + first, rest * sizeof(NotifyRingRecord));
        m_write = rest;
        m_last = rest - 1;
    }
    return (int)m_last;
}

BOOL CNotifyRingBase::CopyOut(unsigned int index, BYTE* buffer, int* kind, bool markRead) {
    if (!buffer || !kind) return FALSE;
    CSingleLock lock(&m_lock, TRUE);
    if (index >= m_capacity || !m_slots) return FALSE;
    NotifyRingRecord& slot = m_slots[index];
    int len = slot.nLen;
    if (len < 0) len = 0;
    if (len > QVP_NOTIFY_DATA_SIZE) len = QVP_NOTIFY_DATA_SIZE;
    memcpy(buffer, slot.data, (size_t)len);
    *kind = slot.nKind;
    if (markRead) SetIntAt(slot.data, QVP_RING_READ_FLAG_OFFSET, 1);
    return TRUE;
}

int CReqRingBuffer::Put(const NotifyRingRecord* records, unsigned int n) { return Store(records, n); }

int CReqRingBuffer::PutUnique(const NotifyRingRecord* record, unsigned int n, int* merged) {
    int dummy = 0;
    if (!merged) merged = &dummy;
    *merged = 0;
    CSingleLock lock(&m_lock, TRUE);
    if (!m_slots || m_capacity == 0 || !record) return 0;
    if (MergeIntoLast(m_slots[m_last], record->nKind, record->data)) {
        *merged = 1;
        return 0;
    }
    return Store(record, n);
}

int CReqRingBuffer::PutUnique5(const void* data, int size, int* merged) {
    *merged = 0;
    CSingleLock lock(&m_lock, TRUE);
    if (!m_slots || m_capacity == 0 || !data || size < (int)(kRun + 4)) return 0;
    if (MergeIntoLast(m_slots[m_last], 5, static_cast<const BYTE*>(data))) {
        *merged = 1;
        return 0;
    }
    return StoreOne(5, data, size);
}

void CReqRingBuffer::Get(unsigned int index, BYTE* buffer, int* kind) { CopyOut(index, buffer, kind, true); }

int CMsgReqRingBuffer::Write(const NotifyRingRecord* records, unsigned int n) { return Store(records, n); }

void CMsgReqRingBuffer::Read(unsigned int index, BYTE* buffer, int* kind) { CopyOut(index, buffer, kind, false); }
