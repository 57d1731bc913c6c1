// The power-up upgrade list and the quick coin box's shop buttons in the assembled game, reached
// as the player does: the shop request's "more offers" button, the shop's coin panel, then its
// "Upgrades" button. A row shows the price its purchase charges; a purchase takes that price once
// and grants the kind; too few coins charge and grant nothing and leave the button ready; the
// free form only starts a video. A tap on the coin box's coins or gems opens the shop on that
// currency's page and tells it the player came by himself.
#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>

#include "BootedGameFixture.h"
#include "core/MsgFacade.h"
#include "core/MsgMediator.h"
#include "definitions/XGlobal.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "profile/PlayerInfo.h"
#include "screens/shop/UpgradeScreen.h"
#include "ui/framework/UIScreenController.h"

namespace {

constexpr const char* kList = "UIRoot/Popups/UpgradeScreen/Window/List/";

// Keeps the body of the last "player came by himself" message.
struct InShopListener : MsgMediator {
    std::optional<InShopType> last;
    void handleMsg(MsgType id, const std::any& body, const Action&, const Action&) override {
        if (id != MsgType::Inshopbyself) return;
        const InShopType* t = std::any_cast<InShopType>(&body);
        last = t != nullptr ? std::optional<InShopType>(*t) : std::optional<InShopType>();
    }
};

class UpgradeScreenHostTest : public hosttest::BootedGameTest {
protected:
    UpgradeScreenHostTest() : BootedGameTest("upgradescreen-") { overrides = {"clearTrack=true"}; }
    void SetUp() override {
        BootedGameTest::SetUp();
        PlayerInfo::ReleaseInstanceForTests();  // a new player: no boards, no upgrade levels
    }
    static void CloseAllPopups() {
        UIScreenController* c = UIScreenController::Instance();
        for (int i = 0; i < 8 && !c->GetCurrentPopupName().empty(); ++i) c->ClosePopup();
    }
    static std::string Current() { return UIScreenController::Instance()->GetCurrentPopupName(); }
    static engine::Text* TextAt(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        return go != nullptr ? go->GetComponent<engine::Text>() : nullptr;
    }
    static std::string Shown(const std::string& path) {
        engine::Text* t = TextAt(path);
        return t != nullptr ? t->text : "<missing " + path + ">";
    }
    static BuyButtonIngame* Button(const std::string& kind) {
        engine::GameObject* go = engine::GameObject::Find(kList + kind + "/BuyBtn");
        return go != nullptr ? go->GetComponent<BuyButtonIngame>() : nullptr;
    }
    // The shop request, the notice's "more offers", the coin tab, then "Upgrades".
    void OpenUpgrades() {
        CloseAllPopups();
        Frames(2);
        ASSERT_TRUE(UIScreenController::Instance()->PushPopup("ShopPopup"));
        Frames(2);
        ASSERT_TRUE(engine::UiDriver::Click("UIRoot/Popups/NotEnoughMoneyCNPopUp/Window/MoreOffersBtn"));
        Frames(2);
        ASSERT_EQ(Current(), "ShopPopup");
        ASSERT_TRUE(engine::UiDriver::Click("UIRoot/Popups/ShopPopup/Window/Tabs/CoinTab"));
        Frames(2);
        ASSERT_TRUE(engine::UiDriver::Click(
            "UIRoot/Popups/ShopPopup/Window/Scroll/Content/Coins/UpgradesBtn"));
        Frames(2);
        ASSERT_EQ(Current(), "UpgradeScreen");
    }
};

TEST_F(UpgradeScreenHostTest, EachRowShowsItsNameHoldingsAndTheNextPurchasesPrice) {
    BootToMenu();
    ASSERT_NO_FATAL_FAILURE(OpenUpgrades());
    // A new game plays in Simplified Chinese.
    const struct {
        const char* kind;
        PropType type;
        const char* title;
        const char* have;  // with the profile's count or level for {0}
        const char* price;
    } cases[] = {
        {"helmet", PropType::helmet, "滑板", "拥有：{0}", "2000"},
        {"headstart500", PropType::headstart500, "500米冲刺", "拥有：{0}", "2000"},
        {"headstart2000", PropType::headstart2000, "2000米冲刺", "拥有：{0}", "6000"},
        {"scorebooster", PropType::scorebooster, "分数加成", "拥有：{0}", "3000"},
        {"flypack", PropType::flypack, "喷气背包", "等级{0}", "500"},
        {"doubleMultiplier", PropType::doubleMultiplier, "双倍倍数", "等级{0}", "500"},
    };
    PlayerInfo& p = PlayerInfo::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::string row = std::string(kList) + c.kind;
        const int held = PurchaseUpdater::IsPermanent(c.type)
                             ? p.GetCurrentTier(c.type, CharacterType::None, -1)
                             : p.GetUpgradeAmount(c.type);
        std::string have = c.have;
        have.replace(have.find("{0}"), 3, std::to_string(held));
        EXPECT_EQ(Shown(row + "/Title"), c.title);
        EXPECT_EQ(Shown(row + "/Have"), have);
        EXPECT_EQ(Shown(row + "/BuyBtn/Price"), c.price);
        EXPECT_EQ(Shown(row + "/BuyBtn/Label"), "购买");
    }
}

TEST_F(UpgradeScreenHostTest, APurchaseTakesTheShownPriceOnceAndGrantsTheKind) {
    struct Case {
        const char* name;
        const char* kind;
        PropType type;
        int coins;
        int coinsAfter;
        int gained;  // owned boards or head starts, or upgrade levels of a permanent kind
        const char* have;  // the row's holdings line, with the count after the tap
    } cases[] = {
        {"a board", "helmet", PropType::helmet, 2500, 500, 1, "拥有：{0}"},
        {"a head start", "headstart2000", PropType::headstart2000, 6000, 0, 1, "拥有：{0}"},
        {"a jet-pack level", "flypack", PropType::flypack, 800, 300, 1, "等级{0}"},
        {"too few coins for a board", "helmet", PropType::helmet, 1999, 1999, 0, "拥有：{0}"},
        {"too few coins for a level", "coinmagnet", PropType::coinmagnet, 499, 499, 0, "等级{0}"},
    };
    BootToMenu();
    PlayerInfo& p = PlayerInfo::Instance();
    const auto held = [&p](PropType type) {
        return PurchaseUpdater::IsPermanent(type) ? p.GetCurrentTier(type, CharacterType::None, -1)
                                                  : p.GetUpgradeAmount(type);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.amountOfCoins(c.coins);
        const int before = held(c.type);
        ASSERT_NO_FATAL_FAILURE(OpenUpgrades());
        const std::string shownPrice = Shown(std::string(kList) + c.kind + "/BuyBtn/Price");
        ASSERT_TRUE(engine::UiDriver::Click(std::string(kList) + c.kind + "/BuyBtn"));
        Frames(2);
        EXPECT_EQ(p.amountOfCoins(), c.coinsAfter);
        if (c.coinsAfter != c.coins) {
            EXPECT_EQ(std::to_string(c.coins - c.coinsAfter), shownPrice);
        }
        EXPECT_EQ(held(c.type), before + c.gained);
        std::string have = c.have;
        have.replace(have.find("{0}"), 3, std::to_string(before + c.gained));
        EXPECT_EQ(Shown(std::string(kList) + c.kind + "/Have"), have);
        ASSERT_NE(Button(c.kind), nullptr);
        EXPECT_FALSE(Button(c.kind)->purchaseInProgress());  // ready for the next tap
        EXPECT_EQ(Current(), "UpgradeScreen");
    }
}

TEST_F(UpgradeScreenHostTest, TheFreeFormStartsAVideoAndBuysNothing) {
    BootToMenu();
    PlayerInfo::Instance().amountOfCoins(10000);
    ASSERT_NO_FATAL_FAILURE(OpenUpgrades());
    const int boards = PlayerInfo::Instance().GetUpgradeAmount(PropType::helmet);
    BuyButtonIngame* button = Button("helmet");
    ASSERT_NE(button, nullptr);
    button->inbuy = false;
    ASSERT_TRUE(engine::UiDriver::Click(std::string(kList) + "helmet/BuyBtn"));
    Frames(2);
    EXPECT_EQ(button->videosAsked, 1);
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 10000);
    EXPECT_EQ(PlayerInfo::Instance().GetUpgradeAmount(PropType::helmet), boards);
}

TEST_F(UpgradeScreenHostTest, APurchaseReportTurnsOnlyAKindWithNothingLeftToBuyIntoMax) {
    BootToMenu();
    ASSERT_NO_FATAL_FAILURE(OpenUpgrades());
    engine::GameObject* buy = engine::GameObject::Find(std::string(kList) + "flypack/BuyBtn");
    ASSERT_NE(buy, nullptr);
    auto* updater = buy->GetComponent<PurchaseUpdater>();
    ASSERT_NE(updater, nullptr);
    const struct {
        PropType type;
        const char* label;
        const char* price;
        bool interactable;
    } cases[] = {
        {PropType::chest, "购买", "500", true},     // not an upgrade of this list: unchanged
        {PropType::flypack, "购买", "500", true},   // levels left: still for sale
        {PropType::letters, "已满级", "", false},   // nothing to buy: "Max", no price, no touch
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.type));
        updater->UpgradePurchased(c.type);
        EXPECT_EQ(Shown(std::string(kList) + "flypack/BuyBtn/Label"), c.label);
        EXPECT_EQ(Shown(std::string(kList) + "flypack/BuyBtn/Price"), c.price);
        EXPECT_EQ(buy->GetComponent<engine::Button>()->interactable, c.interactable);
    }
}

TEST_F(UpgradeScreenHostTest, TheCoinBoxOpensTheShopOnItsCurrencysPage) {
    const struct {
        const char* group;
        ShopTabType tab;
        InShopType sent;
    } cases[] = {{"Coins", ShopTabType::Coin, InShopType::SelfinCoin},
                 {"Gems", ShopTabType::Gem, InShopType::SelfinGem}};
    BootToMenu();
    PlayerInfo::Instance().amountOfCoins(1234);
    PlayerInfo::Instance().amountOfKeys(56);
    InShopListener listener;
    MsgFacade::registorMediator(&listener);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        ASSERT_NO_FATAL_FAILURE(OpenUpgrades());
        const std::string box = "UIRoot/Popups/UpgradeScreen/Window/Funds/CoinBox/";
        EXPECT_EQ(Shown(box + "Coins/Amount"), "1234");
        EXPECT_EQ(Shown(box + "Gems/Amount"), "56");
        XGlobal::shopTabReadyShow = ShopTabType::None;
        listener.last.reset();
        ASSERT_TRUE(engine::UiDriver::Click(box + c.group));
        Frames(2);
        EXPECT_EQ(Current(), "NotEnoughMoneyCNPopUp");
        EXPECT_EQ(XGlobal::shopTabReadyShow, c.tab);
        ASSERT_TRUE(listener.last.has_value());
        EXPECT_EQ(*listener.last, c.sent);
    }
    // The counters follow the bus's refresh message.
    ASSERT_NO_FATAL_FAILURE(OpenUpgrades());
    PlayerInfo::Instance().amountOfKeys(70);
    TextAt("UIRoot/Popups/UpgradeScreen/Window/Funds/CoinBox/Gems/Amount")->text = "stale";
    MsgFacade::sendMsg(MsgType::UpdateNums);
    EXPECT_EQ(Shown("UIRoot/Popups/UpgradeScreen/Window/Funds/CoinBox/Gems/Amount"), "70");
    MsgFacade::removeMediator(&listener);
}

}  // namespace
