// The UI's tween components (the factor by style, real or game time, the delay, a duration
// changed mid-sweep) and the offsets of a text's shadow or outline.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Tween.h"
#include "support/WorldFixture.h"

namespace {

using engine::TweenStyle;
using engine::Vector2;
using engine::Vector3;

class UiTweenTest : public testsupport::WorldTest {
protected:
    void SetUp() override { engine::RegisterEngineComponents(); }
    // Sweeps the scale from 1 to 3, so the scale at any moment is 1 + 2 * factor. The reset
    // follows the starting frame: time counted in that frame is thrown away and the delay begins
    // anew, so a test's own frames are measured from zero.
    engine::TweenScale* Scale(TweenStyle style, float duration = 1, float delay = 0) {
        auto* t = world.CreateObject("Pulse")->AddComponent<engine::TweenScale>();
        t->from = Vector3{1, 1, 1};
        t->to = Vector3{3, 3, 3};
        t->style = style;
        t->duration = duration;
        t->delay = delay;
        Frames(1, 0.1);  // started
        t->ResetToBeginning();
        return t;
    }
};

struct StyleCase {
    const char* name;
    TweenStyle style;
    int frames;    // of 0.1 s
    float factor;  // the value applied then
};

class TweenStyleTest : public UiTweenTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(TweenStyleTest, TheFactorFollowsTheStyle) {
    const StyleCase& c = GetParam();
    engine::TweenScale* t = Scale(c.style);
    // Each frame is a tenth of the 1 s sweep. After 12 frames a loop stands at 1.2 - 1 = 0.2;
    // after 14 a ping-pong has turned at 1 and is back at 2 - 1.4 = 0.6; a tween played once stays
    // at 1 after 30.
    Frames(c.frames, 0.1);
    EXPECT_NEAR(t->value(), c.factor, 1e-3) << c.name;
    EXPECT_NEAR(t->transform().localScale().x, 1 + 2 * t->value(), 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, TweenStyleTest,
    ::testing::Values(StyleCase{"once halfway", TweenStyle::Once, 5, 0.5f},
                      StyleCase{"once stays at its end", TweenStyle::Once, 30, 1.0f},
                      StyleCase{"loop wraps", TweenStyle::Loop, 12, 0.2f},
                      StyleCase{"pingpong comes back", TweenStyle::PingPong, 14, 0.6f}),
    [](const auto& param) {
        // GoogleTest takes only letters, digits and underscores in these names, so the spaces have
        // to be replaced.
        std::string n = param.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

TEST_F(UiTweenTest, ARealTimeTweenRunsWhileTheGameIsFrozenAndAGameTimeOneWaits) {
    engine::TweenScale* real = Scale(TweenStyle::Once);
    engine::TweenScale* game = Scale(TweenStyle::Once);
    // The other tween is left as created, since running on real time is the default.
    game->ignoreTimeScale = false;
    real->ResetToBeginning();  // the second one's start moved the first
    game->ResetToBeginning();
    engine::Time::SetTimeScale(0);
    Frames(5, 0.1);
    // The time scale is global, so it is set back before the checks and before any other test
    // runs.
    engine::Time::SetTimeScale(1);
    EXPECT_NEAR(real->value(), 0.5f, 1e-3);
    EXPECT_EQ(game->value(), 0.0f);
}

TEST_F(UiTweenTest, TheDelayHoldsTheStartAndAShorterDurationSpeedsTheRestUp) {
    engine::TweenScale* t = Scale(TweenStyle::Loop, 2, 0.3f);
    Frames(3, 0.1);
    EXPECT_NEAR(t->value(), 0.0f, 1e-3);  // still waiting
    Frames(2, 0.1);                       // 0.2 s into a 2 s sweep
    EXPECT_NEAR(t->value(), 0.1f, 1e-3);
    // One frame adds 0.1 / 0.5 = 0.2 to the 0.1 already reached. Working the factor out again from
    // the 0.3 s of sweep time would make it jump to 0.6.
    t->duration = 0.5f;  // the factor keeps its place and now moves four times as fast
    Frames(1, 0.1);
    EXPECT_NEAR(t->value(), 0.3f, 1e-3);
}

TEST_F(UiTweenTest, AnAlphaTweenFadesTheGroupOrElseTheGraphic) {
    auto* withGroup = world.CreateObject("Group", nullptr, false, true);
    auto* group = withGroup->AddComponent<engine::CanvasGroup>();
    auto* image = withGroup->AddComponent<engine::Image>();
    // This object has both a group and a graphic, so the tween has to choose; the second object
    // has only the graphic.
    auto* fadeGroup = withGroup->AddComponent<engine::TweenAlpha>();
    auto* plain = world.CreateObject("Plain", nullptr, false, true);
    auto* text = plain->AddComponent<engine::Text>();
    auto* fadeText = plain->AddComponent<engine::TweenAlpha>();
    for (engine::TweenAlpha* f : {fadeGroup, fadeText}) {
        f->from = 1;
        f->to = 0;
        f->duration = 1;
    }
    // A little more than the 1 s sweep, to leave room for the frame in which the tweens start.
    Frames(12, 0.1);
    EXPECT_NEAR(group->alpha, 0.0f, 1e-4);
    EXPECT_EQ(image->color.a, 1.0f);  // the group fades, not its graphic
    EXPECT_NEAR(text->color.a, 0.0f, 1e-4);
}

TEST_F(UiTweenTest, AFinishedTweenPlaysAgainWhenShownAgain) {
    engine::TweenScale* t = Scale(TweenStyle::Once);
    Frames(12, 0.1);
    ASSERT_EQ(t->value(), 1.0f);
    // Showing the object rewinds the tween at once, before a frame has run, so it does not appear
    // in its end state first.
    t->gameObject().SetActive(false);
    t->gameObject().SetActive(true);
    EXPECT_EQ(t->value(), 0.0f);
    Frames(3, 0.1);
    EXPECT_NEAR(t->value(), 0.3f, 1e-3);
}

struct EffectCase {
    const char* name;
    engine::TextEffect effect;
    Vector2 distance;
    float scale;
    std::vector<Vector2> offsets;
};

// Needs no world, as EffectOffsets works on a Text that belongs to no object.
class TextEffectTest : public ::testing::TestWithParam<EffectCase> {};

TEST_P(TextEffectTest, TheCopiesBehindTheTextGoWhereTheEffectSays) {
    const EffectCase& c = GetParam();
    engine::Text t;
    t.effect = c.effect;
    t.effectDistance = c.distance;
    // The distance is multiplied by the scale: (2, -2) at 1.5 gives (3, -3). A shadow that would
    // shrink to 0.3 is held at one pixel, while an axis of 0 stays 0. An outline takes the mixes
    // of -d, 0 and d on both axes without the centre: eight copies, or two when one axis is 0.
    std::vector<Vector2> got = t.EffectOffsets(c.scale);
    // The order of the copies does not matter, so both lists are sorted by x and then y. A doubled
    // copy still fails, because the lengths then differ.
    auto less = [](Vector2 a, Vector2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; };
    std::vector<Vector2> want = c.offsets;
    std::sort(got.begin(), got.end(), less);
    std::sort(want.begin(), want.end(), less);
    EXPECT_EQ(got, want) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Effects, TextEffectTest,
    ::testing::Values(
        EffectCase{"none", engine::TextEffect::None, {2, -2}, 1, {}},
        EffectCase{"shadow", engine::TextEffect::Shadow, {2, -2}, 1.5f, {{3, -3}}},
        EffectCase{"thin shadow keeps a pixel", engine::TextEffect::Shadow, {1, 0}, 0.3f, {{1, 0}}},
        EffectCase{"shadow of no distance", engine::TextEffect::Shadow, {0, 0}, 1, {}},
        EffectCase{"outline all round",
                   engine::TextEffect::Outline,
                   {2, -2},
                   1,
                   {{-2, -2}, {0, -2}, {2, -2}, {-2, 0}, {2, 0}, {-2, 2}, {0, 2}, {2, 2}}},
        EffectCase{"outline above and below only",
                   engine::TextEffect::Outline,
                   {0, 1},
                   2,
                   {{0, -2}, {0, 2}}}),
    [](const auto& param) {
        std::string n = param.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

}  // namespace
