// MD5 through CryptoAPI: a verify-only context with the base provider, an MD5
// hash object, the hash value read back. Each failing step's own error code is
// returned.
#include "platform/crypto/QvMD5.h"

#include <wincrypt.h>

#include <atomic>
#include <cstring>

namespace {
std::atomic<DWORD> g_injectedFailure{0};

DWORD LastErrorOr(DWORD fallback) {
    DWORD e = GetLastError();
    return e ? e : fallback;
}
}  // namespace

void QvSetMD5Failure(DWORD code) { g_injectedFailure.store(code); }

DWORD MD5Hex(const char* text, CString& out) {
    if (DWORD injected = g_injectedFailure.load()) return injected;
    if (!text) return ERROR_INVALID_PARAMETER;

    HCRYPTPROV prov = 0;
    if (!CryptAcquireContextA(&prov, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT))
        return LastErrorOr((DWORD)NTE_FAIL);
    HCRYPTHASH hash = 0;
    DWORD result = 0;
    BYTE digest[16];
    DWORD length = sizeof digest;
    if (!CryptCreateHash(prov, CALG_MD5, 0, 0, &hash)) {
        result = LastErrorOr((DWORD)NTE_BAD_ALGID);
    } else if (!CryptHashData(hash, reinterpret_cast<const BYTE*>(text), (DWORD)strlen(text), 0) ||
               !CryptGetHashParam(hash, HP_HASHVAL, digest, &length, 0) || length != 16) {
        result = LastErrorOr((DWORD)NTE_FAIL);
    }
    if (hash) CryptDestroyHash(hash);
    CryptReleaseContext(prov, 0);
    if (result != 0) return result;

    static const char kHex[] = "0123456789ABCDEF";
    char hex[33];
    for (unsigned int i = 0; i < 16; ++i) {
        hex[2 * i] = kHex[digest[i] >> 4];
        hex[2 * i + 1] = kHex[digest[i] & 0x0F];
    }
    hex[32] = '\0';
    out += hex;
    out.MakeLower();
    return 0;
}
