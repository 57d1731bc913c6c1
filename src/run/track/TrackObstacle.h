// What an obstacle on a track piece is, for the runner's contact classifier and for the track's
// own checks: its kind, its lane and its extent along the track. The object's position is the
// middle of the obstacle; `zLength` is its length along z and `height` its top above the ground.
// Obstacles also carry the obstacle marker (FlagObject) by which the track hides them ahead of
// the runner on request.
#pragma once

#include "engine/Component.h"
#include "engine/Enum.h"
#include "engine/Reflect.h"

// Train: a train standing or running in a lane (jump onto it or change lanes). JumpBarrier: a
// low barrier to jump over. RollBarrier: a bar to roll under. DodgeBarrier: a wall that only a
// lane change passes.
#define TRACK_OBSTACLE_KIND(X) X(Train, 0) X(JumpBarrier, 1) X(RollBarrier, 2) X(DodgeBarrier, 3)
ENGINE_ENUM(TrackObstacleKind, TRACK_OBSTACLE_KIND)

class TrackObstacle : public engine::Component {
public:
    void Awake() override { SetEnabled(false); }

    // World z of the near and the far edge.
    float NearZ() const;
    float FarZ() const;

    static void Reflect(engine::FieldList<TrackObstacle>& f);

    TrackObstacleKind kind = TrackObstacleKind::JumpBarrier;
    int lane = 1;                   // 0, 1, 2 from the left
    float zLength = 4;              // world units along the track
    float height = 8;               // world units above the ground
    bool transitionPickup = false;  // kept when obstacles are cleared by a boom flight
};
