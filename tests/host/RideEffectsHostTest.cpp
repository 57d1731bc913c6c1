// What the rides show in the assembled game, from the track's own content: the rope hangs from
// its beam and swings with the runner; the towing shark splashes as it leaps, leaves a wake
// while it tows and swims out; the towed runner sprays water, splashes as it lands and spits
// out bubbles after a centre hit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "character/Character.h"
#include "character/view/CharacterRendering.h"
#include "character/view/CharacterRenderingEffects.h"
#include "character/view/RunnerAttachments.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "powerups/rides/SharkController.h"
#include "powerups/rides/SharkRun.h"
#include "powerups/sections/Swing.h"
#include "run/Game.h"

namespace {

class RideEffectsHostTest : public hosttest::BootedGameTest {
protected:
    RideEffectsHostTest() : BootedGameTest("ride-effects-") {}
    void StartRun() {
        Game::Instance()->StartGame();
        ASSERT_TRUE(FramesUntil(10, [] { return Game::Instance()->IsInRunningMode(); }));
    }
    static bool InState(std::string_view name) {
        CharacterState* s = Game::Instance()->CurrentState();
        return s != nullptr && s->StateName() == name;
    }
    static CharacterRenderingEffects* Effects() {
        RunnerAttachments* look = RunnerAttachments::Instance();
        return look != nullptr ? look->effects() : nullptr;
    }
    static bool RendererShown(engine::Transform* t, std::string_view child) {
        engine::Transform* c = t != nullptr ? t->Find(child) : nullptr;
        engine::Renderer* r = c != nullptr ? c->gameObject().GetComponent<engine::Renderer>() : nullptr;
        return r != nullptr && r->enabled() && c->gameObject().activeInHierarchy();
    }
};

// The rope of the track's rope piece: in sight, hanging straight, until the runner takes it; then
// in sight every frame of the swing, leaning after the runner while it holds it and turning on
// once it lets go.
TEST_F(RideEffectsHostTest, TheTracksRopeStaysInSightAndSwingsAfterTheRunner) {
    overrides = {"trackPieceOrder=Track/Pieces/Proving/RopeOverTrains,Track/Pieces/Proving/Empty"};
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_NO_FATAL_FAILURE(StartRun());
    ASSERT_TRUE(FramesUntil(30, [] { return InState("Swing"); }));
    Swing* swing = Swing::Instance();
    ASSERT_NE(swing, nullptr);
    engine::Transform* sling = swing->sling.Get();
    ASSERT_NE(sling, nullptr) << "the track's rope names what swings";
    ASSERT_NE(sling->parent(), nullptr);
    engine::Transform* pickup = sling->parent();
    EXPECT_TRUE(RendererShown(pickup, "Beam"));
    int frames = 0, heldLeaning = 0, turning = 0, hidden = 0;
    float last = swing->slingAngle;
    bool lastReleased = false;
    while (InState("Swing") && frames < 60 * 10) {
        game->Frame();
        ++frames;
        if (!InState("Swing")) break;
        if (!RendererShown(sling, "Line") || !RendererShown(pickup, "Beam")) ++hidden;
        // The rope's direction from its top: 0 straight down, negative leaning forward.
        const engine::Vector3 down = sling->TransformDirection({0, -1, 0});
        const float angle = std::atan2(-down.z, -down.y) * 57.29578f;
        if (!swing->ctl && angle < -5.5f) ++heldLeaning;
        if (swing->ctl && lastReleased) {
            EXPECT_NEAR(swing->slingAngle - last, Swing::kReleaseSpin * engine::Time::deltaTime(),
                        0.05f);
            ++turning;
        }
        last = swing->slingAngle;
        lastReleased = swing->ctl;
    }
    EXPECT_TRUE(InState("Running"));
    EXPECT_EQ(hidden, 0);
    EXPECT_GT(heldLeaning, 0);
    EXPECT_GT(turning, 10);
}

// The shark canal: the shark's start leap splashes at its frame, it tows with its wake, the
// towed runner sprays on the water and splashes when it lands from a jump, spits bubbles from
// frame 50 of its centre hit until the clip ends, and the exit's swim-out has its own wake.
TEST_F(RideEffectsHostTest, TheSharkCanalSplashesWakesSpraysAndSpitsBubbles) {
    overrides = {"clearTrack=true", "trackPieceOrder=Track/Pieces/SharkCanal"};
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_NO_FATAL_FAILURE(StartRun());
    ASSERT_TRUE(FramesUntil(20, [] { return InState("SharkRun"); }));
    SharkRun* ride = SharkRun::Instance();
    ASSERT_NE(ride, nullptr);
    SharkController* shark = ride->Controller();
    ASSERT_NE(shark, nullptr) << "the shark template carries its controller";
    CharacterRenderingEffects* fx = Effects();
    ASSERT_NE(fx, nullptr);
    // The start leap: the splash comes at its frame, not before.
    const float splashAt = shark->sharkWaterParticleFrameRate / shark->frameRate;
    bool splashed = false;
    // (the puffer fish's knock may come during the leap, which then goes on)
    while (ride->isInStart && (InState("SharkRun") || InState("PufferFishHit"))) {
        const float before = ride->startTimer;
        game->Frame();
        if (shark->Playing(shark->sharkWater.Get())) {
            if (!splashed) {
                EXPECT_GE(ride->startTimer, splashAt) << "splashed at " << before;
            }
            splashed = true;
        }
        if (ride->isInStart) {
            EXPECT_FALSE(fx->SharkWaterShown(0)) << "no spray during the start leap";
        }
    }
    EXPECT_TRUE(splashed);
    // The canal's puffer fish knocked the runner aside during the leap; the tow goes on.
    ASSERT_TRUE(FramesUntil(5, [&] { return InState("SharkRun") && !ride->isInStart; }));
    Frames(2);
    ASSERT_TRUE(InState("SharkRun"));
    ASSERT_TRUE(ride->isActive);
    EXPECT_TRUE(shark->Playing(shark->sharkRunParticle0.Get())) << "the towing wake";
    EXPECT_FALSE(shark->Playing(shark->sharkWater.Get()));
    EXPECT_TRUE(fx->SharkWaterShown(0)) << "the skis spray on the water";
    EXPECT_TRUE(shark->TowingSoundOn());
    // A centre hit while towed: the spitting clip, bubbles from its frame 50 to its end.
    ASSERT_TRUE(InState("SharkRun"));
    ASSERT_FALSE(fx->TuPaoPaoShown());
    CharacterRendering* view = CharacterRendering::Instance();
    ASSERT_NE(view, nullptr);
    engine::AnimationState* spit = view->animation()->GetState(CharacterRendering::kSpitClip);
    ASSERT_NE(spit, nullptr) << "every figure has the spitting clip";
    const double showAt = 50 / spit->clip().frameRate();
    const double length = spit->length();
    ASSERT_GT(length, showAt);
    PlayLines("hit stumble\n", 1);
    ASSERT_TRUE(FramesUntil(0.2, [&] { return view->BubblesRunning() == 1; }));
    const double hit = engine::Time::time();
    struct Seen {
        double at;
        bool shown;
    };
    std::vector<Seen> seen;
    while (engine::Time::time() - hit < length + 0.2) {
        game->Frame();
        seen.push_back({engine::Time::time() - hit, fx->TuPaoPaoShown()});
    }
    for (const Seen& s : seen) {
        SCOPED_TRACE(s.at);
        const double frame = 1.5 / 60;
        const bool before = s.at < showAt - frame;
        const bool during = s.at > showAt + frame && s.at < length - frame;
        const bool after = s.at > length + frame;
        if (before || during || after) {
            EXPECT_EQ(s.shown, during);
        }
    }
    EXPECT_EQ(view->BubblesRunning(), 0u);
    // The exit: the swim-out's wake takes over from the towing wake, then the run goes on.
    ASSERT_TRUE(FramesUntil(10, [&] { return ride->exitToCity; }));
    Frames(1);
    EXPECT_TRUE(shark->Playing(shark->sharkRunParticle1.Get())) << "the swim-out's wake";
    EXPECT_FALSE(shark->Playing(shark->sharkRunParticle0.Get()));
    ASSERT_TRUE(FramesUntil(5, [] { return InState("Running"); }));
    EXPECT_FALSE(shark->TowingSoundOn());
    EXPECT_FALSE(fx->SharkWaterShown(0));
}

// Towed on the water the skis spray; in the air they stop, and the landing splashes for a second.
TEST_F(RideEffectsHostTest, TheTowedRunnerSpraysOnTheWaterAndSplashesAsItLands) {
    overrides = {"clearTrack=true", "trackPieceOrder=Track/Pieces/SharkCanal"};
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_NO_FATAL_FAILURE(StartRun());
    ASSERT_TRUE(FramesUntil(20, [] { return InState("SharkRun"); }));
    SharkRun* ride = SharkRun::Instance();
    ASSERT_NE(ride, nullptr);
    SharkController* shark = ride->Controller();
    ASSERT_NE(shark, nullptr);
    CharacterRenderingEffects* fx = Effects();
    ASSERT_NE(fx, nullptr);
    ASSERT_TRUE(FramesUntil(10, [] { return InState("PufferFishHit"); }));
    ASSERT_TRUE(FramesUntil(5, [] { return InState("SharkRun"); }));
    ASSERT_TRUE(FramesUntil(5, [&] { return !ride->isInStart; }));
    Frames(2);
    ASSERT_TRUE(fx->SharkWaterShown(0));
    // A jump: no spray in the air; the landing splashes for a second.
    ASSERT_NO_FATAL_FAILURE(PlayLines("swipe up\n", 1));
    Character* c = Character::Instance();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(FramesUntil(1, [&] { return !c->IsGrounded(); }));
    Frames(1);
    EXPECT_FALSE(fx->SharkWaterShown(0));
    EXPECT_FALSE(shark->TowingSoundOn());
    EXPECT_FALSE(fx->SharkWaterShown(1));
    ASSERT_TRUE(FramesUntil(3, [&] { return c->IsGrounded(); }));
    EXPECT_TRUE(SharkRun::OverGround(c->transform().position())) << "the canal's face";
    Frames(1);
    EXPECT_TRUE(fx->SharkWaterShown(1)) << "the landing splashes";
    const double landed = engine::Time::time();
    ASSERT_TRUE(FramesUntil(3, [&] { return !fx->SharkWaterShown(1); }));
    EXPECT_NEAR(engine::Time::time() - landed, SharkRun::kLandingSplash, 0.1);
}

// Towed over ground that is not the canal's water face, a landing does not splash.
TEST_F(RideEffectsHostTest, ATowedLandingOffTheWaterDoesNotSplash) {
    overrides = {"clearTrack=true"};
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_NO_FATAL_FAILURE(StartRun());
    ASSERT_NO_FATAL_FAILURE(PlayLines("pickup shark\n", 1));
    SharkRun* ride = SharkRun::Instance();
    ASSERT_NE(ride, nullptr);
    ASSERT_TRUE(FramesUntil(5, [&] { return ride->isActive && !ride->isInStart; }));
    Character* c = Character::Instance();
    EXPECT_FALSE(SharkRun::OverGround(c->transform().position()));
    CharacterRenderingEffects* fx = Effects();
    ASSERT_NE(fx, nullptr);
    ASSERT_NO_FATAL_FAILURE(PlayLines("swipe up\n", 1));
    ASSERT_TRUE(FramesUntil(1, [&] { return !c->IsGrounded(); }));
    ASSERT_TRUE(FramesUntil(3, [&] { return c->IsGrounded(); }));
    Frames(2);
    EXPECT_TRUE(ride->isActive);
    EXPECT_FALSE(fx->SharkWaterShown(1));
}

// A centre hit outside the shark ride spits nothing.
TEST_F(RideEffectsHostTest, ACentreHitOffTheSharkRideSpitsNoBubbles) {
    overrides = {"clearTrack=true"};
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_NO_FATAL_FAILURE(StartRun());
    Frames(30);
    CharacterRendering* view = CharacterRendering::Instance();
    ASSERT_NE(view, nullptr);
    PlayLines("hit stumble\n", 1);
    EXPECT_EQ(view->BubblesRunning(), 0u);
    Frames(90);
    CharacterRenderingEffects* fx = Effects();
    ASSERT_NE(fx, nullptr);
    EXPECT_FALSE(fx->TuPaoPaoShown());
    EXPECT_FALSE(view->CheckShowTuPaoPao("hitMid")) << "only the spitting clip spits";
}

// The curved runway lights the speed lines as it starts, through the runner's view, and hands
// the run back at its end.
TEST_F(RideEffectsHostTest, TheCurvedRunwayLightsTheSpeedLinesAsItStarts) {
    overrides = {"clearTrack=true",
                 "trackPieceOrder=Track/Pieces/CurvedRunway,Track/Pieces/Proving/Empty"};
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_NO_FATAL_FAILURE(StartRun());
    CharacterRenderingEffects* fx = Effects();
    ASSERT_NE(fx, nullptr);
    engine::GameObject* lines = fx->speedUpEndless.Get();
    ASSERT_NE(lines, nullptr);
    EXPECT_FALSE(lines->activeInHierarchy()) << "no speed lines on the plain run";
    ASSERT_TRUE(FramesUntil(60, [] { return InState("CurvedRunway"); }));
    ASSERT_TRUE(FramesUntil(0.1, [&] { return lines->activeInHierarchy(); }));
    ASSERT_TRUE(FramesUntil(60, [] { return InState("Running"); }));
}

}  // namespace
