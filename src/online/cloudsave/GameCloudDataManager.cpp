/*
 * Keeps the player's progress in step between the profile stores on the device and a copy held at
 * the back end under the cloud uid, both written as a flat JSON object of text values. The first
 * login starts a download; its answer is uploaded over when empty, refused when malformed, applied
 * when the device has no copy, or else compared with the device's. Later changes come in through
 * SendLocalGameData, which spaces the uploads out. The steps share localDataDic (the last snapshot
 * stored on the device), serverDataDic (the cloud copy as this process knows it) and synced_,
 * which holds SendLocalGameData back until the cloud has been read. InstallCloudSave must run
 * before the first login, since it sets the hooks that start all this.
 */
#include "online/cloudsave/GameCloudDataManager.h"

#include <charconv>
#include <chrono>
#include <ctime>
#include <memory>
#include <set>

#include "core/DelayInvoke.h"
#include "core/GlobalInit.h"
#include "core/MsgFacade.h"
#include "definitions/EconomyServices.h"
#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "engine/Enum.h"
#include "engine/PrefStore.h"
#include "engine/Time.h"
#include "native/QuelmCloud.h"
#include "online/BackendLogin.h"
#include "online/QuelmCloudRequests.h"
#include "online/QuelmPlayer.h"
#include "online/SignedStamp.h"
#include "profile/CharacterStateServices.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "rewards/GameDataConflictTip.h"
#include "rewards/TipManager.h"
#include "ui/framework/UIScreenController.h"

namespace online::cloudsave {

namespace {

constexpr int64_t kExpireSeconds = 7776000;  // 90 days
constexpr int kClear = -99999999;            // the stores floor or clamp it to 0

// The one owner of the manager. Being a function static it exists from the first use on, whatever
// the order in which other statics are built.
std::unique_ptr<GameCloudDataManager>& Slot() {
    static std::unique_ptr<GameCloudDataManager> slot;
    return slot;
}

// Null until XGlobal and its player exist. BuildSnapshot then writes an empty FbId, and the
// uploads and downloads stop at the device.
QuelmPlayer* Me() {
    XGlobal* x = XGlobal::instance();
    return x != nullptr && x->myselfPlayer ? x->myselfPlayer.get() : nullptr;
}

// Gives the fallback both for a missing key and for a value that is no string, so callers need no
// type check of their own on a copy that came from outside.
std::string Text(const Snapshot& d, const std::string& key, std::string fallback = "") {
    auto it = d.find(key);
    return it != d.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// The whole text must be one number: "12" and "-3" pass, while "", "12a", "+5" and a value beyond
// 64 bits give none. from_chars stops at the first foreign character, hence the comparison of end
// with the end of the text.
std::optional<int64_t> Number(std::string_view text) {
    int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

// The "x" stands in for a missing key: it cannot parse, so a missing key and an unreadable value
// both end in the caller's fallback.
int Int(const Snapshot& d, const std::string& key, int fallback) {
    std::optional<int64_t> v = Number(Text(d, key, "x"));
    return v ? static_cast<int>(*v) : fallback;
}

std::string Str(int64_t v) {
    return std::to_string(v);
}

// The characters with an outfit table, in table order, and the number of outfit entries each.
std::vector<std::pair<CharacterType, int>> OutfitTable() {
    std::vector<std::pair<CharacterType, int>> out;
    // Without the global data the table is empty: BuildSnapshot then writes no outfit or upgrade
    // keys, and Apply leaves the device's outfits and upgrades as they are.
    if (GlobalData* g = GlobalData::Instance())
        for (const CharacterThemeData& c : g->characterThemeDataList)
            if (!c.themeDataList.empty())
                out.emplace_back(c.characterType, static_cast<int>(c.themeDataList.size()));
    return out;
}

// The names are the key prefixes in the snapshot. An upgrade added here must also be added to
// kKnown in Invalid, or every copy that carries it is refused, and to Bound if its limit is to be
// 10.
constexpr std::pair<const char*, PropType> kUpgrades[] = {
    {"JetpackUpgrade", PropType::flypack},
    {"MagnetUpgrade", PropType::coinmagnet},
    {"JumpShoeUpgrade", PropType::supershoes},
    {"MultiScoreUpgrade", PropType::doubleMultiplier},
};

std::string LocalTimeText() {
    const auto now = engine::Wall().LocalNow();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    gmtime_r(&t, &tm);  // LocalNow already carries the zone's offset
    char buf[32];
    std::strftime(buf, sizeof buf, "%m/%d/%Y %H:%M:%S", &tm);
    return buf;
}

// The largest value each kind of number may take in a snapshot read from outside.
int64_t Bound(std::string_view prefix) {
    if (prefix == "JetpackUpgrade" || prefix == "MagnetUpgrade" || prefix == "JumpShoeUpgrade" ||
        prefix == "MultiScoreUpgrade")
        return 10;
    if (prefix == "CharacterUnlock") return 1;
    if (prefix == "Ingredient" || prefix == "CharacterSymbol" || prefix == "CardBag")
        return 1000000;
    // Everything else, DataVersion included, stops at 2000000000. That is below the int limit of
    // 2147483647, so the narrowing in Int loses nothing on a copy that Invalid has passed, and the
    // + 1 on the version still fits.
    return 2000000000;
}

}  // namespace

GameCloudDataManager& GameCloudDataManager::Instance() {
    if (!Slot()) Slot() = std::make_unique<GameCloudDataManager>();
    return *Slot();
}

// References obtained from Instance() before this call dangle after it; the next Instance() builds
// a new manager with its first values.
void GameCloudDataManager::ResetForTests() {
    Slot().reset();
}

// Parses the stored text once and keeps the result. While there is no readable copy nothing is
// kept, so the next call tries again. Code that writes the stored text must also refresh
// localDataDic, or the next snapshot counts on from the old version.
const std::optional<Snapshot>& GameCloudDataManager::LocalDataDic() {
    if (!localDataDic) localDataDic = ParseLocalData();
    return localDataDic;
}

// Empty text, broken JSON and JSON that is no object all count as no copy at all, the state of a
// new install. Parsing runs without exceptions, so damaged text shows as a discarded value.
std::optional<Snapshot> GameCloudDataManager::ParseLocalData() {
    const std::string text = LocalDB::GetLocalGameData();
    if (text.empty()) return std::nullopt;
    Snapshot j = Snapshot::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}

// Reads the profile into a new snapshot and has a side effect: it moves lastUploadTime to now. The
// caller must therefore store the result, or the time played since the last build is lost and the
// version does not advance.
Snapshot GameCloudDataManager::BuildSnapshot() {
    const std::optional<Snapshot>& stored = LocalDataDic();
    PlayerInfo& p = PlayerInfo::Instance();
    Snapshot s = Snapshot::object();
    QuelmPlayer* me = Me();
    s["FbId"] = me != nullptr ? me->fbUid() : "";
    // The version counts builds, not uploads: a stored 7 gives 8, and no stored copy gives -1 + 1
    // = 0. The comparison with the cloud copy rests on this growth.
    s["DataVersion"] = Str((stored ? Int(*stored, "DataVersion", -1) : -1) + 1);
    s["DeviceId"] = QuelmCloud::Instance().GetDeviceUid();
    const double now = engine::Time::realtimeSinceStartup();
    // Only the time since the previous build is added: with 100 stored, a last build at 40 s and
    // now at 55 s, the new total is 115.
    const int64_t played = (stored ? Int(*stored, "PlayedtotalTime", 0) : 0) +
                           static_cast<int64_t>(now - lastUploadTime);
    lastUploadTime = now;
    s["PlayedtotalTime"] = Str(played);
    s["Coin"] = Str(p.amountOfCoins());
    s["Gem"] = Str(p.amountOfKeys());
    s["Exp"] = Str(LocalDB::GetCharacterExp());
    // The numbers in these keys, and in the symbol, bag and character keys below, are enum values.
    // Renumbering an enum would hand the counts in existing copies to other items.
    for (int i = 0; i < engine::EnumInt(IngredientType::None); ++i)
        s["Ingredient_" + Str(i)] =
            Str(LocalDB::GetIngredientCount(static_cast<IngredientType>(i)));
    for (int i = 1; i <= engine::EnumInt(SymbolType::K_shengdan); ++i)
        s["CharacterSymbol_" + Str(i)] =
            Str(LocalDB::GetSymbolCount(static_cast<SymbolType>(i)));
    // The suffix follows the flag passed to the store: "_1" is the count read with true, "_10" the
    // one read with false. Apply must keep the same pairing.
    for (int b = 1; b <= engine::EnumInt(CardBagType::BoxBagRare); ++b)
        s["CardBag_" + Str(b) + "_1"] =
            Str(LocalDB::GetCardBagCount(static_cast<CardBagType>(b), true));
    for (int b = 1; b <= engine::EnumInt(CardBagType::BoxBagRare); ++b)
        s["CardBag_" + Str(b) + "_10"] =
            Str(LocalDB::GetCardBagCount(static_cast<CardBagType>(b), false));
    for (int c = 0; c < 3; ++c)
        s["CharacterUnlock_" + Str(c)] =
            p.IsCollectionComplete(static_cast<CharacterType>(c), 0) ? "1" : "0";
    const auto outfits = OutfitTable();
    for (const auto& [ch, n] : outfits) {
        std::string list;
        // The upper end is included, as in the upgrade loops here and in Apply: a table of 3
        // entries covers the indices 0 to 3. The result is a list such as "0,2", or an empty text
        // when none is unlocked.
        for (int t = 0; t <= n; ++t)
            if (p.IsThemeUnlockedForCharacter(ch, t)) {
                if (!list.empty()) list += ',';
                list += Str(t);
            }
        s["CharacterThemeUnlock_" + Str(engine::EnumInt(ch))] = list;
    }
    for (const auto& [name, prop] : kUpgrades)
        for (const auto& [ch, n] : outfits)
            for (int t = 0; t <= n; ++t)
                s[std::string(name) + "_" + Str(engine::EnumInt(ch)) + "_" + Str(t)] =
                    Str(LocalDB::GetCharacterPropLevel(ch, t, prop));
    s["HighestScore"] = Str(p.highestScore());
    s["WeekHighScore"] = Str(p.WeekhighestScore());
    s["LevelRewardClaim"] = Str(LocalDB::GetLastLevelRewardClaimedLevel());
    if (GlobalData* g = GlobalData::Instance())
        for (size_t i = 0; i < g->achievementDataList.size(); ++i) {
            const MissionData& m = g->achievementDataList[i];
            if (m.type == MissionType::None) continue;
            const int idx = static_cast<int>(i);
            // Progress and claimed flag share one value: progress 12 with the reward taken becomes
            // "12,1". The key is the place in achievementDataList, so reordering that list would
            // move progress between achievements.
            std::string value =
                Str(LocalDB::GetMissionProgress(m.type, MissionContentType::Achieve, idx));
            value += ',';
            value += LocalDB::IsMissionRewardGetted(m.type, MissionContentType::Achieve, idx)
                         ? '1'
                         : '0';
            s["Achievement_" + Str(idx)] = value;
        }
    s["LastPlaytime"] = LocalTimeText();
    return s;
}

// Stores the new snapshot on the device first and only then looks at whether it may go to the
// cloud, so play without a login is still recorded and its version still grows. With forceUpload
// the comparison with the held cloud copy is skipped, as the player's own choice or the first
// upload requires.
void GameCloudDataManager::UploadGameData(bool forceUpload) {
    Snapshot snapshot = BuildSnapshot();
    const std::string text = snapshot.dump();
    // Leaves before anything is stored, so the previous device copy survives.
    if (text.size() < 10) {
        GlobalInit::Log(":::Generated Game Data is NULL:::");
        return;
    }
    // The cached and the stored copy change together, so that the next BuildSnapshot counts on
    // from this version.
    localDataDic = snapshot;
    LocalDB::UpdateLocalGameData(text);
    engine::PlayerPrefs::Save();

    QuelmPlayer* me = Me();
    if (me == nullptr || LocalDB::uniqueCloudUid.empty()) {
        GlobalInit::Log(":::Not Login Server:::Can Not Upload Game Data:::");
        return;
    }
    // Without a held cloud copy there is nothing to compare and the upload goes ahead. Otherwise
    // the held copy must be older and carry this account and this device: held 7 against a new 8
    // passes, held 8 against 8 does not.
    if (!forceUpload && serverDataDic) {
        const int cloudVersion = Int(*serverDataDic, "DataVersion", -1);
        const bool same = cloudVersion < Int(snapshot, "DataVersion", 0) &&
                          Text(*serverDataDic, "FbId") == me->fbUid() &&
                          Text(*serverDataDic, "DeviceId") == QuelmCloud::Instance().GetDeviceUid();
        if (!same) {
            // Asked once: a tip on view keeps the player's place in it.
            TipManager* tips = TipManager::instance();
            if (tips == nullptr || !tips->IsShown(TipManager::TipMode::GameDataConflictTip)) {
                TipManager::ShowTip(TipManager::TipMode::GameDataConflictTip, *serverDataDic,
                                    snapshot);
                OnSync("conflict");
            }
            return;
        }
    }
    // From here on the held copy is what is being sent. The next build is one version higher, so
    // it passes the comparison above instead of raising the conflict tip against the replaced
    // copy.
    if (serverDataDic) serverDataDic = ParseLocalData();
    lastUploadDataTime = static_cast<float>(engine::Time::realtimeSinceStartup());
    // The uid, the device id and the text are captured by value, so the request carries the state
    // of this moment even if the stamp comes later and the profile has moved on.
    SignedStamp::When([uid = LocalDB::uniqueCloudUid, device = QuelmCloud::Instance().GetDeviceUid(),
                       text](int64_t stamp) {
        QuelmCloudRequests::UploadJsonDataAES(
            [](const std::optional<std::string>& reply) {
                GlobalInit::Log(":::Call Back:::UploadUserGameData:::data:::" +
                                native::ReplySummary(reply));
                GameCloudDataManager::OnSync(reply ? "uploaded" : "upload-unanswered");
            },
            stamp, uid, device, QuelmPlayer::UserGameDataTable, text, kExpireSeconds, 1);
    });
}

// The entry for every profile change. A forced call ignores the interval and also passes force on,
// which skips the conflict check in UploadGameData.
void GameCloudDataManager::SendLocalGameData(bool force) {
    if (!synced_) return;  // nothing is built before the cloud copy has been read
    const double now = engine::Time::realtimeSinceStartup();
    // What is left of the interval: with an interval of 60 s, a last upload at 100 s and now at
    // 130 s, wait is 30. Zero or less means an upload is due.
    const double wait = uploadDataInterval - (now - lastUploadDataTime);
    if (!force && wait > 0) {
        // Within the interval the device copy follows the profile; one upload at the end of the
        // interval carries the latest.
        Snapshot snapshot = BuildSnapshot();
        localDataDic = snapshot;
        LocalDB::UpdateLocalGameData(snapshot.dump());
        // One delayed upload is enough for many changes, because UploadGameData builds its own
        // snapshot when it runs and so picks up the latest state.
        if (!uploadPending_) {
            uploadPending_ = true;
            DelayInvoke::delayDo(
                [] {
                    GameCloudDataManager& m = Instance();
                    // An immediate upload or a new RequestServerGameData clears the flag in the
                    // meantime; the delayed call then has nothing left to do.
                    if (!m.uploadPending_) return;
                    m.uploadPending_ = false;
                    m.UploadGameData(false);
                },
                static_cast<float>(wait), true);
        }
        return;
    }
    uploadPending_ = false;
    UploadGameData(force);
}

// The common end of both downloads; a caller may pass an empty function.
void GameCloudDataManager::DownloadDataCallBack(
    const std::optional<Snapshot>& dataDic,
    const std::function<void(const std::optional<Snapshot>&)>& callBack) {
    if (callBack) callBack(dataDic);
}

// The callback gets one of three answers: none when there is no login or no usable reply, a null
// value when the back end answered but has nothing for this uid, or the stored copy itself.
// OnDownloaded depends on the difference, since only the second may lead to a first upload.
void GameCloudDataManager::DownloadAllGameData(
    std::function<void(const std::optional<Snapshot>&)> callBack) {
    if (Me() == nullptr || LocalDB::uniqueCloudUid.empty()) {
        GlobalInit::Log(":::Not Login Server:::Can Not Download All Game Data:::");
        DownloadDataCallBack(std::nullopt, callBack);
        return;
    }
    SignedStamp::When([uid = LocalDB::uniqueCloudUid, device = QuelmCloud::Instance().GetDeviceUid(),
                       callBack = std::move(callBack)](int64_t stamp) {
        QuelmCloudRequests::RequestAllJsonDataAES(
            [uid, callBack](const std::optional<std::string>& reply) {
                std::optional<Snapshot> found;
                bool answered = false;
                if (reply && !reply->empty()) {
                    Snapshot j = Snapshot::parse(*reply, nullptr, false);
                    if (!j.is_discarded() && j.is_object()) {
                        auto st = j.find("status");
                        auto data = j.find("data");
                        if (st != j.end() && st->is_number_integer() && *st == 1 &&
                            data != j.end() && data->is_object()) {
                            // Set only for status 1 with a data object. A missing entry for the
                            // uid then really means no copy; any other reply must not be taken for
                            // that, or a failed read would end in an overwrite of the cloud copy.
                            answered = true;
                            if (auto mine = data->find(uid); mine != data->end())
                                found = *mine;
                        }
                    }
                }
                if (found) GlobalInit::Log(":::SUCCESS:::Download Game Data:::");
                DownloadDataCallBack(
                    answered ? std::optional<Snapshot>(found ? *found : Snapshot()) : std::nullopt,
                    callBack);
            },
            stamp, uid, device, QuelmPlayer::UserGameDataTable, 1);
    });
}

// Asks for a single key of the copy. An account without an entry is answered with an empty object,
// a failed read with none.
void GameCloudDataManager::DownloadSubGameData(
    const std::string& dataSubKey, std::function<void(const std::optional<Snapshot>&)> callBack) {
    if (Me() == nullptr || LocalDB::uniqueCloudUid.empty()) {
        GlobalInit::Log(":::Not Login Server:::Can Not Download Sub Game Data:::");
        DownloadDataCallBack(std::nullopt, callBack);
        return;
    }
    SignedStamp::When([uid = LocalDB::uniqueCloudUid, device = QuelmCloud::Instance().GetDeviceUid(),
                       dataSubKey, callBack = std::move(callBack)](int64_t stamp) {
        QuelmCloudRequests::RequestJsonDataAES(
            [uid, callBack](const std::optional<std::string>& reply) {
                std::optional<Snapshot> found;
                if (reply && !reply->empty()) {
                    Snapshot j = Snapshot::parse(*reply, nullptr, false);
                    if (!j.is_discarded() && j.is_object()) {
                        auto st = j.find("status");
                        auto data = j.find("data");
                        if (st != j.end() && st->is_number_integer() && *st == 1 &&
                            data != j.end() && data->is_object()) {
                            auto mine = data->find(uid);
                            if (mine == data->end()) found = Snapshot::object();
                            else if (mine->is_object()) found = *mine;
                        }
                    }
                }
                GlobalInit::Log("query myself user data back");
                // A failed read answers too (with none), so that a caller never waits forever.
                DownloadDataCallBack(found, callBack);
            },
            stamp, uid, device, QuelmPlayer::UserGameDataTable, dataSubKey, 1);
    });
}

// Runs when the player picks the cloud copy. It first asks for the cloud's present DataVersion,
// since another device may have uploaded after the tip was shown, and applies the held copy only
// if the version still matches.
void GameCloudDataManager::ConfirmCloudCopy(std::function<void(bool)> done) {
    if (!serverDataDic) {
        if (done) done(false);
        return;
    }
    // The answer or the time-out, whichever comes first, settles the choice.
    auto pending = std::make_shared<std::function<void(bool)>>(std::move(done));
    // Shared by the timer and the answer. The function is moved out and cleared before it is
    // called, so done runs at most once, even if it leads back here.
    auto settle = [pending](bool applied) {
        if (!*pending) return;
        auto finish = std::move(*pending);
        *pending = nullptr;
        if (!applied) OnSync("unconfirmed");
        if (finish) finish(applied);
    };
    DelayInvoke::delayDo(
        [settle] {
            GlobalInit::Log(":::Cloud Game Data:::no answer to the version check:::");
            settle(false);
        },
        confirmTimeoutSeconds, true);
    // Taken before the request, because serverDataDic can be replaced before the answer arrives.
    const std::string held = Text(*serverDataDic, "DataVersion", "-1");
    DownloadSubGameData("DataVersion", [held, settle](const std::optional<Snapshot>& data) {
        GameCloudDataManager& m = Instance();
        if (!data || !m.serverDataDic) {
            settle(false);
            return;
        }
        const std::string now = Text(*data, "DataVersion", "-1");
        // Compared as text and for any difference, not only for a higher number: held "12" against
        // "14" or against "3" both stop here. A copy without a version reads as "-1".
        if (now != held) {
            GlobalInit::Log(":::Cloud Game Data changed since the choice:::version " + now +
                            " for " + held + ":::nothing applied:::");
            settle(false);
            return;
        }
        m.ResolveConflictSelctServerData();
        settle(true);
    });
}

// Starts the yearly round of nothing: state is cleared first, then the cloud is read.
void GameCloudDataManager::RequestServerGameData(
    std::function<void(const std::optional<Snapshot>&)> callBack) {
    // Once per start: what an earlier start of this process read or held counts no more.
    synced_ = false;
    uploadPending_ = false;
    serverDataDic.reset();
    localDataDic.reset();
    DownloadAllGameData([callBack = std::move(callBack)](const std::optional<Snapshot>& data) {
        GameCloudDataManager& m = Instance();
        m.OnDownloaded(data);
        // The caller gets the copy held after OnDownloaded, so none covers no answer, no cloud
        // copy and a refused one alike. A copy that raised the conflict tip is passed on although
        // it has not been applied.
        if (callBack) callBack(m.serverDataDic);
    });
}

// Decides what this start does with the cloud's answer. Each path that leaves synced_ false keeps
// SendLocalGameData from uploading for the rest of the start.
void GameCloudDataManager::OnDownloaded(const std::optional<Snapshot>& data) {
    // No answer: offline this start; the cloud copy stays unread and nothing is uploaded.
    if (!data) return;
    // The null value from DownloadAllGameData lands here, and so does an entry that is an empty
    // object.
    if (data->is_null() || (data->is_object() && data->empty())) {
        // No cloud copy yet: the device's becomes it.
        synced_ = true;
        UploadGameData(true);
        return;
    }
    // A copy that does not read is neither applied nor overwritten: this start uploads nothing
    // (it may come from a newer game, or be repaired at the back end).
    if (std::string why = Invalid(*data); !why.empty()) {
        GlobalInit::LogError(":::Cloud Game Data refused:::" + why + ":::the device copy stays:::");
        OnSync("refused");
        return;
    }
    synced_ = true;
    // Must be set before the next call, which compares and applies the held copy.
    serverDataDic = *data;
    CoverLocalGameData(false);
}

// Checks a whole copy before any of it is used and gives the reason for the first failure, or an
// empty text when it passes. Apply can then write value after value without stopping half way
// through a bad copy.
std::string GameCloudDataManager::Invalid(const Snapshot& data) {
    if (!data.is_object()) return "not an object";
    static const std::set<std::string, std::less<>> kTexts = {"FbId", "DeviceId", "LastPlaytime",
                                                              "CharacterThemeUnlock"};
    static const std::set<std::string, std::less<>> kKnown = {
        "FbId", "DataVersion", "DeviceId", "PlayedtotalTime", "Coin", "Gem", "Exp", "Ingredient",
        "CharacterSymbol", "CardBag", "CharacterUnlock", "CharacterThemeUnlock", "JetpackUpgrade",
        "MagnetUpgrade", "JumpShoeUpgrade", "MultiScoreUpgrade", "HighestScore", "WeekHighScore",
        "LevelRewardClaim", "Achievement", "LastPlaytime", "TutorialStep"};
    if (data.size() > 4096) return "too many keys";
    if (!data.contains("DataVersion")) return "no DataVersion";
    for (const auto& [key, value] : data.items()) {
        // The name up to the first underscore, so "CardBag_3_10" is judged as "CardBag" and a key
        // without an underscore as itself. The numbers after it are not checked; Apply looks up
        // only the keys it builds itself, so an index outside its loops has no effect.
        const std::string prefix = key.substr(0, key.find('_'));
        if (kKnown.count(prefix) == 0) return "unknown key " + key.substr(0, 40);
        if (!value.is_string()) return "value of " + key + " is no text";
        const std::string& v = value.get_ref<const std::string&>();
        if (v.size() > 256) return "value of " + key + " too long";
        if (prefix == "CharacterThemeUnlock") {
            size_t from = 0;
            // Walks the parts between commas. Empty parts are allowed, so "", "0,2" and "0,2,"
            // pass, while "0,x" and "65" are refused. After a final comma, from equals the length,
            // where substr still gives an empty text.
            while (from <= v.size() && !v.empty()) {
                size_t comma = v.find(',', from);
                std::string part = v.substr(from, comma == std::string::npos ? std::string::npos
                                                                             : comma - from);
                std::optional<int64_t> n = Number(part);
                if (!part.empty() && (!n || *n < 0 || *n > 64)) return "outfit list of " + key;
                if (comma == std::string::npos) break;
                from = comma + 1;
            }
            continue;
        }
        if (kTexts.count(prefix) != 0) continue;
        if (prefix == "Achievement") {
            // The comma is required and only the progress before it is range-checked. Apply takes
            // a flag other than "1" as not claimed.
            const size_t comma = v.find(',');
            std::optional<int64_t> n = Number(v.substr(0, comma));
            if (comma == std::string::npos || !n || *n < 0 || *n > 2000000000)
                return "value of " + key;
            continue;
        }
        std::optional<int64_t> n = Number(v);
        // A version may be -1, the value used elsewhere for no version; every other number starts
        // at 0.
        const int64_t low = prefix == "DataVersion" ? -1 : 0;
        if (!n || *n < low || *n > Bound(prefix)) return "value of " + key + " out of range";
    }
    return "";
}

// The level reached by a copy's experience, less one; 0 when the copy has no readable "Exp".
int GameCloudDataManager::LevelOf(const Snapshot& data) {
    std::optional<int64_t> exp = Number(Text(data, "Exp", "x"));
    if (!exp) return 0;
    return XGlobal::CalcLevelByExp(static_cast<int>(*exp)) - 1;
}

// Without force the held cloud copy is compared with the device's and is applied only where the
// device has none. With force, after the player's choice, the comparison is skipped.
void GameCloudDataManager::CoverLocalGameData(bool forceCover) {
    if (!serverDataDic) return;
    QuelmPlayer* me = Me();
    const std::string ownFb = me != nullptr ? me->fbUid() : "";
    const std::string device = QuelmCloud::Instance().GetDeviceUid();
    if (!forceCover) {
        const int cloudVersion = Int(*serverDataDic, "DataVersion", -1);
        const std::optional<Snapshot>& local = LocalDataDic();
        // The device copy stands only if account and device match and its version is not behind:
        // cloud 7 and local 9 is no conflict, cloud 9 and local 7 is. When it stands, the held
        // version becomes the local 9, so the next build, 10, passes the check in UploadGameData.
        if (local) {
            const int localVersion = Int(*local, "DataVersion", -1);
            if (Text(*serverDataDic, "FbId") != ownFb ||
                Text(*serverDataDic, "DeviceId") != device || localVersion < cloudVersion) {
                GlobalInit::Log(":::Download Data Conflicts:::");
                TipManager::ShowTip(TipManager::TipMode::GameDataConflictTip, *serverDataDic,
                                    *local);
                OnSync("conflict");
                return;
            }
            (*serverDataDic)["DataVersion"] = Str(localVersion);
            return;
        }
        // A copy without a real version is not applied to a device that has none of its own.
        if (cloudVersion < 0) return;
    }
    Apply(*serverDataDic);
}

// Writes a copy into the profile stores. The parameter is taken by value because the ids are
// changed here and serverDataDic, from which the argument comes, is assigned on the way. A key
// missing from the copy leaves the device's value alone.
void GameCloudDataManager::Apply(Snapshot d) {
    if (std::string why = Invalid(d); !why.empty()) {
        GlobalInit::LogError(":::Cloud Game Data refused:::" + why + ":::the device copy stays:::");
        return;
    }
    QuelmPlayer* me = Me();
    if (me != nullptr && !me->fbUid().empty()) d["FbId"] = me->fbUid();
    // The copy becomes this device's own. With the other device's id left in it, the next unforced
    // upload would see a stranger and raise the conflict tip again.
    d["DeviceId"] = QuelmCloud::Instance().GetDeviceUid();
    LocalDB::UpdateLocalGameData(d.dump());
    serverDataDic = d;  // both copies agree now: later uploads go ahead

    // The restored experience raises no level-up tips on the way (the conflict tip shows the
    // level after the player's choice; a new install simply has it).
    const bool wasUpdating = TipManager::isUpdatagamedata;
    TipManager::isUpdatagamedata = true;
    PlayerInfo& p = PlayerInfo::Instance();
    auto has = [&](const std::string& k) { return d.contains(k); };
    auto num = [&](const std::string& k) { return Int(d, k, 0); };
    if (has("Coin")) p.amountOfCoins(num("Coin"));
    if (has("Gem")) p.amountOfKeys(num("Gem"));
    if (has("Exp")) {
        // Experience and the item counts are changed by an amount, not set to one, hence the two
        // calls: with 300 on the device and 450 in the copy, the first brings 300 to 0 and the
        // second gives 450, where a single call would give 750.
        LocalDB::UpdateCharacterExp(kClear);
        LocalDB::UpdateCharacterExp(num("Exp"));
    }
    for (int i = 0; i < engine::EnumInt(IngredientType::None); ++i)
        if (const std::string k = "Ingredient_" + Str(i); has(k)) {
            const auto t = static_cast<IngredientType>(i);
            LocalDB::UpdateIngredientCount(t, kClear);
            LocalDB::UpdateIngredientCount(t, num(k));
        }
    for (int i = 1; i <= engine::EnumInt(SymbolType::K_shengdan); ++i)
        if (const std::string k = "CharacterSymbol_" + Str(i); has(k)) {
            const auto t = static_cast<SymbolType>(i);
            LocalDB::UpdateSymbolCount(t, kClear);
            LocalDB::UpdateSymbolCount(t, num(k));
        }
    // The first round handles the "_1" keys with the flag true, the second the "_10" keys with
    // false, matching BuildSnapshot.
    for (int one = 1; one >= 0; --one)
        for (int b = 1; b <= engine::EnumInt(CardBagType::BoxBagRare); ++b)
            if (const std::string k = "CardBag_" + Str(b) + (one ? "_1" : "_10"); has(k)) {
                const auto t = static_cast<CardBagType>(b);
                LocalDB::UpdateCardBagCount(t, kClear, one == 1);
                LocalDB::UpdateCardBagCount(t, num(k), one == 1);
            }
    for (int c = 0; c < 3; ++c)
        if (const std::string k = "CharacterUnlock_" + Str(c); has(k))
            LocalDB::UpdateCharacterUnlockedState(static_cast<CharacterType>(c),
                                                  Text(d, k) == "1");
    const auto outfits = OutfitTable();
    for (const auto& [ch, n] : outfits) {
        const std::string k = "CharacterThemeUnlock_" + Str(engine::EnumInt(ch));
        if (!has(k)) continue;
        const std::string list = Text(d, k);
        // Locking comes first so that an outfit missing from the list does not stay open from the
        // device's own progress. An empty list therefore only locks, while a missing key is
        // skipped above and changes nothing.
        p.LockCharacterAllTheme(ch);
        size_t from = 0;
        while (!list.empty()) {
            const size_t comma = list.find(',', from);
            const std::string part = list.substr(from, comma == std::string::npos
                                                           ? std::string::npos
                                                           : comma - from);
            // An empty part, as after a final comma, gives no number and unlocks nothing.
            if (std::optional<int64_t> t = Number(part)) p.UnlockTheme(ch, static_cast<int>(*t));
            if (comma == std::string::npos) break;
            from = comma + 1;
        }
    }
    for (const auto& [name, prop] : kUpgrades)
        for (const auto& [ch, n] : outfits)
            for (int t = 0; t <= n; ++t)
                if (const std::string k =
                        std::string(name) + "_" + Str(engine::EnumInt(ch)) + "_" + Str(t);
                    has(k)) {
                    LocalDB::UpdateCharacterPropLevel(ch, t, prop, kClear);
                    LocalDB::UpdateCharacterPropLevel(ch, t, prop, num(k));
                }
    if (has("HighestScore")) p.highestScore(num("HighestScore"));
    if (has("WeekHighScore")) p.WeekhighestScore(num("WeekHighScore"));
    if (has("LevelRewardClaim")) {
        LocalDB::UpdateLastLevelRewardClaimedLevel(0);
        LocalDB::UpdateLastLevelRewardClaimedLevel(num("LevelRewardClaim"));
    }
    if (GlobalData* g = GlobalData::Instance()) {
        for (size_t i = 0; i < g->achievementDataList.size(); ++i) {
            const MissionData& m = g->achievementDataList[i];
            // A missing key reads as an empty text without a comma, so the check below skips that
            // achievement and its progress stays.
            const std::string v = Text(d, "Achievement_" + Str(static_cast<int64_t>(i)));
            const size_t comma = v.find(',');
            if (m.type == MissionType::None || comma == std::string::npos) continue;
            const int idx = static_cast<int>(i);
            const int now = LocalDB::GetMissionProgress(m.type, MissionContentType::Achieve, idx);
            // Takes off the present progress before the copy's is added: with 5 on the device and
            // 12 in the copy, the two calls carry -5 and 12.
            LocalDB::UpdateMissionProgress(m.type, MissionContentType::Achieve, idx, -now);
            LocalDB::UpdateMissionProgress(m.type, MissionContentType::Achieve, idx,
                                           static_cast<int>(Number(v.substr(0, comma)).value_or(0)));
            LocalDB::UpdateMissionRewardGetted(m.type, MissionContentType::Achieve, idx,
                                               v.substr(comma + 1) == "1");
        }
        LocalDB::SaveMissionProgressData();
    }
    // Put back to its earlier value rather than to false, in case the caller had already set it.
    TipManager::isUpdatagamedata = wasUpdating;
    p.Save();
    engine::PlayerPrefs::Save();
    // Refreshed before the message goes out, so that a receiver that triggers a snapshot counts on
    // from the restored version: a copy at 12 is followed by 13.
    localDataDic = ParseLocalData();
    MsgFacade::sendMsg(MsgType::GameDataDownloadSuccess);
    GlobalInit::Log(":::Parse Game Data Success:::");
    OnSync("restored");
}

// Called once the version check has passed. The top screen gets its focus call after the values
// are in place, so what it reads then is the restored profile.
void GameCloudDataManager::ResolveConflictSelctServerData() {
    if (serverDataDic) CoverLocalGameData(true);
    if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->TopScreenGainFocus();
}

// The forced upload replaces the cloud copy without comparing, and also makes the device copy the
// held one, so later unforced uploads go through.
void GameCloudDataManager::ResolveConflictSelectLocalData() {
    UploadGameData(true);
    if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->TopScreenGainFocus();
}

// Connects the login, the conflict tip and the profile services to the manager. Each hook looks up
// Instance() when it runs and keeps no reference, so it still works after ResetForTests.
void InstallCloudSave() {
    BackendLogin::onFirstLogin = [] { GameCloudDataManager::Instance().RequestServerGameData(); };
    GameDataConflictTip::selectLocal = [] {
        GameCloudDataManager::Instance().ResolveConflictSelectLocalData();
    };
    // The cloud choice goes through the version check and reports back through done, while the
    // local choice above acts at once.
    GameDataConflictTip::selectServer = [](std::function<void(bool)> done) {
        GameCloudDataManager::Instance().ConfirmCloudCopy(std::move(done));
    };
    EconomyServices::sendLocalGameData = [](bool force) {
        GameCloudDataManager::Instance().SendLocalGameData(force);
    };
    CharacterStateServices::sendLocalGameData = [] {
        GameCloudDataManager::Instance().SendLocalGameData(false);
    };
}

}  // namespace online::cloudsave
