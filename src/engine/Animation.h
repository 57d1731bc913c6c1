// Legacy-style animation: a component holding named clips, each with the events attached to it.
// This stand-in keeps the clips and their events (so code can attach events at run time); it does
// not sample curves or call the events.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/GameObject.h"

namespace engine {

struct AnimationEvent {
    float time = 0;            // seconds into the clip
    std::string functionName;  // the method the event calls on the object's components
};

class AnimationClip {
public:
    AnimationClip() = default;
    explicit AnimationClip(std::string name, float length = 0)
        : name_(std::move(name)), length_(length) {}

    const std::string& name() const { return name_; }
    float length() const { return length_; }

    void AddEvent(AnimationEvent event) { events_.push_back(std::move(event)); }
    const std::vector<AnimationEvent>& events() const { return events_; }

private:
    std::string name_;
    float length_ = 0;
    std::vector<AnimationEvent> events_;
};

// One clip as the component plays it, under the name it was added with.
class AnimationState {
public:
    AnimationState(std::string name, AnimationClip clip)
        : name_(std::move(name)), clip_(std::move(clip)) {}

    const std::string& name() const { return name_; }
    AnimationClip& clip() { return clip_; }
    const AnimationClip& clip() const { return clip_; }

private:
    std::string name_;
    AnimationClip clip_;
};

class Animation : public Component {
public:
    // Adds a copy of `clip` under `name`, replacing a clip of that name. Each component keeps its
    // own copies, so events attached on one component never reach another.
    void AddClip(const AnimationClip& clip, std::string_view name);
    // The state of that clip name, or nullptr when the component has none.
    AnimationState* GetState(std::string_view name);
    size_t GetClipCount() const { return states_.size(); }

private:
    std::vector<std::unique_ptr<AnimationState>> states_;  // stable addresses for callers
};

}  // namespace engine
