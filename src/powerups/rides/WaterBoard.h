// A water board: a board afloat in a lane that, once the runner touches it, travels along with
// the runner (the runner stands on it) until its end point, or `MoveZ` further when it has none.
// It tells the runner's view when the runner gets on and off it, by lane.
#pragma once

#include "core/ITouchByCharacter.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "run/track/TrackObject.h"

namespace engine {
class BoxCollider;
class Transform;
}  // namespace engine

class WaterBoard : public BaseO, public ITouchByCharacter {
public:
    void Awake() override;
    // Nothing: the board steps only while it carries the runner (BeTouched enables it, and a
    // start that came with that enabling must not disable it again).
    void Start() override {}
    void OnActivate() override;
    void OnDeactivate() override;
    void LateUpdate() override;
    bool BeTouched() override;

    // The trigger box moved `distance` ahead: its object's local z and the box's new centre and
    // size (the part behind `distance` is cut off; a box left with no length keeps its own).
    struct Shape {
        float localZ;
        engine::Vector3 center, size;
    };
    static Shape CutBox(float distance, engine::Vector3 center, engine::Vector3 size);
    // The lane of a board at that x: 0 left of -10, 2 right of 10, else 1.
    static int LaneOf(float x) { return x < -10 ? 0 : x > 10 ? 2 : 1; }

    static void Reflect(engine::FieldList<WaterBoard>& f);

    static inline engine::Event<int> GetOnWaterBoard;
    static inline engine::Event<int> GetOffWaterBoard;

    float distance = 0;
    engine::Ref<engine::Transform> target;
    float MoveZ = 100;
    engine::Ref<engine::Transform> end;
    engine::Vector3 originLPos;
    float endZ = 0;
    float offset = 0;
    bool beTouchedFirstUpdate = true;
    int x = 1;
};
