// The rival's speed: the ramp formula and acceleration, the level and running speed against
// time after the race start, each profile switch continuing from the present level, the ends of
// a sprint and of a speed-up, a race profile without acceleration, and the friendly rival.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "character/rival/RivalSpeed.h"
#include "run/RunFixture.h"

namespace runtest {
namespace {

using Info = SpeedManager::SpeedInfo;

struct RampCase {
    const char* name;
    float t;
    Info info;
    bool dirction;
    float expected;
};

TEST(RivalRampTest, TheRampFormulaRisesFallsAndHoldsItsEnd) {
    const RampCase cases[] = {
        {"rising at start", 0, {110, 220, 200}, true, 110},
        {"rising halfway", 100, {110, 220, 200}, true, 165},
        {"rising at end", 200, {110, 220, 200}, true, 220},
        {"rising past end", 300, {110, 220, 200}, true, 220},
        {"falling at start", 0, {110, 220, 200}, false, 220},
        {"falling halfway", 100, {110, 220, 200}, false, 165},
        {"falling past end", 250, {110, 220, 200}, false, 110},
        {"min above max ramps down", 100, {220, 110, 200}, true, 165},
        {"no length is at its end", 0, {110, 220, 0}, true, 220},
        {"no length falling", 0, {110, 220, 0}, false, 110},
        {"negative length", 5, {110, 220, -3}, true, 220},
    };
    for (const RampCase& c : cases)
        EXPECT_FLOAT_EQ(SpeedManager::SetSpeed(c.t, c.info, c.dirction), c.expected) << c.name;
}

TEST(RivalRampTest, AccelerationIsTheSpanOverTheLength) {
    const struct {
        Info info;
        float acc;
    } cases[] = {{{110, 220, 200}, 0.55f}, {{100, 200, 10}, 10}, {{220, 110, 100}, -1.1f},
                 {{150, 150, 10}, 0}, {{110, 220, 0}, 0}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(SpeedManager::GetAcc(c.info), c.acc)
            << c.info.min << " " << c.info.max << " " << c.info.rampUpDuration;
}

class RivalSpeedTest : public RunTest {
protected:
    void BuildScene() override {
        RunTest::BuildScene();
        manager = world.CreateObject("SpeedManager")->AddComponent<SpeedManager>();
        manager->normalSpeed = {50, 60, 10};
        manager->raceSpeed = {100, 200, 10};
        manager->sprintSpeed = {250, 300, 10};
        manager->highSpeed = {140, 240, 10};
        manager->lowSpeed = {50, 100, 10};
        speed = world.CreateObject("Rival")->AddComponent<Speed>();
        speed->clock = [this] { return now; };
    }
    // The rival's frame: the clock moves on and the speed follows.
    void At(double t) {
        now = t;
        speed->OnUpdate(1);
    }
    SpeedManager* manager = nullptr;
    Speed* speed = nullptr;
    double now = 0;
};

TEST_F(RivalSpeedTest, CreationTakesTheNormalProfileAndIntroTheRaceMinimumUnscaled) {
    EXPECT_FLOAT_EQ(speed->currentSpeed, 50);  // made before the manager's values were set
    int raised = 0;
    float raisedWith = 0;
    speed->OnSpeedChanged.AddKeyed(this, [&](float v) {
        ++raised;
        raisedWith = v;
    });
    speed->Intro();
    EXPECT_FLOAT_EQ(speed->speed.min, 100);
    EXPECT_FLOAT_EQ(speed->speed.max, 200);
    // Before the first frame: the race's min, not 0.8 of it.
    EXPECT_FLOAT_EQ(speed->currentSpeed, 100);
    EXPECT_FLOAT_EQ(speed->currentLevelSpeed, 100);
    EXPECT_EQ(raised, 1);
    EXPECT_FLOAT_EQ(raisedWith, 100);
}

TEST_F(RivalSpeedTest, TheRaceRampsFromItsMinimumAndTheRivalRunsAtFourFifths) {
    speed->Intro();
    const struct {
        double t;
        float level, run;
    } rows[] = {{0, 100, 80}, {2.5, 125, 100}, {5, 150, 120}, {10, 200, 160}, {30, 200, 160}};
    for (const auto& r : rows) {
        At(r.t);
        EXPECT_FLOAT_EQ(speed->currentLevelSpeed, r.level) << r.t;
        EXPECT_FLOAT_EQ(speed->currentSpeed, r.run) << r.t;
    }
    // The manager's profiles are never written.
    EXPECT_FLOAT_EQ(manager->raceSpeed.min, 100);
}

struct SwitchCase {
    const char* name;
    void (*apply)(Speed&);
    Info sprint;  // the sprint profile for this case
    float levelAtSwitch, levelFiveLater;
};

TEST_F(RivalSpeedTest, EachSwitchContinuesTheRampFromThePresentLevel) {
    const SwitchCase cases[] = {
        // Sprint above the level: the level jumps to the sprint's min and ramps from there.
        {"sprint above", [](Speed& s) { s.ActivateSprintSpeed(); }, {250, 300, 10}, 250, 275},
        // Sprint whose min is below the level: the ramp goes on from 150 (a sixth of the way).
        {"sprint below", [](Speed& s) { s.ActivateSprintSpeed(); }, {120, 300, 18}, 150, 200},
        {"high", [](Speed& s) { s.ActivateHighSpeedInfo(false); }, {250, 300, 10}, 150, 200},
        // Low's max is below the level: the level drops to the end of low's ramp.
        {"low", [](Speed& s) { s.ActivateLowSpeedInfo(); }, {250, 300, 10}, 100, 100},
        {"low ends on race", [](Speed& s) { s.DeactivateLowSpeedInfo(); }, {250, 300, 10}, 150, 200},
    };
    for (const SwitchCase& c : cases) {
        manager->sprintSpeed = c.sprint;
        speed->Intro();
        now = 0;
        At(5);  // race level 150
        ASSERT_FLOAT_EQ(speed->currentLevelSpeed, 150) << c.name;
        c.apply(*speed);
        At(5);
        EXPECT_FLOAT_EQ(speed->currentLevelSpeed, c.levelAtSwitch) << c.name;
        At(10);
        EXPECT_FLOAT_EQ(speed->currentLevelSpeed, c.levelFiveLater) << c.name;
        EXPECT_FLOAT_EQ(speed->currentSpeed, 0.8f * c.levelFiveLater) << c.name;
        now = 0;
    }
}

// The end routines run on the world's frames: the clock is the game clock here.
class RivalSpeedEndTest : public RivalSpeedTest {
protected:
    void SetUp() override {
        RivalSpeedTest::SetUp();
        speed->clock = {};
    }
    // Frames with the rival's update after each, until `done` or `seconds` of game time.
    double RunUntil(const bool& done, double seconds) {
        const double start = engine::Time::time();
        while (!done && engine::Time::time() - start < seconds) {
            Frames(1);
            speed->OnUpdate(1);
        }
        return engine::Time::time() - start;
    }
};

TEST_F(RivalSpeedEndTest, TheSprintsEndComesDownToTheRaceMaximumInItsTime) {
    speed->Intro();
    speed->ActivateSprintSpeed();
    speed->OnUpdate(1);
    EXPECT_FLOAT_EQ(speed->currentLevelSpeed, 250);
    bool ended = false;
    speed->DeactivateSprintSpeed([&] { ended = true; });
    // From the sprint's max 300 down to the race's max 200 over |200 - 300| / 10 x 0.1 = 1 s.
    EXPECT_FLOAT_EQ(speed->speed.min, 300);
    EXPECT_FLOAT_EQ(speed->speed.max, 200);
    EXPECT_FLOAT_EQ(speed->speed.rampUpDuration, 1);
    Frames(1);
    speed->OnUpdate(1);
    EXPECT_FALSE(ended);
    EXPECT_GT(speed->currentLevelSpeed, 280);
    const double took = RunUntil(ended, 3);
    EXPECT_TRUE(ended);
    EXPECT_NEAR(took, 1.0, 0.05);
    EXPECT_FLOAT_EQ(speed->currentLevelSpeed, 200);
}

TEST_F(RivalSpeedEndTest, TheSpeedUpsEndRampsFromTheLevelOverItsScaledLength) {
    speed->Intro();
    speed->ActivateHighSpeedInfo(false);
    Frames(480);  // the speed-up's ramp from its min 140 at 10 per second: 220
    speed->OnUpdate(1);
    const float level = speed->currentLevelSpeed;
    ASSERT_GT(level, 200);
    bool ended = false;
    speed->DeactivateHighSpeedInfo([&] { ended = true; });
    EXPECT_FLOAT_EQ(speed->speed.min, level);
    EXPECT_FLOAT_EQ(speed->speed.max, 200);
    const float expected = std::fabs(200 - level) / 10 * 0.5f * 150 / level;
    EXPECT_FLOAT_EQ(speed->speed.rampUpDuration, expected);
    const double took = RunUntil(ended, 5);
    EXPECT_TRUE(ended);
    EXPECT_NEAR(took, expected, 0.05);
}

TEST_F(RivalSpeedEndTest, ARaceProfileWithoutAccelerationEndsAtOnceInsteadOfDividingByZero) {
    manager->raceSpeed = {150, 150, 10};
    speed->Intro();
    speed->ActivateSprintSpeed();
    speed->OnUpdate(1);
    bool ended = false;
    speed->DeactivateSprintSpeed([&] { ended = true; });
    EXPECT_FLOAT_EQ(speed->speed.rampUpDuration, 0);
    RunUntil(ended, 1);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(std::isfinite(speed->currentSpeed));
    EXPECT_FLOAT_EQ(speed->currentLevelSpeed, 150);
    EXPECT_TRUE(log.Contains("no acceleration"));
}

TEST_F(RivalSpeedTest, AFriendlyRivalRunsAtTheRunControllersSpeedWhateverTheProfile) {
    speed->IsFriendAI = true;
    speed->Intro();
    game->currentSpeed = 137;
    for (void (*op)(Speed&) : {+[](Speed& s) { s.ActivateSprintSpeed(); },
                               +[](Speed& s) { s.ActivateLowSpeedInfo(); },
                               +[](Speed& s) { s.ActivateHighSpeedInfo(false); }}) {
        op(*speed);
        At(now + 3);
        EXPECT_FLOAT_EQ(speed->currentSpeed, 137);
        EXPECT_FLOAT_EQ(speed->currentLevelSpeed, 137);
    }
}

}  // namespace
}  // namespace runtest
