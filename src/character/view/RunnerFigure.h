// The runner's figure in a run: instantiates the runner's model (CharacterModel, the template
// `modelTemplate`) under the runner, shows the player's current character on it (again whenever
// the profile's choice changes) and answers the runner's events with the figure's clips: a jump,
// the hang in the air, the landing, a roll, a lane change, a stumble and a fatal hit. Between
// them the figure runs while the run is in its running state and idles on the menu.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "character/Runner.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Reflect.h"

class CharacterModel;
namespace engine {
class Animation;
}

class RunnerFigure : public engine::Component {
public:
    // The clip names of the runner's roles.
    static constexpr std::string_view kRun = "Run1";
    static constexpr std::string_view kIdle = "Show_idle1";
    static constexpr std::string_view kJump = "jump";
    static constexpr std::string_view kHangtime = "hangtime";
    static constexpr std::string_view kLanding = "landing";
    static constexpr std::string_view kRoll = "roll";
    static constexpr std::string_view kDodgeLeft = "dodgeLeft";
    static constexpr std::string_view kDodgeRight = "dodgeRight";
    static constexpr std::string_view kStumble = "stumble";

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    CharacterModel* model() const { return model_.Get(); }
    engine::Animation* animation() const;
    // The clip of a fatal hit of that kind.
    static std::string_view HitClip(CriticalHitType type);

    static void Reflect(engine::FieldList<RunnerFigure>& f);
    // Every action clip a figure starts (the report listens).
    static inline engine::Event<std::string_view> OnClipPlayed;

    std::string modelTemplate = "Characters/Models/CharacterModel";
    float fadeLength = 0.1f;      // seconds of cross-fade into an action clip
    float baseFadeLength = 0.2f;  // seconds of cross-fade back to running or idling

private:
    void Subscribe();
    void ShowCurrentCharacter();
    void PlayAction(std::string_view clip, float fade);
    bool ActionPlaying(engine::Animation& a) const;
    bool HitPlaying(engine::Animation& a) const;
    // Whether the figure has the clip; a missing one is logged once per figure and name.
    bool HasClip(engine::Animation& a, std::string_view clip);

    engine::Ref<CharacterModel> model_;
    IRunner* runner_ = nullptr;
    int shownCharacter_ = -1;
    int shownOutfit_ = -1;
    int debugOutfit_ = -1;  // the "debugOutfit" setting, applied with the character
    bool airborne_ = false;  // between a jump and its landing
    int debugCharacter_ = -1;
    std::set<std::string> missingClips_;  // "<figure>/<clip>" already logged  // the "debugCharacter" setting, until the menu applies it
};
