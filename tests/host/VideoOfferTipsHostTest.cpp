// The booted game's tip-layer video offers: leaving the shop after enough close-shop showings
// offers 10 gems (or 1000 coins after a coin visit) for a video, paced by the remote
// configuration; a tap without a video shows the loading mask for 3 real seconds; a watched
// video pays once through the claim display and closes the tip. The bubble video tip's button
// pays the drawn row of the bubble reward table and resets the declined streak.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "core/MsgFacade.h"
#include "core/MsgType.h"
#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "engine/GameObject.h"
#include "engine/ui/UiSystem.h"
#include "native/ScriptedNativeLayer.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "rewards/TipManager.h"
#include "screens/videos/VideoOfferTips.h"
#include "ui/framework/UIScreenController.h"

namespace {

// Scene paths are resolved by name at each lookup, so renaming an object on one of these paths
// also means changing it here.
constexpr const char* kTip = "UIRoot/TipLayer/CloseShopVideoTip";
constexpr const char* kBubble = "UIRoot/TipLayer/BubbleVideoTip";
constexpr const char* kClaim = "UIRoot/TipLayer/ClaimReward/Window/ClaimBtn";

using Self::PlayerPrefsSelfSelf;

// Fixture for the tests that run the booted game. They act through button clicks and scripted
// native answers, then read the result from the scene, the call counts of the native layer and the
// player's balances.
class VideoOfferTipsHostTest : public hosttest::BootedGameTest {
protected:
    VideoOfferTipsHostTest() : BootedGameTest("videotips-") { overrides = {"clearTrack=true"}; }
    // The base class takes the game down first and the player instance goes after it, so no
    // balance held in that instance carries over to the next test.
    void TearDown() override {
        BootedGameTest::TearDown();
        PlayerInfo::ReleaseInstanceForTests();
    }
    // A missing object and one under an inactive parent both count as not shown. A false result
    // therefore doesn't prove that the path exists, which is why the tests also expect the same
    // tip to be shown at some point.
    static bool Shown(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        return go != nullptr && go->activeInHierarchy();
    }
    static void CloseAllPopups() {
        UIScreenController* c = UIScreenController::Instance();
        // Stops as soon as no popup is current. The limit of eight closes keeps a popup that comes
        // back each time from hanging the test.
        for (int i = 0; i < 8 && !c->GetCurrentPopupName().empty(); ++i) c->ClosePopup();
    }
    // Opens the full shop (through its notice) and closes it with its close button.
    void VisitShop(InShopType how) {
        CloseAllPopups();
        Frames(2);
        ASSERT_TRUE(UIScreenController::Instance()->PushPopup("ShopPopup"));
        Frames(2);
        // Pushing the shop brings up the notice first, and its button leads on to the shop itself.
        // The name check below confirms that step before the close button is used.
        ASSERT_TRUE(engine::UiDriver::Click(
            "UIRoot/Popups/NotEnoughMoneyCNPopUp/Window/MoreOffersBtn"));
        Frames(2);
        ASSERT_EQ(UIScreenController::Instance()->GetCurrentPopupName(), "ShopPopup");
        // The kind of visit has to be announced while the shop is still open, because closing it
        // is what picks the offer: SelfinGem ends with PanelGem, SelfinCoin with PanelCoin.
        MsgFacade::sendMsg(MsgType::Inshopbyself, how);
        ASSERT_TRUE(engine::UiDriver::Click("UIRoot/Popups/ShopPopup/Window/CloseBtn"));
        Frames(2);
    }
    // The tag is read at the moment of the call, so call this only after the click that starts the
    // video. Calling it twice plays a repeated answer for the same video.
    static void Watched() {
        native::ScriptedNativeLayer::Post("onReceiveReward", "0|100|" + XGlobal::rewardVideoTag);
    }
    // The limited bundle is no longer offered on leaving; the day's close-shop count is `n`.
    static void PrepareShopClose(int n) {
        PlayerPrefsSelfSelf::SetInt("LimitOfferShowNum", 3);
        // Overwriting the stored record first makes n the whole count instead of an addition:
        // preparing with 5 and later with 6 gives 6, not 11.
        PlayerPrefsSelfSelf::SetString("GetTimescloseSaleToday", "-1,0");
        for (int i = 0; i < n; ++i) LocalDB::SetTimescloseSaleandlimitSaleToday();
        // A fresh pacing interval for the offer.
        PlayerPrefsSelfSelf::DeleteKey("CloseShop_Video_Enable");
    }
    void ClaimOnce() {
        // The condition itself does the click, so it is retried each time until the claim button
        // accepts it or the time runs out. The 120 frames afterwards leave a second batch time to
        // appear, and the last click must then find nothing to claim.
        ASSERT_TRUE(FramesUntil(3, [] { return engine::UiDriver::Click(kClaim); }));
        Frames(120);
        EXPECT_FALSE(engine::UiDriver::Click(kClaim)) << "one batch only";
    }
};

// The draw is passed in, so no chance is involved. Weights 10, 20 and 70 run up to 10, 30 and 100:
// a draw of 9 is below 10 and picks row 0, while 10 is not below 10 but is below 30 and picks row
// 1.
TEST(VideoOfferTipsRules, TheBubbleRowIsTheFirstWhoseRunningWeightExceedsTheDraw) {
    auto row = [](int weight) {
        Card c;
        c.percentNum = weight;
        return c;
    };
    // The short tables pin the edges. A leading row of weight 0 is passed over, three rows of
    // weight 0 give index 1, a single one gives index 0, and an empty table gives -1, which must
    // not be used as an index.
    const struct {
        std::vector<Card> rows;
        int r, picked;
    } cases[] = {
        {{row(10), row(20), row(70)}, 0, 0},  {{row(10), row(20), row(70)}, 9, 0},
        {{row(10), row(20), row(70)}, 10, 1}, {{row(10), row(20), row(70)}, 29, 1},
        {{row(10), row(20), row(70)}, 30, 2}, {{row(10), row(20), row(70)}, 99, 2},
        {{row(0), row(5)}, 0, 1},             {{row(0), row(0), row(0)}, 0, 1},
        {{row(0)}, 0, 0},                     {{row(-4), row(3)}, 0, 1},
        {{}, 0, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(video_tips::PickBubbleRow(c.rows, c.r), c.picked)
            << c.rows.size() << " rows, r " << c.r;
}

// Gem and coin rows become money goods and character rows become symbol goods, each carrying the
// row's number unchanged. The Ingredient and CardBag rows give an empty list.
TEST(VideoOfferTipsRules, ABubbleRowPaysGemsCoinsOrSymbols) {
    const struct {
        CardType type;
        SymbolType symbol;
        int num;
        std::vector<GoodsData> goods;
    } cases[] = {
        {CardType::Gem, SymbolType::None, 6, {{GoodsType::Money, GoodsId::Gem, 6}}},
        {CardType::Coin, SymbolType::None, 300, {{GoodsType::Money, GoodsId::Coin, 300}}},
        {CardType::CharSymbol, SymbolType::W_wufe, 2, {{GoodsType::Symbol, GoodsId::W_wufe, 2}}},
        {CardType::CharSymbol, SymbolType::K_kitu, 3, {{GoodsType::Symbol, GoodsId::K_kitu, 3}}},
        {CardType::CharSymbol, SymbolType::T_tabbu, 1, {{GoodsType::Symbol, GoodsId::T_tabbu, 1}}},
        // Any other symbol pays the first character's.
        {CardType::CharSymbol, static_cast<SymbolType>(5), 4,
         {{GoodsType::Symbol, GoodsId::T_tabbu, 4}}},
        {CardType::Ingredient, SymbolType::None, 5, {}},
        {CardType::CardBag, SymbolType::None, 1, {}},
    };
    for (const auto& c : cases) {
        Card row;
        row.type = c.type;
        row.characterSymbolType = c.symbol;
        row.rewardNum = c.num;
        const std::vector<GoodsData> got = video_tips::BubbleRowGoods(row);
        // Must be fatal, since the loop below indexes the expected goods by the size of the
        // result. For the rows that pay nothing this check is the whole test.
        ASSERT_EQ(got.size(), c.goods.size()) << static_cast<int>(c.type);
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].goodsType, c.goods[i].goodsType);
            EXPECT_EQ(got[i].goodsId, c.goods[i].goodsId) << static_cast<int>(c.symbol);
            EXPECT_EQ(got[i].goodsNum, c.goods[i].goodsNum);
        }
    }
}

TEST_F(VideoOfferTipsHostTest, LeavingTheShopOffersGemsForAVideoOncePaced) {
    PlayerInfo::ReleaseInstanceForTests();
    BootToMenu();
    // Below the day's threshold of close-shop showings nothing is offered.
    PrepareShopClose(5);
    VisitShop(InShopType::SelfinGem);
    EXPECT_FALSE(Shown(kTip)) << "five showings are below the threshold";

    PrepareShopClose(6);
    VisitShop(InShopType::SelfinGem);
    ASSERT_TRUE(Shown(kTip));
    EXPECT_TRUE(Shown(std::string(kTip) + "/PanelGem"));
    EXPECT_FALSE(Shown(std::string(kTip) + "/PanelCoin"));

    // No video ready: the mask covers the button for 3 real seconds, no video starts.
    layer->Answer("hasRewardAd", false);
    // Calls are counted from here, so the checks below measure only what each tap adds.
    const int videos = layer->CallCount("showRewardAd");
    const std::string mask = std::string(kTip) + "/PanelGem/VideoBtn/LoadingMask";
    ASSERT_TRUE(engine::UiDriver::Click(std::string(kTip) + "/PanelGem/VideoBtn"));
    Frames(1);
    EXPECT_TRUE(Shown(mask));
    EXPECT_EQ(layer->CallCount("showRewardAd"), videos);
    // At 60 frames a second this is about one second in. The wait that follows allows three more,
    // enough to pass the end of the mask's 3 seconds.
    Frames(60);
    EXPECT_TRUE(Shown(mask)) << "still within the 3 seconds";
    ASSERT_TRUE(FramesUntil(3, [&] { return !Shown(mask); }));
    EXPECT_TRUE(Shown(kTip)) << "nothing else happens";

    // A video ready: watched, its repeated answer pays once, and the tip closes.
    layer->Answer("hasRewardAd", true);
    // Gems are held under amountOfKeys. A repeated answer that paid again would leave 20 more than
    // this instead of 10.
    const int gems = PlayerInfo::Instance().amountOfKeys();
    ASSERT_TRUE(engine::UiDriver::Click(std::string(kTip) + "/PanelGem/VideoBtn"));
    EXPECT_EQ(layer->CallCount("showRewardAd"), videos + 1);
    Watched();
    Watched();
    Frames(3);
    EXPECT_FALSE(Shown(kTip));
    ClaimOnce();
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), gems + 10);

    // Within the offer's pacing interval the next visit ends without it.
    VisitShop(InShopType::SelfinGem);
    // PrepareShopClose is deliberately not called before this visit: it would delete the pacing
    // key and allow the offer again.
    EXPECT_FALSE(Shown(kTip)) << "the 90-second interval has not passed";
}

TEST_F(VideoOfferTipsHostTest, ACoinVisitEndsWithTheCoinOffer) {
    PlayerInfo::ReleaseInstanceForTests();
    BootToMenu();
    PrepareShopClose(6);
    VisitShop(InShopType::SelfinCoin);
    ASSERT_TRUE(Shown(kTip));
    EXPECT_TRUE(Shown(std::string(kTip) + "/PanelCoin"));
    EXPECT_FALSE(Shown(std::string(kTip) + "/PanelGem"));
    // Set after the tip is already up: it is the answer in force at the tap that decides between
    // the video and the mask.
    layer->Answer("hasRewardAd", true);
    const int coins = PlayerInfo::Instance().amountOfCoins();
    ASSERT_TRUE(engine::UiDriver::Click(std::string(kTip) + "/PanelCoin/VideoBtn"));
    Watched();
    Frames(3);
    ClaimOnce();
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins + 1000);
}

TEST_F(VideoOfferTipsHostTest, TheBubbleTipsVideoPaysItsDrawnRowAndEndsTheDeclinedStreak) {
    PlayerInfo::ReleaseInstanceForTests();
    BootToMenu();
    GlobalData* d = GlobalData::Instance();
    ASSERT_NE(d, nullptr);
    // The table belongs to the shared game data, so a copy is kept and put back once the reward
    // has been claimed.
    const std::vector<Card> saved = d->mainBubbleRewardData;
    Card gem;
    gem.type = CardType::Gem;
    gem.percentNum = 0;
    gem.rewardNum = 99;  // never drawn: its weight is 0
    Card coin;
    coin.type = CardType::Coin;
    coin.percentNum = 5;
    coin.rewardNum = 321;
    // The running weights are 0 and 5, so a draw from 0 to 4 lands on the coin row and the outcome
    // is fixed even though the row is drawn. The amounts 99 and 321 differ so that a wrong row
    // would show in the balances.
    d->mainBubbleRewardData = {gem, coin};

    // Two declines bring the streak to 2, so the 0 expected at the end can only come from a reset.
    LocalDB::UpdateBubbleVideoContinueTimesOneDay(false);
    LocalDB::UpdateBubbleVideoContinueTimesOneDay(false);
    ASSERT_EQ(LocalDB::GetBubbleVideoContinueTimesOneDay(), 2);
    CloseAllPopups();
    TipManager::ShowTip(TipManager::TipMode::BubbleVideo_Tip);
    Frames(1);
    ASSERT_TRUE(Shown(kBubble));
    layer->Answer("hasRewardAd", true);
    const int coins = PlayerInfo::Instance().amountOfCoins();
    const int gems = PlayerInfo::Instance().amountOfKeys();
    const int videos = layer->CallCount("showRewardAd");
    ASSERT_TRUE(engine::UiDriver::Click(std::string(kBubble) + "/VideoBtn"));
    // No frame runs between the click and this check, so the tip has to close within the click
    // itself, before the video is answered.
    EXPECT_FALSE(Shown(kBubble)) << "the tip closes for the video";
    EXPECT_EQ(layer->CallCount("showRewardAd"), videos + 1);
    Watched();
    Watched();
    Frames(3);
    ClaimOnce();
    d->mainBubbleRewardData = saved;
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins + 321);
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), gems) << "closing by the video grants no gem";
    EXPECT_EQ(LocalDB::GetBubbleVideoContinueTimesOneDay(), 0);
}

}  // namespace
