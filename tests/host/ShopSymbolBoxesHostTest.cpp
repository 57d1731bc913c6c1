// The full shop's symbol boxes in the booted game: a tap on a box folds and unfolds the list of
// what it may hold; its tip button opens the box tips popup in the shop layout (no slot panel,
// the buy button with the box's price, or the video button for the free box); buying pays once
// and opens the box, a watched video opens it once, and too little money leads to the
// not-enough-money popup without paying or opening anything.
#include <gtest/gtest.h>

#include <string>

#include "BootedGameFixture.h"
#include "definitions/BoxBags.h"
#include "definitions/XGlobal.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "native/NativeLayer.h"
#include "native/ScriptedNativeLayer.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "rewards/boxes/CardTipsPopUp.h"
#include "rewards/boxes/SymbolBoxOpening.h"
#include "rewards/boxes/UICardItem.h"
#include "screens/shop/UICardCellItem.h"
#include "ui/framework/UIScreenController.h"

namespace {

// Plays the shop through clicks on scene paths and judges the outcome by the scene tree, the
// balances in PlayerInfo and the calls recorded by the scripted native layer. A test boots to the
// menu, then reaches a box through OpenShop, or through OpenTips, which runs OpenShop itself. The
// fixture listens for opened boxes and keeps their count and the latest draw, which the paying and
// video tests compare with the change in balance. Those tests set the count to zero just before
// the click, so that it covers that click alone.
constexpr const char* kShopPopupPath = "UIRoot/Popups/ShopPopup";
// Ends in a slash, as does kTips, so a child name can be appended directly; kShopPopupPath has
// none, and the path joined to it brings its own.
constexpr const char* kBoxes = "UIRoot/Popups/ShopPopup/Window/Scroll/Content/Cards/Boxes/";
constexpr const char* kTips = "UIRoot/Popups/CardTipsPopup/Window/";

class ShopSymbolBoxesHostTest : public hosttest::QuietNewPlayerTest {
protected:
    ShopSymbolBoxesHostTest() : QuietNewPlayerTest("shopboxes-") {}
    void SetUp() override {
        QuietNewPlayerTest::SetUp();
        // The handler captures this and is registered under the same key, so TearDown must remove
        // it before the fixture object goes away; otherwise a later opening would write into a
        // dead object.
        SymbolBoxOpening::OnOpened.AddKeyed(this, [this](const SymbolBoxDraw& d) {
            ++opened;
            last = d;
        });
    }
    void TearDown() override {
        SymbolBoxOpening::OnOpened.RemoveKey(this);
        QuietNewPlayerTest::TearDown();
    }
    // A failed ASSERT leaves only this helper, not the test that called it. Callers therefore wrap
    // it in ASSERT_NO_FATAL_FAILURE, as OpenTips does, so that they stop too.
    void OpenShop() {
        UIScreenController* c = UIScreenController::Instance();
        // Lets the case loops call this again while the popup that ended the previous case, such
        // as OpenCard, is still up.
        c->CloseAllPopups();
        Frames(2);
        ASSERT_TRUE(c->PushShopScreen());
        ASSERT_TRUE(FramesUntil(2, [] { return Popup() == "ShopPopup"; }));
        Frames(60);  // the popup has grown in
        ASSERT_TRUE(engine::UiDriver::Click(std::string(kShopPopupPath) + "/Window/Tabs/CardTab"));
        Frames(70);  // the content has scrolled to the card panel
    }
    // Takes the bare box name, such as "Gold", and presses its TipBtn; the box itself is a
    // separate click target that folds the list.
    void OpenTips(const std::string& box) {
        ASSERT_NO_FATAL_FAILURE(OpenShop());
        ASSERT_TRUE(engine::UiDriver::Click(kBoxes + box + "/TipBtn"));
        ASSERT_TRUE(FramesUntil(2, [] { return Popup() == "CardTipsPopup"; }));
        Frames(40);
    }
    // A path that finds nothing counts as not shown, so false does not tell a hidden object from
    // an absent one.
    static bool Shown(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        return go != nullptr && go->activeInHierarchy();
    }
    static std::string Text(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        auto* t = go != nullptr ? go->GetComponent<engine::Text>() : nullptr;
        return t != nullptr ? t->text : "<none>";
    }
    // Analytics events of that name sent to the native layer.
    int Tracked(const std::string& event) const {
        // Counts over the whole recorded call list, so callers take the number before an action
        // and compare the difference. The first argument is matched in its described form: for
        // CoinCost_chip that is Text "CoinCost_chip", quotes included.
        int n = 0;
        for (const auto& call : layer->Calls())
            if (call.method == "trackEvent" && !call.args.empty() &&
                native::Describe(call.args[0]) == "Text \"" + event + "\"")
                ++n;
        return n;
    }
    int opened = 0;
    SymbolBoxDraw last;
};

TEST_F(ShopSymbolBoxesHostTest, AShopBoxOpensItsTipsInTheShopLayout) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    XGlobal* x = XGlobal::instance();
    ASSERT_NE(x, nullptr);
    // For the video box the price and currency are fillers: they are read only where buy is true.
    const struct {
        const char* box;
        CardBagType type;
        const char* picture;
        bool buy;  // the buy button (else the video button)
        const char* price;
        GoodsId currency;
    } cases[] = {
        {"Blue", CardBagType::CardBagBuleSymbol, "Video", false, "", GoodsId::Coin},
        {"Purple", CardBagType::CardBagPurpleSymbol, "Purple", true, "5000", GoodsId::Coin},
        {"Gold", CardBagType::CardBagOrangeSymbol, "Gold", true, "50", GoodsId::Gem},
    };
    const std::string w = kTips;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        ASSERT_NO_FATAL_FAILURE(OpenTips(c.box));
        CardTipsPopUp* tips = CardTipsPopUp::instance();
        ASSERT_NE(tips, nullptr);
        EXPECT_TRUE(tips->IsInshop);
        EXPECT_EQ(CardTipsPopUp::curCardBagType, c.type);
        EXPECT_EQ(tips->curBoxOpenstate, BoxOpenState::NO_Card);
        // This line and the next demand exactly one of the two buttons: Blue shows VideoBuy alone,
        // Purple and Gold show ShopBuy alone.
        EXPECT_EQ(Shown(w + "ShopBuy"), c.buy);
        EXPECT_EQ(Shown(w + "VideoBuy"), !c.buy);
        for (const char* slotPanel : {"Unlock", "Opening", "Other", "OpenObj", "QueueBtn",
                                      "Vip/VipBtn", "Vip/LabelVip", "Vip/LabelNoVip"})
            EXPECT_FALSE(Shown(w + slotPanel)) << slotPanel;
        // Exactly one of the five pictures may show. Normal and Rare belong to none of the three
        // cases, so they must stay hidden throughout.
        for (const char* picture : {"Video", "Purple", "Gold", "Normal", "Rare"})
            EXPECT_EQ(Shown(w + "Box/" + picture), std::string(picture) == c.picture) << picture;
        if (c.buy) {
            EXPECT_EQ(Text(w + "ShopBuy/Price"), c.price);
            ASSERT_NE(tips->ShopBuySprite.Get(), nullptr);
            EXPECT_EQ(tips->ShopBuySprite->sprite,
                      CardTipsPopUp::PriceIcon(*x, c.currency == GoodsId::Gem ? PriceType::gems
                                                                               : PriceType::coins));
            // Comparing with PriceIcon alone would also pass if PriceIcon gave the same icon for
            // both currencies; the name check rules that out.
            EXPECT_NE(tips->ShopBuySprite->sprite.find(c.currency == GoodsId::Gem ? "Gem" : "Coin"),
                      std::string::npos);
            EXPECT_FALSE(tips->ShopBuySprite->sprite.empty());
        }
        // The expected range comes from the BoxBags table, so it follows changes in that data,
        // while the prices above are literals that must be edited by hand.
        const BagCountData* row = BoxBags::Get(c.type);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Text(w + "Ranges/Coins/Value"), row->coinRange);
        // Closing the tips must lead back to the shop, which shows that the popup was laid over it
        // and did not replace it.
        ASSERT_TRUE(engine::UiDriver::Click(w + "CloseBtn"));
        ASSERT_TRUE(FramesUntil(2, [] { return Popup() == "ShopPopup"; }));
    }
    // Opened from a box slot (no shop under it) the same popup shows the slot layout again.
    UIScreenController::Instance()->CloseAllPopups();
    Frames(2);
    PlayerInfo::Instance().AddBox(0);
    // A static member, so it outlives any one popup; it is set before the popup is shown.
    CardTipsPopUp::openCardIndex = 0;
    UIScreenController::Instance()->CardTipsPopupShow(engine::EnumInt(CardBagType::BoxBagNormal));
    ASSERT_TRUE(FramesUntil(2, [] { return Popup() == "CardTipsPopup"; }));
    Frames(40);
    // The three shop openings before this left the flag true, so false here shows that it does not
    // carry over.
    EXPECT_FALSE(CardTipsPopUp::instance()->IsInshop);
    EXPECT_FALSE(Shown(w + "ShopBuy"));
    EXPECT_FALSE(Shown(w + "VideoBuy"));
    EXPECT_TRUE(Shown(w + "Unlock"));
    EXPECT_TRUE(Shown(w + "Box/Normal"));
}

TEST_F(ShopSymbolBoxesHostTest, BuyingPaysOnceAndOpensTheBox) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    const struct {
        const char* box;
        CardBagType type;
        bool coins;
        int price;
        const char* event;
    } cases[] = {
        {"Purple", CardBagType::CardBagPurpleSymbol, true, 5000, "CoinCost_chip"},
        {"Gold", CardBagType::CardBagOrangeSymbol, false, 50, "GemCost_chip"},
    };
    PlayerInfo& p = PlayerInfo::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        // Both balances exceed either price, so a charge in the wrong currency would go through
        // and show up in the sums below.
        p.amountOfCoins(7000);
        p.amountOfKeys(70);
        ASSERT_NO_FATAL_FAILURE(OpenTips(c.box));
        const int events = Tracked(c.event);
        opened = 0;
        ASSERT_TRUE(engine::UiDriver::Click(std::string(kTips) + "ShopBuy"));
        ASSERT_TRUE(FramesUntil(2, [] { return Popup() == "OpenCard"; }));
        // Fatal, because last describes this purchase only if a box was really opened.
        ASSERT_EQ(opened, 1);
        EXPECT_EQ(last.type, c.type);
        // Paid once: the balance is the old one less the price plus what the box gave.
        EXPECT_EQ(p.amountOfCoins(), 7000 - (c.coins ? c.price : 0) + last.coins);
        // For example, if Purple gives 300 coins and 2 gems, coins end at 7000 - 5000 + 300 = 2300
        // and gems at 70 - 0 + 2 = 72.
        EXPECT_EQ(p.amountOfKeys(), 70 - (c.coins ? 0 : c.price) + last.gems);
        EXPECT_EQ(Tracked(c.event), events + 1);
        // Leaves time for a second opening that comes late.
        Frames(10);
        EXPECT_EQ(opened, 1) << "one box for one payment";
    }
}

TEST_F(ShopSymbolBoxesHostTest, TooLittleMoneyLeadsToTheNotEnoughPopupAndOpensNothing) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    // Each case is one short in the currency its box costs, 4999 of 5000 coins and 49 of 50 gems,
    // with plenty of the other, so a check against the wrong balance would let the purchase
    // through.
    const struct {
        const char* box;
        int coins, gems;
    } cases[] = {{"Purple", 4999, 500}, {"Gold", 90000, 49}};
    PlayerInfo& p = PlayerInfo::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        p.amountOfCoins(c.coins);
        p.amountOfKeys(c.gems);
        ASSERT_NO_FATAL_FAILURE(OpenTips(c.box));
        opened = 0;
        ASSERT_TRUE(engine::UiDriver::Click(std::string(kTips) + "ShopBuy"));
        ASSERT_TRUE(FramesUntil(2, [] { return Popup() == "NotEnoughMoneyCNPopUp"; }));
        // The tips popup must have left the queue, not merely lie beneath the new one.
        EXPECT_FALSE(UIScreenController::Instance()->IsPopupAlreadyQueued("CardTipsPopup"));
        EXPECT_EQ(opened, 0);
        EXPECT_EQ(p.amountOfCoins(), c.coins);
        EXPECT_EQ(p.amountOfKeys(), c.gems);
    }
}

TEST_F(ShopSymbolBoxesHostTest, TheFreeBoxOpensOnceForAWatchedVideo) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    layer->Answer("hasRewardAd", true);
    ASSERT_NO_FATAL_FAILURE(OpenTips("Blue"));
    // Counts and balance are taken with the popup already open, so the later differences belong to
    // the click and the video alone.
    const int clicks = Tracked("Video_FreeboxShop_Click");
    const int videos = layer->CallCount("showRewardAd");
    const int coins = PlayerInfo::Instance().amountOfCoins();
    opened = 0;
    ASSERT_TRUE(engine::UiDriver::Click(std::string(kTips) + "VideoBuy"));
    EXPECT_EQ(Tracked("Video_FreeboxShop_Click"), clicks + 1);
    EXPECT_EQ(layer->CallCount("showRewardAd"), videos + 1);
    Frames(2);
    EXPECT_EQ(opened, 0) << "nothing before the video was watched";
    EXPECT_EQ(Popup(), "CardTipsPopup");
    // Built after the click, so that it carries the tag rewardVideoTag holds while the video is
    // pending.
    native::ScriptedNativeLayer::Post("onReceiveReward", "0|100|" + XGlobal::rewardVideoTag);
    ASSERT_TRUE(FramesUntil(2, [] { return Popup() == "OpenCard"; }));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(last.type, CardBagType::CardBagBuleSymbol);
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins + last.coins) << "nothing was paid";
    // A second answer of the same video opens no second box.
    native::ScriptedNativeLayer::Post("onReceiveReward", "0|100|" + XGlobal::rewardVideoTag);
    // Nothing visible should change this time, so there is no popup to wait for and a fixed number
    // of frames is run instead.
    Frames(10);
    EXPECT_EQ(opened, 1);
}

TEST_F(ShopSymbolBoxesHostTest, ATapFoldsAndUnfoldsTheBoxListFilledOnce) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    // The shop is opened once for all three boxes, unlike the other tests, which reopen it for
    // each case.
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    const struct {
        const char* box;
        CardBagType type;
    } cases[] = {{"Blue", CardBagType::CardBagBuleSymbol},
                 {"Purple", CardBagType::CardBagPurpleSymbol},
                 {"Gold", CardBagType::CardBagOrangeSymbol}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        const std::string box = std::string(kBoxes) + c.box;
        UICardItem* item = engine::GameObject::Find(box)->GetComponent<UICardItem>();
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(Shown(box + "/List"));
        // The list is filled by the first unfolding, not when the shop opens.
        EXPECT_FALSE(item->hasInit);
        ASSERT_TRUE(engine::UiDriver::Click(box));
        Frames(10);
        EXPECT_TRUE(item->Unfolded());
        EXPECT_TRUE(item->hasInit);
        EXPECT_TRUE(Shown(box + "/List"));
        EXPECT_TRUE(Shown(box + "/List/LeftBtn"));
        EXPECT_TRUE(Shown(box + "/List/RightBtn"));
        EXPECT_FALSE(Shown(box + "/List/Strip/Cell")) << "the template cell hides";
        const int cells = UICardCellItem::CellCount(c.type, item->cardBag());
        // Without this an empty bag would match an empty list, and the check of the first cell
        // would have nothing to read.
        ASSERT_GT(cells, 0);
        ASSERT_EQ(item->hScrollRect->totalCount, cells);
        // The first cell shows the bag's first card, on the box's background.
        const UICardCellItem::Fill first = UICardCellItem::FillOf(c.type, item->cardBag(), 0);
        ASSERT_NE(first.card, nullptr);
        EXPECT_EQ(Text(box + "/List/Strip/Content/Cell0/Num"), first.num);
        EXPECT_TRUE(Shown(box + "/List/Strip/Content/Cell0/Bg"));
        // Folded by a second tap and unfolded by a third: the list is not filled again (a
        // refill would write the first cell's amount anew).
        engine::GameObject* num = engine::GameObject::Find(box + "/List/Strip/Content/Cell0/Num");
        ASSERT_NE(num, nullptr);
        // Serves as a marker: it survives folding only if the cell is not written again.
        num->GetComponent<engine::Text>()->text = "kept";
        ASSERT_TRUE(engine::UiDriver::Click(box));
        Frames(2);
        EXPECT_FALSE(item->Unfolded());
        EXPECT_FALSE(Shown(box + "/List"));
        ASSERT_TRUE(engine::UiDriver::Click(box));
        Frames(2);
        EXPECT_TRUE(item->Unfolded());
        EXPECT_EQ(Text(box + "/List/Strip/Content/Cell0/Num"), "kept");
        // The fourth tap on this box, after unfold, fold and unfold, so it is folded again when
        // the loop moves to the next one.
        ASSERT_TRUE(engine::UiDriver::Click(box));
        Frames(2);
        EXPECT_EQ(item->curAnimState, 4);
    }
}

}  // namespace
