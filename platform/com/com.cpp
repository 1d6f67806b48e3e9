// COM initialisation per thread.
#include "platform/com/com.h"

namespace {
thread_local int t_comCount = 0;
thread_local DWORD t_comMode = 0;
}  // namespace

// First call on a thread: S_OK; later calls in the same mode: S_FALSE, and
// each needs its CoUninitialize. Another mode: RPC_E_CHANGED_MODE, not counted.
HRESULT CoInitializeEx(LPVOID, DWORD coInit) {
    DWORD mode = coInit & COINIT_APARTMENTTHREADED;
    if (t_comCount > 0) {
        if (mode != t_comMode) return RPC_E_CHANGED_MODE;
        ++t_comCount;
        return S_FALSE;
    }
    t_comMode = mode;
    t_comCount = 1;
    return S_OK;
}

HRESULT CoInitialize(LPVOID reserved) { return CoInitializeEx(reserved, COINIT_APARTMENTTHREADED); }

void CoUninitialize(void) {
    if (t_comCount > 0) --t_comCount;
}

BOOL QvIsComInitialized(void) { return t_comCount > 0 ? TRUE : FALSE; }
