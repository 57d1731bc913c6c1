// The jet-pack flight's surroundings in the assembled game: the engine loop plays through the
// flight with the music ducked to half and stops at the landing with the music back; the cloud
// layer shows under the flying runner and scrolls; and a flight that meets the "JetpakFall"
// trigger of the landing piece ends there at once, with its flight track taken away.
#include <gtest/gtest.h>

#include <string>

#include "BootedGameFixture.h"
#include "core/AudioPlayer.h"
#include "engine/AudioSource.h"
#include "engine/Collider.h"
#include "engine/Renderer.h"
#include "engine/World.h"
#include "host/PlayScript.h"
#include "powerups/sections/FlightAmbience.h"
#include "powerups/sections/Flypack.h"
#include "run/Game.h"
#include "run/track/TrackController.h"
#include "run/track/TrackPiece.h"

namespace {

class FlightAmbienceHostTest : public hosttest::BootedGameTest {
protected:
    FlightAmbienceHostTest() : BootedGameTest("flight-ambience-") {
        overrides = {"clearTrack=true"};
    }
    void StartRun() {
        Game::Instance()->StartGame();
        ASSERT_TRUE(FramesUntil(10, [] { return Game::Instance()->IsInRunningMode(); }));
    }
    void Pickup(const std::string& kind) { PlayLines("pickup " + kind + "\n", 1); }
    static bool InState(std::string_view name) {
        CharacterState* s = Game::Instance()->CurrentState();
        return s != nullptr && s->StateName() == name;
    }
    static int FlightPieces() {
        TrackController* t = TrackController::Instance();
        int n = 0;
        if (t == nullptr) return -1;
        for (TrackPiece* p : t->activePieces())
            n += p->trackPieceType == TrackPieceType::Jetpack ||
                 p->trackPieceType == TrackPieceType::Jetpacklanding;
        return n;
    }
    // The "JetpakFall" trigger of the laid landing piece; null when none is laid.
    static engine::Collider* FallTrigger() {
        for (engine::Collider* c : engine::FindObjectsOfType<engine::Collider>())
            if (c->gameObject().name() == "JetpakFall" && c->gameObject().activeInHierarchy() &&
                c->isTrigger)
                return c;
        return nullptr;
    }
};

TEST_F(FlightAmbienceHostTest, TheEngineLoopPlaysThroughTheFlightWithTheMusicDuckedAndCloudsBelow) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_NO_FATAL_FAILURE(StartRun());
    auto* loop = engine::World::Current().FindObjectOfType<FlybackLoop>();
    auto* clouds = engine::World::Current().FindObjectOfType<JetPackCloud>();
    ASSERT_NE(loop, nullptr);
    ASSERT_NE(clouds, nullptr);
    auto* cloudLayer = clouds->gameObject().GetComponent<engine::MeshRenderer>();
    ASSERT_NE(cloudLayer, nullptr);
    ASSERT_NE(loop->source(), nullptr);
    EXPECT_FALSE(loop->source()->isPlaying());
    EXPECT_FALSE(cloudLayer->enabled());
    AudioPlayer* audio = AudioPlayer::Instance();
    ASSERT_NE(audio, nullptr);
    // The run's music fades up within its first seconds.
    Frames(180);
    ASSERT_FALSE(audio->isFading);
    engine::AudioSource* music = audio->currentMusicAudioSource.Get();
    ASSERT_NE(music, nullptr) << "a run plays its city's music";
    const float level = music->volume;
    ASSERT_GT(level, 0);
    // A stop with no flight on raises nothing.
    loop->Stop();
    EXPECT_FALSE(loop->ducking());
    EXPECT_FLOAT_EQ(music->volume, level);

    ASSERT_NO_FATAL_FAILURE(Pickup("flypack"));
    ASSERT_TRUE(FramesUntil(1, [] { return InState("Flypack"); }));
    Frames(90);  // past the take-off
    EXPECT_TRUE(loop->source()->isPlaying());
    EXPECT_EQ(loop->source()->clip, "sfx_game_prop_jetpack_loop");
    EXPECT_TRUE(loop->ducking());
    EXPECT_FLOAT_EQ(music->volume, level * 0.5f);
    EXPECT_TRUE(cloudLayer->enabled());
    const float runnerY = runner->RunnerTransform().position().y;
    EXPECT_LT(clouds->transform().position().y, runnerY);
    const float offset = cloudLayer->material().mainTextureOffset.x;
    Frames(10);
    EXPECT_NE(cloudLayer->material().mainTextureOffset.x, offset);

    ASSERT_TRUE(FramesUntil(60, [] { return InState("Running"); }));
    Frames(1);
    EXPECT_FALSE(loop->source()->isPlaying());
    EXPECT_FLOAT_EQ(music->volume, level);
    EXPECT_FALSE(cloudLayer->enabled());
}

TEST_F(FlightAmbienceHostTest, AFlightThatMeetsTheFallTriggerEndsThereAndItsTrackGoes) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_NO_FATAL_FAILURE(StartRun());
    Frames(10);
    ASSERT_NO_FATAL_FAILURE(Pickup("flypack"));
    ASSERT_TRUE(FramesUntil(1, [] { return InState("Flypack"); }));
    Frames(100);  // past the take-off, high in the air
    Flypack* flight = Flypack::Instance();
    ASSERT_NE(flight, nullptr);
    ASSERT_TRUE(flight->isActive);
    EXPECT_GT(FlightPieces(), 0);
    engine::Collider* gate = FallTrigger();
    ASSERT_NE(gate, nullptr) << "the landing piece carries the trigger";
    // The runner is carried up to the gate: the flight meets it long before its planned end.
    const engine::Vector3 at = runner->RunnerTransform().position();
    const float gateZ = gate->bounds().center.z;
    ASSERT_GT(gateZ, at.z + 100);
    runner->PlaceAt(engine::Vector3(at.x, at.y, gateZ - 3));
    ASSERT_TRUE(FramesUntil(0.5, [] { return InState("Running"); }));
    EXPECT_FALSE(flight->isActive);
    EXPECT_EQ(FlightPieces(), 0);
}

}  // namespace
