// The gift bubble's rules without a screen: which avatar addresses are downloaded, where the
// bubble starts in its area and how it drifts and turns at the area's inner edge; and how long
// a dinner order still waits.
#include <gtest/gtest.h>

#include <string>

#include "ui/menu/MenuBubbles.h"

namespace {

// Tables for four pure functions of the menu, which take sizes, draws and times as arguments, so
// chance and the clock stay outside and the results are exact. An address needs http or https in
// either case, followed by "://" and something after it; a leading space already rules it out.
// Bubble positions count from the area's centre, and an order's wait is counted in whole units.
TEST(MenuBubbleRulesTest, OnlyAWebAddressIsDownloaded) {
    struct Case {
        const char* url;
        bool web;
    };
    const Case cases[] = {
        {"http://example.org/a.png", true},  {"https://example.org/a.png", true},
        {"HTTPS://EXAMPLE.ORG/A.PNG", true}, {"/etc/hostname", false},
        {"file:///etc/passwd", false},       {"httpfoo", false},
        {"http://", false},                  {"", false},
        {"ftp://example.org/a.png", false},  {" https://example.org", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(menu::IsWebAddress(c.url), c.web) << '"' << c.url << '"';
}

// For a width of 600 the left edge is -300, so a draw of 1 gives -300 + 76 + 1 = -223; for a
// height of 1000 a draw of 200 gives -500 + 76 + 200 = -224.
TEST(MenuBubbleRulesTest, TheBubbleStartsInTheLowerLeftQuarterOfItsArea) {
    struct Case {
        int a, b;
        float x, y;
    };
    // 600 by 1000: 76 in from the left and bottom edges, plus the draws.
    const Case cases[] = {{1, 1, -223, -423}, {299, 499, 75, 75}, {100, 200, -124, -224}};
    for (const Case& c : cases) {
        const engine::Vector3 p = menu::BubbleStart(600, 1000, c.a, c.b);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.a;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.b;
        EXPECT_FLOAT_EQ(p.z, 0);
    }
}

// The inner edges lie at 300 - 76 = 224 and 500 - 76 = 424. The turn comes before the move: from
// 225 the bubble heads left and is at 217 after a second. Each axis turns by itself, and 224
// exactly does not turn yet, so the bubble ends at 232.
TEST(MenuBubbleRulesTest, TheBubbleDriftsEightUnitsASecondAndTurnsAtTheInnerEdge) {
    struct Case {
        const char* name;
        engine::Vector3 at, dir;
        engine::Vector3 dirAfter, atAfter;  // one second of drift
    };
    const Case cases[] = {
        {"inside: straight on", {0, 0, 0}, {1, 1, 0}, {1, 1, 0}, {8, 8, 0}},
        {"past the right edge: turns left", {225, 0, 0}, {1, 1, 0}, {-1, 1, 0}, {217, 8, 0}},
        {"past the left edge: turns right", {-225, 0, 0}, {-1, -1, 0}, {1, -1, 0}, {-217, -8, 0}},
        {"past the top: turns down", {0, 425, 0}, {1, 1, 0}, {1, -1, 0}, {8, 417, 0}},
        {"past the bottom: turns up", {0, -425, 0}, {1, -1, 0}, {1, 1, 0}, {8, -417, 0}},
        {"on the edge itself: straight on", {224, 424, 0}, {1, 1, 0}, {1, 1, 0}, {232, 432, 0}},
    };
    for (const Case& c : cases) {
        // BubbleDrift changes the direction it is given, hence a copy of the constant case.
        engine::Vector3 dir = c.dir;
        const engine::Vector3 p = menu::BubbleDrift(c.at, dir, 600, 1000, 1.0f);
        EXPECT_FLOAT_EQ(dir.x, c.dirAfter.x) << c.name;
        EXPECT_FLOAT_EQ(dir.y, c.dirAfter.y) << c.name;
        EXPECT_FLOAT_EQ(p.x, c.atAfter.x) << c.name;
        EXPECT_FLOAT_EQ(p.y, c.atAfter.y) << c.name;
    }
}

// Remaining is stamp + finish - now, and it is not held at zero: 1000 + 100 - 1500 = -400 tells
// how long the dish has been ready.
TEST(MenuBubbleRulesTest, AnOrderWaitsItsDishsTimeFromItsStamp) {
    struct Case {
        int finish;
        long long stamp, now, remaining;
    };
    const Case cases[] = {{100, 1000, 1000, 100}, {100, 1000, 1099, 1}, {100, 1000, 1100, 0},
                          {100, 1000, 1500, -400}, {0, 1000, 1000, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(menu::OrderRemaining(c.finish, c.stamp, c.now), c.remaining) << c.now;
}

}  // namespace
