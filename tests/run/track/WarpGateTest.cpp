// The warp gate at the end of the main city: which door a draw shows at the player's level, the
// rule that no door shows three times in a row, and the gate as the content builds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "run/RunFixture.h"
#include "run/track/Randomizer.h"
#include "run/track/TrackPieceController.h"
#include "run/track/TrackRandom.h"

namespace {

// Tests the gate in three layers: the static rules DoorCount and NextDoor on plain numbers, Show
// with unlock levels given by hand, and PerformRandomizer with a seeded draw at the player's
// level. The last two doors shown are kept in the static pair lastNum and lastlastNum, which
// outlives any one gate, so the fixture clears it before and after each test. Shown reads the
// result back from the gate's children, while Chosen and ShownName give the gate's own account of
// it.
class WarpGateTest : public runtest::RunTest {
protected:
    void SetUp() override {
        runtest::RunTest::SetUp();
        // No door has the index -1, so the first two draws of a test can never count as a repeat
        // of earlier ones.
        RandomizerOneWarpGate::lastNum = RandomizerOneWarpGate::lastlastNum = -1;
    }
    void TearDown() override {
        // Drops the level source a test installed, so the next test does not draw at that level.
        TrackServices::playerLevel = {};
        RandomizerOneWarpGate::lastNum = RandomizerOneWarpGate::lastlastNum = -1;
        runtest::RunTest::TearDown();
    }
    // The gate as the content builds it.
    RandomizerOneWarpGate* Gate() {
        engine::GameObject* o = engine::Instantiate("Track/Scenery/WarpGate");
        // A function that returns a value cannot use ASSERT, so a missing template is reported
        // here and the null goes to the caller, which asserts on it.
        EXPECT_NE(o, nullptr);
        if (o == nullptr) return nullptr;
        return o->GetComponent<RandomizerOneWarpGate>();
    }
    // The names of the gate's children switched on.
    static std::set<std::string> Shown(RandomizerOneWarpGate& g) {
        // Looks at direct children and their own switch only. As a set it ignores child order.
        std::set<std::string> on;
        engine::Transform& t = g.transform();
        for (size_t i = 0; i < t.childCount(); ++i)
            if (t.GetChild(i)->gameObject().activeSelf())
                on.insert(t.GetChild(i)->gameObject().name());
        return on;
    }
};

TEST_F(WarpGateTest, TheDoorsADrawCoversGrowWithThePlayersLevel) {
    struct Case {
        // Three doors are covered from the start, a fourth from the west level and a fifth from
        // the venice level. Venice decides on its own: with west 8 and venice 6, level 7 gives 5
        // although west is not reached.
        int level, west, venice, expect;
    } cases[] = {{1, 5, 10, 3}, {4, 5, 10, 3}, {5, 5, 10, 4}, {9, 5, 10, 4},
                 {10, 5, 10, 5}, {30, 5, 10, 5}, {0, 0, 0, 5}, {7, 8, 6, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(RandomizerOneWarpGate::DoorCount(c.level, c.west, c.venice), c.expect)
            << c.level << " " << c.west << " " << c.venice;
}

TEST_F(WarpGateTest, AThirdEqualDrawInARowShowsTheNextDoorInstead) {
    struct Case {
        // The number of doors. The history holds doors shown, not doors drawn: with 3 doors and
        // five draws of 2, the third becomes (2 + 1) % 3 = 0, and that 0 breaks the row, so the
        // next two draws of 2 stand.
        int n;
        std::vector<int> draws, expect;
    } cases[] = {
        {5, {2, 2, 2}, {2, 2, 3}},
        {5, {4, 4, 4, 4}, {4, 4, 0, 4}},  // wraps round; the fourth follows 4, 0: allowed
        {3, {2, 2, 2, 2, 2}, {2, 2, 0, 2, 2}},
        {5, {1, 3, 1, 1, 1}, {1, 3, 1, 1, 2}},
        {4, {0, 1, 0, 1}, {0, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        RandomizerOneWarpGate::lastNum = RandomizerOneWarpGate::lastlastNum = -1;
        std::vector<int> got;
        for (int d : c.draws) got.push_back(RandomizerOneWarpGate::NextDoor(d, c.n));
        EXPECT_EQ(got, c.expect) << c.n;
        EXPECT_EQ(RandomizerOneWarpGate::lastNum, got.back());
        // Needs at least two draws in each case.
        EXPECT_EQ(RandomizerOneWarpGate::lastlastNum, got[got.size() - 2]);
    }
}

TEST_F(WarpGateTest, EachDoorShowsItsObjectsAndTheClosedGateItsCitysSignOnly) {
    // Unlock levels: West 5, Venice 10, Relic 15.
    struct Case {
        // The door index b and the player's level. Doors 0 and 1 are open at level 1 already;
        // doors 2 to 4 show the shared closed gate and their own sign until their city's level is
        // reached.
        int b, level;
        std::set<std::string> shown;
        const char* name;
    } cases[] = {
        {0, 1, {"Door_open_Forest"}, "Door_open_Forest"},
        {1, 1, {"Door_open_Wall"}, "Door_open_Wall"},
        {2, 1, {"ThreeToOne", "ThreeToOne_west"}, "ThreeToOne_west"},
        {2, 5, {"Door_open_west"}, "Door_open_west"},
        {3, 5, {"ThreeToOne", "ThreeToOne_venice"}, "ThreeToOne_venice"},
        {3, 10, {"Door_open_venice"}, "Door_open_venice"},
        {4, 10, {"ThreeToOne", "ThreeToOne_relic"}, "ThreeToOne_relic"},
        {4, 15, {"Door_open_relic"}, "Door_open_relic"},
        {0, 15, {"Door_open_Forest"}, "Door_open_Forest"},
    };
    RandomizerOneWarpGate* g = Gate();
    ASSERT_NE(g, nullptr);
    for (const Case& c : cases) {
        // One gate serves all cases, so anything a previous Show left switched on would turn up in
        // the next comparison.
        g->Show(c.b, c.level, 5, 10, 15);
        EXPECT_EQ(Shown(*g), c.shown) << c.b << " at level " << c.level;
        EXPECT_EQ(g->Chosen(), c.b);
        EXPECT_STREQ(RandomizerOneWarpGate::ShownName(), c.name);
    }
    EXPECT_FALSE(log.Contains("lacks one of its doors"));
}

TEST_F(WarpGateTest, LaidAgainAndAgainTheGateShowsOnlyWhatTheLevelAllowsAndNeverOneDoorThrice) {
    const CityGate levels = CityGate::Current();
    // The second case needs a level where west is open and venice still closed.
    ASSERT_LT(levels.westLevel, levels.veniceLevel);
    struct Case {
        int level;
        std::set<std::string> allowed;
    } cases[] = {
        {levels.westLevel - 1, {"Door_open_Forest", "Door_open_Wall", "ThreeToOne_west"}},
        {levels.westLevel,
         {"Door_open_Forest", "Door_open_Wall", "Door_open_west", "ThreeToOne_venice"}},
        {std::max(levels.relicLevel, levels.veniceLevel),
         {"Door_open_Forest", "Door_open_Wall", "Door_open_west", "Door_open_venice",
          "Door_open_relic"}},
    };
    RandomizerOneWarpGate* g = Gate();
    ASSERT_NE(g, nullptr);
    for (const Case& c : cases) {
        // The level is captured by value because the function stays installed after this pass of
        // the loop.
        TrackServices::playerLevel = [l = c.level] { return l; };
        // A fixed seed makes the 300 draws repeatable. They must bring up every allowed door,
        // since seen is compared for equality and not just for strays.
        TrackRandom::SetSeed(static_cast<uint32_t>(c.level) + 3);
        std::set<std::string> seen;
        std::vector<int> doors;
        for (int i = 0; i < 300; ++i) {
            std::vector<engine::GameObject*> stack;
            g->PerformRandomizer(stack);
            EXPECT_TRUE(stack.empty());  // the doors are scenery: nothing is walked further
            seen.insert(RandomizerOneWarpGate::ShownName());
            doors.push_back(g->Chosen());
            EXPECT_FALSE(Shown(*g).empty());
        }
        EXPECT_EQ(seen, c.allowed) << "level " << c.level;
        for (size_t i = 2; i < doors.size(); ++i)
            EXPECT_FALSE(doors[i] == doors[i - 1] && doors[i] == doors[i - 2]) << i;
    }
}

TEST_F(WarpGateTest, AGateMissingADoorIsLoggedOnceAndShowsTheRest) {
    engine::GameObject* o = world.CreateObject("Gate");
    // Only the forest door is set below; the other door references stay empty.
    auto* g = o->AddComponent<RandomizerOneWarpGate>();
    engine::GameObject* forest = world.CreateObject("Door_open_Forest");
    forest->transform().SetParent(&o->transform());
    g->Door_open_Forest = engine::Ref<engine::GameObject>(forest);
    g->Show(0, 1, 5, 10, 15);
    EXPECT_TRUE(forest->activeSelf());
    g->Show(1, 1, 5, 10, 15);  // no wall door: nothing shows, logged
    g->Show(2, 1, 5, 10, 15);
    // A draw for a door the gate lacks still switches the earlier door off.
    EXPECT_FALSE(forest->activeSelf());
    int logged = 0;
    for (const auto& [level, line] : log.lines)
        logged += line.find("lacks one of its doors") != std::string::npos ? 1 : 0;
    // Two of the three Show calls ask for a missing door, yet one line is logged.
    EXPECT_EQ(logged, 1);
}

}  // namespace
