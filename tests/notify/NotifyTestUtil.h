// The notify tests' fixture: the library started with a host window and a QVM
// window on this thread; pushes go through the simulator.
#pragma once

#include <cstring>
#include <optional>
#include <string>

#include "QVPNotifyRecords.h"
#include "core/frame/QVProxyNotify.h"
#include "frame/FrameTestUtil.h"

namespace qvnotify {

struct Announced {
    WPARAM kind;
    LPARAM index;
};

// A 384-byte read buffer, prefilled so that bytes past the record show.
struct Slot {
    unsigned char bytes[QVP_NOTIFY_DATA_SIZE];
    int kind = -100;
    Slot() { memset(bytes, 0xEE, sizeof bytes); }
    template <class R>
    R As() const {
        R r;
        memcpy(&r, bytes, sizeof r);
        return r;
    }
};

inline Slot ReadHost(LPARAM index) {
    Slot s;
    QVGetNotify((int)index, s.bytes, &s.kind);
    return s;
}

inline Slot ReadQVM(LPARAM index) {
    Slot s;
    QVMGetNotify((int)index, s.bytes, &s.kind);
    return s;
}

class NotifyTest : public qvframe::FrameTest {
protected:
    void SetUp() override {
        qvframe::FrameTest::SetUp();
        host_ = std::make_unique<qvhost::TestWindow>();
        qvm_ = std::make_unique<qvhost::TestWindow>();
        ASSERT_EQ(QVPInit(host_->hwnd(), "", 1), 1);
        ASSERT_EQ(QVMInit(qvm_->hwnd()), 1);
        sim_ = QvSim::LiveApp();
        ASSERT_NE(sim_, nullptr);
        sink_ = theApp.GetNotify();
        ASSERT_NE(sink_, nullptr);
    }
    void TearDown() override {
        qvhost::PumpPending();
        QVPFini();
        qvm_.reset();
        host_.reset();
        qvframe::FrameTest::TearDown();
    }

    // Pushes on this thread, pumps, and returns what the channel announced.
    std::vector<Announced> Push(const QvSim::Notification& n, UINT msg) {
        host_->Clear();
        qvm_->Clear();
        sim_->Push(n);
        qvhost::PumpPending();
        std::vector<Announced> out;
        for (const auto& m : (msg == QVP_WM_HOSTNOTIFY ? host_ : qvm_)->Messages(msg))
            out.push_back({m.wParam, m.lParam});
        return out;
    }
    std::vector<Announced> PushHost(const QvSim::Notification& n) { return Push(n, QVP_WM_HOSTNOTIFY); }
    std::vector<Announced> PushQVM(const QvSim::Notification& n) { return Push(n, QVP_WM_QVMNOTIFY); }

    std::unique_ptr<qvhost::TestWindow> host_, qvm_;
    QvSim::App* sim_ = nullptr;
    CCQVProxyNotify* sink_ = nullptr;
};

}  // namespace qvnotify
