// The in-run best-score strip, the leaderboard's subscribe button and the brag popups in the
// booted game: the strip stays out of sight while the run's score is below the best and slides
// in once when the score passes it; the board's subscribe button shows only to a player who is
// not subscribed and opens the subscription offer; a run with a new best reaches the brag card
// through the results' brag button.
#include <gtest/gtest.h>

#include <string>

#include "BootedGameFixture.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "online/rank/LeaderboardPopup.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "run/Game.h"
#include "run/GameStats.h"
#include "ui/run/IngameScreen.h"

namespace {

class BestScoreStripHostTest : public hosttest::QuietNewPlayerTest {
protected:
    BestScoreStripHostTest() : QuietNewPlayerTest("best-strip-") {}
    void SetUp() override {
        QuietNewPlayerTest::SetUp();
        overrides.push_back("clearTrack=true");
    }
    void TearDown() override {
        LocalDB::subscribed = false;
        QuietNewPlayerTest::TearDown();
    }
    // A player past the tutorial whose all-time best is `best`.
    void PlayerWithBest(int best) {
        LocalDB::UpdateTutorialStep(30);
        PlayerInfo& p = PlayerInfo::Instance();
        p.tutorialCompleted(true);
        p.SetHighestScore(best);
    }
    // The strip moves with the top bar (under the ad banner or not), so it is found by type.
    HighestScoreHelper* Strip() { return game->world().FindObjectOfType<HighestScoreHelper>(true); }
    static bool Running() {
        Game* g = Game::Instance();
        return g != nullptr && g->CurrentState() != nullptr &&
               g->CurrentState()->StateName() == "Running";
    }
    std::string StripText(const char* child) {
        engine::Transform* g = Strip()->transform().Find(child);
        auto* t = g != nullptr ? g->gameObject().GetComponent<engine::Text>() : nullptr;
        return t != nullptr ? t->text : "<none>";
    }
    engine::Vector2 StripPosition() {
        auto* r = dynamic_cast<engine::RectTransform*>(&Strip()->transform());
        return r != nullptr ? r->anchoredPosition : engine::Vector2{-1, -1};
    }
};

TEST_F(BestScoreStripHostTest, TheStripSlidesInOnceWhenTheRunPassesTheBestAndNotBelowIt) {
    struct Case {
        const char* name;
        int best;
        bool passes;
    };
    for (const Case& c : {Case{"a best out of reach", 10'000'000, false},
                          Case{"a best passed early", 40, true}}) {
        SCOPED_TRACE(c.name);
        PlayerInfo::ReleaseInstanceForTests();
        BootToMenu();
        if (HasFatalFailure()) return;
        PlayerWithBest(c.best);
        Game::Instance()->StartGame();
        ASSERT_TRUE(FramesUntil(10, [] { return Running(); }));
        HighestScoreHelper* strip = Strip();
        ASSERT_NE(strip, nullptr) << "the in-run display carries the strip";
        EXPECT_EQ(strip->highestScore(), c.best);
        EXPECT_NE(StripText("Caption"), "") << "the caption shows its text";
        if (!c.passes) {
            Frames(8 * 60);
            const int score = GameStats::Instance().score();
            ASSERT_GT(score, 0) << "the run scores";
            EXPECT_EQ(strip->slideIns(), 0);
            EXPECT_EQ(strip->state(), HighestScoreHelper::AnimatingState::OffScreen);
            EXPECT_EQ(StripPosition(), HighestScoreHelper::kResetPosition);
            EXPECT_EQ(StripText("Points"), std::to_string(c.best - score)) << "the gap";
        } else {
            ASSERT_TRUE(FramesUntil(20, [&] { return GameStats::Instance().score() > c.best; }));
            Frames(1);
            EXPECT_TRUE(strip->passedHighScore());
            EXPECT_EQ(strip->slideIns(), 1);
            // Half-way through the half-second slide it is between its two places.
            Frames(15);
            EXPECT_EQ(strip->state(), HighestScoreHelper::AnimatingState::AnimatingIn);
            EXPECT_LT(StripPosition().x, HighestScoreHelper::kResetPosition.x);
            EXPECT_GT(StripPosition().x, HighestScoreHelper::kInPosition.x);
            Frames(30);
            EXPECT_EQ(strip->state(), HighestScoreHelper::AnimatingState::OnScreen);
            EXPECT_EQ(StripPosition(), HighestScoreHelper::kInPosition);
            // The rest of the run leaves it in place: once per run.
            Frames(5 * 60);
            EXPECT_EQ(strip->slideIns(), 1);
            EXPECT_EQ(strip->state(), HighestScoreHelper::AnimatingState::OnScreen);
            EXPECT_EQ(StripText("Points"), std::to_string(GameStats::Instance().score()))
                << "the run's new best";
        }
        game->Quit();
        game.reset();
    }
}

TEST_F(BestScoreStripHostTest, TheBoardsSubscribeButtonShowsOnlyUnsubscribedAndOpensTheOffer) {
    constexpr const char* kButton = "UIRoot/Screens/LeaderboardPopup/Window/SubscribeBtn";
    for (bool subscribed : {false, true}) {
        SCOPED_TRACE(subscribed ? "subscribed" : "not subscribed");
        PlayerInfo::ReleaseInstanceForTests();
        BootToMenu();
        if (HasFatalFailure()) return;
        LocalDB::subscribed = subscribed;
        PlayLines("on screen FrontUI tap RankBtn\non screen LeaderboardPopup none\n");
        if (HasFatalFailure()) return;
        LeaderboardPopup* board = LeaderboardPopup::instance();
        ASSERT_NE(board, nullptr);
        engine::Transform* button = board->transform().Find("Window/SubscribeBtn");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->gameObject().activeInHierarchy(), !subscribed);
        EXPECT_EQ(engine::UiDriver::Click(kButton), !subscribed);
        Frames(2);
        EXPECT_EQ(Popup(), subscribed ? "" : "SubscribePopup");
        game->Quit();
        game.reset();
        LocalDB::subscribed = false;
    }
}

TEST_F(BestScoreStripHostTest, ANewBestsBragButtonOpensTheOfferAndItsBragTheCard) {
    BootToMenu();
    if (HasFatalFailure()) return;
    PlayerWithBest(0);
    PlayLines("after 1 tap GoBtn\non state Running none\nafter 3 hit fatal Train\n"
              "on screen SaveMePopup none\nafter 2.5 tap CancelBtn\non screen GameoverUI none\n"
              "after 1 none\n",
              60);
    if (HasFatalFailure()) return;
    engine::GameObject* tip = game->world().Find("UIRoot/Screens/GameoverUI/Panel/NewBest");
    ASSERT_NE(tip, nullptr);
    ASSERT_TRUE(tip->activeInHierarchy()) << "the new-best caption";
    ASSERT_TRUE(engine::UiDriver::Click("UIRoot/Screens/GameoverUI/Panel/NewBest/BragBtn"));
    ASSERT_TRUE(FramesUntil(2, [] { return Popup() == "PreBragPopup"; }));
    ASSERT_TRUE(engine::UiDriver::Click("UIRoot/Popups/PreBragPopup/Window/BragBtn"));
    ASSERT_TRUE(FramesUntil(2, [] { return Popup() == "BragPopup"; }));
}

}  // namespace
