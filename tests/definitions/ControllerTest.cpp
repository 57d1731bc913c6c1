// The global controller's object: one copy, the screen-aspect pick, the cooking countdowns, the
// frame-rate probe, pause and ad handling, the children's ad tags, push data and the paid
// upgrade of an outfit's power-up.
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "engine/Screen.h"
#include "profile/DateUtil.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "support/CaseName.h"

namespace {

using econtest::EconomyTest;
using Self::PlayerPrefsSelfSelf;
using Ratio = XGlobal::ScreenRatio;

class ControllerTest : public EconomyTest {
protected:
    void TearDown() override {
        // The screen size and target frame rate are static engine state, which FpsProbe changes.
        // Without this reset a later test could start with a narrowed screen or a target of 30.
        engine::Screen::Reset();
        engine::Time::SetTargetFrameRate(60);
        EconomyTest::TearDown();
    }
};

TEST_F(ControllerTest, ASecondCopyDestroysItselfAndTheFirstKeepsOneSubscription) {
    engine::GameObject* other = world.CreateObject("XGlobal copy");
    other->AddComponent<XGlobal>();
    EXPECT_TRUE(log.Contains("Already has XGlobal object."));
    // The frame gives the copy's destruction time to take effect. A count of 1 on both events
    // matters because a second subscription would handle the same payment or ad event twice.
    Frames(1);
    EXPECT_EQ(XGlobal::instance(), global);
    EXPECT_EQ(SorvoSdkListener::OnPaymentEvent.Count(), 1u);
    EXPECT_EQ(SorvoSdkListener::OnAdEvent.Count(), 1u);
}

struct RatioCase {
    float ratio;
    Ratio expected;
};

class ScreenRatios : public ::testing::TestWithParam<RatioCase> {};

TEST_P(ScreenRatios, PickTheNearestEntryAndTheEarlierOnTies) {
    EXPECT_EQ(XGlobal::NearestScreenRatio(GetParam().ratio), GetParam().expected);
}

// 1.55 lies midway between 3:2 (1.5) and 8:5 (1.6) and goes to 8:5. The portrait ratio 0.5625 is
// below the entries named here, so the smallest of them, 4:3, is the nearest.
INSTANTIATE_TEST_SUITE_P(
    Aspects, ScreenRatios,
    ::testing::Values(RatioCase{16.0f / 9.0f, Ratio::Config16_9},
                      RatioCase{1.55f, Ratio::Config8_5}, RatioCase{0.5625f, Ratio::Config4_3},
                      RatioCase{2.0f, Ratio::Config2_1}, RatioCase{1.5f, Ratio::Config3_2}),
    [](const auto& p) { return testsupport::CaseName("ratio", p.param.ratio); });

TEST_F(ControllerTest, ACookingCountdownEndsWithTheDinnerTip) {
    int tips = 0;
    EconomyServices::showDinnerFoodTip = [&] { ++tips; };
    GlobalData* data = GlobalData::Instance();
    ASSERT_FALSE(data->foodList.empty());
    data->foodList[0].finishSecoinds = 2;
    LocalDB::UpdateCurCookFoodIdx(0);
    LocalDB::UpdateCurCookFoodIdx_Glod(0);
    bool goldCook = false;
    EconomyServices::dinnerIsGoldCook = [&] { return goldCook; };
    MsgFacade::sendMsg(MsgType::DinnerOrdered, 0);  // the body is the dish index
    // A dish of 2 seconds shows 1 right after the order. The plain and gold plates have separate
    // countdowns, and dinnerIsGoldCook picks which one an order starts, so the gold value is still
    // at or below 0 here.
    EXPECT_FLOAT_EQ(global->curFoodRemainCookSeconds, 1);
    EXPECT_LE(global->curFoodRemainCookSeconds_gold, 0);
    goldCook = true;
    MsgFacade::sendMsg(MsgType::DinnerOrdered, 0);
    EXPECT_FLOAT_EQ(global->curFoodRemainCookSeconds_gold, 1);
    EXPECT_FLOAT_EQ(global->curFoodRemainCookSeconds, 1);
    MsgFacade::sendMsg(MsgType::DinnerCookFinished, true);  // the gold plate only
    EXPECT_EQ(tips, 1);
    EXPECT_EQ(global->curFoodRemainCookSeconds_gold, -1);
    EXPECT_FLOAT_EQ(global->curFoodRemainCookSeconds, 1);
    // Ten frames of 0.095 s make 0.95 s, enough to end the plain countdown that stood at 1. Its
    // end shows the second tip and leaves -1, the same value the finish message gave the gold one.
    Frames(10, 0.095);
    EXPECT_EQ(tips, 2);
    EXPECT_EQ(global->curFoodRemainCookSeconds, -1);
}

struct FpsCase {
    double frameSeconds;
    int targetFrameRate;
    int width;  // of a 540-wide screen
};

class FpsProbe : public ControllerTest, public ::testing::WithParamInterface<FpsCase> {};

TEST_P(FpsProbe, SetsTheFrameRateAndResolutionByTheMeasuredRate) {
    engine::Screen::SetSize(540, 960);
    global->StartCheckFps(1);
    // Runs about 32 simulated seconds whatever the frame length, e.g. 32 / (1/20) = 640 frames, so
    // that the probe has finished when fpsChecked is read.
    Frames(static_cast<int>(32 / GetParam().frameSeconds), GetParam().frameSeconds);
    EXPECT_TRUE(global->fpsChecked);
    EXPECT_EQ(engine::Time::targetFrameRate(), GetParam().targetFrameRate);
    EXPECT_EQ(engine::Screen::width(), GetParam().width);
}

// A measured 20 frames per second gives a target of 30 and half the width (540 * 0.5 = 270), 30
// gives 45 and 540 * 0.8 = 432, and 50 gives 60 at full width.
INSTANTIATE_TEST_SUITE_P(Rates, FpsProbe,
                         ::testing::Values(FpsCase{1.0 / 20, 30, 270}, FpsCase{1.0 / 30, 45, 432},
                                           FpsCase{1.0 / 50, 60, 540}),
                         [](const auto& p) {
                             return testsupport::CaseName("fps", 1.0 / p.param.frameSeconds);
                         });

TEST_F(ControllerTest, ResumingResumesTheRunOnlyAfterTheFirstSecondsAndOutsideThePause) {
    int resumed = 0;
    EconomyServices::gameExists = [] { return true; };
    EconomyServices::screenControllerExists = [] { return true; };
    EconomyServices::gamePause = [&](bool active) { resumed += active ? 0 : 1; };
    std::string popup = "";
    EconomyServices::currentPopupName = [&] { return popup; };
    global->OnApplicationPause(false);
    EXPECT_EQ(resumed, 0);  // within 10 s of start-up
    // Eleven one-second frames move past the start-up guard, so from here the outcome depends on
    // the pause flag and the open popup. With PausePopup open the run must stay paused; only the
    // last call meets the conditions for resuming.
    Frames(11, 1.0);
    global->OnApplicationPause(true);
    EXPECT_EQ(resumed, 0);
    popup = "PausePopup";
    global->OnApplicationPause(false);
    EXPECT_EQ(resumed, 0);
    popup = "";
    global->OnApplicationPause(false);
    EXPECT_EQ(resumed, 1);
}

TEST_F(ControllerTest, AClosedVideoEndsTheAdAndSetsTheGameOverCoolDown) {
    XGlobal::adShowing = true;
    SorvoSdk::curAdType = SorvoSdk::AdType::Gameover_open;
    // The third number of the setting is the wait after a closed video: with the clock at kNoon
    // the next game-over ad is due at kNoon + 40. The closing also moves curAdType from
    // Gameover_open to Gameover_video.
    XGlobal::AdsInter_gameover_cd_config = "1,15,40";
    XGlobal::OnAdResult(SorvoSdk::AdEventType::RewardAdClosed, -1, "reward", 2);
    EXPECT_FALSE(XGlobal::adShowing);
    EXPECT_EQ(SorvoSdk::curAdType, SorvoSdk::AdType::Gameover_video);
    EXPECT_EQ(LocalDB::nextADinterTime_gameover, econtest::kNoon + 40);
    XGlobal::OnAdResult(SorvoSdk::AdEventType::FullAdLoadCompleted, -1, "custom", 1);
    EXPECT_TRUE(XGlobal::fullAdsLoadCompleted);
}

TEST_F(ControllerTest, YoungPlayersGetTheChildrensAdTags) {
    const int year = DateUtil::LocalToday().year;
    // The children's tag gets a value of its own so that a switch can be told from the normal
    // "reward". The field is static, hence the restore at the end of the test.
    XGlobal::childRewardVideoTag = "childreward";
    // The age is the current year minus the birth year: 15 gets the normal tags, 14 the
    // children's. Taking the year from today's date keeps the boundary right in later years.
    LocalDB::UpdateUserBornYear(year - 15);
    global->CheckAdTag();
    EXPECT_EQ(XGlobal::rewardVideoTag, "reward");
    LocalDB::UpdateUserBornYear(year - 14);
    global->CheckAdTag();
    EXPECT_EQ(XGlobal::rewardVideoTag, "childreward");
    EXPECT_EQ(XGlobal::fullAdTag, "childcustom");
    XGlobal::childRewardVideoTag = "reward";
}

TEST_F(ControllerTest, PushDataOfTypeZeroIsAFriendsGiftAnnouncedOnlyWhenItReads) {
    // The raw string keeps its backslashes, because goods is sent as a JSON string whose content
    // is the array's text. The loop sends mType once as "0" and once as 0, and both must be taken,
    // hence a count of 2.
    const std::string goods = R"([{\"goods_type\":\"1\",\"goods_id\":\"2\",\"goods_num\":\"5\"}])";
    for (const std::string& type : {std::string(R"("0")"), std::string("0")})
        global->onReceiveNotificationData(R"({"mType":)" + type + R"(,"mID":"g1","goods":")" +
                                          goods + R"("})");
    EXPECT_EQ(bus->Count(MsgType::FriendReward), 2);
    EXPECT_EQ(global->friendsgift.giftID, "g1");
    ASSERT_EQ(global->friendsgift.goods.size(), 1u);
    EXPECT_EQ(global->friendsgift.goods[0].goodsNum, 5);
    // Not a gift, or a gift that does not have the form of one: nothing announced.
    for (const char* data : {R"({"mType":1})", R"({"other":0})", "not json", R"(["mType"])",
                             R"({"mType":"0"})", R"({"mType":0,"mID":"g2"})"})
        global->onReceiveNotificationData(data);
    EXPECT_EQ(bus->Count(MsgType::FriendReward), 2);
    EXPECT_EQ(global->friendsgift.giftID, "g1") << "the last good gift stays";
}

TEST_F(ControllerTest, TheBannerStaysAwayFromAdFreePlayersAndTheTutorial) {
    LocalDB::UpdateTutorialStep(1);
    global->ShowBanner(true);
    EXPECT_EQ(layer->CallCount("showBanner"), 0);
    LocalDB::UpdateTutorialStep(5);
    global->ShowBanner(true);
    EXPECT_EQ(layer->CallCount("showBanner"), 1);
    // The banner is hidden first; otherwise an unchanged count of 1 could just mean that it was
    // already showing.
    global->ShowBanner(false);
    LocalDB::adRemoved = true;
    global->ShowBanner(true);
    EXPECT_EQ(layer->CallCount("showBanner"), 1);
}

TEST_F(ControllerTest, AnOutfitPowerUpIsPaidFromItsUpgradePriceList) {
    GlobalData* data = GlobalData::Instance();
    data->newUpgradeCharPrices.resize(1);
    // The stored level n pays row n - 1, so level 1 pays this first row, and both its parts are
    // charged: 600 - 500 leaves 100 coins and 3 - 3 leaves 0 symbols. Level 7 below would need row
    // 6, which does not exist, and then neither callback runs.
    data->newUpgradeCharPrices[0].priceinfos = {PriceInfo{PriceType::coins, 500},
                                                PriceInfo{PriceType::symbols, 3}};
    // The card's level as the character screen keeps it.
    PlayerPrefsSelfSelf::SetInt("CharacterUpgradeNumWuffel0", 1);
    const int before =
        LocalDB::GetCharacterPropLevel(CharacterType::Wuffel, 0, PropType::coinmagnet);
    SetBalances(600, 0);
    LocalDB::UpdateSymbolCount(SymbolType::W_wufe, 3);
    bool ok = false;
    global->BuyUpgrade(CharacterType::Wuffel, 0, PropType::coinmagnet, [&] { ok = true; }, {});
    EXPECT_TRUE(ok);
    EXPECT_EQ(Player().amountOfCoins(), 100);
    EXPECT_EQ(LocalDB::GetSymbolCount(SymbolType::W_wufe), 0);
    EXPECT_EQ(LocalDB::GetCharacterPropLevel(CharacterType::Wuffel, 0, PropType::coinmagnet),
              before + 1);
    EXPECT_EQ(TaskTotal(MissionType::UpgradePropCoin), 500);

    PlayerPrefsSelfSelf::SetInt("CharacterUpgradeNumWuffel0", 7);  // no price list there
    bool ran = false;
    global->BuyUpgrade(
        CharacterType::Wuffel, 0, PropType::coinmagnet, [&] { ran = true; }, [&] { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_TRUE(log.Contains("coinmagnet Upgrade data is NULL"));
}

TEST_F(ControllerTest, AnOwnedCardIsUpgradedFromTheRealPriceTable) {
    GlobalData* data = GlobalData::Instance();
    const std::vector<PriceInfo>* first = data->GetNewUpgradePriceInfo(0);
    ASSERT_NE(first, nullptr);
    ASSERT_FALSE(first->empty());
    ASSERT_EQ(first->front().priceType, PriceType::coins);
    const int price = first->front().priceNum;

    // Not owned and never levelled: there is nothing to upgrade.
    LocalDB::UpdateCharacterUnlockedState(CharacterType::Kittri, false);
    // The balance covers the price exactly, so the refusal is about ownership and not about funds.
    SetBalances(price, 0);
    bool ok = false;
    global->BuyUpgrade(CharacterType::Kittri, 0, PropType::supershoes, [&] { ok = true; }, {});
    EXPECT_FALSE(ok);
    EXPECT_EQ(Player().amountOfCoins(), price);

    // Owned, with no level stored yet: it counts as level 1 and pays the first row.
    LocalDB::UpdateCharacterUnlockedState(CharacterType::Kittri, true);
    ASSERT_FALSE(PlayerPrefsSelfSelf::HasKey("CharacterUpgradeNumKittri0"));
    const int before =
        LocalDB::GetCharacterPropLevel(CharacterType::Kittri, 0, PropType::supershoes);
    global->BuyUpgrade(CharacterType::Kittri, 0, PropType::supershoes, [&] { ok = true; }, {});
    EXPECT_TRUE(ok);
    EXPECT_EQ(Player().amountOfCoins(), 0);
    EXPECT_EQ(LocalDB::GetCharacterPropLevel(CharacterType::Kittri, 0, PropType::supershoes),
              before + 1);

    // A level the card panel raised picks that row of the table.
    const std::vector<PriceInfo>* second = data->GetNewUpgradePriceInfo(1);
    ASSERT_NE(second, nullptr);
    PlayerPrefsSelfSelf::SetInt("CharacterUpgradeNumKittri0", 2);
    // Level 2 reads row 1. The balance is set high so that coins do not decide the result, and the
    // expected charge is summed from the row itself, so the test does not depend on the exact
    // prices in the table.
    SetBalances(1'000'000, 1'000);
    ok = false;
    global->BuyUpgrade(CharacterType::Kittri, 0, PropType::supershoes, [&] { ok = true; }, {});
    EXPECT_TRUE(ok);
    int coinsTaken = 0;
    for (const PriceInfo& p : *second)
        if (p.priceType == PriceType::coins) coinsTaken += p.priceNum;
    EXPECT_EQ(Player().amountOfCoins(), 1'000'000 - coinsTaken);
}

}  // namespace
