// The play-through's report on a booted game: a scene is reported once, whenever it comes, and
// the report looks at the world's roots only after frames that made new ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "HeadlessHostFixture.h"
#include "host/GameHost.h"
#include "host/RunReport.h"

namespace {

class RunReportTest : public hosttest::HeadlessHostTest {
protected:
    RunReportTest() : HeadlessHostTest("report-") {}
};

TEST_F(RunReportTest, ScenesAreReportedOnceAndTheRootsAreLookedAtOnlyAfterFramesThatMadeThem) {
    constexpr int kFrames = 900;
    constexpr int kLateSceneFrame = 600;
    const std::filesystem::path file = data.string() + "-report.jsonl";
    {
        host::RunReport report;
        host::GameHost game(Options());
        std::string error;
        ASSERT_TRUE(game.Start(error)) << error;
        ASSERT_TRUE(report.Open(file));
        for (int frame = 1; frame <= kFrames; ++frame) {
            // A scene that comes long after the start, on top of the menu.
            if (frame == kLateSceneFrame)
                game.world().LoadSceneAsync("DesktopTest", engine::LoadSceneMode::Additive);
            game.Frame();
            report.AfterFrame();
        }
        // The start-up's loads and screens make roots in a few dozen frames; an idle menu makes
        // none. A walk after every frame is what the report must not do.
        EXPECT_GT(report.RootWalks(), 0u);
        EXPECT_LT(report.RootWalks(), 100u);
        game.Quit();
    }
    std::vector<std::string> scenes;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const auto l = nlohmann::json::parse(line);
        if (l["event"] == "scene") {
            scenes.push_back(l["name"]);
            if (l["name"] == "DesktopTest") {
                EXPECT_GE(l["frame"].get<int>(), kLateSceneFrame);
            }
        }
    }
    std::filesystem::remove(file);
    EXPECT_EQ(scenes, (std::vector<std::string>{"Init", "Merge", "City_Station", "City_West",
                                                "City_Venice", "City_Relic", "City_Boss",
                                                "DesktopTest"}));
}

}  // namespace
