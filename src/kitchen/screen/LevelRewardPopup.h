// The level-reward popup ("LevelRewardPopup"): the goods of the first rewarded level the player
// has become entitled to since the last claimed level, or, when none is due, those of the next
// rewarded level ahead, as a scrolling list of icons with counts. It grants nothing: claiming
// is the level road's, which its claim button opens.
//
// The kitchen's "LevelRewardBtn" opens it; its red point shows while a reward is due.
#pragma once

#include <optional>
#include <vector>

#include "core/ScrollCellCallBack.h"
#include "core/SpirraScrollRect.h"
#include "definitions/Goods.h"
#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"
#include "ui/framework/UIBaseScreen.h"

class LevelRewardPopup : public UIBaseScreen {
public:
    void Awake() override;
    void Show() override;
    void GainFocus() override;

    // Reads the stored last claimed level and the player's level, and refills the list.
    void UpdateState();
    // The good shown at `idx`; none outside the list.
    std::optional<GoodsData> GetGoodsData(int idx) const;
    // Both close the popup; the claim button then opens the level road, where claiming is.
    void OnClaimReward();
    void OnClose();

    // True while some level from the last claimed one up to the player's has a reward.
    static bool IsRewardDue();

    // A level-up in the kitchen opens the popup by itself, once for each level (the highest
    // level it opened for is stored, "LevelRewardPopupLevel"): the kitchen starts the watch at
    // the level it shows with, and steps it every frame. Past the kitchen's tutorial only, and
    // once the kitchen is the top screen with no popup and no tip (the level-up tip) over it
    // for kLevelUpQuietTime of real time.
    static void StartLevelWatch(int level);
    static void WatchLevel(float unscaledDt);
    static constexpr float kLevelUpQuietTime = 2.0f;
    static constexpr int kLevelUpFirstStep = 14;

    static void Reflect(engine::FieldList<LevelRewardPopup>& f);

    engine::Ref<SpirraScrollRect> spirraScrollRect;
    engine::Ref<engine::GameObject> rewardTipObj;
    engine::Ref<engine::Text> levelTxt, tipTxt;
    std::vector<GoodsData> goodsRewardList;
    int curFindRewardLevel = -1;    // the rewarded level found in the entitled range
    int nextLevelRewardLevel = -1;  // the next rewarded level when nothing is due

private:
    void Close();
    bool bound_ = false;
    bool closing_ = false;
};

// A cell of the list: the good's icon, count and name.
class LevelRewardItem : public ScrollCellCallBack {
public:
    void ScrollCellIndex(int index) override;
    void ScrollCellReturn() override { itemIdx = -1; }
    void UpdateState();

    static void Reflect(engine::FieldList<LevelRewardItem>& f);

    engine::Ref<LevelRewardPopup> rewardPopup;
    engine::Ref<engine::Image> iconImg;
    engine::Ref<engine::Text> numTxt, nameTxt;
    int itemIdx = -1;
};

namespace kitchen {
void RegisterLevelRewardComponents();
}  // namespace kitchen
