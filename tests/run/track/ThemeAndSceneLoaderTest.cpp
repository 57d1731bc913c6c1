// The scene theme's fog, sky and glow values, set at creation and again when the application
// resumes; the scene loader's routines calling back while loading and once when done.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Camera.h"
#include "engine/Shader.h"
#include "run/RunFixture.h"
#include "run/track/OnlyOneTheme.h"
#include "run/track/TrackSceneManager.h"

namespace runtest {
namespace {

// Drives OnlyOneTheme and the callback routines of TrackSceneManager in the world that the run
// fixture supplies. The first test fills a theme's fields, activates it and reads the results back
// from the shader globals, the main camera, a glow material and the culling distances. The second
// uses a theme only as a component to start routines on, and each call to Frames moves those
// routines on.
class ThemeTest : public RunTest {};

TEST_F(ThemeTest, TheThemeSetsItsSkyFogAndGlowAndSetsTheSkyAgainOnResume) {
    auto* glow = world.CreateObject("Gold")->AddComponent<engine::MeshRenderer>();
    auto* culling = world.CreateObject("Culling")->AddComponent<CameraCulling>();
    engine::GameObject* o = world.CreateObject("Theme");
    // Switched off before the component is added, so that activation at the end of the set-up
    // finds the fields filled in. On an active object the theme could apply its values before the
    // test has set them.
    o->SetActive(false);
    auto* theme = o->AddComponent<OnlyOneTheme>();
    theme->fogColor = {0.1f, 0.2f, 0.3f, 1};
    theme->fogGradientTop = {0.4f, 0.5f, 0.6f, 1};
    theme->fogGradientBottom = {0.7f, 0.8f, 0.9f, 1};
    theme->fogSilhouetteColor = {0.2f, 0.2f, 0.2f, 1};
    theme->fogGradientOffset = 0.25f;
    theme->glowGold = engine::Ref<engine::MeshRenderer>(glow);
    theme->glowGoldColor = {1, 0.8f, 0.2f, 1};
    theme->glowGoldFalloff = 150;
    theme->cameraCulling = engine::Ref<CameraCulling>(culling);
    o->SetActive(true);
    EXPECT_EQ(engine::Shader::GetGlobalColor(engine::Shader::kFogColor), theme->fogColor);
    EXPECT_EQ(engine::Shader::GetGlobalColor("_SkyGradientTopColor"), theme->fogGradientTop);
    EXPECT_EQ(engine::Shader::GetGlobalColor("_SkyGradientBottomColor"), theme->fogGradientBottom);
    EXPECT_EQ(engine::Shader::GetGlobalColor("_FogSilhouetteColor"), theme->fogSilhouetteColor);
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_SkyGradientOffset"), 0.25f);
    EXPECT_EQ(engine::Camera::main()->backgroundColor, theme->fogGradientBottom);
    EXPECT_EQ(glow->material().GetColor("_MainColor"), theme->glowGoldColor);
    EXPECT_FLOAT_EQ(glow->material().GetFloat("_Falloff"), 150);
    // The glow's falloff of 150 is expected in two places: in the material and as the culling
    // distance at index 1.
    EXPECT_FLOAT_EQ(culling->distances[1], 150);
    // Lost while paused, back on resume (not on the pause itself).
    engine::Shader::SetGlobalColor("_SkyGradientTopColor", {0, 0, 0, 1});
    theme->OnApplicationPause(true);
    EXPECT_EQ(engine::Shader::GetGlobalColor("_SkyGradientTopColor"), (engine::Color{0, 0, 0, 1}));
    theme->OnApplicationPause(false);
    EXPECT_EQ(engine::Shader::GetGlobalColor("_SkyGradientTopColor"), theme->fogGradientTop);
}

TEST_F(ThemeTest, TheSceneLoaderCallsBackWhileLoadingAndOnceWhenDone) {
    int updates = 0, finishes = 0;
    engine::GameObject* runnerObject = world.CreateObject("Loader");
    auto* c = runnerObject->AddComponent<OnlyOneTheme>();
    c->StartRoutine(TrackSceneManager::LoadSceneAsync(
        "City_West", engine::LoadSceneMode::Additive, [&] { ++updates; }, [&] { ++finishes; }));
    // Stops at the first finish. The limit of 600 frames turns a load that never ends into a
    // failed count below instead of a hang.
    for (int i = 0; i < 600 && finishes == 0; ++i) Frames(1);
    EXPECT_EQ(finishes, 1);
    EXPECT_GT(updates, 0);
    ASSERT_NE(world.GetSceneByName("City_West"), nullptr);
    // Further frames after the finish would show a callback that fires again.
    Frames(5);
    EXPECT_EQ(finishes, 1);
    int unloadFinishes = 0;
    c->StartRoutine(TrackSceneManager::UnloadSceneAsync("City_West", {}, [&] { ++unloadFinishes; }));
    Frames(3);
    EXPECT_EQ(unloadFinishes, 1);
    EXPECT_EQ(world.GetSceneByName("City_West"), nullptr);
    // An unknown scene finishes too (the load fails), an unloaded one at once.
    int missing = 0;
    // One frame is enough here, where the loaded scene above was given three.
    c->StartRoutine(TrackSceneManager::UnloadSceneAsync("NoSuchScene", {}, [&] { ++missing; }));
    Frames(1);
    EXPECT_EQ(missing, 1);
}

}  // namespace
}  // namespace runtest
