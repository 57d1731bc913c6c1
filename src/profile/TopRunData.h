// The top-run data the profile keeps for the online boards, as one JSON object. The boards own
// its fields; the profile only stores and restores the object as its save record "TopRunData".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"

class TopRunData {
public:
    // Overwrites the fields present in `json` (an object text made by ToJson); fields missing
    // from it keep their values. Text that is not a JSON object is logged and changes nothing.
    TopRunData& Parse(std::string_view json);
    // The data as one JSON object text (never empty: "{}" for no fields).
    std::string ToJson() const;

    engine::Json fields = engine::Json::object();
};

// The top runs waiting to be sent, as the profile's save record "NewPendingTopRunList": each
// run's own text joined by ";" (the empty text for no runs).
class TopRunListAdapter {
public:
    // Replaces the runs with those of such a text (empty parts are no runs).
    void PopulateFromString(std::string_view source);
    std::string ToString() const;

    std::vector<std::string> runs;
};

// The achievement list's size: the length of the profile's achievement lists (the achievement
// table, run/achievements/Achievements, holds as many).
struct AchievementCount {
    static constexpr int NUMBER_OF_ACHIEVEMENTS = 20;
};
