// The menu's medal strip rules: reading the season reply and building the strip from it (tier,
// claim look, bar and its animation, run tip), with the spans that have no length.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ui/menu/MedalStrip.h"

namespace {

using medalstrip::Build;
using medalstrip::BuildStrip;
using medalstrip::ReadReply;
using medalstrip::Reply;

// Sets the three flags of a good reply, so BuildStrip gets as far as the tiers. Tests that need an
// early exit switch one flag off again afterwards.
Reply Ladder(std::vector<int> d) {
    Reply r;
    r.shown = r.success = r.hasRewards = true;
    r.distances = std::move(d);
    return r;
}

struct StripCase {
    const char* name;
    std::vector<int> distances;
    int meters, pre;
    bool afterRun, medal;
    std::set<std::pair<bool, int>> claimed;  // (medal side, tier)
    int tier;
    bool claimable;
    // With animate set this is where the bar starts, taken from pre; otherwise it is where the bar
    // rests, taken from meters.
    float fill;
    bool animate;
    float fillTo;
    bool runTip;
};

TEST(MedalStripTest, BuildsTheStripFromTheLadderAndTheMeters) {
    // The fill is the share of the span from the reached tier to the next. 200 m is tier 1 and
    // (200 - 100) / (300 - 100) = 0.5; a run from 150 m to 250 m moves the bar from 0.25 to 0.75.
    const std::vector<int> L = {100, 300, 500};
    // With the free side fully claimed, a claimable strip at 900 m can come only from the medal
    // side, which counts for a medal player alone.
    const std::set<std::pair<bool, int>> allFree = {{false, 1}, {false, 2}, {false, 3}};
    const StripCase cases[] = {
        {"before the first tier", L, 40, 0, false, false, {}, 0, false, 0.4f, false, 0, true},
        {"before the first tier after a run", L, 60, 20, true, false, {}, 0, false, 0.2f, true,
         0.6f, true},
        {"between tiers, unclaimed", L, 200, 0, false, false, {}, 1, true, 0.5f, false, 0, true},
        {"between tiers after a run", L, 250, 150, true, false, {{false, 1}}, 1, false, 0.25f,
         true, 0.75f, true},
        {"every tier: full, no tip", L, 900, 400, true, false, allFree, 3, false, 1, false, 0,
         false},
        {"medal player with a medal reward left", L, 900, 0, false, true, allFree, 3, true, 1,
         false, 0, false},
        {"not a medal player: medal rewards ignored", L, 320, 0, false, false,
         {{false, 1}, {false, 2}}, 2, false, 0.1f, false, 0, true},
        {"two tiers of one distance", {100, 100, 300}, 100, 0, false, false, {}, 2, true, 0,
         false, 0, true},
        {"a first tier of no distance", {0, 200}, 0, 0, false, false, {}, 1, true, 0, false, 0,
         true},
        {"a last tier equal to the one before", {100, 100}, 150, 0, false, false, {}, 2, true, 1,
         false, 0, false},
    };
    for (const StripCase& c : cases) {
        SCOPED_TRACE(c.name);
        // BuildStrip asks for claims through a callback, with tiers counted from 1 as in the
        // claimed pairs.
        const Build b = BuildStrip(Ladder(c.distances), c.meters, c.pre, c.afterRun, c.medal,
                                   [&](bool medal, int tier) {
                                       return c.claimed.count({medal, tier}) > 0;
                                   });
        EXPECT_TRUE(b.tierSet);
        EXPECT_EQ(b.tier, c.tier);
        EXPECT_EQ(b.claimable, c.claimable);
        EXPECT_FLOAT_EQ(b.fill, c.fill);
        EXPECT_EQ(b.animate, c.animate);
        // Rows that do not animate carry 0 as a filler, so their fillTo is not compared.
        if (c.animate) {
            EXPECT_FLOAT_EQ(b.fillTo, c.fillTo);
        }
        EXPECT_EQ(b.runTipAllowed, c.runTip);
        EXPECT_TRUE(b.storeMeters);
    }
}

TEST(MedalStripTest, ASeasonOfNoTiersIsAFullBarWithoutTipAndWithoutADivision) {
    // The rewards are there but empty, so the tier is still set. The move from 100 m to 500 m
    // after a run would animate on a real ladder; here there is no span to move along, and the
    // meters are not stored.
    const Build b = BuildStrip(Ladder({}), 500, 100, true, false, [](bool, int) { return false; });
    EXPECT_TRUE(b.tierSet);
    EXPECT_FLOAT_EQ(b.fill, 1);
    EXPECT_FALSE(b.animate);
    EXPECT_FALSE(b.runTipAllowed);
    EXPECT_FALSE(b.storeMeters);
}

TEST(MedalStripTest, AReplyWithoutSuccessOrRewardsLeavesTheBar) {
    // Both replies leave the tier unset and differ in the tip: a failed reply forbids it, a
    // successful one without rewards still allows it.
    Reply failed = Ladder({100});
    failed.success = false;
    const Build f = BuildStrip(failed, 50, 0, true, false, [](bool, int) { return false; });
    EXPECT_FALSE(f.tierSet);
    EXPECT_FALSE(f.runTipAllowed);
    Reply bare = Ladder({});
    bare.hasRewards = false;
    const Build n = BuildStrip(bare, 50, 0, true, false, [](bool, int) { return false; });
    EXPECT_FALSE(n.tierSet);
    EXPECT_TRUE(n.runTipAllowed);
}

// The length is tested before the division: 5 / -3 gives 1, where clamping the quotient would give
// 0. With a positive length the quotient is clamped, so 300 / 100 ends at 1 and -20 / 100 at 0.
TEST(MedalStripTest, RatiosOfNoSpanAreFullAndOthersStayWithinZeroAndOne) {
    const struct {
        double num, den;
        float want;
    } cases[] = {{0, 0, 1}, {5, 0, 1}, {5, -3, 1}, {50, 100, 0.5f}, {-20, 100, 0}, {300, 100, 1}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(medalstrip::Ratio(c.num, c.den), c.want) << c.num << "/" << c.den;
}

TEST(MedalStripTest, ReadsTheReplyWithTiersAsAListOrAsText) {
    const struct {
        const char* text;
        // The flags are independent: shown follows the status and success follows the message, so
        // status 0 with "success" is a success that is not shown. A reward without a distance
        // reads as 0 and keeps its place, since a tier is known by its position.
        bool shown, success, hasRewards;
        std::vector<int> distances;
        const char* season;  // null: none
    } cases[] = {
        {R"({"status":1,"msg":"success","data":{"season":"7","rewards":"[{\"distance\":100},{\"distance\":300}]"}})",
         true, true, true, {100, 300}, "7"},
        {R"({"status":"1","msg":"success","data":{"season":8,"rewards":[{"distance":"50"},{"level":2}]}})",
         true, true, true, {50, 0}, "8"},
        {R"({"status":"0","msg":"success","data":{}})", false, true, false, {}, nullptr},
        {R"({"status":1,"msg":"fail"})", true, false, false, {}, nullptr},
        {R"({"status":1,"msg":"success","data":{"season":"9","rewards":"not a list"}})", true, true,
         false, {}, "9"},
        {"not json", false, false, false, {}, nullptr},
        {"", false, false, false, {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Reply r = ReadReply(c.text);
        EXPECT_EQ(r.shown, c.shown);
        EXPECT_EQ(r.success, c.success);
        EXPECT_EQ(r.hasRewards, c.hasRewards);
        EXPECT_EQ(r.distances, c.distances);
        EXPECT_EQ(r.season.has_value(), c.season != nullptr);
        // A missing season has already failed the line above; the second test keeps an empty
        // optional from being dereferenced.
        if (c.season != nullptr && r.season) {
            EXPECT_EQ(*r.season, c.season);
        }
    }
}

}  // namespace
