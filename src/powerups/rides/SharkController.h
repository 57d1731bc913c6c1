// The shark's own look and sound through a ride: the splash of its start leap, the wake while it
// tows and while it swims out, the splashes of its final leap, and the sounds of leaving and
// entering the water, timed by frames of its leap clips. It lives on the shark object
// ("Prefabs/dynamicload/Shark"); the shark ride tells it where the ride is.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ParticleSystem.h"
#include "engine/Reflect.h"

namespace engine {
class Animation;
class AudioSource;
}

class SharkController : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;
    static SharkController* Instance();

    // Whether a step of a clip timer from `before` to `after` seconds passes its frame `frame`
    // (at `frameRate` frames a second): before < frame / frameRate <= after. A step that does
    // not move passes nothing; a frame rate of no length passes nothing.
    static bool Crossed(float frame, float frameRate, float before, float after);

    // A fresh ride: the start leap's marks are armed again.
    void PlaySharkAnimation();
    // The start leap's timer went from `before` to `after` seconds, the leap playing at `speed`:
    // the leap's splash and its sounds at their frames, and the rope the shark throws (its clip
    // at the leap's speed, shown from its frame `showRopeFrameRate`). True in the step that
    // passes `hideRopeFrameRate`, where the runner has caught it: the thrown rope is hidden and
    // the tow rope takes over.
    bool StepStartLeap(float before, float after, float speed = 1);
    // Whether the thrown rope shows now.
    bool ThrownRopeShown() const;
    // The leap is over: its splash stops, the shark tows with its wake.
    void StartTowing();
    // The towing loop, kept playing (never restarted) while `on`, else stopped.
    void PlayTowingSound(bool on);
    // The shark starts its swim-out: the towing wake gives way to the swim-out's.
    void EndShark();
    // The final leap's timer went from `before` to `after` seconds: its splashes and sounds.
    void StepFinalLeap(float before, float after);
    // Everything off: particles stopped, the loop silent, the marks cleared.
    void ResetSharkState();

    // What is on (for the ride's tests and the report's readers).
    bool Playing(const engine::ParticleSystem* p) const;
    bool TowingSoundOn() const { return towingSoundOn_; }

    static void Reflect(engine::FieldList<SharkController>& f);

    // ---- the shark template's parts ----
    engine::Ref<engine::ParticleSystem> sharkWater;               // the start leap's splash
    engine::Ref<engine::ParticleSystem> sharkRunParticle0;        // the wake while towing
    engine::Ref<engine::ParticleSystem> sharkRunParticle1;        // the wake of the swim-out
    engine::Ref<engine::ParticleSystem> sharkExitStartParticle;  // the final leap's take-off
    engine::Ref<engine::ParticleSystem> sharkExitParticle;       // and its dive
    engine::Ref<engine::Animation> ropeAni;  // the rope the shark throws to the runner
    std::string ropeClip;                    // and its clip
    std::string sharkStartIntoWaterSource;
    std::string sharkStartLeaveWaterSource;
    std::string sharkExitIntoWaterSource;
    std::string sharkExitLeaveWaterSource;
    std::string sharkRunAudioClip;  // the towing loop
    // Frame marks, in frames of the leap clips at `frameRate`.
    float frameRate = 30;
    float sharkWaterParticleFrameRate = 32;
    float showRopeFrameRate = 5;
    float hideRopeFrameRate = 37;
    float sharkExitStartParticelFrame = 30;
    float sharkExitParticelFrame = 30;
    float sharkStartIntoWaterSourceFrame = 0;
    float sharkStartLeaveWaterSourceFrame = 0;
    float sharkExitIntoWaterSourceFrame = 0;
    float sharkExitLeaveWaterSourceFrame = 0;

private:
    // The shark's own source of that sound (its child "Sounds/<name>"), or null.
    engine::AudioSource* Source(const std::string& name) const;
    void Sound(const std::string& name);
    static void Play(engine::ParticleSystem* p, bool on);
    bool towingSoundOn_ = false;
    static engine::Ref<SharkController> instance_;
};
