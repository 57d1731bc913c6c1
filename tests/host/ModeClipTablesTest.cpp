// The special runs in the assembled game play their own clips: as a run takes the runner (the
// jet pack, the pogo stick, the jump pads, the rope, the speed-up stretch, the super shoes), the
// live clip-name table of the current character is rewritten for it, so the generic requests of
// the runner's view (run, hang time, dodge) play that mode's clips; back in plain running the
// table names plain running's clips again. For every character.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "BootedGameFixture.h"
#include "character/CharacterHooks.h"
#include "character/CharacterNameTables.h"
#include "character/view/CharacterRendering.h"
#include "engine/Enum.h"
#include "host/PlayScript.h"
#include "powerups/attachments/TimedPowerups.h"
#include "profile/PlayerInfo.h"
#include "run/Game.h"

namespace {

using character::NameList;

class ModeClipTablesTest : public hosttest::BootedGameTest {
public:
    ModeClipTablesTest() : BootedGameTest("mode-clip-tables-") {}

public:
    template <class F>
    bool Until(double seconds, F done) {
        return FramesUntil(seconds, done);
    }
    void Play(const std::string& text) { PlayLines(text, 10); }

public:

    void StartRun() {
        overrides = {"clearTrack=true"};  // nothing on the track ends the run by itself
        ASSERT_NO_FATAL_FAILURE(BootToMenu());
        Game::Instance()->StartGame();
        ASSERT_TRUE(FramesUntil(10, [] { return Game::Instance()->IsInRunningMode(); }));
        Frames(30);
        CharacterRendering::OnClipPlayed.AddKeyed(
            this, [this](std::string_view role, std::string_view name) {
                clips.emplace_back(std::string(role), std::string(name));
            });
        // Each state entered, with the run names of the live table as it took the runner.
        Game::Instance()->OnStateChanged.AddKeyed(this, [this](CharacterState* state) {
            if (state == nullptr) return;
            const auto character = static_cast<CharacterType>(PlayerInfo::Instance().currentCharacter());
            entered.emplace_back(std::string(state->StateName()),
                                 character::LiveNameTables(character).animations.RUN);
        });
    }
    const NameList* Entered(const std::string& state) const {
        for (const auto& [name, run] : entered)
            if (name == state) return &run;
        return nullptr;
    }
    void TearDown() override {
        CharacterRendering::OnClipPlayed.RemoveKey(this);
        if (Game* g = Game::Instance()) g->OnStateChanged.RemoveKey(this);
        BootedGameTest::TearDown();
    }
    static bool InState(std::string_view name) {
        CharacterState* s = Game::Instance()->CurrentState();
        return s != nullptr && s->StateName() == name;
    }
public:
    bool Played(const std::string& role, const std::string& name) const {
        return std::find(clips.begin(), clips.end(), std::make_pair(role, name)) != clips.end();
    }

    std::vector<std::pair<std::string, std::string>> clips;  // role, name
    std::vector<std::pair<std::string, NameList>> entered;   // state, the table's RUN then
};

// A special run: how it starts, the state it holds the runner in (none: it runs beside plain
// running), the clips the view plays by role while it lasts, the run names of the live table
// while it lasts, and how to wait for its end.
struct Mode {
    const char* what;
    std::function<void(ModeClipTablesTest&)> start;
    const char* state;
    std::vector<std::pair<std::string, std::string>> played;
    NameList run;
    double seconds;  // at most, to its end
};

TEST_F(ModeClipTablesTest, EachSpecialRunPlaysItsOwnClipsAndRunningGetsItsOwnBackForEveryCharacter) {
    ASSERT_NO_FATAL_FAILURE(StartRun());
    auto pickup = [](const char* kind) {
        return [kind](ModeClipTablesTest& t) { t.Play(std::string("after 0.1 pickup ") + kind + "\n"); };
    };
    const std::vector<Mode> modes = {
        // The flight's fly-ahead ends in the jet pack's run, not the plain one.
        {"jet pack", pickup("flypack"), "Flypack",
         {{"FLYUP", "jetpack_flyUp"}, {"RUN", "jetpack_run"}, {"FLYDOWN", "jetpack_flyDown"},
          {"JetpackLanding", "Prop_Jetpack_Landing"}},
         {"jetpack_run"}, 40},
        {"pogo stick", pickup("springJump"), "SpringJump",
         {{"RUN", "pogo_run"}, {"HANGTIME", "pogo_hangtime"}}, {"pogo_run"}, 40},
        {"jump pad", pickup("boundJump"), "BoundJump", {{"RUN", "pogo_run"}}, {"pogo_run"}, 20},
        {"rope", pickup("swing"), "Swing", {{"SLINGMOXING", "sling_slingmoxing"}},
         {"sling_run"}, 20},
        {"speed-up stretch", [](ModeClipTablesTest& t) {
             // As the runner's "Speedup" zone asks, once the runner runs on plain ground.
             t.Until(5, [&t] {
                 CharacterHooks::startSpeedUp();
                 return t.Entered("SpeedUp") != nullptr;
             });
         },
         "SpeedUp", {{"SUPERRUN", "run"}}, {"Run1"}, 30},
        {"super shoes", pickup("superShoes"), "",
         {}, {"sneaks_run"}, 60},
    };
    for (CharacterType character : character::PlayableCharacters()) {
        PlayerInfo::Instance().currentCharacter(static_cast<int>(character));
        Frames(2);
        const character::Animations& table = character::LiveNameTables(character).animations;
        for (const Mode& m : modes) {
            SCOPED_TRACE(std::string(engine::EnumName(character)) + ": " + m.what);
            // The track's own sections (a curved runway) may hold the runner for a while.
            ASSERT_TRUE(FramesUntil(30, [] { return Game::Instance()->IsInRunningMode(); }));
            ASSERT_EQ(table.RUN, NameList{"Run1"});
            clips.clear();
            entered.clear();
            ASSERT_NO_FATAL_FAILURE(m.start(*this));
            const std::string state = m.state;
            if (!state.empty()) {
                // (A section met inside it may take the runner over before its end.)
                ASSERT_TRUE(FramesUntil(2, [&] { return Entered(state) != nullptr; }));
                // The table while the section holds the runner (sampled after its first step).
                std::optional<NameList> during;
                FramesUntil(1, [&] {
                    if (InState(state)) during = table.RUN;
                    return during.has_value() || !InState(state);
                });
                if (during) {
                    EXPECT_EQ(*during, m.run);
                }
            } else {
                ASSERT_TRUE(FramesUntil(2, [] { return SuperShoes::Instance().IsActive; }));
                EXPECT_EQ(table.RUN, m.run);
            }
            const bool ended = FramesUntil(m.seconds, [&] {
                // Shoes that run out in another section give their run back with Running.
                return (!state.empty() || !SuperShoes::Instance().IsActive) &&
                       Game::Instance()->IsInRunningMode();
            });
            ASSERT_TRUE(ended);
            for (const auto& [role, name] : m.played)
                EXPECT_TRUE(Played(role, name)) << role << " " << name;
            // Plain running's names are back in the table, and what the view plays next.
            EXPECT_EQ(table.RUN, NameList{"Run1"});
            EXPECT_EQ(table.DODGE_LEFT, NameList{"dodgeLeft"});
            EXPECT_EQ(table.HANGTIME, NameList{"hangtime"});
            Frames(1);  // a clip started in this frame already is not started again
            clips.clear();
            CharacterRendering::Instance()->OnGameStart();
            EXPECT_TRUE(Played("RUN", "Run1"));
            Frames(30);
        }
    }
}

}  // namespace
