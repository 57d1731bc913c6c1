#include <gtest/gtest.h>

#include <set>

#include "run/RunFixture.h"
#include "run/SpawnUpgradeManager.h"
#include "run/track/TrackRandom.h"

namespace runtest {
namespace {

class SpawnTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        SpawnUpgradeManager::ResetInstance();
        m = &SpawnUpgradeManager::Instance();
        // Weights and spacings of the table, fixed here: every kind weighs 10, a kind comes
        // back after 500 meters.
        for (int k = 1; k <= 8; ++k) {
            const auto kind = static_cast<propTypePickUp>(k);
            m->SetBaseWeight(kind, 10);
            m->Kind(kind).spawnDistanceMin = 500 * 8;
        }
        m->randomGen = [this](int count) {
            lastTotal = count;
            return draw;
        };
        m->Restart();
    }
    void TearDown() override {
        SpawnUpgradeManager::ResetInstance();
        RunTest::TearDown();
    }
    // A spawn point at `meters` with a candidate of every kind.
    SpawnUpgrade Point(float meters) {
        SpawnUpgrade s;
        for (int k = 1; k <= 8; ++k) {
            auto* go = world.CreateObject("candidate " + std::to_string(k));
            s.candidates[static_cast<size_t>(k)] = go;
        }
        s.z = meters * 8;
        return s;
    }
    SpawnUpgradeManager* m = nullptr;
    int draw = 0;
    int lastTotal = -1;
};

TEST_F(SpawnTest, PickupsKeepTheirSpacingOverTheRunsDistance) {
    struct Case {
        float meters;
        int draw;
        propTypePickUp chosen;
    };
    // The draw order: double score, jet pack, super shoes, magnet, gem, mystery box, card bag
    // (weight 0 at a point without a card bag), double coins.
    const std::vector<Case> cases = {
        {100, 0, propTypePickUp::None},                   // the first 250 meters: nothing
        {260, 0, propTypePickUp::doubleScoreMultiplier},  // r 0: the first candidate
        {400, 0, propTypePickUp::None},                   // within 300 of the last
        {570, 5, propTypePickUp::flypackPickup},          // double score waits its 500
        {880, 11, propTypePickUp::superShoes},            // double score is back: 0..9
        {1190, 59, propTypePickUp::doubleCoin},           // shoes wait; the last of 0..59
        {1500, 45, propTypePickUp::gem},                  // double coins wait
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meters);
        draw = c.draw;
        std::vector<engine::GameObject*> objects;
        SpawnUpgrade point = Point(c.meters);
        EXPECT_EQ(m->PerformSelection(point, objects), c.chosen);
        if (c.chosen == propTypePickUp::None) {
            EXPECT_TRUE(objects.empty());
        } else {
            ASSERT_EQ(objects.size(), 1u);
            EXPECT_EQ(objects[0], point.candidates[static_cast<size_t>(engine::EnumInt(c.chosen))]);
        }
        for (int k = 1; k <= 8; ++k)
            EXPECT_EQ(point.candidates[static_cast<size_t>(k)]->activeSelf(),
                      k == engine::EnumInt(c.chosen));
    }
}

// The draw is over [0, total): each kind wins as many draws as it weighs, the first kind from 0,
// and a kind of weight 0 never wins, also at the ends of the range.
TEST_F(SpawnTest, EachKindWinsAsManyDrawsAsItWeighsAndAZeroWeightNone) {
    // Only the jet pack (3) and the magnet (5) weigh anything; the double score before them and
    // the super shoes between them weigh 0.
    for (int k = 1; k <= 8; ++k)
        m->SetBaseWeight(static_cast<propTypePickUp>(k), 0);
    m->SetBaseWeight(propTypePickUp::flypackPickup, 3);
    m->SetBaseWeight(propTypePickUp::magnetBooster, 5);
    struct Case {
        int draw;
        propTypePickUp chosen;
    };
    const std::vector<Case> cases = {{0, propTypePickUp::flypackPickup},
                                     {2, propTypePickUp::flypackPickup},
                                     {3, propTypePickUp::magnetBooster},
                                     {7, propTypePickUp::magnetBooster}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        m->Restart();
        draw = c.draw;
        std::vector<engine::GameObject*> objects;
        SpawnUpgrade point = Point(300);
        EXPECT_EQ(m->PerformSelection(point, objects), c.chosen);
        EXPECT_EQ(lastTotal, 8);
    }
    // The track's random source, drawn many times: only the kinds with a weight come up.
    m->randomGen = {};
    TrackRandom::SetSeed(7);
    std::set<propTypePickUp> seen;
    for (int i = 0; i < 200; ++i) {
        m->Restart();
        std::vector<engine::GameObject*> objects;
        SpawnUpgrade point = Point(300);
        seen.insert(m->PerformSelection(point, objects));
    }
    EXPECT_EQ(seen, (std::set<propTypePickUp>{propTypePickUp::flypackPickup,
                                              propTypePickUp::magnetBooster}));
    // With no weight at all nothing is chosen and the spacing stays.
    m->SetBaseWeight(propTypePickUp::flypackPickup, 0);
    m->SetBaseWeight(propTypePickUp::magnetBooster, 0);
    m->Restart();
    std::vector<engine::GameObject*> objects;
    SpawnUpgrade point = Point(300);
    EXPECT_EQ(m->PerformSelection(point, objects), propTypePickUp::None);
    EXPECT_TRUE(objects.empty());
    EXPECT_FLOAT_EQ(m->SpawnZ(), 250 * 8);
}

// A spawn point without a card bag zeroes the card bag's weight for the rest of the run; the
// next run starts from the table's weight again.
TEST_F(SpawnTest, TheCardBagsWeightComesBackWithTheNextRun) {
    std::vector<engine::GameObject*> objects;
    SpawnUpgrade plain = Point(100);
    m->PerformSelection(plain, objects);
    EXPECT_EQ(m->Kind(propTypePickUp::cardBag).spawnProbability, 0);
    m->Restart();
    EXPECT_EQ(m->Kind(propTypePickUp::cardBag).spawnProbability, 10);
    // A card-bag spawn point past the first 250 meters draws with the bag's weight, then shows
    // the bag.
    SpawnUpgrade bag = Point(300);
    bag.IsHaveCardBag = true;
    EXPECT_EQ(m->PerformSelection(bag, objects), propTypePickUp::cardBag);
    EXPECT_EQ(lastTotal, 80);
}

TEST_F(SpawnTest, WeightsFollowTheSectionAndTheTrait) {
    bool flypackAllowed = false;
    RunHooks::allowFlypack = [&] { return flypackAllowed; };
    std::vector<engine::GameObject*> objects;
    SpawnUpgrade p = Point(300);
    m->PerformSelection(p, objects);
    EXPECT_EQ(m->Kind(propTypePickUp::flypackPickup).spawnProbability, 0);
    EXPECT_EQ(lastTotal, 60);  // eight kinds, the jet pack and the card bag weigh nothing
    ToMenu();
    game->selectRunCharacterTriatSkill.emplace();
    game->selectRunCharacterTriatSkill->characterTraitSkill.traitType = TraitType::FlyProbilityAdd;
    game->selectRunCharacterTriatSkill->characterTraitSkill.traitValue = 0.25f;
    flypackAllowed = true;
    SpawnUpgrade q = Point(700);
    m->PerformSelection(q, objects);
    EXPECT_EQ(m->Kind(propTypePickUp::flypackPickup).spawnProbability, 35);
}

TEST_F(SpawnTest, ForcedKindsWinButMoveNoSpacing) {
    std::vector<engine::GameObject*> objects;
    SpawnUpgrade bag = Point(100);  // within the first 250 meters
    bag.IsHaveCardBag = true;
    EXPECT_EQ(m->PerformSelection(bag, objects), propTypePickUp::cardBag);
    SpawnUpgrade only = Point(120);
    only.IsHaveCardBag = true;
    only.OnlyType = propTypePickUp::gem;  // wins over the card-bag mark
    EXPECT_EQ(m->PerformSelection(only, objects), propTypePickUp::gem);
    EXPECT_FLOAT_EQ(m->SpawnZ(), 250 * 8);
    // A forced kind whose object is no track object is not shown.
    RunHooks::isTrackObject = [](engine::GameObject*) { return false; };
    objects.clear();
    SpawnUpgrade lone = Point(130);
    lone.OnlyType = propTypePickUp::doubleCoin;
    m->PerformSelection(lone, objects);
    EXPECT_TRUE(objects.empty());
    float flypackAt = 0;
    RunHooks::isTrackObject = {};
    RunHooks::flypackSpawnedAt = [&](float z) { flypackAt = z; };
    SpawnUpgrade jet = Point(140);
    jet.OnlyType = propTypePickUp::flypackPickup;
    m->PerformSelection(jet, objects);
    EXPECT_FLOAT_EQ(flypackAt, 140 * 8);
}

TEST_F(SpawnTest, TheNextSpawnPositionGatesRandomPickupsAndMovesBySpacing) {
    // After the restart no random pickup before 250 meters; moving the position to z puts the
    // next one spacing (300 meters) beyond z, and the selection keeps to it.
    EXPECT_FALSE(m->CanSpawnPickup(250 * 8));
    EXPECT_TRUE(m->CanSpawnPickup(250 * 8 + 1));
    struct Case {
        float moveTo, askAt;  // meters
        bool may;
    };
    const Case cases[] = {{1000, 1299, false}, {1000, 1300, false}, {1000, 1301, true},
                          {0, 299, false}, {0, 301, true}, {2000, 1800, false}};
    for (const Case& c : cases) {
        m->SetNextSpawnPositionZ(c.moveTo * 8);
        EXPECT_FLOAT_EQ(m->SpawnZ(), (c.moveTo + 300) * 8) << c.moveTo;
        EXPECT_EQ(m->CanSpawnPickup(c.askAt * 8), c.may) << c.moveTo << " " << c.askAt;
        std::vector<engine::GameObject*> objects;
        const propTypePickUp got = m->PerformSelection(Point(c.askAt), objects);
        EXPECT_EQ(got != propTypePickUp::None, c.may) << c.moveTo << " " << c.askAt;
    }
}

}  // namespace
}  // namespace runtest
