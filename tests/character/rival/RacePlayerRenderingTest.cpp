// The rival's look: its rolls (a lowered controller for the roll clip's length, always back to
// height 9, a second roll command changing nothing), landings during a roll keeping the roll
// clip, jumps and hang time cross-fading their clips, and the shadow following the ground flag.
#include <gtest/gtest.h>

#include <string>

#include "character/CharacterNameTables.h"
#include "character/rival/RacePlayer.h"
#include "character/rival/RacePlayerRendering.h"
#include "character/rival/RivalSpeed.h"
#include "engine/Animation.h"
#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "engine/Renderer.h"
#include "run/RunFixture.h"

namespace runtest {
namespace {

using T = SingleRaceHandleData::Type;

class RacePlayerRenderingTest : public RunTest {
protected:
    void BuildScene() override {
        RunTest::BuildScene();
        engine::GameObject* ground = world.CreateObject("Ground");
        ground->AddComponent<engine::BoxCollider>()->size = {200, 2, 20000};
        ground->transform().SetPosition({20, -1, 9000});
        world.CreateObject("SpeedManager")->AddComponent<SpeedManager>()->raceSpeed = {150, 150, 10};
        engine::GameObject* go = world.CreateObject("RacePlayer");
        cc = go->AddComponent<engine::CharacterController>();
        cc->center = {0, 4.5f, 0};
        cc->radius = 2;
        cc->height = 7;  // not the 9 a roll ends with
        go->AddComponent<Speed>();
        anim = go->AddComponent<engine::Animation>();
        for (const auto& [name, length] :
             {std::pair{"Run1", 0.6f}, {"roll", 0.5f}, {"landing", 0.2f}, {"jump", 0.4f},
              {"jump2", 0.4f}, {"jump_salto", 0.4f}, {"hangtime", 0.5f}})
            anim->AddClip(engine::AnimationClip(name, length), name);
        shadow = world.CreateObject("Shadow")->AddComponent<engine::MeshRenderer>();
        rendering = go->AddComponent<RacePlayerRendering>();
        rendering->shadow = engine::Ref<engine::Renderer>(shadow);
        rival = go->AddComponent<RacePlayer>();
        go->AddComponent<RacePlayerRunning>();
    }
    void StartRace() {
        Frames(1);
        rendering->ChangeCharacterType(anim, &table, nullptr, nullptr);
        rival->StopRun(true);
        Frames(10);
        ASSERT_TRUE(cc->isGrounded());
    }
    character::Animations table;
    engine::CharacterController* cc = nullptr;
    engine::Animation* anim = nullptr;
    engine::MeshRenderer* shadow = nullptr;
    RacePlayerRendering* rendering = nullptr;
    RacePlayer* rival = nullptr;
};

TEST_F(RacePlayerRenderingTest, ARollLowersTheControllerForItsClipAndEndsAtHeightNine) {
    ASSERT_NO_FATAL_FAILURE(StartRace());
    rival->HandleCtroller(T::SwipeDown);
    EXPECT_TRUE(rendering->isRolling);
    EXPECT_EQ(rendering->lastClip(), "roll");
    EXPECT_FLOAT_EQ(cc->height, 4);
    const double start = engine::Time::time();
    Frames(6);
    // A second roll command during the roll: no new roll, the clip plays on.
    rival->HandleCtroller(T::SwipeDown);
    EXPECT_TRUE(anim->IsPlaying("roll"));
    // Landing during the roll keeps the roll clip.
    rival->NotifyOnLanding();
    EXPECT_EQ(rendering->lastClip(), "roll");
    while (rendering->isRolling && engine::Time::time() - start < 2) Frames(1);
    EXPECT_FALSE(rendering->isRolling);
    EXPECT_FALSE(rival->IsRolling());
    EXPECT_NEAR(engine::Time::time() - start, 0.5, 0.05);
    EXPECT_FLOAT_EQ(cc->height, 9);
}

TEST_F(RacePlayerRenderingTest, JumpsLandingsAndHangTimePlayTheirClipsAndTheShadowFollowsTheGround) {
    ASSERT_NO_FATAL_FAILURE(StartRace());
    EXPECT_TRUE(shadow->enabled());
    rival->HandleCtroller(T::SwipeUp);
    EXPECT_EQ(rendering->lastClip(), rendering->jumpAnimation);
    EXPECT_NE(std::string("jump jump2 jump_salto").find(rendering->jumpAnimation), std::string::npos);
    EXPECT_FALSE(shadow->enabled());
    for (int i = 0; i < 120 && rendering->lastClip() != "landing"; ++i) Frames(1);
    EXPECT_EQ(rendering->lastClip(), "landing");
    EXPECT_TRUE(shadow->enabled());
    rival->NotifyOnHangtime();
    EXPECT_EQ(rendering->lastClip(), "hangtime");
}

TEST_F(RacePlayerRenderingTest, EmptyClipGroupsAreLoggedOnceAndOneClipGroupsAlwaysPlayTheirClip) {
    ASSERT_NO_FATAL_FAILURE(StartRace());
    struct Case {
        bool emptyRoll, emptyJump;  // groups left without a clip
        const char* logged;         // the groups the warning names ("" for none)
    };
    for (const Case& c : {Case{false, false, ""}, Case{true, false, "Roll"},
                          Case{true, true, "Jump, Roll"}}) {
        SCOPED_TRACE(c.logged);
        log.Clear();
        character::Animations t;
        t.JUMP = c.emptyJump ? character::NameList{} : character::NameList{"jump2"};
        t.ROLL = c.emptyRoll ? character::NameList{} : character::NameList{"roll"};
        rendering->ChangeCharacterType(anim, &t, nullptr, nullptr);
        rendering->ChangeCharacterType(anim, &t, nullptr, nullptr);  // the same table again
        size_t warnings = 0;
        for (const auto& [level, line] : log.lines)
            if (line.find("clip groups") != std::string::npos) {
                ++warnings;
                EXPECT_NE(line.find(std::string("groups ") + c.logged + " are empty"),
                          std::string::npos) << line;
            }
        EXPECT_EQ(warnings, std::string(c.logged).empty() ? 0u : 1u);
        // Jumps and rolls with these groups: no crash, and a one-clip group plays its clip.
        for (int jump = 0; jump < 2; ++jump) {
            rival->Jump(true);
            EXPECT_EQ(rendering->jumpAnimation, c.emptyJump ? "" : "jump2");
            for (int i = 0; i < 120 && rival->IsJumping(); ++i) Frames(1);
        }
        rival->Roll(false);
        for (int i = 0; i < 120 && rival->IsRolling(); ++i) Frames(1);
        EXPECT_FALSE(rival->IsRolling());
    }
}

}  // namespace
}  // namespace runtest
