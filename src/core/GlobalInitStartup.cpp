// The start-up sequence of the boot component, its one-time migrations and the network gate.
//
// The sequence runs when the engine creates GlobalInit, in one fixed order; each step is logged
// ("Startup: <step>") so the order can be read from the log. Steps that belong to other
// subsystems go through CoreServices. One-time work is guarded by the presence of its marker
// key; the marker is written after the work and flushed with it in one durable save, so a crash
// in between repeats the work instead of skipping it for good.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/CoreServices.h"
#include "core/DelayInvoke.h"
#include "core/GlobalInit.h"
#include "core/LanguageManager.h"
#include "engine/GameObject.h"
#include "engine/PrefStore.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace {

using engine::PlayerPrefs;

constexpr std::string_view kLaunchLanguage = "Chinese(Simplified)";

// The per-launch counters of offer and lottery pop-ups, reset at every launch.
constexpr std::string_view kPerLaunchCounters[] = {
    "StartScoreLotteryNum",      "MainShowSaleFridayNum",        "CharacterShowSaleFridayNum",
    "OncePlayShowSuperOfferNum", "OncePlayShowDiscountOfferNum", "MainAutoPushSuperOrDiscount"};

void Run(std::string_view step, const CoreServices::Step& call) {
    GlobalInit::Log("Startup: " + std::string(step));
    if (call) call();
}

int TutorialStep() {
    return CoreServices::tutorialStep ? CoreServices::tutorialStep() : 0;
}

}  // namespace

bool GlobalInit::firstShowNoNewWork = true;

void GlobalInit::Awake() {
    RunStartupSequence();
}

void GlobalInit::RunStartupSequence() {
    // 1. The first copy is the singleton; a later copy runs the whole sequence again.
    ClaimInstance();
    // 2. Logging is on in every build.
    showDebugUnEditor = true;
    Log("Startup: begin");
    Run("SorvoSdk.Init", CoreServices::sorvoSdkInit);
    Log("Startup: frame rate 60");
    engine::Time::SetTargetFrameRate(60);
    gameObject().world().DontDestroyOnLoad(&gameObject());
    Run("LocalDB.Init", CoreServices::localDbInit);
    Run("XGlobal.Init", CoreServices::xGlobalInit);
    Log("Startup: sensitive words");
    LoadSensitiveWords();
    Run("definition tables", CoreServices::loadDefinitions);
    Run("LocalDB.ResetRomoteConfig_Billing", CoreServices::resetBlackFriday);
    Log("Startup: per-launch counters");
    for (std::string_view key : kPerLaunchCounters)
        PlayerPrefs::SetInt(key, 0);
    Run("InAppManager.Init", CoreServices::inAppManagerInit);
    Run("Layers.Init", CoreServices::layersInit);
    Run("GameAwakeTrackEvent", [] { GameAwakeTrackEvent(); });
    Log("Startup: first-install bookkeeping");
    bool subscribed = CoreServices::subscribed && CoreServices::subscribed();
    if (subscribed && !PlayerPrefs::HasKey("SuscribeVipState"))
        PlayerPrefs::SetInt("SuscribeVipState", 1);
    bool firstInstall = !PlayerPrefs::HasKey("FistInstallDate");
    if (firstInstall) {
        Log("Startup: first launch of this installation");
        if (CoreServices::setFirstInstallDate) CoreServices::setFirstInstallDate();
        if (CoreServices::reportHaveCharacters) CoreServices::reportHaveCharacters();
        PlayerPrefs::SetInt("FistInstallDate", 1);
    }
    if (!PlayerPrefs::HasKey("DailyTaskRewardIngredient"))
        PlayerPrefs::SetString("DailyTaskRewardIngredient", "Cereal");
    ResetCharacterLevel();
    Log("Startup: outfit-upgrade check in 0.5 s");
    // The migration reads the tutorial step the profile had at launch: a step reached (or
    // stored) in the half second before it runs is not an older version's step.
    DelayInvoke::delayDo([launchStep = TutorialStep()] { InitNewCharUpgradeNum(launchStep); },
                         0.5f, true);
    Run("LocalDB launch updates", CoreServices::launchLocalStoreUpdates);
    Run("resetcutomattributedata", [] { resetcutomattributedata(); });
    if (!PlayerPrefs::HasKey("NewDailyBonesContinues")) {
        Run("LocalDB.NewDailyContinuesReset", CoreServices::newDailyContinuesReset);
        PlayerPrefs::SetInt("NewDailyBonesContinues", 1);
    }
    Run("language", [] { ApplyLaunchLanguage(); });
    // The one-time markers and the work they guard reach the disk together; the install date
    // lives in the profile, so a first launch writes that too.
    PlayerPrefs::Save();
    if (firstInstall && CoreServices::saveProfileIfDirty) CoreServices::saveProfileIfDirty();
    Log("Startup: done");
}

void GlobalInit::ApplyLaunchLanguage() {
    // A language the player chose is kept; only a launch without one starts in Simplified
    // Chinese.
    std::string language = LanguageManager::StoredLanguage();
    if (!LanguageOfName(language)) language = std::string(kLaunchLanguage);
    if (LanguageManager* manager = LanguageManager::Instance()) {
        manager->CurrentLanguage = language;
    } else {
        LogError("GlobalInit: no LanguageManager exists yet; it must come first in the scene");
    }
    if (CoreServices::updateLocalLanguage) {
        CoreServices::updateLocalLanguage(language);
    } else {
        PlayerPrefs::SetString("locallanguage", language);
    }
    Log("Startup: language " + language);
}

void GlobalInit::ResetCharacterLevel() {
    constexpr std::string_view kMarker = "ResetCharacterLevel_2";
    if (PlayerPrefs::HasKey(kMarker)) return;
    Log("Startup: experience conversion");
    if (TutorialStep() >= 12 && CoreServices::olderPlayerLevel &&
        CoreServices::calcOlderExpAllLevel && CoreServices::calcExpAllLevel &&
        CoreServices::updateOlderToNewCharExp) {
        int exp = CoreServices::characterExp ? CoreServices::characterExp() : 0;
        int level = CoreServices::olderPlayerLevel(exp);
        int oldFrom = CoreServices::calcOlderExpAllLevel(level);
        int oldTo = CoreServices::calcOlderExpAllLevel(level + 1);
        int newFrom = CoreServices::calcExpAllLevel(level);
        int newTo = CoreServices::calcExpAllLevel(level + 1);
        // The span of one older level is never 0 for a valid level; a damaged curve keeps the
        // player at the start of the level instead of dividing by zero.
        float x = oldTo != oldFrom
                      ? static_cast<float>(exp - oldFrom) / static_cast<float>(oldTo - oldFrom)
                      : 0.0f;
        int converted =
            newFrom + static_cast<int>(std::trunc(x * static_cast<float>(newTo - newFrom)));
        CoreServices::updateOlderToNewCharExp(converted);
        Log("Startup: experience " + std::to_string(exp) + " -> " + std::to_string(converted));
    }
    PlayerPrefs::SetInt(kMarker, 1);
    PlayerPrefs::Save();
}

void GlobalInit::InitNewCharUpgradeNum(int launchStep) {
    constexpr std::string_view kMarker = "ResetCharacterUpdateGameVersion_1";
    if (PlayerPrefs::HasKey(kMarker)) return;
    Log("Startup: outfit-upgrade migration");
    const int step = launchStep >= 0 ? launchStep : TutorialStep();
    if (step >= 12 && CoreServices::updateTutorialStep) CoreServices::updateTutorialStep(13);
    auto add = [](std::string_view key, int amount) {
        PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key, 0) + amount);
    };
    std::vector<std::string> characters =
        CoreServices::characterTable ? CoreServices::characterTable() : std::vector<std::string>{};
    bool wuffelGems = false, kittriGems = false, tabboOutfitGems = false;
    for (const std::string& c : characters) {
        bool complete =
            CoreServices::isCollectionComplete && CoreServices::isCollectionComplete(c, 0);
        std::string base = "CharacterUpgradeNum" + c + "0";
        PlayerPrefs::SetInt(base, 0);
        if (c == "Tabbo") {
            PlayerPrefs::SetInt(base, 1);  // the lead character's base outfit starts at 1
        } else if (complete) {
            if (c == "Wuffel" && !wuffelGems) {
                add("OlderPlayerUpdateGem", 50);
                wuffelGems = true;
            } else if (c == "Kittri" && !kittriGems) {
                add("OlderPlayerUpdateGem", 100);
                kittriGems = true;
            }
            if (CoreServices::updateCharacterUnlockedState)
                CoreServices::updateCharacterUnlockedState(c, false);
            if (CoreServices::addFirstUpgradeSymbols) CoreServices::addFirstUpgradeSymbols(c, 0);
        }
        int custom = CoreServices::customThemeCount ? CoreServices::customThemeCount(c) : 0;
        for (int i = 1; i <= custom; ++i) {
            PlayerPrefs::SetInt("CharacterUpgradeNum" + c + std::to_string(i), 0);
            if (!(CoreServices::isThemeUnlocked && CoreServices::isThemeUnlocked(c, i))) continue;
            if (c == "Tabbo") {
                if (!tabboOutfitGems) {
                    add("OlderPlayerUpdateGem", 10);
                    tabboOutfitGems = true;
                }
                add("OlderPlayerUpdateCoin", 5000);
            } else if (c == "Wuffel") {
                add("OlderPlayerUpdateCoin", 8000);
            } else if (c == "Kittri") {
                add("OlderPlayerUpdateCoin", 10000);
            }
            if (CoreServices::addFirstUpgradeSymbols) CoreServices::addFirstUpgradeSymbols(c, i);
        }
        if (CoreServices::lockCharacterAllTheme) CoreServices::lockCharacterAllTheme(c);
    }
    if (CoreServices::selectCharacter) CoreServices::selectCharacter("Tabbo", 0);
    PlayerPrefs::SetInt(kMarker, 1);
    PlayerPrefs::Save();
    // Half of the work (locked outfits, the current character) is in the profile, which is
    // otherwise written only on pause or quit: written now, a crash later cannot lose it while
    // the marker says the migration is done.
    if (CoreServices::saveProfileIfDirty) CoreServices::saveProfileIfDirty();
}

void GlobalInit::Start() {
    if (CoreServices::umStartLevel) CoreServices::umStartLevel("start");
}

void GlobalInit::OnApplicationPause(bool paused) {
    // The phone may end a paused game without a quit call, so the profile is written now.
    if (paused && CoreServices::saveProfileIfDirty) CoreServices::saveProfileIfDirty();
}

void GlobalInit::OnApplicationQuit() {
    if (CoreServices::umFinishLevel) CoreServices::umFinishLevel("start");
    if (CoreServices::saveProfileIfDirty) CoreServices::saveProfileIfDirty();
    if (CoreServices::saveLocalDb) CoreServices::saveLocalDb();
}

bool GlobalInit::IsNetGood() {
    bool connected = CoreServices::isNetworkConnected ? CoreServices::isNetworkConnected() : true;
    // A first-time player is never blocked by a missing network.
    bool tutorialDone = TutorialStep() > 19;
    return connected || !tutorialDone;
}

bool GlobalInit::ShowNoNetWorkGetPopup() {
    if (IsNetGood()) return true;
    if (CoreServices::showNetErrorTip) {
        CoreServices::showNetErrorTip();
    } else {
        Log("GlobalInit: no network");
    }
    return false;
}

void GlobalInit::resetcutomattributedata() {
    if (CoreServices::resetCustomAttributeData) CoreServices::resetCustomAttributeData();
}

void GlobalInit::GameAwakeTrackEvent() {
    if (CoreServices::gameAwakeTrackEvent) CoreServices::gameAwakeTrackEvent();
}

void GlobalInit::Checkinter() {
    if (CoreServices::checkInter) CoreServices::checkInter();
}

int GlobalInit::GetOpenTimesOneDay() {
    return PlayerPrefs::GetInt("OpenTimesOneDay", 0);
}
