// How a character takes a dish: a dish's own entry for the character decides greeting and taste;
// without one the roll decides, the taste on the side of the greeting.
#include <gtest/gtest.h>

#include <vector>

#include "definitions/EconomyFixture.h"
#include "definitions/GlobalData.h"
#include "kitchen/KitchenEating.h"

using kitchen::Eating;

namespace {

// The rules for greeting and taste take their chance from a Roll passed in, so these tests hand
// them a fixed number and can count how often it was asked for. The first test walks the roll
// ranges without an entry, the second shows that an entry needs no roll, and the last looks
// entries up in GlobalData by dish index and character.
kitchen::Roll Fixed(int r, int* asked = nullptr) {
    return [r, asked] {
        // The counter belongs to the caller and must outlive the roll; null means that nobody
        // counts.
        if (asked != nullptr) ++*asked;
        return r;
    };
}

TEST(KitchenEating, WithoutAnEntryTheRollDecidesGreetingAndTaste) {
    struct Case {
        int greetingRoll;
        OrderStatusType greeting;
        int tasteRoll;
        EatStatusType taste;
    };
    // Greeting rolls 0..49 are bad and 50..99 good. The taste roll then splits into 0..32, 33..65
    // and 66..99: after a greeting roll of 10, a 65 still gives TasteChewBad and a 66 gives
    // TasteVeryBad.
    const Case cases[] = {
        {0, OrderStatusType::OrderBad, 0, EatStatusType::TasteBad},
        {49, OrderStatusType::OrderBad, 32, EatStatusType::TasteBad},
        {49, OrderStatusType::OrderBad, 33, EatStatusType::TasteChewBad},
        {10, OrderStatusType::OrderBad, 65, EatStatusType::TasteChewBad},
        {10, OrderStatusType::OrderBad, 66, EatStatusType::TasteVeryBad},
        {50, OrderStatusType::OrderGood, 0, EatStatusType::TasteGood},
        {99, OrderStatusType::OrderGood, 33, EatStatusType::TasteChewGood},
        {75, OrderStatusType::OrderGood, 99, EatStatusType::TasteVeryGood},
        // A roll outside 0..99 counts as its nearest end.
        {-7, OrderStatusType::OrderBad, 400, EatStatusType::TasteVeryBad},
    };
    for (const Case& c : cases) {
        // The null pointer stands for a dish without an entry. The greeting found here is passed
        // on to Taste, which picks the good or bad set by it.
        const OrderStatusType g = Eating::Greeting(nullptr, Fixed(c.greetingRoll));
        EXPECT_EQ(g, c.greeting) << c.greetingRoll;
        EXPECT_EQ(Eating::Taste(nullptr, g, Fixed(c.tasteRoll)), c.taste)
            << c.greetingRoll << " " << c.tasteRoll;
    }
}

TEST(KitchenEating, ADishsEntryStandsWithoutARoll) {
    FoodLikeType entry;
    entry.characterType = CharacterType::Wuffel;
    entry.orderStatusType = OrderStatusType::OrderBad;
    entry.eatStatusType = EatStatusType::TasteHot;
    int asked = 0;
    // A roll of 99 would greet with OrderGood, so OrderBad can only come from the entry.
    EXPECT_EQ(Eating::Greeting(&entry, Fixed(99, &asked)), OrderStatusType::OrderBad);
    // The good greeting passed in does not matter either: the entry's taste is returned as it is.
    EXPECT_EQ(Eating::Taste(&entry, OrderStatusType::OrderGood, Fixed(0, &asked)),
              EatStatusType::TasteHot);
    // None is an answer of its own and does not fall back to the roll.
    entry.eatStatusType = EatStatusType::None;  // the taste shown stays
    EXPECT_EQ(Eating::Taste(&entry, OrderStatusType::OrderGood, Fixed(0, &asked)),
              EatStatusType::None);
    // The three calls share this counter, so a single roll in any of them would show.
    EXPECT_EQ(asked, 0);
}

class KitchenEatingData : public econtest::EconomyTest {};

TEST_F(KitchenEatingData, TheEntryIsTheCharactersOwnOnTheDishAtThatIndex) {
    GlobalData* data = GlobalData::Instance();
    ASSERT_NE(data, nullptr);
    Food pie;
    pie.type = FoodType::SheepPie;
    FoodLikeType wuffel;
    wuffel.characterType = CharacterType::Wuffel;
    wuffel.eatStatusType = EatStatusType::TasteSour;
    pie.foodLikeListInCharacter.FoodLikeChar = {wuffel};
    // The pie sits behind a blank dish, so index 1 finds it and index 0 gives a dish without
    // entries.
    data->foodList = {Food{}, pie};
    const FoodLikeType* e = Eating::EntryFor(1, CharacterType::Wuffel);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->eatStatusType, EatStatusType::TasteSour);
    // Null is the answer for a character without an entry, for a dish without entries, and for an
    // index past the end or below 0.
    EXPECT_EQ(Eating::EntryFor(1, CharacterType::Tabbo), nullptr);
    EXPECT_EQ(Eating::EntryFor(0, CharacterType::Wuffel), nullptr);
    EXPECT_EQ(Eating::EntryFor(5, CharacterType::Wuffel), nullptr);
    EXPECT_EQ(Eating::EntryFor(-1, CharacterType::Wuffel), nullptr);
}

}  // namespace
