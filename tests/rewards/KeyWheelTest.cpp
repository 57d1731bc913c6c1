// The key wheel's rules: the speed clamp, the pointer's triangle wave, where a spin may stop,
// the speed profile's travel and end, and what each prize credits.
#include "rewards/wheels/KeyWheel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "profile/PlayerInfo.h"
#include "screens/ResultsFixture.h"

namespace {

TEST(KeyWheelRulesTest, CalcSpeedClampsToTheBand) {
    struct Case {
        float current, init, max, acc, time, expected;
    };
    const Case cases[] = {
        {0, 0, 540, 360, 0.5f, 180},       // speeding up inside the band
        {500, 0, 540, 360, 0.5f, 540},     // would pass the top: clamped
        {540, 0, 540, -180, 1.0f, 360},    // slowing down
        {100, 0, 540, -180, 1.0f, -80},    // below 0 but inside the band: kept
        {100, 0, 540, -180, 5.0f, 540},    // out of the band below: the band's edge value
        {0, 0, 540, 0, 1.0f, 0},           // no acceleration
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(keywheel::CalcSpeed(c.current, c.init, c.max, c.acc, c.time), c.expected)
            << c.current << " " << c.acc << " " << c.time;
}

TEST(KeyWheelRulesTest, PointerWaveFlicksOncePerPeg) {
    struct Case {
        float angle, delta;
        int frequency;
        float expected;
    };
    const Case cases[] = {
        {0, 45, 4, 0},       // at a peg
        {10, 45, 4, 10},     // rising
        {45, 45, 4, 45},     // the top, half way between two pegs
        {60, 45, 4, 30},     // falling
        {90, 45, 4, 0},      // the next peg
        {100, 45, 4, 10},    // the second peg's rise
        {-10, 45, 4, 10},    // -10 wraps to 350: falling towards 360
        {370, 45, 4, 10},    // past a full turn
        {30, 45, 0, 0},      // no pegs
        {30, 45, -2, 0},     // negative peg count
        {200, 90, 2, 20},    // two pegs per half turn: the wave over 180..360
    };
    for (const Case& c : cases)
        EXPECT_NEAR(keywheel::ClampAngel(c.angle, c.delta, c.frequency), c.expected, 1e-3)
            << c.angle << " " << c.frequency;
}

TEST(KeyWheelRulesTest, StopUnitsKeepTwoUnitsFromEitherEdge) {
    struct Case {
        std::vector<int> weights;
        int id;
        bool has;
        int lo, hi;
    };
    const Case cases[] = {
        {{10, 20, 30}, 0, true, 2, 7},
        {{10, 20, 30}, 1, true, 12, 27},
        {{10, 20, 30}, 2, true, 32, 57},
        {{10, 4, 30}, 1, true, 12, 12},   // an arc of 4 units: its middle only
        {{10, 0, 30}, 1, true, 10, 10},   // no arc at all: its place only
        {{10, 20, 30}, 3, false, 0, 0},   // no such prize
        {{10, 20, 30}, -1, false, 0, 0},
    };
    for (const Case& c : cases) {
        const auto r = keywheel::StopUnits(c.weights, c.id);
        ASSERT_EQ(r.has_value(), c.has) << c.id;
        if (!r) continue;
        EXPECT_EQ(r->lo, c.lo) << c.id;
        EXPECT_EQ(r->hi, c.hi) << c.id;
    }
}

// A spin's final angle: the profile turns exactly the travel (the closing correction included),
// whatever the frame time, so a stop at unit u ends at 6u - targetAngel for a wheel of 60 units.
TEST(KeyWheelRulesTest, SpinEndsOnTheTargetAngle) {
    struct Case {
        float speed, acc, dec, dt;
        int targetAngel;
        int u;
        float start;
    };
    const Case cases[] = {
        {540, 360, 180, 1.0f / 60, 1800, 12, 0},
        {540, 360, 180, 1.0f / 60, 1800, 27, 0},
        {540, 360, 180, 1.0f / 30, 1800, 20, 123},
        {720, 1000, 300, 1.0f / 60, 2160, 15, 300},
        {540, 360, 180, 1.0f / 60, 360, 20, 0},  // too short to cruise: no backwards turn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.u);
        keywheel::SpinProfile p;
        const float travel = keywheel::Travel(c.targetAngel, c.u, 60) + c.start;
        p.Begin(c.speed, travel, c.acc, c.dec);
        float z = c.start;
        bool finished = false;
        int frames = 0;
        while (!finished && frames < 100000) {
            const float step = p.Step(c.dt, &finished);
            if (!finished) {
                EXPECT_GE(step, -1e-3f);
            }
            z -= step;
            ++frames;
        }
        ASSERT_TRUE(finished);
        EXPECT_FALSE(p.Running());
        const float expected = 6.0f * c.u - c.targetAngel;
        // The frame steps discretise the profile: within a frame's turn at the slowest speed.
        if (p.tC > 0) {
            EXPECT_NEAR(z, expected, 2.0f);
            // Stops inside the prize's arc of 60..180 degrees for units 12..27.
            if (c.u >= 12 && c.u <= 27 && c.targetAngel % 360 == 0) {
                float a = std::fmod(z, 360.0f);
                if (a < 0) a += 360.0f;
                EXPECT_GT(a, 60.0f);
                EXPECT_LT(a, 180.0f);
            }
        }
    }
}

TEST(KeyWheelRulesTest, ProfileThatCannotRunStillEnds) {
    struct Case {
        float speed, acc, dec;
    };
    const Case cases[] = {{0, 360, 180}, {540, 0, 180}, {540, 360, 0}, {-5, 360, 180}};
    for (const Case& c : cases) {
        keywheel::SpinProfile p;
        p.Begin(c.speed, 900, c.acc, c.dec);
        bool finished = false;
        const float step = p.Step(1.0f / 60, &finished);
        EXPECT_TRUE(finished) << c.speed << " " << c.acc << " " << c.dec;
        EXPECT_FLOAT_EQ(step, 900);
        EXPECT_FALSE(p.Running());
    }
}

class KeyWheelPayTest : public resultstest::ResultsTest {};

TEST_F(KeyWheelPayTest, EachPrizeCreditsItsOwnStock) {
    struct Case {
        WheelRewardType type;
        int count;
        bool pays;
        int coins, gems, headstarts, boosters;
    };
    const Case cases[] = {
        {WheelRewardType::Coin, 200, true, 200, 0, 0, 0},
        {WheelRewardType::Key, 5, true, 0, 5, 0, 0},
        {WheelRewardType::Headstart, 1, true, 0, 0, 1, 0},
        {WheelRewardType::Scorebooster, 2, true, 0, 0, 0, 2},
        {WheelRewardType::VoskSymbol, 3, false, 0, 0, 0, 0},
        {WheelRewardType::SnorvelSymbol, 3, false, 0, 0, 0, 0},
        {WheelRewardType::Coin, 0, false, 0, 0, 0, 0},
        {WheelRewardType::Key, -4, false, 0, 0, 0, 0},
    };
    PlayerInfo& p = PlayerInfo::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const int coins = p.amountOfCoins(), gems = p.amountOfKeys();
        const int heads = p.GetUpgradeAmount(PropType::headstart2000);
        const int boosts = p.GetUpgradeAmount(PropType::scorebooster);
        WheelReward r;
        r.type = c.type;
        r.count = c.count;
        EXPECT_EQ(keywheel::PayReward(p, r), c.pays);
        EXPECT_EQ(p.amountOfCoins() - coins, c.coins);
        EXPECT_EQ(p.amountOfKeys() - gems, c.gems);
        EXPECT_EQ(p.GetUpgradeAmount(PropType::headstart2000) - heads, c.headstarts);
        EXPECT_EQ(p.GetUpgradeAmount(PropType::scorebooster) - boosts, c.boosters);
    }
}

}  // namespace
