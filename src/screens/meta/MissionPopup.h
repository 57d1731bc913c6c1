// The missions popup ("UIPrefab/Popups/TaskPopup"): two tabs, today's daily tasks and the
// achievements, each a recycled list of MissionItem rows, and above the task list the
// all-tasks panel that stands for the last achievement entry (whose goal is a number of daily
// tasks done) and pays 15 of the day's ingredient. Definitions come from GlobalData, progress
// and claimed flags from LocalDB, today's task choice and the unclaimed counts from XGlobal.
//
// Every claim credits and saves its goods before the mission is marked claimed, so a claim
// cut short never leaves a mission marked without its reward.
#pragma once

#include <string>
#include <vector>

#include "core/ScrollCellCallBack.h"
#include "core/SpirraScrollRect.h"
#include "definitions/EconomyServices.h"
#include "definitions/GlobalDataRecords.h"
#include "definitions/Goods.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "profile/LocalDB.h"
#include "ui/framework/UIBaseScreen.h"
#include "ui/widgets/CoinsAnimation.h"

class MissionPopup : public UIBaseScreen {
public:
    void Awake() override;
    void Show() override;
    void Hide() override;
    void OnTaskToggleValueChange(bool on);
    void OnAchieveToggleValueChange(bool on);
    void OnGetTaskCompleteAchieveReward();
    void OnClose();
    // The tab badges, then the achievements' automatic scroll.
    void UpdateRedPoint();
    // On the achievement tab with the first unclaimed achievement at index 5 or later, the list
    // scrolls by itself (100 a frame, at most kAchieveAutoScrollSeconds) until that achievement
    // is in view or the list's end is reached; without a claim since the tab opened the list
    // starts from its top. Row claims wait while it scrolls.
    void ScrollToAchieveRewardItem();
    // Ends the automatic scroll (the row four past the first unclaimed one has been filled).
    void ReachAchieveTargetStopScroll();
    static constexpr float kAchieveAutoScrollSeconds = 5;
    // The picture of a claimed reward (the goods are credited by the claim itself): coins and
    // gems fly from `start` to the popup's counters, a card bag shows its banner; other goods
    // show nothing. Returns whether anything was shown.
    bool ShowGettedReward(GoodsType type, GoodsId id, int count, engine::Vector3 start);
    // Coins or gems fly from `start` to the popup's counter (other kinds: nothing, false).
    bool FlyReward(fly_type flyType, engine::Vector3 start);
    MissionContentType GetCurContentType() const { return curContentType; }
    // The ingredient's good: Cereal .. Egg map to 14 .. 19, any other value to 14.
    static GoodsId CoverIngredientToGoodId(IngredientType type);
    // The ingredient the all-tasks reward pays ("DailyTaskRewardIngredient"; Cereal if unset or
    // not a member).
    static IngredientType RewardIngredient();
    static void Reflect(engine::FieldList<MissionPopup>& f);

    engine::Ref<SpirraScrollRect> taskSpirraScrollRect;
    engine::Ref<SpirraScrollRect> achieveSpirraScrollRect;
    engine::Ref<engine::Toggle> taskToggleBtn;
    engine::Ref<engine::Toggle> achieveToggleBtn;
    engine::Ref<engine::GameObject> taskRewardPanel;
    engine::Ref<engine::Slider> totalTaskProcessSlider;
    engine::Ref<engine::Text> totalTaskProcessTxt;
    engine::Ref<engine::GameObject> taskRedPointObj;
    engine::Ref<engine::GameObject> achieveRedPointObj;
    engine::Ref<engine::Image> rewardIngredientImg;
    bool achieveAutoScrolling = false;
    int lastClaimedRewardAchieveIdx = -1;
    MissionContentType curContentType = MissionContentType::None;

private:
    engine::Routine AutoScroll();
    // The list's inertia comes back 0.1 s after the automatic scroll ends.
    void RestoreInertiaSoon();
    bool bound_ = false;
    engine::RoutineHandle autoScroll_{};
    engine::RoutineHandle inertiaRestore_{};
};

// One mission row: "Icon", "Description", "Progress" (a slider) with "ProgressTxt", the reward
// panel "Reward" ("Icon", "Num"), "ClaimBtn" and the claimed mark "Claimed".
class MissionItem : public ScrollCellCallBack {
public:
    void Awake() override;
    void ScrollCellIndex(int index) override;
    void UpdateState();
    void OnClaimReward();
    // The row's entrance: its tweens wait at their start, and the rows begin one after the
    // other in screen order, itemAnimDelayTime apart (DelayInvokeAction starts them).
    void DelayShowAnim();
    void DelayInvokeAction();
    float itemAnimDelayTime = 0.005f;

    // The row's table index and definition for the list position (null when the tables hold
    // none).
    static const MissionData* Resolve(MissionContentType kind, int itemIdx, int& realIdx);
    // The text a row shows: "??????" for a hidden mission below its goal, else the key's text,
    // else the description with "{num}" as the goal; empty when the key's text is shown.
    static std::string DescriptionOf(const MissionData& m, int progress);

    int itemIdx = 0;
    int realIdx = 0;

private:
    MissionPopup* Popup() const;
    bool bound_ = false;
    engine::RoutineHandle entrance_{};
};

// The featured mission, in the style of a mission row without its claim: each time the row
// shows, the mission the player advanced last (else the first unfinished daily task, else the
// first unfinished achievement) with its icon, text, progress and reward. Placed inside other
// screens' templates (the pause popup).
class showTaskItem : public engine::Component {
public:
    void OnEnable() override { InitShow(); }
    void InitShow();
    // The definition a featured reference names: daily tasks and achievements by their table
    // index (the all-tasks entry, the achievements' last, is no achievement); null when the
    // tables hold none at that index.
    static const MissionData* ResolveFeatured(const MissionallInfo& m, int& realIdx);

    static void Reflect(engine::FieldList<showTaskItem>& f);

    engine::Ref<engine::Slider> progressSlider;
    engine::Ref<engine::Text> progressTxt;
    engine::Ref<engine::Text> descriptionTxt;
    engine::Ref<engine::Image> Iconimage;
    engine::Ref<engine::GameObject> coinRewardPanel;
    int realIdx = 0;
};
