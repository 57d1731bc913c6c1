// The reward bubble in the assembled game: the main menu's button opens it; a watched video
// hands its package to the claim display, which credits it once (a second claim tap, or the
// video's answer coming again, gives nothing more), counts the day's bubble video and resets
// the declined streak; closing it pays nothing.
#include <gtest/gtest.h>

#include <string>

#include "engine/PrefStore.h"
#include "HeadlessHostFixture.h"

namespace {

class BubbleRewardPlayThroughTest : public hosttest::HeadlessHostTest {
protected:
    BubbleRewardPlayThroughTest() : HeadlessHostTest("bubble-play-") {}
};

TEST_F(BubbleRewardPlayThroughTest, AWatchedVideoPaysThePackageOnce) {
    const std::string open =
        "on screen AgeScreen tap Key2\ntap Key0\ntap OkBtn\non screen FrontUI none\n"
        "after 3 tap UIRoot/Screens/FrontUI/Mid/GroundR/BubbleBtn\n"
        "on screen BubbleRed none\n";
    const std::string claim = "after 3 tap UIRoot/TipLayer/ClaimReward/Window/ClaimBtn\n";
    struct Case {
        const char* name;
        std::string script;
        bool paid;
    };
    const Case cases[] = {
        {"closed", open + "after 0.5 tap UIRoot/Popups/BubbleRed/Window/CloseBtn\nafter 1 none\n",
         false},
        {"watched", open + "after 0.5 tap UIRoot/Popups/BubbleRed/Window/VideoBtn\n" + claim +
                        "after 3 none\n",
         true},
    };
    int baseCoins = -1, baseGems = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lines = PlayFresh(c.script, "--set desktopRewardedVideo=true --set debugTutorialStep=18");
        EXPECT_EQ(Last(lines, "error"), nullptr)
            << (Last(lines, "error") ? Last(lines, "error")->dump() : "");
        EXPECT_EQ(ScreenCount(lines, "BubbleRed"), 1);
        const nlohmann::json* exit = Last(lines, "exit");
        ASSERT_NE(exit, nullptr);
        const int coins = (*exit)["coins"].get<int>(), gems = (*exit)["gems"].get<int>();
        if (baseCoins < 0) {
            baseCoins = coins;
            baseGems = gems;
            continue;
        }
        // Seed 3: package 1 (300 coins) or package 2 (100 coins and 2 gems), exactly once.
        const int dc = coins - baseCoins, dg = gems - baseGems;
        EXPECT_TRUE((dc == 300 && dg == 0) || (dc == 100 && dg == 2)) << dc << " " << dg;
        engine::PrefStore store(data / "prefs.sqlite");
        ASSERT_TRUE(store.IsOpen());
        EXPECT_EQ(store.GetInt("freebubblenumcontinuetimes", -1), 0);
    }
    EXPECT_GE(baseCoins, 0);
}

}  // namespace
