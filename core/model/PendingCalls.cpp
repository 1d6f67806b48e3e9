/*
 * Keeps one process-wide, mutex-guarded list of raw pointers, matched by address, and empties it
 * before telling the calls in it to give up.
 */
#include "core/model/PendingCalls.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

std::mutex g_mu;
std::vector<IPendingCall*>* g_calls = new std::vector<IPendingCall*>;  // outlives every object

}  // namespace

void AddPendingCall(IPendingCall* call) {
    std::lock_guard<std::mutex> lk(g_mu);
    try {
        g_calls->push_back(call);
    } catch (...) {
    }
}

void RemovePendingCall(IPendingCall* call) {
    std::lock_guard<std::mutex> lk(g_mu);
    g_calls->erase(std::remove(g_calls->begin(), g_calls->end(), call), g_calls->end());
}

void AbandonPendingCalls() {
    std::vector<IPendingCall*> list;
    {
        std::lock_guard<std::mutex> lk(g_mu);
        // Emptying the list under the lock and calling out after it lets AbandonCall use
        // RemovePendingCall without deadlocking on g_mu.
        list.swap(*g_calls);
    }
    for (IPendingCall* call : list) call->AbandonCall();
}
