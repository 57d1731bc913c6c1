// The board's two tabs in the booted game against the loopback back end: the subscribers' tab
// shows the back end's week table of subscribers (the player on it only while subscribed), its
// list kept for the day apart from the normal one, and the other tab brings the normal board
// back. Off line the subscribers' tab holds the player alone, or nobody.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OnlineBootedGameFixture.h"
#include "definitions/XGlobal.h"
#include "online/TestBackend.h"
#include "online/rank/LeaderboardPopup.h"
#include "online/rank/RankCache.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"

namespace {

class LeaderboardVipHostTest : public hosttest::OnlineBootedGameTest {
protected:
    LeaderboardVipHostTest() : OnlineBootedGameTest("leaderboard-vip-") {
        backend.SetServerTime(1'767'787'200);
        for (const auto& [uid, score] :
             {std::pair<const char*, int>{"n-a", 9000}, {"n-b", 7000}, {"n-c", 5000}})
            backend.AddRankRow("1", "", uid, score, {{"playerName", uid}});
        for (const auto& [uid, score] : {std::pair<const char*, int>{"v-a", 8000}, {"v-b", 6000}})
            backend.AddRankRow("2", "", uid, score, {{"playerName", uid}});
        overrides.push_back("menuSalePopups=false");
    }
    void TearDown() override {
        LeaderboardPopup::OnShown.RemoveKey(this);
        LocalDB::subscribed = false;
        OnlineBootedGameTest::TearDown();
    }
    // The boards shown from now on.
    void Watch() {
        LeaderboardPopup::OnShown.AddKeyed(this,
                                           [this](const LeaderboardShown& b) { shown.push_back(b); });
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& p : LeaderboardPopup::instance()->globalRankDataList)
            names.push_back(p->isMe ? "me" : p->name());
        return names;
    }
    bool TabOn(std::string_view tab) const {
        engine::Transform* t =
            LeaderboardPopup::instance()->transform().Find("Window/Tabs/" + std::string(tab) + "/On");
        return t != nullptr && t->gameObject().activeSelf();
    }
    void WalkTabs(bool subscribed, const std::vector<std::string>& vipBoard);
    std::vector<LeaderboardShown> shown;
};

// Boots, opens the board, and walks both tabs twice: `vipBoard` is what the subscribers' tab
// lists ("me" the player).
void LeaderboardVipHostTest::WalkTabs(bool subscribed, const std::vector<std::string>& vipBoard) {
    PlayerInfo::ReleaseInstanceForTests();
    BootToMenu();
    ASSERT_TRUE(Until([] { return !LocalDB::uniqueCloudUid.empty(); })) << "logged in";
    LocalDB::subscribed = subscribed;
    Watch();
    PlayLines("on screen FrontUI tap RankBtn\n");
    ASSERT_TRUE(Until([&] { return !shown.empty(); }));
    EXPECT_EQ(shown.back().board, "normal");
    EXPECT_EQ(shown.back().source, "server");
    EXPECT_TRUE(TabOn("GlobalTab"));
    EXPECT_FALSE(TabOn("VipTab"));

    PlayLines("tap VipTab\n");
    ASSERT_TRUE(Until([&] { return shown.size() == 2; }));
    EXPECT_EQ(shown.back().board, "vip");
    EXPECT_EQ(shown.back().source, "server");
    EXPECT_EQ(Names(), vipBoard);
    EXPECT_EQ(shown.back().ownRank, subscribed ? 3 : -1);
    EXPECT_TRUE(TabOn("VipTab"));
    EXPECT_FALSE(TabOn("GlobalTab"));
    EXPECT_TRUE(Network::Cache::IsCacheVipRank()) << "the day's subscribers' list is kept";
    EXPECT_EQ(XGlobal::instance()->highScoreRankDataList.size(), 4u)
        << "the in-run banner still races the week's normal board";

    PlayLines("tap GlobalTab\n");
    ASSERT_TRUE(Until([&] { return shown.size() == 3; }));
    EXPECT_EQ(shown.back().board, "normal");
    EXPECT_EQ(shown.back().source, "cache") << "the normal list of the day, kept";
    EXPECT_EQ(Names(), (std::vector<std::string>{"n-a", "n-b", "n-c", "me"}));
    // The subscribers' tab again reads its kept list.
    PlayLines("tap VipTab\n");
    ASSERT_TRUE(Until([&] { return shown.size() == 4; }));
    EXPECT_EQ(shown.back().source, "cache");
    EXPECT_EQ(Names(), vipBoard);
}

TEST_F(LeaderboardVipHostTest, APlayerNotSubscribedIsLeftOffTheSubscribersBoard) {
    WalkTabs(false, {"v-a", "v-b"});
}

TEST_F(LeaderboardVipHostTest, ASubscriberIsPlacedOnTheSubscribersBoard) {
    WalkTabs(true, {"v-a", "v-b", "me"});
}

// Without a back end the subscribers' tab holds the player alone, or nobody.
class LeaderboardVipOffLineHostTest : public hosttest::BootedGameTest {
protected:
    LeaderboardVipOffLineHostTest() : BootedGameTest("leaderboard-vip-offline-") {
        overrides = {"clearTrack=true", "menuSalePopups=false"};
    }
    void TearDown() override {
        LeaderboardPopup::OnShown.RemoveKey(this);
        LocalDB::subscribed = false;
        BootedGameTest::TearDown();
    }
};

TEST_F(LeaderboardVipOffLineHostTest, TheSubscribersTabHoldsThePlayerAloneWhileSubscribed) {
    PlayerInfo::ReleaseInstanceForTests();
    BootToMenu();
    ASSERT_TRUE(LocalDB::uniqueCloudUid.empty()) << "never logged in";
    std::vector<LeaderboardShown> shown;
    LeaderboardPopup::OnShown.AddKeyed(this,
                                       [&](const LeaderboardShown& b) { shown.push_back(b); });
    LocalDB::subscribed = false;
    PlayLines("on screen FrontUI tap RankBtn\nafter 1 tap VipTab\nafter 1 none\n");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].board, "normal");
    EXPECT_EQ(shown[0].rows, 100) << "the normal board made here";
    EXPECT_EQ(shown[1].board, "vip");
    EXPECT_EQ(shown[1].source, "local");
    EXPECT_EQ(shown[1].rows, 0) << "not subscribed: nobody";
    LocalDB::subscribed = true;
    PlayLines("tap GlobalTab\nafter 1 tap VipTab\nafter 1 none\n");
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[2].rows, 100);
    EXPECT_EQ(shown[3].board, "vip");
    EXPECT_EQ(shown[3].rows, 1) << "subscribed: the player alone";
    EXPECT_EQ(shown[3].ownRank, 1);
}

}  // namespace
