// Cues the sound manager's loops at the game's moments (a component beside the sound manager):
// - the menu: the in-game loop muffles (`IngameLoop::Stop`) and the menu loop takes its place;
// - a run: the menu loop gives the in-game clip back, the in-game loop plays at its run level
//   and the start jingle sounds;
// - a revive: the revive jingle;
// - leaving a run (the game over or back to the menu): the jet-pack and magnet loops stop, so
//   neither outlives the run that started it.
// The jet pack and the magnet cue their own loops from the flight and the magnet's start and end.
#pragma once

#include "character/Revive.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "run/Game.h"

class SoundLoopCues : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;
    static void Reflect(engine::FieldList<SoundLoopCues>&) {}

    // The loops of the menu or of a run.
    static void EnterMenu();
    static void EnterRun();

private:
    engine::Ref<Game> game_;
    engine::Ref<Revive> revive_;
};
