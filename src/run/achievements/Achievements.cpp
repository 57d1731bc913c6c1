/*
 * Loads, saves and answers questions about the achievement table, and works out what one cell
 * displays. Tasks and rewards sit in two static arrays that share an index, so every change fills
 * both to the same length. Loading keeps row i of the text at index i even when other rows are
 * rejected, because profile progress and paid flags are stored by that position. Until a load
 * succeeds the arrays are empty and Usable answers false for any index.
 */
#include "run/achievements/Achievements.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "core/GlobalInit.h"
#include "engine/Files.h"
#include "engine/Resources.h"

namespace {
using Json = nlohmann::json;
}

std::string AchievementInfo::ToJson() const {
    Json j = Json::object();
    j["icon"] = icon;
    // Written as a number because Parse accepts only an integer for this field.
    j["rewardType"] = engine::EnumInt(rewardType);
    j["rewardAmount"] = rewardAmount;
    return j.dump();
}

// Each field is checked by itself: a missing key or a value of the wrong type keeps what the
// record held, while the other fields are still read. Parsing is asked not to throw, so broken
// text arrives as a discarded value.
AchievementInfo& AchievementInfo::Parse(std::string_view text) {
    const Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() || !j.is_object()) {
        GlobalInit::LogError("AchievementInfo: not a JSON object");
        return *this;
    }
    if (auto it = j.find("icon"); it != j.end() && it->is_string()) icon = it->get<std::string>();
    if (auto it = j.find("rewardType"); it != j.end() && it->is_number_integer()) {
        const int v = it->get<int>();
        // The range is tested before the cast, so 12 or -1 becomes notset instead of an enum value
        // outside the accepted 0 to 9.
        rewardType = v >= 0 && v <= 9 ? static_cast<RewardType>(v) : RewardType::notset;
    }
    if (auto it = j.find("rewardAmount"); it != j.end() && it->is_number_integer())
        rewardAmount = it->get<int>();
    return *this;
}

bool Achievements::LoadFromText(std::string_view text) {
    const Json list = Json::parse(text, nullptr, false);
    if (list.is_discarded() || !list.is_array() || list.empty()) {
        GlobalInit::Log("Error, the file is empty.");
        return false;
    }
    // Reached only once the text has proved to be a non-empty array, so a refused text keeps the
    // earlier table. A list of 12 rows leaves entries 12 to 19 at their defaults, and rows beyond
    // the 20th are ignored.
    _achievementArray.assign(NUMBER_OF_ACHIEVEMENTS, Task{});
    _achievementInfos.assign(NUMBER_OF_ACHIEVEMENTS, AchievementInfo{});
    for (size_t i = 0; i < list.size() && i < static_cast<size_t>(NUMBER_OF_ACHIEVEMENTS); ++i) {
        // A row that names no task kind or no goal could never be reached: it is logged and
        // left out (a default entry the screen does not show and no event advances).
        const auto skip = [i](const std::string& why) {
            GlobalInit::LogError("Achievements: row " + std::to_string(i) + " " + why +
                                 "; skipped");
        };
        if (!list[i].is_string()) {
            skip("is not a text");
            continue;
        }
        const std::string entry = list[i].get<std::string>();
        // The first dash splits the row, so the reward part may contain further dashes but the
        // task part must contain none. Without a dash, substr takes the whole text as the task and
        // the reward stays default.
        const size_t dash = entry.find('-');
        const Task task = Task::Parse(entry.substr(0, dash));
        if (task.type == TaskType::none || task.aim <= 0) {
            skip("has no task kind or no goal above 0");
            continue;
        }
        _achievementArray[i] = task;
        if (dash != std::string::npos) _achievementInfos[i].Parse(entry.substr(dash + 1));
    }
    return true;
}

// The result refers to the live static array, not a copy, so a later load changes what the caller
// sees. After a failed load it is the earlier table, possibly empty.
const std::vector<Task>& Achievements::LoadFile() {
    const std::optional<std::string> text = engine::Resources::LoadText("Text/Task/Achievements");
    if (!text) {
        GlobalInit::Log("The file is not exist.");
        return _achievementArray;
    }
    LoadFromText(*text);
    return _achievementArray;
}

bool Achievements::SaveFile(const std::string& dataFolder) {
    Json list = Json::array();
    for (size_t i = 0; i < _achievementArray.size(); ++i) {
        const AchievementInfo info =
            i < _achievementInfos.size() ? _achievementInfos[i] : AchievementInfo{};
        // Joins the two parts just as LoadFromText splits them. Unfilled entries are written too,
        // so later rows keep their index.
        list.push_back(Task::ToJson(_achievementArray[i]) + "-" + info.ToJson());
    }
    const std::filesystem::path file =
        std::filesystem::path(dataFolder) / "Resources" / "Text" / "Task" / "Achievements.txt";
    std::error_code ec;
    // The error_code form reports a failure through ec instead of throwing.
    std::filesystem::create_directories(file.parent_path(), ec);
    return engine::Files::WriteText(file, list.dump());  // a temporary file, then a rename
}

// Replaces the table in memory as well as the file, so anything loaded before is gone afterwards.
bool Achievements::Init(const std::string& dataFolder) {
    _achievementArray.assign(NUMBER_OF_ACHIEVEMENTS, Task{});
    _achievementInfos.assign(NUMBER_OF_ACHIEVEMENTS, AchievementInfo{});
    return SaveFile(dataFolder);
}

int Achievements::getAchievementIndexInArray(TaskType type) {
    for (size_t i = 0; i < _achievementArray.size() && i < static_cast<size_t>(NUMBER_OF_ACHIEVEMENTS);
         ++i)
        if (_achievementArray[i].type == type) return static_cast<int>(i);
    return -1;
}

bool Achievements::Usable(int i) {
    // Other code calls this before indexing the table; the bounds test therefore comes first and
    // also covers a table not yet loaded.
    if (i < 0 || static_cast<size_t>(i) >= _achievementArray.size()) return false;
    const Task& t = _achievementArray[static_cast<size_t>(i)];
    return t.type != TaskType::none && t.aim > 0;
}

void Achievements::ResetForTests() {
    _achievementArray.clear();
    _achievementInfos.clear();
}

AchievementView AchievementView::Of(const Task& task, int progress, bool paid) {
    AchievementView v;
    v.context = std::string(engine::EnumName(task.type)) + "  " + std::to_string(task.aim);
    // Paid is tested first, so a paid achievement shows as claimed whatever its progress says.
    v.state = paid                     ? State::Claimed
              : progress >= task.aim   ? State::Claimable
                                       : State::InProgress;
    // An aim of 0 is complete at once; the bar shows full rather than dividing by zero.
    v.slider = task.aim > 0 ? static_cast<float>(progress) / static_cast<float>(task.aim) : 1.f;
    // Progress 1 of 50 would be 0.02 and is raised to 0.05, while 0 stays an empty bar. The text
    // still reads "1/50".
    if (v.slider > 0 && v.slider < 0.05f) v.slider = 0.05f;
    v.progressText = std::to_string(progress) + "/" + std::to_string(task.aim);
    return v;
}
