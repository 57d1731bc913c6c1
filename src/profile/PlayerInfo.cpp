// The profile's operations; saving, loading and the new profile are in PlayerInfoSave.cpp.
#include "profile/PlayerInfo.h"

#include <algorithm>
#include <charconv>
#include <chrono>

#include "core/GlobalInit.h"
#include "engine/Time.h"
#include "profile/DateUtil.h"
#include "profile/LocalDB.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "profile/ProfileServices.h"

using Self::PlayerPrefsSelfSelf;

namespace {

// Only these types get an entry when a profile is built. The upgrade methods take a type without
// an entry for a non-consumable, so a new consumable needs its place here as well.
constexpr PropType kDefaultUpgradeTypes[] = {PropType::helmet, PropType::headstart500,
                                             PropType::headstart2000, PropType::chest,
                                             PropType::scorebooster};

// Calendar day order (year, month, day) of two times.
int CompareDays(PlayerInfo::Date a, PlayerInfo::Date b) {
    CalendarDate x = DateUtil::Calendar(a);
    CalendarDate y = DateUtil::Calendar(b);
    if (x.year != y.year) return x.year < y.year ? -1 : 1;
    if (x.dayOfYear != y.dayOfYear) return x.dayOfYear < y.dayOfYear ? -1 : 1;
    return 0;
}

// Takes fractional and negative seconds; the cast cuts the result to the clock's own tick, since a
// double duration does not convert to it implicitly.
PlayerInfo::Date PlusSeconds(PlayerInfo::Date t, double seconds) {
    return t + std::chrono::duration_cast<PlayerInfo::Date::duration>(
                   std::chrono::duration<double>(seconds));
}

}  // namespace

// Owns the one shared profile. It stays null until the constructor, and with it Load(), has
// finished.
std::unique_ptr<PlayerInfo> PlayerInfo::instance_;
// The profile whose constructor is running, not owned; null at other times. It lets Instance()
// answer a call that comes from inside Load().
PlayerInfo* PlayerInfo::loading_ = nullptr;

// Creates and loads the profile on the first call. The reference stays valid until
// ReleaseInstanceForTests().
PlayerInfo& PlayerInfo::Instance() {
    if (loading_ != nullptr) {
        // Asked for from inside the load: hand out the profile being loaded rather than
        // construct (and load) a second one.
        LogError("PlayerInfo.Instance was asked for while the profile loads");
        return *loading_;
    }
    if (!instance_) {
        // Published only once loaded: code run by the load must not ask for the instance.
        auto created = std::make_unique<PlayerInfo>();
        instance_ = std::move(created);
    }
    return *instance_;
}

// False while the first profile is still loading, because instance_ is set only afterwards; it
// never triggers a load itself.
bool PlayerInfo::HasInstance() {
    return instance_ != nullptr;
}

// Destroys the profile, so references taken from Instance() before this dangle; the next
// Instance() call loads a new one.
void PlayerInfo::ReleaseInstanceForTests() {
    instance_.reset();
}

PlayerInfo::PlayerInfo() {
    // The previous value is kept and put back at the end, so a profile built while another one
    // loads does not clear the outer one's marker.
    PlayerInfo* outer = loading_;
    // Must come before Load(): Instance() called from there would otherwise find no instance and
    // start a second load, which would do the same again.
    loading_ = this;
    // The entries must exist even at zero, because GetUpgradeAmount and IncreaseUpgradeAmount tell
    // consumables from other types by whether the key is present.
    for (PropType type : kDefaultUpgradeTypes)
        _upgradeAmounts[type] = 0;
    // Without the hook the token list is simply empty; the max() below keeps a negative count from
    // turning into a huge size_t.
    const int symbols =
        ProfileServices::characterSymbolCount ? ProfileServices::characterSymbolCount() : 0;
    _collectedCharacterTokens.assign(static_cast<size_t>(std::max(0, symbols)), 0);
    Load();
    // Room for the rewards a run can leave waiting and for their saved text, so that a reward
    // won in the middle of a run is kept and saved without growing either.
    if (_pendingRewards.capacity() < kPendingRewardsRoom) _pendingRewards.reserve(kPendingRewardsRoom);
    _saveScratch.text.reserve(kSaveTextRoom);
    loading_ = outer;
}

// ---- balances ----

void PlayerInfo::SetBalance(int& balance, int value, bool coins) {
    // A balance never goes below zero. The amount reported is therefore what was really taken:
    // setting -50 from a balance of 30 reports 30 spent.
    if (value < 0) value = 0;
    const int previous = balance;
    const char* currency = coins ? "coin" : "gem";
    // A negative old balance is reported neither as a spend nor as an earning. An unchanged value
    // reports nothing either, yet still marks the profile dirty and raises the event.
    if (previous >= 0 && previous > value) {
        const int spent = previous - value;
        if (ProfileServices::trackEvent)
            ProfileServices::trackEvent("Spend_virtual_currency", "item_name," + curSpend_itemName +
                                                                      ",virtual_currency_name," +
                                                                      currency + ",value," +
                                                                      std::to_string(spent));
        if (ProfileServices::umBuy)
            ProfileServices::umBuy(coins ? "SpendCoins" : "SpendGems", spent, 1.0);
    } else if (previous >= 0 && previous < value) {
        const int earned = value - previous;
        if (ProfileServices::trackEvent) {
            // Put together in a kept text: a run earns coins and gems all the time.
            static thread_local std::string text;
            if (text.capacity() < 64) text.reserve(64);
            // A 32-bit int needs at most 11 characters with its sign, so to_chars cannot run out
            // of room here and its error code need not be checked.
            char amount[16];
            const auto written = std::to_chars(amount, amount + sizeof amount, earned);
            text.assign("virtual_currency_name,")
                .append(currency)
                .append(",value,")
                .append(amount, written.ptr);
            ProfileServices::trackEvent("earn_virtual_currency", text);
        }
        if (ProfileServices::playSound)
            ProfileServices::playSound(coins ? SOUND_COINS : SOUND_GEMS, 1.0f);
    }
    // Set before the event, so a listener that calls SaveIfDirty finds the change already marked.
    _dirty = true;
    balance = value;
    (coins ? onCoinsChanged : onKeysChanged).Invoke();
}

void PlayerInfo::amountOfCoins(int value) {
    SetBalance(_amountOfCoins, value, true);
}

void PlayerInfo::amountOfKeys(int value) {
    SetBalance(_amountOfKeys, value, false);
}

// ---- scores and multiplier ----

void PlayerInfo::highestScore(int value) {
    if (value > _highestScore) {
        _highestScore = value;
        _dirty = true;
    }
}

void PlayerInfo::SetHighestScore(int value) {
    SetDirty(_highestScore, value);
}

// Not a plain read: when LocalDB reports a new week, the stored score is reset to 0 before 0 is
// returned.
int PlayerInfo::WeekhighestScore() {
    if (LocalDB::IsNewWeek()) {
        LocalDB::UpdateWeekHighScore(0);
        return 0;
    }
    return LocalDB::GetWeekHighScore();
}

// Only ever raises the week's score, which is kept in LocalDB and not in a field of this class.
void PlayerInfo::WeekhighestScore(int value) {
    if (value > LocalDB::GetWeekHighScore()) LocalDB::UpdateWeekHighScore(value);
}

void PlayerInfo::ResetWeeklyHighestScore(int value) {
    SetDirty(_weeklyHighestScore, value);
}

// Follows the mission set, held within 1 to 30: set 0 gives 1, set 12 gives 12 and set 45 gives
// 30.
int PlayerInfo::rawMultiplier() const {
    return std::clamp(_currentMissionSet, 1, 30);
}

// The clamp to 150 holds for the booster alone; the additions and the doubling come after it and
// may pass that value. With a booster of 10, the activated booster and a lottery add of 2, the sum
// is 10 + 5 + 2 = 17, and 34 when the score is doubled.
int PlayerInfo::scoreMultiplier() const {
    const int booster =
        ProfileServices::playerScoreBooster ? ProfileServices::playerScoreBooster() : 1;
    int m = std::clamp(booster, 1, 150);
    if (ProfileServices::scoreBoosterActivated && ProfileServices::scoreBoosterActivated()) m += 5;
    if (ProfileServices::scoreLotteryAdd) m += ProfileServices::scoreLotteryAdd();
    return _doubleScore ? m * 2 : m;
}

// Announces the change without marking the profile dirty.
void PlayerInfo::doubleScore(bool value) {
    _doubleScore = value;
    onScoreMultiplierChanged.Invoke();
}

// ---- characters, outfits, symbols ----

void PlayerInfo::currentCharacter(int value) {
    SetDirty(_currentCharacter, value);
}

// Goes through GetIndexForLastSelectedTheme, so a stored theme that is out of range reads as 0
// here too.
int PlayerInfo::currentThemeIndex() const {
    return GetIndexForLastSelectedTheme(static_cast<CharacterType>(_currentCharacter));
}

void PlayerInfo::currentThemeIndex(int value) {
    SetLastSelectedTheme(static_cast<CharacterType>(_currentCharacter), value);
}

// LocalDB decides only for theme 0 of a character whose number is not 0. Every other combination
// is true, so a true result for a non-zero theme does not say that the theme is unlocked;
// IsThemeUnlockedForCharacter does.
bool PlayerInfo::IsCollectionComplete(CharacterType character, int themeIdx) const {
    if (engine::EnumInt(character) == 0 || themeIdx != 0) return true;
    return LocalDB::GetCharacterUnlockedState(character);
}

// Theme 0 comes with the character and follows its unlocked state; the other themes count only
// when listed for that character.
bool PlayerInfo::IsThemeUnlockedForCharacter(CharacterType character, int idx) const {
    if (idx == 0) return IsCollectionComplete(character, 0);
    auto it = _characterThemesUnlocked.find(character);
    return it != _characterThemesUnlocked.end() &&
           std::find(it->second.begin(), it->second.end(), idx) != it->second.end();
}

bool PlayerInfo::IsThemeSeenForCharacter(CharacterType character, int idx) const {
    if (idx == 0) return false;
    auto it = _characterThemesSeen.find(character);
    return it != _characterThemesSeen.end() &&
           std::find(it->second.begin(), it->second.end(), idx) != it->second.end();
}

// Unlocking a theme twice is harmless: the second call returns before the dirty mark and the
// event. Listeners run after the theme is in the list, so they already see it unlocked.
void PlayerInfo::UnlockTheme(CharacterType character, int idx) {
    std::vector<int>& list = _characterThemesUnlocked[character];
    if (std::find(list.begin(), list.end(), idx) != list.end()) return;
    list.push_back(idx);
    _dirty = true;
    OnCharacterOutfitUnlocked.Invoke(character);
}

void PlayerInfo::ThemeSeen(CharacterType character, int idx) {
    // Deliberately no check for a repeat.
    _characterThemesSeen[character].push_back(idx);
    _dirty = true;
}

void PlayerInfo::LockCharacterAllTheme(CharacterType character) {
    _characterThemesUnlocked.erase(character);
}

// Returns 0 when nothing was chosen, when the number of custom themes is unknown, or when the
// choice lies beyond it. The upper bound is inclusive: with a count of 3, a stored 3 is returned
// and a stored 4 gives 0. The stored choice itself is left as it is.
int PlayerInfo::GetIndexForLastSelectedTheme(CharacterType character) const {
    auto it = _characterLastSelectedThemes.find(character);
    if (it == _characterLastSelectedThemes.end()) return 0;
    std::optional<int> count = ProfileServices::customThemeCount
                                   ? ProfileServices::customThemeCount(character)
                                   : std::nullopt;
    if (!count || *count < it->second) return 0;
    return it->second;
}

// Stores the index unchecked; the range is applied on reading.
void PlayerInfo::SetLastSelectedTheme(CharacterType character, int idx) {
    _characterLastSelectedThemes[character] = idx;
    _dirty = true;
}

int PlayerInfo::HasThemeUnlockedForCharactersNum() const {
    if (_characterThemesUnlocked.empty()) return 0;
    int n = 0;
    for (const auto& [character, list] : _characterThemesUnlocked)
        n += static_cast<int>(list.size());
    if (ProfileServices::characterTable) {
        for (CharacterType character : ProfileServices::characterTable())
            for (int idx = 0; idx <= 6; ++idx)
                n += IsCollectionComplete(character, idx) ? 1 : 0;
    }
    return n;
}

bool PlayerInfo::HasCharacterBeenSeen(CharacterType character) const {
    auto it = _hasCharacterBeenSeen.find(character);
    return it != _hasCharacterBeenSeen.end() && it->second;
}

void PlayerInfo::SetCharacterSeen(CharacterType character, bool seen) {
    _hasCharacterBeenSeen[character] = seen;
    _dirty = true;
}

// The count is kept in LocalDB, where GetCollectedSymbols reads it, so listeners of the event find
// the updated store.
void PlayerInfo::CollectSymbol(SymbolType symbol, int amount) {
    LocalDB::UpdateSymbolCount(symbol, amount);
    _dirty = true;
    OnSymbolCollected.Invoke();
}

int PlayerInfo::GetCollectedSymbols(SymbolType symbol) const {
    return LocalDB::GetSymbolCount(symbol);
}

// ---- helmets ----

void PlayerInfo::UnlockHelmet(Helmets::HelmType type) {
    _unlockedHelmets[type] = true;
    OnHelmUnlocked.Invoke(type);
    _dirty = true;
}

// Keeps the entry and sets it to false, which is why IsHelmUnlocked tests the value and not just
// the key. A helmet that was never unlocked gets no entry.
void PlayerInfo::LockHelm(Helmets::HelmType type) {
    auto it = _unlockedHelmets.find(type);
    if (it == _unlockedHelmets.end()) return;
    it->second = false;
    _dirty = true;
}

bool PlayerInfo::IsHelmUnlocked(Helmets::HelmType type) const {
    auto it = _unlockedHelmets.find(type);
    return it != _unlockedHelmets.end() && it->second;
}

bool PlayerInfo::HasHelmetBeenSeen(Helmets::HelmType type) const {
    auto it = _helmetsSeen.find(type);
    return it != _helmetsSeen.end() && it->second;
}

void PlayerInfo::MarkHelmetAsSeen(Helmets::HelmType type) {
    _helmetsSeen[type] = true;
    _dirty = true;
}

// Offers the popup only to a player with no helmets left. This only answers the question; the date
// of the last showing is not updated here.
bool PlayerInfo::CheckCanShowHelmetPopup() const {
    if (GetUpgradeAmount(PropType::helmet) > 0) return false;
    // Once a day: only when it was last shown on an earlier day (UTC).
    return CompareDays(DateUtil::UtcNow(), _lastShowHelmetPopupDate) > 0;
}

// ---- consumables and power-ups ----

int PlayerInfo::GetUpgradeAmount(PropType type) const {
    auto it = _upgradeAmounts.find(type);
    if (it == _upgradeAmounts.end()) {
        LogError("GetUpgradeAmount: " + std::string(engine::EnumName(type)) +
                 " is not a consumable");
        return 0;
    }
    return it->second;
}

// Refuses a type without an entry instead of creating one: a new key would make the type pass as a
// consumable everywhere else.
void PlayerInfo::IncreaseUpgradeAmount(PropType type, int amount) {
    auto it = _upgradeAmounts.find(type);
    if (it == _upgradeAmounts.end()) {
        LogError("Trying to increase upgrade amount for a non-consumable");
        return;
    }
    it->second += amount;
    _dirty = true;
    onPowerupAmountChanged.Invoke();
}

// Takes one without looking at the amount, so callers check GetUpgradeAmount first; from 0 it
// would go to -1. A type without an entry is ignored without a log.
void PlayerInfo::UseUpgrade(PropType type) {
    auto it = _upgradeAmounts.find(type);
    if (it == _upgradeAmounts.end()) return;
    it->second -= 1;
    _dirty = true;
    onPowerupAmountChanged.Invoke();
}

// CharacterType::None stands for the current character and a negative theme for the one last
// selected. The character has to be settled first, because the theme is looked up for it.
// IncreasePowerupTier and GetPowerupDuration resolve their arguments the same way.
int PlayerInfo::GetCurrentTier(PropType type, CharacterType character, int themeIdx) const {
    if (character == CharacterType::None) character = static_cast<CharacterType>(_currentCharacter);
    if (themeIdx < 0) themeIdx = GetIndexForLastSelectedTheme(character);
    return LocalDB::GetCharacterPropLevel(character, themeIdx, type);
}

void PlayerInfo::IncreasePowerupTier(PropType type, CharacterType character, int themeIdx) {
    if (character == CharacterType::None) character = static_cast<CharacterType>(_currentCharacter);
    if (themeIdx < 0) themeIdx = GetIndexForLastSelectedTheme(character);
    // Passes the resolved character and theme on, so the level read and the level written belong
    // to the same entry. No upper limit is applied here.
    const int level = GetCurrentTier(type, character, themeIdx);
    LocalDB::UpdateCharacterPropLevel(character, themeIdx, type, level + 1);
}

float PlayerInfo::GetPowerupDuration(PropType type, CharacterType character, int themeIdx) const {
    if (character == CharacterType::None) character = static_cast<CharacterType>(_currentCharacter);
    if (themeIdx < 0) themeIdx = GetIndexForLastSelectedTheme(character);
    // The types listed take their value from the attributeAddition hook, or 0 without it; the rest
    // read a duration from LocalDB.
    switch (type) {
        case PropType::flypack:
        case PropType::supershoes:
        case PropType::coinmagnet:
        case PropType::doubleMultiplier:
        case PropType::doubleCoins:
        case PropType::addExp:
        case PropType::addCoins:
        case PropType::addScore:
            return ProfileServices::attributeAddition
                       ? ProfileServices::attributeAddition(character, themeIdx, type)
                       : 0.0f;
        default:
            return LocalDB::GetCharacterPropDuration(character, themeIdx, type);
    }
}

float PlayerInfo::GetPowerupSpeed(PropType type) const {
    return ProfileServices::upgradeSpeed ? ProfileServices::upgradeSpeed(type).value_or(0.0f)
                                         : 0.0f;
}

float PlayerInfo::GetPowerupLandSpeed(PropType type) const {
    return ProfileServices::upgradeLandSpeed
               ? ProfileServices::upgradeLandSpeed(type).value_or(0.0f)
               : 0.0f;
}

void PlayerInfo::hasDoubleCoins(bool value) {
    SetDirty(_hasDoubleCoins, value);
}

// The first call on a later UTC day refills the count to 3. After that, _lastShowFreeUpgradeDate
// serves as the time from which the next one is allowed, because UseFreeUpgrade moves it into the
// future.
bool PlayerInfo::CheckIfFreeUpgrade() {
    const Date now = DateUtil::UtcNow();
    if (CompareDays(now, _lastShowFreeUpgradeDate) > 0) {
        _freeUpgradeCount = 3;
        _lastShowFreeUpgradeDate = now;
    }
    return _lastShowFreeUpgradeDate <= now && _freeUpgradeCount > 0;
}

// Starts the wait for the next one. With an interval of 600 seconds, a use at 10:00 stores 10:10,
// so CheckIfFreeUpgrade is false at 10:05 and true again at 10:10 if any are left. Callers ask
// CheckIfFreeUpgrade first, as the count is not tested here.
void PlayerInfo::UseFreeUpgrade() {
    --_freeUpgradeCount;
    _lastShowFreeUpgradeDate = PlusSeconds(DateUtil::UtcNow(), _freeUpgradeInterval);
}

// ---- tasks, achievements and sign-in ----

std::vector<int>* PlayerInfo::TaskList(int t, int& index) {
    // The const overload does the work. Casting const away is valid because this overload only
    // runs on a non-const profile.
    return const_cast<std::vector<int>*>(std::as_const(*this).TaskList(t, index));
}

// Maps one task number onto two lists: 0 to 2 are the missions of the current set, 3 and up are
// achievements, so task 5 is entry 2 of _achievementProgress. Returns null for a negative number
// or when no mission set has progress. The index is not checked against the list's size; each
// caller does that.
const std::vector<int>* PlayerInfo::TaskList(int t, int& index) const {
    if (t < 0) return nullptr;
    if (t < 3) {
        index = t;
        return _currentMissionSetProgress ? &*_currentMissionSetProgress : nullptr;
    }
    index = t - 3;
    return &_achievementProgress;
}

int PlayerInfo::GetCurrentTaskProgress(int t) const {
    int index = 0;
    const std::vector<int>* list = TaskList(t, index);
    if (list == nullptr || static_cast<size_t>(index) >= list->size()) return 0;
    return (*list)[static_cast<size_t>(index)];
}

void PlayerInfo::SetCurrentTaskProgress(int t, int value) {
    int index = 0;
    std::vector<int>* list = TaskList(t, index);
    if (list == nullptr || static_cast<size_t>(index) >= list->size()) {
        LogError("SetCurrentTaskProgress: no task " + std::to_string(t));
        return;
    }
    (*list)[static_cast<size_t>(index)] = value;
    _dirty = true;
}

// True only for the step that reaches the target, so a completion is reported once: with a target
// of 5, going from 4 to 5 returns true and later calls return false without counting on.
bool PlayerInfo::IncrementCurrentTaskProgress(int t, int target) {
    const int progress = GetCurrentTaskProgress(t);
    if (progress >= target) return false;
    int index = 0;
    std::vector<int>* list = TaskList(t, index);
    if (list == nullptr || static_cast<size_t>(index) >= list->size()) {
        LogError("IncrementCurrentTaskProgress: no task " + std::to_string(t));
        return false;
    }
    (*list)[static_cast<size_t>(index)] = progress + 1;
    _dirty = true;
    return progress + 1 == target;
}

// Entering the set that is already current does nothing, so its progress survives a repeated call
// even with resetProgress. The event is raised because rawMultiplier() is computed from the set
// number.
void PlayerInfo::InitCurrentTaskSet(int set, int count, bool resetProgress) {
    if (set == _currentMissionSet) return;
    _currentMissionSet = set;
    if (resetProgress) _currentMissionSetProgress = std::vector<int>(std::max(0, count), 0);
    _dirty = true;
    onScoreMultiplierChanged.Invoke();
}

int PlayerInfo::taskCompletedSum() {
    // Zero means not yet known; the sum is then derived from the mission set, so set 4 gives 5.
    // Later calls return the stored number.
    if (_missionCompletedSum == 0) _missionCompletedSum = _currentMissionSet + 1;
    return _missionCompletedSum;
}

// An index out of range reads as not paid out, and SetCurrentAchivementReward ignores it without a
// log.
bool PlayerInfo::GetCurrentAchievementAward(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= _achievementRewardPayedOut.size()) return false;
    return _achievementRewardPayedOut[static_cast<size_t>(i)];
}

void PlayerInfo::SetCurrentAchivementReward(int i, bool value) {
    if (i < 0 || static_cast<size_t>(i) >= _achievementRewardPayedOut.size()) return;
    _achievementRewardPayedOut[static_cast<size_t>(i)] = value;
    _dirty = true;
}

// Returns the length of the sign-in streak and sets Istoday when the last payout was today. It
// also changes state: on a new day it clears the paid-out flag, and it may restart the streak.
// Days are compared by day of year alone, hence the separate treatment of the turn of the year.
int PlayerInfo::GetDailyLandingDaysInRow(bool& Istoday) {
    const Date serverNow = AppStartToNowServiceTime();
    const int today = DateUtil::Calendar(serverNow).dayOfYear;
    const int last = _dailyLandingLastPayoutDayOfYear;
    auto restart = [&] {
        _dailyLandingInRow = 0;
        _dailyLandingPayedOut = false;
        _dirty = true;
        Istoday = false;
        return 0;
    };
    auto missedDays = [&] {
        // Missed days do not break the streak.
        Istoday = false;
        _dailyLandingPayedOut = false;
        _dirty = true;
        return _dailyLandingInRow;
    };
    // A finished streak of seven starts again at 0 on a later day. This must be tested before the
    // missed-days case below, which would otherwise keep returning it.
    if (_dailyLandingInRow >= 7 && last < today) return restart();
    if (last == today) {
        Istoday = true;
        return _dailyLandingInRow;
    }
    if (last < today) return missedDays();
    // The last payout lies "after" today: a new year began.
    const int yesterday = DateUtil::Calendar(serverNow - std::chrono::hours(24)).dayOfYear;
    // On 1 January a last payout on day 365, or 366 after a leap year, was yesterday and the
    // streak goes on. Any other later day restarts it, for example last 360 and today 3.
    if (today == 1 && last == yesterday) return missedDays();
    return restart();
}

void PlayerInfo::CheckIfWeShouldRemoveProgressForDailyQuestInRow() {
    bool istoday = false;
    // A streak of 0 without a payout today means it was restarted or never begun, so the quest's
    // progress goes back to 0 as well.
    if (GetDailyLandingDaysInRow(istoday) == 0 && !istoday &&
        ProfileServices::removeProgressForThis)
        ProfileServices::removeProgressForThis(MissionType::DailyQuestInRow, 0);
}

const DailyLandingAward* PlayerInfo::GetDailyLandingType() {
    // Null without a log means today's award was already paid; null with a log means there is no
    // award for this streak. GetDailyLandingDaysInRow clears the flag on a new day, so it has to
    // run before this.
    if (_dailyLandingPayedOut) return nullptr;
    const DailyLandingAward* award = ProfileServices::dailyLandingAward
                                         ? ProfileServices::dailyLandingAward(_dailyLandingInRow)
                                         : nullptr;
    if (award == nullptr)
        LogError("GetDailyLandingType: the sign-in streak " + std::to_string(_dailyLandingInRow) +
                 " lies beyond the award table");
    return award;
}

// ---- runs and other counters ----

void PlayerInfo::RunCompleted() {
    _dirty = true;
    ++_numberOfRunsSinceLastGuideline;
    ++_numberOfRuns;
    if (!hasShowDailyLandingPopup) {
        bool istoday = false;
        // Called for its side effect: it brings _dailyLandingPayedOut up to date for today before
        // the flag is read. The returned length is not needed.
        GetDailyLandingDaysInRow(istoday);
        if (_dailyLandingPayedOut) {
            hasShowDailyLandingPopup = true;
            shouldShowDailyLandingPopup = false;
        } else {
            shouldShowDailyLandingPopup = true;
        }
    }
    // The hints are considered on every fifth run only.
    if (_numberOfRunsSinceLastGuideline >= 5) {
        _numberOfRunsSinceLastGuideline = 0;
        if (!_hasShownMission1Popup) {
            // Reaching set 5 or higher settles this hint without showing it.
            if (rawMultiplier() > 4) {
                _hasShownMission1Popup = true;
                _shouldShowMission1Popup = false;
            } else {
                _shouldShowMission1Popup = true;
                // One hint at a time: while the mission hint is wanted, the player menu hint is
                // not considered.
                return;
            }
        }
        if (!_hasShownPlayerMenuPopup) {
            if (HasThemeUnlockedForCharactersNum() > 1) {
                _hasShownPlayerMenuPopup = true;
                _shouldShownPlayerMenuPopup = false;
            } else {
                _shouldShownPlayerMenuPopup = true;
            }
        }
        _dirty = true;
    }
}

int PlayerInfo::IncrementUnreportedGames() {
    // The timestamp marks the first game of a batch, in local time; further games leave it alone
    // until ClearUnreportedGames sets the count to 0.
    if (_unreportedGames == 0) _unreportedGamesTimestamp = DateUtil::ToTicks(DateUtil::LocalNow());
    ++_unreportedGames;
    _dirty = true;
    return _unreportedGames;
}

void PlayerInfo::ClearUnreportedGames() {
    _unreportedGames = 0;
    _dirty = true;
}

// Either source is enough: the profile's own flag or a tutorial step above 0 in LocalDB.
bool PlayerInfo::tutorialCompleted() const {
    return _tutorialCompleted || LocalDB::GetTutorialStep() > 0;
}

void PlayerInfo::pendingTopRun(TopRunListAdapter value) {
    _pendingTopRun = std::move(value);
    _dirty = true;
}

void PlayerInfo::pendingRewards(std::vector<CelebrationReward> value) {
    _pendingRewards = std::move(value);
    _dirty = true;
}

void PlayerInfo::TopRunDataHasChanged() {
    // Marks the profile first, since SaveIfDirty acts on that flag.
    _dirty = true;
    SaveIfDirty();
}

// ---- pending rewards and purchases ----

void PlayerInfo::AddPendingReward(const CelebrationReward& reward) {
    // Remembered even when the reward is then dropped as a duplicate by its Uid.
    _lastAddedReward = reward;
    auto sameUid = [&](const CelebrationReward& r) { return r.Uid == reward.Uid; };
    if (std::any_of(_pendingRewards.begin(), _pendingRewards.end(), sameUid)) return;
    auto highScore = std::find_if(_pendingRewards.begin(), _pendingRewards.end(), [](auto& r) {
        return r.CelebrationRewardOrigin == CelebrationRewardOrigin::NewHighScore;
    });
    // Without a waiting high score, either kind of reward goes to the end.
    if (highScore == _pendingRewards.end()) {
        _pendingRewards.push_back(reward);
    } else if (reward.CelebrationRewardOrigin == CelebrationRewardOrigin::NewHighScore) {
        *highScore = reward;
    } else {
        // The high-score reward stays after the others.
        _pendingRewards.insert(highScore, reward);
    }
    _dirty = true;
}

void PlayerInfo::RemovePendingReward(const CelebrationReward& reward) {
    // The same id first; a reward without an id (or not found by it) matches by content.
    auto it = _pendingRewards.end();
    if (reward.Uid > 0)
        it = std::find_if(_pendingRewards.begin(), _pendingRewards.end(),
                          [&](const CelebrationReward& r) { return r.Uid == reward.Uid; });
    if (it == _pendingRewards.end()) {
        // Only the first match is removed, so of two rewards with equal content one stays.
        it = std::find_if(
            _pendingRewards.begin(), _pendingRewards.end(), [&](const CelebrationReward& r) {
                return r.CelebrationRewardOrigin == reward.CelebrationRewardOrigin &&
                       r.rewardType == reward.rewardType && r.amount == reward.amount &&
                       r.characterType == reward.characterType &&
                       r.characterThemeIndex == reward.characterThemeIndex &&
                       r.powerupType == reward.powerupType;
            });
    }
    if (it == _pendingRewards.end()) return;
    _pendingRewards.erase(it);
    _dirty = true;
}

// The order id is the key. A known order returns false, keeps its first item id and leaves the
// profile clean, so the caller can tell a repeated purchase from a new one.
bool PlayerInfo::AddTransactionToHistory(std::string_view orderId, std::string_view itemId) {
    if (_historyOfInapp.contains(std::string(orderId))) return false;
    _historyOfInapp.emplace(orderId, itemId);
    _dirty = true;
    return true;
}

// ---- dates and time-limited offers ----

void PlayerInfo::ResetShowSubscribePopupDate(double minutes) {
    SetDate(_lastShowSubscribePopupDate, PlusSeconds(DateUtil::UtcNow(), minutes * 60));
}

void PlayerInfo::ResetFirstOpenBoxDate(double hours) {
    SetDate(_lastFirstOpenBoxDate, PlusSeconds(DateUtil::UtcNow(), hours * 3600));
}

// Stores the end of the wait, not its start: 3 hours given at 10:00 UTC stores 13:00. The one date
// serves all slots, which is why only one box may count down at a time.
void PlayerInfo::ResetLastOpenCardDate(double hours) {
    SetDate(_lastOpenCardDate, PlusSeconds(DateUtil::UtcNow(), hours * 3600));
}

// Counts on from the stored end and not from now: after an end at 10:00, 3 hours give 13:00 even
// when this runs at 15:00.
void PlayerInfo::ResetLastOpenCardDate_C(double hours) {
    SetDate(_lastOpenCardDate, PlusSeconds(_lastOpenCardDate, hours * 3600));
}

bool PlayerInfo::IsinCDSpace() const {
    const Date now = DateUtil::UtcNow();
    if (DateUtil::Calendar(now).day != DateUtil::Calendar(_lastEnterSpaceDate).day) return false;
    const int64_t elapsed =
        std::chrono::duration_cast<std::chrono::seconds>(now - _lastEnterSpaceDate).count();
    // The hours part of the elapsed time (0..23, truncated toward zero), not the total hours.
    const int64_t hoursPart = (elapsed / 3600) % 24;
    const int interval =
        ProfileServices::intervalHoursStartSpace ? ProfileServices::intervalHoursStartSpace() : 0;
    return hoursPart < interval;
}

bool PlayerInfo::CheckIfLotteryCanWatchFreeView() {
    const Date now = DateUtil::UtcNow();
    // The first call on a later UTC day refills the count to 2 and answers true at once.
    if (CompareDays(now, _lotteryLastDateTime) > 0) {
        _lotteryLastDateTime = now;
        _lotteryRemainCount = 2;
        return true;
    }
    return _lotteryRemainCount > 0;
}

// The current server time, built from the server time taken at app start plus the running time
// since, without reading the device's date. With a start value of 1000000, an offset of 14400, 300
// seconds of running time and StartGetServiceTime at 20, the result is 985880.
PlayerInfo::Date PlayerInfo::AppStartToNowServiceTime() {
    // Integer seconds throughout: single precision would lose whole minutes at today's values.
    const int64_t sinceStart = static_cast<int64_t>(engine::Time::realtimeSinceStartup());
    const int64_t seconds = (LocalDB::appStartServerTime - LocalDB::ServerTimeToAmericaTime) +
                            sinceStart - GlobalInit::StartGetServiceTime;
    return Date(std::chrono::seconds(seconds));
}

// ---- logging ----

void PlayerInfo::LogError(std::string_view message, const engine::Object* /*context*/) {
    GlobalInit::LogError(message);
}

void PlayerInfo::LogWarning(std::string_view message, const engine::Object* /*context*/) {
    GlobalInit::LogWarning(message);
}

// ---- box slots ----

namespace {

// Guards the slot methods: a bad index is logged, getters then answer with an empty slot's value
// and setters write nothing.
bool ValidSlot(int i) {
    if (i >= 0 && i < PlayerInfo::kBoxSlots) return true;
    GlobalInit::LogError("PlayerInfo: box slot " + std::to_string(i) + " does not exist");
    return false;
}

// Slot values live in the preference store under prefix and number, such as BOXSTATE2. Changing a
// prefix would lose the boxes players already have.
std::string SlotKey(std::string_view prefix, int i) {
    return std::string(prefix) + std::to_string(i);
}

}  // namespace

BoxOpenState PlayerInfo::GetBoxState(int i) const {
    if (!ValidSlot(i)) return BoxOpenState::NO_Card;
    // The clamp keeps a damaged stored number inside the enum: 9 reads as 4 and -1 as 0.
    return static_cast<BoxOpenState>(
        std::clamp(PlayerPrefsSelfSelf::GetInt(SlotKey("BOXSTATE", i), 0), 0, 4));
}

void PlayerInfo::SetBoxState(int i, BoxOpenState state) {
    if (ValidSlot(i)) PlayerPrefsSelfSelf::SetInt(SlotKey("BOXSTATE", i), engine::EnumInt(state));
}

int PlayerInfo::GetBoxType(int i) const {
    if (!ValidSlot(i)) return 0;
    return std::clamp(PlayerPrefsSelfSelf::GetInt(SlotKey("BOXSTATETYPE", i), 0), 0, 1);
}

void PlayerInfo::SetBoxType(int i, int type) {
    if (ValidSlot(i)) PlayerPrefsSelfSelf::SetInt(SlotKey("BOXSTATETYPE", i), type);
}

// Fills the lowest free slot and leaves its box locked. With every slot taken the box is dropped
// without a log, so callers can ask IsBoxFull() first.
void PlayerInfo::AddBox(int type) {
    for (int i = 0; i < kBoxSlots; ++i) {
        if (GetBoxState(i) == BoxOpenState::NO_Card) {
            SetBoxType(i, type);
            SetBoxState(i, BoxOpenState::Has_Card_Unlock);
            // One of the first four boxes ever placed counts down briefly; the slot's flag of
            // an earlier box does not carry over to a later one.
            PlayerPrefsSelfSelf::SetInt(SlotKey("GetFirstBoxTimes", i),
                                        GetFirstBoxTimes() < 4 ? 1 : 0);
            // Must follow the flag above, which reads the count before this box is added: a count
            // of 3 still flags the box and then becomes 4, so the next box gets 0.
            SetFirstBoxTimes();
            return;
        }
    }
}

int PlayerInfo::GetFirstBoxTimes() const {
    return PlayerPrefsSelfSelf::GetInt("GetFirstBoxTimes", 0);
}

void PlayerInfo::SetFirstBoxTimes() {
    // Stops at 4, because AddBox only needs to know whether the count is still below that.
    PlayerPrefsSelfSelf::SetInt("GetFirstBoxTimes", std::min(GetFirstBoxTimes() + 1, 4));
}

// Uses the same prefix as the overall count but with a slot number after it, so the two are
// separate entries.
int PlayerInfo::GetFirstBoxState(int i) const {
    return PlayerPrefsSelfSelf::GetInt(SlotKey("GetFirstBoxTimes", i), 0);
}

void PlayerInfo::SetFirstBoxState(int i) {
    PlayerPrefsSelfSelf::SetInt(SlotKey("GetFirstBoxTimes", i), 1);
}

int PlayerInfo::GameoverBoxType() const {
    return PlayerPrefsSelfSelf::GetInt("GameoverBoxType", 0);
}

void PlayerInfo::GameoverBoxType(int type) {
    PlayerPrefsSelfSelf::SetInt("GameoverBoxType", type);
}

bool PlayerInfo::AnyBox(BoxOpenState state) const {
    for (int i = 0; i < kBoxSlots; ++i)
        if (GetBoxState(i) == state) return true;
    return false;
}

bool PlayerInfo::IsBoxFull() const {
    return !AnyBox(BoxOpenState::NO_Card);
}

bool PlayerInfo::IsBoxEmpty() const {
    for (int i = 0; i < kBoxSlots; ++i)
        if (GetBoxState(i) != BoxOpenState::NO_Card) return false;
    return true;
}

bool PlayerInfo::IsBoxInCD() const {
    return AnyBox(BoxOpenState::Has_Card_CD);
}

bool PlayerInfo::HasBoxAuto() const {
    return AnyBox(BoxOpenState::Has_Card_Auto);
}

bool PlayerInfo::HasLockBox() const {
    return AnyBox(BoxOpenState::Has_Card_Unlock);
}

// Takes queued boxes back to locked; a box already counting down is not touched.
void PlayerInfo::ClearAutoBox() {
    for (int i = 0; i < kBoxSlots; ++i)
        if (GetBoxState(i) == BoxOpenState::Has_Card_Auto)
            SetBoxState(i, BoxOpenState::Has_Card_Unlock);
}

// Together with HasBoxOpen this splits the counting state by the clock: before the stored end the
// box still waits, and from that moment on it counts as open, even though its saved state has not
// been changed yet.
bool PlayerInfo::HasBoxIsCD() const {
    return IsBoxInCD() && _lastOpenCardDate > AppStartToNowServiceTime();
}

bool PlayerInfo::HasBoxOpen() const {
    if (AnyBox(BoxOpenState::Has_Card_Open)) return true;
    return IsBoxInCD() && _lastOpenCardDate <= AppStartToNowServiceTime();
}

// Hours by box type: 8 for type 1 and 3 for the others. One of the first boxes takes 0.067 hours,
// about 241 seconds, or 0.025 hours, which is 90 seconds.
double PlayerInfo::BoxCooldownHours(bool firstBox, int kind) {
    if (firstBox) return kind == 1 ? static_cast<double>(0.067f) : static_cast<double>(0.025f);
    return kind == 1 ? 8.0 : 3.0;
}

// Opens the box whose wait has ended, hands the countdown to the first queued box, and starts a
// queued box when none is counting.
void PlayerInfo::CheckVipOpenBoxAuto() {
    const auto firstQueued = [this] {
        for (int i = 0; i < kBoxSlots; ++i)
            if (GetBoxState(i) == BoxOpenState::Has_Card_Auto) return i;
        return -1;
    };
    const auto hoursOf = [this](int slot) {
        return BoxCooldownHours(GetFirstBoxState(slot) == 1, GetBoxType(slot));
    };
    const auto redraw = [] {
        // Redraws only while the card screen is on top; elsewhere the new states are just stored.
        if (ProfileServices::topScreenName && ProfileServices::topScreenName() == "CardOpenScreen" &&
            ProfileServices::cardOpenInitAllCardItem)
            ProfileServices::cardOpenInitAllCardItem();
    };
    const Date now = DateUtil::UtcNow();
    for (int i = 0; i < kBoxSlots; ++i) {
        if (GetBoxState(i) != BoxOpenState::Has_Card_CD) continue;
        if (_lastOpenCardDate > now) return;  // one box counts at a time: nothing else moves
        SetBoxState(i, BoxOpenState::Has_Card_Open);
        redraw();
        // The queued box takes over from where the finished one ended, not from now, so a
        // subscriber away from the menu loses no time.
        if (const int q = firstQueued(); q >= 0) {
            SetBoxState(q, BoxOpenState::Has_Card_CD);
            ResetLastOpenCardDate_C(hoursOf(q));
        }
    }
    if (!HasLockBox() && !HasBoxAuto()) return;
    // A box that took over in the loop may still be marked as counting; starting another would
    // overwrite the end time they share.
    if (IsBoxInCD()) return;
    if (const int q = firstQueued(); q >= 0) {
        SetBoxState(q, BoxOpenState::Has_Card_CD);
        // Nothing was counting, so there is no earlier end to continue from and the wait starts
        // now.
        ResetLastOpenCardDate(hoursOf(q));
        redraw();
    }
}

// Starts the first queued box with a wait given by the caller instead of the box's own. It does
// not look for a box already counting, whose end time would be overwritten, so callers make sure
// there is none.
void PlayerInfo::CheckAutoBoxOpenOrCD(double openCardSeconds) {
    for (int i = 0; i < kBoxSlots; ++i) {
        if (GetBoxState(i) == BoxOpenState::Has_Card_Auto) {
            SetBoxState(i, BoxOpenState::Has_Card_CD);
            // The date method takes hours: 90 seconds become 0.025.
            ResetLastOpenCardDate(openCardSeconds / 3600.0);
            return;
        }
    }
}

// Goods are spread over the profile and the preference store, where the box slots are, so both are
// saved. The second save is tried even if the first failed, and the result is true only when both
// went through.
bool PlayerInfo::SaveCreditedGoods() {
    PlayerInfo& p = Instance();
    p.SaveIfDirty();  // a failure is logged and keeps the profile dirty
    const bool store = Self::PlayerPrefsSelfSelf::Save();
    if (!store) GlobalInit::LogError("PlayerInfo: the preference store could not be saved");
    // SaveIfDirty's outcome is read from the flag: a profile still dirty was not written.
    return !p.dirty() && store;
}
