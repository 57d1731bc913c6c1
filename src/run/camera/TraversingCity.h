// The city traversal: a short character state that swaps the track for the next city's (the
// one `Game::curTransType` names) and hands the runner back to the running state.
//
// Leaving the main or the falling city flashes the screen (the camera's flash) and waits for
// the fade-up before the switch, then holds `waitTime` + 0.2 s after it; leaving any other city
// switches at once. A boss transition never flashes and never waits. After a transition out of
// the main city (or the boss) into another city, a runner on an outer lane is brought to the
// middle one. One second after the switch, a runner found below the ground is put at height 10.
#pragma once

#include "character/CharacterState.h"
#include "engine/Math.h"
#include "engine/Reflect.h"

class CameraCulling;

class TraversingCity : public CharacterState {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The registered state, else the one found in the scene.
    static TraversingCity* Instance();

    void InitState() override;
    engine::Routine Begin() override;
    std::string_view StateName() const override { return "TraversingCity"; }

    static void Reflect(engine::FieldList<TraversingCity>& f);

    engine::Color color{1, 1, 1, 1};
    float fadeUpTime = 10;
    float waitTime = 10;
    float fadeDownTime = 60;
    // The flash; the camera's own when the scene gives none.
    engine::Ref<CameraCulling> cameraCulling;
    // The runner's position right after the switch.
    engine::Vector3 position;
    float progress = 0;

private:
    static engine::Ref<TraversingCity> instance_;
};
