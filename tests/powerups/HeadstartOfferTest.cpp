// What the run-start offer shows, from the remote switch, level, best score, coins, gems, the
// subscription (or a start-flying outfit) and a ready video; and the half-best-score text.
#include <gtest/gtest.h>

#include "powerups/pickups/HeadstartOffer.h"

namespace {

// The rows pin each threshold from both sides: best 29999 against 30000, level 4 against 5, 499
// coins against 500, 4 gems against 5.
TEST(HeadstartOfferTest, TheOfferFollowsLevelBestScoreCoinsGemsSubscriptionAndVideo) {
    struct Case {
        const char* name;
        // The rows fill seven values and leave the eighth, the subscription mark, at its default.
        HeadstartOfferInputs in;
        // Filled by position and all of one type, so two swapped columns would still compile.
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
        {"subscribed new player, compact face: the dash comes too", {1, 1, 0, 900, 50, true, true},
         true, false, true, false, false, true},
        {"subscribed new player, no video, 4 gems", {1, 1, 0, 900, 4, true, false}, true, false,
         true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HeadstartOfferLayout l = SlideinPowerupHelper::Decide(c.in);
        EXPECT_EQ(l.open, c.open);
        // The index follows the full offer even when the panel stays shut: level 9 with best 90000
        // but no video gives 1 with open false.
        EXPECT_EQ(l.curShowIdx, c.full ? 1 : 0);
        EXPECT_EQ(l.freeButton, c.free);
        EXPECT_EQ(l.coinButton, c.coin);
        // Gems pay only when the flight is free and no video is ready: the subscribed row with 50
        // gems and a video expects the video button instead.
        EXPECT_EQ(l.gemButton, c.gem);
        EXPECT_EQ(l.videoButton, c.video);
        // The flight needs a way to get it, free or by coins. With 499 coins and a video the panel
        // still opens, but with the dash alone.
        EXPECT_EQ(l.fly, c.free || c.coin);
        EXPECT_EQ(l.fastGo, c.gem || c.video);
        // Without the stored subscription mark every opened panel wears the compact face.
        EXPECT_EQ(l.compact, c.open);
        EXPECT_EQ(l.btnGroup, c.open);
        EXPECT_FALSE(l.face);
        // Stays off even in the first row, where flight and dash are both offered, because the
        // divider also needs the mark.
        EXPECT_FALSE(l.divider);
    }
}

// The stored subscription mark chooses between the full face and the main button's own face,
// and a paid opening drops it.
TEST(HeadstartOfferTest, TheSubscriptionMarkChoosesTheFullFaceOrTheMainButton) {
    struct Case {
        const char* name;
        HeadstartOfferInputs in;
        // keepsMark is the mark after the decision, while the last input is the mark before it;
        // the paid row goes in with true and comes out with false.
        bool open, keepsMark, compact, face, btnGroup, divider, ring, fly, fastGo;
    };
    // {switch, level, best, coins, gems, freeDue, videoReady, mark}
    const Case cases[] = {
        {"mark, full offer, free, video: both offers and the divider",
         {1, 5, 30000, 0, 0, true, true, true}, true, true, false, false, true, true, true, true,
         true},
        {"mark, full offer, free, 4 gems, no video: the flight alone",
         {1, 5, 30000, 0, 4, true, false, true}, true, true, false, false, true, false, true, true,
         false},
        {"mark, reduced offer, free: the main button alone", {1, 4, 90000, 0, 9, true, true, true},
         true, true, false, true, false, false, true, false, false},
        {"mark, remote switch off, free: the main button alone",
         {0, 9, 90000, 0, 9, true, true, true}, true, true, false, true, false, false, true, false,
         false},
        {"mark, paid full offer: the mark is dropped, compact", {1, 5, 30000, 500, 0, false, true,
         true}, true, false, true, false, true, false, true, true, true},
        {"no mark, reduced free offer: compact without the ring",
         {1, 4, 90000, 0, 0, true, false, false}, true, false, true, false, true, false, false,
         true, false},
        {"mark, shut panel: the mark stays", {1, 4, 90000, 900, 9, false, true, true}, false, true,
         false, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HeadstartOfferLayout l = SlideinPowerupHelper::Decide(c.in);
        EXPECT_EQ(l.open, c.open);
        // The mark is lost only when the panel opens without a free flight; a shut panel leaves it
        // as it was.
        EXPECT_EQ(l.subscriptionMark, c.keepsMark);
        EXPECT_EQ(l.compact, c.compact);
        // An open panel shows either this face or the button group, never both. With the mark and
        // a reduced offer the face wins, and flight and dash are both off despite 9 gems and a
        // ready video.
        EXPECT_EQ(l.face, c.face);
        EXPECT_EQ(l.btnGroup, c.btnGroup);
        EXPECT_EQ(l.backdrop, c.btnGroup);
        EXPECT_EQ(l.divider, c.divider);
        // The ring follows the mark as it came in, so the paid row still has it after the mark is
        // dropped.
        EXPECT_EQ(l.ring, c.ring);
        EXPECT_EQ(l.fly, c.fly);
        EXPECT_EQ(l.fastGo, c.fastGo);
    }
}

// The score is halved first, then cut down, not rounded: 1999999 gives 999999 and so 999k, while
// 2000000 gives exactly 1000000 and moves to millions.
TEST(HeadstartOfferTest, HalfTheBestScoreIsWrittenInThousandsOrMillions) {
    struct Case {
        int best;
        const char* text;
    };
    // Millions stop at 999: half of 2000000000 would be 1000m. The last row is the largest 32-bit
    // int, whose half is held at the same cap.
    for (const Case& c : {Case{0, "+0k"}, Case{30000, "+15k"}, Case{1999999, "+999k"},
                          Case{2000000, "+1m"}, Case{1999999999, "+999m"},
                          Case{2000000000, "+999m"}, Case{2147483647, "+999m"}})
        EXPECT_EQ(SlideinPowerupHelper::HalfBestScoreText(c.best), c.text) << c.best;
}

}  // namespace
