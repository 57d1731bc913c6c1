/*
 * Makes preview figures from one template and switches each to a named character and outfit.
 * BuildCharacter and BuildCharacterSample both get their object from MakeSample and their look
 * from SelectCustom; the first keeps the object in CMPreviews under the character's name, the
 * second hands out a fresh one. The animation control at the end stands apart from this: it turns
 * clip events, which arrive as a function name with parameters, into calls of its own Play and
 * Speed.
 */
#include "character/model/CharacterModelSample.h"

#include "character/model/CharacterCustomization.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/World.h"

void CharacterModelSampleFactory::Reflect(engine::FieldList<CharacterModelSampleFactory>& f) {
    f("characterModelSamplePrefab", &CharacterModelSampleFactory::characterModelSamplePrefab);
}

void CharacterModelSampleFactory::Awake() {
    if (instance_.Get() == nullptr) instance_ = this;
}

void CharacterModelSampleFactory::OnDestroy() {
    // A second factory that woke later does not hold the slot, so destroying it leaves the
    // registered one in place.
    if (instance_.Get() == this) instance_.Reset();
}

CharacterModelSampleFactory* CharacterModelSampleFactory::Instance() {
    // While no factory is found the slot stays null, so the scene is searched again on the next
    // call.
    if (instance_.Get() == nullptr)
        if (auto* found = engine::FindObjectOfType<CharacterModelSampleFactory>())
            instance_ = found;
    return instance_.Get();
}

engine::GameObject* CharacterModelSampleFactory::MakeSample() {
    engine::GameObject* go = characterModelSamplePrefab.Instantiate();
    if (go == nullptr) return nullptr;
    // SelectCustom refuses an object without this component, so it is added when the template does
    // not carry one.
    if (go->GetComponent<CharacterModelSample>() == nullptr)
        go->AddComponent<CharacterModelSample>();
    return go;
}

engine::GameObject* CharacterModelSampleFactory::BuildCharacter(std::string_view name,
                                                                int version) {
    // An entry whose reference yields null counts as absent; insert_or_assign then replaces it
    // under the same name.
    auto it = CMPreviews.find(name);
    engine::GameObject* go = it != CMPreviews.end() ? it->second.Get() : nullptr;
    if (go == nullptr) {
        go = MakeSample();
        if (go == nullptr) return nullptr;
        CMPreviews.insert_or_assign(std::string(name), engine::Ref<engine::GameObject>(go));
    }
    // This runs for a cached object too: asking for outfit 0 and then outfit 3 of one name returns
    // the same object, which now wears 3 for everyone holding it.
    SelectCustom(go, name, version);
    return go;
}

CharacterModelSample* CharacterModelSampleFactory::BuildCharacterSample(std::string_view name,
                                                                        int version) {
    engine::GameObject* go = MakeSample();
    return go != nullptr ? SelectCustom(go, name, version) : nullptr;
}

CharacterModelSample* CharacterModelSampleFactory::SelectCustom(engine::GameObject* go,
                                                                std::string_view name,
                                                                int version) {
    if (go == nullptr) return nullptr;
    auto* sample = go->GetComponent<CharacterModelSample>();
    if (sample == nullptr) {
        engine::Debug::LogWarning("CharacterModelSampleFactory: '" + go->name() +
                                  "' is no sample figure");
        return nullptr;
    }
    for (engine::Transform* child : go->transform().children()) {
        auto* set = child->gameObject().GetComponent<CustomizeControl>();
        // Children without a CustomizeControl are not figures and keep their active state.
        if (set == nullptr) continue;
        const bool shown = child->gameObject().name() == name;
        child->gameObject().SetActive(shown);
        if (!shown) continue;
        set->ChangeSkin(version);
        // Both paths start at the figure, not at the sample's root. The helmet bone is left as it
        // was, and a name that matches no figure leaves both of these bones unchanged as well.
        sample->_boneHead = child->Find("Body/Head");
        sample->_boneRightHand = child->Find("Body/ArmR/Paw");
    }
    return sample;
}

void CharacterAnimationControl::Play(std::string_view name) {
    if (engine::Animation* a = animationComponent.Get()) a->Play(name);
}

void CharacterAnimationControl::Speed(std::string_view name, float speed) {
    if (engine::Animation* a = animationComponent.Get())
        if (engine::AnimationState* s = a->GetState(name)) s->speed = speed;
}

// The result tells whether the function name was one of the two handled here, not whether a clip
// was found: "Play" returns true even without an animation component.
bool CharacterAnimationControl::OnAnimationEvent(const engine::AnimationEvent& event) {
    if (event.functionName == "Play") {
        Play(event.stringParameter);
        return true;
    }
    if (event.functionName == "Speed") {
        Speed(event.stringParameter, event.floatParameter);
        return true;
    }
    return false;
}
