// The spring jump's reward box draw: the table built from the box's pickups and the kinds'
// weights, and the pick for a draw, with the bad data guarded (no weights, weights below 0,
// names the box lacks, an empty box).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "powerups/sections/SpringJump.h"

namespace poweruptest {
namespace {

struct TableCase {
    // Ends up in the generated test's name, so it must be unique in its list and hold no spaces or
    // dashes.
    const char* name;
    std::vector<std::string> pickups;
    std::vector<std::pair<std::string, int>> weights;
    // Expected indices into pickups, grouped in the order of weights rather than of the box: shoes
    // 2 then magnet 1 over {magnet, shoes} gives {1, 1, 0}.
    std::vector<int> table;
    // Expected only for a weight below 0; a zero weight or a name the box lacks adds no entries
    // and leaves it false.
    bool bad;
};

class SpringRewardTableTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(SpringRewardTableTest, EachPickupIsRepeatedByItsKindsWeight) {
    const TableCase& c = GetParam();
    // Starts false, so a case expecting false also passes when the call leaves the flag untouched.
    bool bad = false;
    EXPECT_EQ(SpringRewardTable(c.pickups, c.weights, &bad), c.table);
    EXPECT_EQ(bad, c.bad);
}

// A name held twice gets its full weight at each index: coin 2 over {coin, shoes, coin} gives {0,
// 0, 2, 2}.
INSTANTIATE_TEST_SUITE_P(
    Tables, SpringRewardTableTest,
    ::testing::Values(
        TableCase{
            "InWeightOrder", {"magnet", "shoes"}, {{"shoes", 2}, {"magnet", 1}}, {1, 1, 0}, false},
        TableCase{"NoWeights", {"magnet", "shoes"}, {}, {}, false},
        TableCase{"AllZero", {"magnet"}, {{"magnet", 0}}, {}, false},
        TableCase{
            "NegativeCountsZero", {"magnet", "shoes"}, {{"magnet", -5}, {"shoes", 1}}, {1}, true},
        TableCase{"ANameTheBoxLacks", {"magnet"}, {{"jetpack", 3}, {"magnet", 1}}, {0}, false},
        TableCase{
            "TwoPickupsOfOneName", {"coin", "shoes", "coin"}, {{"coin", 2}}, {0, 0, 2, 2}, false},
        TableCase{"EmptyBox", {}, {{"magnet", 4}}, {}, false}),
    [](const auto& p) { return std::string(p.param.name); });

struct PickCase {
    const char* name;
    std::vector<int> table;
    // Position in the table, not in the box: 2 in {2, 2, 1} picks pickup 1.
    int idx;
    int pickups;
    // An index outside the table falls back to pickup 0, or to -1 when the box holds no pickups.
    int chosen;
};

class SpringRewardPickTest : public ::testing::TestWithParam<PickCase> {};

TEST_P(SpringRewardPickTest, AMissingEntryOffersTheFirstPickup) {
    const PickCase& c = GetParam();
    EXPECT_EQ(SpringRewardPick(c.table, c.idx, c.pickups), c.chosen);
}

INSTANTIATE_TEST_SUITE_P(Picks, SpringRewardPickTest,
                         ::testing::Values(PickCase{"InTheTable", {2, 2, 1}, 2, 3, 1},
                                           PickCase{"FirstEntry", {2, 2, 1}, 0, 3, 2},
                                           PickCase{"EmptyTable", {}, 0, 3, 0},
                                           PickCase{"PastTheEnd", {1}, 1, 2, 0},
                                           PickCase{"Negative", {1}, -1, 2, 0},
                                           PickCase{"EmptyBox", {}, 0, 0, -1}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace poweruptest
