// The rival runner's look: binds the rival's model (a copy of the runners' model, its figure
// bound as a rival's, with a clip-name table of its own) and turns the movement events of
// `BasePlayer` into cross-faded clips, a roll with a lowered controller, the run dust and the
// blob shadow. It plays no sound.
#pragma once

#include <string>

#include "character/CharacterNameTables.h"
#include "character/Runner.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"

namespace engine {
class Animation;
class CharacterController;
class ParticleSystem;
class Renderer;
class Transform;
}  // namespace engine
class BasePlayer;
class ChangeCharModel;
class CharacterModel;
class Game;

class RacePlayerRendering : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

    virtual void Initialize();
    virtual void OnChangeTrack(OnChangeTrackDirection direction);
    virtual void OnHangtime();
    virtual void OnJump();
    virtual void OnLanding(engine::Transform* characterTransform);
    virtual engine::Routine OnRollPlayAnimation();
    virtual void OnRun();
    virtual void OnIntroRun();

    void ChangeCharacterType(engine::Animation* animation, character::Animations* table,
                             character::AudioSouceNames* sourceNames, ChangeCharModel* charModel);
    void ChangeEnemyCharacterShow(int characterType, int themeIndex);
    void ChangeRaceCharacterShow(CharacterType characterType, int themeIndex);
    void EndRollAnim();

    bool isRolling = false;
    std::string jumpAnimation;
    // The clip cross-faded in last (tests and the report read it).
    const std::string& lastClip() const { return lastClip_; }

    static void Reflect(engine::FieldList<RacePlayerRendering>& f);

    // ---- settings ----
    std::string modelTemplate;  // the model made under the rival when none is there
    engine::Ref<engine::ParticleSystem> runEffect;
    engine::Ref<engine::Renderer> shadow;  // the blob shadow (optional)
    int rivalCharacter = 0;                // the character whose figure the rival shows

    // ---- bound ----
    CharacterModel* characterModel = nullptr;
    character::Animations* animations = nullptr;
    engine::Animation* characterAnimation = nullptr;
    ChangeCharModel* changeCharModel = nullptr;
    BasePlayer* player = nullptr;
    Game* game = nullptr;
    engine::CharacterController* characterController = nullptr;

private:
    // Logs the rival's clip groups that hold no clip (once while they stay the same).
    void WarnEmptyGroups();
    std::string warnedGroups_;  // the groups last logged as empty
    void EnsureModel();
    void Fade(const std::string& clip, float seconds);
    void Queue(const std::string& clip, float seconds);
    void SpeedMatch(const std::string& clip);
    void Unsubscribe();

    bool initialized_ = false;
    std::string lastClip_;
    engine::RoutineHandle roll_;
    engine::Ref<Game> gameRef_;
    engine::Ref<BasePlayer> playerRef_;
};
