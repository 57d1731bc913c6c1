// The clip-name and voice sound-name tables: their defaults and picks, each character's clip
// data for plain running and the special runs, and the voice sounds they name, which the
// generated sounds and the game scene's audio player must all carry.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <vector>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "character/CharacterNameTables.h"
#include "core/GlobalInit.h"
#include "engine/Enum.h"
#include "engine/Time.h"
#include "run/Game.h"
#include "support/CaseName.h"

namespace {

using character::Animations;
using character::AudioSouceNames;
using character::NameList;

// Reads a JSON file below the source tree's resources folder. A file that fails to open leaves
// nothing to parse, and nlohmann's parse then throws, so the calling test fails instead of going
// on with empty data.
nlohmann::json ReadJson(const std::string& relPath) {
    std::ifstream in(std::string(GAME_SOURCE_DIR) + "/resources/" + relPath);
    return nlohmann::json::parse(in);
}

// Roles are looked up by their string names, so this pins the spelling of those names as well as
// the lists behind them.
TEST(AnimationsTable, AFreshTableHasTheNamedDefaults) {
    const Animations a;
    struct Case {
        const char* role;
        NameList names;
    };
    // A row of {""} expects a list holding one empty name, which is not the same as an empty list:
    // a list of size 0 would fail the comparison.
    const Case cases[] = {
        {"RUN", {"Run1"}},
        {"BACKRUN", {"run_Rotation"}},
        {"JUMP", {"jump", "jump2", "jump_salto"}},
        {"TURBO_HEADSTART", {"dodgeRight"}},
        {"JetpackLanding", {"Prop_Jetpack_Landing"}},
        {"Intro", {"Show_idle1"}},
        {"STUMBLE_Death", {"stumble"}},
        {"FALLWATER", {"intoWater"}},
        {"GRIND", {"run"}},
        {"CURVEDRUN", {""}},
        {"CURVEDROLLTORUN", {""}},
        {"GetCardBag", {""}},
        {"FLYDOWN", {""}},
    };
    for (const Case& c : cases) {
        // The lookup gives a pointer that is null when no list is found, and the comparison below
        // dereferences it. ASSERT therefore leaves the test at once, where EXPECT would go on to
        // read through null.
        const NameList* list = a.Role(c.role);
        ASSERT_NE(list, nullptr) << c.role;
        EXPECT_EQ(*list, c.names) << c.role;
    }
    // A role added to the table changes this count even if it gets no row above.
    EXPECT_EQ(a.Roles().size(), 57u);  // and the single DEFAULT_ANIMATION
    EXPECT_TRUE(a.DEFAULT_ANIMATION.empty());
    EXPECT_EQ(a.Run(), "Run1");
}

TEST(AnimationsTable, TheJumpPickNeverRepeatsAndFlagsOnlyTheExactRotatingName) {
    // The picks have a seed of their own, so the 200 jumps below come out the same on every run.
    character::SeedNamePicks(3);
    Animations a;
    // Starting from an empty string means the first pick is checked too: it must not be the empty
    // name.
    std::string last;
    for (int i = 0; i < 200; ++i) {
        const std::string jump = a.Jump();
        EXPECT_NE(jump, last) << i;
        last = jump;
    }
    // With one name there is nothing else to pick, so the no-repeat rule has to give way. A pick
    // that redrew until the name changed would never return here.
    a.JUMP = {"only"};
    EXPECT_EQ(a.Jump(), "only");
    EXPECT_EQ(a.Jump(), "only");
    struct Case {
        const char* name;
        bool rotating;
    };
    // The match is case-sensitive: "Jump2" raises the flag, while "jump2", the spelling in the
    // fresh table's defaults, does not.
    for (const Case c : {Case{"Jump2", true}, Case{"jump2", false}, Case{"jump", false}}) {
        // The flag starts at the opposite of the expected value, so the call must write it in both
        // directions. For "jump" it starts true and has to come back false; a pick that only ever
        // raised it would fail.
        Game::IsJump2 = !c.rotating;
        EXPECT_EQ(Animations::GetRandomAnimationNameOnlyJump({c.name}), c.name);
        EXPECT_EQ(Game::IsJump2, c.rotating) << c.name;
    }
    // The flag is global to the program, so it is lowered again for whichever test runs next in
    // this process.
    Game::IsJump2 = false;
}

// The same seed is set twice. The first time one number is drawn straight away; the second time 30
// picks come in between. If any pick drew from the engine's generator, the next number would be a
// later one in the sequence and no longer match.
TEST(AnimationsTable, PicksLeaveTheGamesRandomDrawsAlone) {
    engine::Random::SetSeed(9);
    const int alone = engine::Random::Range(0, 1000000);
    engine::Random::SetSeed(9);
    Animations a;
    const AudioSouceNames s;
    for (int i = 0; i < 10; ++i) {
        (void)a.Jump();
        (void)a.Run();
        (void)s.Jump();
    }
    EXPECT_EQ(engine::Random::Range(0, 1000000), alone);
}

// The lists differ in length on purpose: the index must stay within the shorter one, so "j2" has
// no partner and may not appear, and a mixed pair such as "j0" with "h1" is also refused.
TEST(AnimationsTable, BoardJumpPairsComeFromOneIndexOfBothLists) {
    character::SeedNamePicks(5);
    for (int i = 0; i < 30; ++i) {
        const auto pair =
            Animations::GetRandomHoverJumps({"j0", "j1", "j2"}, {"h0", "h1"});
        // Checked with ASSERT because the failure message below indexes both elements.
        ASSERT_EQ(pair.size(), 2u);
        EXPECT_TRUE((pair == std::vector<std::string>{"j0", "h0"}) ||
                    (pair == std::vector<std::string>{"j1", "h1"}))
            << pair[0] << " " << pair[1];
    }
    // Two empty lists still give a pair, of empty names, so a caller can read both places without
    // checking the size.
    EXPECT_EQ(Animations::GetRandomHoverJumps({}, {}),
              (std::vector<std::string>{"", ""}));
}

// A null list and an empty one both give nullopt. A fresh table's jump list holds one empty name
// instead, so its pick is an optional that has a value, and that value is "". Callers have to tell
// the two apart.
TEST(AudioSouceNamesTable, AnEmptyListGivesNothingAndAFreshOneTheEmptyName) {
    const AudioSouceNames s;
    EXPECT_EQ(s.Roles().size(), 15u);
    EXPECT_EQ(AudioSouceNames::GetRandomAudioSourceName(nullptr), std::nullopt);
    const NameList empty;
    EXPECT_EQ(AudioSouceNames::GetRandomAudioSourceName(&empty), std::nullopt);
    EXPECT_EQ(s.Jump(), std::optional<std::string>(""));
}

// The voice's pick hands back the table's own string, drawing exactly what the copying pick
// draws from the same seed, so voices stay the same while no name is copied.
TEST(AudioSouceNamesTable, ThePickPointsIntoTheTableAndDrawsWhatTheCopyDraws) {
    const NameList names{"vemra_voice_one_long_enough_to_spill", "b", "c", "d"};
    EXPECT_EQ(AudioSouceNames::PickAudioSourceName(nullptr), nullptr);
    const NameList empty;
    EXPECT_EQ(AudioSouceNames::PickAudioSourceName(&empty), nullptr);
    std::vector<std::string> copied;
    character::SeedNamePicks(11);
    // The optional is dereferenced unchecked, which is allowed only because the list has names in
    // it.
    for (int i = 0; i < 40; ++i) copied.push_back(*AudioSouceNames::GetRandomAudioSourceName(&names));
    // Seeding again with 11 restarts the sequence. Both loops make 40 picks, so pick i of one
    // lines up with pick i of the other only while both functions use up the same draws.
    character::SeedNamePicks(11);
    for (int i = 0; i < 40; ++i) {
        const std::string* picked = AudioSouceNames::PickAudioSourceName(&names);
        ASSERT_NE(picked, nullptr);
        // The two bounds form the half-open range of the vector's own elements. A pointer to a
        // copy held elsewhere could have equal text but would fall outside it.
        EXPECT_GE(picked, names.data());
        EXPECT_LT(picked, names.data() + names.size());
        EXPECT_EQ(*picked, copied[static_cast<size_t>(i)]) << i;
    }
    // Guards the comparison above: if each pick gave the same name, the loops would agree however
    // the draws were used.
    EXPECT_GT(std::set<std::string>(copied.begin(), copied.end()).size(), 1u);
}

// The first call to Names() fixes the result. The "c" added afterwards is not seen, so a clip list
// must be complete before anyone asks for its names.
TEST(ClipListCache, IsBuiltOnceAndSharedByEveryCaller) {
    character::ClipList list;
    list.clips = {"a", "b"};
    const NameList* first = &list.Names();
    list.clips.push_back("c");
    EXPECT_EQ(&list.Names(), first);
    EXPECT_EQ(list.Names(), (NameList{"a", "b"}));
}

// Carries no state; it exists so that each test below runs once per playable character, with the
// character as its parameter.
class CharacterClipsTest : public ::testing::TestWithParam<CharacterType> {};

// Every role of every mode of the character's data names a clip, and every name is one the
// character's clip catalogue lists.
TEST_P(CharacterClipsTest, EveryRoleOfEveryModeNamesACatalogueClip) {
    const character::CharacterClips& data = character::CharacterClipData(GetParam());
    // Catches data filed under the wrong character, which the catalogue checks alone would miss,
    // as they compare the data only with itself.
    EXPECT_EQ(data.character, GetParam());
    const NameList all = data.AllClipNames();
    const std::set<std::string> catalogue(all.begin(), all.end());
    for (std::string_view mode : character::CharacterClips::ModeNames()) {
        const auto roles = data.Mode(mode);
        EXPECT_FALSE(roles.empty()) << mode;
        for (const auto& [role, list] : roles) {
            ASSERT_FALSE(list->clips.empty()) << mode << " " << role;
            for (const std::string& clip : list->clips) {
                EXPECT_FALSE(clip.empty()) << mode << " " << role;
                EXPECT_TRUE(catalogue.count(clip)) << mode << " " << role << " " << clip;
            }
        }
    }
    // The rotating jump is among the jumps, named exactly so that its sound plays with it.
    EXPECT_EQ(data.running.jump.clips, (NameList{"jump", "Jump2", "jump_salto"}));
}

TEST_P(CharacterClipsTest, TheLiveTablesNameAClipOrASoundForEveryRole) {
    const character::CharacterClips& data = character::CharacterClipData(GetParam());
    const character::NameTables tables = character::MakeNameTables(data);
    const NameList all = data.AllClipNames();
    const std::set<std::string> catalogue(all.begin(), all.end());
    // No clip list feeds the wall runs, the grind, the get-on and the head-start roles: they
    // keep the table's defaults. Every other role names clips of the character's own.
    const std::set<std::string_view> keptDefaults{
        "START_WALLRUN_LEFT", "WALLRUN_LEFT", "END_WALLRUN_LEFT", "START_WALLRUN_RIGHT",
        "WALLRUN_RIGHT",      "END_WALLRUN_RIGHT", "GRIND", "GET_ON", "TURBO_HEADSTART"};
    // An untouched table serves as the reference for the roles that keep their defaults.
    const Animations fresh;
    for (const auto& [role, list] : tables.animations.Roles()) {
        // An empty list would slip through the clip loop below without a single check, so it is
        // refused first.
        ASSERT_FALSE(list->empty()) << role;
        if (keptDefaults.count(role)) {
            EXPECT_EQ(*list, *fresh.Role(role)) << role;
            continue;
        }
        for (const std::string& clip : *list)
            EXPECT_TRUE(catalogue.count(clip)) << role << " names \"" << clip << "\"";
    }
    const NameList sounds = data.AllSoundNames();
    const std::set<std::string> voices(sounds.begin(), sounds.end());
    // The set drops duplicates, so two roles sharing a voice would bring the size down to 14.
    EXPECT_EQ(voices.size(), 15u);  // one distinct voice per role
    for (const auto& [role, list] : tables.souceNames.Roles()) {
        // One name per role, which also makes the call to front() below valid.
        ASSERT_EQ(list->size(), 1u) << role;
        EXPECT_TRUE(voices.count(list->front())) << role;
    }
    // Being in the catalogue does not show that a clip sits in the right role. These two compare
    // whole lists with their source, so swapped lists would be noticed.
    EXPECT_EQ(tables.animations.FLYUP, data.jetpack.flyUp.clips);
    EXPECT_EQ(tables.animations.SHARKSTART, data.sharkRun.sharkStart.clips);
    // The live tables are one shared pair per character.
    EXPECT_EQ(&character::LiveNameTables(GetParam()), &character::LiveNameTables(GetParam()));
}

// The sound driver's fixed sounds and every voice of every character.
std::vector<std::string> EverySoundTheRunnerPlays() {
    std::vector<std::string> names{
        "vemra_Hr_run_dodge",        "vemra_Hr_run_jump",       "sfx_char_jump_rotating",
        "vemra_Hr_superSneakers_jump", "vemra_Hr_run_roll",     "vemra_Hr_landing",
        "vemra_Hr_H_land",           "vemra_Hr_stumble",        "vemra_Hr_stumble_bush",
        "vemra_Hr_stumble_side",     "vemra_Hr_turboheadstart", "vemra_Hr_powerUp",
        "vemra_Hr_powerDown",        "vemra_Hr_flyPack_mainLOOP"};
    for (CharacterType c : character::PlayableCharacters())
        for (const std::string& s : character::CharacterClipData(c).AllSoundNames())
            names.push_back(s);
    return names;
}

TEST(RunnerSounds, EverySoundTheTablesNameIsAGeneratedClipAndASourceOfTheGameScene) {
    const nlohmann::json clips = ReadJson("Audio/clips.json");
    std::set<std::string> sources;
    std::map<std::string, bool> fixed;  // a source of fixed pitch and volume
    const nlohmann::json merge = ReadJson("Scenes/Merge.json");
    // Holds pointers into merge, which must stay alive and unchanged during the walk. Children are
    // pushed as they are found, so audio players are reached at any depth of the scene.
    std::vector<const nlohmann::json*> stack;
    for (const auto& o : merge["objects"]) stack.push_back(&o);
    while (!stack.empty()) {
        // The reference stays good after the pop, because only the pointer leaves the stack; the
        // object itself belongs to merge.
        const nlohmann::json& o = *stack.back();
        stack.pop_back();
        // The key is tested first because operator[] on a const JSON object must not be given a
        // missing key.
        if (o.contains("components"))
            for (const auto& c : o["components"])
                if (c["type"] == "AudioPlayer")
                    for (const auto& s : c["fields"]["sounds"]) {
                        sources.insert(s["Clip"]);
                        // A key left out counts as its default, and the defaults differ (0.8
                        // against 1.1, 0.5 against 0.7). A source that names no pitch range is
                        // therefore random, and one with only minPitch 1 is too, since 1 is not
                        // 1.1. If a clip has several sources, the last one visited decides.
                        fixed[s["Clip"]] = s.value("minPitch", 0.8) == s.value("maxPitch", 1.1) &&
                                           s.value("minVolume", 0.5) == s.value("maxVolume", 0.7);
                    }
        if (o.contains("children"))
            for (const auto& child : o["children"]) stack.push_back(&child);
    }
    const auto names = EverySoundTheRunnerPlays();
    // Fourteen fixed sounds and 15 voices for each of three characters make 59. Losing one
    // character would leave 44, so a shortened list cannot pass quietly.
    EXPECT_GT(names.size(), 50u);
    for (const std::string& name : names) {
        // Must stop the test on failure, since the next line indexes the const JSON by this name.
        ASSERT_TRUE(clips.contains(name)) << name << " has no generated clip";
        EXPECT_GT(clips[name]["seconds"].get<double>(), 0) << name;
        EXPECT_TRUE(sources.count(name)) << name << " has no source in the game scene";
    }
    // The runner's sounds added to the scene take no random pitch or volume: a source's random
    // pitch and volume are drawn from the game's generator at start-up, so every one more would
    // shift what a seeded play draws (the track's pickups, the baskets' ingredients).
    for (CharacterType c : character::PlayableCharacters()) {
        for (const std::string& name : character::CharacterClipData(c).AllSoundNames()) {
            // The words are searched for anywhere in the name. A voice containing one of them is
            // left out of the fixed-pitch check, so the wording of a new voice's name decides
            // whether it is checked.
            const bool older = name.find("_happy") != std::string::npos ||
                               name.find("_jump") != std::string::npos ||
                               name.find("_move") != std::string::npos ||
                               name.find("_slide") != std::string::npos;
            if (!older) {
                // Indexing the map adds false for a name it lacks, so a voice with no source fails
                // here as well.
                EXPECT_TRUE(fixed[name]) << name;
            }
        }
    }
    // These are named outright and skip the word filter above, which would have let
    // "vemra_Hr_run_jump" through because of its "_jump".
    for (const char* name : {"vemra_Hr_run_jump", "vemra_Hr_run_roll", "vemra_Hr_landing",
                             "vemra_Hr_stumble", "sfx_char_jump_rotating"})
        EXPECT_TRUE(fixed[name]) << name;
}

// insert reports false when the name is already in the set, so a voice repeated within one
// character fails just like one shared by two.
TEST(RunnerSounds, VoicesDifferBetweenCharacters) {
    std::set<std::string> seen;
    for (CharacterType c : character::PlayableCharacters())
        for (const std::string& s : character::CharacterClipData(c).AllSoundNames())
            EXPECT_TRUE(seen.insert(s).second) << s << " is shared";
}

INSTANTIATE_TEST_SUITE_P(Characters, CharacterClipsTest,
                         ::testing::ValuesIn(character::PlayableCharacters()),
                         [](const auto& p) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and needs them to be unique, so the enum's name goes through
                             // CaseName first.
                             return testsupport::CaseName(engine::EnumName(p.param));
                         });

}  // namespace

// ---- the mode switches ----

namespace modes {

using Switch = std::function<void(Animations&, const character::CharacterClips&)>;

// A mode switch and the names it gives each role it rewrites ("Show_idle" roles aside, every
// character's clips carry the same names, so one row serves all three).
struct ModeRow {
    const char* mode;
    // Switches taking just the table and the data are stored directly. SwitchToRunning also needs
    // a run ID, so its rows wrap it in a lambda that fixes the ID.
    Switch apply;
    // Only the roles listed are checked, so a row may cover part of what its switch writes: the
    // shark ride also sets SHARKEXIT, which its row does not mention.
    std::map<std::string, NameList> roles;
};

std::vector<ModeRow> Rows() {
    using C = character::CharacterClips;
    return {
        {"running",
         [](Animations& a, const C& d) { character::SwitchToRunning(a, d, 0); },
         {{"RUN", {"Run1"}},
          {"JUMP", {"jump", "Jump2", "jump_salto"}},
          {"DODGE_LEFT", {"dodgeLeft"}},
          {"STUMBLE_Death", {"stumble_death"}},
          {"HIT_MOVING", {"hitMoving"}},
          {"UFOATTACK", {"attackUfo"}}}},
        {"running in super shoes",
         [](Animations& a, const C& d) { character::SwitchToRunning(a, d, 1); },
         {{"RUN", {"sneaks_run"}}, {"ROLL", {"roll"}}}},
        {"running on a water board",
         [](Animations& a, const C& d) { character::SwitchToRunning(a, d, 2); },
         {{"RUN", {"board_run"}}, {"LAND", {"landing"}}}},
        {"jet pack",
         character::SwitchToFlypack,
         {{"RUN", {"jetpack_run"}},
          {"FLYUP", {"jetpack_flyUp"}},
          {"FLYDOWN", {"jetpack_flyDown"}},
          {"DODGE_LEFT", {"jetpack_dodgeLeft"}},
          {"DODGE_RIGHT", {"jetpack_dodgeRight"}},
          {"STUMBLE_MIX", {"stumble"}}}},
        {"jet pack landing",
         character::SwitchToFlypackLanding,
         {{"JetpackLanding", {"Prop_Jetpack_Landing"}}}},
        {"pogo stick and jump pads",
         character::SwitchToPogostickJump,
         {{"RUN", {"pogo_run"}},
          {"HANGTIME", {"pogo_hangtime"}},
          {"DODGE_LEFT", {"pogo_dodgeLeft"}},
          {"DODGE_RIGHT", {"pogo_dodgeRight"}},
          {"STUMBLE_MIX", {"stumble"}}}},
        {"mine jump pad",
         character::SwitchToMineBoundJump,
         {{"RUN", {"bound_run"}}, {"HANGTIME", {"bound_hangtime"}}}},
        {"sling",
         character::SwitchToSlingRun,
         {{"RUN", {"sling_run"}},
          {"SLINGMOXING", {"sling_slingmoxing"}},
          {"HANGTIME", {"sling_hangtime"}},
          {"DODGE_RIGHT", {"sling_dodgeRight"}}}},
        {"falling run",
         character::SwitchToFallingRun,
         {{"RUN", {"falling_run"}},
          {"FALLING", {"falling_falling"}},
          {"FALLINGLANDING", {"falling_fallingLanding"}},
          {"STUMBLE_Death", {"falling_stumbleDeath"}},
          {"STUMBLE_MIX", {"stumble"}}}},
        {"shark ride",
         character::SwitchToSharkRun,
         {{"RUN", {"shark_run"}},
          {"SHARKSTART", {"shark_sharkStart"}},
          {"STUMBLE_MIX", {"shark_stumbleMix"}},
          {"HIT_UPPER", {"shark_hitUpper"}}}},
        {"mine cart",
         character::SwitchToMineCarRun,
         {{"RUN", {"mine_run"}},
          {"SPEEDUPENDLESS", {"mine_speedUpEndLess"}},
          {"MINEFALLING", {"mine_mineFallWater"}},
          {"STUMBLE_MIX", {"stumble"}}}},
        {"ufo", character::SwitchToUFORun, {{"RUN", {"ufo_run"}}, {"UFOSTART", {"ufo_ufoStart"}}}},
        {"water board",
         character::SwitchToWaterBoard,
         {{"RUN", {"board_run"}}, {"STUMBLE_MIX", {"stumble"}}}},
    };
}

// A table with every role but DEFAULT_ANIMATION holding a name no switch writes.
Animations Poisoned() {
    Animations a;
    // Roles() hands out pointers to const lists that belong to the table. Casting the const away
    // is allowed because the table itself is a non-const local.
    for (const auto& [role, list] : a.Roles()) *const_cast<NameList*>(list) = {"before"};
    return a;
}

}  // namespace modes

TEST(ModeSwitches, EachModeGivesItsRolesItsOwnClipsForEveryCharacterAndLeavesTheRestAlone) {
    for (CharacterType character : character::PlayableCharacters()) {
        const character::CharacterClips& data = character::CharacterClipData(character);
        for (const modes::ModeRow& row : modes::Rows()) {
            SCOPED_TRACE(std::string(engine::EnumName(character)) + ": " + row.mode);
            // A new table for each row, so nothing written by the previous switch can satisfy this
            // one. The filler also exposes a switch that writes nothing: plain running sets RUN to
            // "Run1", which a fresh table already holds, but here "before" would remain.
            Animations a = modes::Poisoned();
            row.apply(a, data);
            for (const auto& [role, names] : row.roles) {
                ASSERT_NE(a.Role(role), nullptr) << role;
                EXPECT_EQ(*a.Role(role), names) << role;
            }
            // Roles the mode has no clips of keep the mode before's names.
            for (const char* untouched : {"BACKRUN", "SUPERRUN", "Intro", "CURVEDRUN", "FALLWATER"})
                EXPECT_EQ(*a.Role(untouched), NameList{"before"}) << untouched;
        }
    }
}

// Starts from the live table, takes a copy, enters the shark ride and goes back to running. The
// copy shows what the shared roles must return to.
TEST(ModeSwitches, RunningRestoresWhatBothWriteWhileTheModesOwnRolesStay) {
    const character::CharacterClips& data =
        character::CharacterClipData(character::PlayableCharacters().back());
    struct Case {
        int runID;
        const char* run;
    };
    // Run ID 7 stands for an ID with no run clip of its own: it falls back to the plain "Run1".
    for (const Case c : {Case{0, "Run1"}, Case{1, "sneaks_run"}, Case{2, "board_run"},
                         Case{7, "Run1"}}) {
        SCOPED_TRACE(c.runID);
        Animations a = character::MakeNameTables(data).animations;
        const Animations plain = a;
        character::SwitchToSharkRun(a, data);
        // Proves that the ride really changed the table; otherwise the restore checks below would
        // pass with nothing to restore.
        ASSERT_EQ(a.RUN, NameList{"shark_run"});
        character::SwitchToRunning(a, data, c.runID);
        // RUN is the only role here that depends on the run ID. The 13 roles that follow must
        // equal the plain table's for all four IDs.
        EXPECT_EQ(a.RUN, NameList{c.run});
        for (const char* role : {"JUMP", "ROLL", "LAND", "HANGTIME", "DODGE_LEFT", "DODGE_RIGHT",
                                 "STUMBLE_MIX", "STUMBLE_LEFT_CORNER", "STUMBLE_Death", "HIT_MID",
                                 "HIT_UPPER", "HIT_LOWER", "HIT_MOVING"})
            EXPECT_EQ(*a.Role(role), *plain.Role(role)) << role;
        // Written by the shark ride only: they keep its names.
        EXPECT_EQ(a.SHARKSTART, NameList{"shark_sharkStart"});
        EXPECT_EQ(a.SHARKEXIT, NameList{"shark_sharkExit"});
    }
}

// A switch overwrites only its own roles, so the table depends on the order of modes. Falling run
// then flight leaves RUN from the flight but the left stumble from the falling run; going back to
// running is what clears that stumble.
TEST(ModeSwitches, AModesLeftoversCarryIntoTheNextModeUntilRunning) {
    const character::CharacterClips& data =
        character::CharacterClipData(character::PlayableCharacters().front());
    Animations a = character::MakeNameTables(data).animations;
    character::SwitchToFallingRun(a, data);
    character::SwitchToFlypack(a, data);
    // The flight writes no stumble side: the falling run's stays.
    EXPECT_EQ(a.STUMBLE_LEFT_SIDE, NameList{"falling_stumbleLeftSide"});
    EXPECT_EQ(a.RUN, NameList{"jetpack_run"});
    character::SwitchToRunning(a, data, 0);
    EXPECT_EQ(a.STUMBLE_LEFT_SIDE, NameList{"stumbleLeftSide"});
}
