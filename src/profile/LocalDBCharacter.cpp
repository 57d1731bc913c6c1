// The local store's character, experience, kitchen, card and collection state.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "core/GlobalInit.h"
#include "core/MsgFacade.h"
#include "profile/CharacterStateServices.h"
#include "profile/LocalDB.h"
#include "profile/PlayerLevelCurve.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "profile/ProfileServices.h"

using Self::PlayerPrefsSelfSelf;

// Keeps a player's progress as named entries in PlayerPrefsSelfSelf and reaches the rest of the
// game through optional function hooks that are tested before use. Eating a dish reads the plate's
// index, scales its experience by the current look's trait, and feeds UpdateCharacterExp, which
// stores the sum first and then runs the level-up steps. Counts of symbols, bags and ingredients
// are clamped and then announced through one hook, while the per-run ingredient counts are not
// announced. This level marker lives in memory only, so -1 means no level has been handled yet in
// this process.
int LocalDB::playerLastLevel = -1;

// Empties each hook so that the code below falls back to its defaults. A hook added to the
// services needs a line here too, or it keeps its old target after the clearing.
void CharacterStateServices::ClearAll() {
    refreshScoreBooster = {};
    saveUserLevel = {};
    playerDidThis = {};
    sendLocalGameData = {};
    currentCharacter = {};
    currentThemeIndex = {};
    propDuration = {};
    upgradeLadderStep = {};
    attributeRange = {};
    dishExp = {};
    dishUnlocksAtLevel = {};
    feedExpTrait = {};
    isHasAnyFoodToCook = {};
    isHasFoodToCook = {};
    isHasCharacterToUnlocked = {};
    isHasAnyCharacterToUnlock = {};
    isHasAnySkillToUpgrade = {};
    isHasAnyCardToOpen = {};
}

namespace {

// Highest attribute level that is stored or returned; both the writer and the reader clamp to
// 0..10.
constexpr int kMaxPropLevel = 10;
constexpr int64_t kDinnerResetSeconds = 90000;  // 25 hours: longer than any order's wait

template <class E>
std::string Name(E value) {
    return std::string(engine::EnumName(value));
}

// The theme number sits between the two names, so each look of a character has its own level per
// attribute. The result is part of the saved data: a changed prefix or order would make stored
// levels read as 0.
std::string PropLevelKey(CharacterType c, int themeIdx, PropType p) {
    return "CPL" + Name(c) + std::to_string(themeIdx) + Name(p);
}

// Joins a key's parts (prefix, name, an optional number) in one buffer kept per thread: a key the
// run reads or counts on each pickup (a power-up's duration, a basket's ingredient) allocates only
// while the buffer first grows. The view is good until the next call.
std::string_view JoinedKey(std::string_view prefix, std::string_view name,
                           std::optional<int> number = std::nullopt) {
    thread_local std::string key;
    key.assign(prefix);
    key.append(name);
    if (number) {
        // The longest 32-bit number, -2147483648, takes 11 characters, so 16 leave room to spare.
        char digits[16];
        auto [end, ec] = std::to_chars(digits, digits + sizeof digits, *number);
        key.append(digits, ec == std::errc() ? end : digits);
    }
    // The buffer outlives the call, which is why a view of it may be returned. Two results used
    // side by side would both point at the later key.
    return key;
}

// Times are stored as decimal text because the integer entries hold only an int. The whole text
// must be a number: "120" gives 120, while "120x" gives 0, the same as an absent entry.
int64_t ReadSeconds(std::string_view key) {
    std::string text = PlayerPrefsSelfSelf::GetString(key, "0");
    int64_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size()) return 0;  // a damaged stamp
    // No stamp of ours is before 1970: a negative one is damaged too (the kitchen subtracts it
    // from the clock, which would run past the 64-bit range).
    return value < 0 ? 0 : value;
}

void WriteSeconds(std::string_view key, int64_t seconds) {
    PlayerPrefsSelfSelf::SetString(key, std::to_string(seconds));
}

// Adds to a stored count, never below 0; the sum is taken wide so huge amounts cannot wrap.
void AddCount(std::string_view key, int add) {
    int64_t sum = static_cast<int64_t>(PlayerPrefsSelfSelf::GetInt(key, 0)) + add;
    // With 2 stored and -5 added the sum is -3 and 0 is kept; at 2147483647, adding 1 leaves the
    // count where it is.
    sum = std::clamp<int64_t>(sum, 0, std::numeric_limits<int>::max());
    PlayerPrefsSelfSelf::SetInt(key, static_cast<int>(sum));
}

void SendLocalGameData() {
    if (CharacterStateServices::sendLocalGameData) CharacterStateServices::sendLocalGameData();
}

void RefreshScoreBooster() {
    if (CharacterStateServices::refreshScoreBooster) CharacterStateServices::refreshScoreBooster();
}

// The dish at `foodIdx` of the dish table was eaten: its experience, with the feeding trait of
// the current look, goes to the player.
void EatFrom(int foodIdx) {
    if (!CharacterStateServices::dishExp) return;
    std::optional<int> exp = CharacterStateServices::dishExp(foodIdx);
    // A dish without known experience gives nothing and sends no message, yet the callers still
    // empty the plate afterwards.
    if (!exp) return;
    CharacterType character = CharacterStateServices::currentCharacter
                                  ? CharacterStateServices::currentCharacter()
                                  : CharacterType::Tabbo;
    int outfit =
        CharacterStateServices::currentThemeIndex ? CharacterStateServices::currentThemeIndex() : 0;
    int count = LocalDB::GetCharacterUpgradeNum(character, outfit);
    // The current trait is the row one below the upgrade count; an outfit never upgraded
    // (count 0) has none, so no row -1 is read.
    if (count >= 1 && CharacterStateServices::feedExpTrait) {
        // The cast drops the fraction: 10 experience with a trait of 0.25 becomes 12.5 and is
        // counted as 12.
        if (auto trait = CharacterStateServices::feedExpTrait(character, outfit, count - 1))
            *exp = static_cast<int>(static_cast<float>(*exp) * (1.0f + *trait));
    }
    // The experience is stored before the message goes out, so a listener that reads it back gets
    // the new total.
    LocalDB::UpdateCharacterExp(*exp);
    MsgFacade::sendMsg(MsgType::UpdateNums);
}

}  // namespace

// ---- experience and level ----

int LocalDB::GetCharacterExp() {
    return PlayerPrefsSelfSelf::GetInt("PExp", 0);
}

// Adds to the total, takes negative amounts as well, and runs the level-up steps when the level
// passes the highest one handled in this process. The order matters: the level is asked for
// without an argument, so the new total has to be stored before that call.
void LocalDB::UpdateCharacterExp(int addExp) {
    int64_t exp = static_cast<int64_t>(GetCharacterExp()) + addExp;
    exp = std::clamp<int64_t>(exp, 0, std::numeric_limits<int>::max());
    PlayerPrefsSelfSelf::SetInt("PExp", static_cast<int>(exp));
    // Runs on each change of experience, also when the level stays the same, so it must stay above
    // the early return.
    RefreshScoreBooster();
    int level = PlayerLevelCurve::GetPlayerCurLevel();
    // Losing experience does not lower the marker, so regaining a level in the same process does
    // not repeat the steps. A jump from level 3 to 5 passes here once, and the steps run for 5.
    if (level <= playerLastLevel) return;
    // The first change of each process takes these steps once with the current level.
    playerLastLevel = level;
    if (CharacterStateServices::saveUserLevel) CharacterStateServices::saveUserLevel(level);
    if (CharacterStateServices::dishUnlocksAtLevel &&
        CharacterStateServices::dishUnlocksAtLevel(level))
        SetNewFoodToHomePageMenuShow(true);
    // The old progress is removed before the new level is reported; the other way round, the
    // removal would come after the report it makes room for.
    if (ProfileServices::removeProgressForThis)
        ProfileServices::removeProgressForThis(MissionType::PlayerLevel, 0);
    if (CharacterStateServices::playerDidThis)
        CharacterStateServices::playerDidThis(MissionType::PlayerLevel, level, -1);
    if (ProfileServices::trackEvent)
        ProfileServices::trackEvent("level_up", "level," + std::to_string(level));
}

// Replaces the total instead of adding to it and runs no level-up steps. The marker stays as it
// was, so the next UpdateCharacterExp call catches up with the level.
void LocalDB::UpdateOlderToNewCharExp(int exp) {
    PlayerPrefsSelfSelf::SetInt("PExp", std::max(0, exp));
    RefreshScoreBooster();
}

int LocalDB::GetLastLevelRewardClaimedLevel() {
    // With nothing stored, level 1 counts as already claimed.
    return PlayerPrefsSelfSelf::GetInt("LvReward", 1);
}

void LocalDB::UpdateLastLevelRewardClaimedLevel(int level) {
    PlayerPrefsSelfSelf::SetInt("LvReward", level);
}

void LocalDB::SetNewFoodToHomePageMenuShow(bool IsNew) {
    // The stored values run against intuition: 0 means there is something new and -1 means there
    // is not. The reader's default of -1 makes an absent entry read as nothing new.
    PlayerPrefsSelfSelf::SetInt("newfoodtohomepagemenushow", IsNew ? 0 : -1);
}

bool LocalDB::IsHaveNewFoodToHomePageMenuShow() {
    return PlayerPrefsSelfSelf::GetInt("newfoodtohomepagemenushow", -1) == 0;
}

// ---- attribute upgrade levels ----

void LocalDB::UpdateCharacterPropLevel(CharacterType cType, int themeIdx, PropType pType,
                                       int level) {
    PlayerPrefsSelfSelf::SetInt(PropLevelKey(cType, themeIdx, pType),
                                std::clamp(level, 0, kMaxPropLevel));
}

// GetCharacterUpgradeNum builds the same text through the shared buffer instead of calling this.
// The two must stay identical, or a count written under this key is not found by the reader.
std::string LocalDB::CharacterUpgradeNumKey(CharacterType cType, int themeIdx) {
    return "CharacterUpgradeNum" + Name(cType) + std::to_string(themeIdx);
}

int LocalDB::GetCharacterUpgradeNum(CharacterType cType, int themeIdx) {
    return PlayerPrefsSelfSelf::GetInt(
        JoinedKey("CharacterUpgradeNum", engine::EnumName(cType), themeIdx), 0);
}

// Reading can also write: a level still at 0 is raised to the look's minimum and stored on first
// use, so later calls return at the first test without asking for the range.
int LocalDB::GetCharacterPropLevel(CharacterType cType, int themeIdx, PropType pType) {
    // A damaged stored value is read inside 0..10, like every value this store writes.
    int level = std::clamp(PlayerPrefsSelfSelf::GetInt(PropLevelKey(cType, themeIdx, pType), 0), 0,
                           kMaxPropLevel);
    if (level >= 1) return level;
    // A kind without an attribute, or a look without that attribute, stays at its stored level.
    if (!CharacterStateServices::attributeRange) return level;
    auto range = CharacterStateServices::attributeRange(cType, themeIdx, pType);
    if (!range) return level;
    if (level < range->min) {
        UpdateCharacterPropLevel(cType, themeIdx, pType, range->min);
        // Returns the value as the store clamps it: a minimum of 12 is saved as 10 and has to be
        // returned as 10 too.
        return std::clamp(range->min, 0, kMaxPropLevel);
    }
    return level;
}

// Gives 0 both when no duration hook is set and when the attribute has no entry for the level, so
// a caller cannot tell the two apart.
float LocalDB::GetCharacterPropDuration(CharacterType cType, int themeIdx, PropType pType) {
    if (!CharacterStateServices::propDuration) return 0;
    int level = GetCharacterPropLevel(cType, themeIdx, pType);
    return CharacterStateServices::propDuration(pType, level).value_or(0.0f);
}

// Finds the cost of leaving the current level. Null means there is no next step to buy or no data
// for it, so callers must test the result.
const Price* LocalDB::GetUpgradePriceData(int curThemeIdx, CharacterType curCharacter,
                                          PropType propType) {
    if (!CharacterStateServices::attributeRange) return nullptr;
    auto range = CharacterStateServices::attributeRange(curCharacter, curThemeIdx, propType);
    if (!range) return nullptr;
    int level = GetCharacterPropLevel(curCharacter, curThemeIdx, propType);
    // The maximum itself has no price: with a range of 1 to 5, levels 1 to 4 go on to the ladder
    // and level 5 returns null.
    if (level < range->min || level >= range->max) return nullptr;
    const Price* step = CharacterStateServices::upgradeLadderStep
                            ? CharacterStateServices::upgradeLadderStep(propType, level)
                            : nullptr;
    if (step == nullptr) GlobalInit::Log(Name(propType) + " Upgrade data is NULL");
    return step;
}

// ---- owned characters, symbols, bags, ingredients ----

bool LocalDB::GetCharacterUnlockedState(CharacterType cha) {
    return PlayerPrefsSelfSelf::GetInt("FirstCharacterHave" + Name(cha), 0) != 0;
}

void LocalDB::UpdateCharacterUnlockedState(CharacterType cha, bool unlocked) {
    PlayerPrefsSelfSelf::SetInt("FirstCharacterHave" + Name(cha), unlocked ? 1 : 0);
}

int LocalDB::GetSymbolCount(SymbolType sType) {
    return PlayerPrefsSelfSelf::GetInt("collectcardnum" + Name(sType), 0);
}

void LocalDB::UpdateSymbolCount(SymbolType sType, int addnum) {
    // The new count is stored before the hook runs, so whatever gathers the data there finds it.
    AddCount("collectcardnum" + Name(sType), addnum);
    SendLocalGameData();
}

int LocalDB::GetCardBagCount(CardBagType bType, bool IsOne) {
    // Single bags and the "_ten" bags are two separate counts for the same bag type; the writer
    // must be given the same flag.
    return PlayerPrefsSelfSelf::GetInt((IsOne ? "CardBagC" : "CardBagC_ten") + Name(bType), 0);
}

void LocalDB::UpdateCardBagCount(CardBagType bType, int addnum, bool IsOne) {
    AddCount((IsOne ? "CardBagC" : "CardBagC_ten") + Name(bType), addnum);
    SendLocalGameData();
}

int LocalDB::GetIngredientCount(IngredientType iType) {
    return PlayerPrefsSelfSelf::GetInt("Ingredt" + Name(iType), 0);
}

void LocalDB::UpdateIngredientCount(IngredientType iType, int addNum) {
    AddCount("Ingredt" + Name(iType), addNum);
    SendLocalGameData();
}

int LocalDB::GetOnceRunPickIngredient(IngredientType iType) {
    return PlayerPrefsSelfSelf::GetInt(JoinedKey("OnceRunIngredient", engine::EnumName(iType)), 0);
}

void LocalDB::UpdateOnceRunPickIngredient(IngredientType iType, int addNum) {
    AddCount(JoinedKey("OnceRunIngredient", engine::EnumName(iType)), addNum);
}

// Zeroes only entries that exist, so clearing does not create one for each ingredient.
// GetOnceRunPickIngredient reads an absent entry as 0 anyway.
void LocalDB::ClearOnceRunPickIngredient() {
    for (const auto& e : engine::EnumValues<IngredientType>()) {
        std::string key = "OnceRunIngredient" + std::string(e.name);
        if (PlayerPrefsSelfSelf::HasKey(key)) PlayerPrefsSelfSelf::SetInt(key, 0);
    }
}

// ---- kitchen plates ----

void LocalDB::StartCookFood(int foodIdx) {
    // Index and start time are separate entries that belong together, so a plate is filled through
    // this method rather than by setting the index alone.
    UpdateCurCookFoodIdx(foodIdx);
    WriteSeconds("FoodCTime", GetCurTimeSeconds());
}

void LocalDB::StartCookFood_Glod(int foodIdx) {
    UpdateCurCookFoodIdx_Glod(foodIdx);
    WriteSeconds("FoodCTime_Glod", GetCurTimeSeconds());
}

int LocalDB::GetCurCookFoodIdx() {
    // -1 stands for an empty plate, both as the default and as the value FoodEated writes.
    return PlayerPrefsSelfSelf::GetInt("CCFoodId", -1);
}

int LocalDB::GetCurCookFoodIdx_Glod() {
    return PlayerPrefsSelfSelf::GetInt("CCFoodId_Glod", -1);
}

void LocalDB::UpdateCurCookFoodIdx(int foodIdx) {
    PlayerPrefsSelfSelf::SetInt("CCFoodId", foodIdx);
}

void LocalDB::UpdateCurCookFoodIdx_Glod(int foodIdx) {
    PlayerPrefsSelfSelf::SetInt("CCFoodId_Glod", foodIdx);
}

int64_t LocalDB::GetCookFoodStartTime() {
    return ReadSeconds("FoodCTime");
}

int64_t LocalDB::GetCookFoodStartTime_Glod() {
    return ReadSeconds("FoodCTime_Glod");
}

bool LocalDB::GetPlateOpend() {
    return PlayerPrefsSelfSelf::GetInt("PlateOp", 0) > 0;
}

bool LocalDB::GetPlateOpend_Glod() {
    return PlayerPrefsSelfSelf::GetInt("PlateOp_Glod", 0) > 0;
}

void LocalDB::UpdatePlateOpened(bool state) {
    PlayerPrefsSelfSelf::SetInt("PlateOp", state ? 1 : 0);
}

void LocalDB::UpdatePlateOpened_Glod(bool state) {
    PlayerPrefsSelfSelf::SetInt("PlateOp_Glod", state ? 1 : 0);
}

void LocalDB::SetFood_Cook_StartTimeToOrigin() {}

void LocalDB::SetFood_Cook_StartTimeToOrigin_Glod() {
    PlayerPrefsSelfSelf::SetString("FoodCTime_Glod", "0");
}

// The dish must be eaten before the index is cleared, since EatFrom is given the stored index and
// would otherwise get -1.
void LocalDB::FoodEated() {
    EatFrom(GetCurCookFoodIdx());
    UpdatePlateOpened(false);
    UpdateCurCookFoodIdx(-1);
}

// Follows the same order as FoodEated and also puts this plate's start time back to 0.
void LocalDB::FoodEated_Glod() {
    EatFrom(GetCurCookFoodIdx_Glod());
    UpdatePlateOpened_Glod(false);
    UpdateCurCookFoodIdx_Glod(-1);
    SetFood_Cook_StartTimeToOrigin_Glod();
}

void LocalDB::SetFinishDinnerMissionTime(std::string_view missionItem) {
    WriteSeconds(std::string(missionItem) + "Time", GetCurTimeSeconds());
}

void LocalDB::ResetFinishDinnerMissionTime(std::string_view missionItem) {
    // Stamps a moment 90000 seconds ago, so the wait counts as already over: at 1700000000 it
    // stores 1699910000.
    WriteSeconds(std::string(missionItem) + "Time", GetCurTimeSeconds() - kDinnerResetSeconds);
}

int64_t LocalDB::GetFinishDinnerMissionTime(std::string_view missionItem) {
    return ReadSeconds(std::string(missionItem) + "Time");
}

// ---- red-dot tests ----

bool LocalDB::IsHasAnyFoodToCook() {
    // Here and in the tests below, a missing hook answers false, so no dot is shown.
    return CharacterStateServices::isHasAnyFoodToCook &&
           CharacterStateServices::isHasAnyFoodToCook();
}

bool LocalDB::IsHasFoodToCook(const Card& card) {
    return CharacterStateServices::isHasFoodToCook && CharacterStateServices::isHasFoodToCook(card);
}

bool LocalDB::IsHasCharacterToUnlocked(const Card& card) {
    return CharacterStateServices::isHasCharacterToUnlocked &&
           CharacterStateServices::isHasCharacterToUnlocked(card);
}

bool LocalDB::IsHasAnyCharacterToUnlock() {
    return CharacterStateServices::isHasAnyCharacterToUnlock &&
           CharacterStateServices::isHasAnyCharacterToUnlock();
}

bool LocalDB::IsHasAnySkillToUpgrade() {
    return CharacterStateServices::isHasAnySkillToUpgrade &&
           CharacterStateServices::isHasAnySkillToUpgrade();
}

bool LocalDB::IsHasAnyCardToOpen() {
    return CharacterStateServices::isHasAnyCardToOpen &&
           CharacterStateServices::isHasAnyCardToOpen();
}
