// The menu's start-city selector in the assembled game, played headless: the level that opens
// the west celebrates it once (the stage's unlock and the unlock popup); the right arrow moves
// to Venice, whose lock panel names the level that opens it; the left arrow returns to the west,
// and the next run starts there ("run-start" and "city" name it).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "HeadlessHostFixture.h"

namespace {

class StartCityPlayThroughTest : public hosttest::HeadlessHostTest {
protected:
    StartCityPlayThroughTest() : HeadlessHostTest("start-city-") {}
    static std::filesystem::path Script(const std::string& name) {
        return std::filesystem::path(GAME_SOURCE_DIR) / "tests" / "play" / name;
    }
};

TEST_F(StartCityPlayThroughTest, TheSelectorMovesTheStartCityShowsTheLockAndTheRunStartsThere) {
    const auto lines = RunForReport("--set clearTrack=true --seed 3 --input-script " +
                                    Script("menu_start_city.txt").string());
    std::vector<std::string> story;
    int unlocks = 0;
    for (const auto& l : lines) {
        const std::string e = l.value("event", "");
        if (e == "cityLock")
            story.push_back("lock " + std::to_string(l["city"].get<int>()) +
                            (l["open"].get<bool>() ? " open" : " locked:" + l["caption"].get<std::string>()));
        if (e == "stage" && l["what"] == "unlock-city") {
            ++unlocks;
            story.push_back("unlock " + std::to_string(l["city"].get<int>()));
        }
        if (e == "screen" && l["name"] == "UnlockNewScreenPopup") story.push_back("popup");
        if (e == "run-start") story.push_back("run-start " + l["city"].get<std::string>());
        if (e == "city" && !story.empty() && story.back().rfind("run-start", 0) == 0)
            story.push_back("city " + l["name"].get<std::string>());
    }
    EXPECT_EQ(unlocks, 1) << ::testing::PrintToString(story);
    // The lock caption is the fresh data folder's language (Simplified Chinese).
    const std::vector<std::string> expected = {"lock 2 open", "unlock 2", "popup", "lock 2 open",
                                               "lock 2 open", "lock 3 locked:10级解锁",
                                               "lock 2 open", "run-start West", "city West",
                                               // back on the menu the west stays the start city
                                               "lock 2 open"};
    EXPECT_EQ(story, expected) << ::testing::PrintToString(story);
}

}  // namespace

namespace {

// At a city the player's level has not opened, the lock panel's cook button leads to the
// kitchen: the tab bar, hidden at the locked city, comes back and takes the player there.
TEST_F(StartCityPlayThroughTest, TheLockPanelsCookButtonOpensTheKitchenWithTheTabBarBack) {
    const auto s = data.parent_path() / (data.filename().string() + "-cook.txt");
    std::ofstream(s) << "on screen AgeScreen tap Key2\ntap Key0\ntap OkBtn\n"
                        "on screen FrontUI none\nafter 2 tutorial-step 20\ngive exp 100\n"
                        "after 1 tap SettingBtn\non screen SettingsPopup none\n"
                        "after 1 tap CloseBtn\non screen UnlockNewScreenPopup none\n"
                        "after 1 tap CloseBtn\nafter 1 tap next\nafter 3 tap CookBtn\n"
                        "after 2 none\n";
    const auto lines = RunForReport("--set clearTrack=true --seed 3 --input-script " + s.string());
    std::filesystem::remove(s);
    std::vector<std::string> story;
    for (const auto& l : lines) {
        const std::string e = l.value("event", "");
        if (e == "cityLock")
            story.push_back("lock " + std::to_string(l["city"].get<int>()) +
                            (l["open"].get<bool>() ? " open" : " locked"));
        if (e == "screen" && l["name"] == "DinnerScreen") story.push_back("kitchen");
    }
    ASSERT_GE(story.size(), 2u) << ::testing::PrintToString(story);
    EXPECT_EQ(story[story.size() - 2], "lock 3 locked") << ::testing::PrintToString(story);
    EXPECT_EQ(story.back(), "kitchen") << ::testing::PrintToString(story);
}

}  // namespace
