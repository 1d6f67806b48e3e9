// Modules and libraries over the dynamic loader. An HMODULE is the loader's
// handle (its link map); NULL names the main program. Handles are checked
// against the loader's list before use, so a bad one is refused.
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include "platform/win32/win32.h"

namespace {

link_map* MainMap() {
    static link_map* m = [] {
        link_map* lm = nullptr;
        void* h = dlopen(nullptr, RTLD_NOW);
        if (h && dlinfo(h, RTLD_DI_LINKMAP, &lm) != 0) lm = nullptr;
        return lm;
    }();
    return m;
}

// The loaded module behind h, or null when h is none of them.
link_map* CheckedMap(HMODULE h) {
    for (link_map* lm = MainMap(); lm; lm = lm->l_next)
        if ((void*)lm == (void*)h) return lm;
    return nullptr;
}

std::string MainProgramPath() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return std::string();
    return std::string(buf, (size_t)n);
}

std::string ModulePath(link_map* lm) {
    if (!lm || lm == MainMap() || !lm->l_name || !lm->l_name[0]) return MainProgramPath();
    char buf[PATH_MAX];
    if (realpath(lm->l_name, buf)) return buf;
    return lm->l_name;
}

}  // namespace

DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size) {
    link_map* lm = nullptr;
    if (module) {
        lm = CheckedMap(module);
        if (!lm) {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return 0;
        }
    }
    std::string path = ModulePath(lm);
    if (path.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    if (!fileName || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // As on the real platform: a short buffer gets a cut, terminated path, the
    // result is the buffer size and the error says the buffer was too small.
    if (path.size() >= size) {
        memcpy(fileName, path.data(), size - 1);
        fileName[size - 1] = '\0';
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    memcpy(fileName, path.c_str(), path.size() + 1);
    return (DWORD)path.size();
}

BOOL GetModuleHandleExA(DWORD flags, LPCSTR moduleNameOrAddress, HMODULE* module) {
    if (!module) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *module = nullptr;
    link_map* lm = nullptr;
    if (flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS) {
        Dl_info info;
        void* extra = nullptr;
        if (!moduleNameOrAddress || !dladdr1(moduleNameOrAddress, &info, &extra, RTLD_DL_LINKMAP) || !extra) {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return FALSE;
        }
        lm = static_cast<link_map*>(extra);
    } else if (!moduleNameOrAddress) {
        lm = MainMap();
    } else {
        void* h = dlopen(moduleNameOrAddress, RTLD_NOW | RTLD_NOLOAD);
        if (!h) {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return FALSE;
        }
        if (dlinfo(h, RTLD_DI_LINKMAP, &lm) != 0) lm = nullptr;
        dlclose(h);
        if (!lm) {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return FALSE;
        }
    }
    if (!(flags & GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT) && lm != MainMap()) {
        // Takes a reference, released by FreeLibrary, as on the real platform.
        if (!dlopen(lm->l_name, RTLD_NOW | RTLD_NOLOAD)) {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return FALSE;
        }
    }
    *module = (HMODULE)lm;
    return TRUE;
}

HMODULE LoadLibraryA(LPCSTR fileName) {
    if (!fileName || !fileName[0]) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    void* h = dlopen(fileName, RTLD_NOW);
    if (!h) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    link_map* lm = nullptr;
    if (dlinfo(h, RTLD_DI_LINKMAP, &lm) != 0 || !lm) {
        dlclose(h);
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    return (HMODULE)lm;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName) {
    link_map* lm = module ? CheckedMap(module) : nullptr;
    if (!lm) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    if (!procName || (uintptr_t)procName < 0x10000) {  // no ordinals here
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    void* p = dlsym((void*)lm, procName);
    if (!p) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(p);
}

BOOL FreeLibrary(HMODULE module) {
    link_map* lm = module ? CheckedMap(module) : nullptr;
    if (!lm) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return FALSE;
    }
    if (lm == MainMap()) return TRUE;
    return dlclose((void*)lm) == 0 ? TRUE : FALSE;
}
