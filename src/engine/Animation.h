// Clip-list animation: a component holding named clips, each with the events attached to it,
// that plays and cross-fades them. Clip lengths come from data (the `clips` field, or clips
// added in code); time runs, weights fade and the events fire at their clip times, calling the
// object's AnimationEventReceiver components.
//
// A clip may also carry part tracks: for a part (a child object, by its path of names under the
// animated object, "" for the object itself) keyframes of its local position, rotation (Euler
// degrees in data, slerped between keys) and scale. A model made of parts, each a child object
// with its own mesh renderer, is posed by them without any skinning.
//
// Each frame (Update): every playing state advances by deltaTime x speed; events whose time the
// state passed fire in time order; a clip that plays once stops at its end, a looping one wraps
// (firing its events again each round), a clamped one holds its last frame. Fades move weights
// linearly; a state faded to zero stops; a queued clip starts once the others are ending. Then
// the part tracks of the states that played this frame are sampled at each state's time (linear
// between keys, held before the first and after the last) and blended by the states' weights;
// where the weights of a part's channel sum to less than one, the rest is the part's pose from
// before the first clip moved it. A ping-pong clip samples every second round backwards. A
// track naming a part the object lacks is logged once per component and path.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Enum.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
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

// One key of a part track: a value at a clip time.
struct PartKeyframe {
    float time = 0;  // seconds into the clip
    Vector3 value;   // position, Euler degrees or scale, by the list that holds it

    static void Reflect(FieldList<PartKeyframe>& f);
};

// The keyframes of one part in one clip. An empty list leaves that channel alone; keys are kept
// sorted by time.
struct PartTrack {
    std::string path;  // the part under the animated object: "Body/Head"; "" the object itself
    std::vector<PartKeyframe> position;
    std::vector<PartKeyframe> rotation;  // Euler degrees, turned into rotations and slerped
    std::vector<PartKeyframe> scale;
    // UI channels, applied by the state-machine animator: the rectangle's anchoredPosition
    // (x, y of the value) and the alpha (x of the value) of the part's canvas group, or of its
    // graphic when it has no group.
    std::vector<PartKeyframe> anchoredPosition;
    std::vector<PartKeyframe> alpha;

    // The channel's value at `time`: linear between keys, the first key's value before it and
    // the last's after it. Must not be called on an empty list.
    static Vector3 SampleLinear(const std::vector<PartKeyframe>& keys, float time);
    static Quaternion SampleRotation(const std::vector<PartKeyframe>& keys, float time);
    void SortKeys();

    static void Reflect(FieldList<PartTrack>& f);
};

// Spherical interpolation from a to b, along the shorter arc.
Quaternion Slerp(Quaternion a, Quaternion b, float t);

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
    // Adds the keyframes of one part (a second track of the same path replaces the first).
    void AddTrack(PartTrack track);
    const std::vector<PartTrack>& tracks() const { return tracks_; }

private:
    std::string name_;
    float length_ = 0;
    float frameRate_ = 60;
    WrapMode wrapMode_ = WrapMode::Default;
    std::vector<AnimationEvent> events_;
    std::vector<PartTrack> tracks_;
};

// A clip as data: how templates list an Animation's clips.
struct ClipDefinition {
    std::string name;
    float length = 0;  // seconds
    float frameRate = 60;
    WrapMode wrapMode = WrapMode::Default;
    std::vector<AnimationEvent> events;
    std::vector<PartTrack> tracks;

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
    // Clips play on layers: playing or fading a clip stops or fades only the clips of its own
    // layer, and a higher layer's pose lies over the lower ones', by its weight (at most 1).
    int layer = 0;
    // The part below which the clip moves anything ("" every part); set with
    // Animation::AddMixingTransform.
    const std::string& mixingPath() const { return mixingPath_; }
    // Whether the clip's tracks move the part at `path`.
    bool Mixes(const std::string& path) const;

private:
    friend class Animation;
    std::string mixingPath_;
    std::string name_;
    AnimationClip clip_;
    float fadeTarget_ = 0;  // weight it fades to
    float fadeRate_ = 0;    // weight per second; 0: no fade
    float lastEventTime_ = -1;
    bool backwards_ = false;  // a ping-pong clip on a round it plays backwards
};

class Animation : public Component {
public:
    void Awake() override;
    void Start() override;
    void Update() override;

    // Adds a copy of `clip` under `name`, replacing a clip of that name. Each component keeps its
    // own copies, so events attached on one component never reach another.
    void AddClip(const AnimationClip& clip, std::string_view name);
    // Removes the clip of that name (stopping it); false when the component has none.
    bool RemoveClip(std::string_view name);
    // The state of that clip name, or nullptr when the component has none.
    AnimationState* GetState(std::string_view name);
    size_t GetClipCount() const { return states_.size(); }
    const AnimationClip* GetClip(std::string_view name) const;

    // Plays a clip at once from its start, stopping the others; "" plays the default clip.
    // False (logged) for a clip the component lacks.
    bool Play(std::string_view name = "");
    // Fades the clip in over `fadeLength` seconds and the others out. A fade of no length (or a
    // negative one, logged once per component) plays the clip at once.
    void CrossFade(std::string_view name, float fadeLength = 0.3f);
    // Queues the clip behind the ones playing now: once every other playing clip is a one-shot
    // with no more than `fadeLength` seconds left, it cross-fades in (plays at once for a fade of
    // no length), so it takes over as they end. Behind a looping clip it waits until that clip is
    // stopped. Play, CrossFade and Stop drop what is queued; queued clips start in order.
    void CrossFadeQueued(std::string_view name, float fadeLength = 0.3f);
    void PlayQueued(std::string_view name) { CrossFadeQueued(name, 0); }
    size_t queuedCount() const { return queue_.size(); }
    // Keeps the clip's tracks to `part` and the parts below it (the arm of a clip that only
    // raises an arm). False (logged) when the clip is missing or the part is not this object
    // or below it.
    bool AddMixingTransform(std::string_view name, const Transform& part);
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;

    static void Reflect(FieldList<Animation>& f);

    std::string clip;                   // the default clip's name
    bool playAutomatically = true;      // plays the default clip when it starts
    std::vector<ClipDefinition> clips;  // clips from data, added at creation

private:
    // A state that played this frame, as the part tracks sample it.
    struct Sampled {
        size_t state;  // index into states_
        float time;
        float weight;
    };
    // A part's pose before any clip moved it: what weights short of one blend towards.
    // One part's blend of the sampled clips this frame.
    struct Blend {
        const std::string* path = nullptr;  // the track's part path (in its clip)
        Vector3 position;
        float positionWeight = 0;
        Quaternion rotation;
        float rotationWeight = 0;
        Vector3 scale;
        float scaleWeight = 0;
    };
    struct RestPose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };

    void Advance(AnimationState& s, float dt);
    void FireEvents(AnimationState& s, float from, float to);
    void ApplyTracks(const std::vector<Sampled>& sampled);
    Transform* FindPart(const std::string& path);

    struct Queued {
        std::string name;
        float fadeLength;
    };
    void StartQueued();
    void StartFade(std::string_view name, float fadeLength);

    std::vector<std::unique_ptr<AnimationState>> states_;  // stable addresses for callers
    std::vector<Queued> queue_;
    std::vector<Sampled> sampled_;  // this frame's sampled clips
    std::vector<Blend> blends_;     // this frame's part blends
    std::map<std::string, RestPose, std::less<>> restPoses_;
    std::set<std::string, std::less<>> missingParts_;  // paths already logged
    bool badFadeLogged_ = false;
};

}  // namespace engine
