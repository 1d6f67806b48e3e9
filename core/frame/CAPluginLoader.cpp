// QVPGetCAObject: loads a CA plug-in from the CADLL folder beside the library.
// Runs in the caller's module state.
#include <cstring>

#include "ICAPlugin.h"
#include "QVPLifecycle.h"
#include "core/frame/Log.h"
#include "core/frame/QVProxy2App.h"

namespace {

// Only a plain file name may name a plug-in: anything that could leave the
// CADLL folder is refused before anything is loaded.
bool IsPlainFileName(const char* name) {
    return !strchr(name, '/') && !strchr(name, '\\') && !strstr(name, "..");
}

}  // namespace

QVP_EXPORT int QVPGetCAObject(const char* fileName, ICAPlugin** plugin) {
    if (!fileName || !*fileName || !plugin) return 0;
    try {
        CString folder = LibraryFolder();
        if (folder.IsEmpty()) {
            g_Log(CQZLog::Error).Write("GetCAObject() GetCAFolder Fail.");
            return 0;
        }
        if (!IsPlainFileName(fileName)) {
            g_Log(CQZLog::Error).Write("GetCAObject() LoadLibrary Fail.");
            return 0;
        }
        CString path = folder + "CADLL/" + fileName;
        HMODULE module = LoadLibraryA(path);
        if (!module) {
            g_Log(CQZLog::Error).Write("GetCAObject() LoadLibrary Fail.");
            return 0;
        }
        // Through void(*)(void), the generic function type, as FARPROC casts go.
        PFN_GetCAPlugin entry = (PFN_GetCAPlugin)(void (*)(void))GetProcAddress(module, QV_CA_PLUGIN_ENTRY);
        if (!entry) {
            g_Log(CQZLog::Error).Write("GetCAObject() GetProcAddress Fail.");
            FreeLibrary(module);
            return 0;
        }
        // The plug-in writes into a local first, so a failing plug-in leaves
        // no pointer into a library that is about to be freed.
        ICAPlugin* p = nullptr;
        BOOL ok = FALSE;
        try {
            ok = entry(&p);
        } catch (...) {
            ok = FALSE;
        }
        if (!ok || !p) {
            g_Log(CQZLog::Error).Write("GetCAObject() fnGetCAPlugin Fail.");
            FreeLibrary(module);
            return 0;
        }
        // The library stays loaded for the life of the process.
        *plugin = p;
        return 1;
    } catch (...) {
        return 0;
    }
}
