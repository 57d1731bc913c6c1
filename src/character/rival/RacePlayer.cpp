/*
 * Carries the rival from its hidden wait through a race and back. `Update` is the hub: it checks
 * for a fall and for the timer, starts a run once the watched transform reaches z 0, then steps
 * the speed, the movement routine and the lead check in that order. Command volumes reach
 * `HandleCtroller` through the trigger callbacks, while a race gate calls `Appear`. A race closes
 * in `End`, which announces it and leaves the reset to `StopRun`; `raceOn_`, cleared first, keeps
 * those two from calling each other without end.
 */
#include "character/rival/RacePlayer.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "character/Runner.h"
#include "character/model/CharacterModel.h"
#include "character/rival/RacePlayerRendering.h"
#include "character/rival/RivalSpeed.h"
#include "core/GlobalInit.h"
#include "core/Layers.h"
#include "engine/CharacterController.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "run/Game.h"
#include "run/track/TrackController.h"

engine::Ref<RacePlayer> RacePlayer::instance_;

namespace {
// The run ends this long after the first command.
constexpr float kRunSeconds = 6;
// Below this height the rival has fallen out of the world.
constexpr float kFallHeight = -100;
// The lead changes hands only once the other runner is this far ahead, so two runners side by
// side do not flicker between leaders.
constexpr float kLeadMargin = 1;
}  // namespace

void RacePlayerColliderHandle::Reflect(engine::FieldList<RacePlayerColliderHandle>& f) {
    f("curType", &RacePlayerColliderHandle::curType);
}

void RacePlayerStartHandle::Reflect(engine::FieldList<RacePlayerStartHandle>& f) {
    f("lane", &RacePlayerStartHandle::lane)("ahead", &RacePlayerStartHandle::ahead);
}

void RacePlayerStartHandle::OnTriggerEnter(engine::Collider& other) {
    // The runner's object and its body both carry the "Player" tag: the body alone counts, so
    // one crossing brings the rival in once.
    if (other.gameObject().name() != "ColliderPlayerCharacter") return;
    RacePlayer* rival = RacePlayer::Instance();
    if (rival == nullptr) return;  // a scene without a rival: the gate does nothing
    // The collider's own z serves when there is no current runner. With a runner at z 500 and
    // `ahead` 20, the rival is sent to 520.
    float z = other.transform().position().z;
    if (IRunner* r = IRunner::Current()) z = r->RunnerTransform().position().z;
    rival->Appear(z + ahead, lane);
}

void RacePlayerRunning::Awake() {
    player = GetComponent<RacePlayer>();
    characterController = GetComponent<engine::CharacterController>();
    game = Game::Instance();
}

// `Update` creates this routine and steps it by hand through `running.MoveNext()`. The loop has no
// exit of its own: movement halts when `isActive_` is off or when `StopRun` replaces `running`
// with an empty routine.
engine::Routine RacePlayerRunning::Begin() {
    co_await engine::NextFrame();
    RacePlayer* p = player != nullptr ? player : GetComponent<RacePlayer>();
    if (p == nullptr) co_return;
    p->lastGroundedY = p->transform().position().y;
    characterController = GetComponent<engine::CharacterController>();
    if (characterController != nullptr && characterController->isActiveAndEnabled())
        characterController->Move({0, -2, 0});
    {
        // The line is built in place: a race's start allocates nothing.
        constexpr std::string_view kPrefix = "RacePlayer:";
        // The prefix takes 11 of the 48 characters, leaving 37, more than the 20 a 64-bit number
        // can need. `to_chars` writes no terminator, so `end` bounds the text; on an error the
        // prefix is logged alone.
        char line[48];
        kPrefix.copy(line, kPrefix.size());
        const auto [end, ec] =
            std::to_chars(line + kPrefix.size(), line + sizeof line, engine::Time::frameCount());
        GlobalInit::Log(std::string_view(line, ec == std::errc() ? end : line + kPrefix.size()));
    }
    for (;;) {
        p->ApplyGravity();
        p->MoveForward();
        p->CheckInAirJump();
        co_await engine::NextFrame();
    }
}

void RacePlayer::Reflect(engine::FieldList<RacePlayer>& f) {
    BasePlayer::Reflect(f);
    f("raceplayer", &RacePlayer::raceplayer);
}

// A failed search is not remembered, so the next call looks again. The search passes true because
// the rival waits as an inactive object.
RacePlayer* RacePlayer::Instance() {
    if (RacePlayer* p = instance_.Get()) return p;
    RacePlayer* found =
        engine::World::CurrentOrNull() ? engine::FindObjectOfType<RacePlayer>(true) : nullptr;
    if (found != nullptr) instance_ = engine::Ref<RacePlayer>(found);
    return found;
}

void RacePlayer::Awake() {
    // The first rival to wake keeps the slot; a later one leaves it alone, and `OnDestroy` clears
    // it only for the rival that holds it.
    if (!instance_) instance_ = engine::Ref<RacePlayer>(this);
}

void RacePlayer::Start() {
    // The rival waits hidden. A run of the game brings it to the start line beside the runner
    // when the setting "rivalRace" is on (the start button's reset); a run's end takes it off.
    if (Game* g = Game::Instance()) {
        // Kept so that `OnDestroy` removes its handlers from the same controller it subscribed to,
        // whatever `Game::Instance()` gives by then.
        raceGame_ = engine::Ref<Game>(g);
        g->OnGameStarted.AddKeyed(this, [this] {
            if (engine::Settings::GetBool("rivalRace", false)) StopRun(true);
        });
        g->OnGameEnded.AddKeyed(this, [this] {
            if (raceOn_) End("run-end");
        });
    }
    StopRun(false);
}

void RacePlayer::OnDestroy() {
    if (Game* g = raceGame_.Get()) {
        g->OnGameStarted.RemoveKey(this);
        g->OnGameEnded.RemoveKey(this);
    }
    Unsubscribe();
    if (instance_.Get() == this) instance_.Reset();
}

// `StopRun(true)` activates the object for run after run, so this can be called many times; the
// check keeps the setup to one pass.
void RacePlayer::OnEnable() {
    if (Initialized()) return;
    Initialize();
    isActive_ = false;
}

void RacePlayer::Initialize() {
    BasePlayer::Initialize();
    track = TrackController::Instance();
}

engine::Transform& RacePlayer::Watched() {
    engine::Transform* t = raceplayer.Get();
    return t != nullptr ? *t : transform();
}

// The base places the rival first, so the start notice carries the new position. A rival that is
// inactive in the hierarchy resets its state but opens no race. Clearing `leader_` makes
// `TrackLead` announce a leader afresh.
void RacePlayer::Restart() {
    track = TrackController::Instance();
    BasePlayer::Restart();
    isActive_ = true;
    IsBlackCatStart = false;
    blackCatTime = 0;
    leader_.clear();
    if (gameObject().activeInHierarchy()) {
        raceOn_ = true;
        RaceNotice n;
        n.kind = RaceNotice::Kind::Start;
        n.rivalZ = transform().position().z;
        if (IRunner* r = IRunner::Current()) n.runnerZ = r->RunnerTransform().position().z;
        n.rivalX = transform().position().x;
        n.rivalY = transform().position().y;
        OnNotice.Invoke(n);
    }
}

void RacePlayer::Update() {
    if (Watched().position().y < kFallHeight) End("fall");
    if (IsBlackCatStart) {
        // The check comes before the addition, so the run ends on the frame after the total passes
        // 6: a total of 5.99 grows to 6.01, and the next `Update` calls `End`.
        if (blackCatTime <= kRunSeconds)
            blackCatTime += engine::Time::deltaTime();
        else
            End("timer");
    }
    // `IsBeginRunning` holds this to one start per run; `StopRun` clears it to allow the next.
    if (Watched().position().z >= 0 && !IsBeginRunning) {
        IsBeginRunning = true;
        track = TrackController::Instance();
        Restart();
        if (auto* state = GetComponent<RacePlayerRunning>()) running = state->Begin();
    }
    if (isActive_) {
        // Speed is updated before the movement step that uses it, and the lead is measured after
        // the rival has moved.
        if (Speed* s = speed.Get()) s->OnUpdate(1);
        if (running.Valid()) running.MoveNext();
        TrackLead();
    }
}

// The first call of a race picks a leader without the margin, and a tie goes to the runner. After
// that the margin applies: with the runner leading at 100, a rival at 100.5 changes nothing, while
// one at 101.5 takes the lead and sends a notice.
void RacePlayer::TrackLead() {
    if (!raceOn_) return;
    IRunner* r = IRunner::Current();
    if (r == nullptr) return;
    const float mine = transform().position().z;
    const float theirs = r->RunnerTransform().position().z;
    std::string now = leader_;
    if (leader_.empty())
        now = mine > theirs ? "rival" : "runner";
    else if (leader_ == "runner" && mine > theirs + kLeadMargin)
        now = "rival";
    else if (leader_ == "rival" && theirs > mine + kLeadMargin)
        now = "runner";
    if (now == leader_) return;
    leader_ = now;
    RaceNotice n;
    n.kind = RaceNotice::Kind::Lead;
    n.leader = leader_;
    n.rivalZ = mine;
    n.runnerZ = theirs;
    n.rivalX = transform().position().x;
    n.rivalY = transform().position().y;
    OnNotice.Invoke(n);
}

// With no race on, this sends no notice and just stops the rival. `raceOn_` drops before the
// notice goes out, so a listener that calls back in cannot end the same race twice. If no leader
// was settled yet, the result is "runner".
void RacePlayer::End(const char* reason) {
    if (raceOn_) {
        raceOn_ = false;
        RaceNotice n;
        n.kind = RaceNotice::Kind::End;
        n.reason = reason;
        n.leader = leader_.empty() ? "runner" : leader_;
        n.rivalZ = transform().position().z;
        if (IRunner* r = IRunner::Current()) n.runnerZ = r->RunnerTransform().position().z;
        n.rivalX = transform().position().x;
        n.rivalY = transform().position().y;
        OnNotice.Invoke(n);
    }
    // "menu" is the one reason that leaves the rival visible, since it comes from a
    // `StopRun(true)` under way.
    StopRun(std::string_view(reason) == "menu");
}

// The place is set last because both `End` and `StopRun` wipe `startZ` and `startLane`. On three
// lanes, lane 5 becomes 2 and lane -1 becomes 0.
void RacePlayer::Appear(float atZ, int lane) {
    if (raceOn_) End("gate");
    StopRun(true);
    const int lanes = track != nullptr ? track->NumberOfTracks() : 3;
    startZ = atZ;
    startLane = std::clamp(lane, 0, std::max(0, lanes - 1));
}

void RacePlayer::StopRun(bool show) {
    // Showing the rival during a race detours through `End` so the race is announced as over.
    // `End` then calls back with `raceOn_` false, and that second call does the reset below.
    if (show && raceOn_) {
        End("menu");
        return;
    }
    // Every stop sends the next run back to the track's start; a gate gives its own place after.
    startZ = 0;
    startLane = -1;
    if (auto* state = GetComponent<RacePlayerRunning>()) state->StopAllRoutines();
    running = engine::Routine();
    isActive_ = false;
    IsBeginRunning = false;
    if (characterRoot != nullptr) characterRoot->SetLocalRotation(engine::Quaternion::Identity());
    gameObject().SetActive(show);
    IsBlackCatStart = false;
    blackCatTime = 0;
}

void RacePlayer::HandleCtroller(SingleRaceHandleData::Type type) {
    using T = SingleRaceHandleData::Type;
    Speed* s = speed.Get();
    // A lane change spans 30 units of track at the current speed: 0.25 seconds at speed 120, 0.5
    // at 60. A missing or zero speed takes the fixed 0.25 and avoids dividing by zero.
    const float laneSeconds = s != nullptr && s->currentSpeed > 0 ? 30 / s->currentSpeed : 0.25f;
    switch (type) {
        case T::SwipeUp: Jump(true); break;
        case T::SwipeDown: Roll(true); break;
        case T::SwipeLeft: ForceChangeTrack(-1, laneSeconds); break;
        case T::SwipeRight: ForceChangeTrack(1, laneSeconds); break;
        case T::StartSprint: if (s) s->ActivateSprintSpeed(); break;
        case T::EndSprint: if (s) s->DeactivateSprintSpeed(); break;
        case T::StartSpeedup: if (s) s->ActivateHighSpeedInfo(false); break;
        case T::EndSpeedup: if (s) s->DeactivateHighSpeedInfo(); break;
        case T::StartSpeeddown: if (s) s->ActivateLowSpeedInfo(); break;
        case T::EndSpeeddown: if (s) s->DeactivateLowSpeedInfo(); break;
        case T::Over: End("over"); break;
        default: break;  // the halo and the combined moves do nothing
    }
    // Commands that move nothing are still reported during a race. `Over` is left out because
    // `End` has already sent its own notice.
    if (raceOn_ && type != T::Over) {
        RaceNotice n;
        n.kind = RaceNotice::Kind::Command;
        n.command = std::string(engine::EnumName(type));
        n.leader = leader_;
        n.rivalZ = transform().position().z;
        if (IRunner* r = IRunner::Current()) n.runnerZ = r->RunnerTransform().position().z;
        n.rivalX = transform().position().x;
        n.rivalY = transform().position().y;
        OnNotice.Invoke(n);
    }
}

// The timer is armed before the command runs. If the first command is `Over`, its `StopRun` can
// then disarm it; in the reverse order the timer would keep counting on a stopped rival.
void RacePlayer::EnterCommand(SingleRaceHandleData::Type type) {
    if (!IsBlackCatStart) {
        IsBlackCatStart = true;
        blackCatTime = 0;
    }
    HandleCtroller(type);
}

void RacePlayer::OnTriggerEnter(engine::Collider& other) {
    Isenter = true;
    if (!other.gameObject().CompareTag("RacePlayerHandle")) return;
    if (auto* h = other.GetComponent<RacePlayerColliderHandle>()) EnterCommand(h->curType);
}

// `Isenter` is one flag for all colliders, tagged or not, so the first exit after an enter is
// swallowed. Enter A, enter B, leave A: nothing happens. Leave B next, and B's command runs a
// second time, through `HandleCtroller`, which does not start the timer.
void RacePlayer::OnTriggerExit(engine::Collider& other) {
    if (Isenter) {
        Isenter = false;
        return;
    }
    if (!other.gameObject().CompareTag("RacePlayerHandle")) return;
    if (auto* h = other.GetComponent<RacePlayerColliderHandle>()) HandleCtroller(h->curType);
}

void RacePlayer::OnCharacterColliderEnter(engine::Collider& other) {
    if (game == nullptr || !game->IsInGame.Value() || stopColliding) return;
    const Layers& layers = Layers::Instance();
    engine::GameObject& go = other.gameObject();
    if (go.layer() == layers.KeepOnHelmet) return;
    if (other.isTrigger) {
        if (go.layer() == layers.Default && characterController != nullptr &&
            characterController->isGrounded())
            IsGrounded.SetValue(true);
        return;
    }
    // A solid in the way: the rival goes over it instead of stopping.
    engine::Vector3 p = transform().position();
    // An obstacle whose top is at y 10 puts the rival at 11, with x and z unchanged.
    p.y = other.bounds().max().y + 1;
    transform().SetPosition(p);
}
