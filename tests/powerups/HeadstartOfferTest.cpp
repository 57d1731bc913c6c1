// What the run-start offer shows, from the remote switch, level, best score, coins, gems, the
// subscription (or a start-flying outfit) and a ready video; and the half-best-score text.
#include <gtest/gtest.h>

#include "powerups/pickups/HeadstartOffer.h"

namespace {

TEST(HeadstartOfferTest, TheOfferFollowsLevelBestScoreCoinsGemsSubscriptionAndVideo) {
    struct Case {
        const char* name;
        HeadstartOfferInputs in;
        bool open, full, free, coin, gem, video;
    };
    // {switch, level, best, coins, gems, freeDue, videoReady}
    const Case cases[] = {
        {"level 5, best 30000, video", {1, 5, 30000, 500, 5, false, true}, true, true, false, true,
         false, true},
        {"one point short of the best", {1, 5, 29999, 500, 5, false, true}, false, false, false,
         false, false, false},
        {"level 4", {1, 4, 90000, 500, 5, false, true}, false, false, false, false, false, false},
        {"remote switch off", {0, 9, 90000, 500, 5, false, true}, false, false, false, false,
         false, false},
        {"full offer without a video", {1, 9, 90000, 500, 5, false, false}, false, true, false,
         false, false, false},
        {"499 coins: no flight", {1, 5, 30000, 499, 5, false, true}, true, true, false, false,
         false, true},
        {"subscribed: the flight is free", {1, 5, 30000, 0, 0, true, false}, true, true, true,
         false, false, false},
        {"subscribed, exactly 5 gems", {1, 5, 30000, 0, 5, true, false}, true, true, true, false,
         true, false},
        {"subscribed, 4 gems", {1, 5, 30000, 0, 4, true, false}, true, true, true, false, false,
         false},
        {"subscribed new player: the flight only", {1, 1, 0, 900, 50, true, true}, true, false,
         true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HeadstartOfferLayout l = SlideinPowerupHelper::Decide(c.in);
        EXPECT_EQ(l.open, c.open);
        EXPECT_EQ(l.curShowIdx, c.full ? 1 : 0);
        EXPECT_EQ(l.freeButton, c.free);
        EXPECT_EQ(l.coinButton, c.coin);
        EXPECT_EQ(l.gemButton, c.gem);
        EXPECT_EQ(l.videoButton, c.video);
        EXPECT_EQ(l.fly, c.free || c.coin);
        EXPECT_EQ(l.fastGo, c.gem || c.video);
    }
}

TEST(HeadstartOfferTest, HalfTheBestScoreIsWrittenInThousandsOrMillions) {
    struct Case {
        int best;
        const char* text;
    };
    for (const Case& c : {Case{0, "+0k"}, Case{30000, "+15k"}, Case{1999999, "+999k"},
                          Case{2000000, "+1m"}, Case{1999999999, "+999m"},
                          Case{2000000000, "+999m"}, Case{2147483647, "+999m"}})
        EXPECT_EQ(SlideinPowerupHelper::HalfBestScoreText(c.best), c.text) << c.best;
}

}  // namespace
