// The speed-up stretch: while the runner is inside a "Speedup" zone (and at least for
// `speedupAheadDuration`) it runs pinned to the track at the run's speed plus `maxSpeed`; after
// it the extra speed fades along `speedCurve` until `totalDuration` from the entry, then Running.
#pragma once

#include "engine/AnimationCurve.h"
#include "engine/Event.h"
#include "engine/Reflect.h"
#include "run/Game.h"

class SpeedUp : public CharacterState {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static SpeedUp* Instance();

    engine::Routine Begin() override;
    void HandleSwipe(SwipeDir dir, bool withoutCtl) override;
    std::string_view StateName() const override { return "SpeedUp"; }
    void HandleOnStageMenu() { OnStop.Invoke(); }

    // The extra speed at `t` seconds after the entry, once the boost is over.
    float FadeSpeedAt(float t) const;

    static void Reflect(engine::FieldList<SpeedUp>& f);

    float characterChangeTrackLength = 30;
    engine::AnimationCurve speedCurve;
    float maxSpeed = 120;
    float speedupAheadDuration = 1;
    float totalDuration = 2.5f;
    float overdriveDuration = 0;

    bool isActive = false;
    float extraSpeed = 0;

    engine::Event<> OnStart;
    engine::Event<> OnStop;
    engine::Event<> OnHangtime;

private:
    static engine::Ref<SpeedUp> instance_;
    engine::Ref<Game> game_;
};
