// SHA-1 digests of byte arrays and texts (the save file's check value).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// The text encodings a digest of a text can be taken in.
enum class TextEncoding {
    UTF8,     // the text's own bytes
    Unicode,  // UTF-16, little-endian, no byte-order mark
    ASCII,    // one byte per character; a character beyond ASCII becomes '?'
};

class CheckEncoding {
public:
    CheckEncoding() = delete;

    static std::array<uint8_t, 20> ComputeSHA1(std::span<const uint8_t> data);
    // The digest of the text's UTF-8 bytes.
    static std::array<uint8_t, 20> ComputeSHA1(std::string_view data);
    // The digest of the (UTF-8) text's bytes in `encoding`; UTF-8 when none is given. Bytes
    // that are no valid UTF-8 count as U+FFFD.
    static std::array<uint8_t, 20> ComputeSHA1(std::string_view data,
                                               std::optional<TextEncoding> encoding);
    // The text's bytes in `encoding`.
    static std::vector<uint8_t> Encode(std::string_view data, TextEncoding encoding);
};
