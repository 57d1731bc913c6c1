// Pictures from encoded bytes: PNG and JPEG decode to textures of their own size with the rows
// turned to run from the bottom; damaged, foreign and oversized files are refused with a reason
// (an oversized one by its header, before its pixels); sprites registered by name are found,
// replaced and removed.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Picture.h"
#include "engine/Sprite.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Append(void* context, void* data, int size) {
    auto* out = static_cast<Bytes*>(context);
    const auto* p = static_cast<const uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}

// An RGBA picture, rows from the top as files keep them: pixel (x, y) has red 40x, green 60y,
// blue 200, and the top-left one is half transparent.
std::vector<uint8_t> Pixels(int w, int h) {
    std::vector<uint8_t> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            px.push_back(static_cast<uint8_t>(40 * x));
            px.push_back(static_cast<uint8_t>(60 * y));
            px.push_back(200);
            px.push_back(x == 0 && y == 0 ? 128 : 255);
        }
    return px;
}

Bytes Png(int w, int h) {
    Bytes out;
    std::vector<uint8_t> px = Pixels(w, h);
    EXPECT_NE(stbi_write_png_to_func(&Append, &out, w, h, 4, px.data(), w * 4), 0);
    return out;
}

Bytes Jpeg(int w, int h) {
    Bytes out;
    std::vector<uint8_t> px = Pixels(w, h);
    EXPECT_NE(stbi_write_jpg_to_func(&Append, &out, w, h, 4, px.data(), 95), 0);
    return out;
}

// The PNG with the size in its header replaced (the pixel data stays that of the real size).
Bytes PngClaiming(uint32_t w, uint32_t h) {
    Bytes png = Png(5, 3);
    // Signature (8), chunk length (4), "IHDR" (4), then width and height, big-endian.
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<uint8_t>(w >> (24 - 8 * i));
        png[20 + i] = static_cast<uint8_t>(h >> (24 - 8 * i));
    }
    return png;
}

TEST(PictureTest, APngDecodesAtItsOwnSizeWithTheBottomRowFirst) {
    std::string why = "unset";
    auto texture = engine::DecodePicture(Png(5, 3), {}, &why);
    ASSERT_NE(texture, nullptr) << why;
    EXPECT_EQ(texture->width(), 5);
    EXPECT_EQ(texture->height(), 3);
    EXPECT_EQ(texture->format(), engine::TextureFormat::RGBA32);
    EXPECT_FALSE(texture->mipChain());
    EXPECT_GT(texture->version(), 0) << "applied, so a host uploads it";
    // The file's top-left pixel is the texture's (0, 2).
    engine::Color topLeft = texture->GetPixel(0, 2);
    EXPECT_NEAR(topLeft.a, 128 / 255.0f, 1e-6);
    EXPECT_NEAR(topLeft.g, 0, 1e-6);
    engine::Color bottomRight = texture->GetPixel(4, 0);  // file pixel (4, 2)
    EXPECT_NEAR(bottomRight.r, 160 / 255.0f, 1e-6);
    EXPECT_NEAR(bottomRight.g, 120 / 255.0f, 1e-6);
    EXPECT_NEAR(bottomRight.b, 200 / 255.0f, 1e-6);
    EXPECT_NEAR(bottomRight.a, 1, 1e-6);
}

TEST(PictureTest, AJpegDecodesAtItsOwnSize) {
    auto texture = engine::DecodePicture(Jpeg(16, 8));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 16);
    EXPECT_EQ(texture->height(), 8);
    // Lossy, but the blue of every pixel stays near 200 and JPEG has no transparency.
    engine::Color c = texture->GetPixel(8, 4);
    EXPECT_NEAR(c.b, 200 / 255.0f, 0.1);
    EXPECT_EQ(c.a, 1);
}

struct RefusedCase {
    const char* name;
    Bytes bytes;
    engine::PictureLimits limits;
    const char* reason;  // a fragment of the reason given
};

engine::PictureLimits Limits(size_t bytes, int w, int h, int64_t pixels) {
    engine::PictureLimits l;
    l.maxBytes = bytes;
    l.maxWidth = w;
    l.maxHeight = h;
    l.maxPixels = pixels;
    return l;
}

Bytes Text(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

Bytes Cut(Bytes b, size_t keep) {
    b.resize(keep);
    return b;
}

Bytes Damaged(Bytes b) {
    for (size_t i = 40; i < b.size(); ++i)
        b[i] = static_cast<uint8_t>(b[i] ^ 0x5A);
    return b;
}

// The PNG with a chunk after the header that claims a length of `length` bytes.
Bytes PngWithChunkClaiming(uint32_t length) {
    Bytes png = Png(5, 3);
    const size_t at = 8 + 25;  // after the signature and the header chunk
    const Bytes chunk = {static_cast<uint8_t>(length >> 24), static_cast<uint8_t>(length >> 16),
                         static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length),
                         'I', 'D', 'A', 'T', 0, 0, 0, 0};
    png.insert(png.begin() + static_cast<std::ptrdiff_t>(at), chunk.begin(), chunk.end());
    return png;
}

class PictureRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(PictureRefusedTest, GivesNoTextureAndSaysWhy) {
    std::string why;
    EXPECT_EQ(engine::DecodePicture(GetParam().bytes, GetParam().limits, &why), nullptr);
    EXPECT_NE(why.find(GetParam().reason), std::string::npos) << why;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureRefusedTest,
    ::testing::Values(
        RefusedCase{"empty", {}, {}, "no bytes"},
        RefusedCase{"html_page", Text("<html><body>not found</body></html>"), {}, "not a PNG"},
        RefusedCase{"gif", Text("GIF89a\x01\x00\x01\x00\x80\x00\x00"), {}, "not a PNG"},
        RefusedCase{
            "png_signature_then_junk", Text("\x89PNG\r\n\x1a\nthis is no picture"), {}, "damaged"},
        RefusedCase{"png_cut_short", Cut(Png(5, 3), 60), {}, "damaged"},
        RefusedCase{"png_damaged_pixels", Damaged(Png(5, 3)), {}, "damaged"},
        RefusedCase{"png_chunk_claims_a_gigabyte", PngWithChunkClaiming(1u << 30), {},
                    "longer than the file"},
        RefusedCase{"png_chunk_claims_past_the_end", PngWithChunkClaiming(4096), {},
                    "longer than the file"},
        RefusedCase{"jpeg_cut_short", Cut(Jpeg(16, 8), 40), {}, "damaged"},
        // The header alone refuses these: no pixels of that size are ever decoded.
        RefusedCase{"header_claims_huge", PngClaiming(6000, 6000), {}, "6000x6000"},
        RefusedCase{"header_claims_wide", PngClaiming(5000, 1), {}, "over the limit"},
        RefusedCase{"wider_than_the_limit", Png(5, 3), Limits(1 << 20, 4, 100, 1000), "5x3"},
        RefusedCase{"taller_than_the_limit", Png(5, 3), Limits(1 << 20, 100, 2, 1000), "5x3"},
        RefusedCase{"more_pixels_than_the_limit", Png(5, 3), Limits(1 << 20, 100, 100, 14), "5x3"},
        RefusedCase{"more_bytes_than_the_limit", Png(5, 3), Limits(50, 100, 100, 1000),
                    "larger than 50 bytes"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(PictureTest, APictureJustInsideEveryLimitDecodes) {
    Bytes png = Png(5, 3);
    EXPECT_NE(engine::DecodePicture(png, Limits(png.size(), 5, 3, 15)), nullptr);
}

TEST(NamedSpritesTest, ARegisteredSpriteIsFoundReplacedAndRemoved) {
    auto texture = std::make_shared<engine::Texture2D>(4, 2);
    auto a = engine::Sprite::Create(texture, {0, 0, 4, 2}, {0, 0});
    auto b = engine::Sprite::Create(texture, {0, 0, 2, 2}, {0, 0});
    const size_t before = engine::NamedSprites::Count();
    EXPECT_EQ(engine::NamedSprites::Find("test/pic"), nullptr);
    engine::NamedSprites::Register("test/pic", a);
    EXPECT_EQ(engine::NamedSprites::Find("test/pic"), a);
    engine::NamedSprites::Register("test/pic", b);
    EXPECT_EQ(engine::NamedSprites::Find("test/pic"), b);
    EXPECT_EQ(engine::NamedSprites::Count(), before + 1);
    engine::NamedSprites::Register("", a);            // ignored
    engine::NamedSprites::Register("test/none", {});  // ignored
    EXPECT_EQ(engine::NamedSprites::Count(), before + 1);
    EXPECT_TRUE(engine::NamedSprites::Remove("test/pic"));
    EXPECT_FALSE(engine::NamedSprites::Remove("test/pic"));
    EXPECT_EQ(engine::NamedSprites::Find("test/pic"), nullptr);
    EXPECT_EQ(engine::NamedSprites::Count(), before);
}

}  // namespace
