// The weekly rank lists kept on the device, so the leaderboard asks the back end for each list
// at most once a day: the normal list ("allRank") and the VIP list ("VipRun") in the "Rank"
// folder of the data folder, each the reply text exactly as received.
//
// A day flag per list ("CacheAllRankToday", "CacheVipRankToday"; 1 = set) says the list was
// already fetched today: the first reply of a day is written and sets the flag, later replies of
// that day leave the file alone. The start-up day check clears both flags on a new day
// (CoreServices::clearRankCaches). Files are written atomically (temporary file, then rename)
// and never deleted, so a day without a reply keeps the older list as the fallback. A list with
// no file yet is read from the game's packaged files ("StreamingAssets" in the resources), when
// they hold one, and kept in the "Rank" folder from then on.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Network {

class Cache {
public:
    using OnComplete = std::function<void(const std::string& text)>;

    static constexpr std::string_view allrank = "allRank";
    static constexpr std::string_view aurun = "VipRun";
    static constexpr std::string_view kFolder = "Rank";
    static constexpr std::string_view kAllRankFlag = "CacheAllRankToday";
    static constexpr std::string_view kVipRankFlag = "CacheVipRankToday";

    static bool IsCacheAllRank();
    static void IsCacheAllRank(bool value);
    static bool IsCacheVipRank();
    static void IsCacheVipRank(bool value);

    // The kept text to `onComplete`; no call when there is no file (no list was ever kept).
    static void ReadAllRank(const OnComplete& onComplete);
    static void ReadVIPRun(const OnComplete& onComplete);
    // Keeps `data` unless a list was already kept today; sets today's flag in every case.
    static void WriteAllRank(std::string_view data);
    static void WriteVIPRun(std::string_view data);

    // The kept file; else the packaged one, which is then kept too; else nullopt.
    static std::optional<std::string> Read(std::string_view fileName);
    // Writes the file atomically; false (logged by the file layer) when it cannot be written.
    static bool Save(std::string_view fileName, std::string_view data);
    static std::filesystem::path GetPersistentPath(std::string_view file);
    // The packaged copy of a list: "StreamingAssets/<fileName>" in the resources folder.
    static std::filesystem::path GetStreamingAssetsPathForWWW(std::string_view fileName);

    // Clears both day flags (the start-up day check on a new calendar day).
    static void ClearDayFlags();
};

}  // namespace Network
