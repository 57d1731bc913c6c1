// Part tracks of animation clips: keyframed local poses of child objects, sampled at each
// playing clip's time and blended by the clips' weights.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/ComponentRegistry.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "support/WorldFixture.h"

namespace {

using engine::Vector3;

// The value serves all three kinds of key: a position, Euler angles in degrees, or a scale.
engine::PartKeyframe Key(float time, Vector3 value) {
    engine::PartKeyframe k;
    k.time = time;
    k.value = value;
    return k;
}

// A clip of one second moving `path` along x from `from` to `to`.
engine::AnimationClip Slide(const char* name, const char* path, float from, float to,
                            engine::WrapMode mode) {
    // With a length of one second, the clip's time in seconds is also the fraction of the way from
    // `from` to `to`. Equal ends give a clip that holds one constant value.
    engine::AnimationClip c(name, 1);
    c.SetWrapMode(mode);
    engine::PartTrack t;
    t.path = path;
    t.position = {Key(1, {to, 0, 0}), Key(0, {from, 0, 0})};  // out of order: sorted on adding
    c.AddTrack(t);
    return c;
}

// Counts lines, not occurrences within a line, so that tests can tell a message logged once from
// one repeated each frame.
size_t LinesContaining(const engine::LogCapture& log, const std::string& fragment) {
    size_t n = 0;
    for (const auto& line : log.lines)
        if (line.second.find(fragment) != std::string::npos) ++n;
    return n;
}

// Builds Figure/Body/Leg with the Animation on Figure. Track paths start below the animated
// object, so the leg is "Body/Leg".
class PartTracksTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        // The template test names its component by the type string "engine.Animation", so the
        // engine's types are registered before anything is built.
        engine::RegisterEngineComponents();
        model = world.CreateObject("Figure");
        leg = world.CreateObject("Leg");
        // Body gets no pointer of its own; the next line reaches it as the leg's parent and hangs
        // it below the model.
        leg->transform().SetParent(&world.CreateObject("Body")->transform());
        leg->transform().parent()->SetParent(&model->transform());
        anim = model->AddComponent<engine::Animation>();
    }
    // Frames of a quarter second: key times fall exactly on frames.
    void Quarters(int n) { Frames(n, 0.25); }
    float LegX() const { return leg->transform().localPosition().x; }

    engine::GameObject* model = nullptr;
    engine::GameObject* leg = nullptr;
    engine::Animation* anim = nullptr;
};

TEST_F(PartTracksTest, KeysAreSampledLinearlyAtTheClipsTimeByItsWrapMode) {
    struct Case {
        engine::WrapMode mode;
        int quarters;
        float x;
        bool playing;
    };
    // x is ten times the clip's time. Loop after 5 quarters: 1.25 s wraps to 0.25, so 2.5.
    // PingPong at 1.25 s has come back to 0.75, so 7.5, and at 2.25 s it is at 0.25 again.
    // ClampForever holds 10 like a finished Once, but still counts as playing.
    const Case cases[] = {
        {engine::WrapMode::Once, 1, 2.5f, true},
        {engine::WrapMode::Once, 3, 7.5f, true},
        {engine::WrapMode::Once, 5, 10, false},  // ended on its last frame, which stays
        {engine::WrapMode::Loop, 5, 2.5f, true},
        {engine::WrapMode::Loop, 10, 5, true},
        {engine::WrapMode::PingPong, 5, 7.5f, true},  // the second round runs backwards
        {engine::WrapMode::PingPong, 9, 2.5f, true},  // the third forwards again
        {engine::WrapMode::ClampForever, 7, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::EnumName(c.mode)) + " after " +
                     std::to_string(c.quarters) + " quarters");
        // Adding under a name already in use replaces the earlier clip, which is how each case
        // gets its own wrap mode.
        anim->AddClip(Slide("slide", "Body/Leg", 0, 10, c.mode), "slide");
        anim->Play("slide");
        Quarters(c.quarters);
        EXPECT_NEAR(LegX(), c.x, 1e-4f);
        EXPECT_EQ(anim->IsPlaying("slide"), c.playing);
        // Lets the next case start at the beginning of its clip, since the expected values count
        // quarters from there.
        anim->Stop();
    }
}

TEST_F(PartTracksTest, ValuesHoldBeforeTheFirstAndAfterTheLastKey) {
    const std::vector<engine::PartKeyframe> keys = {Key(0.25f, {1, 2, 3}), Key(0.5f, {3, 2, 1})};
    struct Case {
        float time;
        Vector3 value;
    };
    // Time 0.375 lies halfway between the keys at 0.25 and 0.5, so x is the mean of 1 and 3. The
    // other two times lie outside the keys and take the nearest key's value unchanged.
    const Case cases[] = {{0, {1, 2, 3}}, {0.375f, {2, 2, 2}}, {0.9f, {3, 2, 1}}};
    for (const Case& c : cases) {
        Vector3 v = engine::PartTrack::SampleLinear(keys, c.time);
        EXPECT_NEAR(v.x, c.value.x, 1e-5f) << c.time;
        EXPECT_NEAR(v.y, c.value.y, 1e-5f) << c.time;
        EXPECT_NEAR(v.z, c.value.z, 1e-5f) << c.time;
    }
}

TEST_F(PartTracksTest, RotationsAreSlerpedAndScalesInterpolated) {
    engine::AnimationClip turn("turn", 1);
    turn.SetWrapMode(engine::WrapMode::ClampForever);
    engine::PartTrack t;
    t.path = "Body";
    // Rotation keys are Euler angles in degrees, here a quarter turn about y.
    t.rotation = {Key(0, {0, 0, 0}), Key(1, {0, 90, 0})};
    t.scale = {Key(0, {1, 1, 1}), Key(1, {1, 3, 1})};
    turn.AddTrack(t);
    anim->AddClip(turn, "turn");
    anim->Play("turn");
    engine::Transform* body = model->transform().Find("Body");
    struct Case {
        int quarters;  // more quarters from here
        float degrees;
        float scaleY;
    };
    // The quarters add up across the cases to 1, 2, 4 and 6. After the first, the turn is 90 x
    // 0.25 = 22.5 degrees and the y scale 1 + 2 x 0.25 = 1.5; the last case lies past the end and
    // stays clamped.
    const Case cases[] = {{1, 22.5f, 1.5f}, {1, 45, 2}, {2, 90, 3}, {2, 90, 3}};
    for (const Case& c : cases) {
        Quarters(c.quarters);
        // Compares where the rotation points, not its components: a turn by an angle about y takes
        // the forward axis to (sin, 0, cos).
        Vector3 forward = body->localRotation() * Vector3::Forward();
        float rad = c.degrees * engine::kDeg2Rad;
        EXPECT_NEAR(forward.x, std::sin(rad), 1e-4f) << c.degrees;
        EXPECT_NEAR(forward.z, std::cos(rad), 1e-4f) << c.degrees;
        EXPECT_NEAR(body->localScale().y, c.scaleY, 1e-4f) << c.degrees;
    }
}

TEST_F(PartTracksTest, ACrossFadeBlendsThePosesByTheClipsWeights) {
    // Both clips hold a constant position, so the leg's x shows the weights directly: 0.75 x -10 +
    // 0.25 x 10 = -5 after the first quarter of the fade.
    anim->AddClip(Slide("left", "Body/Leg", -10, -10, engine::WrapMode::Loop), "left");
    anim->AddClip(Slide("right", "Body/Leg", 10, 10, engine::WrapMode::Loop), "right");
    anim->Play("left");
    Quarters(1);
    EXPECT_NEAR(LegX(), -10, 1e-4f);
    anim->CrossFade("right", 1);
    struct Case {
        float x;
        bool leftPlaying;
    };
    // Weights after each quarter: right 0.25 / left 0.75, then 0.5 / 0.5, ...
    const Case cases[] = {{-5, true}, {0, true}, {5, true}, {10, false}, {10, false}};
    // The fade is started once, before the loop, so each case continues from the previous one. The
    // left clip stops playing when its weight reaches zero.
    for (const Case& c : cases) {
        Quarters(1);
        EXPECT_NEAR(LegX(), c.x, 1e-4f);
        EXPECT_EQ(anim->IsPlaying("left"), c.leftPlaying);
    }
}

TEST_F(PartTracksTest, WeightsShortOfOneBlendWithThePartsRestPose) {
    // Set before the clip starts, so that 4 is the rest value. It takes the share the weight
    // leaves over: at weight 0.25 the leg stands at 4 x 0.75 + 10 x 0.25 = 5.5.
    leg->transform().SetLocalPosition({4, 0, 0});
    anim->AddClip(Slide("out", "Body/Leg", 10, 10, engine::WrapMode::Loop), "out");
    anim->CrossFade("out", 1);
    const float expected[] = {5.5f, 7, 8.5f, 10, 10};  // 4 + (10 - 4) x weight
    for (float x : expected) {
        Quarters(1);
        EXPECT_NEAR(LegX(), x, 1e-4f);
    }
}

TEST_F(PartTracksTest, ATrackOfAMissingPartIsLoggedOnceAndTheOthersStillPlay) {
    engine::LogCapture log;
    engine::AnimationClip wag = Slide("wag", "Body/Leg", 0, 10, engine::WrapMode::Loop);
    engine::PartTrack tail;
    // Body has no child of this name, so this track finds nothing to move, while the leg's track
    // in the same clip must still work.
    tail.path = "Body/Tail";
    tail.rotation = {Key(0, {0, 0, 0}), Key(1, {0, 0, 40})};
    wag.AddTrack(tail);
    anim->AddClip(wag, "wag");
    anim->Play("wag");
    // Six frames sample the missing part's track again and again, yet one line is expected. The
    // loop stands at 1.5 s, which wraps to 0.5, so the leg is at 5.
    Quarters(6);
    EXPECT_EQ(LinesContaining(log, "'Body/Tail'"), 1u);
    EXPECT_NEAR(LegX(), 5, 1e-4f);
}

TEST_F(PartTracksTest, ACrossFadeOfNoOrNegativeLengthFinishesAtOnce) {
    struct Case {
        float fade;
        size_t warnings;  // bad data is logged once per component, not per call
    };
    const Case cases[] = {{0, 0}, {-0.5f, 1}, {-2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fade);
        engine::LogCapture log;
        // A new component for each case, because the warning is given once per component and a
        // shared one would stay silent in the third case.
        auto* a = world.CreateObject("Quick")->AddComponent<engine::Animation>();
        auto* part = world.CreateObject("Leg");
        part->transform().SetParent(&a->transform());
        a->AddClip(Slide("left", "Leg", -10, -10, engine::WrapMode::Loop), "left");
        a->AddClip(Slide("right", "Leg", 10, 10, engine::WrapMode::Loop), "right");
        a->Play("left");
        Quarters(1);
        a->CrossFade("right", c.fade);
        // The repeated call shows that a second negative length on the same component adds no
        // further warning.
        a->CrossFade("right", c.fade);
        Quarters(1);
        EXPECT_FALSE(a->IsPlaying("left"));
        EXPECT_NEAR(a->GetState("right")->weight, 1, 1e-6f);
        EXPECT_NEAR(part->transform().localPosition().x, 10, 1e-4f);
        EXPECT_EQ(LinesContaining(log, "negative length"), c.warnings);
    }
}

TEST_F(PartTracksTest, ARemovedClipStopsPosingAndCannotBePlayed) {
    engine::LogCapture log;
    anim->AddClip(Slide("slide", "Body/Leg", 0, 10, engine::WrapMode::Loop), "slide");
    anim->Play("slide");
    Quarters(1);
    // The state goes with the clip, so GetState gives null afterwards, and a second removal finds
    // nothing and returns false.
    EXPECT_TRUE(anim->RemoveClip("slide"));
    EXPECT_FALSE(anim->RemoveClip("slide"));
    EXPECT_EQ(anim->GetState("slide"), nullptr);
    EXPECT_FALSE(anim->isPlaying());
    // Removing a clip does not bring back the rest pose: the leg keeps the 2.5 from the first
    // quarter while time goes on.
    Quarters(2);
    EXPECT_NEAR(LegX(), 2.5f, 1e-4f);  // where the clip left it
    EXPECT_FALSE(anim->Play("slide"));
    EXPECT_TRUE(log.Contains("has no clip 'slide'"));
}

TEST_F(PartTracksTest, AQueuedClipTakesOverAsTheOneShotBeforeItEnds) {
    struct Case {
        float fade;
        std::vector<float> x;  // the leg after each quarter second
        std::vector<bool> right;  // whether the queued clip plays by then
    };
    // With no fade, the queued clip starts in the frame in which the one-shot ends, at quarter 4,
    // but poses the leg only from quarter 5. With a fade of 0.5 it starts at quarter 2 with weight
    // 0, so x is still -10, then passes 0 at half weight and reaches 10 at quarter 4.
    const Case cases[] = {
        // Played when the one-shot has ended: its last frame shows until the next one.
        {0, {-10, -10, -10, -10, 10}, {false, false, false, true, true}},
        // Faded in over the last half second of the one-shot.
        {0.5f, {-10, -10, 0, 10, 10}, {false, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fade);
        anim->AddClip(Slide("left", "Body/Leg", -10, -10, engine::WrapMode::Once), "left");
        anim->AddClip(Slide("right", "Body/Leg", 10, 10, engine::WrapMode::Loop), "right");
        anim->Play("left");
        anim->CrossFadeQueued("right", c.fade);
        // The clip is only queued so far; it leaves the queue during a later frame, when the
        // one-shot is near enough to its end.
        EXPECT_EQ(anim->queuedCount(), 1u);
        for (size_t i = 0; i < c.x.size(); ++i) {
            Quarters(1);
            EXPECT_NEAR(LegX(), c.x[i], 1e-4f) << "quarter " << i + 1;
            EXPECT_EQ(anim->IsPlaying("right"), c.right[i]) << "quarter " << i + 1;
        }
        EXPECT_FALSE(anim->IsPlaying("left"));
        EXPECT_EQ(anim->queuedCount(), 0u);
        anim->Stop();
    }
}

// A one-shot just cross-faded in (its weight still 0) holds the clip queued behind it: the run
// queued behind a roll waits for the roll, it does not start at once and fade the roll out.
TEST_F(PartTracksTest, AQueuedClipWaitsForAOneShotThatIsOnlyFadingIn) {
    anim->AddClip(Slide("run", "Body/Leg", 0, 0, engine::WrapMode::Loop), "run");
    anim->AddClip(Slide("roll", "Body/Leg", 10, 10, engine::WrapMode::Once), "roll");
    anim->Play("run");
    Quarters(1);
    anim->CrossFade("roll", 0.25f);
    anim->CrossFadeQueued("run", 0.25f);
    EXPECT_EQ(anim->queuedCount(), 1u);
    // The first quarter completes the roll's fade and ends the old run. The second brings the roll
    // to 0.5 s, still short of the 0.75 s at which a fade of 0.25 has to begin.
    Quarters(2);
    EXPECT_TRUE(anim->IsPlaying("roll"));
    EXPECT_FALSE(anim->IsPlaying("run"));
    EXPECT_NEAR(anim->GetState("roll")->weight, 1, 1e-6f);
    EXPECT_EQ(anim->queuedCount(), 1u);
    Quarters(2);  // the roll's last quarter: the run fades in as it ends
    EXPECT_TRUE(anim->IsPlaying("run"));
    EXPECT_EQ(anim->queuedCount(), 0u);
}

TEST_F(PartTracksTest, AQueuedClipWaitsBehindALoopAndIsDroppedByStopOrPlay) {
    anim->AddClip(Slide("loop", "Body/Leg", 0, 0, engine::WrapMode::Loop), "loop");
    anim->AddClip(Slide("next", "Body/Leg", 5, 5, engine::WrapMode::Once), "next");
    anim->Play("loop");
    anim->CrossFadeQueued("next", 0.2f);
    // Two full rounds of the loop. A loop has no end to wait for, so the queued clip stays in the
    // queue until something clears it.
    Quarters(8);
    EXPECT_FALSE(anim->IsPlaying("next"));
    EXPECT_EQ(anim->queuedCount(), 1u);
    anim->Stop();
    EXPECT_EQ(anim->queuedCount(), 0u);
    anim->Play("loop");
    anim->PlayQueued("next");
    // Play empties the queue even when it names the clip that is already playing.
    anim->Play("loop");
    EXPECT_EQ(anim->queuedCount(), 0u);
    // Queued with nothing playing, it starts at once.
    anim->Stop();
    anim->PlayQueued("next");
    EXPECT_TRUE(anim->IsPlaying("next"));
    engine::LogCapture log;
    // An unknown name is logged at the call and never enters the queue, so it cannot hold up clips
    // queued later.
    anim->CrossFadeQueued("missing", 0.1f);
    EXPECT_TRUE(log.Contains("has no clip 'missing'"));
    EXPECT_EQ(anim->queuedCount(), 0u);
}

TEST_F(PartTracksTest, TemplatesListTracksInTheirClipData) {
    // The track's path "Tail" matches the child's name in the same template.
    auto tree = engine::ParseJson(R"({
        "name": "Cat",
        "components": [{"type": "engine.Animation", "fields": {
            "clip": "Run1",
            "clips": [{"name": "Run1", "length": 1, "wrapMode": "Loop", "tracks": [
                {"path": "Tail", "position": [{"time": 0, "value": [0, 1, 0]},
                                              {"time": 1, "value": [0, 3, 0]}]}]}]}}],
        "children": [{"name": "Tail"}]
    })",
                                  "cat");
    ASSERT_TRUE(tree.has_value());
    engine::GameObject* cat = engine::Templates::Build(*tree, nullptr, "cat");
    ASSERT_NE(cat, nullptr);
    // The test never calls Play: the component starts the clip named in its "clip" field by itself
    // once the tree is active.
    world.ActivateBuiltTree(cat);
    Quarters(2);
    auto* a = cat->GetComponent<engine::Animation>();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->IsPlaying("Run1"));
    ASSERT_EQ(a->GetClip("Run1")->tracks().size(), 1u);
    // Half a second into the clip, y is halfway from 1 to 3.
    EXPECT_NEAR(cat->transform().Find("Tail")->localPosition().y, 2, 1e-4f);
}

}  // namespace

namespace {

// Adds an arm beside the leg and two looping clips on different layers, so that tests can compare
// a part the overlay may move with one it may not.
class LayeredTracksTest : public PartTracksTest {
protected:
    void SetUp() override {
        // Has to run first: the leg, its parent Body and the Animation used below are created
        // there.
        PartTracksTest::SetUp();
        arm = world.CreateObject("Arm");
        arm->transform().SetParent(leg->transform().parent());  // Body/Arm
        // The base clip moves the leg and the arm; the overlay (layer 3) both as well, but is
        // mixed below the arm only.
        engine::AnimationClip base("base", 1);
        base.SetWrapMode(engine::WrapMode::Loop);
        engine::PartTrack legTrack;
        legTrack.path = "Body/Leg";
        legTrack.position = {Key(0, {10, 0, 0}), Key(1, {10, 0, 0})};
        engine::PartTrack armTrack;
        armTrack.path = "Body/Arm";
        armTrack.position = {Key(0, {10, 0, 0}), Key(1, {10, 0, 0})};
        base.AddTrack(legTrack);
        base.AddTrack(armTrack);
        anim->AddClip(base, "base");
        engine::AnimationClip over("over", 1);
        over.SetWrapMode(engine::WrapMode::Loop);
        // The same two track objects are refilled for the overlay. The base clip keeps the
        // positions it was given, so it still holds both parts at 10.
        legTrack.position = {Key(0, {20, 0, 0}), Key(1, {20, 0, 0})};
        armTrack.position = {Key(0, {20, 0, 0}), Key(1, {20, 0, 0})};
        over.AddTrack(legTrack);
        over.AddTrack(armTrack);
        anim->AddClip(over, "over");
        // Needs the clip to be added already, as does GetState on the next line: both look it up
        // by name.
        ASSERT_TRUE(anim->AddMixingTransform("over", arm->transform()));
        anim->GetState("over")->layer = 3;
    }
    float ArmX() const { return arm->transform().localPosition().x; }
    engine::GameObject* arm = nullptr;
};

TEST_F(LayeredTracksTest, AHigherLayerLiesOverTheBaseOnItsMixedPartsByItsWeight) {
    EXPECT_EQ(anim->GetState("over")->mixingPath(), "Body/Arm");
    struct Case {
        float weight;
        float arm;
    };
    // The arm stands at 10 + (20 - 10) x weight, so 0.9 gives 19 and 0.5 gives 15. A weight of 2
    // gives 20, not 30, because a layer's share stops at one.
    for (const Case& c : {Case{0.9f, 19}, Case{0.5f, 15}, Case{1.0f, 20}, Case{2.0f, 20}}) {
        SCOPED_TRACE(c.weight);
        anim->Play("base");
        anim->Play("over");  // another layer: the base plays on
        // Set after Play and before the frame, so the frame that follows blends with exactly this
        // weight.
        anim->GetState("over")->weight = c.weight;
        Quarters(1);
        EXPECT_TRUE(anim->IsPlaying("base"));
        EXPECT_TRUE(anim->IsPlaying("over"));
        EXPECT_NEAR(ArmX(), c.arm, 1e-4f);
        EXPECT_NEAR(LegX(), 10, 1e-4f);  // not below the mixing part: the base's alone
    }
    // Playing and fading a base clip keeps the overlay; stopping the overlay gives the base back.
    anim->CrossFade("base", 0.5f);
    Quarters(1);
    EXPECT_TRUE(anim->IsPlaying("over"));
    // Stop with a name ends that clip alone. The base plays on below it and takes the arm back to
    // 10.
    anim->Stop("over");
    Quarters(1);
    EXPECT_NEAR(ArmX(), 10, 1e-4f);
}

TEST_F(LayeredTracksTest, AMixingPartOutsideTheObjectIsRefused) {
    engine::LogCapture log;
    engine::GameObject* stranger = world.CreateObject("Stranger");
    // The object is not below the animated one, so no path leads to it. The next call has a valid
    // part but an unknown clip. Both log the same kind of message, hence two lines.
    EXPECT_FALSE(anim->AddMixingTransform("over", stranger->transform()));
    EXPECT_FALSE(anim->AddMixingTransform("none", arm->transform()));
    EXPECT_EQ(LinesContaining(log, "no mixing part"), 2u);
    EXPECT_EQ(anim->GetState("over")->mixingPath(), "Body/Arm");  // unchanged
}

}  // namespace
