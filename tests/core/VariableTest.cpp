// Observable values: when subscribers are called and with what.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Variable.h"

namespace {

TEST(VariableTest, OnlyADifferentValueNotifies) {
    Variable<bool> grounded(true);
    std::vector<bool> seen;
    grounded.OnChange.Add([&seen](bool v) { seen.push_back(v); });

    grounded.SetValue(true);
    EXPECT_TRUE(seen.empty()) << "the same value calls nobody";
    grounded.SetValue(false);
    // Repeats the value just set, so of the four calls to SetValue only two reach the subscriber.
    grounded.SetValue(false);
    grounded.SetValue(true);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(grounded.Value());
}

// Both subscribers get 2, in the order in which they were added, so a later one may rely on an
// earlier one having run.
TEST(VariableTest, SubscribersAreCalledInOrderWithTheNewValue) {
    Variable<int> lane(1);
    std::vector<std::string> calls;
    lane.OnChange.Add([&](int v) { calls.push_back("first " + std::to_string(v)); });
    lane.OnChange.Add([&](int v) { calls.push_back("second " + std::to_string(v)); });
    lane.SetValue(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "second 2"}));
}

TEST(VariableTest, FireOnChangeAnnouncesEvenWithoutAChange) {
    Variable<bool> inGame(false);
    int calls = 0;
    inGame.OnChange.Add([&calls](bool) { ++calls; });
    // Neither call sets a value, yet each of the two reaches the subscriber once.
    inGame.FireOnChange();
    inGame.NotifyOnChange();
    EXPECT_EQ(calls, 2);
}

TEST(VariableTest, ASubscriberThatSetsTheValueCausesANestedNotification) {
    Variable<int> level(0);
    std::vector<int> seen;
    level.OnChange.Add([&](int v) {
        seen.push_back(v);
        // The test for 1 ends the recursion: the nested call passes 2, which sets nothing further.
        if (v == 1) level.SetValue(2);
    });
    level.SetValue(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    // The value has to be stored before subscribers are called. If the outer SetValue stored its 1
    // afterwards, it would overwrite the nested 2.
    EXPECT_EQ(level.Value(), 2);
}

// The flag is true while it has at least one holder. Holders are known by address, and the
// subscriber added in SetUp records each notification from the start of a test.
class VariableBoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        flag.OnChange.Add([this](bool v) { seen.push_back(v); });
    }
    VariableBool flag;
    std::vector<bool> seen;
    // Only the addresses matter; the numbers are never read.
    int rolling = 0, magnet = 0;  // two holder objects
};

TEST_F(VariableBoolTest, TheSameHolderTwiceCountsOnce) {
    flag.Add(&rolling);
    flag.Add(&rolling);
    EXPECT_TRUE(flag.Value());
    // One Remove undoes two Adds of the same address, so holders form a set and not a count.
    flag.Remove(&rolling);
    EXPECT_FALSE(flag.Value());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(VariableBoolTest, OnlyTheFirstAndTheLastHolderNotify) {
    flag.Add(&rolling);
    flag.Add(&magnet);
    EXPECT_EQ(seen, (std::vector<bool>{true}));
    // One holder is left, so the value stays true and nobody is called.
    flag.Remove(&rolling);
    EXPECT_EQ(seen, (std::vector<bool>{true}));
    flag.Remove(&magnet);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(VariableBoolTest, RemovingAnUnknownHolderOrClearingAnEmptyFlagCallsNobody) {
    // The flag is false before and after both calls, so there is no change to announce.
    flag.Remove(&magnet);
    flag.Clear();
    EXPECT_TRUE(seen.empty());
    flag.Add(&rolling);
    flag.Add(&magnet);
    // Drops two holders at once but announces false a single time.
    flag.Clear();
    EXPECT_FALSE(flag.Value());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(VariableBoolTest, FireOnChangeAnnouncesTheCurrentValue) {
    flag.Add(&rolling);
    flag.FireOnChange();
    // The first true comes from Add and the second from FireOnChange, which repeats the value
    // unchanged.
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
}

}  // namespace
