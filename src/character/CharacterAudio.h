// The runner's sounds, two small components on the runner's object (the one carrying
// `Character`), both listening to the runner's events and playing through the game scene's
// audio player:
// - `CharacterAudio`: the fixed movement sounds, the same for every character and outfit: lane
//   change, jump (plain, rotating or with super shoes), roll, landing, stumble by kind, the
//   head-start input.
// - `CharacterVoice`: the character's own voice lines, picked from the live voice sound-name
//   table of the player's character (character/CharacterNameTables.h). The game's runner does
//   not carry it: its animation driver (view/CharacterRendering) speaks the voice lines with its
//   clips, and a second voice component would speak each line twice.
// They subscribe once, at their start, and never unsubscribe: they live as long as the runner.
#pragma once

#include <map>
#include <string>

#include "character/CharacterNameTables.h"
#include "character/Runner.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Reflect.h"

class Character;
class Game;

class CharacterAudio : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;

    // ---- the handlers (public: the tests raise them one by one as well) ----
    void HandleOnChangeTrack(OnChangeTrackDirection direction);
    void HandleOnJump();
    void HandleOnRoll();
    void HandleOnLanding(engine::Transform* characterTransform);
    void HandleOnStumble(StumbleType stumbleType, StumbleHorizontalHit horizontalHit,
                         StumbleVerticalHit verticalHit, const std::string& colliderName);
    void HandleOnTurboHeadstartInput();
    void HandleOnScoreBoostActivated();
    // The jet pack's take-off loop and its end; not connected to any event.
    void FlypackOnStart(bool isHeadStart);
    void FlypackOnStop();

    // The sound a stumble of that kind makes; the empty name for a silent one.
    std::string StumbleSound(StumbleType stumbleType) const;
    // The sound of the jump being made (see HandleOnJump).
    static std::string_view JumpSound();
    // Whether the player's current outfit keeps the runner from getting dizzy.
    static bool OutfitHasNoDizzy();

    static void Reflect(engine::FieldList<CharacterAudio>&) {}

    std::map<StumbleType, std::string> stumbleClips;

private:
    void Play(std::string_view name);
    engine::Ref<Character> character_;
};

class CharacterVoice : public engine::Component {
public:
    void Start() override;

    void OnChangeTrack();
    void OnJump();
    void OnRoll();
    void OnStumble();
    void OnHitByTrain();
    void OnFallIntoWater();
    void OnSpeedupEndlessStart();

    static void Reflect(engine::FieldList<CharacterVoice>&) {}

private:
    // Plays a voice of the role's list of the player's character (nothing for an empty list).
    void Voice(character::NameList character::AudioSouceNames::*role);
    engine::Ref<Character> character_;
};
