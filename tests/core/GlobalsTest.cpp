/*
 * Checks that an animation event is attached to a clip only once for the same component, clip,
 * time and function. The fixture builds two animations that both answer to "Run"; the tests offer
 * them the same or slightly different events and compare the returned flag, the events on the clip
 * and the size of Globals::addedAnimEvents. That registry is static and outlives a test, so it is
 * emptied before and after each one.
 */
#include "core/Globals.h"

#include <gtest/gtest.h>

#include <string>

#include "core/GlobalInit.h"
#include "engine/Animation.h"
#include "engine/Log.h"
#include "support/WorldFixture.h"

namespace {

// Two objects, each with its own animation component holding a clip "Run"; an empty registry.
class GlobalsTest : public testsupport::WorldTest {
protected:
    GlobalsTest() {
        Globals::addedAnimEvents.clear();
        // The last test counts error lines, and GlobalInit's logging prints only while this switch
        // is on.
        GlobalInit::showDebugUnEditor = true;
        first = MakeAnimation("First");
        second = MakeAnimation("Second");
    }
    ~GlobalsTest() override {
        Globals::addedAnimEvents.clear();
        GlobalInit::showDebugUnEditor = false;
    }

    static engine::Animation* MakeAnimation(const char* name) {
        auto* animation = engine::GameObject::Create(name)->AddComponent<engine::Animation>();
        // The clip is called "run" but is added under the name "Run". The tests look it up by the
        // second name, capital included.
        animation->AddClip(engine::AnimationClip("run", 1.5f), "Run");
        return animation;
    }
    static size_t EventCount(engine::Animation* animation) {
        // Expects a component that has the "Run" state: the result of GetState is used without a
        // null check.
        return animation->GetState("Run")->clip().events().size();
    }

    engine::Animation* first = nullptr;
    engine::Animation* second = nullptr;
    const engine::AnimationEvent step{0.25f, "PlayStepSound"};
};

TEST_F(GlobalsTest, SameEventOnSameClipOfSameComponentIsAttachedOnce) {
    EXPECT_TRUE(Globals::TryAddAnimationEvent(first, "Run", step));
    EXPECT_FALSE(Globals::TryAddAnimationEvent(first, "Run", step));
    ASSERT_EQ(EventCount(first), 1u);
    EXPECT_EQ(first->GetState("Run")->clip().events()[0].functionName, "PlayStepSound");
    // An exact comparison works because 0.25 has an exact binary form, and the time is expected
    // back unchanged.
    EXPECT_EQ(first->GetState("Run")->clip().events()[0].time, 0.25f);
    EXPECT_EQ(Globals::addedAnimEvents.size(), 1u);
}

TEST_F(GlobalsTest, SameEventOnAnotherComponentIsAttachedAgain) {
    EXPECT_TRUE(Globals::TryAddAnimationEvent(first, "Run", step));
    EXPECT_TRUE(Globals::TryAddAnimationEvent(second, "Run", step));
    EXPECT_EQ(EventCount(first), 1u);
    EXPECT_EQ(EventCount(second), 1u);
}

TEST_F(GlobalsTest, EventDifferingInTimeOrFunctionIsAttached) {
    ASSERT_TRUE(Globals::TryAddAnimationEvent(first, "Run", step));
    // One event differs from step only in its time, the other only in its function name. Both must
    // count as new, which gives 1 + 2 = 3 events on the clip.
    for (const engine::AnimationEvent& other :
         {engine::AnimationEvent{0.5f, "PlayStepSound"}, engine::AnimationEvent{0.25f, "Jump"}}) {
        SCOPED_TRACE(other.functionName);
        EXPECT_TRUE(Globals::TryAddAnimationEvent(first, "Run", other));
    }
    EXPECT_EQ(EventCount(first), 3u);
}

TEST_F(GlobalsTest, MissingComponentOrUnknownClipIsLoggedAndChangesNothing) {
    engine::LogCapture log;
    EXPECT_FALSE(Globals::TryAddAnimationEvent(nullptr, "Run", step));
    EXPECT_FALSE(Globals::TryAddAnimationEvent(first, "Walk", step));
    // One error for the null component and one for the unknown clip. Neither attempt may leave an
    // entry in the registry, or the valid call at the end would be refused as a duplicate.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(Globals::addedAnimEvents.empty());
    EXPECT_EQ(EventCount(first), 0u);
    // The refused attempt does not block a later valid one.
    EXPECT_TRUE(Globals::TryAddAnimationEvent(first, "Run", step));
}

}  // namespace
