#include "ui/menu/MainScreen.h"

#include "character/Runner.h"
#include "core/AudioPlayer.h"
#include "core/DelayInvoke.h"
#include "core/GlobalInit.h"
#include "core/XAudioPlayer.h"
#include "definitions/XGlobal.h"
#include "engine/Time.h"
#include "native/SorvoSdk.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "run/Game.h"
#include "run/stage/StartScenesCtl.h"
#include "ui/framework/ScreenServices.h"
#include "ui/framework/UIAnalytics.h"
#include "engine/Settings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/menu/MainButtomButtonCtrl.h"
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
                                         "Mid/GroundL/KeyWheelBtn"};

}  // namespace

void MainScreen::Reflect(engine::FieldList<MainScreen>& f) {
    ReflectBaseScreen(f);
    f("subscribeBtn", &MainScreen::subscribeBtn)("bestScoreLabel", &MainScreen::bestScoreLabel);
}

void MainScreen::Awake() {
    if (!instance_) instance_ = engine::Ref<MainScreen>(this);
    if (bound_) return;
    bound_ = true;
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
}

void MainScreen::ChangeSceneLeft() {
    StartScenesCtl* s = StartScenesCtl::Instance();
    if (s == nullptr) return;
    if (s->ChangeSceneLast()) s->SetShowPlace(false);
    freshChangeSceneBtn();
}

void MainScreen::ChangeSceneRight() {
    StartScenesCtl* s = StartScenesCtl::Instance();
    if (s == nullptr) return;
    if (s->ChangeSceneNext()) s->SetShowPlace(false);
    freshChangeSceneBtn();
    Self::PlayerPrefsSelfSelf::SetInt("ScreenArrowRedPoint", 1);
}

void MainScreen::freshChangeSceneBtn() {
    StartScenesCtl* s = StartScenesCtl::Instance();
    engine::Transform* last = transform().Find("Arrows/last");
    engine::Transform* next = transform().Find("Arrows/next");
    auto show = [](engine::Transform* t, bool on) {
        if (t != nullptr) t->gameObject().SetActive(on);
    };
    if (s == nullptr || LocalDB::GetTutorialStep() < 18) {
        show(last, false);
        show(next, false);
        return;
    }
    // A city the player's level has just opened is celebrated once (the first of them).
    const int level = XGlobal::GetPlayerCurLevel();
    const int opened = StartScenesCtl::NewlyOpenedCity(level, &StartScenesCtl::UnlockLevelOf);
    if (opened >= 0) {
        s->CelebrateUnlock(opened);
        show(last, false);
        show(next, false);
        return;
    }
    // The figure stands a step away from its place on the side it came from and walks back
    // with the stage's slide.
    const int c = s->StartScene();
    const int q = s->GetLastScene();
    if (q != -1 && q != c && !s->Celebrating())
        if (IRunner* r = IRunner::Current())
            if (engine::Transform* f = r->RunnerTransform().Find("CharacterModel")) {
                const float step = c > q ? -20.0f : c < q ? 20.0f : 0.0f;
                engine::Vector3 p = f->localPosition();
                f->SetLocalPosition({p.x, p.y, StartScenesCtl::FigureRestZ() + step});
            }
    show(last, c != 0);
    show(next, c != 5);
}

void MainScreen::Show() {
    SorvoSdk::Instance().CloseBanner();
    UIBaseScreen::Show();
    if (XAudioPlayer* audio = XAudioPlayer::InstanceOrNull()) audio->StopMainScreenAnimationSound();
    RefreshMainScreenToturailStep();
    ShowBottomBar();
    RefreshStartHand();
    engine::Time::SetTimeScale(1);
    PlayerInfo& p = PlayerInfo::Instance();
    if (p.tutorialCompleted())
        if (AudioPlayer* audio = AudioPlayer::Instance())
            audio->PlayMusic("Start_station_bg", 1.0f);
    CheckTrackPoint();
    FreshBestScore();
    // The back-end login, until one has given the player an online record.
    if (XGlobal* x = XGlobal::instance(); x != nullptr && !x->myselfPlayer) x->LoginQuelmCloud();
    // The profile is saved each time the menu shows (after a run, among others).
    p.SaveIfDirty();
    LocalDB::Save();
    UpdateSaleBtnState();
    freshChangeSceneBtn();
}

void MainScreen::GainFocus() {
    UIBaseScreen::GainFocus();
    SorvoSdk::Instance().CloseBanner();
    if (XAudioPlayer* audio = XAudioPlayer::InstanceOrNull()) audio->StopMainScreenAnimationSound();
    RefreshMainScreenToturailStep();
    if (MainButtomButtonCtrl* bar = MainButtomButtonCtrl::instance()) bar->RefreshToturailStep();
    RefreshStartHand();
    UpdateSaleBtnState();
    FreshBestScore();
    freshChangeSceneBtn();  // as when the unlock popup closes: the arrows and a new city
}

void MainScreen::RefreshStartHand() {
    // After the kitchen's tutorial the bar is masked but the start button is free: the hand
    // shows the next run's start (the bar's refresh has just placed or closed its own hand).
    const bool show = LocalDB::GetTutorialStep() == 13 && _isActive;
    engine::Transform* go = transform().Find("GoBtn");
    if (show && go != nullptr && go->gameObject().activeInHierarchy()) {
        if (ScreenServices::showTutorialHand)
            ScreenServices::showTutorialHand(go->position(), "Dir_down", &go->gameObject());
        startHandShown_ = true;
    } else {
        CloseStartHand();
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

void MainScreen::LooseFocus() {
    UIBaseScreen::LooseFocus();
}

void MainScreen::Hide() {
    CloseStartHand();
    if (XAudioPlayer* audio = XAudioPlayer::InstanceOrNull()) audio->StopMainScreenAnimationSound();
    UIBaseScreen::Hide();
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
    if (MainButtomButtonCtrl* bar = MainButtomButtonCtrl::instance()) bar->OnClickButtonByIndex(1);
}

void MainScreen::OnDinner() {
    if (MainButtomButtonCtrl* bar = MainButtomButtonCtrl::instance())
        bar->OnClickButtonByIndex(MainButtomButtonCtrl::kKitchen);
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
