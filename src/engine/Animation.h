// Clip-list animation: a component holding named clips, each with the events attached to it,
// that plays and cross-fades them. Clip lengths come from data (the `clips` field, or clips
// added in code); nothing is sampled, but time runs, weights fade and the events fire at their
// clip times, calling the object's AnimationEventReceiver components.
//
// Each frame (Update): every playing state advances by deltaTime x speed; events whose time the
// state passed fire in time order; a clip that plays once stops at its end, a looping one wraps
// (firing its events again each round), a clamped one holds its last frame. Fades move weights
// linearly; a state faded to zero stops.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Enum.h"
#include "engine/GameObject.h"
#include "engine/Reflect.h"

namespace engine {

#define ENGINE_WRAP_MODE(X) X(Default, 0) X(Once, 1) X(Loop, 2) X(PingPong, 4) X(ClampForever, 8)
ENGINE_ENUM(WrapMode, ENGINE_WRAP_MODE)

#define ENGINE_SEND_MESSAGE_OPTIONS(X) X(RequireReceiver, 0) X(DontRequireReceiver, 1)
ENGINE_ENUM(SendMessageOptions, ENGINE_SEND_MESSAGE_OPTIONS)

struct AnimationEvent {
    float time = 0;            // seconds into the clip
    std::string functionName;  // the method the event calls on the object's components
    int intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter{};
    SendMessageOptions messageOptions = SendMessageOptions::RequireReceiver;

    static void Reflect(FieldList<AnimationEvent>& f);
};

// A component that takes animation events: returns true when it handled the event's function.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual bool OnAnimationEvent(const AnimationEvent& event) = 0;
};

// Calls the event on every receiver of the object; a required event nobody took is logged.
void DispatchAnimationEvent(GameObject& target, const AnimationEvent& event);

class AnimationClip {
public:
    AnimationClip() = default;
    explicit AnimationClip(std::string name, float length = 0)
        : name_(std::move(name)), length_(length) {}

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    void SetLength(float seconds) { length_ = seconds < 0 ? 0 : seconds; }
    float frameRate() const { return frameRate_; }
    void SetFrameRate(float fps) { frameRate_ = fps > 0 ? fps : 60; }
    WrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }
    bool isLooping() const {
        return wrapMode_ == WrapMode::Loop || wrapMode_ == WrapMode::PingPong;
    }

    void AddEvent(AnimationEvent event) { events_.push_back(std::move(event)); }
    const std::vector<AnimationEvent>& events() const { return events_; }

private:
    std::string name_;
    float length_ = 0;
    float frameRate_ = 60;
    WrapMode wrapMode_ = WrapMode::Default;
    std::vector<AnimationEvent> events_;
};

// A clip as data: how templates list an Animation's clips.
struct ClipDefinition {
    std::string name;
    float length = 0;  // seconds
    float frameRate = 60;
    WrapMode wrapMode = WrapMode::Default;
    std::vector<AnimationEvent> events;

    AnimationClip ToClip() const;
    static void Reflect(FieldList<ClipDefinition>& f);
};

// One clip as the component plays it, under the name it was added with.
class AnimationState {
public:
    AnimationState(std::string name, AnimationClip clip)
        : name_(std::move(name)), clip_(std::move(clip)) {
        wrapMode = clip_.wrapMode();
    }

    const std::string& name() const { return name_; }
    AnimationClip& clip() { return clip_; }
    const AnimationClip& clip() const { return clip_; }
    float length() const { return clip_.length(); }
    // Time in clip lengths (0 for a clip of no length).
    float normalizedTime() const { return clip_.length() > 0 ? time / clip_.length() : 0; }

    float time = 0;  // seconds
    float speed = 1;
    float weight = 0;
    bool enabled = false;  // playing
    WrapMode wrapMode = WrapMode::Default;

private:
    friend class Animation;
    std::string name_;
    AnimationClip clip_;
    float fadeTarget_ = 0;  // weight it fades to
    float fadeRate_ = 0;    // weight per second; 0: no fade
    float lastEventTime_ = -1;
};

class Animation : public Component {
public:
    void Awake() override;
    void Start() override;
    void Update() override;

    // Adds a copy of `clip` under `name`, replacing a clip of that name. Each component keeps its
    // own copies, so events attached on one component never reach another.
    void AddClip(const AnimationClip& clip, std::string_view name);
    // The state of that clip name, or nullptr when the component has none.
    AnimationState* GetState(std::string_view name);
    size_t GetClipCount() const { return states_.size(); }
    const AnimationClip* GetClip(std::string_view name) const;

    // Plays a clip at once from its start, stopping the others; "" plays the default clip.
    // False (logged) for a clip the component lacks.
    bool Play(std::string_view name = "");
    // Fades the clip in over `fadeLength` seconds and the others out.
    void CrossFade(std::string_view name, float fadeLength = 0.3f);
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;

    static void Reflect(FieldList<Animation>& f);

    std::string clip;                   // the default clip's name
    bool playAutomatically = true;      // plays the default clip when it starts
    std::vector<ClipDefinition> clips;  // clips from data, added at creation

private:
    void Advance(AnimationState& s, float dt);
    void FireEvents(AnimationState& s, float from, float to);

    std::vector<std::unique_ptr<AnimationState>> states_;  // stable addresses for callers
};

}  // namespace engine
