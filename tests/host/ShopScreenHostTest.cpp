// The full shop in the assembled game, opened as the player does (a shop request, then the
// notice's "more offers" button): the tab buttons scroll the content to their panel, a card
// bag's purchase takes its price once and opens the bag (a stocked pack opens without a charge,
// too little currency charges nothing and turns to the short currency's panel), and the offer
// carousel follows the player's level and pages with wrap-around, snapping onto its page.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "definitions/XGlobal.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/MeshComponents.h"
#include "core/LanguageManager.h"
#include "core/MsgFacade.h"
#include "kitchen/screen/DinnerScreen.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "screens/shop/ShopHelpers.h"
#include "screens/shop/ShopScreen.h"
#include "ui/framework/UIScreenController.h"

namespace {

constexpr const char* kShop = "UIRoot/Popups/ShopPopup";

class ShopScreenHostTest : public hosttest::BootedGameTest {
protected:
    ShopScreenHostTest() : BootedGameTest("shopscreen-") { overrides = {"clearTrack=true"}; }
    void TearDown() override {
        ClearStock();
        LocalDB::UpdateCharacterExp(-LocalDB::GetCharacterExp());
        BootedGameTest::TearDown();
    }
    static void ClearStock() {
        for (const ShopScreen::BagRow& row : ShopScreen::kBags)
            for (bool one : {true, false})
                LocalDB::UpdateCardBagCount(row.bag, -LocalDB::GetCardBagCount(row.bag, one), one);
    }
    static std::string Path(const std::string& p) { return std::string(kShop) + "/" + p; }
    static ShopScreen* Shop() {
        engine::GameObject* go = engine::GameObject::Find(kShop);
        return go != nullptr ? go->GetComponent<ShopScreen>() : nullptr;
    }
    static void CloseAllPopups() {
        UIScreenController* c = UIScreenController::Instance();
        for (int i = 0; i < 8 && !c->GetCurrentPopupName().empty(); ++i) c->ClosePopup();
    }
    // The menu's shop button shows the notice; its "more offers" button the full shop.
    void OpenShop() {
        CloseAllPopups();
        Frames(2);
        ASSERT_TRUE(UIScreenController::Instance()->PushPopup("ShopPopup"));
        Frames(2);
        ASSERT_EQ(UIScreenController::Instance()->GetCurrentPopupName(), "NotEnoughMoneyCNPopUp");
        ASSERT_TRUE(engine::UiDriver::Click("UIRoot/Popups/NotEnoughMoneyCNPopUp/Window/MoreOffersBtn"));
        Frames(2);
        ASSERT_EQ(UIScreenController::Instance()->GetCurrentPopupName(), "ShopPopup");
        ASSERT_NE(Shop(), nullptr);
    }
    static float ContentY() { return Shop()->shopallcontent.Get()->localPosition().y; }
    static float CarouselX() { return Shop()->offerlistcontent.Get()->localPosition().x; }
    static bool Active(const std::string& p) {
        engine::GameObject* go = engine::GameObject::Find(Path(p));
        return go != nullptr && go->activeInHierarchy();
    }
    // Raises the experience until the player's level is at least `level`.
    static void ReachLevel(int level) {
        for (int i = 0; i < 100000 && XGlobal::GetPlayerCurLevel() < level; ++i)
            LocalDB::UpdateCharacterExp(10);
    }
};

TEST(ShopScreenRules, PagingWrapsAroundAndPlacesEachPage) {
    struct Case {
        int cur, count;
        bool right;
        int next;
    } cases[] = {
        {0, 3, true, 1}, {2, 3, true, 0}, {0, 3, false, 2}, {1, 3, false, 0},
        {0, 1, true, 0}, {0, 1, false, 0}, {0, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cur) + " of " + std::to_string(c.count));
        EXPECT_EQ(ShopScreen::NextPage(c.cur, c.count, c.right), c.next);
    }
    EXPECT_FLOAT_EQ(ShopScreen::PageX(0), -330);
    EXPECT_FLOAT_EQ(ShopScreen::PageX(2), -1666);
}

TEST_F(ShopScreenHostTest, EachTabScrollsTheContentToItsPanel) {
    BootToMenu();
    OpenShop();
    // The content is 1800 high, a panel 600: cards on top, then gems, then coins.
    const struct {
        const char* tab;
        float y;
    } cases[] = {{"CardTab", 240}, {"CoinTab", 1440}, {"GemTab", 960}, {"CoinTab", 1440}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        ASSERT_TRUE(engine::UiDriver::Click(Path(std::string("Window/Tabs/") + c.tab)));
        Frames(2);
        EXPECT_FLOAT_EQ(ContentY(), c.y);
    }
}

TEST_F(ShopScreenHostTest, EachBagButtonShowsItsPriceAndCurrencyFromTheBagData) {
    BootToMenu();
    OpenShop();
    Frames(60);  // the bag rows have appeared one by one
    const struct {
        const char* button;
        const char* price;
        bool coin, gem;
    } cases[] = {{"Bag1/BuyOne", "1500", true, false},
                 {"Bag1/BuyTen", "13500", true, false},
                 {"Bag2/BuyTen", "180", false, true},
                 {"BagFood/BuyOne", "15", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        const std::string base = std::string("Window/Scroll/Content/Cards/") + c.button + "/Price/";
        engine::GameObject* text = engine::GameObject::Find(Path(base + "Text"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetComponent<engine::Text>()->text, c.price);
        EXPECT_EQ(Active(base + "Coin"), c.coin);
        EXPECT_EQ(Active(base + "Gem"), c.gem);
    }
}

TEST_F(ShopScreenHostTest, ACardBagPurchaseTakesItsPriceOnceAndOpensTheBag) {
    struct Case {
        const char* name;
        const char* button;
        int coins, gems;
        int stockedOne;  // CardBag2 one-packs in stock before the tap
        int coinsAfter, gemsAfter;
        const char* popup;  // what shows after the tap
    } cases[] = {
        {"one gem bag", "Bag2/BuyOne", 0, 100, 0, 0, 80, "OpenCard"},
        {"ten coin bags", "Bag1/BuyTen", 20000, 0, 0, 6500, 0, "OpenCardPopup"},
        {"a stocked pack", "Bag2/BuyOne", 0, 100, 1, 0, 100, "OpenCardPopup"},
        {"too few gems", "Bag2/BuyOne", 0, 19, 0, 0, 19, "NotEnoughMoneyCNPopUp"},
    };
    BootToMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearStock();
        LocalDB::UpdateCardBagCount(CardBagType::CardBag2, c.stockedOne, true);
        PlayerInfo& p = PlayerInfo::Instance();
        p.amountOfCoins(c.coins);
        p.amountOfKeys(c.gems);
        OpenShop();
        ASSERT_TRUE(engine::UiDriver::Click(Path("Window/Tabs/CardTab")));
        Frames(60);  // the bag rows have appeared one by one
        ASSERT_TRUE(engine::UiDriver::Click(Path(std::string("Window/Scroll/Content/Cards/") +
                                                 c.button)));
        Frames(30);
        // The icons of a purchase start from the pressed button (across from it: the content
        // may have scrolled since).
        const engine::GameObject* pressed = engine::GameObject::Find(
            Path(std::string("Window/Scroll/Content/Cards/") + c.button));
        ASSERT_NE(pressed, nullptr);
        EXPECT_FLOAT_EQ(Shop()->onPayPos.x, pressed->transform().position().x);
        EXPECT_EQ(p.amountOfCoins(), c.coinsAfter);
        EXPECT_EQ(p.amountOfKeys(), c.gemsAfter);
        EXPECT_EQ(UIScreenController::Instance()->GetCurrentPopupName(), c.popup);
        if (std::string(c.name) == "too few gems") {
            // Behind the notice the shop has turned to the gem panel.
            EXPECT_FLOAT_EQ(ContentY(), 960);
        }
    }
}

TEST_F(ShopScreenHostTest, TheCarouselFollowsTheLevelAndSnapsOntoItsOnlyPage) {
    BootToMenu();
    OpenShop();
    // A new player is below level 3: no carousel.
    ASSERT_LT(XGlobal::GetPlayerCurLevel(), 3);
    EXPECT_FALSE(Active("Window/Offers"));
    const struct {
        int level;
        bool low, high;
    } cases[] = {{3, true, false}, {9, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        ReachLevel(c.level);
        OpenShop();
        EXPECT_TRUE(Active("Window/Offers"));
        EXPECT_EQ(Shop()->allOfferlistCount, 1);
        EXPECT_EQ(Active("Window/Offers/Viewport/Content/Slot0/Low"), c.low);
        EXPECT_EQ(Active("Window/Offers/Viewport/Content/Slot0/High"), c.high);
        EXPECT_FALSE(Active("Window/Offers/Viewport/Content/Slot1"));
    }
    // Paging right from the last (only) page wraps to page 0 and glides back onto x -330.
    ASSERT_TRUE(engine::UiDriver::Click(Path("Window/Offers/NextBtn")));
    ASSERT_TRUE(Shop()->moving);
    engine::Transform* content = Shop()->offerlistcontent.Get();
    content->SetLocalPosition({-900, content->localPosition().y, 0});
    Frames(1);
    EXPECT_GT(CarouselX(), -900);
    EXPECT_LT(CarouselX(), -330);
    ASSERT_TRUE(FramesUntil(5, [] { return !Shop()->moving; }));
    EXPECT_FLOAT_EQ(CarouselX(), -330);
    EXPECT_EQ(Shop()->curIndex, 0);
}

TEST_F(ShopScreenHostTest, ASwipeOverTheCarouselPagesOnceInTheDirectionOfItsLastLargeStep) {
    struct Case {
        const char* name;
        std::vector<float> steps;
        int page;  // of three, from page 0
    } cases[] = {
        {"exactly 45 to the right", {45}, 0},
        {"exactly 45 to the left", {-45}, 0},
        {"only small steps", {30, -40, 44}, 0},
        {"a swipe to the left shows the next page", {-60}, 1},
        {"a swipe to the right the previous one", {60}, 2},
        {"the last large step decides", {-60, 20, 70}, 2},
    };
    BootToMenu();
    ReachLevel(3);  // the carousel shows from level 3
    OpenShop();
    engine::GameObject* viewport = engine::GameObject::Find(Path("Window/Offers/Viewport"));
    ASSERT_NE(viewport, nullptr);
    auto* slider = viewport->GetComponent<SliderSelectOfferlistinShop>();
    ASSERT_NE(slider, nullptr);
    ASSERT_EQ(slider->curScreen.Get(), Shop());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shop()->allOfferlistCount = 3;  // as if three offers were on show
        Shop()->curIndex = 0;
        slider->IsSlider = false;
        slider->m_Dir = SliderSelectOfferlistinShop::SliderDirect::None;
        for (float dx : c.steps) slider->OnDragStep(dx);
        slider->OnEndDragStep();
        slider->OnEndDragStep();  // a second release without a new swipe pages nothing
        EXPECT_EQ(Shop()->curIndex, c.page);
    }
}

TEST_F(ShopScreenHostTest, TheCoinScreenListsTheCatalogueWithItsPrices) {
    BootToMenu();
    OpenShop();
    ASSERT_TRUE(engine::UiDriver::Click(Path("Window/Tabs/CoinTab")));
    Frames(2);
    ASSERT_TRUE(engine::UiDriver::Click(Path("Window/Scroll/Content/Coins/CatalogueBtn")));
    Frames(2);
    ASSERT_EQ(UIScreenController::Instance()->GetCurrentPopupName(), "CoinScreen");
    const struct {
        int row;
        const char* amount;
        const char* price;
    } cases[] = {{0, "7500", "$0.99"}, {4, "100000", "$9.99"}, {5, "10", "$0.99"},
                 {8, "300", "$19.99"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const std::string row =
            "UIRoot/Popups/CoinScreen/Window/Body/Scroll/List/Row" + std::to_string(c.row);
        engine::GameObject* amount = engine::GameObject::Find(row + "/Amount");
        engine::GameObject* price = engine::GameObject::Find(row + "/Price");
        ASSERT_NE(amount, nullptr);
        ASSERT_NE(price, nullptr);
        EXPECT_EQ(amount->GetComponent<engine::Text>()->text, c.amount);
        EXPECT_EQ(price->GetComponent<engine::Text>()->text, c.price);
    }
    ASSERT_TRUE(engine::UiDriver::Click("UIRoot/Popups/CoinScreen/Window/CloseBtn"));
    Frames(2);
    EXPECT_EQ(UIScreenController::Instance()->GetCurrentPopupName(), "ShopPopup");
}

// The catalogue from the shop's coin panel: its list title names the catalogue, the quick coin
// box shows both balances, and the shop's background screen stands behind the popups until the
// catalogue closes, by its button or by the back key.
TEST_F(ShopScreenHostTest, TheCoinScreenTitlesItsListShowsTheBalanceAndStandsOnTheBackground) {
    BootToMenu();
    PlayerInfo::Instance().amountOfCoins(4321);
    PlayerInfo::Instance().amountOfKeys(87);
    const std::string menu = UIScreenController::Instance()->GetTopScreenName();
    ASSERT_NE(menu, CoinScreen::kBackgroundScreen);
    for (bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "close button");
        OpenShop();
        ASSERT_TRUE(engine::UiDriver::Click(Path("Window/Tabs/CoinTab")));
        Frames(2);
        ASSERT_TRUE(engine::UiDriver::Click(Path("Window/Scroll/Content/Coins/CatalogueBtn")));
        Frames(2);
        ASSERT_EQ(UIScreenController::Instance()->GetCurrentPopupName(), "CoinScreen");
        constexpr const char* kCoin = "UIRoot/Popups/CoinScreen/Window/";
        LanguageManager* lang = LanguageManager::Instance();
        ASSERT_NE(lang, nullptr);
        const struct {
            const char* label;
            const char* key;
        } titles[] = {{"ListTitle/Big", "coin_screen_title"}, {"ListTitle/Small", "coin_screen_hint"}};
        for (const auto& t : titles) {
            SCOPED_TRACE(t.label);
            engine::GameObject* go = engine::GameObject::Find(std::string(kCoin) + t.label);
            ASSERT_NE(go, nullptr);
            const std::string want = lang->GetLanguageStringByCountry("", t.key);
            EXPECT_FALSE(want.empty());
            EXPECT_NE(want, t.key);
            EXPECT_EQ(go->GetComponent<engine::Text>()->text, want);
        }
        const struct {
            const char* group;
            const char* amount;
        } funds[] = {{"Coins", "4321"}, {"Gems", "87"}};
        for (const auto& f : funds) {
            SCOPED_TRACE(f.group);
            engine::GameObject* g =
                engine::GameObject::Find(std::string(kCoin) + "Funds/CoinBox/" + f.group);
            ASSERT_NE(g, nullptr);
            EXPECT_TRUE(g->activeInHierarchy());
            engine::GameObject* a = engine::GameObject::Find(std::string(kCoin) + "Funds/CoinBox/" +
                                                             f.group + "/Amount");
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->GetComponent<engine::Text>()->text, f.amount);
        }
        EXPECT_EQ(UIScreenController::Instance()->GetTopScreenName(), CoinScreen::kBackgroundScreen);
        engine::GameObject* bg = engine::GameObject::Find("UIRoot/Screens/ShopBackgroundScreen/Background");
        ASSERT_NE(bg, nullptr);
        EXPECT_TRUE(bg->activeInHierarchy());
        if (byBackKey)
            UIScreenController::Instance()->ClosePopup();
        else
            ASSERT_TRUE(engine::UiDriver::Click(std::string(kCoin) + "CloseBtn"));
        Frames(2);
        EXPECT_EQ(UIScreenController::Instance()->GetCurrentPopupName(), "ShopPopup");
        EXPECT_EQ(UIScreenController::Instance()->GetTopScreenName(), menu);
        EXPECT_FALSE(bg->activeSelf());
    }
}

// The layout step of the catalogue: only a screen out of proportion lifts the scroll view's
// parent to the middle; its x stays.
TEST_F(ShopScreenHostTest, TheCoinScreenPlacesItsScrollViewOnlyWhenOutOfProportion) {
    BootToMenu();
    OpenShop();
    ASSERT_TRUE(UIScreenController::Instance()->PushPopup("CoinScreen"));
    Frames(2);
    engine::GameObject* go = engine::GameObject::Find("UIRoot/Popups/CoinScreen");
    ASSERT_NE(go, nullptr);
    CoinScreen* screen = go->GetComponent<CoinScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->_parentDragPanel.Get(), nullptr);
    engine::Transform* body = screen->_parentDragPanel.Get()->transform().parent();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->localPosition().y, -40);  // the game is never out of proportion
    const struct {
        bool outOfProportion;
        float y;
    } cases[] = {{false, -40}, {true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outOfProportion);
        body->SetLocalPosition({7, -40, 0});
        screen->PlaceDragPanel(c.outOfProportion);
        EXPECT_FLOAT_EQ(body->localPosition().x, 7);
        EXPECT_FLOAT_EQ(body->localPosition().y, c.y);
    }
    body->SetLocalPosition({0, -40, 0});
    UIScreenController::Instance()->ClosePopup();
    Frames(2);
}

// The kitchen's gem and coin shortcuts tell the open shop the player came by himself for that
// currency, in the form the shop reads.
TEST_F(ShopScreenHostTest, TheKitchensShopShortcutsTellTheShopWhichCurrencyThePlayerWants) {
    BootToMenu();
    LocalDB::UpdateTutorialStep(20);
    PlayLines("after 0.5 tap DinnerBtn\non screen DinnerScreen none\nafter 0.3 none\n");
    DinnerScreen* dinner = DinnerScreen::instace();
    ASSERT_NE(dinner, nullptr);
    OpenShop();
    const struct {
        const char* name;
        void (DinnerScreen::*shortcut)();
        bool coin;
    } cases[] = {{"coins", &DinnerScreen::OnBuyCoin, true}, {"gems", &DinnerScreen::OnBuyGem, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A shortage request first: not by himself, and the other currency.
        MsgFacade::sendMsg(MsgType::Inshopbyself,
                           c.coin ? InShopType::AutoInGem : InShopType::AutoInCoin);
        ASSERT_FALSE(ShopScreen::inshopbyself);
        ASSERT_EQ(Shop()->inshopIscoin, !c.coin);
        (dinner->*c.shortcut)();
        EXPECT_TRUE(ShopScreen::inshopbyself);
        EXPECT_EQ(Shop()->inshopIscoin, c.coin);
        EXPECT_EQ(XGlobal::shopTabReadyShow, c.coin ? ShopTabType::Coin : ShopTabType::Gem);
        CloseAllPopups();
        Frames(2);
        OpenShop();
    }
}

// The catalogue's currency icons draw as their sprites' outline polygons (the icon script writes
// the outlines beside the pictures): the coin as a twenty-cornered disc, the gem as its
// five-cornered outline, each spread over the icon's whole rectangle with the outline's own
// texture coordinates.
TEST_F(ShopScreenHostTest, TheCoinScreensCurrencyIconsDrawAsTheirOutlinePolygons) {
    BootToMenu();
    OpenShop();
    ASSERT_TRUE(UIScreenController::Instance()->PushPopup("CoinScreen"));
    Frames(2);
    ASSERT_EQ(UIScreenController::Instance()->GetCurrentPopupName(), "CoinScreen");
    const struct {
        int row;
        const char* sprite;
        int triangles;
    } cases[] = {{0, "CoinIcon", 18}, {4, "CoinIcon", 18}, {5, "GemIcon", 3}, {8, "GemIcon", 3}};
    const std::vector<engine::UiDrawItem> items = engine::UiSystem::BuildDrawList();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        engine::GameObject* icon = engine::GameObject::Find(
            "UIRoot/Popups/CoinScreen/Window/Body/Scroll/List/Row" + std::to_string(c.row) + "/Icon");
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->GetComponent<engine::Image>()->sprite, c.sprite);
        const engine::UiDrawItem* drawn = nullptr;
        for (const engine::UiDrawItem& item : items)
            if (&item.graphic->gameObject() == icon) drawn = &item;
        ASSERT_NE(drawn, nullptr);
        ASSERT_NE(drawn->mesh, nullptr) << "an outline mesh, not the plain rectangle";
        std::shared_ptr<const engine::SpriteMesh> outline = engine::SpriteOutline(c.sprite);
        ASSERT_NE(outline, nullptr);
        EXPECT_EQ(drawn->mesh->triangleCount(), c.triangles);
        ASSERT_EQ(drawn->mesh->vertices.size(), outline->vertices.size());
        float lx = 1e9f, hx = -1e9f, ly = 1e9f, hy = -1e9f;
        for (size_t i = 0; i < drawn->mesh->vertices.size(); ++i) {
            const engine::UIVertex& v = drawn->mesh->vertices[i];
            EXPECT_FLOAT_EQ(v.uv.x, outline->uv[i].x);
            EXPECT_FLOAT_EQ(v.uv.y, outline->uv[i].y);
            lx = std::min(lx, v.position.x);
            hx = std::max(hx, v.position.x);
            ly = std::min(ly, v.position.y);
            hy = std::max(hy, v.position.y);
        }
        EXPECT_NEAR(lx, drawn->rect.xMin(), 0.5f);
        EXPECT_NEAR(hx, drawn->rect.xMax(), 0.5f);
        EXPECT_NEAR(ly, drawn->rect.yMin(), 0.5f);
        EXPECT_NEAR(hy, drawn->rect.yMax(), 0.5f);
    }
    // A sprite without an outline file has none.
    EXPECT_EQ(engine::SpriteOutline("RecordTrophy"), nullptr);
    UIScreenController::Instance()->ClosePopup();
    Frames(2);
}

}  // namespace
