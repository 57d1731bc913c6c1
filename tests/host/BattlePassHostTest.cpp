// The battle-pass season in the booted game against the loopback back end: the menu's button
// opens the season popup, a run raises the level shown, a free reward is claimed once, and the
// medal pass bought for gems unlocks the medal claims.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "online/AsyncImageDownload.h"
#include "online/TestBackend.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "screens/battlepass/BattlePassPopUp.h"
#include "ui/framework/UIScreenController.h"
#include "ui/menu/MainScreen.h"

namespace hosttest {
namespace {

constexpr int64_t kServerTime = 1'767'787'200;  // Wednesday 2026-01-07 12:00 UTC

class BattlePassHostTest : public BootedGameTest {
protected:
    BattlePassHostTest() : BootedGameTest("battlepass-host") {}
    void SetUp() override {
        BootedGameTest::SetUp();
        PlayerInfo::ReleaseInstanceForTests();
        backend.SetServerTime(kServerTime);
        backend.SetBattlePassSeason(
            onlinetest::TestBackend::SampleSeason("7", kServerTime + 3 * 86400));
        overrides = {"backendUrlA=" + backend.BaseA(), "backendUrlB=" + backend.BaseB(),
                     "backendServiceUrl=" + backend.BaseC(), "clearTrack=true",
                     "menuSalePopups=false"};
        BattlePassPopUp::OnShown.AddKeyed(this,
                                          [this](const BattlePassPopUp::Shown& s) { shown.push_back(s); });
        BattlePassPopUp::OnClaim.AddKeyed(
            this, [this](const std::string& side, int level, const std::string& result) {
                claims.push_back(side + " " + std::to_string(level) + " " + result);
            });
        BuyMedalPopUp::OnBuy.AddKeyed(this, [this](const std::string& r) { buys.push_back(r); });
    }
    void TearDown() override {
        BattlePassPopUp::OnShown.RemoveKey(this);
        BattlePassPopUp::OnClaim.RemoveKey(this);
        BuyMedalPopUp::OnBuy.RemoveKey(this);
        BootedGameTest::TearDown();
    }
    // The menu with the season and the server time arrived, past the tutorial that hides the
    // menu's side buttons.
    void BootWithSeason() {
        BootToMenu();
        LocalDB::UpdateTutorialStep(30);
        ASSERT_NE(MainScreen::instance(), nullptr);
        // The menu shows its side buttons from its next showing on; this one shows them now.
        engine::Transform* side = MainScreen::instance()->transform().Find("Mid/GroundR");
        ASSERT_NE(side, nullptr);
        side->gameObject().SetActive(true);
        ASSERT_TRUE(FramesUntil(20, [] {
            return LocalDB::getAppStartServiceTime && !LocalDB::BattlePassData.empty();
        }));
        Frames(2);
    }
    static int Gems() { return PlayerInfo::Instance().amountOfKeys(); }

    onlinetest::TestBackend backend{"plinth", "0"};
    std::vector<BattlePassPopUp::Shown> shown;
    std::vector<std::string> claims;
    std::vector<std::string> buys;
};

TEST_F(BattlePassHostTest, ARunRaisesTheLevelAFreeRewardIsClaimedOnceAndTheMedalPassUnlocksMedals) {
    BootWithSeason();
    // Before any run: level 0, 100 m to the first level.
    PlayLines("tap BattlePassBtn\non screen BattlePassPopUp none\nafter 1 none\n", 10);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().level, 0);
    EXPECT_EQ(shown.back().toNext, 100);
    EXPECT_EQ(shown.back().season, "7");
    PlayLines("tap UIRoot/Popups/BattlePassPopUp/Window/CloseBtn\non screen FrontUI none\n", 10);

    // A run of more than 500 m.
    PlayLines(
        "after 1 tap UIRoot/Screens/FrontUI/GoBtn\n"
        "on state Running none\n"
        "after 45 hit fatal Train\n"
        "on state Die none\n"
        "on screen SaveMePopup none\n"
        "after 2 tap CancelBtn\n"
        "on screen GameoverUI none\n"
        "after 5 tap UIRoot/Screens/GameoverUI/Panel/ClaimBtn\n"
        "on screen FrontUI none\n"
        "after 2 none\n",
        120);
    // Back from the day's first run the menu opens the sign-in popup by itself: closed here.
    if (UIScreenController::Instance()->GetCurrentPopupName() == "DailyRewardsPopup")
        PlayLines("tap UIRoot/Popups/DailyRewardsPopup/Window/CloseBtn\nafter 1 none\n", 10);
    const int meters = PlayerInfo::Instance().BattlePassMeter();
    ASSERT_GE(meters, 500);
    ASSERT_LT(meters, 1000);
    shown.clear();
    PlayLines("tap BattlePassBtn\non screen BattlePassPopUp none\nafter 1 none\n", 10);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().level, 3) << "levels at 100, 300 and 500 m are reached";
    EXPECT_EQ(shown.back().toNext, 1000 - meters);

    // The free reward of the level reached (60 gems) once; the display only shows what was credited.
    const int before = Gems();
    PlayLines("tap FreeClaim3\nafter 1 tap ClaimBtn\nafter 1 none\n", 10);
    EXPECT_EQ(Gems(), before + 60);
    EXPECT_EQ(Self::PlayerPrefsSelfSelf::GetInt("GetBattlePassNormal3", 0), 1);
    // Claimed: its button is gone, and a claim of the same level pays nothing.
    EXPECT_EQ(engine::GameObject::Find("FreeClaim3"), nullptr);
    // The medal side is locked without the pass: its lock shows in place of the button.
    EXPECT_EQ(engine::GameObject::Find("MedalClaim3"), nullptr);
    ASSERT_FALSE(claims.empty());
    EXPECT_EQ(claims.back(), "free 3 claimed");

    // The medal pass for 60 gems; the purchase popup closes itself.
    PlayLines(
        "tap UIRoot/Popups/BattlePassPopUp/Window/BuyBtn\n"
        "on screen BuyMedalPopUp none\n"
        "after 1 tap UIRoot/Popups/BuyMedalPopUp/Window/BuyBtn\n"
        "on screen BattlePassPopUp none\n"
        "after 1 none\n",
        10);
    ASSERT_EQ(buys, std::vector<std::string>{"bought"});
    EXPECT_EQ(Gems(), before);
    EXPECT_TRUE(battlepass::IsMedalPlayer());
    // Now the medal reward of level 3 (800 coins) is claimable; the level not reached stays
    // locked.
    EXPECT_EQ(engine::GameObject::Find("MedalClaim4"), nullptr);
    const int coins = PlayerInfo::Instance().amountOfCoins();
    PlayLines("tap MedalClaim3\nafter 1 tap ClaimBtn\nafter 1 none\n", 10);
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins + 800);
    EXPECT_EQ(claims.back(), "medal 3 claimed");
}

TEST_F(BattlePassHostTest, AnEndedSeasonIsResetOnceAndAskedForOnceNotEveryFrame) {
    // The season has already ended at the server time.
    backend.SetBattlePassSeason(onlinetest::TestBackend::SampleSeason("7", kServerTime - 60));
    // Without a network the menu's medal strip stays hidden and leaves the ended season to the
    // popup: the popup's resets and requests are the ones counted.
    layer->Answer("isNetworkConnected", false);
    BootWithSeason();
    const auto asked = [&] {
        int n = 0;
        for (const std::string& p : backend.Paths())
            n += p == "/api/battlepass/getinfo";
        return n;
    };
    const int before = asked();
    const int resets = BattlePassPopUp::resetsForTests;
    PlayLines("tap BattlePassBtn\non screen BattlePassPopUp none\nafter 3 none\n", 10);
    // The new season's reset asks for it; the ended season's reset follows while that request
    // is on its way, so it asks for nothing more.
    EXPECT_EQ(BattlePassPopUp::resetsForTests - resets, 2);
    EXPECT_EQ(asked() - before, 1);
    Frames(120);
    EXPECT_EQ(BattlePassPopUp::resetsForTests - resets, 2) << "no reset on every frame";
    EXPECT_EQ(asked() - before, 1) << "no request while the ended season stays shown";
}

struct PictureCase {
    const char* name;
    bool served;  // the back end has the picture; it is shown in place of the trophy
};

class SeasonPictureTest : public BattlePassHostTest,
                          public ::testing::WithParamInterface<PictureCase> {
protected:
    // No offer popup of a later start covers the menu's buttons.
    void SetUp() override {
        BattlePassHostTest::SetUp();
        overrides.push_back("autoSubscribePopup=false");
    }
};

TEST_P(SeasonPictureTest, IsDownloadedOnceAndShownAndAFailureKeepsTheTrophy) {
    const PictureCase c = GetParam();
    {
        const std::string file = std::string("season-") + c.name + ".png";
        if (c.served) backend.AddPicture(file, onlinetest::TestBackend::SolidPng(64, 48, 200, 40, 40));
        auto season = onlinetest::TestBackend::SampleSeason("7", kServerTime + 3 * 86400);
        season["pic"] = backend.PictureUrl(file);
        backend.SetBattlePassSeason(season);
        std::vector<std::string> pictures;
        BattlePassPopUp::OnSeasonPicture.AddKeyed(
            this, [&](const std::string& url, const std::string& sprite) {
                pictures.push_back(url + " " + (sprite.empty() ? "failed" : "shown"));
            });
        BootWithSeason();
        UIScreenController::Instance()->CloseAllPopups();
        Frames(2);
        PlayLines("tap BattlePassBtn\non screen BattlePassPopUp none\nafter 1 none\n", 10);
        ASSERT_NE(BattlePassPopUp::instance(), nullptr);
        ASSERT_TRUE(FramesUntil(60, [&] { return !pictures.empty(); }));
        const std::string url = backend.PictureUrl(file);
        EXPECT_EQ(pictures, std::vector<std::string>{url + (c.served ? " shown" : " failed")});
        const std::string after = BattlePassPopUp::instance()->seasonImg->sprite;
        if (c.served) {
            EXPECT_EQ(after, "avatar/" + AsyncImageDownload::SaveName(url));
        } else {
            EXPECT_EQ(after, "RecordTrophy") << "a failed download keeps the picture";
        }
        // Shown again: a shown picture is not asked for again.
        PlayLines("tap UIRoot/Popups/BattlePassPopUp/Window/CloseBtn\non screen FrontUI none\n"
                  "after 1 tap BattlePassBtn\non screen BattlePassPopUp none\nafter 3 none\n",
                  10);
        int asked = 0;
        for (const std::string& p : backend.Paths()) asked += p == "/pictures/" + file;
        EXPECT_EQ(asked, c.served ? 1 : 2) << "a failure is asked for again at the next showing";
        EXPECT_EQ(BattlePassPopUp::instance()->seasonImg->sprite, after);
        BattlePassPopUp::OnSeasonPicture.RemoveKey(this);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SeasonPictureTest,
                         ::testing::Values(PictureCase{"served", true},
                                           PictureCase{"missing", false}),
                         [](const ::testing::TestParamInfo<PictureCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace hosttest
