// Buying consumable boards in the board popup of the assembled game: the button's price label
// shows what a tap charges, a tap with enough coins lowers the coins by exactly that price and
// adds the boards (kept in the save), the popup's coin label follows, and the owned-boards
// counter counts up one board at a time. Too few coins change nothing.
#include <gtest/gtest.h>

#include <string>

#include "BootedGameFixture.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "screens/boards/BoardButtons.h"
#include "ui/framework/UIScreenController.h"
#include "ui/menu/MainScreen.h"

namespace {

constexpr const char* kMenu = "UIRoot/Screens/FrontUI";
constexpr const char* kGuide = "UIRoot/Screens/FrontUI/Mid/GroundL/BoardGuideBtn";
constexpr const char* kPopup = "UIRoot/Popups/HelmetPopup/Window";

class BoardBuyHostTest : public hosttest::BootedGameTest {
protected:
    BoardBuyHostTest() : BootedGameTest("boardbuy-") { overrides = {"clearTrack=true", "menuSalePopups=false"}; }
    // The profile outlives the booted game: later tests must not meet this test's boards.
    void TearDown() override {
        if (PlayerInfo::HasInstance()) PlayerInfo::Instance().SetUpgradeAmount(PropType::helmet, 0);
        BootedGameTest::TearDown();
    }
    static std::string Label(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(std::string(kPopup) + "/" + path);
        auto* t = go != nullptr ? go->GetComponent<engine::Text>() : nullptr;
        return t != nullptr ? t->text : "<missing " + path + ">";
    }
    static int Boards() { return PlayerInfo::Instance().GetUpgradeAmount(PropType::helmet); }
    // Opens the board popup as the player does: through the menu's board guide, once its
    // first explanation has been seen.
    void OpenPopup() {
        LocalDB::UpdateTutorialStep(30);
        PlayerInfo& p = PlayerInfo::Instance();
        p.shouldShowHoverboardPopup(false);
        p.hasShownHoverboardPopup(true);
        engine::GameObject* menu = engine::GameObject::Find(kMenu);
        ASSERT_NE(menu, nullptr);
        menu->GetComponent<MainScreen>()->GainFocus();
        Frames(2);
        // The side list is closed while no mission reward waits: its toggle opens it.
        ASSERT_TRUE(engine::UiDriver::Click("UIRoot/Screens/FrontUI/Mid/GroundL/MainBtn"));
        Frames(30);
        ASSERT_TRUE(engine::UiDriver::Click(kGuide));
        Frames(2);
        ASSERT_EQ(UIScreenController::Instance()->GetCurrentPopupName(), "HelmetPopup");
    }
};

struct BuyCase {
    const char* name;
    int coins;
    bool bought;
};

TEST_F(BoardBuyHostTest, ATapChargesTheLabelPriceAndAddsTheBoardsOrChangesNothing) {
    const BuyCase cases[] = {
        {"plenty of coins", 20000, true},
        {"exactly the price", 6000, true},
        {"one coin short", 5999, false},
    };
    BootToMenu();
    for (const BuyCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerInfo& p = PlayerInfo::Instance();
        p.amountOfCoins(c.coins);
        p.SetUpgradeAmount(PropType::helmet, 2);
        OpenPopup();
        Frames(30);
        const std::string priceText = Label("BuyBtn/Price");
        const int price = std::atoi(priceText.c_str());
        // Three boards at the board's 2000 coins: the label advertises what a tap charges.
        EXPECT_EQ(priceText, "6000");
        EXPECT_EQ(Label("Funds/CoinBox/Coins/Amount"), std::to_string(c.coins));
        EXPECT_EQ(Label("BoardCount/Amount"), "2");

        ASSERT_TRUE(engine::UiDriver::Click(std::string(kPopup) + "/BuyBtn"));
        Frames(1);
        EXPECT_EQ(p.amountOfCoins(), c.bought ? c.coins - price : c.coins);
        EXPECT_EQ(Boards(), c.bought ? 5 : 2);
        EXPECT_EQ(Label("Funds/CoinBox/Coins/Amount"), std::to_string(p.amountOfCoins()));
        if (c.bought) {
            // The counter counts up one board at a time, each with its own rising "+1".
            EXPECT_EQ(Label("BoardCount/Amount"), "3");
            engine::GameObject* counter =
                engine::GameObject::Find(std::string(kPopup) + "/BoardCount");
            ASSERT_NE(counter, nullptr);
            EXPECT_NE(counter->transform().Find("BoardPlusOne(Clone)"), nullptr);
            Frames(22);  // a flash of 0.25 s and a pause of 0.1 s (21 frames): the next step
            EXPECT_EQ(Label("BoardCount/Amount"), "4");
            Frames(60);
            EXPECT_EQ(Label("BoardCount/Amount"), "5");
            // A board used: the lower count shows at once, without counting.
            p.UseUpgrade(PropType::helmet);
            EXPECT_EQ(Label("BoardCount/Amount"), "4");
            p.SetUpgradeAmount(PropType::helmet, 5);
        } else {
            Frames(30);
            EXPECT_EQ(Label("BoardCount/Amount"), "2");
        }
        UIScreenController::Instance()->ClosePopup();
        Frames(5);
    }
    // The purchase is in the save: a new start reads the lower coins and the boards.
    const int coins = PlayerInfo::Instance().amountOfCoins();
    game->Quit();
    game.reset();
    PlayerInfo::ReleaseInstanceForTests();
    BootToMenu();
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins);
    EXPECT_EQ(Boards(), 2);  // the last case bought nothing
}

TEST_F(BoardBuyHostTest, TheBuyButtonIsDrawnAsARoundedShadedShape) {
    BootToMenu();
    OpenPopup();
    Frames(10);
    engine::GameObject* buy = engine::GameObject::Find(std::string(kPopup) + "/BuyBtn");
    ASSERT_NE(buy, nullptr);
    const engine::UiDrawItem* drawn = nullptr;
    for (const engine::UiDrawItem& item : engine::UiSystem::BuildDrawList())
        if (&item.graphic->gameObject() == buy) drawn = &item;
    ASSERT_NE(drawn, nullptr);
    ASSERT_NE(drawn->mesh, nullptr);
    EXPECT_EQ(drawn->mesh->triangleCount(), 6 + 4 * 8);  // three bands and four corner fans
    // Shaded: the top is lighter than the bottom.
    float top = -1, bottom = 2, topY = -1e9f, bottomY = 1e9f;
    for (const engine::UIVertex& v : drawn->mesh->vertices) {
        if (v.position.y > topY) topY = v.position.y, top = v.color.g;
        if (v.position.y < bottomY) bottomY = v.position.y, bottom = v.color.g;
    }
    EXPECT_GT(top, bottom);
    // Touches on it reach the button (too few coins: nothing is bought).
    PlayerInfo::Instance().amountOfCoins(0);
    EXPECT_TRUE(engine::UiDriver::Click(std::string(kPopup) + "/BuyBtn"));
}

}  // namespace
