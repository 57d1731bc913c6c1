/*
 * Runs the guard that chases the runner and repeats its moves a moment later. A run's start or a
 * stumble calls Appear, which puts the guard close behind the runner, shows it and starts a timed
 * chase that ends in dropping back and hiding. Meanwhile the runner's events start delayed copies
 * that change only the vertical speed and the lane, and LateUpdate turns those into a position.
 * Scripted scenes such as the catch set inSequence_, which stops that placing while the figures
 * are moved directly, until Restart clears it. Initialize must have run before the guard is shown,
 * since it finds the run controller, the runner and the renderers.
 */
#include "character/guard/Boss.h"

#include <algorithm>
#include <cmath>

#include "character/Character.h"
#include "character/CharacterHooks.h"
#include "core/GlobalInit.h"
#include "engine/Animation.h"
#include "engine/Renderer.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "run/Game.h"
#include "run/GameStats.h"
#include "run/TasksManager.h"

engine::Ref<Boss> Boss::instance_;

// The quoted names are plain strings, so renaming a member does not rename its key; this holds for
// the odd spelling of dodgeRigthGuard too.
void DefaultAnimations::Reflect(engine::FieldList<DefaultAnimations>& f) {
    f("introGuard", &DefaultAnimations::introGuard)("runGuard", &DefaultAnimations::runGuard)(
        "jumpGuard", &DefaultAnimations::jumpGuard)(
        "dodgeLeftGuard", &DefaultAnimations::dodgeLeftGuard)("dodgeRigthGuard",
                                                              &DefaultAnimations::dodgeRigthGuard)(
        "rollGuard", &DefaultAnimations::rollGuard)("catchupGuard",
                                                    &DefaultAnimations::catchupGuard);
}

void CatchAnimationSet::Reflect(engine::FieldList<CatchAnimationSet>& f) {
    f("death", &CatchAnimationSet::death)("avatar", &CatchAnimationSet::avatar)(
        "guard", &CatchAnimationSet::guard)("catchAvatarAnimationPlayOffset",
                                            &CatchAnimationSet::catchAvatarAnimationPlayOffset)(
        "waitTimeBeforeScreen", &CatchAnimationSet::waitTimeBeforeScreen);
}

void Boss::Reflect(engine::FieldList<Boss>& f) {
    f("defaultAnimations", &Boss::defaultAnimations)(
        "distanceToCharacterMin", &Boss::distanceToCharacterMin)("distanceToCharacterMax",
                                                                 &Boss::distanceToCharacterMax)(
        "catchUpDuration", &Boss::catchUpDuration)("resetCatchUpDuration",
                                                   &Boss::resetCatchUpDuration)(
        "lastGroundedSmoothTime", &Boss::lastGroundedSmoothTime)("xSmoothTime", &Boss::xSmoothTime)(
        "gravity", &Boss::gravity)("caughtSets", &Boss::caughtSets)(
        "debugCatchAnimationToPlay", &Boss::debugCatchAnimationToPlay)(
        "guardProximityLoopVolume", &Boss::guardProximityLoopVolume)(
        "modelTemplate", &Boss::modelTemplate)("chaseSeconds", &Boss::chaseSeconds)(
        "sideOffset", &Boss::sideOffset);
}

// Falls back to a search when no living instance is remembered, and keeps what it finds for the
// next call. Without a current world it skips the search and gives null, so callers must check the
// result.
Boss* Boss::Instance() {
    if (Boss* b = instance_.Get()) return b;
    Boss* found = engine::World::CurrentOrNull() ? engine::FindObjectOfType<Boss>() : nullptr;
    if (found != nullptr) instance_ = engine::Ref<Boss>(found);
    return found;
}

// The first instance to wake keeps the static reference. The figure is made here, ahead of
// Initialize, because Initialize gathers renderers from the children and checks clip names against
// animation_. A figure without an Animation, or an empty modelTemplate, leaves the guard's own
// component as the one to use.
void Boss::Awake() {
    if (!instance_) instance_ = engine::Ref<Boss>(this);
    if (!modelTemplate.empty()) {
        if (engine::GameObject* made = engine::Instantiate(modelTemplate, &transform())) {
            made->transform().SetLocalPosition({0, 0, 0});
            enemies.push_back(engine::Ref<engine::Transform>(&made->transform()));
            if (auto* a = made->GetComponent<engine::Animation>())
                animation_ = engine::Ref<engine::Animation>(a);
        }
    }
    if (!animation_)
        if (auto* a = GetComponent<engine::Animation>())
            animation_ = engine::Ref<engine::Animation>(a);
}

void Boss::Start() {
    // The guard waits hidden for a run: it comes in at the run's start and after a stumble.
    Initialize();
    ShowEnemies(false);
    SetEnabled(false);
    // Works only after Initialize, which fills game_. Without a run controller neither handler is
    // bound, and Appear is then left to the stumble handler, which itself needs a running game.
    if (Game* g = game_.Get()) {
        g->OnGameStarted.AddKeyed(this, [this] { Appear(); });
        g->OnGameEnded.AddKeyed(this, [this] {
            // Read before the flag is cleared, so that a pending catch counts for this run's end
            // and cannot carry over into the next one. A guard that is hidden catches nobody.
            const bool catches = isShowing && catchPending_;
            catchPending_ = false;
            // Must come before CatchPlayer, which starts the closing-in routine; stopping
            // afterwards would kill it. It also drops the chase timer and copies still waiting out
            // their delay.
            StopAllRoutines();
            // Right behind a runner that fell over its own feet, the guard gets hold of it.
            if (catches && CatchPlayer()) return;
            if (isShowing) OnNotice.Invoke(GuardNotice{GuardNotice::Kind::Leave, {}});
            MuteProximityLoop();
            ShowEnemies(false);
            SetEnabled(false);
        });
    }
}

// The handlers capture this as a raw pointer, so each one bound to the run controller or the
// runner has to go before the object does. The static reference is cleared only if it points here,
// which leaves another instance's registration alone.
void Boss::OnDestroy() {
    if (Game* g = game_.Get()) {
        g->OnGameStarted.RemoveKey(this);
        g->OnGameEnded.RemoveKey(this);
        g->OnPauseChange.RemoveKey(this);
    }
    Unsubscribe();
    if (IRunner* r = characterHandle_.Get()) {
        r->events.OnStumble.RemoveKey(this);
        r->events.OnCriticalHit.RemoveKey(this);
    }
    if (instance_.Get() == this) instance_.Reset();
}

engine::Animation* Boss::guardAnimation() const {
    return animation_.Get();
}

// Start calls this unconditionally, while OnEnable and Appear call it when initialized_ is still
// false, so it can run twice. The renderer list is therefore emptied first, and the handlers are
// keyed by this object.
void Boss::Initialize() {
    Game* g = Game::Instance();
    game_ = engine::Ref<Game>(g);
    character_ = IRunner::Current();
    characterHandle_ = IRunner::CurrentHandle();
    enemyRenderers_.clear();
    std::vector<engine::Renderer*> renderers;
    gameObject().GetComponentsInChildren<engine::Renderer>(renderers, false);
    for (engine::Renderer* r : renderers)
        enemyRenderers_.push_back(engine::Ref<engine::Renderer>(r));
    x = 0;
    loopVolume = guardProximityLoopVolume;
    if (g != nullptr)
        g->OnPauseChange.AddKeyed(this, [this](bool pause) { HandleOnPauseChange(pause); });
    if (IRunner* r = characterHandle_.Get()) {
        // A stumble brings the guard back behind the runner.
        r->events.OnStumble.AddKeyed(this, [this](StumbleType, StumbleHorizontalHit,
                                                  StumbleVerticalHit, const std::string&) {
            // Stumbles outside a running game or after death are ignored, so a late event cannot
            // bring the guard back over a finished run.
            if (Game* game = game_.Get();
                game != nullptr && game->IsInGame.Value() && !game->isDead) {
                // The runner's second stumble in a row is the fatal one: this guard catches it.
                if (IRunner* runner = characterHandle_.Get(); runner != nullptr && runner->IsStumbling())
                    catchPending_ = true;
                // Called on each stumble that passes the test, even with the guard already in
                // view: the chase time then starts over.
                Appear();
            }
        });
        // A fatal hit of its own (a train met while stumbling) ends the run, not the guard.
        r->events.OnCriticalHit.AddKeyed(this, [this](CriticalHitType) { catchPending_ = false; });
    }
    // The clips the lists name must be on the guard's figure; a missing one is said once.
    if (engine::Animation* a = guardAnimation()) {
        for (const auto* list : {&defaultAnimations.jumpGuard, &defaultAnimations.runGuard,
                                 &defaultAnimations.introGuard, &defaultAnimations.dodgeRigthGuard,
                                 &defaultAnimations.dodgeLeftGuard, &defaultAnimations.rollGuard,
                                 &defaultAnimations.catchupGuard})
            for (const std::string& name : *list)
                if (a->GetClip(name) == nullptr)
                    GlobalInit::LogError("Boss: the guard's figure has no clip \"" + name + "\"");
    }
    initialized_ = true;
}

// Takes a fresh stand from the runner: same x, same lane, on its last grounded height with no
// vertical speed, at the closest distance. Appear switches the component off and on to get exactly
// this reset.
void Boss::OnEnable() {
    if (!initialized_) Initialize();
    // The runner may be gone (a scene change) or not made yet: the guard then starts in the
    // middle lane on the ground and listens to no runner until one is there.
    IRunner* r = characterHandle_.Get();
    if (r == nullptr) {
        characterHandle_ = IRunner::CurrentHandle();
        r = characterHandle_.Get();
    }
    character_ = r;
    if (r == nullptr && !loggedNoRunner_) {
        GlobalInit::Log("Boss: no runner to chase yet");
        loggedNoRunner_ = true;
    }
    const float ground = r != nullptr ? r->lastGroundedY() : 0.0f;
    // The smoothed ground and the guard's height start equal; a difference would show as a fall or
    // a snap upward in the first step.
    lastGroundedSmooth = y = ground;
    lastGroundedVelocity = verticalSpeed = 0;
    x = r != nullptr ? r->RunnerTransform().position().x : 0.0f;
    lane = r != nullptr ? r->TrackIndex() : 1;
    distanceToCharacter = distanceToCharacterMin;
    closeToCharacter = true;
    Subscribe();
}

void Boss::OnDisable() {
    Unsubscribe();
}

// The subscribed_ flag keeps a second enable from binding twice. With no runner it stays false, so
// the next enable tries again.
void Boss::Subscribe() {
    IRunner* r = characterHandle_.Get();
    if (r == nullptr || subscribed_) return;
    r->events.OnJump.AddKeyed(this, [this] { OnJump(); });
    r->events.OnRollGuard.AddKeyed(this, [this] { OnRoll(); });
    r->events.OnRoll.AddKeyed(this, [this] { OnRollNoAnimation(); });
    r->events.OnChangeTrack.AddKeyed(this, [this](OnChangeTrackDirection d) { OnChangeTrack(d); });
    subscribed_ = true;
}

void Boss::Unsubscribe() {
    if (!subscribed_) return;
    // Cleared before the runner is looked up, so that a runner already gone does not leave the
    // flag set and block the next Subscribe.
    subscribed_ = false;
    IRunner* r = characterHandle_.Get();
    if (r == nullptr) return;
    r->events.OnJump.RemoveKey(this);
    r->events.OnRollGuard.RemoveKey(this);
    r->events.OnRoll.RemoveKey(this);
    r->events.OnChangeTrack.RemoveKey(this);
}

// ---------------------------------------------------------------- copying the runner

float Boss::CopyDelay(float distance, float runSpeed, float fallbackSpeed) {
    const float speed = runSpeed > 0 ? runSpeed : fallbackSpeed;
    if (!(speed > 0) || !std::isfinite(speed)) return 0;
    return std::max(0.0f, distance / speed);
}

// The const_cast is there for the log flag alone: the message is wanted once, though this runs for
// each copied move.
float Boss::CopyDelay() const {
    const Game* g = game_.Get();
    const float speed = g != nullptr ? g->currentSpeed : 0;
    if (!(speed > 0) && !loggedNoSpeed_) {
        // Divided by a run speed of zero the delay would be infinite: the ramp's first speed.
        GlobalInit::Log(
            "Boss: the run speed is zero; the copy delay uses the level speed's minimum");
        const_cast<Boss*>(this)->loggedNoSpeed_ = true;
    }
    return CopyDelay(distanceToCharacter, speed, g != nullptr ? g->speed.min : 0);
}

// The fallback follows from v squared = 2 * gravity * height: with a gravity of 200 it is the root
// of 8000, about 89.4. JumpCopy takes 0.7 of the speed, and as height goes with the square, a 20
// unit jump becomes 0.49 * 20 = 9.8 units for the guard.
float Boss::RunnerJumpSpeed() const {
    if (auto* c = dynamic_cast<Character*>(characterHandle_.Get()))
        return c->CalculateJumpVerticalSpeed();
    return std::sqrt(2 * gravity * 20);  // the runner's plain jump of 20 units
}

std::string Boss::ReturnRandomAnimations(const std::vector<std::string>& clips) {
    // Needed before the draw: the upper bound is inclusive, and size() - 1 on an empty list would
    // wrap round to a huge index. Callers take the empty string as no clip.
    if (clips.empty()) return {};
    std::uniform_int_distribution<size_t> pick(0, clips.size() - 1);
    return clips[pick(random_)];
}

void Boss::OnJump() {
    Jump(CopyDelay());
}

void Boss::Jump(float delay) {
    // The jump counts for the mission only while the guard is at its closest; once it has begun to
    // drop back it no longer does. The count is made at the runner's jump, not after the delay.
    if (distanceToCharacter <= distanceToCharacterMin)
        TasksManager::Instance().PlayerDidThis(MissionType::GuardJump, 1, -1);
    StartRoutine(JumpCopy(delay));
}

engine::Routine Boss::JumpCopy(float delay) {
    co_await engine::WaitForSeconds(delay);
    JumpAnimation();
    // Set, not added, so a copied jump replaces whatever vertical speed the guard had, a roll's
    // downward push included.
    verticalSpeed = 0.7f * RunnerJumpSpeed();
    OnNotice.Invoke(GuardNotice{GuardNotice::Kind::Copy, "jump"});
}

void Boss::JumpAnimation() {
    engine::Animation* a = guardAnimation();
    if (a == nullptr) return;
    const std::string jump = ReturnRandomAnimations(defaultAnimations.jumpGuard);
    if (!jump.empty()) a->Play(jump);
    const std::string run = ReturnRandomAnimations(defaultAnimations.runGuard);
    if (!run.empty()) a->CrossFadeQueued(run, 0.2f);
}

// The animation half of a roll. It plays as soon as its event arrives, while the movement half,
// OnRollNoAnimation, is bound to another event and waits for the copy delay.
void Boss::OnRoll() {
    engine::Animation* a = guardAnimation();
    if (a == nullptr) return;
    const std::string roll = ReturnRandomAnimations(defaultAnimations.rollGuard);
    if (engine::AnimationState* s = a->GetState(roll)) {
        // Rewound before the fade, so that a roll soon after another starts from the clip's
        // beginning.
        s->time = 0;
        s->speed = 1;
        a->CrossFade(roll, 0.1f);
    }
    const std::string run = ReturnRandomAnimations(defaultAnimations.runGuard);
    if (!run.empty()) a->CrossFadeQueued(run, 0.2f);
}

void Boss::OnRollNoAnimation() {
    StartRoutine(RollCopy(CopyDelay()));
}

engine::Routine Boss::RollCopy(float delay) {
    co_await engine::WaitForSeconds(delay);
    // Drives a guard in the air down at full jump speed. On the ground it has no visible effect,
    // because LateUpdate clamps the height and zeroes the speed in the same step.
    verticalSpeed = -RunnerJumpSpeed();
    OnNotice.Invoke(GuardNotice{GuardNotice::Kind::Copy, "roll"});
}

void Boss::OnChangeTrack(OnChangeTrackDirection direction) {
    // A guard holding the runner no longer dodges or changes lane. ShowEnemies clears the flag, so
    // the next appearance follows again.
    if (caught) return;
    IRunner* r = characterHandle_.Get();
    engine::Animation* a = guardAnimation();
    // The dodge clip is for a runner on the ground; in the air the lane is still copied, without
    // it. The clip's speed follows the game's normalized speed.
    if (r != nullptr && r->IsGrounded() && a != nullptr) {
        const std::string dodge = ReturnRandomAnimations(direction == OnChangeTrackDirection::Right
                                                             ? defaultAnimations.dodgeRigthGuard
                                                             : defaultAnimations.dodgeLeftGuard);
        if (engine::AnimationState* s = a->GetState(dodge)) {
            const Game* g = game_.Get();
            s->speed = g != nullptr ? g->NormalizedGameSpeed() : 1.0f;
            a->CrossFade(dodge, 0.1f);
        }
    }
    const auto* c = dynamic_cast<Character*>(r);
    if (a != nullptr && (c == nullptr || !c->IsJumping())) {
        const std::string run = ReturnRandomAnimations(defaultAnimations.runGuard);
        if (!run.empty()) a->CrossFadeQueued(run, 0.1f);
    }
    StartRoutine(LaneCopy(CopyDelay(), direction == OnChangeTrackDirection::Right ? 1 : -1));
}

engine::Routine Boss::LaneCopy(float delay, int direction) {
    co_await engine::WaitForSeconds(delay);
    const int lanes = CharacterHooks::numberOfTracks ? CharacterHooks::numberOfTracks() : 3;
    // With three lanes, a step right from lane 2 stays at 2. The inner max keeps the upper bound
    // from falling below the lower one when the lane count is 0, which std::clamp does not allow.
    lane = std::clamp(lane + direction, 0, std::max(0, lanes - 1));
    OnNotice.Invoke(GuardNotice{GuardNotice::Kind::Copy, direction > 0 ? "right" : "left"});
}

// Without the hooks the lanes lie 20 units apart around the middle one: 0, 1 and 2 give -20, 0 and
// 20.
float Boss::LaneX(int l) const {
    const float offset =
        CharacterHooks::trackX ? CharacterHooks::trackX(l) : static_cast<float>(l) * 20;
    return CharacterHooks::trackPosition ? CharacterHooks::trackPosition(offset, 0).x : offset - 20;
}

float Boss::RunX() const {
    const int lanes = CharacterHooks::numberOfTracks ? CharacterHooks::numberOfTracks() : 3;
    // The guard runs beside the lane's centre, shifted to the right except in the last lane, where
    // the shift turns inward. With the fallback lanes and a sideOffset of 5, lanes 0, 1 and 2 give
    // -15, 5 and 15.
    return LaneX(lane) + (lane >= lanes - 1 ? -sideOffset : sideOffset);
}

// ---------------------------------------------------------------- the guard's own step

void Boss::LateUpdate() {
    IRunner* r = characterHandle_.Get();
    // During a sequence MoveFigures sets the figures' world positions; moving their parent here as
    // well would drag them off course.
    if (!isShowing || r == nullptr || inSequence_) return;
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 at = r->RunnerTransform().position();
    // A held frame has no elapsed time, and the smoothed velocity below divides by it.
    if (dt > 0) {
        // The ground under the guard follows the runner's last grounded height, smoothed.
        const float groundTarget = r->lastGroundedY();
        // The share of the remaining gap closed this frame: 0.02 seconds with a smoothing time of
        // 0.1 closes a fifth. The cap at 1 keeps a long frame from overshooting, and a smoothing
        // time of 0 follows at once.
        const float k =
            lastGroundedSmoothTime > 0 ? std::min(1.0f, dt / lastGroundedSmoothTime) : 1;
        lastGroundedVelocity = (groundTarget - lastGroundedSmooth) * k / dt;
        lastGroundedSmooth += (groundTarget - lastGroundedSmooth) * k;
        verticalSpeed -= gravity * dt;
        y += verticalSpeed * dt;
        // Compared after the ground has moved, so rising ground lifts the guard with it, while
        // ground that drops away leaves it to fall by gravity.
        if (y <= lastGroundedSmooth) {
            y = lastGroundedSmooth;
            verticalSpeed = 0;
        }
        const float kx = xSmoothTime > 0 ? std::min(1.0f, dt / xSmoothTime) : 1;
        x += (RunX() - x) * kx;
    }
    // Placed every frame, a held run too: always its distance behind the runner.
    transform().SetPosition({x, y, at.z - distanceToCharacter});
}

// ---------------------------------------------------------------- pause and the loop

void Boss::HandleOnPauseChange(bool pause) {
    if (pause) {
        if (loopPlaying) {
            loopPlaying = false;
            loopPausedState = true;
        }
        isPaused = true;
    } else if (isPaused) {
        PlayLoop();
        isPaused = false;
    }
}

void Boss::PlayLoop() {
    loopPlaying = true;
    loopPausedState = false;
}

void Boss::MuteProximityLoop() {
    loopPlaying = false;
    loopPausedState = false;
}

// ---------------------------------------------------------------- intro, restart, catch-up

void Boss::PlayIntro() {
    // The menu stage's second figure is not built: the guard counts as dropped back at once.
    Run();
}

// Clears the flag and leaves the distance as it is. A later ResetCatchUpRoutine then returns at
// once, as it takes the guard to have dropped back already.
void Boss::Run() {
    closeToCharacter = false;
}

// Stops everything under way, including delayed copies and an earlier chase, and hands placing
// back to LateUpdate. Routines meant to outlast the call must be started after it.
void Boss::Restart(bool close) {
    StopAllRoutines();
    inSequence_ = false;
    closeToCharacter = close;
    distanceToCharacter = close ? distanceToCharacterMin : distanceToCharacterMax;
}

// Starts and ends with zero slope. A quarter of the way from 10 to 50 gives 0.15625 of the span,
// so 16.25. The clamp lets callers pass times beyond the end.
float Boss::SmoothStep(float a, float b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * (3 * t * t - 2 * t * t * t);
}

void Boss::ResetCatchUp(float duration) {
    StartRoutine(ResetCatchUpRoutine(duration));
}

engine::Routine Boss::ResetCatchUpRoutine(float duration) {
    if (!closeToCharacter) co_return;
    const float start = distanceToCharacter;
    // Cleared before the first wait, so a second call made meanwhile returns at once instead of
    // moving the same distance in parallel.
    closeToCharacter = false;
    const float length = duration > 0 ? duration : 0;
    float elapsed = 0;
    // The distance over `duration`, the loop's fade over twice that; the second is waited for.
    for (;;) {
        // With a duration of 2 the guard is at its farthest after 2 seconds, when the volume is
        // down to half, and the routine ends after 4. A duration of 0 makes both fractions 1 and
        // finishes without waiting a frame.
        const float t1 = length > 0 ? elapsed / length : 1;
        const float t2 = length > 0 ? elapsed / (2 * length) : 1;
        distanceToCharacter = SmoothStep(start, distanceToCharacterMax, t1);
        loopVolume = SmoothStep(guardProximityLoopVolume, 0, t2);
        if (t2 >= 1) break;
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    MuteProximityLoop();
    const Game* g = game_.Get();
    // After a death the figure stays in view and no leave notice goes out from here; the handler
    // of the run's end decides between catch and hiding.
    if (g == nullptr || !g->isDead) {
        ShowEnemies(false);
        OnNotice.Invoke(GuardNotice{GuardNotice::Kind::Leave, {}});
    }
}

engine::Routine Boss::MoveFigures(engine::Vector3 target, float duration, bool toRunner) {
    float elapsed = 0;
    for (;;) {
        const float t = duration > 0 ? std::min(elapsed / duration, 1.0f) : 1.0f;
        engine::Vector3 to = target;
        if (IRunner* r = characterHandle_.Get(); toRunner && r != nullptr)
            to = r->RunnerTransform().position();
        for (const auto& e : enemies)
            if (engine::Transform* tr = e.Get())
                tr->SetPosition(tr->position() + (to - tr->position()) * t);
        if (t >= 1) break;
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
}

void Boss::FallIntoWater() {
    MuteProximityLoop();
    inSequence_ = true;
    GameStats::Instance().guardFallWater += 1;
    IRunner* r = characterHandle_.Get();
    const engine::Vector3 at =
        r != nullptr ? r->RunnerTransform().position() : transform().position();
    // The guard and target are passed as parameters because a coroutine copies those into its
    // frame. Captures would live in the lambda object, which is gone once this statement ends,
    // while the routine is still waiting.
    StartRoutine([](Boss* self, engine::Vector3 target) -> engine::Routine {
        co_await self->MoveFigures(target, 0.5f, false);
        if (engine::Animation* a = self->guardAnimation()) a->Play("FallIntoWater");
    }(this, at - engine::Vector3(0, 0, 5)));
}

void Boss::HitByTrainSequence() {
    MuteProximityLoop();
    inSequence_ = true;
    GameStats::Instance().guardHitScreen += 1;
    StartRoutine([](Boss* self) -> engine::Routine {
        co_await self->MoveFigures({}, 0.2f, true);
        co_await engine::WaitForSeconds(0.4);
        if (engine::Animation* a = self->guardAnimation()) a->Play("Guard_death_moving");
    }(this));
}

// A debug index within the list wins over the draw; a negative or too large one is ignored.
// Otherwise the draw wraps round, so 7 with three sets picks set 1. The pointer refers into
// caughtSets and holds as long as that list is not changed.
const CatchAnimationSet* Boss::CatchSetFor(uint32_t draw) const {
    if (caughtSets.empty()) return nullptr;
    if (debugCatchAnimationToPlay >= 0 &&
        debugCatchAnimationToPlay < static_cast<int>(caughtSets.size()))
        return &caughtSets[static_cast<size_t>(debugCatchAnimationToPlay)];
    return &caughtSets[draw % caughtSets.size()];
}

bool Boss::CatchPlayer() {
    const CatchAnimationSet* set = CatchSetFor(static_cast<uint32_t>(random_()));
    // Nothing has been changed yet at this point, so the caller can go on to hide the guard as for
    // an ordinary end.
    if (set == nullptr) return false;
    caught = true;
    inSequence_ = true;
    MuteProximityLoop();
    // The guard's clip is optional: an empty name is passed over and a missing clip is logged, and
    // the catch goes on in both cases.
    if (engine::Animation* a = guardAnimation(); a != nullptr && !set->guard.empty()) {
        if (a->GetClip(set->guard) != nullptr)
            a->CrossFade(set->guard, 0.1f);
        else
            GlobalInit::LogError("Boss: the guard's figure has no catch clip \"" + set->guard +
                                 "\"");
    }
    OnNotice.Invoke(GuardNotice{GuardNotice::Kind::Catch, {}});
    // Closing in: right behind the runner, in its lane.
    StartRoutine([](Boss* self) -> engine::Routine {
        IRunner* r = self->characterHandle_.Get();
        if (r == nullptr) co_return;
        // Taken once when the routine starts, so the figures close in on a fixed spot even if the
        // runner's transform moves afterwards.
        const engine::Vector3 to =
            r->RunnerTransform().position() - engine::Vector3(0, 0, self->catchDistance);
        co_await self->MoveFigures(to, self->catchUpDuration, false);
    }(this));
    OnCatchPlayer.Invoke(set->avatar, set->catchAvatarAnimationPlayOffset,
                         set->waitTimeBeforeScreen);
    return true;
}

// Hides by switching off the renderers' objects and leaves this component's own enabled state
// alone. It clears the caught flag whichever way it is called, so CatchPlayer must set it after
// the guard is shown.
void Boss::ShowEnemies(bool vis) {
    isShowing = vis;
    caught = false;
    for (const auto& r : enemyRenderers_)
        if (engine::Renderer* renderer = r.Get()) renderer->gameObject().SetActive(vis);
}

// Undoes what MoveFigures did: it sets world positions, which would otherwise remain as an offset
// from the guard's transform in the next chase.
void Boss::ResetEnemieslocalPos() {
    for (const auto& e : enemies)
        if (engine::Transform* t = e.Get()) {
            t->SetLocalPosition({0, 0, 0});
            t->SetLocalRotation(engine::Quaternion::Identity());
        }
}

void Boss::Appear() {
    if (!initialized_) Initialize();
    // Remembered before anything is reset, so that a stumble during a chase extends it without a
    // second appear notice.
    const bool wasShowing = isShowing;
    Restart(true);
    SetEnabled(false);
    SetEnabled(true);  // takes the runner's place and lane again, close behind it
    ShowEnemies(true);
    ResetEnemieslocalPos();
    if (engine::Animation* a = guardAnimation()) {
        const std::string run = ReturnRandomAnimations(defaultAnimations.runGuard);
        if (!run.empty()) a->Play(run);
    }
    loopVolume = guardProximityLoopVolume;
    PlayLoop();
    // Placed at once, without waiting for LateUpdate, so the guard is not left where its last
    // chase ended. The side offset comes in over the following steps.
    if (IRunner* r = characterHandle_.Get())
        transform().SetPosition(r->RunnerTransform().position() -
                                engine::Vector3(0, 0, distanceToCharacter));
    if (!wasShowing) OnNotice.Invoke(GuardNotice{GuardNotice::Kind::Appear, {}});
    // Started last, since Restart above stops all routines.
    chase_ = StartRoutine(ChaseThenLeave());
}

// The guard is hidden after chaseSeconds plus twice resetCatchUpDuration, because the loop's fade
// takes double the time of the retreat: 3 and 1 make 5 seconds in all.
engine::Routine Boss::ChaseThenLeave() {
    co_await engine::WaitForSeconds(chaseSeconds);
    co_await ResetCatchUpRoutine(resetCatchUpDuration);
}
