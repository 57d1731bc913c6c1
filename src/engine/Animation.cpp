#include "engine/Animation.h"

namespace engine {

void Animation::AddClip(const AnimationClip& clip, std::string_view name) {
    for (auto& state : states_) {
        if (state->name() == name) {
            state = std::make_unique<AnimationState>(std::string(name), clip);
            return;
        }
    }
    states_.push_back(std::make_unique<AnimationState>(std::string(name), clip));
}

AnimationState* Animation::GetState(std::string_view name) {
    for (auto& state : states_)
        if (state->name() == name) return state.get();
    return nullptr;
}

}  // namespace engine
