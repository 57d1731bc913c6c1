// The guidance zones on the real runner's contacts: the body leaving a zone's trigger box holds
// the run there, the trigger capsule leaving it does nothing, and a runner carried back to a
// checkpoint (its contacts off) passes a zone without a step.
#include <gtest/gtest.h>

#include "character/CharacterFixture.h"
#include "run/tutorial/Tutorial.h"

namespace runtest {
namespace {

class TutorialContactTest : public CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        engine::Settings::Set("clearTrack", false);
        Tutorial::OnNotice.AddKeyed(this, [this](const TutorialNotice& n) { seen.push_back(n); });
    }
    void TearDown() override {
        Tutorial::OnNotice.RemoveKey(this);
        CharacterTest::TearDown();
    }
    Tutorial* ZoneAhead(float ahead) {
        engine::GameObject* go =
            Box("Zone", "Untagged", 0, true, ahead, 0, engine::Vector3(90, 30, 10));
        auto* z = go->AddComponent<Tutorial>();
        z->needPause = true;
        z->needSwipeDir = SwipeDir::Up;
        return z;
    }
    template <class F>
    bool FramesUntil(int frames, F done) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    std::vector<TutorialNotice> seen;
};

TEST_F(TutorialContactTest, TheBodyLeavingAZoneHoldsTheRunJustPastIt) {
    ASSERT_NO_FATAL_FAILURE(ToRunning());
    const float start = body->transform().position().z;
    ZoneAhead(40);
    ASSERT_TRUE(FramesUntil(180, [] { return Tutorial::WaitingFor() == SwipeDir::Up; }));
    // One step for the body; none for the trigger capsule that left it too.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].kind, TutorialNotice::Kind::Zone);
    EXPECT_EQ(seen[1].kind, TutorialNotice::Kind::Wait);
    const float heldAt = body->transform().position().z;
    EXPECT_GT(heldAt, start + 50);  // past the zone's far end
    EXPECT_LT(heldAt, start + 50 + 10);
    Frames(60);
    EXPECT_FLOAT_EQ(body->transform().position().z, heldAt);
    // The shown swipe, as the controls record it, lets the runner jump and run on.
    Game::tutorialSwipeDir = SwipeDir::Up;
    Frames(3);
    EXPECT_FALSE(Game::InTutorialPause);
    Frames(10);
    EXPECT_GT(body->transform().position().z, heldAt);
    EXPECT_GT(body->transform().position().y, 0.5f);  // in the air
}

TEST_F(TutorialContactTest, ARunnerWithItsContactsOffPassesAZoneWithoutAStep) {
    ASSERT_NO_FATAL_FAILURE(ToRunning());
    ZoneAhead(20);
    Frames(5);  // the body is in contact with nothing yet
    body->stopColliding = true;
    const float zoneEnd = body->transform().position().z + 30;
    ASSERT_TRUE(FramesUntil(180, [&] { return body->transform().position().z > zoneEnd + 10; }));
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(Game::InTutorialPause);
    body->stopColliding = false;
}

}  // namespace
}  // namespace runtest
