// Keeps its object alive across scene loads.
#pragma once

#include "engine/Component.h"

class DontDestroyed : public engine::Component {
public:
    void Awake() override;
};
