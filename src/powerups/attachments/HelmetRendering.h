// The board model's own clips: the board rides with the runner, and each runner clip of a ride
// on the board has the board clip that goes with it (the board tips its nose at the take-off,
// dips under the landing, leans into a dodge). The component lives on the board model. When the
// board goes on, `Initialize` ties the pairs to the runner's figure and the board's animation:
// the runner clips the board brings are added to the figure, and the runner clip names of each
// kind become the clip names the runner plays while it rides the board; the runner's view
// plays the board's copies of its clips.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/SceneBehaviours.h"  // AnimationPair: a runner clip and the board clip played with it
#include "engine/Animation.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Reflect.h"

class HelmetRendering : public engine::Component {
public:
    // The eleven kinds of pairs, in their order, and the default clip: a board's own set, or
    // the runner's default set a board without pairs of a kind falls back to.
    struct AnimationList {
        std::string defaultHelmetAnimation;
        std::vector<AnimationPair> runAnimations, superRunAnimations, landAnimations,
            jumpAnimations, hangtimeAnimations, rollAnimations, dodgeLeftAnimations,
            dodgeRightAnimations, grindAnimations, grindLandAnimations, getOnHelmAnimations;
        static constexpr size_t kKinds = 11;
        std::array<const std::vector<AnimationPair>*, kKinds> Lists() const;
        static void Reflect(engine::FieldList<AnimationList>& f);
    };
    // The runner clip names of each kind (in the kinds' order), as `Initialize` found them.
    using ClipNames = std::array<std::vector<std::string>, AnimationList::kKinds>;

    static void Reflect(engine::FieldList<HelmetRendering>& f);

    // Ties the board's pairs to the runner's figure `avatarAnimation` and the board's own
    // `helmetAnimation`. Each kind takes the board's own list, or `defaultAbilityAnimationLists`'
    // list of that kind when the board's is empty. A runner clip the figure lacks is added from
    // the clips the board brings (`characterClips`), a board clip the board lacks from them too;
    // each added clip is recorded once in `addedClipsList`. Jump and hang-time lists of
    // different lengths are logged and the clips still added; a pair without a runner clip is
    // logged ("character cannot be null.") and left out. Returns the runner clip names by kind.
    ClipNames Initialize(engine::Animation* avatarAnimation, engine::Animation* helmetAnimation,
                         const AnimationList& defaultAbilityAnimationLists,
                         std::vector<std::string>& addedClipsList);
    // The board clip that goes with the runner clip `runnerClip`: its pair's, else the default.
    const std::string& HelmetClipFor(std::string_view runnerClip) const;
    // The board clip paired with `runnerClip` by the lists `Initialize` settled on, or null
    // when no pair has it (the board then plays its copy of the same name, if any).
    const std::string* PartnerOf(std::string_view runnerClip) const;

    AnimationList own;  // the board's pairs and default clip
    // Clips the board brings for the figure (and for itself) that they may not carry yet.
    std::vector<engine::ClipDefinition> characterClips;

private:
    AnimationList used_;  // the lists `Initialize` settled on
};
