// Props that react when the runner touches them (kicked track objects, the water board): the
// runner's contact code calls BeTouched on the first such component among the touched
// collider's object and its children.
#pragma once

class ITouchByCharacter {
public:
    virtual ~ITouchByCharacter() = default;
    // Whether the prop took the touch.
    virtual bool BeTouched() = 0;
};
