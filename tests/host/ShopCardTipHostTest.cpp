// The full shop's card-tip panel in the booted game: each card-bag row's tip button shows the
// panel for its bag (picture, pack buttons with the bag's prices, no video part for a bag
// without a video), the panel's pack button pays for the bag shown, and the panel's close and
// every tab hide it again, refreshing the free card's countdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "BootedGameFixture.h"
#include "definitions/CardData.h"
#include "definitions/GlobalData.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "screens/shop/ShopScreen.h"
#include "screens/shop/UICardCellItem.h"
#include "screens/videos/FreeVideoOffers.h"
#include "ui/framework/UIScreenController.h"

namespace {

// Drives the card-tip panel of the running shop and checks the result twice: in the ShopScreen's
// public fields and in the scene objects found by path. Each test boots to the menu first and then
// opens the shop, since the paths below exist only while the popup stands. The panel is reached
// either by clicking a row's TipBtn, as the player does, or by calling ResetCardTipInof and then
// ShowCardTip(true), which also covers bags whose rows are not clicked here. Frames are run
// between an action and its check wherever the scene needs time to follow.
constexpr const char* kShop = "UIRoot/Popups/ShopPopup";
constexpr const char* kTip = "UIRoot/Popups/ShopPopup/Window/CardTip";

class ShopCardTipHostTest : public hosttest::QuietNewPlayerTest {
protected:
    ShopCardTipHostTest() : QuietNewPlayerTest("cardtip-") {}
    // Returns null when the shop does not open, when its object is not found or when it lacks a
    // ShopScreen, so callers assert on the result before using it.
    ShopScreen* OpenShop() {
        UIScreenController* c = UIScreenController::Instance();
        // Leftover popups go first, so that the popup name checked below can only come from the
        // push that follows.
        c->CloseAllPopups();
        Frames(2);
        // The wait runs only if the push was accepted; a refused push gives up at once.
        if (!c->PushShopScreen() || !FramesUntil(2, [] { return Popup() == "ShopPopup"; }))
            return nullptr;
        Frames(60);  // the popup has grown in
        engine::GameObject* go = engine::GameObject::Find(kShop);
        return go != nullptr ? go->GetComponent<ShopScreen>() : nullptr;
    }
    // An absent object and one under an inactive parent both count as hidden, so an expectation of
    // false also holds for a path that does not exist.
    static bool Shown(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        return go != nullptr && go->activeInHierarchy();
    }
    static std::string Text(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        auto* t = go != nullptr ? go->GetComponent<engine::Text>() : nullptr;
        return t != nullptr ? t->text : "<none>";
    }
};

TEST_F(ShopCardTipHostTest, EachBagRowShowsItsBagInThePanelAndTheTabsAndCloseHideIt) {
    // A fatal assertion inside a helper only leaves that helper; this wrapper stops the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ShopScreen* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(Shown(kTip)) << "the panel starts hidden";
    const GlobalData* defs = GlobalData::Instance();
    ASSERT_NE(defs, nullptr);
    const std::string tip = kTip;
    // Each row is paired with a different way of hiding the panel, so three passes cover the close
    // button and two tabs.
    const struct {
        const char* row;
        CardBagType bag;
        const char* hideBy;  // what hides the panel again
    } cases[] = {
        {"Bag1", CardBagType::CardBag1, "Window/CardTip/CloseBtn"},
        {"Bag2", CardBagType::CardBag2, "Window/Tabs/GemTab"},
        {"BagFood", CardBagType::CardBagAllIngredient, "Window/Tabs/CardTab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const CardBag* bag = defs->GetCardBag(c.bag);
        ASSERT_NE(bag, nullptr);
        // The pass before may have left another tab selected, as the GemTab of Bag2 does before
        // BagFood, so every pass turns back to the cards before pressing a row.
        ASSERT_TRUE(engine::UiDriver::Click(std::string(kShop) + "/Window/Tabs/CardTab"));
        const std::string row = std::string(kShop) + "/Window/Scroll/Content/Cards/" + c.row;
        Frames(2);
        ASSERT_TRUE(engine::UiDriver::Click(row + "/TipBtn"));
        Frames(2);
        ASSERT_TRUE(Shown(tip));
        EXPECT_EQ(shop->cardBagType, c.bag);
        // Compares addresses, not contents: the panel must refer to the very entry that GlobalData
        // returned.
        EXPECT_EQ(shop->cardBag, bag);
        ASSERT_NE(shop->cardimage.Get(), nullptr);
        EXPECT_EQ(shop->cardimage->sprite, defs->GetCardBagTexture(c.bag));
        EXPECT_TRUE(Shown(tip + "/BuyOne"));
        EXPECT_TRUE(Shown(tip + "/BuyTen"));
        EXPECT_EQ(Text(tip + "/BuyOne/Price/Text"), std::to_string(bag->buyOnePriceNum));
        EXPECT_EQ(Text(tip + "/BuyTen/Price/Text"), std::to_string(bag->buyTenPriceNum));
        // Comparing with the price type checks both directions: the coin icon must show for a coin
        // price and must be hidden for any other.
        EXPECT_EQ(Shown(tip + "/BuyOne/Price/Coin"), bag->buyOnePriceType == PriceType::coins);
        EXPECT_EQ(Shown(tip + "/BuyOne/Price/Gem"), bag->buyOnePriceType == PriceType::gems);
        // A bag without a video: neither the video icon nor its countdown shows.
        ASSERT_NE(shop->shopcardTipvideobtnhelp.Get(), nullptr);
        EXPECT_FALSE(shop->shopcardTipvideobtnhelp->IsVideoCardBag);
        EXPECT_FALSE(Shown(tip + "/Video/Icons"));
        EXPECT_FALSE(Shown(tip + "/Video/CountDown"));
        EXPECT_FALSE(Shown(tip + "/Video")) << "no empty video button";
        ASSERT_TRUE(engine::UiDriver::Click(std::string(kShop) + "/" + c.hideBy));
        Frames(2);
        EXPECT_FALSE(Shown(tip)) << "hidden by " << c.hideBy;
    }
}

TEST_F(ShopCardTipHostTest, ThePanelsPackButtonPaysForTheBagShownOnce) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    // Both balances are set to known amounts before the shop opens, so that the checks after the
    // purchase can be exact.
    PlayerInfo::Instance().amountOfKeys(500);
    PlayerInfo::Instance().amountOfCoins(10000);
    ShopScreen* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    const CardBag* bag = GlobalData::Instance()->GetCardBag(CardBagType::CardBag2);
    ASSERT_NE(bag, nullptr);
    // The test relies on a gem price: only then does an unchanged coin balance show that no
    // coin-priced bag was charged instead.
    ASSERT_EQ(bag->buyOnePriceType, PriceType::gems);
    ASSERT_TRUE(engine::UiDriver::Click(std::string(kShop) + "/Window/Tabs/CardTab"));
    ASSERT_TRUE(
        engine::UiDriver::Click(std::string(kShop) + "/Window/Scroll/Content/Cards/Bag2/TipBtn"));
    Frames(2);
    ASSERT_TRUE(engine::UiDriver::Click(std::string(kTip) + "/BuyOne"));
    Frames(5);
    // The exact difference also catches a double charge: at a price of 20 the balance must be 480,
    // and 460 would fail.
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), 500 - bag->buyOnePriceNum);
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 10000) << "the bag shown, not another";
    EXPECT_EQ(Popup(), "OpenCard") << "a single bag opens at once";
}

TEST_F(ShopCardTipHostTest, TheVideoBagShowsOnlyItsVideoASymbolBagOnlyItsSinglePack) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ShopScreen* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    const GlobalData* defs = GlobalData::Instance();
    // Bag1's row serves as the row argument for every bag below, because ResetCardTipInof ignores
    // a call without one, as the end of this test checks.
    engine::GameObject* cell =
        engine::GameObject::Find(std::string(kShop) + "/Window/Scroll/Content/Cards/Bag1");
    ASSERT_NE(cell, nullptr);
    const std::string tip = kTip;
    const struct {
        CardBagType bag;
        bool one, ten, video;
    } cases[] = {
        {CardBagType::VideoBag, false, false, true},
        {CardBagType::CardBagBuleSymbol, true, false, false},
        {CardBagType::CardBagPurpleSymbol, true, false, false},
        {CardBagType::CardBagOrangeSymbol, true, false, false},
        {CardBagType::CardBag3, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.bag));
        // The bag is set before the panel is shown, and the calls are made directly, without a
        // click on a tip button.
        shop->ResetCardTipInof(c.bag, defs->GetCardBag(c.bag), cell);
        shop->ShowCardTip(true);
        Frames(1);
        EXPECT_EQ(shop->cardBagType, c.bag);
        EXPECT_EQ(Shown(tip + "/BuyOne"), c.one);
        EXPECT_EQ(Shown(tip + "/BuyTen"), c.ten);
        EXPECT_EQ(shop->shopcardTipvideobtnhelp->IsVideoCardBag, c.video);
        // Either part is enough here, since the test does not fix whether the video is ready or
        // counting down; for the other bags both must be hidden.
        EXPECT_EQ(Shown(tip + "/Video/Icons") || Shown(tip + "/Video/CountDown"), c.video);
        EXPECT_EQ(Shown(tip + "/Video"), c.video);
        shop->ShowCardTip(false);
    }
    // Without a row nothing changes.
    shop->ResetCardTipInof(CardBagType::CardBag2, defs->GetCardBag(CardBagType::CardBag2), nullptr);
    // The loop ended on CardBag3, so finding it still set proves that the call for CardBag2 was
    // dropped.
    EXPECT_EQ(shop->cardBagType, CardBagType::CardBag3);
}

TEST_F(ShopCardTipHostTest, HidingThePanelRefreshesTheFreeCardsCountdown) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ShopScreen* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // Fetched before the panel opens and read again after it closes, so both checks look at the
    // same countdown.
    FreeCountDownShow* countdown = shop->freeCountDownShow_Card.Get();
    ASSERT_NE(countdown, nullptr);
    ASSERT_TRUE(engine::UiDriver::Click(std::string(kShop) + "/Window/Tabs/CardTab"));
    ASSERT_TRUE(
        engine::UiDriver::Click(std::string(kShop) + "/Window/Scroll/Content/Cards/Bag1/TipBtn"));
    Frames(1);
    // The starting state has to be idle, or the check at the end would pass without any refresh.
    EXPECT_FALSE(countdown->CountingDown());
    // The card video watched meanwhile: the countdown shows it once the panel hides.
    LocalDB::StartFreeCardAdTime();
    ASSERT_TRUE(engine::UiDriver::Click(std::string(kTip) + "/CloseBtn"));
    // No frames run after the click, so the refresh has to be done by the time the close click
    // returns.
    EXPECT_TRUE(countdown->CountingDown());
}

TEST_F(ShopCardTipHostTest, TheStripShowsOneCellPerCardWithItsPictureAndTheArrowsGlideIt) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ShopScreen* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    const GlobalData* defs = GlobalData::Instance();
    ASSERT_NE(shop->hScrollRect.Get(), nullptr);
    engine::GameObject* cellTemplate = shop->originCellItem.Get();
    ASSERT_NE(cellTemplate, nullptr);
    const struct {
        CardBagType bag;
        int cells;  // -1: one per card of the bag's table; else at most this many, every step-th
        int step;
    } cases[] = {
        {CardBagType::CardBag1, -1, 1},           {CardBagType::CardBagAllIngredient, -1, 1},
        {CardBagType::CardBagBuleSymbol, 7, 4},   {CardBagType::CardBagPurpleSymbol, 9, 5},
        {CardBagType::CardBagOrangeSymbol, 6, 7},
    };
    engine::GameObject* row =
        engine::GameObject::Find(std::string(kShop) + "/Window/Scroll/Content/Cards/Bag1");
    ASSERT_NE(row, nullptr);
    const std::string content = std::string(kTip) + "/Strip/Content";
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.bag));
        const CardBag* bag = defs->GetCardBag(c.bag);
        ASSERT_NE(bag, nullptr);
        const int cards = static_cast<int>(bag->cardList.size());
        // The division rounds up, because a last partial step still gives a cell. With a step of 4
        // and at most 7 cells, 9 cards give (9 + 3) / 4 = 3 cells, while 30 cards give 8, cut to
        // 7.
        const int expected = c.cells < 0 ? cards : std::min(c.cells, (cards + c.step - 1) / c.step);
        // An empty card table would leave nothing to compare, so it fails here.
        ASSERT_GT(expected, 0);
        shop->ResetCardTipInof(c.bag, bag, row);
        shop->ShowCardTip(true);
        // The total is checked before any frame runs: it is known at once, while the cells
        // themselves appear over the following frames.
        EXPECT_EQ(shop->hScrollRect->totalCount, expected);
        EXPECT_FALSE(cellTemplate->activeSelf()) << "the template cell stays hidden";
        // The strip fills a cell or so per frame.
        Frames(30);
        engine::GameObject* first = engine::GameObject::Find(content + "/Cell0");
        ASSERT_NE(first, nullptr) << "the strip holds its first cell";
        // The strip may hold fewer cells than its total, so only those present are checked, and
        // the total is just the upper limit.
        const int shown = static_cast<int>(shop->hScrollRect->content()->children().size());
        EXPECT_GT(shown, 0);
        EXPECT_LE(shown, expected);
        for (int i = 0; i < shown; ++i) {
            const std::string cell = content + "/Cell" + std::to_string(i);
            SCOPED_TRACE(cell);
            // The expected content is computed from the bag and the cell's index, then compared
            // with what the scene's cell displays.
            const UICardCellItem::Fill fill = UICardCellItem::FillOf(c.bag, bag, i);
            ASSERT_NE(fill.card, nullptr) << "every cell shows a card, none an empty square";
            engine::GameObject* icon = engine::GameObject::Find(cell + "/Icon");
            ASSERT_NE(icon, nullptr) << "the cell shows its picture";
            const std::string sprite = icon->GetComponent<engine::Image>()->sprite;
            EXPECT_EQ(sprite, UICardCellItem::IconOf(*fill.card));
            // A matching name alone would still pass if the picture did not exist, so the file is
            // looked up too.
            EXPECT_TRUE(engine::Resources::Exists("Sprites/" + sprite + ".png")) << sprite;
            EXPECT_EQ(Text(cell + "/Num"), fill.num);
            // A negative background index means that the cell has no background.
            EXPECT_EQ(Shown(cell + "/Bg"), fill.background >= 0);
        }
        shop->ShowCardTip(false);
    }
    // The arrows: the right one glides the strip left, the left one back right.
    shop->ResetCardTipInof(CardBagType::CardBag1, defs->GetCardBag(CardBagType::CardBag1), row);
    shop->ShowCardTip(true);
    Frames(30);
    engine::RectTransform* strip = shop->hScrollRect->content();
    // Read only after the strip has had frames to fill, so that the later difference comes from
    // the arrow.
    const float x0 = strip->anchoredPosition.x;
    ASSERT_TRUE(engine::UiDriver::Click(std::string(kTip) + "/RightBtn"));
    Frames(90);
    const float x1 = strip->anchoredPosition.x;
    // The margin of 1 keeps a tiny drift from counting as a glide: starting at 0, the strip must
    // end below -1.
    EXPECT_LT(x1, x0 - 1) << "the right arrow moves the cards left";
    ASSERT_TRUE(engine::UiDriver::Click(std::string(kTip) + "/LeftBtn"));
    Frames(90);
    // Measured from where the right arrow left the strip, so it must move back by more than 1 but
    // need not reach its starting place.
    EXPECT_GT(strip->anchoredPosition.x, x1 + 1) << "the left arrow moves them back";
}

}  // namespace
