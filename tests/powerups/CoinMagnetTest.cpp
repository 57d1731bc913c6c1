// The coin magnet's pull: coins within its reach leave the track, fly to the runner's hand and
// are collected once (credited once, back in the effect cache once), also when the magnet ends
// during their flight; a coin recycled in flight is let go; a dying runner pulls nothing. The
// super shoes' wider suction beside it.
#include <gtest/gtest.h>

#include <vector>

#include "PowerupsFixture.h"
#include "core/GameLogic.h"
#include "core/ReleaseManager.h"
#include "engine/Template.h"
#include "run/objects/Coin.h"
#include "run/track/TrackObject.h"

namespace poweruptest {
namespace {

class CoinMagnetTest : public PowerupsTest {
protected:
    void SetUp() override {
        PowerupsTest::SetUp();
        CoinPool::collectByOverlap = false;  // only the magnet collects here
        savedPullSpeed_ = CoinMagnet::Instance().pullSpeed;
    }
    void TearDown() override {
        CoinMagnet::Instance().pullSpeed = savedPullSpeed_;
        CoinPool::collectByOverlap = true;
        PowerupsTest::TearDown();
    }
    void BuildScene() override {
        PowerupsTest::BuildScene();
        world.CreateObject("ReleaseManager")->AddComponent<ReleaseManager>();
        pool = world.CreateObject("CoinPool")->AddComponent<CoinPool>();
        world.CreateObject("CoinLineManager")->AddComponent<CoinLineManager>();
    }
    // A line of `count` coins in the lane right of the runner, `ahead` in front of it.
    std::vector<Coin*> PlaceCoins(float ahead, int count, float x = 20) {
        engine::Json tree = {
            {"name", "Line"},
            {"components",
             {{{"type", "TrackObject"}},
              {{"type", "CoinLine"}, {"fields", {{"length", 15 * count}, {"coinSpacing", 15}}}}}}};
        engine::GameObject* line = engine::Templates::Build(tree, nullptr, "test line");
        world.ActivateBuiltTree(line);
        const engine::Vector3 r = runner->RunnerTransform().position();
        line->transform().SetPosition({r.x + x, 5, r.z + ahead});
        line->GetComponent<TrackObject>()->Activate();
        std::vector<Coin*> coins;
        line->GetComponentsInChildren<Coin>(coins);
        EXPECT_EQ(coins.size(), static_cast<size_t>(count));
        return coins;
    }
    size_t IdleCoins() const {
        return GameLogic::Release()->Effect().IdleCount(GameNode::Pickup_Coin());
    }
    void StartMagnet() {
        Attachments().Add(CoinMagnet::Instance());
        Frames(1);
        ASSERT_TRUE(CoinMagnet::Instance().IsActive);
    }

    CoinPool* pool = nullptr;

private:
    float savedPullSpeed_ = 200;
};

TEST_F(CoinMagnetTest, CoinsInReachFlyToTheHandAndAreCollectedOnce) {
    ToRunning();
    GameStats& s = GameStats::Instance();
    // Out of reach and without a magnet: the coins wait on the track.
    std::vector<Coin*> far = PlaceCoins(400, 2);
    std::vector<Coin*> near = PlaceCoins(40, 3);
    Frames(2);
    EXPECT_EQ(pool->WaitingCount(), 5u);
    const int coins = s.coins();
    const size_t idle = IdleCoins();

    StartMagnet();
    for (Coin* c : near)
        EXPECT_TRUE(c->Pulled());
    for (Coin* c : far)
        EXPECT_FALSE(c->Pulled());
    EXPECT_EQ(pool->WaitingCount(), 2u);
    EXPECT_EQ(s.coins(), coins);  // on their way, not yet collected
    // Half-way the coin has come closer to the hand than it started.
    const float before =
        engine::Vector3::Distance(near[2]->BodyPosition(), CoinMagnet::HandPosition());
    Frames(3);
    EXPECT_LT(engine::Vector3::Distance(near[2]->BodyPosition(), CoinMagnet::HandPosition()),
              before);

    Frames(60);  // every flight is over
    EXPECT_EQ(s.coins(), coins + 3);
    EXPECT_EQ(s.coinsCoinMagnet(), 3);
    EXPECT_EQ(IdleCoins(), idle + 3);
    for (Coin* c : near) {
        EXPECT_FALSE(c->Pulled());
        c->NotifyPickup();  // a late contact: taken already
    }
    Frames(10);
    EXPECT_EQ(s.coins(), coins + 3);
    EXPECT_EQ(s.coinsCoinMagnet(), 3);
    EXPECT_EQ(IdleCoins(), idle + 3);
}

TEST_F(CoinMagnetTest, AFlightOutlastsTheMagnetAndARecycledCoinIsLetGo) {
    ToRunning();
    GameStats& s = GameStats::Instance();
    CoinMagnet::Instance().pullSpeed = 20;  // slow flights: about 2 s each
    StartMagnet();
    std::vector<Coin*> coins = PlaceCoins(40, 2);
    const int before = s.coins();
    const size_t idle = IdleCoins();
    Frames(1);
    ASSERT_TRUE(coins[0]->Pulled());
    ASSERT_TRUE(coins[1]->Pulled());
    game->StopAllAttachment();  // the magnet ends: the flights go on
    EXPECT_FALSE(CoinMagnet::Instance().IsActive);
    // The second coin's piece is recycled while it flies.
    coins[1]->GetComponent<TrackObject>()->Deactivate();
    GameLogic::EffectCache(&coins[1]->gameObject(), false);
    const size_t idleAfterRecycle = IdleCoins();
    EXPECT_EQ(idleAfterRecycle, idle + 1);
    Frames(240);
    EXPECT_EQ(s.coins(), before + 1);
    EXPECT_EQ(s.coinsCoinMagnet(), 1);
    EXPECT_EQ(IdleCoins(), idleAfterRecycle + 1);  // each coin back in the cache once
}

TEST_F(CoinMagnetTest, TheDyingRunnerPullsNothingAndTheTraitPaysForPulledCoins) {
    ToRunning();
    game->selectRunCharacterTriatSkill.emplace();
    game->selectRunCharacterTriatSkill->characterTraitSkill.traitType = TraitType::MagnetCoinAdd;
    game->selectRunCharacterTriatSkill->characterTraitSkill.traitValue = 0.5f;
    GameStats& s = GameStats::Instance();
    StartMagnet();
    PlaceCoins(40, 3);
    Frames(60);
    ASSERT_EQ(s.coinsCoinMagnet(), 3);
    EXPECT_EQ(s.CoinsGetMagnetActive, 3);  // counted for the trait while the magnet ran
    const int coins = s.coins();
    game->StopAllAttachment();
    EXPECT_EQ(s.coins(), coins + 1);  // trunc(3 x 0.5)
    EXPECT_EQ(s.CoinsGetMagnetActive, 0);

    StartMagnet();
    runner->RaiseCriticalHit(CriticalHitType::Train);
    Frames(1);
    ASSERT_EQ(game->CurrentState(), game->GetDie());
    PlaceCoins(30, 2, 0);
    Frames(5);
    EXPECT_EQ(pool->WaitingCount(), 2u);
    EXPECT_EQ(s.coinsCoinMagnet(), 3);
}

// The super shoes' long-range suction: the coins of a wider reach fly to the feet (not counted
// as the magnet's), every other pickup there is taken at once, the jump pads and the rope are
// left where they stand, and during a flight nothing is drawn in.
TEST_F(CoinMagnetTest, TheSuperShoesDrawInCoinsAndPickupsButNotThePadsOrTheRope) {
    ToRunning();
    GameStats& s = GameStats::Instance();
    const engine::Vector3 r = runner->RunnerTransform().position();
    const auto place = [&](TrackPickup* p, float x, float ahead) {
        p->transform().SetPosition({r.x + x, 0, r.z + ahead});
        return p;
    };
    TrackPickup* chest = place(PlacePickup<ChestPickup>("chest"), -20, 110);
    TrackPickup* farChest = place(PlacePickup<ChestPickup>("far chest"), 20, 400);
    TrackPickup* pad = place(PlacePickup<BoundJumpPickup>("pad"), 20, 90);
    TrackPickup* rope = place(PlacePickup<SwingPickup>("rope"), 0, 100);
    std::vector<Coin*> coins = PlaceCoins(100, 2, -20);  // beyond the magnet's reach
    const int before = s.coins();
    Attachments().Add(SuperShoes::Instance());
    Frames(1);
    EXPECT_EQ(s.chestPickups(), 1);
    EXPECT_FALSE(chest->canPickup);
    EXPECT_TRUE(farChest->canPickup);
    EXPECT_TRUE(pad->canPickup);
    EXPECT_TRUE(rope->canPickup);
    for (Coin* c : coins)
        EXPECT_TRUE(c->Pulled());
    Frames(60);
    EXPECT_EQ(s.coins(), before + 2);
    EXPECT_EQ(s.coinsCoinMagnet(), 0);

    // In flight the shoes rest, and so does their suction.
    game->StartFlypack();
    Frames(2);
    ASSERT_TRUE(game->IsInFlypackMode());
    const engine::Vector3 f = runner->RunnerTransform().position();
    auto* gem = PlacePickup<GemPickup>("gem");
    gem->transform().SetPosition({f.x + 20, f.y, f.z + 60});
    Frames(30);
    EXPECT_TRUE(gem->canPickup);
}

TEST(CoinMagnetPull, AFlightLastsItsDistanceOverThePullSpeedAndAlwaysEnds) {
    struct Case {
        float distance, pullSpeed, normalizedSpeed, seconds;
    };
    for (const Case c :
         {Case{200, 200, 1, 1}, Case{300, 200, 1.5f, 1}, Case{0, 200, 1, 0}, Case{-5, 200, 1, 0},
          Case{100, 200, 0, 0.5f}, Case{100, 200, -2, 0.5f}, Case{100, 0, 1, 0.5f}}) {
        EXPECT_FLOAT_EQ(CoinMagnet::PullSeconds(c.distance, c.pullSpeed, c.normalizedSpeed),
                        c.seconds)
            << c.distance << " " << c.pullSpeed << " " << c.normalizedSpeed;
    }
}

}  // namespace
}  // namespace poweruptest
