// The space ride's rules: the steering box and the drag's share, the pull to the end gate, the
// exit, the leaving of the fight's section, the first-ride tip, the hand-over at the entry
// gate, the climb's lift and speed, the boss city's entry rule; the coins' spiral; and the
// installed entry hook against the stored run count, the met fight and its cool-down.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>

#include "PowerupsFixture.h"
#include "engine/Time.h"
#include "powerups/boss/SpaceRide.h"
#include "powerups/boss/UFORun.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "run/objects/CoinPatterns.h"
#include "run/track/TrackPieceController.h"

namespace poweruptest {
namespace {

using engine::Vector3;

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(SpaceRideRulesTest, ADragMovesTheRunnerByEightTenthsOfItsTravelInsideTheBox) {
    struct Case {
        Vector3 base, offset, expected;
    };
    for (const Case& c : {
             Case{{0, 20, 500}, {10, 5, 0}, {8, 24, 500}},         // inside: 0.8 of the drag
             Case{{0, 20, 500}, {-100, 0, 0}, {-18, 20, 500}},     // far left stops at -18
             Case{{0, 20, 500}, {100, 0, 0}, {18, 20, 500}},       // far right at 18
             Case{{0, 20, 500}, {0, -100, 0}, {0, -20, 500}},      // down stops at -20
             Case{{0, 20, 500}, {0, 100, 0}, {0, 30, 500}},        // up at 30
             Case{{17, 29, 0}, {5, 5, 7}, {18, 30, 5.6f}},         // both at once; z follows
             Case{{-30, -40, 0}, {0, 0, 0}, {-18, -20, 0}},        // a base outside comes in
         }) {
        SCOPED_TRACE(std::to_string(c.offset.x) + "," + std::to_string(c.offset.y));
        ExpectNear(space::SteerTarget(c.base, c.offset), c.expected);
    }
}

TEST(SpaceRideRulesTest, PastTheFreeStretchTheRunnerIsDrawnToTenBelowTheEndGate) {
    struct Case {
        Vector3 target, gate;
        float dt;
        Vector3 expected;
    };
    for (const Case& c : {Case{{-18, 30, 0}, {0, 10, 0}, 0.5f, {-9, 15, 0}},
                          Case{{-18, 30, 0}, {0, 10, 0}, 1, {0, 0, 0}},
                          Case{{-18, 30, 0}, {0, 10, 0}, 3, {0, 0, 0}},    // never past it
                          Case{{4, 4, 0}, {0, 10, 0}, 0, {4, 4, 0}},       // a frozen frame
                          Case{{0, 0, 0}, {0, 10, 0}, 0.25f, {0, 0, 0}}}) {  // already there
        SCOPED_TRACE(c.dt);
        ExpectNear(space::PullToGate(c.target, c.gate, c.dt), c.expected);
    }
    // Whatever the drag left, the pull ends at the gate's foot.
    Vector3 t{-18, -20, 0};
    for (int i = 0; i < 600; ++i) t = space::PullToGate(t, {0, 10, 0}, 1.0f / 60);
    ExpectNear(t, {0, 0, 0}, 0.01f);
}

TEST(SpaceRideRulesTest, TheRideEndsPastTheFreeStretchAtTheEndGate) {
    struct Case {
        float runnerZ, coinsZ, free, gateZ;
        bool past, exits;
    };
    for (const Case& c : {Case{3299, 300, 3000, 3600, false, false},
                          Case{3300, 300, 3000, 3600, false, false},  // exactly at: not past
                          Case{3301, 300, 3000, 3600, true, false},   // past, short of the gate
                          Case{3600, 300, 3000, 3600, true, true},    // at the gate
                          Case{3700, 300, 3000, 3600, true, true},
                          Case{3400, 300, 3000, 3000, true, true},    // a gate inside the stretch
                          Case{2000, 300, 3000, 1000, false, false}}) {
        SCOPED_TRACE(c.runnerZ);
        EXPECT_EQ(space::PastFreeStretch(c.runnerZ, c.coinsZ, c.free), c.past);
        EXPECT_EQ(space::ReachesEndGate(c.runnerZ, c.coinsZ, c.free, c.gateZ), c.exits);
    }
}

TEST(SpaceRideRulesTest, TheFightIsLeftFromAThousandPastTheRidesStartOn) {
    // The ride's end lies 3000 past its start: the section is left 1000 in, each frame after.
    const float start = 10000, end = start + 3000;
    struct Case {
        float runnerZ;
        bool leaves;
    };
    for (const Case& c : {Case{start, false}, Case{start + 1000, false}, Case{start + 1001, true},
                          Case{start + 2500, true}, Case{end + 500, true}}) {
        SCOPED_TRACE(c.runnerZ);
        EXPECT_EQ(space::LeavesBossSection(c.runnerZ, end), c.leaves);
    }
}

TEST(SpaceRideRulesTest, TheTipShowsOnceANewRiderNearsTheCoins) {
    struct Case {
        int firstInSpace;
        float runnerZ, coinsZ;
        bool due;
    };
    for (const Case& c : {Case{0, 1000, 1300, false},   // 300 before the coins
                          Case{0, 1200, 1300, false},   // exactly 100 before
                          Case{0, 1201, 1300, true},
                          Case{0, 1500, 1300, true},
                          Case{1, 1500, 1300, false},   // shown before: never again
                          Case{2, 1500, 1300, true}}) { // only 1 counts as shown
        SCOPED_TRACE(std::to_string(c.firstInSpace) + " " + std::to_string(c.runnerZ));
        EXPECT_EQ(space::TipDue(c.firstInSpace, c.runnerZ, c.coinsZ), c.due);
    }
}

TEST(SpaceRideRulesTest, TheTipWaitsForATouchAfterItsTwoSecondsButNeverPastItsTimeOut) {
    struct Case {
        float waited;
        int touches;
        bool over;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c : {Case{0, 0, false},
                          Case{1, 1, false},       // a touch in the first two seconds is ignored
                          Case{2, 1, false},       // exactly two: still shown
                          Case{2.1f, 0, false},    // waiting for a touch
                          Case{2.1f, 1, true},
                          Case{9.9f, 0, false},
                          Case{10, 0, true},       // the time-out ends it untouched
                          Case{50, 0, true},
                          Case{nan, 0, true}}) {   // a broken clock never holds the game
        SCOPED_TRACE(std::to_string(c.waited) + " " + std::to_string(c.touches));
        EXPECT_EQ(space::TipOver(c.waited, c.touches), c.over);
    }
}

TEST(SpaceRideRulesTest, TheHandOverComesWithinTenOfTheEntryMarker) {
    struct Case {
        float markerZ, runnerZ;
        bool due;
    };
    for (const Case& c : {Case{450, 0, false}, Case{450, 440, false}, Case{450, 440.5f, true},
                          Case{450, 450, true}, Case{450, 900, true}}) {
        SCOPED_TRACE(c.runnerZ);
        EXPECT_EQ(space::HandOverDue(c.markerZ, c.runnerZ), c.due);
    }
}

TEST(SpaceRideRulesTest, TheClimbLiftsTwentyOverTheStartClipsFramesAndKeepsItsSpeedWithoutACurve) {
    engine::AnimationCurve straight;
    straight.AddKey({0, 0, 1, 1});
    straight.AddKey({1, 1, 1, 1});
    struct Case {
        float elapsed, frameRate, startFrame, endFrame, lift;
    };
    for (const Case& c : {Case{0.1f, 30, 5, 15, 0},          // before frame 5
                          Case{5.0f / 30, 30, 5, 15, 0},     // at frame 5
                          Case{10.0f / 30, 30, 5, 15, 10},   // half way
                          Case{15.0f / 30, 30, 5, 15, 20},   // frame 15: the full lift
                          Case{2, 30, 5, 15, 20},            // held
                          Case{10.0f / 60, 60, 5, 15, 10},   // a faster clip climbs sooner
                          Case{1, 30, 5, 5, 20}}) {          // no climb frames: at once
        SCOPED_TRACE(std::to_string(c.elapsed) + "@" + std::to_string(c.frameRate));
        EXPECT_NEAR(space::Lift(straight, c.elapsed, c.frameRate, c.startFrame, c.endFrame), c.lift,
                    1e-3f);
    }
    EXPECT_EQ(space::Lift(engine::AnimationCurve(), 1, 30, 5, 15), 0);
    EXPECT_EQ(space::ClimbSpeedFactor(engine::AnimationCurve(), 1, 30, 55), 1);
    engine::AnimationCurve boost;
    boost.AddKey({0, 1, 0, 0});
    boost.AddKey({1, 2, 0, 0});
    EXPECT_NEAR(space::ClimbSpeedFactor(boost, 55.0f / 30, 30, 55), 2, 1e-3f);
    EXPECT_NEAR(space::ClimbSpeedFactor(boost, 0, 30, 55), 1, 1e-3f);
}

TEST(SpaceRideRulesTest, TheWorldsBendFadesOutOverItsLengthAndStaysFlat) {
    const Vector3 bend{0.0001f, -0.0002f, 0};
    struct Case {
        float t, length, share;
    };
    for (const Case& c : {Case{0, 1, 1}, Case{0.25f, 1, 0.75f}, Case{0.5f, 2, 0.75f},
                          Case{1, 1, 0}, Case{1.02f, 1, 0},  // a last frame past the end
                          Case{5, 1, 0}, Case{0.5f, 0, 0}}) { // no length: flat at once
        SCOPED_TRACE(std::to_string(c.t) + "/" + std::to_string(c.length));
        ExpectNear(space::FadedBend(bend, c.t, c.length) * 10000, bend * c.share * 10000);
    }
}

TEST(SpaceRideRulesTest, TheBossCityOpensAfterThreeRunsAndWaitsForTheCoolDownOfAFightMet) {
    struct Case {
        bool runs, met, cooling, allowed;
    };
    for (const Case& c : {Case{false, false, false, false}, Case{false, true, false, false},
                          Case{true, false, false, true}, Case{true, false, true, true},
                          Case{true, true, true, false}, Case{true, true, false, true}}) {
        SCOPED_TRACE(std::to_string(c.runs) + std::to_string(c.met) + std::to_string(c.cooling));
        EXPECT_EQ(space::EntryAllowed(c.runs, c.met, c.cooling), c.allowed);
    }
}

TEST(SpaceRideRulesTest, TheSpiralTurnsRoundTheMiddleLaneEveryTwelveCoins) {
    struct Case {
        int s;
        float x, y;  // x from the track's left edge (20 is the middle lane), height over it
    };
    for (const Case& c : {Case{0, 0, 10}, Case{3, 20, 35}, Case{6, 40, 10}, Case{9, 20, -15},
                          Case{11, 5, 0}, Case{12, 0, 10}, Case{15, 20, 35}}) {
        SCOPED_TRACE(c.s);
        const engine::Vector2 p = InAirCoinsManager::SpiralPoint(c.s);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
    }
    EXPECT_EQ(InAirCoinsManager::kSpiralStep * 12, 180);
}

TEST_F(PowerupsTest, TheInstalledEntryHookFollowsTheRunCountTheMetFightAndItsCoolDown) {
    using std::chrono::hours;
    ASSERT_TRUE(TrackServices::spaceEntryAllowed);
    const engine::SystemTimePoint last(std::chrono::seconds(1'800'000'000));
    const auto savedInterval = ProfileServices::intervalHoursStartSpace;
    ProfileServices::intervalHoursStartSpace = [] { return 3; };
    engine::ManualWallClock clock(last);
    engine::SetWallClock(&clock);
    PlayerInfo::Instance().LastEnterSpaceDate(last);
    struct Case {
        int runs;
        bool met;
        int hoursSince;
        bool allowed;
    };
    for (const Case& c : {Case{3, false, 10, false}, Case{4, false, 0, true}, Case{4, true, 1, false},
                          Case{4, true, 3, true}, Case{20, true, 26, true}}) {
        SCOPED_TRACE(std::to_string(c.runs) + " " + std::to_string(c.met) + " " +
                     std::to_string(c.hoursSince));
        Self::PlayerPrefsSelfSelf::SetInt("totalruntimes", c.runs);
        if (c.met)
            Self::PlayerPrefsSelfSelf::SetInt("FirstEnterSpace", 1);
        else
            Self::PlayerPrefsSelfSelf::DeleteKey("FirstEnterSpace");
        clock.Set(last + hours(c.hoursSince));
        EXPECT_EQ(TrackServices::spaceEntryAllowed(), c.allowed);
    }
    engine::SetWallClock(nullptr);
    ProfileServices::intervalHoursStartSpace = savedInterval;
}

}  // namespace
}  // namespace poweruptest
