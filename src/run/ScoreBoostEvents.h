// The run-start score booster's announcement. The offer panel (power-ups) raises it when a score
// booster is used; the runner's sound driver (character) answers with its power-up sound. It
// lives here, below both, so neither has to know the other.
#pragma once

#include "engine/Event.h"

struct ScoreBoostEvents {
    static inline engine::Event<> OnScoreBoostActivated;
};
