// The task-set model behind the task events: sets of three tasks (story sets, then repeatable
// sets in a cycle), each task described by a template, and the text files they are read from
// ("Text/Task/storylineTasks", "Text/Task/repeatableTasks", "Text/Task/taskTemplates").
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Enum.h"

// clang-format off
#define TASK_TYPE_MEMBERS(X) \
    X(none, 0) X(EarnCoin, 1) X(EarnCoinSingleRun, 2) X(SpendCoin, 3) X(Score, 4) \
    X(JumpTrain, 5) X(JumpTrainSingleRun, 6) X(Jump, 7) X(JumpSingleRun, 8) X(Roll, 9) \
    X(RollSingleRun, 10) X(RollLeft, 11) X(RollCenter, 12) X(RollRight, 13) \
    X(RollUnderBarriers, 14) X(JumpBarriers, 15) X(DieToTrain, 16) X(Jetpack, 17) \
    X(JetpackSingleRun, 18) X(SuperSneakers, 19) X(SuperSneakersSingleRun, 20) X(Magnets, 21) \
    X(MagnetsSingleRun, 22) X(Chestes, 23) X(DailyQuests, 24) X(Symbols, 25) \
    X(DodgeBarriers, 26) X(CrashBarriers, 27) X(CrashBarriersSingleRun, 28) X(CrashTrains, 29) \
    X(BumpTrainSingleRun, 30) X(Powerups, 31) X(Headstart, 32) X(CoinsWithMagnet, 33) \
    X(BuyMysterybox, 34) X(TimeDeath, 35) X(BumpTrain, 36) X(BumpBush, 37) \
    X(BumpLightSignal, 38) X(BumpBarrier, 39) X(ScoreSingleRun, 40) X(Helmet, 41) \
    X(HelmetExpire, 42) X(NoCoinsWithoutScore, 43) X(DoubleMultiplierSingleRun, 44) \
    X(ReachTaskSet, 45) X(GuardJump, 46) X(HaveUpgrades, 47) X(HaveHeadStartLarge, 48) \
    X(HaveCharacters, 49) X(DodgeBarriersSingleRun, 50) X(HelmetExpireSingleRun, 51) \
    X(BumpBarrierSingleRun, 52) X(BumpLightSignalSingleRun, 53) X(ChestGrandPrize, 54) \
    X(TaskSetSingleRun, 55) X(ActivePowerups, 56) X(LandOnTrainInRow, 57) X(StayInOneLane, 58) \
    X(DailyQuestInRow, 59) X(NoJumpsWithoutScore, 60) X(NoRollsWithoutScore, 61) \
    X(NoPowerUpsWithoutScore, 62) X(OneOfEachPowerup, 63) X(ScoreBooster, 64) \
    X(BeatOwnHighscore, 65) X(GetExactlyAmountOfCoins, 66) X(CoinsWithJetpack, 67) \
    X(ScoreWithScorebooster, 68) X(EarnCoinWithoutTouchingGround, 69) X(SkipTask, 70) \
    X(PickupKeysSingleRun, 71) X(PickupKeys, 72) X(SpendKeys, 73) X(CollectCoinsLeftLane, 74) \
    X(CollectCoinsCenterLane, 75) X(CollectCoinsRightLane, 76) X(PickUpPowerJumpers, 77) \
    X(PickUpPowerJumpersSingleRun, 78) X(CollectCoinsWithPowerJumper, 79)
ENGINE_ENUM(TaskType, TASK_TYPE_MEMBERS)

#define TASK_TARGET_MEMBERS(X) \
    X(None, 0) X(EarnCoin, 1) X(SpendCoin, 2) X(Score, 3) X(JumpTrain, 4) X(Jump, 5) X(Roll, 6) \
    X(RollLeft, 7) X(RollCenter, 8) X(RollRight, 9) X(RollUnderBarriers, 10) X(JumpBarriers, 11) \
    X(DieToTrain, 12) X(Raft, 13) X(Jetpack, 14) X(SuperSneakers, 15) X(Magnets, 16) \
    X(Chestes, 17) X(DailyQuests, 18) X(Symbols, 19) X(DodgeBarriers, 20) X(CrashBarriers, 21) \
    X(CrashTrains, 22) X(Powerups, 23) X(Headstart, 24) X(CoinsWithMagnet, 25) \
    X(BuyMysterybox, 26) X(TimeDeath, 27) X(BumpTrain, 28) X(BumpBush, 29) \
    X(BumpLightSignal, 30) X(BumpBarrier, 31) X(Helmet, 32) X(HelmetExpire, 33) \
    X(NoCoinsWithoutScore, 34) X(DoubleMultiplier, 35) X(ReachTaskSet, 36) X(GuardJump, 37) \
    X(HaveUpgrades, 38) X(HaveHeadStartLarge, 39) X(HaveCharacters, 40) X(ChestGrandPrize, 41) \
    X(TaskSetSingleRun, 42) X(TaskSet, 43) X(ActivePowerups, 44) X(LandOnTrain, 45) \
    X(StayInOneLane, 46) X(DailyQuestInRow, 47) X(NoJumpsWithoutScore, 48) \
    X(NoRollsWithoutScore, 49) X(NoPowerUpsWithoutScore, 50) X(OneOfEachPowerup, 51) \
    X(ScoreBooster, 52) X(BeatOwnHighscore, 53) X(SkipTask, 54) X(PickupKeys, 55) \
    X(SpendKeys, 56) X(CoinsWithJetpack, 57) X(ScoreWithScorebooster, 58) \
    X(EarnCoinWithoutTouchingGround, 59) X(CollectCoinsLeftLane, 60) \
    X(CollectCoinsCenterLane, 61) X(CollectCoinsRightLane, 62) X(GetExactlyAmountOfCoins, 63) \
    X(PickUpPowerJumpers, 64) X(PickUpPowerJumpersSingleRun, 65) \
    X(CollectCoinsWithPowerJumper, 66) X(DoubleCoins, 67) X(JumpSmallCar, 68) \
    X(JetpackSecond, 69) X(SuperSneakersSecond, 70) X(DoubleMultiplierSecond, 71) \
    X(MagnetSecond, 72) X(Dizzy, 73) X(OpenCardBag, 74) X(RunMeter, 75) X(TabboRunMeter, 76) \
    X(WuffelRunMeter, 77) X(KittriRunMeter, 78) X(SneakerRunMeter, 79) X(RunMeterOnTrain, 80) \
    X(RunMeterOnWestworld, 81) X(RunMeterOnVenice, 82) X(CookFood, 83) X(CookFoodFast, 84) \
    X(TabboEat, 85) X(WuffelEat, 86) X(KittriEat, 87) X(PlayerLevel, 88) X(UpgradePropCoin, 89) \
    X(ThemeUnlocked, 90) X(TabboThemeUnlocked, 91) X(WuffelThemeUnlocked, 92) \
    X(KittriThemeUnlocked, 93) X(TabboEatLasagna, 94) X(FallIntoWaterDie, 95)
ENGINE_ENUM(TaskTarget, TASK_TARGET_MEMBERS)
// clang-format on

struct Task {
    TaskType type = TaskType::none;
    int aim = 0;  // the goal count

    // {"type": name, "goal": n}; a missing key keeps the default, a malformed text gives an
    // empty task (logged).
    static Task Parse(std::string_view json);
    static std::string ToJson(const Task& task);
};

struct TaskTemplate {
    std::string description, descriptionSingle, ultraShortDescription, ultraShortDescriptionSingle;
    TaskTarget taskTarget = TaskTarget::None;
    bool singleRun = false, completeIfLess = false, completeIfEqual = false;
    std::string NewStart_des, NewEnd_des;

    static TaskTemplate Parse(std::string_view json);
    static std::string ToJson(const TaskTemplate& t);
};

struct TaskInfo {
    Task task;
    TaskTemplate templ;  // the task's template
    int progress = 0;
    bool complete = false;
};

// The static tables; empty until LoadFiles runs.
struct TasksData {
    static inline std::map<TaskType, TaskTemplate> taskTemplates;
    static inline bool templatesLoaded = false;
    static inline std::vector<std::vector<Task>> repeatableTasks;
    static inline std::vector<std::vector<Task>> singleuseTasks;

    static void LoadFiles();
    static void LoadRepeatableTasks();
    static void LoadStorylineTasks();
    static void LoadTaskTemplates();
    // Parses a set list: a JSON array of texts, each a JSON array of three task texts. A set
    // with fewer than three tasks, or that does not read, is skipped with a log line.
    static std::vector<std::vector<Task>> ParseSets(std::string_view text, std::string_view name);
    // The authoring writers: each table to the data folder's "Resources/Text/Task/" in the
    // form it is read in (repeatableTasks.txt, storylineTasks.txt, taskTemplates.txt), replacing
    // the file atomically. False (logged) when the data folder is unset or the write fails.
    static bool SaveRepeatableTasks();
    static bool SaveStorylineTasks();
    static bool SaveTaskTemplates();
    // The text of a set list as the writers write it: a JSON array of texts, each the JSON
    // array of its tasks' texts.
    static std::string SetsToJson(const std::vector<std::vector<Task>>& sets);
    static std::string TemplatesToJson(const std::map<TaskType, TaskTemplate>& templates);
    // The folder the writers write to (empty when the data folder is unset).
    static std::filesystem::path AuthoringFolder();
    static void Clear();
};
