// The card drag splitter: the start of a drag decides by its larger axis whether the card keeps
// it or the enclosing scroll view scrolls, and which way it went.
#include <gtest/gtest.h>

#include "rewards/boxes/CDragOnCard.h"

namespace {

TEST(CDragOnCardTest, TheLargerAxisOfTheFirstMovementDecidesWhoTakesTheDrag) {
    struct Case {
        float dx, dy;
        bool vertical;
        DragPosition direction;
        bool kept;
    };
    const Case cases[] = {
        // A horizontal list: sideways drags scroll it, steeper ones stay with the card.
        {12, 3, false, DragPosition::Right, false},
        {-12, 3, false, DragPosition::Left, false},
        {2, 9, false, DragPosition::Right, true},
        {-2, -9, false, DragPosition::Left, true},
        {0, 0, false, DragPosition::Left, false},
        // A vertical list: the other way round.
        {3, 12, true, DragPosition::Up, false},
        {3, -12, true, DragPosition::Down, false},
        {9, 2, true, DragPosition::Up, true},
        {-9, -2, true, DragPosition::Down, true},
    };
    for (const Case& c : cases) {
        const CDragOnCard::Decision d = CDragOnCard::Decide(c.dx, c.dy, c.vertical);
        EXPECT_EQ(d.direction, c.direction) << c.dx << "," << c.dy << " vertical " << c.vertical;
        EXPECT_EQ(d.keptByCard, c.kept) << c.dx << "," << c.dy << " vertical " << c.vertical;
    }
}

}  // namespace
