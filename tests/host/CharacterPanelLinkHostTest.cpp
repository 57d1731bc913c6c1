// The character screen joined to its card panel in the assembled game: a card's tap opens the
// panel on that card with the card's own figure (character and outfit) standing in the preview;
// choosing the card plays the figure's choose clip a moment later, an upgrade its upgrade clip
// and a celebration.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "character/menu/AvatarAnimations.h"
#include "character/model/CharacterModel.h"
#include "engine/Camera.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "ui/character/CardPanelRules.h"
#include "ui/character/CharacterCardPanel.h"
#include "ui/character/CharacterScreen.h"
#include "ui/character/CharacterScreenManager.h"
#include "ui/character/ModelPreview.h"
#include "ui/framework/UIScreenController.h"

namespace {

class CharacterPanelLinkHostTest : public hosttest::BootedGameTest {
protected:
    CharacterPanelLinkHostTest() : BootedGameTest("charlink-") {}
    void SetUp() override {
        BootedGameTest::SetUp();
        PlayerInfo::ReleaseInstanceForTests();
        CharacterScreenManager::ResetForTests();
        ASSERT_NO_FATAL_FAILURE(BootToMenu());
        LocalDB::UpdateTutorialStep(18);
        // Every clip a menu avatar starts, with the figure it belongs to.
        subscription_ = AvatarAnimations::OnClipStarted.Add(
            [this](AvatarAnimations& a, std::string_view clip) {
                clips_.push_back({a.gameObject().name(), std::string(clip)});

            });
    }
    void TearDown() override {
        AvatarAnimations::OnClipStarted.Remove(subscription_);
        UIScreenController::OnScreenOpened.Remove(opened_);
        CharacterScreenManager::ResetForTests();
        BootedGameTest::TearDown();
    }
    static UIScreenController& Screens() { return *UIScreenController::Instance(); }
    void OpenScreen() {
        PlayLines("after 0.5 tap CharacterBtn\non screen CharacterScreen none\nafter 0.5 none\n");
        ASSERT_NE(CharacterScreen::instance(), nullptr);
    }
    // The card's tap; the figure pops in after the info panel's delay.
    void TapCard(const std::string& cell) {
        PlayLines("tap " + cell + "\non screen CharacterCardPanelPopup none\nafter 0.5 none\n");
    }
    // How often a figure named `figure` started `clip`.
    int Started(const std::string& figure, const std::string& clip) const {
        int n = 0;
        for (const auto& [f, c] : clips_) n += f == figure && c == clip;
        return n;
    }

    struct Clip {
        std::string figure, clip;
    };
    std::vector<Clip> clips_;
    uint64_t subscription_ = 0;
    uint64_t opened_ = 0;  // a popup-opened listener of a test, removed in TearDown
    int celebrations_ = 0;
};

TEST_F(CharacterPanelLinkHostTest, ACardsTapOpensItsPanelWithThatCardsFigureInThePreview) {
    struct Case {
        const char* cell;
        CharacterType character;
        int outfit;
        const char* figure;
        bool owned;
        const char* idle;  // the figure's own clip the preview starts
    } cases[] = {
        {"Card_Tabbo_0", CharacterType::Tabbo, 0, "Tabbo", true, "Show_idle2"},
        {"Card_Wuffel_0", CharacterType::Wuffel, 0, "Wuffel", false, "Show_idle1"},
        {"Card_Tabbo_1", CharacterType::Tabbo, 1, "Tabbo", false, "Show_idle1"},
        {"Card_Tabbo_4", CharacterType::Tabbo, 4, "Tabbo", false, "Show_idle1"},
    };
    OpenScreen();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.cell);
        clips_.clear();
        TapCard(k.cell);
        ASSERT_EQ(Screens().GetCurrentPopupName(), "CharacterCardPanelPopup");
        CharacterUpgradeCardInfo* panel = CharacterUpgradeCardInfo::instance();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->curCharacterSymbolData().characterType, k.character);
        EXPECT_EQ(panel->curCharacterSymbolData().characterThemIndex, k.outfit);
        EXPECT_EQ(panel->curCharacterSymbolData().symbolType,
                  cardpanel::CardSymbol(k.character, k.outfit));
        EXPECT_EQ(CharacterScreenManager::Instance().CurrentShowCharacter(), k.character);
        EXPECT_EQ(CharacterScreenManager::Instance().CurrentShowThemeIdx(), k.outfit);
        UIModelController* models = UIModelController::InstanceOrNull();
        ASSERT_NE(models, nullptr);
        CharacterModel* figure = models->MainCharacter();
        ASSERT_NE(figure, nullptr);
        EXPECT_TRUE(figure->gameObject().activeInHierarchy());
        EXPECT_EQ(figure->currentModelName(), k.figure);
        EXPECT_EQ(figure->currentThemeIndex(), k.outfit);
        // A card not owned is drawn grey.
        EXPECT_EQ(CharacterModel::ColorTypeFor(k.character, k.outfit), k.owned ? 0.0f : 1.0f);
        // The figure stands in its own menu clips: an owned card starts its first idle and
        // alternates, a locked one holds its breath pose still.
        EXPECT_GE(Started(k.figure, k.idle), 1);
        EXPECT_EQ(Started(k.figure, "idle"), 0);
        ASSERT_NE(figure->GetAnimation(), nullptr);
        if (engine::AnimationState* st = figure->GetAnimation()->GetState(k.idle)) {
            if (!k.owned) {
                EXPECT_TRUE(figure->GetAnimation()->IsPlaying(k.idle));
            }
            EXPECT_EQ(st->speed == 0.0f, !k.owned);
        } else {
            ADD_FAILURE() << "the figure lacks " << k.idle;
        }
        ASSERT_NE(models->previewCamera(), nullptr);
        EXPECT_TRUE(models->previewCamera()->isActiveAndEnabled());
        // The screen's card list and backdrop would cover the figure: hidden while the panel
        // is up.
        engine::GameObject& cards = CharacterScreen::instance()->cardItemScrollRect->gameObject();
        auto* backdrop = CharacterScreen::instance()->GetComponent<engine::Image>();
        ASSERT_NE(backdrop, nullptr);
        EXPECT_FALSE(cards.activeInHierarchy());
        EXPECT_FALSE(backdrop->enabled());
        PlayLines("tap CloseBtn\nafter 0.3 none\n");
        EXPECT_TRUE(cards.activeInHierarchy());
        EXPECT_TRUE(backdrop->enabled());
        EXPECT_EQ(Screens().GetCurrentPopupName(), "");
        EXPECT_FALSE(figure->gameObject().activeSelf());
        EXPECT_FALSE(models->previewCamera()->isActiveAndEnabled());
    }
    // Leaving the screen removes the figures.
    PlayLines("tap CharBackBtn\non screen FrontUI none\nafter 0.2 none\n");
    EXPECT_EQ(UIModelController::InstanceOrNull()->CachedModel(), nullptr);
}

TEST_F(CharacterPanelLinkHostTest, ChoosingPlaysTheChooseClipAndUpgradingTheUpgradeClipAndCelebrates) {
    LocalDB::UpdateCharacterUnlockedState(CharacterType::Wuffel, true);
    OpenScreen();
    TapCard("Card_Wuffel_0");
    CharacterUpgradeCardInfo* panel = CharacterUpgradeCardInfo::instance();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->appliedButtons().select);
    clips_.clear();
    PlayLines("tap SelectBtn\n");
    Frames(6);
    EXPECT_EQ(PlayerInfo::Instance().currentCharacter(), engine::EnumInt(CharacterType::Wuffel));
    EXPECT_EQ(PlayerInfo::Instance().currentThemeIndex(), 0);
    EXPECT_EQ(Started("Wuffel", "Show_choose"), 0);  // 0.2 s after the choice
    Frames(12);
    EXPECT_EQ(Started("Wuffel", "Show_choose"), 1);
    EXPECT_FALSE(panel->appliedButtons().select);  // chosen: the in-use mark instead
    EXPECT_TRUE(panel->appliedButtons().locked);

    // The next level paid with symbols and coins: the upgrade clip, then the celebration.
    const int level = LocalDB::GetCharacterUpgradeNum(CharacterType::Wuffel, 0);
    const cardpanel::LevelRows rows =
        cardpanel::RowsAtLevel(cardpanel::RowsOf(CharacterType::Wuffel, 0), level);
    ASSERT_TRUE(rows.hasNext);
    LocalDB::UpdateSymbolCount(rows.next.upgradeNeedSymbol.symbolType,
                               rows.next.upgradeNeedSymbol.needCount);
    PlayerInfo::Instance().amountOfCoins(rows.next.upgradeCoin);
    panel->RefreshBySelectCharacter();
    ASSERT_TRUE(panel->appliedButtons().upgrade);
    clips_.clear();
    PlayLines("tap UpgradeBtn\n");
    Frames(12);
    EXPECT_EQ(LocalDB::GetCharacterUpgradeNum(CharacterType::Wuffel, 0), level + 1);
    EXPECT_EQ(Started("Wuffel", "Show_upgrade"), 1);
    EXPECT_EQ(Started("Wuffel", "Show_choose"), 0);
    EXPECT_EQ(Screens().GetCurrentPopupName(), "CelebrationPopup");
}

// Every unlock of the character screen goes through the one purchase path: the panel's unlock
// and the power-ups popup's buy both select the bought card for play and show exactly one
// unlock celebration, whose queued reward then leaves the profile's queue.
TEST_F(CharacterPanelLinkHostTest, EveryUnlockTakesTheOnePathAndCelebratesOnce) {
    struct Case {
        const char* name;
        const char* cell;
        CharacterType character;
        int outfit;
        bool throughPanel;  // else the power-ups popup's buy control
    } cases[] = {
        {"the panel's unlock", "Card_Wuffel_0", CharacterType::Wuffel, 0, true},
        {"the power-ups popup's buy", "Card_Tabbo_1", CharacterType::Tabbo, 1, false},
    };
    opened_ = UIScreenController::OnScreenOpened.Add(
        [this](const std::string& name, bool) { celebrations_ += name == "CelebrationPopup"; });
    OpenScreen();
    PlayerInfo& p = PlayerInfo::Instance();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        celebrations_ = 0;
        const cardpanel::LevelRows rows =
            cardpanel::RowsAtLevel(cardpanel::RowsOf(k.character, k.outfit), 0);
        LocalDB::UpdateSymbolCount(cardpanel::CardSymbol(k.character, k.outfit),
                                   rows.next.upgradeNeedSymbol.needCount + 200);
        p.amountOfCoins(rows.next.upgradeCoin + 100000);
        TapCard(k.cell);
        CharacterUpgradeCardInfo* panel = CharacterUpgradeCardInfo::instance();
        ASSERT_NE(panel, nullptr);
        if (k.throughPanel) {
            ASSERT_TRUE(panel->appliedButtons().unlock);
            PlayLines("tap UnlockBtn\nafter 0.3 none\n");
        } else {
            PlayLines("tap AttributesBtn\non screen CharacterBufferPopup none\nafter 0.3 none\n");
            ASSERT_EQ(Screens().GetCurrentPopupName(), "CharacterBufferPopup");
            PlayLines("tap BuyBtn\nafter 0.3 none\n");
        }
        EXPECT_TRUE(k.outfit > 0 ? p.IsThemeUnlockedForCharacter(k.character, k.outfit)
                                 : p.IsCollectionComplete(k.character, 0));
        EXPECT_EQ(p.currentCharacter(), engine::EnumInt(k.character));
        EXPECT_EQ(p.currentThemeIndex(), k.outfit);
        EXPECT_FALSE(CharacterScreenManager::Instance().purchaseInProgress());
        EXPECT_EQ(celebrations_, 1);
        EXPECT_EQ(Screens().GetCurrentPopupName(), "CelebrationPopup");
        EXPECT_TRUE(p.pendingRewards().empty());
        Screens().CloseAllPopups();
        Frames(2);
    }
}

}  // namespace
