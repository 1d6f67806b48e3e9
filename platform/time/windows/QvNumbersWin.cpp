// printf and strtod in the C locale whatever the host's locale. The CRT here
// has no per-thread locale for its C99 printf, so a host locale with another
// radix is undone per conversion: each floating conversion is formatted on its
// own and its radix put back to '.'.
#include <clocale>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <locale.h>
#include <string>

#include "platform/time/QvNumbersC.h"

namespace {

// Created once, on first use, and kept for the life of the process; QvCStrToD parses with it.
_locale_t CLocale() {
    static _locale_t c = _create_locale(LC_ALL, "C");
    return c;
}

// Asks the locale in force at the time of the call, so a host that changes its locale later is
// noticed. A radix of more than one byte counts as not a dot.
bool RadixIsDot() {
    const char* dp = localeconv()->decimal_point;
    return dp && dp[0] == '.' && dp[1] == '\0';
}

// Formats exactly one value, whose type must match spec after the usual promotions. The first pass
// over a copy of the arguments only measures; the second writes. An empty or failed result appends
// nothing.
void AppendPiece(std::string& out, const char* spec, bool floating, ...) {
    va_list args;
    va_start(args, floating);
    va_list copy;
    va_copy(copy, args);
    int n = __mingw_vsnprintf(nullptr, 0, spec, copy);
    va_end(copy);
    if (n > 0) {
        // One byte more than the text, for the terminator that the resize below drops again.
        std::string piece((size_t)n + 1, '\0');
        __mingw_vsnprintf(&piece[0], piece.size(), spec, args);
        piece.resize((size_t)n);
        // Only the first radix is replaced, which is enough for one number: "3,50" becomes "3.50".
        // Text without a radix, such as "inf" or "42", passes unchanged.
        if (floating) {
            const char* dp = localeconv()->decimal_point;
            size_t len = dp ? std::strlen(dp) : 0;
            size_t at = len ? piece.find(dp) : std::string::npos;
            if (at != std::string::npos) piece = piece.substr(0, at) + "." + piece.substr(at + len);
        }
        out += piece;
    }
    va_end(args);
}

// Formats one conversion at a time; false on a format this does not know.
bool FormatInC(std::string& out, const char* f, va_list args) {
    while (*f) {
        if (*f != '%') {
            out += *f++;
            continue;
        }
        if (f[1] == '%') {
            out += '%';
            f += 2;
            continue;
        }
        std::string spec = "%";
        ++f;
        while (*f && std::strchr("-+ #0", *f)) spec += *f++;
        if (*f == '*') {
            // The width is written into the spec as digits because AppendPiece takes a single
            // value. A negative one, say -8, gives "%-8", which printf reads as left-justify in 8
            // columns, just as it treats a negative star argument.
            spec += std::to_string(va_arg(args, int));
            ++f;
        } else {
            while (*f >= '0' && *f <= '9') spec += *f++;
        }
        if (*f == '.') {
            spec += *f++;
            if (*f == '*') {
                // Arguments must be fetched in printf's order: width, then precision, then the
                // value.
                spec += std::to_string(va_arg(args, int));
                ++f;
            } else {
                while (*f >= '0' && *f <= '9') spec += *f++;
            }
        }
        std::string len;
        while (*f && std::strchr("hlLqjzt", *f)) len += *f++;
        char conv = *f;
        // The format ended inside a conversion; the caller drops what was built so far and formats
        // again from its own untouched arguments.
        if (!conv) return false;
        ++f;
        std::string full = spec + len + conv;
        const char* s = full.c_str();
        switch (conv) {
            case 'd': case 'i': case 'o': case 'u': case 'x': case 'X': case 'c':
                // The type fetched must have the size the caller passed, or every later argument
                // is read from the wrong place. The h and hh lengths fall to int, since such
                // values are promoted when passed.
                if (len == "ll" || len == "q" || len == "j") AppendPiece(out, s, false, va_arg(args, long long));
                else if (len == "l") AppendPiece(out, s, false, va_arg(args, long));
                else if (len == "z" || len == "t") AppendPiece(out, s, false, va_arg(args, size_t));
                else AppendPiece(out, s, false, va_arg(args, int));
                break;
            case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A':
                if (len == "L") AppendPiece(out, s, true, va_arg(args, long double));
                else AppendPiece(out, s, true, va_arg(args, double));
                break;
            case 's':
                if (len == "l") AppendPiece(out, s, false, va_arg(args, const wchar_t*));
                else AppendPiece(out, s, false, va_arg(args, const char*));
                break;
            case 'p':
                AppendPiece(out, s, false, va_arg(args, void*));
                break;
            case 'n':
                (void)va_arg(args, int*);  // never written: not honoured here
                break;
            default:
                return false;
        }
    }
    return true;
}

}  // namespace

int QvVsnprintf(char* buf, size_t size, const char* format, va_list args) {
    if (!format) return -1;
    // With a dot radix the CRT's output is already right, so the piecewise path is skipped.
    if (RadixIsDot()) return __mingw_vsnprintf(size ? buf : nullptr, size, format, args);
    std::string out;
    va_list copy;
    // FormatInC consumes a copy, because args must still be at its start for the fallback below.
    va_copy(copy, args);
    bool ok = FormatInC(out, format, copy);
    va_end(copy);
    if (!ok) return __mingw_vsnprintf(size ? buf : nullptr, size, format, args);
    if (out.size() > (size_t)INT_MAX) return -1;
    if (buf && size) {
        // Truncates as snprintf does: "12.50" into a size of 4 stores "12." and a terminator, yet
        // 5 is returned, so callers can detect the cut.
        size_t n = out.size() < size - 1 ? out.size() : size - 1;
        std::memcpy(buf, out.data(), n);
        buf[n] = '\0';
    }
    return (int)out.size();
}

double QvCStrToD(const char* text, char** end) { return _strtod_l(text, end, CLocale()); }

// Integers have no radix character, so the plain CRT parsers serve here.
long QvCStrToL(const char* text, char** end, int base) { return std::strtol(text, end, base); }

long long QvCStrToLL(const char* text, char** end, int base) { return std::strtoll(text, end, base); }
