/*
 * Answers questions such as whether a dish can be cooked or a skill upgraded by comparing the
 * player's stored counts, coins and keys with the costs in the definition tables. Install puts
 * these answers, with other table lookups, into the static slots of CharacterStateServices and
 * ProfileServices, so it has to run before anything calls those slots. The helpers share one
 * convention: themeIdx 0 is the character's own row and themeIdx n is outfit entry n - 1. Balances
 * and tables are read anew at each call, and without GlobalData the answer is false, zero, an
 * empty list or nullopt.
 */
#include "definitions/CharacterStateRules.h"

#include <algorithm>
#include <string>
#include <vector>

#include "definitions/Characters.h"
#include "definitions/Chest.h"
#include "definitions/GlobalData.h"
#include "definitions/Upgrades.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerLevelCurve.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "profile/ProfileServices.h"

namespace {

// The count doubles as a position in the trait list: CanUpgradeTrait reads entry n once n upgrades
// are done.
int UpgradeCount(CharacterType c, int themeIdx) {
    return LocalDB::GetCharacterUpgradeNum(c, themeIdx);
}

// All ingredients must reach their needCount together, so one that falls short fails the dish.
// Nothing is consumed here.
bool HasIngredientsFor(const Food& food) {
    // Without this test the loop would have nothing to reject, and a dish with no ingredients
    // would count as cookable.
    if (food.foodIngredientList.empty()) return false;
    for (const auto& i : food.foodIngredientList)
        if (LocalDB::GetIngredientCount(i.ingredientType) < i.needCount) return false;
    return true;
}

// Takes the upgrade steps from the character's row or from one outfit; null means there is no such
// row. The result points into the GlobalData tables and is not a copy, so it must not outlive
// them.
const std::vector<CharacterTraitSkillUpgradeInfo>* TraitList(const GlobalData& data,
                                                             CharacterType c, int themeIdx) {
    if (themeIdx == 0) {
        const CharacterData* row = data.GetCharacterData(c);
        return row ? &row->characterTraitSkillUpgradeInfos : nullptr;
    }
    // Callers count outfits from 1 while GetThemeData counts them from 0, so themeIdx 1 reads
    // entry 0.
    const ThemeData* theme = data.GetThemeData(c, themeIdx - 1);
    return theme ? &theme->characterTraitSkillUpgradeInfos : nullptr;
}

// Whether the next trait-skill upgrade of (c, themeIdx) is affordable, as the red dots test it.
bool CanUpgradeTrait(const GlobalData& data, CharacterType c, int themeIdx) {
    int t = UpgradeCount(c, themeIdx);
    const auto* list = TraitList(data, c, themeIdx);
    // With t upgrades done, entry t is the next step. In a list of three, t = 2 is the last step
    // and t = 3 means nothing is left to buy, which the size test turns into false.
    if (list == nullptr || t < 0 || static_cast<size_t>(t) >= list->size()) return false;
    const auto& info = (*list)[static_cast<size_t>(t)];
    // Symbols and coins must both suffice, and holding exactly the price is enough.
    return LocalDB::GetSymbolCount(info.upgradeNeedSymbol.symbolType) >=
               info.upgradeNeedSymbol.needCount &&
           PlayerInfo::Instance().amountOfCoins() >= info.upgradeCoin;
}

// The three chest origins map to a box kind. For any other origin the empty result lets rollChest
// return before it reaches Chest::Roll, which would count an opening.
std::optional<ChestType> ChestOf(CelebrationRewardOrigin origin) {
    switch (origin) {
        case CelebrationRewardOrigin::Chest:
            return ChestType::Normal;
        case CelebrationRewardOrigin::SuperChest:
            return ChestType::Super;
        case CelebrationRewardOrigin::ChestMini:
            return ChestType::Mini;
        default:
            return std::nullopt;
    }
}

// The needed symbols of the character (outfit 0) or outfit; null without a row.
const std::vector<CharacterSymbol>* NeededSymbols(const GlobalData& data, CharacterType c,
                                                  int themeIdx) {
    if (themeIdx == 0) {
        const CharacterData* row = data.GetCharacterData(c);
        return row ? &row->neededCharacterSymbolList : nullptr;
    }
    // The same shift as in TraitList: outfit 1 is entry 0.
    const ThemeData* theme = data.GetThemeData(c, themeIdx - 1);
    return theme ? &theme->neededCharacterSymbolList : nullptr;
}

// Whether the card's symbols pay for the look. Only the look that the card's symbol belongs to
// is judged: symbols of one look do not buy another.
bool CardPaysFor(const GlobalData& data, const Card& card, CharacterType c, int themeIdx) {
    const auto* needed = NeededSymbols(data, c, themeIdx);
    // Only the first needed symbol is compared, so later entries of the list have no effect here.
    // The empty test has to come before front(), which is undefined on an empty vector.
    if (needed == nullptr || needed->empty() ||
        needed->front().symbolType != card.characterSymbolType)
        return false;
    // Compares the player's stored total, not the amount on the card: a need of 30 is met by 30 in
    // store, however few this card gave.
    return LocalDB::GetSymbolCount(card.characterSymbolType) >= needed->front().needCount;
}

}  // namespace

// Walks foodList in table order and returns true at the first dish whose ingredients are in store.
// A locked dish ends the walk with false, so the result depends on the order of the table.
bool CharacterStateRules::IsHasAnyFoodToCook() {
    const GlobalData* data = GlobalData::Instance();
    if (data == nullptr) return false;
    int level = PlayerLevelCurve::GetPlayerCurLevel();
    for (const Food& food : data->foodList) {
        if (food.unlockType != PriceType::free && food.unlockType != PriceType::playerLevel)
            return false;
        // A dish opens at exactly its unlockNum: with unlockNum 5, level 5 passes and level 4 ends
        // the walk.
        if (food.unlockType == PriceType::playerLevel && food.unlockNum > level) return false;
        if (HasIngredientsFor(food)) return true;
    }
    return false;
}

// Narrower than IsHasAnyFoodToCook: only dishes that use the card's ingredient are considered. The
// whole recipe must be in store, and the card's own amount helps only once it has been credited.
bool CharacterStateRules::IsHasFoodToCook(const Card& card) {
    const GlobalData* data = GlobalData::Instance();
    if (data == nullptr) return false;
    for (const Food& food : data->foodList) {
        bool needs = false;
        for (const auto& i : food.foodIngredientList)
            needs |= i.ingredientType == card.ingredientType;
        if (needs && HasIngredientsFor(food)) return true;
    }
    return false;
}

// Missing data, a missing row and an empty symbol list all give 0, so a caller cannot tell them
// from a price of 0.
int CharacterStateRules::GetSymbolByCTThemeIdxPrice(CharacterType character, int themeIdx) {
    const GlobalData* data = GlobalData::Instance();
    if (data == nullptr) return 0;
    const auto* needed = NeededSymbols(*data, character, themeIdx);
    return (needed && !needed->empty()) ? needed->front().needCount : 0;
}

// Tests each character's outfits first, then its own look, and stops at the first one the player
// can pay for. Balances are the stored ones, so a card that is not credited yet adds nothing to
// them.
bool CharacterStateRules::IsHasCharacterToUnlocked(const Card& card) {
    const GlobalData* data = GlobalData::Instance();
    if (data == nullptr) return false;
    PlayerInfo& player = PlayerInfo::Instance();
    for (const CharacterData& character : data->characterDataList) {
        CharacterType c = character.type;
        int outfits = data->GetCharacterThemeDataCount(c);
        // Outfits run from 1 here, as IsThemeUnlockedForCharacter takes them, and from 0 in
        // GetThemeData. With two outfits, i is 1 and 2 and the rows read are 0 and 1.
        for (int i = 1; i <= outfits; ++i) {
            const ThemeData* theme = data->GetThemeData(c, i - 1);
            if (theme == nullptr) continue;
            // An outfit already owned has nothing left to unlock.
            if (player.IsThemeUnlockedForCharacter(c, i)) continue;
            if (theme->unlockType == PriceType::coins && player.amountOfCoins() >= theme->priceNum)
                return true;
            if (theme->unlockType == PriceType::gems && player.amountOfKeys() >= theme->priceNum)
                return true;
            if (theme->unlockType == PriceType::symbols && CardPaysFor(*data, card, c, i))
                return true;
        }
        // An owned character skips only the tests of its own look; its outfits have been judged
        // above.
        if (LocalDB::GetCharacterUnlockedState(c)) continue;
        // For the character's own look the card type must match the currency of the price: a coin
        // card does not report a character priced in gems, even when the player holds enough. Gem
        // prices are compared with amountOfKeys.
        if (card.type == CardType::Gem && character.unlockType == PriceType::gems &&
            player.amountOfKeys() >= character.priceNum)
            return true;
        if (card.type == CardType::Coin && character.unlockType == PriceType::coins &&
            player.amountOfCoins() >= character.priceNum)
            return true;
        if (card.type == CardType::CharSymbol && character.unlockType == PriceType::symbols &&
            CardPaysFor(*data, card, c, 0))
            return true;
    }
    return false;
}

// Looks at trait-skill upgrades, not at purchases: true as soon as the next step of some look is
// affordable. Ownership is not asked for, which is the difference from IsHasAnySkillToUpgrade.
bool CharacterStateRules::IsHasAnyCharacterToUnlock() {
    const GlobalData* data = GlobalData::Instance();
    if (data == nullptr) return false;
    // Every row of both tables is visited: the last character's looks get their red dot too.
    for (const CharacterData& row : data->characterDataList)
        if (CanUpgradeTrait(*data, row.type, 0)) return true;
    for (const CharacterThemeData& row : data->characterThemeDataList)
        for (size_t i = 1; i <= row.themeDataList.size(); ++i)
            if (CanUpgradeTrait(*data, row.characterType, static_cast<int>(i))) return true;
    return false;
}

bool CharacterStateRules::IsHasAnySkillToUpgrade() {
    const GlobalData* data = GlobalData::Instance();
    if (data == nullptr) return false;
    PlayerInfo& player = PlayerInfo::Instance();
    // Every owned look of every character is judged, not only the first one owned.
    for (const CharacterData& row : data->characterDataList) {
        CharacterType c = row.type;
        // The clamp keeps the character's own look in the loop: a count of -1 would make the
        // condition false at i = 0 and skip the character altogether.
        int outfits = std::max(0, data->GetCharacterThemeDataCount(c));
        for (int i = 0; i <= outfits; ++i) {
            // Ownership is kept in two places: LocalDB for the character itself, PlayerInfo for
            // its outfits.
            bool owned = i == 0 ? LocalDB::GetCharacterUnlockedState(c)
                                : player.IsThemeUnlockedForCharacter(c, i);
            if (owned && CanUpgradeTrait(*data, c, i)) return true;
        }
    }
    return false;
}

bool CharacterStateRules::IsHasAnyCardToOpen() {
    const GlobalData* data = GlobalData::Instance();
    if (data == nullptr) return false;
    for (const CardBag& bag : data->cardBagList) {
        // Video bags do not count as something to open, whatever number is stored for them.
        if (bag.type == CardBagType::VideoBag) continue;
        // Each bag type has two counts, one for each value of the flag, and either one above zero
        // is enough.
        if (LocalDB::GetCardBagCount(bag.type, true) > 0 ||
            LocalDB::GetCardBagCount(bag.type, false) > 0)
            return true;
    }
    return false;
}

// Translates the prop to the attribute it upgrades, then searches the attributes in Characters or
// CharacterThemes rather than in GlobalData. If an attribute is listed twice, the first entry
// wins. An unmapped prop, an unknown look and an unlisted attribute all give nullopt.
std::optional<CharacterStateServices::AttributeRange> CharacterStateRules::AttributeRange(
    CharacterType character, int themeIdx, PropType pType) {
    AttributeType attribute = GlobalData::ConvertPropTypeToAttributeType(pType);
    if (attribute == AttributeType::None) return std::nullopt;
    const std::vector<CharacterAttribute>* attributes = nullptr;
    if (themeIdx == 0) {
        if (const Characters::Model* model = Characters::Get(character))
            attributes = &model->attributes;
    } else if (const CharacterTheme* theme =
                   CharacterThemes::GetThemeForCharacter(character, themeIdx)) {
        attributes = &theme->attributes;
    }
    if (attributes == nullptr) return std::nullopt;
    for (const auto& a : *attributes)
        if (a.type == attribute) return CharacterStateServices::AttributeRange{a.min, a.max};
    return std::nullopt;
}

// The lambdas look up their tables when they are called, not here, so Install does not need the
// definition tables to be loaded yet. Running it again only assigns the same functions.
void CharacterStateRules::Install() {
    using S = CharacterStateServices;
    S::currentCharacter = [] {
        return static_cast<CharacterType>(PlayerInfo::Instance().currentCharacter());
    };
    S::currentThemeIndex = [] { return PlayerInfo::Instance().currentThemeIndex(); };
    // Levels index durations from 0, so three entries serve levels 0 to 2 and any other level
    // gives nullopt.
    S::propDuration = [](PropType p, int level) -> std::optional<float> {
        const Upgrade* u = Upgrades::Get(p);
        if (u == nullptr || level < 0 || static_cast<size_t>(level) >= u->durations.size())
            return std::nullopt;
        return u->durations[static_cast<size_t>(level)];
    };
    S::upgradeLadderStep = [](PropType p, int level) -> const Price* {
        const Upgrade* u = Upgrades::Get(p);
        return u ? u->getPrice(level) : nullptr;
    };
    S::attributeRange = &AttributeRange;
    // foodIdx is a position in foodList, so reordering the table changes which dish an index
    // means.
    S::dishExp = [](int foodIdx) -> std::optional<int> {
        const GlobalData* data = GlobalData::Instance();
        if (data == nullptr || foodIdx < 0 || static_cast<size_t>(foodIdx) >= data->foodList.size())
            return std::nullopt;
        return data->foodList[static_cast<size_t>(foodIdx)].addExp;
    };
    S::dishUnlocksAtLevel = [](int level) {
        const GlobalData* data = GlobalData::Instance();
        if (data == nullptr) return false;
        for (const Food& f : data->foodList)
            if (f.unlockNum == level) return true;
        return false;
    };
    // A level whose trait is not FeedExpAdd gives nullopt rather than 0, which keeps "no such
    // trait" apart from a trait worth 0.
    S::feedExpTrait = [](CharacterType c, int themeIdx, int level) -> std::optional<float> {
        const GlobalData* data = GlobalData::Instance();
        if (data == nullptr) return std::nullopt;
        const auto* info = data->GetCharacterTraitSkillLevelInfo(c, themeIdx, level);
        if (info == nullptr || info->characterTraitSkill.traitType != TraitType::FeedExpAdd)
            return std::nullopt;
        return info->characterTraitSkill.traitValue;
    };
    S::isHasAnyFoodToCook = &IsHasAnyFoodToCook;
    S::isHasFoodToCook = &IsHasFoodToCook;
    S::isHasCharacterToUnlocked = &IsHasCharacterToUnlocked;
    S::isHasAnyCharacterToUnlock = &IsHasAnyCharacterToUnlock;
    S::isHasAnySkillToUpgrade = &IsHasAnySkillToUpgrade;
    S::isHasAnyCardToOpen = &IsHasAnyCardToOpen;

    using P = ProfileServices;
    // One body serves both mission tables. The two slots below hold their own copy of this lambda,
    // because a reference to the local would dangle once Install returns.
    auto missions = [](bool daily) {
        std::vector<P::MissionEntry> out;
        if (const GlobalData* data = GlobalData::Instance())
            for (const auto& m : daily ? data->dailyTaskDataList : data->achievementDataList)
                out.push_back({m.type, m.completeCount});
        return out;
    };
    P::dailyTaskTable = [missions] { return missions(true); };
    P::achievementTable = [missions] { return missions(false); };
    P::characterSymbolCount = [] {
        const GlobalData* data = GlobalData::Instance();
        return data ? static_cast<int>(data->symbolList.size()) : 0;
    };
    // A character without an entry gives nullopt, while an entry with an empty outfit list gives
    // 0.
    P::customThemeCount = [](CharacterType c) -> std::optional<int> {
        const auto* list = CharacterThemes::TryGetCustomThemesForChar(c);
        if (list == nullptr) return std::nullopt;
        return static_cast<int>(list->size());
    };
    P::characterTable = [] { return Characters::characterOrder; };
    P::attributeAddition = [](CharacterType c, int outfit, PropType p) {
        const GlobalData* data = GlobalData::Instance();
        return data ? data->GetAttaributrAddtionInfo(c, outfit, p) : 0.0f;
    };
    P::intervalHoursStartSpace = [] {
        const GlobalData* data = GlobalData::Instance();
        return data ? static_cast<int>(data->IntervalHoursStartSpace) : 0;
    };
    // nullopt means that the prop has no upgrade row, so a stored speed of 0 can still be told
    // apart. The land speed below follows the same rule.
    P::upgradeSpeed = [](PropType p) -> std::optional<float> {
        const Upgrade* u = Upgrades::Get(p);
        if (u == nullptr) return std::nullopt;
        return u->speed;
    };
    P::upgradeLandSpeed = [](PropType p) -> std::optional<float> {
        const Upgrade* u = Upgrades::Get(p);
        if (u == nullptr) return std::nullopt;
        return u->landSpeed;
    };
    // Rolling changes the player's state: Chest::Roll counts openings and uses up one-time gifts,
    // so call this once for each opened box. nullopt stands both for an origin that is no chest
    // and for a roll without a prize.
    P::rollChest = [](CelebrationRewardOrigin origin) -> std::optional<CelebrationReward> {
        auto kind = ChestOf(origin);
        if (!kind) return std::nullopt;
        return Chest::Roll(*kind);
    };
}
