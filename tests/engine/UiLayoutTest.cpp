// The UI canvas: anchors and pivots to screen rectangles, which control a click reaches, and the
// list of shown controls a driver of the UI picks from.
#include <gtest/gtest.h>

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "support/WorldFixture.h"

namespace {

using engine::Rect;
using engine::Vector2;

// UI objects are built in code on a 400 x 800 screen, laid out, and then checked by rectangle, by
// raycast or by simulated click. Rectangles are x, y, width, height with the origin at the lower
// left and y growing upwards. Positions set on a RectTransform reach screenRect through
// UiSystem::UpdateLayout, so layout tests call it before they read. UiHitTest adds a fixed scene
// of overlapping controls on which the raycast and click tests run. Clicks take effect over
// frames, so their counters are read after Frames.
class UiTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        engine::RegisterEngineComponents();
        engine::Screen::SetSize(400, 800);
        engine::EventSystem::Reset();
    }
    // The screen size is static, so without this the 400 x 800 would carry over into other tests.
    void TearDown() override { engine::Screen::Reset(); }
    // A canvas with a higher order lies above one with a lower order when a point is hit.
    engine::GameObject* Canvas(const char* name, int order = 0) {
        auto* go = world.CreateObject(name, nullptr, false, true);
        go->AddComponent<engine::Canvas>()->sortingOrder = order;
        return go;
    }
    engine::GameObject* Ui(const char* name, engine::GameObject* parent) {
        return world.CreateObject(name, &parent->transform(), false, true);
    }
    static engine::RectTransform& RT(engine::GameObject* go) {
        // The cast to a reference throws std::bad_cast on an object with a plain transform, so use
        // RT with objects made by Canvas or Ui.
        return dynamic_cast<engine::RectTransform&>(go->transform());
    }
};

// The size is the span between the anchors plus sizeDelta. The pivot, a fraction of that size,
// lands on the same fraction between the anchors, moved by anchoredPosition. For
// centred_fixed_size, x is 0.5 * 400 - 0.5 * 100 = 150 and y is 0.5 * 800 - 0.5 * 50 = 375.
struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect screen;  // expected, on a 400 x 800 screen
};

class UiLayoutTest : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(UiLayoutTest, AnchorsAndPivotPlaceTheRectangle) {
    const LayoutCase& c = GetParam();
    auto* canvas = Canvas("Canvas");
    auto* panel = Ui("Panel", canvas);
    auto& rt = RT(panel);
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.anchoredPosition;
    rt.sizeDelta = c.sizeDelta;
    // Writing the fields does not itself promise a new rectangle, so the layout pass comes before
    // screenRect is read.
    engine::UiSystem::UpdateLayout();
    Rect r = rt.screenRect();
    EXPECT_FLOAT_EQ(r.x, c.screen.x);
    EXPECT_FLOAT_EQ(r.y, c.screen.y);
    EXPECT_FLOAT_EQ(r.width, c.screen.width);
    EXPECT_FLOAT_EQ(r.height, c.screen.height);
}

// In stretch_with_inset the anchors span the parent, so the size is 400 - 40 by 800 - 20 and the
// centred pivot leaves 20 and 10 at the sides. In top_left_pivot_top_left, y is 800 - 10 - 40 =
// 750, the lower edge and not the upper one. In bottom_right_pivot_bottom_right, x is 400 - 5 - 60
// = 335. The last case differs from centred_fixed_size in its pivot alone, which moves the corner
// from 150, 375 to 200, 400.
INSTANTIATE_TEST_SUITE_P(Cases, UiLayoutTest,
                         ::testing::Values(LayoutCase{"stretch_fills_the_parent",
                                                      {0, 0},
                                                      {1, 1},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {0, 0},
                                                      {0, 0, 400, 800}},
                                           LayoutCase{"stretch_with_inset",
                                                      {0, 0},
                                                      {1, 1},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {-40, -20},
                                                      {20, 10, 360, 780}},
                                           LayoutCase{"centred_fixed_size",
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {100, 50},
                                                      {150, 375, 100, 50}},
                                           LayoutCase{"top_left_pivot_top_left",
                                                      {0, 1},
                                                      {0, 1},
                                                      {0, 1},
                                                      {10, -10},
                                                      {80, 40},
                                                      {10, 750, 80, 40}},
                                           LayoutCase{"bottom_right_pivot_bottom_right",
                                                      {1, 0},
                                                      {1, 0},
                                                      {1, 0},
                                                      {-5, 5},
                                                      {60, 30},
                                                      {335, 5, 60, 30}},
                                           LayoutCase{"top_bar_stretched_across",
                                                      {0, 1},
                                                      {1, 1},
                                                      {0.5f, 1},
                                                      {0, 0},
                                                      {0, 100},
                                                      {0, 700, 400, 100}},
                                           LayoutCase{"pivot_moves_the_rectangle",
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {0, 0},
                                                      {100, 50},
                                                      {200, 400, 100, 50}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(UiTest, TheCanvasScalerSizesCanvasUnitsToTheScreen) {
    auto* canvas = Canvas("Canvas");
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {200, 400};
    // With 0 the width decides: 400 / 200 = 2. The height gives 800 / 400 = 2 as well, so this
    // resolution yields the same factor for either side.
    scaler->matchWidthOrHeight = 0;
    auto* panel = Ui("Panel", canvas);
    auto& rt = RT(panel);
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.pivot = {0, 0};
    rt.sizeDelta = {50, 50};
    rt.anchoredPosition = {10, 10};
    engine::UiSystem::UpdateLayout();
    EXPECT_FLOAT_EQ(canvas->GetComponent<engine::Canvas>()->scaleFactor(), 2);
    // Both the offset and the size are in canvas units and are doubled: 10 becomes 20 and 50
    // becomes 100.
    EXPECT_EQ(rt.screenRect(), (Rect{20, 20, 100, 100}));
}

TEST_F(UiTest, AVerticalGroupStacksItsChildrenFromTheTopWithPaddingAndSpacing) {
    auto* canvas = Canvas("Canvas");
    auto* list = Ui("List", canvas);
    auto* group = list->AddComponent<engine::VerticalLayoutGroup>();
    // The first value is the space at the left and the third the space at the top, as the expected
    // rectangles show.
    group->padding = {10, 10, 20, 0};
    group->spacing = 5;
    std::vector<engine::GameObject*> rows;
    for (const char* n : {"A", "B", "C"}) {
        auto* row = Ui(n, list);
        auto& rt = RT(row);
        // The rows give no position of their own. The group places them, while their 100 x 40 size
        // is kept.
        rt.anchorMin = rt.anchorMax = {0, 1};
        rt.pivot = {0, 1};
        rt.sizeDelta = {100, 40};
        rows.push_back(row);
    }
    engine::UiSystem::UpdateLayout();
    // The first row's lower edge is 800 - 20 - 40 = 740. Each further row goes down by its height
    // and the spacing, 40 + 5, to 695 and then 650.
    EXPECT_EQ(RT(rows[0]).screenRect(), (Rect{10, 740, 100, 40}));
    EXPECT_EQ(RT(rows[1]).screenRect(), (Rect{10, 695, 100, 40}));
    EXPECT_EQ(RT(rows[2]).screenRect(), (Rect{10, 650, 100, 40}));
}

TEST_F(UiTest, AGridFillsRowByRow) {
    auto* canvas = Canvas("Canvas");
    auto* grid = Ui("Grid", canvas);
    auto* g = grid->AddComponent<engine::GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {10, 10};
    g->constraint = engine::GridConstraint::FixedColumnCount;
    // Two columns make the third cell wrap to a second row.
    g->constraintCount = 2;
    std::vector<engine::GameObject*> cells;
    // The cells set no size or anchors: the 100 x 50 they end up with comes from cellSize.
    for (const char* n : {"A", "B", "C"})
        cells.push_back(Ui(n, grid));
    engine::UiSystem::UpdateLayout();
    EXPECT_EQ(RT(cells[0]).screenRect(), (Rect{0, 750, 100, 50}));
    // The second column starts at 100 + 10 = 110. The second row's lower edge is 750 - 10 - 50 =
    // 690.
    EXPECT_EQ(RT(cells[1]).screenRect(), (Rect{110, 750, 100, 50}));
    EXPECT_EQ(RT(cells[2]).screenRect(), (Rect{0, 690, 100, 50}));
}

// Two overlapping buttons in one canvas, a label over them that takes no clicks, and an overlay
// canvas sorted above with a panel in one corner.
class UiHitTest : public UiTest {
protected:
    engine::GameObject *back = nullptr, *front = nullptr, *label = nullptr, *popup = nullptr;
    // The button listeners hold pointers to these counters, so they are members of the fixture and
    // not locals of SetUp.
    int backClicks = 0, frontClicks = 0;
    void SetUp() override {
        // The base sets the screen size and registers the components, so it has to run before any
        // object is made.
        UiTest::SetUp();
        auto* canvas = Canvas("Menu", 0);
        back = Button(canvas, "Back", {0, 0, 200, 200}, &backClicks);
        // Created after Back and so a later sibling, which puts it on top where the two overlap,
        // from 100 to 200 on both axes.
        front = Button(canvas, "Front", {100, 100, 200, 200}, &frontClicks);
        label = Ui("Label", canvas);
        Place(label, {0, 0, 400, 400});
        // The label is the last sibling and covers both buttons. As a raycast target it would take
        // their clicks.
        label->AddComponent<engine::Text>()->raycastTarget = false;
        // Order 5 against the menu's 0 puts this canvas on top.
        auto* overlay = Canvas("Overlay", 5);
        popup = Ui("Popup", overlay);
        Place(popup, {300, 700, 100, 100});
        popup->AddComponent<engine::Image>();
        Frames(1);
    }
    // The Image gives the object a graphic that a raycast can hit, and the Button on the same
    // object hears the click. The pointer in clicks must outlive the button.
    engine::GameObject* Button(engine::GameObject* canvas, const char* name, Rect r, int* clicks) {
        auto* go = Ui(name, canvas);
        Place(go, r);
        go->AddComponent<engine::Image>();
        go->AddComponent<engine::Button>()->onClick.AddListener([clicks] { ++*clicks; });
        return go;
    }
    // With anchors and pivot at the lower left corner, the offset and size are the rectangle
    // itself. That makes r a screen rectangle, as the canvases here have no scaler.
    void Place(engine::GameObject* go, Rect r) {
        auto& rt = RT(go);
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.pivot = {0, 0};
        rt.anchoredPosition = {r.x, r.y};
        rt.sizeDelta = {r.width, r.height};
    }
};

// The point is in screen units, from the lower left corner.
struct HitCase {
    const char* name;
    Vector2 point;
    const char* expected;  // "" for nothing
};

class UiHitTableTest : public UiHitTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(UiHitTableTest, AClickReachesTheTopmostRaycastTarget) {
    const HitCase& c = GetParam();
    engine::UiSystem::UpdateLayout();
    engine::GameObject* hit = engine::UiSystem::Raycast(c.point);
    EXPECT_EQ(hit ? std::string(hit->name()) : std::string(), c.expected);
}

// Back covers 0 to 200 and Front 100 to 300 on both axes, so 150, 150 lies in both and 250, 250 in
// Front alone. The point 350, 50 is under the label but outside both buttons. A rectangle includes
// its low edges and excludes its high ones: 0, 0 hits Back, while 400, 800, the far corner of
// Popup, hits nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiHitTableTest,
    ::testing::Values(HitCase{"only_the_back_button", {50, 50}, "Back"},
                      HitCase{"overlap_goes_to_the_later_sibling", {150, 150}, "Front"},
                      HitCase{"only_the_front_button", {250, 250}, "Front"},
                      HitCase{"the_label_takes_no_clicks", {350, 50}, ""},
                      HitCase{"the_higher_canvas_wins", {350, 750}, "Popup"},
                      HitCase{"outside_everything", {10, 790}, ""},
                      HitCase{"low_edge_is_inside", {0, 0}, "Back"},
                      HitCase{"high_edge_is_outside", {400, 800}, ""}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(UiHitTest, ACanvasGroupThatBlocksNoRaycastsLetsTheClickThrough) {
    // The group sits on Front itself and takes Front's own Image out of the raycast. Front stays
    // visible and active, yet the point in the overlap now falls to Back.
    front->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    engine::UiSystem::UpdateLayout();
    EXPECT_EQ(engine::UiSystem::Raycast({150, 150}), back);
}

TEST_F(UiHitTest, TheDriverClicksByPathAndACoveredOrHiddenControlIsNotClicked) {
    // The path is the canvas name followed by the object name. The result tells whether the click
    // was accepted, and the handlers are checked after some frames have run.
    EXPECT_TRUE(engine::UiDriver::Click("Menu/Front"));
    Frames(3);
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);
    // Back's centre is 100, 100, exactly Front's low corner, which counts as inside. Moving Front
    // one unit right or up would uncover it and change this result.
    EXPECT_FALSE(engine::UiDriver::Click("Menu/Back"));  // its centre lies under Front
    Frames(3);
    EXPECT_EQ(backClicks, 0);
    // With Front gone from the raycast, the same click on Back is now accepted.
    front->SetActive(false);
    EXPECT_TRUE(engine::UiDriver::Click("Menu/Back"));
    Frames(3);
    EXPECT_EQ(backClicks, 1);
    // An inactive control and a path that leads nowhere give the same answer, false.
    EXPECT_FALSE(engine::UiDriver::Click("Menu/Front"));
    EXPECT_FALSE(engine::UiDriver::Click("Menu/Nothing"));
    // Run frames after the refused clicks too, so that a click sent late would still show in the
    // counter.
    Frames(3);
    EXPECT_EQ(frontClicks, 1);
}

// Every click handler of the pressed object hears the click, in component order, even when the
// first one hides the object (a close button with a tap sound beside it).
class ClickCounter : public engine::Component, public engine::IPointerClickHandler {
public:
    // Hears the event through the handler interface and not through a Button's onClick, so it
    // shows whether a second component on the pressed object is reached.
    void OnPointerClick(engine::PointerEventData&) override { ++clicks; }
    int clicks = 0;
};

// The expected number is that of the ClickCounter. The button itself must count one click in every
// case.
struct ClickAllCase {
    const char* name;
    bool hideOnClick;
    bool counterEnabled;
    int expected;
};
class UiClickAllTest : public UiHitTest, public ::testing::WithParamInterface<ClickAllCase> {};

TEST_P(UiClickAllTest, EachEnabledClickHandlerOfThePressedObjectHearsTheClick) {
    const ClickAllCase& c = GetParam();
    // Added after the Button, so in component order the Button hears the click first and may
    // already have hidden the object when the counter's turn comes.
    auto* counter = front->AddComponent<ClickCounter>();
    counter->SetEnabled(c.counterEnabled);
    if (c.hideOnClick)
        front->GetComponent<engine::Button>()->onClick.AddListener(
            [this] { front->SetActive(false); });
    ASSERT_TRUE(engine::UiDriver::Click("Menu/Front"));
    Frames(3);
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(counter->clicks, c.expected);
    EXPECT_EQ(backClicks, 0);
}

// The first two cases differ only in hiding, and both expect 1: an object that goes inactive
// during the click does not cut it short. The third disables the counter beforehand and expects 0,
// so a handler's own enabled state does matter.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiClickAllTest,
    ::testing::Values(ClickAllCase{"both_hear_it", false, true, 1},
                      ClickAllCase{"a_hiding_button_lets_it_through", true, true, 1},
                      ClickAllCase{"a_disabled_handler_does_not", false, false, 0}),
    [](const auto& p) { return std::string(p.param.name); });

// The shown controls are those a walk of every object finds active and enabled, in the walk's
// order, whatever order they were enabled in, through enabling, disabling, deactivating and
// destroying, and never a control of another world.
TEST_F(UiTest, TheShownControlsAreTheActiveEnabledOnesInTheOrderOfAWalkOfTheWorld) {
    // The reference answer, worked out afresh on every call from a search of the whole world
    // filtered by isActiveAndEnabled. It is slow but keeps no state that could go stale.
    auto walk = [this] {
        std::vector<engine::Selectable*> all;
        std::vector<engine::Selectable*> shown;
        world.FindObjectsOfType<engine::Selectable>(all);
        for (engine::Selectable* s : all)
            if (s->isActiveAndEnabled()) shown.push_back(s);
        return shown;
    };
    // The answer under test. Comparing vectors of pointers checks the order as well as the
    // members.
    auto shown = [this] {
        std::vector<engine::Selectable*> out;
        engine::Selectable::ShownControls(world, out);
        return out;
    };
    engine::GameObject* menu = Canvas("Menu");
    engine::GameObject* panel = Ui("Panel", menu);
    panel->SetActive(false);  // its controls wake up after the later ones
    engine::GameObject* first = Ui("First", panel);
    first->AddComponent<engine::Button>();
    // A second control on the same object: Button and Toggle are separate entries, so First
    // accounts for two of the four controls.
    auto* firstToggle = first->AddComponent<engine::Toggle>();
    engine::GameObject* second = Ui("Second", menu);
    auto* secondButton = second->AddComponent<engine::Button>();
    engine::GameObject* third = Ui("Third", menu);
    third->AddComponent<engine::Slider>();
    // Second's button and Third's slider. The two on First are enabled themselves but lie under an
    // inactive panel, so they do not count.
    EXPECT_EQ(shown().size(), 2u);
    EXPECT_EQ(shown(), walk());
    panel->SetActive(true);
    ASSERT_EQ(shown().size(), 4u);
    EXPECT_EQ(shown(), walk());
    // First's controls became active last, yet they come first, since Panel stands before Second
    // and Third in the tree.
    EXPECT_EQ(shown().front()->gameObject().name(), "First");
    secondButton->SetEnabled(false);
    firstToggle->SetEnabled(false);
    EXPECT_EQ(shown(), walk());
    // Switched back on after the slider, which stayed enabled throughout. A list that merely
    // appended would now end with the toggle and the second button, and would differ from the
    // walk.
    firstToggle->SetEnabled(true);
    secondButton->SetEnabled(true);
    EXPECT_EQ(shown(), walk());
    EXPECT_EQ(shown().size(), 4u);
    engine::Destroy(third);  // gone from the lists at once, deleted at the frame's end
    EXPECT_EQ(shown(), walk());
    // The slider is gone before any frame has run, so callers never have to skip a control that is
    // waiting for deletion.
    EXPECT_EQ(shown().size(), 3u);
    // This frame deletes the object, so the pointer in third must not be used from here on. The
    // list must still match once the memory is gone.
    Frames(1);
    EXPECT_EQ(shown(), walk());
    {
        // Lives in a scope of its own, so that it is destroyed while the first world goes on. Its
        // one button must show up in its own list and leave the other list unchanged.
        engine::World other;
        auto* foreign = other.CreateObject("Foreign", nullptr, false, true);
        foreign->AddComponent<engine::Button>();
        std::vector<engine::Selectable*> theirs;
        engine::Selectable::ShownControls(other, theirs);
        EXPECT_EQ(theirs.size(), 1u);
        EXPECT_EQ(shown(), walk());
    }
    // The other world and its button are destroyed by now, and taking them down must not have
    // disturbed this world's three controls.
    EXPECT_EQ(shown(), walk());
    EXPECT_EQ(shown().size(), 3u);
}

}  // namespace
