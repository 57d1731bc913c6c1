// The achievement screen ("UIPrefab/Popups/AchievementScreen", opened from the main menu's
// achievement button): one fixed cell per entry of the achievement table, each showing the
// task kind and goal, the progress bar and count, the reward beside the gem (or coin) icon and
// either the claim button (clickable once the goal is reached) or the claimed mark. A claim
// pays the reward once (AchievementProgress::Claim). Entries the table skipped (bad rows) have
// their cells hidden.
#pragma once

#include <optional>
#include <vector>

#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "run/TasksData.h"
#include "run/achievements/Achievements.h"
#include "ui/framework/UIBaseScreen.h"

class AchievementCell : public engine::Component {
public:
    void Awake() override;
    void Init(int i, bool force);
    int GetIndex() const { return index; }
    // Task number index + 3 of the task facade.
    std::optional<TaskInfo> GetTraskInfo() const;
    // 1 claimable, 2 in progress, 3 claimed.
    int GetState() const;
    void SetClaim();
    void RefreshUI();
    // The cell's text: the task kind in the player's language with the goal.
    static std::string ContextText(const Task& task);
    void Cliaming();
    // Kept empty on purpose: the claim button's look follows RefreshUI alone.
    void ResetBtn() {}
    static void Reflect(engine::FieldList<AchievementCell>& f);

    engine::Ref<engine::GameObject> CoinIcon;
    engine::Ref<engine::GameObject> GemIcon;  // with the child text "Text"
    engine::Ref<engine::GameObject> PackIcon;
    engine::Ref<engine::Text> context;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> slider_progress;
    engine::Ref<engine::Button> ClaimBtn;
    engine::Ref<engine::GameObject> ClaimedTip;
    int index = 0;

private:
    bool bound_ = false;
};

class AchievementScreen : public UIBaseScreen {
public:
    void Awake() override;
    void Show() override;
    void RefreshOrder();
    void OnClose();
    // Kept empty on purpose: the cells are the template's and RefreshOrder fills them.
    void InitCell() {}
    static void Reflect(engine::FieldList<AchievementScreen>& f);

    std::vector<engine::Ref<AchievementCell>> cells;

private:
    bool bound_ = false;
};
