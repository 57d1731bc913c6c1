// The daily sign-in award table "Text/dailyLanding": a JSON array whose elements are JSON
// strings, each the JSON form of one DailyLandingAward, day 1 first. Loaded once at start-up
// and kept for look-ups by day; the sign-in popup itself reads the editor-set days of
// GlobalData. The table is written by resources/tools/make_definitions.py.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "definitions/DailyLandingAward.h"

class DailyLandingAwards {
public:
    DailyLandingAwards() = delete;

    static constexpr std::string_view path = "Text/dailyLanding";

    // Loads the table; false (logged) when the asset is missing, empty or not a non-empty
    // array, and the table loaded before is kept then.
    static bool LoadFile();
    // Writes the table back in the file form (an authoring aid: nothing in the game calls it)
    // over the file the loader reads, "Text/dailyLanding.json" under the resources folder;
    // false when no table is loaded, it is empty or the file cannot be written.
    static bool SaveFile();
    // The same, to `file` (written atomically).
    static bool SaveFileTo(const std::filesystem::path& file);
    // The award of day `dayId` (1 for the first day); null before 1 or beyond the table.
    static const DailyLandingAward* GetDailyLandingAwardByID(int dayId);
    // The award at `index` (0 for the first day); null outside the table.
    static const DailyLandingAward* AwardAt(int index);
    static bool Loaded() { return loaded_; }
    static void Reset();  // forgets the table (tests)

    static std::vector<DailyLandingAward> awards;

private:
    static bool loaded_;
};
