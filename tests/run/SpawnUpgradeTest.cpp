#include <gtest/gtest.h>

#include "run/RunFixture.h"
#include "run/SpawnUpgradeManager.h"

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
        m->randomGen = [this](int maxInclusive) {
            lastTotal = maxInclusive;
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
        {880, 11, propTypePickUp::superShoes},            // double score is back: 0..10
        {1190, 60, propTypePickUp::doubleCoin},           // shoes wait; the last weight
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

}  // namespace
}  // namespace runtest
