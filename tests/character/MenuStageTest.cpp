// The menu stage's figures: path order by groups, the waypoint kinds, the idle loop with thin
// clip tables, the idle sequences, the clip voices and a figure's start pose.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuPathFixture.h"
#include "character/CharacterComponents.h"
#include "character/menu/IdleLoop.h"
#include "character/menu/MenuPoints.h"
#include "character/menu/StageMenuSequence.h"
#include "character/model/CharacterCustomization.h"
#include "engine/Animation.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "support/WorldFixture.h"

namespace {

// Runs the menu stage's figures on small hand-built paths and checks which points and clips start,
// when a path stops and where the figure ends up. The path tests share one figure with five clips:
// they add points, call Play, step the driver, then read the recorded starts and the stop count.
// The idle-loop tests build on the same path and also record clip starts, while the idle sequences
// advance by world steps followed by OnUpdate. The voice lookup needs no world, and the pose tests
// switch a figure on and read its bones and animation state.
class MenuStageTest : public MenuPathTest<testsupport::WorldTest> {
protected:
    void SetUp() override {
        // Seeded again before every test, so the random picks do not depend on which tests ran
        // earlier.
        character::StageRandom().seed(7);
        BuildPath("player",
                  {{"A", 1.0f}, {"B", 0.5f}, {"C", 0.7f}, {"Breath", 0.4f}, {"Walk", 0.5f}});
        manager->onStop.Add([this] { ++stops; });
    }
    // The point-started event is static and its handler captures this fixture, so it has to come
    // off here; left in place, a later test's path would call into a destroyed object.
    void TearDown() override { ForgetPath(); }

    int stops = 0;
};

// ---------------------------------------------------------------- path order

TEST_F(MenuStageTest, PathOrderFollowsTheGroupsOfThePoints) {
    struct Case {
        std::vector<int> groups;
        // Indices count from 0 and -1 means that the path is finished, in this field and in both
        // results.
        int current;
        int next;   // CalcNext
        int broke;  // OnBreak from current
    };
    const std::vector<Case> cases = {
        {{0, 0, 0}, 0, 1, -1},      // plain: the next one
        {{0, 0, 0}, 2, -1, -1},     // plain: the last one ends
        {{3, 0, 3, 0}, 0, 2, -1},   // odd: the next point of its group
        {{3, 0, 0}, 0, -1, -1},     // odd: none left ends
        {{0, 2, 0, 2}, 3, 1, -1},   // even: wraps to the first of its group
        {{0, 2, 0}, 1, 1, -1},      // even alone: itself again
        {{0, 2, -1, -1}, 1, 1, 2},  // a break continues at the first -1 at or after it
        {{-1, 2, -1}, 0, 2, 0},     // -1 chains forward; a break on one stays there
        {{0, 2, 0}, -1, -1, -1},    // finished stays finished
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // Add appends, so the list is emptied first to make the groups of this case start at index
        // 0 again.
        list->wayPoints.clear();
        for (int g : c.groups)
            Add<Wait>({}, g);
        list->currentPointId = c.current;
        // CalcNext has to be checked before OnBreak, because OnBreak moves the current point. With
        // groups 0, 2, -1, -1 and current 1, CalcNext answers 1 (the loop) and leaves the point
        // alone, then OnBreak answers 2 and CurrentId reads 2 as well.
        EXPECT_EQ(list->CalcNext(), c.next) << "case " << i;
        EXPECT_EQ(list->OnBreak(), c.broke) << "case " << i;
        EXPECT_EQ(list->CurrentId(), c.broke) << "case " << i;
    }
}

// ---------------------------------------------------------------- the waypoint kinds

TEST_F(MenuStageTest, EachWaypointKindDoesItsPartOfThePath) {
    struct Case {
        const char* name;
        // A function rather than ready-made points, since the points must be added after the loop
        // has cleared the list and put the start idle at index 0.
        std::function<void()> build;  // points after a still start at the origin
        int steps;
        std::vector<std::string> started;  // after the start
        int stops;
        // Not compared for the accelerating walk, whose distance is worked out from its top speed
        // in the loop below.
        float figureZ;  // where the figure stands then
    };
    // Set by the build step of the last case, and also the sign for the loop to make the speed
    // checks.
    VariableMove* walk = nullptr;
    const std::vector<Case> cases = {
        {"an idle of no time ends on its first step",
         [&] {
             auto* i = Add<Idel>({0, 0, 0});
             i->idelClip = "A";
         },
         1,
         {"Idel@1"},
         1,
         0},
        {"a walk reaches its mark within the threshold and the path ends",
         [&] {
             // At 0.02 s a step, speed 50 is one unit a step, so the mark at 10 is reached well
             // before the 20 steps are over. The steps left must neither move the figure further
             // nor raise a second stop.
             auto* m = Add<Move>({0, 0, 10});
             m->moveSpeed = 50;
             m->animClip = "Walk";
         },
         20,
         {"Move@1"},
         1,
         10.0f},  // within 2 at 9: that step still moves
        {"a walk with its stop flag goes twice as fast",
         [&] {
             // Doubled, 50 becomes 100 units a second, or 2 a step: ten steps give 20, still far
             // from the mark at 100, so no stop is expected.
             auto* m = Add<Move>({0, 0, 100});
             m->moveSpeed = 50;
             m->onStop = true;
         },
         10,
         {"Move@1"},
         0,
         20.0f},
        {"a last step puts the figure on its mark",
         [&] {
             Add<MoveTo>({0, 0, 5});
         },
         1,
         {"MoveTo@1"},
         1,
         5.0f},
        {"a wait holds the path",
         [&] {
             // The wait must hold for all 50 steps: the MoveTo behind it would otherwise show up
             // as "MoveTo@2" and put the figure at 5.
             Add<Wait>({0, 0, 0});
             Add<MoveTo>({0, 0, 5});
         },
         50,
         {"Wait@1"},
         0,
         0},
        {"an accelerating walk is held at its top speed",
         [&] {
             // The first step takes the speed from 2 to 2 + 100 * 0.02 = 4, which is already the
             // top. Without the limit it would be 12 after five steps.
             walk = Add<VariableMove>({0, 0, 1000});
             walk->initialSpeed = 2;
             walk->acc = 100;
             walk->maxSpeed = 4;
             walk->animClip = "Walk";
             walk->animSpeed = 1;
         },
         5,
         {"VariableMove@1"},
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list->wayPoints.clear();
        started.clear();
        stops = 0;
        figure->transform().SetPosition({0, 0, 0});
        auto* start = Add<Idel>({0, 0, 0});
        // A zero interval lets this idle end on the first step, so the point under test always
        // begins at index 1 from a figure standing at the origin.
        start->minInterval = start->maxInterval = 0;
        c.build();
        manager->Play();
        Steps(1);                        // the still start ends
        started.erase(started.begin());  // "Idel@0"
        // These steps belong to the points under test alone; the one that ended the start idle is
        // not counted in them.
        Steps(c.steps);
        EXPECT_EQ(started, c.started);
        EXPECT_EQ(stops, c.stops);
        if (walk != nullptr) {
            EXPECT_FLOAT_EQ(walk->speed, 4);                // 4 after one step, then held at 4
            EXPECT_FLOAT_EQ(ctrl->Item("Walk")->speed, 2);  // its clip at twice its speed
            // Five steps at 4 units a second, 0.4 in all: the first step must already move at the
            // raised speed, not at the initial 2.
            EXPECT_NEAR(figure->transform().position().z, 4 * Dt() * 5, 1e-4f);
            // Cleared so that a case added after this one gets the plain position check again.
            walk = nullptr;
        } else {
            EXPECT_NEAR(figure->transform().position().z, c.figureZ, 1e-3f);
        }
    }
}

// With a negative acceleration maxSpeed acts as the lower limit. The walk is the first point, so
// every step brakes it by 0.02: after 49 steps it is at 2 - 0.98 = 1.02, still above 1, and the
// limit is met around the 50th. Without it, 59 steps would bring the speed down to 0.82.
TEST_F(MenuStageTest, ABrakingWalkSlowsToExactlyItsLowestSpeed) {
    auto* w = Add<VariableMove>({0, 0, 1000});
    w->initialSpeed = 2;
    w->acc = -1;
    w->maxSpeed = 1;
    manager->Play();
    Steps(49);
    EXPECT_GT(w->speed, 1);
    Steps(10);
    EXPECT_FLOAT_EQ(w->speed, 1);
}

TEST_F(MenuStageTest, ClearingTheWaitMovesOnOrSkipsToAfterTheNextWaitPoint) {
    Add<Idel>({0, 0, 0});  // 0
    Add<Wait>({0, 0, 0});  // 1
    Add<MoveTo>({0, 0, 7});
    Add<Idel>({0, 0, 9})->maxInterval = 5;
    manager->Play();
    // The first idle has no interval set and ends on this step, which brings the path to the wait
    // at index 1.
    Steps(1);
    ASSERT_TRUE(manager->Wait());
    manager->SetWait(false);  // holding: on to the next point
    EXPECT_FALSE(manager->Wait());
    // One step is enough for two things: the MoveTo at index 2 finishes, and the idle at index 3
    // starts and puts the figure on its own position, hence 9 and not 7.
    Steps(1);
    EXPECT_EQ(list->CurrentId(), 3);
    EXPECT_NEAR(figure->transform().position().z, 9, 1e-4f);  // the idle placed it
    // Not holding, no wait point ahead: the current point starts again.
    started.clear();
    manager->SetWait(false);
    EXPECT_EQ(started, (std::vector<std::string>{"Idel@3"}));
}

TEST_F(MenuStageTest, APathWithoutPointsStopsAtOnceAndABreakWithoutBreakPointsStops) {
    manager->Play();
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(manager->Walking());
    // A lone point of an even group follows itself, so this path would go on without end. With no
    // -1 point to continue at, BreakLoop finishes it; the stop count is not reset in between and
    // so reaches 2.
    Add<Idel>({0, 0, 0}, 2)->maxInterval = 9;
    manager->Play();
    EXPECT_TRUE(manager->Walking());
    manager->BreakLoop();
    EXPECT_EQ(stops, 2);
    EXPECT_FALSE(manager->enabled());
}

// ---------------------------------------------------------------- the idle loop

class IdleLoopTest : public MenuStageTest {
protected:
    // Adds the point in group 2, so that it keeps following itself and the path does not end under
    // the test. The handler is keyed by the fixture: a test may call this once per case, and its
    // expected lists still hold each clip start a single time.
    IdelLoopRandomAnimation* Idle(std::vector<std::string> clips, std::string breath) {
        auto* p = Add<IdelLoopRandomAnimation>({0, 0, 0}, 2);
        p->randomClip = std::move(clips);
        p->IDLEClip = std::move(breath);
        IdelLoopRandomAnimation::OnClipStarted.AddKeyed(
            this, [this](std::string_view c) { played.emplace_back(c); });
        return p;
    }
    // The clip event is static like the point event, so its handler is removed here, before the
    // base class takes off its own.
    void TearDown() override {
        IdelLoopRandomAnimation::OnClipStarted.RemoveKey(this);
        MenuStageTest::TearDown();
    }
    // Steps until `n` clips have started (at most ten seconds of steps).
    void UntilPlayed(size_t n) {
        // The limit turns a figure that has stopped playing into a failed comparison instead of an
        // endless loop.
        for (int i = 0; i < 500 && played.size() < n; ++i)
            Steps(1);
    }
    std::vector<std::string> played;
};

TEST_F(IdleLoopTest, ThinClipTablesKeepTheFigureIdlingInsteadOfFailing) {
    struct Case {
        const char* name;
        std::vector<std::string> clips;
        std::string breath;
        std::vector<std::string> outfit;  // handed over before the start, when not empty
        // Decides by itself whether the outfit is handed over, because handing over an empty one
        // is a case of its own: the stage's clips must then stay.
        bool hand = false;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"no random clips: the breath only",
         {},
         "Breath",
         {},
         false,
         {"Breath", "Breath", "Breath", "Breath"}},
        {"one random clip: it and the breath in turn",
         {"A"},
         "Breath",
         {},
         false,
         {"Breath", "A", "Breath", "A"}},
        {"an outfit without clips keeps the stage's",
         {"B"},
         "Breath",
         {},
         true,
         {"Breath", "B", "Breath", "B"}},
        {"no slots at all take the outfit's one clip",
         {},
         "Breath",
         {"C"},
         true,
         {"Breath", "C", "Breath", "C"}},
        {"three slots and two outfit clips fill 1, 2, 1",
         {"A", "A", "A"},
         "Breath",
         {"B", "C"},
         true,
         {"Breath"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list->wayPoints.clear();
        played.clear();
        auto* idle = Idle(c.clips, c.breath);
        // Done before Play, so that the first turn already draws from the merged table.
        if (c.hand) idle->ResetAnimation(c.outfit, c.breath);
        idle->IsIdle = false;
        manager->Play();
        UntilPlayed(c.expected.size());
        EXPECT_EQ(played, c.expected);
        // The table keeps its three slots and the outfit's clips go round in them: slot 0 takes B,
        // slot 1 takes C, slot 2 takes B again. Which of them plays after the breath is random, so
        // the expected list for this case ends at the breath.
        if (c.outfit.size() == 2) {
            EXPECT_EQ(idle->randomClipName, (std::vector<std::string>{"B", "C", "B"}));
        }
    }
}

TEST_F(IdleLoopTest, WithNeitherClipsNorBreathNothingPlaysAndNothingFails) {
    Idle({}, "");
    manager->Play();
    Steps(100);
    EXPECT_TRUE(played.empty());
    // The point still counts as running, since empty tables must leave the figure standing on its
    // path rather than end it.
    EXPECT_TRUE(manager->Walking());
}

TEST_F(IdleLoopTest, TheRandomTurnNeverRepeatsTheLastClipAndTheBreathSitsBetween) {
    Idle({"A", "B"}, "Breath");
    manager->Play();
    UntilPlayed(9);
    ASSERT_EQ(played.size(), 9u);
    for (size_t i = 0; i < played.size(); ++i)
        if (i % 2 == 0) {
            EXPECT_EQ(played[i], "Breath") << i;
        }
    // The breath takes the even places, so the random picks are at 1, 3, 5 and 7. With two clips,
    // not repeating the last one means that they strictly alternate, whichever comes first.
    EXPECT_NE(played[1], played[3]);
    EXPECT_NE(played[3], played[5]);
    EXPECT_NE(played[5], played[7]);
}

TEST_F(IdleLoopTest, APresentationHoldsTheAlternationForItsClipAndTheIdle) {
    auto* idle = Idle({"A"}, "Breath");
    idle->SwitchSceneRight = {"C"};
    manager->Play();
    Steps(1);
    idle->PlaySwitchSceneRightAnimation();
    // The hold covers both parts, 0.7 s of C and then 0.4 s of the breath, 1.1 s together.
    EXPECT_NEAR(idle->time, 0.7f + 0.4f, 1e-5f);
    played.clear();
    // 1.1 s is about 55 steps; stopping one short keeps the check clear of the step on which the
    // hold runs out, where float rounding could tip it either way.
    Steps(static_cast<int>((0.7f + 0.4f) / Dt()) - 1);
    EXPECT_TRUE(played.empty());
    UntilPlayed(1);
    EXPECT_EQ(played, (std::vector<std::string>{"A"}));  // the turn after the breath
    // A lasts a full second and has only just begun, so the breath on the very next step shows
    // that the call cuts the running clip short.
    idle->forceIDLEAnimation();
    Steps(1);
    EXPECT_EQ(played.back(), "Breath");
}

// ---------------------------------------------------------------- idle sequences

TEST_F(MenuStageTest, IdleSequencesWithThinTablesRepeatTheirOnlyClipOrStop) {
    struct Case {
        const char* name;
        std::vector<std::string> clips;
        bool order;
        // Left empty for two random clips because the first pick is not fixed; that case is
        // checked by comparing neighbours instead.
        std::vector<std::string> expected;
        bool stillPlaying;
    };
    const std::vector<Case> cases = {
        {"random, two clips alternate", {"A", "B"}, false, {}, true},
        {"random, one clip repeats", {"B"}, false, {"B", "B", "B"}, true},
        {"random, no clip stops", {}, false, {}, false},
        {"in order, the last repeats", {"B", "C", "A"}, true, {"B", "C", "A", "A"}, true},
        {"in order, none stops", {}, true, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* o = world.CreateObject("Seq");
        StageMenuSequence* seq = nullptr;
        if (c.order) {
            auto* s = o->AddComponent<OrderMode>();
            s->orders = c.clips;
            seq = s;
        } else {
            auto* s = o->AddComponent<RandomMode>();
            s->idelRummages = c.clips;
            seq = s;
        }
        seq->anim = anim;
        std::vector<std::string> seen;
        seq->StartPlayIdleRummagesAnimation();
        int plays = 0;
        // Ends after six plays or ten seconds of steps; the sequences without clips run the whole
        // time, so that a late start would be noticed.
        for (int i = 0; i < 600 && seen.size() < 6; ++i) {
            // Plays are told apart by their counter and not by the clip's name, since a repeated
            // clip has the same name as the one before it.
            if (seq->plays() != plays) {
                plays = seq->plays();
                seen.push_back(seq->current());
            }
            // Time has to advance before OnUpdate, which can then see whether the current clip has
            // run out.
            world.Step(1.0 / 60.0);
            seq->OnUpdate();
        }
        EXPECT_EQ(seq->playing(), c.stillPlaying);
        if (c.clips.size() == 2) {
            ASSERT_GE(seen.size(), 4u);
            for (size_t i = 1; i < seen.size(); ++i)
                EXPECT_NE(seen[i], seen[i - 1]);
        } else if (!c.expected.empty()) {
            ASSERT_GE(seen.size(), c.expected.size());
            // Up to six plays were collected, so the extra repeats are cut off before the lists
            // are compared.
            seen.resize(c.expected.size());
            EXPECT_EQ(seen, c.expected);
        }
        seq->StopPlayIdleRummagesAnimation();
        world.Step(1.0 / 60.0);
        // Two seconds' worth of updates after the stop: none of them may start the sequence again.
        for (int i = 0; i < 120; ++i)
            seq->OnUpdate();
        EXPECT_FALSE(seq->playing());
    }
}

// ---------------------------------------------------------------- clip voices

TEST(ClipVoiceTest, AVoiceBelongsToTheClipsThatCarryEveryWordOfItsName) {
    const std::vector<std::string> voices = {"sfx_CharT_idle1", "sfx_CharT_NewYear_idle1",
                                             "sfx_CharT_clown_Idle2"};
    struct Case {
        const char* clip;
        const char* voice;
    };
    // A voice fits when the clip has all the words after its prefix, in any order and any letter
    // case. "Show_idle1_newyear" fits both the plain idle1 voice and the New-Year one, and the one
    // with more words wins although it comes later in the list. "Show_Idle2" lacks "clown" and
    // gets none.
    const std::vector<Case> cases = {
        {"Show_idle1", "sfx_CharT_idle1"},  // the New-Year voice is not every "dle1"
        {"Show_idle1_newyear", "sfx_CharT_NewYear_idle1"},
        {"Show_Idle2_clown", "sfx_CharT_clown_Idle2"},
        {"Show_Idle2", ""},
        {"Breath", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(character::VoiceForClip(voices, c.clip), c.voice) << c.clip;
    EXPECT_EQ(character::VoiceForClip({}, "Show_idle1"), "");
    EXPECT_EQ(character::VoiceForClip({"sfx_CharT"}, "Show_idle1"), "");  // no words: nothing
}

}  // namespace

// ---------------------------------------------------------------- the start pose

namespace {

class CustomizeControlTest : public testsupport::WorldTest {};

TEST_F(CustomizeControlTest, ThePoseIsAStillFrameOfItsClipOrItsBoneValues) {
    engine::GameObject* set = world.CreateObject("Tabbo");
    // The figure stays off while its parts are put together, because the pose is applied on
    // activation and needs the clip, the bones and the fields by then.
    set->SetActive(false);
    auto* a = set->AddComponent<engine::Animation>();
    a->AddClip(engine::AnimationClip("pose", 2), "pose");
    engine::GameObject* head =
        world.CreateObject("Head", &world.CreateObject("Body", &set->transform())->transform());
    head->transform().SetLocalRotation({0.1f, 0.2f, 0.3f, 0.9f});
    head->transform().SetLocalPosition({1, 2, 3});
    auto* c = set->AddComponent<CustomizeControl>();
    c->adjustAnimation = true;
    c->animClip = "pose";
    c->frame = 15;
    c->totalFrame = 30;
    set->SetActive(true);
    ASSERT_NE(a->GetState("pose"), nullptr);
    // The state's time is the plain fraction 15 / 30 = 0.5, not multiplied by the clip's length of
    // 2; speed 0 then holds it there.
    EXPECT_FLOAT_EQ(a->GetState("pose")->time, 0.5f);
    EXPECT_FLOAT_EQ(a->GetState("pose")->speed, 0);
    c->totalFrame = 0;  // no frame count: the first frame
    // Switching off and on again applies the pose anew with the changed field. A total of 0 must
    // give time 0 rather than a division by zero.
    set->SetActive(false);
    set->SetActive(true);
    EXPECT_FLOAT_EQ(a->GetState("pose")->time, 0);

    c->adjustAnimation = false;
    // Paths start below the figure itself, and each entry sets one component of one bone.
    c->clipdata = {{0.5f, "Body/Head", "m_LocalRotation.w"},
                   {7, "Body/Head", "m_LocalPosition.y"},
                   {9, "Body/Nowhere", "m_LocalPosition.x"},  // no such bone: skipped
                   {4, "Body/Head", "m_Color.r"},             // not a pose value
                   {4, "Body/Head", ""}};
    set->SetActive(false);
    set->SetActive(true);
    // Normalising after the write would have changed the other three as well: x would read about
    // 0.16 instead of 0.1.
    const engine::Quaternion q = head->transform().localRotation();
    EXPECT_FLOAT_EQ(q.x, 0.1f);
    EXPECT_FLOAT_EQ(q.y, 0.2f);
    EXPECT_FLOAT_EQ(q.z, 0.3f);
    EXPECT_FLOAT_EQ(q.w, 0.5f);  // that component alone, not normalised
    const engine::Vector3 p = head->transform().localPosition();
    EXPECT_FLOAT_EQ(p.x, 1);
    EXPECT_FLOAT_EQ(p.y, 7);
    EXPECT_FLOAT_EQ(p.z, 3);
}

// The pose is set from a figure's template: the still frame on one figure, the bone values on
// another, beside the outfit skins; a pose animation named by path is the one used.
TEST_F(CustomizeControlTest, ThePoseFieldsComeFromTheFiguresTemplate) {
    // The template names its components by type, so the types have to be registered before it is
    // built.
    engine::RegisterEngineComponents();
    character::RegisterCharacterComponents();
    auto tree = engine::ParseJson(R"({
        "name": "Stage",
        "children": [
          {"name": "Still", "components": [
            {"type": "engine.Animation", "fields": {"playAutomatically": false, "clips": [
              {"name": "pose", "length": 2, "wrapMode": "Once", "tracks": []}]}},
            {"type": "CustomizeControl", "fields": {
              "adjustAnimation": true, "animClip": "pose", "frame": 3, "totalFrame": 4,
              "Skins": [{"name": "default", "colors": []}]}}]},
          {"name": "Posed", "components": [
            {"type": "CustomizeControl", "fields": {
              "anim": "Posed/Rig",
              "clipdata": [{"startValue": 7, "path": "Body/Head", "propertyName": "m_LocalPosition.y"},
                           {"startValue": 2, "path": "Body", "propertyName": "m_LocalScale.z"}]}}],
           "children": [{"name": "Rig",
                         "components": [{"type": "engine.Animation"}],
                         "children": [{"name": "Body", "children": [{"name": "Head"}]}]},
                        {"name": "Body", "children": [{"name": "Head"}]}]}
        ]
    })",
                                  "stage");
    ASSERT_TRUE(tree.has_value());
    // Opened before the build, so that errors from building and from activating are both counted.
    engine::LogCapture log;
    engine::GameObject* stage = engine::Templates::Build(*tree, nullptr, "stage");
    ASSERT_NE(stage, nullptr);
    world.ActivateBuiltTree(stage);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);  // every field is known

    engine::Transform* still = stage->transform().Find("Still");
    ASSERT_NE(still, nullptr);
    auto* c = still->gameObject().GetComponent<CustomizeControl>();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->adjustAnimation);
    EXPECT_EQ(c->Skins.size(), 1u);
    auto* stillAnim = still->gameObject().GetComponent<engine::Animation>();
    ASSERT_NE(stillAnim, nullptr);
    engine::AnimationState* pose = stillAnim->GetState("pose");
    ASSERT_NE(pose, nullptr);
    // 3 / 4 = 0.75, again the bare fraction although the clip is 2 long.
    EXPECT_FLOAT_EQ(pose->time, 0.75f);
    EXPECT_FLOAT_EQ(pose->speed, 0);

    // The bone values go to the bones under the named animation's object, not the figure's own.
    engine::Transform* rigHead = stage->transform().Find("Posed/Rig/Body/Head");
    // The figure carries a second Body/Head with the same names outside the rig. Its position 0
    // and scale 1 must survive, which shows that the paths were resolved from the named
    // animation's object.
    engine::Transform* ownHead = stage->transform().Find("Posed/Body/Head");
    ASSERT_NE(rigHead, nullptr);
    ASSERT_NE(ownHead, nullptr);
    EXPECT_FLOAT_EQ(rigHead->localPosition().y, 7);
    EXPECT_FLOAT_EQ(rigHead->parent()->localScale().z, 2);
    EXPECT_FLOAT_EQ(ownHead->localPosition().y, 0);
    EXPECT_FLOAT_EQ(ownHead->parent()->localScale().z, 1);
}

}  // namespace
