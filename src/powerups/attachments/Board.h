// The protective board: a timed power-up the player owns a stock of and puts on in a run (the
// board button or a double tap). While it runs the runner is immune to critical hits; a fatal
// hit that reaches the run controller is absorbed: the board explodes, the track ahead is
// cleared, the runner is thrown up and the run goes on. A cool-down follows (the timer counts
// on below 0 in the run statistics) before the board can be used again.
#pragma once

#include <string_view>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "character/CharacterNameTables.h"
#include "powerups/attachments/CharacterAttachment.h"
#include "powerups/attachments/HelmetRendering.h"

namespace engine {
class GameObject;
}

class Helmet : public ICharacterAttachment {
public:
    static Helmet& Instance();

    // ---- ICharacterAttachment ----
    StateRoutine Begain() override;
    void Pause() override;
    void Resume() override;
    void Reset() override;
    bool ShouldPauseInFlypack() const override { return true; }
    std::string_view Name() const override { return "Helmet"; }

    // Ready again: no cool-down, allowed.
    void HardReset();
    // The board's ending: no longer up, the runner no longer immune, in cool-down.
    void End();
    // The expiry ending (the board's time ran out; nothing for a stopped board): the task
    // event, the power-down sound and the runner's clips back to running (or to the jump it is
    // in, out of the water after a fall into it).
    void DontStopUntil();
    // The crash ending (a fatal hit taken): the runner's clips go on with a jump (out of the
    // water after a fall into it).
    void IfExplose();

    // What the board button and the double tap do: puts a board on when the runner is running,
    // alive, owns one and no board runs or cools down. One board of the stock is used.
    // Answers whether a board went on.
    static bool TryStart();
    // The run controller's fatal hit while the board runs: the board takes it (true).
    static bool AbsorbHit();

    // Its length when the profile gives none (no upgrade table entry for the board).
    static constexpr float kDefaultSeconds = 10;

    // ---- settings ----
    float cooldownDistance = 50;
    float slowMotionDistance = 90;
    float WaitForParticlesDelay = 0.5f;
    float RemoveObstaclesDistance = 250;

    // The runner's default board clips: the kinds a board model's own pairs leave empty.
    HelmetRendering::AnimationList defaultAbilityAnimationLists;

    bool isInCooldown = false;
    bool isAllowed = true;
    bool IsActive = false;
    int PowerupId() const { return powerupId_; }
    // The board model the runner rides: the figure's attachment, else the flat stand-in; null
    // before one is made.
    engine::GameObject* BoardModel() const;

    engine::Event<> OnEndHelmet;
    engine::Event<> OnJump;
    engine::Event<> OnJumpFromWater;
    engine::Event<> OnRun;
    engine::Event<engine::GameObject*> OnSwitchToHelmet;
    engine::Event<> OnSpeedStart;
    engine::Event<> OnSpeedEnd;
    // A fatal hit taken by the board (the report writes it as an absorbed hit).
    engine::Event<CriticalHitType> OnHitAbsorbed;

private:
    Helmet() = default;
    engine::Routine Routine();
    float TimeLeft() const;
    void ShowBoard(bool show);
    // The run's last fatal hit was a fall into water.
    static bool HitWasFallIntoWater();
    // The board model's own clips go on with it: its pairs tied to the runner's figure and
    // the runner's clip names of the ride on the board (true when the model has any).
    bool UseBoardClips();
    // The board came off: running's names again, unless a special run has its own by now.
    void DropBoardClips();
    bool boardClips_ = false;
    CharacterType boardCharacter_ = CharacterType::Tabbo;  // whose names the board took
    // The roles no return to running rewrites, as they were before the board: put back at its end.
    character::NameList savedGetOn_, savedGrind_, savedSuperRun_;

    int powerupId_ = 0;
    engine::Ref<engine::GameObject> board_;  // the board under the runner's feet
};
