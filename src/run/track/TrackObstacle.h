// What an obstacle on a track piece is, for the runner's contact classifier and for the track's
// own checks: its kind, its lane and its extent along the track. The object's position is the
// middle of the obstacle; `zLength` is its length along z and `height` its top above the ground.
// The template puts the obstacle on the obstacle layer (1) with the tag the contacts grade a hit
// by: "HitTrain" for trains, "HitBarrier" for barriers.
// Obstacles also carry the obstacle marker (FlagObject) by which the track hides them ahead of
// the runner on request.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Enum.h"
#include "engine/Math.h"
#include "engine/Reflect.h"

// Train: a train standing or running in a lane (jump onto it or change lanes). JumpBarrier: a
// low barrier to jump over. RollBarrier: a bar to roll under. DodgeBarrier: a wall that only a
// lane change passes.
#define TRACK_OBSTACLE_KIND(X) X(Train, 0) X(JumpBarrier, 1) X(RollBarrier, 2) X(DodgeBarrier, 3)
ENGINE_ENUM(TrackObstacleKind, TRACK_OBSTACLE_KIND)

class TrackObstacle : public engine::Component {
public:
    // Switches itself off (nothing per frame) and gives the object its box collider.
    void Awake() override;

    // World z of the near and the far edge.
    float NearZ() const;
    float FarZ() const;
    // The solid box the runner hits, in the object's local space (the object's position is the
    // middle of the obstacle on the ground): `width` across, from `bottom` up to `height`,
    // `zLength` along the track. A box collider takes these as its centre and size.
    engine::Vector3 ColliderCenter() const { return {0, (bottom + height) * 0.5f, 0}; }
    engine::Vector3 ColliderSize() const { return {width, height - bottom, zLength}; }

    static void Reflect(engine::FieldList<TrackObstacle>& f);

    // The registered component type of the solid box made from the extents at Awake (fields
    // "center" and "size"); while no such type is registered, or the object already has one,
    // none is made.
    static inline std::string colliderType = "engine.BoxCollider";

    TrackObstacleKind kind = TrackObstacleKind::JumpBarrier;
    int lane = 1;                   // 0, 1, 2 from the left
    float zLength = 4;              // world units along the track
    float height = 8;               // world units above the ground: the top
    float bottom = 0;               // world units above the ground: the underside (a bar)
    float width = 16;               // world units across the lane
    bool transitionPickup = false;  // kept when obstacles are cleared by a boom flight
};
