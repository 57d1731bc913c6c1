// Process-wide helpers: the registry of animation events attached at run time, so that a component
// created again never attaches the same event twice to the same clip.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Animation.h"
#include "engine/Enum.h"
#include "engine/Object.h"

class Globals {
public:
    Globals() = delete;

    // One event attached to a clip of an animation component.
    struct AddedAnimationEventInfo {
        engine::Ref<engine::Animation> animation;  // identity of the component
        std::string clipName;
        float time = 0;  // seconds into the clip
        std::string functionName;
    };

#define GLOBALS_LOG_IN_STATE_MEMBERS(X) X(Offline, 0) X(Facebook, 1) X(GameCenter, 2) X(Both, 3)
    ENGINE_NESTED_ENUM(LogInState, GLOBALS_LOG_IN_STATE_MEMBERS)

    // Attaches `event` to the clip `clipName` of `animation` unless an equal event (same
    // component, clip name, time and function name) was attached before. True when attached.
    // A null component or an unknown clip name is logged and changes nothing (false).
    static bool TryAddAnimationEvent(engine::Animation* animation, std::string_view clipName,
                                     const engine::AnimationEvent& event);

    // The persistent data folder, without a trailing separator (empty before one is set).
    static std::string GetUserDataPath();

    static std::string_view AppStoreURL() {
        return "test";
    }

    // Every event attached through TryAddAnimationEvent; it only grows.
    static std::vector<AddedAnimationEventInfo> addedAnimEvents;
};
