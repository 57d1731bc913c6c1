/*
 * Simulates particle systems: emission, motion, ageing and the play state. Play, Stop, Pause and
 * Clear go through ForTree to reach one system or its whole tree, and set flags and lists without
 * advancing time. Time advances in Step, which Update calls once per frame while playing and
 * Simulate calls in short slices. Step and Emit both create particles through SpawnOne, which
 * enforces maxParticles.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Instances.h"
#include "engine/Time.h"

namespace engine {

float MinMaxCurve::Evaluate(float t, float lerp) const {
    switch (mode) {
        case ParticleSystemCurveMode::Constant:
            return constant;
        case ParticleSystemCurveMode::TwoConstants:
            // With 2 and 6 as the constants, a `lerp` of 0.25 gives 3.
            return constantMin + (constantMax - constantMin) * lerp;
        case ParticleSystemCurveMode::Curve:
        case ParticleSystemCurveMode::TwoCurves:
            return curve.Evaluate(t) * curveMultiplier;
    }
    return constant;
}

void MinMaxCurve::Reflect(FieldList<MinMaxCurve>& f) {
    f("mode", &MinMaxCurve::mode)("constant", &MinMaxCurve::constant)(
        "constantMin", &MinMaxCurve::constantMin)("constantMax", &MinMaxCurve::constantMax)(
        "curveMultiplier", &MinMaxCurve::curveMultiplier);
}

void EmissionModule::Reflect(FieldList<EmissionModule>& f) {
    f("enabled", &EmissionModule::enabled)("rateOverTime", &EmissionModule::rateOverTime);
}

void ParticleSystem::Reflect(FieldList<ParticleSystem>& f) {
    f("duration", &ParticleSystem::duration)("loop", &ParticleSystem::loop)(
        "playOnAwake", &ParticleSystem::playOnAwake)(
        "startLifetime", &ParticleSystem::startLifetime)("startSpeed", &ParticleSystem::startSpeed)(
        "startSize", &ParticleSystem::startSize)("startColor", &ParticleSystem::startColor)(
        "gravityModifier", &ParticleSystem::gravityModifier)("maxParticles",
                                                             &ParticleSystem::maxParticles)(
        "simulationSpeed", &ParticleSystem::simulationSpeed)("emission", &ParticleSystem::emission)(
        "shapeAngle", &ParticleSystem::shapeAngle)("shapeRadius", &ParticleSystem::shapeRadius);
}

namespace {

// The largest value a curve gives: its constant, the larger of two, or the multiplier times the
// highest key.
float MostOf(const MinMaxCurve& c) {
    switch (c.mode) {
        case ParticleSystemCurveMode::Constant:
            return c.constant;
        case ParticleSystemCurveMode::TwoConstants:
            return std::max(c.constantMin, c.constantMax);
        case ParticleSystemCurveMode::Curve:
        case ParticleSystemCurveMode::TwoCurves: {
            float most = 0;
            for (const Keyframe& k : c.curve.keys())
                most = std::max(most, k.value);
            return most * c.curveMultiplier;
        }
    }
    return c.constant;
}

// How many particles the system's emission keeps alive at most: its highest rate over its
// longest lifetime, plus a long frame's worth; never more than maxParticles.
size_t PeakParticles(const ParticleSystem& p) {
    const int most = std::max(0, p.maxParticles);
    if (!p.emission.enabled) return 0;
    constexpr float kLongFrameSeconds = 0.25f;
    const float rate = std::max(0.0f, MostOf(p.emission.rateOverTime));
    const float lifetime = std::max(0.01f, MostOf(p.startLifetime));
    // The defaults, rate 10 and lifetime 2, give ceil(10 * 2.25) + 2 = 25 particles.
    const float alive = std::ceil(rate * (lifetime + kLongFrameSeconds)) + 2;
    // The minimum is taken in float, so a huge estimate is cut to maxParticles before the
    // conversion to an integer.
    return static_cast<size_t>(std::min(static_cast<float>(most), alive));
}

}  // namespace

// The modulo and the + 1 keep the seed within 1..2147483646, the range of states minstd_rand can
// take.
void ParticleSystem::Awake() {
    // Each system its own fixed sequence, so a run replays the same effects.
    random_.seed(static_cast<unsigned>(InstanceId() % 2147483646u) + 1u);
    // Room for what the emission keeps alive, so a playing system's first particles (and every
    // later one) take no allocation.
    particles_.reserve(PeakParticles(*this));
    // Starts this system alone: systems on child objects decide by their own playOnAwake.
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnEnable() {
    Instances<ParticleSystem>::Add(this);
}
void ParticleSystem::OnDisable() {
    Instances<ParticleSystem>::Remove(this);
}
std::span<ParticleSystem* const> ParticleSystem::allSystems() {
    return Instances<ParticleSystem>::All();
}

template <class F>
void ParticleSystem::ForTree(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    // One list reused by every call: the steps only set a system's own fields, never start or
    // stop another tree, so the list is never refilled while it is walked.
    static thread_local std::vector<ParticleSystem*> all;
    all.clear();
    gameObject().GetComponentsInChildren<ParticleSystem>(all, true);
    for (ParticleSystem* p : all)
        f(*p);
    // Leaves no pointers to systems behind between calls.
    all.clear();
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        // Only a stopped system starts over. A paused one resumes at its old time, and one that is
        // still playing out its last particles emits again without a reset of its clock.
        if (!p.playing_ && !p.paused_) {
            p.time_ = 0;
            p.emitDebt_ = 0;
        }
        p.playing_ = true;
        p.paused_ = false;
        p.emitting_ = true;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForTree(withChildren, [behavior](ParticleSystem& p) {
        p.emitting_ = false;
        p.paused_ = false;
        // With particles left, StopEmitting keeps `playing_` set and Step clears it once the last
        // one dies; with none left there is nothing to wait for.
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear || p.particles_.empty()) {
            p.particles_.clear();
            p.playing_ = false;
        }
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        // A system that is not playing is left alone, so a stopped one does not become paused.
        if (!p.playing_) return;
        p.playing_ = false;
        p.paused_ = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        SpawnOne();
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0) return;
    constexpr float kStep = 1.0f / 30.0f;
    while (seconds > 0) {
        // Short slices keep the motion close to that of normal frames: 0.05 s runs as one step of
        // 1/30 s and one of the remaining 1/60 s. simulationSpeed is not applied here.
        float dt = std::min(kStep, seconds);
        Step(dt);
        seconds -= dt;
    }
}

void ParticleSystem::Update() {
    if (!playing_) return;
    Step(Time::deltaTime() * simulationSpeed);
}

void ParticleSystem::SpawnOne() {
    if (static_cast<int>(particles_.size()) >= std::max(0, maxParticles)) return;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // `time_` keeps growing over the cycles, so it is wrapped here: 7 s into a duration of 5 gives
    // 0.4.
    float t = duration > 0 ? std::fmod(time_, duration) / duration : 0;
    Particle p;
    // A direction inside the cone around the object's forward.
    float cone = std::clamp(shapeAngle, 0.0f, 90.0f) * kDeg2Rad;
    // Uniform in the angle, not over the cone's area, so directions crowd towards the axis. The
    // order of the random draws from here on is part of the replayed sequence; changing it changes
    // every later particle.
    float theta = unit(random_) * cone;
    float phi = unit(random_) * 2 * kPi;
    Vector3 local{std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi),
                  std::cos(theta)};
    Vector3 dir = transform().rotation() * local;
    // The offset leans the same way as the direction, so particles spread outwards from a small
    // disc. At 25 degrees and radius 0.1 it is at most about 0.042.
    Vector3 offset =
        transform().rotation() * Vector3{local.x * shapeRadius, local.y * shapeRadius, 0};
    p.position = transform().position() + offset;
    p.velocity = dir * startSpeed.Evaluate(t, unit(random_));
    p.lifetime = std::max(0.01f, startLifetime.Evaluate(t, unit(random_)));
    p.size = std::max(0.0f, startSize.Evaluate(t, unit(random_)));
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::Step(float dt) {
    if (dt <= 0) return;
    constexpr float kGravity = 9.81f;
    // Existing particles move and die before new ones spawn, so a new particle is first drawn at
    // its spawn point and dead ones have already made room under maxParticles.
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= kGravity * gravityModifier * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (emitting_) {
        bool within = loop || time_ < duration;
        if (within && emission.enabled) {
            float t = duration > 0 ? std::fmod(time_, duration) / duration : 0;
            float rate = std::max(0.0f, emission.rateOverTime.Evaluate(t));
            // Carries the fraction of a particle over to the next step: rate 50 at dt 0.05 adds
            // 2.5, which spawns 2 and leaves 0.5.
            emitDebt_ += rate * dt;
            // At most one full buffer per frame, so a long frame cannot spin here.
            int n = std::min(static_cast<int>(emitDebt_), std::max(0, maxParticles));
            emitDebt_ -= static_cast<float>(n);
            // More than one particle is left over when the cap cut `n`. That backlog is dropped,
            // or it would burst out in later steps: a debt of 1000 with a cap of 200 spawns 200
            // and forgets 800.
            if (emitDebt_ > 1) emitDebt_ = 0;
            for (int i = 0; i < n; ++i)
                SpawnOne();
        }
        if (!loop && time_ >= duration) emitting_ = false;
    }
    time_ += dt;
    // Checked last, after this step's deaths and spawns, so the system ends in the same step in
    // which its last particle dies.
    if (!emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace engine
