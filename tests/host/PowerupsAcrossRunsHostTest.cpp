// A run that ends with a timed power-up on leaves nothing on for the next run of the same game:
// the coin magnet and the super shoes keep their state in process-wide singletons, so the run
// ends with the power-up active (a fatal hit, the revive declined, the results claimed) and the
// next run starts with it off.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BootedGameFixture.h"
#include "engine/ui/UiSystem.h"
#include "powerups/attachments/TimedPowerups.h"
#include "profile/PlayerInfo.h"
#include "run/Game.h"
#include "ui/framework/UIScreenController.h"

namespace {

struct Case {
    const char* pickup;
    std::function<bool()> active;
};

class PowerupsAcrossRunsHostTest : public hosttest::BootedGameTest,
                                   public ::testing::WithParamInterface<Case> {
protected:
    PowerupsAcrossRunsHostTest() : BootedGameTest("powerups-across-runs-") {
        overrides = {"clearTrack=true"};
    }
    void StartRun() {
        PlayerInfo::Instance().tutorialCompleted(true);
        Game::Instance()->StartGame();
        ASSERT_TRUE(FramesUntil(10, [] { return Game::Instance()->IsInRunningMode(); }));
    }
};

TEST_P(PowerupsAcrossRunsHostTest, ARunEndedWithThePowerupOnStartsTheNextRunWithItOff) {
    const Case& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_NO_FATAL_FAILURE(StartRun());
    Frames(30);
    ASSERT_NO_FATAL_FAILURE(PlayLines(std::string("pickup ") + c.pickup + "\n", 1));
    Frames(2);
    ASSERT_TRUE(c.active());
    runner->events.OnCriticalHit.Invoke(CriticalHitType::Train);
    ASSERT_TRUE(FramesUntil(10, [] {
        UIScreenController* s = UIScreenController::InstanceOrNull();
        return s != nullptr && s->GetCurrentPopupName() == "SaveMePopup";
    }));
    Frames(70);  // the first second of the offer ignores a cancel
    ASSERT_TRUE(engine::UiDriver::Click("UIRoot/Popups/SaveMePopup/Window/CancelBtn"));
    ASSERT_TRUE(FramesUntil(20, [] { return Game::Instance()->IsInTopMenu.Value(); }));
    ASSERT_TRUE(FramesUntil(20, [] {
        engine::UiDriver::Click("UIRoot/Screens/GameoverUI/Panel/ClaimBtn");
        return OnMenu();
    }));
    EXPECT_FALSE(c.active()) << "still on on the menu";
    ASSERT_NO_FATAL_FAILURE(StartRun());
    Frames(2);
    EXPECT_FALSE(c.active()) << "on in the next run";
}

INSTANTIATE_TEST_SUITE_P(
    Powerups, PowerupsAcrossRunsHostTest,
    ::testing::Values(Case{"coinMagnet", [] { return CoinMagnet::Instance().IsActive; }},
                      Case{"superShoes", [] { return SuperShoes::Instance().IsActive; }}),
    [](const auto& p) { return std::string(p.param.pickup); });

}  // namespace
