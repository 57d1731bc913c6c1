// A new player's whole first session, played by the built game from a fresh data folder and
// following only what its screens show (tests/play/first_session_tutorial.txt): the tutorial
// step passes every step the game has, in order and once each, the finished menu opens every
// feature it shows, and a later launch stays finished.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HeadlessHostFixture.h"
#include "engine/PrefStore.h"

namespace {

class FirstSessionTest : public hosttest::HeadlessHostTest {
protected:
    FirstSessionTest() : HeadlessHostTest("first-session-") {}

    std::vector<nlohmann::json> PlayFirstSession() {
        const std::string script = GAME_SOURCE_DIR "/tests/play/first_session_tutorial.txt";
        return RunForReport("--seed 3 --set menuSalePopups=false --input-script " + script);
    }
};

// Where each step is reached: the first run's last zone (2), the kitchen's tab (3), the
// tutorial's dish put on its order in the recipe book (4), that order made, ready at once and
// uncovered in the same frame (10, then 11: the report sees each change as it is made), served (12), the kitchen left (13), the second
// run's results (14), the card tab (15), the box opened (16), the character tab (17), the free
// upgrade (18), the sign-in popup closed (21). Step 1 belongs to a card bag picked up in the
// first run (the tutorial's track lays none); 19 to the rating popup, which the menu's
// automatic push never shows; 5 to 9 and 20 are set by nothing.
const std::vector<int> kFirstSessionSteps = {0, 2, 3, 4, 10, 11, 12, 13, 14, 15, 16, 17, 18, 21};

// What the finished menu's buttons open, in the order the script taps them, and the third run.
const std::vector<std::string> kMenuFeatures = {
    "DailyRewardsPopup", "TaskPopup",         "MailPopup",         "WheelSurfPopup",
    "TutorialPopup",     "HelmetPopup",       "LeaderboardPopup",  "BattlePassPopUp",
    "NotEnoughMoneyCNPopUp", "AchievementScreen", "BubbleRed",     "SettingsPopup",
    "SubscribePopup",    "SpecialOfferPopup", "SuperOfferPopup",   "DiscountOfferPopup",
    "IngameUI"};

TEST_F(FirstSessionTest, ANewPlayerPassesEveryTutorialStepInOrderAndTheFinishedMenuOpensAll) {
    const auto lines = PlayFirstSession();
    ASSERT_FALSE(lines.empty());
    std::vector<int> steps;
    int64_t finishedAt = -1;  // the frame of step 21
    int previous = -1;
    for (const auto& l : lines) {
        if (l.value("event", "") == "error") ADD_FAILURE() << l.dump();
        if (l.value("event", "") != "tutorial-step") continue;
        // Each change starts from the step the report saw last: nothing moved it unseen.
        EXPECT_EQ(l["from"].get<int>(), previous) << l.dump();
        previous = l["step"].get<int>();
        steps.push_back(previous);
        if (previous == 21) finishedAt = l["frame"].get<int64_t>();
    }
    // In order, once each, none skipped and none repeated.
    EXPECT_EQ(steps, kFirstSessionSteps);
    ASSERT_GE(finishedAt, 0);

    // After the last step every button of the menu opens what it names; three runs were
    // started, the third from the finished menu.
    std::vector<std::string> opened;
    int runs = 0;
    for (const auto& l : lines) {
        if (l.value("event", "") == "run-start") ++runs;
        if (l.value("event", "") != "screen" || l["frame"].get<int64_t>() <= finishedAt) continue;
        const std::string name = l["name"];
        if (name != "FrontUI") opened.push_back(name);
    }
    EXPECT_EQ(opened, kMenuFeatures);
    EXPECT_EQ(runs, 3);

    // The side list is closed whenever the menu has the focus back (no mission reward waits):
    // its toggle opens it before each of its buttons, and the toggle's second tap closes it.
    std::vector<std::string> listAndPopups;
    std::vector<std::string> pages;
    for (const auto& l : lines) {
        if (l["frame"].get<int64_t>() <= finishedAt) continue;
        const std::string event = l.value("event", "");
        if (event == "sidelist") listAndPopups.push_back(l["open"].get<bool>() ? "open" : "closed");
        if (event == "screen" && l["name"] != "FrontUI") listAndPopups.push_back(l["name"]);
        if (event == "page") pages.push_back(l["url"]);
    }
    const std::vector<std::string> kSideList = {
        "open", "DailyRewardsPopup", "closed", "open", "TaskPopup",      "closed",
        "open", "MailPopup",         "closed", "open", "WheelSurfPopup", "closed",
        "open", "TutorialPopup",     "HelmetPopup", "closed", "open",    "closed"};
    ASSERT_GE(listAndPopups.size(), kSideList.size());
    EXPECT_EQ(std::vector<std::string>(listAndPopups.begin(),
                                       listAndPopups.begin() + static_cast<long>(kSideList.size())),
              kSideList);
    // The follow button opens the game's social page.
    EXPECT_EQ(pages, std::vector<std::string>{"https://example.com/city-runner"});

    engine::PrefStore store(data / "prefs.sqlite");
    ASSERT_TRUE(store.IsOpen());
    EXPECT_EQ(store.GetInt("TutorialStep", 0), 21);
    EXPECT_FALSE(store.GetString("NewTodayPlayer", "").empty());  // the day it was finished
}

TEST_F(FirstSessionTest, ALaterLaunchStaysFinishedWithNoTutorialHand) {
    ASSERT_FALSE(PlayFirstSession().empty());
    const auto s = data.parent_path() / (data.filename().string() + "-later.txt");
    std::ofstream(s) << "on screen FrontUI none\nafter 5 tap GoBtn\non state Running none\n"
                        "after 2 none\n";
    const auto later =
        RunForReport("--seed 3 --set menuSalePopups=false --input-script " + s.string(), "later");
    std::filesystem::remove(s);
    std::vector<int> steps;
    for (const auto& l : later) {
        if (l.value("event", "") == "tutorial-step") steps.push_back(l["step"].get<int>());
        if (l.value("event", "") == "tip" && l.value("mode", "") == "TutorialHandTip") {
            EXPECT_FALSE(l.value("shown", false)) << l.dump();
        }
        if (l.value("event", "") == "tutorial") ADD_FAILURE() << "a tutorial zone: " << l.dump();
    }
    EXPECT_EQ(steps, std::vector<int>{21});
}

}  // namespace
