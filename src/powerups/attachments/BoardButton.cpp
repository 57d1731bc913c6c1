/*
 * Two state machines run side by side here: `state` decides whether the radial fill shows, and
 * `animatingState` drives the slide of `target` between two local positions. A tap only asks
 * Helmet to start a board; the look changes when the events of Helmet and GameStats come back.
 * Show decides whether the button appears for a run, and Init has to run before it, because a
 * slide in starts only from the off-screen or sliding-out state. Update moves the slide and looks
 * for a new Game to listen to.
 */
#include "powerups/attachments/BoardButton.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/ui/Selectable.h"
#include "powerups/attachments/Board.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "run/Game.h"
#include "run/GameStats.h"

void HelmetButtonHelp::Reflect(engine::FieldList<HelmetButtonHelp>& f) {
    f("target", &HelmetButtonHelp::target)("onScreen", &HelmetButtonHelp::onScreen)(
        "offScreen", &HelmetButtonHelp::offScreen)("_duration", &HelmetButtonHelp::_duration)(
        "amountLbl", &HelmetButtonHelp::amountLbl)("coldDownSprite",
                                                   &HelmetButtonHelp::coldDownSprite);
}

void HelmetButtonHelp::Awake() {
    // None differs from the states the handlers set, so the first SetState(Normal) in Show gets
    // past the equality test and switches the fill off.
    state = BoardButtonState::None;
}

void HelmetButtonHelp::OnEnable() {
    // The click listener is added without a key, so `bound_` keeps it to one however often the
    // component is enabled; a second one would call TryStart twice per tap. When no Button is
    // found the flag stays false and the next enabling looks again.
    if (!bound_) {
        // The button is the sliding part (or this object itself).
        engine::GameObject* slide = target ? &target->gameObject() : &gameObject();
        if (auto* b = slide->GetComponent<engine::Button>()) {
            bound_ = true;
            b->onClick.AddListener([this] { OnClick(); });
        }
    }
    PlayerInfo::Instance().onPowerupAmountChanged.AddKeyed(this, [this] { UpdateLabels(); });
    Helmet& h = Helmet::Instance();
    h.OnEndHelmet.AddKeyed(this, [this] { OnEndHelmet(); });
    h.OnSwitchToHelmet.AddKeyed(this, [this](engine::GameObject* board) { OnSwitchHelmet(board); });
    GameStats::Instance().OnHelmetInCooling.AddKeyed(this, [this](float r) { OnHelmetInCooling(r); });
    Init();
    Show();
}

void HelmetButtonHelp::WatchRunStarts() {
    Game* g = Game::Instance();
    // Called from each Update, so this must return early for a Game already subscribed to.
    if (g == nullptr || watched_.Get() == g) return;
    watched_ = engine::Ref<Game>(g);
    // Each run shows the button afresh with the stock it starts with.
    g->OnGameStarted.AddKeyed(this, [this] {
        Init();
        Show();
    });
}

void HelmetButtonHelp::OnDestroy() {
    // The run-start subscription is not dropped in OnDisable, so a new run can still bring the
    // button back. Its callback holds `this` and therefore has to go when the component does.
    if (Game* g = watched_.Get()) g->OnGameStarted.RemoveKey(this);
}

void HelmetButtonHelp::OnDisable() {
    PlayerInfo::Instance().onPowerupAmountChanged.RemoveKey(this);
    Helmet& h = Helmet::Instance();
    h.OnEndHelmet.RemoveKey(this);
    h.OnSwitchToHelmet.RemoveKey(this);
    GameStats::Instance().OnHelmetInCooling.RemoveKey(this);
}

void HelmetButtonHelp::Init() {
    animatingState = AnimatingState::OffScreen;
    _current = 0;
    if (engine::Transform* t = target.Get()) t->SetLocalPosition(offScreen);
}

void HelmetButtonHelp::Show() {
    // Development: "debugBoards" (1 to 99) tops the stock of boards up to that many as a run
    // starts, so a board can be put on without buying one.
    if (const int64_t debug = engine::Settings::GetInt("debugBoards", -1); debug > 0) {
        PlayerInfo& p = PlayerInfo::Instance();
        const int wanted = static_cast<int>(std::min<int64_t>(debug, 99));
        if (p.GetUpgradeAmount(PropType::helmet) < wanted) p.SetUpgradeAmount(PropType::helmet, wanted);
    }
    const bool tutorialDone = LocalDB::IsTutorialCompelete();
    if (!tutorialDone || PlayerInfo::Instance().GetUpgradeAmount(PropType::helmet) <= 0) {
        isActive = false;
        if (engine::Transform* t = target.Get()) t->gameObject().SetActive(false);
        return;
    }
    isActive = true;
    if (engine::Transform* t = target.Get()) t->gameObject().SetActive(true);
    SlideIn();
    SetState(BoardButtonState::Normal);
    UpdateLabels();
}

void HelmetButtonHelp::SlideIn() {
    // Turning round in mid-slide keeps the position: with a duration of 0.5 and 0.2 spent sliding
    // out, the button is 0.6 of the way in, and `_current` becomes 0.3, which is also 0.6. On
    // screen or already sliding in, nothing changes.
    if (animatingState == AnimatingState::AnimatingOut)
        _current = _duration - _current;
    else if (animatingState == AnimatingState::OffScreen)
        _current = 0;
    else
        return;
    animatingState = AnimatingState::AnimatingIn;
}

void HelmetButtonHelp::SlideOut() {
    if (animatingState == AnimatingState::AnimatingIn)
        _current = _duration - _current;
    else if (animatingState == AnimatingState::OnScreen)
        _current = 0;
    else
        return;
    animatingState = AnimatingState::AnimatingOut;
}

void HelmetButtonHelp::UpdateLabels() {
    const int n = PlayerInfo::Instance().GetUpgradeAmount(PropType::helmet);
    if (engine::Text* l = amountLbl.Get()) l->text = std::to_string(std::max(n, 0));
    // Using the last board sends the button away. A stock that grows again does not bring it back
    // from here; only Show starts a slide in.
    if (n <= 0) SlideOut();
}

void HelmetButtonHelp::OnSwitchHelmet(engine::GameObject*) {
    SetState(BoardButtonState::Using);
}

void HelmetButtonHelp::OnEndHelmet() {
    SetState(BoardButtonState::ColdDown);
}

void HelmetButtonHelp::SetState(BoardButtonState s) {
    // The early return also keeps a repeated event from refilling a fill that is already running
    // down.
    if (s == state) return;
    if (engine::Image* fill = coldDownSprite.Get()) {
        const bool shown = s == BoardButtonState::Using || s == BoardButtonState::ColdDown;
        fill->SetEnabled(shown);
        if (shown) fill->fillAmount = 1;
    }
    state = s;
}

void HelmetButtonHelp::OnHelmetInCooling(float rate) {
    if (engine::Image* fill = coldDownSprite.Get()) fill->fillAmount = rate;
    // The threshold stands in for zero, so a tiny remainder still ends the cool-down look and
    // hides the fill.
    if (rate <= 0.001f) SetState(BoardButtonState::Normal);
}

void HelmetButtonHelp::OnClick() {
    Helmet::TryStart();
}

void HelmetButtonHelp::Update() {
    WatchRunStarts();
    engine::Transform* t = target.Get();
    // A duration of zero or less would break the division below, so no slide runs then.
    if (t == nullptr || _duration <= 0) return;
    if (animatingState != AnimatingState::AnimatingIn &&
        animatingState != AnimatingState::AnimatingOut)
        return;
    const bool in = animatingState == AnimatingState::AnimatingIn;
    // Unscaled time keeps the slide at its own pace when the game's time scale changes.
    _current += engine::Time::unscaledDeltaTime();
    const float k = std::min(_current / _duration, 1.0f);
    const engine::Vector3 from = in ? offScreen : onScreen;
    const engine::Vector3 to = in ? onScreen : offScreen;
    t->SetLocalPosition(from + (to - from) * k);
    if (k >= 1) {
        animatingState = in ? AnimatingState::OnScreen : AnimatingState::OffScreen;
        t->SetLocalPosition(to);
    }
}
