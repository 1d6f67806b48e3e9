// The notification exports: reading the two rings and the dynamic-data store.
// They run on the host's thread, like QVPInit and QVPFini, so the sink pointer
// cannot change under them. Nothing is written through a null pointer.
#include "QVPLifecycle.h"
#include "core/frame/QVProxy2App.h"
#include "core/frame/QVProxyNotify.h"

// Runs in the caller's module state.
QVP_EXPORT void QVGetNotify(int index, unsigned char* buffer, int* kind) {
    if (!buffer || !kind) return;
    CCQVProxyNotify* sink = theApp.GetNotify();
    if (!sink) return;
    sink->HostRing().Get((unsigned int)index, buffer, kind);
}

QVP_EXPORT int QVMInit(HWND hWnd) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    CCQVProxyNotify* sink = theApp.GetNotify();
    if (!hWnd || !sink) return 0;
    sink->SetQVMWindow(hWnd);
    return 1;
}

QVP_EXPORT void QVMGetNotify(int index, unsigned char* buffer, int* kind) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!buffer || !kind) return;
    CCQVProxyNotify* sink = theApp.GetNotify();
    if (!sink) {
        *kind = -1;
        return;
    }
    sink->QVMRing().Read((unsigned int)index, buffer, kind);
}

QVP_EXPORT void QVMGetDynamicDataLength(unsigned int number, int* length) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!length) return;
    CCQVProxyNotify* sink = theApp.GetNotify();
    *length = sink ? sink->GetDynamicDataLength((int)number) : 0;
}

QVP_EXPORT void QVMGetDynamicData(unsigned int number, unsigned char* buffer, int* result) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!result) return;
    // A host with an uninitialised result must tell a refusal from success.
    CCQVProxyNotify* sink = theApp.GetNotify();
    *result = (buffer && sink && sink->TakeDynamicData((int)number, buffer)) ? 1 : 0;
}
