// A runnable side wall on the track. Its box is the zone beside the wall where the runner may
// take it: the outer lane next to it, over the wall's length. The runner that enters the zone
// on the ground jumps onto the wall (the wall takes the runner's slot of its side and calls the
// run controller's wall entry); in the air it runs past.
#pragma once

#include "character/CharacterState.h"
#include "core/ITouchByCharacter.h"
#include "engine/Collider.h"
#include "engine/Reflect.h"
#include "run/track/TrackObject.h"

class Wall : public BaseO, public ITouchByCharacter {
public:
    void Awake() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnTrigger();
    bool BeTouched() override;

    engine::Collider* Collider() const { return bCollider.Get(); }
    float Height() const { return height; }
    engine::Bounds Bounds() const { return bounds; }

    static void Reflect(engine::FieldList<Wall>& f);

    SwipeDir swipeDir = SwipeDir::Left;  // the side of the track the wall stands on
    float height = 12;                   // running height above the track
    engine::Ref<engine::BoxCollider> bCollider;
    engine::Bounds bounds;
};

// The run controller's wall entry: hands the wall to the wall run and makes it current.
void OnStartWall(SwipeDir dir, const Wall& wall);
