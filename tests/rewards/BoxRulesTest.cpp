// The box slots' rules: countdowns by first-box flag and kind, their texts, the gem prices of
// skipping, the video skip's conditions and the shop's time-to-midnight text.
#include <gtest/gtest.h>

#include <string>

#include "rewards/boxes/BoxRules.h"

namespace {

using namespace boxes;

// The flag picks the unit: first boxes count minutes, later ones hours. A value keeps one decimal
// when it needs it, so 90 s gives 1.5, while 241.2 s is 4.02 minutes and reads 4.
TEST(BoxRulesTest, TheCountdownAndItsTextsFollowTheFirstBoxFlagAndTheKind) {
    struct Case {
        bool first;
        int kind;
        double seconds;
        const char* key;
        const char* value;
        const char* tips;
    };
    const Case cases[] = {
        {true, kNormalBox, 90.0000013, "Text_Time_Min", "1.5", "1.5min"},
        {true, kRareBox, 241.2000060, "Text_Time_Min", "4", "4min"},
        {false, kNormalBox, 10800, "Box_screen_time", "3", "3h"},
        {false, kRareBox, 28800, "Box_screen_time", "8", "8h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tips));
        // The tolerance of 1e-5 s is wider than the small tails after 90 and 241.2, so a plain 90
        // would pass too.
        EXPECT_NEAR(CooldownHours(c.first, c.kind) * 3600, c.seconds, 1e-5);
        EXPECT_EQ(CooldownLabel(c.first, c.kind).key, c.key);
        EXPECT_EQ(CooldownLabel(c.first, c.kind).value, c.value);
        EXPECT_EQ(CooldownText(c.first, c.kind), c.tips);
    }
}

// The prices fit the whole half hours left plus one: 1799 / 1800 is 0 and costs 1, 10800 / 1800 is
// 6 and costs 7. At 0 or below, the price stays 1.
TEST(BoxRulesTest, FinishingACountingBoxCostsOneGemPerStartedHalfHour) {
    const std::pair<int64_t, int> cases[] = {
        {0, 1}, {1, 1}, {1799, 1}, {1800, 2}, {3599, 2}, {3600, 3}, {10800, 7}, {-5, 1}};
    for (const auto& [seconds, gems] : cases)
        EXPECT_EQ(CountingGemPrice(seconds), gems) << seconds << " s left";
}

// The full countdown is priced without the extra gem: 10800 s is 6 half hours for 6 gems, where
// the counting rule above asks 7. First boxes last under half an hour and cost 1.
TEST(BoxRulesTest, OpeningAWaitingBoxAtOnceCostsByFirstFlagAndKind) {
    struct Case {
        bool first;
        int kind;
        int gems;
    };
    const Case cases[] = {
        {true, kNormalBox, 1}, {true, kRareBox, 1}, {false, kNormalBox, 6}, {false, kRareBox, 16}};
    for (const Case& c : cases) EXPECT_EQ(WaitingGemPrice(c.first, c.kind), c.gems);
    EXPECT_EQ(BoxBagTypeOfKind(kNormalBox), CardBagType::BoxBagNormal);
    EXPECT_EQ(BoxBagTypeOfKind(kRareBox), CardBagType::BoxBagRare);
}

// Each refused row changes one condition of the first row. skipsToday counts skips already used: 2
// still allows the third.
TEST(BoxRulesTest, TheVideoSkipIsOfferedOnlyForLaterNormalBoxesThreeTimesADay) {
    struct Case {
        const char* what;
        bool first;
        int kind;
        int skipsToday;
        bool loaded;
        bool offered;
    };
    const Case cases[] = {
        {"a later normal box", false, kNormalBox, 0, true, true},
        {"the third skip of the day", false, kNormalBox, 2, true, true},
        {"after three skips", false, kNormalBox, 3, true, false},
        {"a rare box", false, kRareBox, 0, true, false},
        {"a first box", true, kNormalBox, 0, true, false},
        {"no video loaded", false, kNormalBox, 0, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OffersVideoSkip(c.first, c.kind, c.skipsToday, c.loaded), c.offered) << c.what;
}

// The text is 1440 minutes less those passed: 22:30 is 1350, which leaves 90, or 1h30m. A zero
// part is left out.
TEST(BoxRulesTest, TheTimeToMidnightCountsWholeHoursAndMinutes) {
    struct Case {
        int hour, minute;
        const char* text;
    };
    // At 23:00 one hour is left: "1h", not "0h60m" or "60m".
    const Case cases[] = {{23, 0, "1h"},     {23, 59, "1m"},   {22, 30, "1h30m"},
                          {12, 15, "11h45m"}, {0, 0, "24h"},    {0, 1, "23h59m"},
                          {10, 0, "14h"}};
    for (const Case& c : cases)
        EXPECT_EQ(TimeToMidnightText(c.hour, c.minute), c.text) << c.hour << ":" << c.minute;
}

// The year is compared before the day number, so day 10 of 2026 is later than day 20 of 2025.
TEST(BoxRulesTest, ASubscribersKeyDayIsALaterLocalDayThanTheStoredOne) {
    struct Case {
        const char* stored;
        int year, day;
        bool newDay;
    } cases[] = {
        {"0,0", 2026, 73, true},          // never
        {"2026,73", 2026, 73, false},     // the same day
        {"2026,72", 2026, 73, true},      // the next day
        {"2025,365", 2026, 1, true},      // the new year's first day
        {"2025,20", 2026, 10, true},      // an earlier year, a lower day number
        {"2027,1", 2026, 200, false},     // the clock went back a year
        {"2026,100", 2026, 73, false},    // the clock went back a month
        {"garbage", 2026, 1, true},       // unreadable: never
        {"2026,", 2026, 5, true},         // half a date: never
        {"2026,7x", 2026, 5, true},       // trailing letters: never
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(IsNewVipKeyDay(c.stored, c.year, c.day), c.newDay);
    }
    // The written text has to parse back: a format the check could not read would count as never
    // and return true for the same day.
    EXPECT_EQ(VipKeyDayText(2026, 73), "2026,73");
    EXPECT_FALSE(IsNewVipKeyDay(VipKeyDayText(2026, 73), 2026, 73));
}

}  // namespace
