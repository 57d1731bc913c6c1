// The running state: the default state of a run, in which the player steers the runner down
// the three lanes by swipes.
//
// Cycle: the intro's end (or a revive, or the end of a special section) makes it current. Each
// step of its routine lays track ahead, applies the speed, reads the touches, lets the runner
// fall and move forward and counts meters by lane and surface. Swipes become lane changes,
// jumps and rolls; a fatal hit goes to the run controller's death path.
#pragma once

#include <deque>
#include <optional>
#include <string_view>

#include "character/CharacterState.h"
#include "engine/Collider.h"
#include "engine/Reflect.h"

class Game;
class IRunner;

class Running : public CharacterState {
public:
    // ---- lifecycle ----
    void Awake() override;
    void Start() override;
    // Fetches what the state subscribes to at its start: the run controller and the runner.
    void CheckInit();
    void OnDestroy() override;

    static Running* Instance();

    // ---- the run controller's calls ----
    engine::Routine Begin() override;
    void HandleSwipe(SwipeDir swipeDir, bool withoutCtl) override;
    void HandleCriticalHit(bool isShake) override;
    // A double tap puts the protective board on (the power-ups decide whether one can).
    void HandleDoubleTap() override;
    std::string_view StateName() const override { return "Running"; }

    void OnIntroRun();
    void IntroEnd();
    // The stair and tunnel calls of the track's triggers.
    void StartTunnel(float tunnelLength);
    void StartUpstair(float stairLength, float slope);
    void StartDownstair(float stairLength, float slope);
    void EndUpstair();
    void EndDownstair();
    float GetStairYAtZ(float z) const;
    void UpdateInAirRunPosition();
    void UpdateRunStateMeters();
    // The landing: what the runner came down on (a ray straight down) sets its run position.
    void UpdateGroundTag();
    // A landing on a train: counted as grinded once while remembered when the board is up,
    // and reported as a landing on a train when it is another train than the last.
    void LandedOnTrain(engine::Collider& train);

    static void Reflect(engine::FieldList<Running>& f);

#define RUNNING_RUN_POSITIONS(X) X(ground, 0) X(station, 1) X(train, 2) X(movingTrain, 3) X(air, 4)
    ENGINE_NESTED_ENUM(RunPositions, RUNNING_RUN_POSITIONS)
    // The position a landing surface's tag gives; none for a tag that leaves it as it was.
    static std::optional<RunPositions> PositionForTag(std::string_view tag);

    // What the follow camera's target height is chosen from, one frame.
    struct CameraHeightInput {
        bool goingBackToCheckpoint = false;
        bool inStair = false;
        bool grounded = false;         // the movement controller, this frame
        bool groundedBefore = false;   // the same, the frame before
        bool superShoesJump = false;   // a super-shoes jump is under way
        bool transitionFromHeight = false;
        float runnerY = 0;
        float lastGroundedY = 0;
    };
    // The camera target's height: the ground the runner left, halfway up a super-shoes jump,
    // the runner's own height in a stair or at a landing, else the lower of the two.
    static float CameraTargetY(const CameraHeightInput& in);

    // ---- settings ----
    float transitionTimeFlypack = 1;        // seconds of camera ease-out after a fall from height
    float transitionTimeMax = 1.2f;         // seconds, after a jump pad
    float characterChangeTrackLength = 30;  // a lane change lasts this / current speed
    float speedupTransitionTime = 6;
    float speedupTransitionTimeLow = 10;
    int GrindedTrainsBufferSize = 5;

    // ---- run data ----
    bool intro = false;
    RunPositions currentRunPosition = RunPositions::ground;
    bool inStair = false;
    bool transitionFromHeight = false;
    bool transitionFromSlingHeight = false;
    bool transitionFromPogostick = false;
    bool lastOnGrounded = true;
    engine::Vector3 tunnelStartPos;
    float slopeOfTunnel = 1;
    float tunnelTotalDistance = 300;
    bool pause = false;
    // The last trains grinded with the board, oldest first; at most GrindedTrainsBufferSize.
    std::deque<engine::Ref<engine::Collider>> GrindedTrains;
    engine::Ref<engine::Transform> lastLandTrain;

    // The follow camera's ease-out after the state began high up (one per routine).
    struct CameraEase {
        bool withRoll = false;  // after a jump pad ending low: the faster spring-down variant
        bool fast = false;      // landed: the rest of the ease-out at double speed
        float length = 0;       // seconds
        float time = 0;         // seconds
    };
    // The step's speed: the speed-change zone's ramp to its speed (or back) with the camera's
    // endless transitions, else the level speed (the mine's entry speed on a one-way stretch).
    void ApplySpeedZone(Game& game, IRunner& runner);
    // The camera ease-out a routine starts with from the runner's height `h` on entry.
    CameraEase EntryCameraEase(float h);
    // The step's camera part: the ease-out, the target height, the tunnel and stair progress,
    // the covered section's height cap and the follow call.
    void FollowCamera(IRunner& runner, CameraEase& ease, bool goingBackToCheckpoint);

private:
    static engine::Ref<Running> instance_;
    engine::Ref<Game> game_;               // the run controller whose intro event is bound
    engine::Ref<IRunner> stumbleShaker_;  // the runner whose stumbles shake the camera
};
