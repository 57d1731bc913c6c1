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
#include "run/TasksData.h"

#define ACHIEVEMENT_REWARD_TYPE_MEMBERS(X)                                                    \
    X(notset, 0) X(coins, 1) X(keys, 2) X(viewcoins, 3) X(viewkeys, 4) X(doublecoins, 5)      \
        X(headstart2000, 6) X(scorebooster, 7) X(voskSymbol, 8) X(snorvelSymbol, 9)
ENGINE_ENUM(RewardType, ACHIEVEMENT_REWARD_TYPE_MEMBERS)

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
    static constexpr int NUMBER_OF_ACHIEVEMENTS = 20;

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
