// Standard Base64 (RFC 4648 alphabet, "=" padding) of bytes held in text. The desktop stand-in
// answers the native encoder with it; the test back end reads it back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace native {

std::string Base64Encode(std::string_view bytes);
// The bytes, or nullopt when `text` is not padded standard Base64 (length a multiple of four,
// only the alphabet, "=" only at the end).
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace native
