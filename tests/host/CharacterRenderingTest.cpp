// The runner's animation and voice driver in the assembled game: each event plays the clip of its
// role from the current character's tables, with the character's own voice line; the roll lasts
// its clip; bad data (an empty role, a clip the figure lacks, a fade of no length) is logged once
// and the run goes on. And every name the characters' tables hold is a clip of the generated
// figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "character/Character.h"
#include "character/CharacterNameTables.h"
#include "character/Die.h"
#include "character/view/CharacterRendering.h"
#include "character/view/RunnerFigure.h"
#include "core/AudioPlayer.h"
#include "engine/Animation.h"
#include "engine/Enum.h"
#include "engine/Log.h"
#include "powerups/PowerupHooks.h"
#include "profile/PlayerInfo.h"
#include "run/CharacterCamera.h"
#include "run/Game.h"
#include "run/RunHooks.h"

namespace {

using character::Animations;

class CharacterRenderingTest : public hosttest::BootedGameTest {
protected:
    CharacterRenderingTest() : BootedGameTest("character-rendering-") {}

    void StartRun() {
        overrides = {"clearTrack=true"};  // nothing on the track ends the run by itself
        ASSERT_NO_FATAL_FAILURE(BootToMenu());
        Game::Instance()->StartGame();
        ASSERT_TRUE(FramesUntil(10, [] { return Game::Instance()->IsInRunningMode(); }));
        Frames(30);
        view = CharacterRendering::Instance();
        ASSERT_NE(view, nullptr);
        body = dynamic_cast<Character*>(runner);
        ASSERT_NE(body, nullptr);
        CharacterRendering::OnClipPlayed.AddKeyed(
            this, [this](std::string_view role, std::string_view name) {
                clips.emplace_back(std::string(role), std::string(name));
            });
        AudioPlayer::OnSoundPlayed.AddKeyed(
            this, [this](std::string_view name) { sounds.emplace_back(name); });
    }
    void TearDown() override {
        CharacterRendering::OnClipPlayed.RemoveKey(this);
        AudioPlayer::OnSoundPlayed.RemoveKey(this);
        BootedGameTest::TearDown();
    }
    bool Playing(const std::string& clip) const {
        engine::Animation* a = view->animation();
        return a != nullptr && a->IsPlaying(clip);
    }
    engine::AnimationState* State(const std::string& clip) const {
        engine::Animation* a = view->animation();
        return a != nullptr ? a->GetState(clip) : nullptr;
    }
    static size_t Lines(const engine::LogCapture& log, std::string_view fragment) {
        size_t n = 0;
        for (const auto& line : log.lines)
            if (line.second.find(fragment) != std::string::npos) ++n;
        return n;
    }

    CharacterRendering* view = nullptr;
    Character* body = nullptr;
    std::vector<std::pair<std::string, std::string>> clips;  // role, name
    std::vector<std::string> sounds;
};

// One reaction: what raises it, the role whose clip it plays and the voice action it speaks
// ("" none, or one the audio player may hold back).
struct Reaction {
    const char* what;
    std::function<void(CharacterRendering&)> raise;
    const char* role;
    const char* voice;
};

std::vector<Reaction> Reactions() {
    using V = CharacterRendering;
    auto stumble = [](StumbleType t, StumbleHorizontalHit h, StumbleVerticalHit v,
                      const char* collider = "obstacle") {
        return [=](V& r) { r.OnStumble(t, h, v, collider); };
    };
    using T = StumbleType;
    using H = StumbleHorizontalHit;
    using Vt = StumbleVerticalHit;
    return {
        {"game start", [](V& r) { r.OnGameStart(); }, "RUN", ""},
        {"lane change left", [](V& r) { r.OnChangeTrack(OnChangeTrackDirection::Left); },
         "DODGE_LEFT", ""},
        {"lane change right", [](V& r) { r.OnChangeTrack(OnChangeTrackDirection::Right); },
         "DODGE_RIGHT", ""},
        {"back run", [](V& r) { r.OnBackRun(); }, "BACKRUN", ""},
        {"jump", [](V& r) { r.OnJump(); }, "JUMP", ""},
        {"hang time", [](V& r) { r.OnHangtime(); }, "HANGTIME", ""},
        {"landing", [](V& r) { r.OnLanding(nullptr); }, "LAND", ""},
        {"stumble left", stumble(T::Normal, H::Left, Vt::Middle), "STUMBLE_LEFT_SIDE", "stumble"},
        {"stumble left corner", stumble(T::Normal, H::LeftCorner, Vt::Middle),
         "STUMBLE_LEFT_CORNER", ""},
        {"stumble right corner", stumble(T::Normal, H::RightCorner, Vt::Middle),
         "STUMBLE_RIGHT_CORNER", ""},
        {"stumble right", stumble(T::Normal, H::Right, Vt::Middle), "STUMBLE_RIGHT_SIDE", ""},
        {"head-on upper", stumble(T::Normal, H::Center, Vt::Upper), "HIT_UPPER", ""},
        {"head-on middle", stumble(T::Normal, H::Center, Vt::Middle), "HIT_MID", ""},
        {"head-on lower", stumble(T::Normal, H::Center, Vt::Lower), "STUMBLE_MIX", ""},
        {"bush", stumble(T::Bush, H::Left, Vt::Upper), "STUMBLE_MIX", ""},
        {"power box", stumble(T::Normal, H::Right, Vt::Upper, "powerbox"), "STUMBLE_MIX", ""},
        {"side left", stumble(T::Side, H::LeftCorner, Vt::Middle), "STUMBLE_LEFT_SIDE", ""},
        {"side right", stumble(T::Side, H::Right, Vt::Middle), "STUMBLE_RIGHT_SIDE", ""},
        {"hit by a train", [](V& r) { r.OnHitByTrain(); }, "HIT_MOVING", "hitover"},
        {"into the water", [](V& r) { r.OnFallIntoWater(); }, "FALLWATER", "fall"},
        {"fire", [](V& r) { r.OnHitByFire(); }, "DEATHFIRE", ""},
        {"death by a barrier", [](V& r) { r.OnCriticalHit(CriticalHitType::Barrier); }, "HIT_UPPER",
         ""},
        {"death by a train", [](V& r) { r.OnCriticalHit(CriticalHitType::Train); }, "HIT_MID", ""},
        {"death by a moving train", [](V& r) { r.OnCriticalHit(CriticalHitType::MovingTrain); },
         "HIT_MOVING", ""},
        {"death in the water", [](V& r) { r.OnCriticalHit(CriticalHitType::FallIntoWater); },
         "FALLWATER", ""},
        {"death at the great wall", [](V& r) { r.OnCriticalHit(CriticalHitType::HitGreatWall); },
         "HIT_UPPER", ""},
        {"checkpoint", [](V& r) { r.OnTutorialMoveBackToCheckPoint(0.3f); }, "RUN", ""},
        // The special runs of the game today: speed sections, the falling run, the flight.
        {"speed section", [](V& r) { r.OnSpeedupEndlessStart(); }, "SPEEDUPENDLESS", "sprint"},
        {"speed section end", [](V& r) { r.OnSpeedupEndlessEnd(); }, "RUN", ""},
        {"falling run", [](V& r) { r.OnFallingStart(); }, "FALLING", ""},
        {"falling stumble", [](V& r) { r.OnFallingStumble(); }, "STUMBLE", ""},
        {"falling landing", [](V& r) { r.OnFallingEnd(); }, "FALLINGLANDING", ""},
        {"flight", [](V& r) { r.OnSwitchToFlypack(); }, "FLYUP", "fly"},
        {"flight ahead over", [](V& r) { r.FlypackOnFlyAheadEnd(); }, "RUN", ""},
        {"flight down", [](V& r) { r.OnStartFlyDown(); }, "FLYDOWN", ""},
        {"flight landing", [](V& r) { r.FlypackOnFlyEndtoLanding(); }, "JetpackLanding", ""},
    };
}

TEST_F(CharacterRenderingTest, EachEventPlaysItsRolesClipAndVoiceForEveryCharacter) {
    ASSERT_NO_FATAL_FAILURE(StartRun());
    const char initials[] = {'T', 'W', 'K'};
    for (CharacterType character : character::PlayableCharacters()) {
        const int index = static_cast<int>(character);
        PlayerInfo::Instance().currentCharacter(index);
        Frames(2);
        const Animations& table = character::LiveNameTables(character).animations;
        for (const Reaction& r : Reactions()) {
            SCOPED_TRACE(std::string(engine::EnumName(character)) + ": " + r.what);
            ASSERT_TRUE(body->IsGrounded());
            clips.clear();
            sounds.clear();
            r.raise(*view);
            ASSERT_EQ(clips.size(), 1u);
            EXPECT_EQ(clips[0].first, r.role);
            const character::NameList* list = table.Role(r.role);
            ASSERT_NE(list, nullptr);
            EXPECT_NE(std::find(list->begin(), list->end(), clips[0].second), list->end())
                << clips[0].second;
            EXPECT_TRUE(Playing(clips[0].second)) << clips[0].second;
            view->StopSequences();  // the runner thrown off by a train stays where it ran
            if (*r.voice != '\0') {
                const std::string voice =
                    std::string("sfx_Char") + initials[index] + "_Game_" + r.voice;
                EXPECT_NE(std::find(sounds.begin(), sounds.end(), voice), sounds.end()) << voice;
            }
            Frames(1);
        }
    }
    EXPECT_TRUE(Game::Instance()->IsInRunningMode());
}

TEST_F(CharacterRenderingTest, TheRunsStartAllowsARevivedRunOneMoreRevive) {
    ASSERT_NO_FATAL_FAILURE(StartRun());
    Die* die = Die::Instance();
    ASSERT_NE(die, nullptr);
    die->SetRelayTimes(0);
    view->OnGameStart();
    EXPECT_EQ(die->RelayTimes, 1);
}

TEST_F(CharacterRenderingTest, ASecondStumbleWhileStumblingHitsLow) {
    ASSERT_NO_FATAL_FAILURE(StartRun());
    body->HandleStumble(StumbleType::Normal, StumbleHorizontalHit::Left, StumbleVerticalHit::Middle,
                        "obstacle");
    ASSERT_TRUE(body->IsStumbling());
    clips.clear();
    view->OnStumble(StumbleType::Normal, StumbleHorizontalHit::Left, StumbleVerticalHit::Middle,
                    "obstacle");
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0], (std::pair<std::string, std::string>{"HIT_LOWER", "hitLower"}));
}

// The roll lasts its clip, not the runner's fixed roll time: shorter and longer clips, and a roll
// whose clip another clip fades out ends with it.
TEST_F(CharacterRenderingTest, TheRollLastsItsClip) {
    ASSERT_NO_FATAL_FAILURE(StartRun());
    ASSERT_FLOAT_EQ(body->rollDuration, 0.8f);
    struct Case {
        float clipLength;
        bool fadedOutByAJump;
        float lasts;  // seconds
    };
    const Case cases[] = {{0.4f, false, 0.4f}, {1.5f, false, 1.5f}, {1.5f, true, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clipLength);
        engine::AnimationState* roll = State("roll");
        ASSERT_NE(roll, nullptr);
        roll->clip().SetLength(c.clipLength);
        ASSERT_TRUE(body->IsGrounded());
        runner->Roll();
        ASSERT_TRUE(body->IsRolling());
        EXPECT_TRUE(view->EndsRoll());
        int frames = 0;
        if (c.fadedOutByAJump) {
            Frames(6);
            frames = 6;
            view->OnJump();  // fades the roll clip out over 0.15 s
        }
        while (body->IsRolling() && frames < 240) {
            Frames(1);
            ++frames;
        }
        EXPECT_NEAR(frames / 60.0f, c.lasts, 2.5f / 60.0f);
        EXPECT_FALSE(view->isRolling);
        Frames(40);
    }
}

TEST_F(CharacterRenderingTest, WithoutARollClipTheRunnersRollTimeEndsTheRoll) {
    ASSERT_NO_FATAL_FAILURE(StartRun());
    engine::LogCapture log;
    ASSERT_TRUE(view->animation()->RemoveClip("roll"));
    for (int i = 0; i < 2; ++i) {
        runner->Roll();
        EXPECT_FALSE(view->EndsRoll());
        int frames = 0;
        while (body->IsRolling() && frames < 240) {
            Frames(1);
            ++frames;
        }
        EXPECT_NEAR(frames / 60.0f, body->rollDuration, 2.5f / 60.0f);
        Frames(30);
    }
    EXPECT_EQ(Lines(log, "has no clip 'roll'"), 1u);
    EXPECT_TRUE(Game::Instance()->IsInRunningMode());
}

// Bad data: each fault is logged once and skipped; the run goes on.
TEST_F(CharacterRenderingTest, EmptyRolesMissingClipsAndFadesOfNoLengthAreLoggedOnce) {
    ASSERT_NO_FATAL_FAILURE(StartRun());
    Animations& table = character::LiveNameTables(CharacterType::Tabbo).animations;
    const character::NameList savedMoving = table.HIT_MOVING;
    const character::NameList savedFire = table.DEATHFIRE;
    struct Case {
        const char* what;
        std::function<void()> fault;
        std::function<void()> raise;
        const char* line;
    };
    const Case cases[] = {
        {"an empty role", [&] { table.HIT_MOVING.clear(); },
         [&] { view->OnCriticalHit(CriticalHitType::MovingTrain); },
         "the role HIT_MOVING names no clip"},
        {"a role of one empty name", [&] { table.DEATHFIRE = {""}; }, [&] { view->OnHitByFire(); },
         "the role DEATHFIRE names no clip"},
        {"a clip no clip has", [&] { ASSERT_TRUE(view->animation()->RemoveClip("dodgeLeft")); },
         [&] { view->OnChangeTrack(OnChangeTrackDirection::Left); }, "has no clip 'dodgeLeft'"},
        {"a fade of no length", [] {}, [&] { view->OnTutorialMoveBackToCheckPoint(0); },
         "has no length"},
        {"a negative fade", [] {}, [&] { view->OnTutorialMoveBackToCheckPoint(-1); },
         "has no length"},
    };
    engine::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.fault();
        clips.clear();
        for (int i = 0; i < 3; ++i) {
            c.raise();
            Frames(1);
        }
        EXPECT_EQ(Lines(log, c.line), 1u);
        EXPECT_TRUE(Game::Instance()->IsInRunningMode());
    }
    // A fade of no length plays the clip at once.
    EXPECT_EQ(view->animation()->GetState("Run1")->weight, 1.0f);
    table.HIT_MOVING = savedMoving;
    table.DEATHFIRE = savedFire;
}

TEST_F(CharacterRenderingTest, TheFlightsDescentLastsTheFlyDownClip) {
    ASSERT_NO_FATAL_FAILURE(StartRun());
    ASSERT_TRUE(PowerupHooks::flyDownClipLength);
    engine::AnimationState* down = State("jetpack_flyDown");
    ASSERT_NE(down, nullptr);
    EXPECT_FLOAT_EQ(PowerupHooks::flyDownClipLength(), down->length());
    down->clip().SetLength(2.25f);
    EXPECT_FLOAT_EQ(PowerupHooks::flyDownClipLength(), 2.25f);
}

// The pickups' catches: the clip of the set, the runner held back from its run and landing
// clips while it plays, let go when it ends; nothing plays high up; a revive lets go at once.
TEST_F(CharacterRenderingTest, ACatchPlaysItsClipAndHoldsTheRunnerBackUntilItEnds) {
    ASSERT_NO_FATAL_FAILURE(StartRun());
    struct Case {
        const char* what;
        bool foodBasket;
        float clipLength;
        float lasts;  // seconds the runner stays marked
    };
    const Case cases[] = {
        {"card bag", false, 1.0f, 1.0f},
        {"food basket", true, 0.5f, 0.5f},
        {"a clip of no length", false, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string clip = c.foodBasket ? "GetFoodBasket" : "GetCardBag";
        ASSERT_NE(State(clip), nullptr);
        State(clip)->clip().SetLength(c.clipLength);
        clips.clear();
        if (c.foodBasket)
            view->OnGetFoodBasketAnim();
        else
            view->OnGetCardBagAnim();
        ASSERT_EQ(clips.size(), 1u);
        EXPECT_EQ(clips[0].second, clip);
        if (c.lasts > 0) {
            EXPECT_TRUE(body->isOnGetCardBaging);
            clips.clear();
            view->OnLanding(nullptr);
            view->OnHangtime();
            EXPECT_TRUE(clips.empty());  // held back while catching
        }
        int frames = 0;
        while (body->isOnGetCardBaging && frames < 240) {
            Frames(1);
            ++frames;
        }
        EXPECT_NEAR(frames / 60.0f, c.lasts, 1.5f / 60.0f);
        Frames(40);
    }
    // High up nothing plays and the runner is not held back.
    clips.clear();
    const engine::Vector3 at = body->transform().position();
    body->transform().SetPosition({at.x, 85, at.z});
    view->OnGetCardBagAnim();
    EXPECT_TRUE(clips.empty());
    EXPECT_FALSE(body->isOnGetCardBaging);
    body->transform().SetPosition(at);
    Frames(30);
    // A revive during a catch lets the runner go.
    State("GetCardBag")->clip().SetLength(1.0f);
    view->OnGetCardBagAnim();
    ASSERT_TRUE(body->isOnGetCardBaging);
    view->OnRevive();
    EXPECT_FALSE(body->isOnGetCardBaging);
}

// The head start ends a roll at once and shakes the camera every frame for a second.
TEST_F(CharacterRenderingTest, TheHeadStartEndsARollAndShakesTheCameraForASecond) {
    ASSERT_NO_FATAL_FAILURE(StartRun());
    const auto shake = RunHooks::cameraShake;
    int shakes = 0;
    RunHooks::cameraShake = [&] {
        ++shakes;
        if (shake) shake();
    };
    runner->Roll();
    ASSERT_TRUE(body->IsRolling());
    view->HandleOnTurboHeadstart();
    EXPECT_FALSE(body->IsRolling());
    EXPECT_FALSE(view->isRolling);
    Frames(90);
    EXPECT_GE(shakes, 59);
    EXPECT_LE(shakes, 62);
    RunHooks::cameraShake = shake;
}

// Hit by a train, the runner is thrown towards a point 10 below and 20 ahead of where the camera
// was at the hit, which it reaches after half a second (the camera follows the dying runner, so
// a target taken anew each frame would run away from it).
TEST_F(CharacterRenderingTest, HitByATrainTheRunnerIsThrownTowardsTheCamera) {
    ASSERT_NO_FATAL_FAILURE(StartRun());
    Game::Instance()->WillDie();
    CharacterCamera* cam = CharacterCamera::Current();
    ASSERT_NE(cam, nullptr);
    const engine::Vector3 hit = body->transform().position();
    const engine::Vector3 target = cam->transform().position() + engine::Vector3{0, -10, 20};
    ASSERT_GT(std::abs(target.z - hit.z), 10);
    view->OnHitByTrain();
    std::vector<engine::Vector3> positions;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        positions.push_back(body->transform().position());
    }
    // Half-way through, half-way there (along the track; the dying runner's gravity moves y).
    EXPECT_NEAR(positions[14].z, hit.z + (target.z - hit.z) * 0.5f, 0.5f);
    EXPECT_NEAR(positions[14].x, hit.x + (target.x - hit.x) * 0.5f, 0.5f);
    // At 0.5 s there, and no further.
    EXPECT_NEAR(positions[30].z, target.z, 0.01f);
    EXPECT_NEAR(positions[30].x, target.x, 0.01f);
    EXPECT_NEAR(positions[39].z, target.z, 0.01f);
}

// Every name of every character's tables (each role, each special run's clip lists) is a clip
// the generated figure of that character carries, with a length.
TEST(CharacterFigures, EveryRoleOfEveryCharactersTablesNamesAnAuthoredClip) {
    const auto path =
        std::filesystem::path(GAME_SOURCE_DIR) / "resources/Characters/Models/CharacterModel.json";
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    const nlohmann::json model = nlohmann::json::parse(in);
    std::map<std::string, std::map<std::string, float>> authored;  // figure -> clip -> length
    for (const auto& figure : model["children"])
        for (const auto& component : figure["components"])
            if (component["type"] == "engine.Animation")
                for (const auto& clip : component["fields"]["clips"])
                    authored[figure["name"]][clip["name"]] = clip["length"].get<float>();
    ASSERT_EQ(authored.size(), 3u);
    for (CharacterType character : character::PlayableCharacters()) {
        const std::string figure(engine::EnumName(character));
        SCOPED_TRACE(figure);
        ASSERT_TRUE(authored.count(figure));
        const auto& clipsOf = authored[figure];
        auto expectAuthored = [&](std::string_view role, const std::string& name) {
            auto it = clipsOf.find(name);
            ASSERT_NE(it, clipsOf.end()) << role << " names '" << name << "'";
            EXPECT_GT(it->second, 0) << name;
        };
        const character::NameTables fresh =
            character::MakeNameTables(character::CharacterClipData(character));
        size_t roles = 0;
        for (const auto& [role, list] : fresh.animations.Roles()) {
            ASSERT_FALSE(list->empty()) << role;
            for (const std::string& name : *list)
                expectAuthored(role, name);
            ++roles;
        }
        EXPECT_EQ(roles, 57u);
        const character::CharacterClips& data = character::CharacterClipData(character);
        for (std::string_view mode : character::CharacterClips::ModeNames())
            for (const auto& [role, list] : data.Mode(mode)) {
                ASSERT_FALSE(list->clips.empty()) << mode << "." << role;
                for (const std::string& name : list->clips)
                    expectAuthored(role, name);
            }
    }
}

}  // namespace
