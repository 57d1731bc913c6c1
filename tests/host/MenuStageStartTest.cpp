// Each character sets off from the menu stage in its own way in the assembled game: Start
// breaks its idle loop, it plays its own start clip with its start sound (the lead cat eats up
// on the spot with its dish, the dog gets down on its marks a few steps on, the kitten takes a
// last look in her mirror), then walks onto the runner's place and the run begins.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "character/Runner.h"
#include "character/Running.h"
#include "character/menu/MenuPointKinds.h"
#include "character/menu/TopMenuAnimations.h"
#include "character/model/CharacterModel.h"
#include "core/AudioPlayer.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "run/Game.h"
#include "run/RunHooks.h"

namespace {

class MenuStageStartTest : public hosttest::BootedGameTest {
protected:
    MenuStageStartTest() : BootedGameTest("menu-stage-start-") {}
    void SetUp() override {
        BootedGameTest::SetUp();
        TopMenuAnimations::OnStage.AddKeyed(
            this, [this](std::string_view what, std::string_view kind, int index) {
                std::string line(what);
                if (!kind.empty()) line.append(" ").append(kind);
                if (index >= 0) line.append("@").append(std::to_string(index));
                stage.push_back(std::move(line));
            });
        AudioPlayer::OnSoundPlayed.AddKeyed(this,
                                            [this](std::string_view s) { sounds.emplace_back(s); });
    }
    void TearDown() override {
        TopMenuAnimations::OnStage.RemoveKey(this);
        AudioPlayer::OnSoundPlayed.RemoveKey(this);
        BootedGameTest::TearDown();
        PlayerInfo::ReleaseInstanceForTests();  // the characters chosen here stay here
    }
    engine::Transform* Model() const {
        return runner->RunnerTransform().Find("CharacterModel");
    }
    bool Shown(std::string_view prop) const {
        engine::Transform* t = character::FindProp(Model(), prop);
        return t != nullptr && t->gameObject().activeInHierarchy();
    }
    std::vector<std::string> stage;
    std::vector<std::string> sounds;
};

struct StartCase {
    int character;
    const char* clip;   // its start clip
    const char* sound;  // its start sound
    const char* prop;   // the prop it shows in its start ("" none)
    bool stepsAhead;    // it moves forward while the clip plays
};

const StartCase kStarts[] = {
    {0, "intro_eat", "sfx_IntroT_StartRun", "Tabbo_Dish", false},
    {1, "Show_Idle1", "sfx_IntroW_StartRun", "", true},
    {2, "Kittri_Intro_run", "sfx_IntroK_StartRun", "KittriMirrorRight", false},
};
const char* const kStartSounds[] = {"sfx_IntroT_StartRun", "sfx_IntroW_StartRun",
                                    "sfx_IntroK_StartRun"};

TEST_F(MenuStageStartTest, EachCharacterPlaysItsOwnStartAndSoundThenWalksIntoTheRun) {
    for (const StartCase& c : kStarts) {
        SCOPED_TRACE(c.clip);
        PlayerInfo::ReleaseInstanceForTests();
        overrides = {"clearTrack=true"};
        ASSERT_NO_FATAL_FAILURE(BootToMenu());
        LocalDB::UpdateCharacterUnlockedState(static_cast<CharacterType>(c.character), true);
        PlayerInfo::Instance().currentCharacter(c.character);
        PlayerInfo::Instance().currentThemeIndex(0);
        ASSERT_TRUE(FramesUntil(3, [] { return TopMenuAnimations::FigureOnStage(); }));
        Frames(10);
        TopMenuAnimations* top = TopMenuAnimations::Instance();
        ASSERT_NE(top, nullptr);
        auto* model = Model()->gameObject().GetComponent<CharacterModel>();
        ASSERT_NE(model, nullptr);
        ASSERT_EQ(model->currentModelName(), CharacterModel::ModelNameOf(c.character));
        engine::Animation* anim = model->GetAnimation();
        ASSERT_NE(anim, nullptr);
        ASSERT_NE(anim->GetState(c.clip), nullptr) << "the figure has its start clip";
        const float clipLength = anim->GetState(c.clip)->length();

        stage.clear();
        sounds.clear();
        Game::Instance()->StartGame();
        Frames(2);
        // Its own start, with its sound (once, and no other character's).
        EXPECT_TRUE(anim->IsPlaying(c.clip));
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), c.sound), 1);
        for (const char* other : kStartSounds) {
            if (std::string_view(other) == c.sound) continue;
            EXPECT_EQ(std::count(sounds.begin(), sounds.end(), other), 0) << other;
        }
        if (*c.prop != '\0') {
            EXPECT_TRUE(Shown(c.prop)) << c.prop;
        }
        EXPECT_TRUE(RunHooks::menuAvatarWalking());
        EXPECT_TRUE(Game::Instance()->IsInTopMenu.Value());  // the run waits for it
        const float z0 = Model()->localPosition().z;
        Frames(static_cast<int>(clipLength * 60 / 2));
        EXPECT_TRUE(anim->IsPlaying(c.clip));
        if (c.stepsAhead) {
            EXPECT_GT(Model()->localPosition().z, z0 + 0.3f);
        } else {
            EXPECT_NEAR(Model()->localPosition().z, z0, 1e-3f);
        }
        // Then the walk, and the run.
        ASSERT_TRUE(FramesUntil(clipLength, [&] {
            return anim->IsPlaying(TopMenuAnimations::kWalkClip);
        }));
        if (*c.prop != '\0') {
            EXPECT_FALSE(Shown(c.prop)) << c.prop << " put away for the run";
        }
        ASSERT_TRUE(FramesUntil(3, [] {
            return Game::Instance()->CurrentState() == Running::Instance();
        }));
        EXPECT_EQ(stage, (std::vector<std::string>{"point MoveAnimation@2", "point VariableMove@3",
                                                   "point MoveTo@4", "intro-end"}));
        EXPECT_NEAR(Model()->localPosition().z, 0, 1e-3f);
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), c.sound), 1);
        game->Quit();
        game.reset();
    }
}

// Each character has a path of its own on the stage, and its start point names its clip.
TEST_F(MenuStageStartTest, EveryCharacterHasItsOwnPathWithItsStartPoint) {
    PlayerInfo::ReleaseInstanceForTests();
    overrides = {"clearTrack=true"};
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    TopMenuAnimations* top = TopMenuAnimations::Instance();
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->PlayersList.size(), static_cast<size_t>(TopMenuAnimations::kCharacters));
    for (const StartCase& c : kStarts) {
        SCOPED_TRACE(c.clip);
        PointList* path = top->PlayersList[static_cast<size_t>(c.character)].Get();
        ASSERT_NE(path, nullptr);
        for (const StartCase& other : kStarts) {
            if (other.character == c.character) continue;
            EXPECT_NE(path, top->PlayersList[static_cast<size_t>(other.character)].Get());
        }
        ASSERT_EQ(path->Count(), 5);
        auto* start = dynamic_cast<MoveAnimation*>(path->Item(2));
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(start->clip, c.clip);
        EXPECT_EQ(start->group, -1);  // a break point: where Start sends the figure
        EXPECT_EQ(TopMenuAnimations::StartOf(c.character).clip, c.clip);
    }
}

}  // namespace
