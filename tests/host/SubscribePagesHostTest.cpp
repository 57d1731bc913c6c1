// The subscription popup's two page links in the booted game: each opens its own address (a
// setting) in the system browser, once per tap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "engine/Settings.h"
#include "social/SettingsPopup.h"
#include "ui/framework/UIScreenController.h"

namespace {

// Boots the game to its menu, pushes the subscription popup and taps its two link buttons in turn.
// Each pass collects what SettingsPopup::OnPageOpened reports during one tap and compares it with
// the setting paired with that button.
class SubscribePagesHostTest : public hosttest::BootedGameTest {
protected:
    SubscribePagesHostTest() : BootedGameTest("vip-pages-") {
        overrides = {"clearTrack=true", "autoSubscribePopup=false", "menuSalePopups=false"};
    }
};

TEST_F(SubscribePagesHostTest, EachLinkOpensItsOwnPage) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    UIScreenController* screens = UIScreenController::InstanceOrNull();
    ASSERT_NE(screens, nullptr);
    screens->PushPopup("SubscribePopup");
    Frames(30);
    ASSERT_EQ(screens->GetCurrentPopupName(), "SubscribePopup");
    struct Case {
        const char* button;
        const char* setting;
    };
    const Case cases[] = {{"TermsBtn", "subscriptionTermsUrl"},
                          {"PrivacyBtn", "privacyPolicyUrl"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const std::string want = engine::Settings::GetString(c.setting, "");
        // An unset address would let an event carrying an empty address pass as a match.
        ASSERT_FALSE(want.empty());
        std::vector<std::string> opened;
        // The listener writes to a vector local to this pass, so it has to be removed before the
        // pass ends.
        const auto token = SettingsPopup::OnPageOpened.Add(
            [&](const std::string& url) { opened.push_back(url); });
        PlayLines(std::string("tap UIRoot/Popups/SubscribePopup/Window/") + c.button +
                  "\nafter 0.2 none\n");
        SettingsPopup::OnPageOpened.Remove(token);
        // Comparing the whole list also fails when one tap raises the event twice.
        EXPECT_EQ(opened, std::vector<std::string>{want});
        EXPECT_EQ(screens->GetCurrentPopupName(), "SubscribePopup") << "the popup stays open";
    }
}

}  // namespace
