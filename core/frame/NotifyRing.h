// The two notification rings: fixed slots overwritten in turn, never removed.
// Sink threads store under the ring's lock, which only storing takes; the
// host's thread copies a slot out without it, so that no store ever waits for
// the host. Each slot carries a sequence word for that, odd while a store
// writes the slot: a copy that met a store retries. The host ring's read
// marks sit apart, and a merge and a copy each announce themselves before
// looking at the other (the merge its word, the copy its mark), so that a
// merge never lands in a record the host has already taken.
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
        Slot& slot = m_slots[m_write];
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
    static constexpr size_t kCacheLine = 64;
    // A slot on cache lines of its own, its word beside the record's head:
    // the host copying one slot and a storer writing the next touch no line
    // in common.
    struct alignas(kCacheLine) Slot {
        std::atomic<uint32_t> word;
        int nKind;
        int nLen;
        BYTE data[QVP_NOTIFY_DATA_SIZE];
    };
    // A slot's sequence word counts store begins and ends: odd while a store
    // writes the slot.
    static bool Writing(uint32_t word) { return (word & 1) != 0; }
    // The host ring's read marks, one per slot and written by the host alone:
    // a slot is read when its mark holds its word. So a store unmarks the slot
    // without touching the mark, and copying never writes the slot's lines
    // the storers write. Never a word's value until the slot is copied.
    static constexpr uint32_t kUnread = 1;

    // Brackets a store into one slot, under the lock: the word is odd from
    // construction to Done, or to Undo, which puts the word back as it was
    // and may only follow a construction that changed nothing else. A merge
    // looks at the read mark after the word is odd, which takes a full
    // barrier (`beforeLook`); a plain store needs none.
    class SlotWrite {
    public:
        SlotWrite(CNotifyRingBase& ring, unsigned int index, bool beforeLook = false);
        void Done();
        void Undo();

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

    // Read by the host's copies: apart from what every store writes.
    Slot* m_slots;
    std::atomic<uint32_t>* m_readAt;
    unsigned int m_capacity;
    alignas(kCacheLine) unsigned int m_write;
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

private:
    bool MergeIntoLast(int nextKind, const BYTE* next);
};

// The QVM channel's ring.
class CMsgReqRingBuffer : public CNotifyRingBase {
public:
    int Write(const NotifyRingRecord* records, unsigned int n);
    void Read(unsigned int index, BYTE* buffer, int* kind);
};
