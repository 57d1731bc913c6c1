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

}  // namespace
