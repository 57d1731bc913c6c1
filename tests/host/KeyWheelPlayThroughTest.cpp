// The key wheel in the assembled game: the main menu's button opens it, a watched video spins it
// and its prize is credited exactly once (the free-reward popup that shows it pays nothing) and
// kept in the save; without a video and with fewer than 20 gems a tap only opens the shop.
#include <gtest/gtest.h>

#include <string>

#include "HeadlessHostFixture.h"

namespace {

class KeyWheelPlayThroughTest : public hosttest::HeadlessHostTest {
protected:
    KeyWheelPlayThroughTest() : HeadlessHostTest("key-wheel-play-") {}
};

TEST_F(KeyWheelPlayThroughTest, SpinCreditsItsPrizeOnceAndKeepsIt) {
    const std::string open =
        "on screen AgeScreen tap Key2\ntap Key0\ntap OkBtn\non screen FrontUI none\n"
        "after 2 tap MainBtn\n"  // the side list opens first
        "after 1 tap UIRoot/Screens/FrontUI/Mid/GroundL/KeyWheelBtn\n"
        "on screen WheelSurfPopup none\n";
    const std::string spin = "after 0.5 tap UIRoot/Popups/WheelSurfPopup/Window/SpinBtn\n";
    const std::string close = "after 0.5 tap UIRoot/Popups/WheelSurfPopup/Window/CloseBtn\n"
                              "after 1 none\n";
    struct Case {
        const char* name;
        std::string args;
        std::string script;
        int gemsWon;  // seed 3 draws the 2-gem prize
        int rewardPopups;
        int shopPopups;
    };
    const Case cases[] = {
        {"closed unspun", "--set desktopRewardedVideo=true --set debugTutorialStep=18", open + close, 0, 0, 0},
        // A second tap while the video is answered and the popup's Get give nothing more.
        {"spun", "--set desktopRewardedVideo=true --set debugTutorialStep=18",
         open + spin + spin +
             "on screen GetFreeRewardPopup none\n"
             "after 1 tap UIRoot/Popups/GetFreeRewardPopup/Window/GetBtn\n" + close,
         2, 1, 0},
        {"no video, too few gems", "--set debugTutorialStep=18", open + spin + "after 1 none\n", 0, 0, 1},
    };
    int baseGems = -1, baseCoins = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lines = PlayFresh(c.script, c.args);
        EXPECT_EQ(Last(lines, "error"), nullptr)
            << (Last(lines, "error") ? Last(lines, "error")->dump() : "");
        EXPECT_EQ(ScreenCount(lines, "WheelSurfPopup"), 1 + c.rewardPopups);
        EXPECT_EQ(ScreenCount(lines, "GetFreeRewardPopup"), c.rewardPopups);
        EXPECT_EQ(ScreenCount(lines, "NotEnoughMoneyCNPopUp"), c.shopPopups);
        const nlohmann::json* exit = Last(lines, "exit");
        ASSERT_NE(exit, nullptr);
        if (baseGems < 0) {
            baseGems = (*exit)["gems"].get<int>();
            baseCoins = (*exit)["coins"].get<int>();
        }
        EXPECT_EQ((*exit)["gems"].get<int>(), baseGems + c.gemsWon);
        EXPECT_EQ((*exit)["coins"].get<int>(), baseCoins);
        // The saved profile holds the same balance when the game starts again.
        const auto again = RunForReport("--seed 3 --frames 60 --set debugTutorialStep=18", "again");
        const nlohmann::json* exit2 = Last(again, "exit");
        ASSERT_NE(exit2, nullptr);
        EXPECT_EQ((*exit2)["gems"].get<int>(), baseGems + c.gemsWon);
    }
}

}  // namespace
