// The two notification rings: fixed slots overwritten in turn, never removed.
// Sink threads store, the host's thread copies out; each ring has its own lock.
#pragma once

#include <cstring>

#include "QVPCore.h"
#include "platform/afx/afx.h"

// The shared body of both rings. Data offset of the host ring's read flag.
#define QVP_RING_READ_FLAG_OFFSET 68

class CNotifyRingBase {
public:
    CNotifyRingBase();
    virtual ~CNotifyRingBase();
    CNotifyRingBase(const CNotifyRingBase&) = delete;
    CNotifyRingBase& operator=(const CNotifyRingBase&) = delete;

    // Allocates n zeroed slots (throws std::bad_alloc when it cannot).
    BOOL Init(unsigned int n);
    unsigned int Capacity();
    // Write index and last index (tests).
    unsigned int WriteIndex();
    unsigned int LastIndex();

    // One record written straight into the slot at the write index, under
    // the lock, rather than built aside and copied in: `fill` receives the
    // slot's data and writes all `size` bytes of the record there (size is
    // at most the data size). Returns the index, as storing does (0, with
    // nothing written, when no slots are allocated).
    template <class Fill>
    int Emplace(int kind, int size, Fill&& fill) {
        CSingleLock lock(&m_lock, TRUE);
        if (!m_slots || m_capacity == 0) return 0;
        NotifyRingRecord& slot = m_slots[m_write];
        slot.nKind = kind;
        slot.nLen = size;
        fill(slot.data);
        return Advance();
    }
    // One record copied in from `size` bytes at data.
    int StoreOne(int kind, const void* data, int size);

protected:
    int Store(const NotifyRingRecord* records, unsigned int n);
    // The slot at the write index was written: moves on, returns its index.
    int Advance();
    // FALSE, writing nothing, for an index not below the capacity or a null
    // buffer or kind.
    BOOL CopyOut(unsigned int index, BYTE* buffer, int* kind, bool markRead);

    NotifyRingRecord* m_slots;
    unsigned int m_capacity;
    unsigned int m_write;
    unsigned int m_last;
    CCriticalSection m_lock;
};

// The host channel's ring: a copy marks the slot read; kind-5 repeats merge.
class CReqRingBuffer : public CNotifyRingBase {
public:
    int Put(const NotifyRingRecord* records, unsigned int n);
    // Merges a kind-5 record into the unread last slot when it continues that
    // slot's run (*merged 1, returns 0), else stores it and returns its index.
    int PutUnique(const NotifyRingRecord* record, unsigned int n, int* merged);
    // The same for a kind-5 record of `size` bytes, copied in only when it
    // is stored.
    int PutUnique5(const void* data, int size, int* merged);
    void Get(unsigned int index, BYTE* buffer, int* kind);
};

// The QVM channel's ring.
class CMsgReqRingBuffer : public CNotifyRingBase {
public:
    int Write(const NotifyRingRecord* records, unsigned int n);
    void Read(unsigned int index, BYTE* buffer, int* kind);
};
