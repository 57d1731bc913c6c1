// The raft model's own clips: each runner clip of a ride on the raft has the raft's clip that
// goes with it (the raft dips under a landing, tips with a dodge, rocks under the run). The
// component lives on the raft model; while the raft is shown it follows the clip the runner's
// figure plays most and cross-fades the raft to that clip's partner, or to its default clip.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/SceneBehaviours.h"  // AnimationPair: a runner clip and the raft clip played with it
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Reflect.h"

namespace engine {
class Animation;
class AnimationClip;
}  // namespace engine

class RaftRendering : public engine::Component {
public:
    void LateUpdate() override;
    static void Reflect(engine::FieldList<RaftRendering>& f);

    // Ties the raft's clips to the runner's figure `avatar` and the raft's own `raftAnimation`;
    // the figure's clips of the pairs are recorded once each in `addedClipsList` (when given).
    // Bad pairs are said once each and left out: a jump list and a hang-time list of different
    // lengths, a pair without a runner clip, a raft clip the raft has not got. False when
    // anything was left out. The raft follows the runner's own clips: the runner's clip-name
    // table is left as it is.
    bool Initialize(engine::Animation* avatar, engine::Animation* raftAnimation,
                    std::vector<std::string>* addedClipsList = nullptr);
    // The runner clip names of `pairs`, in order ("" for a pair without one, which is said).
    // Each pair's runner clip is registered with `avaterAnimation` (AddClipsToAnimationComp,
    // with `addedClipsList`); each raft clip must be one `raftAnimation` has (said otherwise).
    // `whole` turns false at any fault.
    static std::vector<std::string> GetNamesAddAnimationClips(
        const std::vector<AnimationPair>& pairs, engine::Animation* avaterAnimation,
        engine::Animation* raftAnimation, std::vector<std::string>* addedClipsList,
        bool* whole = nullptr);
    // Registers the clip `clip` of `from` with `animation` under its own name: nothing for a
    // missing clip or animation, nor when `addedClipsList` already holds it; otherwise it is
    // remembered there and, when `animation` lacks a clip of that name, a copy is added.
    static void AddClipsToAnimationComp(engine::Animation* animation,
                                        const engine::AnimationClip* clip,
                                        std::vector<std::string>* addedClipsList);
    // The figure the raft follows (set by Initialize), or null.
    engine::Animation* avatar() const { return avatar_.Get(); }
    // The raft's clip that goes with the runner's clip `runnerClip`: its pair's, else the
    // default clip.
    std::string RaftClipFor(std::string_view runnerClip) const;
    // The raft clip playing now (what the raft was last told to play), "" before any.
    const std::string& playing() const { return playing_; }

    std::string defaultAnimation;
    std::vector<AnimationPair> runAnimations, superRunAnimations, landAnimations, jumpAnimations,
        hangtimeAnimations, rollAnimations, dodgeLeftAnimations, dodgeRightAnimations,
        grindAnimations, grindLandAnimations, getOnRaftAnimations;

private:
    // A fixed array, so the per-frame look-ups below allocate nothing.
    std::array<const std::vector<AnimationPair>*, 11> Lists() const;
    // The runner's clip of the pairs that weighs most now, "" when none plays (a view into the
    // pair's own name).
    std::string_view RunnerClipNow() const;
    engine::Ref<engine::Animation> avatar_, raft_;
    std::string following_, playing_;
};
