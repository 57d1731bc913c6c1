// The runner's clips carry keyframe effects in the assembled game: its run clips sound a footstep
// at each foot, and its landing clip switches a dust puff on at the touch-down and off again; the
// keyframe events are attached once per clip however often the figure starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "character/Character.h"
#include "core/AudioPlayer.h"
#include "core/Globals.h"
#include "core/SceneBehaviours.h"
#include "core/SoundManager.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "profile/PlayerInfo.h"
#include "run/Game.h"

namespace {

class RunnerKeyframeEffectsHostTest : public hosttest::BootedGameTest {
protected:
    RunnerKeyframeEffectsHostTest() : BootedGameTest("keyfx-") { overrides = {"clearTrack=true"}; }

    void SetUp() override {
        BootedGameTest::SetUp();
        PlayerInfo::ReleaseInstanceForTests();
        AudioPlayer::OnSoundPlayed.AddKeyed(this, [this](std::string_view name) {
            if (name == "vemra_Hr_run_step") ++steps;
        });
    }
    void TearDown() override {
        AudioPlayer::OnSoundPlayed.RemoveKey(this);
        BootedGameTest::TearDown();
        PlayerInfo::ReleaseInstanceForTests();
    }
    // The figure the runner shows now: the active one carrying the keyframe effects.
    template <class T>
    static T* OnShownFigure() {
        std::vector<T*> all;
        Character::Instance()->gameObject().GetComponentsInChildren<T>(all, false);
        return all.empty() ? nullptr : all.front();
    }
    static int EventsNamed(const engine::AnimationClip& clip, std::string_view function) {
        int n = 0;
        for (const engine::AnimationEvent& e : clip.events())
            n += e.functionName == function ? 1 : 0;
        return n;
    }

    int steps = 0;
};

TEST_F(RunnerKeyframeEffectsHostTest, TheRunClipsSoundAFootstepAtEachFoot) {
    ASSERT_NO_FATAL_FAILURE(StartRun());
    auto* player = OnShownFigure<AnimationSoundPlayer>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->targetAnimation.Get(), nullptr);
    struct Case {
        const char* clip;
        int events;  // one per foot
    };
    const std::vector<Case> cases = {{"run", 2}, {"Run1", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        engine::AnimationState* s = player->targetAnimation->GetState(c.clip);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(EventsNamed(s->clip(), "PlayKeyframeAnimation"), c.events);
    }
    EXPECT_EQ(player->AudioClipsInitialized.size(), 4u);
    auto* clipSpeed = player->GetComponent<AnimationClipSpeed>();
    ASSERT_NE(clipSpeed, nullptr) << "the figure says the speed its clips were made for";
    EXPECT_EQ(clipSpeed->speed, 1.0f);
    // Running a second: every loop of the run clip steps twice.
    steps = 0;
    Frames(60);
    EXPECT_GE(steps, 4);
    // Standing in the pause, nobody steps.
    Game::Instance()->TriggerPause(true);
    Frames(2);
    steps = 0;
    Frames(30);
    EXPECT_EQ(steps, 0);
}

TEST_F(RunnerKeyframeEffectsHostTest, ALandingPuffsDustAtTheTouchDownAndStopsAfter) {
    ASSERT_NO_FATAL_FAILURE(StartRun());
    auto* puff = OnShownFigure<KeyframeParticleSystems>();
    ASSERT_NE(puff, nullptr);
    ASSERT_EQ(puff->targetParticleSystems.size(), 1u);
    engine::ParticleSystem* dust = puff->targetParticleSystems[0].Get();
    ASSERT_NE(dust, nullptr);
    engine::AnimationState* landing = puff->targetAnimation->GetState("landing");
    ASSERT_NE(landing, nullptr);
    EXPECT_EQ(EventsNamed(landing->clip(), "DoKeyframeAnimation"), 2);
    Frames(20);
    EXPECT_FALSE(dust->emission.enabled) << "no dust while running";
    // A jump: the dust comes on at the landing and goes off again within the clip.
    ASSERT_NO_FATAL_FAILURE(PlayLines("swipe up\n", 2));
    bool sawOn = false;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        sawOn = sawOn || dust->emission.enabled;
    }
    EXPECT_TRUE(sawOn);
    EXPECT_FALSE(dust->emission.enabled);
}

TEST_F(RunnerKeyframeEffectsHostTest, ASecondStartOfTheFigureAttachesNoSecondEvent) {
    ASSERT_NO_FATAL_FAILURE(StartRun());
    auto* puff = OnShownFigure<KeyframeParticleSystems>();
    ASSERT_NE(puff, nullptr);
    engine::AnimationState* landing = puff->targetAnimation->GetState("landing");
    ASSERT_NE(landing, nullptr);
    puff->Start();  // as if the component were made again on the same animation
    EXPECT_EQ(EventsNamed(landing->clip(), "DoKeyframeAnimation"), 2);
}

}  // namespace
