// The weekly board in the booted game against the loopback back end: once the week's list has
// been shown, a run's best-score banner races the nearest better player of that list, and the
// next one above after each player passed, down to the week's record once nobody is left.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "OnlineBootedGameFixture.h"
#include "core/GlobalInit.h"
#include "definitions/XGlobal.h"
#include "engine/Http.h"
#include "native/Base64.h"
#include "online/TestBackend.h"
#include "online/rank/LeaderboardPopup.h"
#include "online/rank/RankCache.h"
#include "profile/PlayerInfo.h"
#include "ui/run/IngameScreen.h"

namespace {

class LeaderboardHostTest : public hosttest::OnlineBootedGameTest {
protected:
    LeaderboardHostTest() : OnlineBootedGameTest("leaderboard-") {
        backend.SetServerTime(1'767'787'200);  // Wednesday 2026-01-07
        for (const auto& [uid, score] :
             {std::pair<const char*, int>{"r-a", 9000}, {"r-b", 7000}, {"r-c", 5000}})
            backend.AddRankRow("1", "", uid, score, {{"playerName", uid}});
        overrides.push_back("menuSalePopups=false");
    }
};

TEST_F(LeaderboardHostTest, TheBannerRacesTheNextBetterPlayerOfTheWeeksList) {
    PlayerInfo::ReleaseInstanceForTests();
    BootToMenu();
    ASSERT_TRUE(Until([] { return !LocalDB::uniqueCloudUid.empty(); })) << "logged in";
    std::string source;
    LeaderboardPopup::OnShown.AddKeyed(this, [&](const LeaderboardShown& b) { source = b.source; });
    PlayLines("on screen FrontUI tap RankBtn\n");
    ASSERT_TRUE(Until([&] { return !source.empty(); }));
    LeaderboardPopup::OnShown.RemoveKey(this);
    EXPECT_EQ(source, "server");
    ASSERT_EQ(XGlobal::instance()->highScoreRankDataList.size(), 4u) << "three players and me";
    // The day's list is kept; the start-up check of a new day lets the next opening ask again.
    EXPECT_TRUE(Network::Cache::IsCacheAllRank());
    GlobalInit::ResetValueOnceToday();
    EXPECT_FALSE(Network::Cache::IsCacheAllRank());

    PlayLines("after 1 tap CloseBtn\nafter 1 none\n");
    ASSERT_EQ(UIScreenController::InstanceOrNull()->GetTopScreenName(), "FrontUI");
    PlayLines("tap GoBtn\non state Running none\n");
    auto* c = UIScreenController::InstanceOrNull();
    ASSERT_NE(c, nullptr);
    auto* screen = dynamic_cast<IngameScreen*>(c->GetScreenFromCache("IngameUI"));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Until([&] { return screen->highScoreHandler->gameObject().activeSelf(); }));
    TabboHighScoreHandler& h = *screen->highScoreHandler;
    struct Step {
        int score;
        int targetRank;  // -1: no player left to race
        bool overtaked;
    };
    // Without a score of the week the player is fourth: rank 3 is raced first.
    ASSERT_TRUE(h.targetPlayer);
    EXPECT_EQ(h.targetPlayer->rankIdx, 3);
    EXPECT_EQ(h.target, 5000);
    for (const Step& s :
         {Step{5000, 3, false}, Step{5001, 2, false}, Step{7001, 1, false}, Step{9001, -1, true}}) {
        SCOPED_TRACE(s.score);
        h.UpdateScore(s.score);
        EXPECT_EQ(h.targetPlayer ? h.targetPlayer->rankIdx : -1, s.targetRank);
        EXPECT_EQ(h.overtaked, s.overtaked);
        EXPECT_EQ(h.nextRankObj->activeSelf(), s.targetRank > 0);
        EXPECT_EQ(h.newBestObj->activeSelf(), s.overtaked);
    }
}

}  // namespace
