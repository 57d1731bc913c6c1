// The audio players and the sound triggers: gating by the sound and music switches, scheduled
// stops, the voice throttle, music switching and fades, the recyclers, the menu player's memory
// of recent sounds, and the panel and keyframe triggers.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "CoreWorldFixture.h"
#include "core/AudioClips.h"
#include "core/AudioPlayer.h"
#include "core/CoreServices.h"
#include "core/Globals.h"
#include "core/SoundManager.h"
#include "core/XAudioPlayer.h"
#include "engine/Audio.h"
#include "engine/TempFolder.h"
#include "support/CaseName.h"

namespace {

// Gives each test known clip lengths, a fixed random seed and its own sound and music switches.
// The services read the two members at each call, so a test flips a switch by assigning to it,
// even after the player is built.
class AudioTest : public coretest::CoreWorldTest {
protected:
    void SetUp() override {
        CoreWorldTest::SetUp();
        CoreServices::ClearAll();
        CoreServices::soundOn = [this] { return soundOn; };
        CoreServices::musicOn = [this] { return musicOn; };
        std::filesystem::create_directories(folder / "Audio");
        // The lengths decide when one-off sounds are stopped, so the times in the tests depend on
        // this table. A clip name that is not listed here has no sound data.
        std::ofstream(folder / "Audio" / "clips.json") << R"({
          "hit": {"seconds": 2}, "tap": {"seconds": 0.5}, "loopy": {"seconds": 1},
          "vemra_Hr_coin": {"seconds": 0.5}, "vemra_Hr_run_dodge": {"seconds": 0.5},
          "sfx_CharT_Game_jump": {"seconds": 1}, "sfx_CharW_Game_happy": {"seconds": 1},
          "menu": {"seconds": 4}, "city": {"seconds": 4},
          "s1": {"seconds": 1}, "s2": {"seconds": 1}, "s3": {"seconds": 1},
          "s4": {"seconds": 1}, "s5": {"seconds": 1}, "s6": {"seconds": 1}
        })";
        // The root has to point at the temporary folder before the reload, which reads the table
        // from there.
        engine::Resources::SetRoot(folder.Path());
        engine::Recorder().Clear();
        AudioClips::Reload();
        // A fixed seed gives the random choices, such as the pause after a voice, the same values
        // on each run.
        engine::Random::SetSeed(7);
    }
    void TearDown() override {
        // The service functions capture this fixture, so they are removed before it is gone.
        CoreServices::ClearAll();
        CoreWorldTest::TearDown();
        AudioClips::Reload();  // back to the table of the restored resource folder
    }

    // The object is built inactive, so both lists are complete when ActivateBuiltTree starts the
    // player. Entries added after that would miss the start-up that prepares the sources.
    AudioPlayer* MakePlayer() {
        engine::GameObject* go = world.CreateObject("AudioPlayer", nullptr, true);
        auto* p = go->AddComponent<AudioPlayer>();
        for (const char* name : {"hit", "vemra_Hr_coin", "vemra_Hr_run_dodge",
                                 "sfx_CharT_Game_jump", "sfx_CharW_Game_happy"})
            p->sounds.push_back({name});
        AudioPlayer::AudioClipInfo loopy{"loopy"};
        loopy.loop = true;
        p->sounds.push_back(loopy);
        for (const char* name : {"menu", "city"}) {
            AudioPlayer::AudioClipInfo m{name};
            m.loop = true;
            // Equal limits leave no random range, so a test can expect a volume of exactly 0.6.
            m.minVolume = m.maxVolume = 0.6f;
            p->musics.push_back(m);
        }
        world.ActivateBuiltTree(go);
        return p;
    }
    // Runs frames for `seconds` of game time.
    void Run(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

    engine::testing::TempFolder folder;
    bool soundOn = true;
    bool musicOn = true;
};

TEST_F(AudioTest, APlayingSoundRestartsOnlyWhenAsked) {
    AudioPlayer* p = MakePlayer();
    engine::AudioSource* hit = p->GetAudioSource("hit");
    p->PlaySound("hit", false);
    // The sound is still running and no restart is asked for, so the play count stays at 1.
    p->PlaySound("hit", false);
    EXPECT_EQ(hit->playCount(), 1);
    p->PlaySound("hit", true);
    EXPECT_EQ(hit->playCount(), 2);
}

TEST_F(AudioTest, TheSoundSwitchGatesPlayingButNotStopping) {
    AudioPlayer* p = MakePlayer();
    p->PlaySound("hit", true);
    soundOn = false;
    p->PlaySound("loopy", true);
    EXPECT_FALSE(p->IsPlaying("loopy"));
    // Stopping has to work with the switch off, or a sound begun earlier could not be silenced.
    p->StopSound("hit");
    EXPECT_FALSE(p->IsPlaying("hit"));
}

TEST_F(AudioTest, AOneOffSoundStopsOneClipLengthLater) {
    AudioPlayer* p = MakePlayer();
    p->PlaySound("hit", true);
    // The clip lasts 2 s: it still runs after 1.9 s and has been stopped by 2.1 s.
    Run(1.9);
    EXPECT_TRUE(p->GetAudioSource("hit")->isPlaying());
    Run(0.2);
    EXPECT_FALSE(p->GetAudioSource("hit")->isPlaying());
}

// A 2 s sound restarted after 1.5 s plays its replay in full: the restart cancels the stop
// scheduled for the first play (which would cut it off 0.5 s in).
TEST_F(AudioTest, ARestartedSoundCancelsTheEarlierScheduledStop) {
    AudioPlayer* p = MakePlayer();
    engine::AudioSource* hit = p->GetAudioSource("hit");
    p->PlaySound("hit", true);
    Run(1.5);
    p->PlaySound("hit", true);
    // Now 2.5 s after the first play, past the old stop at 2 s. The replay began at 1.5 s and is
    // due to end at 3.5 s, so the next check, at 3.6 s, finds it stopped.
    Run(1.0);
    EXPECT_TRUE(hit->isPlaying());
    Run(1.1);
    EXPECT_FALSE(hit->isPlaying());
}

TEST_F(AudioTest, AThrottledVoiceAskedTwiceWithinItsPauseSoundsOnce) {
    AudioPlayer* p = MakePlayer();
    engine::AudioSource* jump = p->GetAudioSource("sfx_CharT_Game_jump");
    Run(5);  // past the first pause since start
    p->PlayCharModelSound("sfx_CharT_Game_jump", true);
    EXPECT_EQ(jump->playCount(), 1);
    // The 1 s clip is over by now, so it is the pause that refuses this call and not a voice that
    // is still sounding. At 4.9 s the longest pause, 1 + 3 = 4 s, has passed and the voice plays
    // again.
    Run(1.9);
    p->PlayCharModelSound("sfx_CharT_Game_jump", true);
    EXPECT_EQ(jump->playCount(), 1);
    Run(3.0);  // past length 1 s + at most 3 s
    p->PlayCharModelSound("sfx_CharT_Game_jump", true);
    EXPECT_EQ(jump->playCount(), 2);
}

TEST_F(AudioTest, AVoiceThatIsSoundingIsNeverRestarted) {
    AudioPlayer* p = MakePlayer();
    engine::AudioSource* happy = p->GetAudioSource("sfx_CharW_Game_happy");
    p->PlayCharModelSound("sfx_CharW_Game_happy", true);
    // No time has passed, so the voice is still sounding and the second request is dropped.
    p->PlayCharModelSound("sfx_CharW_Game_happy", true);
    EXPECT_EQ(happy->playCount(), 1);
    p->PlayCharModelSound("", true);
    EXPECT_TRUE(log.Contains("CharModelSourceClip is null"));
}

TEST_F(AudioTest, MusicAskedForWhileOffStartsWhenSwitchedOn) {
    AudioPlayer* p = MakePlayer();
    musicOn = false;
    // With music off nothing starts, but the name is remembered, and PlayMusicCur uses it once the
    // switch is on.
    p->PlayMusic("menu", false);
    EXPECT_EQ(p->currentMusicAudioSource.Get(), nullptr);
    musicOn = true;
    p->PlayMusicCur();
    ASSERT_NE(p->currentMusicAudioSource.Get(), nullptr);
    EXPECT_EQ(p->currentMusicAudioSource->clip, "menu");
    EXPECT_TRUE(p->currentMusicAudioSource->isPlaying());
    EXPECT_FALSE(p->IsPlaying("menu"));  // music names are not sounds
}

TEST_F(AudioTest, AThreeStageSwitchDuringAFadeSwitchesAtOnce) {
    AudioPlayer* p = MakePlayer();
    p->PlayMusic("menu", 1.0f);  // fade-up only
    // Three frames are 0.05 s of a 1 s fade, so the fade is still under way when the next switch
    // comes.
    Frames(3);
    ASSERT_TRUE(p->isFading);
    p->PlayMusic("city", 0.5f, 0.5f, 0.5f);
    // No frame has run since the second call, so city must have become the current music within
    // the call itself.
    ASSERT_NE(p->currentMusicAudioSource.Get(), nullptr);
    EXPECT_EQ(p->currentMusicAudioSource->clip, "city");
    EXPECT_TRUE(p->currentMusicAudioSource->isPlaying());
}

// The level a music fades up to is set by a fade-up-only switch; a three-stage switch before
// any such one fades up to the music's own level instead of to silence.
TEST_F(AudioTest, AThreeStageFadeBeforeAnyFadeUpReachesTheMusicsOwnLevel) {
    AudioPlayer* p = MakePlayer();
    // The bool overload starts menu without a fade, so no fade-up level has been set when the
    // three-stage switch begins.
    p->PlayMusic("menu", false);
    p->PlayMusic("city", 0.5f, 0.5f, 0.5f);
    // The three stages take 1.5 s together, so after 3 s the fade must be finished.
    Run(3);
    ASSERT_NE(p->currentMusicAudioSource.Get(), nullptr);
    EXPECT_EQ(p->currentMusicAudioSource->clip, "city");
    EXPECT_TRUE(p->currentMusicAudioSource->isPlaying());
    EXPECT_FLOAT_EQ(p->currentMusicAudioSource->volume, 0.6f);
    EXPECT_FALSE(p->isFading);
}

// The form of PlaySound that takes a position goes through a recycler, so the same clip can
// overlap itself up to the recycler's bound of 20.
TEST_F(AudioTest, TheTwentyFirstOverlappingCoinIsDropped) {
    AudioPlayer* p = MakePlayer();
    for (int i = 0; i < 21; ++i)
        p->PlaySound("vemra_Hr_coin", engine::Vector3{0, 0, static_cast<float>(i)});
    int playing = 0;
    for (const auto& ref : p->audioSoundRecycles) {
        // The recycler is recognised by the name of its template object, which is the clip's name.
        if (!ref || ref->origGo->name() != "vemra_Hr_coin") continue;
        EXPECT_EQ(ref->items().size(), 20u);
        for (const auto& item : ref->items())
            if (item->isUsing) ++playing;
    }
    EXPECT_EQ(playing, 20);
    // The coin lasts 0.5 s, so after 0.6 s every item must have been given back for reuse.
    Run(0.6);
    for (const auto& ref : p->audioSoundRecycles)
        for (const auto& item : ref->items())
            EXPECT_FALSE(item->isUsing);
}

TEST_F(AudioTest, ANameWithoutAClipIsLoggedOnce) {
    AudioPlayer* p = MakePlayer();
    p->PlaySound("nothing_here", false);
    // The missing name is not reported a second time, but the restart form still writes its own
    // line, which holds the exception's name.
    p->PlaySound("nothing_here", true);
    size_t lines = 0;
    for (const auto& [level, text] : log.lines)
        if (text.find("no sound or music named \"nothing_here\"") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1u);
    EXPECT_TRUE(log.Contains("NullReferenceException"));  // the restart form names the fault
}

TEST_F(AudioTest, AClipWithoutSoundDataIsLoggedAtCreation) {
    // Built by hand instead of with MakePlayer, because the unlisted clip has to be in the list
    // when the player starts.
    engine::GameObject* go = world.CreateObject("AudioPlayer", nullptr, true);
    auto* p = go->AddComponent<AudioPlayer>();
    p->sounds.push_back({"not_authored"});
    world.ActivateBuiltTree(go);
    EXPECT_TRUE(log.Contains("no sound data for the clip \"not_authored\""));
}

// ---- the menu player ----

class XAudioPlayerTest : public AudioTest {
protected:
    // The order of the lists fixes the indexes the tests use: s1 to s6 are sounds 0 to 5, loopy is
    // sound 6, and menu is music 1 behind an entry without a clip. An entry put in between would
    // shift them.
    XAudioPlayer* MakeMenuPlayer() {
        engine::GameObject* go = world.CreateObject("XAudioPlayer", nullptr, true);
        auto* x = go->AddComponent<XAudioPlayer>();
        for (const char* name : {"s1", "s2", "s3", "s4", "s5", "s6"})
            x->sounds.push_back({name});
        XAudioPlayer::AudioSet loopy{"loopy"};
        loopy.loop = true;
        x->sounds.push_back(loopy);
        x->musics = {{""}, {"menu"}};
        world.ActivateBuiltTree(go);
        return x;
    }
};

TEST_F(XAudioPlayerTest, StopLastSoundsStopsTheFiveNewestAndForgetsThem) {
    XAudioPlayer* x = MakeMenuPlayer();
    // The memory holds five names, so playing s6 pushes s1 out. That is why s1 goes on sounding
    // after stopLastSounds.
    for (const char* name : {"s1", "s2", "s3", "s4", "s5", "s6"})
        x->playSound(name);
    x->stopLastSounds();
    EXPECT_TRUE(x->isSoundPlaying("s1"));
    for (const char* name : {"s2", "s3", "s4", "s5", "s6"})
        EXPECT_FALSE(x->isSoundPlaying(name)) << name;
    EXPECT_TRUE(x->lastPlayedSounds.empty());
}

TEST_F(XAudioPlayerTest, APlayingLoopKeepsGoingAndKeepsItsPitch) {
    XAudioPlayer* x = MakeMenuPlayer();
    x->playSound("loopy");
    // The loop is already running, so it is not restarted and the 1.5 is not applied. The request
    // is still remembered, which makes two entries for one play.
    x->playSound("loopy", 1.5f);
    EXPECT_EQ(x->soundSrcs[6]->playCount(), 1);
    EXPECT_FLOAT_EQ(x->soundSrcs[6]->pitch, 1.0f);
    EXPECT_EQ(x->lastPlayedSounds.size(), 2u);
}

TEST_F(XAudioPlayerTest, ThePitchIsTakenOnlyWhenARunningSoundRestarts) {
    XAudioPlayer* x = MakeMenuPlayer();
    // A stopped sound starts at its base pitch, and the 1.2 given here has no effect. The same
    // call on the running sound restarts it and takes the pitch.
    x->playSound("s1", 1.2f);
    EXPECT_FLOAT_EQ(x->soundSrcs[0]->pitch, 1.0f);
    x->playSound("s1", 1.2f);
    EXPECT_FLOAT_EQ(x->soundSrcs[0]->pitch, 1.2f);
    EXPECT_EQ(x->soundSrcs[0]->playCount(), 2);
}

TEST_F(XAudioPlayerTest, WithSoundOffNothingPlaysLogsOrIsRemembered) {
    XAudioPlayer* x = MakeMenuPlayer();
    soundOn = false;
    // Drops the lines written while the player was built, so the check below covers playSound
    // alone.
    log.Clear();
    x->playSound("s1");
    EXPECT_FALSE(x->isSoundPlaying("s1"));
    EXPECT_TRUE(x->lastPlayedSounds.empty());
    EXPECT_FALSE(log.Contains("XAudioPlayer:"));
}

TEST_F(XAudioPlayerTest, AMusicEntryWithoutAClipKeepsTheIndexesOfTheOthers) {
    XAudioPlayer* x = MakeMenuPlayer();
    // The blank name stays in the static list; leaving it out would give menu index 0 and break
    // playing by index.
    EXPECT_EQ(XAudioPlayer::musicNames, (std::vector<std::string>{"", "menu"}));
    x->updateMusicState(true);  // no current music: nothing
    EXPECT_EQ(x->getCurMusicId(), -1);
    x->playMusic("menu");
    EXPECT_EQ(x->getCurMusicId(), 1);
}

// The by-name and by-index volume, pitch, stop and destroy operations: each reaches exactly its
// own source, and a name that is not listed reaches none.
struct SourceOpCase {
    const char* what;
    // Runs once on a freshly built player whose sources are at volume 1 and pitch 1.
    std::function<void(XAudioPlayer&)> op;
    int musicIndex;  // -1: a sound's source is checked, else this music's
    // In the music rows this is 0 and serves only to choose the neighbour that is checked.
    int soundIndex;
    float volume, pitch;  // expected on the checked source
};

class SourceOpTest : public XAudioPlayerTest, public ::testing::WithParamInterface<SourceOpCase> {};

TEST_P(SourceOpTest, ReachesOnlyItsOwnSource) {
    XAudioPlayer* x = MakeMenuPlayer();
    GetParam().op(*x);
    const SourceOpCase& c = GetParam();
    // A music index of 0 or more takes precedence over the sound index.
    engine::AudioSource* s = c.musicIndex >= 0
                                 ? x->musicSrcs[static_cast<size_t>(c.musicIndex)].Get()
                                 : x->soundSrcs[static_cast<size_t>(c.soundIndex)].Get();
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->volume, c.volume);
    EXPECT_FLOAT_EQ(s->pitch, c.pitch);
    // Its neighbour keeps its base values.
    engine::AudioSource* other = x->soundSrcs[c.soundIndex == 0 ? 1u : 0u].Get();
    // For sound index 0, as in the music rows, the neighbour is sound 1; for the other rows it is
    // sound 0. An operation that touched all the sounds would show up here.
    EXPECT_FLOAT_EQ(other->volume, 1.0f);
    EXPECT_FLOAT_EQ(other->pitch, 1.0f);
}

// Names map to indexes by list order, so s3 is checked at index 2 and s2 at index 1. In the
// unlisted rows the checked source is a sample that must still have volume 1 and pitch 1.
INSTANTIATE_TEST_SUITE_P(
    Ops, SourceOpTest,
    ::testing::Values(
        SourceOpCase{"sound_volume_by_name",
                     [](XAudioPlayer& x) { x.setSoundSourceVolume("s3", 0.25f); }, -1, 2, 0.25f, 1},
        SourceOpCase{"sound_volume_by_index",
                     [](XAudioPlayer& x) { x.setSoundSourceVolume(3, 0.5f); }, -1, 3, 0.5f, 1},
        SourceOpCase{"sound_volume_unlisted",
                     [](XAudioPlayer& x) { x.setSoundSourceVolume("nope", 0.5f); }, -1, 2, 1, 1},
        SourceOpCase{"sound_pitch_by_name", [](XAudioPlayer& x) { x.setSoundPitch("s2", 1.3f); },
                     -1, 1, 1, 1.3f},
        SourceOpCase{"sound_pitch_by_index", [](XAudioPlayer& x) { x.setSoundPitch(4, 0.7f); }, -1,
                     4, 1, 0.7f},
        SourceOpCase{"music_volume_all",
                     [](XAudioPlayer& x) {
                         // The general volume is multiplied by the entry's own: 0.5 x 0.4 = 0.2,
                         // the value this row expects.
                         x.musics[1].volume = 0.5f;
                         x.setMusicVolume(0.4f);
                     },
                     1, 0, 0.2f, 1},
        SourceOpCase{"music_volume_by_name",
                     [](XAudioPlayer& x) { x.setMusicSourceVolume("menu", 0.3f); }, 1, 0, 0.3f, 1},
        SourceOpCase{"music_volume_by_index",
                     [](XAudioPlayer& x) { x.setMusicSourceVolume(1, 0.6f); }, 1, 0, 0.6f, 1},
        SourceOpCase{"music_volume_unlisted",
                     [](XAudioPlayer& x) { x.setMusicSourceVolume("nope", 0.6f); }, 1, 0, 1, 1}),
    [](const auto& p) { return std::string(p.param.what); });

// An unlisted name must not fall back to the current music, which is why menu is still playing
// after the first stop. Pausing by name also makes isPlaying false.
TEST_F(XAudioPlayerTest, StopMusicByNameStopsOnlyAListedMusic) {
    XAudioPlayer* x = MakeMenuPlayer();
    x->playMusic("menu");
    ASSERT_TRUE(x->musicSrcs[1]->isPlaying());
    x->stopMusic("nope");
    EXPECT_TRUE(x->musicSrcs[1]->isPlaying());
    x->stopMusic("menu");
    EXPECT_FALSE(x->musicSrcs[1]->isPlaying());
    x->playMusic("menu");
    x->pauseMusic("menu");
    EXPECT_FALSE(x->musicSrcs[1]->isPlaying());
}

struct DestroyMusicCase {
    const char* what;
    bool playing;
    // The current music is forgotten only if it was playing when destroyed: -1 for the playing
    // row, while the paused row keeps index 1.
    int curAfter;
};
class DestroyMusicTest : public XAudioPlayerTest,
                         public ::testing::WithParamInterface<DestroyMusicCase> {};

TEST_P(DestroyMusicTest, EmptiesTheSlotAndForgetsAPlayingCurrentMusic) {
    XAudioPlayer* x = MakeMenuPlayer();
    x->playMusic("menu");
    // Without a name, pauseMusic acts on the current music, here menu.
    if (!GetParam().playing) x->pauseMusic();
    x->destroyMusic("menu");
    EXPECT_EQ(x->musicSrcs[1].Get(), nullptr);
    EXPECT_EQ(x->musics[1].clip, "");
    EXPECT_EQ(x->getCurMusicId(), GetParam().curAfter);
    // In the paused row the current index is still 1, so this call reaches a slot whose source is
    // gone.
    x->resumeMusic();  // an emptied slot plays nothing and does not crash
    // Slot 1 is already empty and 9 lies past the two entries; both calls must return without
    // effect.
    x->destroyMusic(1);
    x->destroyMusic(9);
}

INSTANTIATE_TEST_SUITE_P(States, DestroyMusicTest,
                         ::testing::Values(DestroyMusicCase{"playing", true, -1},
                                           DestroyMusicCase{"paused", false, 1}),
                         [](const auto& p) { return std::string(p.param.what); });

TEST_F(XAudioPlayerTest, DestroySoundByNameEmptiesOnlyThatSlot) {
    XAudioPlayer* x = MakeMenuPlayer();
    x->playSound("s2");
    x->destroySound("s2");
    EXPECT_EQ(x->soundSrcs[1].Get(), nullptr);
    // The clip name is cleared along with the source, so a later lookup of s2 finds no entry and
    // reports that it is not playing. The other slots keep their indexes.
    EXPECT_EQ(x->sounds[1].clip, "");
    EXPECT_NE(x->soundSrcs[0].Get(), nullptr);
    x->destroySound("nope");
    EXPECT_FALSE(x->isSoundPlaying("s2"));
}

// ---- sound triggers ----

TEST_F(XAudioPlayerTest, ADelayedPanelSoundIsDroppedWhenThePanelIsHiddenFirst) {
    XAudioPlayer* x = MakeMenuPlayer();
    // Inactive until the delay and the names are set, since activation is what starts the panel's
    // sound.
    engine::GameObject* panel = world.CreateObject("Panel", nullptr, true);
    auto* active = panel->AddComponent<UIActiveSound>();
    active->delayTime = 0.5f;
    active->activeSoundNames = {"s1"};
    world.ActivateBuiltTree(panel);
    Run(0.3);
    panel->SetActive(false);
    // Brings the time to 0.8 s since activation, past the 0.5 s delay. A sound that was still
    // scheduled would have played by now.
    Run(0.5);
    EXPECT_EQ(x->soundSrcs[0]->playCount(), 0);
}

struct PanelCase {
    const char* name;
    // Whether hiding the panel is expected to stop the sound it started.
    bool stops;
};
class PanelStopTest : public XAudioPlayerTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelStopTest, OnlyTheResultsPanelStopsItsSoundWhenHidden) {
    XAudioPlayer* x = MakeMenuPlayer();
    engine::GameObject* panel = world.CreateObject(GetParam().name, nullptr, true);
    auto* active = panel->AddComponent<UIActiveSound>();
    // With a single name in the list the random choice can only give s2.
    active->activeSoundNames = {"s2"};
    world.ActivateBuiltTree(panel);
    ASSERT_TRUE(x->isSoundPlaying("s2"));
    panel->SetActive(false);
    EXPECT_EQ(x->isSoundPlaying("s2"), !GetParam().stops);
    // The chosen index is reset in both cases, even when the sound is left playing.
    EXPECT_EQ(active->randSoundIdx, -1);
}

// The names differ only in the blank at the end. The match is exact, so trimming the first name
// would make both rows alike.
INSTANTIATE_TEST_SUITE_P(Names, PanelStopTest,
                         ::testing::Values(PanelCase{"Settlement ", true},
                                           PanelCase{"Settlement", false}),
                         [](const auto& p) {
                             // A blank is not valid in a test name, so the rows are named by their
                             // outcome.
                             return std::string(p.param.stops ? "with_blank" : "without_blank");
                         });

struct KeyframeCase {
    float clipLength;
    // The key frame divided by the clip's number of frames: 15 / (30 x 1) = 0.5 and 15 / (30 x 2)
    // = 0.25.
    float expectedTime;
};
class KeyframeTest : public AudioTest, public ::testing::WithParamInterface<KeyframeCase> {};

TEST_P(KeyframeTest, AKeyframeFiresAtItsFrameOverTheClipsFrames) {
    // The keyframe sounds are played through AudioPlayer::Instance(), so a player has to exist.
    MakePlayer();
    // The set of names already registered is static. A name left over from an earlier test would
    // keep this object from registering.
    AnimationSoundPlayer::nodesInitialized.clear();
    engine::GameObject* go = world.CreateObject("Runner" + std::to_string(GetParam().clipLength));
    auto* animation = go->AddComponent<engine::Animation>();
    engine::AnimationClip clip("run", GetParam().clipLength);
    clip.SetFrameRate(30);
    animation->AddClip(clip, "run");
    auto* sounds = go->AddComponent<AnimationSoundPlayer>();
    sounds->targetAnimation = engine::Ref<engine::Animation>(animation);
    KeyFrameAudio frame;
    frame.clip = "run";
    frame.KeyFrame = 15;
    frame.audio = "hit";
    KeyFrameAudio missing = frame;
    // The animation has no such clip, so this entry is left out and the other two move together:
    // the hit entry is at index 0 and the loopStop entry at index 1.
    missing.clip = "no_clip";
    KeyFrameAudio stop = frame;
    stop.audioKeyFrameType = AudioKeyFrameType::loopStop;
    stop.KeyFrame = 3;
    sounds->AudioClips = {frame, missing, stop};
    // Registration happens on the first frame, after the entries and the target animation have
    // been assigned.
    Frames(1);
    ASSERT_EQ(sounds->AudioClipsInitialized.size(), 2u);
    const auto& events = animation->GetClip("run")->events();
    ASSERT_FALSE(events.empty());
    // The first event belongs to the first entry, although the loopStop entry has the earlier key
    // frame, 3.
    EXPECT_FLOAT_EQ(events[0].time, GetParam().expectedTime);
    // The argument is an index into the registered entries, not a frame number.
    sounds->PlayKeyframeAnimation(1);  // loopStop: nothing
    EXPECT_FALSE(AudioPlayer::Instance()->IsPlaying("hit"));
    sounds->PlayKeyframeAnimation(0);
    EXPECT_TRUE(AudioPlayer::Instance()->IsPlaying("hit"));
    sounds->PlayKeyframeAnimation(7);  // past the registered entries: ignored
}

INSTANTIATE_TEST_SUITE_P(Clips, KeyframeTest,
                         ::testing::Values(KeyframeCase{1.0f, 0.5f}, KeyframeCase{2.0f, 0.25f}),
                         [](const auto& p) {
                             return testsupport::CaseName("clip", p.param.clipLength, "s");
                         });

TEST_F(AudioTest, TwoKeyframePlayersWithOneNameRegisterOnce) {
    AnimationSoundPlayer::nodesInitialized.clear();
    AnimationSoundPlayer* players[2];
    for (auto*& s : players) {
        // Both objects get the same name, and names are what the static set records. The first
        // player to start registers its entry; the second finds the name taken and keeps an empty
        // list, even though it has its own animation.
        engine::GameObject* go = world.CreateObject("Twin");
        auto* animation = go->AddComponent<engine::Animation>();
        animation->AddClip(engine::AnimationClip("run", 1), "run");
        s = go->AddComponent<AnimationSoundPlayer>();
        s->targetAnimation = engine::Ref<engine::Animation>(animation);
        KeyFrameAudio f;
        f.clip = "run";
        s->AudioClips = {f};
    }
    Frames(1);
    EXPECT_EQ(players[0]->AudioClipsInitialized.size(), 1u);
    EXPECT_TRUE(players[1]->AudioClipsInitialized.empty());
}

}  // namespace

// ---- the sound manager's loops ----

namespace {

// A loop of a kind the manager does not know by itself (as the power-ups' loops are).
class CountingLoop : public engine::Component, public SoundLoop {
public:
    // Counting the calls, and playing nothing, lets a test tell one cue from two and a stop from a
    // play.
    void Play() override { ++plays; }
    void Stop() override { ++stops; }
    int plays = 0, stops = 0;
};

struct CueCase {
    const char* name;
    LoopType cued;
    bool stop;
    // Both stay 0 in the rows that cue another kind, which shows that a cue does not reach loops
    // outside its kind.
    int plays, stops;  // on the first counting loop
};

class SoundManagerCueTest : public AudioTest, public ::testing::WithParamInterface<CueCase> {};

TEST_P(SoundManagerCueTest, ACueSelectsTheChildLoopOfItsKindAndPlaysOrStopsIt) {
    // Teaches the manager a new kind: the function returns the component as a loop, or null if it
    // is not of that kind. It is registered before the tree is activated, so the manager knows the
    // kind when it starts.
    SoundManager::KnowLoop(LoopType::magnet, [](engine::Component* c) -> SoundLoop* {
        // The cast gives null for any other component, such as the revive jingle, so that one is
        // not taken for a magnet loop.
        return dynamic_cast<CountingLoop*>(c);
    });
    engine::GameObject* go = world.CreateObject("SoundManager", nullptr, true);
    auto* manager = go->AddComponent<SoundManager>();
    engine::GameObject* first = world.CreateObject("First", &go->transform(), true);
    auto* counting = first->AddComponent<CountingLoop>();
    engine::GameObject* second = world.CreateObject("Second", &go->transform(), true);
    // A second loop of the same kind, further down the child order. It must receive neither a play
    // nor a stop, since the first child found stands for the kind.
    auto* later = second->AddComponent<CountingLoop>();
    engine::GameObject* revive = world.CreateObject("Revive", &go->transform(), true);
    auto* jingle = revive->AddComponent<ReviveLoop>();
    jingle->clip = "tap";
    world.ActivateBuiltTree(go);
    ASSERT_EQ(SoundManager::Instance(), manager);
    EXPECT_EQ(manager->loop(LoopType::magnet), counting) << "the first child of the kind";
    EXPECT_EQ(manager->loop(LoopType::revive), jingle);
    // No child is of this kind, so the lookup gives null, and the row that cues it must pass
    // without any effect.
    EXPECT_EQ(manager->loop(LoopType::ingame), nullptr);
    const CueCase& c = GetParam();
    // A static call that finds the manager by itself; true as the second argument stops the loop
    // instead of playing it.
    SoundManager::Cue(c.cued, c.stop);
    EXPECT_EQ(counting->plays, c.plays);
    EXPECT_EQ(counting->stops, c.stops);
    EXPECT_EQ(later->plays + later->stops, 0);
    // The jingle sounds only in the row that cues revive without a stop; in the other rows it must
    // stay silent.
    EXPECT_EQ(jingle->source->isPlaying(), c.cued == LoopType::revive && !c.stop);
    SoundManager::KnowLoop(LoopType::magnet, nullptr);  // ignored: the kind stays known
}

// Only the two magnet rows change the counters. The revive row is judged by the jingle's source,
// and the last two rows check that a cue without a matching loop does nothing.
INSTANTIATE_TEST_SUITE_P(
    Cues, SoundManagerCueTest,
    ::testing::Values(CueCase{"play_a_known_kind", LoopType::magnet, false, 1, 0},
                      CueCase{"stop_a_known_kind", LoopType::magnet, true, 0, 1},
                      CueCase{"play_a_jingle", LoopType::revive, false, 0, 0},
                      CueCase{"a_kind_the_scene_lacks", LoopType::ingame, false, 0, 0},
                      CueCase{"none", LoopType::none, false, 0, 0}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
