// The few POSIX names that the shared sources and tests use, over the CRT and
// Win32. Included first in every translation unit of the Windows build.
#pragma once
#ifdef _WIN32
#ifdef __cplusplus

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// POSIX files are bytes: what the shared sources open with O_CLOEXEC is opened
// uninherited and in binary mode (text mode would rewrite their line ends).
#ifndef O_CLOEXEC
#define O_CLOEXEC (_O_NOINHERIT | _O_BINARY)
#endif

inline int setenv(const char* name, const char* value, int overwrite) {
    if (!name || !*name || std::strchr(name, '=')) return -1;
    if (!overwrite && std::getenv(name)) return 0;
    return _putenv_s(name, value ? value : "") == 0 ? 0 : -1;
}

inline int unsetenv(const char* name) {
    if (!name || !*name || std::strchr(name, '=')) return -1;
    return _putenv_s(name, "") == 0 ? 0 : -1;
}

// mkdir(path, mode): the mode has no meaning here.
inline int mkdir(const char* path, int) { return _mkdir(path); }

inline int fsync(int fd) { return _commit(fd); }

// readlink of /proc/self/exe only: the program's own path, with '/'.
inline ssize_t readlink(const char* path, char* buf, size_t size) {
    if (!path || !buf || std::strcmp(path, "/proc/self/exe") != 0) {
        errno = EINVAL;
        return -1;
    }
    char full[MAX_PATH * 4];
    DWORD n = GetModuleFileNameA(nullptr, full, sizeof full);
    if (n == 0 || n >= sizeof full) {
        errno = ENAMETOOLONG;
        return -1;
    }
    for (DWORD i = 0; i < n; ++i)
        if (full[i] == '\\') full[i] = '/';
    size_t copy = n < size ? n : size;
    std::memcpy(buf, full, copy);
    return (ssize_t)copy;
}

// GNU string extensions.
inline void* memrchr(const void* s, int c, size_t n) {
    const unsigned char* p = static_cast<const unsigned char*>(s);
    while (n--)
        if (p[n] == (unsigned char)c) return const_cast<unsigned char*>(p + n);
    return nullptr;
}

inline void* memmem(const void* hay, size_t hayLen, const void* needle, size_t needleLen) {
    if (needleLen == 0) return const_cast<void*>(hay);
    const char* h = static_cast<const char*>(hay);
    for (size_t i = 0; i + needleLen <= hayLen; ++i)
        if (h[i] == *static_cast<const char*>(needle) && std::memcmp(h + i, needle, needleLen) == 0)
            return const_cast<char*>(h + i);
    return nullptr;
}

// mkdtemp: the template's trailing XXXXXX replaced until a new folder is made.
inline char* mkdtemp(char* tmpl) {
    if (!tmpl) return nullptr;
    size_t n = std::strlen(tmpl);
    if (n < 6 || std::strcmp(tmpl + n - 6, "XXXXXX") != 0) return nullptr;
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    unsigned seed = (unsigned)GetTickCount() ^ (unsigned)GetCurrentProcessId() ^ (unsigned)(uintptr_t)tmpl;
    for (int attempt = 0; attempt < 100; ++attempt) {
        for (size_t i = n - 6; i < n; ++i) {
            seed = seed * 1103515245u + 12345u;
            tmpl[i] = kChars[(seed >> 16) % 36];
        }
        if (_mkdir(tmpl) == 0) return tmpl;
        if (errno != EEXIST) return nullptr;
    }
    return nullptr;
}

#endif
#endif
