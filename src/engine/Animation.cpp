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

void DispatchAnimationEvent(GameObject& target, const AnimationEvent& event) {
    bool handled = false;
    // Indexes: a receiver may add components.
    for (size_t i = 0; i < target.components().size(); ++i) {
        Component* c = target.components()[i].get();
        if (c->IsDestroying()) continue;
        if (auto* r = dynamic_cast<AnimationEventReceiver*>(c))
            handled |= r->OnAnimationEvent(event);
    }
    if (!handled && event.messageOptions == SendMessageOptions::RequireReceiver)
        Debug::LogError("animation event '" + event.functionName + "' on '" + target.name() +
                        "' has no receiver");
}

AnimationClip ClipDefinition::ToClip() const {
    AnimationClip c(name, length);
    c.SetLength(length);
    c.SetFrameRate(frameRate);
    c.SetWrapMode(wrapMode);
    for (const AnimationEvent& e : events)
        c.AddEvent(e);
    return c;
}

void ClipDefinition::Reflect(FieldList<ClipDefinition>& f) {
    f("name", &ClipDefinition::name)("length", &ClipDefinition::length)(
        "frameRate", &ClipDefinition::frameRate)("wrapMode", &ClipDefinition::wrapMode)(
        "events", &ClipDefinition::events);
}

void Animation::Awake() {
    for (const ClipDefinition& d : clips) {
        if (d.name.empty()) {
            Debug::LogWarning("an animation clip without a name on '" + gameObject().name() +
                              "' is skipped");
            continue;
        }
        AddClip(d.ToClip(), d.name);
    }
}

void Animation::Start() {
    if (playAutomatically && !clip.empty() && GetState(clip) != nullptr) Play(clip);
}

void Animation::AddClip(const AnimationClip& c, std::string_view name) {
    for (auto& state : states_) {
        if (state->name() == name) {
            state = std::make_unique<AnimationState>(std::string(name), c);
            return;
        }
    }
    states_.push_back(std::make_unique<AnimationState>(std::string(name), c));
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

bool Animation::Play(std::string_view name) {
    if (name.empty()) name = clip;
    AnimationState* target = GetState(name);
    if (target == nullptr) {
        Debug::LogWarning("animation on '" + gameObject().name() + "' has no clip '" +
                          std::string(name) + "'");
        return false;
    }
    for (auto& s : states_) {
        s->enabled = false;
        s->weight = 0;
        s->fadeRate_ = 0;
    }
    target->enabled = true;
    target->time = 0;
    target->weight = 1;
    target->fadeTarget_ = 1;
    target->lastEventTime_ = -1;
    return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength) {
    AnimationState* target = GetState(name);
    if (target == nullptr) {
        Debug::LogWarning("animation on '" + gameObject().name() + "' has no clip '" +
                          std::string(name) + "'");
        return;
    }
    if (fadeLength <= 0) {
        Play(name);
        return;
    }
    float rate = 1.0f / fadeLength;
    for (auto& s : states_) {
        if (s.get() == target || !s->enabled) continue;
        s->fadeTarget_ = 0;
        s->fadeRate_ = rate;
    }
    if (!target->enabled) {
        target->enabled = true;
        target->time = 0;
        target->weight = 0;
        target->lastEventTime_ = -1;
    }
    target->fadeTarget_ = 1;
    target->fadeRate_ = rate;
}

void Animation::Stop() {
    for (auto& s : states_) {
        s->enabled = false;
        s->weight = 0;
        s->time = 0;
    }
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = GetState(name)) {
        s->enabled = false;
        s->weight = 0;
        s->time = 0;
    }
}

bool Animation::IsPlaying(std::string_view name) const {
    for (const auto& s : states_)
        if (s->name() == name) return s->enabled;
    return false;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled; });
}

void Animation::Update() {
    float dt = Time::deltaTime();
    // Indexes: an event handler may add clips.
    for (size_t i = 0; i < states_.size(); ++i) {
        AnimationState& s = *states_[i];
        if (!s.enabled) continue;
        if (s.fadeRate_ > 0) {
            float step = s.fadeRate_ * dt;
            s.weight = s.weight < s.fadeTarget_ ? std::min(s.fadeTarget_, s.weight + step)
                                                : std::max(s.fadeTarget_, s.weight - step);
            if (s.weight == s.fadeTarget_) s.fadeRate_ = 0;
            if (s.weight <= 0 && s.fadeTarget_ <= 0) {
                s.enabled = false;
                continue;
            }
        }
        Advance(s, dt);
    }
}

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
        // A very long frame skips whole rounds rather than firing them all.
        if (to > length * 8) to = length + std::fmod(to, length);
        FireEvents(s, s.lastEventTime_, std::min(to, length));
        // Each completed round fires the events again from the clip's start.
        while (to >= length) {
            to -= length;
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
    if (to >= length && s.wrapMode != WrapMode::ClampForever) {
        s.enabled = false;
        s.weight = 0;
    }
}

void Animation::FireEvents(AnimationState& s, float from, float to) {
    if (s.clip().events().empty()) return;
    // A copy: a receiver may add events to this clip while it runs.
    std::vector<AnimationEvent> due;
    for (const AnimationEvent& e : s.clip().events())
        if (e.time > from && e.time <= to) due.push_back(e);
    std::stable_sort(due.begin(), due.end(), [](const AnimationEvent& a, const AnimationEvent& b) {
        return a.time < b.time;
    });
    for (const AnimationEvent& e : due)
        DispatchAnimationEvent(gameObject(), e);
}

void Animation::Reflect(FieldList<Animation>& f) {
    f("clip", &Animation::clip)("playAutomatically", &Animation::playAutomatically)(
        "clips", &Animation::clips);
}

}  // namespace engine
