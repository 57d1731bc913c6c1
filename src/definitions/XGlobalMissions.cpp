// Daily tasks and achievements: today's rotating task selection, progress from task events,
// completion tips, and the recount of completed and unclaimed missions for the red dots.
#include <algorithm>
#include <charconv>

#include "definitions/EconomyServices.h"
#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "engine/Time.h"
#include "profile/LocalDB.h"
#include "profile/PlayerPrefsSelfSelf.h"

using Self::PlayerPrefsSelfSelf;

// These counts are results, not sources: CheckMissionProgress rebuilds them from the lists and the
// store. UpdateMissionProgress and MissionRewardClaimed change the lists alone, so the counts lag
// behind until the next check.
int XGlobal::curCompleteTaskCount = 0;
int XGlobal::curCompleteAchieveCount = 0;
int XGlobal::missionRewardNoGettedCount = 0;
// -1 means that no achievement has an unclaimed reward; the last achievement row is left out of
// this search.
int XGlobal::firstAchieveRewardNoGettedIdx = -1;
int XGlobal::taskRewardNoGettedCount = 0;
int XGlobal::achieveRewardNoGettedCount = 0;

namespace {

constexpr int kResetProgress = -9999999;  // adding it brings any progress to 0

// Returns a reference in both cases, which is why the empty list is static. Without GlobalData
// callers see a size of 0 and their loops do nothing.
const std::vector<MissionData>& DailyTasks() {
    static const std::vector<MissionData> none;
    GlobalData* data = GlobalData::Instance();
    return data != nullptr ? data->dailyTaskDataList : none;
}

// The position in this list is the achievement's identity in the store and in the saved event
// flags, so reordering rows would attach old progress to other achievements. The last row is
// special: it tracks how many tasks of the day are complete.
const std::vector<MissionData>& Achievements() {
    static const std::vector<MissionData> none;
    GlobalData* data = GlobalData::Instance();
    return data != nullptr ? data->achievementDataList : none;
}

bool Contains(const std::vector<int>& list, int v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

// The stored task list "3,4,5,6,7": its parts as integers; nullopt when any part is not one.
std::optional<std::vector<int>> ParseTaskList(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::vector<int> out;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        std::string_view part = text.substr(start, comma == text.npos ? text.npos : comma - start);
        int v = 0;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
        // The whole part must be one int. An empty part ("3,,4" or a trailing comma), a leading
        // space, trailing letters or a number too large for int rejects the entire list. Negative
        // numbers pass, so the caller has to bring the values into range.
        if (part.empty() || ec != std::errc() || end != part.data() + part.size())
            return std::nullopt;
        out.push_back(v);
        if (comma == text.npos) break;
        start = comma + 1;
    }
    return out;
}

// Writes the form that ParseTaskList reads, so {3, 4, 5} becomes "3,4,5". An empty vector gives an
// empty string, which reads back as nullopt.
std::string Join(const std::vector<int>& v) {
    std::string s;
    for (size_t i = 0; i < v.size(); ++i) {
        if (i > 0) s.push_back(',');
        s.append(std::to_string(v[i]));
    }
    return s;
}

}  // namespace

// Groups achievement indexes by type name: rows of types A, B, A give A {0, 2} and B {1}. It has
// to run before task events arrive, because UpdateMissionProgress finds the rows to advance
// through this map. Clearing first keeps a repeated call from listing an index twice.
void XGlobal::Init_achievement_dictionary() {
    achieve_dic.clear();
    const auto& achievements = Achievements();
    for (size_t i = 0; i < achievements.size(); ++i)
        achieve_dic[LocalDB::GetMissTypeName(achievements[i].type)].push_back(static_cast<int>(i));
}

// Fills taskIdxes either from the stored list or with the next tasks in the rotation.
// LocalDB::isNewDay is read but not cleared here, so another call while it is still set moves the
// rotation on and resets progress again.
void XGlobal::InitTaskData() {
    const std::string stored = LocalDB::GetDayTaskIdx();
    const auto& tasks = DailyTasks();
    const int n = static_cast<int>(tasks.size());
    GlobalData* data = GlobalData::Instance();
    const int k = data != nullptr ? std::max(0, data->oneDayTaskNum) : 0;
    taskIdxes.clear();
    if (n < 1) {
        GlobalInit::Log("cur task str: " + stored);
        return;
    }
    // The stored list is read by its parts: it is today's selection only when it names at least
    // one index per task of the day (a damaged text selects anew).
    const std::optional<std::vector<int>> parts = ParseTaskList(stored);
    if (!LocalDB::isNewDay && parts && static_cast<int>(parts->size()) >= k && k > 0) {
        // The first k entries are used, wrapped into 0..n-1 in case the task table has become
        // shorter since they were stored. With n = 5 a stored 7 becomes 2 and -1 becomes 4; the
        // added n is what makes negative values come out right.
        for (int i = 0; i < k; ++i)
            taskIdxes.push_back(((*parts)[static_cast<size_t>(i)] % n + n) % n);
        GlobalInit::Log("cur task str: " + Join(taskIdxes));
        return;
    }

    // The new selection continues after the last stored index. With "3,4,5,6,7", n = 10 and k = 5
    // the loop below picks 8, 9, 0, 1, 2. Without a readable list, -1 makes it start at 0.
    int last = parts && parts->size() >= 2 ? parts->back() : -1;
    const auto unlocked = data != nullptr ? data->GetUnlockFoodIngredients().size() : 0;
    const int a = unlocked > 0 ? engine::Random::Range(0, static_cast<int>(unlocked)) : 0;
    const auto ingredients = engine::EnumValues<IngredientType>();
    // The clamp keeps the position inside the enum's values even if the unlocked count is larger
    // than the number of ingredient types.
    const auto ingredient = ingredients[static_cast<size_t>(
        std::clamp(a, 0, static_cast<int>(ingredients.size()) - 1))];
    // This function writes the ingredient on a new selection alone, so reusing the stored list
    // leaves the day's ingredient as it was.
    PlayerPrefsSelfSelf::SetString("DailyTaskRewardIngredient", ingredient.name);

    for (int i = 0; i < k; ++i) {
        last = ((last + 1) % n + n) % n;
        taskIdxes.push_back(last);
        const MissionType type = tasks[static_cast<size_t>(last)].type;
        // The rotation comes back to the same rows, so progress and the claimed mark from an
        // earlier day have to go, or the task would count as finished from the start.
        LocalDB::UpdateMissionProgress(type, MissionContentType::Task, last, kResetProgress);
        LocalDB::UpdateMissionRewardGetted(type, MissionContentType::Task, last, false);
    }
    const std::string text = Join(taskIdxes);
    LocalDB::SetDayTaskIdx(text);
    const auto& achievements = Achievements();
    if (!achievements.empty()) {
        // The last achievement counts the day's completed tasks, so it starts over together with
        // them; the other achievements keep their progress.
        const int setIdx = static_cast<int>(achievements.size()) - 1;
        const MissionType setType = achievements.back().type;
        LocalDB::UpdateMissionProgress(setType, MissionContentType::Achieve, setIdx,
                                       kResetProgress);
        LocalDB::UpdateMissionRewardGetted(setType, MissionContentType::Achieve, setIdx, false);
    }
    GlobalInit::Log("cur task str: " + text);
}

// Advances the matching tasks and achievements and moves newly completed ones into the lists. The
// report hook runs first, so it also hears of types that neither table contains.
void XGlobal::UpdateMissionProgress(MissionType type, int addNum) {
    if (EconomyServices::onTaskReport) EconomyServices::onTaskReport(type, addNum);
    const bool achievement = LocalDB::IshavethistaskNow(type, MissionContentType::Achieve);
    const bool task = LocalDB::IshavethistaskNow(type, MissionContentType::Task);
    if (!achievement && !task) return;
    // A type listed in both tables is registered as an achievement type, but today's task of
    // that type counts the event too: otherwise it could never advance.
    const auto& tasks = DailyTasks();
    for (int idx : taskIdxes) {
        if (idx < 0 || idx >= static_cast<int>(tasks.size())) continue;
        const MissionData& row = tasks[static_cast<size_t>(idx)];
        // A completed task takes no more progress, so its completion and its tip are handled once.
        if (row.type != type || Contains(curCompleteTaskList, idx)) continue;
        LocalDB::UpdateMissionProgress(type, MissionContentType::Task, idx, addNum);
        // Progress is read back after the addition, so the stored value decides. With
        // completeCount 3, stored 2 and addNum 1 the task completes; with stored 1 it stays open.
        if (LocalDB::GetMissionProgress(type, MissionContentType::Task, idx) <
            row.completeCount)
            continue;
        curCompleteTaskList.push_back(idx);
        // Completion is recorded in any case, but a reward already marked as claimed in the store
        // is neither listed as unclaimed nor announced again.
        if (!Contains(curRewardNoGettedTaskList, idx) &&
            !LocalDB::IsMissionRewardGetted(type, MissionContentType::Task, idx)) {
            curRewardNoGettedTaskList.push_back(idx);
            if (EconomyServices::showMissionCompleteTip)
                EconomyServices::showMissionCompleteTip(MissionContentType::Task, type, idx);
        }
    }
    if (!achievement) return;
    const auto& achievements = Achievements();
    // The name is looked up in place: this runs for task events in every frame of a run.
    auto name = LocalDB::tempMissionName.find(type);
    // Both branches look up the same key, the type's name; the second asks LocalDB for the name
    // when the table of names has no entry for this type.
    auto it = name != LocalDB::tempMissionName.end()
                  ? achieve_dic.find(name->second.name)
                  : achieve_dic.find(LocalDB::GetMissTypeName(type));
    if (it == achieve_dic.end()) return;
    // Every open achievement of the type receives the event. With goals of 10 and 50, both at 0,
    // an event of 10 completes the first and leaves the second at 10.
    for (int idx : it->second) {
        if (idx < 0 || idx >= static_cast<int>(achievements.size())) continue;
        if (Contains(curCompleteAchieveList, idx)) continue;
        LocalDB::UpdateMissionProgress(type, MissionContentType::Achieve, idx, addNum);
        if (LocalDB::GetMissionProgress(type, MissionContentType::Achieve, idx) <
            achievements[static_cast<size_t>(idx)].completeCount)
            continue;
        curCompleteAchieveList.push_back(idx);
        if (!Contains(curRewardNoGettedAchieveList, idx) &&
            !LocalDB::IsMissionRewardGetted(type, MissionContentType::Achieve, idx)) {
            curRewardNoGettedAchieveList.push_back(idx);
            if (EconomyServices::showMissionCompleteTip)
                EconomyServices::showMissionCompleteTip(MissionContentType::Achieve, type, idx);
        }
    }
}

// Recounts from zero, since the branches below can only add. The completed lists are consulted
// first and the store second, which lets a mission finished earlier enter the lists here without a
// tip.
void XGlobal::CheckMissionProgress() {
    curCompleteTaskCount = curCompleteAchieveCount = missionRewardNoGettedCount = 0;
    taskRewardNoGettedCount = achieveRewardNoGettedCount = 0;
    firstAchieveRewardNoGettedIdx = -1;

    const auto& tasks = DailyTasks();
    // Room for every task and achievement: a run that completes one adds it without growing
    // the lists.
    curCompleteTaskList.reserve(tasks.size());
    curRewardNoGettedTaskList.reserve(tasks.size());
    curCompleteAchieveList.reserve(Achievements().size());
    curRewardNoGettedAchieveList.reserve(Achievements().size());
    for (int idx : taskIdxes) {
        if (idx < 0 || idx >= static_cast<int>(tasks.size())) continue;
        const MissionData& row = tasks[static_cast<size_t>(idx)];
        // For a mission already listed, the unclaimed list alone tells whether the reward is open,
        // so MissionRewardClaimed must have removed the index before this check for the count to
        // drop.
        if (Contains(curCompleteTaskList, idx)) {
            curCompleteTaskCount += 1;
            if (Contains(curRewardNoGettedTaskList, idx)) {
                missionRewardNoGettedCount += 1;
                taskRewardNoGettedCount += 1;
            }
        } else if (LocalDB::GetMissionProgress(row.type, MissionContentType::Task, idx) >=
                   row.completeCount) {
            curCompleteTaskCount += 1;
            curCompleteTaskList.push_back(idx);
            if (!LocalDB::IsMissionRewardGetted(row.type, MissionContentType::Task, idx)) {
                missionRewardNoGettedCount += 1;
                taskRewardNoGettedCount += 1;
                if (!Contains(curRewardNoGettedTaskList, idx))
                    curRewardNoGettedTaskList.push_back(idx);
            }
        } else if (row.singleRun) {
            // Partial progress of a singleRun mission does not carry over past this check, so a
            // call in the middle of a run would wipe what the run has gathered.
            LocalDB::UpdateMissionProgress(row.type, MissionContentType::Task, idx, kResetProgress);
        }
    }

    const auto& achievements = Achievements();
    // With no achievements this is -1, so the loop below and the update of the last row are both
    // skipped.
    const int lastIdx = static_cast<int>(achievements.size()) - 1;
    // The last row's reward counts with the tasks. With ten rows, an unclaimed index 9 raises
    // taskRewardNoGettedCount, while index 2 raises achieveRewardNoGettedCount. Indexes arrive in
    // rising order, so the first one stored is the lowest.
    auto countUnclaimed = [&](int i) {
        missionRewardNoGettedCount += 1;
        if (i == lastIdx) {
            taskRewardNoGettedCount += 1;
        } else {
            achieveRewardNoGettedCount += 1;
            if (firstAchieveRewardNoGettedIdx == -1) firstAchieveRewardNoGettedIdx = i;
        }
    };
    // The completed last row adds to the task count too, so five finished tasks plus that row give
    // 6.
    auto countComplete = [&](int i) {
        if (i == lastIdx)
            curCompleteTaskCount += 1;
        else
            curCompleteAchieveCount += 1;
    };
    for (int i = 0; i <= lastIdx; ++i) {
        const MissionData& row = achievements[static_cast<size_t>(i)];
        if (Contains(curCompleteAchieveList, i)) {
            countComplete(i);
            if (Contains(curRewardNoGettedAchieveList, i)) countUnclaimed(i);
        } else if (LocalDB::GetMissionProgress(row.type, MissionContentType::Achieve, i) >=
                   row.completeCount) {
            curCompleteAchieveList.push_back(i);
            countComplete(i);
            if (!LocalDB::IsMissionRewardGetted(row.type, MissionContentType::Achieve, i)) {
                if (!Contains(curRewardNoGettedAchieveList, i))
                    curRewardNoGettedAchieveList.push_back(i);
                countUnclaimed(i);
            }
            const std::string key = "unlock_achievement_" + std::to_string(i);
            // The flag is saved per index before the event is sent, so a later pass through this
            // branch does not send it again.
            if (PlayerPrefsSelfSelf::GetInt(key, 0) == 0) {
                PlayerPrefsSelfSelf::SetInt(key, 1);
                SorvoSdk::Instance().TrackEvent("unlock_achievement",
                                                "achievement_id," + std::to_string(i));
            }
        } else if (row.singleRun) {
            LocalDB::UpdateMissionProgress(row.type, MissionContentType::Achieve, i,
                                           kResetProgress);
        }
    }

    if (curCompleteTaskCount != lastCompleteTaskCount && lastIdx >= 0) {
        lastCompleteTaskCount = curCompleteTaskCount;
        // The task-set achievement's progress is the count itself, whatever it held before.
        const MissionType setType = achievements.back().type;
        const int now = LocalDB::GetMissionProgress(setType, MissionContentType::Achieve, lastIdx);
        // UpdateMissionProgress adds, so the difference is passed: held 2 and count 5 adds 3, held
        // 5 and count 0 adds -5. This happens after the loop, so a last row that reaches its goal
        // here is counted as complete at the next check.
        LocalDB::UpdateMissionProgress(setType, MissionContentType::Achieve, lastIdx,
                                       curCompleteTaskCount - now);
    }
    GlobalInit::Log("CheckMissionProgress, complete task: " + std::to_string(curCompleteTaskCount) +
                    ", complete achieve: " + std::to_string(curCompleteAchieveCount) +
                    ", no get reward: " + std::to_string(missionRewardNoGettedCount));
}

// Returns the first row of the type. A type with no row gives 0, the same answer as a match in the
// first row.
int XGlobal::GetAchieveMissionIdx(MissionType type) const {
    const auto& achievements = Achievements();
    for (size_t i = 0; i < achievements.size(); ++i)
        if (achievements[i].type == type) return static_cast<int>(i);
    return 0;
}

// Takes the index off the unclaimed list and leaves it on the completed one, so the mission does
// not advance again. The claimed mark in the store is not written here. Any list value other than
// Task selects the achievements.
void XGlobal::MissionRewardClaimed(MissionContentType list, int idx) {
    auto& unclaimed =
        list == MissionContentType::Task ? curRewardNoGettedTaskList : curRewardNoGettedAchieveList;
    // Removes every copy of idx; if it is not there, the list stays unchanged.
    unclaimed.erase(std::remove(unclaimed.begin(), unclaimed.end(), idx), unclaimed.end());
}
