// The dying state, as far as the run needs it before the death sequence and the revive offer
// exist: it stops the runner, offers a revive when something offers one (RunHooks::offerRevive)
// and the run was not ended from the pause menu, then after `gameOverDelay` hands over to the
// game over (Game::GameOverTriggered) and, two frames later, to the menu (Game::StartTopMenu).
#pragma once

#include "character/CharacterState.h"
#include "engine/Reflect.h"

class Die : public CharacterState {
public:
    void Awake() override;
    void OnDestroy() override;
    static Die* Instance();

    void InitState() override;
    engine::Routine Begin() override;
    bool PauseActiveModifiers() const override { return true; }
    std::string_view StateName() const override { return "Die"; }

    // The player declined the revive: go on to the game over.
    void SkipRevive(bool skip) { skipRevive_ = skip; }
    void SetRelayTimes(int times) { RelayTimes = times; }

    static void Reflect(engine::FieldList<Die>& f);

    float gameOverDelay = 1;  // seconds of game time from the fatal hit to the game over
    int RelayTimes = 0;

private:
    static engine::Ref<Die> instance_;
    bool skipRevive_ = false;
};
