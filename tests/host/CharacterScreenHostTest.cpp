// The character screen in the assembled game: the tab opens it on the card grid (owned cards
// first), a card opens the card popup, the popup's unlock, choose and attribute upgrades go
// through the economy, the tutorial's character step gives its symbols once, and a trial run
// gives the chosen character back.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "definitions/Characters.h"
#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "kitchen/screen/KitchenBookScreens.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "profile/ProfileServices.h"
#include "run/Game.h"
#include "ui/character/CharacterAttributes.h"
#include "ui/character/CharacterCards.h"
#include "ui/character/CharacterScreen.h"
#include "ui/character/CharacterScreenManager.h"
#include "ui/character/ModelPreview.h"
#include "ui/framework/ScreenServices.h"
#include "ui/framework/UIScreenController.h"
#include "ui/widgets/CharacterLevelHelper.h"

namespace {

// The path ends in a slash so that a child's name can be appended directly. A lookup of the object
// itself has to strip that slash first.
constexpr const char* kPopupPath = "UIRoot/Popups/CharacterBufferPopup/Window/";

// Drives the booted game through short scripts of taps and waits, then reads the result from the
// live object tree, the stored profile and the singletons. The helpers are layered: OpenScreen
// comes first, OpenPanel needs the screen on show, and OpenCard goes through OpenPanel.
class CharacterScreenHostTest : public hosttest::BootedGameTest {
protected:
    CharacterScreenHostTest() : BootedGameTest("charscreen-") {}

    void SetUp() override {
        BootedGameTest::SetUp();
        // The profile and the screen manager live in static instances that outlast a case. Without
        // these resets, the character chosen or shown in one case would be the starting state of
        // the next.
        PlayerInfo::ReleaseInstanceForTests();
        CharacterScreenManager::ResetForTests();
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the manager's state goes before the base class
        // takes the game down.
        CharacterScreenManager::ResetForTests();
        BootedGameTest::TearDown();
    }

    static UIScreenController* Screens() { return UIScreenController::Instance(); }
    static bool PopupShown() {
        return Screens()->GetCurrentPopupName() == "CharacterBufferPopup";
    }
    // The menu past the tutorial, then the character tab.
    void OpenScreen(int tutorialStep = 18) {
        BootToMenu();
        // Stored after the boot but before the tab is tapped, so the screen already meets this
        // step when it opens. The default of 18 skips the character step; passing 16 makes the
        // opening run it.
        LocalDB::UpdateTutorialStep(tutorialStep);
        PlayLines("after 0.5 tap CharacterBtn\non screen CharacterScreen none\nafter 0.5 none\n");
        // A failed ASSERT leaves this helper, not the test that called it. A caller that must stop
        // there wraps the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(CharacterScreen::instance(), nullptr);
    }
    static bool PanelShown() {
        return Screens()->GetCurrentPopupName() == "CharacterCardPanelPopup";
    }
    // A card's tap opens its card panel (the figure shows 0.25 s later).
    void OpenPanel(const std::string& card) {
        PlayLines("tap " + card + "\non screen CharacterCardPanelPopup none\nafter 0.4 none\n");
    }
    // The card's attribute popup, opened from its card panel.
    void OpenCard(const std::string& card) {
        // The attribute popup is reached from the card panel and leaves it open underneath, so
        // going back to the grid takes two closes: CardCloseBtn for the popup, then CloseBtn for
        // the panel.
        OpenPanel(card);
        PlayLines("tap AttributesBtn\non screen CharacterBufferPopup none\nafter 0.2 none\n");
    }
    static std::string TextAt(const std::string& path) {
        engine::GameObject* go = engine::World::Current().Find(path);
        auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    // False for a missing object as well as for a hidden one. The check covers the whole
    // hierarchy, so an active object under an inactive parent counts as not shown.
    static bool ShownAt(const std::string& path) {
        engine::GameObject* go = engine::World::Current().Find(path);
        return go != nullptr && go->activeInHierarchy();
    }
};

// The top bar's level badge shows the player's level when the screen opens, and the level road
// closed over the screen brings it up to date with what was earned meanwhile.
TEST_F(CharacterScreenHostTest, TheLevelBadgeShowsThePlayersLevelAndIsRefreshedAfterTheLevelRoad) {
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    CharacterScreen* screen = CharacterScreen::instance();
    ASSERT_NE(screen->levelHelper.Get(), nullptr);
    const std::string badge = "UIRoot/Screens/CharacterScreen/TopBar/Level/Badge/Value";
    ASSERT_TRUE(ShownAt(badge));
    // Read from the profile instead of being written as a number, so the case holds for whatever
    // level a fresh profile starts with.
    const int level = XGlobal::GetPlayerCurLevel();
    EXPECT_EQ(TextAt(badge), std::to_string(level));

    kitchen::OpenLevelRoad(false);
    PlayLines("on screen LevelRoadPopup none\nafter 0.5 none\n");
    // The level road is a popup, so the character screen remains the top screen beneath it. That
    // is why closing the road has to refresh the badge without the screen being opened again.
    ASSERT_EQ(Screens()->GetTopScreenName(), "CharacterScreen");
    while (XGlobal::GetPlayerCurLevel() == level) LocalDB::UpdateCharacterExp(5);
    // The experience went straight into the stored profile in steps of 5 until the level changed.
    // The badge keeps its old text, which proves that the later change comes from the close.
    EXPECT_EQ(TextAt(badge), std::to_string(level)) << "nothing refreshed it yet";
    PlayLines("tap RoadCloseBtn\nafter 0.5 none\n");
    EXPECT_NE(Screens()->GetCurrentPopupName(), "LevelRoadPopup");
    EXPECT_EQ(TextAt(badge), std::to_string(XGlobal::GetPlayerCurLevel()));
}

TEST_F(CharacterScreenHostTest, TheTabOpensTheGridWithOwnedCardsFirstAndTheOwnedCount) {
    // Wuffel's first outfit is owned: it is listed right after Tabbo's own card.
    OpenScreen();
    // An outfit and its character are unlocked in two places, the outfit in PlayerInfo and the
    // character in LocalDB. Both are needed for Wuffel's cards 0 and 1 to count as owned.
    PlayerInfo::Instance().UnlockTheme(CharacterType::Wuffel, 1);
    LocalDB::UpdateCharacterUnlockedState(CharacterType::Wuffel, true);
    CharacterScreen* s = CharacterScreen::instance();
    // The cards were already listed when the screen opened, before the unlocks above, so the list
    // has to be built again to sort them anew. The frames that follow let the cells be laid out.
    s->InitCharacterCardItem();
    Frames(30);
    const charscreen::CardList& list = s->cardList();
    EXPECT_EQ(list.cards.size(), 22u);
    ASSERT_GE(list.displayOrder.size(), 3u);
    // The owned cards come first, in character order: Tabbo 0, Wuffel 0, Wuffel 1. The first
    // locked card, Tabbo 1, follows at place 3. Three owned cards out of 22 give the "3/22" below.
    EXPECT_EQ(s->CardAt(0)->characterType, CharacterType::Tabbo);
    EXPECT_EQ(s->CardAt(0)->characterThemIndex, 0);
    EXPECT_EQ(s->CardAt(1)->characterType, CharacterType::Wuffel);
    EXPECT_EQ(s->CardAt(1)->characterThemIndex, 0);
    EXPECT_EQ(s->CardAt(2)->characterType, CharacterType::Wuffel);
    EXPECT_EQ(s->CardAt(2)->characterThemIndex, 1);
    EXPECT_EQ(s->CardAt(3)->characterType, CharacterType::Tabbo);
    EXPECT_EQ(s->CardAt(3)->characterThemIndex, 1);
    EXPECT_EQ(TextAt("UIRoot/Screens/CharacterScreen/Owned/Count"), "3/22");
    // The first cell shows Tabbo's own card, in use, at level 1 (written by the card).
    EXPECT_EQ(LocalDB::GetCharacterUpgradeNum(CharacterType::Tabbo, 0), 1);
    EXPECT_TRUE(ShownAt("UIRoot/Screens/CharacterScreen/Cards/Content/Card_Tabbo_0/InUse"));
    EXPECT_EQ(TextAt("UIRoot/Screens/CharacterScreen/Cards/Content/Card_Tabbo_0/Level/Text"), "1");
    // No symbols are held yet, and the next step of Tabbo's own card costs 20.
    EXPECT_EQ(TextAt("UIRoot/Screens/CharacterScreen/Cards/Content/Card_Tabbo_0/Symbols/Num"),
              "0/20");
}

TEST_F(CharacterScreenHostTest, ACardOpensThePopupOnThatCardWithItsPriceAndAttributes) {
    OpenScreen();
    OpenCard("Card_Tabbo_1");
    ASSERT_TRUE(PopupShown());
    // The manager holds which character and outfit are on show, as a pair. Both halves are checked
    // because Tabbo's card 0 would match on the character alone.
    EXPECT_EQ(CharacterScreenManager::Instance().CurrentShowCharacter(), CharacterType::Tabbo);
    EXPECT_EQ(CharacterScreenManager::Instance().CurrentShowThemeIdx(), 1);
    const std::string w = kPopupPath;
    EXPECT_FALSE(TextAt(w + "Name").empty());
    // For a locked outfit the symbol counter and the buy button show the same pair, symbols held
    // over the price: 0 of 40.
    EXPECT_EQ(TextAt(w + "Symbols/Num"), "0/40");
    EXPECT_TRUE(ShownAt(w + "BuyBtn"));
    EXPECT_EQ(TextAt(w + "BuyBtn/Price"), "0/40");
    EXPECT_FALSE(ShownAt(w + "SelectBtn"));
    // Not owned: the upgrades are covered.
    EXPECT_TRUE(ShownAt(w + "Attributes/Mask"));
    // The rows are filled in even under the mask: level 1 of 6, with the 9 seconds that level 1
    // gives.
    EXPECT_EQ(TextAt(w + "Attributes/Row0/Level"), "1/6");
    EXPECT_EQ(TextAt(w + "Attributes/Row0/Cur"), "9s");
}

TEST_F(CharacterScreenHostTest, BuyingAnOutfitWithSymbolsUnlocksSelectsAndSavesIt) {
    OpenScreen();
    // UpdateSymbolCount adds to the stored count. T_tanxian is the symbol that pays for Tabbo's
    // outfit 1, and 40 is its exact price, so a correct purchase leaves 0.
    LocalDB::UpdateSymbolCount(SymbolType::T_tanxian, 40);
    OpenCard("Card_Tabbo_1");
    PlayLines("tap BuyBtn\nafter 0.5 none\n");
    EXPECT_TRUE(PlayerInfo::Instance().IsThemeUnlockedForCharacter(CharacterType::Tabbo, 1));
    EXPECT_EQ(LocalDB::GetSymbolCount(SymbolType::T_tanxian), 0);
    // Buying also selects: character 0 is Tabbo and outfit 1 is the one just bought, with no tap
    // on a select button.
    EXPECT_EQ(PlayerInfo::Instance().currentCharacter(), 0);
    EXPECT_EQ(PlayerInfo::Instance().currentThemeIndex(), 1);
    // The guard must be down again after a purchase that succeeded, just as after a refused one.
    EXPECT_FALSE(CharacterScreenManager::Instance().purchaseInProgress());
}

TEST_F(CharacterScreenHostTest, AFailedPurchaseClearsTheGuardSoTheNextCanRun) {
    OpenScreen();
    OpenCard("Card_Tabbo_1");
    PlayLines("tap BuyBtn\nafter 0.2 none\n");  // no symbols: refused
    EXPECT_FALSE(PlayerInfo::Instance().IsThemeUnlockedForCharacter(CharacterType::Tabbo, 1));
    // A refusal has to lower the guard too. If it stayed up, the second purchase below would be
    // blocked although the symbols are there by then.
    EXPECT_FALSE(CharacterScreenManager::Instance().purchaseInProgress());
    // The refusal names the missing symbols in the tip layer; its close leads back to the card.
    PlayLines("tap UIRoot/TipLayer/NoSymbolTip/Window/CloseBtn\nafter 0.2 none\n");
    LocalDB::UpdateSymbolCount(SymbolType::T_tanxian, 40);
    // Closing the tip may or may not leave the attribute popup on top, so the card is opened again
    // only when it is not showing.
    if (!PopupShown()) OpenCard("Card_Tabbo_1");
    PlayLines("tap BuyBtn\nafter 0.2 none\n");
    EXPECT_TRUE(PlayerInfo::Instance().IsThemeUnlockedForCharacter(CharacterType::Tabbo, 1));
}

TEST_F(CharacterScreenHostTest, AnAttributeUpgradeChargesThePriceShownAndTheSaveKeepsTheLevel) {
    OpenScreen();
    // With an argument amountOfCoins sets the balance; without one it reads it.
    PlayerInfo::Instance().amountOfCoins(5000);
    OpenCard("Card_Tabbo_0");
    const std::string row = std::string(kPopupPath) + "Attributes/Row0/";
    ASSERT_TRUE(ShownAt(row + "UpgradeBtn"));
    EXPECT_FALSE(ShownAt(std::string(kPopupPath) + "Attributes/Mask"));
    // The price is taken from the button, so the case compares the charge with what the player saw
    // and does not depend on the price table. A label that is not a number makes stoi throw and
    // fails the case.
    const int price = std::stoi(TextAt(row + "UpgradeBtn/CoinPrice"));
    EXPECT_GT(price, 0);
    ASSERT_TRUE(engine::UiDriver::Click(row + "UpgradeBtn"));
    Frames(2);
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 5000 - price);
    // One click raises the level by one, from 1 to 2. The row has to follow at once: "2/6", and
    // 10s where level 1 gave 9s.
    EXPECT_EQ(LocalDB::GetCharacterPropLevel(CharacterType::Tabbo, 0, PropType::flypack), 2);
    EXPECT_EQ(TextAt(row + "Level"), "2/6");
    EXPECT_EQ(TextAt(row + "Cur"), "10s");
    // The save is written explicitly before the game goes down, so that the second boot has the
    // new level and coins to read.
    ASSERT_TRUE(PlayerInfo::Instance().Save());
    // A new game reads the saved level and coins.
    game->Quit();
    game.reset();
    // The old instance still holds the new values in memory. Dropping it makes the next boot load
    // the profile again, so the checks below test the save and not leftover state.
    PlayerInfo::ReleaseInstanceForTests();
    BootToMenu();
    EXPECT_EQ(LocalDB::GetCharacterPropLevel(CharacterType::Tabbo, 0, PropType::flypack), 2);
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 5000 - price);
}

TEST_F(CharacterScreenHostTest, AnAttributeAtItsTopLevelShowsTheMarkAndChargesNothing) {
    OpenScreen();
    PlayerInfo::Instance().amountOfCoins(100000);
    // Set before the popup opens, because the row takes its level from the store when it is
    // filled.
    LocalDB::UpdateCharacterPropLevel(CharacterType::Tabbo, 0, PropType::flypack, 6);
    OpenCard("Card_Tabbo_0");
    const std::string row = std::string(kPopupPath) + "Attributes/Row0/";
    EXPECT_TRUE(ShownAt(row + "Max"));
    EXPECT_FALSE(ShownAt(row + "UpgradeBtn"));
    EXPECT_EQ(TextAt(row + "Level"), "6/6");
    charscreen::AttributeRowView v =
        charscreen::DescribeAttribute(AttributeType::FlyPack, CharacterType::Tabbo, 0);
    // Level 6 of 6 fills the slider completely.
    EXPECT_FLOAT_EQ(v.slider, 1.0f);
    // The upgrade button is hidden at the top level, so a tap cannot reach the handler. Calling it
    // directly shows that the handler itself refuses too. The substr drops the trailing slash of
    // the row path to find the row object that carries the cell.
    CharacterBufferPopup::instance()->attributes->OnUpgrade(
        engine::World::Current()
            .Find(row.substr(0, row.size() - 1))
            ->GetComponent<CharacterAttributeCell>());
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 100000);
    EXPECT_EQ(LocalDB::GetCharacterPropLevel(CharacterType::Tabbo, 0, PropType::flypack), 6);
}

TEST_F(CharacterScreenHostTest, ChoosingAnOwnedCharacterMakesTheNextRunPlayIt) {
    OpenScreen();
    // Unlocking the character is enough for its first outfit, card 0, to offer the select button.
    // The list is then rebuilt, since the screen was opened before the unlock.
    LocalDB::UpdateCharacterUnlockedState(CharacterType::Wuffel, true);
    CharacterScreen::instance()->InitCharacterCardItem();
    Frames(30);
    OpenCard("Card_Wuffel_0");
    EXPECT_TRUE(ShownAt(std::string(kPopupPath) + "SelectBtn"));
    // After choosing, the way out is walked layer by layer: the attribute popup, the card panel,
    // then the screen's own back button to the front menu.
    PlayLines("tap " + std::string(kPopupPath) + "SelectBtn\nafter 0.2 tap CardCloseBtn\n"
              "after 0.3 tap CloseBtn\nafter 0.5 tap CharBackBtn\non screen FrontUI none\n");
    // Characters are numbered in the profile as Tabbo 0, Wuffel 1 and Kittri 2.
    EXPECT_EQ(PlayerInfo::Instance().currentCharacter(), 1);
    EXPECT_EQ(PlayerInfo::Instance().currentThemeIndex(), 0);
    Game::Instance()->StartGame();
    Frames(5);
    // Checked again after a few frames of the run, because starting a run must not put the earlier
    // character back.
    EXPECT_EQ(PlayerInfo::Instance().currentCharacter(), 1);
}

TEST_F(CharacterScreenHostTest, TheTutorialsCharacterStepGivesItsSymbolsOnce) {
    OpenScreen(16);
    Frames(30);
    // Opening at step 16 does three things by itself: it moves the step on to 17, gives 30 of
    // Tabbo's symbols and opens the card panel.
    EXPECT_EQ(LocalDB::GetTutorialStep(), 17);
    EXPECT_EQ(LocalDB::GetSymbolCount(SymbolType::T_tabbu), 30);
    EXPECT_TRUE(PanelShown());
    // Focus regained at step 17 (the panel closed by code, the screen shown again): no more.
    Screens()->ClosePopupNamed("CharacterCardPanelPopup");
    Frames(10);
    // Both ways into the tutorial check are called directly. At step 17 neither may pay again, so
    // the count stays at 30 and does not become 60.
    CharacterScreen::instance()->GainFocus();
    CharacterScreen::instance()->RefreshScreenToturailStep();
    EXPECT_EQ(LocalDB::GetSymbolCount(SymbolType::T_tabbu), 30);
    // The popup's close at step 17 ends the step.
    OpenCard("Card_Tabbo_0");
    // CardCloseBtn closes the attribute popup and not the panel, and it is that close which moves
    // the step from 17 to 18.
    PlayLines("tap CardCloseBtn\nafter 0.3 none\n");
    EXPECT_EQ(LocalDB::GetTutorialStep(), 18);
    EXPECT_EQ(LocalDB::GetSymbolCount(SymbolType::T_tabbu), 30);
}

TEST_F(CharacterScreenHostTest, ATrialRunGivesTheChosenCharacterBackOnTheWayToTheMenu) {
    BootToMenu();
    LocalDB::UpdateTutorialStep(18);
    // These two statics hold the character and outfit to give back, here Tabbo in his first
    // outfit. IsTestChar marks the run as a trial.
    Game::preCharacter = 0;
    Game::preCharacterSkin = 0;
    Game::IsTestChar = true;
    CharacterScreenManager::Instance().SelectCharacter(CharacterType::Kittri, 0);
    // The return to the menu restores the kept character and clears the flag. The second half of
    // the case relies on the cleared flag.
    Screens()->GoToMainMenuFromGame();
    EXPECT_FALSE(Game::IsTestChar);
    EXPECT_EQ(PlayerInfo::Instance().currentCharacter(), 0);
    // Without a trial nothing changes.
    CharacterScreenManager::Instance().SelectCharacter(CharacterType::Kittri, 0);
    Screens()->GoToMainMenuFromGame();
    EXPECT_EQ(PlayerInfo::Instance().currentCharacter(), 2);
}

}  // namespace

namespace {

// Rows and cards over edited tables: each case edits the loaded tables and the stored levels,
// and the tables are put back afterwards.
class CharacterRowsHostTest : public CharacterScreenHostTest {
public:
    void SetUp() override {
        CharacterScreenHostTest::SetUp();
        // The boot comes before the copies, so that what is saved is the loaded tables and not
        // their state before loading.
        BootToMenu();
        savedCharacters_ = Characters::characterData;
        data_ = GlobalData::Instance();
        ASSERT_NE(data_, nullptr);
        savedInfos_ = data_->attributeUpgradeInfos;
        savedCharacterData_ = data_->characterDataList;
    }
    void TearDown() override {
        // The tables are static or belong to a shared instance, so an edit that was left in would
        // reach later cases. They are put back before the base class ends the game.
        Characters::characterData = savedCharacters_;
        if (data_ != nullptr) {
            data_->attributeUpgradeInfos = savedInfos_;
            data_->characterDataList = savedCharacterData_;
        }
        CharacterScreenHostTest::TearDown();
    }
    // Returns a reference into the live table, so a change to min or max is seen by the next
    // DescribeAttribute call.
    static CharacterAttribute& TabboAttribute(AttributeType t) {
        for (CharacterAttribute& a : Characters::characterData[CharacterType::Tabbo].attributes)
            if (a.type == t) return a;
        // ADD_FAILURE is used because a fatal ASSERT cannot stand in a function that returns a
        // value. The shared dummy gives the caller something valid to refer to after the failure
        // has been recorded.
        ADD_FAILURE() << "no attribute " << engine::EnumName(t);
        static CharacterAttribute none;
        return none;
    }
    // The values are written from level 1 upwards, so values[0] is what level 1 gives. A shorter
    // list leaves the later levels as they were, and values beyond the last price row are dropped.
    void SetValues(AttributeType t, std::vector<float> values) {
        for (AttributeUpgradeInfo& info : data_->attributeUpgradeInfos)
            if (info.attributeType == t)
                for (size_t i = 0; i < values.size() && i < info.attributePriceInfos.size(); ++i)
                    info.attributePriceInfos[i].tabboAddition = values[i];
    }
    // Levels are stored under the property type while the tables use the attribute type, hence the
    // conversion. It writes to Tabbo's first outfit, the one the cases describe.
    static void SetLevel(AttributeType t, int level) {
        LocalDB::UpdateCharacterPropLevel(CharacterType::Tabbo, 0,
                                          XGlobal::ConvertAttributeTypeToPropType(t), level);
    }
    static void SetAllLevels(int level) {
        for (const CharacterAttribute& a : Characters::characterData[CharacterType::Tabbo].attributes)
            SetLevel(a.type, level);
    }

    std::map<CharacterType, Characters::Model> savedCharacters_;
    GlobalData* data_ = nullptr;
    std::vector<AttributeUpgradeInfo> savedInfos_;
    std::vector<CharacterData> savedCharacterData_;
};

TEST_F(CharacterRowsHostTest, AttributeRowsShowTheirLevelsValuesAndGains) {
    // Each case edits the tables or the stored level, then lists what the row must show. Slider
    // values are level over top, so level 1 of 10 is 0.1 and level 1 of 6 is one sixth.
    struct Case {
        const char* name;
        std::function<void(CharacterRowsHostTest&)> edit;
        AttributeType type;
        int top;
        float slider;
        const char* current;
        const char* next;
        bool maxed;
    } cases[] = {
        {"a maximum of 12 tops out at 10",
         [](CharacterRowsHostTest&) { TabboAttribute(AttributeType::FlyPack).max = 12; },
         AttributeType::FlyPack, 10, 0.1f, "9s", "+1s", false},
        {"level 0 writes no values",
         [](CharacterRowsHostTest&) { SetLevel(AttributeType::AddExp, 0); },
         AttributeType::AddExp, 6, 0.0f, "", "", false},
        {"percent gains are differences of the rounded percentages",
         [](CharacterRowsHostTest& t) {
             // The current value keeps its decimal, 1.4%, but the gain is taken between whole
             // percentages: 2.6 rounds to 3 and 1.4 to 1, so it reads +2% and not +1.2%.
             t.SetValues(AttributeType::AddCoins, {0.014f, 0.026f});
             SetLevel(AttributeType::AddCoins, 1);
         },
         AttributeType::AddCoins, 6, 1.0f / 6, "1.4%", "+2%", false},
        {"halves round to the even percentage",
         [](CharacterRowsHostTest& t) {
             // 12.5 rounds to 12 and 37.5 to 38, the even neighbour each time, which gives +26%.
             // Rounding halves upwards would give 13 and 38, and so +25%.
             t.SetValues(AttributeType::AddScore, {0.125f, 0.375f});
             SetLevel(AttributeType::AddScore, 1);
         },
         AttributeType::AddScore, 6, 1.0f / 6, "12.5%", "+26%", false},
        {"experience shows its gain with a space",
         [](CharacterRowsHostTest&) { SetLevel(AttributeType::AddExp, 1); },
         AttributeType::AddExp, 6, 1.0f / 6, "1 ", "+1 ", false},
        {"a top level of 0 reads full, not a division by zero",
         [](CharacterRowsHostTest&) {
             // With both limits at 0 the level over the top would be 0/0. The row has to count as
             // maxed with a full slider instead.
             CharacterAttribute& a = TabboAttribute(AttributeType::DoubleCoins);
             a.min = 0;
             a.max = 0;
             SetLevel(AttributeType::DoubleCoins, 0);
         },
         AttributeType::DoubleCoins, 0, 1.0f, "", "", true},
        {"the top level shows the top value and no gain",
         [](CharacterRowsHostTest&) { SetLevel(AttributeType::FlyPack, 6); },
         AttributeType::FlyPack, 6, 1.0f, "14s", "", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        k.edit(*this);
        const charscreen::AttributeRowView v =
            charscreen::DescribeAttribute(k.type, CharacterType::Tabbo, 0);
        EXPECT_TRUE(v.shown);
        EXPECT_EQ(v.top, k.top);
        EXPECT_FLOAT_EQ(v.slider, k.slider);
        EXPECT_EQ(v.current, k.current);
        EXPECT_EQ(v.next, k.next);
        EXPECT_EQ(v.maxed, k.maxed);
        // The arrow between the two values goes with the gain: a row with no next value has no
        // arrow.
        EXPECT_EQ(v.arrow, !std::string(k.next).empty());
        // A price is present exactly when the row is not maxed. Level 0 therefore still has a
        // price although it shows no values.
        EXPECT_EQ(v.price.empty(), k.maxed);
        // Tables and levels are reset after each case, so no case sees the edits of the one before
        // it. Level 1 is the state the cases expect to start from.
        Characters::characterData = savedCharacters_;
        data_->attributeUpgradeInfos = savedInfos_;
        SetAllLevels(1);
    }
}

TEST_F(CharacterRowsHostTest, TheRecommendationIsTheAttributeWithMostLevelsLeftTheFirstOnATie) {
    SetAllLevels(6);
    EXPECT_EQ(charscreen::RecommendedAttribute(CharacterType::Tabbo, 0), AttributeType::None);
    // A maximum above the top level leaves nothing to recommend either.
    TabboAttribute(AttributeType::CoinMagnet).max = 12;
    // A maximum of 12 is cut to a top of 10, so level 10 has nothing left. Counting against the
    // raw maximum would leave two levels and recommend this attribute by mistake.
    SetLevel(AttributeType::CoinMagnet, 10);
    EXPECT_EQ(charscreen::RecommendedAttribute(CharacterType::Tabbo, 0), AttributeType::None);
    // Only the table is put back here. CoinMagnet keeps its stored level 10, which is past its
    // usual top and so still leaves nothing to gain.
    Characters::characterData = savedCharacters_;
    // Both attributes now have three of six levels left, and SuperShoe wins the tie as the earlier
    // one.
    SetLevel(AttributeType::SuperShoe, 3);
    SetLevel(AttributeType::DoubleMulti, 3);
    EXPECT_EQ(charscreen::RecommendedAttribute(CharacterType::Tabbo, 0), AttributeType::SuperShoe);
    // Four levels left against three: now the count decides and not the order.
    SetLevel(AttributeType::DoubleMulti, 2);
    EXPECT_EQ(charscreen::RecommendedAttribute(CharacterType::Tabbo, 0),
              AttributeType::DoubleMulti);
}

TEST_F(CharacterRowsHostTest, CardsShowTheirSymbolProgressWithoutDividingByZero) {
    struct Case {
        const char* name;
        std::function<void(CharacterRowsHostTest&)> edit;
        CharacterType c;
        int have;
        float fill;
        bool affordable;
        charscreen::CardArrow arrow;
        const char* text;
        bool top;
    } cases[] = {
        {"owned, short of symbols", [](CharacterRowsHostTest&) {}, CharacterType::Tabbo, 5,
         0.25f, false, charscreen::CardArrow::Lack, "5/20", false},
        {"exactly enough is affordable", [](CharacterRowsHostTest&) {}, CharacterType::Tabbo, 20,
         1.0f, true, charscreen::CardArrow::Complete, "20/20", false},
        {"locked with enough symbols", [](CharacterRowsHostTest&) {}, CharacterType::Wuffel, 45,
         1.0f, true, charscreen::CardArrow::Complete, "45/40", false},
        {"locked and short", [](CharacterRowsHostTest&) {}, CharacterType::Wuffel, 4, 0.1f, false,
         charscreen::CardArrow::Lock, "4/40", false},
        {"a step that needs no symbols reads full",
         [](CharacterRowsHostTest& t) {
             // Entry 1 is the step that Tabbo's card looks at from its starting level. Needing 0
             // symbols, it must read as full and affordable instead of dividing 0 by 0.
             for (CharacterData& d : t.data_->characterDataList)
                 if (d.type == CharacterType::Tabbo)
                     d.characterTraitSkillUpgradeInfos[1].upgradeNeedSymbol.needCount = 0;
         },
         CharacterType::Tabbo, 0, 1.0f, true, charscreen::CardArrow::Complete, "0/0", false},
        {"no upgrade rows at all: full, the count alone",
         [](CharacterRowsHostTest& t) {
             // Without rows there is no next step to pay for: the card counts as top level, shows
             // the bare count, and is full without being affordable.
             for (CharacterData& d : t.data_->characterDataList)
                 if (d.type == CharacterType::Tabbo) d.characterTraitSkillUpgradeInfos.clear();
         },
         CharacterType::Tabbo, 7, 1.0f, false, charscreen::CardArrow::Lack, "7", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The stored upgrade number is cleared for each case, because the card reads its next
        // step, and with it the price, from that number.
        Self::PlayerPrefsSelfSelf::SetInt(LocalDB::CharacterUpgradeNumKey(k.c, 0), 0);
        k.edit(*this);
        const SymbolType s = charscreen::CardSymbol(k.c, 0);
        // The store adds to the count, so the difference is passed. Going from 5 symbols to 20
        // adds 15, and going from 45 to 4 adds -41.
        LocalDB::UpdateSymbolCount(s, k.have - LocalDB::GetSymbolCount(s));
        // A locked card is measured against its unlock price of 40, so 4 symbols fill a tenth.
        // With 45 the fill stops at 1 while the text still shows the true "45/40".
        const charscreen::CardView v = charscreen::DescribeCard({k.c, 0, s});
        EXPECT_EQ(v.have, k.have);
        EXPECT_FLOAT_EQ(v.fill, k.fill);
        EXPECT_EQ(v.affordable, k.affordable);
        EXPECT_EQ(v.arrow, k.arrow);
        EXPECT_EQ(v.symbolText, k.text);
        EXPECT_EQ(v.topLevel, k.top);
        data_->characterDataList = savedCharacterData_;
    }
}

}  // namespace

namespace {

TEST_F(CharacterScreenHostTest, ClosingOpensTheDiscountOfferAtMostTwiceALaunchAndNotWithin180s) {
    OpenScreen();
    // Enough experience to lift the player above level 8, which the assertion below confirms
    // before the offer is tried.
    LocalDB::UpdateCharacterExp(10'000'000);
    ASSERT_GT(XGlobal::GetPlayerCurLevel(), 8);
    // The cities that level opens were celebrated already (a celebration holds the tab bar).
    for (const char* key : {"UnlockWestInfo", "UnlockVeniceInfo", "UnlockRelicInfo"})
        Self::PlayerPrefsSelfSelf::SetInt(key, 1);
    // So was the level reached (a level badge shows its unlock tip once, over the screen).
    CharacterLevelHelper::lastLevel = XGlobal::GetPlayerCurLevel();
    Self::PlayerPrefsSelfSelf::SetInt("OncePlayShowDiscountOfferNum", 0);
    CharacterScreen::lastDiscountOfferTime = -1000;  // long ago
    // When the offer opens over the menu, the player closes it (its close button shows after a
    // second) before going back to the characters.
    auto closeAndReopen = [this](bool offered) {
        // One round closes the screen, deals with what comes up over the menu and opens the screen
        // again, so the next round can start with the same back button.
        PlayLines(std::string("tap CharBackBtn\n") +
                  (offered ? "on screen DiscountOfferPopup none\nafter 1.2 tap CloseBtn\n"
                           : "on screen FrontUI none\n") +
                  "after 0.5 tap CharacterBtn\non screen CharacterScreen none\nafter 0.3 none\n");
    };
    closeAndReopen(true);
    EXPECT_EQ(Self::PlayerPrefsSelfSelf::GetInt("OncePlayShowDiscountOfferNum", 0), 1);
    closeAndReopen(false);  // within 180 s
    EXPECT_EQ(Self::PlayerPrefsSelfSelf::GetInt("OncePlayShowDiscountOfferNum", 0), 1);
    // The time of the last offer is moved 181 seconds into the past, just beyond the 180 second
    // limit, which saves the case from waiting.
    CharacterScreen::lastDiscountOfferTime -= 181;
    closeAndReopen(true);
    EXPECT_EQ(Self::PlayerPrefsSelfSelf::GetInt("OncePlayShowDiscountOfferNum", 0), 2);
    CharacterScreen::lastDiscountOfferTime -= 181;
    // The time limit has been cleared again, so only the count of two can hold this offer back.
    closeAndReopen(false);  // twice this launch already
    EXPECT_EQ(Self::PlayerPrefsSelfSelf::GetInt("OncePlayShowDiscountOfferNum", 0), 2);
    // This is a static that outlives the case, so it is put back to 0 for the ones that follow.
    CharacterScreen::lastDiscountOfferTime = 0;
}

}  // namespace

namespace {

TEST_F(CharacterScreenHostTest, ClosingCountsTheCharacterSaleOnceALaunchWhileItsConfigAllowsIt) {
    struct Case {
        const char* name;
        int tutorialStep;
        bool allOwned;
        int configSwitch;  // the remote configuration's switch: 0 on, -1 off
        int expected;
    } cases[] = {
        {"past the tutorial, a character to sell", 19, false, 0, 1},
        {"still in the tutorial's last step", 18, false, 0, 0},
        {"every character owned", 19, true, 0, 0},
        {"switched off", 19, false, -1, 0},
    };
    OpenScreen();
    auto saved = ProfileServices::remoteConfigField;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Copied into a local so that the hook below captures the number by value and does not
        // depend on the loop's case entry.
        const int configSwitch = k.configSwitch;
        // Only field 0 carries the switch under test. Any other field answers 0.
        ProfileServices::remoteConfigField = [configSwitch](auto, int idx) {
            return idx == 0 ? configSwitch : 0;
        };
        Self::PlayerPrefsSelfSelf::SetInt("CharacterShowSaleFridayNum", 0);
        // Tabbo is owned from the start, so these two flags decide whether a character is left to
        // sell. Passing false also locks them again after the case that owned everything.
        LocalDB::UpdateCharacterUnlockedState(CharacterType::Wuffel, k.allOwned);
        LocalDB::UpdateCharacterUnlockedState(CharacterType::Kittri, k.allOwned);
        LocalDB::UpdateTutorialStep(k.tutorialStep);
        // The screen is closed twice in each case. An expected count of 1 therefore also shows
        // that the second close adds nothing.
        for (int i = 0; i < 2; ++i)
            PlayLines("tap CharBackBtn\non screen FrontUI none\nafter 0.5 tap CharacterBtn\n"
                      "on screen CharacterScreen none\nafter 0.3 none\n");
        EXPECT_EQ(Self::PlayerPrefsSelfSelf::GetInt("CharacterShowSaleFridayNum", 0), k.expected);
    }
    // The hook is static, so the original has to go back in for later cases.
    ProfileServices::remoteConfigField = saved;
}

}  // namespace

namespace {

TEST_F(CharacterScreenHostTest, ARevealedSymbolPointsTheScreenAtItsCardAndScrollsTowardsIt) {
    OpenScreen();
    CharacterScreen* s = CharacterScreen::instance();
    SpirraScrollRect* list = s->cardItemScrollRect.Get();
    ASSERT_NE(list, nullptr);
    const std::string content = "UIRoot/Screens/CharacterScreen/Cards/Content/";
    // itemTypeStart is where the laid-out part of the list begins, and 0 is the top.
    EXPECT_EQ(list->itemTypeStart, 0);
    // Cells exist just for the part of the list that is laid out, so a card far down has no object
    // yet. This check makes its later appearance a proof of scrolling.
    EXPECT_EQ(engine::World::Current().Find(content + "Card_Kittri_6"), nullptr);
    s->OnClickSymbolOpenToCharacter({CharacterType::Kittri, 6, SymbolType::K_shengdan});
    // The frames give the list time to scroll and lay out its new cells before they are looked up.
    Frames(30);
    EXPECT_EQ(CharacterScreenManager::Instance().CurrentShowCharacter(), CharacterType::Kittri);
    EXPECT_EQ(CharacterScreenManager::Instance().CurrentShowThemeIdx(), 6);
    // The list is laid from the card's row: the last card is there, the first is not.
    EXPECT_NE(engine::World::Current().Find(content + "Card_Kittri_6"), nullptr);
    EXPECT_EQ(engine::World::Current().Find(content + "Card_Tabbo_0"), nullptr);
    // Tabbo's own card is the first: back to the top.
    s->OnClickSymbolUpgradeToCharacter({CharacterType::Tabbo, 0, SymbolType::T_tabbu});
    Frames(30);
    EXPECT_EQ(list->itemTypeStart, 0);
    EXPECT_NE(engine::World::Current().Find(content + "Card_Tabbo_0"), nullptr);
}

}  // namespace

namespace {

TEST_F(CharacterScreenHostTest, AnOlderPlayersRewardTipOpensOncePastTheTutorial) {
    BootToMenu();
    int tips = 0;
    auto saved = ScreenServices::showOlderPlayerRewardTip;
    // Makes sure a real tip is installed before it is replaced, since a counter put into an empty
    // hook would hide that nothing had been connected.
    ASSERT_TRUE(saved) << "the screens library installs the tip";
    ScreenServices::showOlderPlayerRewardTip = [&tips] { ++tips; };
    // The coins waiting for an older player are what makes the tip due. The step is then set to
    // 17, one short of the end of the tutorial, to hold it back.
    Self::PlayerPrefsSelfSelf::SetInt("OlderPlayerUpdateCoin", 500);
    LocalDB::UpdateTutorialStep(17);
    PlayLines("after 0.5 tap CharacterBtn\non screen CharacterScreen none\nafter 0.5 none\n");
    EXPECT_EQ(tips, 0);  // still in the tutorial
    LocalDB::UpdateTutorialStep(18);
    // Focus is gained twice on purpose. The first time opens the tip and sets the stored flag
    // checked below; the second has to find the flag and do nothing.
    CharacterScreen::instance()->GainFocus();
    CharacterScreen::instance()->GainFocus();
    EXPECT_EQ(tips, 1);
    EXPECT_EQ(Self::PlayerPrefsSelfSelf::GetInt("OlderPlayerUpdate_2020_4", 0), 1);
    // The replacement refers to the local counter, so leaving it installed would let a later call
    // write to a variable that is gone.
    ScreenServices::showOlderPlayerRewardTip = saved;
}

// A character toggle of the screen shows the character at its place in the character order in
// its last chosen outfit; a toggle that is off or missing, the character already shown, a
// turning card model and a place outside the order change nothing.
TEST_F(CharacterScreenHostTest, ACharacterToggleShowsThatCharacterInItsLastChosenOutfit) {
    OpenScreen();
    CharacterScreen* screen = CharacterScreen::instance();
    CharacterScreenManager& m = CharacterScreenManager::Instance();
    UIModelController* models = UIModelController::Instance();
    ASSERT_NE(models, nullptr);
    const std::vector<CharacterType>& order = Characters::characterOrder;
    ASSERT_GE(order.size(), 3u);
    // The third character gets a remembered outfit other than 0, so that showing the remembered
    // one can be told apart from falling back to the first.
    PlayerInfo::Instance().SetLastSelectedTheme(order[2], 3);
    engine::GameObject* holder = engine::GameObject::Create("CharacterToggle");
    auto* toggle = holder->AddComponent<engine::Toggle>();
    // With an argument these set the shown character and outfit, giving the cases a known start:
    // the first character in outfit 0.
    m.CurrentShowCharacter(order[0]);
    m.CurrentShowThemeIdx(0);
    struct Case {
        const char* what;
        bool hasToggle, on, turning;
        int place;
        CharacterType shows;
        int outfit;
    } cases[] = {
        {"a toggle turned off", true, false, false, 1, order[0], 0},
        {"no toggle", false, true, false, 1, order[0], 0},
        {"the card model turning", true, true, true, 1, order[0], 0},
        {"a place outside the order", true, true, false, static_cast<int>(order.size()), order[0], 0},
        {"the next character", true, true, false, 1, order[1], 0},
        {"its last chosen outfit", true, true, false, 2, order[2], 3},
        {"the character shown already", true, true, false, static_cast<int>(order[2]), order[2], 3},
    };
    // The shown character carries over from case to case, so their order matters. The first four
    // must leave order[0] in place, then the screen moves to order[1] and to order[2], and the
    // last case repeats order[2].
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set without notifying, so that the direct call to OnChangeCharacter below is the one
        // change being tested.
        toggle->SetIsOnWithoutNotify(c.on);
        models->TurnOn = c.turning;
        screen->OnChangeCharacter(c.hasToggle ? toggle : nullptr, c.place);
        // The turn is ended after each call, so the case with a turning model does not leave that
        // state behind.
        models->ResetTurn();
        EXPECT_EQ(m.CurrentShowCharacter(), c.shows);
        EXPECT_EQ(m.CurrentShowThemeIdx(), c.outfit);
    }
    // The card model follows the shown character.
    Frames(10);
    EXPECT_EQ(models->currentCharacterModelShown(), order[2]);
    EXPECT_EQ(models->currentCThemeShownIndex(), 3);
    engine::Destroy(holder);
}

}  // namespace
