// The rope swing: the runner is carried a fixed distance along the track on the rope's arc,
// the rope swings after it and, once it lets go, lane changes are allowed; then Running again,
// falling to the ground.
#pragma once

#include <string>

#include "engine/AnimationCurve.h"
#include "engine/Event.h"
#include "engine/Reflect.h"
#include "powerups/PowerupHooks.h"
#include "run/Game.h"

class Swing : public CharacterState {
public:
    void Awake() override;
    void OnDestroy() override;
    static Swing* Instance();

    engine::Routine Begin() override;
    void HandleSwipe(SwipeDir dir, bool withoutCtl) override;
    std::string_view StateName() const override { return "Swing"; }

    void SetSwingData(const SwingData& data);
    void EndSwing();
    // The forward speed after `dis` of the swing: the base speed plus the speed curve in
    // hundreds.
    float SpeedAt(float dis) const;
    float HeightAt(float dis) const;  // above the runner's height at the start

    // The rope's angle (degrees about the world's right axis) while it holds the runner: a
    // little past the line from its top `anchor` down to the runner's `hand`, so it hangs in
    // the hand rather than beside it.
    static float HoldAngle(engine::Vector3 anchor, engine::Vector3 hand);
    // Where the runner holds the rope: the figure's right hand, else above its feet.
    static engine::Vector3 HandPosition(const engine::Vector3& runner);

    // The distance after which the rope lets go of the runner.
    static constexpr float kHoldDistance = 50;
    // How fast the released rope swings back, degrees per second.
    static constexpr float kReleaseSpin = -900;

    static void Reflect(engine::FieldList<Swing>& f);

    // Raised as the rope takes the runner and as it lets the run go on (before Running).
    engine::Event<> OnStart;
    engine::Event<> OnStop;

    bool isActive = false;
    float endZ = -1;
    float SwingHeight = 100;
    float SwingDistance = 350;
    float SwingSpeed = 180;
    engine::AnimationCurve curve;
    engine::AnimationCurve speedcurve;
    std::string SwingAni;
    engine::Ref<engine::Transform> sling;
    float characterChangeTrackLength = 60;
    bool ctl = false;
    float slingAngle = 0;

private:
    static engine::Ref<Swing> instance_;
};
