// The upgrade table: per power-up or consumable kind, how long it lasts at each upgrade level,
// how fast and how often it appears on the track, and what each upgrade step costs. Read once at
// start-up from "Text/Upgrades" and read-only afterwards.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "definitions/Goods.h"
#include "engine/Reflect.h"
#include "profile/SharedEnums.h"

struct Upgrade {
    std::string name;
    std::string description;
    std::string chestDescription;  // text of the kind as a mystery-box prize
    int numberOfTiers = 0;
    std::vector<float> durations;  // seconds, indexed by upgrade level
    float speed = 0;
    float landSpeed = 0;
    int spawnProbability = 0;         // weight when the run picks a pickup
    int minMeters = 0;                // run meters before the kind may be placed
    std::vector<Price> pricesLadder;  // price of each step, indexed by the current level

    // Maps record text, then reads "pricesLadder" (an array of Price record texts).
    static Upgrade Parse(std::string_view text);
    // Record text; "pricesLadder" only when the ladder has steps.
    std::string ToJson() const;
    const std::string& GetName() const { return name; }
    // Deliberately 0 for every tier: in-run purchases are free of this table's prices.
    int GetPrice(int tier) const;
    // The ladder's step at `level`, or null past its end.
    const Price* getPrice(int level) const;

    static void Reflect(engine::FieldList<Upgrade>& f);  // every field but the ladder
};

class Upgrades {
public:
    Upgrades() = delete;

    static constexpr std::string_view path = "Text/Upgrades";

    // False (logged) for a missing or empty asset or a top level that is not a non-empty object
    // (the old table stays), and for a bad entry (entries before it stay in the new table).
    static bool LoadFile();
    // The kind's entry, or null.
    static const Upgrade* Get(PropType kind);

    // ---- authoring aids: nothing in the game calls them ----
    // Replaces the table with a blank entry (Blank) for each kind from helmet to addScore and
    // saves it.
    static bool Init();
    // Adds a blank entry for `kind` and saves; a kind already listed keeps its entry (logged,
    // nothing saved).
    static bool AddPropType(PropType kind);
    // Writes the table in its file form to "Resources/Text/Upgrades.txt" under the data folder
    // (atomically); false, logged, when it cannot be written.
    static bool Save();
    // One tier, two zero durations and one free price step.
    static Upgrade Blank();

    static std::map<PropType, Upgrade> upgrades;
};
