// The lifecycle exports; each enters the library's module state first and
// lets no exception out.
#include "QVPLifecycle.h"
#include "core/frame/QVProxy2App.h"

QVP_EXPORT int QVPInit(HWND hWnd, const char* config, int inProc) {
    // Declared outside the try, so the module state stays switched while the catch runs and is
    // restored on return.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    try {
        return theApp.InitQV(hWnd, config, inProc);
    } catch (...) {
        return 0;
    }
}

QVP_EXPORT void QVPFini(void) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    try {
        // An exception here is dropped, and with no return value the host cannot tell.
        theApp.FiniQV();
    } catch (...) {
    }
}

QVP_EXPORT int QVPGetTSCount(void) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return theApp.GetTSCount();
}

QVP_EXPORT int QVPGetTSInfo(int index, QVP_TSINFO* info) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    // Any nonzero result reaches the host as exactly 1.
    return theApp.GetTSInfo(index, info) ? 1 : 0;
}

QVP_EXPORT int QVPGetTSObject(const char* tsID, ITSObject** object, QVP_NOTIFYPARAM* target) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    try {
        return theApp.GetTSObject(tsID, object, target);
    } catch (...) {
        // The catch leaves *object as GetTSObject left it, so only the 0 reports the exception.
        return 0;
    }
}
