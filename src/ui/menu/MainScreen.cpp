#include "ui/menu/MainScreen.h"

#include "character/menu/TopMenuAnimations.h"
#include "character/Runner.h"
#include "character/rival/RacePlayer.h"
#include "core/MsgFacade.h"
#include "core/AudioPlayer.h"
#include "core/DelayInvoke.h"
#include "core/GlobalInit.h"
#include "core/XAudioPlayer.h"
#include "definitions/XGlobal.h"
#include "engine/Time.h"
#include "native/SorvoSdk.h"
#include "profile/DateUtil.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "run/CharacterCamera.h"
#include "run/Game.h"
#include "run/RunnerRoot.h"
#include "run/stage/StartScenesCtl.h"
#include "ui/framework/ScreenServices.h"
#include "ui/framework/UIAnalytics.h"
#include "engine/Settings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/menu/MainButtomButtonCtrl.h"
#include "ui/menu/MedalStrip.h"
#include "ui/menu/MenuAutoPopups.h"
#include "ui/menu/MenuBubbles.h"
#include "ui/menu/MenuRedPoints.h"
#include "ui/menu/StartCitySelector.h"
#include "ui/run/SaveMeManager.h"

engine::Ref<MainScreen> MainScreen::instance_;

namespace {

UIScreenController* Controller() {
    return UIScreenController::Instance();
}

void PushPopup(std::string_view name) {
    if (UIScreenController* c = Controller()) c->PushPopup(name);
}

// The buttons that stay hidden until the tutorial is over (step 18 and above).
constexpr const char* kGatedButtons[] = {"Mid/GroundR", "Mid/GroundL/SignInBtn",
                                         "Mid/GroundL/TaskBtn", "Mid/GroundL/MailBtn",
                                         "Mid/GroundL/BoardGuideBtn",
                                         "Mid/GroundL/KeyWheelBtn",
                                         "Mid/GroundL/MainBtn", "Offers"};

}  // namespace

void MainScreen::Reflect(engine::FieldList<MainScreen>& f) {
    ReflectBaseScreen(f);
    f("subscribeBtn", &MainScreen::subscribeBtn)("bestScoreLabel", &MainScreen::bestScoreLabel)(
        "gameobjectsToTween", &MainScreen::gameobjectsToTween);
    f("SuperSaleBtn", &MainScreen::SuperSaleBtn)("MainBtn_Animator", &MainScreen::MainBtn_Animator)(
        "MainBtnaGroup_Animator", &MainScreen::MainBtnaGroup_Animator)(
        "frontui_Ani", &MainScreen::frontui_Ani)("HashState_FrontUI_Open",
                                                 &MainScreen::HashState_FrontUI_Open);
}

void MainScreen::Awake() {
    if (!instance_) instance_ = engine::Ref<MainScreen>(this);
    MsgFacade::registorMediator(this, this);
    if (!frontui_Ani) frontui_Ani = engine::Ref<engine::Animation>(GetComponent<engine::Animation>());
    triggerTween(false);
    if (bound_) return;
    bound_ = true;
    BindMenuRest();
    BindButton("GoBtn", "TapStartOnClick", [this] { TapStartOnClick(); });
    BindButton("SettingBtn", "OnSetting", [this] { OnSetting(); });
    BindButton("SubscribeBtn", "OnSubscribe", [this] { OnSubscribe(); });
    BindButton("Mid/GroundL/SignInBtn", "OnDailyReward", [this] { OnDailyReward(); });
    BindButton("Mid/GroundL/TaskBtn", "OnTask", [this] { OnTask(); });
    BindButton("Mid/GroundL/MailBtn", "OnMail", [this] { OnMail(); });
    BindButton("Mid/GroundR/RankBtn", "OnRank", [this] { OnRank(); });
    BindButton("Mid/GroundR/BattlePassBtn", "OnBattlePass", [this] { OnBattlePass(); });
    BindButton("Mid/GroundR/ShopBtn", "OnShop", [this] { OnShop(); });
    BindButton("Mid/GroundR/AchieveBtn", "OnAchievement", [this] { OnAchievement(); });
    // The key wheel: a video (or 20 gems) spins it for a prize.
    BindButton("Mid/GroundL/KeyWheelBtn", "OnKeyWheel", [] {
        if (UIScreenController* c = UIScreenController::Instance()) c->PushPopup("WheelSurfPopup");
    });
    // The reward bubble: a video pays one of two reward packages.
    BindButton("Mid/GroundR/BubbleBtn", "OnBubble", [] {
        if (UIScreenController* c = UIScreenController::Instance()) c->PushPopup("BubbleRed");
    });
    BindButton("Arrows/last", "ChangeSceneLeft", [this] { ChangeSceneLeft(); });
    BindButton("Arrows/next", "ChangeSceneRight", [this] { ChangeSceneRight(); });
    BindButton("MedalBtn", "OnBattlePass", [this] { OnBattlePass(); });
    BindButton("CityLock/CookBtn", "OnDinner", [this] { OnDinner(); });
}

void MainScreen::OnEnable() {
    triggerTween(PlayerInfo::Instance().tutorialCompleted());
}

void MainScreen::triggerTween(bool active) {
    for (engine::Ref<engine::GameObject>& o : gameobjectsToTween)
        if (engine::GameObject* go = o.Get()) go->SetActive(active);
}

void MainScreen::ChangeSceneLeft() {
    if (auto* c = GetComponent<StartCitySelector>()) c->ChangeSceneLeft();
}

void MainScreen::ChangeSceneRight() {
    if (auto* c = GetComponent<StartCitySelector>()) c->ChangeSceneRight();
}

void MainScreen::freshChangeSceneBtn() {
    if (auto* c = GetComponent<StartCitySelector>()) c->freshChangeSceneBtn();
}

void MainScreen::Show() {
    if (auto* popups = GetComponent<MenuAutoPopups>()) popups->BeforeShow();
    if (auto* c = GetComponent<StartCitySelector>()) c->CheckStartScreenUnlock();
    CheckNetworkOnce();  // the no-network tip, at the first show of a launch without one
    SorvoSdk::Instance().CloseBanner();
    // The runner back on the stage (the results hide it), the speech bubble down until the
    // show decides it anew.
    if (Game::Instance() != nullptr) SetMaincharacterRootShow(true);
    if (auto* bubbles = GetComponent<MenuBubbles>()) {
        bubbles->HideSpeech();
        bubbles->canEatFood = false;
    }
    InitBannerUI();
    UIBaseScreen::Show();
    if (XAudioPlayer* audio = XAudioPlayer::InstanceOrNull()) audio->StopMainScreenAnimationSound();
    TopMenuAnimations::ForceIdle();  // the figure on the stage takes up its breathing idle
    RefreshMainScreenToturailStep();
    ShowBottomBar();
    ShowMenuCamera();
    if (XGlobal* x = XGlobal::instance()) x->CheckMissionProgress();
    engine::Time::SetTimeScale(1);
    PlayerInfo& p = PlayerInfo::Instance();
    if (p.tutorialCompleted()) {
        // A finished tutorial: the watch-video popup counts from now, and the first-task and
        // player-menu popups are over.
        p.lastShowWatchVideoPopupDate(DateUtil::UtcNow());
        p.hasShownMission1Popup(true);
        p.hasShownPlayerMenuPopup(true);
        p.shouldShowMission1Popup(false);
        p.shouldShownPlayerMenuPopup(false);
        if (AudioPlayer* audio = AudioPlayer::Instance())
            audio->PlayMusic("Start_station_bg", 1.0f);
    }
    LocalDB::RequestTimeServer(0);  // the server time, for the daily offers and the season
    // The back-end login, until one has given the player an online record.
    if (XGlobal* x = XGlobal::instance(); x != nullptr && !x->myselfPlayer) x->LoginQuelmCloud();
    if (XGlobal* x = XGlobal::instance()) {
        x->UpdateRemoteConfig();
        x->CheckAdTag();
    }
    CheckTrackPoint();
    FreshBestScore();
    // The profile is saved each time the menu shows (after a run, among others).
    p.SaveIfDirty();
    LocalDB::Save();
    UpdateSaleBtnState();
    freshChangeSceneBtn();
    ShowMenuNudges(true);
    // The season's data, when no reply has brought it yet.
    if (LocalDB::BattlePassData.empty()) LocalDB::RequestBattlePassData();
    if (auto* m = GetComponent<MedalStrip>()) m->OnMenuShow();
}

void MainScreen::CheckNetworkOnce() {
    if (GlobalInit::IsNetGood() || !GlobalInit::firstShowNoNewWork) return;
    GlobalInit::firstShowNoNewWork = false;
    GlobalInit::ShowNoNetWorkGetPopup();
}

void MainScreen::InitBannerUI() {
    if (XGlobal* x = XGlobal::instance()) x->ShowBanner(false);
    DelayInvoke::delayDo(
        [ref = engine::Ref<MainScreen>(this)] {
            MainScreen* s = ref.Get();
            engine::Animation* a = s != nullptr ? s->frontui_Ani.Get() : nullptr;
            if (a != nullptr && a->GetState(s->HashState_FrontUI_Open) != nullptr)
                a->Play(s->HashState_FrontUI_Open);
        },
        0.04f, true);
    if (auto* bubbles = GetComponent<MenuBubbles>()) {
        bubbles->img_screenwidth = 600;
        bubbles->img_screenheight = 1000;
    }
}

void MainScreen::GainFocus() {
    UIBaseScreen::GainFocus();
    SorvoSdk::Instance().CloseBanner();
    if (XAudioPlayer* audio = XAudioPlayer::InstanceOrNull()) audio->StopMainScreenAnimationSound();
    TopMenuAnimations::ForceIdle();
    RefreshMainScreenToturailStep();
    if (MainButtomButtonCtrl* bar = MainButtomButtonCtrl::instance()) bar->RefreshToturailStep();
    if (XGlobal* x = XGlobal::instance()) x->CheckMissionProgress();
    UpdateSaleBtnState();
    FreshBestScore();
    freshChangeSceneBtn();  // as when the unlock popup closes: the arrows and a new city
    ShowMenuNudges(false);
    if (auto* m = GetComponent<MedalStrip>()) m->CheckGetMedalUI();
}

void MainScreen::ShowMenuNudges(bool show) {
    // Red points, the automatic popups and the bubbles (MenuRedPoints, MenuAutoPopups and
    // MenuBubbles on this object).
    auto* points = GetComponent<MenuRedPoints>();
    auto* popups = GetComponent<MenuAutoPopups>();
    auto* bubbles = GetComponent<MenuBubbles>();
    if (bubbles != nullptr && !show) bubbles->HideSpeech();
    if (points != nullptr) points->ShowAllRedPoint();
    if (popups != nullptr) {
        if (show)
            popups->AfterShow();
        else
            popups->AutoPushPopupConfig();
        popups->ScheduleDaily();
    }
    if (bubbles != nullptr) {
        bubbles->ShowRewardFromFriend();
        if (show) bubbles->CheckDinnerMissionStatus();
        if (!show && (MenuBubbles::CheckDinnerMission2CanCook() ||
                      MenuBubbles::CheckDinnerMission1CanCook()))
            if (MainButtomButtonCtrl* bar = MainButtomButtonCtrl::instance())
                if (engine::GameObject* p = bar->DinnerRedPoint.Get()) p->SetActive(true);
    }
}

void MainScreen::CloseStartHand() {
    if (!startHandShown_) return;
    startHandShown_ = false;
    if (ScreenServices::closeTutorialHand)
        if (engine::Transform* go = transform().Find("GoBtn"))
            ScreenServices::closeTutorialHand(&go->gameObject());
}

void MainScreen::ShowBottomBar() {
    MainButtomButtonCtrl* bar = MainButtomButtonCtrl::instance();
    if (bar == nullptr) return;
    bar->SetShown(true);
    bar->InitButtomButton();
    bar->curBtnIndex = MainButtomButtonCtrl::kHome;
    bar->RefreshToturailStep();
    // The bar takes taps again once the menu is up.
    DelayInvoke::delayDo(
        [] {
            if (MainButtomButtonCtrl* b = MainButtomButtonCtrl::instance()) b->ClearMove();
        },
        0.4f, true);
}

void MainScreen::ShowMenuCamera() {
    // A screen that turned the follow camera's view off (the character screens show their own
    // figures) leaves the menu's stage unseen: the view comes back with the menu.
    CharacterCamera* follow = CharacterCamera::Current();
    if (follow == nullptr) return;
    if (const engine::Camera* cam = follow->Camera(); cam != nullptr && !cam->enabled()) {
        follow->SetEnabled(true);
        follow->SetCharCamView(true);
    }
}

void MainScreen::LooseFocus() {
    UIBaseScreen::LooseFocus();
    if (auto* bubbles = GetComponent<MenuBubbles>()) bubbles->HideAll();
    CloseShowToturialTip();
    if (XGlobal* x = XGlobal::instance()) x->ShowBanner(false);
}

void MainScreen::Hide() {
    if (XAudioPlayer* audio = XAudioPlayer::InstanceOrNull()) audio->StopMainScreenAnimationSound();
    UIBaseScreen::Hide();
    if (auto* bubbles = GetComponent<MenuBubbles>()) bubbles->HideAll();
    CloseShowToturialTip();
    if (XGlobal* x = XGlobal::instance()) x->ShowBanner(false);
}

void MainScreen::OnBack() {
    SorvoSdk::Instance().OnExit();
}

void MainScreen::RefreshMainScreenToturailStep() {
    const int step = LocalDB::GetTutorialStep();
    if (step == 18 && !IsTriggerFireBaseEndToturail) {
        IsTriggerFireBaseEndToturail = true;
        ui::TrackOnly("tutorial_complete");
    } else if (step == 0 && !IsTriggerFireBaseStartToturail) {
        IsTriggerFireBaseStartToturail = true;
        ui::TrackOnly("tutorial_begin");
    }
    for (const char* path : kGatedButtons)
        if (engine::Transform* t = transform().Find(path)) t->gameObject().SetActive(step > 17);
    needHideToturialTip = false;
    // Half a second of game time later: the hand over the start button (routines on the screen
    // stop when it is hidden).
    if (tutorialRefreshCor_) StopRoutine(tutorialRefreshCor_);
    tutorialRefreshCor_ = StartRoutine(TutorialRefreshAfter());
}

void MainScreen::CheckTrackPoint() {
    if (!firstEnter) return;
    firstEnter = false;
    ui::TrackOnly("AppStartEach");
    if (!LocalDB::IsDailyStartTracked()) {
        LocalDB::UpdateDailyStartTracked(true);
        ui::TrackOnly("AppStartDaily");
    }
}

void MainScreen::UpdateSaleBtnState() {
    // The subscribe button opens the VIP popup (buy view, or the subscriber's daily gems).
    if (engine::GameObject* b = subscribeBtn.Get()) b->SetActive(true);
}

void MainScreen::FreshBestScore() {
    // The best of this week's runs, as the results and the in-run banner count it: a score the
    // weekly board has not confirmed yet counts too.
    if (engine::Text* t = bestScoreLabel.Get())
        t->text =
            std::to_string(ScreenServices::weekBest ? ScreenServices::weekBest()
                                                    : PlayerInfo::Instance().WeekhighestScore());
}

// ---------------------------------------------------------------- buttons

void MainScreen::TapStartOnClick() {
    // With the score wheel switched on, the start button opens it; its play button starts the
    // run with the bonus won.
    if (engine::Settings::GetBool("scoreWheel", false))
        if (UIScreenController* c = UIScreenController::Instance())
            if (c->PushPopup("SoreLottry")) return;
    StartRun(0);
}

void MainScreen::StartRun(int scoreLotteryAdd) {
    // A rival still running stops where it stands and stays in sight. (A stopped one is left
    // alone: stopping it again would re-arm its start line and begin a race on the menu.)
    if (RacePlayer* rival = RacePlayer::Instance(); rival != nullptr && rival->IsActive())
        rival->StopRun(true);
    Game* game = Game::Instance();
    if (game == nullptr) {
        GlobalInit::LogError("MainScreen: no run controller to start a run");
        return;
    }
    game->scoreLotteryAdd = scoreLotteryAdd;
    ui::SendEvent("Main_GoBtn_Click");
    game->StartGame();
    SaveMeManager::ResetSaveMeForNewRun();
    // The first tap on the start button is counted once per installation.
    if (LocalDB::GetTutorialStep() == 0 && !Self::PlayerPrefsSelfSelf::HasKey("ClickGoStep0")) {
        Self::PlayerPrefsSelfSelf::SetInt("ClickGoStep0", 1);
        ui::SendEvent("TutorialStep_1_ClickGo");
    }
}

void MainScreen::OnCharacter() {
    if (LocalDB::GetTutorialStep() <= 17) return;
    if (MainButtomButtonCtrl* bar = MainButtomButtonCtrl::instance()) bar->OnClickButtonByIndex(1);
}

void MainScreen::OnDinner() {
    MainButtomButtonCtrl* bar = MainButtomButtonCtrl::instance();
    // The lock panel's cook button shows while the bar is hidden at a locked city.
    if (bar != nullptr && !bar->gameObject().activeSelf()) {
        bar->SetShown(true);
        bar->InitButtomButton();
    }
    ui::SendEvent("Main_DineBtn_Click");
    if (bar != nullptr) bar->OnClickButtonByIndex(MainButtomButtonCtrl::kKitchen);
}

void MainScreen::OnSetting() {
    PushPopup("SettingsPopup");
}

void MainScreen::OnDailyReward() {
    if (GlobalInit::ShowNoNetWorkGetPopup()) PushPopup("DailyRewardsPopup");
}

void MainScreen::OnTask() {
    PushPopup("TaskPopup");
}

void MainScreen::OnAchievement() {
    PushPopup("AchievementScreen");
}

void MainScreen::OnShop() {
    if (Game* g = Game::Instance()) g->isMainScreenPushShop = true;
    PushPopup("ShopPopup");
}

void MainScreen::OnMail() {
    if (GlobalInit::ShowNoNetWorkGetPopup()) PushPopup("MailPopup");
}

void MainScreen::OnRank() {
    ui::SendEvent("Main_LeaderboardBtn_Click");
    if (UIScreenController* c = Controller()) c->PushScreen("LeaderboardPopup");
}

void MainScreen::OnSubscribe() {
    PushPopup("SubscribePopup");
}

void MainScreen::OnBattlePass() {
    PushPopup("BattlePassPopUp");
    ui::SendEvent("Battlepass_Click");
}
