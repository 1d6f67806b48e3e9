// MD5 through CryptoAPI: a verify-only context with the base provider, an MD5
// hash object, the hash value read back. Each failing step's own error code is
// returned.
#include "platform/crypto/QvMD5Digest.h"

#include <wincrypt.h>

#include <cstring>

namespace {
DWORD LastErrorOr(DWORD fallback) {
    DWORD e = GetLastError();
    return e ? e : fallback;
}
}  // namespace

DWORD QvMD5Digest(const char* text, unsigned char digest[16]) {
    HCRYPTPROV prov = 0;
    if (!CryptAcquireContextA(&prov, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT))
        return LastErrorOr((DWORD)NTE_FAIL);
    HCRYPTHASH hash = 0;
    DWORD result = 0;
    DWORD length = 16;
    if (!CryptCreateHash(prov, CALG_MD5, 0, 0, &hash)) {
        result = LastErrorOr((DWORD)NTE_BAD_ALGID);
    } else if (!CryptHashData(hash, reinterpret_cast<const BYTE*>(text), (DWORD)strlen(text), 0) ||
               !CryptGetHashParam(hash, HP_HASHVAL, digest, &length, 0) || length != 16) {
        result = LastErrorOr((DWORD)NTE_FAIL);
    }
    if (hash) CryptDestroyHash(hash);
    CryptReleaseContext(prov, 0);
    return result;
}
