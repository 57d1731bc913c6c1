// The free-reward popup's coin and gem amounts in the booted game: they come from the screen
// framework's presentation settings on the UI root, 400 coins and 4 gems by its template.
#include <gtest/gtest.h>

#include <string>

#include "BootedGameFixture.h"
#include "profile/FreeRewardManager.h"
#include "profile/PlayerInfo.h"
#include "ui/framework/UIPosScalesAndAtlas.h"
#include "ui/framework/UIScreenController.h"

namespace {

class FreeRewardAmountsHostTest : public hosttest::BootedGameTest {
protected:
    FreeRewardAmountsHostTest() : BootedGameTest("freereward-") {}
};

TEST_F(FreeRewardAmountsHostTest, CoinAndGemRewardsTakeTheScreenSettingsAmounts) {
    PlayerInfo::ReleaseInstanceForTests();
    BootToMenu();
    UIPosScalesAndAtlas* settings = UIPosScalesAndAtlas::Instance();
    ASSERT_NE(settings, nullptr) << "the UI root holds the settings";
    struct Case {
        RewardType type;
        int coins, gems;  // the settings' amounts
        int num;
        const char* text;
    };
    const Case cases[] = {
        {RewardType::coins, 400, 4, 400, "400 Coins Reward"},
        {RewardType::viewcoins, 400, 4, 400, "400 Coins Reward"},
        {RewardType::keys, 400, 4, 4, "4 Gems Reward"},
        {RewardType::viewkeys, 400, 4, 4, "4 Gems Reward"},
        // The amounts follow the scene's settings, not built-in numbers.
        {RewardType::viewcoins, 650, 9, 650, "650 Coins Reward"},
        {RewardType::viewkeys, 650, 9, 9, "9 Gems Reward"},
    };
    FreeRewardManager* m = FreeRewardManager::Instance();
    ASSERT_NE(m, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::EnumName(c.type)) + " " + std::to_string(c.coins));
        settings->freeViewCoinReward = c.coins;
        settings->freeViewGemReward = c.gems;
        m->SetFreeRewardType(c.type, nullptr);
        EXPECT_EQ(m->GetRewardPopupData().num, c.num);
        EXPECT_EQ(m->GetRewardPopupData().popupDescription, c.text);
        Frames(2);
        EXPECT_EQ(UIScreenController::InstanceOrNull()->GetCurrentPopupName(), "GetFreeRewardPopup");
        UIScreenController::InstanceOrNull()->CloseAllPopups();
        Frames(2);
    }
}

}  // namespace
