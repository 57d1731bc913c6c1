// The run-start panel's faces in the assembled game: which of its children show for a player
// without the stored subscription mark (the compact face), with it and the full offer due (both
// offers and the divider), and with it and only the free flight due (the main button's own face,
// whose tap starts the flight); a paid opening drops the mark.
#include <gtest/gtest.h>

#include <string>

#include "BootedGameFixture.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "powerups/pickups/HeadstartOffer.h"
#include "powerups/pickups/RunStartHeadstart.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "run/Game.h"

namespace {

constexpr const char* kWindow = "UIRoot/Screens/IngameUI/Panel/Slidein/Window";

bool ChildShown(const std::string& child) {
    engine::GameObject* go = engine::GameObject::Find(std::string(kWindow) + "/" + child);
    return go != nullptr && go->activeInHierarchy();
}

struct FaceCase {
    const char* name;
    bool mark;        // "PlayerBuySubscribeBillingId" is the subscription's before the run
    bool subscribed;  // the free flight is due
    bool seasoned;    // level 5 and a best of 30,000: the full offer
    // What shows.
    bool markAfter, btnGroup, divider, fly, freeBtn, coinBtn, fastGo, videoBtn, face, ring;
};

class RunStartPanelFacesTest : public hosttest::BootedGameTest,
                               public ::testing::WithParamInterface<FaceCase> {
protected:
    RunStartPanelFacesTest() : BootedGameTest("panel-faces-") {
        overrides = {"clearTrack=true", "menuSalePopups=false", "autoSubscribePopup=false"};
    }
    void SetUp() override {
        PlayerInfo::ReleaseInstanceForTests();
        BootedGameTest::SetUp();
    }
    void TearDown() override {
        LocalDB::subscribed = false;
        Self::PlayerPrefsSelfSelf::SetInt("PlayerBuySubscribeBillingId", 0);
        RunStartHeadstart::Instance().ResetForTests();
        BootedGameTest::TearDown();
        PlayerInfo::ReleaseInstanceForTests();
    }
    SlideinPowerupHelper* RunStartsFor(const FaceCase& c) {
        LocalDB::UpdateTutorialStep(30);
        LocalDB::UpdateCharacterExp(c.seasoned ? 1000000 : 0);
        PlayerInfo& p = PlayerInfo::Instance();
        p.highestScore(c.seasoned ? 40000 : 0);
        p.amountOfCoins(1200);
        layer->Answer("hasRewardAd", true);
        LocalDB::subscribed = c.subscribed;
        Self::PlayerPrefsSelfSelf::SetInt("PlayerBuySubscribeBillingId",
                                          c.mark ? RunStartHeadstart::kSubscriptionBillingId : 0);
        Game::Instance()->StartGame();
        SlideinPowerupHelper* offer = nullptr;
        FramesUntil(5, [&] {
            offer = SlideinPowerupHelper::Instance();
            return offer != nullptr && offer->IsOpen;
        });
        return offer;
    }
};

TEST_P(RunStartPanelFacesTest, TheChildrenOfEachFaceShowAsItsPlayerIsDue) {
    const FaceCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    SlideinPowerupHelper* offer = RunStartsFor(c);
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(offer->IsOpen);
    Frames(2);
    EXPECT_EQ(Self::PlayerPrefsSelfSelf::GetInt("PlayerBuySubscribeBillingId", 0),
              c.markAfter ? RunStartHeadstart::kSubscriptionBillingId : 0);
    EXPECT_EQ(ChildShown("BtnGroup"), c.btnGroup);
    EXPECT_EQ(ChildShown("Image"), c.divider);
    EXPECT_EQ(ChildShown("BtnGroup/Powerup1"), c.fly);
    EXPECT_EQ(ChildShown("BtnGroup/Powerup1/FreeBtn"), c.freeBtn);
    EXPECT_EQ(ChildShown("BtnGroup/Powerup1/CoinBtn"), c.coinBtn);
    EXPECT_EQ(ChildShown("BtnGroup/HalfBestScore"), c.fastGo);
    EXPECT_EQ(ChildShown("BtnGroup/HalfBestScore/VideoBtn"), c.videoBtn);
    // The main button's face: its button and image and its first two children.
    engine::GameObject* face = engine::GameObject::Find(std::string(kWindow) + "/PowerupBtn");
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->activeInHierarchy());
    EXPECT_EQ(face->GetComponent<engine::Button>()->enabled(), c.face);
    EXPECT_EQ(face->GetComponent<engine::Image>()->enabled(), c.face);
    EXPECT_EQ(ChildShown("PowerupBtn/Icon"), c.face);
    EXPECT_EQ(ChildShown("PowerupBtn/Caption"), c.face);
    EXPECT_EQ(ChildShown("PowerupBtn/TimeCount"), c.ring);
    // The panel's own image is off only under the main button's face.
    engine::GameObject* window = engine::GameObject::Find(kWindow);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetComponent<engine::Image>()->enabled(), !c.face);
    if (c.fastGo) {
        EXPECT_EQ(offer->scoreNum->text, c.seasoned ? "+20k" : "+0k");
    }

    // The face's tap starts the free flight; elsewhere the face takes no tap.
    const int coins = PlayerInfo::Instance().amountOfCoins();
    ASSERT_TRUE(FramesUntil(5, [] { return InState("Running"); }));
    Frames(30);  // slid in: a finger can reach it
    const bool tapped = engine::UiDriver::Click(std::string(kWindow) + "/PowerupBtn");
    Frames(2);
    EXPECT_EQ(InState("Flypack"), c.face) << "tapped: " << tapped;
    EXPECT_EQ(offer->IsOpen, !c.face);
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins) << "the face's flight is free";
}

// {name, mark, subscribed, seasoned,
//  markAfter, btnGroup, divider, fly, freeBtn, coinBtn, fastGo, videoBtn, face, ring}
INSTANTIATE_TEST_SUITE_P(
    Players, RunStartPanelFacesTest,
    ::testing::Values(
        // No mark, a paid offer: the compact face with both offers, no divider.
        FaceCase{"CompactPaid", false, false, true, false, true, false, true, false, true, true,
                 true, false, true},
        // The mark of a subscription that ended, a paid offer: dropped, the compact face.
        FaceCase{"EndedMarkDropped", true, false, true, false, true, false, true, false, true,
                 true, true, false, true},
        // The mark, subscribed, the full offer: both offers, the divider, the free flight.
        FaceCase{"FullFree", true, true, true, true, true, true, true, true, false, true, true,
                 false, true},
        // The mark, subscribed, a new player: the main button's face alone, with the ring.
        FaceCase{"MainButtonFace", true, true, false, true, false, false, false, false, false,
                 false, false, true, true},
        // No mark, subscribed, a new player: the compact face (the free flight and the dash),
        // without the ring.
        FaceCase{"CompactFreeNewPlayer", false, true, false, false, true, false, true, true,
                 false, true, true, false, false}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
