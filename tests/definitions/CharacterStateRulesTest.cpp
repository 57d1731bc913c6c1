// The local store's rules that walk the definition tables: the menus' red dots, the attribute
// ranges, and the services the definitions library installs for the profile library — on the
// game's real data.
#include <string>

#include "DefinitionsFixture.h"
#include "definitions/CharacterStateRules.h"
#include "definitions/GlobalData.h"
#include "profile/PlayerLevelCurve.h"

namespace {

// Base for tests on the shipped tables. Set-up stops the test if they fail to load, so the bodies
// can use data without checking it. Balances, stock and card levels start from the base fixture's
// profile, and each test adds only what its rule needs.
class CharacterStateRulesTest : public deftest::DefinitionsTest {
protected:
    void SetUp() override {
        DefinitionsTest::SetUp();
        ASSERT_TRUE(definitions::LoadDefinitionTables());
        data = GlobalData::Instance();
        ASSERT_NE(data, nullptr);
    }
    // The unlock row of a look, its next row at the stored card level, and so on.
    const CharacterTraitSkillUpgradeInfo& Row(CharacterType c, int outfit, int level) {
        // Dereferences the lookup directly, so the look must have a row at this level. Rows count
        // from 0, the unlock row, which makes the next row's index equal to the stored card level.
        return *data->GetCharacterTraitSkillLevelInfo(c, outfit, level);
    }
    // Enough symbols and coins for row `level` of the look.
    void Afford(CharacterType c, int outfit, int level) {
        // The symbols are added to the stock, while coins are only raised to the row's price and
        // never lowered, so several looks can be made affordable in turn.
        const auto& row = Row(c, outfit, level);
        LocalDB::UpdateSymbolCount(row.upgradeNeedSymbol.symbolType,
                                   row.upgradeNeedSymbol.needCount);
        PlayerInfo& p = PlayerInfo::Instance();
        p.amountOfCoins(std::max(p.amountOfCoins(), row.upgradeCoin));
    }
    // Writes the stored preference directly instead of buying upgrades. The key joins the enum
    // name and the outfit number and must match the one the store reads, or the level set here
    // would go unnoticed.
    static void SetCardLevel(CharacterType c, int outfit, int level) {
        Self::PlayerPrefsSelfSelf::SetInt(
            "CharacterUpgradeNum" + std::string(engine::EnumName(c)) + std::to_string(outfit),
            level);
    }

    GlobalData* data = nullptr;
};

TEST_F(CharacterStateRulesTest, BagsInStockLightTheCardDotButVideoBagsDoNot) {
    EXPECT_FALSE(LocalDB::IsHasAnyCardToOpen());
    LocalDB::UpdateCardBagCount(CardBagType::VideoBag, 3, true);
    LocalDB::UpdateCardBagCount(CardBagType::VideoBag, 1, false);
    // Video bags were stocked under both values of the last argument, so neither kind of stock may
    // light the dot.
    EXPECT_FALSE(LocalDB::IsHasAnyCardToOpen());
    LocalDB::UpdateCardBagCount(CardBagType::CardBag2, 1, false);
    EXPECT_TRUE(LocalDB::IsHasAnyCardToOpen());
}

TEST_F(CharacterStateRulesTest, TheCookDotNeedsEveryIngredientOfAnOpenDish) {
    EXPECT_FALSE(LocalDB::IsHasAnyFoodToCook());
    const Food& first = data->foodList.front();  // the dish open from the start
    // Guards the assumption about the data: if the first dish needed unlocking, the checks below
    // would fail for another reason.
    ASSERT_EQ(first.unlockType, PriceType::free);
    for (const auto& i : first.foodIngredientList)
        LocalDB::UpdateIngredientCount(i.ingredientType, i.needCount - 1);
    EXPECT_FALSE(LocalDB::IsHasAnyFoodToCook());
    // Tops up the first ingredient only. The expected result is computed from the stock, because a
    // dish with a single ingredient would already be complete at this point.
    LocalDB::UpdateIngredientCount(first.foodIngredientList.front().ingredientType, 1);
    bool complete = true;
    for (const auto& i : first.foodIngredientList)
        complete &= LocalDB::GetIngredientCount(i.ingredientType) >= i.needCount;
    EXPECT_EQ(LocalDB::IsHasAnyFoodToCook(), complete);
    for (const auto& i : first.foodIngredientList)
        LocalDB::UpdateIngredientCount(i.ingredientType, i.needCount);
    EXPECT_TRUE(LocalDB::IsHasAnyFoodToCook());

    Card card;
    card.type = CardType::Ingredient;
    card.ingredientType = first.foodIngredientList.front().ingredientType;
    // The dish can be cooked now, so a card for one of its ingredients counts. A card without an
    // ingredient must not, even though the dish is still ready.
    EXPECT_TRUE(LocalDB::IsHasFoodToCook(card));
    card.ingredientType = IngredientType::None;
    EXPECT_FALSE(LocalDB::IsHasFoodToCook(card));
}

TEST_F(CharacterStateRulesTest, TheCookDotStopsAtTheFirstDishAboveThePlayerLevel) {
    // Ingredients for the second dish only: it opens at level 2, so a new player sees no dot.
    const Food& second = data->foodList[1];
    ASSERT_EQ(second.unlockType, PriceType::playerLevel);
    for (const auto& i : second.foodIngredientList)
        LocalDB::UpdateIngredientCount(i.ingredientType, 50);
    // The two dishes may share ingredients, so the stock meant for the second could also complete
    // the first. The expected dot is worked out from the first dish alone.
    const Food& first = data->foodList[0];
    bool firstToo = true;
    for (const auto& i : first.foodIngredientList)
        firstToo &= LocalDB::GetIngredientCount(i.ingredientType) >= i.needCount;
    EXPECT_EQ(LocalDB::IsHasAnyFoodToCook(), firstToo);
    // Adds the experience for the level that opens the second dish, whose ingredients are already
    // in stock. Only the level changes between the two checks.
    LocalDB::UpdateCharacterExp(PlayerLevelCurve::CalcExpAllLevl(second.unlockNum));
    EXPECT_TRUE(LocalDB::IsHasAnyFoodToCook());
}

TEST_F(CharacterStateRulesTest, TheSkillDotJudgesEveryOwnedLook) {
    EXPECT_FALSE(LocalDB::IsHasAnySkillToUpgrade());  // nothing owned
    LocalDB::UpdateCharacterUnlockedState(CharacterType::Tabbo, true);
    SetCardLevel(CharacterType::Tabbo, 0, 1);
    LocalDB::UpdateCharacterUnlockedState(CharacterType::Kittri, true);
    SetCardLevel(CharacterType::Kittri, 0, 1);
    // Both characters are owned at card level 1, but there are no symbols or coins for their next
    // rows.
    EXPECT_FALSE(LocalDB::IsHasAnySkillToUpgrade());
    // Only the last character, after an owned one that cannot upgrade, can afford its next row.
    Afford(CharacterType::Kittri, 0, 1);
    EXPECT_TRUE(LocalDB::IsHasAnySkillToUpgrade());
    // At the top level there is no next row.
    SetCardLevel(
        CharacterType::Kittri, 0,
        static_cast<int>(
            data->GetCharacterData(CharacterType::Kittri)->characterTraitSkillUpgradeInfos.size()));
    // The stored level now equals the number of rows. With five rows, for example, the indexes end
    // at 4 and level 5 would ask for row 5, which does not exist.
    EXPECT_FALSE(LocalDB::IsHasAnySkillToUpgrade());
}

TEST_F(CharacterStateRulesTest, TheUpgradeDotVisitsTheLastCharactersOutfitsToo) {
    EXPECT_FALSE(LocalDB::IsHasAnyCharacterToUnlock());
    // Outfit 6 is Kittri's last look, so a loop that stops one short would miss it. The character
    // is not marked as unlocked here: the stored card level is enough for this dot.
    SetCardLevel(CharacterType::Kittri, 6, 2);
    Afford(CharacterType::Kittri, 6, 2);
    EXPECT_TRUE(LocalDB::IsHasAnyCharacterToUnlock());
}

TEST_F(CharacterStateRulesTest, ASymbolCardPaysOnlyForItsOwnLook) {
    Card card;
    card.type = CardType::CharSymbol;
    card.characterSymbolType = SymbolType::T_tabbu;
    LocalDB::UpdateSymbolCount(SymbolType::T_tabbu, 500);
    // Plenty of Tabbo's own symbols buy none of his outfits, which want their own.
    EXPECT_FALSE(LocalDB::IsHasCharacterToUnlocked(card));
    card.characterSymbolType = SymbolType::T_tanxian;
    const ThemeData* explorer = data->GetThemeData(CharacterType::Tabbo, 0);
    // One symbol short of the price, then exactly at it: the boundary itself must count as
    // affordable. The 500 symbols of the other kind stay in stock throughout and must not help.
    LocalDB::UpdateSymbolCount(SymbolType::T_tanxian, explorer->priceNum - 1);
    EXPECT_FALSE(LocalDB::IsHasCharacterToUnlocked(card));
    LocalDB::UpdateSymbolCount(SymbolType::T_tanxian, 1);
    EXPECT_TRUE(LocalDB::IsHasCharacterToUnlocked(card));
    // Outfits count from 1 here, because 0 is the character's own look, while GetThemeData counts
    // the outfits alone from 0. Both calls mean the same outfit.
    PlayerInfo::Instance().UnlockTheme(CharacterType::Tabbo, 1);
    EXPECT_FALSE(LocalDB::IsHasCharacterToUnlocked(card));  // owned now
}

TEST_F(CharacterStateRulesTest, ASymbolCardUnlocksACharacterPricedInItsSymbols) {
    Card card;
    card.type = CardType::CharSymbol;
    card.characterSymbolType = SymbolType::K_kitu;
    const CharacterData* kittri = data->GetCharacterData(CharacterType::Kittri);
    // The case makes sense only while the table prices this character in symbols, so a change in
    // the data stops the test here.
    ASSERT_EQ(kittri->unlockType, PriceType::symbols);
    LocalDB::UpdateSymbolCount(SymbolType::K_kitu, kittri->priceNum);
    EXPECT_TRUE(LocalDB::IsHasCharacterToUnlocked(card));
    LocalDB::UpdateCharacterUnlockedState(CharacterType::Kittri, true);
    EXPECT_FALSE(LocalDB::IsHasCharacterToUnlocked(card));
    EXPECT_EQ(CharacterStateRules::GetSymbolByCTThemeIdxPrice(CharacterType::Kittri, 0),
              kittri->priceNum);
    // A look that is not bought with symbols reports 0 rather than a price in another currency.
    EXPECT_EQ(CharacterStateRules::GetSymbolByCTThemeIdxPrice(CharacterType::Tabbo, 0), 0);
}

TEST_F(CharacterStateRulesTest, AttributeLevelsStartAtTheTablesMinimumForEachLook) {
    for (int outfit : {0, 3}) {
        int min = -1;
        auto range = CharacterStateRules::AttributeRange(CharacterType::Wuffel, outfit,
                                                         PropType::supershoes);
        ASSERT_TRUE(range.has_value());
        min = range->min;
        EXPECT_GE(min, 1);
        // Nothing has been stored for this look, so the level must come from the table's minimum.
        // Duration and upgrade price are then looked up at that level and must exist as well.
        EXPECT_EQ(
            LocalDB::GetCharacterPropLevel(CharacterType::Wuffel, outfit, PropType::supershoes),
            min);
        EXPECT_GT(
            LocalDB::GetCharacterPropDuration(CharacterType::Wuffel, outfit, PropType::supershoes),
            0.0f);
        EXPECT_NE(LocalDB::GetUpgradePriceData(outfit, CharacterType::Wuffel, PropType::supershoes),
                  nullptr);
    }
    // Two ways to have no range: an attribute the look does not list, and an outfit number the
    // character does not have. Both must give an empty result.
    EXPECT_FALSE(CharacterStateRules::AttributeRange(CharacterType::Wuffel, 0, PropType::helmet)
                     .has_value());
    EXPECT_FALSE(CharacterStateRules::AttributeRange(CharacterType::Wuffel, 9, PropType::flypack)
                     .has_value());
}

TEST_F(CharacterStateRulesTest, EatingWithAFeedingTraitLookUsesTheRealTraitRow) {
    // Wuffel's own look feeds better: find its trait value at card level 1 (row 0).
    const auto& trait = Row(CharacterType::Wuffel, 0, 0).characterTraitSkill;
    // Stops the test if the table gives this look another trait, since the formula below would not
    // apply.
    ASSERT_EQ(trait.traitType, TraitType::FeedExpAdd);
    // The trait is taken from the look in use, so character, outfit and card level must all be set
    // before the dish is eaten. Card level 1 reads row 0: the active row is one below the stored
    // level, while the next upgrade's row equals it.
    PlayerInfo::Instance().currentCharacter(engine::EnumInt(CharacterType::Wuffel));
    PlayerInfo::Instance().currentThemeIndex(0);
    SetCardLevel(CharacterType::Wuffel, 0, 1);
    int dishExp = data->foodList[2].addExp;
    LocalDB::StartCookFood(2);
    LocalDB::FoodEated();
    // The expected value repeats the float arithmetic and the cut to int. A dish worth 10 with a
    // trait of 0.25, for example, gives 12.5 and is credited as 12. The profile starts without
    // experience, so the total is this one meal.
    EXPECT_EQ(LocalDB::GetCharacterExp(),
              static_cast<int>(static_cast<float>(dishExp) * (1.0f + trait.traitValue)));
}

TEST_F(CharacterStateRulesTest, ALevelThatOpensADishIsAnnounced) {
    int level = data->foodList[4].unlockNum;
    // A new player is already at level 1, so a dish that opens there would cause no level-up to
    // announce.
    ASSERT_GT(level, 1);
    LocalDB::UpdateCharacterExp(PlayerLevelCurve::CalcExpAllLevl(level));
    EXPECT_TRUE(LocalDB::IsHaveNewFoodToHomePageMenuShow());
}

TEST_F(CharacterStateRulesTest, TheProfileServicesReadTheRealTables) {
    // The comparison covers the order too, not just which characters are listed.
    EXPECT_EQ(ProfileServices::characterTable(),
              (std::vector<CharacterType>{CharacterType::Tabbo, CharacterType::Wuffel,
                                          CharacterType::Kittri}));
    EXPECT_EQ(ProfileServices::customThemeCount(CharacterType::Tabbo), 7);
    // One symbol for each look: Tabbo's 7 outfits and his own look make 8, and the other two
    // characters add 7 each.
    EXPECT_EQ(ProfileServices::characterSymbolCount(), 22);
    EXPECT_EQ(ProfileServices::dailyTaskTable().size(), data->dailyTaskDataList.size());
    EXPECT_EQ(ProfileServices::achievementTable().size(), 20u);
    EXPECT_EQ(ProfileServices::intervalHoursStartSpace(), 24);
    EXPECT_TRUE(ProfileServices::upgradeSpeed(PropType::flypack).has_value());
    // An attribute without a row must give an empty result, so callers have to check before they
    // read a speed.
    EXPECT_FALSE(ProfileServices::upgradeSpeed(PropType::none).has_value());
    auto roll = ProfileServices::rollChest(CelebrationRewardOrigin::Chest);
    // The roll is read through the pointer operator on the next line, which is valid only when a
    // value is present.
    ASSERT_TRUE(roll.has_value());
    EXPECT_EQ(roll->amount, 1000);  // the first box
    EXPECT_FALSE(ProfileServices::rollChest(CelebrationRewardOrigin::NewHighScore).has_value());
}

}  // namespace

namespace {

TEST_F(CharacterStateRulesTest, AnOutfitForCoinsOrGemsCountsOnlyUntilItIsOwned) {
    Card card;
    card.type = CardType::Coin;
    struct Case {
        PriceType type;
        int outfit;  // of Wuffel, 1-based
        int price;
    };
    for (const Case& c : {Case{PriceType::coins, 1, 1000}, Case{PriceType::gems, 2, 100}}) {
        SCOPED_TRACE(engine::EnumName(c.type));
        // Reprices the loaded row in place, so the case does not depend on what the shipped table
        // asks for this outfit. The lookup counts outfits from 0, hence the minus one.
        ThemeData& outfit =
            const_cast<ThemeData&>(*data->GetThemeData(CharacterType::Wuffel, c.outfit - 1));
        outfit.unlockType = c.type;
        outfit.priceNum = c.price;
        PlayerInfo& player = PlayerInfo::Instance();
        const bool coins = c.type == PriceType::coins;
        // The other currency is set to 0, so only the one under test could pay: 999 coins against
        // 1000, or 99 gems against 100. In the second round this also clears the coins left over
        // from the first.
        player.amountOfCoins(coins ? c.price - 1 : 0);
        player.amountOfKeys(coins ? 0 : c.price - 1);
        EXPECT_FALSE(LocalDB::IsHasCharacterToUnlocked(card));  // not enough yet
        player.amountOfCoins(coins ? c.price : 0);
        player.amountOfKeys(coins ? 0 : c.price);
        EXPECT_TRUE(LocalDB::IsHasCharacterToUnlocked(card));
        // Once bought, the money on hand no longer points at it.
        player.UnlockTheme(CharacterType::Wuffel, c.outfit);
        EXPECT_FALSE(LocalDB::IsHasCharacterToUnlocked(card));
    }
}

}  // namespace
