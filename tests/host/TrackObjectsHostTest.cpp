// Track objects of the assembled game: the coin pool's list of spinning pickups (a pickup
// activated is listed once and unlisted when deactivated; one the runner is far
// past stops turning, still listed; a new run forgets them all), the coin ring's shimmer (shown
// and playing while its coins fly in, hidden once the last one arrived) and the moving train's
// rush (played once as it is laid, paused with the run and played again from its start when the
// run resumes).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "core/GameLogic.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/World.h"
#include "powerups/pickups/TrackPickup.h"
#include "profile/PlayerInfo.h"
#include "run/Game.h"
#include "run/objects/Coin.h"
#include "run/objects/CoinPatterns.h"
#include "run/objects/MovingObstacles.h"
#include "engine/AudioSource.h"
#include "run/objects/PickupRotate.h"

namespace {

class TrackObjectsHostTest : public hosttest::FreshProfileTest {
protected:
    TrackObjectsHostTest() : FreshProfileTest("track-objects-") {
        overrides = {"clearTrack=true"};
    }
    // A pooled pickup `ahead` of the runner (negative: behind it), off the lanes, activated as
    // its placers do; its spinning component.
    PickupRotate* Show(const std::string& path, float ahead, TrackPickup** shown = nullptr) {
        engine::GameObject* go = GameLogic::EffectGet(path);
        if (go == nullptr) return nullptr;
        engine::Vector3 at = runner->RunnerTransform().position();
        at.z += ahead;
        at.x += 60;
        go->transform().SetPosition(at);
        TrackPickup* p = go->GetComponent<TrackPickup>();
        if (p == nullptr) return nullptr;
        p->OnActivate();
        if (shown != nullptr) *shown = p;
        return go->GetComponent<PickupRotate>();
    }
    static size_t Listed(const PickupRotate* rotate) {
        const auto& list = CoinPool::Instance()->ActiveRotatePickups();
        return static_cast<size_t>(std::count(list.begin(), list.end(), rotate));
    }
};

TEST_F(TrackObjectsHostTest, PickupsAreListedWhileActivatedAndStopTurningFarBehind) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_NO_FATAL_FAILURE(StartPlayerRun());
    Frames(10);
    TrackPickup* aheadPickup = nullptr;
    PickupRotate* ahead = Show("Prefabs/RandomPickup/magnetBooster", 80, &aheadPickup);
    ASSERT_NE(ahead, nullptr);
    EXPECT_EQ(Listed(ahead), 1u);
    aheadPickup->OnActivate();  // shown again: still listed once
    EXPECT_EQ(Listed(ahead), 1u);
    PickupRotate* behind = Show("Prefabs/RandomPickup/superShoes", -260);
    ASSERT_NE(behind, nullptr);
    ASSERT_TRUE(behind->rotateEnabled);
    Frames(1);
    EXPECT_FALSE(behind->rotateEnabled) << "the runner is 260 past it";
    EXPECT_EQ(Listed(behind), 1u);
    ASSERT_NE(behind->target.Get(), nullptr);
    const float stood = behind->target->localRotation().EulerAngles().y;
    EXPECT_TRUE(ahead->rotateEnabled);
    const float was = ahead->target->localRotation().EulerAngles().y;
    Frames(10);
    EXPECT_FLOAT_EQ(behind->target->localRotation().EulerAngles().y, stood);
    EXPECT_NE(ahead->target->localRotation().EulerAngles().y, was) << "the one ahead turns on";
    aheadPickup->OnDeactivate();
    EXPECT_EQ(Listed(ahead), 0u);
    // Shown again (recycled to a place ahead): it turns again.
    behind->transform().SetPosition(runner->RunnerTransform().position() +
                                    engine::Vector3{60, 0, 90});
    behind->GetComponent<TrackPickup>()->OnActivate();
    EXPECT_TRUE(behind->rotateEnabled);
    // The next run forgets every listed pickup.
    ASSERT_FALSE(CoinPool::Instance()->ActiveRotatePickups().empty());
    Game::Instance()->StartNewRun(false);
    ASSERT_TRUE(FramesUntil(10, [] { return Game::Instance()->IsInRunningMode(); }));
    EXPECT_EQ(Listed(behind), 0u);
}

TEST_F(TrackObjectsHostTest, TheCoinRingShimmersWhileItsCoinsFlyIn) {
    overrides.push_back(
        "trackPieceOrder=Track/Pieces/Proving/CoinRingAhead,Track/Pieces/Proving/Empty");
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_NO_FATAL_FAILURE(StartPlayerRun());
    CoinRing* ring = nullptr;
    ASSERT_TRUE(FramesUntil(5, [&] {
        // The piece's ring (the sling's coin fans are rings too).
        for (CoinRing* r : engine::FindObjectsOfType<CoinRing>())
            if (r->gameObject().activeInHierarchy() &&
                r->gameObject().name().starts_with("CoinRing"))
                ring = r;
        return ring != nullptr;
    }));
    ASSERT_EQ(ring->particleObjs.size(), 1u);
    engine::GameObject* sparks = ring->particleObjs[0].Get();
    ASSERT_NE(sparks, nullptr);
    ASSERT_FALSE(ring->particleSystems.empty());
    EXPECT_FALSE(sparks->activeSelf()) << "hidden before the runner comes";
    ASSERT_TRUE(FramesUntil(20, [&] { return ring->Flying() > 0; }));
    EXPECT_TRUE(sparks->activeSelf());
    for (engine::ParticleSystem* ps : ring->particleSystems) EXPECT_TRUE(ps->isEmitting());
    ASSERT_TRUE(FramesUntil(5, [&] { return ring->Flying() == 0; }));
    EXPECT_FALSE(sparks->activeSelf());
    for (engine::ParticleSystem* ps : ring->particleSystems) EXPECT_FALSE(ps->isEmitting());
}

TEST_F(TrackObjectsHostTest, AMovingTrainRushesByAndPausesWithTheRun) {
    overrides.push_back(
        "trackPieceOrder=Track/Pieces/Proving/MovingTrainAhead,Track/Pieces/Proving/Empty");
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_NO_FATAL_FAILURE(StartPlayerRun());
    MovingTrain* train = nullptr;
    ASSERT_TRUE(FramesUntil(5, [&] {
        for (MovingTrain* t : engine::FindObjectsOfType<MovingTrain>())
            if (t->gameObject().activeInHierarchy() && t->enabled()) train = t;
        return train != nullptr;
    }));
    engine::AudioSource* pass = train->trainPassSource.Get();
    ASSERT_NE(pass, nullptr) << "the template's source";
    EXPECT_EQ(pass->clip, "sfx_train_pass");
    ASSERT_TRUE(FramesUntil(1, [&] { return pass->isPlaying(); }));
    // (A pooled train counts the plays of its earlier layings too.)
    const int played = pass->playCount();
    EXPECT_GE(pass->pitch, 0.8f);
    EXPECT_LE(pass->pitch, 1.1f);
    EXPECT_GE(pass->volume, 0.1f);
    EXPECT_LE(pass->volume, 0.6f);
    Frames(5);
    EXPECT_EQ(pass->playCount(), played) << "once per laying";
    Game::Instance()->TriggerPause(true);
    EXPECT_TRUE(pass->isPaused());
    Game::Instance()->TriggerPause(false);
    EXPECT_FALSE(pass->isPaused());
    EXPECT_TRUE(pass->isPlaying());
    EXPECT_EQ(pass->playCount(), played + 1) << "from its start again";
    // Without the source (a template that has none), the resume fetches the root's own.
    train->trainPassSource.Reset();
    Game::Instance()->TriggerPause(true);
    Game::Instance()->TriggerPause(false);
    EXPECT_EQ(train->trainPassSource.Get(), nullptr) << "no sound paused: nothing to resume";
    train->RangeTrainPassClip();
    EXPECT_EQ(train->trainPassSource.Get(), pass);
}

}  // namespace
