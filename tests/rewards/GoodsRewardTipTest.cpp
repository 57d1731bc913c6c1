// The claim display's queue: batches of every kind queued together, each shown and credited
// by its own rule, credited when claimed (not when the icons land), and doubled once.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "screens/ResultsFixture.h"

namespace {

using Mode = TipManager::TipMode;

class GoodsRewardTipTest : public resultstest::ResultsTest {
public:
    static std::vector<GoodsData> CoinGoods(int n) {
        return {{GoodsType::Money, GoodsId::Coin, n}};
    }
    static std::vector<GoodsData> GemGoods(int n) { return {{GoodsType::Money, GoodsId::Gem, n}}; }
    int Gems() { return PlayerInfo::Instance().amountOfKeys(); }
    void Queue(const std::vector<GoodsData>& g, bool dbl = false, bool level = false,
               Action a = {}) {
        TipManager::ShowTip(Mode::ClaimReward, g, GoodsRewardPos::Task, dbl, std::move(a), level);
    }
};

TEST_F(GoodsRewardTipTest, BatchesShowOneAfterAnotherAndTheDisplayClosesWhenEmpty) {
    Queue(CoinGoods(10));
    Queue(CoinGoods(20));
    EXPECT_TRUE(claimTip->IsShown());
    EXPECT_TRUE(tips->MaskShown());
    ASSERT_NE(claimTip->GetCurGoodsDataListData(0), nullptr);
    EXPECT_EQ(claimTip->GetCurGoodsDataListData(0)->goodsNum, 10);
    EXPECT_EQ(claimTip->GetCurGoodsDataListData(1), nullptr);
    EXPECT_EQ(claimTip->GetCurGoodsDataListData(-1), nullptr);
    claimTip->OnClaimReward();
    EXPECT_EQ(Coins(), 1010);
    EXPECT_EQ(claimTip->GetCurGoodsDataListData(0)->goodsNum, 20);
    claimTip->OnClaimReward();
    EXPECT_EQ(Coins(), 1030);
    EXPECT_FALSE(claimTip->IsShown());
    EXPECT_FALSE(tips->MaskShown());
    claimTip->OnClaimReward();  // nothing left
    EXPECT_EQ(Coins(), 1030);
}

TEST_F(GoodsRewardTipTest, EachBatchKeepsItsOwnFlags) {
    // A level batch (its caller credited it) and an ordinary batch with a double button,
    // queued together: each is shown with its own flags and credited by its own rule.
    Queue(GemGoods(5), false, true);
    Queue(CoinGoods(50), true, false);
    EXPECT_TRUE(claimTip->LevelMaskShown());
    EXPECT_FALSE(claimTip->DoubleButtonShown());
    const int gems = Gems();
    claimTip->OnClaimReward();
    EXPECT_EQ(Gems(), gems);  // shown only
    EXPECT_FALSE(claimTip->LevelMaskShown());
    EXPECT_TRUE(claimTip->DoubleButtonShown());
    claimTip->OnClaimReward();
    EXPECT_EQ(Coins(), 1050);
}

TEST_F(GoodsRewardTipTest, AnEmptyBatchIsClaimedAtOnceAndItsActionRuns) {
    int ran = 0;
    Queue({}, false, false, [&] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(claimTip->IsShown());
}

TEST_F(GoodsRewardTipTest, GoodsAreCreditedAtTheClaimEvenWhenNoIconEverLands) {
    int flights = 0;
    RewardServices::flyGoods = [&](std::string_view, engine::Vector3, engine::Vector3,
                                   std::function<void()>) {
        ++flights;  // the landing never comes (the screen closed, the flight was skipped)
        return true;
    };
    std::vector<GoodsData> both = CoinGoods(7);
    both.push_back({GoodsType::Money, GoodsId::Gem, 3});
    const int gems = Gems();
    Queue(both);
    claimTip->OnClaimReward();
    EXPECT_EQ(flights, 2);
    EXPECT_EQ(Coins(), 1007);
    EXPECT_EQ(Gems(), gems + 3);
}

TEST_F(GoodsRewardTipTest, ADoubledClaimCreditsTwiceTheCoinsOnce) {
    VideoReady(true);
    Queue(CoinGoods(100), true);
    claimTip->OnClaimFreeDoubleReward();
    EXPECT_FALSE(claimTip->IsShown());
    VideoEnds(SorvoSdk::AdEventType::RewardAdShowFinished);
    VideoEnds(SorvoSdk::AdEventType::RewardAdShowFinished);
    EXPECT_EQ(Coins(), 1200);
    EXPECT_TRUE(claimTip->Queue().empty());
}

TEST_F(GoodsRewardTipTest, AVideoThatFailsIsCancelledOrIsNotReadyLeavesThePlainClaim) {
    for (auto end :
         {SorvoSdk::AdEventType::RewardAdShowFailed, SorvoSdk::AdEventType::RewardAdClosed}) {
        VideoReady(true);
        Queue(CoinGoods(10), true);
        claimTip->OnClaimFreeDoubleReward();
        VideoEnds(end);
        EXPECT_TRUE(claimTip->IsShown());
        EXPECT_TRUE(claimTip->DoubleButtonShown());
        claimTip->OnClaimReward();
    }
    VideoReady(false);
    Queue(CoinGoods(10), true);
    claimTip->OnClaimFreeDoubleReward();
    EXPECT_TRUE(claimTip->IsShown());
    claimTip->OnClaimReward();
    EXPECT_EQ(Coins(), 1030);
}

TEST_F(GoodsRewardTipTest, ALaterBatchWaitsBehindOneWhoseVideoPlays) {
    VideoReady(true);
    Queue(CoinGoods(10), true);
    claimTip->OnClaimFreeDoubleReward();
    Queue(CoinGoods(1));  // arrives while the video plays
    EXPECT_FALSE(claimTip->IsShown());
    claimTip->OnClaimReward();  // the close control cannot claim the batch under the video
    EXPECT_EQ(Coins(), 1000);
    VideoEnds(SorvoSdk::AdEventType::RewardAdShowFinished);
    EXPECT_EQ(Coins(), 1020);
    EXPECT_TRUE(claimTip->IsShown());
    claimTip->OnClaimReward();
    EXPECT_EQ(Coins(), 1021);
}

TEST_F(GoodsRewardTipTest, AClaimedBagOpensAsTheBagClaimed) {
    // A card bag opens in the card-bag popup as itself, never as another kind.
    std::vector<GoodsData> g = CoinGoods(5);
    g.push_back({GoodsType::CardBag, GoodsId::CardBag1, 1});
    Queue(g);
    claimTip->OnClaimReward();
    ASSERT_FALSE(popups.empty());
    EXPECT_EQ(popups.back(), "OpenCardPopup");
    EXPECT_EQ(XGlobal::curReadyCardBagType, CardBagType::CardBag1);
    EXPECT_EQ(XGlobal::curCardBagReadyOpenTimes, 1);
    EXPECT_TRUE(XGlobal::PayToOpenCard);
    EXPECT_EQ(LocalDB::GetCardBagCount(CardBagType::CardBag1, true), 1);
    // A symbol box opens in the box popup, as the box claimed.
    popups.clear();
    Queue({{GoodsType::Money, GoodsId::Coin, 1}, {GoodsType::CardBag, GoodsId::BoxBagRare, 1}});
    claimTip->OnClaimReward();
    ASSERT_FALSE(popups.empty());
    EXPECT_EQ(popups.back(), "OpenCard");
    EXPECT_EQ(XGlobal::curReadyCardBagType, CardBagType::BoxBagRare);
}

TEST_F(GoodsRewardTipTest, TheBackKeyClaimsTheHeadBatch) {
    Queue(CoinGoods(4));
    EXPECT_TRUE(tips->OnBack());
    EXPECT_EQ(Coins(), 1004);
    EXPECT_FALSE(tips->OnBack());
}

TEST_F(GoodsRewardTipTest, BatchesLeftOnTheDisplayAtQuitAreCreditedAndSaved) {
    VideoReady(true);
    Queue(CoinGoods(10), true);
    claimTip->OnClaimFreeDoubleReward();  // its video never ends
    Queue(CoinGoods(5));
    Queue(GemGoods(2), false, true);  // a level batch, credited by its caller
    const int gems = Gems();
    world.SendApplicationQuit();
    EXPECT_TRUE(claimTip->Queue().empty());
    EXPECT_EQ(Coins(), 1015);
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(SavedCoins(), 1015);
}

}  // namespace
