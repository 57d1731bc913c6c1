#include "profile/CheckEncoding.h"

#include "engine/Digest.h"

std::array<uint8_t, 20> CheckEncoding::ComputeSHA1(std::span<const uint8_t> data) {
    return engine::Sha1(data);
}

std::array<uint8_t, 20> CheckEncoding::ComputeSHA1(std::string_view data) {
    return engine::Sha1(data);
}
