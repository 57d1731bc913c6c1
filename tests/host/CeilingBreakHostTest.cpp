// A jet-pack take-off inside a covered zone in the assembled game: rising past the ceiling's
// height it bursts the ceiling's bricks at the runner, leaves the zone and brings back the
// city's open sky the zone had dimmed; a take-off in the open breaks nothing.
#include <gtest/gtest.h>

#include <string>

#include "BootedGameFixture.h"
#include "character/Character.h"
#include "engine/Collider.h"
#include "engine/ParticleSystem.h"
#include "engine/Shader.h"
#include "engine/World.h"
#include "powerups/sections/Flypack.h"
#include "run/Game.h"
#include "run/track/Track.h"
#include "run/track/TrackController.h"

namespace {

struct Case {
    const char* name;
    bool covered;
};

class CeilingBreakHostTest : public hosttest::BootedGameTest,
                             public ::testing::WithParamInterface<Case> {
protected:
    CeilingBreakHostTest() : BootedGameTest("ceiling-break-") { overrides = {"clearTrack=true"}; }
};

TEST_P(CeilingBreakHostTest, ATakeOffUnderACoveredZonesCeilingBreaksItAndOpensTheSky) {
    const Case& k = GetParam();
    {
        ASSERT_NO_FATAL_FAILURE(BootToMenu());
        Game::Instance()->StartGame();
        ASSERT_TRUE(FramesUntil(10, [] { return Game::Instance()->IsInRunningMode(); }));
        Frames(30);
        Character* c = Character::Instance();
        ASSERT_NE(c, nullptr);
        Flypack* flypack = Flypack::Instance();
        ASSERT_NE(flypack, nullptr);
        engine::ParticleSystem* bricks = flypack->ceilingBrickExpolsion.Get();
        ASSERT_NE(bricks, nullptr) << "the run scene gives the flight its ceiling effect";
        EXPECT_FALSE(bricks->isPlaying());
        Track* track = TrackController::Instance()->currentTrack();
        ASSERT_TRUE(track != nullptr && track->HasCity());
        const engine::Color full = track->city().look.skyTop;
        // A covered zone dims the sky to half; the runner stands inside one.
        track->ApplySky(0.5f);
        const engine::Color half = engine::Shader::GetGlobalColor("_SkyGradientTopColor");
        ASSERT_NE(half.r, full.r);
        if (k.covered) {
            engine::GameObject* zone = engine::World::Current().CreateObject("CoveredZone");
            zone->SetTag("Vantor");
            zone->transform().SetPosition(runner->RunnerTransform().position());
            auto* box = zone->AddComponent<engine::BoxCollider>();
            box->isTrigger = true;
            box->size = {120, 30, 600};
            Frames(2);
            ASSERT_TRUE(c->IsInsideVantor());
        }
        ASSERT_NO_FATAL_FAILURE(PlayLines("pickup flypack\n", 1));
        ASSERT_TRUE(FramesUntil(3, [&] { return runner->RunnerTransform().position().y > 20; }));
        const engine::Color sky = engine::Shader::GetGlobalColor("_SkyGradientTopColor");
        EXPECT_FALSE(c->IsInsideVantor());
        EXPECT_EQ(bricks->isPlaying(), k.covered);
        EXPECT_FLOAT_EQ(sky.r, k.covered ? full.r : half.r);
        EXPECT_FLOAT_EQ(sky.b, k.covered ? full.b : half.b);
    }
}

INSTANTIATE_TEST_SUITE_P(Zones, CeilingBreakHostTest,
                         ::testing::Values(Case{"covered", true}, Case{"open", false}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
