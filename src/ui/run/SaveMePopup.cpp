/*
 * Runs the revive offer of a dying run: its buttons, its countdown and what follows a revive or a
 * refusal. OnEnable opens a new offer, and both it and GainFocus pass through EnableSteps, which
 * restarts the clock and picks the buttons. The video, gem and free buttons end in ReviveGameSuc,
 * while cancel, back and the clock's end go to CloseSaveMe. These paths share settled_, which has
 * to be tested before an outcome is applied and set before its calls go out. The price lives in
 * SaveMeManager and changes with the outcome.
 */
#include "ui/run/SaveMePopup.h"

#include <algorithm>

#include "character/model/CharacterModel.h"
#include "core/GlobalInit.h"
#include "definitions/EconomyServices.h"
#include "definitions/XGlobal.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "native/OzmiCloud.h"
#include "native/SorvoSdk.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "run/Game.h"
#include "run/TasksManager.h"
#include "ui/framework/ScreenServices.h"
#include "ui/framework/UIAnalytics.h"
#include "ui/framework/UIScreenController.h"
#include "ui/run/IngameScreen.h"
#include "ui/run/SaveMeManager.h"

namespace {

// EnableSteps asks for this item and a successful video revive updates it, so both calls must pass
// the same number.
constexpr int kVideoSaveMeSwitch = 7;  // the paced remote-config item Video_SaveMe_Enable

// Null when there is no screen controller or when the top screen is of another type, so callers
// have to test the result.
IngameScreen* TopIngameScreen() {
    UIScreenController* c = UIScreenController::InstanceOrNull();
    if (c == nullptr) return nullptr;
    return dynamic_cast<IngameScreen*>(c->GetScreenFromCache(c->GetTopScreenName()));
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (engine::GameObject* g = go.Get()) g->SetActive(active);
}

}  // namespace

// ---------------------------------------------------------------- clock and buttons

void SaveMeAnimateClock::Reflect(engine::FieldList<SaveMeAnimateClock>& f) {
    f("clockSprite", &SaveMeAnimateClock::clockSprite)("timeLabel", &SaveMeAnimateClock::timeLabel);
}

// `fill` is the share of the clock still left, 0..1. The label cuts the fraction off: 0.99 gives
// "9" and 0.05 gives "0", so "10" shows just at a full clock. The factor 10 matches
// ANIMATION_DURATION and has to change with it.
void SaveMeAnimateClock::FillSpriteAmount(float fill) {
    if (engine::Image* i = clockSprite.Get()) i->fillAmount = fill;
    if (engine::Text* t = timeLabel.Get()) t->text = std::to_string(static_cast<int>(fill * 10));
}

void SaveMeButton::Reflect(engine::FieldList<SaveMeButton>& f) {
    f("saveMePrice", &SaveMeButton::saveMePrice);
}

// The price is written at enable time and not followed afterwards. The gem button is recognised by
// its object name, so renaming that object in the template would leave its label untouched.
void SaveMeButton::OnEnable() {
    // The video button's price label carries its own text ("free").
    if (engine::Text* t = saveMePrice.Get(); t && gameObject().name() == "UseKeysBtn")
        t->text = std::to_string(SaveMeManager::GetNumberOfKeysToSaveMe());
}

// ---------------------------------------------------------------- the popup

void SaveMePopup::Reflect(engine::FieldList<SaveMePopup>& f) {
    ReflectBaseScreen(f);
    f("saveMeAnimateClock", &SaveMePopup::saveMeAnimateClock)(
        "WatchVideoBtn", &SaveMePopup::WatchVideoBtn)("UseKeysBtn", &SaveMePopup::UseKeysBtn)(
        "SkillFreeBtn", &SaveMePopup::SkillFreeBtn)("Tabbi_Icon", &SaveMePopup::Tabbi_Icon)(
        "Wuffel_Icon", &SaveMePopup::Wuffel_Icon)("Kittri_Icon", &SaveMePopup::Kittri_Icon)(
        "SaveTaskTip", &SaveMePopup::SaveTaskTip)("saveMeNum", &SaveMePopup::saveMeNum)(
        "cancelSaveMeBtn", &SaveMePopup::cancelSaveMeBtn)("videoLoadingMaskObj",
                                                          &SaveMePopup::videoLoadingMaskObj);
}

engine::Ref<SaveMePopup> SaveMePopup::current_;

// Clears the purchase mark even with no offer open. The activity test matters because current_ can
// still point at a popup that exists but is hidden, and declining that one would end a run that
// made no offer.
void SaveMeManager::SkipReviveIfPurchaseFailed() {
    IS_PURCHASE_MADE_FROM_INGAME = false;
    if (SaveMePopup* p = SaveMePopup::Current(); p != nullptr && p->gameObject().activeInHierarchy())
        p->DeclineWithoutClosing();
}

// The same outcome as CloseSaveMe without the CloseSelf step. The price goes back to 4 because the
// run is over.
void SaveMePopup::DeclineWithoutClosing() {
    if (settled_) return;
    settled_ = true;
    StopClock();
    if (ScreenServices::sendSkipRevive) ScreenServices::sendSkipRevive();
    SaveMeManager::ResetSaveMeForNewRun();
}

void SaveMePopup::Awake() {
    // Set ahead of the bound_ test, so a repeated Awake still refreshes the pointer but does not
    // attach the button handlers a second time.
    current_ = engine::Ref<SaveMePopup>(this);
    if (bound_) return;
    bound_ = true;
    BindButton("Window/WatchVideoBtn", "WatchVideoOnClick", [this] { WatchVideoOnClick(); });
    BindButton("Window/UseKeysBtn", "OnClick", [this] { OnClick(); });
    BindButton("Window/SkillFreeBtn", "OnClickSkillFree", [this] { OnClickSkillFree(); });
    BindButton("Window/CancelBtn", "OnCancel", [this] { OnCancel(); });
}

void SaveMePopup::OnEnable() {
    // A new showing is a new offer.
    ++offer_;
    // Reopens the outcome together with the new offer number. A video answer that still carries
    // the previous number is then turned away, although settled_ is false again.
    settled_ = false;
    EnableSteps();
}

void SaveMePopup::OnDisable() {
    StopClock();
}

void SaveMePopup::Show() {
    UIBaseScreen::Show();
    const int character = PlayerInfo::Instance().currentCharacter();
    SetActive(Tabbi_Icon, character == 0);
    SetActive(Wuffel_Icon, character == 1);
    SetActive(Kittri_Icon, character == 2);
    // The shown icon is the character's portrait in the outfit it runs in.
    const engine::Ref<engine::GameObject>* icons[] = {&Tabbi_Icon, &Wuffel_Icon, &Kittri_Icon};
    // The range test guards the array index. For any other character number the three icons stay
    // hidden and no portrait is set.
    if (character >= 0 && character < 3)
        if (engine::GameObject* icon = icons[character]->Get())
            if (auto* image = icon->GetComponent<engine::Image>())
                image->sprite = CharacterModel::PortraitOf(
                    character, PlayerInfo::Instance().currentThemeIndex());
    SetActive(SaveTaskTip, false);
}

void SaveMePopup::GainFocus() {
    UIBaseScreen::GainFocus();
    engine::Time::SetTimeScale(1);
    EnableSteps();
    GlobalInit::Log("SaveMe GainFocus");
}

// Stopping the clock keeps the offer from timing out while something else has the focus. GainFocus
// brings the clock object back through EnableSteps.
void SaveMePopup::LooseFocus() {
    UIBaseScreen::LooseFocus();
    engine::Time::SetTimeScale(0);
    StopClock();
    if (SaveMeAnimateClock* c = saveMeAnimateClock.Get()) c->gameObject().SetActive(false);
    GlobalInit::Log("SaveMe LosseFocus");
}

void SaveMePopup::OnBack() {
    OnCancel();
}

// Can run more than once for one offer, at enable and at each focus gain, so its steps set states
// outright instead of toggling them.
void SaveMePopup::EnableSteps() {
    StopClock();
    if (SaveMeAnimateClock* c = saveMeAnimateClock.Get()) c->gameObject().SetActive(true);
    StartClock();
    SaveMeManager::IS_PURCHASE_RUNNING_INGAME() = true;
    if (IngameScreen* s = TopIngameScreen())
        s->SetPauseButtonVisibility(false);
    else
        GlobalInit::Log("IngameScreen == NULL");
    if (Game* g = Game::Instance()) g->curNoSwipeDir = SwipeDir::None;

    const bool videoReady = SorvoSdk::Instance().HasRewardAd(XGlobal::rewardVideoTag);
    // The number's parent object is switched, so whatever is grouped with the number in the
    // template disappears along with it.
    if (engine::Text* n = saveMeNum.Get())
        n->transform().parent()->gameObject().SetActive(videoReady && GlobalInit::IsNetGood());
    const int price = SaveMeManager::GetNumberOfKeysToSaveMe();
    // Asked once and kept, so that at price 4 the video and gem buttons get opposite answers from
    // the same value.
    const bool videoSwitch = LocalDB::IsShowToGetRemoteConfig(kVideoSaveMeSwitch);
    auto left = [this](const char* text) {
        if (engine::Text* n = saveMeNum.Get()) n->text = text;
    };
    const int step = LocalDB::GetTutorialStep();
    Game* game = Game::Instance();
    // During the tutorial the video button is the one turned on, whether or not a video is ready,
    // and the choices further down are skipped. The number counts down as the price doubles: 4
    // gives "3", 8 gives "2", anything else "1".
    if (step < 18) {
        SetActive(WatchVideoBtn, true);
        SetActive(UseKeysBtn, false);
        left(price == 4 ? "3" : price == 8 ? "2" : "1");
        return;
    }
    // A free revive in hand comes before everything else and hides both the video and the gem
    // button.
    if (game != nullptr && game->UseOneTimesRevive >= 1) {
        SetActive(WatchVideoBtn, false);
        SetActive(UseKeysBtn, false);
        SetActive(SkillFreeBtn, true);
    } else if (!videoReady || price >= 17) {
        // Gems are the single choice when no video is ready or the price has passed 16. Along 4,
        // 8, 16, 32 that means the fourth revive is for gems even with a video ready.
        SetActive(WatchVideoBtn, false);
        SetActive(UseKeysBtn, true);
        SetActive(SkillFreeBtn, false);
    } else if (price == 4) {
        // At the first price the video takes the place of the gem button, not a place beside it.
        // With the switch off the gem button stands alone.
        SetActive(WatchVideoBtn, videoSwitch);
        SetActive(UseKeysBtn, !videoSwitch);
        SetActive(SkillFreeBtn, false);
        if (videoSwitch) left("3");
    } else {
        // At 8 and 16 gems are always on offer and the switch merely adds the video next to them.
        SetActive(WatchVideoBtn, videoSwitch);
        SetActive(UseKeysBtn, true);
        SetActive(SkillFreeBtn, false);
        left(price == 8 ? "2" : "1");
    }
    // The name is tested first because this method runs again at each focus gain and would
    // otherwise push the screen again.
    if (UIScreenController* c = UIScreenController::InstanceOrNull();
        c != nullptr && c->GetTopScreenName() != "IngameUI")
        c->PushScreen("IngameUI");
}

void SaveMePopup::StartClock() {
    timeLeft = ANIMATION_DURATION;
    clockRunning_ = true;
}

void SaveMePopup::StopClock() {
    clockRunning_ = false;
}

void SaveMePopup::Update() {
    if (!clockRunning_) return;
    // The clock runs on to 0.2 seconds below zero, so the empty dial and "0" stay visible for a
    // moment before the offer closes. The clamp keeps the fill at 0 during that time.
    if (timeLeft > -0.2f) {
        const float fill = std::clamp(timeLeft / ANIMATION_DURATION, 0.0f, 1.0f);
        if (SaveMeAnimateClock* c = saveMeAnimateClock.Get()) c->FillSpriteAmount(fill);
        // Real time: the clock runs while the game is frozen for the offer.
        timeLeft -= engine::Time::unscaledDeltaTime();
        return;
    }
    // Cleared before closing, so the time-out cannot fire again on the next frame.
    clockRunning_ = false;
    CloseSaveMe();
}

// The head popup is compared by object name, so the popup's object has to carry the name it was
// pushed under.
void SaveMePopup::CloseSelf() {
    UIScreenController* c = UIScreenController::InstanceOrNull();
    if (c != nullptr && c->GetCurrentPopupName() == gameObject().name()) c->ClosePopup(nullptr);
}

// Decline shared by cancel and time-out. settled_ is set first, so anything the closing or the
// skip call sets off finds the offer already decided.
void SaveMePopup::CloseSaveMe() {
    if (settled_) return;
    settled_ = true;
    StopClock();
    CloseSelf();
    if (ScreenServices::sendSkipRevive) ScreenServices::sendSkipRevive();
    SaveMeManager::ResetSaveMeForNewRun();
}

void SaveMePopup::OnCancel() {
    // The first second of the clock ignores cancel.
    if (!clockRunning_ || timeLeft >= 9.0f) return;
    // Remembered before CloseSaveMe, which sets settled_ itself. Without the copy, a cancel that
    // did decide the offer would look like a late one and the ad step would never be reached.
    const bool wasSettled = settled_;
    CloseSaveMe();
    if (wasSettled) return;
    // The game-over ad needs all of these: no subscription, no free-ad right, ads not removed, a
    // tutorial step above 1 and its cool-down passed.
    if (!LocalDB::subscribed && !LocalDB::hasFreeAd && !LocalDB::adRemoved &&
        LocalDB::GetTutorialStep() > 1 && LocalDB::IsGameOverADCD()) {
        OzmiCloud::Instance().Statistics("", "", "Inter_Gameover_Show", 0, 0);
        SorvoSdk::Instance().ShowAd(XGlobal::fullAdTag);
        GlobalInit::Checkinter();
    }
}

void SaveMePopup::WatchVideoOnClick() {
    // Taps in the last 1.5 seconds are refused, so a video does not start just as the offer runs
    // out.
    if (settled_ || timeLeft < 1.5f) return;
    ui::SendEvent("Video_SaveMe_Click");
    if (!SorvoSdk::Instance().HasRewardAd(XGlobal::rewardVideoTag)) {
        // No video to show: the player is told so at once (the network-error tip of the reward
        // videos), and the offer goes on with its clock and its other choices open. A loading
        // mask here would only cover those choices while the clock runs out.
        GlobalInit::Log("SaveMe: no rewarded video ready");
        if (EconomyServices::showNetErrorTip) EconomyServices::showNetErrorTip();
        return;
    }
    XGlobal* global = XGlobal::instance();
    if (global == nullptr) return;
    // The answer belongs to this offer only; a late or repeated answer does nothing.
    engine::Ref<SaveMePopup> self(this);
    // Copied by value: if this is offer 3 and the popup is shown again before the answer comes,
    // offer_ is 4 and the answer is dropped. The Ref covers a popup destroyed in the meantime.
    const int offer = offer_;
    global->ShowRewardAd([self, offer] {
        SaveMePopup* p = self.Get();
        if (p == nullptr || p->offer_ != offer || p->settled_) return;
        // Set before the revive, so code reached through reviveNow already sees that a video paid
        // for it.
        SaveMeButton::videoRevived = true;
        p->ReviveGameSuc(0);
        LocalDB::UpdateaddShowToGetRemoteConfig(kVideoSaveMeSwitch);
        ui::TrackOnly("Video_SaveMe_Success");
    });
}

void SaveMePopup::OnClick() {
    if (settled_) return;
    if (!GlobalInit::ShowNoNetWorkGetPopup()) return;
    if (timeLeft < 1.0f) return;
    const int price = SaveMeManager::GetNumberOfKeysToSaveMe();
    PlayerInfo& p = PlayerInfo::Instance();
    // Too few gems leaves the offer open and charges nothing. With a price of 8 and 5 gems held,
    // the popup is told that 3 are missing. Below tutorial step 18 the tap simply has no effect.
    if (price > p.amountOfKeys()) {
        if (LocalDB::GetTutorialStep() >= 18) {
            XGlobal::gemNotEnough = true;
            XGlobal::coinNotEnough = false;
            if (Game* g = Game::Instance()) g->isMainScreenPushShop = false;
            if (UIScreenController* c = UIScreenController::InstanceOrNull())
                c->PushPopup("NotEnoughCoinKeyPopup");
            if (EconomyServices::notEnoughSetInfo)
                EconomyServices::notEnoughSetInfo(price - p.amountOfKeys());
            GlobalInit::Log("SaveMe: gems missing: " + std::to_string(price - p.amountOfKeys()));
        }
        return;
    }
    p.curSpend_itemName = "saveme";
    // The charge comes after all the refusals above, and ReviveGameSuc follows without another
    // exit, so gems are not taken without a revive.
    p.amountOfKeys(p.amountOfKeys() - price);
    OzmiCloud::Instance().Statistics("", "", "GemCost_save", 0, price);
    ReviveGameSuc(price);
}

void SaveMePopup::OnClickSkillFree() {
    if (settled_) return;
    ReviveGameSuc(0);
    if (Game* g = Game::Instance()) g->UseOneTimesRevive -= 1;
    // Must follow ReviveGameSuc, which doubles the price. At a price of 8 the revive makes it 16
    // and this line brings it back to 4.
    SaveMeManager::ResetSaveMeForNewRun();
}

// Common end of the three revive buttons. Callers check settled_ themselves, since this method
// does not. `gemsPaid` is handed in because the price has already been doubled by the time the
// mission is counted.
void SaveMePopup::ReviveGameSuc(int gemsPaid) {
    settled_ = true;
    StopClock();
    if (IngameScreen* s = TopIngameScreen())
        s->SetPauseButtonVisibility(true);
    else
        GlobalInit::Log("IngameScreen == NULL");
    if (ScreenServices::reviveNow) ScreenServices::reviveNow();
    SaveMeManager::IncrementNumberOfUsedKeys();
    CloseSelf();
    SaveMeManager::IS_PURCHASE_MADE_FROM_INGAME = false;
    SaveMeManager::IS_PURCHASE_RUNNING_INGAME() = false;
    // The gems this revive cost, not the doubled price of the next one; a video revive spends
    // none.
    if (gemsPaid > 0) TasksManager::Instance().PlayerDidThis(MissionType::SpendKeys, gemsPaid, -1);
}
