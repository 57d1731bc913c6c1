// The runner's figure in the assembled game: the model made of parts under the runner shows the
// player's current character, idles on the menu, and in a run (through the animation driver)
// runs and answers a roll, a jump and a fatal hit with their clips; each character has a figure
// of its own.
#include <gtest/gtest.h>

#include <string>

#include "BootedGameFixture.h"
#include "character/Runner.h"
#include "character/model/CharacterModel.h"
#include "character/view/RunnerFigure.h"
#include "core/LoadScene.h"
#include "engine/Animation.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/World.h"
#include "host/GameHost.h"
#include "native/NativeLayer.h"
#include "native/ScriptedNativeLayer.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "run/Game.h"
#include "ui/framework/UIScreenController.h"

namespace {

class RunnerFigureTest : public hosttest::BootedGameTest {
protected:
    RunnerFigureTest() : BootedGameTest("runner-figure-") {}
    void Boot() {
        overrides = {"clearTrack=true"};  // nothing on the track ends the run by itself
        ASSERT_NO_FATAL_FAILURE(BootToMenu());
        figure = runner->RunnerTransform().gameObject().GetComponent<RunnerFigure>();
        ASSERT_NE(figure, nullptr);
        ASSERT_NE(figure->model(), nullptr);
    }
    bool Playing(std::string_view clip) const {
        engine::Animation* a = figure->animation();
        return a != nullptr && a->IsPlaying(clip);
    }
    // A part of the figure shown, by its path under the model.
    engine::Transform* Part(std::string_view path) const {
        return figure->model()->transform().Find(path);
    }
    engine::MeshRenderer* Torso(const std::string& modelName) const {
        engine::Transform* t = Part(modelName + "/Body/Torso");
        return t != nullptr ? t->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
    }

    RunnerFigure* figure = nullptr;
};

TEST_F(RunnerFigureTest, TheCurrentCharactersFigureIdlesOnTheMenuRunsRollsJumpsAndFalls) {
    Boot();
    ASSERT_EQ(PlayerInfo::Instance().currentCharacter(), 0);
    EXPECT_EQ(figure->model()->currentModelName(), "Tabbo");
    engine::MeshRenderer* torso = Torso("Tabbo");
    ASSERT_NE(torso, nullptr);
    EXPECT_TRUE(torso->isActiveAndEnabled());
    Frames(2);
    EXPECT_TRUE(torso->isVisible());  // the menu's camera sees the figure
    EXPECT_TRUE(Playing(RunnerFigure::kIdle));

    Game::Instance()->StartGame();
    ASSERT_TRUE(FramesUntil(10, [] {
        Game* g = Game::Instance();
        return g->IsInRunningMode();
    }));
    ASSERT_TRUE(FramesUntil(1, [&] { return Playing("Run1"); }));
    // The run clip moves the legs frame by frame.
    engine::Transform* leg = Part("Tabbo/Body/LegL");
    ASSERT_NE(leg, nullptr);
    const engine::Quaternion before = leg->localRotation();
    Frames(5);
    EXPECT_FALSE(leg->localRotation() == before);
    EXPECT_TRUE(torso->isVisible());

    engine::Transform* body = Part("Tabbo/Body");
    ASSERT_NE(body, nullptr);
    const float runningHeight = body->localPosition().y;
    runner->Roll();
    Frames(12);
    EXPECT_TRUE(Playing("roll"));
    EXPECT_FALSE(Playing("Run1"));
    EXPECT_LT(body->localPosition().y, runningHeight - 1);  // the figure ducks
    EXPECT_LT(body->localScale().y, 0.9f);
    // When the roll's clip is over the figure runs again.
    ASSERT_TRUE(FramesUntil(2, [&] { return Playing("Run1") && !Playing("roll"); }));

    // A clip the figure lacks is logged once and the figure runs on.
    {
        engine::LogCapture log;
        ASSERT_TRUE(figure->animation()->RemoveClip("dodgeLeft"));
        for (int i = 0; i < 2; ++i) {
            runner->events.OnChangeTrack.Invoke(OnChangeTrackDirection::Left);
            Frames(2);
        }
        size_t lines = 0;
        for (const auto& line : log.lines)
            if (line.second.find("has no clip 'dodgeLeft'") != std::string::npos) ++lines;
        EXPECT_EQ(lines, 1u);
        EXPECT_TRUE(Playing("Run1"));
    }

    runner->Jump();
    Frames(3);
    // One of the jump clips, as the jump pick chose.
    EXPECT_TRUE(Playing("jump") || Playing("Jump2") || Playing("jump_salto"));
    ASSERT_TRUE(FramesUntil(3, [&] { return Playing("Run1"); }));

    runner->events.OnCriticalHit.Invoke(CriticalHitType::Train);
    Frames(90);  // the fall holds its last frame while the runner lies there
    EXPECT_TRUE(Playing("hitMid"));
    EXPECT_FALSE(Playing("Run1"));
}

TEST_F(RunnerFigureTest, EachCharacterHasItsOwnFigureShownWhenThePlayerPicksIt) {
    Boot();
    struct Case {
        int character;
        const char* modelName;
    };
    const Case cases[] = {{1, "Wuffel"}, {2, "Kittri"}, {0, "Tabbo"}, {2, "Kittri"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modelName);
        PlayerInfo::Instance().currentCharacter(c.character);
        Frames(3);
        EXPECT_EQ(figure->model()->currentModelName(), c.modelName);
        for (const char* other : {"Tabbo", "Wuffel", "Kittri"}) {
            engine::Transform* set = Part(other);
            ASSERT_NE(set, nullptr);
            EXPECT_EQ(set->gameObject().activeInHierarchy(), std::string(other) == c.modelName)
                << other;
        }
        engine::MeshRenderer* torso = Torso(c.modelName);
        ASSERT_NE(torso, nullptr);
        EXPECT_TRUE(torso->isVisible());
        EXPECT_TRUE(Playing(RunnerFigure::kIdle));
        EXPECT_EQ(figure->animation(), Part(c.modelName)->gameObject().GetComponent<engine::Animation>());
    }
    // Sizes a player tells apart: the kitten smallest, the dog biggest.
    const float kitten = Part("Kittri")->localScale().y;
    const float cat = Part("Tabbo")->localScale().y;
    const float dog = Part("Wuffel")->localScale().y;
    EXPECT_LT(kitten, cat * 0.85f);
    EXPECT_GT(dog, cat * 1.1f);
    // The dog's ears hang down beside its head; the cats' stand up.
    EXPECT_LT(Part("Wuffel/Body/Head/EarL/Flap")->localPosition().y, 0);
    EXPECT_GT(Part("Tabbo/Body/Head/EarL/Outer")->localPosition().y, 0);
    EXPECT_GT(Part("Kittri/Body/Head/EarL/Outer")->localPosition().y, 0);

    // A model name no figure has hides every figure and keeps the clips where they were.
    engine::Animation* shown = figure->animation();
    EXPECT_FALSE(figure->model()->ChangeCharacterModel("Nobody", 0));
    for (const char* name : {"Tabbo", "Wuffel", "Kittri"})
        EXPECT_FALSE(Part(name)->gameObject().activeSelf()) << name;
    EXPECT_EQ(figure->animation(), shown);
    EXPECT_EQ(figure->model()->currentModelName(), "");
}

}  // namespace
