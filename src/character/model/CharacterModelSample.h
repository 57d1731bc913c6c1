// The lighter figure of the menu's waypoint avatar: a model whose figures are shown by name and
// outfit without greying or binding (`CharacterModelSample`), built and cached by name by the
// scene's `CharacterModelSampleFactory`. And two tiny components of the model templates:
// `CharacterAnimationControl` (plays or speeds a named clip) and `GetCurrentPlayerAniState`.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/Animation.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Reflect.h"

class CharacterModelSample : public engine::Component {
public:
    // The anchors of the figure shown (set by SelectCustom; editor-set ones are kept).
    engine::Transform* BoneHead() const { return _boneHead.Get(); }
    engine::Transform* BoneRightHand() const { return _boneRightHand.Get(); }
    engine::Transform* BoneHelmet() const { return _boneHelmet.Get(); }

    static void Reflect(engine::FieldList<CharacterModelSample>&) {}

    engine::Ref<engine::Transform> _boneHead, _boneRightHand, _boneHelmet;
};

class CharacterModelSampleFactory : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

    // The scene's factory: the one that woke, else the first loaded one (or null), kept.
    static CharacterModelSampleFactory* Instance();

    // The sample cached under `name`, or a new one cached there; shows outfit `version` of the
    // figure `name`.
    engine::GameObject* BuildCharacter(std::string_view name, int version);
    engine::GameObject* GetCharacterModelSample(std::string_view name, int version) {
        return BuildCharacter(name, version);
    }
    // A new sample on every call (the caller owns it), showing outfit `version` of `name`.
    CharacterModelSample* BuildCharacterSample(std::string_view name, int version);
    CharacterModelSample* BuildCharacterModelSample(std::string_view name, int version) {
        return BuildCharacterSample(name, version);
    }
    // On `go`'s sample: the figure named `name` active in skin `version`, every other hidden.
    // No greying, no binding.
    static CharacterModelSample* SelectCustom(engine::GameObject* go, std::string_view name,
                                              int version);

    static void Reflect(engine::FieldList<CharacterModelSampleFactory>& f);

    engine::TemplateRef characterModelSamplePrefab{"Characters/Models/CharacterModel"};
    std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> CMPreviews;

private:
    engine::GameObject* MakeSample();
    static inline engine::Ref<CharacterModelSampleFactory> instance_;
};

// Plays and paces the clips of its figure's animation by name; a clip event can reach both
// ("Play" with the clip's name, "Speed" with the clip's name and the speed).
class CharacterAnimationControl : public engine::Component, public engine::AnimationEventReceiver {
public:
    void Awake() override { animationComponent = GetComponent<engine::Animation>(); }
    void Play(std::string_view name);
    void Speed(std::string_view name, float speed);
    bool OnAnimationEvent(const engine::AnimationEvent& event) override;

    static void Reflect(engine::FieldList<CharacterAnimationControl>&) {}

    engine::Ref<engine::Animation> animationComponent;
};

// A marker the figure templates carry; it holds nothing and does nothing.
class GetCurrentPlayerAniState : public engine::Component {
public:
    static void Reflect(engine::FieldList<GetCurrentPlayerAniState>&) {}
};
