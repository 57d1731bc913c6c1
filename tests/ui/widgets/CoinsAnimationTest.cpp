// The flying reward icons: how many fly, the flight factor, and the arrival action that runs
// once when the last icon has landed (the picture only; nothing is credited here).
#include <gtest/gtest.h>

#include "engine/ParticleSystem.h"
#include "engine/Time.h"
#include "support/GameWorldFixture.h"
#include "ui/widgets/CoinsAnimation.h"
#include "ui/widgets/UIEffectsManage.h"

namespace {

// Launches icon flights through the static Play functions and steps frames to watch them. A flight
// takes icons from the child pool of its kind, activates them one by one, hides them on landing
// and then runs the arrival callback once. The tests count active icons in a pool and callbacks
// run, so each has to step enough frames for the flight to finish.
class CoinsAnimationTest : public testsupport::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        engine::GameObject* root = world.CreateObject("Flights");
        // Pools are looked up by child name. Ten icons in each is exactly what one coin flight
        // uses.
        for (const char* pool : {"Coin", "Gem", "Exp", "Goods"}) {
            engine::GameObject* p = world.CreateObject(pool, &root->transform());
            for (int i = 0; i < 10; ++i)
                world.CreateObject("Icon", &p->transform());
        }
        flights = root->AddComponent<CoinsAnimation>();
    }
    int Active(const char* pool) {
        int n = 0;
        for (engine::Transform* c : flights->transform().Find(pool)->children())
            n += c->gameObject().activeSelf();
        return n;
    }
    CoinsAnimation* flights = nullptr;
};

TEST_F(CoinsAnimationTest, CountsAndFactorsFollowTheKind) {
    // Coins fly as ten whatever count is asked, cereal keeps the 8 given, and a count of 0 is
    // raised to one icon.
    EXPECT_EQ(CoinsAnimation::IconCount(fly_type::Coin, 8), 10);
    EXPECT_EQ(CoinsAnimation::IconCount(fly_type::Cereal, 8), 8);
    EXPECT_EQ(CoinsAnimation::IconCount(fly_type::T_tabbu, 0), 1);
    // The factor grows with distance: 500 gives 2 and 1000 gives 4, which is distance / 250.
    EXPECT_FLOAT_EQ(CoinsAnimation::FlightFactor(fly_type::Coin, 500), 2);
    EXPECT_FLOAT_EQ(CoinsAnimation::FlightFactor(fly_type::T_tabbu, 500), 2);
    EXPECT_FLOAT_EQ(CoinsAnimation::FlightFactor(fly_type::Meat, 1000), 4);
}

TEST_F(CoinsAnimationTest, IconsSetOffOnePerFrameAndLandWithinASecond) {
    int arrived = 0;
    CoinsAnimation::Play(fly_type::Coin, {0, 0, 0}, {100, 200, 0}, 8, 0.03f, nullptr, false,
                         [&] { ++arrived; });
    Frames(6);
    EXPECT_EQ(Active("Coin"), 6);  // the first sets off in the frame after the call
    Frames(30);
    // After 36 frames all ten icons are out and none has landed, so the arrival action must not
    // have run yet.
    EXPECT_EQ(Active("Coin"), 10);
    EXPECT_EQ(arrived, 0);
    Frames(60);
    EXPECT_EQ(Active("Coin"), 0);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(flights->FlightsRunning(), 0);
}

TEST_F(CoinsAnimationTest, TheCountUpsFlightTakesItsFactorFromTheDistanceAndItsCountAsGiven) {
    int arrived = 0;
    // The distance from (0, 0) to (600, 800) is 1000, so the returned factor is 1000 / 250 = 4.
    EXPECT_FLOAT_EQ(CoinsAnimation::Play_f(fly_type::T_tabbu, {0, 0, 0}, {600, 800, 0}, 3, 0.03f,
                                           nullptr, false, [&] { ++arrived; }),
                    4);
    Frames(10);
    EXPECT_EQ(Active("Goods"), 3);  // not raised to the fixed ten of coins
    Frames(90);
    EXPECT_EQ(arrived, 1);
}

TEST_F(CoinsAnimationTest, WithTheGameFrozenNoIconLands) {
    int arrived = 0;
    CoinsAnimation::Play(fly_type::Gem, {0, 0, 0}, {10, 10, 0}, 8, 0.03f, nullptr, false,
                         [&] { ++arrived; });
    engine::Time::SetTimeScale(0);
    Frames(120);
    EXPECT_EQ(arrived, 0);
    // The time scale is static, so it must go back to 1 for the flight to go on. The arrival then
    // runs once: freezing delays it but does not lose it.
    engine::Time::SetTimeScale(1);
    Frames(90);
    EXPECT_EQ(arrived, 1);
}

TEST_F(CoinsAnimationTest, NothingFliesForNoneOrWithoutTheComponent) {
    int started = 0;
    // A flight of kind None returns 0 and does not run its start callback either.
    EXPECT_EQ(CoinsAnimation::Play(
                  fly_type::None, {}, {1, 1, 0}, 8, 0.03f, [&] { ++started; }, false, nullptr),
              0);
    Frames(3);
    EXPECT_EQ(started, 0);
    world.Destroy(&flights->gameObject());
    // Destruction needs a frame to take effect; after it the static Play finds no component and
    // returns 0.
    Frames(1);
    EXPECT_EQ(
        CoinsAnimation::Play(fly_type::Coin, {}, {1, 1, 0}, 8, 0.03f, nullptr, false, nullptr), 0);
}

TEST_F(CoinsAnimationTest, TwoFlightsOfOneKindShareThePoolWithoutFailing) {
    int arrived = 0;
    // Both flights want ten icons from a pool of ten. Each must still report its arrival once, and
    // no icon may stay active afterwards.
    for (int i = 0; i < 2; ++i)
        CoinsAnimation::Play(fly_type::Coin, {}, {50, 50, 0}, 8, 0.03f, nullptr, false,
                             [&] { ++arrived; });
    Frames(150);
    EXPECT_EQ(arrived, 2);
    EXPECT_EQ(Active("Coin"), 0);
}

// Coins, gems and experience burst where they land unless the caller plays its own burst;
// other kinds land without one.
TEST_F(CoinsAnimationTest, CoinsBurstWhereTheyLandUnlessTheCallerBurstsItself) {
    engine::GameObject* fxRoot = world.CreateObject("Effects");
    engine::GameObject* get = world.CreateObject("Get", &fxRoot->transform());
    // Meat gets a template too, so its silence at the end comes from its kind and not from a
    // missing effect.
    for (const char* kind : {"Coin", "Exp", "Meat"})
        world.CreateObject(kind, &get->transform())->AddComponent<engine::ParticleSystem>();
    auto* fx = fxRoot->AddComponent<UIEffectsManage>();
    // The effects are made over several frames; a flight landing before that would find nothing to
    // play.
    Frames(UIEffectsManage::kStartSteps + 1);
    CoinsAnimation::Play(fly_type::Coin, {}, {30, 40, 0}, 8, 0.03f, nullptr, false, nullptr);
    // The true argument says that the caller plays the burst itself, so experience lands without
    // one here.
    CoinsAnimation::Play(fly_type::Exp, {}, {30, 40, 0}, 8, 0.03f, nullptr, true, nullptr);
    CoinsAnimation::Play(fly_type::Meat, {}, {30, 40, 0}, 8, 0.03f, nullptr, false, nullptr);
    Frames(150);
    ASSERT_EQ(flights->FlightsRunning(), 0);
    EXPECT_TRUE(fx->GetCoin_Get(fly_type::Coin)->isPlaying());
    EXPECT_EQ(fx->GetCoin_Get(fly_type::Coin)->transform().position(), engine::Vector3(30, 40, 0));
    EXPECT_FALSE(fx->GetCoin_Get(fly_type::Exp)->isPlaying());
    EXPECT_FALSE(fx->GetCoin_Get(fly_type::Meat)->isPlaying());
}

}  // namespace
