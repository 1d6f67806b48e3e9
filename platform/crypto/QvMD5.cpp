#include "platform/crypto/QvMD5.h"

#include <openssl/evp.h>

#include <atomic>
#include <cstring>

namespace {

// The error codes the real platform reports for these steps.
constexpr DWORD kErrorInvalidParameter = 87;      // ERROR_INVALID_PARAMETER
constexpr DWORD kErrorNotEnoughMemory = 8;        // ERROR_NOT_ENOUGH_MEMORY
constexpr DWORD kBadAlgorithm = 0x80090008u;      // NTE_BAD_ALGID
constexpr DWORD kHashFailed = 0x80090020u;        // NTE_FAIL

std::atomic<DWORD> g_injectedFailure{0};

}  // namespace

void QvSetMD5Failure(DWORD code) { g_injectedFailure.store(code); }

DWORD MD5Hex(const char* text, CString& out) {
    if (DWORD injected = g_injectedFailure.load()) return injected;
    if (!text) return kErrorInvalidParameter;

    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    if (!ctx) return kErrorNotEnoughMemory;
    DWORD result = 0;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestInit_ex(ctx, EVP_md5(), nullptr) != 1) {
        result = kBadAlgorithm;
    } else if (EVP_DigestUpdate(ctx, text, strlen(text)) != 1 || EVP_DigestFinal_ex(ctx, digest, &length) != 1 ||
               length != 16) {
        result = kHashFailed;
    }
    EVP_MD_CTX_free(ctx);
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
