/*
 * Runs a state machine over animation clips: parameters feed transition conditions, and one state
 * plays at a time, or two during a fade. SetController, called directly or by Awake, fills the
 * state list and parameter values that everything else reads. Update picks a transition when no
 * fade is running, advances the playing states and fires their events, completes the fade and then
 * poses the parts. `current_` is the fade's source and `next_` its target, with a state index
 * below zero meaning none; Play, CrossFade and the transitions work by rewriting these two.
 */
#include "engine/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Drops everything up to the last dot: "Base.Run" gives "Run", and a name without a dot comes back
// whole. The result is a view into the argument, so it must not outlive that string.
std::string_view ShortName(std::string_view name) {
    size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(dot + 1);
}
}  // namespace

void AnimatorParameter::Reflect(FieldList<AnimatorParameter>& f) {
    f("name", &AnimatorParameter::name)("type", &AnimatorParameter::type)(
        "defaultFloat", &AnimatorParameter::defaultFloat)(
        "defaultInt", &AnimatorParameter::defaultInt)("defaultBool",
                                                      &AnimatorParameter::defaultBool);
}
void AnimatorCondition::Reflect(FieldList<AnimatorCondition>& f) {
    f("parameter", &AnimatorCondition::parameter)("mode", &AnimatorCondition::mode)(
        "threshold", &AnimatorCondition::threshold);
}
void AnimatorTransition::Reflect(FieldList<AnimatorTransition>& f) {
    f("destination", &AnimatorTransition::destination)(
        "conditions", &AnimatorTransition::conditions)("duration", &AnimatorTransition::duration)(
        "hasExitTime", &AnimatorTransition::hasExitTime)("exitTime", &AnimatorTransition::exitTime);
}
void AnimatorStateDefinition::Reflect(FieldList<AnimatorStateDefinition>& f) {
    f("name", &AnimatorStateDefinition::name)("length", &AnimatorStateDefinition::length)(
        "loop", &AnimatorStateDefinition::loop)("speed", &AnimatorStateDefinition::speed)(
        "events", &AnimatorStateDefinition::events)(
        "transitions", &AnimatorStateDefinition::transitions)("tracks",
                                                              &AnimatorStateDefinition::tracks);
}
void AnimatorController::Reflect(FieldList<AnimatorController>& f) {
    f("parameters", &AnimatorController::parameters)("states", &AnimatorController::states)(
        "defaultState", &AnimatorController::defaultState)(
        "anyStateTransitions", &AnimatorController::anyStateTransitions);
}

// Accepts the bare state name or a dotted path ending in it. An info without a name matches
// nothing, not even an empty string.
bool AnimatorStateInfo::IsName(std::string_view stateName) const {
    return !name.empty() && (name == stateName || name == ShortName(stateName));
}

// Only set-up fields are listed. Playing states, parameter values and the fade are run-time data
// that SetController resets.
void Animator::Reflect(FieldList<Animator>& f) {
    f("controller", &Animator::controller)("states", &Animator::states)("speed", &Animator::speed)(
        "unscaledTime", &Animator::unscaledTime);
}

void Animator::Awake() {
    // A controller already set from code is kept, not overwritten by the component's data.
    if (loaded_) return;
    AnimatorController c = states;
    // States given inline win; the `controller` resource is loaded only when there are none.
    if (c.states.empty() && !controller.empty()) {
        if (auto j = Resources::LoadJson(controller)) FromJson(*j, c, "animator " + controller);
    }
    SetController(c);
}

// Replaces the whole machine: parameters return to their defaults, and any playing state or fade
// is dropped. The default state is selected at time zero, but no pose is applied until Update or
// Play. With no states `current_` stays empty and Update does nothing.
void Animator::SetController(const AnimatorController& c) {
    loaded_ = true;
    controller_ = c;
    for (auto& s : controller_.states) {
        // FindState compares short names, so the stored ones must be shortened too.
        s.name = std::string(ShortName(s.name));
        // Sampling needs keys in time order, so they are sorted once here instead of at each
        // sample.
        for (PartTrack& t : s.tracks) t.SortKeys();
    }
    values_.clear();
    for (const AnimatorParameter& p : controller_.parameters) {
        Value v{p.type, p.defaultFloat, p.defaultInt, p.defaultBool};
        values_.emplace_back(p.name, v);
    }
    current_ = {};
    next_ = {};
    fadeLength_ = fadeTime_ = 0;
    if (controller_.states.empty()) return;
    int first = controller_.defaultState.empty() ? 0 : FindState(controller_.defaultState);
    if (first < 0) {
        Debug::LogWarning("animator on '" + gameObject().name() + "' has no default state '" +
                          controller_.defaultState + "'; starting in the first state");
        first = 0;
    }
    current_.state = first;
}

// Returns the index in the controller's state list, or -1. Since prefixes are dropped, "A.Run" and
// "B.Run" both find the first state called "Run".
int Animator::FindState(std::string_view name) const {
    std::string_view shortName = ShortName(name);
    for (size_t i = 0; i < controller_.states.size(); ++i)
        if (controller_.states[i].name == shortName) return static_cast<int>(i);
    return -1;
}

// The lookup behind the setters: an unknown name or another type is logged and gives nullptr, so
// the setter changes nothing.
Animator::Value* Animator::FindParameter(std::string_view name,
                                         AnimatorControllerParameterType type) {
    for (auto& [n, v] : values_)
        if (n == name) {
            if (v.type != type) {
                Debug::LogWarning("animator parameter '" + std::string(name) +
                                  "' is of another type");
                return nullptr;
            }
            return &v;
        }
    Debug::LogWarning("animator on '" + gameObject().name() + "' has no parameter '" +
                      std::string(name) + "'");
    return nullptr;
}

// The silent lookup behind the getters, HasParameter and the conditions; it does not check the
// type.
const Animator::Value* Animator::FindParameter(std::string_view name) const {
    for (const auto& [n, v] : values_)
        if (n == name) return &v;
    return nullptr;
}

bool Animator::HasParameter(std::string_view name) const {
    return FindParameter(name) != nullptr;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Value* v = FindParameter(name, AnimatorControllerParameterType::Float)) v->f = value;
}
// Reads the float slot whatever the parameter's type, and gives 0 for an unknown name. GetInteger
// and GetBool read their own slots in the same way.
float Animator::GetFloat(std::string_view name) const {
    const Value* v = FindParameter(name);
    return v ? v->f : 0;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Value* v = FindParameter(name, AnimatorControllerParameterType::Int)) v->i = value;
}
int Animator::GetInteger(std::string_view name) const {
    const Value* v = FindParameter(name);
    return v ? v->i : 0;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Value* v = FindParameter(name, AnimatorControllerParameterType::Bool)) v->b = value;
}
bool Animator::GetBool(std::string_view name) const {
    const Value* v = FindParameter(name);
    return v && v->b;
}
// A trigger is a flag that stays set until a transition conditioned on it is taken or ResetTrigger
// clears it, so it may be set well before it is used.
void Animator::SetTrigger(std::string_view name) {
    if (Value* v = FindParameter(name, AnimatorControllerParameterType::Trigger)) v->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Value* v = FindParameter(name, AnimatorControllerParameterType::Trigger)) v->b = false;
}

// The layer argument is ignored, since there is a single list of states.
bool Animator::HasState(int, std::string_view stateName) const {
    return FindState(stateName) >= 0;
}

void Animator::Play(std::string_view stateName, int, float normalizedTime) {
    int s = FindState(stateName);
    if (s < 0) {
        Debug::LogWarning("animator on '" + gameObject().name() + "' has no state '" +
                          std::string(stateName) + "'");
        return;
    }
    float length = controller_.states[static_cast<size_t>(s)].length;
    // The event mark sits just before the start time so that an event exactly there still fires.
    // Starting a 2 second clip at 0.5 gives time 1 and a mark slightly under 1.
    current_ = {s, normalizedTime * length, normalizedTime * length - 1e-6f};
    // Events fire for times after the mark, so a start at zero needs a mark below zero for an
    // event at time 0 to fire.
    if (normalizedTime <= 0) current_.lastEventTime = -1;
    next_ = {};
    fadeLength_ = fadeTime_ = 0;
    // The pose of the state's start is in place before the frame is drawn.
    ApplyTracks();
}

// Turns fractions into seconds: the duration is a share of the current state's length, the offset
// a share of the target's. A duration of 0.25 from a 2 second state fades for 0.5 seconds. With no
// current state the duration becomes 0 and the target plays at once.
void Animator::CrossFade(std::string_view stateName, float normalizedDuration, int layer,
                         float normalizedTimeOffset) {
    float length =
        current_.state >= 0 ? controller_.states[static_cast<size_t>(current_.state)].length : 0;
    int s = FindState(stateName);
    float targetLength = s >= 0 ? controller_.states[static_cast<size_t>(s)].length : 0;
    CrossFadeInFixedTime(stateName, normalizedDuration * length, layer,
                         normalizedTimeOffset * targetLength);
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer,
                                    float fixedTimeOffset) {
    int s = FindState(stateName);
    if (s < 0) {
        Debug::LogWarning("animator on '" + gameObject().name() + "' has no state '" +
                          std::string(stateName) + "'");
        return;
    }
    // A fade needs both a length and a source state; without either the target starts directly.
    if (seconds <= 0 || current_.state < 0) {
        Play(stateName, layer, 0);
        current_.time = fixedTimeOffset;
        return;
    }
    StartTransition(s, seconds, fixedTimeOffset);
}

// Makes `state` the fade target, starting `offset` seconds into its clip. If A is fading to B when
// C is requested, B becomes the source at its present time and A is dropped. A length of zero or
// less makes the target current immediately.
void Animator::StartTransition(int state, float seconds, float offset) {
    if (next_.state >= 0) current_ = next_;  // a fade interrupted: the target becomes the source
    next_ = {state, offset, offset > 0 ? offset : -1.0f};
    fadeLength_ = seconds;
    fadeTime_ = 0;
    if (seconds <= 0) {
        current_ = next_;
        next_ = {};
    }
}

bool Animator::IsInTransition(int) const {
    return next_.state >= 0;
}

// Normalized time is not wrapped: 5 seconds into a looping 2 second state gives 2.5. A state of no
// length reports 0, and an empty slot gives a default info.
AnimatorStateInfo Animator::Info(const Playing& p) const {
    AnimatorStateInfo info;
    if (p.state < 0) return info;
    const AnimatorStateDefinition& d = controller_.states[static_cast<size_t>(p.state)];
    info.name = d.name;
    info.length = d.length;
    info.speed = d.speed;
    info.loop = d.loop;
    info.normalizedTime = d.length > 0 ? p.time / d.length : 0;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    return Info(current_);
}
AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int) const {
    return Info(next_);
}

// All conditions must hold, together with the exit time if there is one. Because normalized time
// keeps growing, an exit time of 0.75 on a 2 second state passes at 1.5 seconds and stays passed
// in later rounds.
bool Animator::Holds(const AnimatorTransition& t) const {
    if (t.hasExitTime) {
        AnimatorStateInfo info = Info(current_);
        if (info.normalizedTime < t.exitTime) return false;
    } else if (t.conditions.empty()) {
        return false;  // a transition with no exit time and no condition would fire every frame
    }
    for (const AnimatorCondition& c : t.conditions) {
        const Value* v = FindParameter(c.parameter);
        if (v == nullptr) return false;
        // Integers are compared as floats; If and IfNot use the flag, which serves both bools and
        // triggers.
        float x = v->type == AnimatorControllerParameterType::Int ? static_cast<float>(v->i) : v->f;
        bool flag = v->b;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                if (!flag) return false;
                break;
            case AnimatorConditionMode::IfNot:
                if (flag) return false;
                break;
            case AnimatorConditionMode::Greater:
                if (!(x > c.threshold)) return false;
                break;
            case AnimatorConditionMode::Less:
                if (!(x < c.threshold)) return false;
                break;
            case AnimatorConditionMode::Equals:
                if (x != c.threshold) return false;
                break;
            case AnimatorConditionMode::NotEqual:
                if (x == c.threshold) return false;
                break;
        }
    }
    return true;
}

// Clears the triggers named in the taken transition, so one SetTrigger does not also drive a later
// one. Bools keep their value.
void Animator::Consume(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions)
        for (auto& [n, v] : values_)
            if (n == c.parameter && v.type == AnimatorControllerParameterType::Trigger) v.b = false;
}

void Animator::Update() {
    if (current_.state < 0) return;
    // Transitions are not examined during a fade; a trigger set meanwhile waits until the fade is
    // over.
    if (next_.state < 0) {
        const AnimatorTransition* chosen = nullptr;
        // Any-state transitions come before the state's own, and the first that holds wins. Those
        // leading to the current state are skipped, or a bool that stays true would restart it
        // again and again.
        for (const AnimatorTransition& t : controller_.anyStateTransitions)
            if (Holds(t) && FindState(t.destination) != current_.state) {
                chosen = &t;
                break;
            }
        if (chosen == nullptr)
            for (const AnimatorTransition& t :
                 controller_.states[static_cast<size_t>(current_.state)].transitions)
                if (Holds(t)) {
                    chosen = &t;
                    break;
                }
        if (chosen != nullptr) {
            int dest = FindState(chosen->destination);
            Consume(*chosen);
            if (dest < 0)
                Debug::LogWarning("animator transition to the unknown state '" +
                                  chosen->destination + "'");
            else
                StartTransition(dest, chosen->duration, 0);
        }
    }
    // Component speed scales the fade as well as the clips: at speed 2 a 0.4 second fade takes 0.2
    // seconds. A state's own speed affects only its clip.
    float dt = (unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed;
    Advance(current_, dt);
    if (next_.state >= 0) {
        Advance(next_, dt);
        fadeTime_ += dt;
        if (fadeTime_ >= fadeLength_) {
            // The target keeps the time it reached during the fade, so its clip goes on without a
            // jump.
            current_ = next_;
            next_ = {};
        }
    }
    ApplyTracks();
}

// The empty path is the animated object itself. A missing part is remembered by path so that it is
// logged once, not every frame.
Transform* Animator::FindPart(const std::string& path) {
    Transform* part = path.empty() ? &transform() : transform().Find(path);
    if (part == nullptr &&
        std::find(missingParts_.begin(), missingParts_.end(), path) == missingParts_.end()) {
        missingParts_.push_back(path);
        Debug::LogWarning("animator on '" + gameObject().name() + "' has no part '" + path +
                          "': its keyframes are skipped");
    }
    return part;
}

void Animator::ApplyTracks() {
    if (current_.state < 0) return;
    const AnimatorStateDefinition& cur = controller_.states[static_cast<size_t>(current_.state)];
    const AnimatorStateDefinition* nxt =
        next_.state >= 0 ? &controller_.states[static_cast<size_t>(next_.state)] : nullptr;
    if (cur.tracks.empty() && (nxt == nullptr || nxt->tracks.empty())) return;
    // The clip time of a state: wrapped when it loops; held at the ends otherwise (the keys do).
    auto clipTime = [](const AnimatorStateDefinition& d, float t) {
        // floor also wraps negative times forward: with length 2, time 5 becomes 1 and time -0.5
        // becomes 1.5.
        return d.loop && d.length > 0 ? t - std::floor(t / d.length) * d.length : t;
    };
    const float curTime = clipTime(cur, current_.time);
    const float nxtTime = nxt != nullptr ? clipTime(*nxt, next_.time) : 0;
    // The target's share of the pose: 0.1 seconds into a 0.4 second fade gives 0.25.
    const float w = nxt != nullptr && fadeLength_ > 0
                        ? std::clamp(fadeTime_ / fadeLength_, 0.0f, 1.0f)
                        : (nxt != nullptr ? 1.0f : 0.0f);
    auto trackOf = [](const AnimatorStateDefinition* d, const std::string& path) {
        if (d == nullptr) return static_cast<const PartTrack*>(nullptr);
        for (const PartTrack& t : d->tracks)
            if (t.path == path) return &t;
        return static_cast<const PartTrack*>(nullptr);
    };
    // One channel's value: the current state's, the next state's mixed in by the fade.
    using Keys = std::vector<PartKeyframe> PartTrack::*;
    // Returns false and leaves `out` alone when neither state has keys for the channel, so the
    // part keeps its value. A channel keyed in only one state is used at full strength, not scaled
    // by the fade.
    auto sample = [&](const PartTrack* a, const PartTrack* b, Keys keys, Vector3& out) {
        const bool hasA = a != nullptr && !(a->*keys).empty();
        const bool hasB = b != nullptr && !(b->*keys).empty();
        if (!hasA && !hasB) return false;
        if (hasA && hasB)
            out = Vector3::Lerp(PartTrack::SampleLinear(a->*keys, curTime),
                                PartTrack::SampleLinear(b->*keys, nxtTime), w);
        else
            out = hasA ? PartTrack::SampleLinear(a->*keys, curTime)
                       : PartTrack::SampleLinear(b->*keys, nxtTime);
        return true;
    };
    auto apply = [&](const std::string& path, const PartTrack* a, const PartTrack* b) {
        Transform* part = FindPart(path);
        if (part == nullptr) return;
        Vector3 v;
        if (sample(a, b, &PartTrack::position, v)) part->SetLocalPosition(v);
        // Rotations are blended as quaternions, since mixing Euler degrees can take the long way:
        // halfway from 350 to 10 would be 180, while the shorter arc passes through 0.
        const bool rotA = a != nullptr && !a->rotation.empty();
        const bool rotB = b != nullptr && !b->rotation.empty();
        if (rotA && rotB)
            part->SetLocalRotation(Slerp(PartTrack::SampleRotation(a->rotation, curTime),
                                         PartTrack::SampleRotation(b->rotation, nxtTime), w));
        else if (rotA || rotB)
            part->SetLocalRotation(rotA ? PartTrack::SampleRotation(a->rotation, curTime)
                                        : PartTrack::SampleRotation(b->rotation, nxtTime));
        if (sample(a, b, &PartTrack::scale, v)) part->SetLocalScale(v);
        if (sample(a, b, &PartTrack::anchoredPosition, v)) {
            // A part without a RectTransform ignores this channel.
            if (auto* rect = dynamic_cast<RectTransform*>(part))
                rect->anchoredPosition = {v.x, v.y};
        }
        if (sample(a, b, &PartTrack::alpha, v)) {
            GameObject& go = part->gameObject();
            if (auto* group = go.GetComponent<CanvasGroup>())
                group->alpha = std::clamp(v.x, 0.0f, 1.0f);
            else if (auto* graphic = go.GetComponent<Graphic>())
                graphic->color.a = std::clamp(v.x, 0.0f, 1.0f);
        }
    };
    // At weight 0 the target is left out entirely, so parts and channels that only it animates do
    // not snap to its pose before the fade has moved.
    for (const PartTrack& t : cur.tracks) apply(t.path, &t, w > 0 ? trackOf(nxt, t.path) : nullptr);
    // Parts animated by both states were blended in the loop above; this adds those only the
    // target has.
    if (nxt != nullptr && w > 0)
        for (const PartTrack& t : nxt->tracks)
            if (trackOf(&cur, t.path) == nullptr) apply(t.path, nullptr, &t);
}

// Moves one state's clock and fires the events it passed. The clock runs on past the clip's end,
// which lets exit times above 1 be reached even by a state that does not loop.
void Animator::Advance(Playing& p, float dt) {
    const AnimatorStateDefinition& d = controller_.states[static_cast<size_t>(p.state)];
    float from = p.time;
    float to = from + dt * d.speed;
    p.time = to;
    if (d.events.empty() || d.length <= 0) return;
    // Events fire per round of the clip: a looping state fires them again each round.
    auto fire = [&](float a, float b) {
        for (const AnimationEvent& e : d.events)
            if (e.time > a && e.time <= b) DispatchAnimationEvent(gameObject(), e);
    };
    float roundStart = std::floor(std::max(0.0f, p.lastEventTime) / d.length) * d.length;
    float last = p.lastEventTime;
    if (!d.loop) {
        // The mark stops at the clip's length, so an event at the very end is not repeated while
        // the clock runs on.
        fire(last, std::min(to, d.length));
        p.lastEventTime = std::min(to, d.length);
        return;
    }
    int rounds = 0;
    // One pass per round touched. With length 2, going from 1.5 to 2.3 fires events in (1.5, 2],
    // then those of the new round up to 0.3. At most eight rounds are handled per call; the mark
    // then moves to `to`, so events of further rounds are dropped, not caught up later.
    while (rounds++ < 8) {
        float localFrom = last < 0 ? -1 : last - roundStart;
        float localTo = std::min(to - roundStart, d.length);
        fire(localFrom, localTo);
        if (to - roundStart < d.length) break;
        roundStart += d.length;
        // A mark below zero lets an event at time 0 fire in the new round.
        last = -1;
        if (last < 0 && to - roundStart < 0) break;
    }
    p.lastEventTime = to;
}

}  // namespace engine
