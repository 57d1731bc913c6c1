// The wall run: the runner jumps sideways onto a wall beside its lane in `aheadDuration`, runs
// along it at the wall's height and leaves it at the wall's end or by a swipe (up: a jump, down:
// a roll, away from the wall: a jump into the next lane), back to Running.
#pragma once

#include "engine/AnimationCurve.h"
#include "engine/Event.h"
#include "engine/Reflect.h"
#include "powerups/wall/WallRunMath.h"
#include "run/Game.h"

class WallWalking : public CharacterState {
public:
    void Awake() override;
    void OnDestroy() override;
    // Starts the run when the runner, running, is on the ground inside a wall of its slots.
    void Update() override;
    static WallWalking* Instance();

    void InitState() override;
    engine::Routine Begin() override;
    void HandleSwipe(SwipeDir dir, bool withoutCtl) override;
    std::string_view StateName() const override { return "WallWalking"; }

    void SetData(SwipeDir dir, float height, float wallEndZ);
    bool CanNotLeaveWall(SwipeDir dir) const { return dir == lastWallDir; }
    void EndWallWalking();

    static void Reflect(engine::FieldList<WallWalking>& f);

    float deltaX = 7.2f;
    float jumpHeight = 0;
    SwipeDir lastWallDir = SwipeDir::Left;
    bool isActive = false;
    float endZ = -1;
    float aheadDuration = 0.3f;
    engine::AnimationCurve jumpAC;
    float characterChangeTrackLength = 30;

    engine::Event<SwipeDir> OnStartWall;
    engine::Event<SwipeDir> OnLeaveWall;
    engine::Event<SwipeDir> OnJumpAheadStart;
    engine::Event<SwipeDir> OnJumpAheadEnd;

private:
    static engine::Ref<WallWalking> instance_;
    bool onWall_ = false;  // the jump is over: swipes are read
};
