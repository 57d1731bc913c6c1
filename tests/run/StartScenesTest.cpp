// The menu stage's start city: the level that opens each city, stepping through the cities and
// the shading globals.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Shader.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "run/RunFixture.h"
#include "run/stage/StartScenesCtl.h"

namespace {

// Checks three parts of the menu stage: the rule that says which player level opens a city, the
// function that writes sky and fog colours into shader globals, and the controller that steps a
// stored choice through the cities. The first two are called without any object. The controller
// needs the fixture's world and one frame before its stored city is settled. Shader globals are
// static state, so the shading test clears them before and after itself.
TEST(StartScenesTest, EachStartCityOpensAtItsLevel) {
    struct Case {
        int city;
        int level;
        bool open;
    };
    // Cities 2 to 5 are tried one level below their threshold and on it: city 2 is closed at 4 and
    // open at 5. Cities 1 and 7 are open at level 1 already.
    const Case cases[] = {{0, 1, true},   {2, 4, false},   {2, 5, true},   {3, 9, false},
                          {3, 10, true},  {4, 14, false},  {4, 15, true},  {5, 998, false},
                          {5, 999, true}, {1, 1, true},    {7, 1, true}};
    for (const Case& c : cases)
        EXPECT_EQ(StartScenesCtl::LevelOpens(c.city, c.level), c.open)
            << "city " << c.city << " at level " << c.level;
}

TEST(StartScenesTest, TheShadingWritesEachLookTimesItsRateAndTheTrackTint) {
    engine::Shader::ClearGlobals();
    // The last argument scales the offset as well as the colours: 2 * 0.5 gives the 1 expected
    // below.
    stage::ApplyLook({1, 0.5f, 0.25f, 1}, {0.2f, 0.4f, 0.6f, 1}, {1, 1, 1, 1}, 2, 0.5f);
    const engine::Color top = engine::Shader::GetGlobalColor("_SkyGradientTopColor");
    EXPECT_FLOAT_EQ(top.r, 0.5f);
    EXPECT_FLOAT_EQ(top.g, 0.25f);
    EXPECT_FLOAT_EQ(top.a, 0.5f);  // every channel
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalColor("_SkyGradientBottomColor").b, 0.3f);
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalColor("_FogSilhouetteColor").g, 0.5f);
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_SkyGradientOffset"), 1);
    stage::SetTrackShaderColor(false);
    // The fallback of -1 tells a global that was never written from one written as 0.
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("GlobalcolorType", -1), 0);
    stage::SetTrackShaderColor(true);
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("GlobalcolorType", -1), 1);
    engine::Shader::ClearGlobals();
}

using StartScenesStageTest = runtest::RunTest;

TEST_F(StartScenesStageTest, TheCitiesStepInOrderAreStoredAndALockedChoiceFallsBackAtStart) {
    // A new player (level 1) who once chose the west city starts in the main city again.
    Self::PlayerPrefsSelfSelf::SetInt("StartScene", 2);
    auto* s = world.CreateObject("Stage")->AddComponent<StartScenesCtl>();
    Frames(1);
    EXPECT_EQ(s->StartScene(), 0);
    EXPECT_EQ(Self::PlayerPrefsSelfSelf::GetInt("StartScene", -1), 0);
    EXPECT_FALSE(s->ChangeSceneLast());  // nothing before the main city
    std::vector<int> seen;
    while (s->ChangeSceneNext())
        seen.push_back(s->StartScene());
    // City number 1 is skipped, so stepping must not assume consecutive numbers.
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(s->StartScene(), 5);  // nothing after the last
    EXPECT_EQ(s->GetLastScene(), 4);
    EXPECT_EQ(Self::PlayerPrefsSelfSelf::GetInt("StartScene", -1), 5);
    // The answer is false here although level 1 does not open city 5.
    EXPECT_FALSE(s->GetCurLevelLock());
    EXPECT_TRUE(s->ChangeSceneLast());
    EXPECT_EQ(s->StartScene(), 4);
    s->SetShowPlace(false);  // a locked city is shown tinted
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("GlobalcolorType", -1), 0);
    // The call does the stepping, so the body stays empty; it ends on false at the main city.
    while (s->ChangeSceneLast()) {
    }
    s->SetShowPlace(false);
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("GlobalcolorType", -1), 1);
}

}  // namespace
