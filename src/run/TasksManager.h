// The one door through which every part of the game reports what the player did: a
// `MissionType` with a magnitude, handed on at once to the global controller, which advances
// the daily tasks and achievements of that type. One progress returns to 0 at every landing of
// the runner (coins gathered without touching the ground).
//
// Beside this live path it carries the task-set model (TasksData): the current set's three
// tasks followed by the achievements, read through GetTaskInfo. Nothing loads the set lists or
// completes sets yet; before loading the queries answer an empty list.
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
    std::vector<TaskInfo> GetTaskInfo();
    std::optional<TaskInfo> GetTaskInfo(int taskNumber);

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
