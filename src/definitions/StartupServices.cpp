/*
 * Fills the function slots of CoreServices and ProfileServices with lambdas that forward to the
 * local store, the profile, the level curves, the definition tables, the global controller and the
 * audio player. Nothing is read while installing: each lambda fetches its value when it is called,
 * so later changes are seen. Characters cross this border by name and are turned back into
 * CharacterType here. The slots are plain assignments, so whoever assigns a slot last decides what
 * it does.
 */
#include "definitions/StartupServices.h"

#include <optional>
#include <string>
#include <vector>

#include "core/CoreServices.h"
#include "core/GlobalInit.h"
#include "core/Layers.h"
#include "core/XAudioPlayer.h"
#include "definitions/Characters.h"
#include "definitions/DefinitionTables.h"
#include "definitions/GlobalData.h"
#include "definitions/PurchaseHandler.h"
#include "definitions/XGlobal.h"
#include "engine/Enum.h"
#include "engine/Time.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerLevelCurve.h"
#include "profile/ProfileServices.h"
#include "profile/SharedEnums.h"

namespace definitions {
namespace {

// Turns a character name from the core side into its enum member. An unknown name is logged and
// gives an empty optional, and each caller below then returns 0 or false or does nothing.
std::optional<CharacterType> CharacterOf(std::string_view name) {
    std::optional<CharacterType> c = engine::EnumParse<CharacterType>(name);
    if (!c)
        GlobalInit::LogError("StartupServices: no character named \"" + std::string(name) + "\"");
    return c;
}

void InstallLocalStore() {
    CoreServices::soundOn = [] { return LocalDB::soundOn; };
    CoreServices::musicOn = [] { return LocalDB::musicOn; };
    CoreServices::soundVolume = [] { return LocalDB::soundVolume; };
    // The return type is spelled out because a lambda's deduced type drops the reference and would
    // hand out a copy of the string.
    CoreServices::getLocalLanguage = []() -> const std::string& { return LocalDB::GetLocalLanguage(); };
    CoreServices::updateLocalLanguage = [](std::string_view l) { LocalDB::UpdateLocalLanguage(l); };
    CoreServices::countryCode = [] { return LocalDB::countryCode; };
    CoreServices::userBornYear = [] { return LocalDB::GetUserBornYear(); };
    CoreServices::isFBUser = [] { return LocalDB::isFBUser; };
    CoreServices::subscribed = [] { return LocalDB::subscribed; };
    CoreServices::tutorialStep = [] { return LocalDB::GetTutorialStep(); };
    CoreServices::updateTutorialStep = [](int step) { LocalDB::UpdateTutorialStep(step); };
    CoreServices::characterExp = [] { return LocalDB::GetCharacterExp(); };
    CoreServices::updateOlderToNewCharExp = [](int exp) { LocalDB::UpdateOlderToNewCharExp(exp); };
    CoreServices::isGetFirstFBloginReward = [] { return LocalDB::IsGetFirstFBloginReward(); };
    CoreServices::setGetFirstFBloginReward = [] { LocalDB::SetGetFirstFBloginReward(); };
    // The local store is set up first; touching the profile afterwards makes its load happen at
    // this step of the start-up and not at some later first use.
    CoreServices::localDbInit = [] {
        LocalDB::Init();
        PlayerInfo::Instance();  // the profile loads its save file on first use
    };
    CoreServices::resetBlackFriday = [] {
        LocalDB::ResetRomoteConfig_Billing(
            engine::EnumInt(RemoteConfigVideoAndBilling::Billing_BlackFriday_Enable));
    };
    CoreServices::launchLocalStoreUpdates = [] {
        LocalDB::UpdateLoadingTimesNoClickFreeVideo();
        LocalDB::InitRemoveAD();
        LocalDB::RequestBattlePassData();
    };
    CoreServices::newDailyContinuesReset = [] { LocalDB::NewDailyContinuesReset(); };
    CoreServices::setInterADTimes = [] { LocalDB::SetInterADTimes(); };
    CoreServices::saveLocalDb = [] { LocalDB::Save(); };
    CoreServices::saveProfileIfDirty = [] { PlayerInfo::Instance().SaveIfDirty(); };
    CoreServices::setFirstInstallDate = [] {
        PlayerInfo::Instance().firstInstallDate(engine::Wall().UtcNow());
    };
}

void InstallTablesAndCurves() {
    // Each table logs its own failure; the game runs on with that table's lookups empty.
    CoreServices::loadDefinitions = [] { LoadDefinitionTables(); };
    CoreServices::layersInit = [] { Layers::Init(); };
    CoreServices::playerCurLevel = [] { return PlayerLevelCurve::GetPlayerCurLevel(); };
    // Gives one less than the level the older curve yields for this experience: a result of 5 is
    // passed on as 4. The other level services pass their curve's value on unchanged.
    CoreServices::olderPlayerLevel = [](int exp) {
        return PlayerLevelCurve::CalcOlderLevelByExp(exp) - 1;
    };
    CoreServices::calcOlderExpAllLevel = [](int level) {
        return PlayerLevelCurve::CalcOlderExpAllLevel(level);
    };
    CoreServices::calcExpAllLevel = [](int level) {
        return PlayerLevelCurve::CalcExpAllLevl(level);
    };
    // Lists the names in the order of characterOrder. These are the same enum names that
    // CharacterOf parses, so a caller can pass an entry straight back to the services below.
    CoreServices::characterTable = [] {
        std::vector<std::string> names;
        for (CharacterType c : Characters::characterOrder)
            names.emplace_back(engine::EnumName(c));
        return names;
    };
    // An unknown name and a character without custom themes both give 0; only the unknown name is
    // logged.
    CoreServices::customThemeCount = [](std::string_view name) {
        std::optional<CharacterType> c = CharacterOf(name);
        const auto* themes = c ? CharacterThemes::TryGetCustomThemesForChar(*c) : nullptr;
        return themes ? static_cast<int>(themes->size()) : 0;
    };
    CoreServices::isCollectionComplete = [](std::string_view name, int outfit) {
        std::optional<CharacterType> c = CharacterOf(name);
        return c && PlayerInfo::Instance().IsCollectionComplete(*c, outfit);
    };
    CoreServices::isThemeUnlocked = [](std::string_view name, int outfit) {
        std::optional<CharacterType> c = CharacterOf(name);
        return c && PlayerInfo::Instance().IsThemeUnlockedForCharacter(*c, outfit);
    };
    CoreServices::updateCharacterUnlockedState = [](std::string_view name, bool unlocked) {
        if (std::optional<CharacterType> c = CharacterOf(name))
            LocalDB::UpdateCharacterUnlockedState(*c, unlocked);
    };
    CoreServices::addFirstUpgradeSymbols = [](std::string_view name, int outfit) {
        std::optional<CharacterType> c = CharacterOf(name);
        if (!c) return;
        // The outfit's own symbol, as many as its first trait upgrade needs (an outfit that
        // needs no symbol to unlock counts the upgrade's symbol).
        PlayerInfo& player = PlayerInfo::Instance();
        // The last argument picks trait 0, the outfit's first. Without an info record there is
        // neither a symbol nor an amount to add, so nothing changes.
        const CharacterTraitSkillUpgradeInfo* info =
            player.GetCharacterCurTraitSkillLevelInfo(*c, outfit, 0);
        if (info == nullptr) return;
        // An uninstalled firstNeededSymbol counts as "no symbol needed" and leads to the upgrade's
        // symbol. The amount comes from the upgrade in both cases; only the kind of symbol
        // differs.
        SymbolType symbol =
            ProfileServices::firstNeededSymbol && ProfileServices::firstNeededSymbol(*c, outfit)
                ? player.GetSymbolByCTThemeIdx(*c, outfit)
                : info->upgradeNeedSymbol.symbolType;
        LocalDB::UpdateSymbolCount(symbol, info->upgradeNeedSymbol.needCount);
    };
    CoreServices::lockCharacterAllTheme = [](std::string_view name) {
        if (std::optional<CharacterType> c = CharacterOf(name))
            PlayerInfo::Instance().LockCharacterAllTheme(*c);
    };
    // Character and outfit index are written together or not at all, so an unknown name can't pair
    // a new outfit with the old character. The outfit index is not checked here.
    CoreServices::selectCharacter = [](std::string_view name, int outfit) {
        if (std::optional<CharacterType> c = CharacterOf(name)) {
            PlayerInfo::Instance().currentCharacter(engine::EnumInt(*c));
            PlayerInfo::Instance().currentThemeIndex(outfit);
        }
    };
}

// Several of these slots are also assigned by XGlobal::InstallServices, so a change to one of them
// has to be made in both places. The lambdas go through XGlobal::instance(), which creates the
// controller on first use and gives null while there is no world; the call is then skipped.
void InstallGlobalController() {
    CoreServices::xGlobalInit = [] {
        if (XGlobal* g = XGlobal::instance()) g->Init();
    };
    CoreServices::inAppManagerInit = [] { InAppManager::Init(); };
    CoreServices::reportHaveCharacters = [] {
        XGlobal::PlayerDidThis(MissionType::HaveCharacters, 1, -1);
    };
    CoreServices::updateRemoteConfig = [] {
        if (XGlobal* g = XGlobal::instance()) g->UpdateRemoteConfig();
    };
    CoreServices::startCheckFps = [](int seconds) {
        if (XGlobal* g = XGlobal::instance()) g->StartCheckFps(static_cast<float>(seconds));
    };
    CoreServices::purchaseEnabled = [] { return XGlobal::purchaseEnabled; };
    // True once the character model, the coin effect and the other effects are all loaded; a
    // single missing one keeps it false.
    CoreServices::gameAssetsLoaded = [] {
        return XGlobal::CharModelLoaded && XGlobal::CoinEffectLoaded && XGlobal::EFXLoaded;
    };
    CoreServices::fbLoginState = [] { return XGlobal::fbLoginState; };
    CoreServices::myFbName = [] {
        XGlobal* g = XGlobal::instance();
        return g ? g->myFbName : std::string();
    };
    CoreServices::myFbImgUrl = [] {
        XGlobal* g = XGlobal::instance();
        return g ? g->myFbImgUrl : std::string();
    };
    // The profile stores the character as an integer, the form selectCharacter wrote, so it is
    // cast back for the lookup. Without GlobalData the icon name is empty.
    CoreServices::currentCharacterHeadIcon = [] {
        GlobalData* data = GlobalData::Instance();
        if (data == nullptr) return std::string();
        return data->GetCharacterHeadicon(
            static_cast<CharacterType>(PlayerInfo::Instance().currentCharacter()));
    };
    // Without a controller the login is not started and `done` is not called.
    CoreServices::loginFB = [](std::function<void()> done) {
        if (XGlobal* g = XGlobal::instance()) g->LoginFB(std::move(done));
    };
}

void InstallMenuAudio() {
    ProfileServices::playSound = [](std::string_view clip, float pitch) {
        XAudioPlayer::Instance().playSound(clip, pitch);
    };
    ProfileServices::updateMusicState = [](bool on) {
        XAudioPlayer::Instance().updateMusicState(on);
    };
    ProfileServices::updateSoundState = [](bool on) {
        XAudioPlayer::Instance().updateSoundState(on);
    };
}

}  // namespace

void InstallStartupServices() {
    InstallLocalStore();
    InstallTablesAndCurves();
    InstallGlobalController();
    InstallMenuAudio();
}

}  // namespace definitions
