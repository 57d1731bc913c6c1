// The menu's side list: its buttons slide into the toggle and shrink away over the slide's
// length, come back out to their places, and a slide tapped again half way turns back from where
// the list stands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "definitions/DefinitionsFixture.h"
#include "engine/ui/Graphic.h"
#include "ui/menu/MenuSideList.h"

namespace {

class MenuSideListTest : public deftest::DefinitionsTest {
protected:
    // Two buttons at (20, 120) and (20, 20), the toggle at (120, 192) with its arrow; the slide
    // lasts 0.3 s (18 frames of 1/60 s).
    MenuSideList* MakeList() {
        engine::GameObject* g = world.CreateObject("GroundL");
        a = world.CreateObject("A");
        b = world.CreateObject("B");
        toggle = world.CreateObject("MainBtn");
        arrow = world.CreateObject("Label");
        for (engine::GameObject* o : {a, b, toggle}) o->transform().SetParent(&g->transform());
        arrow->transform().SetParent(&toggle->transform());
        arrow->AddComponent<engine::Text>();
        a->transform().SetLocalPosition({20, 120, 0});
        b->transform().SetLocalPosition({20, 20, 0});
        toggle->transform().SetLocalPosition({120, 192, 0});
        g->SetActive(false);  // the references are set before the list wakes, as in a template
        auto* l = g->AddComponent<MenuSideList>();
        l->items = {engine::Ref<engine::Transform>(&a->transform()),
                    engine::Ref<engine::Transform>(&b->transform())};
        l->toggle = engine::Ref<engine::Transform>(&toggle->transform());
        l->arrow = engine::Ref<engine::Transform>(&arrow->transform());
        l->duration = 0.3f;
        g->SetActive(true);
        Frames(1);
        token = MenuSideList::OnSlide.Add([this](bool open) { slides.push_back(open); });
        return l;
    }
    void TearDown() override {
        MenuSideList::OnSlide.Remove(token);
        deftest::DefinitionsTest::TearDown();
    }
    std::string Arrow() const { return arrow->GetComponent<engine::Text>()->text; }
    engine::GameObject *a = nullptr, *b = nullptr, *toggle = nullptr, *arrow = nullptr;
    std::vector<bool> slides;
    engine::Event<bool>::Token token{};
};

// Where button A stands and how large it is, frame by frame, as the list closes and opens.
struct FrameCase {
    const char* name;
    bool open;       // the slide's direction (the list starts open)
    int frames;      // frames after the slide began
    float x, y;      // A's local position
    float scale;     // A's scale
    const char* arrow;  // the toggle's arrow
    bool moving;
};
class MenuSideListFrameTest : public MenuSideListTest,
                              public ::testing::WithParamInterface<FrameCase> {};

TEST_P(MenuSideListFrameTest, TheButtonsSlideBetweenTheirPlacesAndTheToggle) {
    const FrameCase& c = GetParam();
    MenuSideList* l = MakeList();
    if (c.open) {
        l->Slide(false);
        Frames(30);
        ASSERT_FALSE(l->Moving());
    }
    l->Slide(c.open);
    Frames(c.frames);
    EXPECT_NEAR(a->transform().localPosition().x, c.x, 0.5f);
    EXPECT_NEAR(a->transform().localPosition().y, c.y, 0.5f);
    EXPECT_NEAR(a->transform().localScale().x, c.scale, 0.01f);
    EXPECT_EQ(Arrow(), c.arrow);
    EXPECT_EQ(l->Moving(), c.moving);
    EXPECT_EQ(l->open(), c.open);
}

// The slide lasts 18 frames and is eased (3t² - 2t³). One frame in (1/18 of the way, eased to
// 0.9911 of the open place) A has barely moved. Ten frames in (5/9 of the way) a closing list
// stands at 0.417 of its open place, an opening one at 0.583: A lies that far from the toggle
// (120, 192) towards (20, 120), at that size, and the arrow has turned with the list's half.
INSTANTIATE_TEST_SUITE_P(
    Frames, MenuSideListFrameTest,
    ::testing::Values(FrameCase{"ClosingStarts", false, 1, 20.9f, 120.6f, 0.99f, "▲", true},
                      FrameCase{"ClosingPastHalfWay", false, 10, 78.3f, 162.0f, 0.42f, "▼", true},
                      FrameCase{"Closed", false, 19, 120, 192, 0, "▼", false},
                      FrameCase{"OpeningPastHalfWay", true, 10, 61.7f, 150.0f, 0.58f, "▲", true},
                      FrameCase{"Open", true, 19, 20, 120, 1, "▲", false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(MenuSideListTest, BothButtonsGatherAtTheToggleAndGoBackToTheirOwnPlaces) {
    MenuSideList* l = MakeList();
    l->Slide(false);
    Frames(20);
    EXPECT_EQ(a->transform().localPosition(), b->transform().localPosition());
    EXPECT_EQ(b->transform().localPosition(), (engine::Vector3{120, 192, 0}));
    EXPECT_EQ(b->transform().localScale().x, 0);
    l->Slide(true);
    Frames(20);
    EXPECT_EQ(a->transform().localPosition(), (engine::Vector3{20, 120, 0}));
    EXPECT_EQ(b->transform().localPosition(), (engine::Vector3{20, 20, 0}));
    EXPECT_EQ(b->transform().localScale().x, 1);
    EXPECT_EQ(slides, (std::vector<bool>{false, true}));
}

TEST_F(MenuSideListTest, ASlideTurnedBackHalfWayReturnsFromWhereTheListStands) {
    MenuSideList* l = MakeList();
    l->Slide(false);
    Frames(9);
    const float half = l->progress();
    EXPECT_NEAR(half, 0.5f, 0.03f);
    l->Slide(true);
    Frames(1);
    // No jump: the list goes on from half way, back towards open.
    EXPECT_GT(l->progress(), half);
    EXPECT_LT(l->progress(), half + 0.1f);
    Frames(10);  // the rest of the way takes half the slide's length
    EXPECT_FALSE(l->Moving());
    EXPECT_EQ(a->transform().localPosition(), (engine::Vector3{20, 120, 0}));
}

TEST_F(MenuSideListTest, ASlideTowardsWhereTheListAlreadyIsPutsItThereAtOnce) {
    MenuSideList* l = MakeList();
    l->Slide(true);  // already open
    EXPECT_FALSE(l->Moving());
    EXPECT_EQ(a->transform().localPosition(), (engine::Vector3{20, 120, 0}));
    l->Place(1, false);
    EXPECT_EQ(a->transform().localPosition(), (engine::Vector3{120, 192, 0}));
    EXPECT_EQ(l->progress(), 0);
}

}  // namespace
