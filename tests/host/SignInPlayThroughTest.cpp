// The sign-in ladder in the booted game against the loopback back end: the menu's sign-in button
// opens the ladder, day 1 is claimed once and pays its coins once; a later launch on the same
// server day offers nothing, a launch on the next server day offers day 2, once.
#include <gtest/gtest.h>

#include <string>

#include "BootedGameFixture.h"
#include "engine/GameObject.h"
#include "engine/ui/UiSystem.h"
#include "online/TestBackend.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "ui/framework/UIScreenController.h"
#include "ui/menu/MainScreen.h"
#include "ui/menu/MenuSideList.h"

namespace hosttest {
namespace {

constexpr int64_t kDayOne = 1'767'787'200;  // Wednesday 2026-01-07 12:00 UTC
constexpr const char* kDays = "UIRoot/Popups/DailyRewardsPopup/Window/Days/Content/";
constexpr const char* kTipClaim = "UIRoot/TipLayer/ClaimReward/Window/ClaimBtn";

class SignInPlayThroughTest : public BootedGameTest {
protected:
    SignInPlayThroughTest() : BootedGameTest("signin-") {}
    void SetUp() override {
        BootedGameTest::SetUp();
        PlayerInfo::ReleaseInstanceForTests();
        layer->Answer("isNetworkConnected", true);
        overrides = {"backendUrlA=" + backend.BaseA(), "backendUrlB=" + backend.BaseB(),
                     "backendServiceUrl=" + backend.BaseC(), "clearTrack=true",
                     "menuSalePopups=false", "autoSubscribePopup=false"};
    }
    void TearDown() override {
        BootedGameTest::TearDown();
        PlayerInfo::ReleaseInstanceForTests();
    }
    // A launch at the back end's server time `now`, to the menu with the server time known.
    void Launch(int64_t now) {
        if (game) game->Quit();
        game.reset();
        backend.SetServerTime(now);
        BootToMenu();
        PlayerInfo::Instance().tutorialCompleted(true);
        ASSERT_TRUE(FramesUntil(20, [] { return LocalDB::getAppStartServiceTime; }));
        // The menu shown again past the tutorial: its side buttons show.
        LocalDB::UpdateTutorialStep(30);
        UIScreenController* c = UIScreenController::Instance();
        c->CloseAllPopups();
        c->PushScreen("FrontUI");
        Frames(60);
        c->CloseAllPopups();  // whatever the menu opened by itself
        Frames(30);
    }
    // The ladder, opened with the menu's sign-in button (the side list opened first).
    void OpenLadder() {
        engine::Transform* list = MainScreen::instance()->transform().Find("Mid/GroundL");
        ASSERT_NE(list, nullptr);
        auto* slide = list->gameObject().GetComponent<MenuSideList>();
        ASSERT_EQ(UIScreenController::Instance()->GetCurrentPopupName(), "");
        if (slide != nullptr && !slide->open()) PlayLines("tap MainBtn\nafter 1 none\n", 10);
        PlayLines("tap SignInBtn\non screen DailyRewardsPopup none\nafter 1 none\n", 10);
    }
    static bool Shown(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        return go != nullptr && go->activeInHierarchy();
    }
    // Claims day `day` through its row and the reward display; whether the row offered it.
    bool Claim(int day) {
        const std::string claim = kDays + ("Day" + std::to_string(day)) + "/ClaimBtn";
        if (!Shown(claim) || !engine::UiDriver::Click(claim)) return false;
        FramesUntil(3, [] { return engine::UiDriver::Click(kTipClaim); });
        Frames(10);
        return true;
    }

    onlinetest::TestBackend backend{"plinth", "0"};
};

TEST_F(SignInPlayThroughTest, DayOneIsClaimedOnceAndTheNextServerDayOffersDayTwo) {
    ASSERT_NO_FATAL_FAILURE(Launch(kDayOne));
    ASSERT_EQ(LocalDB::GetDailyRewardContinuedays(), 0);
    ASSERT_NO_FATAL_FAILURE(OpenLadder());
    EXPECT_FALSE(Shown(std::string(kDays) + "Day2/ClaimBtn")) << "only the next day is offered";
    const int coins = PlayerInfo::Instance().amountOfCoins();
    ASSERT_TRUE(Claim(1));
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins + 300) << "day 1 pays its coins";
    EXPECT_EQ(LocalDB::GetDailyRewardContinuedays(), 1);
    EXPECT_TRUE(Shown(std::string(kDays) + "Day1/GetSign"));
    EXPECT_FALSE(Claim(1)) << "no second claim of day 1";
    EXPECT_FALSE(Claim(2)) << "day 2 waits for the next server day";
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins + 300);

    // A later launch on the same server day: nothing to claim.
    ASSERT_NO_FATAL_FAILURE(Launch(kDayOne + 3 * 3600));
    ASSERT_NO_FATAL_FAILURE(OpenLadder());
    EXPECT_FALSE(Claim(1));
    EXPECT_FALSE(Claim(2));
    EXPECT_EQ(LocalDB::GetDailyRewardContinuedays(), 1);

    // The next server day: day 2, once.
    ASSERT_NO_FATAL_FAILURE(Launch(kDayOne + 86400));
    ASSERT_NO_FATAL_FAILURE(OpenLadder());
    EXPECT_TRUE(Shown(std::string(kDays) + "Day1/GetSign"));
    ASSERT_TRUE(Claim(2));
    EXPECT_EQ(LocalDB::GetDailyRewardContinuedays(), 2);
    EXPECT_TRUE(Shown(std::string(kDays) + "Day2/GetSign"));
    EXPECT_FALSE(Claim(2));
    EXPECT_FALSE(Claim(3));
    EXPECT_EQ(LocalDB::GetDailyRewardContinuedays(), 2);
}

}  // namespace
}  // namespace hosttest
