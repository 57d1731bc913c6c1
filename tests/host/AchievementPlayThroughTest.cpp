// The achievement screen in the assembled game: a run's jumps reach the jump achievement, the
// main menu's achievement button opens the screen, whose cell for it offers the claim; the
// claim pays the gems once and the cell then shows the claimed mark instead of the button.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/PrefStore.h"
#include "HeadlessHostFixture.h"

namespace {

class AchievementPlayThroughTest : public hosttest::HeadlessHostTest {
protected:
    AchievementPlayThroughTest() : HeadlessHostTest("achieve-") {}

    struct Played {
        int rc = -1;
        int gems = -1;
        std::string errors;
        std::vector<std::string> screens;
    };
    Played Play(const std::string& name, const std::string& text) {
        const auto script = data.parent_path() / (data.filename().string() + "-" + name + ".txt");
        std::ofstream(script) << text;
        const auto report = data.parent_path() / (data.filename().string() + "-" + name + ".jsonl");
        Played p;
        p.rc = Run("--set clearTrack=true --set autoSubscribePopup=false --set menuSalePopups=false "
                   "--seed 3 --seconds 200 "
                   "--input-script " + script.string() +
                   " --report " + report.string());
        for (const auto& l : ReportLines(report)) {
            if (l["event"] == "exit") p.gems = l["gems"];
            if (l["event"] == "error") p.errors += l["text"].get<std::string>() + "\n";
            if (l["event"] == "screen") p.screens.push_back(l["name"]);
        }
        std::filesystem::remove(script);
        std::filesystem::remove(report);
        return p;
    }
};

constexpr const char* kClaim = "UIRoot/Popups/AchievementScreen/Window/List/Content/Cell0/ClaimBtn";

TEST_F(AchievementPlayThroughTest, ARunReachesTheJumpAchievementWhoseClaimPaysItsGemsOnce) {
    // The table's first entry is the jump achievement: 50 jumps for its gems.
    std::ifstream in(std::filesystem::path(GAME_SOURCE_DIR) / "resources/Text/Task/Achievements.json");
    const auto table = nlohmann::json::parse(in);
    const std::string entry = table.at(0).get<std::string>();
    const auto task = nlohmann::json::parse(entry.substr(0, entry.find('-')));
    ASSERT_EQ(task["type"], "Jump");
    const int goal = task["goal"];
    const int reward = nlohmann::json::parse(entry.substr(entry.find('-') + 1))["rewardAmount"];
    ASSERT_GT(reward, 0);

    const Played age = Play("age", "on screen AgeScreen tap Key2\ntap Key0\ntap OkBtn\n"
                                   "on screen FrontUI none\nafter 1 none\n");
    ASSERT_EQ(age.rc, 0) << age.errors;
    {
        engine::PrefStore store(data / "prefs.sqlite");
        ASSERT_TRUE(store.IsOpen());
        store.SetInt("TutorialStep", 21);  // the menu's side buttons show
        ASSERT_TRUE(store.Save());
    }
    // Before the run the cell offers no claim: the button is there but cannot be pressed.
    const std::string open = "on screen FrontUI none\nafter 3 tap AchieveBtn\n"
                             "on screen AchievementScreen none\n";
    const Played early = Play("early", open + "after 1 tap " + kClaim + "\nafter 1 none\n");
    ASSERT_EQ(early.rc, 0) << early.errors;
    EXPECT_EQ(early.gems, age.gems) << "an unreached achievement pays nothing";

    std::string jumps;
    // More swipes than the goal: a swipe while the runner is still in the air is no new jump.
    for (int i = 0; i < goal + 10; ++i) jumps += "after 1.3 swipe up\n";
    const std::string runScript =
        "on screen FrontUI none\nafter 3 tap GoBtn\non state Running none\nafter 2 none\n" + jumps +
        "after 1 hit fatal Train\non state Die none\non screen SaveMePopup none\n"
        "after 2 tap CancelBtn\non screen GameoverUI none\n"
        "after 5 tap UIRoot/Screens/GameoverUI/Panel/ClaimBtn\non screen FrontUI none\n"
        "after 1 none\n";
    const Played ran = Play("run", runScript);
    ASSERT_EQ(ran.rc, 0) << ran.errors;
    const Played run = Play("claim", open + "after 1 tap " + kClaim + "\nafter 1 none\n");
    ASSERT_EQ(run.rc, 0) << run.errors;
    EXPECT_EQ(run.gems - ran.gems, reward) << "the claim pays the achievement's gems";
    EXPECT_NE(std::find(run.screens.begin(), run.screens.end(), "AchievementScreen"),
              run.screens.end());

    // Reopened, the cell shows the claimed mark: no button to press, nothing paid again.
    const Played again = Play("again", open + "after 1 tap " + kClaim + "\nafter 1 none\n");
    EXPECT_NE(again.rc, 0);
    EXPECT_NE(again.errors.find("no control"), std::string::npos) << again.errors;
    EXPECT_EQ(again.gems, run.gems) << "a claimed achievement pays once";
}

}  // namespace
