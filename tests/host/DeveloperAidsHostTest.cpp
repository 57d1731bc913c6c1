// Developer aids of the assembled game: with the debug overlay on, P during a run writes the
// runner's mesh as OBJ text into the data folder (nothing with the overlay off); the menu audio
// player's debug lines reach the log only with "menuAudioDebug" on; and the overlay's buttons
// stay clear of the sample screen's top bar, footer and first-visit hint on a phone and a
// tablet screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "core/GlobalInit.h"
#include "engine/DebugGui.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/ui/UiSystem.h"
#include "run/Game.h"

namespace {

class DeveloperAidsHostTest : public hosttest::QuietNewPlayerTest,
                              public ::testing::WithParamInterface<bool> {
protected:
    DeveloperAidsHostTest() : QuietNewPlayerTest("developer-aids-") {}
    void Press(engine::KeyCode key) {
        engine::Input::QueueKey(key, true);
        engine::Input::QueueKey(key, false);
        Frames(2);
    }
    std::filesystem::path MeshFile() const { return data / Game::kRunnerMeshFile; }
};

TEST_P(DeveloperAidsHostTest, PInARunExportsTheRunnersMeshOnlyWithTheOverlayOn) {
    const bool overlay = GetParam();
    overrides.push_back("clearTrack=true");
    overrides.push_back(std::string("debugOverlay=") + (overlay ? "true" : "false"));
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    LocalDB::UpdateTutorialStep(30);
    Game::Instance()->StartGame();
    ASSERT_TRUE(FramesUntil(10, [] { return Game::Instance()->IsInRunningMode(); }));
    Press(engine::KeyCode::P);
    ASSERT_EQ(std::filesystem::exists(MeshFile()), overlay);
    if (!overlay) return;
    std::ifstream in(MeshFile());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "mtllib design.mtl");
    EXPECT_EQ(lines[1].rfind("g ", 0), 0u);
    int v = 0, vt = 0, f = 0, usemtl = 0;
    for (const std::string& l : lines) {
        if (l.rfind("v ", 0) == 0) ++v;
        if (l.rfind("vt ", 0) == 0) ++vt;
        if (l.rfind("usemtl ", 0) == 0) ++usemtl;
        if (l.rfind("f ", 0) == 0) {
            ++f;
            // Every face names vertices that are in the file (1-based).
            std::istringstream face(l.substr(2));
            for (std::string corner; face >> corner;) {
                const int index = std::stoi(corner.substr(0, corner.find('/')));
                EXPECT_GE(index, 1);
                EXPECT_LE(index, v);
            }
        }
    }
    EXPECT_GT(v, 0);
    EXPECT_EQ(vt, v);
    EXPECT_GT(f, 0);
    EXPECT_EQ(usemtl, 2);
    // A second press replaces the file whole, leaving no temporary file beside it.
    Press(engine::KeyCode::P);
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(data))
        if (e.path().filename().string().rfind(Game::kRunnerMeshFile, 0) == 0) ++files;
    EXPECT_EQ(files, 1);
}

TEST_P(DeveloperAidsHostTest, TheMenuAudioPlayersLinesShowOnlyWhenAskedFor) {
    const bool asked = GetParam();
    overrides.push_back("debugOverlay=true");
    overrides.push_back(std::string("menuAudioDebug=") + (asked ? "true" : "false"));
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_TRUE(GlobalInit::showDebugUnEditor);
    engine::Input::QueueKey(engine::KeyCode::F5, true);
    engine::Input::QueueKey(engine::KeyCode::F5, false);
    Frames(3);
    ASSERT_EQ(UIScreenController::Instance()->GetTopScreenName(), "DemoScreen");
    engine::LogCapture log;
    // A button's tap plays the click through the menu audio player.
    ASSERT_TRUE(engine::UiDriver::Click("UIRoot/Screens/DemoScreen/Panel/OpenPopup"));
    Frames(2);
    EXPECT_EQ(log.Contains("XAudioPlayer:sfx_ui_button_click"), asked);
    // Other lines are not filtered.
    GlobalInit::Log("SoundManager: still logged");
    EXPECT_TRUE(log.Contains("SoundManager: still logged"));
}

INSTANTIATE_TEST_SUITE_P(Switch, DeveloperAidsHostTest, ::testing::Bool(),
                         [](const auto& p) { return std::string(p.param ? "On" : "Off"); });

// The overlay's buttons in bottom-left screen pixels, as the UI's draw items are given.
struct Box {
    float x0, y0, x1, y1;
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

struct ScreenCase {
    const char* name;
    int width, height;
};

class OverlayPlacementHostTest : public hosttest::QuietNewPlayerTest,
                                 public ::testing::WithParamInterface<ScreenCase> {
protected:
    OverlayPlacementHostTest() : QuietNewPlayerTest("overlay-placement-") {}
    void TearDown() override {
        engine::Gui::SetEnabled(false);
        QuietNewPlayerTest::TearDown();
        engine::Screen::Reset();
    }
};

TEST_P(OverlayPlacementHostTest, TheOverlaysButtonsStayClearOfTheSampleScreensBarsAndHint) {
    const ScreenCase& c = GetParam();
    overrides.push_back("debugOverlay=true");
    engine::Gui::SetEnabled(true);
    engine::Screen::SetSize(c.width, c.height);
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    engine::Input::QueueKey(engine::KeyCode::F5, true);
    engine::Input::QueueKey(engine::KeyCode::F5, false);
    Frames(60);
    ASSERT_EQ(UIScreenController::Instance()->GetTopScreenName(), "DemoScreen");
    ASSERT_EQ(engine::Screen::width(), c.width);
    ASSERT_EQ(engine::Screen::height(), c.height);
    engine::Gui::RunPass();
    const float h = static_cast<float>(engine::Screen::height());
    std::vector<std::pair<std::string, Box>> buttons;
    for (const auto& item : engine::Gui::Recorder().items())
        if (item.button)
            buttons.push_back({item.text, {item.rect.x, h - item.rect.y - item.rect.height,
                                           item.rect.x + item.rect.width, h - item.rect.y}});
    // The screens entry, the frame-rate row ("30", "60" and the rate) and "Clear".
    ASSERT_GE(buttons.size(), 5u);
    engine::GameObject* screen = engine::GameObject::Find("UIRoot/Screens/DemoScreen");
    ASSERT_NE(screen, nullptr);
    auto under = [screen](const engine::Transform* t) {
        std::string path;
        for (; t != nullptr && t != &screen->transform(); t = t->parent())
            path = t->gameObject().name() + (path.empty() ? "" : "/") + path;
        return t != nullptr ? path : std::string();
    };
    int checked = 0, hints = 0;
    for (const engine::UiDrawItem& item : engine::UiSystem::BuildDrawList()) {
        const std::string path = under(&item.graphic->transform());
        const bool hint = path.rfind("Hint", 0) == 0;
        if (path.rfind("TopBar", 0) != 0 && path.rfind("Footer", 0) != 0 && !hint) continue;
        ++checked;
        hints += hint;
        const Box bar{item.rect.x, item.rect.y, item.rect.x + item.rect.width,
                      item.rect.y + item.rect.height};
        for (const auto& [text, b] : buttons)
            EXPECT_FALSE(b.Overlaps(bar)) << "\"" << text << "\" over " << path;
    }
    EXPECT_GT(checked, 0);
    EXPECT_EQ(hints, 1) << "the first-visit hint is gone before its time";
    // And the buttons do not cover each other.
    for (size_t i = 0; i < buttons.size(); ++i)
        for (size_t j = i + 1; j < buttons.size(); ++j)
            EXPECT_FALSE(buttons[i].second.Overlaps(buttons[j].second))
                << buttons[i].first << " / " << buttons[j].first;
}

INSTANTIATE_TEST_SUITE_P(Screens, OverlayPlacementHostTest,
                         ::testing::Values(ScreenCase{"Phone", 720, 1280},
                                           ScreenCase{"TallPhone", 1080, 2340},
                                           ScreenCase{"Tablet", 1536, 2048}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
