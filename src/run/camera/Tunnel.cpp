/*
 * Reacts to the runner entering and leaving a trigger zone: it tells the running state about
 * tunnels and stairs and fades the sky with the runner's progress. `Awake` derives length and
 * slope, the enter handler passes them on and may start the fade routine, and the exit handler
 * closes the zone. The routine shares `startZ` and `inTunnel` with the handlers, so both are set
 * before it starts, and clearing `inTunnel` makes it finish.
 */
#include "run/camera/Tunnel.h"

#include <algorithm>

#include "character/CharacterHooks.h"
#include "character/Runner.h"
#include "character/Running.h"
#include "engine/Collider.h"
#include "run/track/TrackController.h"

void Tunnel::Reflect(engine::FieldList<Tunnel>& f) {
    f("type", &Tunnel::type);
    f("slope", &Tunnel::slope);
    f("start", &Tunnel::start);
    f("end", &Tunnel::end);
    f("fadeInOut", &Tunnel::fadeInOut);
    f("startnewTunnelLength", &Tunnel::startnewTunnelLength);
}

// With both markers, length and slope come from their positions: a start at height 0, z 100 and an
// end at height 20, z 180 give 80 and 0.25. Without them the collider's depth serves as length and
// `slope` keeps its present value.
void Tunnel::Awake() {
    const engine::Transform* s = start.Get();
    const engine::Transform* e = end.Get();
    if (s == nullptr || e == nullptr) {
        const engine::Collider* c = GetComponent<engine::Collider>();
        tunnelLength = c != nullptr ? c->bounds().size().z : 0;
        return;
    }
    tunnelLength = e->position().z - s->position().z;
    // A zone whose markers stand at one z has no slope to speak of: it stays level.
    slope = tunnelLength != 0 ? (e->position().y - s->position().y) / tunnelLength : 0;
}

// `z` is the distance from the zone's start, not a world position. In that example 40 gives height
// 10, and 80 or more gives the end marker's height.
float Tunnel::GetYFromZ(float z) const {
    const engine::Transform* s = start.Get();
    if (z < tunnelLength) return (s != nullptr ? s->position().y : 0) + slope * z;
    return GetEndY();
}

float Tunnel::GetEndY() const {
    const engine::Transform* e = end.Get();
    return e != nullptr ? e->position().y : 0;
}

// Both tag and name must match, so other colliders tagged as player don't count. Contacts are also
// ignored while the flypack hook is set and returns true, on entering as well as on leaving.
bool Tunnel::IsRunnerContact(const engine::Collider& other) {
    const engine::GameObject& o = other.gameObject();
    if (o.tag() != "Player" || o.name() != "ColliderPlayerCharacter") return false;
    return !(CharacterHooks::flypackActive && CharacterHooks::flypackActive());
}

// Eases in and out between the two values and holds them outside 0 to 1. From 1 to 0.5, a progress
// of 0.25 gives about 0.92 and 0.5 gives 0.75.
float Tunnel::FadeRate(float from, float to, float f) {
    const float t = std::clamp(f, 0.0f, 1.0f);
    return from + (to - from) * t * t * (3 - 2 * t);
}

namespace {

bool ParentNamed(const engine::Collider& other, std::string_view name) {
    const engine::Transform* p = other.transform().parent();
    return p != nullptr && p->gameObject().name() == name;
}

float Z(const engine::Ref<engine::Transform>& t) {
    const engine::Transform* p = t.Get();
    return p != nullptr ? p->position().z : 0;
}

}  // namespace

void Tunnel::OnTriggerEnter(engine::Collider& other) {
    if (!IsRunnerContact(other)) return;
    // Set before a fade starts, because `FadeInOut` takes a cleared flag to mean the fade is
    // complete.
    inTunnel = true;
    Running* running = Running::Instance();
    switch (type) {
        case TunnelType::Tunnel:
            if (running) running->StartTunnel(tunnelLength);
            break;
        case TunnelType::Upstair:
            if (running) running->StartUpstair(tunnelLength, slope);
            // Going up, the sky brightens over the stretch from the fade marker to the end; going
            // down, it dims from the start to the fade marker.
            fadeDistance = Z(end) - Z(fadeInOut);
            startZ = Z(fadeInOut);
            // Stops a fade left from an earlier contact, so that two routines don't write
            // different rates to the sky.
            StopRoutine(fade_);
            fade_ = StartRoutine(FadeInOut(0.5f, 1, fadeDistance, false));
            break;
        case TunnelType::Downstair:
            if (running) running->StartDownstair(tunnelLength, slope);
            fadeDistance = Z(fadeInOut) - Z(start);
            startZ = Z(start);
            StopRoutine(fade_);
            fade_ = StartRoutine(FadeInOut(1, 0.5f, fadeDistance, false));
            break;
        case TunnelType::None:
            break;
        case TunnelType::StartTunnel:
            if (ParentNamed(other, "EnemiesOther")) break;
            // The configured length replaces the measured one, as this tunnel reaches beyond its
            // trigger.
            tunnelLength = startnewTunnelLength;
            if (running) running->StartTunnel(tunnelLength);
            break;
        case TunnelType::EndTunnel:
            if (!ParentNamed(other, "EnemiesOther")) inTunnel = false;
            break;
        case TunnelType::FallingUpTunnel:
        case TunnelType::FallingEndUpTunnel:
            if (fallingUpstair)
                fallingUpstair(type == TunnelType::FallingEndUpTunnel, tunnelLength, slope);
            fadeDistance = Z(end) - Z(fadeInOut);
            startZ = Z(fadeInOut);
            break;
        case TunnelType::MineExitTunnel:
            fadeDistance = Z(end) - Z(start);
            startZ = Z(start);
            StopRoutine(fade_);
            fade_ = StartRoutine(FadeInOut(0, 1, fadeDistance, true));
            break;
    }
}

// Mirrors the enter handler by type. Types without a closing call of their own only clear
// `inTunnel`.
void Tunnel::OnTriggerExit(engine::Collider& other) {
    if (!IsRunnerContact(other)) return;
    Running* running = Running::Instance();
    switch (type) {
        case TunnelType::Upstair:
            if (running) running->EndUpstair();
            break;
        case TunnelType::Downstair:
            if (running) running->EndDownstair();
            break;
        case TunnelType::StartTunnel:
            return;  // the tunnel it began goes on
        case TunnelType::FallingUpTunnel:
        case TunnelType::FallingEndUpTunnel:
            if (fallingEndUpstair) fallingEndUpstair();
            break;
        case TunnelType::MineExitTunnel:
            // Sets the final value at once, without waiting for the fade's next step.
            if (mineSky) mineSky(1);
            break;
        default:
            break;
    }
    inTunnel = false;
}

// Progress follows the runner's position, not time: with `startZ` at 100 and a distance of 80, a
// runner at 140 is halfway, and one that stands still holds the rate.
engine::Routine Tunnel::FadeInOut(float from, float to, float distance, bool mine) {
    // Looks the runner up on each call, since the routine spans many frames; no runner reads as z
    // 0.
    const auto runnerZ = [] {
        IRunner* r = IRunner::Current();
        return r != nullptr ? r->RunnerTransform().position().z : 0.0f;
    };
    while (runnerZ() < startZ)
        co_await engine::NextFrame();
    for (;;) {
        // A zone of no length is covered at once.
        const float f = inTunnel && distance > 0 ? (runnerZ() - startZ) / distance : 1;
        const float rate = FadeRate(from, to, f);
        if (mine) {
            if (mineSky) mineSky(rate);
        } else if (TrackController* t = TrackController::Instance()) {
            if (Track* track = t->currentTrack(); track != nullptr && track->HasCity())
                track->ApplySky(rate);
        }
        // Tested after the rate is applied, so the sky always receives the exact end value before
        // the routine stops.
        if (f >= 1) co_return;
        // Spaces the sky updates `kFadeEveryFrames` frames apart instead of writing one each
        // frame.
        for (int i = 0; i < kFadeEveryFrames; ++i)
            co_await engine::NextFrame();
    }
}
