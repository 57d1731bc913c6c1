#include "engine/Animator.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"

namespace engine {
namespace {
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
        "events", &AnimatorStateDefinition::events)("transitions",
                                                    &AnimatorStateDefinition::transitions);
}
void AnimatorController::Reflect(FieldList<AnimatorController>& f) {
    f("parameters", &AnimatorController::parameters)("states", &AnimatorController::states)(
        "defaultState", &AnimatorController::defaultState)(
        "anyStateTransitions", &AnimatorController::anyStateTransitions);
}

bool AnimatorStateInfo::IsName(std::string_view stateName) const {
    return !name.empty() && (name == stateName || name == ShortName(stateName));
}

void Animator::Reflect(FieldList<Animator>& f) {
    f("controller", &Animator::controller)("states", &Animator::states)("speed", &Animator::speed);
}

void Animator::Awake() {
    if (loaded_) return;
    AnimatorController c = states;
    if (c.states.empty() && !controller.empty()) {
        if (auto j = Resources::LoadJson(controller)) FromJson(*j, c, "animator " + controller);
    }
    SetController(c);
}

void Animator::SetController(const AnimatorController& c) {
    loaded_ = true;
    controller_ = c;
    for (auto& s : controller_.states)
        s.name = std::string(ShortName(s.name));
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

int Animator::FindState(std::string_view name) const {
    std::string_view shortName = ShortName(name);
    for (size_t i = 0; i < controller_.states.size(); ++i)
        if (controller_.states[i].name == shortName) return static_cast<int>(i);
    return -1;
}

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
void Animator::SetTrigger(std::string_view name) {
    if (Value* v = FindParameter(name, AnimatorControllerParameterType::Trigger)) v->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Value* v = FindParameter(name, AnimatorControllerParameterType::Trigger)) v->b = false;
}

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
    current_ = {s, normalizedTime * length, normalizedTime * length - 1e-6f};
    if (normalizedTime <= 0) current_.lastEventTime = -1;
    next_ = {};
    fadeLength_ = fadeTime_ = 0;
}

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
    if (seconds <= 0 || current_.state < 0) {
        Play(stateName, layer, 0);
        current_.time = fixedTimeOffset;
        return;
    }
    StartTransition(s, seconds, fixedTimeOffset);
}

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

void Animator::Consume(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions)
        for (auto& [n, v] : values_)
            if (n == c.parameter && v.type == AnimatorControllerParameterType::Trigger) v.b = false;
}

void Animator::Update() {
    if (current_.state < 0) return;
    if (next_.state < 0) {
        const AnimatorTransition* chosen = nullptr;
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
    float dt = Time::deltaTime() * speed;
    Advance(current_, dt);
    if (next_.state >= 0) {
        Advance(next_, dt);
        fadeTime_ += dt;
        if (fadeTime_ >= fadeLength_) {
            current_ = next_;
            next_ = {};
        }
    }
}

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
        fire(last, std::min(to, d.length));
        p.lastEventTime = std::min(to, d.length);
        return;
    }
    int rounds = 0;
    while (rounds++ < 8) {
        float localFrom = last < 0 ? -1 : last - roundStart;
        float localTo = std::min(to - roundStart, d.length);
        fire(localFrom, localTo);
        if (to - roundStart < d.length) break;
        roundStart += d.length;
        last = -1;
        if (last < 0 && to - roundStart < 0) break;
    }
    p.lastEventTime = to;
}

}  // namespace engine
