// The framework's sample screen in the assembled game: with the debug overlay on, F5 opens it
// (with the overlay off F5 does nothing), and each toolkit widget it carries does its job: the
// footer marks the tapped tab, the sound switch flips the sound option, the toggle shows its
// check, a pressed state button recolours its label, the shapes draw their own meshes, and the
// inert helpers keep their settings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "BootedGameFixture.h"
#include "core/SceneBehaviours.h"
#include "core/TimedObjects.h"
#include "definitions/XGlobal.h"
#include "engine/Animation.h"
#include "engine/DebugGui.h"
#include "engine/ParticleSystem.h"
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

// The helpers strip: regional pictures show their Chinese picture, the font replacer gives its
// labels the plain font once, the notch labels follow the device type, and the inert records
// keep what the template set.
TEST_F(DemoScreenHostTest, TheHelpersStripShowsRegionalPicturesPlainFontsAndTheNotchRule) {
    ASSERT_TRUE(OpenWithKey(true));
    Frames(2);
    struct Picture {
        const char* path;
        const char* shown;
    };
    for (const Picture& p : {Picture{"Helpers/Raw", "GemIcon"}, Picture{"Helpers/Rawimg", "CoinIcon"}}) {
        SCOPED_TRACE(p.path);
        EXPECT_EQ(At(p.path)->GetComponent<engine::Image>()->sprite, p.shown);
    }
    const auto* fonts = At("Helpers/Fonts")->GetComponent<ChangeFont>();
    ASSERT_NE(fonts, nullptr);
    EXPECT_FALSE(fonts->enabled()) << "the replacement runs once";
    EXPECT_EQ(fonts->cout, 2);
    for (const char* name : {"Helpers/Fonts/Upper", "Helpers/Fonts/Lower"}) {
        SCOPED_TRACE(name);
        const engine::Text* t = At(name)->GetComponent<engine::Text>();
        EXPECT_EQ(t->font, "Plain");
        EXPECT_EQ(t->fontStyle, engine::FontStyle::Normal);
    }
    EXPECT_EQ(At("Helpers/Raw")->GetComponent<UISpriteShadowHelper>()->shadowColor,
              (engine::Color{0, 0, 0, 0.5f}));
    const auto* tier = At("Helpers/Rawimg")->GetComponent<UITierHelper>();
    EXPECT_EQ(tier->_type, PropType::helmet);
    EXPECT_EQ(tier->usedAtlas.Get(), At("Helpers"));
    EXPECT_EQ(At("Helpers")->GetComponent<UIWidgetResizer>()->_anchorBackground.Get(),
              At("Helpers")->GetComponent<engine::Image>());

    // Each label shows exactly on its kind of device, re-checked whenever it is enabled.
    struct Device {
        XGlobal::DeviceType type;
        bool notchShown;
    };
    const XGlobal::DeviceType before = XGlobal::curDeviceType;
    for (const Device& d : {Device{XGlobal::DeviceType::Android, false},
                            Device{XGlobal::DeviceType::iPhoneX, true},
                            Device{XGlobal::DeviceType::Android, false}}) {
        SCOPED_TRACE(static_cast<int>(d.type));
        XGlobal::curDeviceType = d.type;
        for (const char* name : {"Helpers/Notch/NotchOnly", "Helpers/Notch/NoNotch"}) {
            At(name)->SetActive(false);
            At(name)->SetActive(true);
        }
        EXPECT_EQ(At("Helpers/Notch/NotchOnly")->activeSelf(), d.notchShown);
        EXPECT_EQ(At("Helpers/Notch/NoNotch")->activeSelf(), !d.notchShown);
    }
    XGlobal::curDeviceType = before;
}

// The strip scrolls sideways by 0.3 of its range a second and wraps to the start; the pointer
// under it keeps the world x of the strip's mark (its own height kept).
TEST_F(DemoScreenHostTest, TheStripScrollsByItselfAndThePointerFollowsItsMark) {
    ASSERT_TRUE(OpenWithKey(true));
    const auto* scroll = At("Helpers/Scroller")->GetComponent<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    engine::Transform& pointer = At("Helpers/Scroller/Pointer")->transform();
    engine::Transform& mark = At("Helpers/Scroller/Strip/Mark")->transform();
    const float pointerY = pointer.position().y;
    bool wrapped = false;
    float last = scroll->horizontalNormalizedPosition();
    struct Span {
        int frames;
    };
    for (const Span& s : {Span{30}, Span{60}, Span{90}, Span{120}, Span{60}}) {
        Frames(s.frames);
        const float now = scroll->horizontalNormalizedPosition();
        if (now < last) {
            wrapped = true;
        } else {
            EXPECT_NEAR(now - last, 0.3f * static_cast<float>(s.frames) / 60.0f, 0.02f);
        }
        last = now;
        EXPECT_NEAR(pointer.position().x, mark.position().x, 0.01f);
        EXPECT_NEAR(pointer.position().y, pointerY, 0.01f);
        EXPECT_GE(now, 0.0f);
        EXPECT_LE(now, 1.0f);
    }
    EXPECT_TRUE(wrapped) << "past the end the strip starts again";
    EXPECT_FALSE(log.Contains("SyncPositionHelper: Both from and to must be set"));
}

// The first-visit hint stays for its four seconds of game time, then removes itself.
TEST_F(DemoScreenHostTest, TheHintRemovesItselfAfterItsTime) {
    ASSERT_TRUE(OpenWithKey(true));
    struct Moment {
        int frames;
        bool there;
    };
    for (const Moment& m : {Moment{0, true}, Moment{3 * 60, true}, Moment{90, false}}) {
        Frames(m.frames);
        EXPECT_EQ(At("Hint") != nullptr, m.there) << "after " << m.frames << " more frames";
    }
}

// The picture's clip set: a one-shot clip locks out changes for its length, a looping one never
// locks; the enter clip's event plays the picture's sparkles.
TEST_F(DemoScreenHostTest, ThePictureClipSetLocksForOneShotClipsAndItsEventPlaysTheSparkles) {
    ASSERT_TRUE(OpenWithKey(true));
    auto* ctrl = At("Picture")->GetComponent<AnimationCtrl>();
    auto* anim = At("Picture")->GetComponent<engine::Animation>();
    const auto* sparkles = At("Picture/Sparkles")->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(ctrl, nullptr);
    ASSERT_NE(sparkles, nullptr);
    EXPECT_FALSE(sparkles->isPlaying());
    using S = AnimationCtrl::AniState;
    struct Step {
        const char* what;
        void (AnimationCtrl::*call)();
        int framesAfter;
        S state;
        bool locked;
        const char* playing;
    };
    const Step steps[] = {
        {"enter", &AnimationCtrl::PlayEnterAni, 12, S::enter, true, "enter"},
        {"select during enter", &AnimationCtrl::PlaySelectAni, 30, S::enter, false, nullptr},
        {"select after enter", &AnimationCtrl::PlaySelectAni, 1, S::selected, true, "selected"},
        {"idle while selected", &AnimationCtrl::PlayIdleAni, 30, S::selected, false, nullptr},
        {"idle after select", &AnimationCtrl::PlayIdleAni, 120, S::idle, false, "idle"},
        {"quit from idle", &AnimationCtrl::PlayQuitAni, 1, S::quit, true, "quit"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        (ctrl->*s.call)();
        Frames(s.framesAfter);
        EXPECT_EQ(ctrl->state, s.state);
        EXPECT_EQ(ctrl->IsInAnimation(), s.locked);
        if (s.playing != nullptr) {
            EXPECT_TRUE(anim->IsPlaying(s.playing));
        }
        if (std::string(s.what) == "enter") {
            EXPECT_TRUE(sparkles->isPlaying()) << "the clip's event at 0.1 s plays them";
        }
    }
}

// The animation test buttons drive the picture's clips through the debug overlay.
TEST_F(DemoScreenHostTest, TheAnimationTestButtonsDriveThePictureClips) {
    ASSERT_TRUE(OpenWithKey(true));
    engine::Gui::SetEnabled(true);
    engine::RecordingGui& gui = engine::Gui::Recorder();
    engine::Gui::RunPass();
    for (const char* b : {"1", "2", "3", "4", "5"}) EXPECT_NE(gui.Find(b), nullptr) << b;
    auto* anim = At("Picture")->GetComponent<engine::Animation>();
    struct Press {
        const char* button;
        bool enterPlaying;
        bool run2Enabled;
        bool pingPong;
    };
    const Press presses[] = {
        {"1", true, false, false},
        {"2", false, false, false},
        {"3", false, true, false},
        {"2", false, false, false},
        {"5", true, false, true},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.button);
        gui.PressNext(p.button);
        engine::Gui::RunPass();
        Frames(1);
        EXPECT_EQ(anim->IsPlaying("enter"), p.enterPlaying);
        EXPECT_EQ(anim->GetState("run2")->enabled, p.run2Enabled);
        EXPECT_EQ(anim->GetState("enter")->wrapMode == engine::WrapMode::PingPong, p.pingPong);
    }
    log.Clear();
    gui.PressNext("4");
    engine::Gui::RunPass();
    for (const char* line : {"enter enter Blend", "idle idle Blend", "run2 run2 Blend"})
        EXPECT_TRUE(log.Contains(line)) << line;
    engine::Gui::SetEnabled(false);
}

}  // namespace
