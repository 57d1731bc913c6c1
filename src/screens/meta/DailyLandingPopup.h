// The daily sign-in popup ("UIPrefab/Popups/DailyRewardsPopup"): a ladder of sign-in days,
// each with its awards, of which the player claims the day that is due once per calendar day
// of the server clock. The n-th claim takes day n; after the 15th the ladder starts over.
// Without the server time no day can be claimed.
//
// A claim credits and saves the goods first, then records the day as claimed, and only then
// shows the claim display, so a claim interrupted half-way never marks a day without its goods.
#pragma once

#include <string>
#include <vector>

#include "core/ScrollCellCallBack.h"
#include "core/SpirraScrollRect.h"
#include "definitions/DailyLandingAward.h"
#include "definitions/Goods.h"
#include "engine/Reflect.h"
#include "ui/framework/UIBaseScreen.h"

class DailyLandingPopup : public UIBaseScreen {
public:
    void Awake() override;
    void Show() override;
    void GainFocus() override;
    void RefreshToturailScreen();
    static void updateTutorialStep(int step);
    void OnClose();
    static void Reflect(engine::FieldList<DailyLandingPopup>& f);

    engine::Ref<SpirraScrollRect> dailyScroollRect;
    static inline bool isInFly = false;  // read by the menu's openers; nothing sets it

private:
    void FillLadder();
    bool bound_ = false;
};

// One recycled day row: "Day" label, award slots "Reward0".."RewardN" (each with "Icon" and
// "Num"), the claim button "ClaimBtn" and the claimed mark "GetSign".
class DailyLandingHelp : public ScrollCellCallBack {
public:
    void Awake() override;
    void ScrollCellIndex(int idx) override;
    void OnClickClaimReward();

    // The good an award grants, and whether it grants one (a chest grants nothing).
    static bool GoodOf(const DailyLandingAward& award, GoodsData& good);
    // The icon an award shows ("" for a chest: the template's art stays).
    static std::string IconOf(const DailyLandingAward& award);

    int curDay = 0;
    std::vector<DailyLandingAward> dailyLandingAwards;
    std::vector<GoodsData> goodsList;

private:
    void ShowClaimState();
    bool bound_ = false;
};
