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
#include "run/Game.h"
#include "run/GameStats.h"
#include "run/TasksManager.h"

engine::Ref<SlideinPowerupHelper> SlideinPowerupHelper::instance_;

void SlideinPowerupHelper::Reflect(engine::FieldList<SlideinPowerupHelper>& f) {
    f("panel", &SlideinPowerupHelper::panel)("flyGroup", &SlideinPowerupHelper::flyGroup)(
        "fastGoGroup", &SlideinPowerupHelper::fastGoGroup)("freeBtn", &SlideinPowerupHelper::freeBtn)(
        "coinBtn", &SlideinPowerupHelper::coinBtn)("gemBtn", &SlideinPowerupHelper::gemBtn)(
        "videoBtn", &SlideinPowerupHelper::videoBtn)("scoreNum", &SlideinPowerupHelper::scoreNum)(
        "timecountBg", &SlideinPowerupHelper::timecountBg)("sprintTip",
                                                           &SlideinPowerupHelper::sprintTip)(
        "fastGoBanner", &SlideinPowerupHelper::fastGoBanner);
    f("panelAnimator", &SlideinPowerupHelper::panelAnimator);
}

HeadstartOfferLayout SlideinPowerupHelper::Decide(const HeadstartOfferInputs& in) {
    HeadstartOfferLayout l;
    l.curShowIdx =
        in.headFlyTagConfig != 0 && in.playerLevel >= 5 && in.bestScore >= 30000 ? 1 : 0;
    l.isFree = in.freeDue;
    // Opened for a free headstart, or for the full offer while a video could pay the dash.
    l.open = l.isFree || (l.curShowIdx == 1 && in.videoReady);
    if (!l.open) return l;
    l.freeButton = l.isFree;
    l.coinButton = !l.isFree && in.coins >= RunStartHeadstart::kFlyCoins;
    l.fly = l.freeButton || l.coinButton;
    if (l.curShowIdx == 1) {
        l.videoButton = in.videoReady;
        l.gemButton = !in.videoReady && in.gems >= RunStartHeadstart::kFastGoGems;
        l.fastGo = l.videoButton || l.gemButton;
    }
    return l;
}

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
    // Development: "debugHeadstartOffer" makes the offer see a seasoned player (level 5, a best
    // score of 30,000, 500 coins and 5 gems at least), so the paid offer can be looked at.
    if (engine::Settings::GetBool("debugHeadstartOffer", false)) {
        in.playerLevel = std::max(in.playerLevel, 5);
        in.bestScore = std::max(in.bestScore, 30000);
        in.coins = std::max(in.coins, RunStartHeadstart::kFlyCoins);
        in.gems = std::max(in.gems, RunStartHeadstart::kFastGoGems);
    }
    return in;
}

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
        g->OnGameEnded.RemoveKey(this);
    }
    if (instance_.Get() == this) instance_.Reset();
}

SlideinPowerupHelper* SlideinPowerupHelper::Instance() {
    if (SlideinPowerupHelper* s = instance_.Get()) return s;
    SlideinPowerupHelper* found = engine::World::CurrentOrNull()
                                      ? engine::FindObjectOfType<SlideinPowerupHelper>()
                                      : nullptr;
    if (found != nullptr) instance_ = engine::Ref<SlideinPowerupHelper>(found);
    return found;
}

void SlideinPowerupHelper::Bind() {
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
}

void SlideinPowerupHelper::WatchRunStarts() {
    Game* g = Game::Instance();
    if (g == nullptr) return;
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
    wasInGame_ = inGame;
}

void SlideinPowerupHelper::ShowPowerups() {
    Bind();
    layout = Decide(CurrentInputs());
    StartHidePowerups = true;
    starthidePowerStayTime = 0;
    if (!layout.open) {
        HidePowerups();
        if (SliderPowerUpNew* b = fastGoBanner.Get()) b->ShowPowerups();
        return;
    }
    if (IsOpen) return;
    StopRoutine(exit_);
    IsOpen = true;
    auto show = [](engine::Ref<engine::GameObject>& go, bool on) {
        if (engine::GameObject* g = go.Get()) g->SetActive(on);
    };
    show(panel, true);
    show(flyGroup, layout.fly);
    show(freeBtn, layout.freeButton);
    show(coinBtn, layout.coinButton);
    show(fastGoGroup, layout.fastGo);
    show(gemBtn, layout.gemButton);
    show(videoBtn, layout.videoButton);
    if (engine::Text* t = scoreNum.Get())
        t->text = HalfBestScoreText(CurrentInputs().bestScore);
    if (engine::Image* ring = timecountBg.Get()) ring->fillAmount = 1;
    SetPayInteractable(true);
    PlayPanel(kOpenState);
}

void SlideinPowerupHelper::HidePowerups() {
    const bool wasOpen = IsOpen;
    IsOpen = false;
    StartHidePowerups = false;
    starthidePowerStayTime = 0;
    SetPayInteractable(false);
    if (!wasOpen) {
        // Nothing on show: no exit to play.
        if (!exit_.IsRunning()) ForeceExit();
        return;
    }
    PlayPanel(kExitState);
    StopRoutine(exit_);
    if (gameObject().activeInHierarchy()) exit_ = StartRoutine(ExitLater());
    else ForeceExit();
}

engine::Routine SlideinPowerupHelper::ExitLater() {
    co_await engine::WaitForSeconds(kExitSeconds);
    exit_ = {};
    ForeceExit();
}

void SlideinPowerupHelper::ForeceExit() {
    if (engine::GameObject* g = panel.Get()) g->SetActive(false);
}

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

void SlideinPowerupHelper::SetPayInteractable(bool on) {
    for (auto* go : {&freeBtn, &coinBtn, &gemBtn, &videoBtn})
        if (engine::GameObject* g = go->Get())
            if (auto* b = g->GetComponent<engine::Button>()) b->interactable = on;
}

void SlideinPowerupHelper::Bought(bool started) {
    if (started) HidePowerups();
}

void SlideinPowerupHelper::OnFree() {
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
    if (x == nullptr) return;
    HidePowerups();
    // The confirmation holds the run while the player decides; without it the video starts.
    if (CheckFastGoVideoPopUp* tip = sprintTip.Get()) {
        tip->Open();
        return;
    }
    x->ShowRewardAd([] { RunStartHeadstart::Instance().FastGoAfterVideo(); });
}

void SlideinPowerupHelper::FastGoBuyCheckVideo() {
    if (CheckFastGoVideoPopUp* tip = sprintTip.Get()) tip->Hide();
    if (RunStartHeadstart::Instance().FastGoAfterVideo()) {
        SorvoSdk::Instance().TrackEvent("Video_HeadFly_Start_Successs", "");
        return;
    }
    // The dash was taken already: the run must not stay paused.
    if (Game* g = Game::Instance()) g->TriggerPause(false);
}

void SlideinPowerupHelper::Update() {
    WatchRunStarts();
    if (!StartHidePowerups) return;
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
    if (index < 0 || index >= static_cast<int>(types.size())) {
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
        if (PlayerInfo::Instance().GetUpgradeAmount(type) >= 1) {
            HidePowerups();
            if (g != nullptr) g->Megaheadstart();
        }
    }
    PlayerInfo::Instance().UseUpgrade(type);
}

void SlideinPowerupHelper::ScreenDidChange(const std::string& screenOrPopupName) {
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

bool SliderPowerUpNew::IsFor(int playerLevel, int bestScore, bool videoReady) {
    return playerLevel >= 5 && bestScore >= 30000 && videoReady;
}

bool SliderPowerUpNew::ShowPowerups() {
    const HeadstartOfferInputs in = SlideinPowerupHelper::CurrentInputs();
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
    if (engine::GameObject* g = banner.Get()) g->SetActive(true);
    Play(kShowState);
}

void SliderPowerUpNew::HidePowerUp() {
    if (!IsOpen) return;
    IsOpen = false;
    Play(kExitState);
    if (engine::GameObject* g = banner.Get()) g->SetActive(false);
}

void SliderPowerUpNew::OnClickFastGo() {
    if (!IsOpen) return;
    SorvoSdk::Instance().TrackEvent("Video_HeadFly_Click", "");
    OzmiCloud::Instance().Statistics("", "", "Video_HeadFly_Click", 0, 0);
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
    if (!IsOpen) return;
    // Real time: the banner leaves after its five seconds even while the run is paused.
    shownSeconds += engine::Time::unscaledDeltaTime();
    if (shownSeconds >= kStaySeconds) HidePowerUp();
}
