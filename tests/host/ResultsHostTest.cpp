// The results and the menu in the assembled game: the main menu's best is the best of this week's
// runs, as the results count it (a best of an earlier week is not this week's, whatever the
// all-time record says), and the results' ad banner leaves the top bar and the panel clear. A
// first start is played by the headless program; the next one boots the real game in this
// process, plays a script and reads the screen's objects.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "HeadlessHostFixture.h"
#include "core/LoadScene.h"
#include "engine/PrefStore.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "host/GameHost.h"
#include "host/PlayScript.h"
#include "online/SignedStamp.h"
#include "online/WeekDate.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "screens/results/WeeklyBest.h"

namespace {

class ResultsHostTest : public hosttest::HeadlessHostTest {
protected:
    ResultsHostTest() : HeadlessHostTest("results-host-") {}
    // The game's process-wide state starts as in a new process, and is left so.
    void SetUp() override {
        HeadlessHostTest::SetUp();
        ForgetProcessState();
    }
    void TearDown() override {
        ForgetProcessState();
        HeadlessHostTest::TearDown();
    }
    static void ForgetProcessState() {
        PlayerInfo::ReleaseInstanceForTests();
        LocalDB::ResetProcessState();
        online::WeekDate::Reset();
        online::SignedStamp::Reset();
    }

    // A run of the headless program; the all-time best it leaves.
    int PlayOutOfProcess(const std::string& args) {
        const auto report = data.parent_path() / (data.filename().string() + "-first.jsonl");
        std::ostringstream c;
        c << GAME_BINARY_DIR << "/runner --headless --resources " << GAME_SOURCE_DIR
          << "/resources --data-dir " << data.string()
          << " --set clearTrack=true --set menuSalePopups=false " << args
          << " --report " << report.string() << " > /dev/null 2>&1";
        EXPECT_EQ(std::system(c.str().c_str()), 0);
        std::ifstream in(report);
        int best = -1;
        for (std::string line; std::getline(in, line);) {
            const auto l = nlohmann::json::parse(line);
            if (l["event"] == "exit") best = l["bestScore"];
        }
        std::filesystem::remove(report);
        return best;
    }
    // Boots the game in this process and plays `text` to its end; the host stays up to be read.
    void PlayInProcess(host::GameHost& game, const std::string& text) {
        std::string error;
        auto script = host::ParseScript(text, error);
        ASSERT_TRUE(script) << error;
        host::PlayDriver driver(std::move(*script), nullptr);
        LoadScene::finished = false;  // left over from an earlier launch in this process
        ASSERT_TRUE(game.Start(error)) << error;
        for (int i = 0; i < 120 * 60 && !driver.Finished() && !driver.Failed(); ++i) {
            driver.BeforeFrame();
            game.Frame();
        }
        ASSERT_FALSE(driver.Failed()) << driver.Error();
        ASSERT_TRUE(driver.Finished()) << "waits on " << driver.Pending();
    }
    std::string FirstRun() const {
        return "--wall-clock 2026-01-06T10:00:00Z --input-script " + std::string(GAME_SOURCE_DIR) +
               "/tests/play/run_to_fatal_hit.txt";
    }
};

TEST_F(ResultsHostTest, TheMenuShowsThisWeeksBestNotAnEarlierWeeksRecord) {
    const int lastWeek = PlayOutOfProcess(FirstRun());
    ASSERT_GT(lastWeek, 0);

    // A week later: a short run to the results, which go back to the menu by themselves.
    host::HostOptions o = Options();
    o.overrides = {"clearTrack=true", "menuSalePopups=false"};
    o.wallClock = host::ParseIsoDateTime("2026-01-13T10:00:00Z");
    host::GameHost game(o);
    PlayInProcess(game,
                  "on screen FrontUI none\nafter 3 tap GoBtn\non state Running none\n"
                  "after 0.1 hit fatal Train\non state Die none\non screen SaveMePopup none\n"
                  "after 2 tap CancelBtn\non screen GameoverUI none\non screen FrontUI none\n"
                  "after 1 none\n");
    if (HasFatalFailure()) return;

    const int thisWeek = WeeklyBest::EffectiveWeekBest();
    EXPECT_GT(thisWeek, 0);
    EXPECT_LT(thisWeek, lastWeek) << "the short run";
    EXPECT_EQ(PlayerInfo::Instance().highestScore(), lastWeek);
    engine::GameObject* label = game.world().Find("UIRoot/Screens/FrontUI/Best/Value");
    ASSERT_NE(label, nullptr);
    auto* text = label->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, std::to_string(thisWeek));
    game.Quit();
}

TEST_F(ResultsHostTest, TheResultsBannerPushesTheTopBarDownAndNothingOverlaps) {
    ASSERT_GT(PlayOutOfProcess(FirstRun()), 0);
    {
        // A player past the tutorial's first steps gets the ad banner.
        engine::PrefStore store(data / "prefs.sqlite");
        ASSERT_TRUE(store.IsOpen());
        store.SetInt("TutorialStep", 30);
        ASSERT_TRUE(store.Save());
    }
    host::HostOptions o = Options();
    o.overrides = {"clearTrack=true", "autoSubscribePopup=false", "menuSalePopups=false"};
    o.wallClock = host::ParseIsoDateTime("2026-01-06T11:00:00Z");
    host::GameHost game(o);
    PlayInProcess(game,
                  "on screen FrontUI none\nafter 3 tap GoBtn\non state Running none\n"
                  "after 1 pickup coin 37\nafter 2 hit fatal Train\non screen SaveMePopup none\n"
                  "after 2.5 tap CancelBtn\non screen GameoverUI none\n"
                  "after 1.5 none\n");
    if (HasFatalFailure()) return;
    engine::UiSystem::UpdateLayout();
    auto rectOf = [&](const std::string& path) -> std::optional<engine::Rect> {
        engine::GameObject* g = game.world().Find(path);
        if (g == nullptr || !g->activeInHierarchy()) return std::nullopt;
        auto* rt = dynamic_cast<engine::RectTransform*>(&g->transform());
        if (rt == nullptr) return std::nullopt;
        return rt->screenRect();
    };
    const std::optional<engine::Rect> banner = rectOf("SorvoEditorAd/Banner");
    ASSERT_TRUE(banner) << "the results show the banner";
    const std::string screen = "UIRoot/Screens/GameoverUI/";
    const std::optional<engine::Rect> bar = rectOf(screen + "TopBar");
    ASSERT_TRUE(bar);
    EXPECT_LE(bar->yMax(), banner->yMin()) << "the top bar sits under the banner";
    // The banner, the top bar and every control of the panel, each clear of the others.
    std::vector<std::pair<std::string, engine::Rect>> shown = {{"banner", *banner},
                                                               {"TopBar", *bar}};
    for (const char* part : {"Panel/NewBest", "Panel/Normal", "Panel/Score", "Panel/Coins",
                             "Panel/ClaimBtn", "Panel/DoubleBtn", "Panel/GoBtn", "Panel/MenuBtn",
                             "Panel/RankBtn"})
        if (std::optional<engine::Rect> r = rectOf(screen + part)) shown.emplace_back(part, *r);
    EXPECT_GE(shown.size(), 8u);
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(shown[i].second.Overlaps(shown[j].second))
                << shown[i].first << " and " << shown[j].first;
    game.Quit();
}

}  // namespace
