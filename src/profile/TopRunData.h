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
    // The same text, kept from the last call while the fields stay as they were (the save
    // writes it without building it anew).
    const std::string& JsonText() const;

    engine::Json fields = engine::Json::object();

private:
    mutable engine::Json textFields_;
    mutable std::string text_;
    mutable bool textKept_ = false;
};

// One row of the weekly top-run list: the player's name, the place in the week (1 for the
// first; -1 for the player's own row when not placed, and -1, -2, -3 for the ranking screen's
// gold, silver and bronze headers), the week's score and the country code.
struct TopRun {
    std::string playerName{};
    int rank = 0;
    int highestScore = 0;
    std::string coutryCode{};

    // The row text: name, rank, score and country joined by ",". A "," or ";" inside the name
    // or the country is written as a space, so the stored list always splits back into its rows.
    std::string ToString() const;
    // The same text appended to `out`.
    void AppendTo(std::string& out) const;
    // Reads a row text: fewer than four parts keep the record as it is; a fifth part and later
    // are ignored; a rank or score that is not a whole number reads as 0 (logged once).
    void PopulateFromString(std::string_view json);

    bool operator==(const TopRun&) const = default;
};

// The last pulled top-run list, kept in the profile's save record "NewPendingTopRunList": the
// rows' texts joined by ";" (the empty text for no rows).
class TopRunListAdapter {
public:
    TopRunListAdapter() = default;
    explicit TopRunListAdapter(std::vector<TopRun> rows) : runs(std::move(rows)) {}

    // Replaces the rows with those of a list text: every piece between ";" is a row, a piece
    // that gives no fields a default one.
    void PopulateFromString(std::string_view source);
    std::string ToString() const;
    // The same text appended to `out`.
    void AppendTo(std::string& out) const;

    int Count() const { return static_cast<int>(runs.size()); }
    const TopRun& operator[](int i) const { return runs[static_cast<size_t>(i)]; }

    std::vector<TopRun> runs;
};

// The achievement list's size: the length of the profile's achievement lists (the achievement
// table, run/achievements/Achievements, holds as many).
struct AchievementCount {
    static constexpr int NUMBER_OF_ACHIEVEMENTS = 20;
};
