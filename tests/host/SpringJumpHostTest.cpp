// The spring jump in the assembled game: the follow camera keeps the runner in view every frame
// of the climb, the top and the descent; the reward box waits in the air past the landing with
// exactly one of its power-ups on show, the coin rows lie on the arc, and once the runner is well
// past the landing the box goes and its pickups are ready for the next jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "character/Character.h"
#include "engine/Camera.h"
#include "engine/World.h"
#include "powerups/PowerupHooks.h"
#include "powerups/pickups/TrackPickup.h"
#include "powerups/sections/SpringJump.h"
#include "run/CharacterCamera.h"
#include "run/Game.h"
#include "run/objects/Coin.h"

namespace {

class SpringJumpHostTest : public hosttest::BootedGameTest {
protected:
    SpringJumpHostTest() : BootedGameTest("spring-jump-") { overrides = {"clearTrack=true"}; }
    void StartRun() {
        Game::Instance()->StartGame();
        ASSERT_TRUE(FramesUntil(10, [] { return Game::Instance()->IsInRunningMode(); }));
        Frames(30);
    }
    static bool Springing() {
        CharacterState* s = Game::Instance()->CurrentState();
        return s != nullptr && s->StateName() == "SpringJump";
    }
    // Where a world point falls in the main camera's view: x, y in 0..1 inside, z the depth.
    static engine::Vector3 InView(engine::Vector3 p) {
        CharacterCamera* cc = CharacterCamera::Current();
        engine::Camera* cam = cc != nullptr ? cc->Camera() : nullptr;
        return cam != nullptr ? cam->WorldToViewportPoint(p) : engine::Vector3(-1, -1, -1);
    }
};

TEST_F(SpringJumpHostTest, TheCameraKeepsTheRunnerInViewEveryFrameOfTheClimbTopAndDescent) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_NO_FATAL_FAILURE(StartRun());
    ASSERT_NO_FATAL_FAILURE(PlayLines("pickup springJump\n", 1));
    ASSERT_TRUE(Springing());
    SpringJump* spring = SpringJump::Instance();
    ASSERT_NE(spring, nullptr);
    float top = 0;
    int frames = 0, outside = 0;
    // The jump, then two seconds of the fall back to the track and the run after it.
    int after = 0;
    while (frames < 60 * 30 && after < 120) {
        game->Frame();
        ++frames;
        if (!Springing()) ++after;
        const engine::Vector3 feet = runner->RunnerTransform().position();
        top = std::max(top, feet.y);
        // The figure's feet and head (it is about 12 high) both inside the view.
        for (float up : {0.0f, 12.0f}) {
            const engine::Vector3 v = InView(feet + engine::Vector3(0, up, 0));
            const bool inside = v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
            if (!inside && ++outside <= 5)
                ADD_FAILURE() << "frame " << frames << " runner at (" << feet.x << ", " << feet.y
                              << ", " << feet.z << ") +" << up << " shows at (" << v.x << ", "
                              << v.y << ", " << v.z << ")";
        }
    }
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(after, 120) << "the jump did not end";
    // The climb went up to the arc's peak.
    EXPECT_GT(top, spring->jumpHeight * 0.9f);
}

TEST_F(SpringJumpHostTest, TheRewardBoxOffersOnePowerupPastTheLandingAndTheCoinRowsLieOnTheArc) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_NO_FATAL_FAILURE(StartRun());
    SpringJump* spring = SpringJump::Instance();
    ASSERT_NE(spring, nullptr);
    engine::GameObject* box = spring->RewardBox();
    ASSERT_NE(box, nullptr) << "the run scene's spring jump has its box";
    EXPECT_FALSE(box->activeSelf());
    ASSERT_EQ(spring->RewardPickups().size(), 4u);
    // The table holds every box pickup by its kind's spawn weight (none is left out).
    EXPECT_FALSE(spring->RewardTable().empty());
    for (size_t i = 0; i < spring->RewardPickups().size(); ++i)
        EXPECT_NE(std::find(spring->RewardTable().begin(), spring->RewardTable().end(), int(i)),
                  spring->RewardTable().end())
            << i;
    ASSERT_TRUE(PowerupHooks::pickupPogostick);
    PowerupHooks::pickupPogostick(true);
    game->Frame();
    ASSERT_TRUE(Springing());
    const engine::Vector3 start = spring->startPosition;
    // The box in the air, 20 past the landing, in one of the lanes, with one pickup on show.
    ASSERT_TRUE(box->activeInHierarchy());
    const engine::Vector3 at = box->transform().position();
    EXPECT_FLOAT_EQ(at.z, spring->endPosition.z + 20);
    EXPECT_NEAR(at.y, spring->HeightFactor(1) * spring->jumpHeight, 1e-3);
    EXPECT_GT(at.y, 5) << "the box waits in the air";
    EXPECT_TRUE(at.x == -20 || at.x == 0 || at.x == 20) << at.x;
    int shown = 0;
    for (const auto& p : spring->RewardPickups())
        shown += p.Get() != nullptr && p->gameObject().activeInHierarchy() && p->Visible() &&
                 p->canPickup;
    EXPECT_EQ(shown, 1);
    // The coin rows: three coins (one per lane) in each inner row slot, at the arc's height.
    const float spacing = spring->jumpDistance / static_cast<float>(spring->rows);
    int rowsFound = 0;
    for (int i = spring->startRowPosition + 1; i < spring->endRowPosition; ++i) {
        const float z = start.z + static_cast<float>(i) * spacing;
        const float y =
            spring->HeightFactor(static_cast<float>(i) / spring->rows) * spring->jumpHeight;
        int inRow = 0;
        for (Coin* c : engine::FindObjectsOfType<Coin>()) {
            const engine::Vector3 p = c->transform().position();
            inRow += c->gameObject().activeInHierarchy() && std::abs(p.z - z) < 0.5f &&
                     std::abs(p.y - y) < 0.5f;
        }
        EXPECT_EQ(inRow, 3) << "row " << i;
        ++rowsFound;
    }
    EXPECT_EQ(rowsFound, 4);
    // Well past the landing the box goes and every pickup of it shows again for the next jump.
    ASSERT_TRUE(FramesUntil(
        30, [&] { return runner->RunnerTransform().position().z > spring->endPosition.z + 101; }));
    Frames(2);
    EXPECT_FALSE(box->activeSelf());
    for (const auto& p : spring->RewardPickups())
        EXPECT_TRUE(p.Get() != nullptr && p->gameObject().activeSelf());
}

TEST_F(SpringJumpHostTest, AJumpWithoutTheBoxShowsNoPickup) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_NO_FATAL_FAILURE(StartRun());
    SpringJump* spring = SpringJump::Instance();
    ASSERT_NE(spring, nullptr);
    ASSERT_NE(spring->RewardBox(), nullptr);
    PowerupHooks::pickupPogostick(false);
    game->Frame();
    ASSERT_TRUE(Springing());
    EXPECT_FALSE(spring->RewardBox()->activeSelf());
}

TEST_F(SpringJumpHostTest, TheRunnersCollisionsAreOffOnlyWhileASectionCarriesIt) {
    struct Case {
        const char* pickup;
        const char* state;
    };
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_NO_FATAL_FAILURE(StartRun());
    Character* c = Character::Instance();
    ASSERT_NE(c, nullptr);
    for (const Case& k :
         {Case{"springJump", "SpringJump"}, Case{"swing", "Swing"}, Case{"flypack", "Flypack"}}) {
        SCOPED_TRACE(k.pickup);
        EXPECT_TRUE(c->detectCollisions);
        ASSERT_NO_FATAL_FAILURE(PlayLines(std::string("pickup ") + k.pickup + "\n", 1));
        Frames(2);
        CharacterState* s = Game::Instance()->CurrentState();
        ASSERT_TRUE(s != nullptr && s->StateName() == k.state);
        EXPECT_FALSE(c->detectCollisions);
        ASSERT_TRUE(FramesUntil(60, [] { return Game::Instance()->IsInRunningMode(); }));
        EXPECT_TRUE(c->detectCollisions);
        Frames(60);
    }
}

}  // namespace
