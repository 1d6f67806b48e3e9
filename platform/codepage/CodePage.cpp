// The ANSI code page and the Win32 conversions to and from UTF-16.
#include <atomic>
#include <cstring>
#include <string>

#include "platform/codepage/CodePageImpl.h"
#include "platform/codepage/codepage.h"

namespace {

std::atomic<UINT> g_acp{CP_UTF8};

// A sink that counts, or writes within a bound and notes overflow.
template <class T>
struct Sink {
    T* out;
    int size;  // 0: count only
    int n = 0;
    bool overflow = false;
    void operator()(T c) {
        if (size > 0) {
            if (n >= size) {
                overflow = true;
                return;
            }
            out[n] = c;
        }
        ++n;
    }
};

int Fail(DWORD error) {
    SetLastError(error);
    return 0;
}

}  // namespace

namespace qvcp {

UINT Resolve(UINT codePage) {
    // CP_ACP, CP_OEMCP, CP_MACCP and CP_THREAD_ACP all mean the ANSI page here.
    return codePage <= 3 ? g_acp.load(std::memory_order_relaxed) : codePage;
}

bool LeadByte(UINT codePage, unsigned char ch) {
    switch (Resolve(codePage)) {
        case 932:
            return (ch >= 0x81 && ch <= 0x9F) || (ch >= 0xE0 && ch <= 0xFC);
        case 936:
        case 949:
        case 950:
            return ch >= 0x81 && ch <= 0xFE;
        default:
            return false;
    }
}

}  // namespace qvcp

UINT GetACP(void) { return g_acp.load(std::memory_order_relaxed); }

BOOL QvSetACP(UINT codePage) {
    if (!qvcp::KnownPage(codePage)) return FALSE;
    if (codePage != CP_UTF8 && !qvcp::IconvSupports(codePage)) return FALSE;
    g_acp.store(codePage, std::memory_order_relaxed);
    return TRUE;
}

namespace {

// The calls refuse no text, a zero or negative length other than -1, a
// negative or unbacked output size, and an output over the input.
bool BadCall(const void* text, int length, const void* out, int outSize) {
    return !text || length == 0 || length < -1 || outSize < 0 || (outSize > 0 && !out) || (out && out == text);
}

// The error of a conversion through iconv; 0 when it succeeded.
DWORD ConversionError(qvcp::Result result) {
    switch (result) {
        case qvcp::Result::Unsupported:
            return ERROR_INVALID_PARAMETER;
        case qvcp::Result::Invalid:
            return ERROR_NO_UNICODE_TRANSLATION;
        case qvcp::Result::Ok:
            break;
    }
    return 0;
}

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length, LPWSTR out, int outSize) {
    if (BadCall(text, length, out, outSize)) return Fail(ERROR_INVALID_PARAMETER);
    size_t n = length == -1 ? std::strlen(text) + 1 : (size_t)length;
    bool strict = (flags & MB_ERR_INVALID_CHARS) != 0;
    UINT cp = qvcp::Resolve(codePage);
    if (cp == CP_UTF8) {
        Sink<char16_t> sink{out, outSize};
        if (!qvcp::DecodeUtf8((const unsigned char*)text, n, strict, sink)) return Fail(ERROR_NO_UNICODE_TRANSLATION);
        if (sink.overflow) return Fail(ERROR_INSUFFICIENT_BUFFER);
        return sink.n;
    }
    std::u16string wide;
    if (DWORD error = ConversionError(qvcp::DecodeIconv(cp, text, n, strict, wide))) return Fail(error);
    if (wide.size() > 0x7FFFFFFFu) return Fail(ERROR_NOT_ENOUGH_MEMORY);
    if (outSize == 0) return (int)wide.size();
    if (wide.size() > (size_t)outSize) return Fail(ERROR_INSUFFICIENT_BUFFER);
    std::memcpy(out, wide.data(), wide.size() * sizeof(char16_t));
    return (int)wide.size();
}

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR text, int length, LPSTR out, int outSize,
                        LPCSTR defaultChar, BOOL* usedDefault) {
    if (BadCall(text, length, out, outSize)) return Fail(ERROR_INVALID_PARAMETER);
    size_t n = length == -1 ? std::char_traits<char16_t>::length(text) + 1 : (size_t)length;
    bool strict = (flags & WC_ERR_INVALID_CHARS) != 0;
    UINT cp = qvcp::Resolve(codePage);
    if (cp == CP_UTF8) {
        // UTF-8 has no default character: the real platform refuses one.
        if (defaultChar || usedDefault) return Fail(ERROR_INVALID_PARAMETER);
        Sink<char> sink{out, outSize};
        if (!qvcp::EncodeUtf8(text, n, strict, sink)) return Fail(ERROR_NO_UNICODE_TRANSLATION);
        if (sink.overflow) return Fail(ERROR_INSUFFICIENT_BUFFER);
        return sink.n;
    }
    std::string bytes;
    bool used = false;
    if (DWORD error = ConversionError(qvcp::EncodeIconv(cp, text, n, strict, defaultChar, &used, bytes)))
        return Fail(error);
    if (bytes.size() > 0x7FFFFFFFu) return Fail(ERROR_NOT_ENOUGH_MEMORY);
    if (outSize > 0 && bytes.size() > (size_t)outSize) return Fail(ERROR_INSUFFICIENT_BUFFER);
    if (usedDefault) *usedDefault = used ? TRUE : FALSE;
    if (outSize > 0) std::memcpy(out, bytes.data(), bytes.size());
    return (int)bytes.size();
}
