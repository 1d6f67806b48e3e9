#include <atomic>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/frame/NotifyRing.h"

namespace {

NotifyRingRecord Rec(int kind, int tag, int len = 80) {
    NotifyRingRecord r;
    memset(&r, 0, sizeof r);
    r.nKind = kind;
    r.nLen = len;
    memcpy(r.data, &tag, sizeof tag);
    return r;
}

int TagOf(const unsigned char* bytes) {
    int tag;
    memcpy(&tag, bytes, sizeof tag);
    return tag;
}

int FlagOf(const unsigned char* bytes) {
    int flag;
    memcpy(&flag, bytes + 68, sizeof flag);
    return flag;
}

class Ring : public ::testing::Test {
protected:
    void SetUp() override {
        host_.Init(1024);
        qvm_.Init(1024);
    }
    CReqRingBuffer host_;
    CMsgReqRingBuffer qvm_;
};

TEST_F(Ring, IndexesRunToTheEndAndWrapToZero) {
    for (int i = 0; i < 1024; ++i) {
        NotifyRingRecord r = Rec(1, i);
        ASSERT_EQ(host_.Put(&r, 1), i);
        ASSERT_EQ(qvm_.Write(&r, 1), i);
    }
    EXPECT_EQ(host_.WriteIndex(), 0u);
    EXPECT_EQ(host_.LastIndex(), 1023u);
    NotifyRingRecord r = Rec(2, 1024);
    EXPECT_EQ(host_.Put(&r, 1), 0);
    EXPECT_EQ(qvm_.Write(&r, 1), 0);
    EXPECT_EQ(host_.WriteIndex(), 1u);

    unsigned char buf[384];
    int kind = -1;
    host_.Get(0, buf, &kind);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(TagOf(buf), 1024);  // the first record is overwritten
    qvm_.Read(1023, buf, &kind);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(TagOf(buf), 1023);
}

TEST_F(Ring, SeveralRecordsAtOnceWrapAndOnlyCapacityCount) {
    CReqRingBuffer small;
    small.Init(4);
    NotifyRingRecord recs[6];
    for (int i = 0; i < 6; ++i) recs[i] = Rec(1, 100 + i);
    EXPECT_EQ(small.Put(recs, 3), 2);  // slots 0..2
    EXPECT_EQ(small.Put(recs + 3, 3), 1);  // slot 3, then 0 and 1
    EXPECT_EQ(small.WriteIndex(), 2u);
    EXPECT_EQ(small.LastIndex(), 1u);
    unsigned char buf[384];
    int kind;
    small.Get(0, buf, &kind);
    EXPECT_EQ(TagOf(buf), 104);
    small.Get(3, buf, &kind);
    EXPECT_EQ(TagOf(buf), 103);
    // More records than slots: only the first four are stored.
    EXPECT_EQ(small.Put(recs, 6), 1);
    small.Get(2, buf, &kind);
    EXPECT_EQ(TagOf(buf), 100);
    small.Get(1, buf, &kind);
    EXPECT_EQ(TagOf(buf), 103);
    // Zero records change nothing.
    EXPECT_EQ(small.Put(recs, 0), 1);
    EXPECT_EQ(small.WriteIndex(), 2u);
}

TEST_F(Ring, OutOfRangeIndexesAndNullPointersWriteNothing) {
    NotifyRingRecord r = Rec(3, 7);
    host_.Put(&r, 1);
    unsigned char buf[384];
    memset(buf, 0xEE, sizeof buf);
    int kind = -5;
    for (unsigned int index : {1024u, (unsigned int)-1, 5000u}) {
        host_.Get(index, buf, &kind);
        qvm_.Read(index, buf, &kind);
        EXPECT_EQ(kind, -5);
        EXPECT_EQ(buf[0], 0xEE);
    }
    host_.Get(0, nullptr, &kind);
    EXPECT_EQ(kind, -5);
    host_.Get(0, buf, nullptr);
    EXPECT_EQ(buf[0], 0xEE);
    // A refused copy does not mark the slot read.
    host_.Get(0, buf, &kind);
    EXPECT_EQ(FlagOf(buf), 0);
}

TEST_F(Ring, NeverWrittenSlotGivesKindZeroAndNoBytes) {
    unsigned char buf[384];
    memset(buf, 0xEE, sizeof buf);
    int kind = -5;
    qvm_.Read(10, buf, &kind);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(buf[0], 0xEE);
}

TEST_F(Ring, HostCopyMarksReadAfterTheCopyQVMDoesNot) {
    NotifyRingRecord r = Rec(0, 5);
    int hi = host_.Put(&r, 1);
    int qi = qvm_.Write(&r, 1);
    unsigned char buf[384];
    int kind;
    host_.Get(hi, buf, &kind);
    EXPECT_EQ(FlagOf(buf), 0);
    host_.Get(hi, buf, &kind);
    EXPECT_EQ(FlagOf(buf), 1);
    qvm_.Read(qi, buf, &kind);
    qvm_.Read(qi, buf, &kind);
    EXPECT_EQ(FlagOf(buf), 0);
}

TEST(RingUninitialised, StoresAndCopiesNothing) {
    // Before Init, and after Init(0), which allocates no slot.
    for (bool initZero : {false, true}) {
        CReqRingBuffer ring;
        CMsgReqRingBuffer qvm;
        if (initZero) {
            ring.Init(0);
            qvm.Init(0);
        }
        NotifyRingRecord r = Rec(5, 1);
        EXPECT_EQ(ring.Put(&r, 1), 0) << initZero;
        EXPECT_EQ(qvm.Write(&r, 1), 0) << initZero;
        int merged = 5;
        EXPECT_EQ(ring.PutUnique(&r, 1, &merged), 0) << initZero;
        EXPECT_EQ(merged, 0);
        EXPECT_EQ(ring.WriteIndex(), 0u);
        EXPECT_EQ(ring.LastIndex(), 0u);
        unsigned char buf[4] = {0xEE};
        int kind = -5;
        ring.Get(0, buf, &kind);
        qvm.Read(0, buf, &kind);
        EXPECT_EQ(kind, -5);
    }
}

// Sink threads store while the host thread copies: every copy is one whole
// record, never a mix of two.
TEST(RingConcurrency, CopiesAreNeverTornWhileWritersLapTheRing) {
    CReqRingBuffer ring;
    ring.Init(64);
    constexpr int kWriters = 8, kEach = 4000;
    std::atomic<int> done{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            for (int i = 0; i < kEach; ++i) {
                NotifyRingRecord r;
                memset(&r, 0, sizeof r);
                r.nKind = w + 1;  // kind 0 is a slot never written
                r.nLen = 384;
                // Every byte but the read flag carries the same value.
                memset(r.data, (w * 31 + i) & 0xFF, sizeof r.data);
                memset(r.data + 68, 0, 4);
                ring.Put(&r, 1);
            }
            done.fetch_add(1);
        });
    int torn = 0, reads = 0;
    unsigned char buf[384];
    // At least one whole pass, the last one after every writer is done.
    bool last = false;
    do {
        last = done.load() == kWriters;
        for (unsigned int i = 0; i < 64; ++i) {
            int kind = -1;
            ring.Get(i, buf, &kind);
            if (kind <= 0) continue;
            ++reads;
            for (int b = 0; b < 384; ++b) {
                if (b >= 68 && b < 72) continue;
                if (buf[b] != buf[0]) {
                    ++torn;
                    break;
                }
            }
        }
    } while (!last);
    for (auto& t : writers) t.join();
    EXPECT_EQ(torn, 0);
    EXPECT_GT(reads, 0);
}

// A host takes each announced record once. A run merged into a record the
// host has already copied would be counted nowhere: every push must show up
// in the runs of the copies, while the host copies as the run grows.
TEST(RingConcurrency, NoMergeLandsInARecordTheHostHasCopied) {
    CReqRingBuffer ring;
    ring.Init(1024);
    constexpr int kPushes = 200000;
    std::mutex mu;
    std::deque<int> announced;
    bool finished = false;
    std::thread writer([&] {
        BYTE rec[160] = {};
        int one = 1;
        memcpy(rec + 148, &one, 4);  // a run of one continuing record
        memcpy(rec + 156, &one, 4);
        for (int i = 0; i < kPushes; ++i) {
            memcpy(rec + 152, &i, 4);  // each continues the one before
            int merged = 0;
            int index = ring.PutUnique5(rec, sizeof rec, &merged);
            if (!merged) {
                std::lock_guard<std::mutex> lk(mu);
                announced.push_back(index);
            }
        }
        std::lock_guard<std::mutex> lk(mu);
        finished = true;
    });
    long long counted = 0;
    for (;;) {
        int index = -1;
        bool done = false;
        {
            std::lock_guard<std::mutex> lk(mu);
            if (!announced.empty()) {
                index = announced.front();
                announced.pop_front();
            } else {
                done = finished;
            }
        }
        if (index < 0) {
            if (done) break;
            std::this_thread::yield();
            continue;
        }
        BYTE buf[384];
        int kind = -1, run = 0;
        ring.Get((unsigned)index, buf, &kind);
        memcpy(&run, buf + 156, 4);
        counted += run;
    }
    writer.join();
    EXPECT_EQ(counted, kPushes);
}

}  // namespace
