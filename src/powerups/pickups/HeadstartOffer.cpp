/*
 * Runs the two run-start offers: the slide-in panel and the video-only banner. The panel's Update
 * notices a run's start, gathers the player's situation, lets Decide turn it into a layout, then
 * opens the panel with that layout or passes the turn to the banner. The stored layout is the
 * shared state: the show methods draw from it, and the button handlers check it together with
 * IsOpen before asking RunStartHeadstart for a flight or dash. Closing clears IsOpen at once,
 * while the object is put away later, after its exit clip.
 */
#include "powerups/pickups/HeadstartOffer.h"

#include <algorithm>

#include "definitions/XGlobal.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Settings.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Selectable.h"
#include "native/OzmiCloud.h"
#include "native/SorvoSdk.h"
#include "powerups/pickups/RunStartHeadstart.h"
#include "powerups/pickups/SprintVideoTip.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "run/Game.h"
#include "run/GameStats.h"
#include "run/TasksManager.h"

engine::Ref<SlideinPowerupHelper> SlideinPowerupHelper::instance_;

namespace {
constexpr const char* kOfferBillingIdKey = "PlayerBuySubscribeBillingId";

// Panel parts are optional references: one that is not set or no longer exists is skipped.
void ShowOfferPart(engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}
}  // namespace

void SlideinPowerupHelper::Reflect(engine::FieldList<SlideinPowerupHelper>& f) {
    f("panel", &SlideinPowerupHelper::panel)("flyGroup", &SlideinPowerupHelper::flyGroup)(
        "fastGoGroup", &SlideinPowerupHelper::fastGoGroup)("freeBtn", &SlideinPowerupHelper::freeBtn)(
        "coinBtn", &SlideinPowerupHelper::coinBtn)("gemBtn", &SlideinPowerupHelper::gemBtn)(
        "videoBtn", &SlideinPowerupHelper::videoBtn)("scoreNum", &SlideinPowerupHelper::scoreNum)(
        "timecountBg", &SlideinPowerupHelper::timecountBg)("sprintTip",
                                                           &SlideinPowerupHelper::sprintTip)(
        "fastGoBanner", &SlideinPowerupHelper::fastGoBanner);
    f("panelAnimator", &SlideinPowerupHelper::panelAnimator)(
        "mainButton", &SlideinPowerupHelper::mainButton)("btnGroup", &SlideinPowerupHelper::btnGroup)(
        "divider", &SlideinPowerupHelper::divider);
}

// Works on its inputs alone and changes no state. When the offer stays closed, the buttons and
// faces keep their false defaults. Coins or gems do not open it by themselves: level 10, a best of
// 50,000, 900 coins, no free flight and no video gives a closed layout.
HeadstartOfferLayout SlideinPowerupHelper::Decide(const HeadstartOfferInputs& in) {
    HeadstartOfferLayout l;
    // Both limits are inclusive, so level 5 with exactly 30,000 gets the full offer; a switch of 0
    // forces the reduced one whatever the score.
    l.curShowIdx =
        in.headFlyTagConfig != 0 && in.playerLevel >= 5 && in.bestScore >= 30000 ? 1 : 0;
    l.isFree = in.freeDue;
    // Opened for a free headstart, or for the full offer while a video could pay the dash.
    l.open = l.isFree || (l.curShowIdx == 1 && in.videoReady);
    // A paid opening for a player who is not subscribed drops the stored mark (ShowPowerups
    // writes it); a free one keeps it.
    l.subscriptionMark = in.subscriptionMark && (l.isFree || !l.open);
    if (!l.open) return l;
    l.ring = l.curShowIdx == 1 || l.subscriptionMark;
    // The reduced offer opens only when the flight is free, so a layout with this face always has
    // isFree set.
    if (l.subscriptionMark && l.curShowIdx == 0) {
        // The reduced offer under the mark: only the main button's face, the free flight.
        l.face = true;
        return l;
    }
    l.compact = !l.subscriptionMark;
    l.backdrop = true;
    l.btnGroup = true;
    // The dash: the video when one is ready, else the gems when there are five.
    l.videoButton = in.videoReady;
    // A paid opening needs a ready video, so the gem button can only appear in a free one. With
    // the flight free, no video and 5 gems it shows; with 4 gems there is no dash group at all.
    l.gemButton = !in.videoReady && in.gems >= RunStartHeadstart::kFastGoGems;
    l.fastGo = l.videoButton || l.gemButton;
    // The flight: free when due, else for 500 coins.
    l.freeButton = l.isFree;
    l.coinButton = !l.isFree && in.coins >= RunStartHeadstart::kFlyCoins;
    l.fly = l.freeButton || l.coinButton;
    // A layout that is not compact kept its mark, which requires a free opening, so fly is true
    // here and the dash decides the divider.
    l.divider = !l.compact && l.fly && l.fastGo;
    return l;
}

// Read afresh on each call and shared by the panel and the banner, so both judge the player by the
// same numbers.
HeadstartOfferInputs SlideinPowerupHelper::CurrentInputs() {
    HeadstartOfferInputs in;
    PlayerInfo& p = PlayerInfo::Instance();
    in.headFlyTagConfig = XGlobal::HeadFlyTagConfig;
    in.playerLevel = XGlobal::GetPlayerCurLevel();
    in.bestScore = p.highestScore();
    in.coins = p.amountOfCoins();
    in.gems = p.amountOfKeys();
    in.freeDue = RunStartHeadstart::FreeHeadstartDue();
    in.videoReady = SorvoSdk::Instance().HasRewardAd(XGlobal::rewardVideoTag);
    in.subscriptionMark = Self::PlayerPrefsSelfSelf::GetInt(kOfferBillingIdKey, 0) ==
                          RunStartHeadstart::kSubscriptionBillingId;
    // Development: "debugHeadstartOffer" makes the offer see a seasoned player (level 5, a best
    // score of 30,000, 500 coins and 5 gems at least), so the paid offer can be looked at.
    if (engine::Settings::GetBool("debugHeadstartOffer", false)) {
        // These maxima raise the copied inputs, not the player's own totals. The switch, the free
        // flight and the video state stay real, so a paid offer still needs a ready video.
        in.playerLevel = std::max(in.playerLevel, 5);
        in.bestScore = std::max(in.bestScore, 30000);
        in.coins = std::max(in.coins, RunStartHeadstart::kFlyCoins);
        in.gems = std::max(in.gems, RunStartHeadstart::kFastGoGems);
    }
    return in;
}

// Dividing by 2,000 halves the score and turns it into thousands in one step, dropping the
// remainder: 30,000 gives "+15k", 45,999 gives "+22k" and 1,999,999 gives "+999k". From 2,000,000
// the divisor is 2,000,000, giving "+1m". The number never exceeds three digits, and a best below
// 2,000 reads "+0k".
std::string SlideinPowerupHelper::HalfBestScoreText(int best) {
    std::string text = "+";
    if (best < 2000000) {
        text += std::to_string(best / 2000);
        text += 'k';
    } else if (best < 2000000000) {
        text += std::to_string(best / 2000000);
        text += 'm';
    } else {
        text += "999m";
    }
    return text;
}

void SlideinPowerupHelper::Awake() {
    instance_ = engine::Ref<SlideinPowerupHelper>(this);
}

void SlideinPowerupHelper::OnDestroy() {
    if (Game* g = watched_.Get()) {
        // The handler captures this object, so it must be gone from the game's event before the
        // object is.
        g->OnGameEnded.RemoveKey(this);
    }
    // Cleared only if it still names this object, so a newer helper that has registered itself
    // stays registered.
    if (instance_.Get() == this) instance_.Reset();
}

// Falls back to a search when no helper is registered, and keeps what it finds for later calls.
// Without a current world there is nothing to search and the result is null.
SlideinPowerupHelper* SlideinPowerupHelper::Instance() {
    if (SlideinPowerupHelper* s = instance_.Get()) return s;
    SlideinPowerupHelper* found = engine::World::CurrentOrNull()
                                      ? engine::FindObjectOfType<SlideinPowerupHelper>()
                                      : nullptr;
    if (found != nullptr) instance_ = engine::Ref<SlideinPowerupHelper>(found);
    return found;
}

void SlideinPowerupHelper::Bind() {
    // Listeners add up, so binding on each opening would make one tap act several times. The flag
    // is set even if a button is missing, so a button assigned after the first opening is not
    // wired.
    if (bound_) return;
    bound_ = true;
    auto bind = [](engine::Ref<engine::GameObject>& go, auto action) {
        if (engine::GameObject* g = go.Get())
            if (auto* b = g->GetComponent<engine::Button>()) b->onClick.AddListener(action);
    };
    bind(freeBtn, [this] { OnFree(); });
    bind(coinBtn, [this] { OnCoin(); });
    bind(gemBtn, [this] { OnGem(); });
    bind(videoBtn, [this] { OnVideo(); });
    bind(mainButton, [this] { OnPressButton(); });
}

void SlideinPowerupHelper::WatchRunStarts() {
    Game* g = Game::Instance();
    if (g == nullptr) return;
    // Subscribes once per Game object; the key is this helper, which lets OnDestroy find the
    // handler again.
    if (watched_.Get() != g) {
        watched_ = engine::Ref<Game>(g);
        g->OnGameEnded.AddKeyed(this, [this] {
            HidePowerups();
            if (SliderPowerUpNew* b = fastGoBanner.Get()) b->HidePowerUp();
        });
    }
    // Each run opens the offer once, at the display's first step in it (the display may come
    // up after the run's start was announced).
    const bool inGame = g->IsInGame.Value();
    if (inGame && !wasInGame_) {
        ++runStartsSeen;
        ShowPowerups();
    }
    // Updated on steps without a start as well: it has to fall back to false between runs, or the
    // next run would not count as a start.
    wasInGame_ = inGame;
}

void SlideinPowerupHelper::ShowPowerups() {
    Bind();
    // The timer is armed before the decision because a closed decision calls HidePowerups, which
    // disarms it. In the other order the countdown would run with no panel open.
    StartHidePowerups = true;
    starthidePowerStayTime = 0;
    InitSlideinPowerUp();
}

void SlideinPowerupHelper::InitSlideinPowerUp() {
    layout = Decide(CurrentInputs());
    if (!layout.open) {
        HidePowerups();
        // A panel that stays shut for a player of sufficient level and score with a video ready
        // means the remote switch is 0, so that is the case in which the banner really opens here.
        if (SliderPowerUpNew* b = fastGoBanner.Get()) b->ShowPowerups();
        return;
    }
    if (IsOpen) return;
    // Clears the stored id on a paid opening without the mark, whatever non-zero value it had.
    // From then on CurrentInputs reports no mark, until another value is stored. Nothing is
    // written when the id is already 0, and a free opening leaves it alone.
    if (!layout.subscriptionMark && Self::PlayerPrefsSelfSelf::GetInt(kOfferBillingIdKey, 0) != 0 &&
        !layout.isFree)
        Self::PlayerPrefsSelfSelf::SetInt(kOfferBillingIdKey, 0);
    PlayPowerUpBtn(1, layout.isFree);
}

void SlideinPowerupHelper::PlayPowerUpBtn(float speed, bool /*IsFree*/) {
    if (speed != 1) {
        HidePowerups();
        return;
    }
    if (IsOpen) return;
    // A close less than a second ago may still have its delayed put-away pending; left running, it
    // would deactivate the panel just reopened.
    StopRoutine(exit_);
    IsOpen = true;
    ShowOfferPart(panel, true);
    ApplyLayout();
    if (engine::Image* ring = timecountBg.Get()) ring->fillAmount = 1;
    // Undoes the lock that the last close put on the four payment buttons. Hidden ones are enabled
    // too; the layout alone decides which are visible.
    SetOtherBtnInterable(true);
    PlayPanel(kOpenState);
}

// Picks one of three faces and sets both the main button and the offer group, since the objects
// keep their state from the previous opening. The backdrop, btnGroup and divider fields of the
// layout are not read here: the show methods reach the same result by their own steps, so a change
// to Decide's rules for them must be made there too.
void SlideinPowerupHelper::ApplyLayout() {
    if (layout.compact) {
        ShowPowerUpNew(true);
    } else if (layout.curShowIdx == 1) {
        ShowPowup0(false);
        ShowPowup1(true, layout.isFree);
    } else {
        ShowPowup1(false, layout.isFree);
        ShowPowup0(true);
    }
    if (engine::Image* ring = timecountBg.Get()) ring->gameObject().SetActive(layout.ring);
}

void SlideinPowerupHelper::ShowPowup0(bool show) {
    // Without its face the button stands on the panel's backdrop.
    if (!show)
        if (engine::Image* backdrop = panel.Get() ? panel->GetComponent<engine::Image>() : nullptr)
            backdrop->SetEnabled(true);
    engine::GameObject* face = mainButton.Get();
    if (face == nullptr) return;
    if (auto* b = face->GetComponent<engine::Button>()) {
        b->SetEnabled(show);
        // Closing the panel makes this button non-interactable, so enabling the component alone
        // would not bring its taps back.
        b->interactable = show;
    }
    if (auto* image = face->GetComponent<engine::Image>()) image->SetEnabled(show);
    engine::Transform& t = face->transform();
    // The bound on childCount lets a button with fewer than two children through; later children
    // are left untouched.
    for (size_t i = 0; i < 2 && i < t.childCount(); ++i) t.GetChild(i)->gameObject().SetActive(show);
}

void SlideinPowerupHelper::ShowPowerUpNew(bool show) {
    ShowPowup0(!show);
    if (!show) return;
    ShowOfferPart(btnGroup, true);
    // The compact face has no divider: the offers stand on the backdrop.
    ShowOfferPart(divider, false);
    // This call and the next can switch the divider off but never on, so it stays hidden in the
    // compact face.
    ShowPowup1_fastGo();
    ShowPowup1_flyGo(layout.isFree);
}

void SlideinPowerupHelper::ShowPowup1(bool show, bool IsFree) {
    if (engine::Image* backdrop = panel.Get() ? panel->GetComponent<engine::Image>() : nullptr)
        backdrop->SetEnabled(show);
    ShowOfferPart(btnGroup, show);
    // The divider is switched on first, then each group call takes it away if its own group is
    // empty. It therefore remains only when the flight and the dash are both on offer.
    ShowOfferPart(divider, show);
    if (!show) {
        if (layout.curShowIdx == 0) {
            ShowOfferPart(fastGoGroup, false);
            ShowOfferPart(flyGroup, false);
        }
        return;
    }
    ShowPowup1_fastGo();
    ShowPowup1_flyGo(IsFree);
}

void SlideinPowerupHelper::ShowPowup1_fastGo() {
    ShowOfferPart(fastGoGroup, layout.fastGo);
    ShowOfferPart(videoBtn, layout.videoButton);
    ShowOfferPart(gemBtn, layout.gemButton);
    if (!layout.fastGo) ShowOfferPart(divider, false);
    if (engine::Text* t = scoreNum.Get())
        t->text = HalfBestScoreText(CurrentInputs().bestScore);
}

void SlideinPowerupHelper::ShowPowup1_flyGo(bool Isfree) {
    ShowOfferPart(flyGroup, layout.fly);
    // The caller's flag and the layout must agree, so the free and the coin button are never shown
    // together.
    ShowOfferPart(freeBtn, Isfree && layout.freeButton);
    ShowOfferPart(coinBtn, !Isfree && layout.coinButton);
    if (!layout.fly) ShowOfferPart(divider, false);
}

void SlideinPowerupHelper::OnPressButton() {
    if (IsOpen && layout.face && layout.isFree) Bought(RunStartHeadstart::Instance().FlyByFree());
}

// May be called with the panel already closed, as at the end of a run or after a decision without
// an offer. IsOpen drops before the exit clip plays, so the button handlers refuse taps while the
// panel slides out.
void SlideinPowerupHelper::HidePowerups() {
    const bool wasOpen = IsOpen;
    IsOpen = false;
    StartHidePowerups = false;
    starthidePowerStayTime = 0;
    SetOtherBtnInterable(false);
    if (!wasOpen) {
        // Nothing on show: no exit to play.
        if (!exit_.IsRunning()) ForeceExit();
        return;
    }
    PlayPanel(kExitState);
    StopRoutine(exit_);
    // The delayed put-away runs as a routine on this object, so with the object inactive the panel
    // is put away directly.
    if (gameObject().activeInHierarchy()) exit_ = StartRoutine(ExitLater());
    else ForeceExit();
}

// Holds the panel for kExitSeconds so the clip can be seen. The handle is cleared before the
// put-away, so no later call tries to stop a routine that is already ending.
engine::Routine SlideinPowerupHelper::ExitLater() {
    co_await engine::WaitForSeconds(kExitSeconds);
    exit_ = {};
    ForeceExit();
}

void SlideinPowerupHelper::ForeceExit() {
    CloseAllShow();
    if (engine::GameObject* g = panel.Get()) g->SetActive(false);
}

void SlideinPowerupHelper::CloseAllShow() {
    for (auto* go : {&freeBtn, &coinBtn, &gemBtn, &videoBtn})
        ShowOfferPart(*go, false);
}

// A missing clip does not keep the panel from opening or closing, since its visibility is set by
// SetActive. The log flag is shared by both states: once a missing open clip is logged, a missing
// exit clip goes unreported.
void SlideinPowerupHelper::PlayPanel(const char* state) {
    engine::Animator* a = panelAnimator.Get();
    if (a == nullptr) return;
    if (a->HasState(0, state)) {
        a->Play(state);
        return;
    }
    static bool logged = false;
    if (!logged) {
        logged = true;
        engine::Debug::LogError(std::string("SlideinPowerupHelper: the panel has no clip ") + state);
    }
}

void SlideinPowerupHelper::SetOtherBtnInterable(bool on) {
    for (auto* go : {&freeBtn, &coinBtn, &gemBtn, &videoBtn})
        if (engine::GameObject* g = go->Get())
            if (auto* b = g->GetComponent<engine::Button>()) b->interactable = on;
    // A closing panel's face takes no tap either; an opening one's is set by its layout.
    if (!on)
        if (engine::GameObject* g = mainButton.Get())
            if (auto* b = g->GetComponent<engine::Button>()) b->interactable = false;
}

// A refused purchase leaves the panel open and its timer running, so the player can still pick
// another button.
void SlideinPowerupHelper::Bought(bool started) {
    if (started) HidePowerups();
}

void SlideinPowerupHelper::OnFree() {
    // The layout flag is checked again because the listener stays attached to the button whether
    // or not this run offers it.
    if (IsOpen && layout.freeButton) Bought(RunStartHeadstart::Instance().FlyByFree());
}

void SlideinPowerupHelper::OnCoin() {
    if (IsOpen && layout.coinButton) Bought(RunStartHeadstart::Instance().FlyByCoin());
}

void SlideinPowerupHelper::OnGem() {
    if (IsOpen && layout.gemButton) Bought(RunStartHeadstart::Instance().FastGoByGem());
}

void SlideinPowerupHelper::OnVideo() {
    if (!IsOpen || !layout.videoButton) return;
    XGlobal* x = XGlobal::instance();
    // Checked before the panel closes, so without an XGlobal the offer stays up and its other
    // buttons still work.
    if (x == nullptr) return;
    HidePowerups();
    // The confirmation holds the run while the player decides; without it the video starts.
    if (CheckFastGoVideoPopUp* tip = sprintTip.Get()) {
        tip->Open();
        return;
    }
    // The panel is already closed by now and does not come back, whatever the video brings. The
    // callback captures nothing, so it does not depend on this panel still existing when the video
    // ends.
    x->ShowRewardAd([] { RunStartHeadstart::Instance().FastGoAfterVideo(); });
}

void SlideinPowerupHelper::FastGoBuyCheckVideo() {
    if (CheckFastGoVideoPopUp* tip = sprintTip.Get()) tip->Hide();
    // The result tells whether the dash started; the start event is sent only then, and the
    // unpause below is for the refused case.
    if (RunStartHeadstart::Instance().FastGoAfterVideo()) {
        SorvoSdk::Instance().TrackEvent("Video_HeadFly_Start_Successs", "");
        return;
    }
    // The dash was taken already: the run must not stay paused.
    if (Game* g = Game::Instance()) g->TriggerPause(false);
}

void SlideinPowerupHelper::Update() {
    // Comes first so that an offer opened in this step starts its countdown in the same step.
    WatchRunStarts();
    if (!StartHidePowerups) return;
    // The time is added at the end of the step, so the panel closes on the step after the total
    // reaches five seconds. HidePowerups disarms the timer, so this happens once per opening.
    if (starthidePowerStayTime >= kStaySeconds) {
        HidePowerups();
        return;
    }
    if (engine::Image* ring = timecountBg.Get())
        ring->fillAmount = 1 - starthidePowerStayTime / kStaySeconds;
    starthidePowerStayTime += engine::Time::deltaTime();
}

void SlideinPowerupHelper::SlideinPowerupClicked(int index) {
    Game* g = Game::Instance();
    if (g != nullptr && g->isPaused()) return;
    // The negative test must come before the cast to size_t, which would turn -1 into a huge
    // index. With the default list, 0 is the score booster and 1 the headstart.
    if (index < 0 || index >= static_cast<int>(types.size()) ||
        types[static_cast<size_t>(index)] == PropType::none) {
        static bool logged = false;
        if (!logged) {
            logged = true;
            engine::Debug::LogError("SlideinPowerupHelper: no power-up kind for button " +
                               std::to_string(index));
        }
        return;
    }
    const PropType type = types[static_cast<size_t>(index)];
    if (type == PropType::scorebooster) {
        GameStats::Instance().scoreBoosterActivated(true);
        TasksManager::Instance().PlayerDidThis(MissionType::ScoreBooster, 1, -1);
        OnScoreBoostActivated.Invoke();
        HidePowerups();
    } else if (type == PropType::headstart2000) {
        ++_currentHeadstartGear;
        // The stock is read before UseUpgrade below. With one headstart left this sees 1 and
        // starts the flight; after spending it would see 0 and the last one would never fly.
        if (PlayerInfo::Instance().GetUpgradeAmount(type) >= 1) {
            HidePowerups();
            if (g != nullptr) g->Megaheadstart();
        }
    }
    PlayerInfo::Instance().UseUpgrade(type);
}

void SlideinPowerupHelper::InitSlideinButton(int index, PropType type) {
    if (index < 0) {
        engine::Debug::LogError("SlideinPowerupHelper: no send-path button " +
                                std::to_string(index));
        return;
    }
    if (static_cast<size_t>(index) >= types.size())
        types.resize(static_cast<size_t>(index) + 1, PropType::none);
    types[static_cast<size_t>(index)] = type;
}

void SlideinPowerupHelper::ScreenDidChange(const std::string& screenOrPopupName) {
    // Other screens and popups leave both offers as they are; the name must match exactly.
    if (screenOrPopupName != "SaveMePopup") return;
    if (IsOpen) HidePowerups();
    if (SliderPowerUpNew* b = fastGoBanner.Get(); b != nullptr && b->IsOpen) b->HidePowerUp();
}

// ---- the video-only fast-go banner ----

void SliderPowerUpNew::Reflect(engine::FieldList<SliderPowerUpNew>& f) {
    f("banner", &SliderPowerUpNew::banner)("scoreTxt", &SliderPowerUpNew::scoreTxt)(
        "powerShowHide", &SliderPowerUpNew::powerShowHide)("fastGoBtn",
                                                           &SliderPowerUpNew::fastGoBtn);
}

// The limits repeat those in Decide, so a change to one has to be made in the other for both
// offers to address the same player.
bool SliderPowerUpNew::IsFor(int playerLevel, int bestScore, bool videoReady) {
    return playerLevel >= 5 && bestScore >= 30000 && videoReady;
}

bool SliderPowerUpNew::ShowPowerups() {
    const HeadstartOfferInputs in = SlideinPowerupHelper::CurrentInputs();
    // A refusal returns before the statistics, so the show events count real openings only.
    if (!IsFor(in.playerLevel, in.bestScore, in.videoReady)) return false;
    OzmiCloud::Instance().Statistics("", "", "Video_HeadFly_Show", 0, 0);
    SorvoSdk::Instance().TrackEvent("Video_HeadFly_Show", "");
    InitScoreNum();
    ShowPowerUp();
    return true;
}

void SliderPowerUpNew::InitScoreNum() {
    if (engine::Text* t = scoreTxt.Get())
        t->text = SlideinPowerupHelper::HalfBestScoreText(
            SlideinPowerupHelper::CurrentInputs().bestScore);  // as the panel reads it
}

// Without the animator or the state nothing plays and nothing is logged; the banner then simply
// appears or disappears.
void SliderPowerUpNew::Play(const char* state) {
    engine::Animator* a = powerShowHide.Get();
    if (a != nullptr && a->HasState(0, state)) a->Play(state);
}

void SliderPowerUpNew::ShowPowerUp() {
    if (!bound_) {
        bound_ = true;
        if (engine::GameObject* g = fastGoBtn.Get())
            if (auto* b = g->GetComponent<engine::Button>())
                b->onClick.AddListener([this] { OnClickFastGo(); });
    }
    IsOpen = true;
    shownSeconds = 0;
    // Cancels a put-away still pending from an earlier close; otherwise Update would hide the
    // reopened banner within 0.35 seconds.
    hiddenSeconds = -1;
    if (engine::GameObject* g = banner.Get()) g->SetActive(true);
    Play(kShowState);
}

void SliderPowerUpNew::HidePowerUp() {
    if (!IsOpen) return;
    IsOpen = false;
    Play(kExitState);
    // With its exit clip the banner slides out first and is put away after it.
    engine::Animator* a = powerShowHide.Get();
    if (a != nullptr && a->HasState(0, kExitState) && gameObject().activeInHierarchy()) {
        // Zero starts the put-away clock, and -1 means it is off. Update drives that clock, which
        // is why an inactive object takes the direct path below instead.
        hiddenSeconds = 0;
        return;
    }
    if (engine::GameObject* g = banner.Get()) g->SetActive(false);
}

void SliderPowerUpNew::OnClickFastGo() {
    if (!IsOpen) return;
    SorvoSdk::Instance().TrackEvent("Video_HeadFly_Click", "");
    OzmiCloud::Instance().Statistics("", "", "Video_HeadFly_Click", 0, 0);
    // Closing before the video clears IsOpen, so a second tap cannot ask for another one. With no
    // XGlobal the banner is gone and no video plays.
    HidePowerUp();
    XGlobal* x = XGlobal::instance();
    if (x == nullptr) return;
    // The dash once per run, whichever offer's video pays it.
    x->ShowRewardAd([] {
        if (RunStartHeadstart::Instance().FastGoAfterVideo())
            SorvoSdk::Instance().TrackEvent("Video_HeadFly_Start_Successs", "");
    });
}

void SliderPowerUpNew::Update() {
    // The two clocks never run together: this one counts after a close, shownSeconds while the
    // banner is open.
    if (hiddenSeconds >= 0) {
        hiddenSeconds += engine::Time::unscaledDeltaTime();
        if (hiddenSeconds >= kExitSeconds) {
            // Back to -1 so the banner is put away once, not again on each later step.
            hiddenSeconds = -1;
            if (engine::GameObject* g = banner.Get()) g->SetActive(false);
        }
    }
    if (!IsOpen) return;
    // Real time: the banner leaves after its five seconds even while the run is paused.
    shownSeconds += engine::Time::unscaledDeltaTime();
    if (shownSeconds >= kStaySeconds) HidePowerUp();
}
