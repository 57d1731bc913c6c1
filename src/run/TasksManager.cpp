#include "run/TasksManager.h"

#include "character/Runner.h"
#include "core/GlobalInit.h"
#include "definitions/XGlobal.h"
#include "profile/PlayerInfo.h"

TasksManager& TasksManager::Instance() {
    static TasksManager manager;
    return manager;
}

void TasksManager::PlayerDidThis(MissionType missionType, int magnitude, int) {
    if (missionType == MissionType::None) return;
    if (forward) {
        forward(missionType, magnitude);
        return;
    }
    if (XGlobal* x = XGlobal::instance()) x->UpdateMissionProgress(missionType, magnitude);
}

void TasksManager::RemoveProgressForThis(MissionType missionType) {
    // The stored progress never falls below 0, so this returns the type's progress to 0.
    PlayerDidThis(missionType, -999999, -1);
}

void TasksManager::OnChangeIsCharacterOnGround(engine::Transform* characterTransform) {
    if (characterTransform != nullptr && characterTransform->localPosition().y < 1)
        RemoveProgressForThis(MissionType::EarnCoinWithoutTouchingGround);
}

void TasksManager::ListenToRunner(IRunner& runner) {
    runner.events.OnChangeIsCharacterOnGround.AddKeyed(
        this, [this](engine::Transform* t) { OnChangeIsCharacterOnGround(t); });
}

int TasksManager::currentTaskSet() const {
    return PlayerInfo::Instance().currentTaskSet();
}

const std::vector<Task>& TasksManager::CurrentSetTasks() {
    static const std::vector<Task> none;
    const size_t story = TasksData::singleuseTasks.size();
    const size_t all = story + TasksData::repeatableTasks.size();
    if (all == 0) return none;
    int set = currentTaskSet();
    if (set < 0 || static_cast<size_t>(set) >= all) {
        GlobalInit::LogError("TasksManager: task set " + std::to_string(set) +
                             " is not in the lists; reading the first set");
        set = 0;
    }
    const size_t i = static_cast<size_t>(set);
    return i < story ? TasksData::singleuseTasks[i] : TasksData::repeatableTasks[i - story];
}

std::optional<TaskInfo> TasksManager::GetTaskInfo(int n) {
    if (_currentTaskSetLoaded != currentTaskSet() || _combinedArray.empty()) {
        _combinedArray = CurrentSetTasks();
        _currentTaskSetLoaded = currentTaskSet();
    }
    if (n < 0 || static_cast<size_t>(n) >= _combinedArray.size()) return std::nullopt;
    TaskInfo info;
    info.task = _combinedArray[static_cast<size_t>(n)];
    if (auto it = TasksData::taskTemplates.find(info.task.type);
        it != TasksData::taskTemplates.end())
        info.templ = it->second;
    info.progress = PlayerInfo::Instance().GetCurrentTaskProgress(n);
    info.complete = info.progress >= info.task.aim;
    return info;
}

std::vector<TaskInfo> TasksManager::GetTaskInfo() {
    std::vector<TaskInfo> out;
    for (int n = 0;; ++n) {
        auto info = GetTaskInfo(n);
        if (!info) break;
        out.push_back(*info);
    }
    return out;
}
