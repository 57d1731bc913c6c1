// Real-money purchases and rewarded videos through the scripted native layer: results settle
// only what this process asked for, once; videos pay the request they answer, once.
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "definitions/PurchaseHandler.h"
#include "native/DesktopNativeLayer.h"
#include "profile/PlayerPrefsSelfSelf.h"

namespace {

using econtest::EconomyTest;
using Self::PlayerPrefsSelfSelf;

class PaymentTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        layer->Answer("isNetworkConnected", true);
    }
    void PostResult(const char* callback, int id) {
        native::ScriptedNativeLayer::Post(callback, std::to_string(id));
        Deliver();
    }
};

TEST_F(PaymentTest, AResultForAPendingIdIsAppliedAndBroadcastOnce) {
    global->DoBilling(XGlobal::XReadOnly::BuyMedal);
    ASSERT_EQ(layer->CallCount("pay"), 1);
    PostResult("onPaymentSuccess", 33);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("IsMedalPlayer", 0), 1);
    EXPECT_EQ(bus->bodies[MsgType::PaySuccess], std::vector<int>{33});
    EXPECT_EQ(XGlobal::PendingBillingCount(33), 0);

    PostResult("onPaymentSuccess", 33);  // a second result for the same purchase
    EXPECT_EQ(bus->Count(MsgType::PaySuccess), 1);
    EXPECT_TRUE(log.Contains("already settled"));
}

TEST_F(PaymentTest, AResultForAnIdNobodyAskedForIsIgnored) {
    PostResult("onPaymentSuccess", 34);
    EXPECT_EQ(bus->Count(MsgType::PaySuccess), 0);
    EXPECT_FALSE(LocalDB::subscribed);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("BuySubscribe_2", 0), 0);
    EXPECT_TRUE(claims.empty());
    EXPECT_TRUE(log.Contains("was not asked for"));
}

TEST_F(PaymentTest, TwoPurchasesOfOneIdSettleTwoResults) {
    global->DoBilling(7);
    global->DoBilling(7);
    PostResult("onPaymentSuccess", 7);
    PostResult("onPaymentSuccess", 7);
    PostResult("onPaymentSuccess", 7);
    EXPECT_EQ(bus->Count(MsgType::PaySuccess), 2);
}

TEST_F(PaymentTest, AMoneyPriceRunsOnlyTheActionItsResultDecides) {
    struct Case {
        const char* callback;
        bool success, failure;
        MsgType broadcast;
    };
    for (const Case& c : {Case{"onPaymentSuccess", true, false, MsgType::PaySuccess},
                          Case{"onPaymentFail", false, true, MsgType::PayFailed},
                          Case{"onPaymentCanceled", false, true, MsgType::PayCancel}}) {
        SCOPED_TRACE(c.callback);
        bus = std::make_unique<econtest::BusRecorder>();
        bool ok = false, failed = false;
        global->DoBuy(
            PriceType::money, 15, [&] { ok = true; }, [&] { failed = true; });
        EXPECT_FALSE(ok || failed);
        PostResult(c.callback, 15);
        EXPECT_EQ(ok, c.success);
        EXPECT_EQ(failed, c.failure);
        EXPECT_EQ(bus->Count(c.broadcast), 1);
        EXPECT_EQ(bus->Count(MsgType::UpdateNums), c.success ? 1 : 0);
    }
}

TEST_F(PaymentTest, TheSecondSubscriptionGrantsItsGiftOnceAndStaysBought) {
    global->DoBilling(XGlobal::XReadOnly::BuySubscribe_2);
    PostResult("onPaymentSuccess", 34);
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0][0].goodsId, GoodsId::Gem);
    EXPECT_EQ(claims[0][0].goodsNum, 10);
    EXPECT_TRUE(LocalDB::subscribed);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("BuySubscribe_2", 0), 2);

    global->DoBilling(34);  // bought again: no second gift
    PostResult("onPaymentSuccess", 34);
    EXPECT_EQ(claims.size(), 1u);

    global->DoBilling(34);  // a failed later attempt keeps what was bought
    PostResult("onPaymentFail", 34);
    EXPECT_TRUE(LocalDB::subscribed);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("BuySubscribe_2", 0), 2);
}

TEST_F(PaymentTest, AFailedOrCancelledSubscriptionDoesNotEndAnExistingOne) {
    LocalDB::UpdateSubscribeState(true);
    for (const char* callback : {"onPaymentFail", "onPaymentCanceled"}) {
        SCOPED_TRACE(callback);
        global->DoBilling(XGlobal::XReadOnly::BuySubscribeNew);
        PostResult(callback, 30);
        EXPECT_TRUE(LocalDB::subscribed);
    }
    global->DoBilling(XGlobal::XReadOnly::BuySubscribe_2);
    PostResult("onPaymentCanceled", 34);
    EXPECT_TRUE(LocalDB::subscribed);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("BuySubscribe_2", 0), 1);
}

TEST_F(PaymentTest, APaymentSystemErrorOnlySetsItsFlag) {
    global->DoBilling(34);
    native::ScriptedNativeLayer::Post("onPaymentSystemError", "");
    Deliver();
    EXPECT_TRUE(XGlobal::paymentSystemError);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("BuySubscribe_2", 0), 0);
    EXPECT_EQ(XGlobal::PendingBillingCount(34), 1);  // the purchase is still under way
    global->DoBilling(7);
    EXPECT_EQ(layer->CallCount("toast"), 1);
}

TEST_F(PaymentTest, WithoutNetworkAPurchaseFailsAtOnce) {
    layer->Answer("isNetworkConnected", false);
    EconomyServices::internetReachable = [] { return false; };
    bool failed = false;
    global->DoBuy(PriceType::money, 12, {}, [&] { failed = true; });
    EXPECT_TRUE(failed);
    EXPECT_EQ(bus->bodies[MsgType::PayFailed], std::vector<int>{12});
    EXPECT_EQ(layer->CallCount("pay"), 0);
    EXPECT_EQ(XGlobal::PendingBillingCount(12), 0);
}

TEST_F(PaymentTest, AGiftPackShowsItsContentsAndMarksItsLimit) {
    GlobalData* data = GlobalData::Instance();
    Card gems;
    gems.type = CardType::Gem;
    gems.rewardNum = 50;
    data->BuyGiftsNovice_Data = {gems};
    global->DoBilling(XGlobal::XReadOnly::BuyGiftsLimit_Novice);
    PostResult("onPaymentSuccess", 28);
    EXPECT_EQ(bus->Count(MsgType::supersalebyself), 1);
    EXPECT_EQ(bus->Count(MsgType::supersaleinshop), 1);
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0][0].goodsId, GoodsId::Gem);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("BuyGiftsLimit_Novice", 0), 1);
}

// ---------------------------------------------------------------- rewarded videos

class RewardVideoTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        layer->Answer("hasRewardAd", true);
    }
    void Post(const std::string& text) {
        native::ScriptedNativeLayer::Post("onReceiveReward", text);
        Deliver();
    }
    int paid = 0;
};

TEST_F(RewardVideoTest, AFinishedVideoPaysItsRequestOnce) {
    global->ShowRewardAd([this] { ++paid; });
    EXPECT_EQ(layer->CallCount("showRewardAd"), 1);
    Post("0|100|reward");
    EXPECT_EQ(paid, 1);
    Post("0|100|reward");  // a repeated finish event
    EXPECT_EQ(paid, 1);
}

TEST_F(RewardVideoTest, AFailedVideoPaysNothing) {
    global->ShowRewardAd([this] { ++paid; });
    Post("1|100|reward");
    EXPECT_EQ(paid, 0);
    EXPECT_FALSE(global->HasPendingRewardAd());
}

TEST_F(RewardVideoTest, AFinishEventWithNoMatchingRequestPaysNothing) {
    Post("0|100|reward");  // nothing asked for
    EXPECT_EQ(paid, 0);
    global->ShowRewardAd([this] { ++paid; });
    const char* others[] = {"0|5|revive",   // another placement's video of another tag
                            "0|5|reward",   // another placement of the same tag
                            "0|100|revive"};  // the same placement of another tag
    for (const char* other : others) {
        Post(other);
        EXPECT_EQ(paid, 0) << other;
        EXPECT_TRUE(global->HasPendingRewardAd()) << other;
    }
    Post("0|100|reward");
    EXPECT_EQ(paid, 1);
}

TEST_F(RewardVideoTest, ASecondRequestReplacesTheFirst) {
    int first = 0;
    global->ShowRewardAd([&] { ++first; });
    global->ShowRewardAd([this] { ++paid; });
    Post("0|100|reward");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(paid, 1);
}

TEST_F(RewardVideoTest, NoVideoReadyShowsTheNetworkTip) {
    layer->Answer("hasRewardAd", false);
    global->ShowRewardAd([this] { ++paid; });
    EXPECT_EQ(netErrorTips, 1);
    EXPECT_EQ(layer->CallCount("showRewardAd"), 0);
    Post("0|100|reward");
    EXPECT_EQ(paid, 0);
}

TEST_F(RewardVideoTest, TheFreeCoinVideoStampsItsTimer) {
    wall.SetUnixSeconds(econtest::kNoon + 77);
    global->GetFreeCoin([this] { ++paid; });
    Post("0|100|reward");
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(LocalDB::GetFreeCoinAdStartTime(), econtest::kNoon + 77);
    EXPECT_EQ(bus->Count(MsgType::GetFreeMoneySuccess), 1);
}

// ---------------------------------------------------------------- the desktop stand-in

class DesktopPurchaseTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        engine::Settings::Set("desktopPurchaseResult", "success");
        engine::Settings::Set("desktopCallbackDelaySeconds", 0.0);
        SorvoSdk::ResetInstance();
        native::SetNativeLayer(std::make_shared<native::DesktopNativeLayer>());
        SorvoSdk::Instance().Init();
    }
};

TEST_F(DesktopPurchaseTest, AMoneyPricedOutfitIsUnlockedOnceByTheStandInsPayment) {
    GlobalData* data = GlobalData::Instance();
    const CharacterThemeData* themes = data->GetCharacterInThemeData(CharacterType::Wuffel);
    ASSERT_NE(themes, nullptr);
    ASSERT_FALSE(themes->themeDataList.empty());
    ThemeData& outfit = const_cast<ThemeData&>(themes->themeDataList[0]);
    outfit.unlockType = PriceType::money;
    outfit.priceNum = 19;
    int unlocked = 0;
    EconomyServices::characterPurchaseSuccessful = [&](CharacterType, int) { ++unlocked; };
    ASSERT_FALSE(Player().IsThemeUnlockedForCharacter(CharacterType::Wuffel, 1));
    PurchaseHandler::Instance().PurchaseCharacter(CharacterType::Wuffel, 1, nullptr);
    EXPECT_FALSE(Player().IsThemeUnlockedForCharacter(CharacterType::Wuffel, 1));
    Frames(3);
    EXPECT_TRUE(Player().IsThemeUnlockedForCharacter(CharacterType::Wuffel, 1));
    EXPECT_GE(unlocked, 1);
    EXPECT_EQ(bus->bodies[MsgType::PaySuccess], std::vector<int>{19});
    EXPECT_EQ(XGlobal::PendingBillingCount(19), 0);
}

}  // namespace

namespace {

TEST_F(DesktopPurchaseTest, ACurrencyPackPurchaseReachesTheShopAsPaySuccess) {
    global->DoBilling(XGlobal::XReadOnly::BuyGem40);
    Frames(3);
    EXPECT_EQ(bus->bodies[MsgType::PaySuccess], std::vector<int>{1});
    EXPECT_EQ(XGlobal::PendingBillingCount(1), 0);
}

TEST_F(DesktopPurchaseTest, AFailingStandInRunsTheFailureAction) {
    engine::Settings::Set("desktopPurchaseResult", "cancel");
    bool failed = false;
    global->DoBuy(PriceType::money, XGlobal::XReadOnly::BuyCoin8000, {}, [&] { failed = true; });
    EXPECT_FALSE(failed);
    Frames(3);
    EXPECT_TRUE(failed);
    EXPECT_EQ(bus->bodies[MsgType::PayCancel], std::vector<int>{7});
}

}  // namespace

// ---------------------------------------------------------------- purchases across a restart

namespace {

class StoredPurchaseTest : public PaymentTest {
protected:
    void SetUp() override {
        PaymentTest::SetUp();
        engine::Settings::Set(PlayerInfo::SALT_SETTING, "stored-purchase-test-salt");
    }
    // A new process: the controller, the profile and the store are made anew from the files;
    // the native layer stays (the store delivers the unfinished purchase again).
    void Restart() {
        Player().SaveIfDirty();
        ASSERT_TRUE(engine::PlayerPrefs::Save());
        engine::GameObject* old = &global->gameObject();
        XGlobal::ResetForTests();
        engine::World::Current().Destroy(old);
        Frames(1);
        engine::PlayerPrefs::SetStore(nullptr);
        store = std::make_unique<engine::PrefStore>(folder / "prefs.db");
        engine::PlayerPrefs::SetStore(store.get());
        PlayerPrefsSelfSelf::TutorialStepDirty = true;
        PlayerInfo::ReleaseInstanceForTests();
        claims.clear();
        claimActions.clear();
        global = XGlobal::instance();
        ASSERT_NE(global, nullptr);
        global->Init();
    }
};

TEST_F(StoredPurchaseTest, APackPaidAfterARestartIsCreditedOnce) {
    struct Case {
        int billingId;
        bool gems;
        int amount;
    };
    for (const Case& c : {Case{XGlobal::XReadOnly::BuyGem40, true, 40},
                          Case{XGlobal::XReadOnly::BuyGem3000, true, 3000},
                          Case{XGlobal::XReadOnly::BuyCoin8000, false, 8000},
                          Case{XGlobal::XReadOnly::BuyCoin600000, false, 600000}}) {
        SCOPED_TRACE(c.billingId);
        auto balance = [&] { return c.gems ? Player().amountOfKeys() : Player().amountOfCoins(); };
        global->DoBilling(c.billingId);
        ASSERT_EQ(XGlobal::PendingBillingCount(c.billingId), 1);
        Restart();
        EXPECT_EQ(XGlobal::PendingBillingCount(c.billingId), 1);
        const int before = balance();
        bus = std::make_unique<econtest::BusRecorder>();
        PostResult("onPaymentSuccess", c.billingId);
        EXPECT_EQ(balance(), before + c.amount);
        EXPECT_EQ(bus->bodies[MsgType::PaySuccess], std::vector<int>{c.billingId});
        EXPECT_EQ(XGlobal::PendingBillingCount(c.billingId), 0);

        PostResult("onPaymentSuccess", c.billingId);  // delivered again
        EXPECT_EQ(balance(), before + c.amount);
        Restart();                                // and once more in yet another run
        EXPECT_EQ(balance(), before + c.amount);  // the credit was saved
        PostResult("onPaymentSuccess", c.billingId);
        EXPECT_EQ(balance(), before + c.amount);
        EXPECT_EQ(bus->Count(MsgType::PaySuccess), 1);
    }
}

TEST_F(StoredPurchaseTest, AResultForAnIdNeverAskedForGrantsNothingAfterARestart) {
    global->DoBilling(XGlobal::XReadOnly::BuyGem40);
    Restart();
    const int gems = Player().amountOfKeys();
    PostResult("onPaymentSuccess", XGlobal::XReadOnly::BuyGem105);
    PostResult("onPaymentSuccess", XGlobal::XReadOnly::BuyMedal);
    EXPECT_EQ(Player().amountOfKeys(), gems);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("IsMedalPlayer", 0), 0);
    EXPECT_EQ(bus->Count(MsgType::PaySuccess), 0);
    EXPECT_EQ(XGlobal::PendingBillingCount(XGlobal::XReadOnly::BuyGem40), 1);  // still waiting
}

TEST_F(StoredPurchaseTest, AFailedOrCancelledPurchaseIsSettledWithoutGrant) {
    for (const char* callback : {"onPaymentFail", "onPaymentCanceled"}) {
        SCOPED_TRACE(callback);
        global->DoBilling(XGlobal::XReadOnly::BuyCoin21000);
        Restart();
        const int coins = Player().amountOfCoins();
        bus = std::make_unique<econtest::BusRecorder>();
        PostResult(callback, XGlobal::XReadOnly::BuyCoin21000);
        EXPECT_EQ(XGlobal::PendingBillingCount(XGlobal::XReadOnly::BuyCoin21000), 0);
        EXPECT_EQ(bus->Count(MsgType::PayFailed) + bus->Count(MsgType::PayCancel), 1);
        Restart();
        PostResult("onPaymentSuccess", XGlobal::XReadOnly::BuyCoin21000);  // settled already
        EXPECT_EQ(Player().amountOfCoins(), coins);
        EXPECT_EQ(bus->Count(MsgType::PaySuccess), 0);
    }
}

TEST_F(StoredPurchaseTest, AGiftPacksGoodsWaitOnTheClaimDisplayUntilClaimed) {
    Card gems;
    gems.type = CardType::Gem;
    gems.rewardNum = 50;
    GlobalData::Instance()->BuyGiftsNovice_Data = {gems};
    global->DoBilling(XGlobal::XReadOnly::BuyGiftsLimit_Novice);
    Restart();
    GlobalData::Instance()->BuyGiftsNovice_Data.clear();  // the contents were fixed at the start
    PostResult("onPaymentSuccess", 28);
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0][0].goodsId, GoodsId::Gem);
    EXPECT_EQ(claims[0][0].goodsNum, 50);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("BuyGiftsLimit_Novice", 0), 1);
    EXPECT_EQ(bus->Count(MsgType::supersaleinshop), 1);
    PostResult("onPaymentSuccess", 28);  // a repeated result shows nothing more
    EXPECT_EQ(claims.size(), 1u);

    // The game ends before the player claims: the next start shows the goods again.
    Restart();
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0][0].goodsNum, 50);
    ASSERT_TRUE(claimActions[0]);
    claimActions[0]();  // claimed
    Restart();
    EXPECT_TRUE(claims.empty());
    EXPECT_EQ(XGlobal::PendingBillingCount(28), 0);
}

TEST_F(StoredPurchaseTest, WithoutAClaimDisplayPaidGoodsAreCreditedAtOnce) {
    EconomyServices::showClaimReward = {};
    Card coins;
    coins.type = CardType::Coin;
    coins.rewardNum = 700;
    GlobalData::Instance()->BuyGifts1_Level3_8Data = {coins};
    global->DoBilling(XGlobal::XReadOnly::BuyGifts1_level3_8);
    Restart();
    const int before = Player().amountOfCoins();
    PostResult("onPaymentSuccess", XGlobal::XReadOnly::BuyGifts1_level3_8);
    EXPECT_EQ(Player().amountOfCoins(), before + 700);
    Restart();
    EXPECT_EQ(Player().amountOfCoins(), before + 700);  // nothing shown or credited again
}

TEST_F(StoredPurchaseTest, AMoneyPricedOutfitIsUnlockedByAResultAfterARestart) {
    global->DoBillingForOutfit(XGlobal::XReadOnly::BuyGiftsLimit2, CharacterType::Wuffel, 1, {},
                               {});
    Restart();
    ASSERT_FALSE(Player().IsThemeUnlockedForCharacter(CharacterType::Wuffel, 1));
    PostResult("onPaymentSuccess", XGlobal::XReadOnly::BuyGiftsLimit2);
    EXPECT_TRUE(Player().IsThemeUnlockedForCharacter(CharacterType::Wuffel, 1));
}

TEST_F(StoredPurchaseTest, AStoredListThatDoesNotReadIsKeptAsideAndGrantsNothing) {
    PlayerPrefsSelfSelf::SetString("PendingPurchases", "[{\"serial\": 1, \"billingId\": ");
    const int gems = Player().amountOfKeys();
    PostResult("onPaymentSuccess", XGlobal::XReadOnly::BuyGem40);
    EXPECT_EQ(Player().amountOfKeys(), gems);
    EXPECT_EQ(PlayerPrefsSelfSelf::GetString("PendingPurchasesDamaged", ""),
              "[{\"serial\": 1, \"billingId\": ");
    EXPECT_TRUE(log.Contains("kept aside"));
    // A record that does not read is dropped alone.
    PlayerPrefsSelfSelf::SetString("PendingPurchases",
                                   R"([{"serial": 1, "billingId": 1, "goods": [[1, 2, -5]]}, )"
                                   R"({"serial": 2, "billingId": 1, "goods": [[1, 2, 40]]}])");
    PostResult("onPaymentSuccess", XGlobal::XReadOnly::BuyGem40);
    EXPECT_EQ(Player().amountOfKeys(), gems + 40);
}

}  // namespace
