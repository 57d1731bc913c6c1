// The achievement table: 20 achievement tasks and their reward records, read from the text
// asset "Text/Task/Achievements" (written by resources/tools/make_achievements.py). The asset is
// one JSON array of texts, one per achievement in table order: the task's JSON text, a "-", then
// the reward record's JSON. The task facade lists achievement k as task number k + 3.
//
// An achievement cell's view is worked out by AchievementView: its state (claimable, in
// progress, claimed), the progress bar (a small non-zero progress shows at least 5 %) and the
// progress text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Enum.h"
#include "profile/FreeRewardManager.h"
#include "profile/TopRunData.h"
#include "run/TasksData.h"

// RewardType (notset, coins, keys, ... snorvelSymbol) is the profile's reward kind.

struct AchievementInfo {
    std::string icon;
    RewardType rewardType = RewardType::notset;
    int rewardAmount = 0;

    // {"icon", "rewardType" (the member's number), "rewardAmount"}.
    std::string ToJson() const;
    // Overwrites the fields the text holds; a malformed text changes nothing (logged).
    AchievementInfo& Parse(std::string_view json);
};

class Achievements {
public:
    static constexpr int NUMBER_OF_ACHIEVEMENTS = AchievementCount::NUMBER_OF_ACHIEVEMENTS;

    // Fills both arrays from the asset and returns the tasks; a missing or empty asset leaves
    // the arrays as they were and logs why.
    static const std::vector<Task>& LoadFile();
    // Authoring: writes the table to `dataFolder` + "/Resources/Text/Task/Achievements.txt".
    static bool SaveFile(const std::string& dataFolder);
    // Authoring: 20 default entries, then SaveFile.
    static bool Init(const std::string& dataFolder);

    static const std::vector<Task>& achievementArray() { return _achievementArray; }
    static const std::vector<AchievementInfo>& achievementInfo() { return _achievementInfos; }
    // The first index whose task has that type; -1 when none.
    static int getAchievementIndexInArray(TaskType type);
    // Whether entry i is a loaded achievement with a kind and a goal (bad rows and the
    // defaults that fill a short table are not).
    static bool Usable(int i);

    // Loads from `text` (the asset's content) as LoadFile does.
    static bool LoadFromText(std::string_view text);
    static void ResetForTests();

private:
    static inline std::vector<Task> _achievementArray;
    static inline std::vector<AchievementInfo> _achievementInfos;
};

struct AchievementView {
    enum class State { Claimable = 1, InProgress = 2, Claimed = 3 };
    State state = State::InProgress;
    float slider = 0;
    std::string progressText;  // "progress/aim"
    std::string context;       // the task type's name, two blanks, the aim

    static AchievementView Of(const Task& task, int progress, bool paid);
};
