// The local store: typed access to everything the game keeps in the preference store rather than
// in the profile save file. A static class whose members come in sections, one per family; each
// section's operations live in their own source file (LocalDB.cpp holds the first three).
//
// Conventions of every section: each write goes to the store at once (only mission progress is
// cached until Save); 64-bit times are stored as decimal text; "today" is the device's local
// calendar date; a timer value is a count of whole seconds from GetCurTimeSeconds.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "engine/Time.h"
#include "profile/SharedEnums.h"

struct Card;   // editor-set card row (definitions library)
struct Price;  // upgrade price step (definitions library)

// One mission type as the mission keys name it: its member name and the list it belongs to.
struct MissionDataPro {
    std::string name;
    MissionType missionType = MissionType::None;
    MissionContentType missonContentype = MissionContentType::None;
};

// The mission shown as "current": its type, its list and its index in that list.
struct MissionallInfo {
    MissionType mType = MissionType::None;
    MissionContentType dlgType = MissionContentType::None;
    int idx = 0;
};

class LocalDB {
public:
    LocalDB() = delete;

    // =========================================================================================
    // Settings, identity and start-up state (LocalDB.cpp)
    // =========================================================================================

    // The one-time start-up load and day check; a second call returns at once.
    static void Init();
    // Writes the cached mission progress, then flushes the store.
    static void Save();
    // Deletes every preference.
    static void Clear();
    // Puts the static fields of the settings, server-time and mission sections back to their
    // initial values, as at process start: each start of the game calls it, so a game started
    // after another in the same process (tests, benchmarks) inherits nothing of it.
    static void ResetProcessState();
    // Sets isNewDay: true on the first start of each later calendar day; a clock set back never
    // counts as a new day.
    static void CheckNewDay();
    static bool IntToBool(int value) { return value > 0; }
    static int BoolToInt(bool state) { return state ? 1 : 0; }

    // Whole seconds of the device clock since 1970-01-01: the clock of every stored timer.
    static int64_t GetCurTimeSeconds();
    // 1970-01-01 in local time plus `timeStamp` seconds.
    static engine::SystemTimePoint ConvertStringToDateTime(int64_t timeStamp);

    // Volumes 0..1; a volume of at least 0.05 switches the channel on, below it off.
    static void UpdateMusicVol(float vol);
    static void UpdateSoundVol(float vol);
    // Stores the four audio settings and passes the switches to the menu audio player.
    static void SaveAudioSet();

    // The stored language name ("nolanguage" when none), cached until it changes.
    static const std::string& GetLocalLanguage();
    static void UpdateLocalLanguage(std::string_view language);
    static void UpdatePlayerChangedName(std::string_view newName);
    static void UpdateCountryCode(std::string_view cd);
    static void UpdateUniqueCloudUid(std::string_view uid);
    static void UpdateDeviceCloudUid(std::string_view uid);  // does nothing

    static void UpdateSubscribeState(bool state);
    static void UpdateAdRemovedState(bool state);
    static void InitRemoveAD();
    static void SetRemoveAD(bool removeAd);
    static bool IsRemoveADed();
    static bool IsFreeSubscribe();
    static void SetFreeSubscribe();
    static void UpdateFbUserState(bool fbUser);
    static bool IsGetFirstFBloginReward();
    static void SetGetFirstFBloginReward();
    static void UpdateFreeAd(bool state);  // always stores 0: the free-ad flag is never set
    static void UpdateLoginReward(bool hasReward);
    static void TrackUmengFirstEvent(std::string_view eventId);
    static void UpdateNewVersionFirstStartTime();
    static int64_t GetNewVersionFirstStartTime();

    static void UpdatePlayerRated(bool rated);
    static bool GetPlayerRated();
    static int GetUserBornYear();  // -1: no year entered
    static void UpdateUserBornYear(int year);
    static bool IsAdult();
    static bool CanShowRate() { return !GetPlayerRated() && IsAdult(); }

    static bool hasInit;
    static float musicVolume;
    static float soundVolume;
    static bool musicOn;
    static bool soundOn;
    static bool isNewDay;
    static bool hasLoginReward;
    static int loginDay;
    static int vipLv;
    static bool hasFreeAd;
    static bool subscribed;
    static bool adRemoved;
    static bool isFBUser;
    static std::string countryCode;
    static std::string LanguageCode;
    static std::string uniqueCloudUid;
    static std::string playerChangedName;
    static bool locallanguagedirty;
    static std::string locallanguagevalue;

    // =========================================================================================
    // Server time, country and battle-pass requests (LocalDB.cpp)
    // =========================================================================================

    // Schedules a server-time request `delayTime` seconds of game time later, unless one is
    // already scheduled or running (single flight within a 1.4-second window).
    static void RequestTimeServer(float delayTime);
    // A server-time request now: one scheduled for later goes at once instead, one on its way
    // is waited for (its reply still comes: an answer, or none at the HTTP time-out).
    static void RequestTimeServerNow();
    // A server-time request has been sent and its reply has not come yet.
    static bool ServerTimeRequestInFlight();
    // The listener of the server-time request: an empty or non-numeric reply is a failure.
    static void OnServerTimeReply(const std::string& reply);
    static void UpdateServerTime(int64_t time);
    // The server's time now, estimated: the last server time received advanced by the device
    // clock since it came ("EvtSevTimAt" keeps the device time of its arrival across starts; a
    // device clock set back advances it by nothing). Without any server time, the device clock.
    static int64_t ServerNow();
    // A server time was ever received (this start or an earlier one).
    static bool ServerTimeKnown() { return serverTime > 0; }
    static void CheckCountryCode();
    static void RequestBattlePassData();
    static void UpdateWeekTimes(int weektimes);
    static int GetWeekTimes();
    // True once per board week: the first call that sees a new week number.
    static bool IsNewWeek();
    static void UpdateWeekHighScore(int weekhighscore);
    static int GetWeekHighScore();
    static void SetLastNormalRank(int val);
    // 1 rank up (or no last rank), -1 same rank or no usable rank, 0 rank down.
    static int IsNormalRankUp();
    static void UpdateLocalGameData(std::string_view gameData);
    static std::string GetLocalGameData();

    static int64_t serverTime;
    static int64_t appStartServerTime;
    static bool getAppStartServiceTime;
    static bool signing;
    static int retryRequestTimeTimes;
    static constexpr int MaxRetryCount = 0;
    static constexpr int64_t ServerTimeToAmericaTime = 25200;
    static std::string BattlePassData;  // empty until a non-empty reply arrived
    static std::string localGameData;

    // =========================================================================================
    // Tutorial, missions and one-time flags (LocalDB.cpp)
    // =========================================================================================

    static int GetTutorialStep();
    static void UpdateTutorialStep(int step);
    // Raised by UpdateTutorialStep for every change of the stored step: (from, to).
    static inline engine::Event<int, int> OnTutorialStepChanged;
    static void TrackTutorialStep(int step);
    static bool IsTutorialCompelete() { return GetTutorialStep() > 19; }
    static bool IsTutorialHaveShop() { return true; }

    // Rebuilds the mission-type table from the daily-task and achievement tables.
    static void SetTaskTypetoString();
    static std::string GetMissTypeName(MissionType type);
    static bool IshavethistaskNow(MissionType type, MissionContentType now);
    static int GetMissionProgress(MissionType mType, MissionContentType dlgType, int idx);
    // Changes the cached progress only; SaveMissionProgressData writes it.
    static void UpdateMissionProgress(MissionType mType, MissionContentType dlgType, int idx,
                                      int addNum);
    static void SaveMissionProgressData();
    static MissionallInfo GetCurMissionData();
    static bool IsMissionRewardGetted(MissionType mType, MissionContentType dlgType, int idx);
    static void UpdateMissionRewardGetted(MissionType mType, MissionContentType dlgType, int idx,
                                          bool state);
    static std::string GetDayTaskIdx();
    static void SetDayTaskIdx(std::string_view taskData);

    static bool IsRemindGameoverVideo();
    static void UpdateRemindGameoverVideo();
    static bool IsfirstGuideSlingRun();
    static void SetfirstGuideSlingRun();
    static bool IsFirstInBoss();
    static void SetRunTimeTotal();
    static bool IsCaninBossbyRunTimes();

    static std::map<std::string, int, std::less<>> TempMisspProgress;
    static std::map<MissionType, MissionDataPro> tempMissionName;
    static std::unique_ptr<MissionallInfo> curMissionallinfo;

    // =========================================================================================
    // Character, experience, kitchen, card and collection state (LocalDBCharacter.cpp)
    // =========================================================================================

    // Experience and level. A change of experience refreshes the score booster; the first
    // change of each process and every level-up then store the level in the own back-end
    // record, announce a dish that this level unlocks, report the level to the tasks and send
    // "level_up".
    static int GetCharacterExp();
    static void UpdateCharacterExp(int addExp);  // never below 0
    static void UpdateOlderToNewCharExp(int exp);
    static int GetLastLevelRewardClaimedLevel();
    static void UpdateLastLevelRewardClaimedLevel(int level);
    static void SetNewFoodToHomePageMenuShow(bool IsNew);
    static bool IsHaveNewFoodToHomePageMenuShow();

    // Attribute upgrade levels (0..10) per character, outfit (0 = own look) and power-up kind.
    static void UpdateCharacterPropLevel(CharacterType cType, int themeIdx, PropType pType,
                                         int level);
    // The stored level; below 1 it is raised to the attribute's minimum (and stored).
    static int GetCharacterPropLevel(CharacterType cType, int themeIdx, PropType pType);
    // The upgrade table's duration at the current level; 0 without an entry.
    static float GetCharacterPropDuration(CharacterType cType, int themeIdx, PropType pType);
    // The card upgrade count the character screen keeps per character and outfit
    // ("CharacterUpgradeNum" + character name + outfit index); 0 when never stored.
    static std::string CharacterUpgradeNumKey(CharacterType cType, int themeIdx);
    static int GetCharacterUpgradeNum(CharacterType cType, int themeIdx);
    // The price of the next upgrade; null when no upgrade is offered at this level.
    static const Price* GetUpgradePriceData(int curThemeIdx, CharacterType curCharacter,
                                            PropType propType);

    // Owned characters, symbols, card bags and ingredients. Counts never go below 0; changes of
    // symbols, bags and ingredients ask for the cloud upload.
    static bool GetCharacterUnlockedState(CharacterType cha);
    static void UpdateCharacterUnlockedState(CharacterType cha, bool unlocked);
    static int GetSymbolCount(SymbolType sType);
    static void UpdateSymbolCount(SymbolType sType, int addnum);
    static int GetCardBagCount(CardBagType bType, bool IsOne);
    static void UpdateCardBagCount(CardBagType bType, int addnum, bool IsOne);
    static int GetIngredientCount(IngredientType iType);
    static void UpdateIngredientCount(IngredientType iType, int addNum);
    static int GetOnceRunPickIngredient(IngredientType iType);
    static void UpdateOnceRunPickIngredient(IngredientType iType, int addNum);
    static void ClearOnceRunPickIngredient();

    // The two kitchen plates (the gold plate's twins end in _Glod).
    static void StartCookFood(int foodIdx);
    static void StartCookFood_Glod(int foodIdx);
    static int GetCurCookFoodIdx();
    static int GetCurCookFoodIdx_Glod();
    static void UpdateCurCookFoodIdx(int foodIdx);
    static void UpdateCurCookFoodIdx_Glod(int foodIdx);
    static int64_t GetCookFoodStartTime();
    static int64_t GetCookFoodStartTime_Glod();
    static bool GetPlateOpend();
    static bool GetPlateOpend_Glod();
    static void UpdatePlateOpened(bool state);
    static void UpdatePlateOpened_Glod(bool state);
    static void SetFood_Cook_StartTimeToOrigin();  // does nothing
    static void SetFood_Cook_StartTimeToOrigin_Glod();
    // The cooked dish was eaten: its experience (with the outfit's feeding trait) is added, then
    // the plate closes and forgets its dish.
    static void FoodEated();
    static void FoodEated_Glod();
    static void SetFinishDinnerMissionTime(std::string_view missionItem);
    // Sets the finish time 25 hours back, so the mission's wait counts as over.
    static void ResetFinishDinnerMissionTime(std::string_view missionItem);
    static int64_t GetFinishDinnerMissionTime(std::string_view missionItem);

    // Red-dot tests of the menus.
    static bool IsHasAnyFoodToCook();
    static bool IsHasFoodToCook(const Card& card);
    static bool IsHasCharacterToUnlocked(const Card& card);
    static bool IsHasAnyCharacterToUnlock();
    static bool IsHasAnySkillToUpgrade();
    static bool IsHasAnyCardToOpen();

    static int playerLastLevel;  // the highest player level seen in this process

    // =========================================================================================
    // Remote-configuration pacing and per-day counters (LocalDBPacing.cpp)
    // =========================================================================================

    // Per item (a RemoteConfigVideoAndBilling value): a day counter "<year><day of year>-<count>"
    // and an interval start (Unix seconds) under the item's member name. A counter or a time in
    // a form these do not expect reads as a fresh one; a start later than now (the clock was set
    // back) counts as an interval already over.
    static bool IsShowToGetRemoteConfig(int curType);
    static int GetRomoteConfigShowNum(int curType);
    static int IsShowToGetRemoteConfig_Billing(int curType);
    static bool IsAutoPushToGetRemoteConfig_Billing(int curType);
    static void UpdateaddShowToGetRemoteConfig(int curType);
    static void ResetRomoteConfig_Billing(int curType);
    static void StartGetShowRemoteConfig(int curType);
    static int64_t GetFreeGemAdEndTime(int curType);
    // Today's day stamp: the year followed directly by the day of the year.
    static std::string TodayStamp();

    static void StartFreeGemAdTime();
    static void StartFreeCoinAdTime();
    static void StartFreeCardAdTime();
    static void StartFreeBubbleAdTime();
    static int64_t GetFreeGemAdStartTime();
    static int64_t GetFreeCoinAdStartTime();
    static int64_t GetFreeCardAdStartTime();
    static int64_t GetFreeBubbleAdStartTime();
    static bool IsHasVedioToFreeGetCard();
    static bool IsHasVedioToFreeGetBubble();

    static int GetBubbleVideoTimesOneDay();
    static void UpdateBubbleVideoTimesOneDay(int times);
    static int GetBubbleVideoContinueTimesOneDay();
    static void UpdateBubbleVideoContinueTimesOneDay(bool IsReset);

    static void UpdateLoadingTimesNoClickFreeVideo();
    static void UpdateVideoClickLastTime();
    static int GetVideoMultiple();

    static bool IsDailyStartTracked();
    static void UpdateDailyStartTracked(bool state);
    static int GetGemCookTimesInDay();
    static void UpdateGemCookTimesInDay(int addNum);
    static bool IsHaveSendToFriendreward(std::string_view fbuid);
    static void UpdateHaveSendToFriendreward(std::string_view fbuid);
    static bool IslayEtoday();
    static void SetlayEtoday();

    // Daily sign-in streak, by the days of the server clock.
    static int GetDailyRewardToday();
    static void UpdateDailyRewardToday(int val);
    static bool TodayIsRewarded();
    static void UpdateDailyRewardContinuedays();
    static int GetDailyRewardContinuedays();
    static void ResetDailyContinuesDay();
    static void NewDailyContinuesReset();

    // =========================================================================================
    // Offers, ads and popup pacing (LocalDBPacing.cpp)
    // =========================================================================================

    static std::string GetTimescloseSaleToday();
    static void SetTimescloseSaleandlimitSaleToday();
    static bool IsShowCloseShopGemandCoin();
    static void SetPayedLimitSale();
    static bool IsNoPayedLimitSale();
    static void SetPayedSuperSaleToday();
    static bool IsNoPayedSuperSaleToday();
    static bool IspayedCloseShopBillingToady();
    static void SetSuperSaleEndtime(float value);
    static float GetSuperSaleEndtime();
    // Whether a super-sale period is running; starts the next one after its pause.
    static bool IsOverSuperSaleEndtime();
    static bool IsShowAskRemoveAd();
    // The store price of a billing item for display; empty when it has no price.
    static std::string GetShowPricebyBillingID(int billingid, bool Isoriginalcost, float discount);
    static float GetPriceByBillingId(int billingid);

    static void SetNextADinterTime_Gameover();
    static bool IsGameOverADCD();
    static bool IsStart20();
    static bool IsoutAdInGameover();
    static void SetOUTadinGameover();
    static bool IsShowBannerInGame() { return true; }
    static bool IsShowBannerInMain(std::string_view val);

    static void SetNewTodayPlayer();
    static bool IsNewTodayPlayer();
    static bool SecondStartOpen();
    static void SecondStartOpen(bool value) { _secondStartOpen = value; }
    static void SetInterADTimes() { ++OnceADTimes; }
    static bool GetInterAdTimes() { return OnceADTimes > 1; }
    static bool CanShowSubscribe();
    static bool ShowSubScribe();
    static void SetShowSubscribe();
    static void UIShow();
    static bool CanDailyLoading();
    static void CanDailyLoading(bool value);

    static int64_t nextADinterTime_gameover;
    static bool _secondStartOpen;
    static bool CloseBoxPopup;
    static int OnceADTimes;

    // =========================================================================================
    // Later sections (remote-configuration pacing and per-day counters; offers, ads and popup
    // pacing; character, experience, kitchen, card and collection state) go below, each
    // between its own delimiter lines like the ones above, with its own source file.
    // =========================================================================================
};
