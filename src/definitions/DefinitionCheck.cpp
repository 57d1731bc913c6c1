/*
 * Compares the loaded definition tables with each other and with the limits the game relies on,
 * and returns one text per problem found. The rows come from two places: the GlobalData instance
 * passed in, and the static tables of classes such as Characters, Upgrades, BoxBags, Helmets and
 * Chest, which must be loaded beforehand because no loader is called directly here. Checker::Run
 * goes through the areas in turn and collects the texts in one list, so a problem in one table
 * does not hide those in the next. The order matters in one place: the character tables are read
 * first, since they yield the highest attribute level and the largest upgrade count that the price
 * lists are measured against later.
 */
#include "definitions/DefinitionCheck.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "definitions/BoxBags.h"
#include "definitions/Characters.h"
#include "definitions/Chest.h"
#include "definitions/GlobalData.h"
#include "definitions/Upgrades.h"
#include "profile/Helmets.h"

namespace definitions {

namespace {

// The per-character checks loop over this list. A character added here also needs its own numbers
// in ExpectedOutfits and LookSymbol, which otherwise give it no outfits and Kittri's first symbol.
constexpr CharacterType kPlayable[] = {CharacterType::Tabbo, CharacterType::Wuffel,
                                       CharacterType::Kittri};
constexpr int kMaxAttributeLevel = 10;     // the local store clamps upgrade levels to 0..10
constexpr int kNumberOfAchievements = 20;  // the profile's achievement lists have this length
constexpr int kLastIngredient = 5;         // IngredientType Cereal 0 .. Egg 5
constexpr int kLastFood = 32;              // FoodType 0 .. 32
constexpr int kLastSymbol = 22;            // SymbolType 1 .. 22
constexpr int kAttributeCount = 8;         // AttributeType FlyPack 0 .. AddScore 7
constexpr PropType kSpawnerKinds[] = {     // looked up by the run's pickup spawner
    PropType::doubleMultiplier, PropType::doubleCoins, PropType::flypack, PropType::supershoes,
    PropType::coinmagnet,       PropType::chest,       PropType::gem,     PropType::cardbag};
constexpr PropType kAttributeKinds[] = {
    PropType::flypack,     PropType::coinmagnet, PropType::supershoes, PropType::doubleMultiplier,
    PropType::doubleCoins, PropType::addExp,     PropType::addCoins,   PropType::addScore};
constexpr CardBagType kBoxKinds[] = {  // read by the symbol-box screens and the box slots
    CardBagType::CardBagBuleSymbol, CardBagType::CardBagPurpleSymbol,
    CardBagType::CardBagOrangeSymbol, CardBagType::BoxBagNormal, CardBagType::BoxBagRare};
constexpr CardBagType kCardBagKinds[] = {  // the first bag, the video bag, the bag materials
    CardBagType::CardBag1, CardBagType::VideoBag, CardBagType::CardBagDailyFree,
    CardBagType::CardBagAllChar};

// Turns an enum value into its member name for the problem texts.
template <class E>
std::string Name(E value) {
    return std::string(engine::EnumName(value));
}

// Outfit 0 is the character's base look, and outfits from 1 up are its themes.
std::string Look(CharacterType c, int outfit) {
    return Name(c) + " outfit " + std::to_string(outfit);
}

// The outfits 1.. a character has by the symbol-to-outfit rule (its symbols minus its own).
int ExpectedOutfits(CharacterType c) {
    // Each character owns a run of consecutive symbols, the first for the base look and the rest
    // for one outfit each. Tabbo has symbols 1 to 8, so 7 outfits; Wuffel has 9 to 15 and Kittri
    // 16 to 22, so 6 each. Together the runs cover 1 to kLastSymbol, and a longer run means
    // changing these counts, the starts in LookSymbol and that constant together.
    switch (c) {
        case CharacterType::Tabbo:
            return 7;
        case CharacterType::Wuffel:
        case CharacterType::Kittri:
            return 6;
        default:
            return 0;
    }
}

// The symbol of a look, by the symbol-to-outfit rule.
SymbolType LookSymbol(CharacterType c, int outfit) {
    // The start of the character's run plus the outfit number gives the symbol: Wuffel's outfit 2
    // is 9 + 2 = 11, and Kittri's last outfit is 16 + 6 = 22. The outfit is not range-checked, so
    // Tabbo's outfit 8 would give 9, Wuffel's own symbol. The callers report a wrong outfit count
    // separately.
    int first = c == CharacterType::Tabbo ? 1 : c == CharacterType::Wuffel ? 9 : 16;
    return static_cast<SymbolType>(first + outfit);
}

// Holds the state of one pass: the borrowed GlobalData, the problem list and the two maxima taken
// from the character tables. The maxima and the list only grow, so a new pass needs a new object.
class Checker {
public:
    explicit Checker(const GlobalData* data) : data_(data) {}

    // The null test must come first, because the later steps use data_ without testing it again.
    // Without an instance the static tables are not checked either, and the result is that single
    // problem.
    std::vector<std::string> Run() {
        if (data_ == nullptr) {
            Problem("GlobalData: no instance");
            return problems_;
        }
        // Must run before CheckAttributes. It fills highestMax_ and mostUpgrades_, and with both
        // still at 0 the length checks on the price lists would pass for a list of any length.
        CheckCharacterTables();
        CheckLooks();
        CheckAttributes();
        CheckUpgrades();
        CheckSymbolsAndProps();
        CheckBoxBags();
        CheckCardBags();
        CheckWheelsAndOffers();
        CheckKitchen();
        CheckMissionsAndRewards();
        CheckHelmetsAndChests();
        return problems_;
    }

private:
    void Problem(std::string text) { problems_.push_back(std::move(text)); }

    // Checks that a weighted draw over the rows can pick something. The weight is passed in as a
    // function because cards, box rows, dishes and chest prizes each keep it in a field of their
    // own. An empty list gets its own message and returns, so one cause is not reported twice.
    template <class Row, class Weight>
    void PositiveTotal(const std::vector<Row>& rows, Weight weight, const std::string& what) {
        if (rows.empty()) {
            Problem(what + ": no rows");
            return;
        }
        double total = 0;
        // A negative weight counts as 0 and cannot cancel a positive one: weights 5 and -5 total 5
        // and pass, while 0 and -5 total 0 and are reported.
        for (const Row& r : rows)
            total += std::max(0.0, static_cast<double>(weight(r)));
        if (total <= 0) Problem(what + ": the weights sum to 0");
    }

    // Checks one look's attribute ranges and also feeds the two maxima, so it has to see the base
    // look and every outfit of a character. An equal min and max is a valid range, an attribute
    // that cannot be upgraded.
    void CheckAttributeList(const std::vector<CharacterAttribute>& attributes,
                            const std::string& what) {
        if (attributes.empty()) Problem(what + ": no attributes");
        for (const auto& a : attributes) {
            if (a.type == AttributeType::None) Problem(what + ": an attribute of type None");
            if (a.min < 0 || a.min > a.max || a.max > kMaxAttributeLevel)
                Problem(what + ": attribute " + Name(a.type) + " has the range " +
                        std::to_string(a.min) + ".." + std::to_string(a.max));
            highestMax_ = std::max(highestMax_, a.max);
        }
        // Counts the upgrade steps of the whole look, not of one attribute. Ranges 0..3 and 2..5
        // give 3 + 3 = 6 upgrades, so newUpgradeCharPrices needs at least 6 entries. A reversed
        // range adds 0 instead of lowering the sum.
        int upgrades = 0;
        for (const auto& a : attributes)
            upgrades += std::max(0, a.max - a.min);
        mostUpgrades_ = std::max(mostUpgrades_, upgrades);
    }

    void CheckCharacterTables() {
        for (CharacterType c : kPlayable) {
            const Characters::Model* model = Characters::Get(c);
            if (model == nullptr) {
                Problem(std::string(Characters::path) + ": no row for " + Name(c));
            } else {
                if (model->modelName.empty()) Problem(Name(c) + ": no model name");
                CheckAttributeList(model->attributes,
                                   std::string(Characters::path) + " " + Name(c));
            }
            // A character without a row and one with an empty outfit list are reported alike, and
            // the loop moves on, because the code below reads through the pointer.
            const auto* outfits = CharacterThemes::TryGetCustomThemesForChar(c);
            if (outfits == nullptr || outfits->empty()) {
                Problem(std::string(CharacterThemes::path) + ": " + Name(c) + " has no outfits");
                continue;
            }
            if (static_cast<int>(outfits->size()) != ExpectedOutfits(c))
                Problem(std::string(CharacterThemes::path) + ": " + Name(c) + " has " +
                        std::to_string(outfits->size()) + " outfits, its symbols give " +
                        std::to_string(ExpectedOutfits(c)));
            // Goes by the real length of the list, not the expected one, so a table with too few
            // or too many outfits still has its rows checked. List index 0 is outfit 1 in the
            // messages.
            for (size_t i = 0; i < outfits->size(); ++i)
                CheckAttributeList(
                    (*outfits)[i].attributes,
                    std::string(CharacterThemes::path) + " " + Look(c, static_cast<int>(i) + 1));
        }
    }

    // One look's price and trait-skill rows.
    void CheckLook(CharacterType c, int outfit, PriceType unlockType, int priceNum,
                   const std::vector<CharacterSymbol>& needed,
                   const std::vector<CharacterTraitSkillUpgradeInfo>& rows) {
        std::string what = "GlobalData " + Look(c, outfit);
        // The price check below reads the first row, so a look without rows has to leave here.
        if (rows.empty()) {
            Problem(what + ": no trait-skill rows");
            return;
        }
        for (size_t i = 0; i < rows.size(); ++i) {
            const auto& need = rows[i].upgradeNeedSymbol;
            // Each row, the unlocking one included, has to ask for the look's own symbol. For
            // Kittri's base look that is symbol 16, and for its outfit 1 symbol 17.
            if (need.symbolType != LookSymbol(c, outfit))
                Problem(what + ": trait-skill row " + std::to_string(i) + " asks for " +
                        Name(need.symbolType) + ", not the look's own symbol");
            // An upgrade may cost 0 coins, but it has to ask for at least one symbol.
            if (need.needCount <= 0 || rows[i].upgradeCoin < 0)
                Problem(what + ": trait-skill row " + std::to_string(i) + " has no cost");
        }
        // Priced looks state their price more than once, and the copies must agree. With priceNum
        // 30, row 0 must also ask for 30, and a look priced in symbols must list its own symbol
        // with 30 as the first one needed. A free look has no price to compare.
        switch (unlockType) {
            case PriceType::free:
                break;
            case PriceType::symbols:
                if (needed.empty() || needed.front().symbolType != LookSymbol(c, outfit) ||
                    needed.front().needCount != priceNum)
                    Problem(what + ": the symbols it needs do not match its price");
                // A look priced in symbols must pass the unlock-row comparison as well, so this
                // case runs on into the next.
                [[fallthrough]];
            case PriceType::coins:
            case PriceType::gems:
            case PriceType::money:
                // The purchase charges the unlock row's symbol count in the look's price type.
                if (rows.front().upgradeNeedSymbol.needCount != priceNum)
                    Problem(what + ": costs " + std::to_string(priceNum) +
                            " but its unlock row charges " +
                            std::to_string(rows.front().upgradeNeedSymbol.needCount));
                break;
            case PriceType::playerLevel:
                Problem(what + ": a level requirement cannot be paid");
                break;
        }
    }

    void CheckLooks() {
        for (CharacterType c : kPlayable) {
            const CharacterData* row = data_->GetCharacterData(c);
            if (row == nullptr) {
                Problem("GlobalData characterDataList: no row for " + Name(c));
            } else {
                CheckLook(c, 0, row->unlockType, row->priceNum, row->neededCharacterSymbolList,
                          row->characterTraitSkillUpgradeInfos);
                if (row->nickName.empty()) Problem("GlobalData " + Name(c) + ": no name");
            }
            // This count comes from GlobalData, while CheckCharacterTables counts the outfits in
            // CharacterThemes. Holding both to the same expected number keeps the two tables
            // equally long.
            int count = data_->GetCharacterThemeDataCount(c);
            if (count != ExpectedOutfits(c)) {
                Problem("GlobalData characterThemeDataList: " + Name(c) + " has " +
                        std::to_string(count) + " outfits, its symbols give " +
                        std::to_string(ExpectedOutfits(c)));
            }
            for (int i = 0; i < count; ++i) {
                // Themes are indexed from 0 and looks from 1, so theme 0 is checked as outfit 1,
                // which also selects the symbol it must ask for.
                const ThemeData* theme = data_->GetThemeData(c, i);
                CheckLook(c, i + 1, theme->unlockType, theme->priceNum,
                          theme->neededCharacterSymbolList, theme->characterTraitSkillUpgradeInfos);
                if (theme->nickName.empty()) Problem("GlobalData " + Look(c, i + 1) + ": no name");
            }
        }
    }

    void CheckAttributes() {
        for (int a = 0; a < kAttributeCount; ++a) {
            auto type = static_cast<AttributeType>(a);
            const AttributeUpgradeInfo* info = data_->GetAttaributePriceInfoByType(type);
            if (info == nullptr) {
                Problem("GlobalData attributeUpgradeInfos: no row for " + Name(type));
                continue;
            }
            // The attribute rows read the step of every level below the attribute's top level.
            if (static_cast<int>(info->attributePriceInfos.size()) < highestMax_)
                Problem("GlobalData attributeUpgradeInfos " + Name(type) + ": " +
                        std::to_string(info->attributePriceInfos.size()) +
                        " steps, the looks reach level " + std::to_string(highestMax_));
        }
        // One price entry is needed for each upgrade the most upgradable look allows; a longer
        // list is fine.
        if (static_cast<int>(data_->newUpgradeCharPrices.size()) < mostUpgrades_)
            Problem("GlobalData newUpgradeCharPrices: " +
                    std::to_string(data_->newUpgradeCharPrices.size()) + " prices, a look has " +
                    std::to_string(mostUpgrades_) + " upgrades");
        for (size_t i = 0; i < data_->newUpgradeCharPrices.size(); ++i)
            if (data_->newUpgradeCharPrices[i].priceinfos.empty())
                Problem("GlobalData newUpgradeCharPrices " + std::to_string(i) + ": no price");
    }

    void CheckUpgrades() {
        std::string what(Upgrades::path);
        // Adds up the weights of the spawner's pickup kinds. One kind may have weight 0, but not
        // all of them, or no pickup could be drawn. A negative weight counts as 0.
        int spawnTotal = 0;
        for (PropType kind : kSpawnerKinds) {
            const Upgrade* u = Upgrades::Get(kind);
            if (u == nullptr)
                Problem(what + ": no row for " + Name(kind));
            else
                spawnTotal += std::max(0, u->spawnProbability);
        }
        if (spawnTotal <= 0) Problem(what + ": the pickup spawn weights sum to 0");
        for (PropType kind : kAttributeKinds) {
            const Upgrade* u = Upgrades::Get(kind);
            if (u == nullptr)
                Problem(what + ": no row for " + Name(kind));
            else if (static_cast<int>(u->durations.size()) <= kMaxAttributeLevel)
                Problem(what + " " + Name(kind) + ": no duration for every level 0.." +
                        std::to_string(kMaxAttributeLevel));
        }
        // The board's price is read from step 0 of the helmet row's ladder, so a missing row and
        // an empty ladder come to the same problem.
        const Upgrade* board = Upgrades::Get(PropType::helmet);
        if (board == nullptr || board->pricesLadder.empty())
            Problem(what + ": no board price (helmet, ladder step 0)");
    }

    void CheckSymbolsAndProps() {
        // Starts at 1 because the looks' symbols are numbered from 1. A row whose quality is None
        // is reported like a missing one, with its own text.
        for (int s = 1; s <= kLastSymbol; ++s) {
            auto type = static_cast<SymbolType>(s);
            const Symbol* row = data_->GetCharacterSymbolData(type);
            if (row == nullptr)
                Problem("GlobalData symbolList: no row for " + Name(type));
            else if (row->Qualitytype == SymbolQuality::None)
                Problem("GlobalData symbolList " + Name(type) + ": no quality");
        }
        for (int p = 1; p <= 31; ++p)
            if (data_->GetPropData(static_cast<PropType>(p)) == nullptr)
                Problem("GlobalData propList: no row for " + Name(static_cast<PropType>(p)));
    }

    void CheckBoxBags() {
        std::string what(BoxBags::path);
        // The kinds the screens ask for by name must exist. The loop after this one goes over
        // every box in the table, so kinds outside the list have their contents checked too.
        for (CardBagType kind : kBoxKinds)
            if (BoxBags::Get(kind) == nullptr) Problem(what + ": no row for " + Name(kind));
        for (const auto& [kind, bag] : BoxBags::boxBagDict) {
            std::string bagWhat = what + " " + Name(kind);
            if (bag.bagDatas.empty()) Problem(bagWhat + ": no card positions");
            for (size_t p = 0; p < bag.bagDatas.size(); ++p) {
                std::string posWhat = bagWhat + " card " + std::to_string(p);
                const auto& rows = bag.bagDatas[p].bags;
                // A new player (level 1) must find something at every card position.
                std::vector<BoxBag> open;
                for (const auto& r : rows)
                    if (r.getLevel <= 1) open.push_back(r);
                PositiveTotal(
                    open, [](const BoxBag& r) { return r.percentNum; }, posWhat + " at level 1");
                for (const auto& r : rows) {
                    // Both ends may be equal here, which gives a fixed amount, unlike the chest
                    // prizes, whose max is excluded.
                    if (r.getMin < 0 || r.getMin > r.getMax)
                        Problem(posWhat + ": the amount range " + std::to_string(r.getMin) + "-" +
                                std::to_string(r.getMax));
                    // The opening grants coins, gems and symbols; any other kind is an empty card.
                    if (r.cardType != CardType::Coin && r.cardType != CardType::Gem &&
                        r.cardType != CardType::CharSymbol)
                        Problem(posWhat + ": a prize of kind " + Name(r.cardType) +
                                " grants nothing");
                    if (r.cardType == CardType::CharSymbol &&
                        r.characterSymbolType == SymbolType::None)
                        Problem(posWhat + ": a symbol prize without a symbol");
                }
            }
        }
    }

    // Checks that a card names what it grants: a symbol, an ingredient or a defined bag, and an
    // amount above 0. The weight is left to the callers, since some lists are drawn from and
    // others are not.
    void CheckCard(const Card& card, const std::string& what) {
        if (card.type == CardType::CharSymbol && card.characterSymbolType == SymbolType::None)
            Problem(what + ": a symbol card without a symbol");
        if (card.type == CardType::Ingredient && card.ingredientType == IngredientType::None)
            Problem(what + ": an ingredient card without an ingredient");
        if (card.type == CardType::CardBag) RequireBag(card.cardbagtype, what);
        if (card.rewardNum <= 0) Problem(what + ": a card that gives nothing");
    }

    // A bag kind granted somewhere must be defined, as a card bag or a symbol box.
    void RequireBag(CardBagType kind, const std::string& what) {
        // The kind may be found in either table, so a problem is reported when both look-ups fail.
        if (data_->GetCardBag(kind) == nullptr && BoxBags::Get(kind) == nullptr)
            Problem(what + ": grants the bag " + Name(kind) + ", which is not defined");
    }

    // Checks goods that are card bags and lets the other types pass. Goods ids and bag kinds are
    // separate enums matched by member name, not by number, so renaming a member in one of them
    // breaks the match and is reported here.
    void RequireGood(GoodsType type, GoodsId id, const std::string& what) {
        if (type != GoodsType::CardBag) return;
        auto kind = engine::EnumParse<CardBagType>(engine::EnumName(id));
        if (!kind)
            Problem(what + ": the good " + Name(id) + " is no bag kind");
        else
            RequireBag(*kind, what);
    }

    void CheckCardBags() {
        for (CardBagType kind : kCardBagKinds)
            if (data_->GetCardBag(kind) == nullptr)
                Problem("GlobalData cardBagList: no row for " + Name(kind));
        for (const CardBag& bag : data_->cardBagList) {
            std::string what = "GlobalData cardBagList " + Name(bag.type);
            PositiveTotal(
                bag.cardList, [](const Card& c) { return c.percentNum; }, what);
            for (const Card& c : bag.cardList) {
                // An opened bag does not open another one inside it, so such a card is a problem
                // even if the inner bag is defined. CheckCard would accept a defined bag, so it is
                // kept for the other cards.
                if (c.type == CardType::CardBag)
                    Problem(what + ": a bag card grants nothing when a bag is opened");
                else
                    CheckCard(c, what);
            }
        }
    }

    void CheckWheelsAndOffers() {
        struct List {
            const char* name;
            const std::vector<Card>* cards;
            bool weighted;
        };
        // The flag tells lists drawn by weight, which need a positive total, from the gift lists,
        // which just have to contain something. A new card list in GlobalData has to be entered
        // here to be checked.
        const List lists[] = {{"lotteryData", &data_->lotteryData, true},
                              {"scoreLotteryData", &data_->scoreLotteryData, true},
                              {"mainBubbleRewardData", &data_->mainBubbleRewardData, true},
                              {"BuyGifts1_Level3_8Data", &data_->BuyGifts1_Level3_8Data, false},
                              {"BuyGifts1_Level9_Data", &data_->BuyGifts1_Level9_Data, false},
                              {"BuyGifts2_Level5_9Data", &data_->BuyGifts2_Level5_9Data, false},
                              {"BuyGifts2_Level10_15Data", &data_->BuyGifts2_Level10_15Data, false},
                              {"BuyGifts2_Level16_Data", &data_->BuyGifts2_Level16_Data, false},
                              {"BuyGiftsNovice_Data", &data_->BuyGiftsNovice_Data, false},
                              {"BuyGiftsLeading_Data", &data_->BuyGiftsLeading_Data, false}};
        for (const List& l : lists) {
            std::string what = std::string("GlobalData ") + l.name;
            if (l.weighted)
                PositiveTotal(
                    *l.cards, [](const Card& c) { return c.percentNum; }, what);
            else if (l.cards->empty())
                Problem(what + ": no rows");
            for (const Card& c : *l.cards)
                CheckCard(c, what);
        }
    }

    void CheckKitchen() {
        for (int i = 0; i <= kLastIngredient; ++i)
            if (data_->GetIngredientData(static_cast<IngredientType>(i)) == nullptr)
                Problem("GlobalData ingredientList: no row for " +
                        Name(static_cast<IngredientType>(i)));
        bool firstDish = false;
        for (int f = 0; f <= kLastFood; ++f) {
            auto type = static_cast<FoodType>(f);
            const Food* food = data_->GetFoodData(type);
            if (food == nullptr) {
                Problem("GlobalData foodList: no row for " + Name(type));
                continue;
            }
            if (food->foodIngredientList.empty())
                Problem("GlobalData foodList " + Name(type) + ": no ingredients");
            // Stays true while each ingredient of the dish is available at level 1. An ingredient
            // without a row clears it, so a dish with a broken recipe cannot count as the first
            // dish.
            bool startsOpen = true;
            for (const auto& i : food->foodIngredientList) {
                if (i.ingredientType == IngredientType::None || i.needCount <= 0)
                    Problem("GlobalData foodList " + Name(type) + ": an empty recipe line");
                const Ingredient* ing = data_->GetIngredientData(i.ingredientType);
                startsOpen &= ing != nullptr && ing->unlockLevel <= 1;
            }
            if (food->unlockType != PriceType::free && food->unlockType != PriceType::playerLevel)
                Problem("GlobalData foodList " + Name(type) +
                        ": unlocked neither freely nor by "
                        "level");
            // A new player can cook a dish when it is free or opens at level 1 and its ingredients
            // are open as well. The recipe must not be empty, because startsOpen is still true
            // when there was no ingredient to test. One such dish in the whole list is enough.
            bool dishOpen = food->unlockType == PriceType::free || food->unlockNum <= 1;
            firstDish |= dishOpen && startsOpen && !food->foodIngredientList.empty();
        }
        if (!firstDish) Problem("GlobalData foodList: no dish a new player can cook");

        bool firstTier = false;
        for (const auto& tier : data_->foodsBasketProbability) {
            PositiveTotal(
                tier.ingredientsProbability,
                [](const FoodPickProbability& p) { return p.probability; },
                "GlobalData foodsBasketProbability level " + std::to_string(tier.unlockLevel));
            // At least one tier must apply from level 1, or a new player would have no odds to
            // draw ingredients with. Tiers that start at levels 2 and 5 alone are reported after
            // the loop.
            firstTier |= tier.unlockLevel <= 1;
        }
        if (!firstTier) Problem("GlobalData foodsBasketProbability: no odds at level 1");
        if (data_->GetTutorialDinnerMision() == nullptr)
            Problem("GlobalData dinnerMissions: no tutorial order");
        // An order names a dish by type, so each dish ordered must have its row in foodList.
        for (const auto& m : data_->dinnerMissions)
            if (data_->GetFoodData(m.foodType) == nullptr)
                Problem("GlobalData dinnerMissions: an order of the missing dish " +
                        Name(m.foodType));
    }

    // Shared by the daily tasks and the achievements. A mission needs something to count, a target
    // above 0 and a reward above 0, and a bag given as the reward must be defined.
    void CheckMissionList(const std::vector<MissionData>& list, const std::string& what) {
        for (size_t i = 0; i < list.size(); ++i) {
            const auto& m = list[i];
            std::string row = what + " " + std::to_string(i);
            if (m.type == MissionType::None || m.completeCount <= 0)
                Problem(row + ": counts nothing");
            if (m.rewardType == GoodsType::None || m.rewardCount <= 0) Problem(row + ": no reward");
            RequireGood(m.rewardType, m.rewardId, row);
        }
    }

    void CheckMissionsAndRewards() {
        // A day hands out oneDayTaskNum tasks, so the list needs at least that many rows; more
        // rows are fine.
        if (static_cast<int>(data_->dailyTaskDataList.size()) < data_->oneDayTaskNum)
            Problem("GlobalData dailyTaskDataList: fewer rows than the " +
                    std::to_string(data_->oneDayTaskNum) + " tasks of a day");
        CheckMissionList(data_->dailyTaskDataList, "GlobalData dailyTaskDataList");
        // The length must match exactly, since the profile keeps its progress in lists of that
        // length. The last row is looked at once the length is right, so back() is not reached on
        // an empty list.
        if (static_cast<int>(data_->achievementDataList.size()) != kNumberOfAchievements)
            Problem("GlobalData achievementDataList: " +
                    std::to_string(data_->achievementDataList.size()) + " rows, not " +
                    std::to_string(kNumberOfAchievements));
        else if (data_->achievementDataList.back().type != MissionType::ReachTaskSet)
            Problem("GlobalData achievementDataList: the last row is not the task set");
        CheckMissionList(data_->achievementDataList, "GlobalData achievementDataList");

        std::set<int> levels;
        for (const auto& row : data_->levelRewardDataList) {
            std::string what = "GlobalData levelRewardDataList " + std::to_string(row.levelIdx);
            // The set remembers the levels already seen, and the insert fails for a second row of
            // the same level. The rewards of the repeated row are still checked, and an empty set
            // after the loop means there were no rows.
            if (!levels.insert(row.levelIdx).second) Problem(what + ": listed twice");
            if (row.rewardList.empty()) Problem(what + ": no rewards");
            for (const auto& r : row.rewardList) {
                if (r.rewardNum <= 0) Problem(what + ": a reward of nothing");
                RequireGood(r.rewardType, r.rewardId, what);
            }
        }
        if (levels.empty()) Problem("GlobalData levelRewardDataList: no rows");
        // Each later city must open above level 1, so 2 is the lowest level accepted.
        for (const UnlockLevelInfo* city :
             {&data_->UnlockWestInfo, &data_->UnlockVeniceInfo, &data_->UnlockRelicInfo})
            if (city->unlockcharlevel <= 1) Problem("GlobalData: a later city opens at level 1");
        if (data_->dailySignRewards.empty()) Problem("GlobalData dailySignRewards: no days");
        for (size_t d = 0; d < data_->dailySignRewards.size(); ++d)
            if (data_->dailySignRewards[d].dailyLandingAwards.empty())
                Problem("GlobalData dailySignRewards day " + std::to_string(d) + ": no awards");
    }

    void CheckHelmetsAndChests() {
        if (Helmets::helmData.empty()) Problem(Helmets::path + ": no boards");
        // The boards and their display order are separate lists, so they are compared both ways:
        // each board must be in the order, and each kind in the order must have a board. The set
        // is there for the first of these look-ups.
        std::set<Helmets::HelmType> ordered(Helmets::helmOrder.begin(), Helmets::helmOrder.end());
        for (const auto& [kind, helm] : Helmets::helmData)
            if (!ordered.contains(kind))
                Problem(Helmets::path + "Order: the board " + Name(kind) + " is not in the order");
        for (Helmets::HelmType kind : Helmets::helmOrder)
            if (Helmets::Get(kind) == nullptr)
                Problem(Helmets::path + "Order: " + Name(kind) + " has no board row");

        // Goes over the members of the enum itself, so a new box kind is checked without a change
        // here, and one without a prize list is reported as having no rows.
        for (const auto& e : engine::EnumValues<ChestType>()) {
            std::string what = std::string(Chest::prizePath) + " " + std::string(e.name);
            const auto& prizes = Chest::PrizeTable(e.value);
            PositiveTotal(
                prizes, [](const Chest::PrizeEntry& p) { return p.weight; }, what);
            for (const auto& p : prizes) {
                if (p.itemType == CelebrationRewardType::symbol)
                    Problem(what + ": a symbol prize has no reward");
                // Because max is excluded, min 1 and max 2 always give 1, while min 1 and max 1
                // give nothing. An entry that leaves out both keys keeps the defaults 1 and 1 and
                // is reported.
                if (p.max <= p.min)
                    Problem(what + ": the amount range " + std::to_string(p.min) + "-" +
                            std::to_string(p.max) + " (max excluded) is empty");
                if (p.itemType == CelebrationRewardType::powerup && p.propType == PropType::none)
                    Problem(what + ": a power-up prize without a power-up");
            }
        }
        // The sum is 64 bits wide so that large int weights cannot overflow it. A playable
        // character without an entry is reported by name and adds nothing; an entry of 0 is
        // allowed as long as another one is positive.
        int64_t total = 0;
        for (CharacterType c : kPlayable) {
            auto it = Chest::characterSymbolWeight.find(c);
            if (it == Chest::characterSymbolWeight.end())
                Problem(std::string(Chest::weightPath) + ": no weight for " + Name(c));
            else
                total += std::max(0, it->second);
        }
        if (total <= 0) Problem(std::string(Chest::weightPath) + ": the weights sum to 0");
    }

    const GlobalData* data_;
    std::vector<std::string> problems_;
    int highestMax_ = 0;    // the highest attribute level any look reaches
    int mostUpgrades_ = 0;  // the most power-up upgrades one look allows
};

}  // namespace

// The checker lives for this one call, so data need not outlive it. An empty list means that no
// check found a problem.
std::vector<std::string> CheckDefinitions(const GlobalData* data) {
    return Checker(data).Run();
}

}  // namespace definitions
