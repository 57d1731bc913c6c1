// The weekly board's time-out in the booted game against the loopback back end: a week's list
// that does not come within 10 s of game time gives way to the day's kept list (or, without one,
// the board made on the device), and the list's late answer changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "OnlineBootedGameFixture.h"
#include "core/GlobalInit.h"
#include "engine/Files.h"
#include "engine/Http.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "native/Base64.h"
#include "online/TestBackend.h"
#include "online/rank/LeaderboardPopup.h"
#include "online/rank/RankCache.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "ui/framework/UIScreenController.h"

namespace {

constexpr const char* kRankList = "/Gameappdata/getRankList";

class LeaderboardTimeOutHostTest : public hosttest::OnlineBootedGameTest {
protected:
    LeaderboardTimeOutHostTest() : OnlineBootedGameTest("leaderboard-timeout-") {
        backend.SetServerTime(1'767'787'200);  // Wednesday 2026-01-07
        for (const auto& [uid, score] :
             {std::pair<const char*, int>{"r-a", 9000}, {"r-b", 7000}, {"r-c", 5000}})
            backend.AddRankRow("1", "", uid, score, {{"playerName", uid}});
    }
    void SetUp() override {
        BootedGameTest::SetUp();
        PlayerInfo::ReleaseInstanceForTests();
        LeaderboardPopup::OnShown.AddKeyed(this,
                                           [this](const LeaderboardShown& b) { shown.push_back(b); });
    }
    void TearDown() override {
        LeaderboardPopup::OnShown.RemoveKey(this);
        backend.Release();
        engine::Http::AbortAll();
        BootedGameTest::TearDown();
    }
    // Opens the board from the menu; the game time of the tap.
    double Open() {
        PlayLines("on screen FrontUI tap RankBtn\n");
        return engine::Time::time();
    }
    void Close() {
        PlayLines("after 0.5 tap CloseBtn\nafter 0.5 none\n");
        ASSERT_EQ(UIScreenController::InstanceOrNull()->GetTopScreenName(), "FrontUI");
    }
    int ListRequests() const {
        int n = 0;
        for (const auto& p : backend.Paths()) n += p == kRankList;
        return n;
    }

    std::vector<LeaderboardShown> shown;
};

TEST_F(LeaderboardTimeOutHostTest, AListThatDoesNotComeGivesWayToTheKeptOneOrTheLocalBoard) {
    BootToMenu();
    ASSERT_TRUE(Until([] { return !LocalDB::uniqueCloudUid.empty(); }, 1500)) << "logged in";
    // First with no kept list, then a normal opening keeps one, then the time-out shows it.
    backend.FailWith(onlinetest::TestBackend::Fault::Hang, kRankList);
    const double opened = Open();
    ASSERT_TRUE(Until([&] { return !shown.empty(); }, 1500));
    EXPECT_GE(engine::Time::time() - opened, LeaderboardPopup::kRankTimeOutSeconds - 0.1);
    EXPECT_LT(engine::Time::time() - opened, LeaderboardPopup::kRankTimeOutSeconds + 1.0);
    EXPECT_EQ(shown.back().source, "local");
    EXPECT_EQ(shown.back().rows, 100);
    // The held list now ends (empty): nothing more shows.
    backend.Release();
    Frames(60);
    EXPECT_EQ(shown.size(), 1u);
    Close();

    backend.ClearFaults();
    shown.clear();
    Open();
    ASSERT_TRUE(Until([&] { return !shown.empty(); }, 1500));
    EXPECT_EQ(shown.back().source, "server");
    EXPECT_EQ(shown.back().rows, 4) << "three players and me";
    EXPECT_TRUE(Network::Cache::IsCacheAllRank());
    Close();

    // A new day: the list is asked for again, and held; the time-out shows the kept copy.
    GlobalInit::ResetValueOnceToday();
    backend.FailWith(onlinetest::TestBackend::Fault::Late, kRankList);
    shown.clear();
    const int before = ListRequests();
    Open();
    ASSERT_TRUE(Until([&] { return !shown.empty(); }, 1500));
    EXPECT_EQ(ListRequests(), before + 1);
    EXPECT_EQ(shown.back().source, "cache");
    EXPECT_EQ(shown.back().rows, 4);
    // The late answer (a real list) changes nothing on the board shown.
    backend.Release();
    Frames(120);
    EXPECT_EQ(shown.size(), 1u);
}

// With no list kept in the data folder, an empty answer falls back to the list packaged with the
// game, which is kept from then on; without a packaged one the board is made on the device.
TEST_F(LeaderboardTimeOutHostTest, AnEmptyAnswerWithNoKeptListShowsThePackagedOneAndKeepsIt) {
    namespace fs = std::filesystem;
    BootToMenu();
    ASSERT_TRUE(Until([] { return !LocalDB::uniqueCloudUid.empty(); }, 1500)) << "logged in";
    // A real week's list, kept by a normal opening, becomes the packaged one.
    Open();
    ASSERT_TRUE(Until([&] { return !shown.empty(); }, 1500));
    ASSERT_EQ(shown.back().source, "server");
    Close();
    const fs::path kept = Network::Cache::GetPersistentPath(Network::Cache::allrank);
    const std::optional<std::string> list = engine::Files::ReadText(kept);
    ASSERT_TRUE(list.has_value());
    ASSERT_TRUE(engine::Files::Delete(kept));

    // The game's resources as they are, with a packaged list beside them.
    const fs::path resources = engine::Resources::Root();
    const fs::path packaged = data.parent_path() / (data.filename().string() + "-packaged");
    struct RestoreRoot {
        fs::path root, made;
        ~RestoreRoot() {
            engine::Resources::SetRoot(root);
            std::error_code ignored;
            fs::remove_all(made, ignored);  // the links only, not what they point at
        }
    } restore{resources, packaged};
    ASSERT_TRUE(engine::Files::CreateFolder(packaged / "StreamingAssets"));
    for (const auto& entry : fs::directory_iterator(resources)) {
        const fs::path link = packaged / entry.path().filename();
        if (entry.is_directory())
            fs::create_directory_symlink(fs::absolute(entry.path()), link);
        else
            fs::create_symlink(fs::absolute(entry.path()), link);
    }

    backend.FailWith(onlinetest::TestBackend::Fault::EmptyBody, kRankList);
    const struct {
        bool packagedList;
        const char* source;
        int rows;
    } cases[] = {{false, "local", 100}, {true, "cache", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.packagedList ? "a packaged list" : "no packaged list");
        if (c.packagedList) {
            ASSERT_TRUE(engine::Files::WriteText(packaged / "StreamingAssets" / "allRank", *list));
            engine::Resources::SetRoot(packaged);
            EXPECT_EQ(Network::Cache::GetStreamingAssetsPathForWWW("allRank"),
                      packaged / "StreamingAssets" / "allRank");
        }
        GlobalInit::ResetValueOnceToday();  // a new day: the list is asked for
        shown.clear();
        Open();
        ASSERT_TRUE(Until([&] { return !shown.empty(); }, 1500));
        EXPECT_EQ(shown.back().source, c.source);
        EXPECT_EQ(shown.back().rows, c.rows);
        EXPECT_EQ(engine::Files::ReadText(kept).has_value(), c.packagedList)
            << "the packaged list is kept in the data folder";
        Close();
    }
    EXPECT_EQ(engine::Files::ReadText(kept), list);
}

}  // namespace
