// Curves and bars drawn on the debug overlay, seen through the recording back end.
#include <gtest/gtest.h>

#include "CoreWorldFixture.h"
#include "core/Curve.h"
#include "core/Utils.h"
#include "engine/Camera.h"
#include "engine/DebugGui.h"
#include "engine/Screen.h"

namespace {

// Gives each test a world, a recorder for what is drawn and a fixed screen size, so that expected
// positions can be worked out in pixels.
class DebugDrawingTest : public coretest::CoreWorldTest {
protected:
    void SetUp() override {
        coretest::CoreWorldTest::SetUp();
        engine::Gui::SetBackend(nullptr);
        engine::Screen::SetSize(540, 960);
        gui().BeginPass();
    }
    void TearDown() override {
        // The screen size is global, so it is put back before the next test runs.
        engine::Screen::Reset();
        coretest::CoreWorldTest::TearDown();
    }
    engine::RecordingGui& gui() { return engine::Gui::Recorder(); }
    engine::Camera* AddCamera() {
        engine::GameObject* go = world.CreateObject("Main Camera");
        // Curves are drawn through the main camera, which is found by this tag; a test that adds
        // no camera expects no lines.
        go->SetTag("MainCamera");
        return go->AddComponent<engine::Camera>();
    }
    // Where the overlay shows a world point: screen pixels from the top-left corner.
    static engine::Vector2 Overlay(engine::Camera* cam, engine::Vector3 p) {
        engine::Vector3 s = cam->WorldToScreenPoint(p);
        // The camera measures y from the bottom of the screen and the overlay from the top, so on
        // a 960 pixel screen y = 200 becomes 760.
        return {s.x, static_cast<float>(engine::Screen::height()) - s.y};
    }
    // The keys lie at times 2 and 5, a span of 3. A positive z puts the curve in front of the
    // camera, a negative one behind it.
    Curve TwoKeys(float z = 10) {
        Curve c;
        c.AddKey(2, {0, 0, z});
        c.AddKey(5, {3, 1, z});
        return c;
    }
};

TEST_F(DebugDrawingTest, ACurveIsDrawnAsJoinedSegmentsFromZeroOverItsKeySpan) {
    engine::Camera* cam = AddCamera();
    Curve curve = TwoKeys();
    const engine::Color green{0, 1, 0, 1};
    curve.DrawGizmos(green);
    std::vector<engine::RecordingGui::Item> lines = gui().Lines();
    ASSERT_EQ(lines.size(), 1000u);
    auto start = [](const auto& l) { return engine::Vector2{l.rect.x, l.rect.y}; };
    // A recorded line keeps its start in x and y and its signed extent in width and height, so a
    // line going up has a negative height.
    auto end = [](const auto& l) {
        return engine::Vector2{l.rect.x + l.rect.width, l.rect.y + l.rect.height};
    };
    // Time 0 is before the first key at 2, so Evaluate clamps and the drawing starts at that key's
    // point.
    engine::Vector2 first = Overlay(cam, curve.Evaluate(0));
    EXPECT_NEAR(start(lines.front()).x, first.x, 1e-3f);
    EXPECT_NEAR(start(lines.front()).y, first.y, 1e-3f);
    // The last point is at t = max - min (3 here), not at max.
    engine::Vector2 last = Overlay(cam, curve.Evaluate(3));
    EXPECT_NEAR(end(lines.back()).x, last.x, 1e-3f);
    EXPECT_NEAR(end(lines.back()).y, last.y, 1e-3f);
    // Each segment must begin where the one before it ended, otherwise the curve would show gaps.
    for (size_t i = 1; i < lines.size(); ++i) {
        ASSERT_NEAR(start(lines[i]).x, end(lines[i - 1]).x, 1e-3f) << i;
        ASSERT_NEAR(start(lines[i]).y, end(lines[i - 1]).y, 1e-3f) << i;
    }
    EXPECT_EQ(lines[500].color, green);
    // The curve rises to the right and up: the overlay's y falls.
    EXPECT_GT(end(lines.back()).x, start(lines.front()).x);
    EXPECT_LT(end(lines.back()).y, start(lines.front()).y);
}

TEST_F(DebugDrawingTest, NothingIsDrawnWithoutKeysACameraOrInFrontOfIt) {
    // A curve without keys still has its inverted infinite range, so there is no span to divide
    // into segments.
    Curve empty;
    AddCamera();
    empty.DrawGizmos({1, 1, 1, 1});
    EXPECT_TRUE(gui().Lines().empty());
    TwoKeys(-10).DrawGizmos({1, 1, 1, 1});  // behind the camera
    EXPECT_TRUE(gui().Lines().empty());
}

TEST_F(DebugDrawingTest, ACurveWithoutAMainCameraDrawsNothing) {
    TwoKeys().DrawGizmos({1, 1, 1, 1});
    EXPECT_TRUE(gui().Lines().empty());
}

// One bar: ratio is the share of the screen width, offset the number of rows down from the top.
struct BarCase {
    const char* name;
    float ratio;
    float offset;
    engine::Rect expected;  // on a 540 x 960 screen: rows of 48 pixels
};

class BarTest : public DebugDrawingTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(BarTest, IsAColouredButtonAcrossItsShareOfTheScreen) {
    const engine::Color red{1, 0, 0, 1};
    Utils::Bar("health", GetParam().ratio, GetParam().offset, red);
    const auto* bar = gui().Find("health");
    // Stops here when no bar was recorded, since the lines below read through the pointer.
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->button);
    EXPECT_EQ(bar->rect, GetParam().expected);
    EXPECT_EQ(bar->color, red);
}

// Half is 0.5 * 540 = 270 wide and starts at 2 * 48 = 96. The ratios 1.7 and -0.3 are held to 1
// and 0, giving widths 540 and 0, while the offset may be a fraction: 0.5 * 48 = 24.
INSTANTIATE_TEST_SUITE_P(Ratios, BarTest,
                         ::testing::Values(BarCase{"Half", 0.5f, 2, {0, 96, 270, 48}},
                                           BarCase{"Full", 1, 0, {0, 0, 540, 48}},
                                           BarCase{"OverFull", 1.7f, 1, {0, 48, 540, 48}},
                                           BarCase{"Negative", -0.3f, 0.5f, {0, 24, 0, 48}}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
