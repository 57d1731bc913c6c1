// A tutorial popup's tween speed-up: the bar that reports its value sets the duration of every
// tween under the popup, 2 s at an empty bar down to 0.5 s at a full one.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/World.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Tween.h"
#include "support/WorldFixture.h"
#include "ui/tutorial/Tutorial5.h"

namespace {

// Builds a small popup with one tween on its window, another one level deeper and a bar, plus a
// tween outside the popup as a control. Moving the bar makes it report, and the Tutorial5
// component on the popup turns the reported fill into a duration for the tweens below it. The
// remaining tests cover a bar that stays silent, fills out of range and a removed component.
class Tutorial5Test : public testsupport::WorldTest {
protected:
    void SetUp() override {
        engine::RegisterEngineComponents();
        popup = world.CreateObject("Popup", nullptr, false, true);
        auto* window = world.CreateObject("Window", &popup->transform(), false, true);
        near = window->AddComponent<engine::TweenScale>();
        auto* deep = world.CreateObject("Icon", &window->transform(), false, true);
        far = deep->AddComponent<engine::TweenAlpha>();
        bar = world.CreateObject("Bar", &window->transform(), false, true)
                  ->AddComponent<engine::Slider>();
        bar->maxValue = 10;  // the bar's own range: its fill counts
        popup->AddComponent<Tutorial5>();
        outside = world.CreateObject("Elsewhere")->AddComponent<engine::TweenScale>();
    }
    engine::GameObject* popup = nullptr;
    engine::TweenScale* near = nullptr;
    engine::TweenAlpha* far = nullptr;
    engine::Slider* bar = nullptr;
    engine::TweenScale* outside = nullptr;
};

struct ProgressCase {
    float barValue;  // of 10
    float duration;
};

class Tutorial5ProgressTest : public Tutorial5Test,
                              public ::testing::WithParamInterface<ProgressCase> {};

// The duration is 2 - 1.5 * fill, where the fill is value / maxValue: a value of 2 of 10 gives 2 -
// 1.5 * 0.2 = 1.7.
TEST_P(Tutorial5ProgressTest, TheReportingBarSetsEveryTweenUnderThePopup) {
    const ProgressCase& c = GetParam();
    bar->SetValue(c.barValue);
    EXPECT_FLOAT_EQ(near->duration, c.duration);
    EXPECT_FLOAT_EQ(far->duration, c.duration);
    EXPECT_FLOAT_EQ(outside->duration, 1.0f);  // not under the popup
}

INSTANTIATE_TEST_SUITE_P(Values, Tutorial5ProgressTest,
                         ::testing::Values(ProgressCase{0.5f, 1.925f}, ProgressCase{5, 1.25f},
                                           ProgressCase{10, 0.5f}, ProgressCase{2, 1.7f}));

// The bar stands full but has not reported, so the progress is still 0: it comes from the bar's
// event and is not read from the bar.
TEST_F(Tutorial5Test, WithoutAReportingBarTheTweensTakeTheEmptyBarsDuration) {
    bar->SetValueWithoutNotify(10);
    popup->GetComponent<Tutorial5>()->SetDurationToCurrentProgress();
    EXPECT_FLOAT_EQ(near->duration, Tutorial5::kDurationAtEmpty);
}

TEST_F(Tutorial5Test, DurationsAreClampedToTheBarsEnds) {
    EXPECT_FLOAT_EQ(Tutorial5::DurationFor(-1), 2.0f);
    EXPECT_FLOAT_EQ(Tutorial5::DurationFor(2), 0.5f);
}

TEST_F(Tutorial5Test, ARemovedHelperNoLongerListens) {
    engine::Destroy(popup->GetComponent<Tutorial5>());
    // The frame lets the destruction take effect before the bar moves.
    Frames(1);
    bar->SetValue(10);
    // 1 is the tween's own duration, so adding the component did not change it either; only a
    // report or a direct call does.
    EXPECT_FLOAT_EQ(near->duration, 1.0f);
}

}  // namespace
