// printf and strtod in the C locale whatever the host's locale: the calling
// thread switches to a cached C locale for the call and back.
#include <clocale>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

#include "platform/time/qvtime.h"

namespace {

locale_t CLocale() {
    // One for the process; a locale object may be used by many threads.
    static locale_t c = newlocale(LC_ALL_MASK, "C", (locale_t)0);
    return c;
}

struct InCLocale {
    locale_t old;
    InCLocale() : old(uselocale(CLocale())) {}
    ~InCLocale() { uselocale(old); }
};

}  // namespace

int QvVsnprintf(char* buf, size_t size, const char* format, va_list args) {
    if (!format) return -1;
    InCLocale c;
    return std::vsnprintf(size ? buf : nullptr, size, format, args);
}

int QvSnprintf(char* buf, size_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int n = QvVsnprintf(buf, size, format, args);
    va_end(args);
    return n;
}

double QvStrToD(const char* text, char** end) {
    if (!text) {
        if (end) *end = nullptr;
        return 0.0;
    }
    return strtod_l(text, end, CLocale());
}

long QvStrToL(const char* text, char** end, int base) {
    if (!text) {
        if (end) *end = nullptr;
        return 0;
    }
    return strtol_l(text, end, base, CLocale());
}

long long QvStrToLL(const char* text, char** end, int base) {
    if (!text) {
        if (end) *end = nullptr;
        return 0;
    }
    return strtoll_l(text, end, base, CLocale());
}

int QvAtoi(const char* text) {
    if (!text) return 0;
    long v = strtol_l(text, nullptr, 10, CLocale());
    // Out-of-range values saturate, as the real platform's atoi does.
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return (int)v;
}

double QvAtof(const char* text) {
    if (!text) return 0.0;
    return strtod_l(text, nullptr, CLocale());
}
