// The shop's real-money packs in the assembled game: the popup every shop request shows starts
// the payment of a pack, and the economy grants the pack once for its stored purchase, whatever
// results the payment system sends after it.
#include <gtest/gtest.h>

#include <string>

#include "BootedGameFixture.h"
#include "engine/GameObject.h"
#include "native/ScriptedNativeLayer.h"
#include "definitions/XGlobal.h"
#include "profile/PlayerInfo.h"
#include "screens/shop/NotEnoughMoneyCNPopUp.h"
#include "ui/framework/UIScreenController.h"

namespace {

class ShopPacksHostTest : public hosttest::BootedGameTest {
protected:
    ShopPacksHostTest() : BootedGameTest("shoppacks-") {
        overrides = {"clearTrack=true"};
        layer->Answer("isNetworkConnected", true);
    }

    void OpenShop() {
        UIScreenController::Instance()->PushPopup("ShopPopup");
        Frames(10);
        ASSERT_EQ(UIScreenController::Instance()->GetCurrentPopupName(), "NotEnoughMoneyCNPopUp");
    }
    void PaymentAnswer(const char* method, int billingId) {
        native::ScriptedNativeLayer::Post(method, std::to_string(billingId));
        Frames(5);
    }
    static int Gems() { return PlayerInfo::Instance().amountOfKeys(); }
    static int Coins() { return PlayerInfo::Instance().amountOfCoins(); }
};

TEST_F(ShopPacksHostTest, APaidPackGrantsOnceAndARepeatedStaleOrForeignSuccessGrantsNothing) {
    PlayerInfo::ReleaseInstanceForTests();
    BootToMenu();
    OpenShop();
    const int gems = Gems();
    const int coins = Coins();
    PlayLines("tap Gem6\n", 2);
    EXPECT_EQ(layer->CallCount("pay"), 1);
    EXPECT_EQ(Gems(), gems) << "nothing is credited before the payment's result";

    PaymentAnswer("onPaymentSuccess", 6);
    EXPECT_EQ(Gems(), gems + 3000);
    // The popup's own counter shows the new balance.
    engine::GameObject* counter =
        engine::GameObject::Find("UIRoot/Popups/NotEnoughMoneyCNPopUp/Window/Balance/Gems/Amount");
    ASSERT_NE(counter, nullptr);
    auto* text = counter->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, std::to_string(gems + 3000));

    // The same success again, a pack never bought and a coin pack never bought: nothing more.
    PaymentAnswer("onPaymentSuccess", 6);
    PaymentAnswer("onPaymentSuccess", 5);
    PaymentAnswer("onPaymentSuccess", 12);
    EXPECT_EQ(Gems(), gems + 3000);
    EXPECT_EQ(Coins(), coins);

    // After a restart the store delivers the old success again: it is settled, so nothing.
    game->Quit();
    game.reset();
    PlayerInfo::ReleaseInstanceForTests();  // the next start reads the profile from the file
    BootToMenu();
    const int afterRestart = Gems();
    EXPECT_EQ(afterRestart, gems + 3000);
    PaymentAnswer("onPaymentSuccess", 6);
    EXPECT_EQ(Gems(), afterRestart);
}

TEST_F(ShopPacksHostTest, TheNoticeShowsThePanelOfEachShortCurrency) {
    struct FlagCase {
        bool coinShort, gemShort;
    };
    const FlagCase cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    BootToMenu();
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.coinShort) + std::to_string(c.gemShort));
        XGlobal::coinNotEnough = c.coinShort;
        XGlobal::gemNotEnough = c.gemShort;
        // A not-enough request is served as the same notice as a shop request.
        UIScreenController::Instance()->PushPopup("NotEnoughCoinKeyPopup");
        Frames(5);
        ASSERT_EQ(UIScreenController::Instance()->GetCurrentPopupName(), "NotEnoughMoneyCNPopUp");
        engine::GameObject* go = engine::GameObject::Find("UIRoot/Popups/NotEnoughMoneyCNPopUp");
        ASSERT_NE(go, nullptr);
        auto* notice = go->GetComponent<NotEnoughMoneyCNPopUp>();
        ASSERT_NE(notice, nullptr);
        engine::GameObject* coin = notice->lackCoin.Get();
        engine::GameObject* gem = notice->lackGem.Get();
        ASSERT_NE(coin, nullptr);
        ASSERT_NE(gem, nullptr);
        EXPECT_EQ(coin->activeSelf(), c.coinShort);
        EXPECT_EQ(gem->activeSelf(), c.gemShort);
        PlayLines("tap CloseBtn\n", 2);
        Frames(5);
        EXPECT_NE(UIScreenController::Instance()->GetCurrentPopupName(), "NotEnoughMoneyCNPopUp");
    }
    XGlobal::coinNotEnough = XGlobal::gemNotEnough = false;
}

struct FailedPayCase {
    const char* answer;
};

class ShopPackFailureTest : public ShopPacksHostTest,
                            public ::testing::WithParamInterface<FailedPayCase> {};

TEST_P(ShopPackFailureTest, AFailedOrCancelledPaymentGrantsNothingAndALateSuccessNeither) {
    PlayerInfo::ReleaseInstanceForTests();
    BootToMenu();
    OpenShop();
    const int gems = Gems();
    PlayLines("tap Gem1\n", 2);
    PaymentAnswer(GetParam().answer, 1);
    EXPECT_EQ(Gems(), gems);
    // The settled purchase takes no success after its failure.
    PaymentAnswer("onPaymentSuccess", 1);
    EXPECT_EQ(Gems(), gems);
}

INSTANTIATE_TEST_SUITE_P(Answers, ShopPackFailureTest,
                         ::testing::Values(FailedPayCase{"onPaymentFail"},
                                           FailedPayCase{"onPaymentCanceled"}),
                         [](const auto& p) { return std::string(p.param.answer); });

}  // namespace
