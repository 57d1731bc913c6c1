// The live-figure bars of the booted game ("debugBars"): with the setting on, each pass of the
// immediate GUI draws the frame's time against the frame rate's budget and the run's speed
// against its top speed, as bars as wide as their share of the screen, clear of the menu's and
// the run's buttons; with it off, no bar.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "engine/DebugGui.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "run/Game.h"

namespace {

struct ScreenCase {
    const char* name;
    int width, height;
};

class LiveBarsHostTest : public hosttest::QuietNewPlayerTest {
protected:
    LiveBarsHostTest() : QuietNewPlayerTest("live-bars-") {}
    void SetUp() override {
        QuietNewPlayerTest::SetUp();
        engine::Gui::SetEnabled(true);
    }
    void TearDown() override {
        engine::Time::SetTargetFrameRate(-1);
        engine::Gui::SetEnabled(false);
        QuietNewPlayerTest::TearDown();
        engine::Screen::Reset();
    }
    // The bars of one pass: the buttons whose text starts with `prefix`.
    static std::vector<engine::RecordingGui::Item> Bars(const std::string& prefix) {
        engine::Gui::RunPass();
        std::vector<engine::RecordingGui::Item> out;
        for (const auto& item : engine::Gui::Recorder().items())
            if (item.button && item.text.rfind(prefix, 0) == 0) out.push_back(item);
        return out;
    }
    // The bars' rows must not cover a button of the screens shown.
    static void ExpectClearOfButtons(const char* where) {
        const float h = static_cast<float>(engine::Screen::height());
        std::vector<engine::RecordingGui::Item> bars = Bars("frame ");
        for (const auto& b : Bars("speed ")) bars.push_back(b);
        ASSERT_EQ(bars.size(), 2u) << where;
        int buttons = 0;
        for (const engine::UiDrawItem& item : engine::UiSystem::BuildDrawList()) {
            if (!item.raycastable || item.image == nullptr) continue;
            const auto* s = item.graphic->gameObject().GetComponent<engine::Selectable>();
            if (s == nullptr || !s->isActiveAndEnabled()) continue;
            ++buttons;
            for (const auto& bar : bars) {
                // The bars are placed from the top, the UI from the bottom.
                const float y0 = h - bar.rect.y - bar.rect.height, y1 = h - bar.rect.y;
                // A bar's row as a whole: the bar grows to the screen's width.
                const bool overlaps = 0 < item.rect.x + item.rect.width &&
                                      item.rect.x < static_cast<float>(engine::Screen::width()) &&
                                      y0 < item.rect.y + item.rect.height && item.rect.y < y1;
                EXPECT_FALSE(overlaps) << where << ": \"" << bar.text << "\" over "
                                       << item.graphic->gameObject().name() << " at y "
                                       << item.rect.y << ".." << item.rect.y + item.rect.height
                                       << " of " << h;
            }
        }
        EXPECT_GT(buttons, 0) << where;
    }
};

TEST_F(LiveBarsHostTest, WithoutTheSettingNoBarIsDrawn) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    Frames(2);
    EXPECT_TRUE(Bars("frame ").empty());
    EXPECT_TRUE(Bars("speed ").empty());
}

TEST_F(LiveBarsHostTest, TheFrameBarMeasuresTheFrameAgainstTheRatesBudget) {
    overrides.push_back("debugBars=true");
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    const float w = static_cast<float>(engine::Screen::width());
    // A headless frame lasts 1/60 s.
    struct Case {
        int rate;
        const char* text;
        float ratio;
        bool over;
    };
    const Case cases[] = {
        {30, "frame 16.7 / 33.3 ms", 0.5f, false},
        {60, "frame 16.7 / 16.7 ms", 1.0f, false},
        {-1, "frame 16.7 / 16.7 ms", 1.0f, false},  // no rate set: 60 a second
        {120, "frame 16.7 / 8.3 ms", 1.0f, true},   // past the budget: full and red
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        engine::Time::SetTargetFrameRate(c.rate);
        Frames(1);
        const auto bars = Bars("frame ");
        ASSERT_EQ(bars.size(), 1u);
        EXPECT_EQ(bars[0].text, c.text);
        EXPECT_NEAR(bars[0].rect.width / w, c.ratio, 1e-3);
        EXPECT_EQ(bars[0].color.r > bars[0].color.g, c.over);
    }
}

class LiveBarsOnScreenHostTest : public LiveBarsHostTest,
                                 public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(LiveBarsOnScreenHostTest, TheSpeedBarFollowsTheRunsSpeedUpToItsTop) {
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    overrides.push_back("debugBars=true");
    overrides.push_back("clearTrack=true");
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_NO_FATAL_FAILURE(ExpectClearOfButtons("menu"));
    const auto idle = Bars("speed ");
    ASSERT_EQ(idle.size(), 1u);
    EXPECT_EQ(idle[0].rect.width, 0) << "the runner stands on the menu";
    LocalDB::UpdateTutorialStep(30);
    Game* g = Game::Instance();
    g->StartGame();
    ASSERT_TRUE(FramesUntil(10, [g] { return g->IsInRunningMode() && g->currentSpeed > 0; }));
    Frames(120);
    ASSERT_NO_FATAL_FAILURE(ExpectClearOfButtons("run"));
    const float w = static_cast<float>(engine::Screen::width());
    const auto bars = Bars("speed ");
    ASSERT_EQ(bars.size(), 1u);
    const float share = g->currentSpeed / g->speed.max;
    ASSERT_GT(share, 0);
    ASSERT_LT(share, 1);
    EXPECT_NEAR(bars[0].rect.width / w, share, 1e-3);
    EXPECT_EQ(bars[0].text, "speed " + std::to_string(std::lround(g->currentSpeed)) + " / " +
                                std::to_string(std::lround(g->speed.max)));
    // The bar sits a row below the frame bar.
    const auto frame = Bars("frame ");
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_NEAR(bars[0].rect.y - frame[0].rect.y, engine::Screen::height() / 20.0f, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Screens, LiveBarsOnScreenHostTest,
                         ::testing::Values(ScreenCase{"Phone", 720, 1280},
                                           ScreenCase{"TallPhone", 1080, 2340},
                                           ScreenCase{"Tablet", 1536, 2048}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
