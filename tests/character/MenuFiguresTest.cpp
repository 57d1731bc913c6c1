// The menu stage's extra figures and the menu avatar: the waypoint kinds that build figures and
// walk them to clips, the ground follower, the avatar's clip choice, voices and props, and the
// eye blink on an injected clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "MenuPathFixture.h"
#include "character/CharacterComponents.h"
#include "character/menu/AvatarAnimations.h"
#include "character/menu/MenuPointKinds.h"
#include "character/menu/MenuPoints.h"
#include "definitions/DefinitionsFixture.h"
#include "engine/Animation.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "support/WorldFixture.h"

namespace {

// Fixture for the figures that walk the stage. A test fills list->wayPoints through Add, calls
// manager->Play() and moves time on with Steps, while started collects an entry such as "Idel@0"
// for a point that begins: its kind and its index in the path. Tests that run several cases clear
// both lists between them, so indexes start again at 0.
class MenuFiguresTest : public MenuPathTest<deftest::DefinitionsTest> {
protected:
    // The base set-up runs first, then the components are registered, and the path is built last
    // on top of both. B and Walk are both 0.5 s long on purpose: the random-clip test can then
    // expect one length whichever of the two is picked.
    void SetUp() override {
        DefinitionsTest::SetUp();
        character::RegisterCharacterComponents();
        // A fixed seed makes the random picks of a run repeatable, so a failing pick can be
        // reproduced.
        character::StageRandom().seed(11);
        BuildPath("extra", {{"A", 1.0f}, {"B", 0.5f}, {"Walk", 0.5f}, {"Breath", 0.4f}});
    }
    // Undoes SetUp in reverse: the path is let go while the base fixture is still up, and the base
    // is torn down last.
    void TearDown() override {
        ForgetPath();
        DefinitionsTest::TearDown();
    }
    // World position of the figure, not of the driver that carries it.
    engine::Vector3 At() const { return figure->transform().position(); }
};

// ---------------------------------------------------------------- MoveAnimation

TEST_F(MenuFiguresTest, AClipWalkLastsItsClipAndReachesItsMarkWithoutOvershooting) {
    // How frame is read depends on front. Without it, frame counts the moving frames from the
    // start: 15 / 60 = 0.25 s. With it, frame is what is left standing at the end: Walk has 30
    // frames, so 30 - 6 = 24 move, which is 0.4 s. Speed divides the result, and a custom time
    // replaces both values.
    struct Case {
        const char* name;
        float speed;
        bool custom;
        float customTime;
        bool front;
        float frame;
        bool drive;
        float time;      // expected walk time
        float moveTime;  // expected time on the move
        bool moves;      // the driver moves the figure
    };
    // "Walk" is 0.5 s at 60 frames a second.
    const std::vector<Case> cases = {
        {"moves for its first frames", 1, false, 0, false, 15, false, 0.5f, 0.25f, true},
        {"front: all but the last frames", 1, false, 0, true, 6, false, 0.5f, 0.4f, true},
        {"twice the speed halves both", 2, false, 0, true, 0, false, 0.25f, 0.25f, true},
        {"a custom time sets both", 1, true, 0.8f, false, 0, false, 0.8f, 0.8f, true},
        {"no speed plays at the clip's own pace", 0, false, 0, true, 0, false, 0.5f, 0.5f, true},
        {"the clip drives: the driver stands still", 1, false, 0, true, 0, true, 0.5f, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one driver and figure, so the path, the record and the figure's pose all
        // go back to their start. Otherwise indexes such as "MoveAnimation@1" and the distance to
        // z = 6 would depend on the case before.
        list->wayPoints.clear();
        started.clear();
        figure->transform().SetPosition({0, 0, 0});
        figure->transform().SetRotation(engine::Quaternion::Identity());
        // The walk needs a point to come from: this one stands at the origin and ends at the first
        // step, which leaves the walk six units to cover along z.
        Add<Idel>({0, 0, 0});
        auto* walk = Add<MoveAnimation>({0, 0, 6});
        walk->clip = "Walk";
        walk->speed = c.speed;
        walk->CustomTime = c.custom;
        walk->customTime = c.customTime;
        walk->front = c.front;
        walk->frame = c.frame;
        walk->animationDrive = c.drive;
        // The long interval keeps the path resting on its last point, so nothing after the walk
        // can move the figure while it is measured.
        Add<Idel>({0, 0, 6})->maxInterval = 10;
        manager->Play();
        Steps(1);  // the still start ends
        ASSERT_EQ(started, (std::vector<std::string>{"Idel@0", "MoveAnimation@1"}));
        EXPECT_TRUE(anim->IsPlaying("Walk"));
        EXPECT_NEAR(walk->time, c.time, 1e-4f);
        EXPECT_NEAR(walk->moveTime, c.moveTime, 1e-4f);
        // Rounds up to whole steps, since a move that ends inside a step is finished by that step.
        // Taking off 0.001 first keeps float noise in an exact multiple, say 20.00001, from adding
        // a step.
        const int moveSteps = static_cast<int>(std::ceil(c.moveTime / Dt() - 1e-3f));
        Steps(moveSteps);
        EXPECT_NEAR(At().z, c.moves ? 6.0f : 0.0f, 1e-3f);  // on the mark, or where it was
        const int rest = static_cast<int>(std::ceil(c.time / Dt() - 1e-3f)) - moveSteps;
        Steps(rest - 1);
        EXPECT_NEAR(At().z, c.moves ? 6.0f : 0.0f, 1e-3f);  // no further
        EXPECT_EQ(started.size(), 2u);
        Steps(2);
        EXPECT_EQ(started.back(), "Idel@2");
        // This matters most for the case where the clip drives: the figure was still at z = 0 a
        // moment ago, so reaching 6 here can come only from the point's end, not from the walk.
        EXPECT_NEAR(At().z, 6.0f, 1e-3f);  // its end puts the figure on its point
    }
}

// ---------------------------------------------------------------- MoveRandomAnimation

TEST_F(MenuFiguresTest, ARandomClipPlaysInPlaceForItsLengthThenThePathGoesOn) {
    // With no clips the pick is expected to be the empty string with a length of 0, which is why
    // allowed holds one empty name in that case instead of being empty itself.
    struct Case {
        const char* name;
        std::vector<std::string> clips;
        std::vector<std::string> allowed;  // what it may pick
        float length;                      // of the pick (0: none)
    };
    const std::vector<Case> cases = {
        {"one clip: always it", {"B"}, {"B"}, 0.5f},
        {"two clips of one length", {"B", "Walk"}, {"B", "Walk"}, 0.5f},
        {"no clips: goes on at the next step", {}, {""}, 0},
    };
    for (const Case& c : cases) {
        // The pick is random, so one round could pass by luck; four rounds give a wrong pick more
        // chances to show.
        for (int round = 0; round < 4; ++round) {
            SCOPED_TRACE(std::string(c.name) + " round " + std::to_string(round));
            list->wayPoints.clear();
            started.clear();
            manager->transform().SetPosition({2, 0, 3});
            auto* pose = Add<MoveRandomAnimation>({2, 0, 3});
            pose->clipNames = c.clips;
            Add<Idel>({2, 0, 3})->maxInterval = 10;
            manager->Play();
            // Read straight after Play and before any step: the first point makes its pick, takes
            // the clip's length and notes its position as it starts, not at the first update.
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), pose->clip), c.allowed.end())
                << pose->clip;
            EXPECT_NEAR(pose->time, c.length, 1e-5f);
            EXPECT_EQ(pose->initPos, (engine::Vector3{2, 0, 3}));
            // After this many steps the pose must still be the current point, and one more step
            // moves on. For a length of 0 the sum is ceil(-0.001) = 0, so the path goes on at the
            // very first step.
            const int steps = static_cast<int>(std::ceil(c.length / Dt() - 1e-3f));
            Steps(steps);
            EXPECT_EQ(started.size(), 1u);
            Steps(1);
            EXPECT_EQ(started.back(), "Idel@1");
        }
    }
}

// ---------------------------------------------------------------- Create, CreateCharacter

TEST_F(MenuFiguresTest, ACreatePointBuildsItsModelAfterItsWaitOrLogsAMissingOne) {
    // The wait is drawn between min and max. The cases set both to the same value, which fixes the
    // draw and makes the step count exact.
    struct Case {
        const char* name;
        std::string model;
        float min, max;
        int steps;   // until it goes on
        bool built;  // a figure stands under the driver then
    };
    const std::vector<Case> cases = {
        {"no wait: built at the first step", "Characters/Models/Guard", 0, 0, 1, true},
        {"a tenth of a second: five steps", "Characters/Models/Guard", 0.1f, 0.1f, 5, true},
        {"a missing template builds nothing", "Characters/Models/Nobody", 0, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        list->wayPoints.clear();
        started.clear();
        // A driver that already holds a figure builds no other, so the figure of the previous case
        // has to be dropped or the next Create point would do nothing.
        manager->thing = nullptr;
        manager->model.path = c.model;
        auto* make = Add<Create>({0, 0, 0});
        make->minInterval = c.min;
        make->maxInterval = c.max;
        Add<Idel>({0, 0, 0})->maxInterval = 10;
        manager->Play();
        // Stops one step short of the end of the wait to show that the figure is not there early;
        // the next single step must both build it and go on to the next point.
        Steps(c.steps - 1);
        EXPECT_EQ(manager->thing.Get(), nullptr);
        Steps(1);
        EXPECT_EQ(started.back(), "Idel@1");
        ASSERT_EQ(manager->thing.Get() != nullptr, c.built);
        if (c.built) {
            EXPECT_EQ(manager->thing->parent(), &manager->transform());
            // Turned to face back along the stage.
            EXPECT_NEAR(manager->thing->localEulerAngles().y, 180, 1e-2f);
        } else {
            // Either level will do: the case asks that a missing template leaves a trace in the
            // log, not how serious it is. The log was cleared at the top of the loop, so an
            // earlier case cannot satisfy this.
            EXPECT_GT(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning),
                      0u);
        }
    }
}

TEST_F(MenuFiguresTest, AnotherCharacterIsPickedFromThoseNeitherThePlayersNorShownYet) {
    // The expected values are indexes into names, not names. With Tabbo as the player and Kittri
    // already shown, only Wuffel is left, which is index 1.
    struct Case {
        const char* name;
        std::vector<std::string> names;
        std::string current;
        std::vector<std::string> shown;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {"all but the player's", {"Tabbo", "Wuffel", "Kittri"}, "Tabbo", {}, {1, 2}},
        {"and not one shown already", {"Tabbo", "Wuffel", "Kittri"}, "Tabbo", {"Kittri"}, {1}},
        {"only the player's: none", {"Tabbo"}, "Tabbo", {}, {}},
        {"every other one shown: none", {"Tabbo", "Wuffel"}, "Tabbo", {"Wuffel"}, {}},
        {"an empty list: none", {}, "Tabbo", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Candidates takes all it needs as arguments and returns the whole set, so the rule can be
        // checked exactly here, without a path and without a random pick.
        EXPECT_EQ(CreateCharacter::Candidates(c.names, c.current, c.shown), c.expected);
    }
}

TEST_F(MenuFiguresTest, ACharacterPointWithNoOneValidLogsAndBuildsNothingAndTheSecondNeverRepeats) {
    log.Clear();
    // The player plays the default character (its model "Tabbo").
    auto* none = Add<CreateCharacter>({0, 0, 0});
    // The one name offered is the player's own, so the candidate list comes out empty.
    // characterThemeId runs parallel to characterName, with one entry for each name.
    none->characterName = {"Tabbo"};
    none->characterThemeId = {0};
    Add<Idel>({0, 0, 0})->maxInterval = 10;
    manager->Play();
    // The message is already there before any step, so the choice is made while Play starts the
    // first point.
    EXPECT_TRUE(log.Contains("No one valid characterName"));
    EXPECT_EQ(manager->thing.Get(), nullptr);
    Steps(1);
    EXPECT_EQ(started.back(), "Idel@1");  // the path goes on without a figure

    // Two builds in one run of the path: the second never picks the name shown first (it
    // finds the driver holding a figure and builds nothing, but its pick is from the rest).
    list->wayPoints.clear();
    started.clear();
    auto* first = Add<CreateCharacter>({0, 0, 0});
    first->characterName = {"Wuffel", "Kittri"};
    first->characterThemeId = {0, 2};
    manager->Play();
    ASSERT_EQ(PointsManager::hasShowedModels.size(), 1u);
    ASSERT_NE(manager->thing.Get(), nullptr);
    const std::string shown = PointsManager::hasShowedModels[0];
    // The remaining choice is worked out by asking Candidates with the recorded names. Tabbo is
    // not in this list, so only the shown name drops out: if Wuffel (index 0) was shown, Kittri
    // (index 1) is left, and the other way round.
    EXPECT_EQ(
        CreateCharacter::Candidates(first->characterName, "Tabbo", PointsManager::hasShowedModels),
        (std::vector<int>{shown == "Wuffel" ? 1 : 0}));
    // The figure built is the sample of that character, on the stage's ground under its driver.
    engine::Transform* set = manager->thing->Find(shown);
    ASSERT_NE(set, nullptr);
    EXPECT_TRUE(set->gameObject().activeSelf());
    EXPECT_EQ(ctrl->anim.Get(), set->gameObject().GetComponent<engine::Animation>());
    EXPECT_NE(manager->thing->gameObject().GetComponent<PointConstraint>(), nullptr);
}

// ---------------------------------------------------------------- ground follower

TEST_F(MenuFiguresTest, TheGroundFollowerKeepsItsObjectUnderItsMasterOnTheGround) {
    struct Case {
        engine::Vector3 master;
        engine::Vector3 expected;
    };
    // x and z are taken from the master and y is held at 0, whether the master is above the ground
    // (5) or below it (-1).
    const std::vector<Case> cases = {
        {{3, 5, 4}, {3, 0, 4}},
        {{-2, -1, 7}, {-2, 0, 7}},
        {{0, 0, 0}, {0, 0, 0}},
    };
    engine::GameObject* master = world.CreateObject("Master");
    engine::GameObject* shadow = world.CreateObject("Shadow");
    auto* ground = shadow->AddComponent<PointConstraint>();
    ground->master = &master->transform();
    for (const Case& c : cases) {
        master->transform().SetPosition(c.master);
        Frames(1);
        EXPECT_NEAR(shadow->transform().position().x, c.expected.x, 1e-4f);
        EXPECT_NEAR(shadow->transform().position().y, c.expected.y, 1e-4f);
        EXPECT_NEAR(shadow->transform().position().z, c.expected.z, 1e-4f);
    }
    // The last case left the follower at the origin, so x = 0 after the master has gone to 9 means
    // the follower stood still; it also shows that a null master is accepted.
    ground->master = nullptr;
    master->transform().SetPosition({9, 9, 9});
    Frames(1);
    EXPECT_NEAR(shadow->transform().position().x, 0, 1e-4f);  // no master: it stays
}

// ---------------------------------------------------------------- the kitten's props

TEST_F(MenuFiguresTest, TheKittensPropsFollowHerClipAndStayForOtherCharacters) {
    engine::GameObject* model = world.CreateObject("CharacterModel");
    engine::GameObject* kittri = world.CreateObject("Kittri", &model->transform());
    const std::vector<std::string> props = {"KittriMirrorLeft", "KittriMirrorRight",
                                            "KittriChristmas1", "KittriChristmas2"};
    for (const std::string& p : props) {
        engine::GameObject* o = world.CreateObject(p, &kittri->transform());
        auto* a = o->AddComponent<engine::Animation>();
        a->AddClip(engine::AnimationClip("shine", 1), "shine");
        a->clip = "shine";
        // Switched off so that activating a prop does not start its clip by itself. The check that
        // "shine" is playing then proves that KittriMirrorOn started it.
        a->playAutomatically = false;
        o->SetActive(true);
    }
    struct Case {
        int character;
        std::string clip;
        std::string shown;  // "" none; "*" all (left as they were)
    };
    // The order counts, because the props are not reset between cases. They begin active, so the
    // first case also shows that the other three get hidden. "Show_idle3" then hides them all, and
    // the two cases for other characters start from there, where any visible prop would be their
    // doing.
    const std::vector<Case> cases = {
        {2, "Show_Idle1", "KittriMirrorLeft"},
        {2, "Kittri_Intro_run", "KittriMirrorRight"},
        {2, "Show_idle1_christmas", "KittriChristmas1"},
        {2, "Show_idle2_christmas", "KittriChristmas2"},
        {2, "Show_idle3", ""},
        {0, "Show_Idle1", ""},  // another character changes nothing (all stay hidden)
        {1, "Show_idle1_christmas", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.character) + " " + c.clip);
        PointAnimationCtrl::KittriMirrorOn(&model->transform(), c.character, c.clip);
        for (const std::string& p : props) {
            engine::GameObject& o = kittri->transform().Find(p)->gameObject();
            EXPECT_EQ(o.activeSelf(), p == c.shown) << p;
            if (p == c.shown) {
                EXPECT_TRUE(o.GetComponent<engine::Animation>()->IsPlaying("shine"));
            }
        }
    }
}

// ---------------------------------------------------------------- the avatar

class AvatarTest : public testsupport::WorldTest {
protected:
    // Builds a body with the clips the tests name and listens to the clip starts. Played lists the
    // names in the order they started, and nearly all checks below read it.
    void SetUp() override {
        character::StageRandom().seed(5);
        body = world.CreateObject("Body_default");
        anim = body->AddComponent<engine::Animation>();
        for (auto [name, length] :
             {std::pair{"A", 0.6f}, std::pair{"B", 0.6f}, std::pair{"C", 0.6f},
              std::pair{"Breath", 0.3f}, std::pair{"Choose", 0.9f}, std::pair{"Upgrade", 0.6f},
              std::pair{"Over", 0.5f}, std::pair{"Loop1", 0.4f}, std::pair{"Loop2", 0.4f}})
            anim->AddClip(engine::AnimationClip(name, length), name);
        avatar = body->AddComponent<AvatarAnimations>();
        avatar->Breath = "Breath";
        // The event is static and outlives the fixture, while the handler writes into it through
        // this. The key lets TearDown take exactly this handler off again, before the fixture goes
        // away.
        AvatarAnimations::OnClipStarted.AddKeyed(
            this, [this](AvatarAnimations&, std::string_view c) { played.emplace_back(c); });
    }
    void TearDown() override { AvatarAnimations::OnClipStarted.RemoveKey(this); }
    // Frames until `n` clips have started (at most twenty seconds).
    void Until(size_t n) {
        // The limit ends the wait when too few clips start, so callers check the size of played
        // before they index it. With n = 0 no frame runs at all.
        for (int i = 0; i < 1200 && played.size() < n; ++i)
            Frames(1);
    }
    engine::GameObject* body = nullptr;
    engine::Animation* anim = nullptr;
    AvatarAnimations* avatar = nullptr;
    std::vector<std::string> played;
};

TEST_F(AvatarTest, TheIdleAlternationPicksItsClipsAsItsModeSays) {
    struct Case {
        const char* name;
        std::vector<std::string> idles;
        bool showTime;
        bool popup;
        // Compared as a prefix: more clips may have started by then, and they are not looked at.
        // The star stands where the pick is random and any member of the pool is right.
        std::vector<std::string> expected;  // "*" any idle of the pool
    };
    const std::vector<Case> cases = {
        {"show time: the first clip first",
         {"C", "A", "B"},
         true,
         false,
         {"C", "Breath", "*", "Breath", "*"}},
        {"one clip: it and the breath", {"B"}, false, false, {"B", "Breath", "B", "Breath"}},
        {"clips it lacks are left out",
         {"Nothing", "A"},
         false,
         false,
         {"A", "Breath", "A", "Breath"}},
        {"popup idles: back to back", {"A"}, false, true, {"A", "A", "A"}},
        {"an empty pool plays nothing", {}, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        played.clear();
        avatar->Idles = c.idles;
        // Both pools get the same names, so a difference between the cases comes from the way of
        // starting and not from the pool.
        avatar->IdlesPopup = c.idles;
        if (c.popup)
            avatar->StartIdlePopupAnimations();
        else
            avatar->StartIdleAnimations(c.showTime, false);
        Until(c.expected.size());
        Frames(5);
        ASSERT_GE(played.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            if (c.expected[i] == "*")
                EXPECT_NE(std::find(c.idles.begin(), c.idles.end(), played[i]), c.idles.end());
            else
                EXPECT_EQ(played[i], c.expected[i]) << i;
        }
        // Until(0) ran no frames for this case, so the five frames after it are the chance for
        // something to play. An empty pool must also leave no routine running.
        if (c.expected.empty()) {
            EXPECT_TRUE(played.empty());
            EXPECT_FALSE(avatar->RoutineRunning());
        }
        // Ends the routine here, so that it cannot add clips to the record of the next case.
        avatar->StopIdleAnimations();
    }
}

TEST_F(AvatarTest, AStillPoseHoldsTheIdlesAtNoSpeedButTheBreathRuns) {
    avatar->Idles = {"A"};
    avatar->StartIdleAnimations(false, true);
    // Read before any frame has run: the speed is already 0 when the start call returns.
    EXPECT_EQ(anim->GetState("A")->speed, 0);
    // A clip at speed 0 makes no progress and cannot reach its own end, so the change to the
    // breath has to come from a wait the routine keeps itself.
    Until(2);
    ASSERT_EQ(played, (std::vector<std::string>{"A", "Breath"}));
    EXPECT_NEAR(anim->GetState("Breath")->speed, 1.2f, 1e-5f);
    // The still clip stood for its usual time: 0.6 s at 1.2, fifty frames.
    Until(3);
    EXPECT_EQ(played.back(), "A");
}

TEST_F(AvatarTest, TheBreathStartPlaysOnceAndTheRoutineRests) {
    avatar->Idles = {"A"};
    avatar->StartCharacterScreenBreathAnimation(false);
    EXPECT_EQ(played, (std::vector<std::string>{"Breath"}));
    // Three hundred frames are five seconds, far more than the 0.3 s of the breath, so a repeat or
    // a following idle would show up in the record.
    Frames(300);
    EXPECT_EQ(played, (std::vector<std::string>{"Breath"}));
}

TEST_F(AvatarTest, TheGameOverEntryPlaysOnceThenTheLoopDrawsFromTheRest) {
    // The first clip of the list is the entry and the others form the loop. A list of one has no
    // others, so the entry is also what the loop repeats.
    struct Case {
        const char* name;
        std::vector<std::string> clips;
        std::vector<std::string> loop;  // what may follow the entry
        bool plays;
    };
    const std::vector<Case> cases = {
        {"entry and two loop clips", {"Over", "Loop1", "Loop2"}, {"Loop1", "Loop2"}, true},
        {"entry and one loop clip", {"Over", "Loop1"}, {"Loop1"}, true},
        {"the entry alone loops itself", {"Over"}, {"Over"}, true},
        {"no clips: nothing, logged", {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        played.clear();
        avatar->GameOverClip = c.clips;
        avatar->StartGameOverAnimations();
        // Eight starts are the entry and seven draws, enough for a wrongly repeated entry to show.
        // With no clips the count is never reached, and the full twenty seconds pass in silence
        // before the checks.
        Until(8);
        if (!c.plays) {
            EXPECT_TRUE(played.empty());
            EXPECT_TRUE(log.Contains("no game-over clips"));
            continue;
        }
        ASSERT_GE(played.size(), 8u);
        EXPECT_EQ(played[0], "Over");
        for (size_t i = 1; i < played.size(); ++i)
            EXPECT_NE(std::find(c.loop.begin(), c.loop.end(), played[i]), c.loop.end())
                << played[i];
        avatar->StopIdleAnimations();
    }
}

TEST_F(AvatarTest, AChooseOrUpgradeClipReturnsToTheIdlesUnlessTheAvatarStandsFarDown) {
    struct Case {
        const char* name;
        bool upgrade;
        float z;
        bool returns;
    };
    // The avatar's z decides: at 0 and 10 the idles come back, at 40 they do not. The limit lies
    // somewhere between 10 and 40; these cases do not pin it down.
    const std::vector<Case> cases = {
        {"choose near: back to idling", false, 0, true},
        {"upgrade near: back to idling", true, 10, true},
        {"choose at 40: stays", false, 40, false},
    };
    avatar->ChooseCharAnimation = "Choose";
    avatar->upgradeClip = "Upgrade";
    avatar->Idles = {"A"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        played.clear();
        body->transform().SetPosition({0, 0, c.z});
        if (c.upgrade)
            avatar->StartUpgradeCharAnimation();
        else
            avatar->StartChooseCharAnimation();
        ASSERT_EQ(played, (std::vector<std::string>{c.upgrade ? "Upgrade" : "Choose"}));
        // The follow-up waits the clip's length / 1.5 (0.6 s or 0.4 s).
        const int wait = static_cast<int>((c.upgrade ? 0.4f : 0.6f) * 60) + 2;
        // Two frames more than the wait itself: 0.9 / 1.5 = 0.6 s is 36 frames, so 38 run for
        // Choose, and 0.6 / 1.5 = 0.4 s is 24, so 26 run for Upgrade. The idle that follows has
        // then just begun and is still the last entry.
        Frames(wait);
        if (c.returns)
            EXPECT_EQ(played.back(), "A");
        else
            EXPECT_EQ(played.size(), 1u);
        avatar->StopIdleAnimations();
    }
}

TEST_F(AvatarTest, ClipVoicesMatchByWholeWordsAndAMissingEntryEndsTheWalk) {
    // An expected empty string means no voice was found. The order of voices matters: the list is
    // walked from the front, and in the case with a missing first entry the fitting voice behind
    // it is not reached.
    struct Case {
        const char* name;
        std::vector<std::string> voices;
        std::string clip;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"the New-Year voice on its clip",
         {"sfx_CharT_NewYear_idle1"},
         "Show_idle1_newyear",
         "sfx_CharT_NewYear_idle1"},
        {"not on every clip ending in dle1", {"sfx_CharT_NewYear_idle1"}, "Show_Idle1", ""},
        {"the idle's own voice",
         {"sfx_CharT_NewYear_idle1", "sfx_CharT_Show_idle2"},
         "Show_idle2",
         "sfx_CharT_Show_idle2"},
        {"a missing entry ends the walk", {"", "sfx_CharT_Show_idle2"}, "Show_idle2", ""},
        {"no voices", {}, "Show_idle2", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        avatar->AudioListener = c.voices;
        EXPECT_EQ(avatar->GetAudioClipByAni(c.clip), c.expected);
        if (!c.voices.empty() && c.voices[0].empty()) {
            EXPECT_TRUE(log.Contains("audio sound is null!"));
        }
    }
}

TEST_F(AvatarTest, EachClipShowsItsOutfitsPropsAndHidesTheOthers) {
    const std::vector<std::string> props = {
        "Tabbo_spacemanother", "NewYearidle1",          "NewYearidle2", "KittriMirrorLeft",
        "KittriChristmas1",    "KittriChristmas2",      "Clownball1",   "Clownball2",
        "IronMan_Idle1_Hand",  "IronMan_Idle2_Hand_atk"};
    for (const std::string& p : props)
        world.CreateObject(p, &body->transform())->SetActive(false);
    struct Case {
        std::string clip;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases = {
        {"Show_Idle1_spaceman", {"Tabbo_spacemanother"}},
        {"Show_idle1_newyear", {"NewYearidle1"}},
        {"Show_idle2_newyear", {"NewYearidle2"}},
        {"Show_Idle1", {"KittriMirrorLeft"}},
        {"Show_idle2_christmas", {"KittriChristmas2"}},
        {"Show_Idle2_clown", {"Clownball2"}},
        {"Show_Idle1_ironman", {"IronMan_Idle1_Hand"}},
        {"Show_Idle2_ironman", {"IronMan_Idle2_Hand_atk"}},
        {"Show_idle3", {}},
    };
    // Props are not reset between cases, so each case must also hide what the one before it
    // showed. The three calls together cover the whole prop list, and no frame runs between them
    // and the checks, so visibility has to change at once.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        avatar->PlayIdleSound(c.clip);
        avatar->CheckIronManAnimation(c.clip);
        avatar->CheckClownAnimation(c.clip);
        for (const std::string& p : props) {
            const bool expected = std::find(c.shown.begin(), c.shown.end(), p) != c.shown.end();
            EXPECT_EQ(body->transform().Find(p)->gameObject().activeSelf(), expected) << p;
        }
    }
}

TEST_F(AvatarTest, TheNewYearPropHidesOnceOnePropClipAfterTheStart) {
    engine::GameObject* prop = world.CreateObject("NewYearidle1", &body->transform());
    auto* propAnim = prop->AddComponent<engine::Animation>();
    propAnim->AddClip(engine::AnimationClip("Show_idle1_newyear_other", 0.5f),
                      "Show_idle1_newyear_other");
    prop->SetActive(false);
    // The switch runs twice at one clip start; the second restarts the one timer.
    avatar->CheckNewYearAnimation("Show_idle1_newyear");
    // Six frames put the two calls apart in time. The prop's clip lasts 0.5 s, thirty frames, so
    // the first timer would end at frame 30 and the restarted one at frame 36.
    Frames(6);
    avatar->CheckNewYearAnimation("Show_idle1_newyear");
    EXPECT_TRUE(prop->activeSelf());
    // This reaches frame 35, past the end of the first timer: a prop still visible shows that the
    // old timer was replaced. Two more frames reach 37, past the new end.
    Frames(29);
    EXPECT_TRUE(prop->activeSelf());
    Frames(2);
    EXPECT_FALSE(prop->activeSelf());
}

// ---------------------------------------------------------------- the eyes

TEST_F(AvatarTest, TheEyesCloseForTheBlinkTimeAtDrawnIntervals) {
    engine::GameObject* head = world.CreateObject("Head", &body->transform());
    engine::GameObject* closed = world.CreateObject("EyesClosed", &head->transform());
    auto* eyes = body->AddComponent<AvatarEyeAnimation>();
    eyes->closedEyes = closed;
    float now = 0;
    std::vector<float> draws;
    // Time is read from now by reference, so setting that variable moves the clock to any value,
    // whatever the length of a frame.
    eyes->clock = [&now] { return now; };
    // Returns the middle of the range, so a wait between 1 and 3 is always 2 and the timeline can
    // be written out by hand.
    eyes->random = [&draws](float min, float max) {
        draws.push_back(max);
        return min + (max - min) * 0.5f;
    };
    struct Case {
        const char* name;
        float min, max, blink;
        std::vector<std::pair<float, bool>> timeline;  // clock, eyes closed after the frame
    };
    // Going on with the first case: the eyes open at 5.1, the next wait of 2 closes them at 7.1,
    // and they open again at 7.2, which the frame at 7.25 sees. With no wait the eyes shut at 0
    // and open at 0.5, and by 0.6 they are shut again.
    const std::vector<Case> cases = {
        // The first wait (2) is a clock time: at 3 it is past, so the first blink is drawn
        // from then: closed from 5 to 5.1.
        {"a two-second wait",
         1,
         3,
         0.1f,
         {{0, false},
          {3, false},
          {4.9f, false},
          {5.0f, true},
          {5.05f, true},
          {5.1f, false},
          {5.2f, false},
          {7.1f, true},
          {7.25f, false}}},
        {"no wait at all", 0, 0, 0.5f, {{0, true}, {0.4f, true}, {0.5f, false}, {0.6f, true}}},
        {"a wait range upside down never blinks",
         3,
         1,
         0.1f,
         {{0, false}, {2, false}, {10, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        eyes->blinkWaitTimeMin = c.min;
        eyes->blinkWaitTimeMax = c.max;
        eyes->blinkTime = c.blink;
        closed->SetActive(false);
        now = 0;
        eyes->StartAnimatingEyes();
        for (auto [t, shut] : c.timeline) {
            now = t;
            Frames(1);
            EXPECT_EQ(closed->activeSelf(), shut) << "at " << t;
        }
        if (c.max < c.min) {
            EXPECT_TRUE(log.Contains("blinkWaitTimeMax larger then or equal blinkWaitTimeMin"));
        }
        // The case without a wait ends at 0.6 with the eyes shut, so this shows that stopping
        // opens them and does not just end the blinking.
        eyes->StopAnimatingEyes();
        EXPECT_FALSE(closed->activeSelf());
    }
    // Stopped, the eyes stay open whatever the clock says.
    now = 100;
    Frames(3);
    EXPECT_FALSE(closed->activeSelf());
}

}  // namespace
