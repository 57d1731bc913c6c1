// The character-state pattern from the states' side: which state hears Begin, swipes, double
// taps and fatal hits across switches, and that a state's routine runs only through the run
// controller's late step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/RunFixture.h"

namespace runtest {
namespace {

// "A" + ".step": built by appending (GCC 12 warns falsely on chained string sums at -O3).
std::string Say(std::string_view tag, std::string_view what, std::string_view more = {}) {
    std::string s;
    s.reserve(64);
    s.append(tag).append(what).append(more);
    return s;
}

// Writes every call it gets into a shared log, prefixed with its name.
class LoggingState : public CharacterState {
public:
    engine::Routine Begin() override {
        calls->push_back(Say(tag, ".Begin"));
        return Body();
    }
    engine::Routine Body() {
        for (;;) {
            calls->push_back(Say(tag, ".step"));
            co_await engine::NextFrame();
        }
    }
    void HandleSwipe(SwipeDir d, bool withoutCtl) override {
        calls->push_back(
            Say(Say(tag, ".HandleSwipe(", engine::EnumName(d)), withoutCtl ? ",true)" : ",false)"));
    }
    void HandleCriticalHit(bool isShake) override {
        calls->push_back(Say(tag, ".HandleCriticalHit(", isShake ? "true)" : "false)"));
    }
    void HandleDoubleTap() override { calls->push_back(Say(tag, ".HandleDoubleTap")); }
    std::string_view tag;
    std::vector<std::string>* calls = nullptr;
};

class StatePatternTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        a = world.CreateObject("A")->AddComponent<LoggingState>();
        b = world.CreateObject("B")->AddComponent<LoggingState>();
        a->tag = "A";
        b->tag = "B";
        a->calls = b->calls = &calls;
        ToMenu();
        game->IsInGame.SetValue(true);
    }
    LoggingState* a = nullptr;
    LoggingState* b = nullptr;
    std::vector<std::string> calls;
};

TEST_F(StatePatternTest, CallsFollowTheCurrentStateAcrossSwitches) {
    game->ChangeState(a);
    Frames(1);
    runner->RaiseCriticalHit(CriticalHitType::Train);
    game->ChangeState(b);  // A gets no exit call; its routine is dropped
    runner->RaiseCriticalHit(CriticalHitType::FallIntoWater);
    Frames(2);
    game->ChangeState(a);  // back to A: a new routine from Begin
    Frames(1);
    game->ChangeState(nullptr);
    runner->RaiseCriticalHit(CriticalHitType::Train);  // no state: ignored
    Frames(2);
    const std::vector<std::string> expected = {"A.Begin",
                                               "A.step",
                                               "A.HandleCriticalHit(true)",
                                               "B.Begin",
                                               "B.HandleCriticalHit(false)",
                                               "B.step",
                                               "B.step",
                                               "A.Begin",
                                               "A.step"};
    EXPECT_EQ(calls, expected);
}

TEST_F(StatePatternTest, SwipesAndDoubleTapsReachOnlyTheCurrentState) {
    game->ChangeState(a);
    Frames(1);
    a->HandleSwipe(SwipeDir::Up, false);  // direct, to show the log's form
    calls.clear();
    game->ChangeState(b);
    const engine::Vector2 c(270, 480);
    engine::Input::QueueTouch(0, engine::TouchPhase::Began, c);
    Frames(1);
    game->HandleControls();
    engine::Input::QueueTouch(0, engine::TouchPhase::Moved, c + engine::Vector2(0, -200));
    Frames(1);
    game->HandleControls();
    engine::Input::QueueTouch(0, engine::TouchPhase::Ended, c + engine::Vector2(0, -200));
    Frames(1);
    game->HandleControls();
    for (int i = 0; i < 2; ++i) {
        engine::Input::QueueTouch(0, engine::TouchPhase::Began, c);
        Frames(1);
        game->HandleControls();
        engine::Input::QueueTouch(0, engine::TouchPhase::Ended, c);
        Frames(1);
        game->HandleControls();
    }
    std::vector<std::string> heard;
    for (const std::string& s : calls)
        if (s.find(".step") == std::string::npos) heard.push_back(s);
    EXPECT_EQ(heard, (std::vector<std::string>{"B.Begin", "B.HandleSwipe(Down,false)",
                                               "B.HandleDoubleTap"}));
}

TEST_F(StatePatternTest, AStateComponentIsSwitchedOffByItsFirstFrameCallback) {
    EXPECT_FALSE(a->enabled());  // its per-frame callback ran once
    game->ChangeState(a);
    Frames(3);
    int steps = 0;
    for (const std::string& s : calls)
        steps += s == "A.step";
    EXPECT_EQ(steps, 3);  // still stepped by the run controller
}

}  // namespace
}  // namespace runtest
