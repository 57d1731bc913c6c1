// The coin magnet's and the super shoes' pulls in the assembled game: a coin the magnet's reach
// hands over flies to the hand and counts as a magnet coin; the super shoes hold the long-range
// suction (its reach open) while they run, and a hold left over is dropped when a run starts;
// whatever the suction's reach hands over is taken: a coin flies to the feet (not a magnet
// coin), a power-up is collected at once, a jump pad stays where it stands.
#include <gtest/gtest.h>

#include <string>

#include "BootedGameFixture.h"
#include "core/GameLogic.h"
#include "engine/GameObject.h"
#include "powerups/attachments/TimedPowerups.h"
#include "powerups/pickups/TrackPickup.h"
#include "profile/PlayerInfo.h"
#include "run/Game.h"
#include "run/GameStats.h"
#include "run/objects/Coin.h"

namespace {

class CoinSuctionHostTest : public hosttest::FreshProfileTest {
protected:
    CoinSuctionHostTest() : FreshProfileTest("coin-suction-") { overrides = {"clearTrack=true"}; }

    // An object of the effect cache put `ahead` units before the runner and `side` units to its
    // right (60: off every lane and out of every reach), activated as on the track.
    engine::GameObject* Place(const std::string& path, float ahead, float side = 60) {
        engine::GameObject* go = GameLogic::EffectGet(path);
        if (go == nullptr) return nullptr;
        engine::Vector3 at = runner->RunnerTransform().position();
        at.z += ahead;
        at.x += side;
        go->transform().SetPosition(at);
        // As their placers do: a track object is activated, a pooled pickup shown.
        if (TrackObject* t = go->GetComponent<TrackObject>())
            t->Activate();
        else if (TrackPickup* p = go->GetComponent<TrackPickup>())
            p->OnActivate();
        return go;
    }
    Coin* PlaceCoin(float ahead, float side = 60) {
        engine::GameObject* go = Place("Prefabs/RandomPickup/Prop_Coin", ahead, side);
        return go != nullptr ? go->GetComponent<Coin>() : nullptr;
    }
};

TEST_F(CoinSuctionHostTest, AMagnetCoinFliesToTheHandAndCountsAsTheMagnets) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_NO_FATAL_FAILURE(StartPlayerRun());
    Frames(10);
    Coin* coin = PlaceCoin(60);
    ASSERT_NE(coin, nullptr);
    ASSERT_TRUE(coin->canPickup());
    GameStats& stats = GameStats::Instance();
    const int coins = stats.coins(), magnetCoins = stats.coinsCoinMagnet();
    const size_t waiting = CoinPool::Instance()->WaitingCount();
    CoinMagnet::Instance().CoinTriggerHit(coin);
    EXPECT_TRUE(coin->Pulled());
    EXPECT_EQ(CoinPool::Instance()->WaitingCount(), waiting - 1) << "off the track";
    ASSERT_TRUE(FramesUntil(3, [&] { return stats.coinsCoinMagnet() == magnetCoins + 1; }));
    EXPECT_GT(stats.coins(), coins);
    EXPECT_FALSE(coin->canPickup());
}

TEST_F(CoinSuctionHostTest, TheSuperShoesHoldTheSuctionAndANewRunDropsALeftoverHold) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    LongMagnet& suction = LongMagnet::Instance();
    ASSERT_NO_FATAL_FAILURE(StartPlayerRun());
    Frames(30);
    EXPECT_FALSE(suction.longMagnetSuction.Value());
    ASSERT_NO_FATAL_FAILURE(PlayLines("pickup superShoes\n", 1));
    Frames(2);
    ASSERT_TRUE(SuperShoes::Instance().IsActive);
    EXPECT_TRUE(suction.longMagnetSuction.Value());
    EXPECT_TRUE(suction.ReachOpen());
    // A coin in the middle lane ahead is drawn in by the open reach.
    Coin* coin = PlaceCoin(60, 0);
    ASSERT_NE(coin, nullptr);
    Frames(1);
    EXPECT_TRUE(coin->Pulled());
    // The shoes' ending drops the hold (no board runs): the reach closes.
    SuperShoes::Instance().Stop(StopFlag::STOP);
    ASSERT_TRUE(FramesUntil(2, [] { return !SuperShoes::Instance().IsActive; }));
    Frames(1);
    EXPECT_FALSE(suction.longMagnetSuction.Value());
    EXPECT_FALSE(suction.ReachOpen());
    Coin* later = PlaceCoin(60, 0);
    ASSERT_NE(later, nullptr);
    Frames(1);
    EXPECT_FALSE(later->Pulled());
}

TEST_F(CoinSuctionHostTest, AHoldLeftOnTheMenuIsDroppedWhenTheRunStarts) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    LongMagnet& suction = LongMagnet::Instance();
    suction.Activate();
    ASSERT_TRUE(suction.longMagnetSuction.Value());
    ASSERT_TRUE(suction.ReachOpen());
    Frames(2);
    EXPECT_TRUE(suction.longMagnetSuction.Value()) << "the menu keeps it";
    ASSERT_NO_FATAL_FAILURE(StartPlayerRun());
    EXPECT_FALSE(suction.longMagnetSuction.Value());
    EXPECT_FALSE(suction.ReachOpen());
}

TEST_F(CoinSuctionHostTest, TheSuctionTakesCoinsToTheFeetAndPowerupsAtOnceButNotAJumpPad) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_NO_FATAL_FAILURE(StartPlayerRun());
    Frames(10);
    LongMagnet& suction = LongMagnet::Instance();
    GameStats& stats = GameStats::Instance();
    // A coin: off the track, flown in and collected, not counted as a magnet coin.
    Coin* coin = PlaceCoin(60);
    ASSERT_NE(coin, nullptr);
    const int coins = stats.coins(), magnetCoins = stats.coinsCoinMagnet();
    suction.CoinHit(coin->gameObject());
    EXPECT_TRUE(coin->Pulled());
    ASSERT_TRUE(FramesUntil(3, [&] { return !coin->canPickup(); }));
    EXPECT_GT(stats.coins(), coins);
    EXPECT_EQ(stats.coinsCoinMagnet(), magnetCoins);
    struct Row {
        const char* path;
        bool taken;
    };
    for (const Row& row : {Row{"Prefabs/RandomPickup/doubleCoin", true},
                           Row{"Prefabs/RandomPickup/gem", true},
                           Row{"Track/Pickups/BoundPad", false}}) {
        SCOPED_TRACE(row.path);
        engine::GameObject* go = Place(row.path, 80);
        ASSERT_NE(go, nullptr);
        TrackPickup* pickup = go->GetComponentInChildren<TrackPickup>();
        ASSERT_NE(pickup, nullptr);
        ASSERT_TRUE(pickup->canPickup);
        suction.CoinHit(*go);
        EXPECT_EQ(pickup->canPickup, !row.taken);
        Frames(1);
    }
}

}  // namespace
