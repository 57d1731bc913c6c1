// The runner's figure: instantiates the runner's model (CharacterModel, the template
// `modelTemplate`) under the runner, shows the player's current character on it (again whenever
// the profile's choice changes) and idles on the menu. In a run the animation and voice driver
// beside it (CharacterRendering) plays the figure's clips.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Reflect.h"

class CharacterModel;
namespace engine {
class Animation;
}

class RunnerFigure : public engine::Component {
public:
    // The menu's idle clip.
    static constexpr std::string_view kIdle = "Show_idle1";

    void Awake() override;
    void Start() override;
    void Update() override;

    CharacterModel* model() const { return model_.Get(); }
    engine::Animation* animation() const;

    static void Reflect(engine::FieldList<RunnerFigure>& f);

    std::string modelTemplate = "Characters/Models/CharacterModel";
    float baseFadeLength = 0.2f;  // seconds of cross-fade into the menu's idle

private:
    void ShowCurrentCharacter();
    // Whether the figure has the clip; a missing one is logged once per figure and name.
    bool HasClip(engine::Animation& a, std::string_view clip);

    engine::Ref<CharacterModel> model_;
    int shownCharacter_ = -1;
    int shownOutfit_ = -1;
    int debugOutfit_ = -1;                // the "debugOutfit" setting, applied with the character
    int debugCharacter_ = -1;             // the "debugCharacter" setting, until the menu applies it
    std::set<std::string> missingClips_;  // "<figure>/<clip>" already logged
};
