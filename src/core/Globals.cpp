#include "core/Globals.h"

#include <string>

#include "core/GlobalInit.h"
#include "engine/Files.h"

std::vector<Globals::AddedAnimationEventInfo> Globals::addedAnimEvents;

bool Globals::TryAddAnimationEvent(engine::Animation* animation, std::string_view clipName,
                                   const engine::AnimationEvent& event) {
    if (animation == nullptr) {
        GlobalInit::LogError("Globals.TryAddAnimationEvent: no animation component");
        return false;
    }
    const engine::Ref<engine::Animation> ref(animation);
    for (const auto& info : addedAnimEvents) {
        // Handles compare by object id, so a new component at a reused address is not a match.
        if (info.animation == ref && info.clipName == clipName && info.time == event.time &&
            info.functionName == event.functionName)
            return false;
    }
    engine::AnimationState* state = animation->GetState(clipName);
    if (state == nullptr) {
        GlobalInit::LogError("Globals.TryAddAnimationEvent: the animation has no clip named '" +
                             std::string(clipName) + "'");
        return false;
    }
    state->clip().AddEvent(event);
    addedAnimEvents.push_back({ref, std::string(clipName), event.time, event.functionName});
    return true;
}

std::string Globals::GetUserDataPath() {
    std::string folder = engine::Files::PersistentDataPath().string();
    // A folder given with its separator ("/data/") is the same folder ("/data"); the root stays.
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    return folder;
}
