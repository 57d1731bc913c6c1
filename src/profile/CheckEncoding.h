// SHA-1 digests of byte arrays and texts (the save file's check value).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

class CheckEncoding {
public:
    CheckEncoding() = delete;

    static std::array<uint8_t, 20> ComputeSHA1(std::span<const uint8_t> data);
    // The digest of the text's UTF-8 bytes.
    static std::array<uint8_t, 20> ComputeSHA1(std::string_view data);
};
