// The first run's guidance and the chasing guard in the assembled game: a new player's run is
// held at the tutorial piece's first zone with its hint on the message line (in the player's
// language) and the swiping hand in front of the camera, while the guard runs behind the runner.
#include <gtest/gtest.h>

#include <string>

#include "BootedGameFixture.h"
#include "character/Runner.h"
#include "character/guard/Boss.h"
#include "engine/Camera.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "engine/ui/Graphic.h"
#include "profile/PlayerInfo.h"
#include "run/Game.h"
#include "run/tutorial/Tutorial.h"
#include "ui/run/UISliderInController.h"

namespace {

class TutorialHostTest : public hosttest::BootedGameTest {
protected:
    TutorialHostTest() : BootedGameTest("tutorial-host-") {}
    void SetUp() override {
        BootedGameTest::SetUp();
        // A new player: nothing of an earlier game in this process (such as a language chosen
        // there) is kept.
        LocalDB::ResetProcessState();
    }
    static std::string MessageText() {
        UISliderInController* c = UISliderInController::Instance();
        UIMessageHelper* m = c != nullptr ? c->messageHelper.Get() : nullptr;
        auto* t = m != nullptr ? m->gameObject().GetComponent<engine::Text>() : nullptr;
        return t != nullptr ? t->text : std::string();
    }
};

TEST_F(TutorialHostTest, ANewPlayersRunIsHeldAtTheFirstZoneWithItsHintItsHandAndTheGuardBehind) {
    // A new player: the profile the game loads from the fresh data folder, not one an earlier
    // game of this process left behind.
    PlayerInfo::ReleaseInstanceForTests();
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_FALSE(PlayerInfo::Instance().tutorialCompleted());
    Game::Instance()->StartGame();
    ASSERT_TRUE(FramesUntil(10, [] { return Tutorial::WaitingFor() == SwipeDir::Up; }));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(Game::Handoutctl);
    // The hint in the player's language (a fresh data folder plays in Simplified Chinese).
    EXPECT_EQ(MessageText(), "向上滑动跳跃！");
    // The hand: the camera's child, shown and sweeping in front of it.
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    engine::Transform* arrow = cam->transform().Find("Arrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->gameObject().activeInHierarchy());
    const engine::Vector3 a0 = arrow->localPosition();
    EXPECT_NEAR(a0.z, 20, 1e-3f);
    Frames(10);
    EXPECT_GT(arrow->localPosition().y, a0.y);  // sweeping up on real frames
    // The guard: shown, behind the runner by its distance.
    Boss* guard = Boss::Instance();
    ASSERT_NE(guard, nullptr);
    EXPECT_TRUE(guard->isShowing);
    const float runnerZ = runner->RunnerTransform().position().z;
    EXPECT_NEAR(guard->transform().position().z, runnerZ - guard->distanceToCharacter, 1e-3f);
    int shown = 0;
    std::vector<engine::MeshRenderer*> parts;
    guard->gameObject().GetComponentsInChildren<engine::MeshRenderer>(parts, false);
    for (engine::MeshRenderer* r : parts)
        shown += r->isActiveAndEnabled();
    EXPECT_GT(shown, 20) << "the guard's figure of parts is shown";
    // A held run stays held: a minute of frames later nothing moved.
    Frames(3600);
    EXPECT_FLOAT_EQ(runner->RunnerTransform().position().z, runnerZ);
    EXPECT_EQ(Tutorial::WaitingFor(), SwipeDir::Up);
}

}  // namespace
