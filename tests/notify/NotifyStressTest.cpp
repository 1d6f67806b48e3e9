// Eight simulator threads push mixed records while the host thread drains
// them. A ring slot is overwritten once the ring has gone round, and a pusher
// may be held up between storing and announcing; so pushers take a ticket per
// ring and wait while their ticket is half a ring ahead of the oldest record
// not yet read. Then each announced index still holds the record pushed for
// that announcement, and every copy must be that record, whole, read once.
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "notify/NotifyTestUtil.h"

using QvSim::Notification;

namespace {

constexpr int kThreads = 8;
constexpr int kEach = 5000;
constexpr int kWindow = 500;  // fewer than half of the 1024 slots
constexpr int kKinds = 14;  // host 0-6, QVM 0, 1, 4, 5, 8, 9, dynamic data

std::string Key(int t, int s) { return std::to_string(t) + ":" + std::to_string(s); }
int Id(int t, int s) { return t * 100000 + s; }
bool ParseKey(const char* text, size_t width, int* t, int* s) {
    std::string k(text, strnlen(text, width));
    return sscanf(k.c_str(), "%d:%d", t, s) == 2;
}
std::string DynText(int t, int s) { return Key(t, s) + "|" + std::string((size_t)(s % 50), 'd'); }

Notification Make(int t, int s) {
    const std::string k = Key(t, s);
    const int id = Id(t, s);
    switch (s % kKinds) {
        case 0: return Notification::HostRecord0("T1", id, k, s, t);
        case 1: return Notification::HostRecord1("T1", id, k, "abc");
        case 2: return Notification::HostRecord2("T1", id, k, 1, 2, 3, s);
        case 3: return Notification::HostRecord3("T1", id, k);
        case 4: return Notification::HostRecord4("T1", id, k, "6", "I" + k + "-20240101", s);
        case 5: return Notification::HostRecord5("T1", id, k, 1, "a", "b", "c", 0, 0, s);
        case 6: return Notification::HostRecord6("T1", id, k, 1, "a", "b", s, "c");
        case 7: return Notification::QVMRecord0("T1", k, id, s);
        case 8: return Notification::QVMRecord1("T1", k, id);
        case 9: return Notification::QVMRecord4("T1", k, id);
        case 10: return Notification::QVMRecord5("T1", k, "T3" + k);
        case 11: return Notification::QVMRecord8("T1", k, "T3" + k);
        case 12: return Notification::QVMRecord9("T1", k, "T3" + k, id);
        default: return Notification::DynamicData(DynText(t, s));
    }
}

int HostKindOf(int s) { return s % kKinds <= 6 ? s % kKinds : -1; }
int QVMKindOf(int s) {
    static const int kinds[] = {0, 1, 4, 5, 8, 9};
    int k = s % kKinds;
    return k >= 7 && k <= 12 ? kinds[k - 7] : -1;
}

// Tickets of one ring, in the order pushers asked for them; the host thread
// marks them read and moves `low` past every read one.
struct Tickets {
    std::atomic<int> next{0};
    std::atomic<int> low{0};
    std::vector<char> read = std::vector<char>(kThreads * kEach, 0);
    int Take() {
        int ticket = next.fetch_add(1);
        while (ticket - low.load() >= kWindow) std::this_thread::yield();
        return ticket;
    }
    void Done(int ticket) {
        if (ticket < 0) return;
        read[ticket] = 1;
        int l = low.load();
        while (l < (int)read.size() && read[l]) ++l;
        low.store(l);
    }
};

class NotifyConcurrency : public qvnotify::NotifyTest {};

TEST_F(NotifyConcurrency, MixedPushesFromEightThreadsArriveWholeAndOnce) {
    std::vector<std::atomic<int>> seen(kThreads * kEach);
    for (auto& v : seen) v = 0;
    Tickets hostTickets, qvmTickets;
    std::vector<int> ticketOf(kThreads * kEach, -1);
    int processed = 0, bad = 0;
    std::string firstBad;
    auto fail = [&](const std::string& why) {
        if (bad++ == 0) firstBad = why;
    };
    auto mark = [&](int t, int s) {
        if (t < 0 || t >= kThreads || s < 0 || s >= kEach) return fail("key out of range");
        if (seen[t * kEach + s].fetch_add(1) != 0) fail("read twice: " + Key(t, s));
    };

    host_->SetCallback([&](const qvhost::RecordedMessage& m) -> std::optional<LRESULT> {
        if (m.msg != QVP_WM_HOSTNOTIFY) return std::nullopt;
        qvnotify::Slot slot = qvnotify::ReadHost(m.lParam);
        int t = -1, s = -1;
        auto r0 = slot.As<QVP_HOSTNOTIFY0>();  // common head of every host kind
        if (slot.kind != (int)m.wParam) fail("host kind differs from its announcement");
        if (!ParseKey(r0.szT2, 32, &t, &s)) fail("host key unreadable");
        if (HostKindOf(s) != slot.kind) fail("host kind " + std::to_string(slot.kind) + " for " + Key(t, s));
        if (r0.nX1 != Id(t, s) || r0.nRead != 0 || std::string(r0.szT1) != "T1") fail("host head " + Key(t, s));
        if (slot.kind == 0 && (r0.nX2 != s || r0.nX3 != t)) fail("kind 0 body");
        if (slot.kind == 4) {
            auto r4 = slot.As<QVP_HOSTNOTIFY4>();
            if (r4.nCount != 1 || std::string(r4.szItem[0]) != "I" + Key(t, s) || r4.nDate[0] != 20240101 ||
                r4.nX2 != s || r4.nIsCode6[0] != 1)
                fail("kind 4 body " + Key(t, s));
        }
        if (slot.kind == 5 && slot.As<QVP_HOSTNOTIFY5>().nX5 != s) fail("kind 5 body");
        if (slot.kind == 6 && slot.As<QVP_HOSTNOTIFY6>().nX3 != s) fail("kind 6 body");
        mark(t, s);
        if (t >= 0 && t < kThreads && s >= 0 && s < kEach) hostTickets.Done(ticketOf[t * kEach + s]);
        ++processed;
        return 1;
    });
    qvm_->SetCallback([&](const qvhost::RecordedMessage& m) -> std::optional<LRESULT> {
        if (m.msg != QVP_WM_QVMNOTIFY) return std::nullopt;
        int t = -1, s = -1;
        if (m.wParam == QVP_QVM_DYNAMICDATA) {
            int len = 0, result = 0;
            QVMGetDynamicDataLength((unsigned)m.lParam, &len);
            std::string text((size_t)len, '\0');
            QVMGetDynamicData((unsigned)m.lParam, (unsigned char*)text.data(), &result);
            if (result != 1 || sscanf(text.c_str(), "%d:%d", &t, &s) != 2 || text != DynText(t, s))
                fail("dynamic data " + text);
        } else {
            qvnotify::Slot slot = qvnotify::ReadQVM(m.lParam);
            auto r1 = slot.As<QVP_QVMNOTIFY1>();  // kinds 1, 4, 5, 8, 9 share the head
            bool ok = slot.kind == (int)m.wParam;
            if (slot.kind == 0) {
                auto r0 = slot.As<QVP_QVMNOTIFY0>();
                ok = ok && ParseKey(r0.szT2, 17, &t, &s) && r0.nX1 == Id(t, s) && r0.nX2 == s;
            } else {
                ok = ok && ParseKey(r1.szT2, 17, &t, &s) && std::string(r1.szT1) == "T1";
                if (slot.kind == 1 || slot.kind == 4) ok = ok && r1.nX1 == Id(t, s);
                if (slot.kind == 5 || slot.kind == 8)
                    ok = ok && std::string(slot.As<QVP_QVMNOTIFY5>().szT3) == "T3" + Key(t, s);
                if (slot.kind == 9) ok = ok && slot.As<QVP_QVMNOTIFY9>().nX1 == Id(t, s);
            }
            if (!ok || QVMKindOf(s) != slot.kind) fail("QVM record " + Key(t, s));
        }
        mark(t, s);
        if (m.wParam != QVP_QVM_DYNAMICDATA && t >= 0 && t < kThreads && s >= 0 && s < kEach)
            qvmTickets.Done(ticketOf[t * kEach + s]);
        ++processed;
        return 1;
    });

    std::vector<std::thread> pushers;
    for (int t = 0; t < kThreads; ++t)
        pushers.emplace_back([&, t] {
            for (int s = 0; s < kEach; ++s) {
                // Dynamic data has no ring: numbers are never reused here.
                if (HostKindOf(s) >= 0) ticketOf[t * kEach + s] = hostTickets.Take();
                if (QVMKindOf(s) >= 0) ticketOf[t * kEach + s] = qvmTickets.Take();
                sim_->Push(Make(t, s));
            }
        });

    const int total = kThreads * kEach;
    bool drained = qvhost::PumpUntil([&] { return processed >= total; }, 120000);
    // Should draining have stalled, let waiting pushers go so the test ends.
    hostTickets.low.store(1 << 30);
    qvmTickets.low.store(1 << 30);
    for (auto& p : pushers) p.join();
    qvhost::PumpPending();
    EXPECT_TRUE(drained) << processed << " of " << total;
    EXPECT_EQ(processed, total);
    EXPECT_EQ(bad, 0) << firstBad;
    int missing = 0;
    for (auto& v : seen) missing += v.load() == 0;
    EXPECT_EQ(missing, 0);
}

}  // namespace
