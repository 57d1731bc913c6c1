/*
 * Runs tween routines on a component of a test world and checks the values they pass to a
 * callback. StartRoutine hands a tween to the host, Frames moves time on, and the recorded values
 * and the count of finished tweens are then compared. The completion hook is shared by the tweens,
 * so set-up installs it for the test and tear-down clears it.
 */
#include "core/myTween.h"

#include <gtest/gtest.h>

#include <vector>

#include "CoreWorldFixture.h"

namespace {

struct Host : engine::Component {};

class MyTweenTest : public coretest::CoreWorldTest {
protected:
    void SetUp() override {
        CoreWorldTest::SetUp();
        host = world.CreateObject("Tweens")->AddComponent<Host>();
        myTween::complete = [this] { ++completed; };
    }
    void TearDown() override {
        // The hook captures this fixture, so it must not outlive it: a tween finishing later would
        // call into a destroyed object.
        myTween::complete = nullptr;
        CoreWorldTest::TearDown();
    }
    Host* host = nullptr;
    std::vector<float> values;
    int completed = 0;
};

TEST_F(MyTweenTest, ToRisesEveryFrameAndEndsExactlyOnTheEndValue) {
    host->StartRoutine(myTween::To(1, 10, 20, [this](float v) { values.push_back(v); }));
    Frames(15, 0.1);
    ASSERT_GE(values.size(), 10u);
    EXPECT_FLOAT_EQ(values.front(), 10);
    // The comparison is exact: the last step must give the bound itself, not a sum of 0.1 steps
    // that lands near it.
    EXPECT_EQ(values.back(), 20.0f);
    for (size_t i = 1; i < values.size(); ++i) {
        EXPECT_GE(values[i], values[i - 1]);
        EXPECT_LE(values[i], 20.0f);
    }
    EXPECT_EQ(completed, 1);
    size_t count = values.size();
    Frames(3, 0.1);
    EXPECT_EQ(values.size(), count);  // ended
}

TEST_F(MyTweenTest, ToWithoutBoundsRunsFromZeroToOne) {
    host->StartRoutine(myTween::To(0.5f, [this](float v) { values.push_back(v); }));
    Frames(10, 0.1);
    EXPECT_FLOAT_EQ(values.front(), 0);
    EXPECT_EQ(values.back(), 1.0f);
}

TEST_F(MyTweenTest, AZeroDurationGivesTheEndValueAtOnce) {
    host->StartRoutine(myTween::To(0, 3, 7, [this](float v) { values.push_back(v); }));
    // No frame has run yet, so the value must arrive inside StartRoutine.
    EXPECT_EQ(values, std::vector<float>{7});
    EXPECT_EQ(completed, 1);
}

TEST_F(MyTweenTest, GameTimeTweensWaitAtTimeScaleZeroAndRealtimeOnesDoNot) {
    std::vector<float> real;
    world.SetTimeScale(0);
    host->StartRoutine(myTween::To(1, 0, 1, [this](float v) { values.push_back(v); }));
    host->StartRoutine(myTween::RealtimeTo(1, 0, 1, [&real](float v) { real.push_back(v); }));
    Frames(20, 0.1);
    EXPECT_EQ(real.back(), 1.0f);
    EXPECT_FLOAT_EQ(values.back(), 0);
    EXPECT_EQ(completed, 0);  // the real-time tween does not run `complete`
}

TEST_F(MyTweenTest, AnEmptyCallbackStillRunsToTheEnd) {
    host->StartRoutine(myTween::To(0.2f, 0, 1, nullptr));
    Frames(5, 0.1);
    EXPECT_EQ(completed, 1);
}

}  // namespace
