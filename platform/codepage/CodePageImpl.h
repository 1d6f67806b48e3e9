// Inside the code-page layer: page lookup, UTF-8 coding and the iconv bridge.
#pragma once

#include <cstddef>
#include <string>

#include "platform/win32/win32.h"

namespace qvcp {

// CP_ACP and its siblings become the ANSI code page.
UINT Resolve(UINT codePage);
// A page whose lead bytes a capped copy knows: the only ones taken as ANSI page.
bool KnownPage(UINT cp);
bool IsUtf8(UINT codePage);
// True for a page that has lead bytes (932, 936, 949, 950).
bool IsDoubleByte(UINT codePage);
bool LeadByte(UINT codePage, unsigned char ch);

enum class Result { Ok, Invalid, Unsupported };

// UTF-8 to UTF-16. Ill-formed input becomes U+FFFD per maximal subpart, or
// fails when strict. `emit` receives each code unit.
template <class Emit>
bool DecodeUtf8(const unsigned char* s, size_t n, bool strict, Emit&& emit) {
    size_t i = 0;
    while (i < n) {
        unsigned c = s[i];
        if (c < 0x80) {
            emit((char16_t)c);
            ++i;
            continue;
        }
        size_t need;
        unsigned lo = 0x80, hi = 0xBF, cp;
        if (c >= 0xC2 && c <= 0xDF) {
            need = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            need = 2;
            cp = c & 0x0F;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            need = 3;
            cp = c & 0x07;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            if (strict) return false;
            emit(u'\xFFFD');
            ++i;
            continue;
        }
        size_t k = 1;
        for (; k <= need; ++k) {
            if (i + k >= n) break;
            unsigned t = s[i + k];
            if (t < lo || t > hi) break;
            lo = 0x80;
            hi = 0xBF;
            cp = (cp << 6) | (t & 0x3F);
        }
        if (k <= need) {
            if (strict) return false;
            emit(u'\xFFFD');
            i += k;
            continue;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            emit((char16_t)(0xD800 + (cp >> 10)));
            emit((char16_t)(0xDC00 + (cp & 0x3FF)));
        } else {
            emit((char16_t)cp);
        }
        i += need + 1;
    }
    return true;
}

// UTF-16 to UTF-8. A lone surrogate becomes U+FFFD, or fails when strict.
template <class Emit>
bool EncodeUtf8(const char16_t* s, size_t n, bool strict, Emit&& emit) {
    for (size_t i = 0; i < n; ++i) {
        unsigned c = s[i];
        if (c >= 0xD800 && c <= 0xDFFF) {
            if (c <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
                ++i;
            } else {
                if (strict) return false;
                c = 0xFFFD;
            }
        }
        if (c < 0x80) {
            emit((char)c);
        } else if (c < 0x800) {
            emit((char)(0xC0 | (c >> 6)));
            emit((char)(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            emit((char)(0xE0 | (c >> 12)));
            emit((char)(0x80 | ((c >> 6) & 0x3F)));
            emit((char)(0x80 | (c & 0x3F)));
        } else {
            emit((char)(0xF0 | (c >> 18)));
            emit((char)(0x80 | ((c >> 12) & 0x3F)));
            emit((char)(0x80 | ((c >> 6) & 0x3F)));
            emit((char)(0x80 | (c & 0x3F)));
        }
    }
    return true;
}

// A non-UTF-8 page to UTF-16 through iconv; undecodable bytes become U+FFFD
// unless strict.
Result DecodeIconv(UINT codePage, const char* s, size_t n, bool strict, std::u16string& out);
// UTF-16 to a non-UTF-8 page; what the page cannot hold becomes the default
// character (and sets *usedDefault) unless strict.
Result EncodeIconv(UINT codePage, const char16_t* s, size_t n, bool strict, const char* defaultChar,
                   bool* usedDefault, std::string& out);
// True when iconv can convert the page both ways.
bool IconvSupports(UINT codePage);

}  // namespace qvcp
