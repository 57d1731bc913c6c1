// The play script's own pickups in the assembled game: a `pickup KIND` line's object is switched
// off when its time is up (1 s, a wall's zone 10 s) and switched on again by the next line of
// that kind, so a long script makes each kind's object once; two lines within the time get two
// objects, and a driver that goes leaves its objects to go at their time, as before.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "character/Character.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "host/PlayScript.h"
#include "powerups/pickups/TrackPickup.h"
#include "powerups/wall/Wall.h"
#include "profile/PlayerInfo.h"
#include "run/Game.h"

namespace {

class ScriptPickupsHostTest : public hosttest::BootedGameTest {
protected:
    ScriptPickupsHostTest() : BootedGameTest("script-pickups-") { overrides = {"clearTrack=true"}; }

    void SetUp() override {
        BootedGameTest::SetUp();
        collected_ = TrackPickup::OnCollected.Add(
            [this](TrackPickup& p) { collected.emplace_back(p.PickupName()); });
    }
    void TearDown() override {
        TrackPickup::OnCollected.Remove(collected_);
        BootedGameTest::TearDown();
        // The runs' pickups leave prizes and a finished tutorial in the profile: the next test
        // starts with a new player.
        PlayerInfo::ReleaseInstanceForTests();
    }

    void StartRun() {
        ASSERT_NO_FATAL_FAILURE(BootToMenu());
        PlayerInfo::Instance().tutorialCompleted(true);
        Game::Instance()->StartGame();
        ASSERT_TRUE(FramesUntil(10, [] { return Game::Instance()->IsInRunningMode(); }));
        Frames(10);
    }
    // A driver of its own for the test's lines, stepped with the game.
    void Drive(const std::string& text) {
        std::string error;
        auto script = host::ParseScript(text, error);
        ASSERT_TRUE(script) << error;
        driver = std::make_unique<host::PlayDriver>(std::move(*script), nullptr);
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            driver->BeforeFrame();
            game->Frame();
        }
        ASSERT_FALSE(driver->Failed()) << driver->Error();
    }
    // Steps until `done` (looked at after each driver step, before the frame) or that many
    // seconds of frames; the game time at which it came, or a negative time.
    template <class F>
    double StepUntil(double seconds, F done) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            driver->BeforeFrame();
            if (done()) return engine::Time::time();
            game->Frame();
        }
        return -1;
    }
    // The live (not destroyed) objects of the script's pickups of that kind.
    static std::vector<engine::GameObject*> Objects(const std::string& kind) {
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* go : engine::World::Current().RootObjects())
            if (go->name() == "Pickup " + kind && !go->IsDestroying()) out.push_back(go);
        return out;
    }

    std::unique_ptr<host::PlayDriver> driver;
    std::vector<std::string> collected;

private:
    engine::Event<TrackPickup&>::Token collected_ = 0;
};

struct KindCase {
    const char* kind;
};

class ScriptPickupKindsHostTest : public ScriptPickupsHostTest,
                                  public ::testing::WithParamInterface<KindCase> {};

TEST_P(ScriptPickupKindsHostTest, TheNextLineOfAKindSwitchesTheSameObjectOnAgain) {
    const std::string kind = GetParam().kind;
    ASSERT_NO_FATAL_FAILURE(StartRun());
    ASSERT_NO_FATAL_FAILURE(Drive("pickup " + kind + "\nafter 3 pickup " + kind + "\n"));
    const double touched = engine::Time::time();
    ASSERT_NO_FATAL_FAILURE(Step(1));
    std::vector<engine::GameObject*> first = Objects(kind);
    ASSERT_EQ(first.size(), 1u);
    engine::GameObject* object = first.front();
    const uint64_t id = object->InstanceId();
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(collected, (std::vector<std::string>{kind}));

    // Its second is up: switched off, hidden and out of reach, but kept.
    const double off = StepUntil(3, [&] { return !object->activeSelf(); });
    ASSERT_GE(off, 0) << "never switched off";
    EXPECT_GE(off - touched, 1.0);
    EXPECT_LT(off - touched, 1.0 + 2.0 / 60);
    ASSERT_EQ(Objects(kind).size(), 1u);
    EXPECT_EQ(Objects(kind).front()->InstanceId(), id);
    EXPECT_FALSE(object->activeSelf());
    TrackPickup* pickup = object->GetComponent<TrackPickup>();
    ASSERT_NE(pickup, nullptr);
    EXPECT_FALSE(pickup->canPickup);
    EXPECT_FALSE(pickup->Visible());

    // The next line: the same object at the runner again, collected again.
    ASSERT_NO_FATAL_FAILURE(Step(3 * 60));
    ASSERT_TRUE(driver->Finished());
    ASSERT_EQ(Objects(kind).size(), 1u);
    EXPECT_EQ(Objects(kind).front()->InstanceId(), id);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(collected, (std::vector<std::string>{kind, kind}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ScriptPickupKindsHostTest,
                         ::testing::Values(KindCase{"coinMagnet"}, KindCase{"doubleCoins"},
                                           KindCase{"chest"}, KindCase{"gem"},
                                           KindCase{"basket"}),
                         [](const auto& p) { return std::string(p.param.kind); });

TEST_F(ScriptPickupsHostTest, TwoLinesWithinTheSecondGetTwoObjects) {
    ASSERT_NO_FATAL_FAILURE(StartRun());
    ASSERT_NO_FATAL_FAILURE(Drive("pickup gem\nafter 0.2 pickup gem\n"));
    ASSERT_NO_FATAL_FAILURE(Step(20));
    ASSERT_TRUE(driver->Finished());
    const std::vector<engine::GameObject*> both = Objects("gem");
    ASSERT_EQ(both.size(), 2u);
    EXPECT_TRUE(both[0]->activeSelf());
    EXPECT_TRUE(both[1]->activeSelf());
    EXPECT_EQ(collected, (std::vector<std::string>{"gem", "gem"}));
}

TEST_F(ScriptPickupsHostTest, ADriverThatGoesLeavesItsObjectsToGoAtTheirTime) {
    ASSERT_NO_FATAL_FAILURE(StartRun());
    // One object idle (its second is up), one busy when the driver goes.
    ASSERT_NO_FATAL_FAILURE(Drive("pickup chest\nafter 1.5 pickup gem\n"));
    ASSERT_NO_FATAL_FAILURE(Step(95));
    ASSERT_TRUE(driver->Finished());
    ASSERT_EQ(Objects("chest").size(), 1u);
    ASSERT_EQ(Objects("gem").size(), 1u);
    EXPECT_FALSE(Objects("chest").front()->activeSelf());
    driver.reset();
    Frames(1);
    EXPECT_TRUE(Objects("chest").empty()) << "the idle one goes at once";
    ASSERT_EQ(Objects("gem").size(), 1u) << "the busy one stays until its second is up";
    Frames(60);
    EXPECT_TRUE(Objects("gem").empty());
}

TEST_F(ScriptPickupsHostTest, AWallZoneLeavesTheRunnersSlotAtItsTenthSecondAndIsUsedAgain) {
    ASSERT_NO_FATAL_FAILURE(StartRun());
    ASSERT_NO_FATAL_FAILURE(Drive("pickup wallLeft\nafter 12 pickup wallLeft\n"));
    const double touched = engine::Time::time();
    ASSERT_NO_FATAL_FAILURE(Step(1));
    ASSERT_EQ(Objects("wallLeft").size(), 1u);
    engine::GameObject* zone = Objects("wallLeft").front();
    Wall* wall = zone->GetComponent<Wall>();
    ASSERT_NE(wall, nullptr);
    Character* c = Character::Instance();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->WallSlot(SwipeDir::Left), wall->Collider());

    // Held again late in its time (the wall run lets go of it when it ends): at its tenth second
    // the zone still leaves the slot, as if it had been destroyed.
    ASSERT_NO_FATAL_FAILURE(Step(9 * 60));
    ASSERT_TRUE(zone->activeSelf());
    c->PutWall(SwipeDir::Left, wall->Collider());
    const double off = StepUntil(3, [&] { return !zone->activeSelf(); });
    ASSERT_GE(off, 0) << "never switched off";
    EXPECT_GE(off - touched, 10.0);
    EXPECT_LT(off - touched, 10.0 + 2.0 / 60);
    EXPECT_EQ(c->WallSlot(SwipeDir::Left), nullptr);
    EXPECT_FALSE(wall->Collider()->enabled());

    // The next line: the same zone, about the runner and held in the slot again.
    ASSERT_GE(StepUntil(4, [&] { return driver->Finished(); }), 0);
    ASSERT_FALSE(driver->Failed()) << driver->Error();
    ASSERT_EQ(Objects("wallLeft").size(), 1u);
    EXPECT_EQ(Objects("wallLeft").front(), zone);
    EXPECT_TRUE(zone->activeSelf());
    EXPECT_TRUE(wall->Collider()->enabled());
    EXPECT_EQ(c->WallSlot(SwipeDir::Left), wall->Collider());
}

}  // namespace
