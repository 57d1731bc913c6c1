/*
 * Counts what a runner does by subscribing to its events and turning each one into a counter step
 * or a mission report. Start claims the current runner in a table shared by all these components,
 * then hooks one handler to each event; OnDestroy undoes both. Most handlers add one to the shared
 * GameStats, while stumbles go to TasksManager as missions chosen by the name of the collider hit.
 */
#include "run/CharacterStats.h"

#include <map>

#include "core/GlobalInit.h"
#include "run/GameStats.h"
#include "run/TasksManager.h"

namespace {

// The runner each counting component listens to: a second component on the same runner would
// count every event twice, so it stays silent.
std::map<const IRunner*, const CharacterStats*>& Listeners() {
    // Built on first use and shared by all components. The runner's address serves only as a key;
    // the table owns neither side.
    static std::map<const IRunner*, const CharacterStats*> listeners;
    return listeners;
}

void Report(MissionType type) {
    TasksManager::Instance().PlayerDidThis(type, 1, -1);
}

}  // namespace

void CharacterStats::Start() {
    IRunner* r = IRunner::Current();
    if (r == nullptr) {
        GlobalInit::LogError("CharacterStats: no runner to count");
        return;
    }
    auto& listeners = Listeners();
    // A component that finds its own entry passes and subscribes again under the same key. One
    // that is turned away keeps runner_ null, so its OnDestroy returns early and leaves the first
    // one's entry and subscriptions alone.
    if (auto it = listeners.find(r); it != listeners.end() && it->second != this) {
        GlobalInit::LogError("CharacterStats: the runner is counted already; this one stays off");
        return;
    }
    listeners[r] = this;
    runner_ = r;
    RunnerEvents& e = r->events;
    // The callbacks hold a bare this, so each event hooked here needs its RemoveKey in OnDestroy,
    // or it would call into a destroyed component.
    e.OnChangeTrack.AddKeyed(this, [this](int d) { OnChangeTrackDir(d); });
    e.OnJump.AddKeyed(this, [this] { OnJump(); });
    e.OnRoll.AddKeyed(this, [this] { OnRoll(); });
    e.OnPassedObstacle.AddKeyed(this, [this](ObstacleType t) { OnPassedObstacle(t); });
    e.OnJumpOverTrain.AddKeyed(this, [this] { OnJumpOverTrain(); });
    e.OnJumpOverSmallCar.AddKeyed(this, [this] { OnJumpOverSmallCar(); });
    e.OnCriticalHit.AddKeyed(this, [this](CriticalHitType t) { OnCriticalHit(t); });
    e.OnStumble.AddKeyed(this, [this](StumbleType s, StumbleHorizontalHit h, StumbleVerticalHit v,
                                      const std::string& name) { OnStumble(s, h, v, name); });
    TasksManager::Instance().ListenToRunner(*r);
}

void CharacterStats::OnDestroy() {
    if (runner_ == nullptr) return;
    auto& listeners = Listeners();
    if (auto it = listeners.find(runner_); it != listeners.end() && it->second == this)
        listeners.erase(it);
    // A runner that is no longer current may already be gone, so its events are touched only while
    // it is still the current one.
    if (IRunner::Current() == runner_) {
        RunnerEvents& e = runner_->events;
        e.OnChangeTrack.RemoveKey(this);
        e.OnJump.RemoveKey(this);
        e.OnRoll.RemoveKey(this);
        e.OnPassedObstacle.RemoveKey(this);
        e.OnJumpOverTrain.RemoveKey(this);
        e.OnJumpOverSmallCar.RemoveKey(this);
        e.OnCriticalHit.RemoveKey(this);
        e.OnStumble.RemoveKey(this);
    }
    runner_ = nullptr;
}

void CharacterStats::OnChangeTrackDir(int) {
    GameStats::Instance().trackChanges += 1;
}

void CharacterStats::OnJump() {
    GameStats& s = GameStats::Instance();
    s.jumps(s.jumps() + 1);
}

void CharacterStats::OnRoll() {
    GameStats& s = GameStats::Instance();
    s.rolls(s.rolls() + 1);
    // Without a runner the roll counts as centre lane. A lane outside 0 to 2 raises the total
    // alone; a roll on lane 2 raises the total and the right-track counter.
    const int lane = runner_ != nullptr ? runner_->TrackIndex() : 1;
    if (lane == 0) s.rollsLeftTrack(s.rollsLeftTrack() + 1);
    if (lane == 1) s.rollsCenterTrack(s.rollsCenterTrack() + 1);
    if (lane == 2) s.rollsRightTrack(s.rollsRightTrack() + 1);
}

void CharacterStats::OnPassedObstacle(ObstacleType type) {
    GameStats& s = GameStats::Instance();
    switch (type) {
        case ObstacleType::JumpHighBarrier:
            // A high barrier counts in both: two high ones and one ordinary one give jumpBarrier 3
            // and jumpHighBarrier 2.
            s.jumpBarrier(s.jumpBarrier() + 1);
            s.jumpHighBarrier(s.jumpHighBarrier() + 1);
            break;
        case ObstacleType::JumpTrain:
            s.jumpsOverTrains(s.jumpsOverTrains() + 1);
            break;
        case ObstacleType::RollBarrier:
            s.dodgeBarrier(s.dodgeBarrier() + 1);
            break;
        case ObstacleType::JumpBarrier:
            s.jumpBarrier(s.jumpBarrier() + 1);
            break;
        case ObstacleType::None:
            break;
    }
}

void CharacterStats::OnJumpOverTrain() {
    GameStats& s = GameStats::Instance();
    // The same counter as the JumpTrain case of OnPassedObstacle, so its total is the sum of both
    // events.
    s.jumpsOverTrains(s.jumpsOverTrains() + 1);
}

void CharacterStats::OnJumpOverSmallCar() {
    GameStats& s = GameStats::Instance();
    s.jumpsOverSmallCar(s.jumpsOverSmallCar() + 1);
}

void CharacterStats::OnCriticalHit(CriticalHitType type) {
    GameStats& s = GameStats::Instance();
    switch (type) {
        case CriticalHitType::Train:
            s.trainHit(s.trainHit() + 1);
            break;
        case CriticalHitType::Barrier:
            s.barrierHit(s.barrierHit() + 1);
            break;
        case CriticalHitType::MovingTrain:
            s.movingTrainHit(s.movingTrainHit() + 1);
            break;
        case CriticalHitType::FallIntoWater:
            s.fallIntoWater(s.fallIntoWater() + 1);
            break;
        // A great wall hit raises no counter here.
        case CriticalHitType::HitGreatWall:
        case CriticalHitType::None:
            break;
    }
}

// The name alone decides; the three stumble enums are ignored.
void CharacterStats::OnStumble(StumbleType, StumbleHorizontalHit, StumbleVerticalHit,
                               const std::string& name) {
    // Exact, case-sensitive names of the collider hit.
    if (name == "lightSignal") {
        Report(MissionType::BumpLightSignal);
        Report(MissionType::Dizzy);
    } else if (name == "bush" || name == "powerbox") {
        Report(MissionType::BumpBush);
    } else if (name == "side" || name == "collider") {
        // no events
    } else if (name == "blocker_jump" || name == "blocker_roll" || name == "blocker_standard") {
        Report(MissionType::BumpBarrier);
        Report(MissionType::Dizzy);
    } else {
        // Any name not matched above lands here, an empty one included.
        Report(MissionType::BumpTrain);
        Report(MissionType::Dizzy);
    }
}
