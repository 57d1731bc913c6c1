// The main menu's best is the best of this week's runs, as the results count it: a best of an
// earlier week is not this week's, whatever the all-time record says. The first week is played by
// the headless program; the week after boots the real game in this process and reads the label.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "HeadlessHostFixture.h"
#include "core/LoadScene.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "host/GameHost.h"
#include "host/PlayScript.h"
#include "profile/PlayerInfo.h"
#include "screens/results/WeeklyBest.h"

namespace {

class MenuWeekBestTest : public hosttest::HeadlessHostTest {
protected:
    MenuWeekBestTest() : HeadlessHostTest("menu-week-best-") {}

    // A run of the headless program; the all-time best it leaves.
    int PlayOutOfProcess(const std::string& args) {
        const auto report = data.parent_path() / (data.filename().string() + "-first.jsonl");
        std::ostringstream c;
        c << GAME_BINARY_DIR << "/runner --headless --resources " << GAME_SOURCE_DIR
          << "/resources --data-dir " << data.string() << " --set clearTrack=true " << args
          << " --report " << report.string() << " > /dev/null 2>&1";
        EXPECT_EQ(std::system(c.str().c_str()), 0);
        std::ifstream in(report);
        int best = -1;
        for (std::string line; std::getline(in, line);) {
            const auto l = nlohmann::json::parse(line);
            if (l["event"] == "exit") best = l["bestScore"];
        }
        std::filesystem::remove(report);
        return best;
    }
};

TEST_F(MenuWeekBestTest, TheMenuShowsThisWeeksBestNotAnEarlierWeeksRecord) {
    const int lastWeek =
        PlayOutOfProcess("--wall-clock 2026-01-06T10:00:00Z --input-script " +
                         std::string(GAME_SOURCE_DIR) + "/tests/play/run_to_fatal_hit.txt");
    ASSERT_GT(lastWeek, 0);

    // A week later: a short run to the results, which go back to the menu by themselves.
    host::HostOptions o = Options();
    o.overrides = {"clearTrack=true"};
    o.wallClock = host::ParseIsoDateTime("2026-01-13T10:00:00Z");
    std::string error;
    auto script = host::ParseScript(
        "on screen FrontUI none\nafter 3 tap GoBtn\non state Running none\n"
        "after 0.2 hit fatal Train\non state Die none\non screen SaveMePopup none\n"
        "after 2 tap CancelBtn\non screen GameoverUI none\non screen FrontUI none\n"
        "after 1 none\n",
        error);
    ASSERT_TRUE(script) << error;
    host::PlayDriver driver(std::move(*script), nullptr);
    LoadScene::finished = false;
    host::GameHost game(o);
    ASSERT_TRUE(game.Start(error)) << error;
    for (int i = 0; i < 120 * 60 && !driver.Finished() && !driver.Failed(); ++i) {
        driver.BeforeFrame();
        game.Frame();
    }
    ASSERT_FALSE(driver.Failed()) << driver.Error();
    ASSERT_TRUE(driver.Finished()) << "waits on " << driver.Pending();

    const int thisWeek = WeeklyBest::EffectiveWeekBest();
    EXPECT_GT(thisWeek, 0);
    EXPECT_LT(thisWeek, lastWeek) << "the short run";
    EXPECT_EQ(PlayerInfo::Instance().highestScore(), lastWeek);
    engine::GameObject* label = game.world().Find("UIRoot/Screens/FrontUI/Best/Value");
    ASSERT_NE(label, nullptr);
    auto* text = label->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, std::to_string(thisWeek));
    game.Quit();
}

}  // namespace
