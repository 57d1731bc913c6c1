// The guard's catch in the assembled game: a run ended by a second stumble while the guard runs
// close behind ends caught. The guard closes in and grabs; the runner's "caught" clip lies over
// the death clip on its own layer, unweighted for the catch set's delay, then fading in to hold
// its last frame. Other ends of a run catch nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "character/guard/Boss.h"
#include "character/view/CharacterRendering.h"
#include "engine/Animation.h"
#include "run/Game.h"

namespace {

class GuardCatchHostTest : public hosttest::QuietNewPlayerTest {
protected:
    GuardCatchHostTest() : QuietNewPlayerTest("guard-catch-") {}
    void SetUp() override {
        QuietNewPlayerTest::SetUp();
        overrides.push_back("clearTrack=true");
        Boss::OnNotice.AddKeyed(this, [this](const GuardNotice& n) {
            if (n.kind == GuardNotice::Kind::Catch) ++catches;
        });
    }
    void TearDown() override {
        Boss::OnNotice.RemoveKey(this);
        QuietNewPlayerTest::TearDown();
    }
    void StartRun() {
        ASSERT_NO_FATAL_FAILURE(BootToMenu());
        PlayerInfo::Instance().tutorialCompleted(true);
        Game::Instance()->StartGame();
        ASSERT_TRUE(FramesUntil(10, [] { return Game::Instance()->IsInRunningMode(); }));
    }
    static engine::AnimationState* Caught() {
        CharacterRendering* view = CharacterRendering::Instance();
        engine::Animation* a = view != nullptr ? view->animation() : nullptr;
        return a != nullptr ? a->GetState("caught") : nullptr;
    }
    int catches = 0;
};

struct RunEnd {
    const char* name;
    const char* lines;  // what ends the run
    bool caught;
};

TEST_F(GuardCatchHostTest, OnlyASecondStumbleWithTheGuardBehindEndsCaught) {
    const std::vector<RunEnd> cases = {
        {"second stumble", "hit stumble\nafter 0.3 hit stumble\non state Die none\n", true},
        {"train", "hit fatal Train\non state Die none\n", false},
        // The guard is back behind the runner, but the train is what ends the run.
        {"a stumble over, then a train", "hit stumble\nafter 1.5 hit fatal Train\n"
                                         "on state Die none\n", false},
    };
    for (const RunEnd& c : cases) {
        SCOPED_TRACE(c.name);
        catches = 0;
        ASSERT_NO_FATAL_FAILURE(StartRun());
        // A stumble brings the guard back close behind the runner in every case.
        ASSERT_NO_FATAL_FAILURE(PlayLines(c.lines, 10));
        engine::AnimationState* s = Caught();
        ASSERT_NE(s, nullptr) << "every figure carries the caught clip";
        Boss* boss = Boss::Instance();
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(catches, c.caught ? 1 : 0);
        EXPECT_EQ(boss->caught, c.caught);
        EXPECT_EQ(s->enabled, c.caught);
        if (c.caught) {
            const CatchAnimationSet* set = boss->CatchSetFor(0);
            ASSERT_NE(set, nullptr);
            EXPECT_EQ(CharacterRendering::Instance()->caught(), "caught");
            EXPECT_EQ(s->layer, 4) << "the catch lies over the other clips";
            // Unweighted while the delay runs, then fully weighted, held on its last frame.
            EXPECT_LT(s->weight, 0.01f);
            Frames(static_cast<int>((set->catchAvatarAnimationPlayOffset + 0.2f) * 60) + 3);
            s = Caught();
            ASSERT_NE(s, nullptr);
            EXPECT_FLOAT_EQ(s->weight, 1.0f);
            EXPECT_TRUE(s->enabled);
            EXPECT_EQ(s->wrapMode, engine::WrapMode::ClampForever);
            // The guard has closed in: right behind the runner, in reach.
            engine::Animation* guard = boss->guardAnimation();
            ASSERT_NE(guard, nullptr);
            EXPECT_TRUE(guard->IsPlaying(set->guard));
            ASSERT_FALSE(boss->enemies.empty());
            const float gap = runner->RunnerTransform().position().z -
                              boss->enemies.front()->position().z;
            EXPECT_GT(gap, 0.0f);
            EXPECT_LT(gap, boss->distanceToCharacterMin);
        }
        game->Quit();
        game.reset();
        PlayerInfo::ReleaseInstanceForTests();
    }
}

}  // namespace
