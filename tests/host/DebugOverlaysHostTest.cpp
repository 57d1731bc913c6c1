// The developer aids in the assembled game: with "debugOverlay" on, the loaded game carries the
// frame-rate button row, the message list, the frame-rate text and the colour strip. With the
// overlay off none of them is there.
#include <gtest/gtest.h>

#include <string>

#include "BootedGameFixture.h"
#include "core/DebugOverlays.h"
#include "engine/DebugGui.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"

namespace {

struct Case {
    const char* name;
    bool overlay;
};

class DebugOverlaysHostTest : public hosttest::QuietNewPlayerTest,
                              public ::testing::WithParamInterface<Case> {
protected:
    DebugOverlaysHostTest() : QuietNewPlayerTest("debug-overlays-") {}
    void SetUp() override {
        QuietNewPlayerTest::SetUp();
        overrides.push_back(std::string("debugOverlay=") + (GetParam().overlay ? "true" : "false"));
        engine::Gui::SetEnabled(true);
    }
    void TearDown() override {
        engine::Gui::SetEnabled(false);
        DebugShow::SetWillShowDebugInfoByGUI(false);
        DebugShow::messages.clear();
        QuietNewPlayerTest::TearDown();
    }
    static engine::RecordingGui& Gui() { return engine::Gui::Recorder(); }
};

TEST_P(DebugOverlaysHostTest, TheOverlaysAreThereExactlyWithTheSetting) {
    const Case& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    Frames(60);  // past the half-second measuring interval
    engine::Gui::RunPass();
    engine::World& w = engine::World::Current();
    EXPECT_EQ(w.Find("DebugOverlays") != nullptr, c.overlay);
    EXPECT_EQ(Gui().Find("30") != nullptr, c.overlay);
    EXPECT_EQ(Gui().Find("60") != nullptr, c.overlay);
    EXPECT_EQ(Gui().Find("The Messages Below:") != nullptr, c.overlay);
    if (c.overlay) {
        // The frame-rate text measured the fixed 60 steps per second.
        engine::GameObject* hud = w.Find("DebugOverlays/FPSHUD");
        ASSERT_NE(hud, nullptr);
        const engine::Text* text = hud->GetComponent<engine::Text>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text, "60.00 FPS");
        // The colour strip runs from red through yellow | green to blue.
        const auto* strip = w.Find("DebugOverlays")->GetComponent<TwoGradientToTexture>();
        ASSERT_NE(strip, nullptr);
        ASSERT_NE(strip->gradientTexture, nullptr);
        ASSERT_EQ(strip->gradientTexture->width(), 64);
        EXPECT_EQ(strip->gradientTexture->GetPixel(0, 0), (engine::Color{1, 0, 0, 1}));
        EXPECT_EQ(strip->gradientTexture->GetPixel(63, 0), (engine::Color{0, 0, 1, 1}));
        // "30" sets the target frame rate.
        Gui().PressNext("30");
        engine::Gui::RunPass();
        EXPECT_EQ(w.time().targetFrameRate, 30);
        // The message list shows what was posted and "Clear" empties it.
        EXPECT_NE(Gui().Find("Log:debug overlay on"), nullptr);
        Gui().PressNext("Clear");
        engine::Gui::RunPass();
        EXPECT_TRUE(DebugShow::messages.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, DebugOverlaysHostTest,
                         ::testing::Values(Case{"On", true}, Case{"Off", false}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
