/*
 * Checks how the two exports that copy ring records behave before QVPInit, with null pointers,
 * with indexes outside the ring and after the ring has wrapped. Values set beforehand in the
 * buffer and kind show whether a refused call wrote anything. The later tests push through the
 * fixture first, so a refusal cannot be mistaken for an empty ring.
 */
#include "notify/NotifyTestUtil.h"

using QvSim::Notification;

namespace {

class NotifyExportsBeforeInit : public qvframe::FrameTest {};

// The two exports differ here: the host one leaves kind alone, while the QVM one sets it to -1.
// Neither touches the buffer.
TEST_F(NotifyExportsBeforeInit, ReportNothingOrMinusOne) {
    unsigned char buf[384];
    memset(buf, 0xEE, sizeof buf);
    int kind = 5;
    QVGetNotify(0, buf, &kind);
    EXPECT_EQ(kind, 5);
    EXPECT_EQ(buf[0], 0xEE);
    QVMGetNotify(0, buf, &kind);
    EXPECT_EQ(kind, -1);
    EXPECT_EQ(buf[0], 0xEE);
    int result = 3;
    QVMGetDynamicData(1, buf, &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(QVMInit((HWND)1), 0);
}

class NotifyExports : public qvnotify::NotifyTest {};

TEST_F(NotifyExports, NullBufferOrKindIsRefusedAndNothingIsWritten) {
    auto h = PushHost(Notification::HostRecord0("a", 1, "b", 2, 3));
    auto q = PushQVM(Notification::QVMRecord1("a", "b", 1));
    ASSERT_EQ(h.size(), 1u);
    ASSERT_EQ(q.size(), 1u);
    unsigned char buf[384];
    memset(buf, 0xEE, sizeof buf);
    int kind = 77;
    QVGetNotify((int)h[0].index, nullptr, &kind);
    QVMGetNotify((int)q[0].index, nullptr, &kind);
    EXPECT_EQ(kind, 77);
    QVGetNotify((int)h[0].index, buf, nullptr);
    QVMGetNotify((int)q[0].index, buf, nullptr);
    EXPECT_EQ(buf[0], 0xEE);
    // The refused host copy did not mark the record read.
    EXPECT_EQ(qvnotify::ReadHost(h[0].index).As<QVP_HOSTNOTIFY0>().nRead, 0);
}

TEST_F(NotifyExports, IndexOutsideTheRingLeavesBufferAndKind) {
    PushHost(Notification::HostRecord0("a", 1, "b", 2, 3));
    PushQVM(Notification::QVMRecord1("a", "b", 1));
    // Slot 0 is filled in both rings, and 1024 and 1 << 30 are multiples of 1024, so an index that
    // was wrapped instead of refused would return that record.
    for (int index : {-1, 1024, 1 << 30}) {
        qvnotify::Slot h = qvnotify::ReadHost(index);
        EXPECT_EQ(h.kind, -100);
        EXPECT_EQ(h.bytes[0], 0xEE);
        qvnotify::Slot q = qvnotify::ReadQVM(index);
        EXPECT_EQ(q.kind, -100);
        EXPECT_EQ(q.bytes[0], 0xEE);
    }
}

TEST_F(NotifyExports, HostRingWrapsPast1024WithTheRingsIndexes) {
    for (int i = 0; i < 1030; ++i) {
        auto a = PushHost(Notification::HostRecord0("r", i, "", 0, 0));
        ASSERT_EQ(a.size(), 1u);
        ASSERT_EQ(a[0].index, i % 1024) << i;
    }
    // Pushes 1024 to 1029 overwrite slots 0 to 5, so slot 6 is the first that still holds its
    // original record.
    EXPECT_EQ(qvnotify::ReadHost(0).As<QVP_HOSTNOTIFY0>().nX1, 1024);
    EXPECT_EQ(qvnotify::ReadHost(5).As<QVP_HOSTNOTIFY0>().nX1, 1029);
    EXPECT_EQ(qvnotify::ReadHost(6).As<QVP_HOSTNOTIFY0>().nX1, 6);
    for (int i = 0; i < 1030; ++i) {
        auto a = PushQVM(Notification::QVMRecord1("r", "", i));
        ASSERT_EQ(a[0].index, i % 1024) << i;
    }
    EXPECT_EQ(qvnotify::ReadQVM(1).As<QVP_QVMNOTIFY1>().nX1, 1025);
}

}  // namespace
