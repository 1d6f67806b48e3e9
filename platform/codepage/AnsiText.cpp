// Conversions between the ANSI code page and UTF-8/UTF-16, and the capped
// copies that never split a character.
#include <cstring>
#include <string>

#include "platform/codepage/CodePageImpl.h"
#include "platform/codepage/codepage.h"

namespace {

std::u16string DecodeAnsi(const char* text, size_t length) {
    std::u16string out;
    if (!text || length == 0) return out;
    if (qvcp::IsUtf8(CP_ACP)) {
        out.reserve(length);
        qvcp::DecodeUtf8((const unsigned char*)text, length, false, [&](char16_t c) { out.push_back(c); });
    } else {
        qvcp::DecodeIconv(qvcp::Resolve(CP_ACP), text, length, false, out);
    }
    return out;
}

}  // namespace

std::string QvAnsiToUtf8(const char* text, size_t length) {
    if (!text || length == 0) return std::string();
    // The ANSI page is UTF-8 by default: the bytes pass as they are.
    if (qvcp::IsUtf8(CP_ACP)) return std::string(text, length);
    std::u16string wide = DecodeAnsi(text, length);
    std::string out;
    out.reserve(wide.size() * 3);
    qvcp::EncodeUtf8(wide.data(), wide.size(), false, [&](char c) { out.push_back(c); });
    return out;
}

std::string QvUtf8ToAnsi(const char* text, size_t length) {
    if (!text || length == 0) return std::string();
    if (qvcp::IsUtf8(CP_ACP)) return std::string(text, length);
    std::u16string wide;
    wide.reserve(length);
    qvcp::DecodeUtf8((const unsigned char*)text, length, false, [&](char16_t c) { wide.push_back(c); });
    return QvUtf16ToAnsi(wide.data(), wide.size());
}

std::u16string QvAnsiToUtf16(const char* text, size_t length) { return DecodeAnsi(text, length); }

std::string QvUtf16ToAnsi(const char16_t* text, size_t length) {
    std::string out;
    if (!text || length == 0) return out;
    if (qvcp::IsUtf8(CP_ACP)) {
        out.reserve(length * 3);
        qvcp::EncodeUtf8(text, length, false, [&](char c) { out.push_back(c); });
    } else {
        bool used = false;
        qvcp::EncodeIconv(qvcp::Resolve(CP_ACP), text, length, false, nullptr, &used, out);
    }
    return out;
}

size_t QvAnsiCapLength(const char* text, size_t length, size_t cap) {
    if (!text || length <= cap) return text ? length : 0;
    const unsigned char* s = (const unsigned char*)text;
    if (qvcp::IsUtf8(CP_ACP)) {
        // Step back over at most three continuation bytes to the character's
        // first byte; cut there only if that character runs past the cap.
        size_t start = cap;
        while (start > 0 && cap - start < 3 && (s[start] & 0xC0) == 0x80) --start;
        if (start == cap || (s[start] & 0xC0) == 0x80) return cap;
        unsigned c = s[start];
        size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return start + len > cap ? start : cap;
    }
    if (!qvcp::IsDoubleByte(CP_ACP)) return cap;
    // A trail byte can look like anything: walk from the start.
    size_t i = 0;
    while (i < cap) {
        size_t b = (qvcp::LeadByte(CP_ACP, s[i]) && i + 1 < length) ? 2 : 1;
        if (i + b > cap) break;
        i += b;
    }
    return i;
}

size_t QvAnsiCapCopy(char* dest, size_t size, const char* text) {
    if (!dest || size == 0) return 0;
    if (!text) {
        dest[0] = '\0';
        return 0;
    }
    size_t len = strnlen(text, size);
    size_t n = QvAnsiCapLength(text, len, size - 1);
    std::memmove(dest, text, n);
    dest[n] = '\0';
    return n;
}
