/*
 * Number formatting and parsing that tolerates null text: the parsers answer a null themselves and
 * pass the rest to the per-platform QvCStr functions, while QvSnprintf only wraps its arguments
 * for QvVsnprintf.
 */
#include <climits>

#include "platform/time/QvNumbersC.h"

int QvSnprintf(char* buf, size_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int n = QvVsnprintf(buf, size, format, args);
    va_end(args);
    return n;
}

double QvStrToD(const char* text, char** end) {
    if (!text) {
        // The caller's end pointer is set even here, so it never reads an uninitialised one.
        if (end) *end = nullptr;
        return 0.0;
    }
    return QvCStrToD(text, end);
}

long QvStrToL(const char* text, char** end, int base) {
    if (!text) {
        if (end) *end = nullptr;
        return 0;
    }
    return QvCStrToL(text, end, base);
}

long long QvStrToLL(const char* text, char** end, int base) {
    if (!text) {
        if (end) *end = nullptr;
        return 0;
    }
    return QvCStrToLL(text, end, base);
}

int QvAtoi(const char* text) {
    if (!text) return 0;
    // Parsed as long long because long may be 32 bits: 3000000000 still arrives whole and clamps
    // to INT_MAX.
    long long v = QvCStrToLL(text, nullptr, 10);
    // Out-of-range values saturate, as the real platform's atoi does.
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return (int)v;
}

double QvAtof(const char* text) {
    if (!text) return 0.0;
    return QvCStrToD(text, nullptr);
}
