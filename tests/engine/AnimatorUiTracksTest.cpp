// The state-machine animator moving what its states' tracks name: a panel's rectangle sliding
// in and out, its canvas group fading, a looping pulse of scale, a fade between two states, and
// a figure's states without tracks leaving their objects alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "support/WorldFixture.h"

namespace {

using engine::Vector3;

engine::PartKeyframe UiKey(float time, Vector3 value) {
    engine::PartKeyframe k;
    k.time = time;
    k.value = value;
    return k;
}

// A state of `length` seconds whose track slides "Window" along x from `from` to `to` and fades
// it from `alphaFrom` to `alphaTo`.
engine::AnimatorStateDefinition UiSlide(const char* name, float from, float to, float alphaFrom,
                                      float alphaTo) {
    engine::AnimatorStateDefinition d;
    d.name = name;
    d.length = 0.4f;
    engine::PartTrack t;
    t.path = "Window";
    t.anchoredPosition = {UiKey(0.4f, {to, 50, 0}), UiKey(0, {from, 50, 0})};  // sorted on load
    t.alpha = {UiKey(0, {alphaFrom, 0, 0}), UiKey(0.4f, {alphaTo, 0, 0})};
    d.tracks.push_back(t);
    return d;
}

class AnimatorUiTracksTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        engine::RegisterEngineComponents();
        engine::Time::SetTimeScale(1);
        panel = world.CreateObject("Slidein", nullptr, false, true);
        window = world.CreateObject("Window", &panel->transform(), false, true);
        group = window->AddComponent<engine::CanvasGroup>();
        rect = static_cast<engine::RectTransform*>(&window->transform());
        rect->anchoredPosition = {20, 50};
        animator = panel->AddComponent<engine::Animator>();
        engine::AnimatorController c;
        engine::AnimatorStateDefinition idle;
        idle.name = "Idle";
        idle.loop = true;
        c.states = {idle, UiSlide("Open", -440, 20, 0, 1), UiSlide("Exit", 20, -440, 1, 0)};
        c.defaultState = "Idle";
        animator->SetController(c);
    }
    void TearDown() override { engine::Time::SetTimeScale(1); }
    // Frames of a tenth of a second: key times fall on frames.
    void Tenths(int n) { Frames(n, 0.1); }
    float X() const { return rect->anchoredPosition.x; }

    engine::GameObject* panel = nullptr;
    engine::GameObject* window = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::RectTransform* rect = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(AnimatorUiTracksTest, TheOpenAndExitStatesSlideAndFadeTheRectangleByTheirTime) {
    struct Step {
        const char* state;
        int tenths;  // since the state was played
        float x, alpha;
    };
    const Step steps[] = {
        {"Base Layer.Open", 0, -440, 0},  // the start's pose at once, before any frame
        {"Base Layer.Open", 1, -325, 0.25f},
        {"Base Layer.Open", 2, -210, 0.5f},
        {"Base Layer.Open", 4, 20, 1},
        {"Base Layer.Open", 7, 20, 1},  // held on its last key
        {"Base Layer.Exit", 0, 20, 1},
        {"Base Layer.Exit", 3, -325, 0.25f},
        {"Base Layer.Exit", 9, -440, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.state) + " after " + std::to_string(s.tenths) + " tenths");
        animator->Play(s.state);
        Tenths(s.tenths);
        EXPECT_NEAR(X(), s.x, 1e-3f);
        EXPECT_NEAR(rect->anchoredPosition.y, 50, 1e-4f);
        EXPECT_NEAR(group->alpha, s.alpha, 1e-4f);
    }
}

TEST_F(AnimatorUiTracksTest, AStateWithoutTracksLeavesTheRectangleWhereItIs) {
    Tenths(3);  // the default state, no tracks
    EXPECT_NEAR(X(), 20, 1e-4f);
    EXPECT_NEAR(group->alpha, 1, 1e-4f);
    animator->Play("Open");
    Tenths(2);
    animator->Play("Idle");
    rect->anchoredPosition = {5, 6};  // moved by hand: no state puts it back
    Tenths(3);
    EXPECT_NEAR(X(), 5, 1e-4f);
    EXPECT_NEAR(rect->anchoredPosition.y, 6, 1e-4f);
}

TEST_F(AnimatorUiTracksTest, AFadeMixesTheNextStatesValuesInByItsProgress) {
    animator->Play("Open");
    Tenths(4);  // fully in: 20
    animator->CrossFadeInFixedTime("Exit", 0.2f);
    Tenths(1);
    // Open holds 20; Exit is at 0.1 s: 20 - 115 = -95; half way through the fade.
    EXPECT_NEAR(X(), (20 + -95) / 2.0f, 1e-3f);
    Tenths(2);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_NEAR(X(), -440 + 115, 1e-3f);  // Exit alone, 0.3 s in
}

TEST_F(AnimatorUiTracksTest, ALoopingStateWrapsAndScaleAndGraphicAlphaFollow) {
    engine::GameObject* icon = world.CreateObject("Icon", &window->transform(), false, true);
    auto* image = icon->AddComponent<engine::Image>();
    engine::AnimatorController c;
    engine::AnimatorStateDefinition pulse;
    pulse.name = "Pulse";
    pulse.length = 1;
    pulse.loop = true;
    engine::PartTrack t;
    t.path = "Window/Icon";
    t.scale = {UiKey(0, {1, 1, 1}), UiKey(1, {2, 2, 1})};
    t.alpha = {UiKey(0, {1, 0, 0}), UiKey(1, {0, 0, 0})};
    pulse.tracks.push_back(t);
    c.states = {pulse};
    animator->SetController(c);
    struct Step {
        int tenths;  // total since the start
        float scale;
    };
    int at = 0;
    for (const Step& s : {Step{2, 1.2f}, Step{7, 1.7f}, Step{13, 1.3f}, Step{25, 1.5f}}) {
        SCOPED_TRACE(s.tenths);
        Tenths(s.tenths - at);
        at = s.tenths;
        EXPECT_NEAR(icon->transform().localScale().x, s.scale, 1e-3f);
        EXPECT_NEAR(icon->transform().localScale().z, 1, 1e-4f);
        EXPECT_NEAR(image->color.a, 2 - s.scale, 1e-3f);  // no canvas group: the graphic's
    }
}

TEST_F(AnimatorUiTracksTest, TheUnscaledAnimatorRunsWhileTheGameIsPaused) {
    for (bool unscaled : {false, true}) {
        SCOPED_TRACE(unscaled);
        animator->unscaledTime = unscaled;
        animator->Play("Open");
        engine::Time::SetTimeScale(0);
        Tenths(2);
        EXPECT_NEAR(X(), unscaled ? -210 : -440, 1e-3f);
        engine::Time::SetTimeScale(1);
    }
}

TEST_F(AnimatorUiTracksTest, AMissingPartIsLoggedOnceAndTheOthersStillMove) {
    engine::AnimatorController c;
    engine::AnimatorStateDefinition open = UiSlide("Open", -440, 20, 0, 1);
    engine::PartTrack ghost;
    ghost.path = "Nowhere";
    ghost.scale = {UiKey(0, {2, 2, 2})};
    open.tracks.insert(open.tracks.begin(), ghost);
    c.states = {open};
    engine::LogCapture log;
    animator->SetController(c);
    animator->Play("Open");
    Tenths(4);
    EXPECT_NEAR(X(), 20, 1e-3f);
    size_t lines = 0;
    for (const auto& line : log.lines)
        if (line.second.find("no part 'Nowhere'") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1u);
}

}  // namespace
