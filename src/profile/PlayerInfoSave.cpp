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

#include "core/Globals.h"

using Zendra::Common::BinaryReader;
using Zendra::Common::BinaryWriter;
using Zendra::Common::FileUtil;
using Zendra::Common::LoadStatus;
using Key = PlayerInfo::Key;

namespace {

// The enum member's name as an owned text, used for log messages about one record; the records
// themselves are written by RecordWriter, which asks for the name itself.
std::string KeyName(Key key) {
    return std::string(engine::EnumName(key));
}

// Returns a pointer to the text held in the map, or null when there is no such record. This lets
// the loaders tell an absent record from one stored with empty text. The pointer holds good while
// that entry stays in the map.
const std::string* Find(const PlayerInfo::RecordMap& r, Key key) {
    auto it = r.find(key);
    return it == r.end() ? nullptr : &it->second;
}

}  // namespace

// ---- paths and salt ----

std::filesystem::path PlayerInfo::GetSavePath() {
    // An empty folder gives an empty path, which Save and Load test for before they touch the
    // disk. Folder and name are joined as plain text with no separator put between them, so the
    // separator has to be part of one of the two.
    const std::string folder = Globals::GetUserDataPath();
    if (folder.empty()) return {};
    return std::filesystem::path(folder + std::string(DATA_FILE_NAME));
}

std::filesystem::path PlayerInfo::GetBackupPath() {
    // The suffix is added with +=, which lengthens the file name itself, where /= would start a
    // new path element. An empty save path stays empty; with the suffix added it would turn into a
    // relative path and pass the callers' empty() tests.
    std::filesystem::path path = GetSavePath();
    if (!path.empty()) path += std::string(BACKUP_FILE_SUFFIX);
    return path;
}

// Gives the one place the profile is read from. The external path is cleared, so a value the
// caller passed in does not survive the call.
void PlayerInfo::TryGetLoadPaths(std::filesystem::path& path, std::filesystem::path& externalPath) {
    path = GetSavePath();
    externalPath.clear();
}

// Reads the setting afresh on each call and logs when the text is empty, but still returns it;
// refusing to write with an empty salt is left to Save. Saves come here through KeptSalt, which
// calls again only when the settings have changed.
std::string PlayerInfo::DATA_FILE_SECRET() {
    std::string salt = engine::Settings::GetString(SALT_SETTING);
    if (salt.empty()) LogError("PlayerInfo: the setting saveFileSalt is missing or empty");
    return salt;
}

// ---- record operations ----

namespace {

// Keeps one entry per key: a second value for a key replaces the text where it stands, so the list
// keeps the order of first entry. Entering A, B and then A again leaves A with the new text,
// followed by B.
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

// Uses the same BoolText as RecordWriter::Bool, so a flag has the same text whichever way it is
// written.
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

// The default stands in for two cases, a missing record and a text that does not parse, and
// neither is logged or fails the load. With a default of 3, both a missing FreeUpgradeCount and an
// unreadable one give 3.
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

// Missing and empty texts give the default silently; a text that is there but does not parse is
// logged first. A bad date costs only that one value, whereas a bad list makes ReadPayload fail.
PlayerInfo::Date PlayerInfo::LoadDateTime(const RecordMap& r, Key key, Date def) {
    const std::string* text = Find(r, key);
    if (text == nullptr || text->empty()) return def;
    if (auto date = DateUtil::Parse(*text)) return *date;
    LogError("PlayerInfo: the stored date " + KeyName(key) + " cannot be read; using its default");
    return def;
}

// The default is for a missing record only. A record stored with empty text comes back as empty
// text.
std::string PlayerInfo::LoadString(const RecordMap& r, Key key, std::string_view def) {
    const std::string* text = Find(r, key);
    return text ? *text : std::string(def);
}

// An empty result has two possible sources: the text could not be converted, or the record was
// missing or empty and the caller's default was itself empty. A caller that must tell them apart
// has to look at the record again, as strictInts in ReadPayload does.
std::optional<std::vector<int>> PlayerInfo::LoadIntArray(const RecordMap& r, Key key,
                                                         std::optional<std::vector<int>> def) {
    const std::string* text = Find(r, key);
    if (text == nullptr || text->empty()) return def;
    return GlobalsCodecs::convertAllStringToInt(*text);
}

// The default here is a plain list, not an optional, so an empty result can only come from
// converting a text that was there.
std::optional<std::vector<bool>> PlayerInfo::LoadBoolArray(const RecordMap& r, Key key,
                                                           std::vector<bool> def) {
    const std::string* text = Find(r, key);
    if (text == nullptr || text->empty()) return def;
    return GlobalsCodecs::convertAllStringToBool(*text);
}

// Puts ';' between rewards and none after the last, so an empty list gives an empty text.
// WritePayload builds the same form in its kept buffer, and GetRewardsFromString reads it; a
// change to the separator has to be made in all three.
std::string PlayerInfo::GetStringFromRewards(const std::vector<CelebrationReward>& rewards) {
    std::string s;
    for (size_t i = 0; i < rewards.size(); ++i) {
        if (i > 0) s += ';';
        s += rewards[i].ToString();
    }
    return s;
}

// Reads the rewards one by one, so a bad one is logged and dropped while its neighbours are kept.
// Empty parts are passed over silently: of three parts in "a;;b" only the first and last are
// tried. A reward's own text must hold no ';', since the split would cut it in two.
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

namespace {

// Writes the record dictionary straight into the payload, each record's text made in one kept
// text or a fixed buffer; the count goes in at the end. A key without a member name fails the
// whole payload, as the dictionary's own writer does.
class RecordWriter {
public:
    // The place of the count is noted before the zero is written, as the number of records is not
    // known yet. In WritePayload the four-byte version comes first, so the count sits at offset 4
    // until Finish fills it in.
    RecordWriter(BinaryWriter& writer, std::string& text)
        : writer_(writer), text_(text), countAt_(writer.size()) {
        writer_.WriteInt32(0);
    }

    // Every record ends up here. For a key with no name nothing is written and the count stays as
    // it was, so name and value remain paired; the failure is remembered in ok_ and comes out in
    // Finish, not at this call.
    void Text(Key key, std::string_view value) {
        const std::string_view name = engine::EnumName(key);
        if (name.empty()) {
            ok_ = false;
            return;
        }
        writer_.WriteString(name);
        writer_.WriteString(value);
        ++count_;
    }
    // Takes int64_t so that int and 64-bit fields share one form. It builds its digits in the
    // shared text, so it must not be called between Fresh and Built: the half-built record would
    // be wiped.
    void Int(Key key, int64_t value) {
        text_.clear();
        GlobalsCodecs::AppendInt(text_, value);
        Text(key, text_);
    }
    void Bool(Key key, bool value) { Text(key, GlobalsCodecs::BoolText(value)); }
    // The formatted text may point into the local buffer, so it is handed to the writer before
    // this method returns. The shared text is not touched.
    void Date(Key key, PlayerInfo::Date value) {
        DateUtil::FormatBuffer buffer;
        Text(key, DateUtil::Format(value, buffer));
    }
    // The kept text, emptied, for a record built by an append... form; then Built(key).
    std::string& Fresh() {
        text_.clear();
        return text_;
    }
    // Writes whatever the shared text holds at this moment. Each Fresh needs its own Built before
    // the next Fresh or Int, or the built text is lost.
    void Built(Key key) { Text(key, text_); }

    // Call it once after the last record and heed the result. On failure the count is still the
    // placeholder zero, so the bytes written so far are not a usable dictionary and WritePayload
    // gives them up.
    bool Finish() {
        if (!ok_) {
            GlobalInit::LogError("WriteEnumStringDictionary Error, , Key is not enum constant");
            return false;
        }
        writer_.PatchInt32(countAt_, count_);
        return true;
    }

private:
    BinaryWriter& writer_;
    std::string& text_;
    // An offset and not a pointer, since the writer's storage may move as the payload grows.
    size_t countAt_;
    int32_t count_ = 0;
    bool ok_ = true;
};

}  // namespace

// Copies the payload out of the shared buffer, so the result outlives the next save. It is empty
// when the payload could not be built.
std::vector<uint8_t> PlayerInfo::BuildPayload() const {
    const std::span<const uint8_t> payload = WritePayload();
    return std::vector<uint8_t>(payload.begin(), payload.end());
}

// Lays out the version, the record dictionary and the upgrade amounts, in the order ReadPayload
// takes them. The result is a view of the kept buffer, valid until the next call clears it. An
// empty view means failure; a good payload holds at least the version. Though const, the method
// changes the shared scratch buffers, so two calls must not overlap.
std::span<const uint8_t> PlayerInfo::WritePayload() const {
    BinaryWriter& w = _saveScratch.payload;
    w.Clear();
    // The format version. ReadPayload reads it to get past it but does not compare it with
    // anything, so raising the number alone changes nothing on loading.
    w.WriteInt32(1);
    RecordWriter r(w, _saveScratch.text);
    r.Int(Key::AmountOfCoins, _amountOfCoins);
    r.Int(Key::HighestScore, _highestScore);
    r.Bool(Key::DailyLandingPayedOut, _dailyLandingPayedOut);
    r.Int(Key::CurrentCharacter, _currentCharacter);
    r.Int(Key::CurrentMissionSet, _currentMissionSet);
    r.Date(Key::LastShowFreeUpgradeDate, _lastShowFreeUpgradeDate);
    r.Date(Key::LastShowSubscribePopupDate, _lastShowSubscribePopupDate);
    r.Date(Key::LastOpenCardDate, _lastOpenCardDate);
    r.Date(Key::LastFirstOpenBoxDate, _lastFirstOpenBoxDate);
    r.Int(Key::FreeUpgradeCount, _freeUpgradeCount);
    r.Int(Key::AmountOfMysteryBoxesOpened, _amountOfMysteryBoxesOpened);
    r.Int(Key::LotteryRemainCount, _lotteryRemainCount);
    r.Date(Key::LotteryLastDateTime, _lotteryLastDateTime);
    r.Date(Key::ShowNeedIngredientVideoTime, _showNeedIngredientVideoTime);
    r.Date(Key::LastEnterSpaceDate, _lastEnterSpaceDate);
    r.Int(Key::AmountOfSuperMysteryBoxesOpened, _amountOfSuperMysteryBoxesOpened);
    r.Bool(Key::HasFirstMBKey, _hasFirstMBKey);
    r.Bool(Key::HasFirstSMBKey, _hasFirstSMBKey);
    r.Bool(Key::TutorialCompleted, _tutorialCompleted);
    // Fresh hands out the shared text emptied, the field appends itself to it, and Built writes it
    // under its key. The list and dictionary records below follow the same steps.
    _pendingTopRun.AppendTo(r.Fresh());
    r.Built(Key::NewPendingTopRunList);
    r.Text(Key::TopRunData, _topRunData.JsonText());
    // Written along with the rest, but ReadPayload sets the field to false whatever the record
    // says.
    r.Bool(Key::DoubleCoins, _hasDoubleCoins);
    r.Date(Key::FirstInstallDate, _firstInstallDate);
    r.Date(Key::LastShowWatchVideoPopupDate, _lastShowWatchVideoPopupDate);
    r.Date(Key::LastShowHelmetPopupDate, _lastShowHelmetPopupDate);
    r.Int(Key::NumberOfRunsSinceLastGuideline, _numberOfRunsSinceLastGuideline);
    r.Bool(Key::HasShownHoverboardPopup, _hasShownHoverboardPopup);
    r.Int(Key::WeeklyHighestScore, _weeklyHighestScore);
    r.Int(Key::BattlePassMeter, _battlePassMeter);
    r.Bool(Key::MenuSliderShow, _menuSliderShow);
    r.Bool(Key::ShouldShowHoverboardPopup, _shouldShowHoverboardPopup);
    r.Bool(Key::HasShownMission1Popup, _hasShownMission1Popup);
    r.Bool(Key::ShouldShowMission1Popup, _shouldShowMission1Popup);
    r.Bool(Key::ShouldShownPlayerMenuPopup, _shouldShownPlayerMenuPopup);
    r.Bool(Key::HasShownPlayerMenuPopup, _hasShownPlayerMenuPopup);
    r.Bool(Key::ShouldShowMission2Popup, _shouldShowMission2Popup);
    r.Bool(Key::HasShownKeysPopup, _hasShownKeysPopup);
    // With no mission set (-1) the record is left out, and loading then gives an unset progress.
    // With a set but no progress, an empty text is written, which LoadIntArray also turns into the
    // unset default.
    if (_currentMissionSet >= 0) {
        std::string& progress = r.Fresh();
        if (_currentMissionSetProgress)
            GlobalsCodecs::appendAllInt(progress, *_currentMissionSetProgress);
        r.Built(Key::CurrentMissionSetProgress);
    }
    GlobalsCodecs::appendAllInt(r.Fresh(), _achievementProgress);
    r.Built(Key::AchievementProgress);
    GlobalsCodecs::appendAllBool(r.Fresh(), _achievementRewardPayedOut);
    r.Built(Key::AchievementRewardPayedOut);
    r.Int(Key::DailyLandingInRow, _dailyLandingInRow);
    r.Int(Key::DailyLandingLastPayoutDayOfYear, _dailyLandingLastPayoutDayOfYear);
    r.Int(Key::MissionCompletedSum, _missionCompletedSum);
    GlobalsCodecs::appendEnumBoolDictionary(r.Fresh(), _helmetsSeen);
    r.Built(Key::HasHoverboardsBeenSeen);
    GlobalsCodecs::appendEnumBoolDictionary(r.Fresh(), _unlockedHelmets);
    r.Built(Key::UnlockedHoverboardTypes);
    r.Int(Key::UnreportedGames, _unreportedGames);
    r.Int(Key::UnreportedGamesTimestamp, _unreportedGamesTimestamp);
    GlobalsCodecs::appendStringStringDictionary(r.Fresh(), _historyOfInapp);
    r.Built(Key::HistoryOfInapp);
    GlobalsCodecs::appendEnumBoolDictionary(r.Fresh(), _hasCharacterBeenSeen);
    r.Built(Key::HasCharacterBeenSeen);
    r.Int(Key::AmountOfKeys, _amountOfKeys);
    GlobalsCodecs::appendEnumIntArrayDictionary(r.Fresh(), _characterThemesUnlocked);
    r.Built(Key::CharacterThemesUnlocked);
    GlobalsCodecs::appendEnumIntDictionary(r.Fresh(), _characterLastSelectedThemes);
    r.Built(Key::CharacterLastSelectedThemes);
    GlobalsCodecs::appendEnumIntArrayDictionary(r.Fresh(), _characterThemesSeen);
    r.Built(Key::CharacterThemesSeen);
    {
        // The same text as GetStringFromRewards makes, appended straight into the shared buffer so
        // that no text is built for each reward.
        std::string& rewards = r.Fresh();
        for (size_t i = 0; i < _pendingRewards.size(); ++i) {
            if (i > 0) rewards += ';';
            _pendingRewards[i].AppendTo(rewards);
        }
        r.Built(Key::PendingRewards);
    }
    r.Bool(Key::RemoteNotificationsEnabled, _remoteNotificationsEnabled);
    r.Int(Key::NumberOfRuns, _numberOfRuns);
    _stats.AppendTo(r.Fresh());
    r.Built(Key::Stats);
    r.Int(Key::AmountOfMiniMysteryBoxesOpened, _amountOfMiniMysteryBoxesOpened);
    // Must come before the upgrade amounts: a record that failed earlier shows up here, and the
    // view returned is then empty.
    if (!r.Finish()) return {};

    // The upgrade amounts: Int32 count, then (member name, Int32) pairs.
    for (const auto& entry : _upgradeAmounts) {
        // All names are checked before the count goes out, so the count written below matches the
        // pairs that follow it.
        if (engine::EnumName(entry.first).empty()) {
            GlobalInit::LogError("WriteEnumIntDictionary Error, Key is not enum constant");
            return {};
        }
    }
    w.WriteInt32(static_cast<int32_t>(_upgradeAmounts.size()));
    for (const auto& [type, amount] : _upgradeAmounts) {
        w.WriteString(engine::EnumName(type));
        w.WriteInt32(amount);
    }
    return w.bytes();
}

// Rebuilds both paths when the folder's text differs from the one they were made for, and
// otherwise hands back the kept ones without allocating. The reference is to the scratch data, so
// a later change of folder alters what it refers to.
const std::filesystem::path& PlayerInfo::KeptSavePath() const {
    const std::filesystem::path& folder = engine::Files::PersistentDataPath();
    if (folder.native() != _saveScratch.folder) {
        _saveScratch.folder = folder.native();
        _saveScratch.savePath = GetSavePath();
        _saveScratch.backupPath = GetBackupPath();
    }
    return _saveScratch.savePath;
}

// Called for its effect: it refreshes both kept paths if the folder has changed. Without it the
// copy could go to the old folder.
const std::filesystem::path& PlayerInfo::KeptBackupPath() const {
    KeptSavePath();
    return _saveScratch.backupPath;
}

// The settings' generation number tells whether the kept salt is still current, which spares
// reading the setting at each save.
const std::string& PlayerInfo::KeptSalt() const {
    const uint64_t generation = engine::Settings::Generation();
    if (generation != _saveScratch.saltGeneration) {
        // DATA_FILE_SECRET logs an empty salt itself, and the branch below is not taken in the
        // same call, so each save with an empty salt logs it once.
        _saveScratch.salt = DATA_FILE_SECRET();
        _saveScratch.saltGeneration = generation;
    } else if (_saveScratch.salt.empty()) {
        // Told at every save, as it was before the salt was kept.
        LogError("PlayerInfo: the setting saveFileSalt is missing or empty");
    }
    return _saveScratch.salt;
}

// Checks path and salt, moves a damaged file aside, builds the payload, writes it and then
// refreshes the copy. A failure at any step up to the write returns false and leaves _dirty as it
// was, so SaveIfDirty will try again. The result speaks for the save file alone: trouble with the
// copy is logged but still returns true.
bool PlayerInfo::Save() {
    // Each failure is also reported to the host, which tells of it when the run ends.
    auto fail = [](const std::string& reason) {
        LogError("Error saving player info: " + reason);
        engine::SaveFaults::Failed("profile", reason);
        return false;
    };
    // Paths, salt and buffers are kept from the save before: a save in the middle of a run
    // allocates nothing.
    const std::filesystem::path& path = KeptSavePath();
    if (path.empty()) return fail("no persistent data folder is set");
    const std::string& salt = KeptSalt();
    // A file hashed without the salt would read as damaged on the next start.
    if (salt.empty()) return fail("no digest salt");
    // Set by Load when a damaged file could not be moved. The move has to succeed before anything
    // is written, since the write could replace the very file that is to be kept; until then each
    // save is refused.
    if (_damagedFileToKeep && !KeepDamagedCopy(*_damagedFileToKeep))
        return fail("the damaged save file could not be kept aside");
    // Forgotten once the file is aside, or the next save would try to move whatever then stands at
    // that path.
    _damagedFileToKeep.reset();
    const std::span<const uint8_t> payload = WritePayload();
    // WritePayload signals failure with an empty view. Stopping here leaves the file on the disk
    // as it was.
    if (payload.empty()) return fail("the payload could not be built");
    std::string error;
    if (!FileUtil::SaveOne(path, payload, salt, _saveScratch.files, &error)) return fail(error);
    // Comes after the write because it reads that file back. Until then the copy still holds the
    // save before, which LoadBackup can fall back on.
    KeepGoodCopy(path, salt);
    _dirty = false;
    engine::SaveFaults::Succeeded("profile");
    return true;
}

// The statistics carry a dirty flag of their own, so a change in them alone is enough for a save.
// False means either that there was nothing to save or that the save failed.
bool PlayerInfo::SaveIfDirty() {
    if (!_dirty && !_stats.dirty) return false;
    return Save();
}

// ---- load ----

void PlayerInfo::KeepGoodCopy(const std::filesystem::path& path, const std::string& salt) {
    // What is on the disk, not what was meant to be: only a file that reads back and verifies
    // replaces the copy, so a good copy is never replaced by a bad one.
    std::vector<uint8_t>& bytes = _saveScratch.files.readBack;
    const bool read = engine::Files::ReadBytesInto(path, bytes, engine::Files::FileKind::Save);
    // A view of the salt's bytes, not a copy, so the salt has to outlive it.
    const std::span<const uint8_t> secret(reinterpret_cast<const uint8_t*>(salt.data()),
                                          salt.size());
    const std::filesystem::path& backup = KeptBackupPath();
    // The read is tested first, so bytes left in the kept buffer by an earlier save are not
    // verified in place of this one.
    if (!read || !FileUtil::VerifyFileIn(bytes, secret, path, _saveScratch.files.hashInput)) {
        LogError("PlayerInfo: the save file does not read back as written; " +
                 backup.filename().string() + " keeps the last good save");
        return;
    }
    // Writes the very bytes read back, digest included, so the copy has the save file's format and
    // LoadBackup can check it with the same salt.
    if (!engine::Files::WriteBytes(backup, bytes))
        LogWarning("PlayerInfo: the copy of the save could not be written as " +
                   backup.filename().string() + "; it keeps the save before");
}

// On success the new file name goes into kept, if the caller gave one; on failure kept is left
// alone. Load then remembers the file for Save to try again.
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

// Returns true with the profile filled from the copy, or false. When there is no copy it returns
// before resetting anything, so values from a failed first read may still be there; after a false
// result the caller has to call StartNewAfterLoad, as Load does.
bool PlayerInfo::LoadBackup(const std::string& salt) {
    const std::filesystem::path backup = GetBackupPath();
    if (backup.empty() || !engine::Files::Exists(backup)) return false;
    const std::span<const uint8_t> secret(reinterpret_cast<const uint8_t*>(salt.data()),
                                          salt.size());
    std::optional<std::vector<uint8_t>> payload = FileUtil::TryLoadFile(backup, secret);
    // What a failed first read set is undone; the balances are unset again for their setters.
    StartNewAfterLoad();
    // StartNewAfterLoad has just left 0 coins and 5 keys. Both go back to the -1 marker before
    // ReadPayload calls the setters, or the stored balances would count as changes from 0 and 5.
    _amountOfCoins = -1;
    _amountOfKeys = -1;
    if (payload && ReadPayload(*payload)) {
        // The save file is written anew at the next save.
        _dirty = true;
        return true;
    }
    std::string kept;
    // The copy is moved too, so the next good save can write a new one without destroying the
    // damaged one.
    if (KeepDamagedCopy(backup, &kept))
        LogError("PlayerInfo: the copy of the last good save " + backup.filename().string() +
                 " is damaged too; kept it as " + kept);
    return false;
}

// Tries the save file, then the copy of the last good save, then a new profile, and notes in
// _loadOutcome which one it came to. Whichever way it ends, the fields hold a complete profile.
// Nothing is written here apart from moving damaged files aside.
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
    // Both parts must succeed: the file has to load, and its records have to be readable. A file
    // that loads but fails in ReadPayload goes on to the damaged branch below with its status
    // still Loaded.
    if (result.status == LoadStatus::Loaded && ReadPayload(result.payload)) {
        _dirty = false;
        _loadOutcome = LoadOutcome::Loaded;
        GlobalInit::Log("PlayerInfo: loaded the profile from " + path.filename().string());
        return;
    }
    // A missing file is not taken as a first start until the copy has been tried. If the save file
    // is gone but the copy is there, the player keeps the last good save.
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
    // Picks the file to set aside. If one loaded but its records were bad, it is that source;
    // otherwise it is the first file found for the path, or the path itself when none is found.
    std::vector<std::filesystem::path> candidates = FileUtil::GetFilesForPath(path, false);
    const std::filesystem::path damaged = result.status == LoadStatus::Loaded ? result.source
                                          : candidates.empty()                ? path
                                                                              : candidates.front();
    std::string kept;
    const bool aside = KeepDamagedCopy(damaged, &kept);
    // Remembered for Save, which will not write until this file has been moved.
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
    // Must follow the two markers, as InitNew starts by calling the balance setters.
    InitNew();
}

// Fills the fields from a payload laid out by WritePayload. A missing record takes its default,
// while an unreadable list, unreadable statistics or a broken dictionary fails the whole read. On
// false some fields have already been changed, so the caller must reset the profile before using
// it.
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

    // Taken once, so that all dates missing from the file get the same instant.
    const Date now = DateUtil::UtcNow();
    // Cleared by the strict readers below instead of returning at once, so one pass logs each
    // unreadable list and not just the first.
    bool ok = true;
    auto strictInts = [&](Key key, std::optional<std::vector<int>> def) {
        auto v = LoadIntArray(r, key, std::move(def));
        // Separates the two meanings of an empty result. A missing or empty record with an unset
        // default is fine; a record that has text but gave no list is a failure.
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
        // After a failure this gives an empty list just to fill the field; ok is already false by
        // then, so the read as a whole is refused.
        return v.value_or(std::vector<bool>{});
    };
    const size_t achievements = AchievementCount::NUMBER_OF_ACHIEVEMENTS;

    // Coins and gems go through their setters (unset before, so no analytics).
    amountOfCoins(LoadInt(r, Key::AmountOfCoins, 0));
    _highestScore = LoadInt(r, Key::HighestScore, 0);
    _dailyLandingPayedOut = LoadBool(r, Key::DailyLandingPayedOut, false);
    _currentCharacter = LoadInt(r, Key::CurrentCharacter, 0);
    // -1 stands for no mission set, the same value InitNew uses and the one that makes
    // WritePayload leave out the progress record.
    _currentMissionSet = LoadInt(r, Key::CurrentMissionSet, -1);
    _lastShowFreeUpgradeDate = LoadDateTime(r, Key::LastShowFreeUpgradeDate, now);
    _lastShowSubscribePopupDate = LoadDateTime(r, Key::LastShowSubscribePopupDate, now);
    _lastOpenCardDate = LoadDateTime(r, Key::LastOpenCardDate, now);
    _lastFirstOpenBoxDate = LoadDateTime(r, Key::LastFirstOpenBoxDate, now);
    // Defaults such as 3 here, 2 for the lottery and 5 for the keys repeat the values in InitNew,
    // so a file without the record matches a new profile. Change them in both places.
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
    // The default is unset and not an empty list, since the record is absent whenever no mission
    // set was current.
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
    // A missing record is passed on as empty text, so Statistics::Parse decides what that means.
    // If it gives no result the whole load fails, unlike a bad number, which just takes its
    // default.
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
    // The tokens start at zero whatever the old record held; it was read above only to check that
    // it is well formed.
    std::fill(_collectedCharacterTokens.begin(), _collectedCharacterTokens.end(), 0);
    // Tested after the records and before the upgrade amounts, so a payload with a bad list leaves
    // _upgradeAmounts untouched.
    if (!ok) return false;

    // Read into a list of its own first, so a section that breaks off halfway changes none of the
    // amounts.
    std::vector<std::pair<PropType, int>> upgrades;
    if (!FileUtil::ReadEnumIntDictionary(reader, upgrades)) {
        LogError("PlayerInfo: the save file's upgrade amounts cannot be read");
        return false;
    }
    // Lays the stored amounts over the present ones: a type the file does not name keeps the
    // amount it had before the call.
    for (const auto& [type, amount] : upgrades)
        _upgradeAmounts[type] = amount;
    return true;
}

// ---- new profile ----

void PlayerInfo::InitNew() {
    // The balances go through their setters while the other fields are set directly, so the caller
    // has to put the -1 marker in place first, as StartNewAfterLoad does.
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
    // Unset and not empty, to go with mission set -1.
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
    // Resets the entries already in the map and adds none: helmet starts with 3, all other types
    // with 0.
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
    // Zeroes the tokens in place; the number of entries stays the same.
    std::fill(_collectedCharacterTokens.begin(), _collectedCharacterTokens.end(), 0);
}
