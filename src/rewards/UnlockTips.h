// The small tips of the tip layer that have behaviour of their own:
// - UnlockTip: the player-level-up tip (the new level, the score multiplier before and after,
//   and what the level opens: dishes and a city), and the plain "unlocked" tip of a bought
//   character. Shown and closed only through TipManager (mode UnlockTip).
// - HeadFly_SocreBgTip: the score banner of the run's fast-forward start, counting the score on
//   view up towards half the best score.
// - AskRemove_adTip: the remove-ads question (no flow shows it); its buttons store that it was
//   answered.
// - UnlockNewScreenPopup: the popup announcing the city the player's level has just opened.
// - OlderUpgradeVersionReward: the one-time compensation of players of an older version, two
//   goods handed to the claim display.
#pragma once

#include <string>
#include <vector>

#include "definitions/CardData.h"
#include "definitions/GlobalDataRecords.h"
#include "definitions/Goods.h"
#include "definitions/KitchenData.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"
#include "ui/framework/UIBaseScreen.h"

class UnlockTip : public engine::Component {
public:
    void Awake() override;  // binds the tip's buttons by name

    // unlockchar -1: the level-up panel for curLevel; any other value hides the level-up panel
    // and shows the character-unlocked panel.
    void Show(int curLevel, int unlockchar);
    // Hides the tip; over the in-run screen the game runs on.
    void Hide();

    // ---- buttons ----
    void OnClose();
    void OnClickOk();
    void Levelup_Next();
    void Food_Next();
    void trackToRun();
    void TapStartOnClick();
    void foodToCook();

    // ---- what a level opens ----
    static std::vector<const Food*> CheckLevelFood(int level);
    static std::vector<const Ingredient*> CheckUnlockIngredient(int level);
    // Relic, then Venice, then West; null when no city opens at that level.
    static const UnlockLevelInfo* CheckLevelScreen(int level);
    static const LevelRewardData* CheckLevelReward(int level);

    static void Reflect(engine::FieldList<UnlockTip>& f);

    engine::Ref<engine::Text> levelTxt, scoreTxt, scoreNextTxt;
    engine::Ref<engine::GameObject> LevelupPanel, level, level_next, level_ok;
    // Not in the original layout: the panel of a bought character ("UnlockCharPanel") and the
    // label listing what the level opens ("level_next/Unlocks").
    engine::Ref<engine::GameObject> unlockCharPanel;
    engine::Ref<engine::Text> unlocksTxt;

    bool _isfoodunlock = false;
    bool _istrackunlock = false;
    const UnlockLevelInfo* curunlockinfo = nullptr;
    std::vector<const Food*> curLevelFoodList;
    int shownLevel = 0;

private:
    void showlevelup(int curLevel);
    bool LevelOpensSomething() const;
};

class HeadFly_SocreBgTip : public engine::Component {
public:
    void Update() override;

    void Show();
    void Hide();
    void OnClose();
    // The run's fast-forward start begins: counts from the score now to half the best score.
    void SetDelatPoint();

    static void Reflect(engine::FieldList<HeadFly_SocreBgTip>& f);

    float delatPoint = 0;
    float curTime = 0;
    int curShowScore = 0;
    engine::Ref<engine::Text> scoreTxt, MultipeTxt;
    engine::Ref<engine::Transform> normalparent, bannerparent;
};

class AskRemove_adTip : public engine::Component {
public:
    void Awake() override;
    void Close();
    void RemoveAd();

    static void Reflect(engine::FieldList<AskRemove_adTip>&) {}

    bool IsFirstShow = false;

private:
    void StoreAnswered();
};

class OlderUpgradeVersionReward : public engine::Component {
public:
    void Awake() override;  // binds the claim button ("ClaimBtn")
    // Shows or hides the tip and rebuilds its list of two goods from the stored amounts.
    void UpdateDate(bool show);
    void ClaimUpVersionReward();

    static void Reflect(engine::FieldList<OlderUpgradeVersionReward>& f);

    std::vector<engine::Ref<engine::Image>> rewrdIcon;
    std::vector<engine::Ref<engine::Text>> rewardNum;
    std::vector<GoodsData> goodsList;
};

class UnlockNewScreenPopup : public UIBaseScreen {
public:
    void Awake() override;  // binds "Window/CloseBtn" and "Window/GoBtn"
    // Hides the runner and shows the city whose opening level is the player's level (West,
    // then Venice, then Relic) with its name; at any other level nothing changes.
    void Show() override;
    void OnClickClose();
    void OnClickGo();

    static void Reflect(engine::FieldList<UnlockNewScreenPopup>& f);

    engine::Ref<engine::Text> screenNameLanguage;  // the city's name (a localised label)
    engine::Ref<engine::GameObject> westScreen, veniceScreen, relicScreen;

private:
    static void ShowRunner(bool show);
};

// The box screen's free-view label: the countdown "CD MM:SS" of the free-view cool-down
// "FreeViewKeys" (180 s, registered when the label is made; an entry already registered stays),
// blank once no time is left. It buys and restores nothing.
class RestorePurchaseHelper : public engine::Component {
public:
    static constexpr const char* timeKey = "FreeViewKeys";
    static constexpr int kCoolDownSeconds = 180;
    void Awake() override;
    void Update() override;
    void OnFreeRewardClick() {}
    // The label's text at this moment.
    static std::string LabelText();
    static void Reflect(engine::FieldList<RestorePurchaseHelper>& f);
    engine::Ref<engine::Text> FreeDelayTime;
};
