// An image sized to its picture: the pixel size comes from a code-made sprite, a registered
// sprite or the header of the picture file; the anchors close on the pivot's point so the
// picture stays where it was; an image without a readable picture keeps its rectangle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/ui/Graphic.h"
#include "support/WorldFixture.h"

namespace engine {
namespace {

// The first 24 bytes of a PNG file (signature and IHDR) claiming the given size; what follows
// does not matter for the size.
void WriteHeader(const std::filesystem::path& file, uint32_t w, uint32_t h, bool png = true) {
    // With png false only the eighth signature byte is wrong. The length stays the same, so width
    // and height are still where a reader that skipped the signature check would find them.
    std::ofstream out(file, std::ios::binary);
    const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    out.write(reinterpret_cast<const char*>(sig), png ? 8 : 7);
    if (!png) out.put('x');
    const unsigned char len[4] = {0, 0, 0, 13};
    out.write(reinterpret_cast<const char*>(len), 4);
    out.write("IHDR", 4);
    // Shifting by 24, 16, 8 and 0 writes the highest byte first, as PNG stores its numbers,
    // whatever the machine's own byte order: 120 becomes 0, 0, 0, 120.
    for (uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8) out.put(static_cast<char>((v >> s) & 0xff));
    // The count is passed because three of these five bytes are zero and would end a C string.
    // With the eight bytes of the size they make up the 13 announced above.
    out.write("\x08\x06\0\0\0", 5);
}

// Gives each test a folder of header-only pictures as its resource root. The root and the named
// sprites are reached through static calls and outlive a test, so TearDown puts the old root back
// and removes the registered name before the next one runs.
class UiNativeSizeTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        RegisterEngineComponents();
        saved_ = Resources::Root();
        // The test's name is part of the folder's name, so tests of this fixture do not write into
        // each other's pictures.
        root_ = std::filesystem::temp_directory_path() /
                ("native-size-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root_ / "Sprites");
        WriteHeader(root_ / "Sprites" / "Head76.png", 76, 76);
        WriteHeader(root_ / "Sprites" / "Wide.png", 120, 40);
        WriteHeader(root_ / "Sprites" / "NotPng.png", 50, 50, false);
        // A width of 1u << 30 is 1073741824 pixels. The signature is right, so it is the size
        // itself that has to be turned down.
        WriteHeader(root_ / "Sprites" / "Huge.png", 1u << 30, 10);
        Resources::SetRoot(root_);
    }
    void TearDown() override {
        Resources::SetRoot(saved_);
        NamedSprites::Remove("Registered");
        std::filesystem::remove_all(root_);
    }
    Image* MakeImage(const char* name) {
        GameObject* parent = world.CreateObject("Parent", nullptr, false, true);
        GameObject* go = world.CreateObject(name, &parent->transform(), false, true);
        return go->AddComponent<Image>();
    }
    std::filesystem::path saved_, root_;
};

TEST_F(UiNativeSizeTest, TheImageTakesItsPicturesPixelSizeAndKeepsItsPivotInPlace) {
    auto texture = std::make_shared<Texture2D>(64, 32);
    NamedSprites::Register("Registered",
                           Sprite::Create(texture, Rect{0, 0, 30, 20}, Vector2{0.5f, 0.5f}));
    const struct {
        const char* name;
        std::string sprite;
        bool codeMade;
        Vector2 anchorMin, anchorMax, pivot;
        // The closed anchor is anchorMin + (anchorMax - anchorMin) * pivot on each axis: 0 to 1
        // with pivot 0.5 gives 0.5, and 0.2 to 0.6 with pivot 0 gives 0.2.
        Vector2 size, anchor;  // expected size and closed anchor; size (0, 0): unchanged
    } cases[] = {
        {"picture file, point anchors", "Head76", false, {0, 0.5f}, {0, 0.5f}, {0, 0.5f},
         {76, 76}, {0, 0.5f}},
        {"picture file, stretched: closes on the pivot", "Wide", false, {0, 0}, {1, 1},
         {0.5f, 0.5f}, {120, 40}, {0.5f, 0.5f}},
        {"stretched, pivot at the lower left", "Wide", false, {0.2f, 0}, {0.6f, 1}, {0, 0},
         {120, 40}, {0.2f, 0}},
        {"registered sprite", "Registered", false, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
         {30, 20}, {0.5f, 0.5f}},
        {"code-made sprite wins over the name", "Head76", true, {0.5f, 0.5f}, {0.5f, 0.5f},
         {0.5f, 0.5f}, {64, 32}, {0.5f, 0.5f}},
        {"missing picture: unchanged", "NoSuchPicture", false, {0, 0}, {1, 1}, {0.5f, 0.5f},
         {0, 0}, {0, 0}},
        {"not a PNG: unchanged", "NotPng", false, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
        {"absurd header: unchanged", "Huge", false, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0},
         {0, 0}},
        {"plain panel: unchanged", "", false, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Image* img = MakeImage(c.name);
        img->sprite = c.sprite;
        // Both sources are set in this case, and their sizes differ: 64 x 32 from the sprite data,
        // 76 x 76 from the file.
        if (c.codeMade)
            img->spriteData = Sprite::Create(texture, Rect{0, 0, 64, 32}, Vector2{0.5f, 0.5f});
        RectTransform* rt = img->rectTransform();
        ASSERT_NE(rt, nullptr);
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = {7, -3};
        // No picture gives this size, so a rectangle left alone can be told from a resized one.
        rt->sizeDelta = {-10, -10};
        img->SetNativeSize();
        const bool unchanged = c.size.x == 0;
        EXPECT_EQ(rt->sizeDelta, (unchanged ? Vector2{-10, -10} : c.size));
        EXPECT_EQ(rt->anchorMin, unchanged ? c.anchorMin : c.anchor);
        EXPECT_EQ(rt->anchorMax, unchanged ? c.anchorMax : c.anchor);
        EXPECT_EQ(rt->anchoredPosition, (Vector2{7, -3}));
    }
}

TEST_F(UiNativeSizeTest, APictureOfTheSameNameIsReadAgainUnderAnotherResourceFolder) {
    // Lies inside root_, so TearDown removes it along with the rest.
    const std::filesystem::path other = root_ / "other";
    std::filesystem::create_directories(other / "Sprites");
    WriteHeader(root_ / "Sprites" / "Same.png", 10, 20);
    WriteHeader(other / "Sprites" / "Same.png", 30, 40);
    // The same folder twice, then another one and back. A size remembered by the picture's name
    // alone would still be 10 x 20 in the third step, so whatever is remembered has to depend on
    // the folder as well.
    const struct {
        std::filesystem::path root;
        Vector2 size;
    } cases[] = {{root_, {10, 20}}, {root_, {10, 20}}, {other, {30, 40}}, {root_, {10, 20}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.root.string());
        Resources::SetRoot(c.root);
        Image* img = MakeImage("Same");
        img->sprite = "Same";
        img->SetNativeSize();
        EXPECT_EQ(img->rectTransform()->sizeDelta, c.size);
    }
}

}  // namespace
}  // namespace engine
