// Code pages: the ANSI code page (UTF-8 by default; double-byte pages such as
// 950 through iconv) to and from UTF-16, the lead-byte test, and a capped copy
// that never splits a character.
#pragma once

#include <cstddef>
#include <string>

#include "platform/win32/win32.h"

#ifdef _WIN32
// The conversions are the OS's. The layer keeps its own ANSI page, which
// CP_ACP means in these calls: the process's page (UTF-8 under the programs'
// manifest) until QvSetACP picks another, since a process cannot change its
// real one. The layer's wide texts are char16_t, the OS's wchar_t: both are
// accepted.
struct QvWideOut {
    char16_t* p;
    QvWideOut(char16_t* q) : p(q) {}
    QvWideOut(wchar_t* q) : p(reinterpret_cast<char16_t*>(q)) {}
    QvWideOut(std::nullptr_t) : p(nullptr) {}
};
struct QvWideIn {
    const char16_t* p;
    QvWideIn(const char16_t* q) : p(q) {}
    QvWideIn(const wchar_t* q) : p(reinterpret_cast<const char16_t*>(q)) {}
    QvWideIn(std::nullptr_t) : p(nullptr) {}
};
UINT QvGetACP(void);
BOOL QvSetACP(UINT codePage);
int QvMultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length, QvWideOut out, int outSize);
int QvWideCharToMultiByte(UINT codePage, DWORD flags, QvWideIn text, int length, LPSTR out, int outSize,
                          LPCSTR defaultChar, BOOL* usedDefault);
BOOL QvIsDBCSLeadByte(BYTE ch);
BOOL QvIsDBCSLeadByteEx(UINT codePage, BYTE ch);
// The platform's BSTR and OLECHAR texts are wchar_t.
std::string QvUtf16ToAnsi(const char16_t* text, size_t length);
inline std::string QvUtf16ToAnsi(const wchar_t* text, size_t length) {
    return QvUtf16ToAnsi(reinterpret_cast<const char16_t*>(text), length);
}
#define GetACP QvGetACP
#define MultiByteToWideChar QvMultiByteToWideChar
#define WideCharToMultiByte QvWideCharToMultiByte
#define IsDBCSLeadByte QvIsDBCSLeadByte
#define IsDBCSLeadByteEx QvIsDBCSLeadByteEx
#else
#define CP_ACP 0u
#define CP_UTF8 65001u
#define MB_ERR_INVALID_CHARS 0x00000008u
#define WC_ERR_INVALID_CHARS 0x00000080u

UINT GetACP(void);
// Test and host hook: sets the process's ANSI code page (65001, 950, 936 ...).
// Returns FALSE for a page this machine cannot convert.
BOOL QvSetACP(UINT codePage);

// Win32 semantics: a length of -1 means NUL-terminated (the NUL is converted and
// counted); an output size of 0 asks for the size needed.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length, LPWSTR out, int outSize);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR text, int length, LPSTR out, int outSize,
                        LPCSTR defaultChar, BOOL* usedDefault);
BOOL IsDBCSLeadByte(BYTE ch);
BOOL IsDBCSLeadByteEx(UINT codePage, BYTE ch);
#endif  // _WIN32

// Conversions between the ANSI code page and UTF-8 (pugixml's encoding).
std::string QvAnsiToUtf8(const char* text, size_t length);
std::string QvUtf8ToAnsi(const char* text, size_t length);
std::u16string QvAnsiToUtf16(const char* text, size_t length);
std::string QvUtf16ToAnsi(const char16_t* text, size_t length);

// The longest prefix of text[0..length) of at most `cap` bytes that ends on a
// character boundary in the ANSI code page.
size_t QvAnsiCapLength(const char* text, size_t length, size_t cap);
// Copies at most size-1 bytes of text, never splitting a character, and always
// NUL-terminates (size > 0). Returns the bytes copied.
size_t QvAnsiCapCopy(char* dest, size_t size, const char* text);
