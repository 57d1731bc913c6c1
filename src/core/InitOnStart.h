// Fills the recycling scroll list on its own object on its first frame.
#pragma once

#include "engine/Component.h"

class InitOnStart : public engine::Component {
public:
    void Start() override;
};
