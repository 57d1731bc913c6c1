// The no-network notice and the social-connect popup in the booted game: the notice closes
// itself after 1.5 real seconds, also in a frozen game, and a new showing is not cut short by the
// last one's hide; the social-connect popup grants its first-login reward once, and closes
// whatever the login's outcome.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "definitions/EconomyServices.h"
#include "definitions/XGlobal.h"
#include "engine/Time.h"
#include "profile/LocalDB.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "social/NetworkPopups.h"
#include "ui/framework/UIScreenController.h"

namespace {

class NetworkPopupsHostTest : public hosttest::BootedGameTest {
protected:
    NetworkPopupsHostTest() : BootedGameTest("netpopups-") { overrides = {"clearTrack=true"}; }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        BootedGameTest::TearDown();
    }
    static UIScreenController& Screens() { return *UIScreenController::Instance(); }
    static bool Visible(const char* name) {
        UIBaseScreen* s = Screens().GetScreenFromCache(name);
        return s != nullptr && s->gameObject().activeInHierarchy();
    }
};

struct ScaleCase {
    const char* name;
    float timeScale;
};

class NoNetworkCloseTest : public NetworkPopupsHostTest,
                           public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(NoNetworkCloseTest, ClosesAfterASecondAndAHalfOfRealTime) {
    BootToMenu();
    ASSERT_TRUE(Screens().PushPopup("NoNetworkPopup"));
    engine::Time::SetTimeScale(GetParam().timeScale);
    Frames(88);  // a frame short of 1.5 s at the fixed step of 1/60 s
    EXPECT_EQ(Screens().GetCurrentPopupName(), "NoNetworkPopup");
    Frames(3);
    EXPECT_NE(Screens().GetCurrentPopupName(), "NoNetworkPopup");
    // It fades out for a second, then it is hidden, frozen game or not.
    Frames(62);
    EXPECT_FALSE(Visible("NoNetworkPopup"));
}

INSTANTIATE_TEST_SUITE_P(Scales, NoNetworkCloseTest,
                         ::testing::Values(ScaleCase{"running", 1}, ScaleCase{"frozen", 0},
                                           ScaleCase{"slowed", 0.25f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(NetworkPopupsHostTest, AShowingDuringTheLastHideStaysItsWholeTime) {
    BootToMenu();
    ASSERT_TRUE(Screens().PushPopup("NoNetworkPopup"));
    Frames(92);  // closed; its hide waits a second
    ASSERT_NE(Screens().GetCurrentPopupName(), "NoNetworkPopup");
    Frames(30);
    ASSERT_TRUE(Screens().PushPopup("NoNetworkPopup"));
    Frames(45);  // past the first showing's hide
    EXPECT_TRUE(Visible("NoNetworkPopup"));
    EXPECT_EQ(Screens().GetCurrentPopupName(), "NoNetworkPopup");
}

struct LoginCase {
    const char* name;
    bool loggedIn;        // the native side's login answer
    bool rewardTaken;     // the first-login reward was given before
    bool rewardShown;     // the claim display shows the reward
};

class ConnectPopupTest : public NetworkPopupsHostTest,
                         public ::testing::WithParamInterface<LoginCase> {};

TEST_P(ConnectPopupTest, TheLoginGrantsTheFirstRewardOnceAndClosesThePopup) {
    const LoginCase& c = GetParam();
    BootToMenu();
    if (c.rewardTaken) LocalDB::SetGetFirstFBloginReward();
    layer->Answer("isLogin", c.loggedIn);
    std::vector<std::vector<GoodsData>> shown;
    auto saved = EconomyServices::showClaimReward;
    EconomyServices::showClaimReward = [&](const std::vector<GoodsData>& goods, GoodsRewardPos pos,
                                           Action) {
        EXPECT_EQ(pos, GoodsRewardPos::FbLoginReward);
        shown.push_back(goods);
    };
    ASSERT_TRUE(Screens().PushPopup("ConnectWithFacebookPopup"));
    EXPECT_TRUE(XGlobal::firstconnectwithfbLoginPopshow);
    auto* popup = dynamic_cast<ConnectWithFacebookPopup*>(
        Screens().GetScreenFromCache("ConnectWithFacebookPopup"));
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->fb_login.Get() && popup->fb_login->interactable);
    PlayLines("tap LoginBtn\n");
    EXPECT_FALSE(popup->fb_login->interactable);
    // The native side reports the login's end.
    XGlobal::instance()->FBLoginCallBack();
    Frames(1);
    EconomyServices::showClaimReward = saved;
    EXPECT_NE(Screens().GetCurrentPopupName(), "ConnectWithFacebookPopup");
    ASSERT_EQ(shown.size(), c.rewardShown ? 1u : 0u);
    if (c.rewardShown) {
        ASSERT_EQ(shown[0].size(), 2u);
        EXPECT_EQ(shown[0][0].goodsId, GoodsId::Gem);
        EXPECT_EQ(shown[0][0].goodsNum, 10);
        EXPECT_EQ(shown[0][1].goodsType, GoodsType::CardBag);
        EXPECT_EQ(shown[0][1].goodsId, GoodsId::CardBag2);
        EXPECT_EQ(shown[0][1].goodsNum, 10);
    }
    EXPECT_EQ(LocalDB::IsGetFirstFBloginReward(), c.loggedIn || c.rewardTaken);
}

INSTANTIATE_TEST_SUITE_P(Logins, ConnectPopupTest,
                         ::testing::Values(LoginCase{"first_login", true, false, true},
                                           LoginCase{"login_failed", false, false, false},
                                           LoginCase{"reward_taken_before", true, true, false}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
