// The run's score as the assembled game counts and shows it: the game boots headless in this
// process, a script plays it, and the test reads the run's statistics and the results' labels.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "HeadlessHostFixture.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Graphic.h"
#include "host/GameHost.h"
#include "host/PlayScript.h"
#include "powerups/attachments/TimedPowerups.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "run/Game.h"
#include "run/GameStats.h"

namespace {

class RunScoreTest : public hosttest::HeadlessHostTest {
protected:
    RunScoreTest() : HeadlessHostTest("run-score-") {}

    static std::string Script(const std::string& name) {
        std::ifstream in(std::string(GAME_SOURCE_DIR) + "/tests/play/" + name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Plays `script` to its end (and a second more) in `game`, started here; `eachFrame` runs
    // after every frame.
    void Play(host::GameHost& game, const std::string& script,
              const std::function<void()>& eachFrame = {}) {
        std::string error;
        auto lines = host::ParseScript(script, error);
        ASSERT_TRUE(lines.has_value()) << error;
        ASSERT_TRUE(game.Start(error)) << error;
        host::PlayDriver driver(*lines, nullptr);
        int grace = 60;
        for (int i = 0; i < 120 * 60 && grace > 0; ++i) {
            driver.BeforeFrame();
            ASSERT_FALSE(driver.Failed()) << driver.Error();
            game.Frame();
            if (eachFrame) eachFrame();
            if (driver.Finished()) --grace;
        }
        ASSERT_TRUE(driver.Finished()) << "the script waits on " << driver.Pending();
    }
    host::HostOptions ClearTrack() {
        host::HostOptions o = Options();
        o.overrides = {"clearTrack=true"};
        return o;
    }

    engine::LogCapture log;  // the game's log, kept off the test's output
};

// The results show the multiplier the run was scored at, not the player's bare level.
TEST_F(RunScoreTest, TheResultsShowTheMultiplierTheRunEndedAt) {
    host::GameHost game(ClearTrack());
    Play(game, Script("run_double_score_results.txt"));
    engine::GameObject* label =
        engine::GameObject::Find("UIRoot/Screens/GameoverUI/Panel/Score/Booster");
    ASSERT_NE(label, nullptr);
    auto* text = label->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "x2");
    game.Quit();
}

// An outfit whose trait adds a share of the score run in the super shoes: the shoes count that
// score while they run and pay the share when they run out.
TEST_F(RunScoreTest, TheSuperShoesScoreTraitPaysItsShareWhenTheShoesEnd) {
    host::GameHost game(ClearTrack());
    bool dressed = false, wasOn = false;
    int pending = 0, scoreBefore = 0, paidAtEnd = -1;
    float trait = 0;
    Play(game, Script("run_super_shoes.txt"), [&] {
        Game* g = Game::Instance();
        if (g == nullptr) return;
        if (!dressed && g->IsInTopMenu.Value()) {
            // The gamer outfit of Wuffel, upgraded once: its trait is the super shoes' score.
            dressed = true;
            PlayerInfo::Instance().currentCharacter(static_cast<int>(CharacterType::Wuffel));
            PlayerInfo::Instance().currentThemeIndex(1);
            Self::PlayerPrefsSelfSelf::SetInt(
                LocalDB::CharacterUpgradeNumKey(CharacterType::Wuffel, 1), 1);
        }
        const GameStats& s = GameStats::Instance();
        const bool on = SuperShoes::Instance().IsActive;
        if (on) {
            pending = s.ScoresGetSuperShoesActive;
            scoreBefore = s.score();
            if (g->selectRunCharacterTriatSkill)
                trait = g->selectRunCharacterTriatSkill->characterTraitSkill.traitValue;
        } else if (wasOn && paidAtEnd < 0) {
            paidAtEnd = s.score() - scoreBefore;
        }
        wasOn = on;
    });
    ASSERT_TRUE(dressed);
    EXPECT_GT(trait, 0);
    // Some hundred meters in the shoes, at the multiplier of a first run.
    EXPECT_GT(pending, 100);
    ASSERT_GE(paidAtEnd, 0) << "the shoes never ran out";
    // The frame they ran out in also scored its meters.
    EXPECT_GE(paidAtEnd, static_cast<int>(static_cast<float>(pending) * trait));
    EXPECT_EQ(GameStats::Instance().ScoresGetSuperShoesActive, 0);
    game.Quit();
}

}  // namespace
