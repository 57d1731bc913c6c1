// The profile's save file: building and writing the payload, reading it back, the new profile.
#include <algorithm>

#include "core/GlobalInit.h"
#include "engine/Files.h"
#include "engine/SaveFaults.h"
#include "engine/Settings.h"
#include "profile/DateUtil.h"
#include "profile/FileUtil.h"
#include "profile/GlobalsCodecs.h"
#include "profile/PlayerInfo.h"

using Zendra::Common::BinaryReader;
using Zendra::Common::BinaryWriter;
using Zendra::Common::FileUtil;
using Zendra::Common::LoadStatus;
using Key = PlayerInfo::Key;

namespace {

constexpr size_t kInitialPayloadBytes = 8192;

std::string KeyName(Key key) {
    return std::string(engine::EnumName(key));
}

const std::string* Find(const PlayerInfo::RecordMap& r, Key key) {
    auto it = r.find(key);
    return it == r.end() ? nullptr : &it->second;
}

}  // namespace

// ---- paths and salt ----

std::filesystem::path PlayerInfo::GetSavePath() {
    const std::filesystem::path& folder = engine::Files::PersistentDataPath();
    if (folder.empty()) return {};
    return std::filesystem::path(folder.string() + std::string(DATA_FILE_NAME));
}

std::filesystem::path PlayerInfo::GetBackupPath() {
    std::filesystem::path path = GetSavePath();
    if (!path.empty()) path += std::string(BACKUP_FILE_SUFFIX);
    return path;
}

void PlayerInfo::TryGetLoadPaths(std::filesystem::path& path, std::filesystem::path& externalPath) {
    path = GetSavePath();
    externalPath.clear();
}

std::string PlayerInfo::DATA_FILE_SECRET() {
    std::string salt = engine::Settings::GetString(SALT_SETTING);
    if (salt.empty()) LogError("PlayerInfo: the setting saveFileSalt is missing or empty");
    return salt;
}

// ---- record operations ----

namespace {

void Enter(PlayerInfo::RecordList& r, Key key, std::string text) {
    for (auto& entry : r) {
        if (entry.first == key) {
            entry.second = std::move(text);
            return;
        }
    }
    r.emplace_back(key, std::move(text));
}

}  // namespace

void PlayerInfo::SaveInt(RecordList& r, Key key, int value) {
    Enter(r, key, std::to_string(value));
}

void PlayerInfo::SaveLong(RecordList& r, Key key, int64_t value) {
    Enter(r, key, std::to_string(value));
}

void PlayerInfo::SaveBool(RecordList& r, Key key, bool value) {
    Enter(r, key, GlobalsCodecs::BoolText(value));
}

void PlayerInfo::SaveDateTime(RecordList& r, Key key, Date value) {
    Enter(r, key, DateUtil::Format(value));
}

void PlayerInfo::SaveString(RecordList& r, Key key, std::string value) {
    Enter(r, key, std::move(value));
}

void PlayerInfo::SaveIntArray(RecordList& r, Key key, const std::vector<int>& value) {
    Enter(r, key, GlobalsCodecs::convertAllIntToString(value));
}

void PlayerInfo::SaveBoolArray(RecordList& r, Key key, const std::vector<bool>& value) {
    Enter(r, key, GlobalsCodecs::convertAllBoolToString(value));
}

int PlayerInfo::LoadInt(const RecordMap& r, Key key, int def) {
    const std::string* text = Find(r, key);
    return text ? GlobalsCodecs::ParseInt(*text).value_or(def) : def;
}

int64_t PlayerInfo::LoadLong(const RecordMap& r, Key key, int64_t def) {
    const std::string* text = Find(r, key);
    return text ? GlobalsCodecs::ParseLong(*text).value_or(def) : def;
}

bool PlayerInfo::LoadBool(const RecordMap& r, Key key, bool def) {
    const std::string* text = Find(r, key);
    return text ? GlobalsCodecs::ParseBool(*text).value_or(def) : def;
}

PlayerInfo::Date PlayerInfo::LoadDateTime(const RecordMap& r, Key key, Date def) {
    const std::string* text = Find(r, key);
    if (text == nullptr || text->empty()) return def;
    if (auto date = DateUtil::Parse(*text)) return *date;
    LogError("PlayerInfo: the stored date " + KeyName(key) + " cannot be read; using its default");
    return def;
}

std::string PlayerInfo::LoadString(const RecordMap& r, Key key, std::string_view def) {
    const std::string* text = Find(r, key);
    return text ? *text : std::string(def);
}

std::optional<std::vector<int>> PlayerInfo::LoadIntArray(const RecordMap& r, Key key,
                                                         std::optional<std::vector<int>> def) {
    const std::string* text = Find(r, key);
    if (text == nullptr || text->empty()) return def;
    return GlobalsCodecs::convertAllStringToInt(*text);
}

std::optional<std::vector<bool>> PlayerInfo::LoadBoolArray(const RecordMap& r, Key key,
                                                           std::vector<bool> def) {
    const std::string* text = Find(r, key);
    if (text == nullptr || text->empty()) return def;
    return GlobalsCodecs::convertAllStringToBool(*text);
}

std::string PlayerInfo::GetStringFromRewards(const std::vector<CelebrationReward>& rewards) {
    std::string s;
    for (size_t i = 0; i < rewards.size(); ++i) {
        if (i > 0) s += ';';
        s += rewards[i].ToString();
    }
    return s;
}

std::vector<CelebrationReward> PlayerInfo::GetRewardsFromString(std::string_view text) {
    std::vector<CelebrationReward> rewards;
    if (text.empty()) return rewards;
    for (std::string_view part : GlobalsCodecs::Split(text, ';')) {
        if (part.empty()) continue;
        CelebrationReward reward;
        if (reward.PopulateFromString(part)) {
            rewards.push_back(reward);
        } else {
            LogError("PlayerInfo: a pending reward's text cannot be read; that reward is dropped");
        }
    }
    return rewards;
}

// ---- save ----

std::vector<uint8_t> PlayerInfo::BuildPayload() const {
    RecordList r;
    r.reserve(58);
    SaveInt(r, Key::AmountOfCoins, _amountOfCoins);
    SaveInt(r, Key::HighestScore, _highestScore);
    SaveBool(r, Key::DailyLandingPayedOut, _dailyLandingPayedOut);
    SaveInt(r, Key::CurrentCharacter, _currentCharacter);
    SaveInt(r, Key::CurrentMissionSet, _currentMissionSet);
    SaveDateTime(r, Key::LastShowFreeUpgradeDate, _lastShowFreeUpgradeDate);
    SaveDateTime(r, Key::LastShowSubscribePopupDate, _lastShowSubscribePopupDate);
    SaveDateTime(r, Key::LastOpenCardDate, _lastOpenCardDate);
    SaveDateTime(r, Key::LastFirstOpenBoxDate, _lastFirstOpenBoxDate);
    SaveInt(r, Key::FreeUpgradeCount, _freeUpgradeCount);
    SaveInt(r, Key::AmountOfMysteryBoxesOpened, _amountOfMysteryBoxesOpened);
    SaveInt(r, Key::LotteryRemainCount, _lotteryRemainCount);
    SaveDateTime(r, Key::LotteryLastDateTime, _lotteryLastDateTime);
    SaveDateTime(r, Key::ShowNeedIngredientVideoTime, _showNeedIngredientVideoTime);
    SaveDateTime(r, Key::LastEnterSpaceDate, _lastEnterSpaceDate);
    SaveInt(r, Key::AmountOfSuperMysteryBoxesOpened, _amountOfSuperMysteryBoxesOpened);
    SaveBool(r, Key::HasFirstMBKey, _hasFirstMBKey);
    SaveBool(r, Key::HasFirstSMBKey, _hasFirstSMBKey);
    SaveBool(r, Key::TutorialCompleted, _tutorialCompleted);
    SaveString(r, Key::NewPendingTopRunList, _pendingTopRun.ToString());
    SaveString(r, Key::TopRunData, _topRunData.ToJson());
    SaveBool(r, Key::DoubleCoins, _hasDoubleCoins);
    SaveDateTime(r, Key::FirstInstallDate, _firstInstallDate);
    SaveDateTime(r, Key::LastShowWatchVideoPopupDate, _lastShowWatchVideoPopupDate);
    SaveDateTime(r, Key::LastShowHelmetPopupDate, _lastShowHelmetPopupDate);
    SaveInt(r, Key::NumberOfRunsSinceLastGuideline, _numberOfRunsSinceLastGuideline);
    SaveBool(r, Key::HasShownHoverboardPopup, _hasShownHoverboardPopup);
    SaveInt(r, Key::WeeklyHighestScore, _weeklyHighestScore);
    SaveInt(r, Key::BattlePassMeter, _battlePassMeter);
    SaveBool(r, Key::MenuSliderShow, _menuSliderShow);
    SaveBool(r, Key::ShouldShowHoverboardPopup, _shouldShowHoverboardPopup);
    SaveBool(r, Key::HasShownMission1Popup, _hasShownMission1Popup);
    SaveBool(r, Key::ShouldShowMission1Popup, _shouldShowMission1Popup);
    SaveBool(r, Key::ShouldShownPlayerMenuPopup, _shouldShownPlayerMenuPopup);
    SaveBool(r, Key::HasShownPlayerMenuPopup, _hasShownPlayerMenuPopup);
    SaveBool(r, Key::ShouldShowMission2Popup, _shouldShowMission2Popup);
    SaveBool(r, Key::HasShownKeysPopup, _hasShownKeysPopup);
    if (_currentMissionSet >= 0)
        SaveIntArray(r, Key::CurrentMissionSetProgress,
                     _currentMissionSetProgress.value_or(std::vector<int>{}));
    SaveIntArray(r, Key::AchievementProgress, _achievementProgress);
    SaveBoolArray(r, Key::AchievementRewardPayedOut, _achievementRewardPayedOut);
    SaveInt(r, Key::DailyLandingInRow, _dailyLandingInRow);
    SaveInt(r, Key::DailyLandingLastPayoutDayOfYear, _dailyLandingLastPayoutDayOfYear);
    SaveInt(r, Key::MissionCompletedSum, _missionCompletedSum);
    SaveString(r, Key::HasHoverboardsBeenSeen,
               GlobalsCodecs::convertEnumBoolDictionaryToString(_helmetsSeen));
    SaveString(r, Key::UnlockedHoverboardTypes,
               GlobalsCodecs::convertEnumBoolDictionaryToString(_unlockedHelmets));
    SaveInt(r, Key::UnreportedGames, _unreportedGames);
    SaveLong(r, Key::UnreportedGamesTimestamp, _unreportedGamesTimestamp);
    SaveString(r, Key::HistoryOfInapp,
               GlobalsCodecs::convertStringStringDictionaryToString(_historyOfInapp));
    SaveString(r, Key::HasCharacterBeenSeen,
               GlobalsCodecs::convertEnumBoolDictionaryToString(_hasCharacterBeenSeen));
    SaveInt(r, Key::AmountOfKeys, _amountOfKeys);
    SaveString(r, Key::CharacterThemesUnlocked,
               GlobalsCodecs::convertEnumIntArrayDictionaryToString(_characterThemesUnlocked));
    SaveString(r, Key::CharacterLastSelectedThemes,
               GlobalsCodecs::convertEnumIntDictionaryToString(_characterLastSelectedThemes));
    SaveString(r, Key::CharacterThemesSeen,
               GlobalsCodecs::convertEnumIntArrayDictionaryToString(_characterThemesSeen));
    SaveString(r, Key::PendingRewards, GetStringFromRewards(_pendingRewards));
    SaveBool(r, Key::RemoteNotificationsEnabled, _remoteNotificationsEnabled);
    SaveInt(r, Key::NumberOfRuns, _numberOfRuns);
    SaveString(r, Key::Stats, _stats.ToString());
    SaveInt(r, Key::AmountOfMiniMysteryBoxesOpened, _amountOfMiniMysteryBoxesOpened);

    BinaryWriter w(kInitialPayloadBytes);
    w.WriteInt32(1);
    std::vector<std::pair<PropType, int>> upgrades(_upgradeAmounts.begin(), _upgradeAmounts.end());
    if (!FileUtil::WriteEnumStringDictionary(w, r) ||
        !FileUtil::WriteEnumIntDictionary(w, upgrades))
        return {};
    return w.Take();
}

bool PlayerInfo::Save() {
    // Each failure is also reported to the host, which tells of it when the run ends.
    auto fail = [](const std::string& reason) {
        LogError("Error saving player info: " + reason);
        engine::SaveFaults::Failed("profile", reason);
        return false;
    };
    const std::filesystem::path path = GetSavePath();
    if (path.empty()) return fail("no persistent data folder is set");
    const std::string salt = DATA_FILE_SECRET();
    // A file hashed without the salt would read as damaged on the next start.
    if (salt.empty()) return fail("no digest salt");
    if (_damagedFileToKeep && !KeepDamagedCopy(*_damagedFileToKeep))
        return fail("the damaged save file could not be kept aside");
    _damagedFileToKeep.reset();
    const std::vector<uint8_t> payload = BuildPayload();
    if (payload.empty()) return fail("the payload could not be built");
    std::string error;
    if (!FileUtil::Save(path, payload, salt, 0, static_cast<int>(payload.size()), 0, 0, nullptr, 0,
                        0, &error))
        return fail(error);
    KeepGoodCopy(path, salt);
    _dirty = false;
    engine::SaveFaults::Succeeded("profile");
    return true;
}

bool PlayerInfo::SaveIfDirty() {
    if (!_dirty && !_stats.dirty) return false;
    return Save();
}

// ---- load ----

void PlayerInfo::KeepGoodCopy(const std::filesystem::path& path, const std::string& salt) {
    // What is on the disk, not what was meant to be: only a file that reads back and verifies
    // replaces the copy, so a good copy is never replaced by a bad one.
    std::optional<std::vector<uint8_t>> bytes =
        engine::Files::ReadBytes(path, engine::Files::FileKind::Save);
    const std::span<const uint8_t> secret(reinterpret_cast<const uint8_t*>(salt.data()),
                                          salt.size());
    const std::filesystem::path backup = GetBackupPath();
    if (!bytes || !FileUtil::VerifyFile(*bytes, secret, path)) {
        LogError("PlayerInfo: the save file does not read back as written; " +
                 backup.filename().string() + " keeps the last good save");
        return;
    }
    if (!engine::Files::WriteBytes(backup, *bytes))
        LogWarning("PlayerInfo: the copy of the save could not be written as " +
                   backup.filename().string() + "; it keeps the save before");
}

bool PlayerInfo::KeepDamagedCopy(const std::filesystem::path& file, std::string* kept) {
    // Moved, not copied: a huge damaged file costs nothing to keep, and once it is aside the
    // next start does not meet it again. Only the last few damaged files are kept.
    std::optional<std::filesystem::path> aside = engine::Files::MoveDamagedAside(file);
    if (!aside) {
        LogError(
            "PlayerInfo: the damaged save file could not be moved aside; it is kept in place "
            "until that succeeds");
        return false;
    }
    if (kept != nullptr) *kept = aside->filename().string();
    return true;
}

bool PlayerInfo::LoadBackup(const std::string& salt) {
    const std::filesystem::path backup = GetBackupPath();
    if (backup.empty() || !engine::Files::Exists(backup)) return false;
    const std::span<const uint8_t> secret(reinterpret_cast<const uint8_t*>(salt.data()),
                                          salt.size());
    std::optional<std::vector<uint8_t>> payload = FileUtil::TryLoadFile(backup, secret);
    // What a failed first read set is undone; the balances are unset again for their setters.
    StartNewAfterLoad();
    _amountOfCoins = -1;
    _amountOfKeys = -1;
    if (payload && ReadPayload(*payload)) {
        // The save file is written anew at the next save.
        _dirty = true;
        return true;
    }
    std::string kept;
    if (KeepDamagedCopy(backup, &kept))
        LogError("PlayerInfo: the copy of the last good save " + backup.filename().string() +
                 " is damaged too; kept it as " + kept);
    return false;
}

void PlayerInfo::Load() {
    std::filesystem::path path;
    std::filesystem::path external;
    TryGetLoadPaths(path, external);
    if (path.empty()) {
        LogError("PlayerInfo: no persistent data folder is set; the profile is not loaded");
        _loadOutcome = LoadOutcome::NewNoDataPath;
        StartNewAfterLoad();
        return;
    }
    const std::string salt = DATA_FILE_SECRET();
    const std::string backupName = GetBackupPath().filename().string();
    Zendra::Common::LoadResult result = FileUtil::Load(path, salt, nullptr, true);
    if (result.status == LoadStatus::Loaded && ReadPayload(result.payload)) {
        _dirty = false;
        _loadOutcome = LoadOutcome::Loaded;
        GlobalInit::Log("PlayerInfo: loaded the profile from " + path.filename().string());
        return;
    }
    if (result.status == LoadStatus::NotFound) {
        if (LoadBackup(salt)) {
            _loadOutcome = LoadOutcome::LoadedBackup;
            LogError("PlayerInfo: there is no save file " + path.filename().string() +
                     "; loaded the last good save from " + backupName);
            return;
        }
        _loadOutcome = LoadOutcome::NewNoFile;
        GlobalInit::Log("PlayerInfo: no save file; started a new profile");
        StartNewAfterLoad();
        return;
    }
    std::vector<std::filesystem::path> candidates = FileUtil::GetFilesForPath(path, false);
    const std::filesystem::path damaged = result.status == LoadStatus::Loaded ? result.source
                                          : candidates.empty()                ? path
                                                                              : candidates.front();
    std::string kept;
    const bool aside = KeepDamagedCopy(damaged, &kept);
    if (!aside) _damagedFileToKeep = damaged;
    const std::string what = "the save file " + damaged.filename().string() + " is damaged; " +
                             (aside ? "kept it as " + kept : "it stays in place") + " and ";
    if (LoadBackup(salt)) {
        _loadOutcome = LoadOutcome::LoadedBackup;
        LogError("PlayerInfo: " + what + "loaded the last good save from " + backupName);
        return;
    }
    _loadOutcome = LoadOutcome::NewDamaged;
    LogError("PlayerInfo: " + what + "started a new profile");
    StartNewAfterLoad();
}

void PlayerInfo::StartNewAfterLoad() {
    // A partial load may have restored the balances already; put back the unset marker so the
    // new profile's balances send no spend or earn report and play no sound.
    _amountOfCoins = -1;
    _amountOfKeys = -1;
    InitNew();
}

bool PlayerInfo::ReadPayload(std::span<const uint8_t> payload) {
    BinaryReader reader(payload);
    int32_t version = 0;
    std::vector<std::pair<Key, std::string>> entries;
    if (!reader.ReadInt32(version) || !FileUtil::ReadEnumStringDictionary(reader, entries)) {
        LogError("PlayerInfo: the save file's records cannot be read");
        return false;
    }
    RecordMap r;
    for (auto& [key, value] : entries)
        r[key] = std::move(value);  // a repeated record takes the later value

    const Date now = DateUtil::UtcNow();
    bool ok = true;
    auto strictInts = [&](Key key, std::optional<std::vector<int>> def) {
        auto v = LoadIntArray(r, key, std::move(def));
        if (!v && Find(r, key) != nullptr && !Find(r, key)->empty()) {
            LogError("PlayerInfo: the list " + KeyName(key) + " cannot be read");
            ok = false;
        }
        return v;
    };
    auto strictBools = [&](Key key, std::vector<bool> def) {
        auto v = LoadBoolArray(r, key, std::move(def));
        if (!v) {
            LogError("PlayerInfo: the list " + KeyName(key) + " cannot be read");
            ok = false;
        }
        return v.value_or(std::vector<bool>{});
    };
    const size_t achievements = AchievementCount::NUMBER_OF_ACHIEVEMENTS;

    // Coins and gems go through their setters (unset before, so no analytics).
    amountOfCoins(LoadInt(r, Key::AmountOfCoins, 0));
    _highestScore = LoadInt(r, Key::HighestScore, 0);
    _dailyLandingPayedOut = LoadBool(r, Key::DailyLandingPayedOut, false);
    _currentCharacter = LoadInt(r, Key::CurrentCharacter, 0);
    _currentMissionSet = LoadInt(r, Key::CurrentMissionSet, -1);
    _lastShowFreeUpgradeDate = LoadDateTime(r, Key::LastShowFreeUpgradeDate, now);
    _lastShowSubscribePopupDate = LoadDateTime(r, Key::LastShowSubscribePopupDate, now);
    _lastOpenCardDate = LoadDateTime(r, Key::LastOpenCardDate, now);
    _lastFirstOpenBoxDate = LoadDateTime(r, Key::LastFirstOpenBoxDate, now);
    _freeUpgradeCount = LoadInt(r, Key::FreeUpgradeCount, 3);
    _amountOfMysteryBoxesOpened = LoadInt(r, Key::AmountOfMysteryBoxesOpened, 0);
    _lotteryRemainCount = LoadInt(r, Key::LotteryRemainCount, 2);
    _lotteryLastDateTime = LoadDateTime(r, Key::LotteryLastDateTime, now);
    _showNeedIngredientVideoTime = LoadDateTime(r, Key::ShowNeedIngredientVideoTime, now);
    _lastEnterSpaceDate = LoadDateTime(r, Key::LastEnterSpaceDate, now);
    _amountOfSuperMysteryBoxesOpened = LoadInt(r, Key::AmountOfSuperMysteryBoxesOpened, 0);
    _hasFirstMBKey = LoadBool(r, Key::HasFirstMBKey, false);
    _hasFirstSMBKey = LoadBool(r, Key::HasFirstSMBKey, false);
    _tutorialCompleted = LoadBool(r, Key::TutorialCompleted, false);
    _pendingTopRun.PopulateFromString(
        LoadString(r, Key::NewPendingTopRunList, _pendingTopRun.ToString()));
    _topRunData.Parse(LoadString(r, Key::TopRunData, _topRunData.ToJson()));
    _hasDoubleCoins = false;  // the bonus lasts until the next start
    _firstInstallDate = LoadDateTime(r, Key::FirstInstallDate, now);
    _lastShowWatchVideoPopupDate = LoadDateTime(r, Key::LastShowWatchVideoPopupDate, now);
    _lastShowHelmetPopupDate = LoadDateTime(r, Key::LastShowHelmetPopupDate, now);
    _numberOfRunsSinceLastGuideline = LoadInt(r, Key::NumberOfRunsSinceLastGuideline, 0);
    _hasShownHoverboardPopup = LoadBool(r, Key::HasShownHoverboardPopup, false);
    _weeklyHighestScore = LoadInt(r, Key::WeeklyHighestScore, 0);
    _battlePassMeter = LoadInt(r, Key::BattlePassMeter, 0);
    _menuSliderShow = LoadBool(r, Key::MenuSliderShow, true);
    _shouldShowHoverboardPopup = LoadBool(r, Key::ShouldShowHoverboardPopup, false);
    _hasShownMission1Popup = LoadBool(r, Key::HasShownMission1Popup, false);
    _shouldShowMission1Popup = LoadBool(r, Key::ShouldShowMission1Popup, false);
    _shouldShownPlayerMenuPopup = LoadBool(r, Key::ShouldShownPlayerMenuPopup, false);
    _hasShownPlayerMenuPopup = LoadBool(r, Key::HasShownPlayerMenuPopup, false);
    _shouldShowMission2Popup = LoadBool(r, Key::ShouldShowMission2Popup, false);
    _hasShownKeysPopup = LoadBool(r, Key::HasShownKeysPopup, false);
    _currentMissionSetProgress = strictInts(Key::CurrentMissionSetProgress, std::nullopt);
    _achievementProgress = strictInts(Key::AchievementProgress, std::vector<int>(achievements, 0))
                               .value_or(std::vector<int>{});
    _achievementRewardPayedOut =
        strictBools(Key::AchievementRewardPayedOut, std::vector<bool>(achievements, false));
    _dailyLandingInRow = LoadInt(r, Key::DailyLandingInRow, 0);
    _dailyLandingLastPayoutDayOfYear = LoadInt(r, Key::DailyLandingLastPayoutDayOfYear, 0);
    _missionCompletedSum = LoadInt(r, Key::MissionCompletedSum, 0);
    _helmetsSeen = GlobalsCodecs::convertStringToEnumBoolDictionary<Helmets::HelmType>(
        LoadString(r, Key::HasHoverboardsBeenSeen, ""));
    _unlockedHelmets = GlobalsCodecs::convertStringToEnumBoolDictionary<Helmets::HelmType>(
        LoadString(r, Key::UnlockedHoverboardTypes, ""));
    _unreportedGames = LoadInt(r, Key::UnreportedGames, 0);
    _unreportedGamesTimestamp = LoadLong(r, Key::UnreportedGamesTimestamp, 0);
    _historyOfInapp = GlobalsCodecs::convertStringToStringStringDictionary(
        LoadString(r, Key::HistoryOfInapp, ""));
    _hasCharacterBeenSeen = GlobalsCodecs::convertStringToEnumBoolDictionary<CharacterType>(
        LoadString(r, Key::HasCharacterBeenSeen, ""));
    amountOfKeys(LoadInt(r, Key::AmountOfKeys, 5));
    _characterThemesUnlocked = GlobalsCodecs::convertStringToEnumIntArrayDictionary<CharacterType>(
        LoadString(r, Key::CharacterThemesUnlocked, ""));
    _characterLastSelectedThemes = GlobalsCodecs::convertStringToEnumIntDictionary<CharacterType>(
        LoadString(r, Key::CharacterLastSelectedThemes, ""));
    _characterThemesSeen = GlobalsCodecs::convertStringToEnumIntArrayDictionary<CharacterType>(
        LoadString(r, Key::CharacterThemesSeen, ""));
    _pendingRewards = GetRewardsFromString(LoadString(r, Key::PendingRewards, ""));
    _remoteNotificationsEnabled = LoadBool(r, Key::RemoteNotificationsEnabled, true);
    _numberOfRuns = LoadInt(r, Key::NumberOfRuns, 0);
    if (std::optional<Statistics> stats = Statistics::Parse(LoadString(r, Key::Stats, ""))) {
        _stats = std::move(*stats);
    } else {
        LogError("PlayerInfo: the statistics cannot be read");
        ok = false;
    }
    _amountOfMiniMysteryBoxesOpened = LoadInt(r, Key::AmountOfMiniMysteryBoxesOpened, 0);
    // Records no longer written: read (a malformed one fails like any list) and discarded.
    strictInts(Key::CollectedCharacterTokens, std::nullopt);
    if (Find(r, Key::UnlockedTrophies) != nullptr) strictBools(Key::UnlockedTrophies, {});
    std::fill(_collectedCharacterTokens.begin(), _collectedCharacterTokens.end(), 0);
    if (!ok) return false;

    std::vector<std::pair<PropType, int>> upgrades;
    if (!FileUtil::ReadEnumIntDictionary(reader, upgrades)) {
        LogError("PlayerInfo: the save file's upgrade amounts cannot be read");
        return false;
    }
    for (const auto& [type, amount] : upgrades)
        _upgradeAmounts[type] = amount;
    return true;
}

// ---- new profile ----

void PlayerInfo::InitNew() {
    amountOfCoins(0);
    amountOfKeys(5);
    _highestScore = 0;
    _weeklyHighestScore = 0;
    _battlePassMeter = 0;
    _dailyLandingInRow = 0;
    _dailyLandingLastPayoutDayOfYear = 0;
    _dailyLandingPayedOut = false;
    _amountOfMysteryBoxesOpened = 0;
    _amountOfMiniMysteryBoxesOpened = 0;
    _amountOfSuperMysteryBoxesOpened = 0;
    _hasFirstMBKey = false;
    _hasFirstSMBKey = false;
    _lotteryRemainCount = 2;
    _freeUpgradeCount = 3;
    _currentMissionSet = -1;
    _currentMissionSetProgress.reset();
    _currentCharacter = 0;
    _currentHelmet = Helmets::HelmType::normal;
    _missionCompletedSum = 0;
    _numberOfRuns = 0;
    _numberOfRunsSinceLastGuideline = 0;
    _tutorialCompleted = false;
    _hasDoubleCoins = false;
    _hasShownHoverboardPopup = false;
    _shouldShowHoverboardPopup = false;
    _hasShownMission1Popup = false;
    _shouldShowMission1Popup = false;
    _shouldShownPlayerMenuPopup = false;
    _hasShownPlayerMenuPopup = false;
    _shouldShowMission2Popup = false;
    _menuSliderShow = true;
    _remoteNotificationsEnabled = true;
    _unreportedGames = 0;
    _unreportedGamesTimestamp = 0;

    const Date now = DateUtil::UtcNow();
    _lastShowFreeUpgradeDate = now;
    _lastShowSubscribePopupDate = now;
    _lastOpenCardDate = now;
    _lastFirstOpenBoxDate = now;
    _lotteryLastDateTime = now;
    _showNeedIngredientVideoTime = now;
    _lastEnterSpaceDate = now;
    _firstInstallDate = now;
    _lastShowWatchVideoPopupDate = now;
    _lastShowHelmetPopupDate = now;

    _achievementProgress.assign(AchievementCount::NUMBER_OF_ACHIEVEMENTS, 0);
    _achievementRewardPayedOut.assign(AchievementCount::NUMBER_OF_ACHIEVEMENTS, false);
    for (auto& [type, amount] : _upgradeAmounts)
        amount = type == PropType::helmet ? 3 : 0;

    _helmetsSeen.clear();
    _unlockedHelmets.clear();
    _historyOfInapp.clear();
    _hasCharacterBeenSeen.clear();
    _characterThemesUnlocked.clear();
    _characterLastSelectedThemes.clear();
    _characterThemesSeen.clear();
    _pendingRewards.clear();
    _stats = Statistics();
    std::fill(_collectedCharacterTokens.begin(), _collectedCharacterTokens.end(), 0);
}
