// The paid offer popups and the VIP popup in the booted game: each opens by its name from its
// template, shows the store's prices (and keeps its own text without one), chooses its bundle
// by the showing or the player's level, locks and unlocks its buttons on the payment results
// and closes on its own success; the economy grants a bundle once. The VIP popup's hooks tell
// the economy whether it started the purchase and mark the automatic showing.
#include <gtest/gtest.h>

#include <string>

#include "BootedGameFixture.h"
#include "definitions/EconomyServices.h"
#include "definitions/XGlobal.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Selectable.h"
#include "native/ScriptedNativeLayer.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerLevelCurve.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "profile/ProfileServices.h"
#include "screens/offers/OfferPopups.h"
#include "screens/offers/SubscribePopup.h"
#include "ui/framework/UIScreenController.h"

namespace {

// Boots the game for each test, opens offer popups by name and works them with scripted taps and
// posted payment results. The outcome is read back from the objects under UIRoot/Popups, the
// player's coins and stored values. The screen stack, the profile and the native layer's answers
// last for the whole test, so steps build on earlier ones: a price answer must be in place before
// the popup that shows it opens, and a popup is closed before the next case unless stacking is the
// point.
class OfferPopupsHostTest : public hosttest::BootedGameTest {
protected:
    // Both settings are made in the constructor, so they stand before a test body can call
    // BootToMenu.
    OfferPopupsHostTest() : BootedGameTest("offerpopups-") {
        overrides = {"clearTrack=true"};
        layer->Answer("isNetworkConnected", true);
    }
    void SetUp() override {
        BootedGameTest::SetUp();
        // The tests share one process, so the singleton is dropped here to keep a profile object
        // from an earlier test out of this one.
        PlayerInfo::ReleaseInstanceForTests();
    }
    static UIScreenController& Screens() { return *UIScreenController::Instance(); }
    // The return type must be void because the ASSERT macros leave the function with a plain
    // return. The five frames give the popup time to come up before its name is compared.
    void Open(const char* name) {
        ASSERT_TRUE(Screens().PushPopup(name)) << name;
        Frames(5);
        ASSERT_EQ(Screens().GetCurrentPopupName(), name);
    }
    static engine::GameObject* Find(const std::string& path) {
        return engine::GameObject::Find("UIRoot/Popups/" + path);
    }
    // A path that does not exist counts as inactive, so a false result alone does not prove that
    // the object is there.
    static bool Active(const std::string& path) {
        engine::GameObject* go = Find(path);
        return go != nullptr && go->activeInHierarchy();
    }
    static std::string TextAt(const std::string& path) {
        engine::GameObject* go = Find(path);
        auto* t = go != nullptr ? go->GetComponent<engine::Text>() : nullptr;
        return t != nullptr ? t->text : "<none>";
    }
    static bool Interactable(const std::string& path) {
        engine::GameObject* go = Find(path);
        auto* b = go != nullptr ? go->GetComponent<engine::Button>() : nullptr;
        return b != nullptr && b->interactable;
    }
    // The result travels as a posted message carrying the billing id as text, and the frames let
    // the game receive it before the test looks.
    void Pay(const char* method, int billingId) {
        native::ScriptedNativeLayer::Post(method, std::to_string(billingId));
        Frames(5);
    }
    // Searches by halves for the smallest experience that gives the level, which relies on the
    // curve never falling as experience grows. The curve's number is one above the player's level:
    // for level 5 the search wants the first amount where CalcLevelByExp returns 6.
    static void SetLevel(int level) {
        int lo = 0, hi = 50'000'000;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            // A middle value that is high enough may itself be the answer, so it stays in the
            // range; one that is too low is dropped. The range shrinks each round and ends with lo
            // equal to hi.
            if (PlayerLevelCurve::CalcLevelByExp(mid) - 1 >= level)
                hi = mid;
            else
                lo = mid + 1;
        }
        // The update takes a difference, not a total, so the present experience is subtracted.
        // Going from level 16 down to 2 passes a negative amount.
        LocalDB::UpdateCharacterExp(lo - LocalDB::GetCharacterExp());
        ASSERT_EQ(XGlobal::GetPlayerCurLevel(), level);
    }
    engine::LogCapture log;
};

TEST_F(OfferPopupsHostTest, EveryOfferOpensByItsNameFromItsTemplate) {
    BootToMenu();
    const char* names[] = {"LimitOfferPopup",    "SpecialOfferPopup", "SpecialFridayOfferPopup",
                           "DiscountOfferPopup", "SuperOfferPopup",   "SuperSalePopup",
                           "SubscribePopup"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // Cleared for each popup, so a message found below belongs to the one just opened.
        log.Clear();
        Open(name);
        EXPECT_FALSE(log.Contains("prefab is NULL"));
        EXPECT_FALSE(log.Contains(std::string("template UIPrefab/Popups/") + name));
        Frames(70);  // the delayed close button shows after a second
        EXPECT_TRUE(Active(std::string(name) + "/Window/CloseBtn"));
        PlayLines("tap CloseBtn\n", 2);
        Frames(3);
        // Only the popup's absence from the top is checked, not what lies beneath it.
        EXPECT_NE(Screens().GetCurrentPopupName(), name);
    }
}

TEST_F(OfferPopupsHostTest, TheLimitedOfferShowsTheLeadingBundleFirstAndGrantsItOnce) {
    layer->Answer("getPaymentData", native::Text(R"({"currency":"$","price_amount":2.99})"));
    BootToMenu();
    const std::string root = "LimitOfferPopup/Window/";
    Open("LimitOfferPopup");
    EXPECT_TRUE(Active(root + "PanelB"));
    EXPECT_FALSE(Active(root + "PanelA"));
    EXPECT_EQ(TextAt(root + "PanelB/Items/Item0/Count"), "x40000");  // the coins line first
    EXPECT_EQ(TextAt(root + "PanelB/BuyBtn/Label"), "$2.99") << "the store's price stays shown";
    struct IconCase {
        const char* item;
        const char* sprite;
    };
    // Every line has a picture: coins, gems, card bags and the symbols' head.
    for (const IconCase& c : {IconCase{"Item0", "CoinIcon"}, IconCase{"Item1", "GemIcon"},
                              IconCase{"Item2", "CardBagIcon"},
                              IconCase{"Item3", "SymbolHead_K_kitu"}}) {
        engine::GameObject* icon = Find(root + "PanelB/Items/" + c.item + "/Icon");
        ASSERT_NE(icon, nullptr) << c.item;
        auto* image = icon->GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->sprite, c.sprite) << c.item;
    }
    // Coins are compared with this starting amount, so the test does not depend on what a new
    // profile holds.
    const int coins = PlayerInfo::Instance().amountOfCoins();
    PlayLines("tap BuyBtn\n", 2);
    EXPECT_FALSE(Interactable(root + "PanelB/BuyBtn")) << "locked while the payment runs";
    Pay("onPaymentFail", 29);
    EXPECT_TRUE(Interactable(root + "PanelB/BuyBtn")) << "a failure unlocks";
    EXPECT_EQ(Screens().GetCurrentPopupName(), "LimitOfferPopup");
    PlayLines("tap BuyBtn\n", 2);
    Pay("onPaymentSuccess", 29);
    EXPECT_NE(Screens().GetCurrentPopupName(), "LimitOfferPopup") << "a success closes it";
    // The reward is claimed before the coins are counted.
    PlayLines("tap ClaimBtn\n", 3);
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins + 40000);
    EXPECT_EQ(Self::PlayerPrefsSelfSelf::GetInt("BuyGiftsLimit_Leading", 0), 1);
    Pay("onPaymentSuccess", 29);  // repeated: settled, nothing more
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins + 40000);
    // The next showing is the novice bundle.
    Open("LimitOfferPopup");
    EXPECT_TRUE(Active(root + "PanelA"));
    EXPECT_FALSE(Active(root + "PanelB"));
    // Both openings in this test are counted: the leading bundle was showing 1 and the novice
    // bundle is showing 2.
    EXPECT_EQ(Self::PlayerPrefsSelfSelf::GetInt("LimitOfferShowNum", 0), 2);
}

TEST_F(OfferPopupsHostTest, PricesComeFromTheStoreAndTheTemplateTextStaysWithoutOne) {
    BootToMenu();
    const std::string special = "SpecialOfferPopup/Window/BuyBtn/Label";
    const std::string friday = "SpecialFridayOfferPopup/Window/BuyBtn/";
    // No store price: the template's own words.
    Open("SpecialOfferPopup");
    const std::string buyWord = TextAt(special);
    EXPECT_FALSE(buyWord.empty());
    EXPECT_EQ(buyWord.find('$'), std::string::npos);
    PlayLines("tap CloseBtn\n", 2);
    // The answer changes while no offer is open; the next opening has to ask again to show it.
    layer->Answer("getPaymentData", native::Text(R"({"currency":"$","price_amount":4.99})"));
    Open("SpecialOfferPopup");
    EXPECT_EQ(TextAt(special), "$4.99");
    PlayLines("tap CloseBtn\n", 2);
    Open("SpecialFridayOfferPopup");
    EXPECT_EQ(TextAt(friday + "Label"), "$4.99");
    // Twice the store's 4.99 gives 9.98.
    EXPECT_EQ(TextAt(friday + "OldPrice"), "$9.98") << "the price before the half-price discount";
}

TEST_F(OfferPopupsHostTest, TheFridayCountDownRunsToThisWeeksFridayFromTheClock) {
    BootToMenu();  // the clock: Saturday 14 March 2026, 10:00 local time
    Open("SpecialFridayOfferPopup");
    Frames(2);
    // Six days after Saturday 10:00 is Friday 10:00, and 13 full hours more is 23:00, so the count
    // ends in the last hour of that Friday.
    EXPECT_EQ(TextAt("SpecialFridayOfferPopup/Window/Time"), "6d 13h");
}

TEST_F(OfferPopupsHostTest, TheLevelBandsChooseThePanel) {
    struct Case {
        const char* popup;
        int level;
        const char* shown;  // nullptr: no panel
    };
    // The cases sit on both sides of the lowest limits (4 and 5, 2 and 3) and on the first level
    // of the open-ended bands (16 and 9).
    const Case cases[] = {
        {"DiscountOfferPopup", 4, nullptr},      {"DiscountOfferPopup", 5, "Level_5_9"},
        {"DiscountOfferPopup", 12, "Level_10_15"}, {"DiscountOfferPopup", 16, "Level_16_"},
        {"SuperOfferPopup", 2, nullptr},         {"SuperOfferPopup", 3, "Level_3_8"},
        {"SuperOfferPopup", 9, "Level_9_"},
    };
    BootToMenu();
    const char* panels[] = {"Level_5_9", "Level_10_15", "Level_16_", "Level_3_8", "Level_9_"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.popup) + " " + std::to_string(c.level));
        SetLevel(c.level);
        Open(c.popup);
        for (const char* p : panels) {
            const std::string path = std::string(c.popup) + "/Window/" + p;
            // One list of panel names serves both popups, so names the current popup does not have
            // are passed over.
            if (Find(path) == nullptr) continue;
            // Each panel present must match, so a second visible panel fails too. The null test
            // comes first because a string must not be compared with a null pointer.
            EXPECT_EQ(Active(path), c.shown != nullptr && std::string(p) == c.shown) << p;
        }
        Screens().ClosePopup();
        Frames(3);
    }
}

TEST_F(OfferPopupsHostTest, TheSuperSaleLocksOnlyForItsSecondAndThirdGift) {
    BootToMenu();
    const std::string root = "SuperSalePopup/Window/";
    Open("SuperSalePopup");
    PlayLines("tap BuyBtn1\n", 2);
    // Buying gift 1 leaves the other buttons usable, while buying gift 2 below turns gift 1's
    // button off until its payment ends.
    EXPECT_TRUE(Interactable(root + "Gift2/BuyBtn2"));
    // Billing ids 15, 16 and 17 belong to gifts 1, 2 and 3; this ends the first payment before the
    // second begins.
    Pay("onPaymentCanceled", 15);
    PlayLines("tap BuyBtn2\n", 2);
    EXPECT_FALSE(Interactable(root + "Gift1/BuyBtn1"));
    Pay("onPaymentCanceled", 16);
    EXPECT_TRUE(Interactable(root + "Gift1/BuyBtn1"));
    PlayLines("tap BuyBtn3\n", 2);
    Pay("onPaymentSuccess", 17);
    EXPECT_TRUE(LocalDB::IsRemoveADed());
    EXPECT_EQ(Screens().GetCurrentPopupName(), "SuperSalePopup") << "the sale stays open";
    EXPECT_TRUE(Active(root + "AdsRemoved"));
}

TEST_F(OfferPopupsHostTest, ASpecialOfferSuccessWhileAnotherPopupIsOnTopLeavesItOpen) {
    BootToMenu();
    Open("SpecialOfferPopup");
    PlayLines("tap BuyBtn\n", 2);
    Open("SuperSalePopup");
    // Id 14 is the special offer's, which now lies under the sale. Closing whatever is on top at
    // this point would take away the wrong popup.
    Pay("onPaymentSuccess", 14);
    EXPECT_EQ(Screens().GetCurrentPopupName(), "SuperSalePopup");
    Screens().ClosePopup();
    Frames(3);
    // The offer is still on the stack after its own success, and comes back once the sale is gone.
    EXPECT_EQ(Screens().GetCurrentPopupName(), "SpecialOfferPopup");
}

TEST_F(OfferPopupsHostTest, TheVipPopupTellsTheEconomyItStartedThePurchaseAndCountsAutoShows) {
    BootToMenu();
    // The two hooks must be set before they can be called below.
    ASSERT_TRUE(EconomyServices::takeSubscribeByClick);
    ASSERT_TRUE(ProfileServices::markSubscribeAutoShow);
    // No purchase has been started yet, so there is no mark to take.
    EXPECT_FALSE(EconomyServices::takeSubscribeByClick());
    Open("SubscribePopup");
    EXPECT_TRUE(Active("SubscribePopup/Window/BuyBtn"));
    EXPECT_FALSE(Active("SubscribePopup/Window/Subscribed"));
    PlayLines("tap BuyBtn\n", 2);
    EXPECT_TRUE(EconomyServices::takeSubscribeByClick());
    EXPECT_FALSE(EconomyServices::takeSubscribeByClick()) << "asking clears the mark";
    Screens().ClosePopup();
    Frames(3);
    ProfileServices::markSubscribeAutoShow();
    // The flag is static, so it can be set while no popup exists and waits for the next opening.
    EXPECT_TRUE(SubscribePopup::IsAutoShow);
    Open("SubscribePopup");
    EXPECT_FALSE(SubscribePopup::IsAutoShow) << "the showing consumed the mark";
}

TEST_F(OfferPopupsHostTest, TheVipTermsNameTheStorePrice) {
    layer->Answer("getPaymentData", native::Text(R"({"currency":"$","price_amount":2.99})"));
    BootToMenu();
    Open("SubscribePopup");
    // TextAt does not ask whether a label is active, so both versions of the terms can be read in
    // one showing.
    EXPECT_NE(TextAt("SubscribePopup/Window/Terms").find("$2.99"), std::string::npos)
        << TextAt("SubscribePopup/Window/Terms");
    EXPECT_NE(TextAt("SubscribePopup/Window/TermsAndroid").find("$2.99"), std::string::npos);
}

}  // namespace
