// Sprites over pixel textures and the conversions between them: the pixels a conversion copies,
// the rectangles and pivots it gives, formats and mip maps, and the round trip.
#include <gtest/gtest.h>

#include "core/XUtilsTools.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::Texture2D;
using engine::TextureFormat;
using XUtils::Tools;

// A texture whose every pixel tells where it is: red = x / 16, green = y / 16.
std::shared_ptr<Texture2D> Numbered(int w, int h, TextureFormat format = TextureFormat::RGBA32) {
    // The format is a parameter because conversions must keep it. The pixels are the same in every
    // colour format: alpha is 1 throughout, so RGB24, which stores no alpha, still reads back
    // equal to At.
    auto t = std::make_shared<Texture2D>(w, h, format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t->SetPixel(x, y, {static_cast<float>(x) / 16, static_cast<float>(y) / 16, 0.5f, 1});
    t->Apply();
    return t;
}

// The expected value for a pixel of Numbered, so both formulas must change together. Sixteenths
// are exact in a float, which lets the tests compare with ==. Coordinates must stay at 16 or
// below, since channels are clamped to 1.
Color At(int x, int y) {
    return {static_cast<float>(x) / 16, static_cast<float>(y) / 16, 0.5f, 1};
}

TEST(TexturePixelsTest, BlocksAreReadAndWrittenRowByRowFromTheBottomLeft) {
    auto t = Numbered(4, 3);
    // The arguments are x, y, width, height. Pixel (x, y) of the texture lands at block[(y - 1) *
    // 2 + (x - 1)], so (1, 2) is at index 2.
    std::vector<Color> block = t->GetPixels(1, 1, 2, 2);
    ASSERT_EQ(block.size(), 4u);
    EXPECT_EQ(block[0], At(1, 1));
    EXPECT_EQ(block[1], At(2, 1));
    EXPECT_EQ(block[2], At(1, 2));
    EXPECT_EQ(block[3], At(2, 2));
    // The block starts in the last column of a texture 4 wide, so its second pixel would be x = 4.
    EXPECT_EQ(t->GetPixels(3, 2, 2, 1)[1], (Color{0, 0, 0, 0}));  // outside reads clear
    EXPECT_TRUE(t->GetPixels(0, 0, 0, 2).empty());

    const Color white{1, 1, 1, 1};
    EXPECT_FALSE(t->SetPixels(0, 0, 2, 2, {white}));  // wrong count: nothing written
    EXPECT_EQ(t->GetPixel(0, 0), At(0, 0));
    // The colour for x = 4 is dropped, yet the call still reports success: only a count that
    // differs from width times height is refused.
    EXPECT_TRUE(t->SetPixels(3, 0, 2, 1, {white, white}));  // the part outside is left out
    EXPECT_EQ(t->GetPixel(3, 0), white);
}

TEST(TexturePixelsTest, FormatsKeepTheirChannels) {
    Texture2D rgb(1, 1, TextureFormat::RGB24);
    rgb.SetPixel(0, 0, {0.2f, 0.4f, 0.6f, 0.1f});
    // The alpha of 0.1 is not stored, and reading gives an opaque pixel.
    EXPECT_EQ(rgb.GetPixel(0, 0), (Color{0.2f, 0.4f, 0.6f, 1}));
    Texture2D alpha(1, 1, TextureFormat::Alpha8);
    alpha.SetPixel(0, 0, {0.2f, 0.4f, 0.6f, 0.25f});
    // Only alpha is stored; the colour reads back as white whatever was written.
    EXPECT_EQ(alpha.GetPixel(0, 0), (Color{1, 1, 1, 0.25f}));
    Texture2D rgba(1, 1);
    rgba.SetPixel(0, 0, {2, -1, 0.5f, 1});
    // Writing clamps each channel to 0..1: 2 becomes 1 and -1 becomes 0.
    EXPECT_EQ(rgba.GetPixel(0, 0), (Color{1, 0, 0.5f, 1}));
}

TEST(SpriteTest, ARectangleOutsideTheTextureOrOfNoSizeMakesNoSprite) {
    engine::LogCapture log;
    auto t = Numbered(8, 4);
    EXPECT_EQ(engine::Sprite::Create(nullptr, {0, 0, 1, 1}, {}), nullptr);
    // Each call breaks one condition. Here x + width = 4 + 5 = 9 passes the width of 8; below come
    // a negative x, a zero width and a fractional x.
    EXPECT_EQ(engine::Sprite::Create(t, {4, 0, 5, 4}, {}), nullptr);
    EXPECT_EQ(engine::Sprite::Create(t, {-1, 0, 2, 2}, {}), nullptr);
    EXPECT_EQ(engine::Sprite::Create(t, {0, 0, 0, 4}, {}), nullptr);
    EXPECT_EQ(engine::Sprite::Create(t, {0.5f, 0, 2, 2}, {}), nullptr);
    EXPECT_TRUE(log.Contains("Sprite: the rectangle must be whole pixels inside the texture"));
    // Touching the edge is allowed: 4 + 4 = 8 is exactly the texture's width.
    auto s = engine::Sprite::Create(t, {4, 0, 4, 4}, {0, 1});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->rect(), (Rect{4, 0, 4, 4}));
    EXPECT_EQ(s->textureRect(), s->rect());
    EXPECT_EQ(s->pivot(), (engine::Vector2{0, 1}));
}

TEST(SpriteConversionTest, NothingConvertsToNothing) {
    EXPECT_EQ(Tools::TextureToSprite(nullptr), nullptr);
    EXPECT_EQ(Tools::SpriteToTexture2D(nullptr), nullptr);
    EXPECT_EQ(Tools::textureFromSprite(nullptr), nullptr);
}

TEST(SpriteConversionTest, ATextureBecomesASpriteOverAllOfItCentred) {
    auto t = Numbered(6, 3);
    auto s = Tools::TextureToSprite(t);
    ASSERT_NE(s, nullptr);
    // The sprite refers to the same texture object; no pixels are copied.
    EXPECT_EQ(s->texture(), t);
    EXPECT_EQ(s->rect(), (Rect{0, 0, 6, 3}));
    EXPECT_EQ(s->pivot(), (engine::Vector2{0.5f, 0.5f}));
}

TEST(SpriteConversionTest, ASpriteBecomesATextureOfItsRectangleInItsTexturesFormat) {
    auto t = Numbered(8, 6, TextureFormat::RGB24);
    // The x and y offsets differ, and so do width and height, so a conversion that swapped the
    // axes would fail the pixel checks.
    auto s = engine::Sprite::Create(t, {2, 1, 3, 4}, {0.5f, 0.5f});
    ASSERT_NE(s, nullptr);
    auto copy = Tools::SpriteToTexture2D(s);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, t);
    EXPECT_EQ(copy->width(), 3);
    EXPECT_EQ(copy->height(), 4);
    EXPECT_EQ(copy->format(), TextureFormat::RGB24);
    EXPECT_FALSE(copy->mipChain());
    EXPECT_GT(copy->version(), 0);  // applied, ready to draw
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(copy->GetPixel(x, y), At(x + 2, y + 1)) << x << "," << y;
    // A copy: later changes of the source do not reach it.
    t->SetPixel(2, 1, {0, 0, 0, 1});
    EXPECT_EQ(copy->GetPixel(0, 0), At(2, 1));
}

TEST(SpriteConversionTest, AFullWidthSpriteGivesItsOwnTextureAndANarrowerOneACopy) {
    auto t = Numbered(8, 6);
    // Only the width decides. The band covers rows 2 and 3, but its width of 8 equals the
    // texture's, so the caller gets the whole texture with all 6 rows, shared with the sprite.
    auto band = engine::Sprite::Create(t, {0, 2, 8, 2}, {0.5f, 0.5f});  // as wide as the texture
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(Tools::textureFromSprite(band), t);

    // This rectangle reaches the top right corner (5 + 3 = 8, 3 + 3 = 6), so the last row and
    // column are copied too.
    auto part = engine::Sprite::Create(t, {5, 3, 3, 3}, {0.5f, 0.5f});
    ASSERT_NE(part, nullptr);
    auto copy = Tools::textureFromSprite(part);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, t);
    EXPECT_EQ(copy->width(), 3);
    EXPECT_EQ(copy->height(), 3);
    EXPECT_EQ(copy->GetPixels(), t->GetPixels(5, 3, 3, 3));
}

TEST(SpriteConversionTest, ARoundTripKeepsThePixels) {
    auto t = Numbered(5, 7, TextureFormat::ARGB32);
    // SpriteToTexture2D copies even when the sprite covers everything, whereas textureFromSprite
    // at the end hands back the same object.
    auto back = Tools::SpriteToTexture2D(Tools::TextureToSprite(t));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), 5);
    EXPECT_EQ(back->height(), 7);
    EXPECT_EQ(back->format(), TextureFormat::ARGB32);
    EXPECT_EQ(back->GetPixels(), t->GetPixels());
    auto again = Tools::TextureToSprite(back);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->rect(), (Rect{0, 0, 5, 7}));
    EXPECT_EQ(Tools::textureFromSprite(again), back);
}

}  // namespace
