// The card panel's rules: the rows a level shows, the buttons a card offers, what an upgrade or
// unlock tap does with the symbol cards and coins, the progress bar and the number forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/character/CardPanelRules.h"

namespace {

using cardpanel::Buttons;
using cardpanel::CardState;

// Gives each row its own price, 100, 200 and 300, so a price in an expectation tells which row was
// returned. The needed symbols run 10, 20, 30 and the skill values 1, 2, 3.
cardpanel::Rows ThreeRows() {
    cardpanel::Rows rows(3);
    for (int i = 0; i < 3; ++i) {
        rows[static_cast<size_t>(i)].upgradeCoin = 100 * (i + 1);
        rows[static_cast<size_t>(i)].upgradeNeedSymbol.needCount = 10 * (i + 1);
        rows[static_cast<size_t>(i)].characterTraitSkill.attributeValue = static_cast<float>(i + 1);
    }
    return rows;
}

struct RowCase {
    int level;
    int current;  // coin price of the current row (identifies it)
    int next;
    bool hasNext;
};

// Level n takes row n-1 as current and row n as next: level 2 gives the rows priced 200 and 300.
// Outside that range both are held to the first or the last row. Level 0 still has a next level,
// because level 1 lies ahead.
TEST(CardPanelRows, EachLevelShowsItsCurrentAndNextRow) {
    const cardpanel::Rows rows = ThreeRows();
    const RowCase cases[] = {
        {0, 100, 100, true},   // not unlocked: level 1's values are both
        {1, 100, 200, true},
        {2, 200, 300, true},
        {3, 300, 300, false},  // the highest level: the last row, no next level
        {7, 300, 300, false},  // beyond the rows (bad data): still the last row
        {-2, 100, 100, true},  // a negative stored level reads as 0
    };
    for (const RowCase& c : cases) {
        // Names the case in a failure message, since all cases share the same checks.
        SCOPED_TRACE("level " + std::to_string(c.level));
        const cardpanel::LevelRows r = cardpanel::RowsAtLevel(rows, c.level);
        EXPECT_TRUE(r.hasRows);
        EXPECT_EQ(r.current.upgradeCoin, c.current);
        EXPECT_EQ(r.next.upgradeCoin, c.next);
        EXPECT_EQ(r.hasNext, c.hasNext);
    }
}

TEST(CardPanelRows, ACardWithoutRowsHasNoNextLevelAndDefaultValues) {
    // With an empty list no level may be used as an index. hasRows is what tells these default
    // zeros from a real row that costs nothing.
    const cardpanel::LevelRows r = cardpanel::RowsAtLevel({}, 2);
    EXPECT_FALSE(r.hasRows);
    EXPECT_FALSE(r.hasNext);
    EXPECT_EQ(r.next.upgradeCoin, 0);
    EXPECT_EQ(r.next.upgradeNeedSymbol.needCount, 0);
}

struct ButtonCase {
    const char* name;
    // Filled by position in the order of the table's heading, so reordering the fields of
    // CardState would change the meaning of the cases.
    CardState state;
    Buttons expected;
};

// Takes the flags in the order select, upgrade, getCard, unlock, locked, and leaves vipGet at its
// default.
Buttons Make(bool select, bool upgrade, bool getCard, bool unlock, bool locked) {
    Buttons b;
    b.select = select;
    b.upgrade = upgrade;
    b.getCard = getCard;
    b.unlock = unlock;
    b.locked = locked;
    return b;
}

// The locked flag follows being in use, not missing ownership: an owned card in use has it, and an
// unowned card that is not in use does not. Having exactly the needed count is enough, so 5 of 5
// offers the upgrade and 4 of 5 offers getCard. At the top neither is offered.
TEST(CardPanelButtons, TheCardsStateChoosesItsButtonsAndNeverTheVipButton) {
    //                         owned  selected inUse  hasNext have need
    const ButtonCase cases[] = {
        {"owned, enough cards", {true, false, false, true, 5, 5},
         Make(true, true, false, false, false)},
        {"owned, short of cards", {true, false, false, true, 4, 5},
         Make(true, false, true, false, false)},
        {"owned, in use and selected", {true, true, true, true, 9, 5},
         Make(false, true, false, false, true)},
        {"owned at the top", {true, false, false, false, 0, 5},
         Make(true, false, false, false, false)},
        {"owned at the top, in use", {true, true, true, false, 9, 5},
         Make(false, false, false, false, true)},
        {"locked, enough cards", {false, false, false, true, 40, 40},
         Make(false, false, false, true, false)},
        {"locked, short of cards", {false, false, false, true, 39, 40},
         Make(false, false, true, false, false)},
        {"locked, in use (a trial)", {false, false, true, true, 0, 40},
         Make(false, false, true, false, true)},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Buttons b = cardpanel::ButtonsFor(c.state);
        EXPECT_EQ(b, c.expected);
        // Checked apart from the comparison, so the rule holds even if the default that Make
        // relies on changes.
        EXPECT_FALSE(b.vipGet);
    }
}

struct UpgradeCase {
    const char* name;
    // Seven ints in a row are filled by position, so two swapped values would still compile and
    // test something else.
    int rowCount, level, step, have, need, coins, price;
    cardpanel::UpgradeOutcome expected;
};

// The coins are judged before the cards, so being short of both reports ShortCoins. Equal amounts
// are enough: 1000 coins pay a price of 1000 and 999 do not. A card is at the top once its level
// reaches the row count, which is also true of level 0 with no rows.
TEST(CardPanelUpgrade, ATapPaysFailsOrIsFreeByCardsCoinsAndTutorial) {
    using O = cardpanel::UpgradeOutcome;
    const UpgradeCase cases[] = {
        {"enough of both", 5, 1, 18, 5, 5, 1000, 1000, O::Paid},
        {"cards 5 of 5, coins short", 5, 1, 18, 5, 5, 999, 1000, O::ShortCoins},
        {"cards 4 of 5, coins enough", 5, 1, 18, 4, 5, 1000, 1000, O::ShortSymbols},
        {"both short: the coins are named", 5, 1, 18, 0, 5, 0, 1000, O::ShortCoins},
        {"the highest level", 5, 5, 18, 99, 5, 99999, 1000, O::AtTop},
        {"no rows", 0, 0, 18, 99, 5, 99999, 1000, O::AtTop},
        {"tutorial step 17 is free even when short", 5, 1, 17, 0, 5, 0, 1000, O::FreeTutorial},
        {"tutorial step 16 pays", 5, 1, 16, 0, 5, 0, 1000, O::ShortCoins},
    };
    for (const UpgradeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cardpanel::DecideUpgrade(c.rowCount, c.level, c.step, c.have, c.need, c.coins,
                                           c.price),
                  c.expected);
    }
}

struct UnlockCase {
    const char* name;
    bool owned;
    int have, need, coins, price;
    cardpanel::UnlockOutcome expected;
};

// Ownership outranks the amounts, so an owned card is never bought again. Unlike an upgrade, a
// shortage gives the same Short for cards and coins, and the caller cannot tell from the result
// which one is missing.
TEST(CardPanelUnlock, OnlyAnUnownedCardWithEnoughOfBothIsBought) {
    using O = cardpanel::UnlockOutcome;
    const UnlockCase cases[] = {
        {"enough of both", false, 40, 40, 5000, 5000, O::Buy},
        {"owned", true, 40, 40, 5000, 5000, O::AlreadyOwned},
        {"enough coins, cards short", false, 39, 40, 5000, 5000, O::Short},
        {"enough cards, coins short", false, 40, 40, 4999, 5000, O::Short},
    };
    for (const UnlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cardpanel::DecideUnlock(c.owned, c.have, c.need, c.coins, c.price), c.expected);
    }
}

struct ProgressCase {
    int have, need;
    bool hasNext;
    float expected;
};

// The bar is have divided by need, held between 0 and 1: 2 of 4 gives 0.5, and 9 of 4 would be
// 2.25 but gives 1. Without a next level the counts do not matter, so 3 of 4 gives 1 and not 0.75.
TEST(CardPanelProgress, TheBarNeverDividesByZeroAndStaysInRange) {
    const ProgressCase cases[] = {
        {2, 4, true, 0.5f}, {0, 4, true, 0.0f}, {9, 4, true, 1.0f},
        {0, 0, true, 1.0f},   // a row asking for no cards is full, not a division by zero
        {-3, 4, true, 0.0f},  // a negative count reads as empty
        {3, 4, false, 1.0f},  // at the top the bar is full
    };
    for (const ProgressCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.have) + "/" + std::to_string(c.need));
        EXPECT_FLOAT_EQ(cardpanel::Progress(c.have, c.need, c.hasNext), c.expected);
    }
}

struct TextCase {
    float value;
    const char* expected;
};

TEST(CardPanelNumbers, PercentAndDecimalsUseTheShortestForm) {
    // Values such as 0.07f have no exact binary form, yet the text must be "7%" without stray
    // digits. A real fraction is kept, so 0.125 gives "12.5%".
    const TextCase percents[] = {{0.05f, "5%"},  {0.1f, "10%"}, {0.125f, "12.5%"},
                                 {0.07f, "7%"},  {0.0f, "0%"},  {1.0f, "100%"},
                                 {0.15f, "15%"}, {0.25f, "25%"}};
    for (const TextCase& c : percents)
        EXPECT_EQ(cardpanel::Percent(c.value), c.expected) << c.value;
    // Whole numbers lose their decimal part, and negative zero must lose its sign as well.
    const TextCase decimals[] = {{2.0f, "2"}, {2.5f, "2.5"}, {-0.0f, "0"}, {11.0f, "11"}};
    for (const TextCase& c : decimals)
        EXPECT_EQ(cardpanel::Shortest(c.value), c.expected) << c.value;
}

}  // namespace
