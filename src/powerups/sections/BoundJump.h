// The bound jump: a pad throws the runner along a parabola of the pad's height, length and
// speed, possibly with a forced lane shift. A runner already above the pad joins the arc at the
// point of its rising side that matches its height; a flight longer than the arc goes on down
// below the start height. At the end the runner is handed back to Running, falling.
#pragma once

#include "engine/Event.h"
#include "engine/Reflect.h"
#include "powerups/PowerupHooks.h"
#include "run/Game.h"

class BoundJump : public CharacterState {
public:
    void Awake() override;
    void OnDestroy() override;
    static BoundJump* Instance();

    engine::Routine Begin() override;
    void HandleSwipe(SwipeDir dir, bool withoutCtl) override;
    bool PauseActiveModifiers() const override { return true; }
    std::string_view StateName() const override { return "BoundJump"; }

    void SetBoundJumpData(float jumpHeight, float jumpDistance, float totalDistance,
                          engine::Vector3 position, bool isoutCtl, float curSpeed,
                          MultipleSwipeDir swipedir);
    // The height above the track at distance z of the current flight (the arc plus yOffset,
    // blended in from the start over fadeInPosition).
    float HeightAt(float z) const;
    // The forced lane shift's x at distance z from the runner's lateral offset lx.
    float ShiftedX(float z, float lx) const;

    static void Reflect(engine::FieldList<BoundJump>& f);

    bool IsOutCtl = false;
    MultipleSwipeDir EndPos = MultipleSwipeDir::None;
    bool isActive = false;
    float characterChangeTrackLength = 60;
    float fadeInPosition = 0.1f;
    float yOffset = 1;
    float jumpHeight = 95;
    float jumpDistance = 800;
    float totalDistance = 800;
    bool TransitionDownFirstUpdate = false;
    float jumpSpeedCur = 110;
    engine::Vector3 startPosition;

    engine::Event<> OnStart;
    engine::Event<> OnStop;

private:
    void Land();
    static engine::Ref<BoundJump> instance_;
};
