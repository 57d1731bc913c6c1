// The chasing guard: a uniformed figure that runs behind the runner at the start of a run and
// after a stumble, copies the runner's jumps, rolls and lane changes after a delay that grows with
// its distance to the runner, and drops back (the reset catch-up) and leaves a few seconds later.
//
// Copy delay: distanceToCharacter / the run speed, in seconds of game time. A run speed of zero
// (the runner standing, a run not yet under way) would make it infinite: the level speed's
// minimum is used instead, and without one the copy comes at once.
//
// Between the copied moves the guard's own step places its figures: distanceToCharacter behind
// the runner, sliding (xSmoothTime) to the lane it copied last, rising and falling under `gravity`
// from the vertical speed a copied jump or roll gave it, never below the runner's last grounded
// height.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "character/Runner.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/Routine.h"
#include "run/Game.h"

namespace engine {
class Animation;
class Renderer;
class Transform;
}  // namespace engine
class Game;

// The guard's clip lists, by clip name (the figure's animation component holds the clips).
struct DefaultAnimations {
    std::vector<std::string> introGuard, runGuard, jumpGuard, dodgeLeftGuard, dodgeRigthGuard,
        rollGuard, catchupGuard;
    static void Reflect(engine::FieldList<DefaultAnimations>& f);
};

struct CatchAnimationSet {
    std::string death, avatar, guard;
    float catchAvatarAnimationPlayOffset = 0;
    float waitTimeBeforeScreen = 0;
    static void Reflect(engine::FieldList<CatchAnimationSet>& f);
};

// What the guard tells the world (the play-through's report listens).
struct GuardNotice {
    enum class Kind { Appear, Copy, Leave, Catch };
    Kind kind = Kind::Appear;
    std::string move;  // Copy: "jump", "roll", "left", "right"
};

class Boss : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // The guard's own step, after the run controller's late step has moved the runner.
    void LateUpdate() override;

    static Boss* Instance();

    void Initialize();
    bool Initialized() const { return initialized_; }

    // ---- the runner's events ----
    void OnJump();
    void OnRoll();  // the runner's guard-roll event: the roll clip
    void OnRollNoAnimation();
    void OnChangeTrack(OnChangeTrackDirection direction);
    void HandleOnPauseChange(bool pause);

    void Jump(float delay);
    void JumpAnimation();
    // A uniformly drawn name of `clips`; empty for none.
    std::string ReturnRandomAnimations(const std::vector<std::string>& clips);

    void PlayIntro();
    void Run();
    void Restart(bool closeToCharacter);
    void ResetCatchUp() { ResetCatchUp(resetCatchUpDuration); }
    void ResetCatchUp(float duration);
    void FallIntoWater();
    void HitByTrainSequence();
    void ShowEnemies(bool vis);
    void ResetEnemieslocalPos();
    void MuteProximityLoop();
    // The guard catches the runner (a run ended by a stumble while it ran close behind): it
    // closes in on the runner, plays the guard clip of a catch set (`debugCatchAnimationToPlay`
    // when it names one, else a random one) and raises OnCatchPlayer with the set's runner
    // clip, delay and screen wait. False, with nothing done, without a catch set.
    bool CatchPlayer();
    // The catch set `CatchPlayer` would use for the draw `draw` (any value): the debug one when
    // it is in range, else draw % the number of sets; nullptr without sets.
    const CatchAnimationSet* CatchSetFor(uint32_t draw) const;
    // How close behind the runner the guard stands once it has caught it.
    float catchDistance = 3;
    void CatchUp() {}
    void CatchUp(float) {}
    void ResetModelRootPosition() {}

    // The guard comes into the run behind the runner (the run's start, a stumble) and leaves
    // after `chaseSeconds` through the reset catch-up.
    void Appear();

    // The copy delay for the current distance and run speed (see the file comment).
    float CopyDelay() const;
    static float CopyDelay(float distance, float runSpeed, float fallbackSpeed);
    // Smooth step from a to b at t (clamped to [0, 1]).
    static float SmoothStep(float a, float b, float t);
    // The take-off speed of the runner's jump (0.7 of it is the guard's jump).
    float RunnerJumpSpeed() const;

    // Seeds the clip draws (tests).
    void Seed(uint32_t seed) { random_.seed(seed); }

    static void Reflect(engine::FieldList<Boss>& f);
    static inline engine::Event<const GuardNotice&> OnNotice;
    // Raised by the catch: the runner's caught clip, the delay before it shows and how long
    // the caught moment lasts before the game-over screen.
    engine::Event<std::string, float, float> OnCatchPlayer;

    // ---- editor data ----
    DefaultAnimations defaultAnimations;
    float distanceToCharacterMin = 10;
    float distanceToCharacterMax = 50;
    float catchUpDuration = 0.7f;
    float resetCatchUpDuration = 1.5f;
    float lastGroundedSmoothTime = 0.3f;
    float xSmoothTime = 0.1f;
    float gravity = 200;
    std::vector<CatchAnimationSet> caughtSets;
    int debugCatchAnimationToPlay = -1;
    float guardProximityLoopVolume = 0.9f;
    std::string modelTemplate;  // the guard figure's template, made under the guard at Awake
    float chaseSeconds = 4;     // how long an appearance stays close before dropping back
    // The guard runs beside the lane it copied, not in it, so the camera behind sees the runner
    // past it: this far to the right (to the left in the rightmost lane).
    float sideOffset = 9;

    // ---- run-time state ----
    bool isShowing = false;
    bool caught = false;
    bool closeToCharacter = false;
    float distanceToCharacter = 10;
    bool isPaused = true;
    float lastGroundedSmooth = 0, lastGroundedVelocity = 0, verticalSpeed = 0, y = 0, x = 0;
    int lane = 1;  // the lane the guard copied last
    // The proximity loop (its sound is editor data; the guard keeps its state and volume).
    bool loopPlaying = false;
    bool loopPausedState = false;
    float loopVolume = 0;

    engine::Animation* guardAnimation() const;
    // The guard figures the sequences move (the figure made from `modelTemplate` is one).
    std::vector<engine::Ref<engine::Transform>> enemies;

private:
    engine::Routine JumpCopy(float delay);
    engine::Routine RollCopy(float delay);
    engine::Routine LaneCopy(float delay, int direction);
    engine::Routine ResetCatchUpRoutine(float duration);
    engine::Routine ChaseThenLeave();
    engine::Routine MoveFigures(engine::Vector3 target, float duration, bool toRunner);
    void Subscribe();
    void Unsubscribe();
    float LaneX(int l) const;
    // Where the guard runs for the lane it copied last.
    float RunX() const;
    void PlayLoop();

    static engine::Ref<Boss> instance_;
    bool initialized_ = false;
    bool subscribed_ = false;
    bool loggedNoRunner_ = false;
    bool loggedNoSpeed_ = false;
    engine::Ref<Game> game_;
    IRunner* character_ = nullptr;
    engine::Ref<IRunner> characterHandle_;
    std::vector<engine::Ref<engine::Renderer>> enemyRenderers_;
    bool catchPending_ = false;  // the runner stumbled again while stumbling: the run ends caught
    bool inSequence_ = false;  // a fall or train sequence moves the figures, not the step
    engine::Ref<engine::Animation> animation_;
    engine::RoutineHandle chase_;
    std::mt19937 random_{0x6a7264};
};
