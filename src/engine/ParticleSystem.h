// Particle systems: emitters the game plays, stops and re-rates, and the hosts draw as
// billboards. Each system simulates its own particles (with its own random source, so effects
// never disturb the game's random sequence): emission per second from `emission.rateOverTime`,
// plus bursts from Emit; particles leave along the object's forward within `shapeAngle` degrees
// at `startSpeed`, fall with `gravityModifier`, and die after `startLifetime` seconds.
//
// Each frame (Update, game time): a playing system emits while it is emitting and within its
// duration (or loops), and every live particle moves and ages; a system that stopped emitting
// stays "playing" until its last particle dies, so an effect counts as running while it is seen.
#pragma once

#include <random>
#include <span>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Enum.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Reflect.h"

namespace engine {

#define ENGINE_PARTICLE_CURVE_MODE(X) X(Constant, 0) X(Curve, 1) X(TwoCurves, 2) X(TwoConstants, 3)
ENGINE_ENUM(ParticleSystemCurveMode, ENGINE_PARTICLE_CURVE_MODE)

#define ENGINE_PARTICLE_STOP_BEHAVIOR(X) X(StopEmittingAndClear, 0) X(StopEmitting, 1)
ENGINE_ENUM(ParticleSystemStopBehavior, ENGINE_PARTICLE_STOP_BEHAVIOR)

// A value that is a constant, a curve over the system's duration (times a multiplier), or a
// random pick between two constants.
struct MinMaxCurve {
    ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
    float constant = 0;
    float constantMin = 0;
    float constantMax = 0;
    float curveMultiplier = 1;
    AnimationCurve curve;

    MinMaxCurve() = default;
    MinMaxCurve(float value) : constant(value) {}  // NOLINT: a number is a constant curve
    MinMaxCurve(float multiplier, const AnimationCurve& c)
        : mode(ParticleSystemCurveMode::Curve), curveMultiplier(multiplier), curve(c) {}

    // The value at `t` (0..1 of the duration); `lerp` picks between two constants.
    float Evaluate(float t, float lerp = 0.5f) const;

    static void Reflect(FieldList<MinMaxCurve>& f);
};

struct EmissionModule {
    bool enabled = true;
    MinMaxCurve rateOverTime{10.0f};  // particles per second
    static void Reflect(FieldList<EmissionModule>& f);
};

struct Particle {
    Vector3 position;  // world
    Vector3 velocity;  // world units per second
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color;
};

class ParticleSystem : public Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // withChildren: also the systems on child objects.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Emit(int count);
    // Runs the simulation forward by `seconds` at once.
    void Simulate(float seconds);

    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const { return playing_ && emitting_; }
    bool isStopped() const { return !playing_ && !paused_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float time() const { return time_; }
    // Every enabled system, in the order enabled (the hosts draw from it).
    static std::span<ParticleSystem* const> allSystems();

    static void Reflect(FieldList<ParticleSystem>& f);

    // main module
    float duration = 5;  // seconds of one emission cycle
    bool loop = true;
    bool playOnAwake = true;
    MinMaxCurve startLifetime{2.0f};  // seconds
    MinMaxCurve startSpeed{5.0f};     // world units per second
    MinMaxCurve startSize{0.3f};      // world units
    Color startColor;
    float gravityModifier = 0;
    int maxParticles = 200;
    float simulationSpeed = 1;
    // emission and shape
    EmissionModule emission;
    float shapeAngle = 25;  // degrees of the emission cone
    float shapeRadius = 0.1f;

private:
    void Step(float dt);
    void SpawnOne();
    template <class F>
    void ForTree(bool withChildren, F&& f);

    std::vector<Particle> particles_;
    std::minstd_rand random_{12345};
    float time_ = 0;
    float emitDebt_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
};

}  // namespace engine
