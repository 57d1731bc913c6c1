// The dying state: the run controller makes it current when a fatal hit is not absorbed
// (Game::WillDie has already frozen the power-ups, stored the run's length and raised the
// game-over events). Its routine lets the runner drop and the camera settle, reports the death
// to the tasks, offers the revive when the rules allow it, waits for the answer or a timeout,
// then hands over to the game over and the menu.
//
// Phases, one routine step per late frame step:
// - a hit by a moving train goes straight to the offer one step later; a fall into water
//   settles the camera for 0.5 s; any other hit lets the runner drop straight down under gravity
//   until grounded (IRunner::MoveWithGravity, at most 0.5 s); then the camera settles for
//   another 0.5 s;
// - the offer step: the task events, then, while fewer than 50 revive keys (16 before the end
//   of the tutorial) were used in this run and something can show the offer, 2 s of rope, the
//   offer (RunHooks::offerRevive), and a wait for the player's answer;
// - without an offer: a wait of `waitTimeBeforeScreen` that a tap or a click ends early;
// - the game over: the results one frame later (Game::GameOverTriggered), the menu one frame
//   after that (Game::StartTopMenu).
// A revive (Revive, Game::Revive) switches the state away at any point of the wait.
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

    // The player declined the revive, or its offer ran out: go on to the game over.
    void SkipRevive(bool skip) { skipRevive_ = skip; }
    bool RevivesDeclined() const { return skipRevive_; }
    void SetRelayTimes(int times) { RelayTimes = times; }
    void SetHasRelay() { HasRelay = RelayTimes > 0; }
    // Whether this death offered the revive (known from the offer step on).
    bool OfferedRevive() const { return isShowHelpMe_; }

    static void Reflect(engine::FieldList<Die>& f);

    // The number of revive keys from which no revive is offered, after / during the tutorial.
    static constexpr int kMaxReviveKeys = 50;
    static constexpr int kMaxReviveKeysInTutorial = 16;

    float waitTimeBeforeScreen = 3;  // seconds before the game over goes on by itself
    bool HasRelay = true;            // a relay count nothing consults yet
    int RelayTimes = 1;

private:
    engine::Routine DelayGameOverScreen();
    // One camera pass: the time grows by the frame, the camera follows the runner.
    void CameraPass();
    bool PlayerLetGo() const;

    static engine::Ref<Die> instance_;
    bool skipRevive_ = false;
    bool isShowHelpMe_ = false;
    float time_ = 0;
};
