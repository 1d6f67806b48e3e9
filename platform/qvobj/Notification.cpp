// Factory functions of the simulator's notifications, one per IIQVAppNotify
// operation, keeping the operation's argument order.
#include "QVObjSim.h"

namespace QvSim {

namespace {
// Takes the vectors by value and moves them in. Texts and ints are kept apart, so only the order
// within each list survives, and the kind tells how to interleave them again. d and hwnd keep
// their zero defaults.
Notification Make(Notification::Kind k, std::vector<std::string> texts, std::vector<int> ints) {
    Notification n;
    n.kind = k;
    n.texts = std::move(texts);
    n.ints = std::move(ints);
    return n;
}
using K = Notification::Kind;
using S = const std::string&;
}  // namespace

// The three values are DWORDs, so they go into d, not into the int list.
Notification Notification::CallDone(DWORD cookie, DWORD a, DWORD b) {
    Notification n = Make(K::CallDone, {}, {});
    n.d[0] = cookie;
    n.d[1] = a;
    n.d[2] = b;
    return n;
}
Notification Notification::HostRecord1(S t1, int x1, S t2, S t3) { return Make(K::HostRecord1, {t1, t2, t3}, {x1}); }
Notification Notification::HostRecord3(S t1, int x1, S t2) { return Make(K::HostRecord3, {t1, t2}, {x1}); }
// HostRecord0("a", 1, "b", 2, 3) gives texts {a, b} and ints {1, 2, 3}.
Notification Notification::HostRecord0(S t1, int x1, S t2, int x2, int x3) {
    return Make(K::HostRecord0, {t1, t2}, {x1, x2, x3});
}
Notification Notification::HostRecord2(S t1, int x1, S t2, int x2, int x3, int x4, int x5) {
    return Make(K::HostRecord2, {t1, t2}, {x1, x2, x3, x4, x5});
}
// Each list argument stays one unsplit string, at texts[2] and texts[3].
Notification Notification::HostRecord4(S t1, int x1, S t2, S codeList, S itemList, int x2) {
    return Make(K::HostRecord4, {t1, t2, codeList, itemList}, {x1, x2});
}
Notification Notification::HostRecord5(S t1, int x1, S t2, int x2, S t3, S t4, S t5, int x3, int x4, int x5) {
    return Make(K::HostRecord5, {t1, t2, t3, t4, t5}, {x1, x2, x3, x4, x5});
}
// t5 follows x3 in the call but is still texts[4], as ints do not count there.
Notification Notification::HostRecord6(S t1, int x1, S t2, int x2, S t3, S t4, int x3, S t5) {
    return Make(K::HostRecord6, {t1, t2, t3, t4, t5}, {x1, x2, x3});
}
Notification Notification::QVMRecord0(S t1, S t2, int x1, int x2) { return Make(K::QVMRecord0, {t1, t2}, {x1, x2}); }
// Same shape as QVMRecord4; only the kind separates the two.
Notification Notification::QVMRecord1(S t1, S t2, int x1) { return Make(K::QVMRecord1, {t1, t2}, {x1}); }
Notification Notification::QVMRecord4(S t1, S t2, int x1) { return Make(K::QVMRecord4, {t1, t2}, {x1}); }
Notification Notification::QVMSignal() { return Make(K::QVMSignal, {}, {}); }
Notification Notification::QVMRecord5(S t1, S t2, S t3) { return Make(K::QVMRecord5, {t1, t2, t3}, {}); }
Notification Notification::QVMRecord8(S t1, S t2, S t3) { return Make(K::QVMRecord8, {t1, t2, t3}, {}); }
// Text comes first here, though OnDynamicData takes it last, which lets both DWORDs default to 0.
// d[2] stays unused.
Notification Notification::DynamicData(S text, DWORD a, DWORD b) {
    Notification n = Make(K::DynamicData, {text}, {});
    n.d[0] = a;
    n.d[1] = b;
    return n;
}
// Stores just the handle, so the window must outlive a delivery on another thread.
Notification Notification::SetQVMWindow(HWND hwnd) {
    Notification n = Make(K::SetQVMWindow, {}, {});
    n.hwnd = hwnd;
    return n;
}
Notification Notification::QVMRecord9(S t1, S t2, S t3, int x1) { return Make(K::QVMRecord9, {t1, t2, t3}, {x1}); }

}  // namespace QvSim
