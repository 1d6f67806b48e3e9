// Calls still waiting for their completion. Each holds a reference on itself
// that only its completion or a cancel gives back; QVPFini drops the tracker's
// entries without calling anyone, so it first abandons every call listed here
// or those objects would outlive the library unreachable.
#pragma once

class IPendingCall {
public:
    // Host thread, before the tracker is emptied: cancel the call and give back
    // the reference the object holds on itself.
    virtual void AbandonCall() = 0;

protected:
    ~IPendingCall() = default;
};

// Thread-safe. A call that cannot be listed (out of memory) only waits for its completion.
void AddPendingCall(IPendingCall* call);
void RemovePendingCall(IPendingCall* call);
void AbandonPendingCalls();
