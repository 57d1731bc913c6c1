// The character screen's rules that need no tables: the card symbols, the list's scroll stops,
// stepping through the cards, the top level of an attribute and how numbers are written.
#include <gtest/gtest.h>

#include <optional>

#include "ui/character/CharacterCards.h"

namespace {

using charscreen::AttributeTopLevel;
using charscreen::CardSymbol;
using charscreen::NumberText;
using charscreen::ScrollStopFor;
using charscreen::StepCard;

// Checks five pure functions of the card screen, each against a table of inputs and expected
// results, so no world or fixture is needed. The tables sit on the edges where an answer changes:
// the last outfit, the first row of a stop, both ends of the card list. A failing row prints its
// inputs, except in the number test.
TEST(CharacterCardsTest, EveryCardHasItsOwnSymbolAndOutfitsPastTheRowHaveNone) {
    struct Case {
        CharacterType c;
        int outfit;
        SymbolType expected;
    } cases[] = {
        {CharacterType::Tabbo, 0, SymbolType::T_tabbu},
        {CharacterType::Tabbo, 1, SymbolType::T_tanxian},
        {CharacterType::Tabbo, 7, SymbolType::T_shizi},
        {CharacterType::Tabbo, 8, SymbolType::None},
        {CharacterType::Wuffel, 0, SymbolType::W_wufe},
        {CharacterType::Wuffel, 6, SymbolType::W_feixing},
        {CharacterType::Wuffel, 7, SymbolType::None},
        {CharacterType::Kittri, 0, SymbolType::K_kitu},
        {CharacterType::Kittri, 6, SymbolType::K_shengdan},
        {CharacterType::Kittri, -1, SymbolType::None},
        {CharacterType::None, 0, SymbolType::None},
    };
    for (const Case& k : cases)
        EXPECT_EQ(CardSymbol(k.c, k.outfit), k.expected)
            << engine::EnumName(k.c) << " outfit " << k.outfit;
}

// The stop holds for a run of cards and then drops by 2/9: 1 up to card 6, 7/9 for 7 to 9, 5/9 for
// 10 to 12, 3/9 for 13 to 15, 0 for 16 to 21. The floats are compared exactly.
TEST(CharacterCardsTest, TheListScrollsToTheStopOfTheCardsRowAndNotPastTheLast) {
    struct Case {
        int p;
        std::optional<float> stop;
    } cases[] = {
        {-1, 1.0f},  {0, 1.0f},          {6, 1.0f},          {7, 0.7777778f},
        {9, 0.7777778f}, {10, 0.5555556f}, {12, 0.5555556f}, {13, 0.33333334f},
        {15, 0.33333334f}, {16, 0.0f},     {21, 0.0f},         {22, std::nullopt},
        {40, std::nullopt},
    };
    for (const Case& k : cases) EXPECT_EQ(ScrollStopFor(k.p), k.stop) << "p " << k.p;
}

// A start of -1 steps forward to 0, and a count of 0 gives 0 instead of dividing by it.
TEST(CharacterCardsTest, PreviousAndNextWrapAtBothEnds) {
    struct Case {
        int from, step, count, expected;
    } cases[] = {
        {0, -1, 22, 21}, {21, 1, 22, 0}, {5, 1, 22, 6},  {5, -1, 22, 4},
        {-1, 1, 22, 0},  {0, 1, 1, 0},   {0, 1, 0, 0},
    };
    for (const Case& k : cases)
        EXPECT_EQ(StepCard(k.from, k.step, k.count), k.expected)
            << k.from << " + " << k.step << " of " << k.count;
}

// The cap beats the minimum: 12..14 gives 10. A maximum below the minimum gives the minimum, 3 for
// 3..2, but -2..-1 gives 0.
TEST(CharacterCardsTest, TheTopLevelIsTheMaximumAtMostTenElseTheMinimum) {
    struct Case {
        int min, max, expected;
    } cases[] = {
        {1, 6, 6}, {0, 12, 10}, {1, 10, 10}, {3, 2, 3}, {-2, -1, 0}, {12, 14, 10}, {0, 0, 0},
    };
    for (const Case& k : cases)
        EXPECT_EQ(AttributeTopLevel(k.min, k.max), k.expected) << k.min << ".." << k.max;
}

TEST(CharacterCardsTest, NumbersAreWrittenInTheirShortestForm) {
    struct Case {
        float v;
        const char* text;
    } cases[] = {{9.0f, "9"}, {0.05f, "0.05"}, {12.5f, "12.5"}, {-1.0f, "-1"}, {0.0f, "0"}};
    for (const Case& k : cases) EXPECT_EQ(NumberText(k.v), k.text);
}

}  // namespace
