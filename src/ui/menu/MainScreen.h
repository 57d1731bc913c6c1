// The main menu ("FrontUI"): the start button, the buttons of the meta popups (each opened by
// name; the framework decides what it shows), the top bar's coins and gems and the week's best
// score.
// Each show refreshes the tutorial-gated buttons, sends the launch analytics once, logs in to the
// back end while there is no online record and saves the profile; a focus regained after a
// popup refreshes the buttons and the best score.
#pragma once

#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"
#include "ui/framework/UIBaseScreen.h"

class MainScreen : public UIBaseScreen {
public:
    void Awake() override;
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

    static MainScreen* instance() { return instance_.Get(); }
    static void Reflect(engine::FieldList<MainScreen>& f);

    engine::Ref<engine::GameObject> subscribeBtn;
    engine::Ref<engine::Text> bestScoreLabel;
    bool firstEnter = true;
    bool IsTriggerFireBaseStartToturail = false;
    bool IsTriggerFireBaseEndToturail = false;

private:
    void RefreshMainScreenToturailStep();
    void ShowBottomBar();
    void CheckTrackPoint();
    void UpdateSaleBtnState();
    void FreshBestScore();
    // At tutorial step 13 the tutorial hand shows the start button; closed otherwise.
    void RefreshStartHand();
    void CloseStartHand();
    // The red points, automatic popups and bubbles of a show (true) or a regained focus.
    void ShowMenuNudges(bool show);

    static engine::Ref<MainScreen> instance_;
    bool bound_ = false;
    bool startHandShown_ = false;
};
