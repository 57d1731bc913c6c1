// The shark's own look and sound through a ride: the leaping shark's clips (the start leap, the
// dive after it, the final leap) and the swimming shark's (towing, the swim-out), the splash of
// its start leap, the wake while it tows and while it swims out, the splashes of its final leap,
// and the sounds of leaving and entering the water, timed by frames of its leap clips. It lives on the shark object
// ("Prefabs/dynamicload/Shark"); the shark ride tells it where the ride is.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ParticleSystem.h"
#include "engine/Reflect.h"
#include "engine/Transform.h"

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

    // A fresh ride: the start leap's marks are armed again; the swimming shark hides and the
    // leaping one plays its start leap (shown once 0.1 s of it has passed).
    void PlaySharkAnimation();
    // The start leap's timer went from `before` to `after` seconds, the leap playing at `speed`:
    // the leap's splash and its sounds at their frames, and the rope the shark throws (its clip
    // at the leap's speed, shown from its frame `showRopeFrameRate`). True in the step that
    // passes `hideRopeFrameRate`, where the runner has caught it: the thrown rope is hidden and
    // the tow rope takes over.
    bool StepStartLeap(float before, float after, float speed = 1);
    // Whether the thrown rope shows now.
    bool ThrownRopeShown() const;
    // The leap is over: its splash stops, the leaping shark dives away hidden and the swimming
    // one tows with its wake, playing its swimming clip.
    void StartTowing();
    // The towing loop, kept playing (never restarted) while `on`, else stopped.
    void PlayTowingSound(bool on);
    // The shark starts its swim-out: the towing wake gives way to the swim-out's, the swimming
    // shark plays its swim-out clip.
    void EndShark();
    // The final leap's timer went from `before` to `after` seconds: its splashes and sounds. Its
    // first step hides the swimming shark and puts the leaping one at `exitLocalPos` playing
    // the final leap (shown past 0.1 s; the rope, let go, hangs from its `LineEndTrans`).
    void StepFinalLeap(float before, float after);
    // Where the tow rope's far end is now: on the leaping shark in its final leap, else on the
    // swimming one (null without either).
    engine::Transform* RopeAnchor() const;
    // Everything off: particles stopped, the loop silent, the marks cleared.
    void ResetSharkState();

    // What is on (for the ride's tests and the report's readers).
    bool Playing(const engine::ParticleSystem* p) const;
    bool TowingSoundOn() const { return towingSoundOn_; }
    bool LeapShown() const;
    bool SwimmerShown() const;
    // The clip the leaping (or the swimming) shark plays now; empty when none.
    std::string LeapClip() const;
    std::string SwimClip() const;

    static void Reflect(engine::FieldList<SharkController>& f);
    // Raised with each clip the shark starts (for the run's report).
    static inline engine::Event<std::string_view> OnClip;

    // ---- the shark template's parts ----
    engine::Ref<engine::ParticleSystem> sharkWater;               // the start leap's splash
    engine::Ref<engine::ParticleSystem> sharkRunParticle0;        // the wake while towing
    engine::Ref<engine::ParticleSystem> sharkRunParticle1;        // the wake of the swim-out
    engine::Ref<engine::ParticleSystem> sharkExitStartParticle;  // the final leap's take-off
    engine::Ref<engine::ParticleSystem> sharkExitParticle;       // and its dive
    engine::Ref<engine::Animation> ropeAni;  // the rope the shark throws to the runner
    std::string ropeClip;                    // and its clip
    // The leaping shark and its clips: 0 the start leap, 1 the dive after it, 2 the final leap.
    engine::Ref<engine::Animation> sharkAni;
    std::vector<std::string> sharkClips;
    // The swimming shark and its clips: 0 swimming and towing, 1 the swim-out.
    engine::Ref<engine::Animation> sharkRunAni;
    std::vector<std::string> sharkRunClips;
    engine::Ref<engine::Transform> LineTrans;     // the rope's anchor on the swimming shark
    engine::Ref<engine::Transform> LineEndTrans;  // and on the leaping one
    engine::Vector3 exitLocalPos{0, 0, 60};       // where the final leap starts, under the runner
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
    // Clip `index` of `clips` on `a` (cross-faded over `fade`), its time set to `time`; a clip
    // the shark lacks is said once and skipped.
    void PlayClip(engine::Animation* a, const std::vector<std::string>& clips, size_t index,
                  float fade, float time = 0);
    // The clip `a` was last sent to (cross-fades play the one before a little longer).
    std::string& TargetOf(const engine::Animation* a);
    static void Sync(engine::Animation* a, const std::vector<std::string>& clips, size_t index,
                     float time, float speed);
    static void Show(engine::Animation* a, bool on);
    static std::string Playing(const engine::Animation* a, const std::string& target);
    bool towingSoundOn_ = false;
    bool finalLeap_ = false;
    std::string leapTarget_, swimTarget_, noTarget_;
    bool warnedClip_ = false;
    static engine::Ref<SharkController> instance_;
};
