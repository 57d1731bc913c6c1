// The curved carousel: the offsets its items get, where each item sits and how large, which item
// is the centre after a click or an arrow, how many steps a position lies from the middle, and
// the even item count that is logged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "support/GameWorldFixture.h"
#include "ui/widgets/EnhancelScrollView.h"

namespace {

// Builds carousels with simple straight-line curves, so that every position and scale can be
// worked out by hand. Each item reads the curves at the shared horizontal value plus its own
// offset, and 0.5 is the middle. Init hands out the offsets; a click or an arrow sets a new target
// value, and frames move the shared value towards it. Curves, items and start values must be set
// before Init.
class EnhancelScrollViewTest : public testsupport::GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        // The sink captures this fixture and keeps error lines only. TearDown removes it, since a
        // later log line would otherwise reach a destroyed fixture.
        engine::SetLogSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        engine::SetLogSink({});
        GameWorldTest::TearDown();
    }
    // A carousel of `count` items whose x is (value - 0.5) * 100 and whose scale peaks at the
    // middle: 1 at 0.5 falling to 0.5 at 0 and 1.
    EnhancelScrollView* Make(int count, bool loop = false) {
        auto* root = world.CreateObject("Carousel", nullptr, false, true);
        view = root->AddComponent<EnhancelScrollView>();
        view->positionCurve.AddKey({0, -0.5f, 1, 1});
        view->positionCurve.AddKey({1, 0.5f, 1, 1});
        view->scaleCurve.AddKey({0, 0.5f, 1, 1});
        // The tangents turn from 1 to -1 at the peak, giving two straight slopes with a corner.
        // Value 0.3 therefore gives scale 0.8 exactly, with no rounding at the top.
        view->scaleCurve.AddKey({0.5f, 1, 1, -1});
        view->scaleCurve.AddKey({1, 0.5f, -1, -1});
        view->posCurveFactor = 100;
        view->yPositionValue = 7;
        view->loopCurves = loop;
        // One test calls Make several times, so the list must hold the items of the latest
        // carousel only.
        items.clear();
        for (int i = 0; i < count; ++i) {
            auto* go =
                world.CreateObject("Item" + std::to_string(i), &root->transform(), false, true);
            go->AddComponent<engine::Image>();
            go->AddComponent<engine::Button>();
            auto* item = go->AddComponent<EnhanceItem>();
            items.push_back(item);
            view->scrollViewItems.emplace_back(item);
        }
        return view;
    }
    float X(int i) const { return items[i]->transform().localPosition().x; }
    float Scale(int i) const { return items[i]->transform().localScale().x; }

    EnhancelScrollView* view = nullptr;
    std::vector<EnhanceItem*> items;
    std::vector<std::string> errors;
};

TEST_F(EnhancelScrollViewTest, InitGivesOffsetsThatStepFromTheLeftEndToTheRightEnd) {
    const struct {
        int count;
        bool loop;
        // The offset of item i is 0.2 * (n - i), with n = count / 2 in whole numbers. Five items
        // give n = 2 and run from 0.4 to -0.4; three give n = 1 and run from 0.2 to -0.2. The step
        // stays 0.2 whatever the count.
        std::vector<float> offsets;
        bool logged;
    } cases[] = {
        {5, false, {0.4f, 0.2f, 0, -0.2f, -0.4f}, false},
        {3, false, {0.2f, 0, -0.2f}, false},
        {1, false, {0}, false},
        {4, false, {0.4f, 0.2f, 0, -0.2f}, true},  // n = 2: two items left, one right
        {4, true, {0.4f, 0.2f, 0, -0.2f}, false},  // going round: no ends to balance
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + (c.loop ? " looping" : ""));
        errors.clear();
        Make(c.count, c.loop)->Init();
        ASSERT_EQ(view->dHorizontalValues.size(), c.offsets.size());
        for (size_t i = 0; i < c.offsets.size(); ++i) {
            EXPECT_NEAR(view->dHorizontalValues[i], c.offsets[i], 1e-6) << i;
            // This is the horizontal value that brings item i to the middle, where value plus
            // offset is 0.5. For item 0 of five it is 0.5 - 0.4 = 0.1.
            EXPECT_NEAR(view->moveHorizontalValues[i], 0.5f - c.offsets[i], 1e-6) << i;
            EXPECT_EQ(items[i]->scrollViewItemIndex, static_cast<int>(i));
            EXPECT_EQ(items[i]->image()->color.r, 0.5f) << "greyed";
        }
        EXPECT_EQ(view->imageTargets.size(), c.offsets.size());
        EXPECT_TRUE(view->isInit);
        EXPECT_EQ(errors.size(), c.logged ? 1u : 0u);
        if (c.logged) {
            EXPECT_EQ(errors[0],
                      "item count is invaild,please set odd count! just support odd count.");
        }
    }
}

TEST_F(EnhancelScrollViewTest, ItemsSitOnTheCurvesAtTheHorizontalValue) {
    Make(5);
    // Start and target are equal, so no move runs and the positions can be read after a single
    // frame.
    view->originHorizontalValue = view->horizontalTargetValue = 0.1f;
    view->Init();
    Frames(1, 0.05);
    // h = 0.1 throughout: item i reads value 0.1 + 0.2 * (2 - i).
    const struct {
        int item;
        // Item 1 reads 0.3, so x = (0.3 - 0.5) * 100 = -20 and the scale is 0.5 + 0.3 = 0.8.
        // Values below 0 are held at the first key, which is why items 3 and 4 share one place.
        float x, scale;
    } cases[] = {
        {0, 0, 1},       // value 0.5: the middle
        {1, -20, 0.8f},  // 0.3
        {2, -40, 0.6f},  // 0.1
        {3, -50, 0.5f},  // -0.1: held at the curve's start
        {4, -50, 0.5f},  // -0.3
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_NEAR(X(c.item), c.x, 1e-3);
        EXPECT_NEAR(Scale(c.item), c.scale, 1e-3);
        EXPECT_FLOAT_EQ(items[c.item]->transform().localPosition().y, 7);
        EXPECT_FLOAT_EQ(items[c.item]->transform().localPosition().z, 1);
    }
}

TEST_F(EnhancelScrollViewTest, NothingMovesBeforeInit) {
    Make(3);
    // A position that no curve would give, so any write by the carousel would show.
    items[0]->transform().SetLocalPosition({33, 0, 0});
    Frames(5, 0.1);
    EXPECT_FLOAT_EQ(X(0), 33);
}

TEST_F(EnhancelScrollViewTest, StepCountFindsHowFarAPositionLiesFromTheMiddle) {
    Make(5)->Init();
    const struct {
        // Neighbours lie 0.2 * 100 = 20 apart, and the side does not matter. A position 0.005 off
        // a step still counts as that step, while 0.5 off, or half a step, gives -1.
        float x;
        int steps;
    } cases[] = {{0, 0},  {-20, 1},      {20, 1},      {-40, 2},
                 {40, 2}, {-20.005f, 1}, {-20.5f, -1}, {10, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(view->StepCount(c.x), c.steps) << c.x;
}

TEST_F(EnhancelScrollViewTest, AClickBringsTheItemToTheMiddleOverTheDuration) {
    Make(5);
    view->originHorizontalValue = view->horizontalTargetValue = 0.5f;  // item 2 in the middle
    view->Init();
    Frames(3, 0.1);  // settled: the last child (drawn last: the largest) becomes the centre
    ASSERT_EQ(view->centerItem, items[2]);
    const struct {
        const char* name;
        int click;
        // Each step is worth 0.2. Item 3 is one step left of the middle, so the value goes from
        // 0.5 to 0.7. Item 1 is then two steps right, so it goes from 0.7 to 0.3. The cases build
        // on each other and must keep this order.
        float target;  // horizontal value the move heads for
        int centre;
    } cases[] = {
        {"one to the left of the middle: the values grow", 3, 0.7f, 3},
        {"two to the right of the new middle: they shrink", 1, 0.3f, 1},
        {"the centre again: ignored", 1, 0.3f, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        items[c.click]->GetComponent<engine::Button>()->onClick.Invoke();
        EXPECT_NEAR(view->horizontalTargetValue, c.target, 1e-5);
        // The centre changes at the click itself, before any frame has moved the items.
        EXPECT_EQ(view->centerItem, items[c.centre]);
        Frames(1, 0.1);  // half way
        Frames(2, 0.1);  // there
        EXPECT_NEAR(view->horizontalValue, c.target, 1e-5);
        EXPECT_NEAR(X(c.centre), 0, 1e-3);
        EXPECT_FLOAT_EQ(items[c.centre]->image()->color.r, 1) << "the centre is white";
        // The flag must be back to true here, or the next case's click would be refused.
        EXPECT_TRUE(view->canChangeItem);
    }
    EXPECT_FLOAT_EQ(items[3]->image()->color.r, 0.5f) << "the previous centre is grey again";
}

TEST_F(EnhancelScrollViewTest, HalfWayThroughAMoveTheValueIsHalfWayAndOtherClicksWait) {
    Make(5);
    view->originHorizontalValue = view->horizontalTargetValue = 0.5f;
    view->Init();
    Frames(3, 0.1);
    view->SetHorizontalTargetItemIndex(3);
    Frames(1, 0.1);
    // One frame of 0.1 s covers half of the way from 0.5 to 0.7.
    EXPECT_NEAR(view->horizontalValue, 0.6f, 1e-5);
    view->SetHorizontalTargetItemIndex(0);  // refused: the move runs
    EXPECT_EQ(view->centerItem, items[3]);
    EXPECT_NEAR(view->horizontalTargetValue, 0.7f, 1e-5);
}

TEST_F(EnhancelScrollViewTest, ArrowsStepTheCentreAndWrapAroundWhenTheCurvesLoop) {
    Make(5, true);
    view->Init();
    view->CenterInstantly(2);
    // No frame has run since CenterInstantly, so the call itself must place the items.
    EXPECT_NEAR(X(2), 0, 1e-3);
    EXPECT_EQ(view->centerItem, items[2]);
    const struct {
        bool right;
        // Each entry starts from the centre the previous one left. Right from 4 wraps to 0, and
        // left from 0 wraps to 4, both in the middle of the list and at its end.
        int centre;
    } cases[] = {{true, 3},  {true, 4},  {true, 0},  {false, 4}, {false, 3},
                 {false, 2}, {false, 1}, {false, 0}, {false, 4}};
    for (const auto& c : cases) {
        if (c.right)
            view->OnBtnRightClick();
        else
            view->OnBtnLeftClick();
        // The move has to finish before the next arrow, because a running move refuses a new
        // target.
        Frames(3, 0.1);
        SCOPED_TRACE(c.centre);
        EXPECT_EQ(view->centerItem, items[c.centre]);
        EXPECT_NEAR(X(c.centre), 0, 1e-3);
        EXPECT_NEAR(Scale(c.centre), 1, 1e-3);
        // The centre is drawn last, over the others.
        EXPECT_EQ(items[c.centre]->transform().GetSiblingIndex(), 4u);
    }
}

TEST_F(EnhancelScrollViewTest, ItemCardPicturesCycleThroughSix) {
    Make(1);
    const struct {
        // The picture number is card % 6 + 1: card 13 gives 1 + 1 = 2. The index keeps the card
        // number as given, not the remainder.
        int card;
        const char* sprite;
    } cases[] = {{0, "Texture/card_bg_big_1"},
                 {5, "Texture/card_bg_big_6"},
                 {6, "Texture/card_bg_big_1"},
                 {13, "Texture/card_bg_big_2"}};
    for (const auto& c : cases) {
        items[0]->Init(c.card);
        EXPECT_EQ(items[0]->index, c.card);
        EXPECT_EQ(items[0]->image()->sprite, c.sprite);
    }
}

TEST_F(EnhancelScrollViewTest, TheInstanceIsTheCarouselMadeLast) {
    Make(1);
    EXPECT_EQ(EnhancelScrollView::GetInstance(), view);
}

}  // namespace
