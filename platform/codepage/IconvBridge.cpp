// The iconv bridge for pages other than UTF-8. Descriptors are not thread-safe,
// so each thread keeps its own, opened on first use and closed at thread exit.
#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/codepage/CodePageImpl.h"

namespace qvcp {
namespace {

// Converts text between a code page and UTF-16 by running iconv over fixed-size chunks and
// appending each to the caller's string. Both directions take an open descriptor from a per-thread
// cache, reset it, then loop until the input is used up, putting in a replacement where iconv
// stops unless strict is set. Naming the byte order keeps iconv from writing a byte order mark and
// matches char16_t on a little-endian host.
const char kUtf16[] = "UTF-16LE";

// glibc's names for the Windows pages; CP950 falls back to BIG5.
void PageNames(UINT codePage, const char* names[2], char* buf, size_t size) {
    std::snprintf(buf, size, "CP%u", codePage);
    names[0] = buf;
    names[1] = codePage == 950 ? "BIG5" : nullptr;
}

iconv_t OpenPage(UINT codePage, bool toUtf16) {
    char buf[16];
    const char* names[2];
    PageNames(codePage, names, buf, sizeof buf);
    for (const char* name : names) {
        if (!name) continue;
        iconv_t cd = toUtf16 ? iconv_open(kUtf16, name) : iconv_open(name, kUtf16);
        if (cd != (iconv_t)-1) return cd;
    }
    return (iconv_t)-1;
}

// Owns both directions of one page; copying it would close the same descriptors twice.
struct Descriptors {
    UINT page = 0;
    iconv_t dec = (iconv_t)-1;
    iconv_t enc = (iconv_t)-1;
    ~Descriptors() { Close(); }
    void Close() {
        if (dec != (iconv_t)-1) iconv_close(dec);
        if (enc != (iconv_t)-1) iconv_close(enc);
        dec = enc = (iconv_t)-1;
        page = 0;
    }
};

// Two pages per thread: the ANSI page and one other a caller names.
struct Cache {
    Descriptors slot[2];
    unsigned next = 0;
    // The returned pointer holds only until a later call on this thread reuses the slot.
    Descriptors* Get(UINT codePage) {
        for (auto& d : slot)
            if (d.page == codePage) return &d;
        Descriptors& d = slot[next];
        // Slots are replaced in turn, not by last use: after 932 and 936, a request for 949 evicts
        // 932.
        next ^= 1u;
        d.Close();
        d.dec = OpenPage(codePage, true);
        d.enc = OpenPage(codePage, false);
        // A page counts only if both directions open; page stays 0 otherwise, so a failed page is
        // tried afresh next time.
        if (d.dec == (iconv_t)-1 || d.enc == (iconv_t)-1) {
            d.Close();
            return nullptr;
        }
        d.page = codePage;
        return &d;
    }
};

thread_local Cache t_cache;

}  // namespace

bool IconvSupports(UINT codePage) { return t_cache.Get(codePage) != nullptr; }

Result DecodeIconv(UINT codePage, const char* s, size_t n, bool strict, std::u16string& out) {
    Descriptors* d = t_cache.Get(codePage);
    if (!d) return Result::Unsupported;
    // Clears state left by an earlier conversion that stopped midway.
    iconv(d->dec, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(s);
    size_t inLeft = n;
    char16_t chunk[256];
    while (inLeft > 0) {
        char* o = reinterpret_cast<char*>(chunk);
        size_t oLeft = sizeof chunk;
        size_t r = iconv(d->dec, &in, &inLeft, &o, &oLeft);
        // Saved at once, since the append may allocate and change errno.
        int err = errno;
        out.append(chunk, (size_t)(reinterpret_cast<char16_t*>(o) - chunk));
        if (r != (size_t)-1) break;
        // Only the chunk is full: 300 ASCII bytes come out as 256 units, then 44.
        if (err == E2BIG) continue;
        if (strict) return Result::Invalid;
        out.push_back(u'\xFFFD');
        if (err == EINVAL) break;  // cut short at the end
        // Skips a single byte, so a valid byte after a bad lead byte is still decoded.
        ++in;
        --inLeft;
        iconv(d->dec, nullptr, nullptr, nullptr, nullptr);
    }
    return Result::Ok;
}

Result EncodeIconv(UINT codePage, const char16_t* s, size_t n, bool strict, const char* defaultChar,
                   bool* usedDefault, std::string& out) {
    Descriptors* d = t_cache.Get(codePage);
    if (!d) return Result::Unsupported;
    const char* dflt = (defaultChar && *defaultChar) ? defaultChar : "?";
    // Only the first character of the default is used, two bytes if it starts with a lead byte.
    size_t dfltLen = (LeadByte(codePage, (unsigned char)dflt[0]) && dflt[1]) ? 2 : 1;
    iconv(d->enc, nullptr, nullptr, nullptr, nullptr);
    char* in = reinterpret_cast<char*>(const_cast<char16_t*>(s));
    size_t inLeft = n * sizeof(char16_t);
    char chunk[512];
    while (inLeft > 0) {
        char* o = chunk;
        size_t oLeft = sizeof chunk;
        size_t r = iconv(d->enc, &in, &inLeft, &o, &oLeft);
        int err = errno;
        out.append(chunk, (size_t)(o - chunk));
        if (r != (size_t)-1) break;
        if (err == E2BIG) continue;
        if (strict) return Result::Invalid;
        out.append(dflt, dfltLen);
        // Only ever set to true, so the caller must clear it first.
        if (usedDefault) *usedDefault = true;
        if (err == EINVAL) break;
        // Skip one character: a surrogate pair is one.
        char16_t c;
        std::memcpy(&c, in, sizeof c);
        size_t skip = sizeof(char16_t);
        // U+1F600 (D83D DE00) skips four bytes and yields one default character, not two.
        if (c >= 0xD800 && c <= 0xDBFF && inLeft >= 2 * sizeof(char16_t)) {
            char16_t c2;
            std::memcpy(&c2, in + sizeof c, sizeof c2);
            if (c2 >= 0xDC00 && c2 <= 0xDFFF) skip *= 2;
        }
        in += skip;
        inLeft -= skip;
        iconv(d->enc, nullptr, nullptr, nullptr, nullptr);
    }
    // Flush any shift state (none for these pages, but harmless).
    char* o = chunk;
    size_t oLeft = sizeof chunk;
    iconv(d->enc, nullptr, nullptr, &o, &oLeft);
    out.append(chunk, (size_t)(o - chunk));
    return Result::Ok;
}

}  // namespace qvcp
