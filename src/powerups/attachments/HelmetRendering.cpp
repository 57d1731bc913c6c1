/*
 * Decides which board clip accompanies each runner clip. Initialize settles the pairs into used_,
 * fills in clips the two animations lack and returns the runner clip names; PartnerOf and
 * HelmetClipFor then search used_, so before Initialize they find no pair and an empty default. A
 * kind is known only by its position, which ties Lists(), the table in Initialize and the returned
 * names to one order.
 */
#include "powerups/attachments/HelmetRendering.h"

#include <algorithm>

#include "core/GlobalInit.h"
#include "engine/GameObject.h"

void HelmetRendering::AnimationList::Reflect(engine::FieldList<AnimationList>& f) {
    f("defaultHelmetAnimation", &AnimationList::defaultHelmetAnimation)(
        "runAnimations", &AnimationList::runAnimations)(
        "superRunAnimations", &AnimationList::superRunAnimations)(
        "landAnimations", &AnimationList::landAnimations)(
        "jumpAnimations", &AnimationList::jumpAnimations)(
        "hangtimeAnimations", &AnimationList::hangtimeAnimations)(
        "rollAnimations", &AnimationList::rollAnimations)(
        "dodgeLeftAnimations", &AnimationList::dodgeLeftAnimations)(
        "dodgeRightAnimations", &AnimationList::dodgeRightAnimations)(
        "grindAnimations", &AnimationList::grindAnimations)(
        "grindLandAnimations", &AnimationList::grindLandAnimations)(
        "getOnHelmAnimations", &AnimationList::getOnHelmAnimations);
}

std::array<const std::vector<AnimationPair>*, HelmetRendering::AnimationList::kKinds>
HelmetRendering::AnimationList::Lists() const {
    // Index 3 is the jump list here, in Initialize's table and in the returned names. A new kind
    // needs its entry at the same position in both tables and a larger kKinds; an entry left out
    // would leave a null pointer at the end, which the loops dereference. The pointers lead into
    // this object and must not outlive it.
    return {&runAnimations,      &superRunAnimations,   &landAnimations,
            &jumpAnimations,     &hangtimeAnimations,   &rollAnimations,
            &dodgeLeftAnimations, &dodgeRightAnimations, &grindAnimations,
            &grindLandAnimations, &getOnHelmAnimations};
}

void HelmetRendering::Reflect(engine::FieldList<HelmetRendering>& f) {
    f("own", &HelmetRendering::own)("characterClips", &HelmetRendering::characterClips);
}

HelmetRendering::ClipNames HelmetRendering::Initialize(
    engine::Animation* avatarAnimation, engine::Animation* helmetAnimation,
    const AnimationList& defaultAbilityAnimationLists, std::vector<std::string>& addedClipsList) {
    if (own.jumpAnimations.size() != own.hangtimeAnimations.size())
        GlobalInit::LogError(
            "Lists of helmet jumps and helmet hangtime animations does not have the same length");
    // Emptied first because the loop below appends: a second call would otherwise keep the earlier
    // pairs and add the new ones behind them.
    used_ = {};
    used_.defaultHelmetAnimation = own.defaultHelmetAnimation.empty()
                                       ? defaultAbilityAnimationLists.defaultHelmetAnimation
                                       : own.defaultHelmetAnimation;
    // The lists settled on, kind by kind (the same order as Lists()).
    std::array<std::vector<AnimationPair>*, AnimationList::kKinds> out = {
        &used_.runAnimations,       &used_.superRunAnimations,   &used_.landAnimations,
        &used_.jumpAnimations,      &used_.hangtimeAnimations,   &used_.rollAnimations,
        &used_.dodgeLeftAnimations, &used_.dodgeRightAnimations, &used_.grindAnimations,
        &used_.grindLandAnimations, &used_.getOnHelmAnimations};
    const auto mine = own.Lists();
    const auto fallback = defaultAbilityAnimationLists.Lists();
    // Adds the clip `name` to `to` from the clips the board brings, when `to` lacks it.
    const auto add = [&](engine::Animation* to, const std::string& name) {
        if (to == nullptr || name.empty() || to->GetClip(name) != nullptr) return;
        const auto def = std::find_if(characterClips.begin(), characterClips.end(),
                                      [&name](const engine::ClipDefinition& d) { return d.name == name; });
        if (def == characterClips.end()) return;  // nothing to add: the clip is skipped
        to->AddClip(def->ToClip(), name);
        // One name can be added to both the figure and the board, and the caller's list may
        // already hold names, hence the search before recording it.
        if (std::find(addedClipsList.begin(), addedClipsList.end(), name) == addedClipsList.end())
            addedClipsList.push_back(name);
    };
    ClipNames names;
    for (size_t k = 0; k < AnimationList::kKinds; ++k) {
        // The choice is made for a whole list, never pair by pair: a board with two run pairs and
        // no roll pairs uses just its own two for running and the full default list for rolling.
        const std::vector<AnimationPair>& list = mine[k]->empty() ? *fallback[k] : *mine[k];
        for (const AnimationPair& p : list) {
            if (p.characterAnimationClip.empty()) {
                GlobalInit::LogError("character cannot be null.");
                continue;
            }
            add(avatarAnimation, p.characterAnimationClip);
            add(helmetAnimation, p.helmetAnimationClip);
            out[k]->push_back(p);
            names[k].push_back(p.characterAnimationClip);
        }
    }
    // The default clip belongs to no pair, so the loop has not added it. Only the board plays it,
    // and an empty name is ignored by add.
    add(helmetAnimation, used_.defaultHelmetAnimation);
    return names;
}

// The first match in kind order wins: a runner clip paired in both the run and the land list gets
// the run list's board clip. A pair without a board clip is passed over and the search goes on.
// The result points into used_, so it holds only until the next Initialize.
const std::string* HelmetRendering::PartnerOf(std::string_view runnerClip) const {
    if (!runnerClip.empty())
        for (const std::vector<AnimationPair>* list : used_.Lists())
            for (const AnimationPair& p : *list)
                if (p.characterAnimationClip == runnerClip && !p.helmetAnimationClip.empty())
                    return &p.helmetAnimationClip;
    return nullptr;
}

const std::string& HelmetRendering::HelmetClipFor(std::string_view runnerClip) const {
    const std::string* partner = PartnerOf(runnerClip);
    return partner != nullptr ? *partner : used_.defaultHelmetAnimation;
}
