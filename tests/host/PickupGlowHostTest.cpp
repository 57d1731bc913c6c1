// How the pickups look on the track of the assembled game and what taking one does around the
// runner: every pickup glows while shown and not once taken, its body turns a little ahead of the
// pickup behind it, the chest's golden glow fades in and out, coins and power-ups burst around
// the runner (swelling and shrinking, then gone), the jet pack's stop starts the air coins' ladder
// again, and the runner's dust flies back at a share of the run's speed. The chest flashes as it
// comes out and its glow turns with its body; halos and bursts keep their own turn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "core/GameLogic.h"
#include "core/SceneBehaviours.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "powerups/pickups/TrackPickup.h"
#include "powerups/sections/Flypack.h"
#include "profile/PlayerInfo.h"
#include "character/Character.h"
#include "run/Game.h"
#include "run/objects/Coin.h"

namespace {

// Runs the assembled game from a new profile with the `clearTrack` override and checks what
// pickups and runner effects look like while a run goes on. The tests take real templates from the
// effect cache and drive them directly through OnActivate, then Touch or OnDeactivate, so no
// collision has to happen. They step the game with Frames and read the state left on glows,
// particle systems and transforms. Effects that belong to the runner are looked up by name under
// the Character's transform. StartRun has to come first, since the helpers place things relative
// to the running runner.
class PickupGlowHostTest : public hosttest::FreshProfileTest {
protected:
    PickupGlowHostTest() : FreshProfileTest("pickupglow-") { overrides = {"clearTrack=true"}; }

    // A pooled pickup shown beside the runner, `ahead` units in front of it.
    TrackPickup* ShowPickup(const std::string& path, float ahead = 40) {
        // Failures come back as null because gtest's ASSERT macros can only be used in functions
        // returning void; each test asserts on the result itself.
        engine::GameObject* go = GameLogic::EffectGet(path);
        if (go == nullptr) return nullptr;
        auto* pickup = go->GetComponent<TrackPickup>();
        if (pickup == nullptr) return nullptr;
        engine::Vector3 at = runner->RunnerTransform().position();
        at.z += ahead;
        at.x += 60;  // off the runner's lanes: nothing touches it unless the test does
        go->transform().SetPosition(at);
        // Activated only after it has been moved, so whatever activation starts already sees the
        // final position.
        pickup->OnActivate();
        return pickup;
    }
    // The renderer is taken from the same object that carries the Glow, not from the pickup's
    // root. Null means either of the two is missing.
    static engine::MeshRenderer* GlowRenderer(engine::GameObject& pickup) {
        Glow* glow = pickup.GetComponentInChildren<Glow>(true);
        return glow != nullptr ? glow->GetComponent<engine::MeshRenderer>() : nullptr;
    }
    static engine::ParticleSystem* RunnerEffect(const char* name) {
        engine::Transform* t = Character::Instance()->transform().Find(name);
        return t != nullptr ? t->gameObject().GetComponent<engine::ParticleSystem>() : nullptr;
    }
    // Unlike ShowPickup this puts the coin right on the runner and takes it at once. An ASSERT
    // here only leaves this helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as
    // well.
    void TakeCoin() {
        engine::GameObject* go = GameLogic::EffectGet("Prefabs/RandomPickup/Prop_Coin");
        ASSERT_NE(go, nullptr);
        Coin* coin = go->GetComponent<Coin>();
        ASSERT_NE(coin, nullptr);
        go->transform().SetPosition(runner->RunnerTransform().position());
        coin->OnActivate();
        coin->NotifyPickup();
    }
};

// Each template listed here must have a TrackPickup on its root and a Glow with a MeshRenderer
// below it, or the glow test fails for that path.
const std::vector<std::string> kPickups = {
    "Prefabs/RandomPickup/doubleScoreMultiplier", "Prefabs/RandomPickup/flypack pickup",
    "Prefabs/RandomPickup/superShoes",            "Prefabs/RandomPickup/magnetBooster",
    "Prefabs/RandomPickup/Chest",                 "Prefabs/RandomPickup/gem",
    "Prefabs/RandomPickup/Coin_bag",              "Prefabs/RandomPickup/doubleCoin",
    "Prefabs/RandomPickup/prop_Basket",
};

TEST_F(PickupGlowHostTest, EveryPickupGlowsWhileShownAndNotOnceTakenOrRecycled) {
    ASSERT_NO_FATAL_FAILURE(StartRun());
    // Being taken and being recycled are separate ways to hide a pickup, and both must leave the
    // glow off.
    for (bool byTaking : {true, false}) {
        for (const std::string& path : kPickups) {
            SCOPED_TRACE(path + (byTaking ? " taken" : " recycled"));
            TrackPickup* pickup = ShowPickup(path);
            ASSERT_NE(pickup, nullptr);
            // Held across the hiding, so the later check reads the very renderer that was seen
            // lit.
            engine::MeshRenderer* glow = GlowRenderer(pickup->gameObject());
            ASSERT_NE(glow, nullptr) << "the template's glow";
            EXPECT_TRUE(glow->enabled());
            EXPECT_TRUE(pickup->gameObject().GetComponentInChildren<Glow>(true)->enabled());
            if (byTaking)
                TrackPickup::Touch(pickup->gameObject(), PickupParticles::Instance());
            else
                pickup->OnDeactivate();
            EXPECT_FALSE(pickup->Visible());
            EXPECT_FALSE(glow->enabled());
            Frames(1);
        }
    }
}

TEST_F(PickupGlowHostTest, PickupsTurnWithTimeEachAheadOfThePickupBehindIt) {
    ASSERT_NO_FATAL_FAILURE(StartRun());
    TrackPickup* near = ShowPickup("Prefabs/RandomPickup/magnetBooster", 40);
    TrackPickup* far = ShowPickup("Prefabs/RandomPickup/superShoes", 50);
    ASSERT_NE(near, nullptr);
    ASSERT_NE(far, nullptr);
    auto* nearTurn = near->GetComponent<PickupRotate>();
    auto* farTurn = far->GetComponent<PickupRotate>();
    ASSERT_NE(nearTurn, nullptr);
    ASSERT_NE(farTurn, nullptr);
    ASSERT_NE(nearTurn->target.Get(), nullptr);
    EXPECT_EQ(nearTurn->target->gameObject().name(), "Body");
    Frames(1);
    const double t0 = engine::Time::time();
    // Both angles are asked for the same moment, which leaves only the distance between the
    // pickups to set them apart. Adding 360 before fmod keeps the difference positive: 10 against
    // 350 gives 20, not -340.
    const float a0 = nearTurn->AngleAt(t0);
    // Ten units further along the track: twenty degrees further round.
    const float phase = std::fmod(farTurn->AngleAt(t0) - a0 + 360.0f, 360.0f);
    EXPECT_NEAR(phase, 20.0f, 0.5f);
    Frames(30);
    const double t1 = engine::Time::time();
    ASSERT_GT(t1, t0);
    const float turned = std::fmod(nearTurn->AngleAt(t1) - a0 + 360.0f, 360.0f);
    // The expected turn is 120 degrees per second of the engine's own clock, so about 60 degrees
    // for thirty frames of 1/60 s. The elapsed time is measured, not assumed.
    EXPECT_NEAR(turned, std::fmod(static_cast<float>(t1 - t0) * 120.0f, 360.0f), 1.0f);
    // The body shows that angle (its up axis turned, nothing else).
    const engine::Vector3 e = nearTurn->target->localRotation().EulerAngles();
    const float shown = std::fmod(e.y + 360.0f, 360.0f);
    // Wraps the difference into -180 to 180 so that angles on either side of zero count as close:
    // 359.8 shown against 0.2 gives 899.6, then 179.6, then -0.4.
    EXPECT_NEAR(std::fmod(shown - nearTurn->AngleAt(t1) + 540.0f, 360.0f) - 180.0f, 0.0f, 1.0f);
    near->OnDeactivate();
    far->OnDeactivate();
}

TEST_F(PickupGlowHostTest, TheChestsGlowFadesInWhileShownAndOutOnceTaken) {
    ASSERT_NO_FATAL_FAILURE(StartRun());
    TrackPickup* chest = ShowPickup("Prefabs/RandomPickup/Chest");
    ASSERT_NE(chest, nullptr);
    auto* fx = chest->GetComponent<SuperChestEffect>();
    ASSERT_NE(fx, nullptr);
    ASSERT_EQ(fx->glowRenderers.size(), 1u);
    engine::MeshRenderer* glow = fx->glowRenderers[0].Get();
    ASSERT_NE(glow, nullptr);
    ASSERT_EQ(fx->particleSystems.size(), 1u);
    ASSERT_NE(fx->particleSystems[0].Get(), nullptr);
    EXPECT_TRUE(fx->particleSystems[0]->isPlaying());
    // Read from the effect's stored colour because the material's own alpha is scaled by the fade
    // factor and is not the full value at this point.
    const float baseAlpha = fx->_glowBaseColors.at(0).a;
    struct Step {
        int frames;
        float factorAtLeast, factorAtMost;
    };
    // Fading at two per second: a quarter second brings it half-way, a second all the way.
    const std::vector<Step> fadeIn = {{15, 0.4f, 0.6f}, {45, 1.0f, 1.0f}};
    // No frame has run since the chest was shown, so the fade has barely begun.
    EXPECT_LT(fx->_glowAniFactor, 0.1f);
    // The steps add up: 15 frames are 0.25 s and give 0.5; 45 more make one second, which would
    // give 2.0 but is held at exactly 1.
    for (const Step& s : fadeIn) {
        Frames(s.frames);
        EXPECT_GE(fx->_glowAniFactor, s.factorAtLeast);
        EXPECT_LE(fx->_glowAniFactor, s.factorAtMost);
    }
    EXPECT_TRUE(glow->enabled());
    EXPECT_NEAR(glow->material().color.a, baseAlpha, 1e-4f);
    TrackPickup::Touch(chest->gameObject(), PickupParticles::Instance());
    EXPECT_FALSE(fx->particleSystems[0]->isEmitting());
    Frames(15);
    // Fading out runs at the same rate, from 1 down to about 0.5 after 15 frames.
    EXPECT_GT(fx->_glowAniFactor, 0.3f);
    EXPECT_LT(fx->_glowAniFactor, 0.7f);
    EXPECT_FALSE(glow->enabled()) << "a taken chest's glow is not drawn";
    // The fade goes on working on the material even though the renderer is already off.
    EXPECT_NEAR(glow->material().color.a, baseAlpha * fx->_glowAniFactor, 1e-4f);
    // Fast-forwarding fifteen frames of 1/30 s: half a second, the rest of the fade.
    fx->FastForwardEffect(15);
    // The jump is worth 1.0 of fade with only about 0.5 left, so the factor must stop at exactly
    // zero and not go below.
    EXPECT_EQ(fx->_glowAniFactor, 0.0f);
    fx->FastForwardEffect(-5);  // a negative jump changes nothing
    EXPECT_EQ(fx->_glowAniFactor, 0.0f);
}

TEST_F(PickupGlowHostTest, CoinsAndPowerUpsBurstAroundTheRunnerThenTheBurstEnds) {
    ASSERT_NO_FATAL_FAILURE(StartRun());
    PickupParticles* pp = PickupParticles::Instance();
    ASSERT_NE(pp, nullptr);
    struct Case {
        const char* what;
        const char* effect;
        EffectDetails PickupParticles::*details;
    };
    // The member pointer lets one loop body check both effects: the particle system found under
    // the runner must be the one that EffectDetails field drives.
    const std::vector<Case> cases = {
        {"coin", "CoinEFX", &PickupParticles::coinEffect},
        {"magnet", "PowerUpEFX", &PickupParticles::powerupEffect},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::ParticleSystem* ps = RunnerEffect(c.effect);
        ASSERT_NE(ps, nullptr) << "the runner's " << c.effect;
        // A reference, not a copy: the loop below relies on seeing `running` change as frames
        // pass.
        const EffectDetails& d = pp->*c.details;
        ASSERT_EQ(d.curParticle.Get(), ps);
        // A curve with a single key would hold one scale, and there would be no swelling to
        // measure.
        ASSERT_GT(d.scaleCurve.length(), 1);
        EXPECT_FALSE(ps->isPlaying());
        if (std::string(c.what) == "coin") {
            ASSERT_NO_FATAL_FAILURE(TakeCoin());
        } else {
            TrackPickup* magnet = ShowPickup("Prefabs/RandomPickup/magnetBooster");
            ASSERT_NE(magnet, nullptr);
            TrackPickup::Touch(magnet->gameObject(), pp);
        }
        EXPECT_TRUE(ps->isPlaying());
        EXPECT_TRUE(d.running);
        // The burst swells and shrinks as its curve says.
        float smallest = 100, largest = 0;
        // The burst's length in frames at 60 per second, with three to spare; 0.5 s would give 33.
        // The limit makes a burst that never ends fail the check on `running` instead of looping
        // forever.
        const int frames = static_cast<int>(d.duration * 60) + 3;
        for (int i = 0; i < frames && d.running; ++i) {
            const float k = ps->transform().localScale().x;
            smallest = std::min(smallest, k);
            largest = std::max(largest, k);
            Frames(1);
        }
        EXPECT_GT(largest, 1.1f);
        EXPECT_LT(smallest, 0.9f);
        EXPECT_FALSE(d.running);
        EXPECT_FALSE(ps->isEmitting());
        // Compared exactly: the end of a burst puts the scale back to 1 rather than leaving the
        // curve's last value.
        EXPECT_EQ(ps->transform().localScale().x, 1.0f);
    }
}

TEST_F(PickupGlowHostTest, TheJetPacksStopStartsTheAirCoinsLadderAgain) {
    ASSERT_NO_FATAL_FAILURE(StartRun());
    PickupParticles* pp = PickupParticles::Instance();
    ASSERT_NE(pp, nullptr);
    Flypack* flypack = Flypack::Instance();
    ASSERT_NE(flypack, nullptr);
    // At height 100 the coin counts as an air coin, and each call moves the ladder on by one. This
    // first pitch therefore belongs to a count of zero.
    const float first = pp->NextCoinPitch(100);
    pp->NextCoinPitch(100);
    pp->NextCoinPitch(100);
    ASSERT_EQ(pp->flyCount, 3);
    // Raised directly, without a flight, so the reset can only come from what listens to this
    // event.
    flypack->OnStop.Invoke();
    EXPECT_EQ(pp->flyCount, 0);
    EXPECT_EQ(pp->NextCoinPitch(100), first);
}

TEST_F(PickupGlowHostTest, TheRunnersDustFliesBackAtAShareOfTheRunSpeed) {
    ASSERT_NO_FATAL_FAILURE(StartRun());
    engine::ParticleSystem* dust = RunnerEffect("SpeedDust");
    ASSERT_NE(dust, nullptr);
    auto* velo = dust->GetComponent<SetParticleZVelo>();
    ASSERT_NE(velo, nullptr);
    // Sampled at two points of the run, so the dust must follow the current speed and not just the
    // one it started with.
    for (int frames : {5, 60}) {
        Frames(frames);
        const float speed = Game::Instance()->currentSpeed;
        ASSERT_GT(speed, 0.0f);
        // Taken in the frame's update: the run may have sped up by a frame's step since.
        EXPECT_NEAR(dust->startSpeed.constant, velo->_speedMultiplier * speed, 0.05f);
        EXPECT_LT(dust->startSpeed.constant, 0.0f) << "thrown back";
        const engine::Quaternion q = dust->transform().rotation();
        // A unit quaternion and its negative are the same turn, so an absolute w near 1 means no
        // rotation, whatever the sign.
        EXPECT_NEAR(std::abs(q.w), 1.0f, 1e-4f) << "unturned in the world";
    }
}

// Expects unit quaternions and gives one minus the cosine of half the angle between them. A 25
// degree difference gives about 0.024; the tests' limits of 1e-5 and 1e-3 stand for roughly half a
// degree and five degrees.
float RotationGap(engine::Quaternion a, engine::Quaternion b) {
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    return 1.0f - std::abs(dot);  // 0 when they are the same turn
}

TEST_F(PickupGlowHostTest, TheChestFlashesAsItComesOutAndItsGlowTurnsWithItsBody) {
    ASSERT_NO_FATAL_FAILURE(StartRun());
    for (int round = 0; round < 2; ++round) {  // every take-out flashes again
        SCOPED_TRACE(round);
        TrackPickup* chest = ShowPickup("Prefabs/RandomPickup/Chest");
        ASSERT_NE(chest, nullptr);
        engine::Transform* flash = chest->transform().Find("Flash");
        ASSERT_NE(flash, nullptr);
        EXPECT_TRUE(flash->gameObject().activeSelf()) << "on as it comes out";
        // Thirty frames are half a second, just past the flash's time.
        Frames(30);
        EXPECT_FALSE(flash->gameObject().activeSelf()) << "off after 0.4 s";
        engine::Transform* body = chest->transform().Find("Body");
        engine::Transform* glow = chest->transform().Find("ChestGlow");
        ASSERT_NE(body, nullptr);
        ASSERT_NE(glow, nullptr);
        // Needed before the next check, which would also pass if neither body nor glow had turned
        // at all.
        EXPECT_GT(RotationGap(body->localRotation(), engine::Quaternion::Identity()), 1e-3f)
            << "the body has turned";
        EXPECT_LT(RotationGap(glow->localRotation(), body->localRotation()), 1e-5f);
        auto* queue = glow->gameObject().GetComponent<RenderQueueModifier>();
        ASSERT_NE(queue, nullptr);
        EXPECT_EQ(queue->_renderers.size(), 1u);
        chest->OnDeactivate();
        // Handed back to the cache after hiding, so the second round can be given a used chest and
        // not only a new one.
        GameLogic::EffectCache(&chest->gameObject(), false);
        Frames(1);
    }
}

TEST_F(PickupGlowHostTest, HalosAndRunnerBurstsKeepTheirOwnTurn) {
    ASSERT_NO_FATAL_FAILURE(StartRun());
    TrackPickup* gem = ShowPickup("Prefabs/RandomPickup/gem");
    ASSERT_NE(gem, nullptr);
    gem->transform().SetRotation(engine::Quaternion::Euler({0, 90, 20}));
    // The halo is corrected during the frame's update, so its world rotation is only right once a
    // frame has followed the parent's turn.
    Frames(1);
    Glow* halo = gem->gameObject().GetComponentInChildren<Glow>(true);
    ASSERT_NE(halo, nullptr);
    EXPECT_LT(RotationGap(halo->transform().rotation(), engine::Quaternion::Identity()), 1e-5f);
    // The gem is pooled, so the tilt is undone before it is hidden.
    gem->transform().SetRotation(engine::Quaternion::Identity());
    gem->OnDeactivate();

    struct Case {
        const char* effect;
    };
    for (const Case& c : std::vector<Case>{{"CoinEFX"}, {"DoubleCoinEFX"}, {"PowerUpEFX"}}) {
        SCOPED_TRACE(c.effect);
        engine::ParticleSystem* ps = RunnerEffect(c.effect);
        ASSERT_NE(ps, nullptr);
        auto* hold = ps->GetComponent<FixedAxisY>();
        ASSERT_NE(hold, nullptr);
        Frames(2);
        // Copied by value, so the later comparisons use the turn held before the runner was
        // tilted.
        const engine::Quaternion held = hold->origiinRotate;
        EXPECT_LT(RotationGap(ps->transform().rotation(), held), 1e-5f);
        engine::Transform& runnerT = Character::Instance()->transform();
        const engine::Quaternion runnerTurn = runnerT.rotation();
        runnerT.SetRotation(runnerTurn * engine::Quaternion::Euler({0, 0, 25}));
        // Carried by its parent for the moment, held again by the next frame.
        EXPECT_GT(RotationGap(ps->transform().rotation(), held), 1e-3f);
        Frames(1);
        EXPECT_LT(RotationGap(ps->transform().rotation(), held), 1e-5f);
        // Puts the runner upright again so the next effect starts from the same pose.
        runnerT.SetRotation(runnerTurn);
    }
}

}  // namespace
