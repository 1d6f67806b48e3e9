// printf and strtod in the C locale whatever the host's locale: the calling
// thread switches to a cached C locale for the call and back.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

#include "platform/time/QvNumbersC.h"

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
    if (!buf) size = 0;
    InCLocale c;
    return std::vsnprintf(size ? buf : nullptr, size, format, args);
}

double QvCStrToD(const char* text, char** end) { return strtod_l(text, end, CLocale()); }

long QvCStrToL(const char* text, char** end, int base) { return strtol_l(text, end, base, CLocale()); }

long long QvCStrToLL(const char* text, char** end, int base) { return strtoll_l(text, end, base, CLocale()); }
