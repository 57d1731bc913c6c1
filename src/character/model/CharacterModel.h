// The runner's model: one object holding a figure per character (its outfit sets, children
// named by the characters' model names: "Tabbo", "Wuffel", "Kittri"), of which it shows one.
// A figure is a tree of parts, each a child object with its own mesh renderer and material,
// posed by the part tracks of the clips on the figure's own animation component.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Animation.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Reflect.h"

class CharacterModel : public engine::Component {
public:
    void Awake() override;

    // Shows the figure whose set is named `name` and hides the others; the model's animation
    // becomes that figure's. A name no set has hides every set and keeps the animation (false).
    // Outfits beyond the default are not modelled yet: `themeIndex` picks nothing.
    bool ChangeCharacterModel(std::string_view name, int themeIndex);
    // Shows the player's current character (PlayerInfo::currentCharacter).
    void ChangeCharacterOfPlayByPlayerInfo();
    // The shown figure's animation component, or null when none is shown.
    engine::Animation* GetAnimation() const { return characterAnimation.Get(); }
    // The model name of the figure shown ("" before the first switch or after an unknown name).
    const std::string& currentModelName() const { return currentModelName_; }
    // The model name of a character: its row of the characters table, else the built-in name.
    static std::string ModelNameOf(int characterType);

    static void Reflect(engine::FieldList<CharacterModel>& f);

    engine::Ref<engine::Animation> characterAnimation;

private:
    void CollectSets();

    std::vector<engine::Ref<engine::GameObject>> sets_;  // the outfit sets, in child order
    std::string currentModelName_;
};
