// The state-machine animator: parameters (floats, integers, bools, triggers), states with clip
// lengths and events from data, transitions on parameter conditions or at an exit time, and
// cross-fades. State time runs and events fire at their times, calling the object's
// AnimationEventReceiver components.
//
// A state may carry part tracks (as Animation's clips do): keys of a child's local position,
// rotation and scale, and the UI channels anchoredPosition and alpha. After each step, and at
// once on Play, the current state's tracks are sampled at its time (a looping state wraps, one
// that plays once holds its last key) and applied; during a fade the next state's values are
// mixed in by the fade's progress (a channel only one of them keys takes that one's value). A
// state without tracks moves nothing, so a figure's states stay events and timing only. A track
// naming a missing part is logged once per animator and path.
//
// The states come from a controller: a JSON resource named by `controller` ("Animators/Runner")
// or the `states` field itself: {"parameters": [...], "states": [...], "defaultState": "...",
// "anyStateTransitions": [...]}. State names may be given with their layer ("Base Layer.Run").
//
// Each frame (Update): without a transition under way, the any-state transitions and then the
// current state's are checked in order and the first that holds starts (a trigger it used is
// consumed); the current and the next state advance by deltaTime x speed; events passed fire;
// a transition whose fade is over makes the next state current.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Animation.h"
#include "engine/Enum.h"
#include "engine/GameObject.h"
#include "engine/Reflect.h"

namespace engine {

#define ENGINE_ANIMATOR_PARAMETER_TYPE(X) X(Float, 1) X(Int, 3) X(Bool, 4) X(Trigger, 9)
ENGINE_ENUM(AnimatorControllerParameterType, ENGINE_ANIMATOR_PARAMETER_TYPE)

#define ENGINE_ANIMATOR_CONDITION_MODE(X) \
    X(If, 1) X(IfNot, 2) X(Greater, 3) X(Less, 4) X(Equals, 6) X(NotEqual, 7)
ENGINE_ENUM(AnimatorConditionMode, ENGINE_ANIMATOR_CONDITION_MODE)

struct AnimatorParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
    static void Reflect(FieldList<AnimatorParameter>& f);
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
    static void Reflect(FieldList<AnimatorCondition>& f);
};

struct AnimatorTransition {
    std::string destination;
    std::vector<AnimatorCondition> conditions;  // all must hold
    float duration = 0.1f;                      // seconds of fade
    bool hasExitTime = false;
    float exitTime = 1;  // in state lengths: the transition may start from this point on
    static void Reflect(FieldList<AnimatorTransition>& f);
};

struct AnimatorStateDefinition {
    std::string name;
    float length = 1;  // seconds: the clip's length
    bool loop = false;
    float speed = 1;
    std::vector<AnimationEvent> events;
    std::vector<AnimatorTransition> transitions;
    std::vector<PartTrack> tracks;
    static void Reflect(FieldList<AnimatorStateDefinition>& f);
};

struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorStateDefinition> states;
    std::string defaultState;  // the first state when empty
    std::vector<AnimatorTransition> anyStateTransitions;
    static void Reflect(FieldList<AnimatorController>& f);
};

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;  // state lengths played (past 1 for a looping state)
    float length = 0;          // seconds
    float speed = 1;
    bool loop = false;
    // Matches "Run" and "Base Layer.Run" alike.
    bool IsName(std::string_view stateName) const;
};

class Animator : public Component {
public:
    void Awake() override;
    void Update() override;

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;

    // Jumps to a state at once, at `normalizedTime` state lengths.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
    // Fades to a state over `normalizedDuration` lengths of the current state.
    void CrossFade(std::string_view stateName, float normalizedDuration, int layer = -1,
                   float normalizedTimeOffset = 0);
    // Fades to a state over `seconds`.
    void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = -1,
                              float fixedTimeOffset = 0);
    bool HasState(int layer, std::string_view stateName) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // The controller in use (after Awake).
    const AnimatorController& runtimeController() const { return controller_; }
    // Replaces the controller and enters its default state.
    void SetController(const AnimatorController& controller);

    static void Reflect(FieldList<Animator>& f);

    std::string controller;  // resource path of the controller, when `states` is empty
    AnimatorController states;
    float speed = 1;
    // Steps by real time (a UI animator that must run while the game is paused).
    bool unscaledTime = false;

private:
    struct Playing {
        int state = -1;
        float time = 0;  // seconds
        float lastEventTime = -1;
    };
    struct Value {
        AnimatorControllerParameterType type;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    int FindState(std::string_view name) const;
    Value* FindParameter(std::string_view name, AnimatorControllerParameterType type);
    const Value* FindParameter(std::string_view name) const;
    bool Holds(const AnimatorTransition& t) const;
    void Consume(const AnimatorTransition& t);
    void StartTransition(int state, float seconds, float offset);
    void Advance(Playing& p, float dt);
    AnimatorStateInfo Info(const Playing& p) const;
    void ApplyTracks();
    Transform* FindPart(const std::string& path);

    AnimatorController controller_;
    std::vector<std::pair<std::string, Value>> values_;
    Playing current_;
    Playing next_;
    float fadeLength_ = 0;
    float fadeTime_ = 0;
    bool loaded_ = false;
    std::vector<std::string> missingParts_;  // paths already logged
};

}  // namespace engine
