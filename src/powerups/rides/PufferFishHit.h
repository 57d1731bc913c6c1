// The puffer-fish knock: a puffer fish floating in a shark ride's water puffs up when the towed
// runner touches it and knocks the runner sideways to a marked spot, in a fixed time, then hands
// back to the shark ride. A fatal hit during the knock is ignored, and so are swipes.
#pragma once

#include <string_view>

#include "character/Runner.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Reflect.h"
#include "powerups/pickups/TrackPickup.h"
#include "run/Game.h"

class PufferFishHit : public CharacterState {
public:
    void Awake() override;
    void OnDestroy() override;
    static PufferFishHit* Instance();

    engine::Routine Begin() override;
    std::string_view StateName() const override { return "PufferFishHit"; }

    void SetAllHitPostion(engine::Vector3 position) { hitToPostions = position; }
    void SetHitMovingAllTime(float time) { alltime = time; }

    // The knock's side: to the right when the mark lies at or right of the runner's x.
    static OnChangeTrackDirection KnockDirection(float startX, float targetX);
    // Where the knock has carried the runner (x, z) after `timer` of `alltime` seconds.
    static engine::Vector2 KnockPosition(engine::Vector2 start, engine::Vector2 target,
                                         float timer, float alltime);

    static void Reflect(engine::FieldList<PufferFishHit>& f);

    engine::Vector3 hitToPostions;
    float alltime = 0;
    int knocks = 0;  // knocks begun (tests read it)
    // Raised as a knock begins, with its side (the play-through reports it).
    static inline engine::Event<OnChangeTrackDirection> OnKnock;

private:
    static engine::Ref<PufferFishHit> instance_;
};

// A puffer fish on the track: its contact starts the knock towards the spot `hitTo` (from the
// fish's own position).
class PufferFishPick : public TrackPickup {
public:
    std::string_view PickupName() const override { return "pufferFish"; }
    static void Reflect(engine::FieldList<PufferFishPick>& f);
    void OnActivate() override;
    engine::Vector3 hitTo{20, 0, 60};
    engine::Vector3 restScale{6, 6, 6};  // the body's resting size

protected:
    void Collect(PickupParticles* particles) override;
};
