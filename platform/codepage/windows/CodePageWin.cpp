// The ANSI page of the layer and the conversions, over the OS's own tables.
// AnsiText.cpp runs unchanged on top of the qvcp functions given here.
#include <atomic>
#include <climits>
#include <string>

#include "platform/codepage/CodePageImpl.h"
#include "platform/codepage/codepage.h"

#undef GetACP
#undef MultiByteToWideChar
#undef WideCharToMultiByte
#undef IsDBCSLeadByte
#undef IsDBCSLeadByteEx

namespace {

// 0 until QvSetACP: the process's page.
std::atomic<UINT> g_acp{0};

UINT Acp() {
    // Relaxed order is enough: the page number stands alone and no other data is published with
    // it.
    UINT v = g_acp.load(std::memory_order_relaxed);
    return v ? v : ::GetACP();
}
}  // namespace

namespace qvcp {

// Pages 0 to 3 are the OS's symbolic ones (CP_ACP, CP_OEMCP, CP_MACCP, CP_THREAD_ACP), and all of
// them come to the layer's page. After QvSetACP(950), Resolve(0) and Resolve(3) give 950, while
// Resolve(936) stays 936.
UINT Resolve(UINT codePage) { return codePage <= 3 ? Acp() : codePage; }

bool LeadByte(UINT codePage, unsigned char ch) {
    UINT cp = Resolve(codePage);
    // UTF-8 is answered here: its multi-byte sequences are not lead and trail pairs.
    return cp != CP_UTF8 && ::IsDBCSLeadByteEx(cp, ch);
}

// The page goes to the OS as given, without Resolve, so here 0 would mean the process's page and
// not the one set by QvSetACP.
Result DecodeIconv(UINT codePage, const char* s, size_t n, bool strict, std::u16string& out) {
    out.clear();
    // The OS call treats a zero length as an error, so empty text succeeds before reaching it.
    if (n == 0) return Result::Ok;
    if (n > (size_t)INT_MAX) return Result::Invalid;
    DWORD flags = strict ? MB_ERR_INVALID_CHARS : 0;
    int need = ::MultiByteToWideChar(codePage, flags, s, (int)n, nullptr, 0);
    if (need <= 0) return ::GetLastError() == ERROR_NO_UNICODE_TRANSLATION ? Result::Invalid : Result::Unsupported;
    // The length was passed explicitly, so need counts no terminating NUL and is the exact size of
    // out.
    out.resize((size_t)need);
    ::MultiByteToWideChar(codePage, flags, s, (int)n, reinterpret_cast<LPWSTR>(&out[0]), need);
    return Result::Ok;
}

Result EncodeIconv(UINT codePage, const char16_t* s, size_t n, bool strict, const char* defaultChar,
                   bool* usedDefault, std::string& out) {
    out.clear();
    if (usedDefault) *usedDefault = false;
    if (n == 0) return Result::Ok;
    if (n > (size_t)INT_MAX) return Result::Invalid;
    LPCWSTR w = reinterpret_cast<LPCWSTR>(s);
    BOOL used = FALSE;
    // Asks for the size and learns in the same pass whether some character has no mapping. The OS
    // rejects a default character or a used flag for CP_UTF8, so this route serves the other
    // pages.
    int need = ::WideCharToMultiByte(codePage, 0, w, (int)n, nullptr, 0, defaultChar, &used);
    if (need <= 0) return ::GetLastError() == ERROR_NO_UNICODE_TRANSLATION ? Result::Invalid : Result::Unsupported;
    // Leaves before anything is written: out is still empty and *usedDefault still false.
    if (strict && used) return Result::Invalid;
    out.resize((size_t)need);
    ::WideCharToMultiByte(codePage, 0, w, (int)n, &out[0], need, defaultChar, &used);
    if (usedDefault) *usedDefault = used != FALSE;
    return Result::Ok;
}

bool IconvSupports(UINT codePage) { return ::IsValidCodePage(codePage) != FALSE; }

}  // namespace qvcp

UINT QvGetACP(void) { return Acp(); }

BOOL QvSetACP(UINT codePage) {
    // A refused page leaves the earlier setting in place.
    if (!qvcp::KnownPage(codePage) || !::IsValidCodePage(codePage)) return FALSE;
    g_acp.store(codePage, std::memory_order_relaxed);
    return TRUE;
}

int QvMultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length, QvWideOut out, int outSize) {
    return ::MultiByteToWideChar(qvcp::Resolve(codePage), flags, text, length, reinterpret_cast<LPWSTR>(out.p),
                                 outSize);
}

int QvWideCharToMultiByte(UINT codePage, DWORD flags, QvWideIn text, int length, LPSTR out, int outSize,
                          LPCSTR defaultChar, BOOL* usedDefault) {
    return ::WideCharToMultiByte(qvcp::Resolve(codePage), flags, reinterpret_cast<LPCWSTR>(text.p), length, out,
                                 outSize, defaultChar, usedDefault);
}
