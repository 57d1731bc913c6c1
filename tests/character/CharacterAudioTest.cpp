// The runner's sound driver and voices on the real runner: which sound each runner event plays
// for each character, the jump sound of the jump being made, the stumble kinds and the outfit
// that never gets dizzy, and the quiet rolls and landings.
#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "character/CharacterAudio.h"
#include "character/CharacterNameTables.h"
#include "core/AudioClips.h"
#include "core/AudioPlayer.h"
#include "core/CoreServices.h"
#include "profile/PlayerInfo.h"
#include "profile/ProfileServices.h"
#include "support/CaseName.h"

namespace runtest {
namespace {

// Fixture that puts a sound player and both parts under test, the sound driver and the voice, on
// the real runner. Each sound the player reports is appended to played by name, in order, so a
// test raises an event or calls a handler and then reads that list.
class CharacterAudioTest : public CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        // The switch is a hook asked for its answer; true lets sounds through, and the last test
        // swaps in false to check silence.
        CoreServices::soundOn = [] { return true; };
        AudioClips::Reload();
        // The event is static and outlives the fixture, while the listener holds this. Keying it
        // by this lets TearDown remove exactly this listener before the object is gone.
        AudioPlayer::OnSoundPlayed.AddKeyed(
            this, [this](std::string_view name) { played.emplace_back(name); });
    }
    void TearDown() override {
        AudioPlayer::OnSoundPlayed.RemoveKey(this);
        CoreServices::soundOn = {};
        // A static flag, so a value left by a jump would otherwise carry over into the next test.
        Game::IsJump2 = false;
        CharacterTest::TearDown();
    }
    void BuildScene() override {
        CharacterTest::BuildScene();
        engine::GameObject* go = world.CreateObject("AudioPlayer", nullptr, true);
        auto* player = go->AddComponent<AudioPlayer>();
        std::vector<std::string> names{
            "vemra_Hr_coin",         "vemra_Hr_run_dodge",      "vemra_Hr_run_jump",
            "sfx_char_jump_rotating", "vemra_Hr_superSneakers_jump", "vemra_Hr_run_roll",
            "vemra_Hr_landing",      "vemra_Hr_H_land",         "vemra_Hr_stumble",
            "vemra_Hr_stumble_bush", "vemra_Hr_stumble_side",   "vemra_Hr_turboheadstart",
            "vemra_Hr_powerUp",      "vemra_Hr_powerDown"};
        // The characters' own sounds join the shared ones. Repeated names are not filtered out, so
        // a sound used by several characters is listed more than once.
        for (CharacterType c : character::PlayableCharacters())
            for (const std::string& s : character::CharacterClipData(c).AllSoundNames())
                names.push_back(s);
        for (const std::string& n : names) player->sounds.push_back({n});
        // Activation comes after the list is filled, so the player never wakes with a partial set
        // of sounds.
        world.ActivateBuiltTree(go);
        audio = body->gameObject().AddComponent<CharacterAudio>();
        voice = body->gameObject().AddComponent<CharacterVoice>();
    }
    // Lets the drivers start and the voice throttle's first window pass.
    void Begin(CharacterType character) {
        // The character is chosen before any frame runs, so the drivers start with it already
        // current. The wait is 360 frames, six seconds at 60 a second, and clearing afterwards
        // drops whatever was heard meanwhile.
        PlayerInfo::Instance().currentCharacter(static_cast<int>(character));
        Frames(6 * 60);
        played.clear();
    }

    // Not owned here: both belong to the runner's object and are set when the scene is built.
    CharacterAudio* audio = nullptr;
    CharacterVoice* voice = nullptr;
    std::vector<std::string> played;
};

// One row of the event table. raise is a plain function pointer, so its lambda can capture nothing
// and gets the runner as its argument. A row with both names null demands silence.
struct EventCase {
    const char* name;
    void (*raise)(Character&);
    const char* sound;  // the driver's sound, or nullptr
    const char* voice;  // the voice action, or nullptr ("sfx_Char" + initial + "_Game_" + it)
};

// A landing has a driver sound but no voice, a train hit or a fall has a voice but no driver
// sound, and the last two rows have neither. The three stumbles differ in the driver's sound yet
// share one voice action.
const EventCase kEvents[] = {
    {"changeTrack",
     [](Character& c) { c.NotifyOnChangeTrack(OnChangeTrackDirection::Left); },
     "vemra_Hr_run_dodge", "move"},
    {"roll", [](Character& c) { c.NotifyOnRoll(); }, "vemra_Hr_run_roll", "slide"},
    {"landing", [](Character& c) { c.NotifyOnLanding(); }, "vemra_Hr_landing", nullptr},
    {"stumbleNormal",
     [](Character& c) {
         c.NotifyOnStumble(StumbleType::Normal, StumbleHorizontalHit::Center,
                           StumbleVerticalHit::Middle, "barrier");
     },
     "vemra_Hr_stumble", "stumble"},
    {"stumbleBush",
     [](Character& c) {
         c.NotifyOnStumble(StumbleType::Bush, StumbleHorizontalHit::Center,
                           StumbleVerticalHit::Lower, "bush");
     },
     "vemra_Hr_stumble_bush", "stumble"},
    {"stumbleSide",
     [](Character& c) {
         c.NotifyOnStumble(StumbleType::Side, StumbleHorizontalHit::Left,
                           StumbleVerticalHit::Middle, "wall");
     },
     "vemra_Hr_stumble_side", "stumble"},
    {"hitByTrain", [](Character& c) { c.NotifyOnHitByTrain(); }, nullptr, "hitover"},
    {"fallIntoWater", [](Character& c) { c.NotifyOnFallIntoWater(); }, nullptr, "fall"},
    {"hangtime", [](Character& c) { c.NotifyOnHangtime(); }, nullptr, nullptr},
    {"passedObstacle", [](Character& c) { c.events.OnPassedObstacle.Invoke(ObstacleType::JumpTrain); },
     nullptr, nullptr},
};

// First letter of the enum member's name, the part that tells voices apart: Tabbo gives T, so its
// lane change is expected as "sfx_CharT_Game_move".
char Initial(CharacterType c) {
    return std::string(engine::EnumName(c))[0];
}

class RunnerEventSoundTest
    : public CharacterAudioTest,
      public ::testing::WithParamInterface<std::tuple<CharacterType, EventCase>> {};

TEST_P(RunnerEventSoundTest, PlaysTheDriversSoundThenTheCharactersVoice) {
    const auto& [character, c] = GetParam();
    Begin(character);
    c.raise(*body);
    std::vector<std::string> expected;
    if (c.sound) expected.push_back(c.sound);
    if (c.voice)
        expected.push_back(std::string("sfx_Char") + Initial(character) + "_Game_" + c.voice);
    Frames(1);  // a positioned sound starts in the routine pass
    // Equal counts plus finding each expected name rule out extra sounds, since the two names of a
    // row differ. The order between driver and voice is not checked here. For a silent row such as
    // hangtime, the count alone does the work.
    EXPECT_EQ(played.size(), expected.size());
    for (const std::string& e : expected)
        EXPECT_NE(std::find(played.begin(), played.end(), e), played.end()) << e;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RunnerEventSoundTest,
    ::testing::Combine(::testing::ValuesIn(character::PlayableCharacters()),
                       ::testing::ValuesIn(kEvents)),
    [](const auto& p) {
        // Test names must be unique within the suite, so the character and the event are both
        // needed.
        return testsupport::CaseName(engine::EnumName(std::get<0>(p.param)),
                                     std::get<1>(p.param).name);
    });

class CharacterJumpSoundTest : public CharacterAudioTest,
                               public ::testing::WithParamInterface<CharacterType> {};

// The sound of each jump matches the clip of that same jump (the view, subscribed after the
// driver, asks for this jump's clip as it would to play it).
TEST_P(CharacterJumpSoundTest, EveryJumpSoundsLikeItsOwnClip) {
    Begin(GetParam());
    std::string clip;
    // Writes to a local of this test, so no jump may be raised on this runner once the test body
    // has returned. Being added after Begin, it runs behind the driver's own listener.
    body->events.OnJump.Add([&] {
        clip = character::JumpOfThisFrame(character::LiveNameTables(GetParam()).animations);
    });
    int rotating = 0;
    // The first jump's voice is heard (later ones within the voice's pause are not).
    body->NotifyOnJump();
    const std::string jumpVoice = std::string("sfx_Char") + Initial(GetParam()) + "_Game_jump";
    EXPECT_NE(std::find(played.begin(), played.end(), jumpVoice), played.end());
    Frames(1);
    for (int i = 0; i < 40; ++i) {
        // Emptied before each jump so that the front entry belongs to this jump and not to an
        // earlier one.
        played.clear();
        body->NotifyOnJump();
        // Has to stop the test, not just report: front() on an empty vector is undefined.
        ASSERT_FALSE(played.empty());
        const bool rotatingClip = clip == "Jump2";
        rotating += rotatingClip;
        // Only the first entry is compared, so the driver's sound must come before any voice of
        // the same jump.
        EXPECT_EQ(played.front(), rotatingClip ? "sfx_char_jump_rotating" : "vemra_Hr_run_jump")
            << "jump " << i << " plays the clip " << clip;
        // Gives every jump a frame of its own, as the clip is asked for per frame.
        Frames(1);
    }
    // Between 6 and 34 of the 40 jumps must rotate. Without these bounds the loop would also pass
    // if one clip were picked every time, leaving the other sound untested.
    EXPECT_GT(rotating, 5);
    EXPECT_LT(rotating, 35);
}

TEST_P(CharacterJumpSoundTest, SuperShoesOutsoundTheRotatingJump) {
    Begin(GetParam());
    CharacterHooks::superShoesActive = [] { return true; };
    // Several jumps, because a single one might have drawn the plain clip and shown nothing about
    // the rotating one.
    for (int i = 0; i < 6; ++i) {
        played.clear();
        body->NotifyOnJump();
        ASSERT_FALSE(played.empty());
        EXPECT_EQ(played.front(), "vemra_Hr_superSneakers_jump");
        Frames(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Characters, CharacterJumpSoundTest,
                         ::testing::ValuesIn(character::PlayableCharacters()),
                         [](const auto& p) {
                             return testsupport::CaseName(engine::EnumName(p.param));
                         });

TEST_F(CharacterAudioTest, TheNoDizzyOutfitSilencesAllButTheBush) {
    Begin(CharacterType::Tabbo);
    struct Case {
        int outfit;
        StumbleType type;
        const char* sound;  // "" silent
    };
    // The rows run in order on one runner. The last returns from outfit 4 to another outfit,
    // showing that the silence ends with the outfit that caused it.
    const Case cases[] = {
        {0, StumbleType::Normal, "vemra_Hr_stumble"},
        {0, StumbleType::Side, "vemra_Hr_stumble_side"},
        {0, StumbleType::Bush, "vemra_Hr_stumble_bush"},
        {4, StumbleType::Normal, ""},  // outfit 4 has the no-dizzy skill
        {4, StumbleType::Side, ""},
        {4, StumbleType::Bush, "vemra_Hr_stumble_bush"},
        {1, StumbleType::Side, "vemra_Hr_stumble_side"},
    };
    // The character's outfits as the definitions count them.
    ProfileServices::customThemeCount = [](CharacterType) -> std::optional<int> { return 6; };
    for (const Case& c : cases) {
        PlayerInfo::Instance().currentThemeIndex(c.outfit);
        // Read back first, so an index the profile did not take stops the test instead of grading
        // the sound of another outfit.
        ASSERT_EQ(PlayerInfo::Instance().currentThemeIndex(), c.outfit);
        // Asks the driver for the name only; nothing is played, and an empty name means silence.
        EXPECT_EQ(audio->StumbleSound(c.type), c.sound)
            << "outfit " << c.outfit << " " << engine::EnumName(c.type);
    }
}

TEST_F(CharacterAudioTest, RollsAndLandingsKeepQuietWhereTheyShould) {
    Begin(CharacterType::Wuffel);
    struct Case {
        const char* name;
        bool mineCar, shark, board, rolling, onTrain;
        bool landing;  // raise a landing, else a roll
        const char* sound;  // "" silent
    };
    const Case cases[] = {
        {"roll", false, false, false, false, false, false, "vemra_Hr_run_roll"},
        {"roll in the mine car", true, false, false, false, false, false, ""},
        {"roll in the shark run", false, true, false, false, false, false, ""},
        {"landing", false, false, false, false, false, true, "vemra_Hr_landing"},
        {"landing rolling", false, false, false, true, false, true, ""},
        {"landing on a train with the board", false, false, true, false, true, true,
         "vemra_Hr_H_land"},
        {"landing on the ground with the board", false, false, true, false, false, true,
         "vemra_Hr_landing"},
        {"landing on a train without the board", false, false, false, false, true, true,
         "vemra_Hr_landing"},
    };
    for (const Case& c : cases) {
        // Every row sets all three hooks, the rolling flag and the position, so nothing carries
        // over from the row before.
        CharacterHooks::mineCarRiding = [&] { return c.mineCar; };
        CharacterHooks::sharkRunActive = [&] { return c.shark; };
        CharacterHooks::helmetActive = [&] { return c.board; };
        body->isRolling = c.rolling;
        // Height alone stands for the train: the runner is put at 30 instead of 0, and this test
        // places no train beneath it.
        body->transform().SetPosition({0, c.onTrain ? 30.0f : 0.0f, 100});
        played.clear();
        // The driver's handlers are called directly rather than through the runner's events, which
        // keeps the voice out and lets the whole list be compared.
        if (c.landing)
            audio->HandleOnLanding(&body->transform());
        else
            audio->HandleOnRoll();
        // An empty expected name has the terminator as its first character, which selects the
        // empty list; otherwise exactly one sound must have played.
        EXPECT_EQ(played, c.sound[0] ? std::vector<std::string>{c.sound}
                                     : std::vector<std::string>{})
            << c.name;
    }
    body->isRolling = false;
}

TEST_F(CharacterAudioTest, TheHeadStartInputAndTheSoundSwitch) {
    Begin(CharacterType::Kittri);
    game->OnTurboHeadstartInput.Invoke();
    EXPECT_EQ(played, std::vector<std::string>{"vemra_Hr_turboheadstart"});
    played.clear();
    // Swapped after the drivers have started, so the switch has to work in the middle of a run
    // too.
    CoreServices::soundOn = [] { return false; };
    body->NotifyOnRoll();
    body->NotifyOnJump();
    // Positioned sounds start only in the routine pass, so without this frame an empty list would
    // not prove that they were held back.
    Frames(1);
    EXPECT_TRUE(played.empty());
}

}  // namespace
}  // namespace runtest
