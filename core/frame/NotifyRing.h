// The two notification rings: fixed slots overwritten in turn, never removed.
// Sink threads store under the ring's lock, which only storing takes; the
// host's thread copies a slot out without it, so that no store ever waits for
// the host. Each slot carries a sequence word for that: odd while a store
// writes the slot, with the host ring's read mark beside it. A copy that met
// a store retries; a copy is marked read only if nothing was stored in
// between, so a merge never lands in a record the host has already taken.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>

#include "QVPCore.h"
#include "platform/afx/afx.h"

// Data offset of the host ring's read flag.
#define QVP_RING_READ_FLAG_OFFSET 68

class CNotifyRingBase {
public:
    CNotifyRingBase();
    virtual ~CNotifyRingBase();
    CNotifyRingBase(const CNotifyRingBase&) = delete;
    CNotifyRingBase& operator=(const CNotifyRingBase&) = delete;

    // Allocates n zeroed slots (throws std::bad_alloc when it cannot). Runs
    // before the ring is shared: copies do not guard against it.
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
        SlotWrite write(*this, m_write);
        NotifyRingRecord& slot = m_slots[m_write];
        slot.nKind = kind;
        slot.nLen = size;
        fill(slot.data);
        write.Done();
        return Advance();
    }
    // One record copied in from `size` bytes at data.
    int StoreOne(int kind, const void* data, int size);

protected:
    static constexpr DWORD kStoreSpinCount = 4000;
    // A slot's sequence word: the count of store begins and ends times two,
    // plus the host ring's read mark in bit 0.
    static constexpr uint32_t kReadMark = 1, kSeqStep = 2;
    static bool Writing(uint32_t state) { return (state & kSeqStep) != 0; }

    // Brackets a store into one slot, under the lock: the word is odd (and
    // unread) from construction to Done.
    class SlotWrite {
    public:
        SlotWrite(CNotifyRingBase& ring, unsigned int index);
        // Takes over a slot whose word is still `seen`; false, with nothing
        // begun, when a copy marked it read since.
        SlotWrite(CNotifyRingBase& ring, unsigned int index, uint32_t seen, bool* begun);
        void Done();

    private:
        std::atomic<uint32_t>& m_word;
        uint32_t m_begun;
    };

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
    std::atomic<uint32_t>* m_state;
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

private:
    bool MergeIntoLast(int nextKind, const BYTE* next);
};

// The QVM channel's ring.
class CMsgReqRingBuffer : public CNotifyRingBase {
public:
    int Write(const NotifyRingRecord* records, unsigned int n);
    void Read(unsigned int index, BYTE* buffer, int* kind);
};
