/*
 * Computes the rival's speed as a linear ramp over time. `SpeedManager` holds the profiles, and
 * `Speed` copies one of them into `speed` and records a ramp start, from which `OnUpdate`
 * evaluates the level each time it is called. A profile switch therefore changes those two values
 * and leaves the level to the next update. Leaving sprint or high speed runs through `EndRoutine`,
 * which waits for `OnUpdate` to bring the level down before it calls back. Sprint also fades the
 * camera's field of view in a routine of its own.
 */
#include "character/rival/RivalSpeed.h"

#include <algorithm>
#include <cmath>

#include "core/GlobalInit.h"
#include "engine/Camera.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "run/CharacterCamera.h"
#include "run/Game.h"

engine::Ref<SpeedManager> SpeedManager::instance_;

void SpeedManager::SpeedInfo::Reflect(engine::FieldList<SpeedInfo>& f) {
    f("min", &SpeedInfo::min)("max", &SpeedInfo::max)("rampUpDuration",
                                                       &SpeedInfo::rampUpDuration);
}

void SpeedManager::Reflect(engine::FieldList<SpeedManager>& f) {
    f("normalSpeed", &SpeedManager::normalSpeed)("raceSpeed", &SpeedManager::raceSpeed)(
        "sprintSpeed", &SpeedManager::sprintSpeed)("highSpeed", &SpeedManager::highSpeed)(
        "lowSpeed", &SpeedManager::lowSpeed);
}

void SpeedManager::Awake() {
    // The first manager to wake stays registered; a second one does not replace it while the first
    // is there.
    if (!instance_) instance_ = engine::Ref<SpeedManager>(this);
}

void SpeedManager::OnDestroy() {
    // A manager that was not the registered one leaves the registration alone.
    if (instance_.Get() == this) instance_.Reset();
}

SpeedManager* SpeedManager::Instance() {
    if (SpeedManager* m = instance_.Get()) return m;
    // Without a current world nothing is searched and null comes back; a manager that is found is
    // kept for the next call.
    SpeedManager* found =
        engine::World::CurrentOrNull() ? engine::FindObjectOfType<SpeedManager>(true) : nullptr;
    if (found != nullptr) instance_ = engine::Ref<SpeedManager>(found);
    return found;
}

float SpeedManager::SetSpeed(float t, const SpeedInfo& info, bool dirction) {
    // Written as a negated comparison so that a length of 0 returns here, before the division
    // below.
    if (!(t < info.rampUpDuration)) return dirction ? info.max : info.min;
    const float f = t / info.rampUpDuration;
    // With 110 to 220 over 200 s, t = 50 gives f = 0.25: 137.5 rising, 192.5 falling.
    return dirction ? info.min + (info.max - info.min) * f : info.max + (info.min - info.max) * f;
}

float SpeedManager::GetAcc(const SpeedInfo& info) {
    return info.rampUpDuration > 0 ? (info.max - info.min) / info.rampUpDuration : 0.0f;
}

// ---------------------------------------------------------------- Speed

void Speed::Reflect(engine::FieldList<Speed>& f) {
    f("highSpeedFOV", &Speed::highSpeedFOV)("IsFriendAI", &Speed::IsFriendAI);
}

void Speed::Awake() {
    manager = engine::Ref<SpeedManager>(SpeedManager::Instance());
    speed = SpeedInfo{};
    // `SetSpeed` below reads `speed`, so the profile has to be copied first; the level then starts
    // at that profile's `min`.
    speed.Reset(Profile(&SpeedManager::normalSpeed));
    dirction = true;
    currentLevelSpeed = currentSpeed = SetSpeed(0, true);
    rampStart_ = Now();
}

void Speed::OnDisable() {
    // Routines end with the object; the counter follows them.
    fovTransitions_ = 0;
}

double Speed::Now() const {
    return clock ? clock() : engine::Time::time();
}

const SpeedManager::SpeedInfo& Speed::Profile(SpeedInfo SpeedManager::* which) const {
    // Used when there is no manager: 110 to 220 over 200 s. It is static because a reference to it
    // is returned.
    static const SpeedInfo defaults{};
    if (SpeedManager* m = manager.Get()) return m->*which;
    return defaults;
}

void Speed::StartRampFromLevel() {
    // Where the present level lies on the new ramp, clamped to its ends: a level outside the
    // profile's range starts the ramp at the nearer end instead of extrapolating past it.
    const float span = speed.max - speed.min;
    // A level of 165 on 110 to 220 gives 0.5; with a length of 200 s the start is set 100 s back,
    // and the ramp yields 165 again.
    float at = span != 0 ? (currentLevelSpeed - speed.min) / span : 0.0f;
    // `std::clamp` would let a NaN through, so it is caught before the clamp.
    if (!std::isfinite(at)) at = 0;
    at = std::clamp(at, 0.0f, 1.0f);
    rampStart_ = Now() - static_cast<double>(std::max(speed.rampUpDuration, 0.0f) * at);
}

void Speed::Switch(SpeedInfo SpeedManager::* which) {
    // The copy comes first: the ramp start is worked out from the new profile in `speed`.
    speed.Reset(Profile(which));
    StartRampFromLevel();
}

void Speed::Intro() {
    speed.Reset(Profile(&SpeedManager::raceSpeed));
    dirction = true;
    currentLevelSpeed = currentSpeed = SetSpeed(0, true);
    // The race ramps up from its `min` (the level just set), like every other switch.
    rampStart_ = Now();
    // Raised after both speeds are set, so a listener that reads them sees the new values.
    OnSpeedChanged.Invoke(currentSpeed);
}

void Speed::OnUpdate(float X) {
    // A friendly rival ignores the ramp: its speed is the game's times X, and 0 when there is no
    // game.
    if (IsFriendAI) {
        Game* g = Game::Instance();
        currentLevelSpeed = currentSpeed = (g != nullptr ? g->currentSpeed : 0.0f) * X;
        return;
    }
    // The difference is taken in double and narrowed afterwards, which keeps short steps exact on
    // a long-running clock.
    currentLevelSpeed = SetSpeed(static_cast<float>(Now() - rampStart_), true);
    currentSpeed = 0.8f * currentLevelSpeed;
}

float Speed::CameraFov(bool withSprint) const {
    CharacterCamera* cc = CharacterCamera::Current();
    engine::Camera* cam = cc != nullptr ? cc->Camera() : nullptr;
    // A missing camera or an aspect of 0 or less counts as 1, so the division below stays defined.
    const float aspect = cam != nullptr && cam->aspect() > 0 ? cam->aspect() : 1.0f;
    const float base = cc != nullptr ? cc->CurrentCameraConfig.cameraFOV : 0.0f;
    return (base + (withSprint ? highSpeedFOV : 0.0f)) / aspect;
}

void Speed::StartFov(float end) {
    CharacterCamera* cc = CharacterCamera::Current();
    engine::Camera* cam = cc != nullptr ? cc->Camera() : nullptr;
    if (cam == nullptr || !isActiveAndEnabled()) return;
    StartRoutine(ResetFov(cam->fieldOfView, end));
}

engine::Routine Speed::ResetFov(float start, float end) {
    ++fovTransitions_;
    float factor = 0;
    for (;;) {
        CharacterCamera* cc = CharacterCamera::Current();
        engine::Camera* cam = cc != nullptr ? cc->Camera() : nullptr;
        if (factor >= 1) {
            if (cam != nullptr) cam->fieldOfView = end;
            break;
        }
        // The factor grows by the frame time, so the change takes one second. The camera is
        // fetched anew each frame because it may change or go away during that second.
        factor += engine::Time::deltaTime();
        if (cam != nullptr) cam->fieldOfView = start + (end - start) * std::min(factor, 1.0f);
        co_await engine::NextFrame();
    }
    --fovTransitions_;
}

void Speed::ActivateSprintSpeed() {
    speed.Reset(Profile(&SpeedManager::sprintSpeed));
    // Below the sprint's `min` the level jumps up to it and the ramp starts from zero; otherwise
    // the ramp goes on from the present level.
    if (speed.min > currentLevelSpeed) {
        currentLevelSpeed = speed.min;
        rampStart_ = Now();
    } else {
        StartRampFromLevel();
    }
    StartFov(CameraFov(true));
}

void Speed::DeactivateSprintSpeed(std::function<void()> EndCallback) {
    // On an inactive component no routine starts: the profile stays as it is and `EndCallback` is
    // not called.
    if (isActiveAndEnabled()) StartRoutine(EndRoutine(true, std::move(EndCallback)));
}

void Speed::ActivateHighSpeedInfo(bool /*ishaloing*/) {
    Switch(&SpeedManager::highSpeed);
}

void Speed::DeactivateHighSpeedInfo(std::function<void()> EndCallback) {
    if (isActiveAndEnabled()) StartRoutine(EndRoutine(false, std::move(EndCallback)));
}

void Speed::ActivateLowSpeedInfo() {
    Switch(&SpeedManager::lowSpeed);
}

void Speed::DeactivateLowSpeedInfo() {
    Switch(&SpeedManager::raceSpeed);
}

engine::Routine Speed::EndRoutine(bool sprint, std::function<void()> EndCallback) {
    const SpeedInfo& race = Profile(&SpeedManager::raceSpeed);
    const float acc = SpeedManager::GetAcc(race);
    if (sprint) {
        speed.max = race.max;
        // The ramp runs backwards here: `min` is the sprint's top and `max` the race's top, so
        // "rising" slows the rival down. With tops of 300 and 220 and an acceleration of 0.55 it
        // lasts 80 / 0.55 * 0.1, about 14.5 s.
        speed.min = Profile(&SpeedManager::sprintSpeed).max;
        speed.rampUpDuration = acc != 0 ? std::fabs(speed.max - speed.min) / acc * 0.1f : 0.0f;
        StartFov(CameraFov(false));
    } else {
        speed.min = currentLevelSpeed;
        speed.max = race.max;
        // A higher level shortens the way back: from 300 to 220 at 0.55 it takes 80 / 0.55 * 0.5 *
        // 150 / 300, about 36 s. A level of 0 is kept out of the division.
        speed.rampUpDuration = acc != 0 && speed.min != 0
                                   ? std::fabs(speed.max - speed.min) / acc * 0.5f * 150 / speed.min
                                   : 0.0f;
    }
    // A race profile without acceleration (max equal to min, or no length) cannot time the way
    // back: it ends at once, on the race's max.
    if (acc == 0) {
        if (!loggedNoAcceleration_) {
            loggedNoAcceleration_ = true;
            GlobalInit::LogError(
                "Speed: the race profile has no acceleration (max equal to min or no ramp "
                "length); the rival returns to its race speed at once");
        }
    }
    // A race profile that falls has a negative acceleration and so a negative length; that ends
    // the ramp at once.
    if (!std::isfinite(speed.rampUpDuration) || speed.rampUpDuration < 0) speed.rampUpDuration = 0;
    rampStart_ = Now();
    while (currentLevelSpeed > speed.max) co_await engine::NextFrame();
    // `OnUpdate` lowers the level while this routine waits. The ramp returns exactly `max` at its
    // end, which is what ends the wait.
    if (EndCallback) EndCallback();
}
