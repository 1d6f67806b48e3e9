// dlopen and friends over the loader, for the shared sources and tests.
#pragma once

#include <string>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#define RTLD_LAZY 0x1
#define RTLD_NOW 0x2
#define RTLD_NOLOAD 0x4
#define RTLD_GLOBAL 0x100
#define RTLD_LOCAL 0

// RTLD_NOLOAD: only a library that is loaded already, with one more reference.
inline void* dlopen(const char* file, int flags) {
    if (!file) return GetModuleHandleA(nullptr);
    std::string path(file);
    for (char& c : path)
        if (c == '/') c = '\\';
    if (flags & RTLD_NOLOAD) {
        HMODULE h = nullptr;
        return GetModuleHandleExA(0, path.c_str(), &h) ? (void*)h : nullptr;
    }
    return (void*)LoadLibraryA(path.c_str());
}

inline int dlclose(void* handle) { return FreeLibrary((HMODULE)handle) ? 0 : -1; }

inline void* dlsym(void* handle, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress((HMODULE)handle, name));
}

inline const char* dlerror() { return "the library or symbol was not found"; }
