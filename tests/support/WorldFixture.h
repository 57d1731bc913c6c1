// A fresh world per test, with the hand-driven clock and the engine's component types.
#pragma once

#include <gtest/gtest.h>

#include "engine/World.h"

namespace testsupport {

class WorldTest : public ::testing::Test {
protected:
    engine::World world;
    // Runs `n` frames of `seconds` each.
    void Frames(int n, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i)
            world.Step(seconds);
    }
};

}  // namespace testsupport
