// The player's profile: balances, scores, outfits, helmets, consumables, task and achievement
// progress, sign-in streak, popup flags, counters, dates, pending rewards and top runs. One
// object for the whole process, created on first use and loaded from the save file "/localdata"
// in the persistent data folder; written back by SaveIfDirty when it or its statistics changed.
//
// The save file: Int32 digest length, SHA-1 of (salt, payload), Int32 payload length, payload.
// The payload is Int32 version 1, the record dictionary (Key member name -> value text) and the
// upgrade dictionary (PropType member name -> Int32 amount). The salt is the setting
// "saveFileSalt". A file that does not verify or read is kept as "/localdata.damaged" before a
// new profile replaces it in memory. Everything runs on the main thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Enum.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "profile/CelebrationReward.h"
#include "profile/FileUtil.h"
#include "profile/Helmets.h"
#include "profile/SharedEnums.h"
#include "profile/Statistics.h"
#include "profile/TopRunData.h"

// Records of the definition tables that some look-ups hand out (declared in definitions/).
struct DailyLandingAward;
struct CharacterTraitSkillUpgradeInfo;

class PlayerInfo {
public:
    // The save records by name (only the member name reaches the file).
#define PLAYER_INFO_KEY_MEMBERS(X)         \
    X(AmountOfCoins, 0)                    \
    X(HighestScore, 1)                     \
    X(DailyLandingPayedOut, 6)             \
    X(CurrentCharacter, 7)                 \
    X(CurrentMissionSet, 8)                \
    X(CurrentMissionSetProgress, 9)        \
    X(CollectedCharacterTokens, 10)        \
    X(AmountOfMysteryBoxesOpened, 11)      \
    X(TutorialCompleted, 12)               \
    X(NewPendingTopRunList, 13)            \
    X(UnlockedTrophies, 14)                \
    X(DoubleCoins, 15)                     \
    X(DailyLandingInRow, 17)               \
    X(MissionCompletedSum, 18)             \
    X(NumberOfRunsSinceLastGuideline, 19)  \
    X(HasShownHoverboardPopup, 20)         \
    X(WeeklyHighestScore, 21)              \
    X(HasShownPlayerMenuPopup, 22)         \
    X(ShouldShownPlayerMenuPopup, 23)      \
    X(ShouldShowHoverboardPopup, 24)       \
    X(HasShownMission1Popup, 25)           \
    X(ShouldShowMission1Popup, 26)         \
    X(ShouldShowMission2Popup, 27)         \
    X(DailyLandingLastPayoutDayOfYear, 29) \
    X(AmountOfSuperMysteryBoxesOpened, 30) \
    X(HasHoverboardsBeenSeen, 31)          \
    X(UnlockedHoverboardTypes, 32)         \
    X(UnreportedGames, 34)                 \
    X(UnreportedGamesTimestamp, 35)        \
    X(HistoryOfInapp, 36)                  \
    X(HasCharacterBeenSeen, 37)            \
    X(AmountOfKeys, 39)                    \
    X(HasFirstMBKey, 40)                   \
    X(HasFirstSMBKey, 41)                  \
    X(HasShownKeysPopup, 42)               \
    X(CharacterThemesUnlocked, 43)         \
    X(CharacterLastSelectedThemes, 44)     \
    X(CharacterThemesSeen, 45)             \
    X(PendingRewards, 46)                  \
    X(RemoteNotificationsEnabled, 47)      \
    X(NumberOfRuns, 48)                    \
    X(Stats, 49)                           \
    X(FirstInstallDate, 51)                \
    X(LastShowWatchVideoPopupDate, 52)     \
    X(AmountOfMiniMysteryBoxesOpened, 53)  \
    X(LotteryRemainCount, 54)              \
    X(LotteryLastDateTime, 55)             \
    X(LastShowHelmetPopupDate, 56)         \
    X(LastShowFreeUpgradeDate, 57)         \
    X(FreeUpgradeCount, 58)                \
    X(MenuSliderShow, 59)                  \
    X(TopRunData, 60)                      \
    X(AchievementProgress, 61)             \
    X(AchievementRewardPayedOut, 62)       \
    X(LastEnterSpaceDate, 63)              \
    X(ShowNeedIngredientVideoTime, 64)     \
    X(LastOpenCardDate, 65)                \
    X(LastFirstOpenBoxDate, 66)            \
    X(LastShowSubscribePopupDate, 67)      \
    X(BattlePassMeter, 68)
    ENGINE_NESTED_ENUM(Key, PLAYER_INFO_KEY_MEMBERS)

    using Date = engine::SystemTimePoint;
    // Records in the order Save enters them.
    using RecordList = std::vector<std::pair<Key, std::string>>;
    // Records as loaded, by key.
    using RecordMap = std::map<Key, std::string>;

    // How the profile came to be.
    enum class LoadOutcome {
        Loaded,         // read from the save file
        NewNoFile,      // no save file: a first start
        NewDamaged,     // the file was damaged or did not verify; kept as "<file>.damaged"
        NewNoDataPath,  // no persistent data folder set; nothing read or written
        // The save file was missing or damaged (then kept as "<file>.damaged"), and the copy of
        // the last good save, "<file>.bak", was read instead.
        LoadedBackup,
    };

    static constexpr std::string_view DATA_FILE_NAME = "/localdata";
    static constexpr std::string_view DAMAGED_FILE_SUFFIX = ".damaged";
    // After each save the file, read back and verified, is copied under this suffix: the last
    // good save, read when the file itself is missing or damaged.
    static constexpr std::string_view BACKUP_FILE_SUFFIX = ".bak";
    // The setting holding the digest salt (53 letters and digits; it must never change).
    static constexpr std::string_view SALT_SETTING = "saveFileSalt";
    // The balance sounds: the members sfx_ui_coins / sfx_ui_gems of XGlobal::GameSound.
    static constexpr const char* SOUND_COINS = "sfx_ui_coins";
    static constexpr const char* SOUND_GEMS = "sfx_ui_gems";

    // The one profile: constructed (and loaded) on first use, then published.
    static PlayerInfo& Instance();
    static bool HasInstance();
    // Drops the profile so the next Instance() loads anew (tests).
    static void ReleaseInstanceForTests();

    // Gives every field its initial value, then loads from the save file.
    PlayerInfo();
    PlayerInfo(const PlayerInfo&) = delete;
    PlayerInfo& operator=(const PlayerInfo&) = delete;

    // ---- events ----
    engine::Event<> onCoinsChanged;
    engine::Event<> onKeysChanged;
    engine::Event<> onScoreMultiplierChanged;
    engine::Event<CharacterType> OnCharacterOutfitUnlocked;
    engine::Event<> OnSymbolCollected;
    engine::Event<Helmets::HelmType> OnHelmUnlocked;
    engine::Event<> onPowerupAmountChanged;

    // ---- balances ----
    int amountOfCoins() const {
        return _amountOfCoins;
    }
    // Negative becomes 0; a spend or an earn is reported (and an earn plays the coin sound)
    // unless the balance was still unset; marks dirty and raises onCoinsChanged.
    void amountOfCoins(int value);
    int amountOfKeys() const {
        return _amountOfKeys;
    }
    void amountOfKeys(int value);
    void AddSaveGemToUnlock() {
        amountOfKeys(amountOfKeys() + 1);
    }
    std::string curSpend_itemName;  // reported with spend events

    // ---- scores and multiplier ----
    int highestScore() const {
        return _highestScore;
    }
    void highestScore(int value);  // raises the best score only
    void BragCompleted() {
        highestScore(_highestScore);
    }
    void SetHighestScore(int value);
    // The weekly best of the local store (0 at the start of each board week).
    int WeekhighestScore();
    void WeekhighestScore(int value);
    int weeklyHighestScore() const {
        return _weeklyHighestScore;
    }  // the profile's own copy
    void ResetWeeklyHighestScore(int value);
    void SetWeeklyHighestScore() {
        _weeklyHighestScoreTmp = 0;
    }
    int rawMultiplier() const;
    bool IsNewUser() const {
        return rawMultiplier() < 2;
    }
    int scoreMultiplier() const;
    bool doubleScore() const {
        return _doubleScore;
    }
    void doubleScore(bool value);
    void TriggerOnScoreMultiplierChanged() {
        onScoreMultiplierChanged.Invoke();
    }

    // ---- characters, outfits, symbols ----
    int currentCharacter() const {
        return _currentCharacter;
    }
    void currentCharacter(int value);
    int currentThemeIndex() const;
    void currentThemeIndex(int value);
    bool IsCollectionComplete(CharacterType character, int themeIdx) const;
    bool IsThemeUnlockedForCharacter(CharacterType character, int idx) const;
    bool IsThemeSeenForCharacter(CharacterType character, int idx) const;
    void UnlockTheme(CharacterType character, int idx);
    void ThemeSeen(CharacterType character, int idx);
    void LockCharacterAllTheme(CharacterType character);
    int GetIndexForLastSelectedTheme(CharacterType character) const;
    void SetLastSelectedTheme(CharacterType character, int idx);
    int HasThemeUnlockedForCharactersNum() const;
    bool HasCharacterBeenSeen(CharacterType character) const;
    void SetCharacterSeen(CharacterType character, bool seen);
    void CollectSymbol(SymbolType symbol, int amount);
    int GetCollectedSymbols(SymbolType symbol) const;
    bool isCharacterActive(CharacterType) const {
        return true;
    }
    bool IsSymbolUseful(CharacterType, int) const {
        return false;
    }
    const std::map<CharacterType, std::vector<int>>& characterThemesUnlocked() const {
        return _characterThemesUnlocked;
    }
    const std::map<CharacterType, std::vector<int>>& characterThemesSeen() const {
        return _characterThemesSeen;
    }
    const std::vector<int>& collectedCharacterTokens() const {
        return _collectedCharacterTokens;
    }
    // Look-ups in the editor-set character data (PlayerInfoLookups.cpp): outfit 0 reads the
    // character's own record, another outfit that outfit's record.
    // The first symbol the record needs; None (logged) without a record or a symbol.
    SymbolType GetSymbolByCTThemeIdx(CharacterType character, int outfit) const;
    // How many of that symbol it needs; 0 without one.
    int GetSymbolByCTThemeIdxPrice(CharacterType character, int outfit) const;
    // The symbol of the reward's outfit, always from the outfit's record (None for outfit 0).
    SymbolType GetSymbolByThemeIdx(const CelebrationReward& reward) const;
    // The attribute of the record's first trait-skill row; None without one.
    AttributeType GetCharacterAttributeTypeByCTThemeIdx(CharacterType character, int outfit) const;
    // The trait-skill row at upgradeLevel; the last row for a level at or beyond the end; null
    // without a record, without rows or for a negative level.
    const CharacterTraitSkillUpgradeInfo* GetCharacterCurTraitSkillLevelInfo(
        CharacterType character, int outfit, int upgradeLevel) const;

    // ---- helmets ----
    Helmets::HelmType currentHelmet() const {
        return _currentHelmet;
    }
    void currentHelmet(Helmets::HelmType value) {
        _currentHelmet = value;
    }
    void UnlockHelmet(Helmets::HelmType type);
    void LockHelm(Helmets::HelmType type);
    bool IsHelmUnlocked(Helmets::HelmType type) const;
    bool HasHelmetBeenSeen(Helmets::HelmType type) const;
    void MarkHelmetAsSeen(Helmets::HelmType type);
    float GetHelmCoolDown() const {
        return 5.0f;
    }
    void HasShowHelmetPopup() {}
    bool CheckCanShowHelmetPopup() const;

    // ---- consumables and power-ups ----
    // The owned amount; a type without an entry is logged and reads 0.
    int GetUpgradeAmount(PropType type) const;
    void SetUpgradeAmount(PropType type, int amount) {
        _upgradeAmounts[type] = amount;
    }
    void IncreaseUpgradeAmount(PropType type, int amount);
    void UseUpgrade(PropType type);
    const std::map<PropType, int>& upgradeAmounts() const {
        return _upgradeAmounts;
    }
    // CharacterType::None stands for the current character, a negative themeIdx for its last
    // selected outfit.
    int GetCurrentTier(PropType type, CharacterType character, int themeIdx) const;
    void IncreasePowerupTier(PropType type, CharacterType character, int themeIdx);
    float GetPowerupDuration(PropType type, CharacterType character, int themeIdx) const;
    float GetPowerupSpeed(PropType type) const;
    float GetPowerupLandSpeed(PropType type) const;
    bool hasDoubleCoins() const {
        return _hasDoubleCoins;
    }
    void hasDoubleCoins(bool value);
    bool CheckIfFreeUpgrade();
    void UseFreeUpgrade();
    int freeUpgradeCount() const {
        return _freeUpgradeCount;
    }

    // ---- tasks, achievements and sign-in ----
    // t 0..2: the current task set's tasks; t >= 3: achievement t - 3.
    int GetCurrentTaskProgress(int t) const;
    void SetCurrentTaskProgress(int t, int value);
    bool IncrementCurrentTaskProgress(int t, int target);
    void InitCurrentTaskSet(int set, int count, bool resetProgress);
    int currentTaskSet() const {
        return _currentMissionSet;
    }
    const std::optional<std::vector<int>>& currentTaskProgress() const {
        return _currentMissionSetProgress;
    }
    int taskCompletedSum();
    void taskCompletedSum(int value) {
        _missionCompletedSum = value;
    }
    bool GetCurrentAchievementAward(int i) const;
    void SetCurrentAchivementReward(int i, bool value);
    const std::vector<int>& achievementProgress() const {
        return _achievementProgress;
    }
    int GetDailyLandingDaysInRow(bool& Istoday);
    void CheckIfWeShouldRemoveProgressForDailyQuestInRow();
    void InitDailyLanding() {
        _dailyLandingPayedOut = false;
    }
    // Today's sign-in award (DailyLandingAwards.awards at the streak index), or null when
    // today's payout was taken or the streak lies beyond the table (logged).
    const DailyLandingAward* GetDailyLandingType();
    void ReceiveDailyLandingPayout() {}
    void ReceiveDailyLandingPayout_B() {}
    int dailyLandingInRow() const {
        return _dailyLandingInRow;
    }
    void dailyLandingInRow(int value) {
        SetDirty(_dailyLandingInRow, value);
    }
    int dailyLandingLastPayoutDayOfYear() const {
        return _dailyLandingLastPayoutDayOfYear;
    }
    void dailyLandingLastPayoutDayOfYear(int value) {
        SetDirty(_dailyLandingLastPayoutDayOfYear, value);
    }
    bool dailyLandingPayedOut() const {
        return _dailyLandingPayedOut;
    }
    void dailyLandingPayedOut(bool value) {
        SetDirty(_dailyLandingPayedOut, value);
    }
    bool shouldShowDailyLandingPopup = false;
    bool hasShowDailyLandingPopup = false;
    bool willShowSMBAfterDailyChallenge = false;

    // ---- runs and other counters ----
    void RunCompleted();
    int numberOfRuns() const {
        return _numberOfRuns;
    }
    void numberOfRuns(int value) {
        SetDirty(_numberOfRuns, value);
    }
    int numberOfRunsSinceLastGuideline() const {
        return _numberOfRunsSinceLastGuideline;
    }
    int IncrementUnreportedGames();
    void ClearUnreportedGames();
    int unreportedGames() const {
        return _unreportedGames;
    }
    int64_t unreportedGamesTimestamp() const {
        return _unreportedGamesTimestamp;
    }  // ticks
    bool tutorialCompleted() const;
    void tutorialCompleted(bool value) {
        SetDirty(_tutorialCompleted, value);
    }
    int amountOfChestesOpened() const {
        return _amountOfMysteryBoxesOpened;
    }
    void amountOfChestesOpened(int value) {
        SetDirty(_amountOfMysteryBoxesOpened, value);
    }
    int amountOfSuperChestesOpened() const {
        return _amountOfSuperMysteryBoxesOpened;
    }
    void amountOfSuperChestesOpened(int v) {
        SetDirty(_amountOfSuperMysteryBoxesOpened, v);
    }
    int amountOfMiniChestesOpened() const {
        return _amountOfMiniMysteryBoxesOpened;
    }
    void amountOfMiniChestesOpened(int v) {
        SetDirty(_amountOfMiniMysteryBoxesOpened, v);
    }
    int BattlePassMeter() const {
        return _battlePassMeter;
    }
    void BattlePassMeter(int value) {
        _battlePassMeter = value;
        _dirty = true;
    }
    bool menuSliderShow() const {
        return _menuSliderShow;
    }
    void menuSliderShow(bool value) {
        SetDirty(_menuSliderShow, value);
    }
    bool remoteNotificationsEnabled() const {
        return _remoteNotificationsEnabled;
    }
    void remoteNotificationsEnabled(bool value) {
        SetDirty(_remoteNotificationsEnabled, value);
    }
    int lotteryRemainCount() const {
        return _lotteryRemainCount;
    }

    // Popup flags: get, and set with dirty when changed. Named by their save records; the run
    // and menu code also calls the board popup's flags shouldShowHelmetPopup /
    // hasShownHelmetPopup, task popup 1's shouldShowTask1Popup / hasShownTask1Popup and the
    // player-menu popup's shouldShowPlayerMenuPopup.
    bool hasFirstMBKey() const {
        return _hasFirstMBKey;
    }
    void hasFirstMBKey(bool v) {
        SetDirty(_hasFirstMBKey, v);
    }
    bool hasFirstSMBKey() const {
        return _hasFirstSMBKey;
    }
    void hasFirstSMBKey(bool v) {
        SetDirty(_hasFirstSMBKey, v);
    }
    bool hasShownHoverboardPopup() const {
        return _hasShownHoverboardPopup;
    }
    void hasShownHoverboardPopup(bool v) {
        SetDirty(_hasShownHoverboardPopup, v);
    }
    bool shouldShowHoverboardPopup() const {
        return _shouldShowHoverboardPopup;
    }
    void shouldShowHoverboardPopup(bool v) {
        SetDirty(_shouldShowHoverboardPopup, v);
    }
    bool hasShownMission1Popup() const {
        return _hasShownMission1Popup;
    }
    void hasShownMission1Popup(bool v) {
        SetDirty(_hasShownMission1Popup, v);
    }
    bool shouldShowMission1Popup() const {
        return _shouldShowMission1Popup;
    }
    void shouldShowMission1Popup(bool v) {
        SetDirty(_shouldShowMission1Popup, v);
    }
    bool shouldShownPlayerMenuPopup() const {
        return _shouldShownPlayerMenuPopup;
    }
    void shouldShownPlayerMenuPopup(bool v) {
        SetDirty(_shouldShownPlayerMenuPopup, v);
    }
    bool hasShownPlayerMenuPopup() const {
        return _hasShownPlayerMenuPopup;
    }
    void hasShownPlayerMenuPopup(bool v) {
        SetDirty(_hasShownPlayerMenuPopup, v);
    }
    bool shouldShowMission2Popup() const {
        return _shouldShowMission2Popup;
    }
    void shouldShowMission2Popup(bool v) {
        SetDirty(_shouldShowMission2Popup, v);
    }
    bool hasShownKeysPopup() const {
        return _hasShownKeysPopup;
    }
    void hasShownKeysPopup(bool v) {
        SetDirty(_hasShownKeysPopup, v);
    }

    Statistics& stats() {
        return _stats;
    }
    ::TopRunData& TopRunData() {
        return _topRunData;
    }
    const TopRunListAdapter& pendingTopRun() const {
        return _pendingTopRun;
    }
    void pendingTopRun(TopRunListAdapter value);
    const std::vector<CelebrationReward>& pendingRewards() const {
        return _pendingRewards;
    }
    void pendingRewards(std::vector<CelebrationReward> value);
    const std::optional<CelebrationReward>& lastAddedReward() const {
        return _lastAddedReward;
    }
    void TopRunDataHasChanged();

    // ---- pending rewards and purchases ----
    void AddPendingReward(const CelebrationReward& reward);
    void RemovePendingReward(const CelebrationReward& reward);
    bool AddTransactionToHistory(std::string_view orderId, std::string_view itemId);
    const std::map<std::string, std::string>& historyOfInapp() const {
        return _historyOfInapp;
    }

    // ---- dates and time-limited offers (UTC) ----
    Date LastEnterSpaceDate() const {
        return _lastEnterSpaceDate;
    }
    void LastEnterSpaceDate(Date d) {
        SetDate(_lastEnterSpaceDate, d);
    }
    Date ShowNeedIngredientTime() const {
        return _showNeedIngredientVideoTime;
    }
    void ShowNeedIngredientTime(Date d) {
        SetDate(_showNeedIngredientVideoTime, d);
    }
    Date LastOpenCardDate() const {
        return _lastOpenCardDate;
    }
    void LastOpenCardDate(Date d) {
        SetDate(_lastOpenCardDate, d);
    }
    Date LastFirstOpenBoxDate() const {
        return _lastFirstOpenBoxDate;
    }
    void LastFirstOpenBoxDate(Date d) {
        SetDate(_lastFirstOpenBoxDate, d);
    }
    Date LastShowSubscribePopupDate() const {
        return _lastShowSubscribePopupDate;
    }
    void LastShowSubscribePopupDate(Date d) {
        SetDate(_lastShowSubscribePopupDate, d);
    }
    Date firstInstallDate() const {
        return _firstInstallDate;
    }
    void firstInstallDate(Date d) {
        SetDate(_firstInstallDate, d);
    }
    Date lastShowWatchVideoPopupDate() const {
        return _lastShowWatchVideoPopupDate;
    }
    void lastShowWatchVideoPopupDate(Date d) {
        SetDate(_lastShowWatchVideoPopupDate, d);
    }
    Date lastShowHelmetPopupDate() const {
        return _lastShowHelmetPopupDate;
    }
    Date lotteryLastDateTime() const {
        return _lotteryLastDateTime;
    }
    Date lastShowFreeUpgradeDate() const {
        return _lastShowFreeUpgradeDate;
    }
    void ResetShowSubscribePopupDate(double minutes);
    void ResetFirstOpenBoxDate(double hours);
    void ResetLastOpenCardDate(double hours);
    void ResetLastOpenCardDate_C(double hours);
    bool IsinCDSpace() const;
    bool CheckIfLotteryCanWatchFreeView();
    void UseLotteryWatchView() {
        --_lotteryRemainCount;
    }
    // The server clock: 1970-01-01 plus the first server time of this process (less the
    // board's 7-hour shift) plus the real time since it arrived, in whole-second integers.
    static Date AppStartToNowServiceTime();

    // ---- logging (the context is ignored) ----
    static void LogError(std::string_view message, const engine::Object* context = nullptr);
    static void LogWarning(std::string_view message, const engine::Object* context = nullptr);

    // ---- save and load ----
    // Writes the whole profile; true on success (the dirty flag is cleared then). A failure is
    // logged, leaves the previous file whole and keeps the profile dirty.
    bool Save();
    bool SaveIfDirty();
    // Goods credited to the player are written at once, the profile and the preference store
    // (where bags, ingredients and keys are kept), rather than at the next menu save: an app
    // ended by the system in between keeps them. False when either write failed (logged).
    static bool SaveCreditedGoods();
    // Fills the profile from the save file or, when there is none or it is damaged, InitNew.
    // Reads only: never saves, never asks for the instance.
    void Load();
    void InitNew();
    bool dirty() const {
        return _dirty;
    }
    LoadOutcome loadOutcome() const {
        return _loadOutcome;
    }
    // The payload bytes of the profile as Save writes them.
    std::vector<uint8_t> BuildPayload() const;
    // The save file's path; empty while no persistent data folder is set.
    static std::filesystem::path GetSavePath();
    // The copy of the last good save ("<save file>.bak"); empty likewise.
    static std::filesystem::path GetBackupPath();
    static void TryGetLoadPaths(std::filesystem::path& path, std::filesystem::path& externalPath);
    // The digest salt from the settings; empty (logged) when the setting is missing.
    static std::string DATA_FILE_SECRET();

    // Record operations on the record list (Save) and map (Load).
    static void SaveInt(RecordList& r, Key key, int value);
    static void SaveLong(RecordList& r, Key key, int64_t value);
    static void SaveBool(RecordList& r, Key key, bool value);
    static void SaveDateTime(RecordList& r, Key key, Date value);
    static void SaveString(RecordList& r, Key key, std::string value);
    static void SaveIntArray(RecordList& r, Key key, const std::vector<int>& value);
    static void SaveBoolArray(RecordList& r, Key key, const std::vector<bool>& value);
    static int LoadInt(const RecordMap& r, Key key, int def);
    static int64_t LoadLong(const RecordMap& r, Key key, int64_t def);
    static bool LoadBool(const RecordMap& r, Key key, bool def);
    // An unreadable date gives `def` with a log line.
    static Date LoadDateTime(const RecordMap& r, Key key, Date def);
    static std::string LoadString(const RecordMap& r, Key key, std::string_view def);
    // Missing or empty gives `def`; a bad element gives nullopt (the load fails).
    static std::optional<std::vector<int>> LoadIntArray(const RecordMap& r, Key key,
                                                        std::optional<std::vector<int>> def);
    static std::optional<std::vector<bool>> LoadBoolArray(const RecordMap& r, Key key,
                                                          std::vector<bool> def);
    static std::string GetStringFromRewards(const std::vector<CelebrationReward>& rewards);
    // A reward whose text does not read is dropped with a log line; the others are kept.
    static std::vector<CelebrationReward> GetRewardsFromString(std::string_view text);

    // ---- box slots (preference store, four slots 0..3) ----
    static constexpr int kBoxSlots = 4;
    BoxOpenState GetBoxState(int i) const;
    void SetBoxState(int i, BoxOpenState state);
    int GetBoxType(int i) const;
    void SetBoxType(int i, int type);
    void AddBox(int type);
    int GetFirstBoxTimes() const;
    void SetFirstBoxTimes();
    int GetFirstBoxState(int i) const;
    void SetFirstBoxState(int i);
    int GameoverBoxType() const;
    void GameoverBoxType(int type);
    bool IsBoxFull() const;
    bool IsBoxEmpty() const;
    bool IsBoxInCD() const;
    bool HasBoxAuto() const;
    bool HasLockBox() const;
    void ClearAutoBox();
    bool HasBoxIsCD() const;
    bool HasBoxOpen() const;
    // The subscribers' box step (each menu frame): a counting box whose end has passed (device
    // UTC clock) becomes ready and the queued box starts from that old end; with no box counting
    // the queued box starts now. A box still counting ends the step.
    void CheckVipOpenBoxAuto();
    void CheckAutoBoxOpenOrCD(double openCardSeconds);
    // Countdown of a started box in hours: the first four boxes ever won count down briefly (the
    // single-precision 0.025 h and 0.067 h widened), later ones 3 h (normal) or 8 h (rare).
    static double BoxCooldownHours(bool firstBox, int kind);

private:
    template <class T>
    void SetDirty(T& field, T value) {
        if (field != value) {
            field = value;
            _dirty = true;
        }
    }
    void SetDate(Date& field, Date value) {
        field = value;
        _dirty = true;
    }
    bool AnyBox(BoxOpenState state) const;
    // Loads from the payload; false when it is damaged.
    bool ReadPayload(std::span<const uint8_t> payload);
    // Moves a damaged save file aside ("<file>.damaged", "-2", "-3"; the oldest of more is
    // dropped); false when it could not be moved. `kept` gets its new name.
    bool KeepDamagedCopy(const std::filesystem::path& file, std::string* kept = nullptr);
    // Fills a new profile from the copy of the last good save; false (the profile new) when there
    // is none or it does not verify or read (then it is kept aside as damaged too).
    bool LoadBackup(const std::string& salt);
    // Copies the save file just written to "<file>.bak" when it reads back and verifies.
    void KeepGoodCopy(const std::filesystem::path& path, const std::string& salt);
    // The payload as BuildPayload gives it, written into the kept save buffers (empty when it
    // could not be built); valid until the next save.
    std::span<const uint8_t> WritePayload() const;
    // The save file's and its copy's paths and the salt, kept while the data folder and the
    // settings stay as they were.
    const std::filesystem::path& KeptSavePath() const;
    const std::filesystem::path& KeptBackupPath() const;
    const std::string& KeptSalt() const;

    // What a save reuses from one save to the next, so that a save during a run allocates
    // nothing once the buffers have grown to the profile's size.
    struct SaveScratch {
        Zendra::Common::BinaryWriter payload;
        std::string text;
        Zendra::Common::SaveBuffers files;
        std::string folder;
        std::filesystem::path savePath;
        std::filesystem::path backupPath;
        uint64_t saltGeneration = 0;
        std::string salt;
    };
    mutable SaveScratch _saveScratch;
    static constexpr size_t kPendingRewardsRoom = 32;
    static constexpr size_t kSaveTextRoom = 8 * 1024;
    // After a failed or missing load: InitNew with the balances unset again.
    void StartNewAfterLoad();
    // The coin (or gem) setter.
    void SetBalance(int& balance, int value, bool coins);
    std::vector<int>* TaskList(int t, int& index);
    const std::vector<int>* TaskList(int t, int& index) const;

    int _amountOfCoins = -1;  // unset until loaded
    int _amountOfKeys = -1;
    int _highestScore = 0;
    int _weeklyHighestScore = 0;
    int _weeklyHighestScoreTmp = 0;
    int _currentCharacter = 0;
    Helmets::HelmType _currentHelmet = Helmets::HelmType::normal;
    std::map<CharacterType, std::vector<int>> _characterThemesUnlocked;
    std::map<CharacterType, std::vector<int>> _characterThemesSeen;
    std::map<CharacterType, int> _characterLastSelectedThemes;
    std::map<CharacterType, bool> _hasCharacterBeenSeen;
    std::map<Helmets::HelmType, bool> _unlockedHelmets;
    std::map<Helmets::HelmType, bool> _helmetsSeen;
    std::map<PropType, int> _upgradeAmounts;
    std::vector<int> _collectedCharacterTokens;
    int _currentMissionSet = -1;
    std::optional<std::vector<int>> _currentMissionSetProgress;
    int _missionCompletedSum = 0;
    std::vector<int> _achievementProgress;
    std::vector<bool> _achievementRewardPayedOut;
    int _dailyLandingInRow = 0;
    int _dailyLandingLastPayoutDayOfYear = 0;
    bool _dailyLandingPayedOut = false;
    bool _hasFirstMBKey = false;
    bool _hasFirstSMBKey = false;
    bool _hasShownHoverboardPopup = false;
    bool _shouldShowHoverboardPopup = false;
    bool _menuSliderShow = true;
    bool _hasShownMission1Popup = false;
    bool _shouldShowMission1Popup = false;
    bool _shouldShownPlayerMenuPopup = false;
    bool _hasShownPlayerMenuPopup = false;
    bool _shouldShowMission2Popup = false;
    bool _hasShownKeysPopup = false;
    int _amountOfMysteryBoxesOpened = 0;
    int _amountOfSuperMysteryBoxesOpened = 0;
    int _amountOfMiniMysteryBoxesOpened = 0;
    int _numberOfRuns = 0;
    int _numberOfRunsSinceLastGuideline = 0;
    int _unreportedGames = 0;
    int64_t _unreportedGamesTimestamp = 0;
    int _lotteryRemainCount = 2;
    Date _lotteryLastDateTime{};
    int _freeUpgradeCount = 3;
    Date _lastShowFreeUpgradeDate{};
    int _freeUpgradeInterval = 120;
    Date _firstInstallDate{};
    Date _lastShowWatchVideoPopupDate{};
    Date _lastShowHelmetPopupDate{};
    Date _lastEnterSpaceDate{};
    Date _showNeedIngredientVideoTime{};
    Date _lastOpenCardDate{};
    Date _lastFirstOpenBoxDate{};
    Date _lastShowSubscribePopupDate{};
    int _battlePassMeter = 0;
    bool _tutorialCompleted = false;
    bool _hasDoubleCoins = false;
    bool _doubleScore = false;
    bool _remoteNotificationsEnabled = true;
    std::map<std::string, std::string> _historyOfInapp;
    std::vector<CelebrationReward> _pendingRewards;
    std::optional<CelebrationReward> _lastAddedReward;
    Statistics _stats;
    ::TopRunData _topRunData;
    TopRunListAdapter _pendingTopRun;
    bool _dirty = false;
    LoadOutcome _loadOutcome = LoadOutcome::NewNoFile;
    // A damaged file that could not be copied aside yet: saving retries the copy first and
    // does not overwrite the file until it succeeds.
    std::optional<std::filesystem::path> _damagedFileToKeep;

    static std::unique_ptr<PlayerInfo> instance_;
    static PlayerInfo* loading_;  // the profile whose constructor is loading it
};
