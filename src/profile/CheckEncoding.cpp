/*
 * Takes SHA-1 digests of bytes and of texts, re-encoding a text first when another encoding than
 * UTF-8 is asked for. Encode walks the text code point by code point through NextCodePoint and
 * writes UTF-16 units or ASCII bytes. Changing a replacement or the byte order changes the digest
 * of the same text.
 */
#include "profile/CheckEncoding.h"

#include "engine/Digest.h"

std::array<uint8_t, 20> CheckEncoding::ComputeSHA1(std::span<const uint8_t> data) {
    return engine::Sha1(data);
}

std::array<uint8_t, 20> CheckEncoding::ComputeSHA1(std::string_view data) {
    return engine::Sha1(data);
}

namespace {

// The next code point of `text` from `i` (advanced past it); U+FFFD for a byte that starts no
// valid sequence (one byte is consumed then).
char32_t NextCodePoint(std::string_view text, size_t& i) {
    // Read as unsigned, since a plain char may be negative and would break the comparisons and
    // shifts below.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    size_t length = 0;
    char32_t cp = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, least = 0x10000;
    } else {
        ++i;
        return 0xFFFD;
    }
    // A sequence cut off by the end of the text consumes one byte, so its remaining bytes are
    // examined on their own.
    if (i + length > text.size()) {
        ++i;
        return 0xFFFD;
    }
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Refuses overlong forms, values past the Unicode range and surrogates. C0 80 decodes to 0,
    // below the least value 0x80, and ends up as two U+FFFD, one per byte.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += length;
    return cp;
}

void PutUnit(std::vector<uint8_t>& out, char32_t unit) {
    out.push_back(static_cast<uint8_t>(unit & 0xFF));
    out.push_back(static_cast<uint8_t>((unit >> 8) & 0xFF));
}

}  // namespace

std::vector<uint8_t> CheckEncoding::Encode(std::string_view data, TextEncoding encoding) {
    std::vector<uint8_t> out;
    // The bytes are copied as they are; malformed sequences are not replaced in this case.
    if (encoding == TextEncoding::UTF8) return std::vector<uint8_t>(data.begin(), data.end());
    // Two output bytes per input byte is the upper bound: one ASCII byte becomes one unit, and a
    // four-byte sequence becomes two.
    out.reserve(data.size() * 2);
    for (size_t i = 0; i < data.size();) {
        const char32_t cp = NextCodePoint(data, i);
        if (encoding == TextEncoding::ASCII) {
            // A character outside the BMP is two UTF-16 units, each replaced.
            if (cp >= 0x80) {
                out.push_back('?');
                if (cp >= 0x10000) out.push_back('?');
            } else {
                out.push_back(static_cast<uint8_t>(cp));
            }
        } else if (cp >= 0x10000) {
            // Splits the value into a surrogate pair: U+1F600 leaves 0xF600, which gives D83D and
            // DE00.
            const char32_t v = cp - 0x10000;
            PutUnit(out, 0xD800 + (v >> 10));
            PutUnit(out, 0xDC00 + (v & 0x3FF));
        } else {
            PutUnit(out, cp);
        }
    }
    return out;
}

std::array<uint8_t, 20> CheckEncoding::ComputeSHA1(std::string_view data,
                                                   std::optional<TextEncoding> encoding) {
    // UTF-8 text is digested in place, without the copy Encode would make.
    if (!encoding || *encoding == TextEncoding::UTF8) return ComputeSHA1(data);
    const std::vector<uint8_t> bytes = Encode(data, *encoding);
    return ComputeSHA1(std::span<const uint8_t>(bytes));
}
