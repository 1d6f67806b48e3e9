/*
 * Computes the MD5 digest of a NUL-terminated text with OpenSSL's EVP calls, turning a failed step
 * into a platform error code and freeing the context on each path after its creation.
 */
#include "platform/crypto/QvMD5Digest.h"

#include <openssl/evp.h>

#include <cstring>

namespace {

// The error codes the real platform reports for these steps.
constexpr DWORD kErrorNotEnoughMemory = 8;        // ERROR_NOT_ENOUGH_MEMORY
constexpr DWORD kBadAlgorithm = 0x80090008u;      // NTE_BAD_ALGID
constexpr DWORD kHashFailed = 0x80090020u;        // NTE_FAIL

}  // namespace

DWORD QvMD5Digest(const char* text, unsigned char digest[16]) {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    if (!ctx) return kErrorNotEnoughMemory;
    DWORD result = 0;
    unsigned char full[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestInit_ex(ctx, EVP_md5(), nullptr) != 1) {
        result = kBadAlgorithm;
    } else if (EVP_DigestUpdate(ctx, text, strlen(text)) != 1 || EVP_DigestFinal_ex(ctx, full, &length) != 1 ||
               length != 16) {
        result = kHashFailed;
    }
    EVP_MD_CTX_free(ctx);
    // The caller's buffer is written only on success, from a local one large enough for any EVP
    // digest.
    if (result == 0) std::memcpy(digest, full, 16);
    return result;
}
