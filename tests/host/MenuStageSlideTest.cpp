// The menu stage in the assembled game: the start-city arrows slide the stage to another city
// (tinted while locked), a level that opens a city celebrates it once, and after a run the
// figure walks back from the runner's place onto its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "character/Running.h"
#include "character/menu/TopMenuAnimations.h"
#include "engine/GameObject.h"
#include "engine/Shader.h"
#include "engine/ui/UiSystem.h"
#include "character/Character.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerLevelCurve.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "run/Game.h"
#include "run/stage/InitAssets.h"
#include "run/stage/StartScenesCtl.h"
#include "engine/World.h"
#include "ui/menu/MainScreen.h"

namespace {

class MenuStageSlideTest : public hosttest::BootedGameTest {
protected:
    MenuStageSlideTest() : BootedGameTest("menu-stage-slide-") {}
    void SetUp() override {
        BootedGameTest::SetUp();
        StartScenesCtl::OnStage.AddKeyed(this, [this](std::string_view what, int city) {
            events.push_back(std::string(what) + " " + std::to_string(city));
        });
    }
    void TearDown() override {
        StartScenesCtl::OnStage.RemoveKey(this);
        BootedGameTest::TearDown();
    }
    // A player past the tutorial, so the menu shows the arrows.
    static void PastTutorial() {
        PlayerInfo::Instance().tutorialCompleted(true);
        if (LocalDB::GetTutorialStep() < 20) LocalDB::UpdateTutorialStep(20);
    }
    static void RaiseLevelTo(int level) {
        while (PlayerLevelCurve::GetPlayerCurLevel() < level) LocalDB::UpdateCharacterExp(50);
    }
    float Tint() const { return engine::Shader::GetGlobalFloat("GlobalcolorType", -1); }
    engine::Transform* Model() const { return runner->RunnerTransform().Find("CharacterModel"); }
    std::vector<std::string> events;
};

TEST_F(MenuStageSlideTest, TheArrowsSlideTheStageToTheNextCityTintedWhileItIsLocked) {
    PlayerInfo::ReleaseInstanceForTests();
    overrides = {"clearTrack=true"};
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    PastTutorial();
    StartScenesCtl* s = StartScenesCtl::Instance();
    ASSERT_NE(s, nullptr);
    ASSERT_LT(PlayerLevelCurve::GetPlayerCurLevel(), 5);  // the west is still locked
    MainScreen::instance()->freshChangeSceneBtn();
    engine::Transform* root = s->StageRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_FLOAT_EQ(root->localPosition().z, 0);
    ASSERT_NO_FATAL_FAILURE(PlayLines("on screen FrontUI tap next\n", 5));
    EXPECT_EQ(s->StartScene(), 2);
    EXPECT_EQ(Self::PlayerPrefsSelfSelf::GetInt("StartScene", -1), 2);
    // It slides over frames, never past its place, and ends there.
    float lastZ = 0;
    bool between = false;
    ASSERT_TRUE(FramesUntil(3, [&] {
        const float z = root->localPosition().z;
        EXPECT_LE(z, lastZ + 1e-3f);
        EXPECT_GE(z, -540 - 1e-3f);
        if (z < -1 && z > -539) between = true;
        lastZ = z;
        return !s->Sliding();
    }));
    EXPECT_TRUE(between);
    EXPECT_FLOAT_EQ(root->localPosition().z, -540);
    EXPECT_FLOAT_EQ(Tint(), 0);  // a locked city stays tinted
    EXPECT_EQ(events, (std::vector<std::string>{"slide 2", "slide-end 2"}));
    // Back to the main city: its colours return.
    events.clear();
    ASSERT_NO_FATAL_FAILURE(PlayLines("on screen FrontUI tap last\n", 5));
    ASSERT_TRUE(FramesUntil(3, [&] { return !s->Sliding(); }));
    EXPECT_FLOAT_EQ(root->localPosition().z, 0);
    EXPECT_FLOAT_EQ(Tint(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"slide 0", "slide-end 0"}));
}

TEST_F(MenuStageSlideTest, ANewlyOpenedCityIsCelebratedOnceAndAnOpenCitysFigureWalksBack) {
    PlayerInfo::ReleaseInstanceForTests();
    overrides = {"clearTrack=true"};
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    PastTutorial();
    RaiseLevelTo(5);
    StartScenesCtl* s = StartScenesCtl::Instance();
    ASSERT_NE(s, nullptr);
    MainScreen::instance()->freshChangeSceneBtn();  // the menu's refresh finds the west open
    EXPECT_EQ(s->StartScene(), 2);
    EXPECT_EQ(Self::PlayerPrefsSelfSelf::GetInt("UnlockWestInfo", 0), 1);
    EXPECT_FLOAT_EQ(s->StageRoot()->localPosition().z, -540);  // it jumps there
    EXPECT_FLOAT_EQ(Tint(), 0);                                 // greyed first
    float peak = 0;
    ASSERT_TRUE(FramesUntil(4, [&] {
        peak = std::max(peak, s->westLightMaterial.GetFloat("_Metallight"));
        return !s->Celebrating();
    }));
    EXPECT_GT(peak, 2.5f);  // the west's light swelled towards its peak of 3
    EXPECT_FLOAT_EQ(s->westLightMaterial.GetFloat("_Metallight"), 1);  // and settled
    EXPECT_FLOAT_EQ(s->veniceLightMaterial.GetFloat("_Metallight"), 1);
    EXPECT_FLOAT_EQ(Tint(), 1);
    // The figure cheers, then the popup names the city opened; it is closed.
    EXPECT_EQ(events, (std::vector<std::string>{"unlock-city 2", "unlock-popup 2"}));
    ASSERT_NO_FATAL_FAILURE(PlayLines("on screen UnlockNewScreenPopup tap CloseBtn\n", 3));
    // Once only: the next refresh shows the arrows instead.
    events.clear();
    MainScreen::instance()->freshChangeSceneBtn();
    Frames(5);
    EXPECT_TRUE(events.empty());
    // Back to the main city (open): the figure, put a step ahead, walks back onto its place.
    ASSERT_NO_FATAL_FAILURE(PlayLines("after 0.5 tap last\n", 5));
    engine::Transform* model = Model();
    ASSERT_NE(model, nullptr);
    EXPECT_NEAR(model->localPosition().z, StartScenesCtl::FigureRestZ() + 20, 1e-3f);
    ASSERT_TRUE(FramesUntil(3, [&] { return !s->Sliding(); }));
    EXPECT_NEAR(model->localPosition().z, StartScenesCtl::FigureRestZ(), 1e-3f);
    EXPECT_FLOAT_EQ(Tint(), 1);
}

TEST_F(MenuStageSlideTest, AfterARunTheFigureWalksBackFromTheRunnersPlaceToItsOwn) {
    PlayerInfo::ReleaseInstanceForTests();
    overrides = {"clearTrack=true"};
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_TRUE(FramesUntil(3, [] { return TopMenuAnimations::FigureOnStage(); }));
    Game::Instance()->StartGame();
    ASSERT_TRUE(
        FramesUntil(8, [] { return Game::Instance()->CurrentState() == Running::Instance(); }));
    Frames(30);
    events.clear();
    runner->events.OnCriticalHit.Invoke(CriticalHitType::Train);
    ASSERT_TRUE(FramesUntil(10, [] {
        UIScreenController* c = UIScreenController::InstanceOrNull();
        return c != nullptr && c->GetCurrentPopupName() == "SaveMePopup";
    }));
    Frames(70);  // the first second of the offer ignores a cancel
    ASSERT_TRUE(engine::UiDriver::Click("UIRoot/Popups/SaveMePopup/Window/CancelBtn"));
    ASSERT_TRUE(FramesUntil(20, [&] { return !events.empty(); })) << "no walk back";
    EXPECT_EQ(events.front(), "walk-back 0");
    engine::Transform* model = Model();
    ASSERT_NE(model, nullptr);
    // It leaves the runner's place and keeps going back until it stands on its own.
    std::vector<float> zs;
    ASSERT_TRUE(FramesUntil(2, [&] {
        zs.push_back(model->localPosition().z);
        return !StartScenesCtl::Instance()->WalkingBack();
    }));
    ASSERT_GE(zs.size(), 3u);
    EXPECT_GT(zs.front(), StartScenesCtl::FigureRestZ() + 5);  // it starts near the runner's place
    for (size_t i = 1; i < zs.size(); ++i) EXPECT_LE(zs[i], zs[i - 1] + 1e-3f) << i;
    EXPECT_NEAR(model->localPosition().z, StartScenesCtl::FigureRestZ(), 1e-3f);
    EXPECT_EQ(events.back(), "walk-back-end 0");
    // The menu is under the start city's sky again.
    InitAssets* shading = engine::FindObjectOfType<InitAssets>(true);
    ASSERT_NE(shading, nullptr);
    EXPECT_EQ(shading->CurrentLook(), InitAssets::Look::Main);
    EXPECT_EQ(engine::Shader::GetGlobalColor("_SkyGradientTopColor"),
              shading->MainCity.fogGradientTop);
}

}  // namespace
