// The UFO fight: the lanes' throw paths and a kicked bomb's arc, the movement of thrown items,
// the hit test, the hand-out of pooled items, the run's speed range during and after the fight,
// and the controller's phases against time (approach, opening, throws, hits, defeat, end).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PowerupsFixture.h"
#include "character/CharacterHooks.h"
#include "engine/Animation.h"
#include "engine/ParticleSystem.h"
#include "engine/Time.h"
#include "definitions/GlobalData.h"
#include "powerups/boss/BossCtl.h"
#include "powerups/boss/BossPaths.h"
#include "run/track/TrackPieceController.h"

namespace poweruptest {
namespace {

using engine::Vector3;

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(UfoBossPathsTest, ALanePathRunsInElevenEvenStepsFromItsStartToTenBelowItsCentre) {
    struct Case {
        Vector3 start, center;
        int index;
        Vector3 expected;
    };
    for (const Case& c : {Case{{20, 8, 1000}, {20, 10, 880}, 0, {20, 8, 1000}},
                          Case{{20, 8, 1000}, {20, 10, 880}, 10, {20, 0, 880}},
                          Case{{20, 8, 1000}, {20, 10, 880}, 5, {20, 4, 940}},
                          Case{{0, 0, 0}, {-10, 10, 100}, 3, {-3, 0, 30}}}) {
        SCOPED_TRACE(c.index);
        const auto points = boss::LanePath(c.start, c.center);
        ASSERT_EQ(points.size(), 11u);
        ExpectNear(points[static_cast<size_t>(c.index)], c.expected);
    }
}

TEST(UfoBossPathsTest, AKickedBombArcsOverTheSideTheRollChoosesToTheFarSideAhead) {
    struct Case {
        Vector3 at;
        float speed;
        int roll;
        Vector3 start, center, end;
    };
    // k = speed * 300 / 160: 300 at speed 160.
    for (const Case& c : {Case{{0, 0, 1000}, 160, 51, {0, 0, 1015}, {-35, 120, 1315}, {0, 30, 1315}},
                          Case{{0, 0, 1000}, 160, 50, {0, 0, 1015}, {35, 120, 1315}, {0, 30, 1315}},
                          Case{{20, 0, 0}, 80, 99, {20, 0, 15}, {-25, 120, 165}, {-20, 30, 165}},
                          Case{{-20, 1, 10}, 0, 0, {-20, 1, 25}, {25, 120, 25}, {20, 30, 25}}}) {
        SCOPED_TRACE(c.roll);
        const boss::KickBack k = boss::KickBackPath(c.at, c.speed, c.roll);
        ExpectNear(k.start, c.start);
        ExpectNear(k.center, c.center);
        ExpectNear(k.end, c.end);
        ASSERT_EQ(k.points.size(), 19u);
        ExpectNear(k.points.front(), c.start);
        ExpectNear(k.points.back(), c.end);
        // The middle point of a quadratic Bezier curve: a quarter of each end, half the top.
        ExpectNear(k.points[9], c.start * 0.25f + c.center * 0.5f + c.end * 0.25f);
    }
}

TEST(UfoBossPathsTest, EachFrameAnItemCoversItsFixedShareOfWhatIsLeft) {
    struct Case {
        Vector3 at, target;
        float fixedDt;
        bool bomb;
        Vector3 expected;
    };
    for (const Case& c : {Case{{0, 0, 0}, {0, 0, 100}, 0.02f, true, {0, 0, 60}},
                          Case{{0, 0, 0}, {0, 0, 100}, 0.01f, true, {0, 0, 30}},
                          Case{{0, 0, 0}, {10, 0, 0}, 0.01f, false, {9, 0, 0}},
                          Case{{5, 5, 5}, {5, 5, 5}, 0.02f, false, {5, 5, 5}}}) {
        SCOPED_TRACE(c.bomb);
        ExpectNear(boss::MoveStep(c.at, c.target, c.fixedDt, c.bomb), c.expected);
    }
}

TEST(UfoBossPathsTest, AFrameOfOneFixedStepMovesAsTheFixedShareAndLongerFramesCompoundIt) {
    struct Case {
        Vector3 at, target;
        float fixedDt, frameDt;
        bool bomb;
        Vector3 expected;
    };
    for (const Case& c : {
             // One fixed step: the fixed share (0.6 of what is left for a bomb at 0.02).
             Case{{0, 0, 0}, {0, 0, 100}, 0.02f, 0.02f, true, {0, 0, 60}},
             // Two fixed steps in one frame: 0.4 of 0.4 is left.
             Case{{0, 0, 0}, {0, 0, 100}, 0.02f, 0.04f, true, {0, 0, 84}},
             // Half a fixed step: the square root of 0.4 is left.
             Case{{0, 0, 0}, {0, 0, 100}, 0.02f, 0.01f, true, {0, 0, 100 - 100 * 0.6324555f}},
             // A robot's share above all of it stops at the target instead of overshooting.
             Case{{0, 0, 0}, {10, 0, 0}, 0.02f, 0.02f, false, {10, 0, 0}},
             Case{{0, 0, 0}, {10, 0, 0}, 0.01f, 0.005f, false, {10 - 10 * 0.3162278f, 0, 0}},
             // A paused frame does not move it.
             Case{{5, 5, 5}, {0, 0, 0}, 0.02f, 0, true, {5, 5, 5}}}) {
        SCOPED_TRACE(std::to_string(c.frameDt) + (c.bomb ? " bomb" : " robot"));
        ExpectNear(boss::MoveStepOver(c.at, c.target, c.fixedDt, c.frameDt, c.bomb), c.expected);
    }
}

// A thrown item following its lane path as the game moves it, frame by frame: the seconds until
// it reaches the path's end.
float SecondsAlongPath(const std::vector<Vector3>& path, float frameDt, bool bomb) {
    Vector3 at = path.front();
    size_t idx = 0;
    for (int frame = 1; frame < 100000; ++frame) {
        const Vector3 d = path[idx] - at;
        if (Vector3::Dot(d, d) < boss::kPointReachedSqr) {
            if (idx + 1 == path.size()) return static_cast<float>(frame - 1) * frameDt;
            ++idx;
        }
        at = boss::MoveStepOver(at, path[idx], 0.02f, frameDt, bomb);
    }
    return -1;
}

TEST(UfoBossPathsTest, AThrownItemTakesTheSameTimeDownItsLaneAtAnyFrameRate) {
    const std::vector<Vector3> lane = boss::LanePath({0, 8, 1210}, {0, 10, 1090});
    struct Case {
        bool bomb;
        float slowestFrame, fastestFrame;  // frame times compared
    };
    for (const Case& c : {Case{true, 1 / 30.0f, 1 / 120.0f}, Case{true, 1 / 50.0f, 1 / 60.0f},
                          Case{false, 1 / 30.0f, 1 / 120.0f}}) {
        SCOPED_TRACE(c.bomb);
        const float slow = SecondsAlongPath(lane, c.slowestFrame, c.bomb);
        const float fast = SecondsAlongPath(lane, c.fastestFrame, c.bomb);
        ASSERT_GT(slow, 0);
        ASSERT_GT(fast, 0);
        // Each point is left at the first frame within reach of it: a frame or so per point.
        EXPECT_NEAR(slow, fast, 11 * c.slowestFrame + 0.01f);
    }
    // A bomb's eleven points at 60 frames a second take about a third of a second.
    EXPECT_NEAR(SecondsAlongPath(lane, 1 / 60.0f, true), 0.35f, 0.15f);
}

TEST(UfoBossPathsTest, AKickedItemHitsPastTheUfoOrWhenItsTimerRanOut) {
    struct Case {
        bool onThrowPath;
        int idx;
        float itemZ, ufoZ, speed, maxSpeed;
        bool timer, expected;
    };
    for (const Case& c : {
             Case{false, 2, 960, 1000, 160, 160, false, true},    // past 1000 - 45
             Case{false, 2, 950, 1000, 160, 160, false, false},   // short of it
             Case{false, 1, 1200, 1000, 160, 160, false, false},  // still at its first points
             Case{true, 5, 1200, 1000, 160, 160, false, false},   // a throw never hits
             Case{true, 0, 0, 1000, 160, 160, true, true},        // the timer decides alone
             Case{false, 3, 1001, 1000, 160, 0, false, true},     // no fight speed: the UFO's z
             Case{false, 3, 999, 1000, 160, 0, false, false}}) {
        SCOPED_TRACE(std::to_string(c.idx) + " " + std::to_string(c.itemZ));
        EXPECT_EQ(boss::HitDue(c.onThrowPath, c.idx, c.itemZ, c.ufoZ, c.speed, c.maxSpeed, c.timer),
                  c.expected);
    }
}

TEST(UfoBossPathsTest, AnItemIsFreeWhenStillAndOffItsPathOrLeftFarBehind) {
    struct Case {
        bool isGo, onPath;
        float z, runnerZ;
        bool expected;
    };
    for (const Case& c : {Case{true, false, 0, 1000, false}, Case{false, false, 2000, 1000, true},
                          Case{false, true, 949, 1000, true}, Case{false, true, 950, 1000, false},
                          Case{false, true, 1100, 1000, false}}) {
        SCOPED_TRACE(c.z);
        EXPECT_EQ(boss::IsFree(c.isGo, c.onPath, c.z, c.runnerZ), c.expected);
    }
}

TEST(UfoBossPathsTest, TheUfoSmokesFromHalfItsLifePlusOne) {
    struct Case {
        int life, maxLife;
        bool expected;
    };
    for (const Case& c : {Case{4, 4, false}, Case{3, 4, true}, Case{2, 4, true}, Case{5, 6, false},
                          Case{4, 6, true}, Case{4, 7, true}, Case{5, 7, false}}) {
        SCOPED_TRACE(std::to_string(c.life) + "/" + std::to_string(c.maxLife));
        EXPECT_EQ(boss::Smokes(c.life, c.maxLife), c.expected);
    }
}

TEST(UfoBossPathsTest, TheSpeedRangeEasesTowardsTheFightsSpeedFromEitherSide) {
    struct Case {
        float min, max, level, dt;
        float expectMin, expectMax;
        bool done;
    };
    for (const Case& c : {
             // Faster than the fight: the minimum pinned, the maximum eased down.
             Case{110, 220, 200, 1, 160, 220 + (160 - 220) * 0.3f, false},
             // Slower: the maximum pinned, the minimum eased up.
             Case{110, 220, 120, 1, 110 + (160 - 110) * 0.3f, 160, false},
             // Within 2 of it, from either side: both at once.
             Case{110, 220, 161.5f, 1, 160, 160, true}, Case{110, 220, 158.5f, 1, 160, 160, true},
             Case{110, 220, 160, 0.016f, 160, 160, true}}) {
        SCOPED_TRACE(c.level);
        const boss::SpeedRange r = boss::SteerSpeedStart({c.min, c.max, false}, 160, c.level, c.dt);
        EXPECT_NEAR(r.min, c.expectMin, 1e-3f);
        EXPECT_NEAR(r.max, c.expectMax, 1e-3f);
        EXPECT_EQ(r.done, c.done);
    }
}

TEST(UfoBossPathsTest, AfterTheFightTheMaximumComesBackToTheRunsOwnWithinThreeSeconds) {
    struct Case {
        float max, elapsed, dt;
        float expectMax;
        bool done;
    };
    for (const Case& c : {Case{160, 0, 1, 160 + 60 * 0.3f, false}, Case{160, 3, 0.1f, 220, true},
                          Case{218.5f, 0, 0.1f, 220, true}, Case{200, 2.9f, 0.5f, 203, false}}) {
        SCOPED_TRACE(c.elapsed);
        const boss::SpeedRange r = boss::SteerSpeedEnd({160, c.max, false}, c.elapsed, c.dt);
        EXPECT_FLOAT_EQ(r.min, 110);
        EXPECT_NEAR(r.max, c.expectMax, 1e-3f);
        EXPECT_EQ(r.done, c.done);
    }
}

// ---------------------------------------------------------------- the controller in a run

class UfoBossTest : public PowerupsTest {
protected:
    void BuildScene() override {
        PowerupsTest::BuildScene();
        engine::GameObject* root = world.CreateObject("BossCtl");
        ufo = world.CreateObject("UFO", &root->transform());
        engine::GameObject* render = world.CreateObject("Render", &ufo->transform());
        engine::GameObject* absorb = world.CreateObject("Absorb", &ufo->transform());
        smoke = world.CreateObject("Smoke", &ufo->transform())->AddComponent<engine::ParticleSystem>();
        smoke->playOnAwake = false;
        ctl = root->AddComponent<BossCtl>();
        ctl->boss = engine::Ref<engine::Transform>(&ufo->transform());
        ctl->UFO_trans = ctl->boss;
        ctl->UFO_Render_trans = engine::Ref<engine::Transform>(&render->transform());
        ctl->UFO_absorb_trans = engine::Ref<engine::Transform>(&absorb->transform());
        ctl->smoke = engine::Ref<engine::ParticleSystem>(smoke);
        const float xs[] = {20, -20, 0};
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* lane = world.CreateObject("Lane", &ufo->transform());
            engine::GameObject* s = world.CreateObject("Start", &lane->transform());
            engine::GameObject* c = world.CreateObject("Center", &lane->transform());
            s->transform().SetLocalPosition({xs[i], -2, -6});
            c->transform().SetLocalPosition({xs[i], 0, -120});
            BezierCurve* curve = lane->AddComponent<BezierCurve>();
            curve->start = engine::Ref<engine::Transform>(&s->transform());
            curve->center = engine::Ref<engine::Transform>(&c->transform());
            (i == 0 ? ctl->right : i == 1 ? ctl->left : ctl->center) = engine::Ref<BezierCurve>(curve);
        }
        engine::GameObject* pool = world.CreateObject("Pool", &root->transform());
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* b = world.CreateObject("Bomb", &pool->transform());
            b->transform().SetLocalPosition({0, -200, 0});
            BossItem* item = b->AddComponent<BossItem>();
            item->Isboom = true;
            ctl->bossItem_List_Boom.emplace_back(item);
        }
        engine::GameObject* r = world.CreateObject("Robot", &pool->transform());
        r->transform().SetLocalPosition({0, -200, 0});
        ctl->bossItem_List_SmallRob.emplace_back(r->AddComponent<BossItem>());
        ufo->SetActive(false);
        BossCtl::OnNotice.AddKeyed(this, [this](const BossNotice& n) {
            static const char* kWhat[] = {"start", "open", "throw", "kick",
                                          "hit",   "defeat", "end", "hide"};
            notices.push_back(std::string(kWhat[static_cast<int>(n.kind)]) + ":" +
                              std::to_string(n.life));
        });
    }
    void TearDown() override {
        BossCtl::OnNotice.RemoveKey(this);
        PowerupsTest::TearDown();
    }
    float RunnerZ() const { return runner->transform().position().z; }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    BossItem* Bomb(int i) const { return ctl->bossItem_List_Boom[static_cast<size_t>(i)].Get(); }
    static BossTriggerChoose Mid(BossTriggerTYPE t) {
        BossTriggerChoose c;
        c.mid = true;
        c.mid_curobstacle = t;
        return c;
    }

    BossCtl* ctl = nullptr;
    engine::GameObject* ufo = nullptr;
    engine::ParticleSystem* smoke = nullptr;
    std::vector<std::string> notices;
};

TEST_F(UfoBossTest, TheUfoComesFromBehindHoldsStationAheadAndOpensItsThrowingAfterEightSeconds) {
    ToMenu();
    ToRunning();
    ctl->StartBossLevel();
    EXPECT_TRUE(ctl->IsStart);
    EXPECT_TRUE(ctl->InHitUfo);
    EXPECT_EQ(ctl->BossLife, 4);
    EXPECT_TRUE(ufo->activeSelf());
    ASSERT_TRUE(CharacterHooks::bossStarted);
    EXPECT_TRUE(CharacterHooks::bossStarted());
    ASSERT_TRUE(TrackServices::bossInHitUfo);
    ASSERT_TRUE(TrackServices::bossInHitUfo().has_value());
    EXPECT_EQ(TrackServices::bossInHitUfo()->life, 4);
    // The UFO against time: behind the runner at first, closing in, then 210 ahead of it.
    struct Step {
        float seconds;     // to wait before looking
        float minAhead;    // the UFO's lead over the runner, at least
        float maxAhead;    // and at most
        bool open;
    };
    Frames(1);
    // (Placed before the runner's own step of the frame: up to a frame's run behind.)
    for (const Step& s : {Step{0, -75, -40, false}, Step{1, 0, 100, false},
                          Step{1.1f, 205, 211, false}, Step{5, 205, 211, false},
                          Step{1.1f, 205, 211, true}}) {
        Seconds(s.seconds);
        const float ahead = ufo->transform().position().z - RunnerZ();
        SCOPED_TRACE(ahead);
        EXPECT_GE(ahead, s.minAhead);
        EXPECT_LE(ahead, s.maxAhead);
        EXPECT_EQ(ctl->OpenBossSkill, s.open);
    }
    // The level speed was held at the fight's 160.
    EXPECT_FLOAT_EQ(game->speed.max, 160);
    EXPECT_EQ(notices, (std::vector<std::string>{"start:4", "open:4"}));
}

TEST_F(UfoBossTest, ThrowOrdersBeforeTheOpeningAreIgnoredAndANoneKindThrowsThePreviousItemAgain) {
    ToMenu();
    ToRunning();
    ctl->StartBossLevel();
    ctl->BossHit(Mid(BossTriggerTYPE::Trigger_boom));
    EXPECT_FALSE(Bomb(0)->isGo);
    Seconds(8.2f);
    ASSERT_TRUE(ctl->OpenBossSkill);
    ctl->BossHit(Mid(BossTriggerTYPE::Trigger_boom));
    EXPECT_TRUE(Bomb(0)->isGo);
    EXPECT_TRUE(Bomb(0)->IsComing);
    EXPECT_EQ(ctl->curBossItem.Get(), Bomb(0));
    // A second bomb order while the first flies takes the other bomb.
    ctl->BossHit(Mid(BossTriggerTYPE::Trigger_boom));
    EXPECT_EQ(ctl->curBossItem.Get(), Bomb(1));
    // Type None re-throws the latest item down its lane: the second bomb, now on the right.
    BossTriggerChoose right;
    right.right = true;
    ctl->BossHit(right);
    EXPECT_EQ(ctl->curBossItem.Get(), Bomb(1));
    EXPECT_NEAR(Bomb(1)->transform().position().x, 20, 1e-3f);
    // A third bomb order finds none free and skips the throw.
    ctl->BossHit(Mid(BossTriggerTYPE::Trigger_boom));
    EXPECT_EQ(ctl->curBossItem.Get(), nullptr);
    // Landed within a second, still on its lane, on the ground.
    Seconds(1);
    EXPECT_TRUE(Bomb(1)->IsComingEnd);
    EXPECT_NEAR(Bomb(1)->transform().position().x, 20, 0.5f);
    EXPECT_NEAR(Bomb(1)->transform().position().y, 0, 0.5f);
}

TEST_F(UfoBossTest, TwoKickedBombsBeatTheUfoWhichSmokesFromTheFirstAndTheFightEnds) {
    ToMenu();
    ToRunning();
    ctl->StartBossLevel();
    Seconds(8.2f);
    ASSERT_TRUE(ctl->OpenBossSkill);
    struct Kick {
        int lifeAfter;
        bool smoking;
    };
    for (const Kick& k : {Kick{3, true}, Kick{1, true}}) {
        SCOPED_TRACE(k.lifeAfter);
        ctl->BossHit(Mid(BossTriggerTYPE::Trigger_boom));
        // The first free bomb in list order: the one kicked before is back in the pool.
        BossItem* bomb = ctl->curBossItem.Get();
        ASSERT_EQ(bomb, Bomb(0));
        Seconds(0.5f);
        bomb->StartBackMove();
        EXPECT_FALSE(bomb->IsComing);
        // The hit comes at the latest 0.6 s after the kick.
        Seconds(0.65f);
        EXPECT_EQ(ctl->BossLife, k.lifeAfter);
        EXPECT_EQ(smoke->isPlaying(), k.smoking);
        EXPECT_FALSE(bomb->isGo);
    }
    // Beaten: no more throws, the runner held to the middle lane, the explosion, then the end.
    EXPECT_FALSE(ctl->OpenBossSkill);
    EXPECT_TRUE(ctl->IntoSpace);
    ASSERT_TRUE(CharacterHooks::bossIntoSpace);
    EXPECT_TRUE(CharacterHooks::bossIntoSpace());
    Seconds(1.7f);
    EXPECT_FALSE(ctl->InHitUfo);
    EXPECT_FALSE(ufo->activeSelf());
    EXPECT_FALSE(ctl->IntoSpace);
    EXPECT_FALSE(TrackServices::bossInHitUfo().has_value());
    Seconds(1.1f);
    EXPECT_FALSE(ctl->IsStart);
    // And the run's own speed range comes back.
    Seconds(3);
    EXPECT_FLOAT_EQ(game->speed.min, 110);
    EXPECT_FLOAT_EQ(game->speed.max, 220);
    EXPECT_EQ(notices, (std::vector<std::string>{"start:4", "open:4", "throw:4", "kick:4",
                                                 "hit:3", "throw:3", "kick:3", "hit:2",
                                                 "defeat:2", "end:1"}));
}

TEST_F(UfoBossTest, AReviveDuringTheFightHidesItsItemsAndTheMenuEndsTheFight) {
    ToMenu();
    ToRunning();
    ctl->StartBossLevel();
    Seconds(8.2f);
    ctl->BossHit(Mid(BossTriggerTYPE::Trigger_boom));
    ASSERT_TRUE(Bomb(0)->gameObject().activeSelf());
    ASSERT_TRUE(RunHooks::hideBossRobots);
    RunHooks::hideBossRobots();
    EXPECT_FALSE(Bomb(0)->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(Bomb(0)->transform().localScale().x, 2);
    EXPECT_TRUE(ctl->IsStart);  // the fight goes on
    // Back to the menu: the fight ends and the speed range is the run's own at once.
    game->IsInGame.SetValue(false);
    game->OnStageMenuSequence.Invoke();
    EXPECT_FALSE(ctl->InHitUfo);
    EXPECT_FALSE(ufo->activeSelf());
    EXPECT_FLOAT_EQ(game->speed.min, 110);
    EXPECT_FLOAT_EQ(game->speed.max, 220);
}

TEST_F(UfoBossTest, OnlyTheRunnersBodyCrossingAVolumeCounts) {
    ToMenu();
    ToRunning();
    BossTriggerType* start = world.CreateObject("Gate")->AddComponent<BossTriggerType>();
    start->triggerType = BossTriggerTYPE::Trigger_Start;
    struct Case {
        const char* name;
        const char* tag;
        bool starts;
    };
    for (const Case& c : {Case{"Character", "Player", false}, Case{"ColliderPlayerCharacter", "Untagged", false},
                          Case{"ColliderPlayerCharacter", "Player", true}}) {
        SCOPED_TRACE(c.name);
        engine::GameObject* o = world.CreateObject(c.name);
        o->SetTag(c.tag);
        engine::BoxCollider* box = o->AddComponent<engine::BoxCollider>();
        start->OnTriggerEnter(*box);
        EXPECT_EQ(ctl->IsStart, c.starts);
    }
}

}  // namespace
}  // namespace poweruptest

namespace poweruptest {
namespace {

// The UFO's model plays its clips with the fight: the spin and the arrival when it comes, the
// jolt at each hit, the end at the explosion; it is hidden again once the fight is over.
TEST_F(UfoBossTest, TheUfosModelSpinsArrivesJoltsAtEachHitAndTipsOverAtTheEnd) {
    engine::GameObject* render = &ctl->UFO_Render_trans->gameObject();
    auto* pivotAnim = ufo->AddComponent<engine::Animation>();
    auto* spinAnim = render->AddComponent<engine::Animation>();
    for (const char* name : {"Step0", "hit", "BossEnd"}) {
        const bool hit = std::string(name) == "hit";
        engine::AnimationClip c(name, hit ? 0.5f : 2.0f);
        c.SetWrapMode(hit ? engine::WrapMode::Once : engine::WrapMode::ClampForever);
        pivotAnim->AddClip(c, name);
    }
    engine::AnimationClip spin("zhuan", 1.5f);
    spin.SetWrapMode(engine::WrapMode::Loop);
    spinAnim->AddClip(spin, "zhuan");
    ctl->boss_robot = engine::Ref<engine::Animation>(pivotAnim);
    ctl->boss_spin = engine::Ref<engine::Animation>(spinAnim);
    ToMenu();
    ToRunning();
    ctl->StartBossLevel();
    Frames(2);
    EXPECT_TRUE(spinAnim->IsPlaying("zhuan"));
    EXPECT_TRUE(pivotAnim->IsPlaying("Step0"));
    Seconds(8.2f);
    for (int hit = 0; hit < 2; ++hit) {
        SCOPED_TRACE(hit);
        ctl->BossHit(Mid(BossTriggerTYPE::Trigger_boom));
        BossItem* bomb = ctl->curBossItem.Get();
        ASSERT_NE(bomb, nullptr);
        Seconds(0.5f);
        bomb->StartBackMove();
        Seconds(0.65f);
        EXPECT_TRUE(pivotAnim->IsPlaying("hit"));
        EXPECT_TRUE(spinAnim->IsPlaying("zhuan"));
    }
    // The defeat: 0.2 s on the UFO tips over.
    Seconds(0.2f);
    EXPECT_TRUE(pivotAnim->IsPlaying("BossEnd"));
    EXPECT_FALSE(pivotAnim->IsPlaying("hit"));
    Seconds(3);
    EXPECT_FALSE(ufo->activeSelf());
}

TEST_F(UfoBossTest, ABeatenUfoTakesNoFurtherHitAndIsBeatenOnce) {
    ToMenu();
    ToRunning();
    ctl->StartBossLevel();
    Seconds(8.2f);
    ASSERT_TRUE(ctl->OpenBossSkill);
    ctl->TakeHit();  // 3
    ctl->TakeHit();  // 2: beaten
    EXPECT_EQ(ctl->BossLife, 2);
    // A second bomb still in the air when the UFO was beaten: no hit, no second defeat.
    ctl->TakeHit();
    Frames(1);
    ctl->TakeHit();
    EXPECT_EQ(ctl->BossLife, 1);  // the beaten UFO's 2 becomes 1, as always, and stays there
    EXPECT_EQ(std::count(notices.begin(), notices.end(), "defeat:2"), 1);
    EXPECT_EQ(std::count_if(notices.begin(), notices.end(),
                            [](const std::string& n) { return n.rfind("hit:", 0) == 0; }),
              2);
    // The next fight takes its hits again.
    ctl->EndBossLevel();
    Seconds(1.1f);
    ctl->StartBossLevel();
    Seconds(8.2f);
    ctl->TakeHit();
    EXPECT_EQ(ctl->BossLife, 3);
}

TEST_F(UfoBossTest, AnEarlierFightsSpeedRoutinesLeaveTheNextFightsSpeedAlone) {
    ToMenu();
    ToRunning();
    ctl->StartBossLevel();
    Seconds(8.2f);  // opened: the fight's long-time routine waits its 90 s
    ASSERT_TRUE(ctl->OpenBossSkill);
    ctl->EndBossLevel();  // the end eases the range back towards 220 for up to 3 s
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(game->speed.min, 110);
    Seconds(1.1f);
    ctl->StartBossLevel();  // a new fight while the end's easing still runs
    struct Look {
        float seconds;  // to wait before looking
    };
    // The new fight pins its range at 160 (from below the level speed eases its minimum up, from
    // above its maximum down: either way one end sits at 160 and nothing pulls it off).
    for (const Look& l : {Look{3}, Look{40}, Look{40}, Look{10}}) {
        Seconds(l.seconds);
        SCOPED_TRACE(std::to_string(game->speed.min) + ".." + std::to_string(game->speed.max));
        EXPECT_TRUE(game->speed.min == 160 || game->speed.max == 160);
        EXPECT_LE(game->speed.max, 160.5f);
    }
}

TEST_F(UfoBossTest, TheFightsStartGivesTheSpaceSceneryItsStencilReference) {
    GlobalData* data = GlobalData::Instance();
    ASSERT_NE(data, nullptr);
    data->Space_sky.SetFloat(kStencilRef, 0);
    data->Space_ground.SetFloat(kStencilRef, 0);
    ToMenu();
    ToRunning();
    ctl->StartBossLevel();
    EXPECT_EQ(data->Space_sky.GetFloat(kStencilRef, -1), 1);
    EXPECT_EQ(data->Space_ground.GetFloat(kStencilRef, -1), 1);
}

TEST_F(UfoBossTest, AThrownBombLandsAfterTheSameTimeAtThirtyAndAHundredAndTwentyFramesASecond) {
    ToMenu();
    ToRunning();
    ctl->StartBossLevel();
    Seconds(8.2f);
    ASSERT_TRUE(ctl->OpenBossSkill);
    std::vector<float> landed;
    for (const float frame : {1 / 30.0f, 1 / 120.0f}) {
        SCOPED_TRACE(frame);
        ctl->BossHit(Mid(BossTriggerTYPE::Trigger_boom));  // the first throw takes the first
        BossItem* bomb = ctl->curBossItem.Get();            // bomb, the second the other one
        ASSERT_NE(bomb, nullptr);
        float t = 0;
        while (!bomb->IsComingEnd && t < 5) {
            Frames(1, frame);
            t += frame;
        }
        landed.push_back(t);
    }
    ASSERT_EQ(landed.size(), 2u);
    SCOPED_TRACE(std::to_string(landed[0]) + " s and " + std::to_string(landed[1]) + " s");
    EXPECT_LT(landed[0], 5);
    // Moved by frames, the fast frames would land it in a quarter of the slow frames' time.
    EXPECT_NEAR(landed[0], landed[1], 0.12f);
}

}  // namespace
}  // namespace poweruptest
