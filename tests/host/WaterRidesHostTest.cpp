// The water rides in the assembled game: the raft keeps water from drowning the runner only
// while it runs, and its ride ends by itself; a shark ride under way is reset by the way back to
// the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "BootedGameFixture.h"
#include "character/Character.h"
#include "character/model/ChangeCharModel.h"
#include "character/model/CharacterModel.h"
#include "character/view/RunnerAttachments.h"
#include "character/view/RunnerFigure.h"
#include "host/PlayScript.h"
#include "character/view/CharacterRendering.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "powerups/rides/PufferFishHit.h"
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
    // Boots to the menu, starts a run and takes a shark: `s` is the ride, in its start leap.
    void IntoSharkRide(SharkRun*& s) {
        ASSERT_NO_FATAL_FAILURE(BootToMenu());
        ASSERT_NO_FATAL_FAILURE(StartRun());
        ASSERT_NO_FATAL_FAILURE(PlayLines("pickup shark\n", 1));
        s = SharkRun::Instance();
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(FramesUntil(1, [&] { return InState("SharkRun") && s->isInStart; }));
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
    SharkRun* s = nullptr;
    ASSERT_NO_FATAL_FAILURE(IntoSharkRide(s));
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

TEST_F(WaterRidesHostTest, TheTowRopeHangsFromThePawsAndTheSharkRisesToTowInTheMiddleLane) {
    SharkRun* s = nullptr;
    ASSERT_NO_FATAL_FAILURE(IntoSharkRide(s));
    Character* c = Character::Instance();
    // Through the start leap the camera looks up from the runner towards its head.
    const engine::Vector3 head = SharkRun::HeadPoint(c->transform().position());
    EXPECT_GT(head.y, c->transform().position().y + 1) << "the head point is over the runner";
    float highest = -1e9f;
    ASSERT_TRUE(FramesUntil(5, [&] {
        highest = std::max(highest, s->cameraTarget.y - c->transform().position().y);
        return !s->isInStart;
    }));
    EXPECT_GT(highest, 1.0f);
    ASSERT_TRUE(s->canReplaceRope);
    RunnerAttachments* look = RunnerAttachments::Instance();
    ASSERT_NE(look, nullptr);
    CharacterModel* model = look->model();
    ASSERT_NE(model, nullptr);
    ASSERT_NE(model->sharkLine_L.Get(), nullptr);
    ASSERT_NE(model->sharkLine_R.Get(), nullptr);
    engine::Transform* body = s->Controller()->transform().Find("Body");
    engine::Transform* anchor = s->Controller()->transform().Find("Body/LineTrans");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(anchor, nullptr);
    // Towed: the shark's root has risen to its depth in the middle lane, its distance ahead
    // closing in; the rope runs from the figure's two paws to the anchor on its back.
    Frames(120);
    ASSERT_TRUE(InState("SharkRun"));
    struct Row {
        const char* what;
        float got, want, within;
    } rows[] = {
        {"the shark's lane", body->position().x, 0, 1e-3f},
        {"the shark's depth", body->position().y, SharkRun::kSwimDepth, 1e-3f},
        {"the left paw x", s->ropePoints[0].x, model->sharkLine_L->position().x, 0.3f},
        {"the left paw y", s->ropePoints[0].y, model->sharkLine_L->position().y, 0.3f},
        {"the left paw z", s->ropePoints[0].z, model->sharkLine_L->position().z, 0.3f},
        {"the right paw x", s->ropePoints[1].x, model->sharkLine_R->position().x, 0.3f},
        {"the right paw y", s->ropePoints[1].y, model->sharkLine_R->position().y, 0.3f},
        {"the right paw z", s->ropePoints[1].z, model->sharkLine_R->position().z, 0.3f},
        {"the anchor x", s->ropePoints[s->lineVertex].x, anchor->position().x, 1e-2f},
        {"the anchor y", s->ropePoints[s->lineVertex].y, anchor->position().y, 1e-2f},
        {"the anchor z", s->ropePoints[s->lineVertex].z, anchor->position().z, 1e-2f},
        // Towed long, the camera follows the runner itself again.
        {"the camera's height", s->cameraTarget.y, c->transform().position().y, 0.3f},
        {"the camera's distance", s->cameraTarget.z, c->transform().position().z, 0.5f},
    };
    ASSERT_EQ(s->ropePoints.size(), static_cast<size_t>(s->lineVertex) + 2);
    for (const Row& r : rows) EXPECT_NEAR(r.got, r.want, r.within) << r.what;
    // Each frame the shark closes in on its distance ahead of the runner by the frame's time.
    const float before = body->position().z;
    Frames(1);
    const float want = SharkRun::SwimmingSharkPosition(before, c->transform().position().z, 5,
                                                       engine::Time::deltaTime(),
                                                       s->MaxSharkCharDistance)
                           .z;
    EXPECT_NEAR(body->position().z, want, 1e-2f);
    EXPECT_GT(body->position().z, c->transform().position().z + 20) << "it swims ahead";
    // The shark's back is out of the water and the anchor above it.
    EXPECT_GT(anchor->position().y, 0);
    EXPECT_LT(model->sharkLine_L->position().x, model->sharkLine_R->position().x);
}

TEST_F(WaterRidesHostTest, ARideStartsOnceIgnoresSwipesInTheLeapAndAnEntryPastItsEndRunsOn) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_NO_FATAL_FAILURE(StartRun());
    SharkRun* s = SharkRun::Instance();
    ASSERT_NE(s, nullptr);
    int starts = 0, stops = 0;
    s->OnSharkRunStart.AddKeyed(this, [&] { ++starts; });
    s->OnSharkRunStop.AddKeyed(this, [&] { ++stops; });
    ASSERT_NO_FATAL_FAILURE(PlayLines("pickup shark\n", 1));
    ASSERT_TRUE(FramesUntil(1, [&] { return InState("SharkRun") && s->isInStart; }));
    Character* c = Character::Instance();
    Game* g = Game::Instance();
    // The start leap: carried at the leap's speed (halved in its slow window), swipes ignored.
    const int lane = c->TrackIndexTarget();
    s->HandleSwipe(SwipeDir::Left, false);
    s->HandleSwipe(SwipeDir::Right, false);
    EXPECT_EQ(c->TrackIndexTarget(), lane);
    std::set<float> speeds;
    ASSERT_TRUE(FramesUntil(5, [&] {
        if (s->isInStart) speeds.insert(g->currentSpeed);
        return !s->isInStart;
    }));
    EXPECT_EQ(speeds, (std::set<float>{80.0f, 160.0f}));
    Frames(2);
    EXPECT_FLOAT_EQ(g->currentSpeed, g->currentLevelSpeed);
    // A second entry trigger during the ride goes on with it: no second start.
    ASSERT_NO_FATAL_FAILURE(PlayLines("pickup shark\n", 1));
    Frames(5);
    EXPECT_TRUE(InState("SharkRun"));
    EXPECT_TRUE(s->isActive);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(stops, 0);
    // Towed, a swipe changes lanes.
    s->HandleSwipe(lane > 0 ? SwipeDir::Left : SwipeDir::Right, false);
    EXPECT_NE(c->TrackIndexTarget(), lane);
    // Ended, the ride hands back to Running once.
    s->EndZ = c->Z() + 150;
    s->isInEnd = true;
    ASSERT_TRUE(FramesUntil(10, [] { return InState("Running"); }));
    EXPECT_EQ(stops, 1);
    // Entered with no ride on (as after a knock past the ride's end): a fresh start and its
    // stop at once, back in Running in the first step.
    g->ChangeState(s);
    Frames(2);
    EXPECT_TRUE(InState("Running"));
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(stops, 2);
    EXPECT_FALSE(s->isInStart);
    EXPECT_TRUE(s->isNewStart);
    s->OnSharkRunStart.RemoveKey(this);
    s->OnSharkRunStop.RemoveKey(this);
}

TEST_F(WaterRidesHostTest, AKnockedRunnerKeepsTheRopeInItsPawsWithTheSharkWaitingAhead) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_NO_FATAL_FAILURE(StartRun());
    ASSERT_NO_FATAL_FAILURE(PlayLines("pickup shark\n", 1));
    SharkRun* s = SharkRun::Instance();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(FramesUntil(5, [&] { return s->isActive && !s->isInStart && s->canReplaceRope; }));
    Frames(30);
    PufferFishHit* knock = PufferFishHit::Instance();
    ASSERT_NE(knock, nullptr);
    ASSERT_GT(knock->alltime, 0.1f);
    ASSERT_NO_FATAL_FAILURE(PlayLines("pickup pufferFish\n", 1));
    ASSERT_TRUE(FramesUntil(1, [] { return InState("PufferFishHit"); }));
    Frames(2);
    ASSERT_TRUE(InState("PufferFishHit"));
    Character* c = Character::Instance();
    CharacterModel* model = RunnerAttachments::Instance()->model();
    engine::Transform* body = s->Controller()->transform().Find("Body");
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(s->ropePoints.size(), SharkRun::kKnockRopePoints);
    struct Row {
        const char* what;
        float got, want, within;
    } rows[] = {
        {"the shark's lane", body->position().x, 0, 1e-3f},
        {"the shark's depth", body->position().y, SharkRun::kSwimDepth, 1e-3f},
        {"the shark's distance ahead", body->position().z,
         c->transform().position().z + s->MaxSharkCharDistance, 1e-2f},
        {"the left paw x", s->ropePoints[0].x, model->sharkLine_L->position().x, 0.3f},
        {"the left paw y", s->ropePoints[0].y, model->sharkLine_L->position().y, 0.3f},
        {"the right paw x", s->ropePoints[1].x, model->sharkLine_R->position().x, 0.3f},
        {"the right paw y", s->ropePoints[1].y, model->sharkLine_R->position().y, 0.3f},
    };
    for (const Row& r : rows) EXPECT_NEAR(r.got, r.want, r.within) << r.what;
    // The rope's last point falls short of the shark's anchor.
    const engine::Vector3 anchor = s->Controller()->transform().Find("Body/LineTrans")->position();
    EXPECT_LT(s->ropePoints.back().z, anchor.z);
    // A crash in the knock is ignored; the knock hands back to the tow.
    ASSERT_NO_FATAL_FAILURE(PlayLines("hit fatal Train\n", 1));
    EXPECT_FALSE(InState("Die"));
    ASSERT_TRUE(FramesUntil(3, [] { return InState("SharkRun"); }));
    EXPECT_TRUE(s->isActive);
    Frames(2);
    EXPECT_EQ(s->ropePoints.size(), static_cast<size_t>(s->lineVertex) + 2);
}

TEST_F(WaterRidesHostTest, AFigureWithoutARaftModelRidesWithoutOneSaidOnceAndItsProtectionEnds) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_NO_FATAL_FAILURE(StartRun());
    RunnerAttachments* look = RunnerAttachments::Instance();
    ASSERT_NE(look, nullptr);
    for (const auto& raftModel : look->Objects(RunnerAttachmentKind::Raft))
        if (engine::GameObject* go = raftModel.Get()) engine::Destroy(go);
    Frames(1);
    Raft& raft = Raft::Instance();
    Character* c = Character::Instance();
    engine::LogCapture log;
    for (int ride = 0; ride < 2; ++ride) {
        SCOPED_TRACE(ride);
        ASSERT_NO_FATAL_FAILURE(PlayLines("pickup raft\n", 1));
        ASSERT_TRUE(FramesUntil(1, [&] { return raft.IsActive; }));
        EXPECT_TRUE(c->immuneToCriticalHit);
        ASSERT_TRUE(FramesUntil(30, [&] { return !raft.IsActive; }));
        EXPECT_FALSE(c->immuneToCriticalHit);
        EXPECT_TRUE(InState("Running"));
        Frames(60);
    }
    size_t said = 0;
    for (const auto& [level, line] : log.lines)
        if (line.find("no raft model") != std::string::npos) ++said;
    EXPECT_EQ(said, 1u) << "said once, not at each ride";
}

// The raft starting under the runner: the view takes the raft's animation and ties the raft's
// clip set to the runner's figure, whose clips of the raft's pairs it registers once each; the
// pairs' names and faults (a pair without a runner clip, a raft clip the raft lacks) come out of
// the naming step; a model part ties the raft to its own figure.
TEST_F(WaterRidesHostTest, TheViewTiesTheRaftsClipsToTheFigureItStandsOn) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_NO_FATAL_FAILURE(StartRun());
    ASSERT_NO_FATAL_FAILURE(PlayLines("pickup raft\n", 1));
    ASSERT_TRUE(FramesUntil(1, [] { return Raft::Instance().IsActive; }));
    CharacterRendering* view = CharacterRendering::Instance();
    ASSERT_NE(view, nullptr);
    RunnerAttachments* look = RunnerAttachments::Instance();
    ASSERT_NE(look, nullptr);
    engine::GameObject* model = look->Objects(RunnerAttachmentKind::Raft).front().Get();
    ASSERT_NE(model, nullptr);
    RaftRendering* rr = model->GetComponent<RaftRendering>();
    engine::Animation* raftClips = model->GetComponent<engine::Animation>();
    ASSERT_NE(rr, nullptr);
    ASSERT_NE(raftClips, nullptr);
    EXPECT_EQ(view->raftAnimation(), raftClips);
    EXPECT_EQ(rr->avatar(), view->animation());
    int registered = 0;
    for (const auto* list : {&rr->runAnimations, &rr->jumpAnimations, &rr->landAnimations,
                             &rr->rollAnimations, &rr->dodgeLeftAnimations})
        for (const AnimationPair& p : *list) {
            const auto n = std::count(view->addedAnimClipsNames.begin(),
                                      view->addedAnimClipsNames.end(), p.characterAnimationClip);
            const bool carried = view->animation()->GetClip(p.characterAnimationClip) != nullptr;
            EXPECT_EQ(n, carried ? 1 : 0) << p.characterAnimationClip;
            registered += carried ? 1 : 0;
        }
    EXPECT_GT(registered, 0);

    struct Case {
        const char* what;
        std::vector<AnimationPair> pairs;
        std::vector<std::string> names;
        bool whole;
        const char* logged;
    } cases[] = {
        {"the raft's run pairs", rr->runAnimations, {"Run1"}, true, nullptr},
        {"a pair without a runner clip", {{"", "raft_run"}, {"roll", "raft_roll"}}, {"", "roll"},
         false, "character cannot be null."},
        {"a raft clip the raft lacks", {{"Run1", "raft_fly"}}, {"Run1"}, false,
         "the raft has no clip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        bool whole = true;
        std::vector<std::string> added;
        EXPECT_EQ(RaftRendering::GetNamesAddAnimationClips(c.pairs, view->animation(), raftClips,
                                                           &added, &whole),
                  c.names);
        EXPECT_EQ(whole, c.whole);
        if (c.logged != nullptr) EXPECT_TRUE(log.Contains(c.logged));
        else EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    }
    // A clip goes into an animation that lacks it once per list; a missing clip adds nothing.
    engine::GameObject* other = engine::GameObject::Create("OtherRaft");
    auto* fresh = other->AddComponent<engine::Animation>();
    std::vector<std::string> added;
    RaftRendering::AddClipsToAnimationComp(fresh, raftClips->GetClip("raft_run"), &added);
    RaftRendering::AddClipsToAnimationComp(fresh, raftClips->GetClip("raft_run"), &added);
    RaftRendering::AddClipsToAnimationComp(fresh, nullptr, &added);
    EXPECT_NE(fresh->GetClip("raft_run"), nullptr);
    EXPECT_EQ(fresh->GetClipCount(), 1u);
    EXPECT_EQ(added, (std::vector<std::string>{"raft_run"}));
    engine::Destroy(other);

    // A model part ties the raft to its own figure; the view takes it back.
    auto* figure = runner->RunnerTransform().gameObject().GetComponent<RunnerFigure>();
    ASSERT_NE(figure, nullptr);
    CharacterModel* runnerModel = figure->model();
    ASSERT_NE(runnerModel, nullptr);
    ChangeCharModel* wuffel = runnerModel->ModelPartOf(CharacterType::Wuffel);
    ASSERT_NE(wuffel, nullptr);
    wuffel->ToggleRaft(model, raftClips);
    EXPECT_EQ(rr->avatar(), wuffel->characterAnimation());
    view->ToggleRaft(model);
    EXPECT_EQ(rr->avatar(), view->animation());
    view->ToggleRaft(nullptr);
    EXPECT_EQ(view->raftAnimation(), nullptr);
}

}  // namespace

TEST_F(WaterRidesHostTest, TheLeapingSharkLeapsOutTheSwimmingOneTowsAndSwimsOutThenTheFinalLeap) {
    SharkRun* s = nullptr;
    ASSERT_NO_FATAL_FAILURE(IntoSharkRide(s));
    SharkController* sc = s->Controller();
    ASSERT_NE(sc, nullptr);
    ASSERT_NE(sc->sharkAni.Get(), nullptr);
    ASSERT_NE(sc->sharkRunAni.Get(), nullptr);
    // The shark's own clips: three leaps and two swims, each a clip of the model.
    ASSERT_EQ(sc->sharkClips.size(), 3u);
    ASSERT_EQ(sc->sharkRunClips.size(), 2u);
    for (const std::string& c : sc->sharkClips) EXPECT_NE(sc->sharkAni->GetClip(c), nullptr) << c;
    for (const std::string& c : sc->sharkRunClips)
        EXPECT_NE(sc->sharkRunAni->GetClip(c), nullptr) << c;
    engine::Transform* fish = sc->sharkAni->transform().Find("Fish");
    ASSERT_NE(fish, nullptr);

    // The start leap: the leaping shark shows past its first 0.1 s, out of the water, while the
    // swimming one is away; the leap clip keeps to the leap's clock through its slowed frames.
    ASSERT_TRUE(FramesUntil(1, [&] { return sc->LeapShown(); }));
    EXPECT_FALSE(sc->SwimmerShown());
    EXPECT_EQ(sc->LeapClip(), sc->sharkClips[0]);
    float highest = -1e9f;
    bool slowed = false;
    ASSERT_TRUE(FramesUntil(5, [&] {
        if (!s->isInStart) return true;
        highest = std::max(highest, fish->localPosition().y);
        slowed = slowed || s->AniSpeed < 1;
        const engine::AnimationState* st = sc->sharkAni->GetState(sc->sharkClips[0]);
        EXPECT_NEAR(st != nullptr ? st->time : -1, s->startTimer, 0.05f);
        return false;
    }));
    EXPECT_GT(highest, 10) << "the shark leaps out of the water";
    EXPECT_TRUE(slowed);

    // Towing: the leaping shark is gone, the swimming one swims its clip.
    Frames(2);
    EXPECT_FALSE(sc->LeapShown());
    EXPECT_TRUE(sc->SwimmerShown());
    EXPECT_EQ(sc->SwimClip(), sc->sharkRunClips[0]);
    EXPECT_EQ(sc->RopeAnchor(), sc->LineTrans.Get());

    // The end: the swim-out, then the final leap from ahead of the runner with the rope's end on
    // the leaping shark; at the ride's end both are away.
    Character* c = Character::Instance();
    s->EndZ = c->Z() + 200;
    s->isInEnd = true;
    ASSERT_TRUE(FramesUntil(1, [&] { return s->exitToCity; }));
    EXPECT_EQ(sc->SwimClip(), sc->sharkRunClips[1]);
    ASSERT_TRUE(FramesUntil(3, [&] { return sc->LeapShown(); }));
    EXPECT_TRUE(s->sharkExit);
    EXPECT_FALSE(sc->SwimmerShown());
    EXPECT_EQ(sc->LeapClip(), sc->sharkClips[2]);
    const engine::Vector3 at = sc->sharkAni->transform().localPosition();
    EXPECT_NEAR(at.z, sc->exitLocalPos.z, 1e-3f);
    EXPECT_EQ(sc->RopeAnchor(), sc->LineEndTrans.Get());
    ASSERT_TRUE(FramesUntil(10, [] { return InState("Running"); }));
    EXPECT_FALSE(sc->LeapShown());
}
