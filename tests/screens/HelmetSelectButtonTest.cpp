// The board-kind button: the state each kind shows (select, the video of the snow board, or the
// price in coins or gems), a tap in each state, and the theme button's marks.
#include <gtest/gtest.h>

#include "definitions/DefinitionsFixture.h"
#include "profile/Helmets.h"
#include "profile/PlayerInfo.h"
#include "screens/boards/HelmetSelectButton.h"

namespace {

using Kind = Helmets::HelmType;

// Builds one button with a child object for each part it switches, wired by hand as a screen
// template would do it. The tests read the children's own active flags to see what the button
// shows.
class HelmetSelectButtonTest : public deftest::DefinitionsTest {
protected:
    void SetUp() override {
        DefinitionsTest::SetUp();
        Helmets::Load();
        engine::GameObject* go = world.CreateObject("SelectBtn");
        button = go->AddComponent<HelmetSelectButton>();
        auto child = [&](const char* name) { return world.CreateObject(name, &go->transform()); };
        button->buy = child("Buy");
        button->select = child("Select");
        button->free = child("Free");
        button->buycoinSprite = child("Coin");
        button->buykeySprite = child("Gem");
        button->buypriceSprite = child("Price")->AddComponent<engine::Text>();
    }
    HelmetSelectButton* button = nullptr;
};

// One button runs through all the kinds in turn, so each row also proves that the state object
// shown for the previous kind was switched off. The normal kind needs no unlock in the profile,
// and the snow board fills in its price of 60 gems even though its state is the video.
TEST_F(HelmetSelectButtonTest, EachKindShowsItsStateAndPrice) {
    const struct {
        const char* name;
        Kind kind;
        bool unlock;
        HelmetSelectButton::State state;
        bool coin, gem;
        const char* price;
    } cases[] = {
        {"always unlocked", Kind::normal, false, HelmetSelectButton::State::select, false, false,
         ""},
        {"locked, for coins", Kind::bouncer, false, HelmetSelectButton::State::buy, true, false,
         "6000"},
        {"locked snow board: the video", Kind::snowhelm, false,
         HelmetSelectButton::State::freeView, false, true, "60"},
        {"unlocked by the player", Kind::miami, true, HelmetSelectButton::State::select, false,
         false, ""},
    };
    button->UpdateSelectState(Kind::bouncer);  // before InitButton: nothing happens
    EXPECT_EQ(button->currentHelmtype, Kind::notset);
    button->InitButton();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous row left behind. The snow board leaves the gem mark on and the
        // price at 60, so without this the miami row would depend on the button wiping them
        // itself.
        button->buypriceSprite.Get()->text = "";
        button->buycoinSprite.Get()->SetActive(false);
        button->buykeySprite.Get()->SetActive(false);
        // The unlock must come before the update, which works out the state from the profile.
        if (c.unlock) PlayerInfo::Instance().UnlockHelmet(c.kind);
        button->UpdateSelectState(c.kind);
        EXPECT_EQ(button->activeState, c.state);
        // The state has one value, so these three checks together require exactly one of the
        // objects to be active.
        EXPECT_EQ(button->buy.Get()->activeSelf(), c.state == HelmetSelectButton::State::buy);
        EXPECT_EQ(button->select.Get()->activeSelf(),
                  c.state == HelmetSelectButton::State::select);
        EXPECT_EQ(button->free.Get()->activeSelf(),
                  c.state == HelmetSelectButton::State::freeView);
        EXPECT_EQ(button->buycoinSprite.Get()->activeSelf(), c.coin);
        EXPECT_EQ(button->buykeySprite.Get()->activeSelf(), c.gem);
        EXPECT_EQ(button->buypriceSprite.Get()->text, c.price);
    }
}

// A tap acts on the state set by the last UpdateSelectState. The snow board tap raises videosAsked
// to 1. The bouncer costs 6000 coins against the 10 in the profile, so its purchase fails within
// OnClick, and the coins stay at 10.
TEST_F(HelmetSelectButtonTest, ATapShowsTheVideoOrTriesToBuyAndTooFewCoinsUnlockNothing) {
    button->InitButton();
    button->UpdateSelectState(Kind::snowhelm);
    button->OnClick();
    EXPECT_EQ(button->videosAsked, 1);
    // With an argument amountOfCoins sets the balance, and without one it reads it.
    PlayerInfo::Instance().amountOfCoins(10);
    button->UpdateSelectState(Kind::bouncer);
    button->OnClick();
    EXPECT_FALSE(button->purchaseInProgress());  // the failure report cleared it
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 10);
    // The state is worked out afresh from the profile, so buy here shows that the failed purchase
    // did not unlock the kind.
    button->UpdateSelectState(Kind::bouncer);
    EXPECT_EQ(button->activeState, HelmetSelectButton::State::buy);
    EXPECT_EQ(button->videosAsked, 1);  // a buy tap asks for no video
}

TEST_F(HelmetSelectButtonTest, ThemeButtonMarksAndPress) {
    engine::GameObject* go = world.CreateObject("Theme");
    auto* theme = go->AddComponent<HelmetThemeButton>();
    theme->selectedSprite = world.CreateObject("Selected", &go->transform());
    theme->ownedSprite = world.CreateObject("Owned", &go->transform());
    // The last argument is the button's index, which a press hands to OnPress.
    theme->InitButton({1, 0, 0, 1}, {0, 0, 1, 1}, 4);
    // Starts at -1, which is no index, so a callback that never ran cannot pass for a press.
    int pressed = -1;
    theme->OnPress = [&](int i) { pressed = i; };
    theme->ButtonPressed();
    EXPECT_EQ(pressed, 4);
    // Selected takes precedence over owned: state 2 shows the selected mark alone. Because it
    // follows state 1, that row also proves the owned mark is switched off again.
    const struct {
        int state;
        bool selected, owned;
    } cases[] = {{0, false, false}, {1, false, true}, {2, true, false}};
    for (const auto& c : cases) {
        theme->SetButtonState(c.state);
        EXPECT_EQ(theme->selectedSprite.Get()->activeSelf(), c.selected) << c.state;
        EXPECT_EQ(theme->ownedSprite.Get()->activeSelf(), c.owned) << c.state;
    }
}

}  // namespace
