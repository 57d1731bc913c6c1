// The character screen's kit widgets on their own objects: the swipe recogniser's directions,
// the outfit strip's buttons, their presses and its marker, and the buy / choose button's looks.
#include <gtest/gtest.h>

#include <vector>

#include "definitions/DefinitionsFixture.h"
#include "engine/ui/Selectable.h"
#include "profile/PlayerInfo.h"
#include "profile/LocalDB.h"
#include "ui/character/CharacterScreen.h"
#include "ui/character/CharacterScreenKit.h"
#include "ui/character/CharacterScreenManager.h"

namespace {

// Builds the screen's widgets by hand from bare game objects, drives them through their public
// calls and reads the result off the objects, the profile and the listeners. The swipe test sends
// drag events, the strip test follows presses and the marker, and the button test walks through
// the looks and then chooses a card. Manager and economy state outlives a single test, so SetUp
// resets the manager after the definitions are in place, and TearDown clears both before the base
// class takes the definitions down.
class CharacterScreenKitTest : public deftest::DefinitionsTest {
protected:
    void SetUp() override {
        DefinitionsTest::SetUp();
        charscreen::RegisterCharacterScreenComponents();  // copies of the buttons keep theirs
        CharacterScreenManager::ResetForTests();
    }
    void TearDown() override {
        CharacterScreenManager::ResetForTests();
        EconomyServices::ClearAll();
        DefinitionsTest::TearDown();
    }
};

// A drag to the left (negative x) records Right, and a drag to the right records Left. The limit
// itself does not count: 45 units leave None, 46 record a direction.
TEST_F(CharacterScreenKitTest, ADragBeyond45UnitsRecordsItsDirectionAndTheEndClearsTheFlag) {
    struct Case {
        float dx;
        SliderSelectCharacter::SliderDirect dir;
        bool sliding;
    } cases[] = {
        {-46, SliderSelectCharacter::SliderDirect::Right, true},
        {46, SliderSelectCharacter::SliderDirect::Left, true},
        {-45, SliderSelectCharacter::SliderDirect::None, false},
        {45, SliderSelectCharacter::SliderDirect::None, false},
        {0, SliderSelectCharacter::SliderDirect::None, false},
    };
    for (const Case& k : cases) {
        // A new object per case, so a direction recorded by an earlier row cannot leak into the
        // next.
        engine::GameObject* go = engine::GameObject::Create("Swipe");
        auto* s = go->AddComponent<SliderSelectCharacter>();
        engine::PointerEventData e;
        e.delta = {k.dx, 0};
        s->OnDrag(e);
        EXPECT_EQ(s->m_Dir, k.dir) << k.dx;
        EXPECT_EQ(s->IsSlider, k.sliding) << k.dx;
        // Ending the drag must also be harmless when no swipe was recorded, as in the 45 and 0
        // rows.
        s->OnEndDrag(e);
        EXPECT_FALSE(s->IsSlider);
    }
}

TEST_F(CharacterScreenKitTest, TheOutfitStripMakesAtMostThreeButtonsThatReportTheirOutfits) {
    engine::GameObject* root = engine::GameObject::Create("Strip");
    // The root stays inactive until the three references are set, because the strip uses them as
    // it wakes: the marker is moved to the default button at that point.
    root->SetActive(false);
    engine::GameObject* def = engine::GameObject::Create("Default", &root->transform());
    def->AddComponent<engine::Button>();
    def->AddComponent<CharacterThemeButton>();
    engine::GameObject* custom = engine::GameObject::Create("Custom", &root->transform());
    custom->transform().SetLocalPosition({100, 0, 0});
    custom->AddComponent<engine::Button>();
    custom->AddComponent<CharacterThemeButton>();
    engine::GameObject* marker = engine::GameObject::Create("Marker", &root->transform());
    // Off both buttons at the start, so that finding it at x 0 later proves the strip moved it.
    marker->transform().SetLocalPosition({50, 50, 0});
    auto* strip = root->AddComponent<UICharacterThemeShifter>();
    strip->_defaultCharacterThemeButton = engine::Ref<engine::GameObject>(def);
    strip->_customCharacterThemeButton = engine::Ref<engine::GameObject>(custom);
    strip->_selectedMarker = engine::Ref<engine::GameObject>(marker);
    root->SetActive(true);
    // Made: the marker starts on the base outfit's button.
    EXPECT_FLOAT_EQ(marker->transform().position().x, 0);
    std::vector<int> pressed;
    strip->AddOnChangeThemeListener([&](int i) { pressed.push_back(i); });

    // Five outfits are offered but three buttons are made, so the cap is tested and not just the
    // count.
    strip->MakeCustomThemesAvailable(std::vector<CharacterTheme>(5));
    ASSERT_EQ(strip->customButtons().size(), 3u);
    // The default stands at 0 and the custom button at 100; the further buttons carry on at the
    // same spacing of 100.
    const float xs[] = {100, 200, 300};
    for (size_t i = 0; i < 3; ++i) {
        CharacterThemeButton* b = strip->customButtons()[i];
        EXPECT_TRUE(b->gameObject().activeSelf());
        EXPECT_FLOAT_EQ(b->transform().localPosition().x, xs[i]);
        // Button i of the custom list reports outfit i + 1, since outfit 0 belongs to the default
        // button. Pressing the three in turn and then the default gives 1, 2, 3, 0.
        b->ButtonPressed();
    }
    EXPECT_EQ(strip->customButtons()[1]->gameObject().name(), "2CharThemeBtn");
    EXPECT_EQ(strip->customButtons()[2]->gameObject().name(), "3CharThemeBtn");
    def->GetComponent<CharacterThemeButton>()->ButtonPressed();
    EXPECT_EQ(pressed, (std::vector<int>{1, 2, 3, 0}));

    // SelectButton takes the outfit number, not the index in customButtons: 3 is the last custom
    // button, at x 300, and 0 is the default.
    strip->SelectButton(3);
    EXPECT_FLOAT_EQ(marker->transform().position().x, 300);
    strip->SelectButton(0);
    EXPECT_FLOAT_EQ(marker->transform().position().x, 0);
    // The shown card's outfit moves the marker and counts as seen; the same card again does
    // nothing.
    strip->UpdateUIForCharacter(CharacterType::Wuffel, 2);
    EXPECT_EQ(strip->activeTheme(), 2);
    EXPECT_FLOAT_EQ(marker->transform().position().x, 200);
    EXPECT_TRUE(PlayerInfo::Instance().IsThemeSeenForCharacter(CharacterType::Tabbo, 2));

    // Fewer outfits: the buttons past them hide; disabling hides them all.
    strip->MakeCustomThemesAvailable(std::vector<CharacterTheme>(1));
    // With one outfit left the list still holds three buttons, so indexes 1 and 2 stay valid and
    // are merely inactive.
    EXPECT_TRUE(strip->customButtons()[0]->gameObject().activeSelf());
    EXPECT_FALSE(strip->customButtons()[1]->gameObject().activeSelf());
    EXPECT_FALSE(strip->customButtons()[2]->gameObject().activeSelf());
    root->SetActive(false);
    EXPECT_FALSE(strip->customButtons()[0]->gameObject().activeSelf());
}

// The looks and the states are listed in the same order, so state s must show look s and hide the
// other three. The second half follows a choice from the button through to the profile and back to
// the label.
TEST_F(CharacterScreenKitTest, TheBuyOrChooseButtonShowsOneLookPerStateAndChoosesItsCard) {
    engine::GameObject* root = engine::GameObject::Create("Select");
    // The collider is what makes the button pressable; colliderEnabled is checked below for a card
    // that can be chosen and for the one in use.
    root->AddComponent<engine::BoxCollider>();
    auto* b = root->AddComponent<CharacterScreenSelectButton>();
    engine::GameObject* looks[4];
    const char* names[] = {"Buy", "Select", "LockedTheme", "LockedSymbol"};
    for (int i = 0; i < 4; ++i) looks[i] = engine::GameObject::Create(names[i], &root->transform());
    b->buy = engine::Ref<engine::GameObject>(looks[0]);
    b->select = engine::Ref<engine::GameObject>(looks[1]);
    b->lockedTheme = engine::Ref<engine::GameObject>(looks[2]);
    b->lockedSymbol = engine::Ref<engine::GameObject>(looks[3]);
    engine::GameObject* label = engine::GameObject::Create("Label", &root->transform());
    b->selectedLabel = engine::Ref<engine::Text>(label->AddComponent<engine::Text>());
    b->InitButton();
    using S = CharacterScreenSelectButton::ButtonStates;
    const S states[] = {S::buy, S::select, S::lockedTheme, S::lockedSymbol};
    for (int s = 0; s < 4; ++s) {
        b->SetButtonState(states[s]);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(looks[i]->activeSelf(), i == s) << s << " " << i;
    }
    // A state without a look leaves the last look shown.
    b->SetButtonState(S::unselect);
    // The state itself does change to unselect, so the state and the visible look can differ; code
    // that needs the state should ask state() and not the active look.
    EXPECT_TRUE(looks[3]->activeSelf());
    EXPECT_EQ(b->state(), S::unselect);

    // Choosing Kittri (owned); the look then says it is the one in use.
    LocalDB::UpdateCharacterUnlockedState(CharacterType::Kittri, true);
    // The click takes its card from these two fields, so they must be set before OnClick.
    b->currentlyShownModelType = CharacterType::Kittri;
    b->currentlyShownThemeIndex = 0;
    b->UpdateUIForSelectState();
    EXPECT_EQ(b->selectedLabel->text, "select");
    EXPECT_TRUE(b->colliderEnabled());
    // UpdateUIForSelectState sets the label and the collider; the state is still unselect from
    // above, so it is set to select before the click.
    b->SetButtonState(S::select);
    b->OnClick();
    EXPECT_EQ(PlayerInfo::Instance().currentCharacter(), 2);
    EXPECT_EQ(PlayerInfo::Instance().currentThemeIndex(), 0);
    b->UpdateUIForSelectState();
    EXPECT_EQ(b->selectedLabel->text, "selected");
    // Once the card is in use the button can no longer be pressed, until another card is shown or
    // chosen.
    EXPECT_FALSE(b->colliderEnabled());
}

}  // namespace
