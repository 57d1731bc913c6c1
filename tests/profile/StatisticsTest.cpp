// The lifetime counters: writes, listeners, the dirty flag and the text form.
#include "profile/Statistics.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(StatisticsTest, NewInstanceIsEmpty) {
    Statistics s;
    EXPECT_EQ(s.ToString(), "");
    EXPECT_FALSE(s.dirty);
    for (const auto& e : engine::EnumValues<Stat>())
        EXPECT_EQ(s[e.value], 0);
    auto parsed = Statistics::Parse("");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->ToString(), "");
}

TEST(StatisticsTest, WritesMarkDirtyAndTellListenersOnlyOnChange) {
    Statistics s;
    std::vector<std::pair<Stat, int>> heard;
    // The handler belongs to one stat, so the Diamond write further down does not reach it.
    s.AddStatChangedHandler(Stat::TaskCompleted,
                            [&](Stat stat, int v) { heard.emplace_back(stat, v); });
    EXPECT_TRUE(s.AnyListenerForStat(Stat::TaskCompleted));
    EXPECT_FALSE(s.AnyListenerForStat(Stat::Diamond));
    s.Set(Stat::TaskCompleted, 5);
    EXPECT_TRUE(s.dirty);
    EXPECT_EQ(s.ToString(), "TaskCompleted=5");
    // Writing the same 5 again is no change, so heard still holds a single pair.
    s.Set(Stat::TaskCompleted, 5);
    s.Set(Stat::Diamond, 1);
    EXPECT_EQ(heard, (std::vector<std::pair<Stat, int>>{{Stat::TaskCompleted, 5}}));

    s.Set("taskcompleted", 6);  // by name, case ignored
    EXPECT_EQ(s.Get("TASKCOMPLETED"), 6);
    // An unknown name is ignored on writing and reads as 0.
    s.Set("NoSuchStat", 1);
    EXPECT_EQ(s.Get("NoSuchStat"), 0);

    // Clearing counts as a change: the listener hears the counter go from 6 to 0.
    s.Clear();
    EXPECT_EQ(s.ToString(), "");
    EXPECT_EQ(heard.back(), (std::pair<Stat, int>{Stat::TaskCompleted, 0}));
}

TEST(StatisticsTest, TextListsNonZeroCountersInValueOrder) {
    Statistics s;
    // Set out of order on purpose, since the text follows the enumeration's values and not the
    // order of writes.
    s.Set(Stat::KeysCollected, 3);
    s.Set(Stat::TaskCompleted, 7);
    s.Set(Stat::PickupPowerup, 12);
    EXPECT_EQ(s.ToString(), "TaskCompleted=7;PickupPowerup=12;KeysCollected=3");
    // Only zero is left out, so a negative counter is written too.
    s.Set(Stat::NotSet, -2);
    EXPECT_EQ(s.ToString(), "NotSet=-2;TaskCompleted=7;PickupPowerup=12;KeysCollected=3");
}

TEST(StatisticsTest, TextFormRoundTrips) {
    Statistics s;
    // Multiples of 37 give each counter its own non-zero value, so a lost or swapped one shows up.
    int v = 1;
    for (const auto& e : engine::EnumValues<Stat>())
        s.Set(e.value, v++ * 37);
    auto back = Statistics::Parse(s.ToString());
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->dirty);  // parsing is no change
    for (const auto& e : engine::EnumValues<Stat>())
        EXPECT_EQ((*back)[e.value], s[e.value]) << e.name;
    EXPECT_EQ(back->ToString(), s.ToString());
}

TEST(StatisticsTest, ParseSkipsUnknownNamesAndFailsOnBadValues) {
    // Names match in any case and spaces around a number are accepted. The unknown name and the
    // piece without an equals sign are skipped.
    auto s = Statistics::Parse("taskcompleted=2;LaterCounter=9;broken;PickupPowerup= 4 ");
    ASSERT_TRUE(s);
    EXPECT_EQ((*s)[Stat::TaskCompleted], 2);
    EXPECT_EQ((*s)[Stat::PickupPowerup], 4);
    EXPECT_EQ(s->ToString(), "TaskCompleted=2;PickupPowerup=4");
    EXPECT_FALSE(s->dirty);

    // A known name without a readable number fails the whole parse.
    EXPECT_FALSE(Statistics::Parse("TaskCompleted=two"));
    EXPECT_FALSE(Statistics::Parse("TaskCompleted="));
}

TEST(StatisticsTest, CopyWritesEveryCounter) {
    Statistics a, b;
    a.Set(Stat::ChestesOpened, 4);
    b.Set(Stat::Diamond, 2);
    // Reset so that the flag checked below can only come from Copy().
    b.dirty = false;
    b.Copy(a);
    // Diamond is 0 in the source, so its 2 is overwritten and drops out of the text.
    EXPECT_EQ(b.ToString(), "ChestesOpened=4");
    EXPECT_TRUE(b.dirty);
}

TEST(StatisticsTest, TempStatsHaveTheirOwnValuesAndListeners) {
    Statistics s;
    // Starts at 0 so that the 8 can only come from the handler.
    int heard = 0;
    s.AddTempStatChangedHandler(TempStat::CurrentScoreNoCoins, [&](TempStat, int v) { heard = v; });
    s.Set(TempStat::CurrentScoreNoCoins, 8);
    EXPECT_EQ(s[TempStat::CurrentScoreNoCoins], 8);
    EXPECT_EQ(heard, 8);
    EXPECT_EQ(s.ToString(), "");  // not part of the text form
}

}  // namespace
