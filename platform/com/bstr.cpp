// BSTR: a 4-byte byte count in front of the characters and a NUL after them,
// as the real platform lays it out (its 64-bit form keeps 8 bytes of header).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/com/com.h"

namespace {
constexpr size_t kHeader = 8;
constexpr UINT kMaxChars = (UINT)((0x7FFFFFFFu - kHeader - sizeof(OLECHAR)) / sizeof(OLECHAR));
}  // namespace

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
    if (length > kMaxChars) return nullptr;
    size_t bytes = (size_t)length * sizeof(OLECHAR);
    // calloc: a NULL text gives a zeroed buffer of that length.
    char* mem = static_cast<char*>(std::calloc(1, kHeader + bytes + sizeof(OLECHAR)));
    if (!mem) return nullptr;
    uint32_t byteLen = (uint32_t)bytes;
    std::memcpy(mem + kHeader - sizeof byteLen, &byteLen, sizeof byteLen);
    BSTR b = reinterpret_cast<BSTR>(mem + kHeader);
    if (text && length) std::memcpy(b, text, bytes);
    return b;
}

BSTR SysAllocString(const OLECHAR* text) {
    if (!text) return nullptr;
    size_t n = std::char_traits<char16_t>::length(text);
    if (n > kMaxChars) return nullptr;
    return SysAllocStringLen(text, (UINT)n);
}

UINT SysStringLen(BSTR text) {
    if (!text) return 0;
    uint32_t byteLen;
    std::memcpy(&byteLen, reinterpret_cast<char*>(text) - sizeof byteLen, sizeof byteLen);
    return byteLen / sizeof(OLECHAR);
}

void SysFreeString(BSTR text) {
    if (text) std::free(reinterpret_cast<char*>(text) - kHeader);
}
