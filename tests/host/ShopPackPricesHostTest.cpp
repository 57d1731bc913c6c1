// The store's prices on the money packs in the assembled game: the not-enough notice and the full
// shop write each pack's price from the store's payment data of its billing id, and leave the
// label empty for a pack the store knows no price for (or answers with unreadable data).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "BootedGameFixture.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "ui/framework/UIScreenController.h"

namespace {

class ShopPackPricesHostTest : public hosttest::BootedGameTest {
protected:
    ShopPackPricesHostTest() : BootedGameTest("packprices-") {
        overrides = {"clearTrack=true"};
        // The store's data by billing id; other ids answer the bridge's empty "{}".
        layer->Respond("getPaymentData", [this](const native::NativeArgs& args) {
            int id = -1;
            if (!args.empty())
                if (const auto* v = std::get_if<int32_t>(&args[0])) id = *v;
            const auto it = store.find(id);
            return native::NativeResult::Ok(
                std::optional<std::string>(it != store.end() ? it->second : "{}"));
        });
    }
    static std::string Shown(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        engine::Text* t = go != nullptr ? go->GetComponent<engine::Text>() : nullptr;
        return t != nullptr ? t->text : "<missing " + path + ">";
    }
    std::map<int, std::string> store = {
        {1, R"({"currency":"¥","price_amount":6})"},
        {6, R"({"currency":"¥","price_amount":"198"})"},
        {7, R"({"currency":"$","price_amount":0.99})"},
        {12, "not json"},
    };
};

TEST_F(ShopPackPricesHostTest, TheNoticeAndTheShopShowEachPacksStorePrice) {
    BootToMenu();
    UIScreenController* c = UIScreenController::Instance();
    ASSERT_TRUE(c->PushPopup("ShopPopup"));
    Frames(2);
    ASSERT_EQ(c->GetCurrentPopupName(), "NotEnoughMoneyCNPopUp");
    const struct {
        const char* notice;  // the pack under the notice's "Window/Packs"
        const char* shop;    // the same pack in the full shop's content
        const char* price;
    } cases[] = {
        {"Gem1", "Gems/PackGem1", "¥6"},
        {"Gem2", "Gems/PackGem2", ""},  // no store data
        {"Gem6", "Gems/PackGem6", "¥198"},
        {"Coin1", "Coins/PackCoin1", "$0.99"},
        {"Coin6", "Coins/PackCoin6", ""},  // unreadable data
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.notice);
        EXPECT_EQ(Shown(std::string("UIRoot/Popups/NotEnoughMoneyCNPopUp/Window/Packs/") +
                        k.notice + "/Price"),
                  k.price);
    }
    ASSERT_TRUE(engine::UiDriver::Click("UIRoot/Popups/NotEnoughMoneyCNPopUp/Window/MoreOffersBtn"));
    Frames(2);
    ASSERT_EQ(c->GetCurrentPopupName(), "ShopPopup");
    for (const auto& k : cases) {
        SCOPED_TRACE(k.shop);
        EXPECT_EQ(Shown(std::string("UIRoot/Popups/ShopPopup/Window/Scroll/Content/") + k.shop +
                        "/Price"),
                  k.price);
    }
}

}  // namespace
