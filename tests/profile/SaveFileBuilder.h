// Builds save-file bytes by hand, independently of the game's writer: Int32 little-endian,
// strings with a 7-bit length prefix, the record and upgrade dictionaries, and the file around a
// payload (digest length, SHA-1 of salt then payload, payload length, payload).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Digest.h"

namespace profiletest {

using Bytes = std::vector<uint8_t>;
using Records = std::vector<std::pair<std::string, std::string>>;
using Upgrades = std::vector<std::pair<std::string, int>>;

inline void PutInt32(Bytes& out, int32_t value) {
    const auto u = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>((u >> (8 * i)) & 0xff));
}

inline void PutString(Bytes& out, std::string_view text) {
    size_t n = text.size();
    do {
        uint8_t group = n & 0x7f;
        n >>= 7;
        if (n != 0) group |= 0x80;
        out.push_back(group);
    } while (n != 0);
    out.insert(out.end(), text.begin(), text.end());
}

// Version 1, the records, the upgrade amounts.
inline Bytes Payload(const Records& records, const Upgrades& upgrades) {
    Bytes p;
    PutInt32(p, 1);
    PutInt32(p, static_cast<int32_t>(records.size()));
    for (const auto& [key, value] : records) {
        PutString(p, key);
        PutString(p, value);
    }
    PutInt32(p, static_cast<int32_t>(upgrades.size()));
    for (const auto& [key, amount] : upgrades) {
        PutString(p, key);
        PutInt32(p, amount);
    }
    return p;
}

inline Bytes FileFor(const Bytes& payload, std::string_view salt) {
    Bytes hashed;
    hashed.reserve(salt.size() + payload.size());
    for (char c : salt)
        hashed.push_back(static_cast<uint8_t>(c));
    for (uint8_t b : payload)
        hashed.push_back(b);
    const engine::Sha1Digest digest = engine::Sha1(hashed);
    // Filled byte by byte into a buffer of the final size.
    Bytes file;
    file.reserve(8 + digest.size() + payload.size());
    PutInt32(file, static_cast<int32_t>(digest.size()));
    for (uint8_t b : digest)
        file.push_back(b);
    PutInt32(file, static_cast<int32_t>(payload.size()));
    for (uint8_t b : payload)
        file.push_back(b);
    return file;
}

}  // namespace profiletest
