// Coins laid in patterns: the jet pack's trail in the air, the jump arc and the spring jump's
// rows, all taken from the coin pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "core/GameLogic.h"
#include "core/ReleaseManager.h"
#include "engine/Collider.h"
#include "run/GameStats.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "run/RunFixture.h"
#include "run/objects/Coin.h"
#include "run/objects/CoinPatterns.h"
#include "run/track/TrackObject.h"
#include "run/track/TrackRandom.h"

namespace {

class CoinPatternsTest : public runtest::RunTest {
protected:
    void BuildScene() override {
        runtest::RunTest::BuildScene();
        world.CreateObject("ReleaseManager")->AddComponent<ReleaseManager>();
        pool = world.CreateObject("CoinPool")->AddComponent<CoinPool>();
        CoinServices::flypackActive = [this] { return flying; };
    }
    void TearDown() override {
        CoinServices::flypackActive = {};
        runtest::RunTest::TearDown();
    }
    // The live, pickable coins laid by the patterns, in world space.
    std::vector<engine::Vector3> LaidCoins() {
        std::vector<engine::Vector3> out;
        std::vector<Coin*> coins;
        pool->gameObject().GetComponentsInChildren<Coin>(coins);
        for (Coin* c : coins)
            if (c->canPickup()) out.push_back(c->transform().position());
        return out;
    }
    CoinPool* pool = nullptr;
    bool flying = true;
};

TEST_F(CoinPatternsTest, AJetPackTrailLaysOneCoinPerFrameAlongALaneCurveThatChangesOneLaneAtATime) {
    struct Case {
        float length, coinDistance;
        int expectCoins;
    } cases[] = {{600, 30, 20}, {300, 30, 10}, {95, 30, 4}};
    for (const Case& c : cases) {
        InAirCoinsManager* m = InAirCoinsManager::Instance();
        ASSERT_NE(m, nullptr);
        m->coinDistance = c.coinDistance;
        const int before = m->Placed() + m->PlacedBags();
        m->Spawn(1000, c.length, 90);
        // The first point (a coin: the trail starts in the middle lane) is laid at once, then
        // one per frame; some points between lanes carry a bag instead of a coin.
        EXPECT_EQ(m->Placed() + m->PlacedBags() - before, 1);
        Frames(c.expectCoins + 5);
        EXPECT_EQ(m->Placed() + m->PlacedBags() - before, c.expectCoins) << c.length;
        // The curve: starts in the middle lane, keys in order, each stretch in a lane, and a lane
        // change moves by one lane at most.
        const auto& keys = m->Keys();
        ASSERT_GE(keys.size(), 3u);
        EXPECT_EQ(keys[0].x, 1000);
        EXPECT_EQ(keys[0].y, 0);
        for (size_t i = 1; i < keys.size(); ++i) {
            EXPECT_GT(keys[i].x, keys[i - 1].x);
            EXPECT_LE(std::abs(keys[i].y - keys[i - 1].y), 20);
            EXPECT_TRUE(keys[i].y == -20 || keys[i].y == 0 || keys[i].y == 20) << keys[i].y;
        }
        // Between keys the curve eases: at a key it is the key's lane.
        for (const auto& k : keys) EXPECT_FLOAT_EQ(m->CurveX(k.x), k.y);
    }
    const auto coins = LaidCoins();
    ASSERT_EQ(coins.size() + static_cast<size_t>(InAirCoinsManager::Instance()->PlacedBags()),
              34u);
    for (const auto& p : coins) {
        EXPECT_EQ(p.y, 90);
        EXPECT_GE(p.z, 1000);
        EXPECT_LT(p.z, 1600);
        EXPECT_LE(std::abs(p.x), 20);
    }
}

TEST_F(CoinPatternsTest, ATrailStopsWhenTheFlightEnds) {
    InAirCoinsManager* m = InAirCoinsManager::Instance();
    m->Spawn(0, 900, 90);  // 30 coins if it flew all the way
    Frames(4);
    flying = false;
    Frames(40);
    EXPECT_EQ(m->Placed() + m->PlacedBags(), 5);
    EXPECT_EQ(LaidCoins().size(), static_cast<size_t>(m->Placed()));
}

TEST_F(CoinPatternsTest, BetweenTwoLanesEveryOtherTrailPointCarriesACoinBagInsteadOfACoin) {
    struct Case {
        uint32_t seed;
        float length, stay, change;
        // false: no trail point falls between two lanes: the trail stays in the middle lane
        // all along, or its lane changes step over the window (points a third and two thirds
        // into a change of 90 lie 5.2 and 14.8 from the lane they leave)
        bool crosses;
    } cases[] = {{1, 900, 60, 60, true},   {7, 900, 60, 60, true},   {42, 1200, 30, 90, false},
                 {3, 600, 60, 120, true},  {5, 600, 1000, 60, false}, {9, 300, 400, 60, false},
                 {11, 1500, 90, 60, true}};
    int bagsSoFar = 0;
    for (const Case& c : cases) {
        TrackRandom::SetSeed(c.seed);
        InAirCoinsManager* m = InAirCoinsManager::Instance();
        ASSERT_NE(m, nullptr);
        m->stayInTrackDistance = c.stay;
        m->changeTrackLength = c.change;
        const int coinsBefore = m->Placed();
        const int bagsBefore = m->PlacedBags();
        const float start = 2000.0f * static_cast<float>(&c - cases + 1);
        m->Spawn(start, c.length, 90);
        const int points = static_cast<int>(std::ceil(c.length / m->coinDistance));
        Frames(points + 5);
        // The expected schedule from the drawn curve: points with 8 < |x| < 12 alternate bag,
        // coin, bag, ...; every other point is a coin.
        std::vector<float> bagZ;
        int window = 0;
        for (int i = 0; i < points; ++i) {
            const float z = start + static_cast<float>(i) * m->coinDistance;
            const float x = std::abs(m->CurveX(z));
            if (x > 8 && x < 12 && window++ % 2 == 0) bagZ.push_back(z);
        }
        if (!c.crosses) {
            EXPECT_EQ(window, 0) << c.seed;
        } else {
            EXPECT_GT(window, 0) << "seed " << c.seed << " never crosses between lanes";
        }
        const int bags = m->PlacedBags() - bagsBefore;
        EXPECT_EQ(bags, static_cast<int>(bagZ.size())) << c.seed;
        EXPECT_EQ(bags, (window + 1) / 2) << c.seed;
        EXPECT_EQ(m->Placed() - coinsBefore + bags, points) << c.seed;
        // Each bag shown and collectable where the schedule put it, 90 above the track.
        std::vector<float> laidZ;
        for (const auto& ref : m->BagsLaid()) {
            CoinBag* bag = ref.Get();
            ASSERT_NE(bag, nullptr);
            if (bag->transform().position().z < start) continue;
            EXPECT_TRUE(bag->canPickup());
            EXPECT_EQ(bag->transform().position().y, 90);
            const float x = std::abs(bag->transform().position().x);
            EXPECT_TRUE(x > 8 && x < 12) << x;
            laidZ.push_back(bag->transform().position().z);
        }
        std::sort(laidZ.begin(), laidZ.end());
        EXPECT_EQ(laidZ, bagZ) << c.seed;
        bagsSoFar += bags;
    }
    EXPECT_GT(bagsSoFar, 0);
}

TEST_F(CoinPatternsTest, TrailBagsTheRunnerPassesGoBackToTheCacheAndACollectedOneCreditsItsValue) {
    TrackRandom::SetSeed(1);
    InAirCoinsManager* m = InAirCoinsManager::Instance();
    m->Spawn(1000, 1200, 90);
    Frames(50);
    const size_t out = m->BagsOut();
    ASSERT_GE(out, 2u);
    // One collected: credited once, it bursts and goes back to the cache by itself.
    CoinBag* taken = m->BagsLaid().front().Get();
    const size_t handedOut = GameLogic::Release()->Effect().HandedOutCount();
    taken->NotifyPickup(nullptr);
    EXPECT_EQ(GameStats::Instance().coins(), taken->bagCoinValue);
    Frames(120);
    EXPECT_EQ(taken->Phase(), 0);
    EXPECT_EQ(m->BagsOut(), out - 1);
    EXPECT_EQ(GameLogic::Release()->Effect().HandedOutCount(), handedOut - 1);
    // The others, left 200 behind the runner, are given back too.
    runner->transform().SetPosition({0, 0, 2500});
    Frames(2);
    EXPECT_EQ(m->BagsOut(), 0u);
    EXPECT_EQ(GameLogic::Release()->Effect().IdleCount("Prefabs/RandomPickup/CoinBag"), out);
}

TEST_F(CoinPatternsTest, ATrailOfNoCoinDistanceIsLoggedAndLaysNothing) {
    InAirCoinsManager* m = InAirCoinsManager::Instance();
    m->coinDistance = 0;
    m->Spawn(0, 600, 90);
    Frames(10);
    EXPECT_EQ(m->Placed(), 0);
    EXPECT_TRUE(log.Contains("no stretch or coin distance"));
}

TEST_F(CoinPatternsTest, AJumpArcLaysItsCoinsAlongTheJumpAndSpreadsThemOnASpeedChange) {
    // Jump length = 2 v sqrt(2 h g) / g with h 20 and g 200: 100 at this speed.
    const float speed = 100 / (2 * std::sqrt(2 * 20 * 200.0f) / 200);
    game->currentLevelSpeed = speed;
    engine::GameObject* o = world.CreateObject("Arc");
    o->transform().SetPosition({0, 0, 500});
    o->AddComponent<TrackObject>();
    auto* arc = o->AddComponent<CoinJumpCurve>();
    arc->GetComponent<TrackObject>()->Activate();
    ASSERT_EQ(arc->coins.size(), 7u);  // ratios 0, 0.15 .. 0.9
    for (size_t i = 0; i < arc->coins.size(); ++i) {
        const float r = 0.15f * static_cast<float>(i);
        const engine::Vector3 p = arc->coins[i]->transform().position();
        EXPECT_NEAR(p.z, 500 + 100 * r, 1e-3);
        EXPECT_NEAR(p.y, 4 * r * (1 - r) * 20, 1e-3);
    }
    game->OnSpeedChanged.Invoke(speed);
    for (size_t i = 0; i < arc->coins.size(); ++i)
        EXPECT_NEAR(arc->coins[i]->transform().position().z,
                    500 + 100 * static_cast<float>(i) / 6, 1e-3);
    // Laid again without a recycle: a new set, only it kept.
    std::set<TrackObject*> first(arc->coins.begin(), arc->coins.end());
    arc->OnActivate();
    EXPECT_EQ(arc->activation, 1);
    ASSERT_EQ(arc->coins.size(), 7u);
    for (TrackObject* c : arc->coins) EXPECT_EQ(first.count(c), 0u);
    // Recycled: the speed no longer moves the coins.
    TrackObject* last = arc->coins[3];
    const engine::Vector3 kept = last->transform().position();
    arc->GetComponent<TrackObject>()->Deactivate();
    EXPECT_EQ(arc->activation, 0);
    EXPECT_TRUE(arc->coins.empty());
    game->OnSpeedChanged.Invoke(speed * 2);
    EXPECT_EQ(last->transform().position().z, kept.z);
}

TEST_F(CoinPatternsTest, AJumpArcOfOneCoinGoesToTheTopOnASpeedChangeInsteadOfDividingByZero) {
    const float speed = 100 / (2 * std::sqrt(2 * 20 * 200.0f) / 200);
    game->currentLevelSpeed = speed;
    engine::GameObject* o = world.CreateObject("Arc");
    o->AddComponent<TrackObject>();
    auto* arc = o->AddComponent<CoinJumpCurve>();
    arc->coinSpacing = 200;  // one coin, at take-off
    arc->GetComponent<TrackObject>()->Activate();
    ASSERT_EQ(arc->coins.size(), 1u);
    game->OnSpeedChanged.Invoke(speed);
    const engine::Vector3 p = arc->coins[0]->transform().position();
    EXPECT_FALSE(std::isnan(p.z));
    EXPECT_NEAR(p.z, 50, 1e-3);
    EXPECT_NEAR(p.y, 20, 1e-3);
}

TEST_F(CoinPatternsTest, ASpringJumpRowIsThreeCoinsAcrossTheLanesAtOneHeight) {
    struct Case {
        float z, height;
    } cases[] = {{300, 40}, {820, 12.5f}};
    size_t laid = 0;
    for (const Case& c : cases) {
        JumpCoinsManager::Instance().placeRow(c.z, c.height);
        laid += 3;
        std::vector<float> xs;
        for (const auto& p : LaidCoins())
            if (p.z == c.z) {
                EXPECT_EQ(p.y, c.height);
                xs.push_back(p.x);
            }
        std::sort(xs.begin(), xs.end());
        EXPECT_EQ(xs, (std::vector<float>{-20, 0, 20}));
    }
    EXPECT_EQ(LaidCoins().size(), laid);
}

}  // namespace

namespace {

class CoinBagTest : public CoinPatternsTest {
protected:
    CoinBag* MakeBag(int value, int display) {
        engine::GameObject* o = world.CreateObject("CoinBag");
        o->transform().SetPosition({0, 0, 300});
        o->AddComponent<TrackObject>();
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        auto* bag = o->AddComponent<CoinBag>();
        bag->bagCoinValue = value;
        bag->coinsNum = display;
        o->GetComponent<TrackObject>()->Activate();
        return bag;
    }
    size_t HandedOut() { return GameLogic::Release()->Effect().HandedOutCount(); }
};

TEST_F(CoinBagTest, ABagCreditsItsValueOnceBurstsIntoDisplayCoinsAndGivesThemAllBack) {
    struct Case {
        int value, display;
    } cases[] = {{10, 10}, {25, 4}, {5, 0}};
    int credited = 0;
    for (const Case& c : cases) {
        CoinBag* bag = MakeBag(c.value, c.display);
        ASSERT_TRUE(bag->canPickup());
        const size_t before = HandedOut();
        bag->NotifyPickup(nullptr);
        bag->NotifyPickup(nullptr);  // a second contact in the same pass credits nothing
        credited += c.value;
        EXPECT_EQ(GameStats::Instance().coins(), credited);
        EXPECT_FALSE(bag->canPickup());
        EXPECT_EQ(bag->BurstCoins(), static_cast<size_t>(c.display));
        EXPECT_EQ(HandedOut() - before, static_cast<size_t>(c.display));
        // Display coins cannot be collected: neither pickable nor on the pool's list.
        EXPECT_TRUE(LaidCoins().empty());
        EXPECT_EQ(pool->WaitingCount(), 0u);
        // Fan out (0.5 s at speed 2), gather (0.25 s at speed 4), then back to the cache.
        bool fanned = false, gathered = false;
        for (int f = 0; f < 120 && bag->Phase() != 0; ++f) {
            fanned = fanned || bag->Phase() == 1;
            gathered = gathered || bag->Phase() == 2;
            Frames(1);
        }
        if (c.display > 0) {
            EXPECT_TRUE(fanned);
            EXPECT_TRUE(gathered);
        }
        EXPECT_EQ(bag->Phase(), 0);
        EXPECT_EQ(bag->BurstCoins(), 0u);
        EXPECT_EQ(HandedOut(), before) << "display coins left out of the pool";
        EXPECT_EQ(GameStats::Instance().coins(), credited);
    }
}

TEST_F(CoinBagTest, ABagRecycledMidBurstGivesItsCoinsBackAndIsCollectableWhenLaidAgain) {
    CoinBag* bag = MakeBag(10, 10);
    const size_t before = HandedOut();
    bag->NotifyPickup(nullptr);
    Frames(5);
    ASSERT_EQ(bag->Phase(), 1);
    bag->GetComponent<TrackObject>()->Deactivate();
    EXPECT_EQ(HandedOut(), before);
    EXPECT_EQ(bag->BurstCoins(), 0u);
    EXPECT_FALSE(bag->canPickup());
    bag->GetComponent<TrackObject>()->Activate();
    EXPECT_TRUE(bag->canPickup());
    bag->NotifyPickup(nullptr);
    EXPECT_EQ(GameStats::Instance().coins(), 20);
}

TEST_F(CoinBagTest, TheBurstFansOutAroundTheRunnerAndGathersInOnIt) {
    CoinBag* bag = MakeBag(10, 5);
    runner->transform().SetPosition({20, 0, 300});
    bag->NotifyPickup(nullptr);
    ASSERT_EQ(bag->OriVector.size(), 5u);
    // The fan's points: left of the runner to right of it, over its head.
    EXPECT_NEAR(bag->OriVector.front().x, 20 - 14, 1e-3);
    EXPECT_NEAR(bag->OriVector.back().x, 20 + 14, 1e-3);
    EXPECT_NEAR(bag->OriVector[2].y, 20, 1e-3);
    for (const auto& r : bag->rotaVector) {
        EXPECT_GE(r.x, -1);
        EXPECT_LT(r.x, 1);
        EXPECT_EQ(r.z, 0);
    }
}

TEST_F(CoinPatternsTest, JumpRowsOverAnObstacleAreThreeCoinsEachAlongTheArc) {
    struct Case {
        int rows;
        float length, height;
        size_t coins;
    } cases[] = {{8, 120, 24, 21}, {2, 40, 10, 3}, {1, 40, 10, 0}, {4, 0, 10, 0}};
    for (const Case& c : cases) {
        const size_t before = LaidCoins().size();
        engine::GameObject* o = world.CreateObject("Rows");
        o->transform().SetPosition({0, 0, 1000});
        o->AddComponent<TrackObject>();
        auto* rows = o->AddComponent<JumpCoinRows>();
        rows->rows = c.rows;
        rows->length = c.length;
        rows->height = c.height;
        o->GetComponent<TrackObject>()->Activate();
        const auto laid = LaidCoins();
        ASSERT_EQ(laid.size() - before, c.coins) << c.rows;
        for (const auto& p : laid) {
            EXPECT_GE(p.z, 1000 - c.length / 2);
            EXPECT_LE(p.z, 1000 + c.length / 2);
            const float t = (p.z - 1000) / c.length + 0.5f;
            EXPECT_NEAR(p.y, 4 * t * (1 - t) * c.height, 1e-3);
        }
        o->GetComponent<TrackObject>()->Deactivate();
        world.Destroy(o);  // next case's coins only
        for (Coin* coin : [&] {
                 std::vector<Coin*> v;
                 pool->gameObject().GetComponentsInChildren<Coin>(v);
                 return v;
             }())
            if (coin->canPickup()) coin->NotifyPickup();
    }
}

}  // namespace
