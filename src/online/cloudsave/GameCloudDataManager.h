// The cloud save: the player's progress as one flat JSON object of texts (the snapshot), kept on
// the device in the preference store and at the back end under the per-user data key
// "AUGameData".
//
// Sync in this game: the first accepted login of a start reads the cloud copy back
// (RequestServerGameData). Until that read has answered, progress changes build no snapshot and
// upload nothing, so a fresh install never writes its empty profile over a saved one. A cloud
// copy that does not read as a snapshot (not an object, a value that is no text, an unknown key,
// a number out of range) is logged once and ignored: the device copy stays. A cloud copy newer
// than the device's, or one from another device, raises the conflict tip; without a device copy
// (a fresh install) the cloud copy is applied at once. Later progress changes upload at most once
// per 30 s of real time; a forced upload (after a payment, or the player keeping the device
// copy) goes at once.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Event.h"

namespace online::cloudsave {

using Snapshot = nlohmann::ordered_json;

class GameCloudDataManager {
public:
    static GameCloudDataManager& Instance();
    // A new manager for the next start (tests booting several games in one process).
    static void ResetForTests();

    float uploadDataInterval = 30;
    float lastUploadDataTime = -30;
    double lastUploadTime = 0;
    std::optional<Snapshot> serverDataDic;
    std::optional<Snapshot> localDataDic;

    // After the first accepted login: reads the cloud copy and syncs with it.
    void RequestServerGameData(std::function<void(const std::optional<Snapshot>&)> callBack = {});
    // After progress changes: a throttled upload (forced: at once).
    void SendLocalGameData(bool force);
    // True once the cloud copy of this start has been read (found or not).
    bool Synced() const {
        return synced_;
    }

    // Builds and stores the device snapshot, then uploads it unless the cloud copy conflicts.
    void UploadGameData(bool forceUpload);
    // Writes the cloud copy over the profile (a plain sync only when it does not conflict).
    void CoverLocalGameData(bool forceCover);
    void ResolveConflictSelctServerData();
    void ResolveConflictSelectLocalData();

    // The stored device snapshot; none when empty or no object.
    const std::optional<Snapshot>& LocalDataDic();
    static std::optional<Snapshot> ParseLocalData();
    // The snapshot of the profile as it is now (no side effect but lastUploadTime).
    Snapshot BuildSnapshot();

    void DownloadAllGameData(std::function<void(const std::optional<Snapshot>&)> callBack);
    // Hands a read's answer to its callback, when one is set.
    static void DownloadDataCallBack(
        const std::optional<Snapshot>& dataDic,
        const std::function<void(const std::optional<Snapshot>&)>& callBack);
    // One field of the cloud copy: the callback takes the cloud copy's object holding only that
    // field (empty when the cloud has none), or none when there is no answer (not logged in, a
    // failed request, a reply that does not read).
    void DownloadSubGameData(const std::string& dataSubKey,
                             std::function<void(const std::optional<Snapshot>&)> callBack);
    // The player's confirmation of the cloud copy in the conflict tip: the cloud copy's version
    // is read again first, so that a copy another device has replaced since is not applied.
    // `done(true)` once the held copy is applied; `done(false)` when the cloud copy changed,
    // the read failed or no answer came within `confirmTimeoutSeconds` of real time (nothing
    // applied then).
    void ConfirmCloudCopy(std::function<void(bool applied)> done);
    float confirmTimeoutSeconds = 10;

    // Why a cloud copy is refused; empty when it reads as a snapshot.
    static std::string Invalid(const Snapshot& data);
    // The player level a snapshot names (its "Exp"); 0 without one.
    static int LevelOf(const Snapshot& data);

    // What the sync did: "uploaded", "upload-unanswered", "restored", "conflict", "refused",
    // "unconfirmed" (the cloud copy chosen in the conflict tip could not be checked).
    static inline engine::Event<std::string> OnSync;

private:
    void OnDownloaded(const std::optional<Snapshot>& data);
    void Apply(Snapshot data);

    bool synced_ = false;
    bool uploadPending_ = false;
};

// Installs the cloud save: the read-back after the first login, the two progress hooks of the
// economy and the character state, and the conflict tip's two choices.
void InstallCloudSave();

}  // namespace online::cloudsave
