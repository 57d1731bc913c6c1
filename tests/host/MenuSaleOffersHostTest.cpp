// The sales the booted game's main menu opens by itself, on a calendar clock of the test's own:
// the Friday two-character special on its last two days of the week (once a launch, while
// Wuffel or Kittri is not owned, only when its pacing item is switched on) and the super sale
// while a sale period runs and it was not bought today. The crossed-out price before the
// discount on the Friday special carries a bar that crosses it out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "definitions/XGlobal.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Graphic.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "ui/framework/UIScreenController.h"
#include "ui/menu/MainScreen.h"
#include "ui/menu/MenuAutoPopups.h"

namespace {

using Prefs = Self::PlayerPrefsSelfSelf;

// Noon UTC on Monday 4 January 2027, and the days after it.
constexpr int64_t kMondayNoon = 1'799'064'000;
constexpr int64_t kDay = 86400;

class MenuSaleOffersHostTest : public hosttest::BootedGameTest {
protected:
    MenuSaleOffersHostTest() : BootedGameTest("menusales-") { overrides = {"clearTrack=true", "menuSalePopups=true"};
    }
    void SetUp() override {
        BootedGameTest::SetUp();
        PlayerInfo::ReleaseInstanceForTests();
        BootToMenu();
        engine::SetWallClock(&wall);
        LocalDB::UpdateTutorialStep(21);
        c = UIScreenController::InstanceOrNull();
        ASSERT_NE(c, nullptr);
        auto* menu = dynamic_cast<MainScreen*>(c->GetScreenFromCache("FrontUI"));
        ASSERT_NE(menu, nullptr);
        popups = menu->GetComponent<MenuAutoPopups>();
        ASSERT_NE(popups, nullptr);
        saved = {XGlobal::Billing_Subscribe_config, XGlobal::Billing_BlackFriday_config,
                 XGlobal::Billing_SuperSale_config, XGlobal::SuperSalePopup_Enable_config};
        XGlobal::Billing_Subscribe_config = "-1,4,30";  // the subscription stays out of the way
        XGlobal::purchaseEnabled = true;
    }
    void TearDown() override {
        XGlobal::Billing_Subscribe_config = saved[0];
        XGlobal::Billing_BlackFriday_config = saved[1];
        XGlobal::Billing_SuperSale_config = saved[2];
        XGlobal::SuperSalePopup_Enable_config = saved[3];
        engine::SetWallClock(nullptr);
        BootedGameTest::TearDown();
    }
    // A new launch's counters and a fresh day's pacing.
    void NewLaunch() {
        c->CloseAllPopups();
        Frames(2);
        Prefs::SetInt("MainShowSaleFridayNum", 0);
        LocalDB::ResetRomoteConfig_Billing(MenuAutoPopups::kFridayItem);
        LocalDB::ResetRomoteConfig_Billing(MenuAutoPopups::kSuperSaleItem);
    }
    std::string Offered() {
        popups->AutoPushPopupConfig();
        Frames(2);
        return c->GetCurrentPopupName();
    }
    engine::ManualWallClock wall{engine::SystemTimePoint(std::chrono::seconds(kMondayNoon))};
    UIScreenController* c = nullptr;
    MenuAutoPopups* popups = nullptr;
    std::vector<std::string> saved;
};

TEST_F(MenuSaleOffersHostTest, TheSaleDaysAreTheLocalThursdayAndFriday) {
    struct Case {
        int64_t utc;
        int64_t offsetHours;
        bool sale;
    };
    const Case cases[] = {
        {kMondayNoon + 2 * kDay, 0, false},                // Wednesday
        {kMondayNoon + 3 * kDay, 0, true},                 // Thursday
        {kMondayNoon + 4 * kDay, 0, true},                 // Friday
        {kMondayNoon + 5 * kDay, 0, false},                // Saturday
        {kMondayNoon + 4 * kDay + 12 * 3600 + 1, 0, false},  // Saturday 00:00:01 UTC
        {kMondayNoon + 4 * kDay + 12 * 3600 + 1, -2, true},  // still Friday at UTC-2
        {kMondayNoon + 2 * kDay + 12 * 3600 + 1, 0, true},   // Thursday 00:00:01
    };
    for (const Case& k : cases) {
        wall.SetUnixSeconds(k.utc);
        wall.SetOffset(std::chrono::hours(k.offsetHours));
        EXPECT_EQ(MenuAutoPopups::FridaySaleDays(wall.LocalNow()), k.sale) << k.utc;
    }
}

TEST_F(MenuSaleOffersHostTest, TheMenuOpensTheFridaySpecialOrTheSuperSaleByTheirRules) {
    struct Case {
        const char* what;
        int day;                // days after Monday
        const char* friday;     // its pacing item's value
        const char* superSale;  // the super sale's pacing item
        bool ownsBoth;          // Wuffel and Kittri owned
        bool boughtSaleToday;
        const char* expected;   // the popup on top afterwards ("" for none)
    };
    const Case cases[] = {
        {"Friday, switched on", 4, "0,2,300", "-1,4,30", false, false, "SpecialFridayOfferPopup"},
        {"Thursday", 3, "0,2,300", "-1,4,30", false, false,
         "SpecialFridayOfferPopup"},
        {"Wednesday: not its day", 2, "0,2,300", "-1,4,30", false, false, ""},
        {"switched off by default", 4, "-1,2,300", "-1,4,30", false, false, ""},
        {"both characters owned", 4, "0,2,300", "-1,4,30", true, false, ""},
        {"no Friday: the super sale", 2, "0,2,300", "0,4,30", false, false, "SuperSalePopup"},
        {"owned: the super sale", 4, "0,2,300", "0,4,30", true, false, "SuperSalePopup"},
        {"super sale bought today", 2, "-1,2,300", "0,4,30", false, true, ""},
        {"super sale switched off", 2, "-1,2,300", "-1,4,30", false, false, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        wall.SetUnixSeconds(kMondayNoon + k.day * kDay);
        NewLaunch();
        XGlobal::Billing_BlackFriday_config = k.friday;
        XGlobal::Billing_SuperSale_config = k.superSale;
        LocalDB::UpdateCharacterUnlockedState(CharacterType::Wuffel, k.ownsBoth);
        LocalDB::UpdateCharacterUnlockedState(CharacterType::Kittri, k.ownsBoth);
        Prefs::SetInt("SuperSaleToday_Payed", -1);
        if (k.boughtSaleToday) LocalDB::SetPayedSuperSaleToday();
        EXPECT_EQ(Offered(), k.expected);
    }
}

TEST_F(MenuSaleOffersHostTest, TheFridaySpecialOpensOnceALaunch) {
    wall.SetUnixSeconds(kMondayNoon + 4 * kDay);
    NewLaunch();
    XGlobal::Billing_BlackFriday_config = "0,5,0";
    XGlobal::Billing_SuperSale_config = "-1,4,30";
    LocalDB::UpdateCharacterUnlockedState(CharacterType::Wuffel, false);
    EXPECT_EQ(Offered(), "SpecialFridayOfferPopup");
    EXPECT_EQ(Prefs::GetInt("MainShowSaleFridayNum", 0), 1);
    c->CloseAllPopups();
    Frames(2);
    EXPECT_EQ(Offered(), "");  // the same launch: not again, though the day allows five
}

TEST_F(MenuSaleOffersHostTest, TheFridaySpecialsPriceBeforeTheDiscountCarriesItsCrossingOut) {
    wall.SetUnixSeconds(kMondayNoon + 4 * kDay);
    NewLaunch();
    XGlobal::Billing_BlackFriday_config = "0,2,300";
    LocalDB::UpdateCharacterUnlockedState(CharacterType::Wuffel, false);
    ASSERT_EQ(Offered(), "SpecialFridayOfferPopup");
    engine::GameObject* buy =
        engine::GameObject::Find("UIRoot/Popups/SpecialFridayOfferPopup/Window/BuyBtn");
    ASSERT_NE(buy, nullptr);
    engine::Transform* oldAt = buy->transform().Find("OldPrice");
    ASSERT_NE(oldAt, nullptr);
    engine::GameObject* old = &oldAt->gameObject();
    // The in-process game has no store prices: the price before the discount stays hidden,
    // and its crossing-out bar with it.
    EXPECT_FALSE(old->activeSelf());
    EXPECT_NE(old->GetComponent<engine::Text>(), nullptr);
    engine::Transform* strike = old->transform().Find("Strike");
    ASSERT_NE(strike, nullptr);
    EXPECT_TRUE(strike->gameObject().activeSelf());  // shows whenever the price does
    EXPECT_NE(strike->gameObject().GetComponent<engine::Image>(), nullptr);
}

}  // namespace
