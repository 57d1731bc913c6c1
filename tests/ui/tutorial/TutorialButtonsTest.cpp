// The menus' guidance buttons: when a guideline icon is due, what a click on a guideline button
// marks in the profile, and the tutorial popups' board gift.
#include <gtest/gtest.h>

#include <string>

#include "definitions/DefinitionsFixture.h"
#include "ui/UiComponents.h"
#include "ui/tutorial/TutorialButtons.h"

namespace {

// Drives the guidance buttons against the profile's popup flags. A guideline button decides on its
// icon when it is enabled, and a click reads that stored decision, not the flags. The order
// therefore matters: set the flags, create the button through Guideline, then activate it. The
// helper hands it back inactive so that its type is in place before that check. Tutorial buttons
// need no such order and act directly on the click.
class TutorialButtonsTest : public deftest::DefinitionsTest {
protected:
    void SetUp() override {
        DefinitionsTest::SetUp();
        ui::RegisterUiComponents();
    }
    GuidelineButton* Guideline(GuidelineButton::GuidelineButtonType type) {
        engine::GameObject* go = world.CreateObject("Guideline");
        go->SetActive(false);
        auto* b = go->AddComponent<GuidelineButton>();
        b->guidelineButtonType = type;
        return b;
    }
};

// One row sets the four flags and states the outcome. The helmet fields feed the hoverboard
// popup's flags, the task fields those of the first mission popup.
struct IconCase {
    const char* name;
    GuidelineButton::GuidelineButtonType type;
    bool helmetDue, helmetShown, taskDue, taskShown;
    bool icon;
    const char* logged;  // a line the check logs, or null
};

class GuidelineIconTest : public TutorialButtonsTest,
                          public ::testing::WithParamInterface<IconCase> {};

// Helmet needs due and not shown, whatever the task flags say. The task icon needs the same of its
// own flags and also gives way while the helmet's popup is due: TaskWhileHelmetDue logs a line and
// shows nothing.
TEST_P(GuidelineIconTest, TheIconIsDueWhenItsPopupIsDueAndNotShown) {
    const IconCase& c = GetParam();
    PlayerInfo& p = PlayerInfo::Instance();
    p.shouldShowHoverboardPopup(c.helmetDue);
    p.hasShownHoverboardPopup(c.helmetShown);
    p.shouldShowMission1Popup(c.taskDue);
    p.hasShownMission1Popup(c.taskShown);
    // Due in each row, so the PlayerMenuNever row shows that this flag does not raise an icon.
    p.shouldShownPlayerMenuPopup(true);
    GuidelineButton* b = Guideline(c.type);
    EXPECT_EQ(b->ShouldInfoIconShow(), c.icon);
    b->gameObject().SetActive(true);  // enabling raises the icon when due
    EXPECT_EQ(b->showIcon(), c.icon);
    if (c.logged != nullptr) {
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    }
}

using T = GuidelineButton::GuidelineButtonType;
// The name becomes the test's suffix, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Icons, GuidelineIconTest,
    ::testing::Values(
        IconCase{"HelmetDue", T::helmet, true, false, false, false, true, nullptr},
        IconCase{"HelmetShown", T::helmet, true, true, false, false, false, nullptr},
        IconCase{"HelmetNotDue", T::helmet, false, false, true, false, false, nullptr},
        IconCase{"TaskDue", T::task1, false, false, true, false, true, nullptr},
        IconCase{"TaskWhileHelmetDue", T::task1, true, false, true, false, false,
                 "Tried to show collect guideline icon when helmet was active"},
        IconCase{"TaskShown", T::task1, false, false, true, true, false, nullptr},
        IconCase{"PlayerMenuNever", T::playerMenuIntroduction, true, false, true, false, false,
                 nullptr},
        IconCase{"ShopNever", T::shopMenuIntroduction, true, false, true, false, false, nullptr},
        IconCase{"NotSet", T::_notSet, true, false, true, false, false,
                 "A guideline button wiggler is not set properly."}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(TutorialButtonsTest, AClickWithTheIconUpMarksItsPopupShownAndClearsTheIcon) {
    PlayerInfo& p = PlayerInfo::Instance();
    p.shouldShowHoverboardPopup(true);
    p.hasShownHoverboardPopup(false);
    GuidelineButton* b = Guideline(T::helmet);
    b->gameObject().SetActive(true);
    ASSERT_TRUE(b->showIcon());
    b->OnClick();
    EXPECT_FALSE(b->showIcon());
    EXPECT_TRUE(p.hasShownHoverboardPopup());
    EXPECT_FALSE(p.shouldShowHoverboardPopup());
    // A second click finds no icon: the profile stays as it is.
    p.shouldShowHoverboardPopup(true);
    // The popup is due again, but the button was not enabled anew, so its icon is still down and
    // the click leaves the flag set.
    b->OnClick();
    EXPECT_TRUE(p.shouldShowHoverboardPopup());
}

// The gift is measured against the amount held before, so the profile's starting stock does not
// matter.
TEST_F(TutorialButtonsTest, TheBoardsPopupsOkGivesThreeBoardsAndAnUnsetTypeSaysWhere) {
    PlayerInfo& p = PlayerInfo::Instance();
    const int before = p.GetUpgradeAmount(PropType::helmet);
    engine::GameObject* go = world.CreateObject("HelmetsOk");
    auto* ok = go->AddComponent<TutorialButton>();
    ok->tutorialType = TutorialButton::TutorialPopupType::Helmets;
    // buttonAction is left at its default here, which gives the boards; Cancel below gives none,
    // so the amount stays at before + 3.
    ok->OnClick();
    EXPECT_EQ(p.GetUpgradeAmount(PropType::helmet), before + 3);
    ok->buttonAction = TutorialButton::ButtonAction::Cancel;
    ok->OnClick();
    EXPECT_EQ(p.GetUpgradeAmount(PropType::helmet), before + 3);
    auto* unset = world.CreateObject("Forgotten")->AddComponent<TutorialButton>();
    unset->OnClick();
    EXPECT_TRUE(log.Contains("tutorialType was not defined in Forgotten"));
}

}  // namespace
