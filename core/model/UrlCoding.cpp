#include "core/model/UrlCoding.h"

#include <cstring>

namespace {

bool IsAsciiAlnum(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes the unit at *p into *out and moves *p past it. False when the unit
// ends the output: the end of the text, a bad "%" code, or a code for byte 0.
bool DecodeUnit(const char*& p, unsigned char* out) {
    char c = *p;
    if (c == '\0') return false;
    if (c == '+') {
        *out = ' ';
        ++p;
        return true;
    }
    if (c == '%') {
        int hi = HexDigit(p[1]);
        if (hi < 0) return false;
        int lo = HexDigit(p[2]);  // p[1] was a digit, so p[2] is still inside the text
        if (lo < 0) return false;
        if (hi == 0 && lo == 0) return false;
        *out = static_cast<unsigned char>(hi << 4 | lo);
        p += 3;
        return true;
    }
    *out = static_cast<unsigned char>(c);
    ++p;
    return true;
}

}  // namespace

char* UrlEncode(const char* text) {
    if (!text) return nullptr;
    static const char kHex[] = "0123456789ABCDEF";
    size_t length = strlen(text);
    // A lead byte and its trail byte follow the same rule as any other byte,
    // so the text is encoded byte by byte; at most 3 characters each.
    char* out = new char[length * 3 + 1];
    char* q = out;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        if (IsAsciiAlnum(*p)) {
            *q++ = static_cast<char>(*p);
        } else if (*p == ' ') {
            *q++ = '+';
        } else {
            *q++ = '%';
            *q++ = kHex[*p >> 4];
            *q++ = kHex[*p & 15];
        }
    }
    *q = '\0';
    return out;
}

char* UrlDecode(const char* text) {
    if (!text) return nullptr;
    char* out = new char[strlen(text) + 1];
    char* q = out;
    const char* p = text;
    unsigned char b;
    while (DecodeUnit(p, &b)) {
        if (b >= 0x80) {
            unsigned char trail;
            if (!DecodeUnit(p, &trail)) break;
            *q++ = static_cast<char>(b);
            *q++ = static_cast<char>(trail);
        } else {
            *q++ = static_cast<char>(b);
        }
    }
    *q = '\0';
    return out;
}
