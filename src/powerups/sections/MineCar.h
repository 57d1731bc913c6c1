// The mine-cart ride. Entry markers on the track put the runner into a cart and exit markers
// take it out (MineCarPickUP); between two carts a mine pad throws the runner from one cart to
// the next (MineBoundJumpPickUp).
//
// - MineCar: the attachment beside the current state while the runner sits in a cart. It shows
//   the cart under the runner, asks for the rolling loop while grounded, and raises
//   OnMineCarStart / OnMineCarStop. It ends only when MineCarRide::InMinCar is cleared (the
//   collection's stop flag is not read): a ride outlives power-up stops.
// - MineBoundJump: the exclusive state of the cart-to-cart throw: the bound jump's arc, but the
//   flight ends only when the runner has passed the landing point and sits in the next cart.
//   A throw whose landing point is gone, or that comes down to the track past it without a
//   cart, lands there (logged once): it never flies on for ever.
// - CarAnimator: scenery that drives an object along a spline (a cart rolling in the mine).
#pragma once

#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/Spline.h"
#include "powerups/PowerupHooks.h"
#include "powerups/attachments/CharacterAttachment.h"
#include "run/Game.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class MineCar : public ICharacterAttachment {
public:
    static MineCar& Instance();

    StateRoutine Begain() override;
    bool ShouldPauseInFlypack() const override { return false; }
    std::string_view Name() const override { return "MineCar"; }

    // The runner sits in a cart (shared with the markers, pads and the rope).
    static bool InMinCar();
    static void SetInMinCar(bool riding);

    // The rolling loop may play: set at the ride's start, cleared by jumps and lane changes.
    bool PlayMineRunSound = false;
    // Rides begun since start-up: a cart reached by a throw continues the ride it left.
    int rideNumber = 0;
    // The ride in which the black-cat scene last played (0: none yet).
    int sceneRide = 0;

    engine::Event<> OnMineCarStart;
    engine::Event<> OnMineCarStop;

    // Whether the rolling loop is asked for this step: riding, allowed, not thrown, grounded.
    static bool WantsRollingLoop(bool inMinCar, bool playSound, bool throwActive, bool grounded);

    // The cart the runner hops out of stays behind where it was and sinks (the runner's model
    // sinks it, CharacterModel::WaitLeaveMineCar); null before the first ride's end.
    engine::GameObject* leftCart() const { return leaveMineCar_.Get(); }

private:
    MineCar() = default;
    void LeaveCartBehind();
    engine::Ref<engine::GameObject> leaveMineCar_;
    engine::Routine Run();
    void Before();
    void After();
    void ListenToRunner();
    void SetRollingLoop(bool on);
    bool rollingLoopOn_ = false;
    double soundBackAt_ = -1;  // game time at which a lane change's silence ends
};

class MineBoundJump : public CharacterState {
public:
    void Awake() override;
    void OnDestroy() override;
    static MineBoundJump* Instance();

    engine::Routine Begin() override;
    void HandleSwipe(SwipeDir, bool) override {}  // no lane changes in a throw
    bool PauseActiveModifiers() const override { return true; }
    std::string_view StateName() const override { return "MineBoundJump"; }

    void SetBoundJumpData(float jumpHeight, float jumpDistance, float totalDistance,
                          engine::Vector3 position, bool isoutCtl, float curSpeed,
                          MultipleSwipeDir swipedir, engine::Transform* endTrans);
    // The height above the track at distance z (the arc plus yOffset, faded in at the start).
    float HeightAt(float z) const;

    // How a step of the throw ends. The runner lands in the next cart once past the landing
    // point and in a cart; with no landing point it lands at the arc's end; once past the
    // landing point without a cart it lands when the arc has come down to the track.
#define MINE_THROW_STEP(X) X(Fly, 0) X(LandInCart, 1) X(LandWithoutTarget, 2) X(LandOnTrack, 3)
    ENGINE_NESTED_ENUM(ThrowStep, MINE_THROW_STEP)
    static ThrowStep NextStep(float z, bool hasTarget, float endZ, bool inMinCar,
                              float heightAboveTrack);

    static void Reflect(engine::FieldList<MineBoundJump>& f);

    bool IsOutCtl = false;
    MultipleSwipeDir EndPos = MultipleSwipeDir::None;
    bool isActive = false;
    bool isMineBoundJump = false;
    float characterChangeTrackLength = 60;
    float fadeInPosition = 0.1f;
    float yOffset = 1;
    float jumpHeight = 95;
    float jumpDistance = 800;
    float totalDistance = 800;
    float jumpSpeedCur = 110;
    engine::Vector3 startPosition;
    engine::Ref<engine::Transform> EndTrans;

    engine::Event<> OnMineBoundStart;
    engine::Event<> OnMineBoundStop;

    void NotifyOnStart();
    void NotifyOnStop();

private:
    void Land();
    bool loggedLost_ = false;
    static engine::Ref<MineBoundJump> instance_;
};

#define CAR_ANIMATOR_WRAP_MODE(X) \
    X(Default, 0) X(Once, 1) X(Loop, 2) X(PingPong, 4) X(ClampForever, 8)
ENGINE_ENUM(WrapMode, CAR_ANIMATOR_WRAP_MODE)

class CarAnimator : public engine::Component {
public:
    void Update() override;
    static void Reflect(engine::FieldList<CarAnimator>& f);

    // v wrapped into [start, end] by the mode (Clamp is Once's value).
    static float WrapValue(float v, float start, float end, WrapMode wMode);
    // The sideways value at t of per-node values spread evenly over the parameter.
    static float CustomValueAt(const std::vector<float>& values, float t);

    engine::Ref<engine::Spline> spline;
    WrapMode wrapMode = WrapMode::Once;
    float speed = 1;
    float passedTime = 0;
    float rotationOffset = 0;
    std::vector<float> customValues;  // one sideways offset per spline node
};

// The ride's entries and listeners: the cart for the entry marker, the throw for the pad, the
// ride flag for the runner and its view, the mine's sky, and the end of the ride with the run.
void InstallMineRide();
