// The loading screen's one-scene-at-a-time loader in the assembled game: with the setting
// "olderLoader" on, the shared scene and then each city load in turn, the bar only grows, and
// the hand-over waits until the runner's model and the effects are ready; the game reaches its
// menu as with the usual loader. Either way the three readiness flags are set by the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "core/GlobalInit.h"
#include "definitions/XGlobal.h"
#include "engine/Log.h"
#include "engine/ui/Selectable.h"

namespace {

struct LoaderCase {
    const char* name;
    bool older;
};

class OlderLoaderHostTest : public hosttest::QuietNewPlayerTest,
                            public ::testing::WithParamInterface<LoaderCase> {
protected:
    OlderLoaderHostTest() : QuietNewPlayerTest("older-loader-") {}
};

TEST_P(OlderLoaderHostTest, TheGameLoadsToTheMenuWithItsModelsReady) {
    const LoaderCase& c = GetParam();
    overrides.push_back(std::string("olderLoader=") + (c.older ? "true" : "false"));
    engine::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(StartHost());
    // The bar and the scene loads, sampled each frame until the hand-over.
    float lastBar = -1;
    bool barFell = false, heldBack = false;
    size_t loads = 0;
    size_t scenes = 0;  // "Merge" and the cities, once the first scene is up
    for (int i = 0; i < 60 * 30 && !LoadScene::finished; ++i) {
        LoadScene* l = LoadScene::Instance();
        if (const GlobalInit* boot = GlobalInit::Instance())
            scenes = 1 + boot->citiesScenename.size();
        if (l == nullptr) {
            game->Frame();
            continue;
        }
        if (engine::Slider* s = l->slider.Get()) {
            // (The usual loader sets the bar back to 0 once as its creep starts.)
            if (c.older && s->value < lastBar) barFell = true;
            lastBar = s->value;
        }
        if (c.older && l->aoList.size() > loads) {
            // A load starts only once the one before it has finished.
            for (size_t k = 0; k + 1 < l->aoList.size(); ++k)
                EXPECT_TRUE(l->aoList[k]->IsDone()) << k;
        }
        loads = l->aoList.size();
        // Every scene is in: the older loader still waits while an effect is not ready.
        if (c.older && !heldBack && loads == scenes && l->CheckAllScreenIsDone()) {
            // A second, well past the remote configuration and its 0.2 s, with the reward
            // effects held back.
            for (int k = 0; k < 60; ++k) {
                XGlobal::CoinEffectLoaded = false;
                game->Frame();
            }
            EXPECT_FALSE(LoadScene::finished);
            XGlobal::CoinEffectLoaded = true;
            heldBack = true;
            continue;
        }
        game->Frame();
    }
    EXPECT_TRUE(LoadScene::finished);
    EXPECT_EQ(heldBack, c.older);
    ASSERT_TRUE(FramesUntil(20, [] { return OnMenu(); }));
    EXPECT_FALSE(barFell);
    EXPECT_EQ(log.Contains("LoadScene: loading one scene at a time"), c.older);
    EXPECT_EQ(log.Contains("LoadScene: every scene and the game's models are loaded"), c.older);
    // Merge and every city, one load each.
    EXPECT_GT(scenes, 1u);
    EXPECT_EQ(loads, scenes);
    EXPECT_TRUE(XGlobal::CharModelLoaded);
    EXPECT_TRUE(XGlobal::CoinEffectLoaded);
    EXPECT_TRUE(XGlobal::EFXLoaded);
}

INSTANTIATE_TEST_SUITE_P(Loaders, OlderLoaderHostTest,
                         ::testing::Values(LoaderCase{"OneAtATime", true}, LoaderCase{"AllTogether", false}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
