// The first-login reward tip of the booted game: shown by the social login's hook, its claim
// button has the tip layer close it (mode ClaimReward_facebookreward) and credits the goods it
// shows, once.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "BootedGameFixture.h"
#include "engine/ui/UiSystem.h"
#include "profile/PlayerInfo.h"
#include "rewards/TipManager.h"
#include "social/NetworkPopups.h"
#include "social/SocialServices.h"

namespace hosttest {
namespace {

class FirstLoginRewardTipHostTest : public QuietNewPlayerTest {
protected:
    FirstLoginRewardTipHostTest() : QuietNewPlayerTest("first-login-tip-") {}
    void TearDown() override {
        TipManager::OnTip.RemoveKey(this);
        QuietNewPlayerTest::TearDown();
    }
};

TEST_F(FirstLoginRewardTipHostTest, TheClaimButtonClosesTheTipThroughTheTipLayerAndCreditsOnce) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    using Mode = TipManager::TipMode;
    std::vector<std::pair<Mode, bool>> tips;
    TipManager::OnTip.AddKeyed(this, [&](Mode m, bool shown) { tips.emplace_back(m, shown); });
    ASSERT_TRUE(SocialServices::showFirstLoginReward);
    const int gems = PlayerInfo::Instance().amountOfKeys();
    SocialServices::showFirstLoginReward(ConnectWithFacebookPopup::FirstLoginReward());
    Frames(2);
    ASSERT_TRUE(TipManager::instance()->IsShown(Mode::ClaimReward_facebookreward));
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), gems) << "nothing credited before the claim";

    constexpr const char* kClaim = "UIRoot/TipLayer/ClaimRewardFacebook/Window/ClaimBtn";
    ASSERT_TRUE(engine::UiDriver::Click(kClaim));
    Frames(2);
    EXPECT_FALSE(TipManager::instance()->IsShown(Mode::ClaimReward_facebookreward));
    const std::vector<std::pair<Mode, bool>> expected{{Mode::ClaimReward_facebookreward, true},
                                                      {Mode::ClaimReward_facebookreward, false}};
    EXPECT_EQ(tips, expected);
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), gems + 10);
    // The hidden tip takes no second claim.
    EXPECT_FALSE(engine::UiDriver::Click(kClaim));
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), gems + 10);
}

}  // namespace
}  // namespace hosttest
