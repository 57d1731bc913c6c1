// The coin, gem, basket and record-trophy icons of the screens the game loads: every counter,
// price and reward that shows a coin or a gem points at its drawn icon (no plain coloured square),
// and each icon is a shaped picture: see-through corners, an opaque middle, shading (not one flat
// colour). In a run the week's record banner shows the running character's portrait.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "BootedGameFixture.h"
#include "character/model/CharacterModel.h"
#include "engine/Picture.h"
#include "engine/World.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "run/Game.h"
#include "ui/run/IngameScreen.h"

namespace {

// Two tests read the resources straight from the source tree without booting the game: one walks
// UI JSON files with ReadJson, Find and SpriteOf, the other decodes the PNG files and samples
// their pixels. They meet in the sprite names, as the four names expected in the JSON are the four
// pictures decoded. The last test boots the game once per character and compares the live banner
// with what CharacterModel gives for the current profile.
const std::string kResources = std::string(GAME_SOURCE_DIR) + "/resources/";

// A file that cannot be opened records a failure and yields a null JSON value. Find then returns
// null for it, since a null value contains no "children", and the caller's assertion ends the
// test.
nlohmann::json ReadJson(const std::string& rel) {
    std::ifstream in(kResources + rel);
    EXPECT_TRUE(in.good()) << rel;
    return in.good() ? nlohmann::json::parse(in) : nlohmann::json();
}

// The node at `path` ("Child/Grandchild", below the root), or null.
const nlohmann::json* Find(const nlohmann::json& root, const std::string& path) {
    const nlohmann::json* at = &root;
    size_t from = 0;
    // "TopBar/Coins/Icon" is cut at 6 and 12, so `from` goes 0, 7, 13 and the last name has no
    // slash after it. The bound includes path.size() because substr accepts that position and
    // gives an empty name.
    while (from <= path.size()) {
        const size_t slash = path.find('/', from);
        const std::string name = path.substr(from, slash == std::string::npos ? std::string::npos
                                                                              : slash - from);
        const nlohmann::json* next = nullptr;
        // There is no break on a match, so among children of the same name the last one wins.
        if (at->contains("children"))
            for (const auto& c : (*at)["children"])
                if (c.value("name", "") == name) next = &c;
        if (next == nullptr) return nullptr;
        at = next;
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    // The pointer leads into `root`, so the caller must keep that document alive while using it.
    return at;
}

// Takes the first image component that has fields. A node without one gives an empty string, which
// matches none of the expected names.
std::string SpriteOf(const nlohmann::json& node) {
    if (node.contains("components"))
        for (const auto& c : node["components"])
            if (c.value("type", "") == "engine.Image" && c.contains("fields"))
                return c["fields"].value("sprite", "");
    return "";
}

TEST(CurrencyIconsTest, EveryCoinAndGemPlaceShowsItsDrawnIcon) {
    const std::tuple<const char*, const char*, const char*> rows[] = {
        {"UIPrefab/Screens/IngameUI.json", "Panel/TopNormal/Topui/Coins/Icon", "CoinIcon"},
        {"UIPrefab/Screens/IngameUI.json", "Panel/TopNormal/Topui/Food/Icon", "BasketIcon"},
        {"UIPrefab/Screens/FrontUI.json", "TopBar/Coins/Icon", "CoinIcon"},
        {"UIPrefab/Screens/FrontUI.json", "TopBar/Gems/Icon", "GemIcon"},
        {"UIPrefab/Screens/GameoverUI.json", "Panel/Coins/Icon", "CoinIcon"},
        {"UIPrefab/Screens/GameoverUI.json", "TopBar/Gems/Icon", "GemIcon"},
        {"UIPrefab/Popups/SaveMePopup.json", "Window/UseKeysBtn/Icon", "GemIcon"},
        {"UIPrefab/Popups/OpenCardPopup.json", "Buttons/OneBtn/Price/Coin", "CoinIcon"},
        {"UIPrefab/Popups/OpenCardPopup.json", "Buttons/TenBtn/Price/Gem", "GemIcon"},
        {"UIPrefab/Screens/DinnerScreen.json", "Plate/Cooking/GemBtn/Icon", "GemIcon"},
        {"UIPrefab/Screens/DinnerScreen.json", "Picker/CookBtn/Icon", "CoinIcon"},
        {"UIPrefab/UIRoot.json", "Flights/Coin/Coin0", "CoinIcon"},
        {"UIPrefab/UIRoot.json", "Flights/Gem/Gem0", "GemIcon"},
        {"UIPrefab/UIRoot.json", "SlideIns/TopRunBanner/Trophy", "RecordTrophy"},
    };
    for (const auto& [file, path, sprite] : rows) {
        SCOPED_TRACE(std::string(file) + " " + path);
        const nlohmann::json root = ReadJson(file);
        const nlohmann::json* node = Find(root, path);
        // A missing node ends the whole test, so later rows go unchecked; a wrong sprite only
        // fails its own row.
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(SpriteOf(*node), sprite);
        // The icon is the picture itself: no glyph over it.
        EXPECT_FALSE(node->contains("children") && !(*node)["children"].empty());
    }
}

TEST(CurrencyIconsTest, EachIconIsAShapedShadedPicture) {
    for (const char* name : {"CoinIcon", "GemIcon", "RecordTrophy", "BasketIcon"}) {
        SCOPED_TRACE(name);
        std::ifstream in(kResources + "Sprites/" + name + ".png", std::ios::binary);
        ASSERT_TRUE(in.good());
        // The extra parentheses around the first argument keep this from being parsed as a
        // function declaration.
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        std::string why;
        auto picture = engine::DecodePicture(bytes, {}, &why);
        ASSERT_NE(picture, nullptr) << why;
        const int w = picture->width(), h = picture->height();
        // The size check comes before the corner and centre reads, which need a non-empty picture.
        ASSERT_GE(w, 32);
        ASSERT_GE(h, 32);
        for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
            EXPECT_LT(picture->GetPixel(x, y).a, 0.05f) << x << "," << y;
        EXPECT_GT(picture->GetPixel(w / 2, h / 2).a, 0.95f);
        // Channels are rounded to 0..255 (0.5 becomes 128), so tiny float differences do not count
        // as new colours. Only nearly opaque pixels are counted, which leaves soft edges out; a
        // flat icon would give 1.
        std::set<std::tuple<int, int, int>> colours;
        for (const engine::Color& c : picture->pixels())
            if (c.a > 0.95f)
                colours.insert({static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                                static_cast<int>(c.b * 255 + 0.5f)});
        EXPECT_GE(colours.size(), 8u);
    }
}

class RecordBannerTest : public hosttest::BootedGameTest {
protected:
    RecordBannerTest() : BootedGameTest("record-banner-") {}
};

TEST_F(RecordBannerTest, TheWeeksRecordBannerShowsTheRunningCharactersPortrait) {
    for (int character : {1, 2}) {
        SCOPED_TRACE(character);
        // The list is replaced on each pass, so the first pass's debugCharacter does not linger in
        // the second.
        overrides = {"clearTrack=true", "debugCharacter=" + std::to_string(character)};
        ASSERT_NO_FATAL_FAILURE(BootToMenu());
        // Past the tutorial track: the banner races the week.
        LocalDB::UpdateTutorialStep(30);
        // This accepts any non-zero character; the exact one is asserted further down, before the
        // portraits are compared.
        ASSERT_TRUE(FramesUntil(1, [] { return PlayerInfo::Instance().currentCharacter() != 0; }));
        Game::Instance()->StartGame();
        ASSERT_TRUE(FramesUntil(10, [] { return Game::Instance()->IsInRunningMode(); }));
        Frames(2);
        auto* banner = engine::World::Current().FindObjectOfType<TabboHighScoreHandler>(true);
        ASSERT_NE(banner, nullptr);
        engine::Image* avatar = banner->avatarImg.Get();
        ASSERT_NE(avatar, nullptr);
        const PlayerInfo& p = PlayerInfo::Instance();
        ASSERT_EQ(p.currentCharacter(), character);
        EXPECT_EQ(avatar->sprite, CharacterModel::PortraitOf(character, p.currentThemeIndex()));
        // The right sprite name alone would not rule out a tinted or see-through image.
        EXPECT_EQ(avatar->color, (engine::Color{1, 1, 1, 1}));
        // The game is ended inside the loop so that the next pass boots with `game` empty; banner
        // and avatar are looked up again each time.
        game->Quit();
        game.reset();
    }
}

}  // namespace
