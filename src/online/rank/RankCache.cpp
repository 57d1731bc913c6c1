/*
 * Keeps two ranking lists as text files in the data folder, each with a stored flag that decides
 * whether a new reply may replace the file. A write goes through only while its list's flag is
 * off, then turns it on; clearing the flags lets the next write through. Reads ignore the flags
 * and fall back to a packaged copy.
 */
#include "online/rank/RankCache.h"

#include <system_error>

#include "core/GlobalInit.h"
#include "engine/Files.h"
#include "engine/PrefStore.h"
#include "engine/Resources.h"

namespace Network {

namespace {

// A key that was never stored reads as 0, so a new installation starts with the flag off and its
// first write is accepted.
bool Flag(std::string_view key) {
    return engine::PlayerPrefs::GetInt(key, 0) == 1;
}
void SetFlag(std::string_view key, bool value) {
    engine::PlayerPrefs::SetInt(key, value ? 1 : 0);
}

// With the flag off, the first call saves the data and sets the flag; a second call with other
// data leaves the file as it is.
void Write(std::string_view file, std::string_view flag, std::string_view logWord,
           std::string_view data) {
    if (!Flag(flag)) {
        Cache::Save(file, data);
        GlobalInit::Log(logWord);  // an ordinary step, not a failure
    }
    SetFlag(flag, true);
}

// The callback runs before this returns, and does not run at all when neither copy can be read, so
// a caller cannot wait on it.
void ReadInto(std::string_view file, const Cache::OnComplete& onComplete) {
    std::optional<std::string> text = Cache::Read(file);
    if (text && onComplete) onComplete(*text);
}

}  // namespace

bool Cache::IsCacheAllRank() {
    return Flag(kAllRankFlag);
}
void Cache::IsCacheAllRank(bool value) {
    SetFlag(kAllRankFlag, value);
}
bool Cache::IsCacheVipRank() {
    return Flag(kVipRankFlag);
}
void Cache::IsCacheVipRank(bool value) {
    SetFlag(kVipRankFlag, value);
}

void Cache::ReadAllRank(const OnComplete& onComplete) {
    ReadInto(allrank, onComplete);
}
void Cache::ReadVIPRun(const OnComplete& onComplete) {
    ReadInto(aurun, onComplete);
}

void Cache::WriteAllRank(std::string_view data) {
    Write(allrank, kAllRankFlag, "writeallrank", data);
}
void Cache::WriteVIPRun(std::string_view data) {
    Write(aurun, kVipRankFlag, "writeaurun", data);
}

std::filesystem::path Cache::GetPersistentPath(std::string_view file) {
    return engine::Files::PersistentDataPath() / kFolder / std::string(file);
}

std::filesystem::path Cache::GetStreamingAssetsPathForWWW(std::string_view fileName) {
    return engine::Resources::Root() / "StreamingAssets" / std::string(fileName);
}

// Saving the packaged copy leaves the flag alone, so a later reply can still overwrite it.
std::optional<std::string> Cache::Read(std::string_view fileName) {
    if (std::optional<std::string> kept = engine::Files::ReadText(GetPersistentPath(fileName)))
        return kept;
    std::optional<std::string> packaged =
        engine::Files::ReadText(GetStreamingAssetsPathForWWW(fileName));
    if (!packaged) return std::nullopt;
    // Kept, so the next read finds it among the lists of the data folder.
    Save(fileName, *packaged);
    return packaged;
}

bool Cache::Save(std::string_view fileName, std::string_view data) {
    const std::filesystem::path path = GetPersistentPath(fileName);
    std::error_code error;
    // The error code overload reports a failed folder creation without throwing; the result comes
    // from the write that follows.
    std::filesystem::create_directories(path.parent_path(), error);
    return engine::Files::WriteText(path, data);
}

// The files stay, so reads return the previous lists until new ones are written.
void Cache::ClearDayFlags() {
    IsCacheAllRank(false);
    IsCacheVipRank(false);
}

}  // namespace Network
