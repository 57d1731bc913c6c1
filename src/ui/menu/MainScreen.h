// The main menu ("FrontUI"): the start button, the buttons of the meta popups (each opened by
// name; the framework decides what it shows), the top bar's coins and gems and the week's best
// score.
// Each show refreshes the tutorial-gated buttons, sends the launch analytics once, logs in to the
// back end while there is no online record and saves the profile; a focus regained after a
// popup refreshes the buttons and the best score.
#pragma once

#include <string>
#include <vector>

#include "core/MsgMediator.h"
#include "engine/Animation.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "ui/framework/UIBaseScreen.h"

class MainScreen : public UIBaseScreen, public MsgMediator {
public:
    void Awake() override;
    // Shown again: the decorations show once the tutorial is over.
    void OnEnable() override;
    void Show() override;
    void GainFocus() override;
    void LooseFocus() override;
    void Hide() override;
    void OnBack() override;  // the native exit request

    // ---- buttons ----
    void TapStartOnClick();
    // Starts a run from the menu; `scoreLotteryAdd` joins the run's score multiplier.
    static void StartRun(int scoreLotteryAdd);
    void OnCharacter();
    void OnDinner();  // the kitchen tab
    void OnSetting();
    void OnDailyReward();
    void OnTask();
    void OnAchievement();  // the achievement screen
    void OnShop();
    void OnMail();
    void OnRank();
    void OnSubscribe();
    void OnBattlePass();
    // The start-city arrows: the stage slides to the previous or next city.
    void ChangeSceneLeft();
    void ChangeSceneRight();
    // The arrows and a newly opened city's celebration; on every show and after each arrow.
    void freshChangeSceneBtn();
    void OnSpecialoffer();
    void OnClickSuperOffer();
    void OnClickDiscount();
    // The side list's toggle: a tap passes true; the red points pass false (the list then opens
    // while mission rewards wait).
    void OnMainBtn_show(bool isClick);
    void OnClickFBFollow();  // the game's social-network page (setting "socialPageUrl")
    // Buttons of other variants of the menu: they do nothing here.
    void OnPlot() {}
    void OnSuperSale() {}
    void OnBlackFriday() {}
    void OnLevelRewardBox() {}
    void getPushData_Ios() {}

    // ---- messages ----
    void handleMsg(MsgType msgId, const std::any& body, const Action& action1,
                   const Action& action2) override;

    // ---- tutorial hand over the start button (steps 0 and 13) ----
    void ShowToturialTip();
    void DelayShowToturialTip();
    void CloseShowToturialTip();
    void StopShowToturialTipCor();
    bool startHandShown() const { return startHandShown_; }
    // The level tip hides the banner ad through this.
    void LevelTipHideShowBanner();
    // Re-queues the popups the framework held back (nothing calls it).
    void HandlePopups();
    // Shows (true) or hides the decorations of `gameobjectsToTween`.
    void triggerTween(bool active);

    static MainScreen* instance() { return instance_.Get(); }
    static void Reflect(engine::FieldList<MainScreen>& f);

    engine::Ref<engine::GameObject> subscribeBtn;
    engine::Ref<engine::Text> bestScoreLabel;
    bool firstEnter = true;
    bool IsTriggerFireBaseStartToturail = false;
    bool IsTriggerFireBaseEndToturail = false;
    bool needHideToturialTip = false;
    engine::Ref<engine::GameObject> SuperSaleBtn;  // may be absent
    // Decorations hidden while the tutorial runs: hidden at creation, shown each time the
    // screen is enabled once the tutorial is over (the template may list none).
    std::vector<engine::Ref<engine::GameObject>> gameobjectsToTween;
    // The side list: its toggle button and the list itself.
    engine::Ref<engine::Animation> MainBtn_Animator;
    engine::Ref<engine::Animation> MainBtnaGroup_Animator;
    bool MainBtn_Animator_state = true;  // the list is expanded
    bool IsShow_MainBtns = false;        // the next toggle expands the list
    // The screen's opening clip, played a moment after each show (the animation on the screen's
    // own object when the template names none); the engine's clips go by name.
    engine::Ref<engine::Animation> frontui_Ani;
    std::string HashState_FrontUI_Open = "FrontUI_Open";

private:
    void RefreshMainScreenToturailStep();
    void ShowBottomBar();
    void ShowMenuCamera();
    void CheckTrackPoint();
    // The banner off, the opening clip 0.04 s later (real time), the gift bubble's area.
    void InitBannerUI();
    // The no-network tip, once per launch, on the first show without a network.
    static void CheckNetworkOnce();
    void UpdateSaleBtnState();
    void FreshBestScore();
    void CloseStartHand();
    // The red points, automatic popups and bubbles of a show (true) or a regained focus.
    void ShowMenuNudges(bool show);
    engine::Routine TutorialRefreshAfter();
    engine::Routine ShowToturialTipAfter();
    void BindMenuRest();
    void SlideSideList(bool open);

    static engine::Ref<MainScreen> instance_;
    bool bound_ = false;
    bool startHandShown_ = false;
    engine::RoutineHandle showToturialTipCor;
    engine::RoutineHandle tutorialRefreshCor_;
};
