// The menu stage in the assembled game: the runner's figure stands at its stage point and idles
// with its outfit's clips; Start sends it on its walk into the run, which begins when it stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "character/Runner.h"
#include "character/Running.h"
#include "character/menu/IdleLoop.h"
#include "character/menu/TopMenuAnimations.h"
#include "character/model/CharacterCustomization.h"
#include "character/model/CharacterModel.h"
#include "character/view/RunnerFigure.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "run/Game.h"
#include "run/RunHooks.h"
#include "ui/framework/UIScreenController.h"

namespace {

class MenuStageFigureTest : public hosttest::BootedGameTest {
protected:
    MenuStageFigureTest() : BootedGameTest("menu-stage-figure-") {}
    void SetUp() override {
        BootedGameTest::SetUp();
        TopMenuAnimations::OnStage.AddKeyed(
            this, [this](std::string_view what, std::string_view kind, int index) {
                std::string line(what);
                if (!kind.empty()) line.append(" ").append(kind);
                if (index >= 0) line.append("@").append(std::to_string(index));
                stage.push_back(std::move(line));
            });
        IdelLoopRandomAnimation::OnClipStarted.AddKeyed(
            this, [this](std::string_view c) { idles.emplace_back(c); });
    }
    void TearDown() override {
        TopMenuAnimations::OnStage.RemoveKey(this);
        IdelLoopRandomAnimation::OnClipStarted.RemoveKey(this);
        BootedGameTest::TearDown();
    }
    engine::Transform* Model() const {
        return runner->RunnerTransform().Find("CharacterModel");
    }
    std::vector<std::string> stage;
    std::vector<std::string> idles;
};

TEST_F(MenuStageFigureTest, TheFigureIdlesAtItsStagePointAndStartWalksItIntoTheRun) {
    overrides = {"clearTrack=true"};
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    TopMenuAnimations* top = TopMenuAnimations::Instance();
    ASSERT_NE(top, nullptr);
    ASSERT_TRUE(FramesUntil(3, [] { return TopMenuAnimations::FigureOnStage(); }));
    Frames(5);
    EXPECT_EQ(stage, (std::vector<std::string>{"point Idel@0",
                                               "point IdelLoopRandomAnimation@1"}));
    engine::Transform* model = Model();
    ASSERT_NE(model, nullptr);
    // At the stage point, behind the runner's own place.
    const engine::Vector3 at = model->localPosition();
    EXPECT_NEAR(at.x, top->standOffset.x, 1e-3f);
    EXPECT_NEAR(at.z, top->standOffset.z, 1e-3f);
    // It idles in turns: its breathing idle, then one of its outfit's idle clips, then breath.
    ASSERT_TRUE(FramesUntil(8, [this] { return idles.size() >= 3; }));
    const OutfitStageClips clips = TopMenuAnimations::ClipsOf(0, 0);
    EXPECT_EQ(idles[0], clips.breath);
    EXPECT_NE(std::find(clips.idles.begin(), clips.idles.end(), idles[1]), clips.idles.end())
        << idles[1];
    EXPECT_EQ(idles[2], clips.breath);
    engine::Animation* anim = runner->RunnerTransform()
                                  .gameObject()
                                  .GetComponent<RunnerFigure>()
                                  ->animation();
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(anim->IsPlaying(idles.back()));
    EXPECT_FALSE(RunHooks::menuAvatarWalking());  // standing is no walk into a run

    // Start: the lead cat plays its own start in place (it eats up), then walks (running
    // clip) onto the runner's place; the run waits for it.
    stage.clear();
    Game::Instance()->StartGame();
    Frames(2);
    EXPECT_TRUE(RunHooks::menuAvatarWalking());
    EXPECT_TRUE(anim->IsPlaying(TopMenuAnimations::StartOf(0).clip));
    EXPECT_NEAR(model->localPosition().z, top->standOffset.z, 1e-3f);
    EXPECT_TRUE(Game::Instance()->IsInTopMenu.Value());
    Game::Instance()->StartGame();  // a second tap during its start changes nothing
    ASSERT_TRUE(FramesUntil(4, [&] { return anim->IsPlaying(TopMenuAnimations::kWalkClip); }));
    EXPECT_TRUE(RunHooks::menuAvatarWalking());
    const float z0 = model->localPosition().z;
    Frames(3);
    EXPECT_GT(model->localPosition().z, z0);  // on its way forward
    Game::Instance()->StartGame();  // a second tap while it walks changes nothing
    ASSERT_TRUE(FramesUntil(3, [] { return Game::Instance()->CurrentState() == Running::Instance(); }));
    EXPECT_EQ(stage, (std::vector<std::string>{"point MoveAnimation@2", "point VariableMove@3",
                                               "point MoveTo@4", "intro-end"}));
    EXPECT_FALSE(RunHooks::menuAvatarWalking());
    // On the runner's own place, facing the run.
    EXPECT_NEAR(model->localPosition().x, 0, 1e-3f);
    EXPECT_NEAR(model->localPosition().z, 0, 1e-3f);
    EXPECT_NEAR(model->localPosition().y, 0, 1e-3f);
    EXPECT_NEAR(model->forward().z, 1, 1e-3f);
    // The run is on: the runner moves, the figure runs.
    const float rz = runner->RunnerTransform().position().z;
    Frames(30);
    EXPECT_GT(runner->RunnerTransform().position().z, rz + 10);
    EXPECT_TRUE(anim->IsPlaying(TopMenuAnimations::kWalkClip));
    EXPECT_EQ(Self::PlayerPrefsSelfSelf::GetInt("totalruntimes", 0), 1);  // one run, two taps
}

// A character and outfit chosen while the figure stands on the stage: the stage itself dresses
// the figure (the runner's view is held off here, so only the stage answers the choice): the
// chosen figure shown, its parts in the outfit's colours; the stage plays its idle loop on that
// figure's own animation, from the breathing idle, and the figure stays on its point.
TEST_F(MenuStageFigureTest, AnOutfitChosenOnTheStageDressesTheFigureTheStagePlaysOn) {
    overrides = {"clearTrack=true"};
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_TRUE(FramesUntil(3, [] { return TopMenuAnimations::FigureOnStage(); }));
    ASSERT_TRUE(FramesUntil(8, [this] { return idles.size() >= 2; }));
    auto* figure = runner->RunnerTransform().gameObject().GetComponent<RunnerFigure>();
    ASSERT_NE(figure, nullptr);
    CharacterModel* model = figure->model();
    ASSERT_NE(model, nullptr);
    PointsManager* player = TopMenuAnimations::Instance()->Player();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->TargetAnim(), nullptr);

    figure->SetEnabled(false);
    PlayerInfo& info = PlayerInfo::Instance();
    const auto kittri = static_cast<CharacterType>(2);
    LocalDB::UpdateCharacterUnlockedState(kittri, true);
    info.UnlockTheme(kittri, 3);
    info.currentCharacter(2);
    info.currentThemeIndex(3);
    idles.clear();
    Frames(2);
    EXPECT_EQ(model->currentModelName(), "Kittri");
    EXPECT_EQ(model->currentThemeIndex(), 3);
    engine::Transform* set = model->transform().Find("Kittri");
    ASSERT_NE(set, nullptr);
    EXPECT_TRUE(set->gameObject().activeSelf());
    auto* skins = set->gameObject().GetComponent<CustomizeControl>();
    ASSERT_NE(skins, nullptr);
    const engine::Color* torso = skins->SkinColourOf(3, "Body/Torso");
    ASSERT_NE(torso, nullptr);
    ASSERT_NE(model->currentRender.Get(), nullptr);
    EXPECT_NEAR(model->currentRender->sharedMaterial().color.r, torso->r, 1e-4f);
    EXPECT_NEAR(model->currentRender->sharedMaterial().color.g, torso->g, 1e-4f);
    EXPECT_NEAR(model->currentRender->sharedMaterial().color.b, torso->b, 1e-4f);
    // The stage plays on the figure shown, from its breathing idle.
    engine::Animation* anim = model->GetAnimation();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim, set->gameObject().GetComponent<engine::Animation>());
    EXPECT_EQ(player->TargetAnim()->anim.Get(), anim);
    ASSERT_FALSE(idles.empty());
    EXPECT_EQ(idles.front(), TopMenuAnimations::ClipsOf(2, 3).breath);
    EXPECT_TRUE(anim->IsPlaying(idles.back()));
    ASSERT_TRUE(FramesUntil(8, [this] { return idles.size() >= 2; }));
    EXPECT_TRUE(anim->IsPlaying(idles.back()));
    EXPECT_TRUE(TopMenuAnimations::FigureOnStage());
    engine::Transform* shown = Model();
    ASSERT_NE(shown, nullptr);
    EXPECT_NEAR(shown->localPosition().z, TopMenuAnimations::Instance()->standOffset.z, 1e-3f);
}

// Back on the main menu (a popup over it closed), the figure on the stage takes up its
// breathing idle at once, whatever idle it was in.
TEST_F(MenuStageFigureTest, TheMenuBackOnTopSendsTheFigureToItsBreathingIdle) {
    overrides = {"clearTrack=true"};
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_TRUE(FramesUntil(3, [] { return TopMenuAnimations::FigureOnStage(); }));
    const std::string breath = TopMenuAnimations::ClipsOf(0, 0).breath;
    // Into one of its random idles.
    ASSERT_TRUE(FramesUntil(8, [&] { return idles.size() >= 2 && idles.back() != breath; }));
    Frames(10);
    UIScreenController* c = UIScreenController::InstanceOrNull();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->PushPopup("SettingsPopup"));
    Frames(2);
    const size_t before = idles.size();
    ASSERT_EQ(idles.back(), idles[before - 1]);
    EXPECT_NE(idles.back(), breath);  // a popup over the menu changes nothing yet
    c->ClosePopup();
    Frames(2);
    ASSERT_GT(idles.size(), before);
    EXPECT_EQ(idles[before], breath);
    EXPECT_EQ(c->GetTopScreenName(), "FrontUI");
}

}  // namespace
