#include "character/view/RunnerFigure.h"

#include <array>

#include "character/Character.h"
#include "character/CharacterNameTables.h"
#include "character/menu/TopMenuAnimations.h"
#include "character/model/CharacterModel.h"
#include "engine/Animation.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Template.h"
#include "profile/PlayerInfo.h"
#include "run/Game.h"

namespace {

// The one-shot clips the figure plays over its running; a fatal hit's clips hold their end.
constexpr std::array<std::string_view, 12> kActions = {
    "jump",   "Jump2",   "jump_salto", "landing", "roll",     "dodgeLeft",
    "dodgeRight", "stumble", "hitMid", "hitUpper", "hitLower", "hitMoving"};
constexpr std::array<std::string_view, 4> kHits = {"hitMid", "hitUpper", "hitLower",
                                                   "hitMoving"};

}  // namespace

void RunnerFigure::Reflect(engine::FieldList<RunnerFigure>& f) {
    f("modelTemplate", &RunnerFigure::modelTemplate)("fadeLength", &RunnerFigure::fadeLength)(
        "baseFadeLength", &RunnerFigure::baseFadeLength);
}

std::string_view RunnerFigure::HitClip(CriticalHitType type) {
    switch (type) {
        case CriticalHitType::Barrier: return "hitUpper";
        case CriticalHitType::MovingTrain: return "hitMoving";
        case CriticalHitType::FallIntoWater: return "hitLower";
        default: return "hitMid";
    }
}

engine::Animation* RunnerFigure::animation() const {
    CharacterModel* m = model_.Get();
    return m != nullptr ? m->GetAnimation() : nullptr;
}

void RunnerFigure::Awake() {
    // Made here, before the runner's Start, which turns the model it finds during lane changes.
    engine::GameObject* made = engine::Instantiate(modelTemplate, &transform());
    CharacterModel* m = made != nullptr ? made->GetComponent<CharacterModel>() : nullptr;
    if (m == nullptr) {
        engine::Debug::LogError("RunnerFigure: the model '" + modelTemplate +
                                "' is missing or has no CharacterModel; the runner has no figure");
        return;
    }
    made->SetName("CharacterModel");
    model_ = m;
}

void RunnerFigure::Start() {
    if (model_.Get() == nullptr) return;
    // Development: "debugCharacter" (0 to 2) makes that character the player's current one
    // once the menu shows (the profile is read by then).
    int64_t debug = engine::Settings::GetInt("debugCharacter", -1);
    if (debug >= 0) {
        if (debug <= 2)
            debugCharacter_ = static_cast<int>(debug);
        else
            engine::Debug::LogWarning("RunnerFigure: debugCharacter " + std::to_string(debug) +
                                      " is no character; the profile's choice stays");
    }
    ShowCurrentCharacter();
    Subscribe();
}

void RunnerFigure::ShowCurrentCharacter() {
    CharacterModel* m = model_.Get();
    if (m == nullptr) return;
    shownCharacter_ = PlayerInfo::Instance().currentCharacter();
    m->ChangeCharacterOfPlayByPlayerInfo();
    if (engine::Animation* a = m->GetAnimation()) {
        Game* g = Game::AwakeInstance();
        std::string_view base = g == nullptr || g->IsInTopMenu.Value() ? kIdle : kRun;
        if (HasClip(*a, base)) a->Play(base);
    }
}

void RunnerFigure::Subscribe() {
    Character* c = GetComponent<Character>();
    runner_ = c != nullptr ? static_cast<IRunner*>(c) : IRunner::Current();
    if (runner_ == nullptr) {
        engine::Debug::LogWarning("RunnerFigure: no runner to follow; the figure only idles");
        return;
    }
    RunnerEvents& e = runner_->events;
    e.OnJump.AddKeyed(this, [this] {
        airborne_ = true;
        // The jump pick of this jump, the one its sound was chosen by: a plain, rotating or
        // somersault jump.
        const std::string& jump = character::JumpOfThisFrame(
            character::LiveNameTables(
                static_cast<CharacterType>(PlayerInfo::Instance().currentCharacter()))
                .animations);
        PlayAction(jump.empty() ? kJump : std::string_view(jump), fadeLength);
    });
    e.OnHangtime.AddKeyed(this, [this] {
        airborne_ = true;
        PlayAction(kHangtime, baseFadeLength);
    });
    e.OnLanding.AddKeyed(this, [this](engine::Transform*) {
        if (!airborne_) return;
        airborne_ = false;
        PlayAction(kLanding, fadeLength * 0.5f);
    });
    e.OnRoll.AddKeyed(this, [this] {
        airborne_ = false;  // a roll in the air dives to the ground
        PlayAction(kRoll, fadeLength);
    });
    e.OnChangeTrack.AddKeyed(this, [this](OnChangeTrackDirection d) {
        engine::Animation* a = animation();
        if (a == nullptr || airborne_ || a->IsPlaying(kRoll) || HitPlaying(*a)) return;
        PlayAction(d == OnChangeTrackDirection::Left ? kDodgeLeft : kDodgeRight, fadeLength);
    });
    e.OnStumble.AddKeyed(this, [this](StumbleType, StumbleHorizontalHit, StumbleVerticalHit,
                                      const std::string&) { PlayAction(kStumble, fadeLength); });
    e.OnCriticalHit.AddKeyed(this, [this](CriticalHitType t) {
        airborne_ = false;
        PlayAction(HitClip(t), fadeLength);
    });
}

void RunnerFigure::OnDestroy() {
    if (runner_ == nullptr || IRunner::Current() != runner_) return;
    RunnerEvents& e = runner_->events;
    e.OnJump.RemoveKey(this);
    e.OnHangtime.RemoveKey(this);
    e.OnLanding.RemoveKey(this);
    e.OnRoll.RemoveKey(this);
    e.OnChangeTrack.RemoveKey(this);
    e.OnStumble.RemoveKey(this);
    e.OnCriticalHit.RemoveKey(this);
    runner_ = nullptr;
}

bool RunnerFigure::HasClip(engine::Animation& a, std::string_view clip) {
    if (a.GetState(clip) != nullptr) return true;
    std::string key = a.gameObject().name() + "/" + std::string(clip);
    if (missingClips_.insert(key).second)
        engine::Debug::LogWarning("RunnerFigure: the figure '" + a.gameObject().name() +
                                  "' has no clip '" + std::string(clip) + "'; it is skipped");
    return false;
}

void RunnerFigure::PlayAction(std::string_view clip, float fade) {
    engine::Animation* a = animation();
    if (a == nullptr || !HasClip(*a, clip)) return;
    a->CrossFade(clip, fade);
    OnClipPlayed.Invoke(clip);
}

bool RunnerFigure::ActionPlaying(engine::Animation& a) const {
    for (std::string_view name : kActions)
        if (a.IsPlaying(name)) return true;
    return false;
}

bool RunnerFigure::HitPlaying(engine::Animation& a) const {
    for (std::string_view name : kHits)
        if (a.IsPlaying(name)) return true;
    return false;
}

void RunnerFigure::Update() {
    if (model_.Get() == nullptr) return;
    Game* g = Game::AwakeInstance();
    if (debugCharacter_ >= 0 && g != nullptr && g->IsInTopMenu.Value()) {
        PlayerInfo::Instance().currentCharacter(debugCharacter_);
        debugCharacter_ = -1;
    }
    if (PlayerInfo::Instance().currentCharacter() != shownCharacter_) ShowCurrentCharacter();
    engine::Animation* a = animation();
    if (a == nullptr) return;
    bool menu = g == nullptr || g->IsInTopMenu.Value();
    if (menu && TopMenuAnimations::FigureOnStage()) return;  // the stage's idle loop plays
    bool running = g != nullptr && g->IsInRunningMode();
    if (!menu) {
        // A fatal hit holds its fall until the run goes on again (a revive).
        if (HitPlaying(*a)) {
            if (g->isDead || !running) return;
            airborne_ = false;
        } else if (ActionPlaying(*a)) {
            return;
        }
        if (g->isDead) return;
    } else {
        airborne_ = false;
    }
    std::string_view base = menu ? kIdle : airborne_ ? kHangtime : kRun;
    if (!a->IsPlaying(base) && HasClip(*a, base)) a->CrossFade(base, baseFadeLength);
}
