// The identity-number check, the name check, the play allowance and the minors' spending caps.
#include <gtest/gtest.h>

#include "social/RealNameRules.h"

namespace {

struct IdCase {
    const char* id;
    bool valid;
};

TEST(RealNameRulesTest, IdentityNumbersPassOnlyWithTheirCheckCharacter) {
    const IdCase cases[] = {
        {"11010519491231002X", true},   // sum mod 11 = 2: X
        {"11010519491231002x", true},   // a small x stands for ten too
        {"110105194912310021", false},  // wrong check character
        {"440524188001010014", true},
        {"440524188001010015", false},
        {"44052418800101001", false},    // 17 characters
        {"4405241880010100144", false},  // 19 characters
        {"44052418800A010014", false},   // a letter where a digit belongs
        {"", false},
    };
    for (const IdCase& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(realname::CheckIdNumber(c.id), c.valid);
    }
    EXPECT_EQ(realname::BirthYear("440524188001010014"), 1880);
    EXPECT_EQ(realname::BirthYear("4405241"), -1);
}

struct NameCase {
    const char* name;
    bool valid;
};

TEST(RealNameRulesTest, NamesAreWrittenInIdeographsOnly) {
    const NameCase cases[] = {
        {"张三", true},   {"王小明", true},  {"张 三", false}, {"Zhang", false},
        {"张a", false},   {"", false},       {"张\xE4", false},  // cut UTF-8
        {"ー", false},   // U+30FC, outside the block
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(realname::checkString(c.name), c.valid);
    }
}

struct BuyCase {
    int age;
    float price, day, month;
    bool allowed;
};

TEST(RealNameRulesTest, MinorsBuyOnlyWithinTheirAgeBandsCaps) {
    const BuyCase cases[] = {
        {7, 1, 0, 0, false},      // seven or younger: never
        {0, 1, 0, 0, false},      // a visitor (no registered age)
        {10, 20, 10, 190, false}, // 210 exceeds 200 a month
        {10, 20, 10, 150, true},
        {10, 41, 10, 0, false},   // 51 exceeds 50 a day
        {10, 40, 10, 0, true},    // exactly 50 is within
        {16, 20, 90, 0, false},   // 110 exceeds 100 a day
        {16, 20, 80, 380, true},  // exactly 400 a month
        {17, 20, 80, 381, false},
        {18, 1000, 1000, 1000, true},  // adults are not limited
    };
    for (const BuyCase& c : cases) {
        SCOPED_TRACE(c.age);
        EXPECT_EQ(realname::MinorMayBuy(c.age, c.price, c.day, c.month), c.allowed);
    }
}

struct PlayCase {
    int hour, minutesLeft;
    bool plays;
};

TEST(RealNameRulesTest, AMinorPlaysFromEightToTenInTheEveningWithMinutesLeft) {
    const PlayCase cases[] = {{21, 5, true}, {22, 5, false}, {8, 1, true},
                              {7, 60, false}, {12, 0, false}};
    for (const PlayCase& c : cases) {
        SCOPED_TRACE(c.hour);
        EXPECT_EQ(realname::MinorMayPlay(c.hour, c.minutesLeft), c.plays);
    }
    EXPECT_EQ(realname::MinutesLeft(90, 0), 90);
    EXPECT_EQ(realname::MinutesLeft(90, 119), 89);  // whole minutes played
    EXPECT_EQ(realname::MinutesLeft(60, 3600 * 2), 0);
    EXPECT_EQ(realname::FormatNotice("a{0}b{1}", "60", "5"), "a60b5");
}

struct TimeUpCase {
    realname::Counted who;
    int allowance;
    float played;
    int hour;
    bool up;
};

TEST(RealNameRulesTest, PlayEndsWithTheAllowanceOrTheCurfew) {
    using realname::Counted;
    const TimeUpCase cases[] = {
        {Counted::Visitor, 60, 3599, 12, false},  // the last minute still runs
        {Counted::Visitor, 60, 3600, 12, true},
        {Counted::Visitor, 60, 10, 23, false},    // no curfew for visitors
        {Counted::Minor, 90, 5339, 12, false},    // 89 minutes played: one left
        {Counted::Minor, 90, 5400, 12, true},
        {Counted::Minor, 180, 5400, 12, false},   // a holiday's allowance
        {Counted::Minor, 90, 0, 22, true},        // the curfew
        {Counted::Minor, 90, 0, 7, true},
        {Counted::Minor, 90, 0, 8, false},
        {Counted::Nobody, 0, 1e6f, 3, false},     // adults and unregistered players
    };
    for (const TimeUpCase& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.who) << " " << c.played << " "
                                        << c.hour);
        EXPECT_EQ(realname::PlayTimeUp(c.who, c.allowance, c.played, c.hour), c.up);
    }
}

}  // namespace
