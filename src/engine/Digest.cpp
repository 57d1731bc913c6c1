/*
 * Digests are computed through OpenSSL's EVP interface by one template, which checks the length
 * against the size of the result array. The array functions drop its success flag and return
 * zeroes on failure, while the hex functions use the flag to return an empty string instead.
 */
#include "engine/Digest.h"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/Log.h"

namespace engine {

namespace {

struct MdContextDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

// Fills `out` with the digest of `data`; on failure logs, zeroes `out` and returns false, so no
// caller ever sees a partly written digest.
template <size_t N>
bool Compute(const EVP_MD* md, const char* name, std::span<const uint8_t> data,
             std::array<uint8_t, N>& out) {
    out.fill(0);
    std::unique_ptr<EVP_MD_CTX, MdContextDeleter> context(EVP_MD_CTX_new());
    unsigned int length = 0;
    // OpenSSL writes as many bytes as the algorithm yields, so the result goes to a buffer of the
    // largest digest size first and is copied only once its length is known to be N.
    std::array<uint8_t, EVP_MAX_MD_SIZE> buffer{};
    // The chain stops at the first failure, so a null algorithm or context never reaches the calls
    // after it.
    bool ok = md != nullptr && context != nullptr &&
              EVP_DigestInit_ex(context.get(), md, nullptr) == 1 &&
              EVP_DigestUpdate(context.get(), data.data(), data.size()) == 1 &&
              EVP_DigestFinal_ex(context.get(), buffer.data(), &length) == 1 && length == N;
    if (!ok) {
        Debug::LogError(std::string("Digest: OpenSSL could not compute ") + name);
        return false;
    }
    std::copy_n(buffer.begin(), N, out.begin());
    return true;
}

// The span points into the text, which must outlive it.
std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

Sha1Digest Sha1(std::span<const uint8_t> data) {
    Sha1Digest digest;
    Compute(EVP_sha1(), "SHA-1", data, digest);
    return digest;
}

Sha1Digest Sha1(std::string_view text) {
    return Sha1(AsBytes(text));
}

Md5Digest Md5(std::span<const uint8_t> data) {
    Md5Digest digest;
    Compute(EVP_md5(), "MD5", data, digest);
    return digest;
}

Md5Digest Md5(std::string_view text) {
    return Md5(AsBytes(text));
}

std::string ToHex(std::span<const uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        // The high half comes first: 0x3c gives "3", then "c".
        hex += kDigits[b >> 4];
        hex += kDigits[b & 0x0f];
    }
    return hex;
}

std::string Md5Hex(std::string_view text) {
    Md5Digest digest;
    // Calls Compute directly because the digest alone could not tell a failure from a result.
    return Compute(EVP_md5(), "MD5", AsBytes(text), digest) ? ToHex(digest) : std::string();
}

std::string Sha1Hex(std::string_view text) {
    Sha1Digest digest;
    return Compute(EVP_sha1(), "SHA-1", AsBytes(text), digest) ? ToHex(digest) : std::string();
}

}  // namespace engine
