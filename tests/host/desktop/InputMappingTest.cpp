// The desktop's mouse and keys as the touches, keys and swipes the game reads.
#include "host/desktop/InputMapping.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "support/WorldFixture.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;
using host::DesktopInputEvent;

// Desktop events go into a DesktopInputMapper and come out through the static engine Input, where
// they are read after a frame has begun. So the tests handle events first, step a frame, then
// compare touches, keys or tilt. The table cases do this for a list of frames, each described by
// one of these records; with touches at 0 the other fields are not compared, so {0} describes an
// empty frame. The click test at the end carries the same path on through the event system to a
// button.
struct Expect {
    int touches;  // touchCount of the frame
    TouchPhase phase = TouchPhase::Began;
    int finger = 0;
    Vector2 position{};
};

// All events are handled before the first frame is stepped, so events arriving together must still
// come out one phase per frame: the left drag's down, move and up give Began, Moved and Ended,
// then an empty frame.
struct MappingCase {
    const char* name;
    std::vector<DesktopInputEvent> events;
    std::vector<Expect> frames;  // the picture of each frame after the events
};

// x and y are window pixels with y counted down from the top, while the expected touches count it
// up from the bottom. Button 0 is the left one and the default; the right-button case passes 1.
DesktopInputEvent Mouse(DesktopInputEvent::Kind k, float x, float y, int button = 0) {
    DesktopInputEvent e;
    e.kind = k;
    e.x = x;
    e.y = y;
    e.button = button;
    return e;
}

// repeat marks a further key down sent while the key is still held, which must not start a second
// swipe.
DesktopInputEvent Key(DesktopInputEvent::Kind k, KeyCode key, bool repeat = false) {
    DesktopInputEvent e;
    e.kind = k;
    e.key = key;
    e.repeat = repeat;
    return e;
}

constexpr auto Down = DesktopInputEvent::MouseDown;
constexpr auto Move = DesktopInputEvent::MouseMove;
constexpr auto Up = DesktopInputEvent::MouseUp;
// The swipe cases send no key up, so a press alone has to carry the swipe through to Ended.
constexpr auto KDown = DesktopInputEvent::KeyDown;

// A 300 x 600 screen: the swipe starts at the centre (150, 300) and runs 50 pixels.
const std::vector<MappingCase> kCases = {
    {"left_drag_is_a_finger_with_flipped_y",
     {Mouse(Down, 10, 20), Mouse(Move, 40, 20), Mouse(Up, 40, 20)},
     {{1, TouchPhase::Began, 0, {10, 580}},
      {1, TouchPhase::Moved, 0, {40, 580}},
      {1, TouchPhase::Ended, 0, {40, 580}},
      {0}}},
    {"moving_without_a_button_is_no_touch", {Mouse(Move, 5, 5)}, {{0}, {0}}},
    {"right_button_is_no_touch", {Mouse(Down, 5, 5, 1), Mouse(Up, 5, 5, 1)}, {{0}, {0}}},
    {"left_arrow_swipes_left",
     {Key(KDown, KeyCode::LeftArrow)},
     {{1, TouchPhase::Began, 1, {150, 300}},
      {1, TouchPhase::Moved, 1, {100, 300}},
      {1, TouchPhase::Ended, 1, {100, 300}},
      {0}}},
    {"right_arrow_swipes_right",
     {Key(KDown, KeyCode::RightArrow)},
     {{1, TouchPhase::Began, 1, {150, 300}}, {1, TouchPhase::Moved, 1, {200, 300}}}},
    {"up_arrow_swipes_up",
     {Key(KDown, KeyCode::UpArrow)},
     {{1, TouchPhase::Began, 1, {150, 300}}, {1, TouchPhase::Moved, 1, {150, 350}}}},
    {"down_arrow_swipes_down",
     {Key(KDown, KeyCode::DownArrow)},
     {{1, TouchPhase::Began, 1, {150, 300}}, {1, TouchPhase::Moved, 1, {150, 250}}}},
    {"a_held_arrow_repeating_is_one_swipe",
     {Key(KDown, KeyCode::LeftArrow), Key(KDown, KeyCode::LeftArrow, true)},
     {{1, TouchPhase::Began, 1, {150, 300}},
      {1, TouchPhase::Moved, 1, {100, 300}},
      {1, TouchPhase::Ended, 1, {100, 300}},
      {0}}},
    {"other_keys_make_no_touch", {Key(KDown, KeyCode::Space)}, {{0}, {0}}},
};

class InputMappingTest : public ::testing::TestWithParam<MappingCase> {
protected:
    // Input is static and outlives a test, so a touch or key left by one case would show up in the
    // frames of the next.
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

TEST_P(InputMappingTest, EventsBecomeThisPictureFrameByFrame) {
    const MappingCase& c = GetParam();
    // The positions in the table hold for this size only: height 600 turns window y 20 into 580,
    // and the arrow swipes start at half of each side.
    host::DesktopInputMapper mapper(300, 600);
    for (const auto& e : c.events)
        mapper.Handle(e);
    for (size_t f = 0; f < c.frames.size(); ++f) {
        // A frame must begin before each read, the first included, because the touch phases
        // advance one step per frame.
        Input::BeginFrame(1.0f / 60);
        const Expect& x = c.frames[f];
        // A wrong count ends the case here, since GetTouch(0) below needs a touch to exist.
        ASSERT_EQ(Input::touchCount(), x.touches) << "frame " << f;
        // An empty frame has nothing more to compare, but the frames after it are still checked.
        if (x.touches == 0) continue;
        engine::Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.phase, x.phase) << "frame " << f;
        // The table expects finger 0 for the mouse and finger 1 for an arrow's swipe, which keeps
        // the two apart.
        EXPECT_EQ(t.fingerId, x.finger) << "frame " << f;
        EXPECT_FLOAT_EQ(t.position.x, x.position.x) << "frame " << f;
        EXPECT_FLOAT_EQ(t.position.y, x.position.y) << "frame " << f;
    }
}

// The case name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, InputMappingTest, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(InputMappingKeysTest, EscapeIsTheBackKeyAndTheMouseIsReported) {
    Input::Reset();
    host::DesktopInputMapper mapper(300, 600);
    mapper.Handle(Key(KDown, KeyCode::Escape));
    // Both events are handled before one frame and must both be seen in it.
    mapper.Handle(Mouse(Down, 30, 60));
    Input::BeginFrame(1.0f / 60);
    EXPECT_TRUE(Input::backKeyDown());
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Window y 60 on a screen 600 high is 600 - 60 = 540 from the bottom.
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 540);
    mapper.Handle(Key(DesktopInputEvent::KeyUp, KeyCode::Escape));
    // The release is seen in the frame after it is handled: the key reports up there, and the back
    // key no longer reports down.
    Input::BeginFrame(1.0f / 60);
    EXPECT_FALSE(Input::backKeyDown());
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    Input::Reset();
}

TEST(InputMappingKeysTest, AHeldSideArrowTiltsTheDeviceThatWayUntilItIsLetGo) {
    Input::Reset();
    host::DesktopInputMapper mapper(300, 600);
    struct Step {
        DesktopInputEvent::Kind kind;
        KeyCode key;
        float tilt;
    };
    const float t = host::DesktopInputMapper::kKeyTilt;
    // One mapper takes all the steps, so each builds on the keys still held. Up is pressed and let
    // go while Right is held and the tilt stays at t; it falls to 0 only when Right is released.
    // Down alone gives no tilt.
    for (const Step& s : {Step{KDown, KeyCode::LeftArrow, -t},
                          Step{DesktopInputEvent::KeyUp, KeyCode::LeftArrow, 0},
                          Step{KDown, KeyCode::RightArrow, t}, Step{KDown, KeyCode::UpArrow, t},
                          Step{DesktopInputEvent::KeyUp, KeyCode::UpArrow, t},
                          Step{DesktopInputEvent::KeyUp, KeyCode::RightArrow, 0},
                          Step{KDown, KeyCode::DownArrow, 0}}) {
        mapper.Handle(Key(s.kind, s.key));
        Input::BeginFrame(1.0f / 60);
        EXPECT_FLOAT_EQ(Input::acceleration().x, s.tilt) << engine::EnumName(s.key);
    }
    // If the constant were 0 the steps above would all expect 0 and prove nothing about direction;
    // a positive value makes left negative and right positive.
    EXPECT_GT(t, 0);
    Input::Reset();
    EXPECT_FLOAT_EQ(Input::acceleration().x, 0);
}

struct SdlKeyCase {
    int32_t sdl;
    KeyCode key;
};

TEST(InputMappingKeysTest, SdlKeyCodesBecomeTheGamesKeys) {
    // Two SDL keys, Escape and the AC back key, share the game's Escape. Caps lock and period are
    // expected to give None.
    const SdlKeyCase cases[] = {
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_a, KeyCode::A},
        {SDLK_z, KeyCode::Z},
        {SDLK_0, KeyCode::Alpha0},
        {SDLK_RETURN, KeyCode::Return},
        {SDLK_BACKSPACE, KeyCode::Backspace},
        {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_RIGHT, KeyCode::RightArrow},
        {SDLK_UP, KeyCode::UpArrow},
        {SDLK_DOWN, KeyCode::DownArrow},
        {SDLK_F1, KeyCode::F1},
        {SDLK_F12, KeyCode::F12},
        {SDLK_AC_BACK, KeyCode::Escape},
        {SDLK_CAPSLOCK, KeyCode::None},
        {SDLK_LSHIFT, KeyCode::LeftShift},
        {SDLK_PERIOD, KeyCode::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(host::KeyFromSdl(c.sdl), c.key) << c.sdl;
}

}  // namespace

namespace {

// A mouse click in the window is a tap on the UI: it reaches the button under the pointer.
class MouseClickTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        engine::RegisterEngineComponents();
        // This must match the size given to the mapper in the test, or the click would land at a
        // different place on the canvas.
        engine::Screen::SetSize(300, 600);
        engine::EventSystem::Reset();
        Input::Reset();
        // Processing at each frame start is what takes the touches from Input to the UI; the test
        // itself only steps frames.
        world.onFrameStart.Add([] { engine::EventSystem::Process(); });
    }
    void TearDown() override {
        Input::Reset();
        engine::Screen::Reset();
    }
};

TEST_F(MouseClickTest, AClickOnTheButtonTapsItAndAClickBesideItDoesNot) {
    auto* canvas = world.CreateObject("Canvas", nullptr, false, true);
    canvas->AddComponent<engine::Canvas>();
    auto* go = world.CreateObject("Play", &canvas->transform(), false, true);
    // The cast to a reference throws if the object has a plain transform, so the test fails here
    // rather than on a bad layout.
    auto& rt = dynamic_cast<engine::RectTransform&>(go->transform());
    // With anchors and pivot at the lower left corner, the position is simply the button's own
    // lower left corner, and the rectangle covers x 100..200 and y 100..150.
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.pivot = {0, 0};
    rt.anchoredPosition = {100, 100};  // screen y 100..150 is window y 450..500
    rt.sizeDelta = {100, 50};
    go->AddComponent<engine::Image>();
    int clicks = 0;
    go->AddComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
    Frames(1);

    host::DesktopInputMapper mapper(300, 600);
    // Window y 475 is 600 - 475 = 125 from the bottom, the middle of the button's height, and x
    // 150 is the middle of its width.
    mapper.Handle(Mouse(Down, 150, 475));
    mapper.Handle(Mouse(Up, 150, 475));
    // Down and up were handled together but reach the UI on successive frames, so several must run
    // before the clicks are counted.
    Frames(3);
    EXPECT_EQ(clicks, 1);
    // This is y 500 from the bottom, so the count has to stay at 1 from the first click.
    mapper.Handle(Mouse(Down, 150, 100));  // well above the button
    mapper.Handle(Mouse(Up, 150, 100));
    Frames(3);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
