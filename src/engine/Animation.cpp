/*
 * Plays keyframed clips on a GameObject and its child parts, with events, cross-fades, a queue and
 * layers. Awake turns the clip definitions into one state per name; playing, fading and stopping
 * then merely change the fields of those states, and Update does the work. Each frame it fades and
 * advances the enabled states, which fires their events, then looks at the queue, and lastly
 * blends the sampled poses into the transforms. Layers up to 0 are averaged by weight, with the
 * part's rest pose filling any weight short of 1, and higher layers are laid over the result.
 */
#include "engine/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

void AnimationEvent::Reflect(FieldList<AnimationEvent>& f) {
    f("time", &AnimationEvent::time)("functionName", &AnimationEvent::functionName)(
        "intParameter", &AnimationEvent::intParameter)("floatParameter",
                                                       &AnimationEvent::floatParameter)(
        "stringParameter", &AnimationEvent::stringParameter)("messageOptions",
                                                             &AnimationEvent::messageOptions);
}

// Each receiver gets the event, even after an earlier one has handled it. The component count is
// read again on each round, so a receiver added during the dispatch is called too, and components
// being destroyed are passed over.
void DispatchAnimationEvent(GameObject& target, const AnimationEvent& event) {
    bool handled = false;
    // Indexes: a receiver may add components.
    for (size_t i = 0; i < target.components().size(); ++i) {
        Component* c = target.components()[i].get();
        if (c->IsDestroying()) continue;
        if (auto* r = dynamic_cast<AnimationEventReceiver*>(c))
            handled |= r->OnAnimationEvent(event);
    }
    // An event that nobody handled is an error only if it asks for a receiver; other events may go
    // unheard.
    if (!handled && event.messageOptions == SendMessageOptions::RequireReceiver)
        Debug::LogError("animation event '" + event.functionName + "' on '" + target.name() +
                        "' has no receiver");
}

void PartKeyframe::Reflect(FieldList<PartKeyframe>& f) {
    f("time", &PartKeyframe::time)("value", &PartKeyframe::value);
}

void PartTrack::Reflect(FieldList<PartTrack>& f) {
    f("path", &PartTrack::path)("position", &PartTrack::position)("rotation",
                                                                   &PartTrack::rotation)(
        "scale", &PartTrack::scale)("anchoredPosition", &PartTrack::anchoredPosition)(
        "alpha", &PartTrack::alpha);
}

namespace {

// The two keys around `time` and how far it is from the first to the second (0..1).
struct KeySpan {
    // Both indexes are the same, with t at 0, when the time lies at or beyond either end or there
    // is a single key.
    size_t a, b;
    float t;
};

// The keys must be sorted by time and must not be empty, since front() and back() are read
// unchecked. With keys at 0, 1 and 3, time 2 gives keys 1 and 2 and t = (2 - 1) / 2 = 0.5.
KeySpan FindSpan(const std::vector<PartKeyframe>& keys, float time) {
    if (keys.size() == 1 || time <= keys.front().time) return {0, 0, 0};
    if (time >= keys.back().time) return {keys.size() - 1, keys.size() - 1, 0};
    // Finds the first key later than the time. The two tests above ensure that it is neither the
    // first key nor past the end, so b - 1 is valid. If two keys share a time, the later listed
    // one becomes a, which makes the value jump there.
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const PartKeyframe& k) { return t < k.time; });
    size_t b = static_cast<size_t>(it - keys.begin());
    size_t a = b - 1;
    float span = keys[b].time - keys[a].time;
    float t = span > 0 ? (time - keys[a].time) / span : 1;
    return {a, b, t};
}

float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

Quaternion Normalized(Quaternion q) {
    float m = std::sqrt(Dot(q, q));
    // A quaternion of almost no length has no direction to keep, and dividing by m would blow it
    // up.
    if (m < 1e-8f) return Quaternion::Identity();
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

}  // namespace

// Blends two rotations at an even turning speed; both are expected to have unit length, as their
// dot product is used as a cosine.
Quaternion Slerp(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    if (d < 0) {  // the shorter way round
        // A quaternion and its negative are the same rotation, so changing the sign alters the
        // path taken but not the end point.
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    if (d > 0.9995f) {  // nearly the same: a straight line is exact enough and stable
        return Normalized({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                           a.w + (b.w - a.w) * t});
    }
    // Here d lies between 0 and 0.9995, so theta is at least about 0.03 and the divisions by s
    // stay well away from zero.
    float theta = std::acos(std::clamp(d, -1.0f, 1.0f));
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return Normalized(
        {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

// Before the first key and after the last one the value of that key holds; nothing is
// extrapolated.
Vector3 PartTrack::SampleLinear(const std::vector<PartKeyframe>& keys, float time) {
    KeySpan k = FindSpan(keys, time);
    Vector3 a = keys[k.a].value;
    Vector3 b = keys[k.b].value;
    return a + (b - a) * k.t;
}

// Keys hold Euler angles, but the blend runs between quaternions and takes the shorter way: keys
// of 0 and 270 degrees about one axis turn 90 degrees back, not 270 forward. A longer turn needs
// keys in between.
Quaternion PartTrack::SampleRotation(const std::vector<PartKeyframe>& keys, float time) {
    KeySpan k = FindSpan(keys, time);
    Quaternion a = Quaternion::Euler(keys[k.a].value);
    if (k.a == k.b) return a;
    return Slerp(a, Quaternion::Euler(keys[k.b].value), k.t);
}

// FindSpan's binary search depends on this order. The sort is stable, so two keys at the same
// time, which make a jump, keep their listed order.
void PartTrack::SortKeys() {
    auto byTime = [](const PartKeyframe& a, const PartKeyframe& b) { return a.time < b.time; };
    std::stable_sort(position.begin(), position.end(), byTime);
    std::stable_sort(rotation.begin(), rotation.end(), byTime);
    std::stable_sort(scale.begin(), scale.end(), byTime);
    std::stable_sort(anchoredPosition.begin(), anchoredPosition.end(), byTime);
    std::stable_sort(alpha.begin(), alpha.end(), byTime);
}

// A clip holds one track per path: a second track for a path replaces the whole first one,
// including channels the new one leaves empty. Sorting here means that each track stored this way
// is ready for sampling.
void AnimationClip::AddTrack(PartTrack track) {
    track.SortKeys();
    for (PartTrack& t : tracks_) {
        if (t.path == track.path) {
            t = std::move(track);
            return;
        }
    }
    tracks_.push_back(std::move(track));
}

AnimationClip ClipDefinition::ToClip() const {
    AnimationClip c(name, length);
    c.SetLength(length);
    c.SetFrameRate(frameRate);
    c.SetWrapMode(wrapMode);
    for (const AnimationEvent& e : events)
        c.AddEvent(e);
    // Going through AddTrack sorts the keys, and of two definitions for the same path the later
    // one wins.
    for (const PartTrack& t : tracks)
        c.AddTrack(t);
    return c;
}

void ClipDefinition::Reflect(FieldList<ClipDefinition>& f) {
    f("name", &ClipDefinition::name)("length", &ClipDefinition::length)(
        "frameRate", &ClipDefinition::frameRate)("wrapMode", &ClipDefinition::wrapMode)(
        "events", &ClipDefinition::events)("tracks", &ClipDefinition::tracks);
}

void Animation::Awake() {
    for (const ClipDefinition& d : clips) {
        if (d.name.empty()) {
            Debug::LogWarning("an animation clip without a name on '" + gameObject().name() +
                              "' is skipped");
            continue;
        }
        // Of two definitions with the same name the later one replaces the earlier.
        AddClip(d.ToClip(), d.name);
    }
}

void Animation::Start() {
    // The clip is looked up first, so a default clip that is not in the list is passed over
    // without the warning Play would log.
    if (playAutomatically && !clip.empty() && GetState(clip) != nullptr) Play(clip);
}

// Adding under a known name builds a new state, so its playback, weight, layer and mixing part
// start afresh, and a pointer that GetState gave out for the old one must no longer be used.
// States are held by unique_ptr, so growing the list does not move the others.
void Animation::AddClip(const AnimationClip& c, std::string_view name) {
    for (auto& state : states_) {
        if (state->name() == name) {
            state = std::make_unique<AnimationState>(std::string(name), c);
            return;
        }
    }
    states_.push_back(std::make_unique<AnimationState>(std::string(name), c));
}

bool Animation::RemoveClip(std::string_view name) {
    auto it = std::find_if(states_.begin(), states_.end(),
                           [&](const auto& s) { return s->name() == name; });
    if (it == states_.end()) return false;
    // Destroys the state and moves later ones down an index; pointers to it from GetState end
    // here.
    states_.erase(it);
    return true;
}

AnimationState* Animation::GetState(std::string_view name) {
    for (auto& state : states_)
        if (state->name() == name) return state.get();
    return nullptr;
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
    for (const auto& state : states_)
        if (state->name() == name) return &state->clip();
    return nullptr;
}

// Starts a clip from its beginning at full weight, with no fade; an empty name stands for the
// default clip. The queue is dropped even when the clip turns out not to exist.
bool Animation::Play(std::string_view name) {
    queue_.clear();
    if (name.empty()) name = clip;
    AnimationState* target = GetState(name);
    if (target == nullptr) {
        Debug::LogWarning("animation on '" + gameObject().name() + "' has no clip '" +
                          std::string(name) + "'");
        return false;
    }
    // Stops the clips of the target's own layer, the target included, and ends their fades; clips
    // on other layers play on.
    for (auto& s : states_) {
        if (s->layer != target->layer) continue;
        s->enabled = false;
        s->weight = 0;
        s->fadeRate_ = 0;
    }
    target->enabled = true;
    target->time = 0;
    target->weight = 1;
    target->fadeTarget_ = 1;
    // FireEvents takes events later than this time, so -1 lets an event at time 0 fire; starting
    // from 0 would lose it.
    target->lastEventTime_ = -1;
    target->backwards_ = false;
    return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength) {
    queue_.clear();
    StartFade(name, fadeLength);
}

void Animation::CrossFadeQueued(std::string_view name, float fadeLength) {
    if (GetState(name) == nullptr) {
        Debug::LogWarning("animation on '" + gameObject().name() + "' has no clip '" +
                          std::string(name) + "' to queue");
        return;
    }
    // Unlike Play and CrossFade this keeps what is already queued, and the new clip waits behind
    // it.
    queue_.push_back({std::string(name), fadeLength});
    StartQueued();  // nothing playing: it starts now
}

// Starts queued clips from the front until one has to wait. A playing clip on the same layer holds
// the front back until its remaining time is no longer than the fade, so that both end together:
// with length 2, speed 1 and a fade of 0.3 the next clip starts at about 1.7.
void Animation::StartQueued() {
    while (!queue_.empty()) {
        const Queued& next = queue_.front();
        float fade = next.fadeLength > 0 ? next.fadeLength : 0;
        for (const auto& s : states_) {
            // A clip fading out to nothing does not hold the queue; one fading in does, even
            // in the frame its fade starts (weight still 0).
            if (!s->enabled || s->name() == next.name || (s->weight <= 0 && s->fadeTarget_ <= 0))
                continue;
            if (const AnimationState* queued = GetState(next.name);
                queued != nullptr && s->layer != queued->layer)
                continue;  // another layer's clips never hold this one back
            bool loops = s->wrapMode == WrapMode::Loop || s->wrapMode == WrapMode::PingPong ||
                         s->wrapMode == WrapMode::ClampForever;
            // Such a clip does not end by itself, so the queue waits until it is stopped or faded
            // out.
            if (loops) return;
            float speed = std::abs(s->speed);
            if (speed <= 0) return;  // a paused clip never ends
            // The remaining time is measured at the clip's own speed, and the small margin absorbs
            // rounding.
            if ((s->length() - s->time) / speed > fade + 1e-5f) return;
        }
        // Copied and removed before the start, because next refers into the queue and StartFade
        // may move the queue aside. The started clip is then enabled, so the next round measures
        // the following entry against it.
        Queued q = queue_.front();
        queue_.erase(queue_.begin());
        StartFade(q.name, q.fadeLength);
    }
}

// Shared by CrossFade and the queue; it leaves the queue alone, so clearing it is up to the
// caller.
void Animation::StartFade(std::string_view name, float fadeLength) {
    AnimationState* target = GetState(name);
    if (target == nullptr) {
        Debug::LogWarning("animation on '" + gameObject().name() + "' has no clip '" +
                          std::string(name) + "'");
        return;
    }
    if (fadeLength < 0 && !badFadeLogged_) {
        badFadeLogged_ = true;
        Debug::LogWarning("animation on '" + gameObject().name() + "': a cross-fade to '" +
                          std::string(name) + "' of negative length " +
                          std::to_string(fadeLength) + " plays the clip at once");
    }
    if (!(fadeLength > 0)) {  // no length (or not a number): no fade
        // Play clears the queue, but the clips behind this one must still follow, so they are set
        // aside and put back.
        std::vector<Queued> rest = std::move(queue_);
        Play(name);
        queue_ = std::move(rest);
        return;
    }
    // The rate is weight per second: a fade of 0.25 seconds gives 4, which in a frame of 0.05
    // seconds moves the weight by 0.2.
    float rate = 1.0f / fadeLength;
    for (auto& s : states_) {
        if (s.get() == target || !s->enabled || s->layer != target->layer) continue;
        // All fading clips share one rate, so a clip now at weight 0.5 is gone after half the fade
        // length.
        s->fadeTarget_ = 0;
        s->fadeRate_ = rate;
    }
    // A clip that is already enabled continues from its present time and weight; only its fade
    // changes, so there is no jump.
    if (!target->enabled) {
        target->enabled = true;
        target->time = 0;
        target->weight = 0;
        target->lastEventTime_ = -1;
        target->backwards_ = false;
    }
    target->fadeTarget_ = 1;
    target->fadeRate_ = rate;
}

// Matches the mixing part and everything below it, but at whole names: "Body/Arm" takes
// "Body/Arm/Hand" and not "Body/Armor". Without a mixing part the clip affects all its tracks.
bool AnimationState::Mixes(const std::string& path) const {
    if (mixingPath_.empty()) return true;
    return path.size() >= mixingPath_.size() && path.compare(0, mixingPath_.size(), mixingPath_) == 0 &&
           (path.size() == mixingPath_.size() || path[mixingPath_.size()] == '/');
}

bool Animation::AddMixingTransform(std::string_view name, const Transform& part) {
    AnimationState* state = GetState(name);
    std::string path;
    const Transform* t = &part;
    // Walks up from the part to this object and builds the path in the form the tracks use,
    // without this object's own name. Ending at null means that the part does not lie below this
    // object.
    for (; t != nullptr && t != &transform(); t = t->parent())
        path = path.empty() ? t->gameObject().name() : t->gameObject().name() + "/" + path;
    if (state == nullptr || t == nullptr) {
        Debug::LogWarning("animation on '" + gameObject().name() + "': no mixing part '" +
                          part.gameObject().name() + "' for clip '" + std::string(name) + "'");
        return false;
    }
    // A clip has a single mixing part, so a later call replaces the earlier one; passing this
    // object's own transform gives an empty path and lifts the limit.
    state->mixingPath_ = path;
    return true;
}

// The parts keep the pose they were last given; the rest pose is not restored.
void Animation::Stop() {
    queue_.clear();
    for (auto& s : states_) {
        s->enabled = false;
        s->weight = 0;
        s->time = 0;
    }
}

// Leaves the queue in place, so a clip that waited for this one may start in the next Update.
void Animation::Stop(std::string_view name) {
    if (AnimationState* s = GetState(name)) {
        s->enabled = false;
        s->weight = 0;
        s->time = 0;
    }
}

bool Animation::IsPlaying(std::string_view name) const {
    // Enabled counts as playing, which includes a clip still at weight 0 at the start of its fade
    // and a ClampForever clip resting on its last frame.
    for (const auto& s : states_)
        if (s->name() == name) return s->enabled;
    return false;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled; });
}

void Animation::Update() {
    float dt = Time::deltaTime();
    std::vector<Sampled>& sampled = sampled_;  // kept between frames: no allocation once grown
    sampled.clear();
    // Room for every clip at once, so a blend of more clips than any before does not grow it.
    if (sampled.capacity() < states_.size()) sampled.reserve(states_.size());
    // Indexes: an event handler may add clips.
    for (size_t i = 0; i < states_.size(); ++i) {
        AnimationState& s = *states_[i];
        if (!s.enabled) continue;
        if (s.fadeRate_ > 0) {
            float step = s.fadeRate_ * dt;
            // The clamp makes the weight land exactly on its target, which the equality test below
            // relies on: 0.9 plus a step of 0.2 becomes 1, not 1.1.
            s.weight = s.weight < s.fadeTarget_ ? std::min(s.fadeTarget_, s.weight + step)
                                                : std::max(s.fadeTarget_, s.weight - step);
            if (s.weight == s.fadeTarget_) s.fadeRate_ = 0;
            // A clip that has faded out is disabled before it advances, so it fires no events in
            // this frame.
            if (s.weight <= 0 && s.fadeTarget_ <= 0) {
                s.enabled = false;
                continue;
            }
        }
        // The weight before advancing: a clip that ends this frame still shows its last frame.
        float weight = s.weight;
        Advance(s, dt);
        // By index again: an event handler may have replaced or removed clips.
        if (i >= states_.size()) break;
        AnimationState& after = *states_[i];
        // A clip without tracks still advances and fires its events above; it just has no pose to
        // add.
        if (after.clip().tracks().empty() || weight <= 0) continue;
        // Time runs forward in both directions of a ping-pong clip, and the way back is sampled
        // mirrored: with length 2 and time 0.5 the pose is that of 1.5.
        float t = after.backwards_ ? after.length() - after.time : after.time;
        sampled.push_back({i, t, weight});
    }
    // Comes after sampling, so a clip started here is first sampled in the next Update, while the
    // poses gathered above are still applied in this one.
    if (!queue_.empty()) StartQueued();
    if (!sampled.empty()) ApplyTracks(sampled);
}

Transform* Animation::FindPart(const std::string& path) {
    Transform* part = path.empty() ? &transform() : transform().Find(path);
    if (part == nullptr) {
        // insert reports whether the path is new, so each missing part is logged once rather than
        // every frame.
        if (missingParts_.insert(path).second)
            Debug::LogWarning("animation on '" + gameObject().name() + "' has no part '" + path +
                              "': its keyframes are skipped");
        return nullptr;
    }
    // The pose is recorded at the first lookup, before ApplyTracks writes to the part, and is not
    // refreshed later. Reading it after a write would make the animated pose the rest pose.
    if (restPoses_.find(path) == restPoses_.end())
        restPoses_.emplace(path,
                           RestPose{part->localPosition(), part->localRotation(), part->localScale()});
    return part;
}

void Animation::ApplyTracks(const std::vector<Sampled>& sampled) {
    // Per part and channel: the weighted sum (positions, scales) or the running slerp
    // (rotations) of every clip that keys it.
    // Kept between frames (no allocation once grown); a part's entry is found by its path.
    std::vector<Blend>& parts = blends_;
    parts.clear();
    int topLayer = 0;
    for (const Sampled& s : sampled) {
        if (s.state >= states_.size()) continue;  // removed by an event handler
        const AnimationState& state = *states_[s.state];
        topLayer = std::max(topLayer, state.layer);
        if (state.layer > 0) continue;  // laid over below
        for (const PartTrack& track : state.clip().tracks()) {
            if (!state.Mixes(track.path)) continue;
            // Entries are matched by path text, as each clip has its own copy of the path. The
            // stored pointer refers into a clip's track and is meant for this call alone; the list
            // is cleared at the start of the next one.
            auto found = std::find_if(parts.begin(), parts.end(),
                                      [&](const Blend& e) { return *e.path == track.path; });
            if (found == parts.end()) {
                Blend fresh;
                fresh.path = &track.path;
                parts.push_back(fresh);
                found = parts.end() - 1;
            }
            Blend& b = *found;
            if (!track.position.empty()) {
                // Only the weighted sum is kept here; the division by the total weight waits until
                // all clips have been added.
                b.position = b.position + PartTrack::SampleLinear(track.position, s.time) * s.weight;
                b.positionWeight += s.weight;
            }
            if (!track.rotation.empty()) {
                Quaternion q = PartTrack::SampleRotation(track.rotation, s.time);
                float total = b.rotationWeight + s.weight;
                // Rotations cannot simply be summed, so each clip turns the result so far by its
                // share of the total: with weights 0.75 and 0.25 the second clip is taken at 0.25
                // / 1.0.
                b.rotation = b.rotationWeight <= 0 ? q : Slerp(b.rotation, q, s.weight / total);
                b.rotationWeight = total;
            }
            if (!track.scale.empty()) {
                b.scale = b.scale + PartTrack::SampleLinear(track.scale, s.time) * s.weight;
                b.scaleWeight += s.weight;
            }
        }
    }
    for (const Blend& b : parts) {
        const std::string& path = *b.path;
        Transform* part = FindPart(path);
        if (part == nullptr) continue;
        // The entry exists, because FindPart records the rest pose of each part it returns.
        const RestPose& rest = restPoses_.find(path)->second;
        // A total weight of 1 or more is averaged; below 1 the rest pose makes up the difference.
        // Values 3 and 6 at weights 1 and 0.5 give 6 / 1.5 = 4, while a lone 4 at weight 0.5 over
        // a rest value of 2 gives 2 + 2 * 0.5 = 3.
        auto mix = [](Vector3 sum, float w, Vector3 restValue) {
            return w >= 1 ? sum / w : sum + restValue * (1 - w);
        };
        if (b.positionWeight > 0)
            part->SetLocalPosition(mix(b.position, b.positionWeight, rest.position));
        if (b.rotationWeight > 0)
            part->SetLocalRotation(b.rotationWeight >= 1
                                       ? b.rotation
                                       : Slerp(rest.rotation, b.rotation, b.rotationWeight));
        if (b.scaleWeight > 0) part->SetLocalScale(mix(b.scale, b.scaleWeight, rest.scale));
    }
    // The higher layers, lowest first: each clip's pose over what lies below, by its weight.
    for (int layer = 1; layer <= topLayer; ++layer)
        for (const Sampled& s : sampled) {
            if (s.state >= states_.size() || states_[s.state]->layer != layer) continue;
            const AnimationState& state = *states_[s.state];
            // A weight above 1 counts as full cover, so the blend does not run past the clip's own
            // pose.
            const float w = std::min(s.weight, 1.0f);
            for (const PartTrack& track : state.clip().tracks()) {
                if (!state.Mixes(track.path)) continue;
                Transform* part = FindPart(track.path);
                if (part == nullptr) continue;
                if (!track.position.empty())
                    part->SetLocalPosition(Vector3::Lerp(
                        part->localPosition(), PartTrack::SampleLinear(track.position, s.time), w));
                if (!track.rotation.empty())
                    part->SetLocalRotation(Slerp(part->localRotation(),
                                                 PartTrack::SampleRotation(track.rotation, s.time),
                                                 w));
                if (!track.scale.empty())
                    part->SetLocalScale(Vector3::Lerp(
                        part->localScale(), PartTrack::SampleLinear(track.scale, s.time), w));
            }
        }
}

// Moves one state forward, fires the events passed on the way and ends or wraps the clip. Example
// for a loop of length 1 going from 0.9 to 2.3: events after 0.9 up to 1 fire, then a whole round,
// then those up to 0.3, where the time stays.
void Animation::Advance(AnimationState& s, float dt) {
    float length = s.length();
    float from = s.time;
    float to = from + dt * s.speed;
    bool loops = s.wrapMode == WrapMode::Loop || s.wrapMode == WrapMode::PingPong;
    if (length <= 0) {
        // A clip of no length fires its events once and ends, unless it loops.
        FireEvents(s, s.lastEventTime_, 0);
        s.lastEventTime_ = 0;
        if (!loops && s.wrapMode != WrapMode::ClampForever) s.enabled = false;
        return;
    }
    if (loops) {
        bool pingPong = s.wrapMode == WrapMode::PingPong;
        // A very long frame skips whole rounds rather than firing them all.
        if (to > length * 8) {
            auto rounds = static_cast<long long>(to / length);
            // Corrects the direction for the skipped rounds, leaving one turn to the loop below.
            // With length 1 and a time of 10.25, ten rounds are done: nine are skipped, an odd
            // number, so the direction flips here and once more below, which makes it even like
            // ten.
            if (pingPong && (rounds - 1) % 2 != 0) s.backwards_ = !s.backwards_;
            // Keeps one full round plus the remainder, so the events of a whole round still fire.
            to = length + std::fmod(to, length);
        }
        FireEvents(s, s.lastEventTime_, std::min(to, length));
        // Each completed round fires the events again from the clip's start.
        while (to >= length) {
            to -= length;
            if (pingPong) s.backwards_ = !s.backwards_;
            // A new round begins before time 0, so that an event at the very start fires in each
            // round.
            s.lastEventTime_ = -1;
            FireEvents(s, -1, std::min(to, length));
        }
        s.time = to;
        s.lastEventTime_ = to;
        return;
    }
    float end = std::min(to, length);
    FireEvents(s, s.lastEventTime_, end);
    s.lastEventTime_ = end;
    s.time = end;
    // The time stays at the end, and Update saved the weight beforehand, so the last frame is
    // still shown. A ClampForever clip stays enabled and holds its last pose, but its events do
    // not repeat because lastEventTime_ has reached the end.
    if (to >= length && s.wrapMode != WrapMode::ClampForever) {
        s.enabled = false;
        s.weight = 0;
    }
}

// Fires the events later than from and up to and including to. Since one frame's end is the next
// one's start, an event exactly on the border fires once.
void Animation::FireEvents(AnimationState& s, float from, float to) {
    const std::vector<AnimationEvent>& events = s.clip().events();
    if (events.empty()) return;
    // A copy: a receiver may add events to this clip while it runs. The copies are kept between
    // calls (clips animate on the main thread only), so that firing allocates nothing once
    // grown; a receiver's nested firing uses its own.
    static std::vector<AnimationEvent> kept;
    static bool firing = false;
    std::vector<AnimationEvent> nested;
    std::vector<AnimationEvent>& due = firing ? nested : kept;
    // Counts the entries in use; the kept list does not shrink, so anything from n onward is left
    // over from earlier calls and must not be read.
    size_t n = 0;
    for (const AnimationEvent& e : events)
        if (e.time > from && e.time <= to) {
            if (n < due.size())
                due[n] = e;
            else
                due.push_back(e);
            ++n;
        }
    // In time order, equal times as listed (an insertion sort: a handful of events, no buffer).
    for (size_t i = 1; i < n; ++i)
        for (size_t j = i; j > 0 && due[j].time < due[j - 1].time; --j) std::swap(due[j], due[j - 1]);
    // Only the outermost call clears the flag. If a nested one did, a further call could overwrite
    // the kept list while the outer loop is still going through it.
    const bool outer = !firing;
    firing = true;
    for (size_t i = 0; i < n; ++i) DispatchAnimationEvent(gameObject(), due[i]);
    if (outer) firing = false;
}

// Only these three settings are reflected; the states, weights, layers and queue are built up at
// run time.
void Animation::Reflect(FieldList<Animation>& f) {
    f("clip", &Animation::clip)("playAutomatically", &Animation::playAutomatically)(
        "clips", &Animation::clips);
}

}  // namespace engine
