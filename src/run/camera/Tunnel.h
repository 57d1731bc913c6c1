// A trigger zone of a track piece that tells the running state a tunnel, a staircase into or
// out of a covered section, or a mine exit begins or ends, and fades the city's sky on the way:
// down a staircase the sky dims to half, up one it comes back to full.
//
// Only the runner's trigger capsule counts (tag "Player", object "ColliderPlayerCharacter"), and
// nothing counts while the jet pack flies. The falling run's staircases are announced to the
// falling run through `fallingUpstair`; without it (no falling run in the game) they do nothing.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Enum.h"
#include "engine/GameObject.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"

#define TUNNEL_TYPE(X)                                                                          \
    X(Tunnel, 0)                                                                                \
    X(Upstair, 1) X(Downstair, 2) X(None, 3) X(StartTunnel, 4) X(EndTunnel, 5) X(FallingUpTunnel, 6) \
        X(FallingEndUpTunnel, 7) X(MineExitTunnel, 8)
ENGINE_ENUM(TunnelType, TUNNEL_TYPE)

class Tunnel : public engine::Component {
public:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // The height along the zone at a z (from its start), a z step's height, the end's height.
    float GetYFromZ(float z) const;
    float GetDeltaY(float deltaZ) const { return slope * deltaZ; }
    float GetEndY() const;

    // Whether a contact is the runner's capsule (and the jet pack is not flying).
    static bool IsRunnerContact(const engine::Collider& other);
    // The sky rate at the fraction f of the fade: smoothstep from `from` to `to`.
    static float FadeRate(float from, float to, float f);

    static void Reflect(engine::FieldList<Tunnel>& f);

    TunnelType type = TunnelType::Tunnel;
    float tunnelLength = 0;
    float slope = 1;
    engine::Ref<engine::Transform> start, end, fadeInOut;
    float fadeDistance = 0;
    float startZ = 0;
    bool inTunnel = false;
    float startnewTunnelLength = 180;
    // Frames between two sky updates of a fade.
    static constexpr int kFadeEveryFrames = 5;

    // The falling run's staircases (start or end-up with length and slope; the end); the mine's
    // sky blend (0 the mine's sky, 1 the west city's). Empty: nothing happens.
    static inline std::function<void(bool endUp, float length, float slope)> fallingUpstair;
    static inline std::function<void()> fallingEndUpstair;
    static inline std::function<void(float rate)> mineSky;

private:
    engine::Routine FadeInOut(float from, float to, float distance, bool mine);
    engine::RoutineHandle fade_;
};
