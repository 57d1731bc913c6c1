// Outfits of the runner's model. A figure's outfits are body skins: each skin a full colour set
// for the figure's parts (by path under the figure), so every outfit has the same parts and the
// same clips fit them all. `CustomizeControl` on each figure holds its skins and shows one;
// `CharacterCustomization` on the model's root lists the figures (one outfit set per character,
// in CharacterType order) and shows one character in one outfit. When enabled, a figure's
// `CustomizeControl` also puts it in its start pose: a still frame of a pose clip or a list of
// bone values.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "character/menu/AvatarAnimations.h"
#include "core/SceneBehaviours.h"
#include "engine/Animation.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/Renderer.h"
#include "profile/SharedEnums.h"

// One part's colour in a skin.
struct SkinColour {
    std::string part;  // path under the figure: "Body/Torso"
    engine::Color color;
    static void Reflect(engine::FieldList<SkinColour>& f);
};

// One outfit of a figure.
struct Skin {
    std::string name;  // the outfit's title key ("default" for outfit 0)
    std::vector<SkinColour> colors;
    // The body the outfit stands for ("Body_chicken"): what outfit-bound layers ask for.
    std::string body = "Body";
    // Parts (paths under the figure) this outfit wears; a part another outfit lists but this
    // one does not is hidden while it is shown.
    std::vector<std::string> shows;
    static void Reflect(engine::FieldList<Skin>& f);
};

class CustomizeControl : public engine::Component {
public:
    void Awake() override;
    // With `adjustAnimation` the pose clip `animClip` held still at `frame` / `totalFrame`
    // (taken as seconds; the first frame without a frame count), else the bone values.
    void OnEnable() override;
    // A figure put away stops blinking, its eyes left open (it shows them when next shown).
    void OnDisable() override;

    // Shows skin `index`: every part of the skin takes its colour. An index the figure has no
    // skin for shows the default skin (logged once per figure and index) and answers false.
    bool ChangeSkin(int index);
    // The colour skin `index` gives the part at `path`, or null when it names none.
    const engine::Color* SkinColourOf(int index, std::string_view path) const;
    int shownSkin() const { return shown_; }
    // The renderer of the body (the torso part), the one the outfit's look is read from.
    engine::MeshRenderer* BodyRenderer() const;
    // Applies the pose's bone values; a path that names no bone is logged once and skipped.
    void ResetTransform();

    static void Reflect(engine::FieldList<CustomizeControl>& f);

    std::vector<Skin> Skins;
    // The pose's bone values (`ClipData`): `path` below the animation's object, `propertyName`
    // one of "m_LocalRotation.x/y/z/w", "m_LocalPosition.x/y/z", "m_LocalScale.x/y/z".
    std::vector<ClipData> clipdata;
    bool adjustAnimation = false;
    std::string animClip;
    int frame = 0;
    int totalFrame = 0;
    engine::Ref<engine::Animation> anim;  // none: the animation of the figure or a parent
    // The figure's eye blink, found at creation: on the first child, else beside the control
    // (where the figures carry it).
    engine::Ref<AvatarEyeAnimation> eyeAnima;

private:
    bool Apply(const Skin& skin);
    std::set<std::string> missingBones_;
    int shown_ = 0;
    std::set<int> loggedIndices_;
    std::set<std::string> loggedParts_;
};

// One character's outfit set on the model.
struct CustomControl {
    std::string name;  // the character's model name
    engine::Ref<CustomizeControl> customSets;
    engine::Ref<engine::Animation> curAnimation;
    engine::Ref<engine::GameObject> boomJetpack;  // the pack that flies off when it bursts
    CharacterType curtype = CharacterType::None;
};

class CharacterCustomization : public engine::Component {
public:
    void Awake() override;

    // Shows the outfit `themeIndex` of the set named `name` and hides every other set; `body`
    // is set to the outfit's body renderer only when the set has that skin. False when no set
    // has the name (every set is hidden then).
    bool Customize(std::string_view name, int themeIndex, engine::Ref<engine::MeshRenderer>& body);

    engine::Animation* GetCustomSetsByCharacterType(CharacterType type);
    engine::GameObject* GetBoomJetpackByCharacterType(CharacterType type);
    // Gives every figure's set the bursting jet pack (the runner's view makes one for all).
    void SetBoomJetpack(engine::GameObject* pack);
    CustomizeControl* GetCustomSetsInfoByCharacterType(CharacterType type);
    // The sets, in CharacterType order: the children with a CustomizeControl, collected at
    // Awake (or at the first use), a child named by a model name taking that character's type.
    const std::vector<CustomControl>& customs();

    static void Reflect(engine::FieldList<CharacterCustomization>& f);

private:
    void Collect();
    bool collected_ = false;
    std::vector<CustomControl> Customs;
};
