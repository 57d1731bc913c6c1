// Designer-attached timing components.
//
// DestorySelf: destroys its own object `destorySelfTime` seconds of game time after it starts.
// DelayGameobjectSetActive: each time it is enabled, sets every listed object to its
// `default_isActive` state at once, then switches it to `isActive` after `delayTime` seconds of
// game time. The switches run as delayed actions on the shared host, so they still happen if
// this component is disabled before they are due.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Reflect.h"

class DestorySelf : public engine::Component {
public:
    void Start() override;

    static void Reflect(engine::FieldList<DestorySelf>& f);

    float destorySelfTime = 1;  // seconds of game time
};

// One timed switch of DelayGameobjectSetActive.
struct gameshowstatus {
    engine::Ref<engine::GameObject> _gameobject;  // the object to switch
    float delayTime = 0;                          // seconds of game time
    bool isActive = false;                        // the state after the delay
    bool default_isActive = false;                // the state at once, on enable

    static void Reflect(engine::FieldList<gameshowstatus>& f);
};

class DelayGameobjectSetActive : public engine::Component {
public:
    void OnEnable() override;

    static void Reflect(engine::FieldList<DelayGameobjectSetActive>& f);

    std::vector<gameshowstatus> gameobjectlist;
};
