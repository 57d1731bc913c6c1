// Remote configuration: the built-in defaults, the update step against scripted bridge answers
// (well-formed, empty and malformed), and the field reader.
#include <gtest/gtest.h>

#include <map>

#include "EconomyFixture.h"

namespace {

using econtest::EconomyTest;
using R = RemoteConfigVideoAndBilling;

class RemoteConfigTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        layer->Respond("getRemoteConfigString", [this](const native::NativeArgs& args) {
            std::string key;
            if (!args.empty())
                if (const auto* t = std::get_if<std::optional<std::string>>(&args[0]); t && *t)
                    key = **t;
            auto it = remote.find(key);
            return native::NativeResult::Ok(
                native::Text(it == remote.end() ? std::string() : it->second));
        });
    }
    void Update() { global->UpdateRemoteConfig(); }
    std::map<std::string, std::string> remote;
};

TEST_F(RemoteConfigTest, TheDefaultsReadFieldByField) {
    EXPECT_EQ(XGlobal::Get_ShowRemoteConfig_byindex(R::Video_FreeCoin_Enable, 0), 0);
    EXPECT_EQ(XGlobal::Get_ShowRemoteConfig_byindex(R::Video_FreeCoin_Enable, 1), 5);
    EXPECT_EQ(XGlobal::Get_ShowRemoteConfig_byindex(R::Video_FreeCoin_Enable, 2), 30);
    EXPECT_EQ(XGlobal::Get_ShowRemoteConfig_byindex(R::Video_FreeCoin_Enable, 3), 0);
    EXPECT_EQ(XGlobal::Get_ShowRemoteConfig_byindex(R::ADSint_lockscreen, 2), 0);  // "1,30"
    EXPECT_EQ(XGlobal::Get_ShowRemoteConfig_byindex(R::Video_GameOver_Lottery_Enable, 0), -1);
    XGlobal::video_freecard_config = "3,9,27";
    EXPECT_EQ(XGlobal::Get_ShowRemoteConfig_byindex(R::RemoveAd_Ask_Show, 0), 3);
    EXPECT_EQ(XGlobal::Get_ShowRemoteConfig_byindex(R::None, 2), 27);
}

struct AnswerCase {
    const char* name;
    const char* answer;  // for "Video_SaveMe_Enable" (default "0,2,0")
    int on, perDay, interval;
};

class SaveMeAnswers : public RemoteConfigTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(SaveMeAnswers, AnAnswerOfTheWrongFormKeepsTheDefault) {
    remote["Video_SaveMe_Enable"] = GetParam().answer;
    Update();
    EXPECT_EQ(XGlobal::Get_ShowRemoteConfig_byindex(R::Video_SaveMe_Enable, 0), GetParam().on);
    EXPECT_EQ(XGlobal::Get_ShowRemoteConfig_byindex(R::Video_SaveMe_Enable, 1), GetParam().perDay);
    EXPECT_EQ(XGlobal::Get_ShowRemoteConfig_byindex(R::Video_SaveMe_Enable, 2),
              GetParam().interval);
}

INSTANTIATE_TEST_SUITE_P(Answers, SaveMeAnswers,
                         ::testing::Values(AnswerCase{"WellFormed", "-1,3,7", -1, 3, 7},
                                           AnswerCase{"Missing", "", 0, 2, 0},
                                           AnswerCase{"NotNumbers", "abc", 0, 2, 0},
                                           AnswerCase{"OneFieldNotANumber", "1,x,3", 0, 2, 0},
                                           AnswerCase{"NoComma", "5", 0, 2, 0},
                                           AnswerCase{"EmptyField", "1,,3", 0, 2, 0},
                                           AnswerCase{"TwoFields", "0,4", 0, 4, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(RemoteConfigTest, AMalformedAnswerIsLogged) {
    remote["Video_FreeGem_Enable"] = "on,5";
    Update();
    EXPECT_EQ(XGlobal::video_freegem_config, "0,5,30");
    EXPECT_TRUE(log.Contains("\"Video_FreeGem_Enable\" is malformed"));
}

TEST_F(RemoteConfigTest, ValuesKeptWhenEmptyKeepTheirLastGoodValue) {
    remote["Track_AB_Enable"] = "B";
    remote["CloseShopSale_Enable"] = "1,2,3";
    Update();
    EXPECT_EQ(XGlobal::Track_config, "B");
    EXPECT_EQ(XGlobal::CloseShopSale_Enable_config, "1,2,3");
    remote.clear();
    remote["CloseShopSale_Enable"] = "1;2;3";
    Update();
    EXPECT_EQ(XGlobal::Track_config, "B");
    EXPECT_EQ(XGlobal::CloseShopSale_Enable_config, "1,2,3");
}

TEST_F(RemoteConfigTest, AnEmptyTrackAnswerKeepsItsLetter) {
    Update();
    EXPECT_EQ(XGlobal::Track_config, "Z");
    EXPECT_EQ(XGlobal::Track_subscene_config, "A");
}

TEST_F(RemoteConfigTest, IntegersAreReadAsTextWithTheirDefaultsForMissingOrBadAnswers) {
    Update();  // nothing answered: no switch changes
    EXPECT_EQ(XGlobal::adTagConfig, 1);
    EXPECT_EQ(XGlobal::ADStart_config, 1);
    EXPECT_EQ(XGlobal::CloseShop_B2V_Enable_config, 6);
    EXPECT_EQ(XGlobal::BubbleVideo_baseKeyNum_Config, 2);
    remote["ad_tag_config"] = "0";
    remote["CloseShop_B2V_Enable"] = "x";
    remote["BubbleVideo_GemNum"] = "7";
    Update();
    EXPECT_EQ(XGlobal::adTagConfig, 0);
    EXPECT_EQ(XGlobal::CloseShop_B2V_Enable_config, 6);
    EXPECT_EQ(XGlobal::BubbleVideo_baseKeyNum_Config, 7);
}

TEST_F(RemoteConfigTest, TheBubbleVideoReadsItsThreeFields) {
    remote["BubbleVideo_Enable"] = "1,4,8";
    Update();
    EXPECT_FALSE(XGlobal::IsUseBubbleVideo);
    EXPECT_EQ(XGlobal::BubbleVideo_timesofday_Config, 4);
    EXPECT_EQ(XGlobal::BubbleVideo_interval_Config, 8);

    XGlobal::ResetRemoteConfigDefaults();
    remote["BubbleVideo_Enable"] = "1,4";  // two fields change nothing
    Update();
    EXPECT_TRUE(XGlobal::IsUseBubbleVideo);
    EXPECT_EQ(XGlobal::BubbleVideo_timesofday_Config, 5);

    remote["BubbleVideo_Enable"] = "1,x,8";  // malformed: the default stays on
    Update();
    EXPECT_TRUE(XGlobal::IsUseBubbleVideo);
    EXPECT_EQ(XGlobal::BubbleVideo_interval_Config, 6);
}

TEST_F(RemoteConfigTest, TheLockScreenValueSetsTheBackHomeInterstitial) {
    remote["Show_inter_lock_sceen_config"] = "0,45";
    Update();
    EXPECT_EQ(XGlobal::XReadOnly::HOME_AD_MIN_PAUSE_TIME, 45000);
    EXPECT_FALSE(SorvoSdk::Instance().BACK_HOME_AD_ENABLE);
    EXPECT_EQ(SorvoSdk::Instance().homeAdMinPauseMillisecond, 45000);

    remote["Show_inter_lock_sceen_config"] = "1,20";
    Update();
    EXPECT_TRUE(SorvoSdk::Instance().BACK_HOME_AD_ENABLE);
    LocalDB::subscribed = true;
    Update();
    EXPECT_FALSE(SorvoSdk::Instance().BACK_HOME_AD_ENABLE);
}

TEST_F(RemoteConfigTest, PurchasesInChinaFollowTheExtraData) {
    LocalDB::countryCode = "CN";
    layer->Answer("getExtraData", native::Text(R"({"no_Apppurchase_China": false})"));
    Update();
    EXPECT_FALSE(XGlobal::purchaseEnabled);
    layer->Answer("getExtraData", native::Text(R"({"no_Apppurchase_China": "no"})"));
    Update();
    EXPECT_FALSE(XGlobal::purchaseEnabled);  // not a boolean: unchanged
    layer->Answer("getExtraData", native::Text("not json"));
    Update();
    EXPECT_TRUE(XGlobal::purchaseEnabled);
    LocalDB::countryCode = "DE";
    layer->Answer("getExtraData", native::Text(R"({"no_Apppurchase_China": false})"));
    Update();
    EXPECT_TRUE(XGlobal::purchaseEnabled);
}

}  // namespace
