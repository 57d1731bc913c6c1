// The tip layer's modes: shown, hidden by their timers, queued, and the blocking ones with the
// mask, the focus and the back key.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Time.h"
#include "screens/ResultsFixture.h"

namespace {

using Mode = TipManager::TipMode;

class TipManagerTest : public resultstest::ResultsTest {
public:
    // Runs frames of 1/60 s of game time (and real time) for `seconds`.
    void Run(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
};

// The first text is shown straight away and never counts as queued, so three calls leave two
// waiting. The checks fall at 1.3, 2.5 and 3.8 s, each a little after a change is due.
TEST_F(TipManagerTest, TextTipsQueueAndShowOneAfterAnotherForAboutASecondEach) {
    TipManager::ShowTip(Mode::Normal, std::string("one"));
    TipManager::ShowTip(Mode::Normal, std::string("two"));
    TipManager::ShowTip(Mode::Normal, std::string("three"));
    EXPECT_EQ(tips->NormalText(), "one");
    EXPECT_EQ(tips->NormalQueue().size(), 2u);
    Run(1.3);
    EXPECT_EQ(tips->NormalText(), "two");
    Run(1.2);
    EXPECT_EQ(tips->NormalText(), "three");
    EXPECT_TRUE(tips->IsShown(Mode::Normal));
    Run(1.3);
    EXPECT_FALSE(tips->IsShown(Mode::Normal));
}

TEST_F(TipManagerTest, ATextTipWithoutTextShowsTheOldLineAndQueuesNothing) {
    TipManager::ShowTip(Mode::Normal);
    EXPECT_TRUE(tips->IsShown(Mode::Normal));
    EXPECT_TRUE(tips->NormalQueue().empty());
}

TEST_F(TipManagerTest, TheTextQueueStandsStillWhileTheGameIsPaused) {
    TipManager::ShowTip(Mode::Normal, std::string("one"));
    TipManager::ShowTip(Mode::Normal, std::string("two"));
    game->Pause(true);
    // Three seconds would be enough to show and hide both texts if their timer ran on, so the
    // unchanged queue shows that it follows game time.
    Run(3);
    EXPECT_EQ(tips->NormalText(), "one");
    EXPECT_EQ(tips->NormalQueue().size(), 1u);
}

TEST_F(TipManagerTest, TheNetworkErrorTipHidesAfterASecondOfRealTimeWithoutTheMask) {
    TipManager::ShowTip(Mode::NetError);
    EXPECT_TRUE(tips->IsShown(Mode::NetError));
    EXPECT_FALSE(tips->MaskShown());
    // The pause comes after the tip is shown. If its timer used game time, the tip would still be
    // there after the 1.1 s below.
    game->Pause(true);  // real time runs on
    Run(1.1);
    EXPECT_FALSE(tips->IsShown(Mode::NetError));
}

TEST_F(TipManagerTest, ARepeatedBannerShowsTheNewCountAndRestartsItsThreeSeconds) {
    TipManager::ShowTip(Mode::BounsCardBagTip, CardBagType::CardBag1, 2);
    Run(2);
    TipManager::ShowTip(Mode::BounsCardBagTip, CardBagType::CardBag1, 5);
    engine::Text* label = tips->bounsCardBagTip.Get()
                              ->transform()
                              .Find("Text")
                              ->gameObject()
                              .GetComponent<engine::Text>();
    EXPECT_EQ(label->text, "x5");
    // Now 4 s have passed since the first call but only 2 s since the second, so the banner is
    // still up only because its time was restarted. Another 1.1 s makes 3.1 s and hides it.
    Run(2);
    EXPECT_TRUE(tips->IsShown(Mode::BounsCardBagTip));
    Run(1.1);
    EXPECT_FALSE(tips->IsShown(Mode::BounsCardBagTip));
}

// The opposite of the card banner: the second call at 2 s leaves the timer alone, so the tip is
// gone at 3.1 s. With a restart it would stay until about 5 s.
TEST_F(TipManagerTest, TheDishBannerIsNotRestartedWhileShown) {
    TipManager::ShowTip(Mode::DinnerFoodTip);
    Run(2);
    TipManager::ShowTip(Mode::DinnerFoodTip);
    Run(1.1);
    EXPECT_FALSE(tips->IsShown(Mode::DinnerFoodTip));
}

TEST_F(TipManagerTest, BlockingTipsDimTheScreensAndTakeTheFocusUntilClosed) {
    TipManager::ShowTip(Mode::CDKeyError);
    EXPECT_TRUE(tips->FindTipShown());
    EXPECT_TRUE(tips->MaskShown());
    // The list records every focus change in order, so it also shows that focus was taken once
    // and, after closing, given back once.
    EXPECT_EQ(focusCalls, (std::vector<bool>{false}));
    TipManager::CloseTip(Mode::CDKeyError);
    EXPECT_FALSE(tips->MaskShown());
    EXPECT_EQ(focusCalls, (std::vector<bool>{false, true}));
}

TEST_F(TipManagerTest, TheBackKeyClosesTheTopBlockingTipInOrder) {
    TipManager::ShowTip(Mode::CDKeyError);
    TipManager::ShowTip(Mode::UpgradeLevelTip);
    // OnBack returns true when it has closed a tip and false when no blocking one is left. Each
    // press closes one tip, which is why two presses are needed here and the third reports false.
    EXPECT_TRUE(tips->OnBack());
    EXPECT_FALSE(tips->IsShown(Mode::UpgradeLevelTip));
    EXPECT_TRUE(tips->IsShown(Mode::CDKeyError));
    EXPECT_TRUE(tips->OnBack());
    EXPECT_FALSE(tips->IsShown(Mode::CDKeyError));
    EXPECT_FALSE(tips->OnBack());
}

TEST_F(TipManagerTest, TheUnlockTipNeitherShowsNorClosesDuringARun) {
    ToRunning();
    TipManager::ShowTip(Mode::UnlockTip, 3, 0);
    EXPECT_FALSE(tips->IsShown(Mode::UnlockTip));
}

TEST_F(TipManagerTest, ModesWithoutATipOnlyBringTheLayerToTheFront) {
    world.CreateObject("Later");
    for (Mode m : {Mode::ServerCrashed, Mode::HeadFly_Video_Tip, Mode::FriendRunTip,
                   Mode::AskRemove_adTip, Mode::None})
        TipManager::ShowTip(m);
    EXPECT_FALSE(tips->FindTipShown());
    EXPECT_FALSE(tips->MaskShown());
}

// The gem is tied to the way of closing: OnCloseTopTip grants it, while CloseTip with the button
// object passed along does not. The second half therefore still expects gems + 1 and not gems + 2.
TEST_F(TipManagerTest, TheBubbleOfferClosedByTheLayerGrantsOneGemAtOnce) {
    const int gems = PlayerInfo::Instance().amountOfKeys();
    TipManager::ShowTip(Mode::BubbleVideo_Tip);
    EXPECT_TRUE(tips->MaskShown());
    tips->OnCloseTopTip();
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), gems + 1);
    // Closed by its own video button: nothing here.
    TipManager::ShowTip(Mode::BubbleVideo_Tip);
    engine::GameObject* btn = world.CreateObject("VideoBtn");
    TipManager::CloseTip(Mode::BubbleVideo_Tip, btn);
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), gems + 1);
}

TEST_F(TipManagerTest, ACallBeforeTheLayerExistsIsIgnored) {
    engine::World::Current().Destroy(&tips->gameObject());
    // A frame is run so that the destruction has taken effect before the calls. After it the tips
    // pointer must not be used, so the rest goes through the static functions, once with a text
    // and once with a list of goods.
    Frames(1);
    TipManager::ShowTip(Mode::Normal, std::string("lost"));
    TipManager::ShowTip(Mode::ClaimReward, std::vector<GoodsData>{});
    EXPECT_EQ(TipManager::instance(), nullptr);
}

}  // namespace
