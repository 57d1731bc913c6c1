// Message digests (SHA-1, MD5) through OpenSSL, for checksums of saves and downloaded files.
// Neither is used for security.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

using Sha1Digest = std::array<uint8_t, 20>;
using Md5Digest = std::array<uint8_t, 16>;

// On an OpenSSL failure these log an error and return an all-zero digest.
Sha1Digest Sha1(std::span<const uint8_t> data);
Sha1Digest Sha1(std::string_view text);
Md5Digest Md5(std::span<const uint8_t> data);
Md5Digest Md5(std::string_view text);

// Lowercase hexadecimal, two digits a byte.
std::string ToHex(std::span<const uint8_t> bytes);

// The digest of `text` in lowercase hexadecimal; an empty string on an OpenSSL failure.
std::string Md5Hex(std::string_view text);
std::string Sha1Hex(std::string_view text);

}  // namespace engine
