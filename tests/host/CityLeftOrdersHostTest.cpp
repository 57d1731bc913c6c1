// The city traversal of a booted run stores the orders of the city and sub-scene it leaves on the
// track controller, and the track chooser reads them: into the boss city the chooser starts in
// sub-scene 0; out of the boss city back to the main one it starts in the boss transition's
// sub-scene.
#include <gtest/gtest.h>

#include <string>

#include "BootedGameFixture.h"
#include "run/Game.h"
#include "run/track/Track.h"
#include "run/track/TrackController.h"

namespace {

class CityLeftOrdersHostTest : public hosttest::QuietNewPlayerTest {
protected:
    CityLeftOrdersHostTest() : QuietNewPlayerTest("city-left-orders-") {}

    // Picks the transition up as a city gate does; true once the traversal has changed the
    // city (its first step changes it at once when no flash is due).
    bool Traverse(CityTransitionType into) {
        Game* g = Game::Instance();
        g->SetTransitionCityOrder(into);
        g->PickupTransition();
        const int order = engine::EnumInt(into);
        const bool changed = FramesUntil(2, [order] {
            const City* c = TrackController::Instance()->GetCurrentCity();
            return c != nullptr && c->order == order;
        });
        const City* c = TrackController::Instance()->GetCurrentCity();
        EXPECT_TRUE(changed) << "state " << g->CurrentState()->StateName() << ", city "
                             << (c != nullptr ? c->order : -1);
        return changed;
    }
    static int SubOrder() {
        const SubScene* s = TrackController::Instance()->GetCurrentSubScene();
        return s != nullptr ? s->order : -1;
    }
};

TEST_F(CityLeftOrdersHostTest, TheTraversalStoresTheCityLeftAndTheChooserStartsFromIt) {
    overrides.push_back("clearTrack=true");
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    LocalDB::UpdateTutorialStep(30);
    Game::Instance()->StartGame();
    ASSERT_TRUE(FramesUntil(10, [] { return Game::Instance()->IsInRunningMode(); }));
    TrackController* track = TrackController::Instance();
    ASSERT_NE(track, nullptr);
    ASSERT_NE(track->GetCurrentCity(), nullptr);
    ASSERT_EQ(track->GetCurrentCity()->order, 0);
    // Orders no traversal stores, so a stale value shows.
    track->SetPreTrackOrder(-7);
    track->SetPreTrackSubOrder(-7);
    Frames(60);
    const int mainSub = SubOrder();
    ASSERT_GE(mainSub, 0);

    // Into the boss city: the main city (order 0) and its sub-scene are stored, and the boss
    // city's chooser starts in its sub-scene 0.
    ASSERT_TRUE(Traverse(CityTransitionType::Boss_Enter));
    EXPECT_EQ(track->GetPreTrackOrder(), 0);
    EXPECT_EQ(track->GetPreTrackSubOrder(), mainSub);
    Track* boss = track->currentTrack();
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(boss->GetSubSceneByName(0), nullptr);
    EXPECT_EQ(track->chooser().subScene(), boss->GetSubSceneByName(0));
    ASSERT_TRUE(FramesUntil(10, [] { return InState("Running"); }));
    Frames(30);
    const int bossSub = SubOrder();
    ASSERT_GE(bossSub, 0);

    // Out of the boss city into the main one: the boss city (order 1) is stored, so the main
    // city's chooser starts in the boss transition's sub-scene, not in sub-scene 0.
    Track* main = nullptr;
    for (const auto& [name, ref] : track->tracks())
        if (Track* t = ref.Get(); t != nullptr && t->HasCity() && t->city().order == 0) main = t;
    ASSERT_NE(main, nullptr);
    int transition = -1;
    for (const auto& [order, sub] : main->subScenes())
        if (order != 0) transition = order;
    ASSERT_GT(transition, 0) << "the main city has one sub-scene only";
    track->BossTransSubSceneOrder = transition;
    ASSERT_TRUE(Traverse(CityTransitionType::MainCity_Enter));
    EXPECT_EQ(track->GetPreTrackOrder(), 1);
    EXPECT_EQ(track->GetPreTrackSubOrder(), bossSub);
    EXPECT_EQ(track->currentTrack(), main);
    EXPECT_EQ(track->chooser().subScene(), main->GetSubSceneByName(transition));
    EXPECT_NE(track->chooser().subScene(), main->GetSubSceneByName(0));
    EXPECT_TRUE(FramesUntil(10, [] { return InState("Running"); }));
}

}  // namespace
