/*
 * Passes reports of what the player did on to the missions, and runs the current task set from its
 * first task to the switch to the next set. Tasks and achievements share one numbering: 0 to 2 are
 * the set's tasks and 3 onwards the achievements, so number 4 is achievement 1. Goals and
 * templates come from TasksData, which must be loaded first, while progress and the current set
 * number are kept in PlayerInfo. Complete is where finished entries arrive, from SkipTask and
 * CheckAllCompleteAndIncrement among others, and it alone moves the profile on when a whole set is
 * done.
 */
#include "run/TasksManager.h"

#include <algorithm>

#include "character/Runner.h"
#include "core/GlobalInit.h"
#include "definitions/XGlobal.h"
#include "profile/PlayerInfo.h"
#include "profile/RewardManager.h"
#include "run/achievements/Achievements.h"

namespace {
// The current set's tasks are task numbers 0 to 2; the achievements follow.
constexpr int kSetTasks = 3;
}  // namespace

TasksManager& TasksManager::Instance() {
    static TasksManager manager;
    return manager;
}

void TasksManager::PlayerDidThis(MissionType missionType, int magnitude, int) {
    if (missionType == MissionType::None) return;
    // A set `forward` takes the report in place of XGlobal; with neither present the report is
    // dropped.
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
    // Only a landing below local height 1 counts as touching the ground; a landing at 1 or higher
    // keeps the progress.
    if (characterTransform != nullptr && characterTransform->localPosition().y < 1)
        RemoveProgressForThis(MissionType::EarnCoinWithoutTouchingGround);
}

void TasksManager::ListenToRunner(IRunner& runner) {
    runner.events.OnLanding.AddKeyed(
        this, [this](engine::Transform* t) { OnChangeIsCharacterOnGround(t); });
}

int TasksManager::currentTaskSet() const {
    return PlayerInfo::Instance().currentTaskSet();
}

// Story sets come first, then the repeatable ones: with 10 story sets, set 12 is
// repeatableTasks[2]. The reference points into the TasksData lists, so it must not be kept across
// a reload or Clear.
const std::vector<Task>& TasksManager::CurrentSetTasks() {
    static const std::vector<Task> none;
    const size_t story = TasksData::singleuseTasks.size();
    const size_t all = story + TasksData::repeatableTasks.size();
    if (all == 0) return none;
    int set = currentTaskSet();
    // A new profile has started no set yet (-1): it reads the first one.
    if (set < 0) set = 0;
    if (static_cast<size_t>(set) >= all) {
        GlobalInit::LogError("TasksManager: task set " + std::to_string(set) +
                             " is not in the lists; reading the first set");
        set = 0;
    }
    const size_t i = static_cast<size_t>(set);
    return i < story ? TasksData::singleuseTasks[i] : TasksData::repeatableTasks[i - story];
}

std::optional<TaskInfo> TasksManager::GetTaskInfo(int n) {
    // The copy is refreshed when the set number changes, and also while it is empty, so a call
    // made before the lists were loaded does not leave it empty for good.
    if (_currentTaskSetLoaded != currentTaskSet() || _combinedArray.empty()) {
        _combinedArray = CurrentSetTasks();
        _currentTaskSetLoaded = currentTaskSet();
    }
    TaskInfo info;
    if (n >= 0 && n < kSetTasks && static_cast<size_t>(n) < _combinedArray.size()) {
        info.task = _combinedArray[static_cast<size_t>(n)];
    } else if (n >= kSetTasks && n - kSetTasks < static_cast<int>(Achievements::achievementArray().size())) {
        // Achievement k is task number k + 3 whether or not the set lists are loaded.
        info.task = Achievements::achievementArray()[static_cast<size_t>(n - kSetTasks)];
    } else {
        return std::nullopt;
    }
    // A type without a template still gives an info, with the template's defaults.
    if (auto it = TasksData::taskTemplates.find(info.task.type);
        it != TasksData::taskTemplates.end())
        info.templ = it->second;
    info.progress = PlayerInfo::Instance().GetCurrentTaskProgress(n);
    // Reaching the goal is enough, so 50 of 50 is complete, and a goal of 0 is complete from the
    // start.
    info.complete = info.progress >= info.task.aim;
    return info;
}

std::vector<TaskInfo> TasksManager::GetTaskInfo() {
    std::vector<TaskInfo> out;
    for (int n = 0; n < kSetTasks; ++n) {
        auto info = GetTaskInfo(n);
        // Stopping at the first gap keeps each position in the result equal to its task number.
        if (!info) break;
        out.push_back(*info);
    }
    return out;
}

std::optional<AchievementInfo> TasksManager::GetAchievementInfo(int n) {
    const std::vector<AchievementInfo>& infos = Achievements::achievementInfo();
    if (n < kSetTasks || n - kSetTasks >= static_cast<int>(infos.size())) return std::nullopt;
    return infos[static_cast<size_t>(n - kSetTasks)];
}

// ---------------------------------------------------------------- the task-set operations

namespace {
constexpr int kNumberOfAchievements = Achievements::NUMBER_OF_ACHIEVEMENTS;
}

int TasksManager::taskSetCount() const {
    return static_cast<int>(TasksData::singleuseTasks.size() + TasksData::repeatableTasks.size());
}

int TasksManager::taskSetStoryCount() const {
    return taskSetCount() - static_cast<int>(TasksData::repeatableTasks.size());
}

// Gives null for an index outside the lists, where CurrentSetTasks falls back to the first set.
// The pointer lives only as long as the TasksData lists stay unchanged.
const std::vector<Task>* TasksManager::TaskSet(int index) const {
    if (index < 0 || index >= taskSetCount()) return nullptr;
    const size_t i = static_cast<size_t>(index);
    const size_t story = TasksData::singleuseTasks.size();
    return i < story ? &TasksData::singleuseTasks[i] : &TasksData::repeatableTasks[i - story];
}

void TasksManager::Complete(int task, float completedFactor, bool sendEvenIfInRun) {
    PlayerInfo& p = PlayerInfo::Instance();
    if (task >= 3) {
        // During a run achievements are held back unless the caller insists; the set's own tasks
        // below ignore this flag.
        if (_inRun && !sendEvenIfInRun) return;
        if (task - 3 < 0 || task - 3 >= kNumberOfAchievements) {
            GlobalInit::LogError("Tasks.Complete: achievement index is out of bounds");
            return;
        }
        if (completedFactor != 1.0f) return;
        onAchievementComplete.Invoke("format");
        return;
    }
    if (task < 0 || completedFactor != 1.0f) return;
    onTaskComplete.Invoke("format");
    Statistics& st = p.stats();
    st.Set(Stat::TaskCompleted, st[Stat::TaskCompleted] + 1);
    const std::vector<Task>& set = CurrentSetTasks();
    // One task short of its goal keeps the set open. This reads the stored progress, so it must be
    // up to date before Complete is called.
    for (size_t i = 0; i < set.size() && i < 3; ++i)
        if (p.GetCurrentTaskProgress(static_cast<int>(i)) < set[i].aim) return;
    // The whole set is done.
    PlayerDidThis(MissionType::TaskSet, 1, -1);
    // Read before InitCurrentTaskSet below, since the reward and the next number both depend on
    // the set just finished.
    const int current = p.currentTaskSet();
    // True for repeatable sets only: with 10 story sets, finishing set 9 compares 10 > 10 and
    // gives no chest, while set 10 compares 11 > 10 and does.
    if (current + 1 > taskSetStoryCount())
        RewardManager::AddRewardToUnlock(CelebrationRewardOrigin::SuperChest);
    const int repeatable = static_cast<int>(TasksData::repeatableTasks.size());
    // After the last set the cycle of repeatable sets starts again.
    const int next = current >= taskSetCount() - 1 ? current - repeatable + 1 : current + 1;
    p.taskCompletedSum(p.taskCompletedSum() + 1);
    // Null when `next` lies past the lists, as after the last story set with no repeatable ones;
    // the task count passed on is then 0.
    const std::vector<Task>* nextSet = TaskSet(next);
    p.InitCurrentTaskSet(next, nextSet != nullptr ? static_cast<int>(nextSet->size()) : 0, true);
    // Listeners run after the switch to the next set, as does the ReachTaskSet report, whereas
    // TaskSet was reported before it.
    onTaskSetComplete.Invoke();
    PlayerDidThis(MissionType::ReachTaskSet, 1, -1);
}

void TasksManager::CheckAllCompleteAndIncrement() {
    const PlayerInfo& p = PlayerInfo::Instance();
    const int entries = kSetTasks + static_cast<int>(Achievements::achievementArray().size());
    for (int k = kSetTasks; k < entries; ++k) {
        const Task& task = Achievements::achievementArray()[static_cast<size_t>(k - kSetTasks)];
        auto templ = TasksData::taskTemplates.find(task.type);
        const bool singleRunUnder = templ != TasksData::taskTemplates.end() &&
                                    templ->second.singleRun && templ->second.completeIfLess;
        // Without the run's own progress there is nothing to compare a single-run entry with.
        if (singleRunUnder) continue;
        // A goal of 0 gives no factor of exactly 1: the entry cannot complete.
        if (task.aim <= 0) continue;
        // Both sides are cast to get a float division: 25 of 50 gives 0.5, and 50 of 50 gives
        // exactly 1, the value Complete asks for.
        const float factor =
            static_cast<float>(p.GetCurrentTaskProgress(k)) / static_cast<float>(task.aim);
        Complete(k, factor, true);
    }
}

bool TasksManager::IsTaskTargetActive(TaskTarget) const {
    return true;
}

void TasksManager::SkipTask(int n) {
    PlayerDidThis(MissionType::SkipTask, 1, -1);
    const std::vector<Task>& set = CurrentSetTasks();
    // The progress is raised to the goal before Complete runs, because Complete checks the stored
    // progress of the whole set; otherwise the skipped task would hold the set open.
    if (n >= 0 && static_cast<size_t>(n) < set.size())
        PlayerInfo::Instance().SetCurrentTaskProgress(n, set[static_cast<size_t>(n)].aim);
    Complete(n, 1.0f, false);
}

void TasksManager::ResetProgressForTaskIndex(int i) {
    auto info = GetTaskInfo(i);
    // A finished entry keeps its progress, as a reset would reopen it. Achievement numbers work
    // here too, since GetTaskInfo accepts them.
    if (info && !info->complete) PlayerInfo::Instance().SetCurrentTaskProgress(i, 0);
}

void TasksManager::currentTaskSet(int value) {
    PlayerInfo& p = PlayerInfo::Instance();
    // The empty case has to leave here: std::clamp needs its upper bound not below the lower, and
    // TaskSet would give null below.
    if (value == p.currentTaskSet() || taskSetCount() == 0) return;
    // With 15 sets, a request for 20 becomes 14 and -1 becomes 0, so TaskSet finds a set.
    value = std::clamp(value, 0, taskSetCount() - 1);
    p.InitCurrentTaskSet(value, static_cast<int>(TaskSet(value)->size()), true);
}
