// The one door through which every part of the game reports what the player did: a
// `MissionType` with a magnitude, handed on at once to the global controller, which advances
// the daily tasks and achievements of that type. One progress returns to 0 at every landing of
// the runner (coins gathered without touching the ground).
//
// Beside this live path it carries the task-set model (TasksData): the current set's three
// tasks, read through GetTaskInfo, and its completion (Complete, SkipTask, ...): a completed
// set moves to the next, and after the last one the cycle of repeatable sets starts again.
// The game loads the set lists at start-up (the task-set popup reads them); nothing triggers
// the completion yet. Before loading the queries answer an empty list. Task numbers 3 and up are the achievements of the achievement table (loaded at
// start-up): achievement k is task number k + 3, with its reward record from GetAchievementInfo.
//
// Each event is reported once: the runner's landing is subscribed keyed by the manager, so a
// second subscription replaces the first instead of counting twice.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "profile/SharedEnums.h"
#include "run/TasksData.h"
#include "run/achievements/Achievements.h"

class IRunner;

class TasksManager {
public:
    static TasksManager& Instance();

    // ---- the live path ----
    void PlayerDidThis(MissionType missionType, int magnitude, int taskToIgnore = -1);
    void RemoveProgressForThis(MissionType missionType);
    bool inRun() const { return _inRun; }
    void inRun(bool value) { _inRun = value; }
    void OnChangeIsCharacterOnGround(engine::Transform* characterTransform);
    // Subscribes the landing handler to the runner's landing event (once per runner).
    void ListenToRunner(IRunner& runner);

    // Where reports go: the global controller unless replaced (tests record them here).
    static inline std::function<void(MissionType, int)> forward;

    // ---- the task-set queries ----
    int currentTaskSet() const;
    // The current set's tasks (at most three).
    std::vector<TaskInfo> GetTaskInfo();
    // One entry of the combined list: a set task (0 to 2) or an achievement (3 and up).
    std::optional<TaskInfo> GetTaskInfo(int taskNumber);
    // The reward record of achievement task number `taskNumber`; none below 3 or beyond.
    std::optional<AchievementInfo> GetAchievementInfo(int taskNumber);

    // ---- the task-set operations (nothing triggers them yet) ----
    // Completes entry `task` when `completedFactor` is exactly 1: one of the current set's
    // tasks (< 3; the set moves on once all three are done) or an achievement (>= 3; not
    // during a run unless `sendEvenIfInRun`).
    void Complete(int task, float completedFactor, bool sendEvenIfInRun);
    // Offers every achievement entry (3 and up) to Complete, even during a run: an entry whose
    // stored progress equals its goal completes. Single-run entries that complete while
    // staying under their goal need the run's own progress, which the game does not count, so
    // they are left alone.
    void CheckAllCompleteAndIncrement();
    // Every target counts in this game.
    bool IsTaskTargetActive(TaskTarget target) const;
    void SkipTask(int taskNumber);
    void ResetProgressForTaskIndex(int questIndex);
    void currentTaskSet(int value);
    int taskSetCount() const;
    int taskSetStoryCount() const;
    // The tasks of set `index` (story sets first, then the repeatable ones); none outside.
    const std::vector<Task>* TaskSet(int index) const;

    engine::Event<> onTaskSetComplete;
    engine::Event<std::string> onTaskComplete;
    engine::Event<std::string> onAchievementComplete;

private:
    TasksManager() = default;
    // The current set's three tasks; a set index outside the lists reads the first set
    // (logged), and no sets at all give an empty list.
    const std::vector<Task>& CurrentSetTasks();

    bool _inRun = false;
    std::vector<Task> _combinedArray;
    int _currentTaskSetLoaded = -1;
};
