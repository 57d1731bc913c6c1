// The weekly top-run ranking in the booted game against the loopback back end: the leaderboard's
// top-run button opens the ranking screen, which registers with the ranking, pulls the week's
// list behind its wait notice and shows the rows; opening it again within 120 s shows the kept
// list without a pull, and later pulls again. A failed pull always pulls again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "engine/Http.h"
#include "online/DateManager.h"
#include "online/TestBackend.h"
#include "online/toprun/RankScreen.h"
#include "profile/PlayerInfo.h"
#include "ui/framework/UIScreenController.h"

namespace {

constexpr const char* kPullPath = "/index/mobile_sv";

class TopRunHostTest : public hosttest::BootedGameTest {
protected:
    TopRunHostTest() : BootedGameTest("toprun-") {
        backend.SetServerTime(1'767'787'200);  // Wednesday 2026-01-07
        const std::pair<const char*, int> runners[] = {{"Ann", 9000}, {"Bo", 7000}, {"Cem", 5000},
                                                       {"Dia", 4000}, {"Eli", 3000}};
        for (const auto& [nick, score] : runners) backend.AddTopRun("", nick, score, "SE");
        layer->Answer("isNetworkConnected", true);
        overrides = {"clearTrack=true", "leaderBoardBaseUrl=" + backend.RankingBase()};
        RankScreen::clock = [this] { return now; };
    }
    ~TopRunHostTest() override { RankScreen::clock = {}; }
    void SetUp() override {
        BootedGameTest::SetUp();
        PlayerInfo::ReleaseInstanceForTests();
        ResetDates();
        RankScreen::OnFilled.AddKeyed(this, [this](const RankScreen::Filled& f) {
            filled.push_back(f);
        });
    }
    void TearDown() override {
        RankScreen::OnFilled.RemoveKey(this);
        engine::Http::AbortAll();
        ResetDates();
        BootedGameTest::TearDown();
    }
    // The dates start afresh; the connection-error hook the host installed once per process
    // stays, so the tests after these still boot a fully assembled game.
    static void ResetDates() {
        auto hook = DateManager::showConnectError;
        DateManager::Reset();
        DateManager::showConnectError = std::move(hook);
    }
    template <class F>
    bool Until(F done) {
        for (int i = 0; i < 1200 && !done(); ++i) {
            engine::Http::WaitForActivity(5);
            game->Frame();
        }
        return done();
    }
    // The list pulls of the current week (the medal check of a past week asks for places 0..1).
    int ListPulls() const {
        int n = 0;
        for (const auto& r : backend.Requests())
            if (r.base == 'r' && r.path == kPullPath && r.Field("end") == "19") ++n;
        return n;
    }
    RankScreen* Screen() const { return RankScreen::instance(); }
    std::string Popup() const {
        UIScreenController* c = UIScreenController::InstanceOrNull();
        return c ? c->GetCurrentPopupName() : "";
    }
    void OpenFromLeaderboard() {
        PlayLines("on screen FrontUI tap RankBtn\nafter 0.5 tap TopRunBtn\nafter 0.2 none\n");
        ASSERT_EQ(UIScreenController::InstanceOrNull()->GetTopScreenName(), "RankScreen");
    }
    // Back to the leaderboard, and from it to the menu.
    void Back() {
        PlayLines("tap CloseBtn\nafter 0.3 none\n");
        ASSERT_EQ(UIScreenController::InstanceOrNull()->GetTopScreenName(), "LeaderboardPopup");
        PlayLines("tap CloseBtn\nafter 0.3 none\n");
        ASSERT_EQ(UIScreenController::InstanceOrNull()->GetTopScreenName(), "FrontUI");
    }

    onlinetest::TestBackend backend{"plinth", "0"};
    double now = 1000;
    std::vector<RankScreen::Filled> filled;
};

TEST_F(TopRunHostTest, TheScreenShowsThePulledListAndReusesItForTwoMinutes) {
    // The list is held until the wait notice has been seen.
    backend.FailWith(onlinetest::TestBackend::Fault::Late, kPullPath);
    BootToMenu();
    OpenFromLeaderboard();
    ASSERT_NE(Screen(), nullptr);
    ASSERT_TRUE(Until([&] { return ListPulls() == 1; }));
    Frames(10);
    EXPECT_EQ(Popup(), "RankLoadingPopup");
    EXPECT_TRUE(filled.empty());
    backend.ClearFaults();
    backend.Release();
    ASSERT_TRUE(Until([&] { return !filled.empty(); }));
    const RankScreen::Filled first = filled.back();
    EXPECT_EQ(first.result, RankScreen::PullListResult::Success);
    // The own row first (not placed), then the week's places in order.
    const std::vector<TopRun> expected = {{"Ann", 1, 9000, "SE"}, {"Bo", 2, 7000, "SE"},
                                          {"Cem", 3, 5000, "SE"}, {"Dia", 4, 4000, "SE"},
                                          {"Eli", 5, 3000, "SE"}};
    ASSERT_EQ(first.rows.size(), expected.size() + 1);
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(first.rows[i + 1], expected[i]) << i;
    EXPECT_EQ(first.rows[0].rank, -1);
    EXPECT_EQ(first.rows[0].coutryCode, "NOTSET") << "the registration's own record";
    EXPECT_EQ(Popup(), "") << "the reply closed the wait notice";
    EXPECT_EQ(Screen()->banners, std::vector<std::string>{"Get Successed."});
    EXPECT_EQ(ListPulls(), 1);
    // The list is the profile's: kept for the next start.
    EXPECT_EQ(PlayerInfo::Instance().pendingTopRun().runs, first.rows);
    // Two headers (gold before place 1, silver before place 4) among the five places.
    EXPECT_EQ(Screen()->items.size(), 7u);
    auto* own = Screen()->transform().Find("Window/HighScore/MyRank/Rank");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->gameObject().GetComponent<engine::Text>()->text, "100+");

    // Within 120 s: the kept list shows again, nothing is pulled.
    Back();
    now += 119;
    OpenFromLeaderboard();
    Frames(30);
    EXPECT_EQ(Screen()->pulls, 1);
    EXPECT_EQ(ListPulls(), 1);
    EXPECT_EQ(Popup(), "");
    ASSERT_EQ(filled.size(), 2u);
    EXPECT_EQ(filled.back().rows, first.rows);

    // Later, the list is pulled again.
    Back();
    now += 2;
    OpenFromLeaderboard();
    ASSERT_TRUE(Until([&] { return filled.size() == 3; }));
    EXPECT_EQ(Screen()->pulls, 2);
    EXPECT_EQ(ListPulls(), 2);
}

TEST_F(TopRunHostTest, AFailedPullIsAlwaysPulledAgainAndADismissedNoticeSilencesBanners) {
    // The list is held, and then ends without an answer.
    backend.FailWith(onlinetest::TestBackend::Fault::Hang, kPullPath);
    BootToMenu();
    OpenFromLeaderboard();
    ASSERT_TRUE(Until([&] { return ListPulls() == 1; }));
    EXPECT_EQ(Popup(), "RankLoadingPopup");
    // The player taps the wait notice away: the screen's banners stay silent from then on.
    PlayLines("tap BgBtn\nafter 0.2 none\n");
    EXPECT_EQ(Popup(), "");
    EXPECT_TRUE(Screen()->cancleShow);
    backend.ClearFaults();
    backend.Release();
    ASSERT_TRUE(Until([&] { return !filled.empty(); }));
    // No answer: a network error, told by no banner, and nothing stored.
    EXPECT_EQ(filled.back().result, RankScreen::PullListResult::NetError);
    EXPECT_TRUE(filled.back().rows.empty()) << "nothing stored";
    EXPECT_TRUE(Screen()->banners.empty());

    Back();
    now += 1;  // well within 120 s, but the last pull failed
    OpenFromLeaderboard();
    ASSERT_TRUE(Until([&] { return filled.size() == 2; }));
    EXPECT_EQ(Screen()->pulls, 2);
    EXPECT_EQ(filled.back().result, RankScreen::PullListResult::Success);
    EXPECT_EQ(filled.back().rows.size(), 6u);
}

TEST_F(TopRunHostTest, WithoutANetworkTheScreenSaysSoAndPullsNothing) {
    layer->Answer("isNetworkConnected", false);
    BootToMenu();
    OpenFromLeaderboard();
    EXPECT_EQ(Popup(), "NoNetworkPopup");
    EXPECT_EQ(Screen()->result, RankScreen::PullListResult::NetError);
    EXPECT_EQ(Screen()->banners, std::vector<std::string>{"Net Error"});
    EXPECT_EQ(Screen()->pulls, 0);
    Frames(30);
    EXPECT_EQ(ListPulls(), 0);
    EXPECT_TRUE(filled.empty());
}

TEST_F(TopRunHostTest, AServerTimeOutsideTheCalendarIsAConnectErrorAndAGoodOneGivesTheWeek) {
    std::vector<std::string> errors;
    // The host's hook is put back however the test ends.
    struct Restore {
        decltype(DateManager::showConnectError) hook = DateManager::showConnectError;
        ~Restore() { DateManager::showConnectError = hook; }
    } restore;
    // Past the year 9999: no date the week rules can read.
    backend.SetServerTime(999'999'999'999);
    BootToMenu();
    restore.hook = DateManager::showConnectError;  // the booted game's
    DateManager::showConnectError = [&](const std::string& text) {
        errors.push_back(text);
        if (restore.hook) restore.hook(text);
    };
    OpenFromLeaderboard();
    ASSERT_TRUE(Until([&] { return !errors.empty(); }));
    EXPECT_EQ(errors, std::vector<std::string>{"Connect Error."});
    EXPECT_EQ(DateManager::serverTime, -1) << "nothing taken from the reply";
    EXPECT_TRUE(DateManager::RankWeekString.empty());
    Frames(30);
    EXPECT_EQ(ListPulls(), 0);
    PlayLines("tap BgBtn\nafter 0.2 none\n");  // the wait notice, which nothing will end
    Back();

    // Wednesday 2026-01-07 is in the second week of 2026.
    backend.SetServerTime(1'767'787'200);
    now += 200;
    OpenFromLeaderboard();
    ASSERT_TRUE(Until([&] { return !filled.empty(); }));
    EXPECT_EQ(DateManager::serverTime, 1'767'787'200);
    EXPECT_EQ(DateManager::RankWeekString, "20262");
    EXPECT_EQ(ListPulls(), 1);
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
