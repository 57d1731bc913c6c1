// The rival runner in a run world: its start at the track's start, its forward run at its own
// speed, lane changes timed from that speed with their lean, refused lanes, rolls, buffered
// jumps, the run's end (timer, stop command, fall) with what it tells the world, overlapping
// command volumes, and leaving the run in the middle of a lane change.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "character/model/CharacterModel.h"
#include "character/rival/RacePlayer.h"
#include "character/rival/RivalSpeed.h"
#include "core/pMath.h"
#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "run/RunFixture.h"

namespace runtest {
namespace {

using T = SingleRaceHandleData::Type;

class RacePlayerTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        RacePlayer::OnNotice.AddKeyed(this, [this](const RaceNotice& n) { notices.push_back(n); });
    }
    void TearDown() override {
        RacePlayer::OnNotice.RemoveKey(this);
        RunTest::TearDown();
    }
    void BuildScene() override {
        RunTest::BuildScene();
        // The ground under the lanes, far along the track.
        engine::GameObject* ground = world.CreateObject("Ground");
        auto* box = ground->AddComponent<engine::BoxCollider>();
        box->size = {200, 2, 20000};
        ground->transform().SetPosition({20, -1, 9000});
        manager = world.CreateObject("SpeedManager")->AddComponent<SpeedManager>();
        // A race at a steady 150: the rival runs at 120.
        manager->raceSpeed = {150, 150, 10};
        engine::GameObject* go = world.CreateObject("RacePlayer");
        auto* cc = go->AddComponent<engine::CharacterController>();
        cc->center = {0, 4.5f, 0};
        cc->radius = 2;
        cc->height = 9;
        speed = go->AddComponent<Speed>();
        model = world.CreateObject("CharacterModel");
        model->transform().SetParent(&go->transform(), false);
        model->AddComponent<CharacterModel>();
        rival = go->AddComponent<RacePlayer>();
        go->AddComponent<RacePlayerRunning>();
    }
    // Shows the rival and lets it start at the track's start and settle on the ground.
    void StartRace() {
        Frames(1);
        rival->StopRun(true);
        Frames(10);
        ASSERT_TRUE(rival->IsActive());
        ASSERT_TRUE(rival->controller()->isGrounded());
    }
    std::vector<std::string> Kinds() const {
        std::vector<std::string> out;
        for (const RaceNotice& n : notices)
            out.push_back(n.kind == RaceNotice::Kind::Start ? "start"
                          : n.kind == RaceNotice::Kind::Lead ? "lead:" + n.leader
                                                             : "end:" + n.reason);
        return out;
    }
    SpeedManager* manager = nullptr;
    Speed* speed = nullptr;
    RacePlayer* rival = nullptr;
    engine::GameObject* model = nullptr;
    std::vector<RaceNotice> notices;
};

TEST_F(RacePlayerTest, TheRivalWaitsHiddenThenRunsFromTheStartAtItsOwnSpeed) {
    Frames(2);
    EXPECT_FALSE(rival->gameObject().activeInHierarchy());
    EXPECT_FALSE(rival->IsActive());
    ASSERT_NO_FATAL_FAILURE(StartRace());
    EXPECT_EQ(rival->trackIndex, 1);
    EXPECT_FLOAT_EQ(rival->transform().position().x, 20);
    const float z0 = rival->transform().position().z;
    Frames(60);
    // 120 units a second, one second later.
    EXPECT_NEAR(rival->transform().position().z - z0, 120, 1);
    EXPECT_NEAR(rival->transform().position().y, 0, 0.5);
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(Kinds().front(), "start");
}

struct LaneCase {
    const char* name;
    std::vector<T> commands;
    int lane;
    float x;
    int movement;  // trackMovement after the change
};

TEST_F(RacePlayerTest, LaneCommandsMoveOneLaneInThirtyOverTheSpeedSeconds) {
    const LaneCase cases[] = {
        {"right", {T::SwipeRight}, 2, 40, 0},
        {"left", {T::SwipeLeft}, 0, 0, 0},
        {"left then right", {T::SwipeLeft, T::SwipeRight}, 1, 20, 0},
        // Past the outer lane: lane and x stay, the move is left standing.
        {"beyond the left edge", {T::SwipeLeft, T::SwipeLeft}, 0, 0, -1},
        {"beyond the right edge", {T::SwipeRight, T::SwipeRight}, 2, 40, 1},
    };
    for (const LaneCase& c : cases) {
        ASSERT_NO_FATAL_FAILURE(StartRace()) << c.name;
        for (T cmd : c.commands) {
            const float from = rival->trackIndexPosition;
            rival->HandleCtroller(cmd);
            // 30 / 120 = 0.25 s: half-way after 7 or 8 frames, done after 16.
            Frames(8);
            if (rival->trackIndexTarget != rival->trackIndex) {
                // The lean is the bell of the way done, 45 degrees at its top.
                const float done = std::fabs(rival->trackIndexPosition - from);
                EXPECT_GT(done, 0.4f) << c.name;
                EXPECT_LT(done, 0.7f) << c.name;
                EXPECT_NEAR(std::fabs(rival->characterRotation), pMath::Bell(done) * 45, 1e-3)
                    << c.name;
            }
            Frames(8);
        }
        EXPECT_EQ(rival->trackIndex, c.lane) << c.name;
        EXPECT_NEAR(rival->x, c.x, 1e-3) << c.name;
        EXPECT_NEAR(rival->transform().position().x, c.x, 0.01) << c.name;
        EXPECT_EQ(rival->trackMovement, c.movement) << c.name;
        EXPECT_NEAR(rival->characterRotation, 0, 1e-3) << c.name;
        rival->StopRun(false);
        Frames(1);
    }
}

TEST_F(RacePlayerTest, ALaneChangeTakesAQuarterSecondAtSpeed120) {
    ASSERT_NO_FATAL_FAILURE(StartRace());
    ASSERT_FLOAT_EQ(speed->currentSpeed, 120);
    rival->HandleCtroller(T::SwipeRight);
    Frames(13);  // 0.217 s: still on the way
    EXPECT_EQ(rival->trackIndex, 1);
    EXPECT_GT(rival->x, 30);
    Frames(3);  // 0.267 s: arrived
    EXPECT_EQ(rival->trackIndex, 2);
    EXPECT_FLOAT_EQ(rival->x, 40);
}

TEST_F(RacePlayerTest, ARollDuringARollDoesNothingAndAJumpInTheFallIsBufferedToTheGround) {
    ASSERT_NO_FATAL_FAILURE(StartRace());
    int rolls = 0, jumps = 0, landings = 0;
    rival->OnRoll.AddKeyed(this, [&] { ++rolls; });
    rival->OnJump.AddKeyed(this, [&] { ++jumps; });
    rival->OnLanding.AddKeyed(this, [&](engine::Transform*) { ++landings; });
    rival->HandleCtroller(T::SwipeDown);
    EXPECT_FLOAT_EQ(rival->verticalSpeed, -250);
    EXPECT_TRUE(rival->squeezeCollider.Value());
    EXPECT_FLOAT_EQ(rival->controller()->height, 4);
    rival->verticalSpeed = -3;
    rival->HandleCtroller(T::SwipeDown);
    EXPECT_EQ(rolls, 1);
    EXPECT_FLOAT_EQ(rival->verticalSpeed, -3);
    rival->EndRoll();
    EXPECT_FALSE(rival->squeezeCollider.Value());
    EXPECT_FLOAT_EQ(rival->controller()->height, 9);

    // A forced jump, then a plain jump asked in the fall: it waits for the ground.
    rival->HandleCtroller(T::SwipeUp);
    EXPECT_EQ(jumps, 1);
    EXPECT_NEAR(rival->verticalSpeed, std::sqrt(8000.0f), 1e-3);
    while (rival->verticalSpeed > -40) Frames(1);
    rival->Jump();
    EXPECT_TRUE(rival->inAirJump);
    EXPECT_EQ(jumps, 1);
    for (int i = 0; i < 120 && jumps == 1; ++i) Frames(1);
    EXPECT_EQ(jumps, 2);
    // The buffered jump leaves in the step that touched down, before a landing is noticed.
    EXPECT_EQ(landings, 0);
    EXPECT_FALSE(rival->inAirJump);
}

struct EndCase {
    const char* name;
    void (*cause)(RacePlayer&);
    double minSeconds, maxSeconds;
    const char* reason;
};

TEST_F(RacePlayerTest, ARunEndsSixSecondsAfterItsFirstCommandOnOverOrInAFall) {
    const EndCase cases[] = {
        {"timer", [](RacePlayer& r) { r.EnterCommand(T::OnHalo); }, 6.0, 6.1, "timer"},
        {"later commands keep the timer", [](RacePlayer& r) {
             r.EnterCommand(T::OnHalo);
             r.EnterCommand(T::StartSpeedup);
         }, 6.0, 6.1, "timer"},
        {"over", [](RacePlayer& r) { r.EnterCommand(T::Over); }, 0, 0.02, "over"},
        {"fall", [](RacePlayer& r) {
             // Past the end of the ground.
             r.z = 30000;
             r.transform().SetPosition({r.transform().position().x, 0, 30000});
         }, 0.5, 1.5, "fall"},
    };
    for (const EndCase& c : cases) {
        notices.clear();
        ASSERT_NO_FATAL_FAILURE(StartRace()) << c.name;
        const double start = engine::Time::time();
        c.cause(*rival);
        while (rival->gameObject().activeInHierarchy() && engine::Time::time() - start < 10)
            Frames(1);
        const double took = engine::Time::time() - start;
        EXPECT_GE(took, c.minSeconds) << c.name;
        EXPECT_LE(took, c.maxSeconds) << c.name;
        EXPECT_FALSE(rival->gameObject().activeInHierarchy()) << c.name;
        EXPECT_FALSE(rival->IsBlackCatStart) << c.name;
        ASSERT_FALSE(notices.empty()) << c.name;
        EXPECT_EQ(Kinds().back(), std::string("end:") + c.reason) << c.name;
        // Shown again, it starts a new run from the track's start.
        rival->StopRun(true);
        const size_t before = notices.size();
        Frames(2);
        ASSERT_GT(notices.size(), before) << c.name;
        EXPECT_EQ(Kinds()[before], "start") << c.name;
        EXPECT_LT(rival->transform().position().z, 10) << c.name;
    }
}

TEST_F(RacePlayerTest, LeavingTheSecondOfTwoOverlappingVolumesRunsItsCommandAgain) {
    ASSERT_NO_FATAL_FAILURE(StartRace());
    int jumps = 0;
    rival->OnJump.AddKeyed(this, [&] { ++jumps; });
    auto volume = [this](const char* name, T cmd) {
        engine::GameObject* go = world.CreateObject(name);
        go->SetTag("RacePlayerHandle");
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        go->AddComponent<RacePlayerColliderHandle>()->curType = cmd;
        return box;
    };
    engine::BoxCollider* a = volume("A", T::SwipeUp);
    engine::BoxCollider* b = volume("B", T::SwipeUp);
    engine::BoxCollider* plain = volume("Plain", T::SwipeUp);
    plain->gameObject().SetTag("Untagged");
    rival->OnTriggerEnter(*plain);  // no command volume: nothing runs
    EXPECT_EQ(jumps, 0);
    rival->OnTriggerExit(*plain);
    rival->OnTriggerEnter(*a);
    rival->OnTriggerEnter(*b);
    EXPECT_EQ(jumps, 2);
    EXPECT_TRUE(rival->IsBlackCatStart);
    rival->OnTriggerExit(*a);  // clears the entry flag only
    EXPECT_EQ(jumps, 2);
    rival->OnTriggerExit(*b);  // the flag is clear: B's command runs a second time
    EXPECT_EQ(jumps, 3);
}

TEST_F(RacePlayerTest, LeavingTheRunMidChangeStopsBetweenLanesAndStopRunStraightensTheModel) {
    ASSERT_NO_FATAL_FAILURE(ToRunning());
    ASSERT_NO_FATAL_FAILURE(StartRace());
    rival->HandleCtroller(T::SwipeRight);
    Frames(6);
    const float x = rival->x;
    const float lean = rival->characterRotation;
    ASSERT_GT(x, 21);
    ASSERT_LT(x, 39);
    ASSERT_GT(lean, 1);
    game->IsInGame.SetValue(false);
    Frames(10);
    EXPECT_FLOAT_EQ(rival->x, x);
    EXPECT_FLOAT_EQ(rival->characterRotation, lean);
    EXPECT_EQ(rival->trackIndex, 1);
    EXPECT_GT(std::fabs(model->transform().localRotation().y), 1e-3);
    rival->StopRun(true);
    EXPECT_FLOAT_EQ(model->transform().localRotation().y, 0);
    EXPECT_FLOAT_EQ(model->transform().localRotation().w, 1);
}

}  // namespace
}  // namespace runtest
