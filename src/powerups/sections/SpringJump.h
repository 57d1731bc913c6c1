// The spring jump: one long, high arc along the track at the speed the runner took off with,
// lane changes allowed in the air; a downward swipe or the end of the arc drops the runner back
// into Running, falling from rest. The power-ups that stand still in flight are paused.
#pragma once

#include "engine/AnimationCurve.h"
#include "engine/Event.h"
#include "engine/Reflect.h"
#include "run/Game.h"

class SpringJump : public CharacterState {
public:
    void Awake() override;
    void OnDestroy() override;
    static SpringJump* Instance();

    engine::Routine Begin() override;
    void HandleSwipe(SwipeDir dir, bool withoutCtl) override;
    bool PauseActiveModifiers() const override { return true; }
    std::string_view StateName() const override { return "SpringJump"; }

    // The jet pack takes over a spring jump under way.
    void Stop();
    // The landing: Running again, falling from rest, the paused power-ups resumed.
    void EndSpring();
    void WillShowPickup(bool show) { willShowPickup = show; }

    // The height factor of the arc at normalised distance t (the editor's curve, or the
    // parabola 4t(1 - t) when none is given).
    float HeightFactor(float t) const;
    // Settings checked at each start: a jump distance, height or row count of 0 or below is bad
    // data and takes the default (logged once).
    void CheckSettings();

    static void Reflect(engine::FieldList<SpringJump>& f);

    // ---- settings ----
    float jumpHeight = 95;
    engine::AnimationCurve jumpCurve;
    float jumpDistance = 800;
    float characterChangeTrackLength = 60;
    float fadeInPosition = 0.1f;
    float hangtimePosition = 0.5f;
    int rows = 5;
    int startRowPosition = 1;
    int endRowPosition = 1;

    // ---- state ----
    bool isActive = false;
    PropType powerType = PropType::springJump;
    bool reachedHangtime = false;
    bool willShowPickup = true;
    float speed = 0;
    engine::Vector3 startPosition;
    engine::Vector3 endPosition;

    engine::Event<> OnStart;
    engine::Event<> OnHangtime;
    engine::Event<> OnStop;

private:
    static engine::Ref<SpringJump> instance_;
    bool warned_ = false;
};
