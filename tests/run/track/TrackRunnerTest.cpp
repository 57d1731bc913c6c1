// The track under the real runner: its contacts collect a coin once and the coin goes back to
// the cache once; the floors the laid pieces carry keep it on the ground, over piece seams and
// over a city change.
#include <algorithm>
#include <string>
#include <vector>

#include "character/CharacterFixture.h"
#include "core/GameLogic.h"
#include "core/ReleaseManager.h"
#include "engine/ComponentRegistry.h"
#include "engine/Settings.h"
#include "engine/Template.h"
#include "run/GameStats.h"
#include "run/objects/Coin.h"
#include "run/camera/TraversingCity.h"
#include "run/track/TrackController.h"
#include "run/track/TransitionToucher.h"
#include "run/track/TrackPieceController.h"

namespace runtest {
namespace {

class TrackRunnerTest : public CharacterTest {
protected:
    void BuildScene() override {
        CharacterTest::BuildScene();
        world.CreateObject("ReleaseManager")->AddComponent<ReleaseManager>();
        pool = world.CreateObject("CoinPool")->AddComponent<CoinPool>();
        world.CreateObject("CoinLineManager")->AddComponent<CoinLineManager>();
        ASSERT_FALSE(CoinPool::collectByOverlap) << "coins are collected by the contacts";
    }
    void TearDown() override {
        TrackServices::ClearAll();
        TrackController::onCityChanged = {};
        CharacterTest::TearDown();
    }
    CoinPool* pool = nullptr;
};

TEST_F(TrackRunnerTest, a_coin_line_in_the_runners_lane_is_credited_and_returned_coin_by_coin) {
    ToRunning();
    engine::Json tree = {
        {"name", "Line"},
        {"components",
         {{{"type", "TrackObject"}},
          {{"type", "CoinLine"}, {"fields", {{"length", 100}, {"coinSpacing", 15}}}}}}};
    engine::GameObject* line = engine::Templates::Build(tree, nullptr, "test line");
    world.ActivateBuiltTree(line);
    const float z = body->transform().position().z + 60;
    line->transform().SetPosition({body->transform().position().x, 5, z});
    line->GetComponent<TrackObject>()->Activate();
    ASSERT_EQ(pool->WaitingCount(), 7u);
    EffectManager& cache = GameLogic::Release()->Effect();
    const size_t idle = cache.IdleCount(GameNode::Pickup_Coin());
    const int coins = GameStats::Instance().coins();
    // The runner's trigger stays inside each coin's box for several frames.
    for (int i = 0; i < 600 && body->transform().position().z < z + 150; ++i)
        Frames(1);
    ASSERT_GE(body->transform().position().z, z + 150);
    EXPECT_EQ(GameStats::Instance().coins(), coins + 7);
    EXPECT_EQ(cache.IdleCount(GameNode::Pickup_Coin()), idle + 7) << "each coin back once";
    EXPECT_EQ(pool->WaitingCount(), 0u);
    EXPECT_EQ(pool->sweptCount(), 0) << "collected, not swept";
}

// Without the test scene's long floor, on the laid pieces alone: a minute and a half at 30 fps
// runs through a city change (every city open, not the first run).
class TrackFloorTest : public TrackRunnerTest {
protected:
    void BuildScene() override {
        TrackRunnerTest::BuildScene();
        engine::Settings::Set("clearTrack", true);  // the runner runs through the obstacles
        engine::Destroy(engine::GameObject::Find("Ground"));
        engine::ComponentRegistry::Register<TransitionToucher>("TransitionToucher");
        auto* traversal = running->gameObject().AddComponent<TraversingCity>();
        traversal->fadeUpTime = traversal->waitTime = 0.2f;
        world.CreateObject("TransitionToucher")->AddComponent<TransitionToucher>();
        controller_ = world.CreateObject("TrackController")->AddComponent<TrackController>();
        controller_->tutorialCompleted = [] { return true; };
        controller_->numberOfRuns = [] { return 5; };
        TrackServices::playerLevel = [] { return 20; };
        for (const char* city : {"Station", "West", "Venice", "Relic"}) {
            engine::Json tree = {
                {"name", std::string("Track") + city},
                {"components", {{{"type", "Track"}, {"fields", {{"cityName", city}}}}}}};
            world.ActivateBuiltTree(engine::Templates::Build(tree, nullptr, "test track"));
        }
    }
    void TearDown() override {
        engine::Settings::Set("clearTrack", false);
        TrackRunnerTest::TearDown();
    }
    TrackController* controller_ = nullptr;
};

// A city change section takes the runner down stairs into a sunken passage (10 below the
// ground) and up again; everywhere else the runner stays on the ground.
TEST_F(TrackFloorTest, the_runner_stays_on_the_laid_pieces_over_seams_and_a_city_change) {
    ASSERT_EQ(engine::GameObject::Find("Ground"), nullptr);
    std::vector<std::string> cities;
    TrackController::onCityChanged = [&](const std::string& name) { cities.push_back(name); };
    ToRunning();
    const auto inTraversal = [&](float z) {
        for (const TrackPiece* p : controller_->activePieces()) {
            const float start = p->transform().position().z;
            if (p->trackPieceType == TrackPieceType::CityTransition && z >= start &&
                z <= start + p->zSize)
                return true;
        }
        return false;
    };
    float lowest = 0, highest = 0, lowestInTraversal = 0;
    int airborne = 0, traversalFrames = 0;
    for (int i = 0; i < 90 * 30; ++i) {
        Frames(1, 1.0 / 30);
        const engine::Vector3 at = body->transform().position();
        if (inTraversal(at.z)) {
            lowestInTraversal = std::min(lowestInTraversal, at.y);
            ++traversalFrames;
            continue;
        }
        lowest = std::min(lowest, at.y);
        highest = std::max(highest, at.y);
        airborne += !body->IsGrounded();
    }
    TrackController::onCityChanged = {};
    EXPECT_GT(body->transform().position().z, 8000);
    EXPECT_TRUE(std::any_of(cities.begin(), cities.end(),
                            [](const std::string& c) { return c != "Station"; }))
        << "no city change";
    EXPECT_GT(traversalFrames, 0) << "no city change section was run";
    EXPECT_GT(lowestInTraversal, -10.5f) << "the runner sank through the passage's floor";
    EXPECT_GT(lowest, -0.5f) << "the runner sank through a floor";
    EXPECT_LT(highest, 0.5f);
    EXPECT_LT(airborne, 10) << "frames without ground under the runner";
}

}  // namespace
}  // namespace runtest
