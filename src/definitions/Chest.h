// The mystery-box table: weighted prize lists per box kind ("Text/Chest"), the fixed rewards of
// the first boxes a player opens, and a per-character weight table of symbol prizes
// ("Text/CharacterSymbolWeight"). Roll turns one opened box into a reward for the reward
// bookkeeping. The tables are loaded with the other definition tables at start-up, and on first
// use if that has not happened, so a roll never reads an unloaded table. The first-box counters
// and flags live in the profile.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "definitions/ChestType.h"
#include "profile/CelebrationReward.h"
#include "profile/SharedEnums.h"

class Chest {
public:
    using Type = ChestType;

    struct PrizeEntry {
        CelebrationRewardType itemType = CelebrationRewardType::_notset;
        float weight = 0;
        int min = 1;  // amounts from min (included) to max (excluded)
        int max = 1;
        PropType propType = PropType::none;

        // Reads "itemType" and "powerupType" by member name, "weight" from its decimal text,
        // "min" and "max" as integers; absent keys keep the defaults.
        static PrizeEntry Parse(std::string_view text);
        std::string ToJson() const;
    };

    Chest() = delete;

    static constexpr std::string_view prizePath = "Text/Chest";
    static constexpr std::string_view weightPath = "Text/CharacterSymbolWeight";

    // LoadPrizeTables, then LoadCharacterSymbolWeight; true when both loaded.
    static bool LoadFile();
    // False (logged with the path) for a missing, empty or malformed asset or a top level that
    // is not a non-empty array; the old tables stay.
    static bool LoadPrizeTables();
    // A missing or empty asset gives no weights: the map is emptied (logged with the path),
    // that empty table is written for the author (SaveCharacterSymbolWeight) and the load
    // counts as done. False
    // (logged with the path) for malformed text or a top level that is not a non-empty object.
    static bool LoadCharacterSymbolWeight();
    // The authoring writers: the tables in the form they are read in, to the data folder's
    // "Resources/Text/Chest.txt" and "Resources/Text/CharacterSymbolWeight.txt", each replaced
    // atomically. False (logged) when the data folder is unset or the write fails.
    static bool SavePrizeTables();
    static bool SaveCharacterSymbolWeight();
    static bool IsLoaded() { return loaded; }

    // The reward of one opened box of `kind`, or nullopt when nothing was drawn or the drawn
    // entry gives no reward.
    static std::optional<CelebrationReward> Roll(Type kind);

    // The kind's prize list; empty when the kind has none.
    static const std::vector<PrizeEntry>& PrizeTable(Type kind);

    static std::vector<std::vector<PrizeEntry>> _prizeTables;  // indexed by Type
    static std::map<CharacterType, int> characterSymbolWeight;

    // Forgets the tables (tests).
    static void Reset();

private:
    static std::optional<CelebrationReward> RewardOfFirstOpen(Type kind);
    static const PrizeEntry* Draw(Type kind);

    static bool loaded;
};
