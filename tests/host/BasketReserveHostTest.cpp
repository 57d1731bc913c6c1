// The assembled game's run start keeps a basket idle in the effect cache for every basket place
// the laid track can hold at once, so the places of a long run take baskets without cloning.
#include <gtest/gtest.h>

#include <vector>

#include "BootedGameFixture.h"
#include "core/EffectManager.h"
#include "core/GameLogic.h"
#include "core/ReleaseManager.h"
#include "engine/World.h"
#include "powerups/pickups/FoodBasketPickUp.h"
#include "profile/PlayerInfo.h"
#include "run/Game.h"
#include "run/track/TrackController.h"

namespace {

class BasketReserveHostTest : public hosttest::BootedGameTest {
protected:
    BasketReserveHostTest() : BootedGameTest("basket-reserve-") { overrides = {"clearTrack=true"}; }

    // The cache's baskets, idle or out on a place (not the tutorial piece's own).
    static size_t CachedBaskets() {
        std::vector<FoodBasketPickUp*> all;
        engine::World::Current().FindObjectsOfType(all, true);
        const std::string path = GameNode::Pickup_Basket_effect();
        size_t n = 0;
        for (FoodBasketPickUp* b : all)
            if (b->gameObject().name() == path && !b->gameObject().IsDestroying()) ++n;
        return n;
    }
};

TEST_F(BasketReserveHostTest, ARunStartsWithABasketForEveryPlaceTheLaidTrackCanHold) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    PlayerInfo::Instance().tutorialCompleted(true);
    Game::Instance()->StartGame();
    ASSERT_TRUE(FramesUntil(10, [] { return Game::Instance()->IsInRunningMode(); }));
    TrackController* track = TrackController::Instance();
    ASSERT_NE(track, nullptr);
    const size_t most = track->BasketPlacesAtMost();
    EXPECT_GE(most, 9u) << "the stretch kept laid holds more normal pieces than that";
    ReleaseManager* release = GameLogic::Release();
    ASSERT_NE(release, nullptr);
    const std::string path = GameNode::Pickup_Basket_effect();
    EXPECT_GE(release->Effect().IdleCount(path), most - 1) << "at most one is out this early";
    const size_t made = CachedBaskets();
    EXPECT_GE(made, most);

    // A minute of the run: its basket places take the kept baskets, none is made.
    Frames(60 * 60);
    ASSERT_TRUE(Game::Instance()->IsInRunningMode());
    EXPECT_EQ(CachedBaskets(), made);
}

}  // namespace
