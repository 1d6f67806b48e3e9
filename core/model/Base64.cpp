/*
 * Turns bytes into Base64 text and back, keeping no state between calls. Base64EncodeText sizes a
 * buffer and runs Base64Encode over it; Base64DecodeText measures its text and hands it to
 * Base64Decode, which first counts and then writes. DecodeChar is the inverse of kAlphabet, so the
 * two must change together. A call that returns FALSE has left the caller's output untouched.
 */
#include "core/model/Base64.h"

#include <climits>
#include <cstring>
#include <vector>

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int DecodeChar(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

constexpr int kGroupsPerLine = 19;  // 76 characters

}  // namespace

BOOL Base64Encode(const BYTE* data, int length, char* dst, int* written, DWORD flags) {
    if (!data || !dst || !written || length < 0) return FALSE;
    const bool crlf = !(flags & BASE64_FLAG_NOCRLF);
    const bool pad = !(flags & BASE64_FLAG_NOPAD);
    const int groups = length / 3;
    char* out = dst;
    const BYTE* in = data;
    // Every line, the last one too (which may hold no group), is followed by
    // CR LF; the last pair is then taken back.
    for (int done = 0;;) {
        // 19 groups take 57 bytes. The loop ends at the first line with fewer groups, so exactly
        // 57 bytes give a full line, its CR LF, and a second pass with no group.
        int inLine = groups - done < kGroupsPerLine ? groups - done : kGroupsPerLine;
        for (int g = 0; g < inLine; ++g, in += 3) {
            unsigned v = (unsigned)in[0] << 16 | (unsigned)in[1] << 8 | in[2];
            *out++ = kAlphabet[(v >> 18) & 63];
            *out++ = kAlphabet[(v >> 12) & 63];
            *out++ = kAlphabet[(v >> 6) & 63];
            *out++ = kAlphabet[v & 63];
        }
        done += inLine;
        bool last = inLine < kGroupsPerLine;
        if (crlf && !last) {
            *out++ = '\r';
            *out++ = '\n';
        }
        if (last) break;
    }
    // in now stands on the 1 or 2 bytes left over. The single byte 0x4D gives the indexes 19 and
    // 16, hence "TQ" and, with fill, "TQ==". in[1] is read only when it exists.
    int rest = length % 3;
    if (rest > 0) {
        unsigned v = (unsigned)in[0] << 16 | (rest == 2 ? (unsigned)in[1] << 8 : 0u);
        *out++ = kAlphabet[(v >> 18) & 63];
        *out++ = kAlphabet[(v >> 12) & 63];
        if (rest == 2) *out++ = kAlphabet[(v >> 6) & 63];
        if (pad) {
            if (rest == 1) *out++ = '=';
            *out++ = '=';
        }
    }
    *written = static_cast<int>(out - dst);
    return TRUE;
}

BOOL Base64EncodeText(const BYTE* data, int length, CString& out) {
    if (!data || length < 0) return FALSE;
    // An upper bound, rounded up to whole groups of four: 4 bytes give 5 + 1 = 6, then 8. The long
    // long arithmetic keeps 4 * length from overflowing an int.
    long long size = 4LL * length / 3 + length % 3;
    size = (size + 3) / 4 * 4;
    if (size + 1 > INT_MAX) return FALSE;
    std::vector<char> area(static_cast<size_t>(size) + 1);
    int written = 0;
    if (!Base64Encode(data, length, area.data(), &written, BASE64_FLAG_NOCRLF)) return FALSE;
    area[static_cast<size_t>(written)] = '\0';
    out = area.data();
    return TRUE;
}

BOOL Base64Decode(const char* text, int length, BYTE* dst, int* size) {
    if (!text || !dst || !size || length < 0) return FALSE;
    // Count first: a result that does not fit is refused before anything is written.
    long long symbols = 0;
    for (int i = 0; i < length; ++i)
        if (DecodeChar(static_cast<unsigned char>(text[i])) >= 0) ++symbols;
    // Four symbols carry three bytes and a rest carries its whole bytes: 6 symbols need 3 + 12 / 8
    // = 4.
    long long needed = symbols / 4 * 3 + (symbols % 4) * 6 / 8;
    if (needed > *size) return FALSE;

    BYTE* out = dst;
    unsigned acc = 0;
    int inRun = 0;
    for (int i = 0; i < length; ++i) {
        int v = DecodeChar(static_cast<unsigned char>(text[i]));
        // A skipped character leaves the run as it is, so a group may continue across a line
        // break.
        if (v < 0) continue;
        acc = acc << 6 | static_cast<unsigned>(v);
        if (++inRun == 4) {
            *out++ = static_cast<BYTE>(acc >> 16);
            *out++ = static_cast<BYTE>(acc >> 8);
            *out++ = static_cast<BYTE>(acc);
            acc = 0;
            inRun = 0;
        }
    }
    // A final run of 2 or 3 characters gives 1 or 2 bytes; a lone one gives none.
    if (inRun == 2) {
        *out++ = static_cast<BYTE>(acc >> 4);
    } else if (inRun == 3) {
        *out++ = static_cast<BYTE>(acc >> 10);
        *out++ = static_cast<BYTE>(acc >> 2);
    }
    *size = static_cast<int>(out - dst);
    return TRUE;
}

BOOL Base64DecodeText(const char* text, BYTE* dst, int* size) {
    if (!text || !dst || !size) return FALSE;
    size_t length = strlen(text);
    // A negative *size counts as 0 here; cast directly, it would become a huge capacity.
    if (length > INT_MAX || static_cast<size_t>(*size < 0 ? 0 : *size) < length) return FALSE;
    return Base64Decode(text, static_cast<int>(length), dst, size);
}
