/*
 * Puts the shared checks, the test failure switch and the hex formatting around the platform's
 * digest step, so that out changes only once the digest has succeeded.
 */
#include <atomic>

#include "platform/crypto/QvMD5.h"
#include "platform/crypto/QvMD5Digest.h"

namespace {
std::atomic<DWORD> g_injectedFailure{0};
}  // namespace

void QvSetMD5Failure(DWORD code) { g_injectedFailure.store(code); }

DWORD MD5Hex(const char* text, CString& out) {
    if (DWORD injected = g_injectedFailure.load()) return injected;
    if (!text) return ERROR_INVALID_PARAMETER;

    unsigned char digest[16];
    if (DWORD result = QvMD5Digest(text, digest)) return result;

    static const char kHex[] = "0123456789ABCDEF";
    char hex[33];
    for (unsigned int i = 0; i < 16; ++i) {
        // High nibble first: 0xA7 gives "A7", which MakeLower turns into "a7".
        hex[2 * i] = kHex[digest[i] >> 4];
        hex[2 * i + 1] = kHex[digest[i] & 0x0F];
    }
    hex[32] = '\0';
    out += hex;
    out.MakeLower();
    return 0;
}
