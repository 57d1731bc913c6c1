// The services of other subsystems that the profile and the local store call: the native bridge
// and the analytics sender, the menu audio player, the back end and the global controller, the
// definition tables, the run and the screens. Most of those subsystems sit above this library,
// so each service is a function object that the library owning it installs at start-up; the
// native-bridge ones are installed by profile::RegisterProfileComponents (InstallNativeServices)
// and forward to SorvoSdk and OzmiCloud. While a service is empty, a call does nothing and a
// query gives the fixed answer stated beside it; callers never test for them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "profile/CelebrationReward.h"
#include "profile/Helmets.h"
#include "profile/SharedEnums.h"

// Records of the definition tables, handed through as they are (declared in definitions/).
struct DailyLandingAward;
struct CharacterTraitSkillUpgradeInfo;

struct ProfileServices {
    ProfileServices() = delete;

    // Receives the reply text of a request; an empty text when the request failed.
    using TextListener = std::function<void(const std::string&)>;

    // A symbol a character or outfit needs, and how many.
    struct NeededSymbol {
        SymbolType symbolType = SymbolType::None;
        int needCount = 0;
    };

    // One entry of the daily-task or achievement table: what it counts and its target.
    struct MissionEntry {
        MissionType type = MissionType::None;
        int completeCount = 0;
    };

    // ---- native bridge (SorvoSdk) and the game's analytics sender (OzmiCloud) ----
    // SorvoSdk.TrackEvent(name, text); an empty text stands for none.
    static inline std::function<void(std::string_view name, std::string_view text)> trackEvent;
    // SorvoSdk.UM_buy(item, amount, price): the spend report.
    static inline std::function<void(std::string_view item, int amount, double price)> umBuy;
    // OzmiCloud.Statistics("", "", name, 0, 0, none): the game's own analytics event.
    static inline std::function<void(std::string_view name)> cloudStatistics;
    // SorvoSdk.EnableRemoveAd(removed).
    static inline std::function<void(bool removed)> enableRemoveAd;

    // ---- menu audio player (XAudioPlayer) ----
    static inline std::function<void(std::string_view clip, float volume)> playSound;
    static inline std::function<void(bool on)> updateMusicState;
    static inline std::function<void(bool on)> updateSoundState;

    // ---- back end (QuelmCloud) and global controller (XGlobal) ----
    // QuelmCloud.RequestServerSecTime: the reply is the server time in Unix seconds as text.
    static inline std::function<void(TextListener)> requestServerSecTime;
    // Told of every server-time reply: true when it gave a time, false when it failed.
    static inline std::function<void(bool gotTime)> serverTimeReplied;
    // QuelmCloud.RequestCountryCode: the reply is JSON with the field "countryCode".
    static inline std::function<void(TextListener)> requestCountryCode;
    // QuelmCloud.RequestBattlePassDataAES: the reply is the season's JSON.
    static inline std::function<void(TextListener)> requestBattlePassData;
    // XGlobal.GetWeekStart_SetRankTag: recompute the board week from LocalDB.serverTime.
    static inline std::function<void()> weekStartSetRankTag;
    // The stored language changed: sets XGlobal's language-changed flag and, when the
    // controller exists, sends the language to the player's record (SetMySelfLanguageCode).
    static inline std::function<void()> languageChanged;
    // QuelmPlayer.rankIdx of XGlobal.myselfPlayer; nullopt while there is no own record.
    static inline std::function<std::optional<int>()> ownNormalRank;
    // A mission reward was claimed: drop `idx` from the controller's unclaimed list of `list`.
    static inline std::function<void(MissionContentType list, int idx)> missionRewardClaimed;
    // XGlobal.playerScoreBooster (answer 1).
    static inline std::function<int()> playerScoreBooster;
    // XGlobal.Get_ShowRemoteConfig_byindex(item, idx) (answer: -1 for idx 0, else 0).
    static inline std::function<int(RemoteConfigVideoAndBilling, int idx)> remoteConfigField;
    // XGlobal's remote integers: the bubble-video interval (6), the close-shop threshold (6)
    // and the start-interstitial switch (1).
    static inline std::function<int()> bubbleVideoInterval;
    static inline std::function<int()> closeShopThreshold;
    static inline std::function<int()> adStartConfig;
    // XGlobal.activityEndTime = value.
    static inline std::function<void(float)> setActivityEndTime;
    // XGlobal.ShowBanner(show).
    static inline std::function<void(bool show)> showBanner;
    // SubscribePopup.IsAutoShow = true, before the popup is pushed by the automatic rule.
    static inline std::function<void()> markSubscribeAutoShow;

    // ---- definition tables (GlobalData, Characters, CharacterThemes, Upgrades) ----
    static inline std::function<std::vector<MissionEntry>()> dailyTaskTable;    // empty
    static inline std::function<std::vector<MissionEntry>()> achievementTable;  // empty
    // Number of character symbols of GlobalData: the size of the collected-token counters (0).
    static inline std::function<int()> characterSymbolCount;
    // Number of custom outfits of a character (CharacterThemes.TryGetCustomThemesForChar);
    // nullopt when it has none.
    static inline std::function<std::optional<int>(CharacterType)> customThemeCount;
    // The characters of the character table, in table order (empty).
    static inline std::function<std::vector<CharacterType>()> characterTable;
    // GlobalData.GetAttaributrAddtionInfo(character, outfit, type) (0).
    static inline std::function<float(CharacterType, int outfit, PropType)> attributeAddition;
    // GlobalData.IntervalHoursStartSpace (0).
    static inline std::function<int()> intervalHoursStartSpace;
    // speed / landSpeed of the type's upgrade-table entry; nullopt without an entry.
    static inline std::function<std::optional<float>(PropType)> upgradeSpeed;
    static inline std::function<std::optional<float>(PropType)> upgradeLandSpeed;
    // The daily sign-in award at `index` of DailyLandingAwards.awards; null beyond the table
    // or while none is loaded.
    static inline std::function<const DailyLandingAward*(int index)> dailyLandingAward;
    // GlobalData's record of a character (outfit 0) or of one of its outfits: the first symbol
    // it needs (neededCharacterSymbolList[0]), nullopt without a record or a symbol.
    static inline std::function<std::optional<NeededSymbol>(CharacterType, int outfit)>
        firstNeededSymbol;
    // The same record's trait-skill row at `level` (the last row for a level beyond its list);
    // null without a record, without rows or for a negative level.
    static inline std::function<const CharacterTraitSkillUpgradeInfo*(CharacterType, int outfit,
                                                                      int level)>
        traitSkillLevelInfo;
    // The attribute of that record's first trait-skill row; nullopt without one.
    static inline std::function<std::optional<AttributeType>(CharacterType, int outfit)>
        firstTraitAttribute;
    // Chest.Roll for a box origin (Chest, SuperChest, ChestMini); nullopt when nothing rolled.
    static inline std::function<std::optional<CelebrationReward>(CelebrationRewardOrigin)>
        rollChest;

    // ---- run (Game, GameStats, TasksManager) ----
    static inline std::function<bool()> scoreBoosterActivated;  // false
    static inline std::function<int()> scoreLotteryAdd;         // 0
    static inline std::function<void(MissionType, int value)> removeProgressForThis;

    // ---- screens (UIScreenController, CardOpenScreen) ----
    static inline std::function<std::string()> topScreenName;  // empty
    static inline std::function<void()> cardOpenInitAllCardItem;
    static inline std::function<void(std::string_view popup)> pushPopup;
    static inline std::function<void(const CelebrationReward&)> payoutCelebrationReward;
    // The free-reward amounts of the screen configuration, and the coins of the current run (0).
    static inline std::function<int()> freeRewardCoins;
    static inline std::function<int()> freeRewardGems;
    static inline std::function<int()> runCoins;
    // A frame's real seconds of play, counted for visitors and registered minors (the real-name
    // limits install it; the global controller calls it every frame).
    static inline std::function<void(float seconds)> countPlayTime;

    // Points the native-bridge services at SorvoSdk and OzmiCloud.
    static void InstallNativeServices();
    // Empties every service (tests).
    static void ClearAll();
};
