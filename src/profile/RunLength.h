// A condition asset on the length of a run; it is never met and nothing uses it yet.
#pragma once

#include "core/SceneBehaviours.h"

class RunLength : public ICondition {
public:
    bool IfMeet() const override { return false; }
    int target = 0;
};
