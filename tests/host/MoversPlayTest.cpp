// Movers of the track in the assembled game: the game boots headless in this process on a staged
// piece with a crawling crocodile and a leaping fish, a script runs it, and the test watches the
// movers' parts as the runner comes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "HeadlessHostFixture.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "host/GameHost.h"
#include "host/PlayScript.h"
#include "profile/PlayerInfo.h"
#include "run/objects/MovingObstacles.h"

namespace {

class MoversPlayTest : public hosttest::HeadlessHostTest {
protected:
    MoversPlayTest() : HeadlessHostTest("movers-") {}
    engine::LogCapture log;
};

TEST_F(MoversPlayTest, ACrocodileCrawlsAtTheRunnerAndSnapsAndAFishLandsAsTheRunnerPasses) {
    host::HostOptions o = Options();
    o.overrides = {"clearTrack=true",
                   "trackPieceOrder=Track/Pieces/Proving/PropsAhead,Track/Pieces/Proving/Empty"};
    // The profile of this data folder, not one an earlier game of this process left behind.
    PlayerInfo::ReleaseInstanceForTests();
    host::GameHost game(o);
    std::string error;
    auto lines = host::ParseScript(
        "on screen AgeScreen tap Key2\ntap Key0\ntap OkBtn\non screen FrontUI none\n"
        "after 3 tap GoBtn\non state Running none\nafter 12 hit fatal Train\non state Die none\n",
        error);
    ASSERT_TRUE(lines.has_value()) << error;
    ASSERT_TRUE(game.Start(error)) << error;
    host::PlayDriver driver(*lines, nullptr);
    engine::Ref<MovingOCrocodile> croc;
    engine::Ref<MovingFish> fish;
    int snaps = 0;
    float crocNearest = 1e9f, fishLowest = 1e9f, fishStart = -1;
    for (int i = 0; i < 60 * 60 && !driver.Finished(); ++i) {
        driver.BeforeFrame();
        ASSERT_FALSE(driver.Failed()) << driver.Error();
        game.Frame();
        // Looked up once each (a scan of the world is slow), then held: the ones laid on the
        // staged piece, not those of a city's own pieces waiting in their pool.
        if (!croc && i % 30 == 0)
            for (auto* c : engine::FindObjectsOfType<MovingOCrocodile>())
                if (c->GetComponent<TrackObject>()->IsActivated()) croc = engine::Ref(c);
        if (!fish && i % 30 == 0)
            for (auto* f : engine::FindObjectsOfType<MovingFish>())
                if (f->isActive) fish = engine::Ref(f);
        if (auto* c = croc.Get();
            c != nullptr && c->Child() != nullptr && c->GetComponent<TrackObject>()->IsActivated()) {
            snaps = std::max(snaps, c->Snaps());
            crocNearest = std::min(crocNearest, c->Child()->localPosition().z);
        }
        if (auto* f = fish.Get(); f != nullptr && f->isActive) {
            const float z = f->child->localPosition().z;
            if (fishStart < 0 && z < 500) fishStart = z;
            fishLowest = std::min(fishLowest, z);
        }
    }
    ASSERT_TRUE(driver.Finished()) << "the script waits on " << driver.Pending();
    EXPECT_EQ(snaps, 1);                 // once, within 60 of its root
    EXPECT_LT(crocNearest, 30);          // half the runner's distance: near its root at the end
    EXPECT_NEAR(fishStart, 280, 30);     // clip length 1 x 1.4 x 200 beyond its root
    EXPECT_LT(fishLowest, 5);            // at its root when the runner passes
}

}  // namespace
