/*
 * Checks the MD5 and SHA-1 functions and the hexadecimal conversion against known results. Each
 * vector goes through the direct hex functions, the raw digests turned to hex, and the byte span
 * overloads, so the forms are compared with each other as well as with the table. Separate tests
 * cover input holding a zero byte and the hex format by itself.
 */
#include "engine/Digest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

struct DigestCase {
    std::string input;
    const char* md5;
    const char* sha1;
};

// RFC 1321 (MD5) and FIPS 180 (SHA-1) test vectors.
const std::vector<DigestCase>& Cases() {
    // Built on the first call and kept, so the reference stays valid. The 56-letter input is a
    // padding edge: with the marker byte and the 8-byte length it no longer fits one 64-byte
    // block.
    static const std::vector<DigestCase> cases = {
        {"", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"a", "0cc175b9c0f1b6a831c399e269772661", "86f7e437faa5a7fce15d1ddcb9eaeaea377667b8"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0",
         "c12252ceda8be8994d5fa0290a47231c1d16aae3"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b",
         "32d10c7b8cf96570ca04ce37f2a19d84240d3a89"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "8215ef0796a20bcaaae116d3876c664a", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a", "50abf5706a150990a08b2c5ea40fa0e585554732"},
        {std::string(1000000, 'a'), "7707d6ae4e027c70eea2a935c2296f21",
         "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    return cases;
}

std::string Describe(const std::string& input) {
    // Keeps the million-letter input out of the trace, which shows "1000000 bytes" instead; the
    // 80-digit input is still quoted.
    return input.size() > 80 ? std::to_string(input.size()) + " bytes" : "\"" + input + "\"";
}

TEST(DigestTest, KnownVectorsInEveryForm) {
    for (const DigestCase& c : Cases()) {
        SCOPED_TRACE(Describe(c.input));
        // The span only views the string's characters; they live in the static table and outlast
        // it.
        const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(c.input.data()),
                                             c.input.size());
        EXPECT_EQ(Md5Hex(c.input), c.md5);
        EXPECT_EQ(Sha1Hex(c.input), c.sha1);
        EXPECT_EQ(ToHex(Md5(c.input)), c.md5);
        EXPECT_EQ(ToHex(Sha1(c.input)), c.sha1);
        EXPECT_EQ(Md5(bytes), Md5(c.input));
        EXPECT_EQ(Sha1(bytes), Sha1(c.input));
    }
}

TEST(DigestTest, BinaryInputIncludingZeroBytes) {
    // A zero byte must not end the input, as it would for a C string.
    const std::vector<uint8_t> bytes = {'a', 0, 'b'};
    EXPECT_NE(Sha1(bytes), Sha1(std::string_view("a")));
    // The length 3 is needed: built from the literal alone, the view would end at the zero byte
    // and hold just "a".
    EXPECT_EQ(Sha1(bytes), Sha1(std::string_view("a\0b", 3)));
}

TEST(DigestTest, ToHexIsLowercaseTwoDigitsPerByte) {
    struct Case {
        std::vector<uint8_t> bytes;
        const char* hex;
    };
    // Small bytes keep their leading zero: 0x0f, 0xf0 gives "0ff0", not "ff0".
    const Case cases[] = {
        {{}, ""},
        {{0x00}, "00"},
        {{0x0f, 0xf0}, "0ff0"},
        {{0xab, 0xcd, 0xef, 0x01}, "abcdef01"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToHex(c.bytes), c.hex);
}

}  // namespace
}  // namespace engine
