// The water rides in the assembled game: the raft keeps water from drowning the runner only
// while it runs, and its ride ends by itself; a shark ride under way is reset by the way back to
// the menu.
#include <gtest/gtest.h>

#include <string>

#include "BootedGameFixture.h"
#include "character/Character.h"
#include "character/view/RunnerAttachments.h"
#include "host/PlayScript.h"
#include "character/view/CharacterRendering.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "powerups/rides/Raft.h"
#include "powerups/rides/RaftRendering.h"
#include "powerups/rides/SharkController.h"
#include "powerups/rides/SharkRun.h"
#include "run/Game.h"

namespace {

class WaterRidesHostTest : public hosttest::BootedGameTest {
protected:
    WaterRidesHostTest() : BootedGameTest("water-rides-") { overrides = {"clearTrack=true"}; }
    void StartRun() {
        Game::Instance()->StartGame();
        ASSERT_TRUE(FramesUntil(10, [] { return Game::Instance()->IsInRunningMode(); }));
        Frames(10);
    }
    static bool InState(std::string_view name) {
        CharacterState* s = Game::Instance()->CurrentState();
        return s != nullptr && s->StateName() == name;
    }
};

TEST_F(WaterRidesHostTest, TheRaftFloatsTheRunnerOverWaterUntilItsRideEndsThenWaterDrowns) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_NO_FATAL_FAILURE(StartRun());
    Raft& raft = Raft::Instance();
    ASSERT_NO_FATAL_FAILURE(PlayLines("pickup raft\n", 1));
    ASSERT_TRUE(FramesUntil(1, [&] { return raft.IsActive; }));
    Character* c = Character::Instance();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->immuneToCriticalHit);
    RunnerAttachments* look = RunnerAttachments::Instance();
    ASSERT_NE(look, nullptr);
    EXPECT_TRUE(look->Shown(RunnerAttachmentKind::Raft));
    // Water met on the raft: the runner floats on.
    ASSERT_NO_FATAL_FAILURE(PlayLines("hit fatal FallIntoWater\n", 1));
    Frames(60);
    EXPECT_TRUE(InState("Running"));
    // The ride ends its ride length on, by itself: the raft goes and so does the protection.
    const float endZ = raft.endZ;
    EXPECT_GT(endZ, c->Z());
    ASSERT_TRUE(FramesUntil(30, [&] { return !raft.IsActive; }));
    EXPECT_GE(c->Z(), endZ);
    EXPECT_FALSE(c->immuneToCriticalHit);
    EXPECT_FALSE(look->Shown(RunnerAttachmentKind::Raft));
    Frames(60);
    ASSERT_NO_FATAL_FAILURE(PlayLines("hit fatal FallIntoWater\n", 1));
    EXPECT_TRUE(FramesUntil(2, [] { return InState("Die"); }));
}

TEST_F(WaterRidesHostTest, TheWayBackToTheMenuResetsASharkRideUnderWay) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_NO_FATAL_FAILURE(StartRun());
    ASSERT_NO_FATAL_FAILURE(PlayLines("pickup shark\n", 1));
    ASSERT_TRUE(FramesUntil(1, [] { return InState("SharkRun"); }));
    SharkRun* s = SharkRun::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isActive);
    EXPECT_FALSE(s->isNewStart);
    Game::Instance()->StageMenuSequence();
    EXPECT_FALSE(s->isActive);
    EXPECT_FALSE(s->exitToCity);
    EXPECT_TRUE(s->isNewStart);
}

TEST_F(WaterRidesHostTest, TheRaftPlaysItsOwnClipPairedWithEachOfTheRunnersClips) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_NO_FATAL_FAILURE(StartRun());
    ASSERT_NO_FATAL_FAILURE(PlayLines("pickup raft\n", 1));
    ASSERT_TRUE(FramesUntil(1, [] { return Raft::Instance().IsActive; }));
    RunnerAttachments* look = RunnerAttachments::Instance();
    ASSERT_NE(look, nullptr);
    ASSERT_FALSE(look->Objects(RunnerAttachmentKind::Raft).empty());
    engine::GameObject* model = look->Objects(RunnerAttachmentKind::Raft).front().Get();
    ASSERT_NE(model, nullptr);
    RaftRendering* rr = model->GetComponent<RaftRendering>();
    engine::Animation* clips = model->GetComponent<engine::Animation>();
    ASSERT_NE(rr, nullptr);
    ASSERT_NE(clips, nullptr);
    // Every pair the content gives names a clip the raft has.
    EXPECT_TRUE(rr->Initialize(CharacterRendering::Instance()->animation(), clips));
    // The runner's moves made directly (a script's swipe takes frames of its own, in which a
    // short clip could pass unseen).
    // A jump whose take-off clip is short (or a figure's own jump pick) may reach the raft's
    // hang-time clip first: either of the jump's pairs counts.
    struct Case {
        const char* move;
        void (*make)(Character&);
        const char* raftClip;
        const char* alsoClip;
    } cases[] = {
        {"jump", [](Character& c) { c.Jump(); }, "raft_jump", "raft_hangtime"},
        {"roll", [](Character& c) { c.Roll(); }, "raft_roll", "raft_roll"},
        {"dodge left", [](Character& c) { c.ChangeTrack(-1, 0.2f); }, "raft_dodgeLeft",
         "raft_dodgeLeft"}};
    Character* figure = Character::Instance();
    for (const Case& c : cases) {
        ASSERT_TRUE(FramesUntil(3, [&] {
            return rr->playing() == "raft_run" && figure->IsGrounded();
        })) << c.move;
        c.make(*figure);
        EXPECT_TRUE(FramesUntil(0.5, [&] {
            return rr->playing() == c.raftClip || rr->playing() == c.alsoClip;
        })) << c.move << ": the raft plays " << rr->playing();
        EXPECT_TRUE(clips->IsPlaying(rr->playing())) << c.move;
    }
}

TEST_F(WaterRidesHostTest, TheSharkRidesExitSlowsItsClipAndItsPacePastTheExitFrame) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_NO_FATAL_FAILURE(StartRun());
    ASSERT_NO_FATAL_FAILURE(PlayLines("pickup shark\n", 1));
    SharkRun* s = SharkRun::Instance();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(FramesUntil(10, [&] { return s->isActive && !s->isInStart; }));
    // The figure's exit clip passes its frame 75 before it ends.
    CharacterRendering* view = CharacterRendering::Instance();
    ASSERT_GT(view->SharkClipLength(true, 0), s->exitFrame / s->leapFrameRate);
    Character* c = Character::Instance();
    s->EndZ = c->Z() + 200;
    s->isInEnd = true;
    ASSERT_TRUE(FramesUntil(1, [&] { return s->exitToCity; }));
    EXPECT_FALSE(s->changeExitAniSpeed);
    ASSERT_TRUE(FramesUntil(3, [&] { return s->changeExitAniSpeed; }));
    const std::string exitClip = view->animations().SHARKEXIT.front();
    engine::AnimationState* st = exitClip.empty() ? nullptr : view->animation()->GetState(exitClip);
    ASSERT_NE(st, nullptr) << exitClip;
    EXPECT_FLOAT_EQ(st->speed, s->exitSpeed);
    ASSERT_TRUE(FramesUntil(10, [] { return InState("Running"); }));
    EXPECT_NEAR(c->Z(), s->EndZ, 5.0f);
    EXPECT_FALSE(s->changeExitAniSpeed);
}

TEST_F(WaterRidesHostTest, TheSharkThrowsItsRopeThenTowsOnARopeDrawnAlongItsCurve) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_NO_FATAL_FAILURE(StartRun());
    ASSERT_NO_FATAL_FAILURE(PlayLines("pickup shark\n", 1));
    SharkRun* s = SharkRun::Instance();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(FramesUntil(1, [&] { return InState("SharkRun") && s->isInStart; }));
    SharkController* sc = s->Controller();
    ASSERT_NE(sc, nullptr);
    ASSERT_NE(sc->ropeAni.Get(), nullptr);
    ASSERT_NE(sc->ropeAni->GetClip(sc->ropeClip), nullptr) << sc->ropeClip;
    // Thrown: the coil shows from its frame on while no tow rope is drawn yet.
    ASSERT_TRUE(FramesUntil(1, [&] { return sc->ThrownRopeShown(); }));
    EXPECT_TRUE(s->ropePoints.empty());
    EXPECT_FALSE(s->canReplaceRope);
    EXPECT_TRUE(sc->ropeAni->IsPlaying(sc->ropeClip));
    // Caught: the coil goes and the tow rope runs from the hands along its curve.
    ASSERT_TRUE(FramesUntil(3, [&] { return s->canReplaceRope; }));
    Frames(2);
    EXPECT_FALSE(sc->ThrownRopeShown());
    ASSERT_EQ(s->ropePoints.size(), static_cast<size_t>(s->lineVertex) + 2);
    engine::Transform* rope = sc->transform().Find("Rope");
    ASSERT_NE(rope, nullptr);
    ASSERT_EQ(rope->childCount(), s->ropePoints.size() - 1);
    for (size_t k = 0; k < rope->childCount(); ++k)
        EXPECT_TRUE(rope->GetChild(k)->gameObject().activeInHierarchy()) << k;
    // Towing, the shark swims out ahead; up the rope climbs evenly along its length to it.
    ASSERT_TRUE(FramesUntil(5, [&] { return !s->isInStart; }));
    Frames(180);
    ASSERT_EQ(s->ropePoints.size(), static_cast<size_t>(s->lineVertex) + 2);
    const engine::Vector3 r = s->ropePoints[1], e = s->ropePoints.back();
    const engine::Vector3 mid = s->ropePoints[s->ropePoints.size() / 2];
    const float share = (mid.z - r.z) / (e.z - r.z);
    EXPECT_GT(e.z, r.z + 50);
    EXPECT_NEAR(mid.y, r.y + (e.y - r.y) * share, 0.5f);
}

}  // namespace
