/*
 * Keeps the raft model's animation in step with the runner's. Initialize stores both animation
 * components, checks the pair lists and forgets what was followed before; without a raft,
 * LateUpdate does nothing. While the raft is shown, LateUpdate asks RunnerClipNow for the heaviest
 * runner clip, turns it into a raft clip through RaftClipFor, and cross-fades only when the result
 * differs from the clip last started. The strings following_ and playing_ carry that state between
 * frames.
 */
#include "powerups/rides/RaftRendering.h"

#include <algorithm>

#include "core/GlobalInit.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"

void RaftRendering::Reflect(engine::FieldList<RaftRendering>& f) {
    f("defaultAnimation", &RaftRendering::defaultAnimation)(
        "runAnimations", &RaftRendering::runAnimations)(
        "superRunAnimations", &RaftRendering::superRunAnimations)(
        "landAnimations", &RaftRendering::landAnimations)(
        "jumpAnimations", &RaftRendering::jumpAnimations)(
        "hangtimeAnimations", &RaftRendering::hangtimeAnimations)(
        "rollAnimations", &RaftRendering::rollAnimations)(
        "dodgeLeftAnimations", &RaftRendering::dodgeLeftAnimations)(
        "dodgeRightAnimations", &RaftRendering::dodgeRightAnimations)(
        "grindAnimations", &RaftRendering::grindAnimations)(
        "grindLandAnimations", &RaftRendering::grindLandAnimations)(
        "getOnRaftAnimations", &RaftRendering::getOnRaftAnimations);
}

// The order is also a priority: RaftClipFor takes the first match and RunnerClipNow keeps the
// earlier clip on equal weights. The array size must match the entries, because a shorter list
// would leave null pointers that the loops dereference.
std::array<const std::vector<AnimationPair>*, 11> RaftRendering::Lists() const {
    // The get-on pairs first: the runner's get-on clip may share its name with another role's.
    return {&getOnRaftAnimations, &runAnimations,      &landAnimations,      &jumpAnimations,
            &hangtimeAnimations,  &rollAnimations,     &dodgeLeftAnimations, &dodgeRightAnimations,
            &grindAnimations,     &grindLandAnimations, &superRunAnimations};
}

void RaftRendering::AddClipsToAnimationComp(engine::Animation* animation,
                                            const engine::AnimationClip* clip,
                                            std::vector<std::string>* addedClipsList) {
    if (animation == nullptr || clip == nullptr || clip->name().empty()) return;
    if (addedClipsList != nullptr) {
        if (std::find(addedClipsList->begin(), addedClipsList->end(), clip->name()) !=
            addedClipsList->end())
            return;
        // Recorded before the lookup below, so the list also names clips the component already
        // had.
        addedClipsList->push_back(clip->name());
    }
    if (animation->GetClip(clip->name()) == nullptr) animation->AddClip(*clip, clip->name());
}

std::vector<std::string> RaftRendering::GetNamesAddAnimationClips(
    const std::vector<AnimationPair>& pairs, engine::Animation* avaterAnimation,
    engine::Animation* raftAnimation, std::vector<std::string>* addedClipsList, bool* whole) {
    const auto say = [whole](const std::string& what) {
        GlobalInit::LogError("RaftRendering: " + what);
        if (whole != nullptr) *whole = false;
    };
    // Sized up front so that names[i] belongs to pairs[i] even when a pair is skipped and its
    // entry stays empty.
    std::vector<std::string> names(pairs.size());
    for (size_t i = 0; i < pairs.size(); ++i) {
        const AnimationPair& p = pairs[i];
        if (p.characterAnimationClip.empty()) {
            say("character cannot be null.");
            continue;
        }
        // The figure carries its clips: a clip it lacks (the board's leans before the board is
        // on) is not registered.
        if (avaterAnimation != nullptr)
            AddClipsToAnimationComp(avaterAnimation, avaterAnimation->GetClip(p.characterAnimationClip),
                                    addedClipsList);
        // An empty raft clip is no fault, since RaftClipFor then looks further and ends at the
        // default. A named clip the raft lacks is logged, yet the runner's name is still returned.
        if (raftAnimation != nullptr && !p.helmetAnimationClip.empty() &&
            raftAnimation->GetClip(p.helmetAnimationClip) == nullptr)
            say("the raft has no clip \"" + p.helmetAnimationClip + "\"");
        names[i] = p.characterAnimationClip;
    }
    return names;
}

bool RaftRendering::Initialize(engine::Animation* avatar, engine::Animation* raftAnimation,
                               std::vector<std::string>* addedClipsList) {
    avatar_ = engine::Ref<engine::Animation>(avatar);
    raft_ = engine::Ref<engine::Animation>(raftAnimation);
    // With both strings empty, the next LateUpdate picks a clip afresh instead of taking the old
    // raft's clip as still playing.
    following_.clear();
    playing_.clear();
    bool whole = true;
    if (jumpAnimations.size() != hangtimeAnimations.size()) {
        GlobalInit::LogError(
            "RaftRendering: Lists of raft jump and hangtime animations does not have the same "
            "length");
        whole = false;
    }
    // The walk goes on after a fault, so one call reports the faults of all lists; whole is only
    // ever lowered to false.
    for (const std::vector<AnimationPair>* list : Lists())
        GetNamesAddAnimationClips(*list, avatar, raftAnimation, addedClipsList, &whole);
    if (raftAnimation != nullptr && !defaultAnimation.empty() &&
        raftAnimation->GetClip(defaultAnimation) == nullptr) {
        GlobalInit::LogError("RaftRendering: the raft has no default clip \"" + defaultAnimation +
                             "\"");
        whole = false;
    }
    return whole;
}

std::string RaftRendering::RaftClipFor(std::string_view runnerClip) const {
    if (!runnerClip.empty())
        for (const std::vector<AnimationPair>* list : Lists())
            for (const AnimationPair& p : *list)
                if (p.characterAnimationClip == runnerClip && !p.helmetAnimationClip.empty())
                    return p.helmetAnimationClip;
    return defaultAnimation;
}

std::string_view RaftRendering::RunnerClipNow() const {
    engine::Animation* avatar = avatar_.Get();
    if (avatar == nullptr) return {};
    std::string_view best;
    float weight = 0;
    for (const std::vector<AnimationPair>* list : Lists())
        for (const AnimationPair& p : *list) {
            const engine::AnimationState* s = avatar->GetState(p.characterAnimationClip);
            // During a cross-fade several states are enabled at once: with run at 0.3 and jump at
            // 0.7, jump wins. The strict comparison starting from 0 ignores clips without weight
            // and leaves a 0.5 to 0.5 tie with the list that comes first.
            if (s != nullptr && s->enabled && s->weight > weight) {
                weight = s->weight;
                best = p.characterAnimationClip;
            }
        }
    return best;
}

void RaftRendering::LateUpdate() {
    engine::Animation* raft = raft_.Get();
    if (raft == nullptr || !gameObject().activeInHierarchy()) return;
    const std::string_view runner = RunnerClipNow();
    // An unchanged runner clip needs no new lookup. While nothing has been started yet, the search
    // is repeated each frame.
    if (runner == following_ && !playing_.empty()) return;
    following_ = runner;
    const std::string clip = RaftClipFor(runner);
    // A clip the raft has not got (said at Initialize) leaves the raft as it is.
    if (clip.empty() || raft->GetClip(clip) == nullptr || clip == playing_) return;
    // playing_ changes only along with a real cross-fade, so two runner clips that share one raft
    // clip do not restart it.
    raft->CrossFade(clip, 0.2f);
    playing_ = clip;
}
