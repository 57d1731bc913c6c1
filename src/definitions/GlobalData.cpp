/*
 * Keeps the single game-data object with its editor-set tables and answers look-ups in them.
 * Instance() hands out the live object or creates it from a template; Awake claims the shared
 * handle, keeps the object across scene loads and fills lists that were left empty. The getters
 * then scan those lists, and the pointers they return aim into them, so such a pointer is good
 * only while the object lives and its list is not resized. The unlock and bonus queries also read
 * the player's level and the outfit's upgrade count from the profile.
 */
#include "definitions/GlobalData.h"

#include <algorithm>
#include <string>

#include "core/GlobalInit.h"
#include "engine/MeshStencil.h"
#include "engine/Settings.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "profile/LocalDB.h"
#include "profile/PlayerLevelCurve.h"
#include "profile/PlayerPrefsSelfSelf.h"

// Set in Awake. It reads as null once the object is gone, which lets the next Instance() call
// create a new one.
engine::Ref<GlobalData> GlobalData::instance;

namespace {

constexpr std::string_view kDefaultTemplatePath = "Data/GlobalData";

// Scans in list order, so the first of several matching rows wins, and null means that no row
// matched. The result points into the vector itself.
template <class Row, class Pred>
const Row* FirstOf(const std::vector<Row>& rows, Pred pred) {
    for (const Row& r : rows)
        if (pred(r)) return &r;
    return nullptr;
}

}  // namespace

// ---- lifecycle ----

void GlobalData::Awake() {
    // A second copy destroys its own game object and leaves the handle with the first. Returning
    // here also keeps the copy from registering its materials in place of the first one's.
    if (GlobalData* first = instance.Get(); first != nullptr && first != this) {
        GlobalInit::LogError("Already has GlobalData object.");
        gameObject().world().Destroy(&gameObject());
        return;
    }
    // Instance() reads this handle directly after creating the object, so it has to be set during
    // Awake and not in a later step.
    instance = engine::Ref<GlobalData>(this);
    gameObject().world().DontDestroyOnLoad(&gameObject());
    SetEnabled(false);
    gameObject().SetName("GlobalData");
    FillDefaultRows();
    // The space scenery's renderers follow these two (the fight's start sets their stencil
    // reference).
    // Reached through a weak handle: once this instance is gone they read as not shared.
    engine::Ref<GlobalData> self(this);
    // The callback returns the address of the member, not a copy, so a later change to this
    // object's material is visible through it.
    engine::SharedMaterials::Register("Space_sky", [self]() -> const engine::Material* {
        const GlobalData* g = self.Get();
        return g != nullptr ? &g->Space_sky : nullptr;
    });
    engine::SharedMaterials::Register("Space_ground", [self]() -> const engine::Material* {
        const GlobalData* g = self.Get();
        return g != nullptr ? &g->Space_ground : nullptr;
    });
}

std::string GlobalData::TemplatePath() {
    // The settings entry wins; the built-in path is used when there is none.
    return engine::Settings::GetString("globalDataTemplate", kDefaultTemplatePath);
}

// Creates the object on first use. Without a world the result is null, so callers must test for
// it. With a world, a template that cannot be loaded or lacks the component is logged and replaced
// by a bare object holding default rows.
GlobalData* GlobalData::Instance() {
    if (GlobalData* g = instance.Get()) return g;
    if (engine::World::CurrentOrNull() == nullptr) {
        GlobalInit::LogError("GlobalData: no world to create the game data in");
        return nullptr;
    }
    std::string path = TemplatePath();
    if (engine::GameObject* go = engine::Instantiate(path)) {
        if (GlobalData* g = instance.Get()) return g;
        GlobalInit::LogError("GlobalData: the template " + path + " holds no GlobalData");
        go->world().Destroy(go);
    } else {
        GlobalInit::LogError("GlobalData: the template " + path + " could not be loaded");
    }
    // A stand-in with the default rows, so the game runs on and lookups find their defaults.
    engine::GameObject* go = engine::GameObject::Create("GlobalData");
    // The return below depends on Awake having run by the time the component is added.
    go->AddComponent<GlobalData>();
    return instance.Get();
}

// Gives an empty ingredient, food or power-up list one row per enumeration member, so that
// look-ups by kind find a row. The rows carry the name and the type, and foods also their
// ingredients; the other fields keep their struct defaults, so sprites and unlock levels are not
// set here.
void GlobalData::FillDefaultRows() {
    // Each list is judged on its own; a list with rows is kept exactly as set.
    if (ingredientList.empty()) {
        for (const auto& e : engine::EnumValues<IngredientType>()) {
            // None stands for no ingredient, so it gets no row and a look-up of it in the default
            // list gives null.
            if (e.value == IngredientType::None) continue;
            Ingredient row;
            row.name = std::string(e.name);
            row.type = e.value;
            ingredientList.push_back(row);
        }
    }
    if (foodList.empty()) {
        for (const auto& e : engine::EnumValues<FoodType>()) {
            if (e.value == FoodType::None) continue;
            Food row;
            row.name = std::string(e.name);
            row.type = e.value;
            // A default food gets four ingredient entries, for the enumeration values 0 to 3, with
            // 1 as the second field of each.
            for (int i = 0; i <= 3; ++i)
                row.foodIngredientList.push_back({static_cast<IngredientType>(i), 1});
            foodList.push_back(row);
        }
    }
    if (propList.empty()) {
        for (const auto& e : engine::EnumValues<PropType>()) {
            int v = engine::EnumInt(e.value);
            // Only the values 1 to 31 get a row. A member outside that range has none in the
            // default list, so GetPropData gives null for it.
            if (v < 1 || v > 31) continue;
            Prop row;
            row.name = std::string(e.name);
            row.type = e.value;
            propList.push_back(row);
        }
    }
}

// ---- characters and outfits ----

const ThemeData* GlobalData::GetThemeData(CharacterType character, int themeListIndex) const {
    if (themeListIndex < 0) return nullptr;
    // A row that is too short for the index does not end the search: a later row of the same
    // character may still hold the outfit. GetCharacterThemeDataCount, by contrast, counts the
    // first row only.
    for (const auto& row : characterThemeDataList)
        if (row.characterType == character &&
            static_cast<size_t>(themeListIndex) < row.themeDataList.size())
            return &row.themeDataList[static_cast<size_t>(themeListIndex)];
    return nullptr;
}

// Returns -1 when the character has no row and 0 when its row holds no outfits, so a caller that
// loops or subtracts must allow for the negative value.
int GlobalData::GetCharacterThemeDataCount(CharacterType character) const {
    const CharacterThemeData* row = GetCharacterInThemeData(character);
    return row ? static_cast<int>(row->themeDataList.size()) : -1;
}

const CharacterThemeData* GlobalData::GetCharacterInThemeData(CharacterType character) const {
    return FirstOf(characterThemeDataList,
                   [&](const CharacterThemeData& r) { return r.characterType == character; });
}

const CharacterData* GlobalData::GetCharacterData(CharacterType character) const {
    return FirstOf(characterDataList, [&](const CharacterData& r) { return r.type == character; });
}

// A missing row and a row without a sprite both give an empty string, so the caller cannot tell
// them apart. The other icon getters answer the same way.
std::string GlobalData::GetCharacterAvatarSprite(CharacterType character) const {
    const CharacterData* row = GetCharacterData(character);
    return row ? row->avatarSprite : std::string();
}

std::string GlobalData::GetCharacterHeadicon(CharacterType character) const {
    const CharacterData* row = GetCharacterData(character);
    return row ? row->hightScoreHeadIcon : std::string();
}

// Reads the same row as GetCharacterHeadicon but another field: useheadIcon instead of
// hightScoreHeadIcon.
std::string GlobalData::GetCharacterLeveHelperHeadicon(CharacterType character) const {
    const CharacterData* row = GetCharacterData(character);
    return row ? row->useheadIcon : std::string();
}

std::string GlobalData::GetCharacterHeadiconByRandom() const {
    // Must come before the draw, because the remainder by a list size of 0 is undefined.
    if (characterDataList.empty()) {
        GlobalInit::LogError("GlobalData: no character rows for a random head icon");
        return {};
    }
    int r = engine::Random::Range(0, 100);
    // The remainder keeps the index inside the list whatever its length. The shares are equal only
    // when the size divides the number of possible draws: with 7 rows and draws of 0 to 99, rows 0
    // and 1 come up for 15 values and the others for 14.
    return characterDataList[static_cast<size_t>(r) % characterDataList.size()].hightScoreHeadIcon;
}

// Outfit 0 is the character's own look, whose trait rows sit in its CharacterData; outfit n from 1
// up is entry n - 1 of its outfit list, so outfit 2 reads themeDataList[1]. Levels count from 0.
// Null means a negative level, an unknown character or outfit, or an empty trait list.
const CharacterTraitSkillUpgradeInfo* GlobalData::GetCharacterTraitSkillLevelInfo(
    CharacterType character, int themeIdx, int level) const {
    // A trait level of 0 has no row below it: level -1 finds nothing instead of indexing.
    if (level < 0) return nullptr;
    const std::vector<CharacterTraitSkillUpgradeInfo>* list = nullptr;
    if (themeIdx == 0) {
        if (const CharacterData* c = GetCharacterData(character))
            list = &c->characterTraitSkillUpgradeInfos;
    } else if (const ThemeData* t = GetThemeData(character, themeIdx - 1)) {
        list = &t->characterTraitSkillUpgradeInfos;
    }
    // The empty test must precede the clamp, since size() - 1 wraps around to a huge number for an
    // empty list. With 5 rows, level 7 is clamped to min(7, 4) = 4, the last row.
    if (list == nullptr || list->empty()) return nullptr;
    // A level at or beyond the top keeps the top row: a card never loses its best trait.
    return &(*list)[std::min(static_cast<size_t>(level), list->size() - 1)];
}

// ---- power-ups and symbols ----

const Prop* GlobalData::GetPropData(PropType type) const {
    return FirstOf(propList, [&](const Prop& r) { return r.type == type; });
}

const std::string& GlobalData::GetPropSprite(PropType type) const {
    // The function returns a reference, so the answer for a missing row has to outlive the call; a
    // local string would leave it dangling.
    static const std::string kNone;
    const Prop* row = GetPropData(type);
    return row ? row->sprite : kNone;
}

std::string GlobalData::GetPropTexture_card(PropType type) const {
    const Prop* row = GetPropData(type);
    return row ? row->cardTexture2D : std::string();
}

const Symbol* GlobalData::GetCharacterSymbolData(SymbolType type) const {
    return FirstOf(symbolList, [&](const Symbol& r) { return r.type == type; });
}

std::string GlobalData::GetCharacterSymbolCardTexture(SymbolType type) const {
    const Symbol* row = GetCharacterSymbolData(type);
    return row ? row->cardTexture : std::string();
}

std::string GlobalData::GetCharacterSymbolHeadIconSprite(SymbolType type) const {
    const Symbol* row = GetCharacterSymbolData(type);
    return row ? row->headIcon : std::string();
}

// With two rows of one type this gives the later row's quality, while GetCharacterSymbolData
// returns the earlier row. None is the answer when the type has no row.
SymbolQuality GlobalData::GetSymbolQualityByType(SymbolType type) const {
    SymbolQuality quality = SymbolQuality::None;
    for (const auto& r : symbolList)  // deliberately the last row of the type
        if (r.type == type) quality = r.Qualitytype;
    return quality;
}

// ---- kitchen ----

const Ingredient* GlobalData::GetIngredientData(IngredientType type) const {
    return FirstOf(ingredientList, [&](const Ingredient& r) { return r.type == type; });
}

std::string GlobalData::GetIngredientSprite(IngredientType type) const {
    const Ingredient* row = GetIngredientData(type);
    return row ? row->sprite : std::string();
}

std::string GlobalData::GetIngredientTexture_Card(IngredientType type) const {
    const Ingredient* row = GetIngredientData(type);
    return row ? row->cardtexture : std::string();
}

const Food* GlobalData::GetFoodData(FoodType type) const {
    return FirstOf(foodList, [&](const Food& r) { return r.type == type; });
}

const Food* GlobalData::GetDinnerMissionFoodInfo(FoodType type) const {
    return GetFoodData(type);
}

std::string GlobalData::GetFoodSprite(FoodType type) const {
    const Food* row = GetFoodData(type);
    return row ? row->sprite : std::string();
}

// The result is a position in foodList, not the food's enumeration value: None is skipped in the
// default rows, and an editor-set list may be in another order. It is -1 for a food without a row.
int GlobalData::GetFoodIndexOfFoodList(FoodType type) const {
    for (size_t i = 0; i < foodList.size(); ++i)
        if (foodList[i].type == type) return static_cast<int>(i);
    return -1;
}

// Looks up the food's row first and then the character's entry inside it. Null covers both a
// missing food and a food with no entry for this character.
const FoodLikeType* GlobalData::GetFoodLikeType(CharacterType character, FoodType type) const {
    const Food* food = GetFoodData(type);
    if (food == nullptr) return nullptr;
    return FirstOf(food->foodLikeListInCharacter.FoodLikeChar,
                   [&](const FoodLikeType& r) { return r.characterType == character; });
}

std::vector<const Food*> GlobalData::GetFoodUnlockListAtPlayerLevel(CharacterType /*character*/,
                                                                    int level) const {
    std::vector<const Food*> out;
    // The level must match exactly: a food with unlockNum 5 is listed for level 5 and not for 6.
    // Foods unlocked by something other than the player level are passed over.
    for (const auto& f : foodList)
        if (f.unlockType == PriceType::playerLevel && f.unlockNum == level) out.push_back(&f);
    return out;
}

// Leaves out the starting level and includes the end, so a rise from 3 to 5 gathers the foods of 4
// and 5, in level order. When `to` is not above `from` the list is empty.
std::vector<const Food*> GlobalData::GetFoodUnlockListOnPlayerCurLevelRange(CharacterType character,
                                                                            int from,
                                                                            int to) const {
    std::vector<const Food*> out;
    for (int level = from + 1; level <= to; ++level) {
        auto at = GetFoodUnlockListAtPlayerLevel(character, level);
        out.insert(out.end(), at.begin(), at.end());
    }
    return out;
}

// Returns the foods of the nearest later level that unlocks one. From level 4, with the next
// unlock at 7, it tries 5 and 6, then returns level 7's foods and sets nextLevel to 7. When
// nothing is found, nextLevel is -1 and the list is empty.
std::vector<const Food*> GlobalData::GetFoodUnlockListOnPlayerNextLevelRange(
    CharacterType character, int level, int& nextLevel) const {
    // Ends the search when no unlock is left. A food that unlocks above level 150 is not found, so
    // a higher level cap needs a higher value here.
    constexpr int kHighestLevelTried = 150;
    for (int l = level + 1; l <= kHighestLevelTried; ++l) {
        auto at = GetFoodUnlockListAtPlayerLevel(character, l);
        if (!at.empty()) {
            nextLevel = l;
            return at;
        }
    }
    nextLevel = -1;
    return {};
}

std::vector<const Food*> GlobalData::GetCanMakeDinnerFood() const {
    // The level is read once, so the whole list is judged against the same value. The test
    // includes the level itself: at level 6, an unlockNum of 6 passes and 7 does not.
    int level = PlayerLevelCurve::GetPlayerCurLevel();
    std::vector<const Food*> out;
    for (const auto& f : foodList)
        if (f.unlockNum <= level) out.push_back(&f);
    return out;
}

std::vector<const Ingredient*> GlobalData::GetUnlockFoodIngredients() const {
    int level = PlayerLevelCurve::GetPlayerCurLevel();
    std::vector<const Ingredient*> out;
    for (const auto& i : ingredientList)
        if (i.unlockLevel <= level) out.push_back(&i);
    return out;
}

// Builds the list of unlocked ingredients anew on each call. False means either that the
// ingredient is still locked or that it has no row.
bool GlobalData::CheckIngredientIsUnlock(IngredientType type) const {
    for (const Ingredient* i : GetUnlockFoodIngredients())
        if (i->type == type) return true;
    return false;
}

// Selects from foodsBasketProbability with the rows' own unlockLevel, not the one in
// ingredientList, so the two tables have to agree for a basket to match the unlocked ingredients.
std::vector<const FoodsBasketProbability*> GlobalData::GetUnlockIngredientProbility() const {
    int level = PlayerLevelCurve::GetPlayerCurLevel();
    std::vector<const FoodsBasketProbability*> out;
    for (const auto& p : foodsBasketProbability)
        if (p.unlockLevel <= level) out.push_back(&p);
    return out;
}

const DinnerMission* GlobalData::GetTutorialDinnerMision() const {
    return FirstOf(dinnerMissions, [](const DinnerMission& m) {
        return m.missionType == DinnerMissionType::Tutorial;
    });
}

// Returns all missions of its kind in list order, whereas the tutorial look-up above stops at the
// first.
std::vector<const DinnerMission*> GlobalData::GetLimitedTimeDinnerMision() const {
    std::vector<const DinnerMission*> out;
    for (const auto& m : dinnerMissions)
        if (m.missionType == DinnerMissionType::LimitedTime) out.push_back(&m);
    return out;
}

// ---- card bags ----

const CardBag* GlobalData::GetCardBag(CardBagType type) const {
    return FirstOf(cardBagList, [&](const CardBag& b) { return b.type == type; });
}

std::string GlobalData::GetCardBagTexture(CardBagType type) const {
    const CardBag* bag = GetCardBag(type);
    if (bag == nullptr) return {};
    // CN_texture takes precedence when it is set; `texture` serves only bags without one.
    return bag->CN_texture.empty() ? bag->texture : bag->CN_texture;
}

// A bag that is unknown or has no texture leaves the material untouched, so the picture set before
// stays in place.
void GlobalData::SetGameInCardBagMat(CardBagType type) {
    std::string texture = GetCardBagTexture(type);
    if (!texture.empty()) KabaoMatInGame.mainTexture = texture;
}

// Gives KabaoMat the CardBag1 texture. SetGameInCardBagMat changes KabaoMatInGame, a separate
// material, so the two can show different bags.
void GlobalData::InitCardBagMat() {
    std::string texture = GetCardBagTexture(CardBagType::CardBag1);
    if (!texture.empty()) KabaoMat.mainTexture = texture;
}

void GlobalData::SetCardBagMat(CardBagType /*type*/) {}

// ---- level rewards, countries, friends ----

std::vector<GoodsData> GlobalData::GetLevelRewardList(int level) const {
    std::vector<GoodsData> out;
    const LevelRewardData* row =
        FirstOf(levelRewardDataList, [&](const LevelRewardData& r) { return r.levelIdx == level; });
    // A level without a row and a row without rewards both give an empty list, which
    // GetLevelRangeRewardList relies on to skip the level.
    if (row == nullptr) return out;
    for (const auto& reward : row->rewardList) {
        GoodsData g;
        g.goodsType = reward.rewardType;
        g.goodsId = reward.rewardId;
        g.goodsNum = reward.rewardNum;
        out.push_back(g);
    }
    return out;
}

// Walks the levels from + 1 to `to`. With rewards at levels 3 and 5, the range 2 to 6 gives both
// sets and found = 5 when findAll is true, but only level 3's goods and found = 3 when it is
// false. If no level in the range has a reward, found stays -1.
std::vector<GoodsData> GlobalData::GetLevelRangeRewardList(int from, int to, int& found,
                                                           bool findAll) const {
    found = -1;
    std::vector<GoodsData> out;
    for (int level = from + 1; level <= to; ++level) {
        auto goods = GetLevelRewardList(level);
        if (goods.empty()) continue;
        out.insert(out.end(), goods.begin(), goods.end());
        found = level;
        if (!findAll) break;
    }
    return out;
}

int GlobalData::GetCountryIconIdx(std::string_view countryCode) const {
    // Each string starts with the empty string, so without this test an empty code would match the
    // first named texture.
    if (countryCode.empty()) return -1;
    for (size_t i = 0; i < countryTextures.size(); ++i) {
        const std::string& name = countryTextures[i];
        // Matches by prefix and by case, and the first hit wins: the code "US" finds a texture
        // named "US_flag" but not "us_flag". A name that merely begins with the same letters
        // matches too, so list order matters.
        if (!name.empty() && name.starts_with(countryCode)) return static_cast<int>(i);
    }
    return -1;
}

// An empty or unmatched code gets globalCountryTexture; the sign is tested first because -1 must
// not be used as an index.
std::string GlobalData::GetCountryIcon(std::string_view countryCode) const {
    int idx = GetCountryIconIdx(countryCode);
    return idx < 0 ? globalCountryTexture : countryTextures[static_cast<size_t>(idx)];
}

const SendtoFriendLanguage* GlobalData::GetSendtofriendmsg(std::string_view languageCode) const {
    // Compares the whole code, so "en" does not find a row for "en-US", and the caller gets null.
    return FirstOf(sendtofriendmsg,
                   [&](const SendtoFriendLanguage& m) { return m.languageCode == languageCode; });
}

// ---- attributes and upgrades ----

const AttributeUpgradeInfo* GlobalData::GetAttaributePriceInfoByType(AttributeType type) const {
    return FirstOf(attributeUpgradeInfos,
                   [&](const AttributeUpgradeInfo& a) { return a.attributeType == type; });
}

// The outfit's own trait value is used when its current upgrade row concerns the attribute of this
// power-up. Otherwise the three characters named in the switch get the attribute's base value, and
// the others get 0.
float GlobalData::GetAttaributrAddtionInfo(CharacterType character, int themeIdx,
                                           PropType type) const {
    AttributeType attribute = ConvertPropTypeToAttributeType(type);
    const AttributeUpgradeInfo* kept = nullptr;
    for (const auto& a : attributeUpgradeInfos)  // the last row of the attribute
        if (a.attributeType == attribute) kept = &a;
    // The count is turned into a row index by subtracting 1: one upgrade reads row 0 and three
    // read row 2. A count beyond the table keeps the last row.
    int count = LocalDB::GetCharacterUpgradeNum(character, themeIdx);
    // An outfit not yet upgraded (count 0) has no trait row: it gets the base bonus.
    const CharacterTraitSkillUpgradeInfo* info =
        GetCharacterTraitSkillLevelInfo(character, themeIdx, count - 1);
    if (info != nullptr && info->characterTraitSkill.attributeType == attribute)
        return info->characterTraitSkill.attributeValue;
    switch (character) {
        case CharacterType::Tabbo:
        case CharacterType::Wuffel:
        case CharacterType::Kittri:
            return kept ? kept->additionBaseValue : 0.0f;
        default:
            return 0.0f;
    }
}

const std::vector<PriceInfo>* GlobalData::GetNewUpgradePriceInfo(int index) const {
    // Both ends are checked, so an index past the last price row gives null, not a free upgrade;
    // callers have to handle the null.
    if (index < 0 || static_cast<size_t>(index) >= newUpgradeCharPrices.size()) return nullptr;
    return &newUpgradeCharPrices[static_cast<size_t>(index)].priceinfos;
}

// ---- conversions ----

GoodsId GlobalData::ConverSymbolTypeToGoodId(SymbolType type) {
    int v = engine::EnumInt(type);
    // Symbol values 1 to 22 shift by 19 onto goods ids 20 to 41, so 5 becomes 24; other values
    // fall back to T_tabbu. The shift works only while both enumerations list the symbols in the
    // same order.
    return (v >= 1 && v <= 22) ? static_cast<GoodsId>(v + 19) : GoodsId::T_tabbu;
}

GoodsId GlobalData::CoverIngredientToGoodId(IngredientType type) {
    int v = engine::EnumInt(type);
    // Ingredient values 0 to 5 shift by 14 onto goods ids 14 to 19, so 3 becomes 17, just below
    // the symbols' ids. Other values give Cereal. A member inserted in the middle of either
    // enumeration would silently shift the results.
    return (v >= 0 && v <= 5) ? static_cast<GoodsId>(v + 14) : GoodsId::Cereal;
}

// Written out case by case because no offset is assumed between the two enumerations. A new
// power-up kind that should carry an attribute needs a case here; until then it maps to None.
AttributeType GlobalData::ConvertPropTypeToAttributeType(PropType type) {
    switch (type) {
        case PropType::flypack:
            return AttributeType::FlyPack;
        case PropType::coinmagnet:
            return AttributeType::CoinMagnet;
        case PropType::supershoes:
            return AttributeType::SuperShoe;
        case PropType::doubleMultiplier:
            return AttributeType::DoubleMulti;
        case PropType::doubleCoins:
            return AttributeType::DoubleCoins;
        case PropType::addExp:
            return AttributeType::AddExp;
        case PropType::addCoins:
            return AttributeType::AddCoins;
        case PropType::addScore:
            return AttributeType::AddScore;
        default:
            return AttributeType::None;
    }
}

// Edits the loaded outfit rows in place, so pointers handed out earlier see the new price as well.
// A second call finds no money-priced outfit left and changes nothing. The old unlock type and
// price are not kept, so the change cannot be undone from here.
void GlobalData::SetMoneyCharacterToGemInChina() {
    for (auto& row : characterThemeDataList)
        for (auto& theme : row.themeDataList)
            if (theme.unlockType == PriceType::money) {
                theme.unlockType = PriceType::gems;
                theme.priceNum = 200;
            }
}

// Binds the field names used in the stored data to the members. A name must match the data's key
// exactly, so renaming one here without changing the data would cut the member off from its stored
// value. A new editor-set member needs an entry too.
void GlobalData::Reflect(engine::FieldList<GlobalData>& f) {
    f("Space_sky", &GlobalData::Space_sky)("Space_ground", &GlobalData::Space_ground)(
        "KabaoMat", &GlobalData::KabaoMat)("KabaoMatInGame", &GlobalData::KabaoMatInGame)(
        "oneDayTaskNum", &GlobalData::oneDayTaskNum)("defAvatarSprite",
                                                     &GlobalData::defAvatarSprite)(
        "def_Bubble_Sprite", &GlobalData::def_Bubble_Sprite)("def_EXP_Sprite",
                                                             &GlobalData::def_EXP_Sprite)(
        "globalCountryTexture", &GlobalData::globalCountryTexture)("ingredientList",
                                                                   &GlobalData::ingredientList)(
        "dinnerMissions", &GlobalData::dinnerMissions)("foodsBasketProbability",
                                                       &GlobalData::foodsBasketProbability)(
        "foodList", &GlobalData::foodList)("propList", &GlobalData::propList)(
        "cardBagList", &GlobalData::cardBagList)("symbolList", &GlobalData::symbolList)(
        "characterDataList", &GlobalData::characterDataList)("characterThemeDataList",
                                                             &GlobalData::characterThemeDataList)(
        "GenerateBonusTrack", &GlobalData::GenerateBonusTrack)(
        "dailyTaskDataList", &GlobalData::dailyTaskDataList)("achievementDataList",
                                                             &GlobalData::achievementDataList)(
        "countryTextures", &GlobalData::countryTextures)("majorCountryTextures",
                                                         &GlobalData::majorCountryTextures)(
        "randomRoadIDX", &GlobalData::randomRoadIDX)("levelRewardDataList",
                                                     &GlobalData::levelRewardDataList)(
        "UnlockVeniceInfo", &GlobalData::UnlockVeniceInfo)("UnlockWestInfo",
                                                           &GlobalData::UnlockWestInfo)(
        "UnlockRelicInfo", &GlobalData::UnlockRelicInfo)("lotteryData", &GlobalData::lotteryData)(
        "scoreLotteryData", &GlobalData::scoreLotteryData)("mainBubbleRewardData",
                                                           &GlobalData::mainBubbleRewardData)(
        "BuyGifts1_Level3_8Data", &GlobalData::BuyGifts1_Level3_8Data)(
        "BuyGifts1_Level9_Data", &GlobalData::BuyGifts1_Level9_Data)(
        "BuyGifts2_Level5_9Data", &GlobalData::BuyGifts2_Level5_9Data)(
        "BuyGifts2_Level10_15Data", &GlobalData::BuyGifts2_Level10_15Data)(
        "BuyGifts2_Level16_Data", &GlobalData::BuyGifts2_Level16_Data)(
        "BuyGiftsNovice_Data", &GlobalData::BuyGiftsNovice_Data)(
        "BuyGiftsLeading_Data", &GlobalData::BuyGiftsLeading_Data)("sendtofriendmsg",
                                                                   &GlobalData::sendtofriendmsg)(
        "dailySignRewards", &GlobalData::dailySignRewards)("attributeUpgradeInfos",
                                                           &GlobalData::attributeUpgradeInfos)(
        "newUpgradeCharPrices", &GlobalData::newUpgradeCharPrices)(
        "battlePassMeter", &GlobalData::battlePassMeter)("IntervalHoursStartSpace",
                                                         &GlobalData::IntervalHoursStartSpace)(
        "FoodBasketShowTime", &GlobalData::FoodBasketShowTime)("VisitorAllPlayMinutes",
                                                               &GlobalData::VisitorAllPlayMinutes)(
        "YoungWorkingDaysPlayMinutes", &GlobalData::YoungWorkingDaysPlayMinutes)(
        "YoungHolidayPlayMinutes", &GlobalData::YoungHolidayPlayMinutes)(
        "VipGetSymbolType", &GlobalData::VipGetSymbolType)(
        "VipGetSymbolNum", &GlobalData::VipGetSymbolNum)("cardRewardCoinSprite",
                                                         &GlobalData::cardRewardCoinSprite)(
        "cardRewardGemSprite", &GlobalData::cardRewardGemSprite)(
        "EpicBoxKeySprite", &GlobalData::EpicBoxKeySprite)("LegendBoxKeySprite",
                                                           &GlobalData::LegendBoxKeySprite);
}
