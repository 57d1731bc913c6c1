// The sling run's arithmetic: the coins' zig-zag and where its coin lines and fans go, the line
// segments and clouds along the spline, and the runner's place in each phase of the flight.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "powerups/sections/SlingLayout.h"
#include "powerups/sections/SlingRun.h"

namespace {

using sling::CoinPlacement;
using sling::pointInfo;

// Draws handed out in order from a table (cycling), whatever range is asked.
sling::Draw Scripted(std::vector<int> values) {
    // The position is shared through a pointer, so copies of the returned function continue one
    // sequence instead of each restarting it. The table must not be empty, as its size is the
    // divisor: with {46, 80} the third draw is 46 again.
    auto i = std::make_shared<size_t>(0);
    return [values = std::move(values), i](int, int) { return values[(*i)++ % values.size()]; };
}

void ExpectNear(engine::Vector3 got, engine::Vector3 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
}

// The rows sit on both sides of each band's limit: 0 to 29 leans left (-1), 30 to 59 right (1), 60
// to 74 goes straight (0), 75 to 89 makes a fan (2). A fan straight after a fan becomes straight.
// At 20 or -20 only an outward lean is turned: draw 40 at 20 gives -1, while draw 10 there stays
// -1.
TEST(SlingLayoutTest, ADrawGivesTheLeanOrAFanAndAnEdgeTurnsTheLeanInwards) {
    struct Case {
        int draw, posx;
        bool afterFan;
        int dir;
    };
    for (const Case& c : {Case{0, 0, false, -1}, Case{29, 0, false, -1}, Case{30, 0, false, 1},
                          Case{59, 0, false, 1}, Case{60, 0, false, 0}, Case{74, 0, false, 0},
                          Case{75, 0, false, 2}, Case{89, 0, false, 2}, Case{89, 0, true, 0},
                          Case{40, 20, false, -1}, Case{10, -20, false, 1},
                          Case{10, 20, false, -1}, Case{45, -20, false, 1},
                          Case{89, 20, false, 2}}) {
        EXPECT_EQ(sling::DirOf(c.draw, c.posx, c.afterFan), c.dir)
            << "draw " << c.draw << " at " << c.posx << (c.afterFan ? " after a fan" : "");
    }
}

// A step is ten times the lean, so {10, -1} leads to 0. Fans (2) and straight points (0) hold
// their place, and an outward lean at the edge is held too: {20, 1} stays at 20.
TEST(SlingLayoutTest, TheWalkMovesALeaningPointTenAndHoldsStraightAndFanPoints) {
    struct Case {
        pointInfo from;
        int next;
    };
    for (const Case& c : {Case{{0, 1}, 10}, Case{{10, -1}, 0}, Case{{20, 1}, 20},
                          Case{{-20, -1}, -20}, Case{{10, 2}, 10}, Case{{-10, 0}, -10}})
        EXPECT_EQ(sling::NextPosx(c.from), c.next) << c.from.posx << "/" << c.from.dir;
}

TEST(SlingLayoutTest, TwentySixPointsFollowTheDrawsFromTheMiddleAndEndStraight) {
    const std::vector<pointInfo> points =
        sling::CoinPoints(Scripted({45, 45, 45, 80, 80, 10, 10, 10, 10, 10, 65, 45}));
    // The twelve draws serve points 1 to 24 in two rounds. The third 45 asks for right, but the
    // walk is already at 20, so it turns to -1. The second 80 follows a fan and becomes 0. Point
    // 25 sits at 0, where {-10, 1} leads, and is straight whatever the table holds.
    const std::vector<pointInfo> expected = {
        {0, 0},    {0, 1},    {10, 1},  {20, -1}, {10, 2},   {10, 0},   {10, -1},
        {0, -1},   {-10, -1}, {-20, 1}, {-10, -1}, {-20, 0}, {-20, 1},  {-10, 1},
        {0, 1},    {10, 1},   {20, 2},  {20, 0},  {20, -1},  {10, -1},  {0, -1},
        {-10, -1}, {-20, 1},  {-10, 0}, {-10, 1}, {0, 0}};
    ASSERT_EQ(points.size(), expected.size());
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(points[i], expected[i]) << "point " << i << ": " << points[i].posx << "/"
                                          << points[i].dir;
}

TEST(SlingLayoutTest, AnyDrawsKeepTheWalkOnTheFivePositionsOneStepAtATime) {
    const std::set<int> positions = {-20, -10, 0, 10, 20};
    // Fixed seeds keep a failure repeatable, and each message carries the seed that caused it.
    for (unsigned seed : {1u, 2u, 3u, 42u, 7143u, 99991u}) {
        std::mt19937 rng(seed);
        const std::vector<pointInfo> p = sling::CoinPoints([&rng](int lo, int hi) {
            // A draw's upper bound is exclusive, while uniform_int_distribution includes both
            // ends, hence hi - 1.
            return std::uniform_int_distribution<int>(lo, hi - 1)(rng);
        });
        ASSERT_EQ(p.size(), 26u) << seed;
        EXPECT_EQ(p.front(), (pointInfo{0, 0})) << seed;
        EXPECT_EQ(p.back().dir, 0) << seed;
        for (size_t i = 0; i < p.size(); ++i) {
            EXPECT_TRUE(positions.count(p[i].posx)) << seed << " point " << i;
            if (i == 0) continue;
            EXPECT_LE(std::abs(p[i].posx - p[i - 1].posx), 10) << seed << " point " << i;
            // Each position follows from the previous point alone, so the drawn direction affects
            // the next point and never its own place.
            EXPECT_EQ(p[i].posx, sling::NextPosx(p[i - 1])) << seed << " point " << i;
            EXPECT_FALSE(p[i].dir == 2 && p[i - 1].dir == 2) << seed << " fans at " << i;
            // Never leaning off the edge.
            EXPECT_FALSE(p[i].posx == 20 && p[i].dir == 1) << seed << " point " << i;
            EXPECT_FALSE(p[i].posx == -20 && p[i].dir == -1) << seed << " point " << i;
        }
    }
}

TEST(SlingLayoutTest, CoinLinesAndFansGoEveryFanDistanceAtTheirHeights) {
    const std::vector<pointInfo> points = {{0, 0}, {0, 1}, {10, 2}, {10, -1}};
    // The fan's two draws: the template (50: the first) and the height change (70: up).
    const std::vector<CoinPlacement> got =
        sling::PlaceCoins(points, 120, 900, sling::LayoutSettings{}, Scripted({50, 70}));
    using K = CoinPlacement::Kind;
    // Objects start every 150 from 120, and a fan sits half a spacing further on: 420 + 75 = 495.
    // Fans lie 5 above the lines. The fan's height draw raises the index, which lowers what
    // follows by 0.5, from 114 to 113.5. After the fourth point the list starts again, yet noCoin
    // stays false there: it marks the first object, not the first point. Another object would run
    // from 870 to 1020, past 900, so none is laid.
    const std::vector<CoinPlacement> expected = {
        {K::Line, {0, 114, 120}, false, false, true},
        {K::Line, {0, 114, 270}, true, true, false},
        {K::Fan, {10, 119, 495}, false, false, false},
        {K::Line, {10, 113.5f, 570}, true, false, false},
        {K::Line, {0, 113.5f, 720}, false, false, false},
    };
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].kind, expected[i].kind) << i;
        ExpectNear(got[i].position, expected[i].position, "object " + std::to_string(i));
        EXPECT_EQ(got[i].slanted, expected[i].slanted) << i;
        EXPECT_EQ(got[i].right, expected[i].right) << i;
        EXPECT_EQ(got[i].noCoin, expected[i].noCoin) << i;
    }
}

TEST(SlingLayoutTest, TheFansHeightIndexStepsWithItsDrawAndStaysWithinFiveSteps) {
    struct Case {
        std::vector<int> draws;  // template, height, template, height, ...
        std::vector<float> heights;
        std::vector<CoinPlacement::Kind> kinds;
    };
    using K = CoinPlacement::Kind;
    // A height draw counts from the next fan on, so the first is always at 119. Draw 80 lowers by
    // 0.5, 0 raises by 0.5 and 45 holds. The index stops two steps either side, giving the five
    // heights 118 to 120. For the template, 46 gives Fan and 45 gives Fan2. In the third row the
    // draws go in pairs: 46 and 45 hold 119, then 45 and 80 bring the third fan to 118.5.
    const std::vector<Case> cases = {
        {{46, 80}, {119, 118.5f, 118, 118, 118, 118}, {K::Fan, K::Fan, K::Fan, K::Fan, K::Fan, K::Fan}},
        {{45, 0}, {119, 119.5f, 120, 120, 120, 120}, {K::Fan2, K::Fan2, K::Fan2, K::Fan2, K::Fan2, K::Fan2}},
        {{46, 45, 45, 80}, {119, 119, 118.5f, 118.5f, 118, 118}, {K::Fan, K::Fan2, K::Fan, K::Fan2, K::Fan, K::Fan2}},
    };
    for (const Case& c : cases) {
        // One fan point is reused for the whole length, so six fans fit between 0 and 1000: the
        // sixth starts at 750 and a seventh would end at 1050.
        const auto got = sling::PlaceCoins({{0, 2}}, 0, 1000, sling::LayoutSettings{}, Scripted(c.draws));
        ASSERT_EQ(got.size(), c.heights.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].position.y, c.heights[i], 1e-4f) << "fan " << i;
            EXPECT_NEAR(got[i].position.z, 150 * i + 75, 1e-4f) << "fan " << i;
            EXPECT_EQ(got[i].kind, c.kinds[i]) << "fan " << i;
        }
    }
}

TEST(SlingLayoutTest, NoSpacingOrNoRoomLaysNoCoins) {
    sling::LayoutSettings none;
    // With no spacing the walk along the track would never advance, so it has to be refused before
    // it begins.
    none.coinFangDistance = 0;
    EXPECT_TRUE(sling::PlaceCoins({{0, 0}}, 0, 1000, none, Scripted({0})).empty());
    // Only 100 of track remain, less than one spacing of 150.
    EXPECT_TRUE(sling::PlaceCoins({{0, 0}}, 900, 1000, sling::LayoutSettings{}, Scripted({0})).empty());
    EXPECT_TRUE(sling::PlaceCoins({}, 0, 1000, sling::LayoutSettings{}, Scripted({0})).empty());
}

TEST(SlingLayoutTest, LineSegmentsAndCloudsReachPastTheLastNode) {
    struct Case {
        float firstZ, endZ;
        size_t segments;
        float lineEndZ;
        size_t clouds;
    };
    // Counts round up over the distance between the nodes: 2780 / 360 gives 8 segments and 2780 /
    // 600 gives 5 clouds. An exact fit adds nothing (360 is one segment), while one unit more adds
    // a whole one (361 is two). Positions count from z 0 and not from firstZ, so the line's end is
    // 8 * 360 = 2880. Equal nodes give nothing.
    for (const Case& c : {Case{120, 2900, 8, 2880, 5}, Case{0, 360, 1, 360, 1},
                          Case{0, 361, 2, 720, 1}, Case{500, 500, 0, 0, 0},
                          Case{0, 1201, 4, 1440, 3}}) {
        const auto segments = sling::LineSegments(c.firstZ, c.endZ, 50);
        ASSERT_EQ(segments.size(), c.segments) << c.firstZ << ".." << c.endZ;
        for (size_t k = 0; k < segments.size(); ++k)
            ExpectNear(segments[k], {0, 50, 360.0f * k}, "segment " + std::to_string(k));
        ExpectNear(sling::LineEnd(c.firstZ, c.endZ, 50), {0, 50, c.lineEndZ}, "line end");
        const auto clouds = sling::Clouds(c.firstZ, c.endZ, 30);
        ASSERT_EQ(clouds.size(), c.clouds) << c.firstZ << ".." << c.endZ;
        for (size_t k = 0; k < clouds.size(); ++k)
            ExpectNear(clouds[k], {0, 30, 600.0f * k}, "cloud " + std::to_string(k));
    }
}

TEST(SlingFlightTest, TheSwingIsLimitedByTheRopesLength) {
    struct Case {
        float rope, degrees;
    };
    // The limit is the angle whose sine is 20 / rope, so that the runner never swings further than
    // 20 aside: 20 / 40 = 0.5 gives 30 degrees.
    for (const Case& c : {Case{40, 30}, Case{28.28427f, 45}, Case{80, 14.4775f},
                          // A rope of 20 or less cannot reach 20 aside: straight out, not NaN.
                          Case{20, 90}, Case{10, 90}, Case{0, 90}, Case{-5, 90}})
        EXPECT_NEAR(sling::MaxSwingDegrees(c.rope), c.degrees, 1e-3f) << "rope " << c.rope;
    EXPECT_NEAR(sling::SwingDegrees(1, 40), 30, 1e-3f);
    EXPECT_NEAR(sling::SwingDegrees(-0.5f, 40), -15, 1e-3f);
    // The tilt is a share of that limit and is clamped to one, so 3 swings no further than 1.
    EXPECT_NEAR(sling::SwingDegrees(3, 40), 30, 1e-3f);
}

TEST(SlingFlightTest, TheHeadJumpRisesToTheRopesEndAndReachesTheMiddleHalfWay) {
    struct Case {
        float ratio, x, y;
    };
    // The rope's end is at 140 - 40 = 100, and the height rises evenly towards it. The sideways
    // part runs twice as fast: at 0.25 x has gone half way, from -20 to -10, and from 0.5 on it
    // stays 0. Ratios outside 0 to 1 are clamped, so a late frame cannot overshoot.
    for (const Case& c : {Case{0, -20, 0}, Case{0.25f, -10, 25}, Case{0.5f, 0, 50},
                          Case{0.75f, 0, 75}, Case{1, 0, 100}, Case{1.5f, 0, 100},
                          Case{-1, -20, 0}}) {
        const engine::Vector2 p = sling::HeadJumpXY({-20, 0}, 140, 40, c.ratio);
        EXPECT_NEAR(p.x, c.x, 1e-4f) << c.ratio;
        EXPECT_NEAR(p.y, c.y, 1e-4f) << c.ratio;
    }
}

TEST(SlingFlightTest, TheDropEndsTwentyBelowTheLetGoOverThirtyOfTrack) {
    EXPECT_EQ(sling::kDropLength, 30);
    struct Case {
        float z, x, y;  // z past the drop's start
    };
    // At 15 past the start the ratio is 15 / 30 = 0.5, which halves x to 8 and takes 10 off the
    // height. At 45 PhaseRatio gives 1.5, as it has no upper limit, so DropXY itself has to clamp.
    for (const Case& c : {Case{0, 16, 100}, Case{15, 8, 90}, Case{30, 0, 80}, Case{45, 0, 80}}) {
        const engine::Vector2 p =
            sling::DropXY({16, 100}, sling::PhaseRatio(1000 + c.z, 1000, sling::kDropLength));
        EXPECT_NEAR(p.x, c.x, 1e-4f) << c.z;
        EXPECT_NEAR(p.y, c.y, 1e-4f) << c.z;
    }
}

TEST(SlingFlightTest, TheRunnerHangsTheRopesLengthUnderTheHangerAtItsSwing) {
    struct Case {
        float degrees;
        engine::Vector3 at;
    };
    // Sideways is 40 * sin and the height 140 - 40 * cos: at 30 degrees that is 20 and 140 -
    // 34.641 = 105.359. z stays the hanger's.
    for (const Case& c : {Case{0, {0, 100, 500}}, Case{30, {20, 105.359f, 500}},
                          Case{-30, {-20, 105.359f, 500}}, Case{90, {40, 140, 500}}})
        ExpectNear(sling::HangPosition({0, 140, 500}, c.degrees, 40), c.at,
                   std::to_string(c.degrees) + " degrees");
}

TEST(SlingFlightTest, TheSlideSpeedsUpAlongTheCurveAndTheTiltIsClamped) {
    EXPECT_FLOAT_EQ(sling::SlideSpeed(150, 260, 0), 150);
    // The third argument is the curve's value as a share of the gain in speed: 150 + 0.5 * 110 =
    // 205.
    EXPECT_FLOAT_EQ(sling::SlideSpeed(150, 260, 0.5f), 205);
    EXPECT_FLOAT_EQ(sling::SlideSpeed(150, 260, 1), 260);
    ExpectNear(sling::TiltOf({0.5f, -2, 0.2f}, 1), {0.5f, -1, 0.2f}, "gain 1");
    // The gain is applied before each axis is clamped to -1 to 1: 0.5 * 3 = 1.5 becomes 1, while
    // 0.2 * 3 stays 0.6.
    ExpectNear(sling::TiltOf({0.5f, -2, 0.2f}, 3), {1, -1, 0.6f}, "gain 3");
}

TEST(SlingFlightTest, TheHeldTiltFollowsAReadingMoreThanADegreeAwayOrToAndFromLevel) {
    struct Case {
        engine::Vector3 held, reading;
        bool follows;
    };
    // The angle between the vectors decides, not their length. A sideways 0.01 on 0.8 is about 0.7
    // degrees and is ignored, 0.02 is about 1.4 and is followed. Halving 0.8 to 0.4 keeps the
    // direction, so the held tilt stays. A zero vector has no angle, so a change to or from level
    // needs its own rule.
    for (const Case& c : {Case{{0, 0, 0}, {0, 0, 0}, false},
                          // From level: measured as an angle it would never follow.
                          Case{{0, 0, 0}, {0.8f, 0, 0}, true}, Case{{0.8f, 0, 0}, {0, 0, 0}, true},
                          Case{{0.8f, 0, 0}, {0.8f, 0.01f, 0}, false},
                          Case{{0.8f, 0, 0}, {0.8f, 0.02f, 0}, true},
                          Case{{0.8f, 0, 0}, {-0.8f, 0, 0}, true},
                          Case{{0.8f, 0, 0}, {0.4f, 0, 0}, false}})
        EXPECT_EQ(sling::TiltFollows(c.held, c.reading), c.follows)
            << c.held.x << "," << c.held.y << " -> " << c.reading.x << "," << c.reading.y;
}

TEST(SlingFlightTest, CameraNodesActJustPastThemAndPhasesOfNoLengthAreOver) {
    struct Node {
        float runnerZ, nodeZ;
        bool reached;
    };
    // A node acts only strictly between its own z and 20 past it: 100 and 120 are both out for a
    // node at 100, 100.5 and 119.9 are in.
    for (const Node& n : {Node{100, 100, false}, Node{100.5f, 100, true}, Node{119.9f, 100, true},
                          Node{120, 100, false}, Node{90, 100, false}})
        EXPECT_EQ(sling::NodeReached(n.runnerZ, n.nodeZ), n.reached) << n.runnerZ;
    struct Ratio {
        float z, from, length, ratio;
    };
    for (const Ratio& r : {Ratio{50, 0, 100, 0.5f}, Ratio{150, 0, 100, 1.5f},
                           // A head jump from past the rope, or a slide the track left no room
                           // for, would otherwise never end.
                           Ratio{0, 0, 0, 1}, Ratio{5, 0, -3, 1}})
        EXPECT_FLOAT_EQ(sling::PhaseRatio(r.z, r.from, r.length), r.ratio) << r.z;
    EXPECT_FLOAT_EQ(SlingRun::WrapValue(-0.2f, 0, 1), 0);
    // Despite its name the function clamps: 1.3 gives 1, not 0.3.
    EXPECT_FLOAT_EQ(SlingRun::WrapValue(1.3f, 0, 1), 1);
    EXPECT_FLOAT_EQ(SlingRun::WrapValue(0.4f, 0, 1), 0.4f);
}

// Input counts only from two seconds on, with exactly 2 included, and a tilt to either side will
// do. The 9.9 row needs a time-out later than that. Every ordered comparison with a NaN is false,
// so a plain "waited long enough" test would keep the guide up for good on a broken clock; the
// last row demands that it ends instead.
TEST(SlingFlightTest, TheGuideWaitsTwoSecondsThenForATiltOrATouchButNeverPastItsTimeOut) {
    struct Case {
        const char* what;
        float waited, tiltX;
        int touches;
        bool over;
    } cases[] = {
        {"at once, even tilted", 0, 0.5f, 1, false},
        {"just short of the two seconds", 1.99f, -0.5f, 0, false},
        {"two seconds, tilted", 2, -0.5f, 0, true},
        {"two seconds, touched", 2, 0, 1, true},
        {"two seconds, neither", 2, 0, 0, false},
        {"long after, neither", 9.9f, 0, 0, false},
        {"the time-out, neither", sling::kGuideTimeOut, 0, 0, true},
        {"past the time-out", 60, 0, 0, true},
        {"a clock that is not a number", std::nanf(""), 0, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sling::GuideOver(c.waited, c.tiltX, c.touches), c.over) << c.what;
}

}  // namespace
