// The track's own random source: what the track lays draws from it and never from the game's
// shared generator, it is seeded from the game's seed, and tests can put a generator in its place.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "run/RunFixture.h"
#include "run/SpawnUpgradeManager.h"
#include "run/objects/TriggeredObjects.h"
#include "run/track/Randomizer.h"
#include "run/track/TrackRandom.h"

namespace {

// Compares generator states and draws to show where the track's random choices come from. The
// tests seed TrackRandom and the game's engine::Random separately, let track objects choose, and
// then check which stream has moved. A std::mt19937 is copied wherever a state has to be kept,
// because Generator returns a reference to the live one. The last test puts its own generator in
// place for a scope and predicts each choice with a twin.
class TrackRandomTest : public runtest::RunTest {
protected:
    // Removes any generator still in place and resets the shared spawn manager before the base
    // fixture tears down, so neither carries over into the next test.
    void TearDown() override {
        TrackRandom::Use(nullptr);
        SpawnUpgradeManager::ResetInstance();
        runtest::RunTest::TearDown();
    }
    engine::GameObject* Node(const char* name, int children) {
        engine::GameObject* n = world.CreateObject(name);
        for (int i = 0; i < children; ++i)
            world.CreateObject("child")->transform().SetParent(&n->transform());
        return n;
    }
    // Takes the generator by value: the numbers are drawn from a copy and the caller's stream
    // stays where it was.
    static std::vector<uint32_t> Draws(std::mt19937 g, int n) {
        std::vector<uint32_t> out;
        for (int i = 0; i < n; ++i)
            out.push_back(g());
        return out;
    }
};

TEST_F(TrackRandomTest, EveryTrackChoiceDrawsFromTheTracksSourceAndLeavesTheGamesUntouched) {
    struct Case {
        const char* what;
        std::function<void()> draw;
    };
    const std::vector<Case> cases = {
        {"a row's layout",
         [&] {
             // Three children give the randomizer a real choice to draw for.
             auto* r = Node("Row", 3)->AddComponent<RandomizerOne>();
             std::vector<engine::GameObject*> stack;
             for (int i = 0; i < 4; ++i)
                 r->PerformRandomizer(stack);
         }},
        {"a road look's start",
         [&] {
             // The road list is the game's (its global data): put back after the draw.
             const std::vector<int> roads = RandomizerHold::roadIndexes;
             const int start = RandomizerHold::startIndex;
             // Four roads give the start index something to choose from. The saved list and index
             // return right after Initialize.
             RandomizerHold::roadIndexes = {0, 1, 2, 3};
             RandomizerHold::Initialize();
             RandomizerHold::roadIndexes = roads;
             RandomizerHold::startIndex = start;
         }},
        {"a lane of a selector",
         [&] {
             engine::GameObject* n = world.CreateObject("Selector");
             auto* s = n->AddComponent<SelectorOffset>();
             for (int i = 0; i < 4; ++i)
                 s->ChooseRandomOffset();
         }},
        {"a mirrored object's side",
         [&] {
             engine::GameObject* n = Node("Mirrored", 2);
             auto* m = n->AddComponent<Mirror>();
             for (int i = 0; i < 4; ++i)
                 m->OnActivate();
         }},
        {"a spawn point's pickup",
         [&] {
             SpawnUpgradeManager::ResetInstance();
             SpawnUpgradeManager& m = SpawnUpgradeManager::Instance();
             m.randomGen = {};
             // Gives kinds 1 to 8 the same weight and no minimum distance, before Restart, so that
             // the selection has several kinds to choose between.
             for (int k = 1; k <= 8; ++k) {
                 m.SetBaseWeight(static_cast<propTypePickUp>(k), 10);
                 m.Kind(static_cast<propTypePickUp>(k)).spawnDistanceMin = 0;
             }
             m.Restart();
             for (int i = 0; i < 4; ++i) {
                 SpawnUpgrade s;
                 for (int k = 1; k <= 8; ++k)
                     s.candidates[static_cast<size_t>(k)] = world.CreateObject("candidate");
                 // The four points lie at z 2400, 7200, 12000 and 16800, each 4800 beyond the
                 // last.
                 s.z = 8.0f * (300.0f + 600.0f * static_cast<float>(i));
                 std::vector<engine::GameObject*> objects;
                 m.PerformSelection(s, objects);
             }
         }},
    };
    for (const Case& c : cases) {
        // Both streams are seeded afresh for each case, so no case depends on what an earlier one
        // drew.
        engine::Random::SetSeed(99);
        TrackRandom::SetSeed(5);
        // A copy on purpose: a reference would follow the live generator and compare equal to it
        // whatever was drawn.
        const std::mt19937 trackBefore = TrackRandom::Generator();
        c.draw();
        // The game's stream is where the seed left it: its next draws are the seed's first.
        EXPECT_EQ(Draws(engine::Random::Generator(), 3), Draws(std::mt19937(99), 3)) << c.what;
        // ...and the track's moved on: the choice was drawn, from the track's source.
        EXPECT_NE(TrackRandom::Generator(), trackBefore) << c.what << " drew nothing";
    }
}

TEST_F(TrackRandomTest, TheGamesSeedGivesTheTrackTheSameSequenceEveryTimeAndNotTheGamesOwn) {
    const uint32_t seeds[] = {0, 1, 3, 12345};
    std::vector<std::vector<uint32_t>> sequences;
    for (uint32_t seed : seeds) {
        TrackRandom::SeedFromGame(seed);
        const auto first = Draws(TrackRandom::Generator(), 8);
        // Seeding again must restart the sequence. Draws worked on a copy, but SeedFromGame itself
        // still has to give the same state twice.
        TrackRandom::SeedFromGame(seed);
        EXPECT_EQ(Draws(TrackRandom::Generator(), 8), first) << "seed " << seed;
        // Not the game stream's sequence again under the same seed.
        EXPECT_NE(first, Draws(std::mt19937(seed), 8)) << "seed " << seed;
        // Each sequence is compared with those of the earlier seeds, so the four seeds are checked
        // in all six pairs.
        for (const auto& other : sequences)
            EXPECT_NE(first, other) << "seed " << seed;
        sequences.push_back(first);
    }
}

TEST_F(TrackRandomTest, AnInjectedGeneratorDecidesTheChoicesWhileItIsInPlace) {
    // Kept as a reference so that its address can show, after the scope, that the same generator
    // is back and not merely an equal one.
    std::mt19937& own = TrackRandom::Generator();
    const struct Case {
        uint32_t seed;
        int children;
    } cases[] = {{42, 3}, {7, 2}, {1000, 5}};
    for (const Case& c : cases) {
        std::mt19937 injected(c.seed);
        // A twin with the same seed that is drawn from in step with the injected one. If the
        // randomizer drew more or fewer numbers per call, the two would drift apart and the
        // indexes would differ.
        std::mt19937 expected(c.seed);
        auto* r = Node("Row", c.children)->AddComponent<RandomizerOne>();
        {
            // The inner block ends the injection before the address check below. The generator is
            // declared outside the block, so it outlives the scope that points to it.
            TrackRandom::Injected scope(injected);
            EXPECT_EQ(&TrackRandom::Generator(), &injected);
            for (int i = 0; i < 10; ++i) {
                std::vector<engine::GameObject*> stack;
                r->PerformRandomizer(stack);
                // Both bounds are inclusive: 3 children give an index from 0 to 2.
                const int k = std::uniform_int_distribution<int>(0, c.children - 1)(expected);
                EXPECT_EQ(r->ChooseIndex, k) << "seed " << c.seed << " draw " << i;
            }
        }
        EXPECT_EQ(&TrackRandom::Generator(), &own) << "the own generator was not restored";
    }
    // Ranges: empty ones give their minimum without a draw; others stay inside.
    TrackRandom::SetSeed(3);
    const std::mt19937 before = TrackRandom::Generator();
    EXPECT_EQ(TrackRandom::Range(4, 4), 4);
    // A maximum below the minimum counts as empty too, and gives 2.5 back.
    EXPECT_EQ(TrackRandom::Range(2.5f, 1.0f), 2.5f);
    EXPECT_EQ(TrackRandom::Generator(), before);
    for (int i = 0; i < 100; ++i) {
        // The integer maximum is exclusive, so the range from -1 to 2 may give -1, 0 or 1.
        const int k = TrackRandom::Range(-1, 2);
        EXPECT_TRUE(k >= -1 && k <= 1) << k;
        const float v = TrackRandom::Value();
        EXPECT_TRUE(v >= 0 && v <= 1) << v;
    }
}

}  // namespace
