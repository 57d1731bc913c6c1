// The presentation stand-ins as the game uses them: animation clips with events and fades, the
// animator's parameters and transitions, particle emission, sound sources over the recording
// audio back end, rich text and the immediate-mode overlay's switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../bench/AllocationCount.h"
#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/AudioListener.h"
#include "engine/AudioSource.h"
#include "engine/ComponentRegistry.h"
#include "engine/DebugGui.h"
#include "engine/ParticleSystem.h"
#include "engine/Template.h"
#include "engine/ui/Graphic.h"
#include "support/WorldFixture.h"

namespace {

using engine::AnimationEvent;

// Records the animation events its object receives.
class EventLog : public engine::Component, public engine::AnimationEventReceiver {
public:
    // Writes the event as name and parameter, such as "Lift:1", so one comparison of the list
    // checks which events came, with what number and in what order.
    bool OnAnimationEvent(const AnimationEvent& e) override {
        seen.push_back(e.functionName + ":" + std::to_string(e.intParameter));
        return true;
    }
    std::vector<std::string> seen;
};

AnimationEvent Ev(float time, const char* fn, int param) {
    AnimationEvent e;
    e.time = time;
    e.functionName = fn;
    e.intParameter = param;
    return e;
}

// Builds a transition with a 0.1 s fade. The exit time is counted in lengths of the state, not in
// seconds: the 0.5 s Jump state below is left well before a full second has passed. It matters
// only to transitions that pass hasExitTime as true.
engine::AnimatorTransition To(const char* dest, std::vector<engine::AnimatorCondition> conds,
                              bool hasExitTime = false) {
    engine::AnimatorTransition t;
    t.destination = dest;
    t.conditions = std::move(conds);
    t.duration = 0.1f;
    t.hasExitTime = hasExitTime;
    t.exitTime = 1;
    return t;
}

engine::AnimatorStateDefinition State(const char* name, float length, bool loop) {
    engine::AnimatorStateDefinition d;
    d.name = name;
    d.length = length;
    d.loop = loop;
    return d;
}

// The recorder, the current audio back end and the listener's volume are global, so they are reset
// around each test; otherwise sounds or a lowered volume would leak into the next one.
class StandInsTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        engine::RegisterEngineComponents();
        engine::Recorder().Clear();
        // With no back end set, sources play through the recorder, which is where the tests look
        // for their sounds.
        engine::Audio::SetCurrent(nullptr);
    }
    void TearDown() override {
        engine::Recorder().Clear();
        engine::AudioListener::SetVolume(1);
    }
};

TEST_F(StandInsTest, AnimationEventsFireAtTheirClipTimesAndAOnceClipStopsAtItsEnd) {
    auto* go = world.CreateObject("Model");
    auto* log = go->AddComponent<EventLog>();
    auto* anim = go->AddComponent<engine::Animation>();
    engine::AnimationClip jump("jump", 0.5f);
    jump.SetWrapMode(engine::WrapMode::Once);
    jump.AddEvent(Ev(0.1f, "Lift", 1));
    jump.AddEvent(Ev(0.4f, "Land", 2));
    anim->AddClip(jump, "jump");
    anim->Play("jump");
    // Past the event at 0.1 s but short of the one at 0.4 s, so exactly one may have fired.
    Frames(9);  // 0.15 s
    EXPECT_EQ(log->seen, (std::vector<std::string>{"Lift:1"}));
    // 9 + 21 = 30 frames make 0.5 s, the clip's whole length. Lift must not appear a second time,
    // since a Once clip does not start over.
    Frames(21);  // 0.5 s
    EXPECT_EQ(log->seen, (std::vector<std::string>{"Lift:1", "Land:2"}));
    EXPECT_FALSE(anim->IsPlaying("jump"));
}

TEST_F(StandInsTest, ALoopingClipFiresItsEventsEveryRoundAndCrossFadeHandsOver) {
    auto* go = world.CreateObject("Model");
    auto* log = go->AddComponent<EventLog>();
    auto* anim = go->AddComponent<engine::Animation>();
    engine::AnimationClip run("run", 0.5f);
    run.SetWrapMode(engine::WrapMode::Loop);
    run.AddEvent(Ev(0.25f, "Step", 0));
    anim->AddClip(run, "run");
    anim->AddClip(engine::AnimationClip("idle", 1), "idle");
    anim->Play("run");
    // 60 frames are 1 s, so the event at 0.25 s of a 0.5 s clip falls at 0.25 s and 0.75 s.
    Frames(60);  // two rounds
    EXPECT_EQ(log->seen.size(), 2u);
    anim->CrossFade("idle", 0.2f);
    // The fade lasts 0.2 s, or 12 frames. After 3 frames both clips play; after 3 + 15 = 18 the
    // old one must have stopped.
    Frames(3);
    EXPECT_TRUE(anim->IsPlaying("idle"));
    EXPECT_TRUE(anim->IsPlaying("run"));  // still fading out
    Frames(15);
    EXPECT_FALSE(anim->IsPlaying("run"));
    EXPECT_TRUE(anim->IsPlaying("idle"));
}

TEST_F(StandInsTest, TheAnimatorFollowsParametersAndExitTimes) {
    auto* go = world.CreateObject("Runner");
    auto* log = go->AddComponent<EventLog>();
    auto* animator = go->AddComponent<engine::Animator>();
    engine::AnimatorController c;
    engine::AnimatorParameter trigger;
    trigger.name = "Jump";
    trigger.type = engine::AnimatorControllerParameterType::Trigger;
    c.parameters = {trigger};
    engine::AnimatorCondition pressed;
    pressed.parameter = "Jump";
    engine::AnimatorStateDefinition run = State("Run", 1, true);
    // Run leaves only when the trigger is set, while Jump has no condition and leaves by its exit
    // time alone.
    run.transitions = {To("Jump", {pressed})};
    engine::AnimatorStateDefinition jump = State("Jump", 0.5f, false);
    jump.events = {Ev(0.2f, "TakeOff", 7)};
    jump.transitions = {To("Run", {}, true)};
    c.states = {run, jump};
    c.defaultState = "Run";
    animator->SetController(c);
    Frames(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));
    animator->SetTrigger("Jump");
    // 12 frames are 0.2 s, which also reaches the TakeOff event at 0.2 s.
    Frames(12);  // the fade of 0.1 s is over
    // IsName takes the path with the layer's name as well as the bare state name used above.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Jump"));
    EXPECT_EQ(log->seen, (std::vector<std::string>{"TakeOff:7"}));
    // 12 + 40 = 52 frames are about 0.87 s, enough for the 0.5 s jump and the fade back. Still
    // being in Run also shows that the trigger was used up, as otherwise it would have started
    // another jump.
    Frames(40);  // past the exit time: back to running
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));
}

TEST_F(StandInsTest, ParticlesEmitAtTheirRateOnlyWhileEmissionIsOnAndDieAfterTheirLifetime) {
    auto* go = world.CreateObject("Sparks");
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->emission.rateOverTime = 30.0f;
    ps->startLifetime = 0.5f;
    Frames(30);  // half a second: about 15 particles, none dead yet
    EXPECT_TRUE(ps->isPlaying());
    // 30 a second for 0.5 s gives 15. The tolerance of 2 allows for rounding at the first and last
    // frames.
    EXPECT_NEAR(ps->particleCount(), 15, 2);
    ps->emission.enabled = false;
    // 40 frames are about 0.67 s, longer than the 0.5 s lifetime, so even the youngest particle
    // has died.
    Frames(40);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->emission.enabled = true;
    // Emission is switched on again first, so the zero below can only come from Stop.
    ps->Stop();
    Frames(10);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    // A direct Emit works on a stopped system and takes effect at once, without a frame in
    // between.
    ps->Emit(5);
    EXPECT_EQ(ps->particleCount(), 5);
}

struct ParticleRoomCase {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    const char* fields;     // the system's fields, as a scene gives them
    size_t expectedRoom;    // what the system reserves when it wakes
};

class ParticleRoomTest : public StandInsTest,
                         public ::testing::WithParamInterface<ParticleRoomCase> {};

TEST_P(ParticleRoomTest, AWakingSystemReservesWhatItsEmissionKeepsAliveAndNeverGrows) {
    const ParticleRoomCase& c = GetParam();
    // The system is built from JSON because the room is reserved when it wakes: its fields must be
    // in place before that, which setting them after AddComponent would not ensure.
    engine::Json tree =
        engine::ParseJson(std::string(R"({"name": "Effect", "components": [{"type":
                                       "engine.ParticleSystem", "fields": )") +
                              c.fields + "}]}",
                          "effect")
            .value();
    engine::GameObject* go = engine::Templates::Build(tree, nullptr, "effect");
    ASSERT_NE(go, nullptr);
    world.ActivateBuiltTree(go);
    auto* ps = go->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    const size_t room = ps->particles().capacity();
    EXPECT_EQ(room, c.expectedRoom);
    // Long enough for the count to reach its steady peak, with a few long frames among them.
    size_t peak = 0;
    for (int i = 0; i < 240; ++i) {
        // Every 40th frame lasts 0.25 s, the same long frame that the expected room allows for.
        // The 240 frames cover 234 / 60 + 6 * 0.25 = 5.4 s, longer than the longest lifetime of 3
        // s, so the count reaches its peak.
        Frames(1, i % 40 == 39 ? 0.25 : 1.0 / 60);
        peak = std::max(peak, ps->particles().size());
    }
    // Without this, a system that never emitted would pass the two checks below.
    EXPECT_GT(peak, 0u);
    EXPECT_LE(peak, room);
    EXPECT_EQ(ps->particles().capacity(), room) << "the storage never grew while playing";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParticleRoomTest,
    ::testing::Values(
        // 60 a second for half a second, plus a long frame's worth: ceil(60 * 0.75) + 2.
        ParticleRoomCase{"constant_rate",
                         R"({"startLifetime": {"constant": 0.5}, "maxParticles": 80,
                             "emission": {"rateOverTime": {"constant": 60}}})",
                         47},
        // The larger of two constants: ceil(20 * (1 + 0.25)) + 2.
        ParticleRoomCase{"two_constants",
                         R"({"startLifetime": {"mode": "TwoConstants", "constantMin": 0.2,
                             "constantMax": 1}, "emission": {"rateOverTime": {"constant": 20}}})",
                         27},
        // More than the system may hold: its maximum.
        ParticleRoomCase{"capped_by_max",
                         R"({"startLifetime": {"constant": 3}, "maxParticles": 30,
                             "emission": {"rateOverTime": {"constant": 100}}})",
                         30}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(StandInsTest, ACrowdOfSoundsAtOnceAfterTheFirstAllocatesNothing) {
    engine::RecordingAudio& audio = engine::Recorder();
    audio.Play("coin", 1, 1, false);  // the first start lays out the history and the voices
    std::vector<int> voices;
    // Reserved before the count starts, so that the test's own list adds no allocations to it.
    voices.reserve(24);
    const long long before = bench::allocations.load();
    for (int i = 0; i < 24; ++i)
        voices.push_back(audio.Play(i % 2 == 0 ? "magnet_loop_long_clip_name" : "gem", 0.5f,
                                    1, i % 3 == 0));
    // Taken before the checks below, because the assertions may allocate too.
    const long long made = bench::allocations.load() - before;
    // Clip and loop follow different patterns, by twos and by threes, so a voice that took over
    // another's settings would show.
    for (size_t i = 0; i < voices.size(); ++i) {
        const engine::RecordingAudio::Voice* v = audio.voice(voices[i]);
        ASSERT_NE(v, nullptr) << "voice " << i;
        EXPECT_EQ(v->clip, i % 2 == 0 ? "magnet_loop_long_clip_name" : "gem");
        EXPECT_EQ(v->loop, i % 3 == 0);
    }
#if GAME_COUNTS_ALLOCATIONS
    EXPECT_EQ(made, 0) << "twenty-five sounds at once fit in the voices laid out at the first";
#else
    (void)made;
#endif
}

TEST_F(StandInsTest, SoundSourcesPlayThroughTheRecordingBackEndAndEndWithTheirClip) {
    engine::Recorder().SetClipLength("coin", 0.25f);
    auto* go = world.CreateObject("Speaker");
    auto* src = go->AddComponent<engine::AudioSource>();
    src->clip = "coin";
    src->Play();
    src->PlayOneShot("gem", 0.5f);
    EXPECT_EQ(engine::Recorder().played(), (std::vector<std::string>{"coin", "gem"}));
    EXPECT_TRUE(src->isPlaying());
    // The world and the audio back end each keep their own time, so both are moved on by the same
    // step. 30 steps make 0.5 s, twice the clip's 0.25 s.
    for (int i = 0; i < 30; ++i) {
        world.Step(1.0 / 60);
        engine::Audio::Current().Update(1.0f / 60);
    }
    EXPECT_FALSE(src->isPlaying());  // a clip of known length ends on its own
    // A looping sound does not end by itself, so the silence after SetActive can only come from
    // disabling the source.
    src->loop = true;
    src->Play();
    go->SetActive(false);  // disabling the source stops it
    EXPECT_FALSE(src->isPlaying());
    engine::AudioListener::SetVolume(0.25f);
    EXPECT_FLOAT_EQ(engine::Audio::Current().masterVolume(), 0.25f);
}

// The recording back end keeps the last kPlayedKept starts, oldest first, whatever their count
// and however long their names (a name longer than an entry's room grows that entry).
TEST(RecordingAudioHistoryTest, KeepsTheLastStartsInOrderAcrossTheRing) {
    constexpr size_t kept = engine::RecordingAudio::kPlayedKept;
    const std::string longName(100, 'x');
    // Every seventh name, from 3 on, is over 100 characters long, so as the ring comes round an
    // entry may have to hold a long name after a short one or the reverse.
    auto name = [&](size_t i) {
        return i % 7 == 3 ? longName + std::to_string(i) : "clip" + std::to_string(i);
    };
    struct Case {
        size_t starts;
    };
    // The counts surround the ring's edges: empty, a single start, one short of full, full, the
    // first overwrite, and more than two rounds.
    for (const Case c : {Case{0}, Case{1}, Case{kept - 1}, Case{kept}, Case{kept + 1},
                         Case{2 * kept + 5}}) {
        SCOPED_TRACE(c.starts);
        engine::RecordingAudio audio;
        for (size_t i = 0; i < c.starts; ++i) audio.Play(name(i), 1, 1, false);
        std::vector<std::string> expected;
        // With kept + 1 starts the list begins at 1, as start 0 was overwritten. The comparison
        // comes first because the subtraction is unsigned and would wrap round for smaller counts.
        for (size_t i = c.starts > kept ? c.starts - kept : 0; i < c.starts; ++i)
            expected.push_back(name(i));
        EXPECT_EQ(audio.played(), expected);
        audio.Clear();
        EXPECT_TRUE(audio.played().empty());
        // After Clear the next start must stand alone, wherever in the ring the writing had got
        // to.
        audio.Play("after", 1, 1, false);
        EXPECT_EQ(audio.played(), (std::vector<std::string>{"after"}));
    }
}

struct RichCase {
    const char* name;
    const char* text;
    std::vector<engine::TextRun> runs;
};

class RichTextTest : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextTest, SplitsIntoRuns) {
    const RichCase& c = GetParam();
    // The white passed here is the colour for text outside any colour tag.
    EXPECT_EQ(engine::Text::ParseRichText(c.text, {1, 1, 1, 1}), c.runs);
}

// Equal to the base colour given to ParseRichText, so a white run below means that no tag coloured
// it. A third value of true in a run marks it as bold.
const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kRed{1, 0, 0, 1};

INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextTest,
    ::testing::Values(
        RichCase{"plain", "Go!", {{"Go!", kWhite}}},
        RichCase{"hex_colour",
                 "a<color=#FF0000>b</color>c",
                 {{"a", kWhite}, {"b", kRed}, {"c", kWhite}}},
        RichCase{"named_colour_and_bold", "<color=red><b>x</b></color>", {{"x", kRed, true}}},
        RichCase{"unclosed_tag_stays_text", "<color=#FF0000 x", {{"<color=#FF0000 x", kWhite}}},
        RichCase{"chinese_passes_through",
                 "金币<color=#FF0000>x2</color>",
                 {{"金币", kWhite}, {"x2", kRed}}}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
