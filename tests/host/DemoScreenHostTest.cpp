// The framework's sample screen in the assembled game: with the debug overlay on, F5 opens it
// (with the overlay off F5 does nothing), and each toolkit widget it carries does its job: the
// footer marks the tapped tab, the sound switch flips the sound option, the toggle shows its
// check, a pressed state button recolours its label, the shapes draw their own meshes, and the
// inert helpers keep their settings.
#include <gtest/gtest.h>

#include <string>

#include "BootedGameFixture.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/ui/MeshComponents.h"
#include "engine/ui/ToolkitExtensions.h"
#include "engine/ui/UiSystem.h"
#include "profile/Settings.h"
#include "ui/framework/UIButtons.h"
#include "ui/framework/UIHelpers.h"

namespace {

const std::string kScreen = "UIRoot/Screens/DemoScreen";

class DemoScreenHostTest : public hosttest::QuietNewPlayerTest {
protected:
    DemoScreenHostTest() : QuietNewPlayerTest("demo-screen-") {}
    // Boots to the menu and presses F5; whether the sample screen came up.
    bool OpenWithKey(bool overlay) {
        overrides.push_back(std::string("debugOverlay=") + (overlay ? "true" : "false"));
        BootToMenu();
        if (::testing::Test::HasFatalFailure()) return false;
        engine::Input::QueueKey(engine::KeyCode::F5, true);
        engine::Input::QueueKey(engine::KeyCode::F5, false);
        Frames(3);
        return UIScreenController::Instance()->GetTopScreenName() == "DemoScreen";
    }
    // Taps a control of the sample screen; on a miss the reason the driver logged is shown.
    bool Tap(const std::string& path) {
        log.Clear();
        if (engine::UiDriver::Click(kScreen + "/" + path)) return true;
        for (const auto& line : log.lines) ADD_FAILURE() << line.second;
        return false;
    }
    // The object at `path` below the sample screen, also when it is inactive.
    static engine::GameObject* At(const std::string& path) {
        engine::GameObject* screen = engine::GameObject::Find(kScreen);
        engine::Transform* t = screen != nullptr ? screen->transform().Find(path) : nullptr;
        return t != nullptr ? &t->gameObject() : nullptr;
    }
    static const engine::UiDrawItem* ItemOf(const engine::GameObject* go) {
        for (const engine::UiDrawItem& item : engine::UiSystem::BuildDrawList())
            if (&item.graphic->gameObject() == go) return &item;
        return nullptr;
    }
    engine::LogCapture log;
};

TEST_F(DemoScreenHostTest, F5OpensNothingWithTheOverlayOff) {
    EXPECT_FALSE(OpenWithKey(false));
}

TEST_F(DemoScreenHostTest, TheFooterMarksTheTappedTabOnly) {
    ASSERT_TRUE(OpenWithKey(true));
    struct Tab {
        const char* name;
    };
    const Tab tabs[] = {{"Character"}, {"Helm"}, {"Upgrade"}, {"Store"}};
    for (const Tab& tapped : tabs) {
        SCOPED_TRACE(tapped.name);
        ASSERT_TRUE(Tap(std::string("Footer/") + tapped.name));
        Frames(1);
        for (const Tab& t : tabs) {
            const bool on = std::string(t.name) == tapped.name;
            const std::string base = std::string("Footer/") + t.name;
            EXPECT_EQ(At(base + "/Fill")->GetComponent<engine::Image>()->enabled(), on) << t.name;
            EXPECT_EQ(At(base + "/FillIcon")->GetComponent<engine::Image>()->enabled(), on)
                << t.name;
        }
    }
    // The inert footer helpers keep their settings.
    EXPECT_TRUE(At("Footer")->GetComponent<UIPanelStaticDelayer>()->inited);
    EXPECT_EQ(At("Footer/Store")->GetComponent<UIButtonOverlayOff>()->buttonType,
              UIButtonOverlayOff::ButtonType::Footer_shop);
}

TEST_F(DemoScreenHostTest, TheSoundSwitchFlipsTheOptionAndShowsTheOtherHalf) {
    ASSERT_TRUE(OpenWithKey(true));
    Settings::SetOptionSound(true);
    At("Widgets/Sound")->GetComponent<SoundButton>()->Refresh();
    Frames(1);
    struct Step {
        const char* tap;
        bool soundAfter;
    };
    for (const Step& s : {Step{"SoundOn", false}, Step{"SoundOff", true}}) {
        SCOPED_TRACE(s.tap);
        ASSERT_TRUE(Tap(std::string("Widgets/Sound/") + s.tap));
        Frames(1);
        EXPECT_EQ(Settings::optionSound(), s.soundAfter);
        EXPECT_EQ(At("Widgets/Sound/SoundOn")->activeSelf(), s.soundAfter);
        EXPECT_EQ(At("Widgets/Sound/SoundOff")->activeSelf(), !s.soundAfter);
    }
}

TEST_F(DemoScreenHostTest, TheToggleShowsItsCheckAndThePressedButtonRecoloursItsLabel) {
    ASSERT_TRUE(OpenWithKey(true));
    ASSERT_NE(At("Widgets/Toggle/Check"), nullptr);
    EXPECT_FALSE(At("Widgets/Toggle/Check")->activeSelf());
    ASSERT_TRUE(Tap("Widgets/Toggle"));
    Frames(1);
    EXPECT_TRUE(At("Widgets/Toggle/Check")->activeSelf());
    ASSERT_TRUE(Tap("Widgets/Toggle"));
    Frames(1);
    EXPECT_FALSE(At("Widgets/Toggle/Check")->activeSelf());

    engine::Vector2 centre;
    ASSERT_TRUE(engine::UiDriver::CenterOf(kScreen + "/Widgets/Press", centre));
    const engine::Text* label = At("Widgets/Press/Label")->GetComponent<engine::Text>();
    engine::Input::QueueTouch(0, engine::TouchPhase::Began, centre);
    Frames(1);
    EXPECT_EQ(label->color, (engine::Color{0.98f, 0.78f, 0.2f, 1}));
    engine::Input::QueueTouch(0, engine::TouchPhase::Ended, centre);
    Frames(1);
    EXPECT_EQ(label->color, (engine::Color{1, 1, 1, 1}));
}

TEST_F(DemoScreenHostTest, TheShapesDrawTheirOwnMeshesAndTheHelpersHoldTheirSettings) {
    ASSERT_TRUE(OpenWithKey(true));
    struct Shape {
        const char* path;
        int triangles;
    };
    const Shape shapes[] = {
        {"Widgets/Shapes/Rounded", 6 + 4 * 6},  // three bands and four fans of six
        {"Widgets/Shapes/Circle", 2 * 37},      // 36 segments: 37 quads
        {"Widgets/Shapes/Gradient", 2},
        {"Widgets/Shapes/Blend", 2},
        {"Widgets/Catcher", 0},  // catches touches, draws nothing
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.path);
        const engine::UiDrawItem* item = ItemOf(At(s.path));
        ASSERT_NE(item, nullptr);
        ASSERT_NE(item->mesh, nullptr);
        EXPECT_EQ(item->mesh->triangleCount(), s.triangles);
    }
    // The gradient darkens towards the bottom; the blend multiplies white into green.
    const engine::UiDrawItem* blend = ItemOf(At("Widgets/Shapes/Blend"));
    for (const engine::UIVertex& v : blend->mesh->vertices) {
        EXPECT_NEAR(v.color.r, 0.4f, 0.01f);
        EXPECT_NEAR(v.color.g, 0.9f, 0.01f);
    }
    EXPECT_FALSE(At("Widgets/Catcher")->GetComponent<Empty4SaveRaycast>()->enabled());
    // The regional picture shows its Chinese sprite; the title keeps its shadow colours.
    EXPECT_EQ(At("Picture")->GetComponent<engine::Image>()->sprite, "CoinIcon");
    EXPECT_EQ(At("Title")->GetComponent<UITextShadowHelper>()->shadowColor,
              (engine::Color{0, 0, 0, 0.6f}));
    // Every reference of the height resizer is set: it logs none missing; a rearrangement
    // request is logged once.
    EXPECT_FALSE(log.Contains("not set in ScrollViewHeightResizer"));
    auto* resizer = At("Widgets")->GetComponent<engine::ScrollViewHeightResizer>();
    ASSERT_NE(resizer, nullptr);
    resizer->rearrange = true;
    Frames(2);
    int rearranged = 0;
    for (const auto& line : log.lines)
        if (line.second.find("ScrollViewResizer update (rearrange)Widgets") != std::string::npos)
            ++rearranged;
    EXPECT_EQ(rearranged, 1);
    EXPECT_FALSE(resizer->rearrange);
    EXPECT_FALSE(At("Widgets")->GetComponent<engine::CenterOnChild>()->CenterOnClosestChildAtPosition(
        {540, 960}));
}

}  // namespace
