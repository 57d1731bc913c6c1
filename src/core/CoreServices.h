// The services of other subsystems that the start-up sequence, the loading screen, the audio
// players and the localisation call: the local store and the profile, the native bridge and the
// analytics sender, the definition tables, the global controller, the run controller and the
// screens. All of them sit above this library, so each is a function object that the library
// owning it installs at start-up (definitions::InstallStartupServices wires the game's own).
// While a service is empty a call does nothing and a query gives the answer stated beside it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct CoreServices {
    CoreServices() = delete;

    using Step = std::function<void()>;

    // ---- local store (LocalDB) ----
    static inline std::function<bool()> soundOn;       // true
    static inline std::function<bool()> musicOn;       // true
    static inline std::function<float()> soundVolume;  // 1
    // The stored language ("locallanguage"); empty service: the preference read directly.
    static inline std::function<const std::string&()> getLocalLanguage;  // a kept text
    static inline std::function<void(std::string_view)> updateLocalLanguage;
    static inline std::function<std::string()> countryCode;  // LocalDB.countryCode (empty)
    static inline std::function<int()> userBornYear;  // -1: no year entered
    static inline std::function<bool()> isFBUser;     // false
    static inline std::function<bool()> subscribed;   // false
    static inline std::function<int()> tutorialStep;  // 0
    static inline std::function<void(int)> updateTutorialStep;
    static inline std::function<int()> characterExp;  // 0
    static inline std::function<void(int)> updateOlderToNewCharExp;

    // ---- the start-up sequence's calls, in the order it makes them ----
    static inline Step sorvoSdkInit;              // SorvoSdk.Init
    static inline Step localDbInit;               // LocalDB.Init
    static inline Step xGlobalInit;               // XGlobal.instance.Init
    static inline Step loadDefinitions;           // Upgrades, Characters, CharacterThemes,
                                                  // DailyLandingAwards, BoxBags, then the board
                                                  // and mystery-box tables (each LoadFile)
    static inline Step resetBlackFriday;          // LocalDB.ResetRomoteConfig_Billing(BlackFriday)
    static inline Step inAppManagerInit;          // InAppManager.Init
    static inline Step layersInit;                // Layers.Init
    static inline Step gameAwakeTrackEvent;       // the start-up analytics
    static inline Step setFirstInstallDate;       // PlayerInfo.firstInstallDate = now (UTC)
    static inline Step reportHaveCharacters;      // TasksManager.PlayerDidThis(HaveCharacters, 1)
    static inline Step launchLocalStoreUpdates;   // LocalDB.UpdateLoadingTimesNoClickFreeVideo,
                                                  // InitRemoveAD, RequestBattlePassData
    static inline Step resetCustomAttributeData;  // the open-day counters
    static inline Step newDailyContinuesReset;    // LocalDB.NewDailyContinuesReset
    static inline Step checkInter;                // an interstitial was shown (Checkinter)

    // ---- quit and first frame ----
    static inline std::function<void(std::string_view)> umStartLevel;
    static inline std::function<void(std::string_view)> umFinishLevel;
    static inline Step saveProfileIfDirty;  // PlayerInfo.SaveIfDirty
    static inline Step saveLocalDb;         // LocalDB.Save

    // ---- player level curves (XGlobal) for the experience conversion ----
    static inline std::function<int(int exp)> olderPlayerLevel;        // 1
    static inline std::function<int(int level)> calcOlderExpAllLevel;  // 0
    static inline std::function<int(int level)> calcExpAllLevel;       // 0

    // ---- characters and outfits for the outfit-upgrade migration ----
    // Characters are named by their CharacterType member names.
    static inline std::function<std::vector<std::string>()> characterTable;  // empty
    static inline std::function<int(std::string_view)> customThemeCount;     // 0
    static inline std::function<bool(std::string_view, int outfit)> isCollectionComplete;
    static inline std::function<bool(std::string_view, int outfit)> isThemeUnlocked;
    static inline std::function<void(std::string_view, bool)> updateCharacterUnlockedState;
    // Adds to the outfit's symbol count what its first trait upgrade needs.
    static inline std::function<void(std::string_view, int outfit)> addFirstUpgradeSymbols;
    static inline std::function<void(std::string_view)> lockCharacterAllTheme;
    static inline std::function<void(std::string_view, int outfit)> selectCharacter;

    // ---- open-day analytics ----
    static inline std::function<int()> playerCurLevel;  // XGlobal.GetPlayerCurLevel (1)
    static inline Step clearRankCaches;  // Cache.IsCacheAllRank / IsCacheVipRank = false
    static inline Step setInterADTimes;  // LocalDB.SetInterADTimes

    // ---- network gate ----
    static inline std::function<bool()> isNetworkConnected;  // true
    static inline Step showNetErrorTip;                      // TipManager NetError tip

    // ---- loading screen: global controller, run controller, screens ----
    static inline Step updateRemoteConfig;                 // XGlobal.UpdateRemoteConfig
    static inline std::function<void(int)> startCheckFps;  // XGlobal.StartCheckFps
    static inline std::function<bool()> purchaseEnabled;   // false
    // XGlobal.CharModelLoaded && CoinEffectLoaded && EFXLoaded: the runner's model, the reward
    // effects and the run's effects are ready.
    static inline std::function<bool()> gameAssetsLoaded;  // false
    static inline std::function<bool()> gameExists;        // false: Game.Instance is none
    static inline Step gameStartCamMove;                   // Game.StartCamMove = true
    static inline Step mainScreenResetStayTime;            // MainScreen.playerStayTime = -1
    static inline std::function<void(std::string_view)> pushScreen;  // UIScreenController
    static inline std::function<bool()> uiScreenControllerExists;    // false
    // XGlobal.LoginFB; the callback runs when the login ends.
    static inline std::function<void(std::function<void()>)> loginFB;
    static inline std::function<std::string()> myFbName;          // empty
    static inline std::function<std::string()> myFbImgUrl;        // empty
    // AsyncImageDownload.DownloadImage: fetches the picture at the size and calls back with
    // the sprite name it can be shown by, or an empty name when no picture could be had.
    static inline std::function<void(const std::string& url, int width, int height,
                                     std::function<void(const std::string& sprite)>)>
        downloadAvatar;
    // GlobalData.GetCharacterHeadicon of the profile's current character (empty).
    static inline std::function<std::string()> currentCharacterHeadIcon;
    static inline std::function<bool()> fbLoginState;             // false
    static inline std::function<bool()> sorvoIsLogin;             // false
    static inline std::function<bool()> isGetFirstFBloginReward;  // false
    static inline Step setGetFirstFBloginReward;
    // The analytics event through the bridge (TrackEvent, no data) and the game's own sender.
    static inline std::function<void(std::string_view)> trackEvent;
    static inline std::function<void(std::string_view)> cloudStatistics;

    // Empties every service (tests).
    static void ClearAll();
};
