// The shader globals a frame sets over and over (the sky and fog colours, the bend): each set
// replaces the value read back, and setting a name already known makes no heap allocation.
#include <gtest/gtest.h>

#include <string>

#include "engine/Shader.h"

// The program counts its heap allocations (AllocationCounting.cpp), except in the sanitizer trees.
#include "../../bench/AllocationCount.h"

namespace {

// Names longer than a short string's own room, so that a copy of the key would allocate.
constexpr const char* kTop = "_SkyGradientTopColor";
constexpr const char* kBend = "_CurvatureBendStartDistance";
constexpr const char* kOffset = "_SkyGradientOffsetVector";

class ShaderGlobalsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Shader::ClearGlobals(); }
    void TearDown() override { engine::Shader::ClearGlobals(); }
};

TEST_F(ShaderGlobalsTest, EachSetReplacesTheValueReadBack) {
    using namespace engine;
    EXPECT_FALSE(Shader::HasGlobal(kTop));
    EXPECT_EQ(Shader::GetGlobalColor(kTop, Color{1, 2, 3, 4}), (Color{1, 2, 3, 4}));
    for (float k : {0.25f, 0.5f, 1.0f}) {
        SCOPED_TRACE(k);
        Shader::SetGlobalColor(kTop, Color{k, k, k, 1});
        Shader::SetGlobalFloat(kBend, k * 10);
        Shader::SetGlobalVector(kOffset, Vector3{k, 0, -k});
        EXPECT_EQ(Shader::GetGlobalColor(kTop), (Color{k, k, k, 1}));
        EXPECT_FLOAT_EQ(Shader::GetGlobalFloat(kBend, -1), k * 10);
        const Vector3 v = Shader::GetGlobalVector(kOffset);
        EXPECT_FLOAT_EQ(v.x, k);
        EXPECT_FLOAT_EQ(v.z, -k);
    }
    EXPECT_TRUE(Shader::HasGlobal(kTop));
    EXPECT_TRUE(Shader::HasGlobal(kBend));
    EXPECT_TRUE(Shader::HasGlobal(kOffset));
}

#if GAME_COUNTS_ALLOCATIONS
TEST_F(ShaderGlobalsTest, SettingAKnownNameAllocatesNothing) {
    using namespace engine;
    // The first set of each name stores it.
    const long long first = bench::allocations.load();
    Shader::SetGlobalColor(kTop, Color{0, 0, 0, 1});
    Shader::SetGlobalFloat(kBend, 0);
    Shader::SetGlobalVector(kOffset, Vector3{});
    EXPECT_GT(bench::allocations.load(), first);

    const long long before = bench::allocations.load();
    for (int i = 0; i < 100; ++i) {
        const float k = static_cast<float>(i) / 100;
        Shader::SetGlobalColor(kTop, Color{k, k, k, 1});
        Shader::SetGlobalFloat(kBend, k);
        Shader::SetGlobalVector(kOffset, Vector3{k, k, k});
    }
    EXPECT_EQ(bench::allocations.load(), before);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat(kBend), 0.99f);
}
#endif

}  // namespace
