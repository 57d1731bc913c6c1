// The character card panel, its 3-D preview and the celebration in the assembled game: the
// panel's popup opens by name over the main menu, the model anchors' hook is installed, the
// card's figure stands in front of the preview camera on the 3-D GUI layer and turns by a drag;
// a paid upgrade spends symbols and coins together, raises the level and celebrates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "character/model/CharacterModel.h"
#include "core/Layers.h"
#include "engine/Camera.h"
#include "engine/Renderer.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "ui/character/CardPanelRules.h"
#include "ui/character/Celebration.h"
#include "ui/character/CharacterCardPanel.h"
#include "ui/character/CharacterScreenManager.h"
#include "ui/character/ModelPreview.h"
#include "ui/framework/ScreenServices.h"

namespace {

class CardPanelHostTest : public hosttest::BootedGameTest {
protected:
    CardPanelHostTest() : BootedGameTest("card-panel-") { overrides = {"clearTrack=true"}; }
    void SetUp() override {
        BootedGameTest::SetUp();
        PlayerInfo::ReleaseInstanceForTests();
        // A purchase left waiting by an earlier game would hold back this game's unlocks.
        CharacterScreenManager::ResetForTests();
        ASSERT_NO_FATAL_FAILURE(BootToMenu());
        LocalDB::UpdateTutorialStep(18);
    }
    UIScreenController& Screens() { return *UIScreenController::Instance(); }
    static CharacterSymbolData Card(CharacterType c, int outfit) {
        CharacterSymbolData card;
        card.characterType = c;
        card.characterThemIndex = outfit;
        card.symbolType = cardpanel::CardSymbol(c, outfit);
        return card;
    }
    // The renderers of a model drawn by the preview camera: on its layer, active, and inside its
    // view.
    static int SeenParts(const CharacterModel& model, const engine::Camera& cam) {
        std::vector<engine::Renderer*> parts;
        model.gameObject().GetComponentsInChildren(parts, false);
        int seen = 0;
        for (engine::Renderer* r : parts) {
            if (!r->isActiveAndEnabled()) continue;
            if ((cam.cullingMask & (1 << r->gameObject().layer())) == 0) continue;
            const engine::Vector3 v = cam.WorldToViewportPoint(r->bounds().center);
            if (v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1 && v.z > cam.nearClipPlane &&
                v.z < cam.farClipPlane)
                ++seen;
        }
        return seen;
    }
};

TEST_F(CardPanelHostTest, ThePanelOpensByNameAndShowsTheCardsFigureInThePreview) {
    ASSERT_TRUE(ScreenServices::showModelAnchors);
    CharacterUpgradeCardInfo::Open(Card(CharacterType::Wuffel, 0), false);
    Frames(40);  // the info panel's delay and the pop-in
    EXPECT_EQ(Screens().GetCurrentPopupName(), "CharacterCardPanelPopup");
    CharacterUpgradeCardInfo* panel = CharacterUpgradeCardInfo::instance();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->curCharacterSymbolData().characterType, CharacterType::Wuffel);
    UIModelController* models = UIModelController::InstanceOrNull();
    ASSERT_NE(models, nullptr);
    CharacterModel* model = models->CachedModel();
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->gameObject().activeInHierarchy());
    EXPECT_EQ(model->currentModelName(), "Wuffel");
    EXPECT_EQ(model->gameObject().layer(), Layers::Instance()._3DGUI);
    engine::Camera* cam = models->previewCamera();
    ASSERT_NE(cam, nullptr);
    EXPECT_TRUE(cam->isActiveAndEnabled());
    EXPECT_GT(SeenParts(*model, *cam), 5);
    // The main camera does not draw the stage far below the track.
    engine::Camera* main = engine::Camera::main();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(SeenParts(*model, *main), 0);
    // Not owned, no symbol cards: only the get-cards button.
    cardpanel::Buttons only;
    only.getCard = true;
    EXPECT_EQ(panel->appliedButtons(), only);

    // A drag turns the figure; the framework hiding the anchors hides it.
    models->Drag(-120);
    EXPECT_NEAR(model->transform().localEulerAngles().y, 30, 0.01);
    ScreenServices::showModelAnchors(false);
    EXPECT_FALSE(model->gameObject().activeInHierarchy());
    ScreenServices::showModelAnchors(true);
    EXPECT_TRUE(model->gameObject().activeInHierarchy());

    panel->OnClickClose();
    Frames(2);
    EXPECT_EQ(Screens().GetCurrentPopupName(), "");
    EXPECT_FALSE(model->gameObject().activeSelf());
    // The menu without a preview popup: the preview camera draws nothing over it.
    EXPECT_FALSE(cam->isActiveAndEnabled());
}

TEST_F(CardPanelHostTest, APaidUpgradeSpendsTogetherRaisesTheLevelAndCelebrates) {
    const CharacterSymbolData card = Card(CharacterType::Tabbo, 0);
    const int level = LocalDB::GetCharacterUpgradeNum(CharacterType::Tabbo, 0);
    const cardpanel::LevelRows rows =
        cardpanel::RowsAtLevel(cardpanel::RowsOf(CharacterType::Tabbo, 0), level);
    ASSERT_TRUE(rows.hasNext);
    const SymbolType symbol = rows.next.upgradeNeedSymbol.symbolType;
    LocalDB::UpdateSymbolCount(symbol, rows.next.upgradeNeedSymbol.needCount + 3);
    PlayerInfo& p = PlayerInfo::Instance();
    p.amountOfCoins(rows.next.upgradeCoin + 7);
    CharacterUpgradeCardInfo::Open(card, false);
    Frames(30);
    CharacterUpgradeCardInfo* panel = CharacterUpgradeCardInfo::instance();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->appliedButtons().upgrade);
    panel->OnClickUpgradeBtn();
    EXPECT_EQ(LocalDB::GetCharacterUpgradeNum(CharacterType::Tabbo, 0), level + 1);
    EXPECT_EQ(p.amountOfCoins(), 7);
    EXPECT_EQ(LocalDB::GetSymbolCount(symbol), 3);
    Frames(5);
    EXPECT_EQ(Screens().GetCurrentPopupName(), "CelebrationPopup");
    UIModelController* models = UIModelController::InstanceOrNull();
    ASSERT_NE(models, nullptr);
    engine::GameObject* anchor = models->CelebrationPopupAnchor();
    ASSERT_NE(anchor, nullptr);
    EXPECT_TRUE(anchor->activeInHierarchy());
    CharacterModel* figure = anchor->GetComponentInChildren<CharacterModel>();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->currentModelName(), "Tabbo");
    EXPECT_GT(SeenParts(*figure, *models->previewCamera()), 5);
    // The poses change every 2.5 s.
    const int step = models->poseStep();
    Frames(static_cast<int>(UIModelController::kPoseSeconds * 60) + 2);
    EXPECT_EQ(models->poseStep(), step + 1);
    Screens().ClosePopup(nullptr);
    Frames(2);
    EXPECT_EQ(anchor->GetComponentInChildren<CharacterModel>(), nullptr);
    EXPECT_EQ(Screens().GetCurrentPopupName(), "CharacterCardPanelPopup");
    EXPECT_TRUE(models->previewCamera()->isActiveAndEnabled());  // the panel's preview again
    Screens().CloseAllPopups();
    Frames(2);
    EXPECT_FALSE(models->previewCamera()->isActiveAndEnabled());
}

struct UnlockCase {
    const char* name;
    CharacterType character;
    int outfit;
    bool unlocks;  // the purchase completes at once (symbols), or waits for a payment (money)
};

TEST_F(CardPanelHostTest, AnUnlockChargesCoinsAndRaisesTheLevelOnlyTogetherWithTheUnlock) {
    const UnlockCase cases[] = {
        {"paid in symbol cards", CharacterType::Wuffel, 0, true},
        {"sold for money: the payment is pending", CharacterType::Tabbo, 7, false},
    };
    PlayerInfo& p = PlayerInfo::Instance();
    for (const UnlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CharacterSymbolData card = Card(c.character, c.outfit);
        ASSERT_EQ(LocalDB::GetCharacterUpgradeNum(c.character, c.outfit), 0);
        const cardpanel::LevelRows rows =
            cardpanel::RowsAtLevel(cardpanel::RowsOf(c.character, c.outfit), 0);
        LocalDB::UpdateSymbolCount(card.symbolType, rows.next.upgradeNeedSymbol.needCount);
        p.amountOfCoins(rows.next.upgradeCoin + 50);
        CharacterUpgradeCardInfo::Open(card, false);
        Frames(30);
        CharacterUpgradeCardInfo* panel = CharacterUpgradeCardInfo::instance();
        ASSERT_NE(panel, nullptr);
        // The first card's delayed button update does not reach the second card.
        EXPECT_TRUE(panel->appliedButtons().unlock);
        panel->OnClikUnLockCharacter();
        Frames(5);
        const bool owned = c.outfit > 0 ? p.IsThemeUnlockedForCharacter(c.character, c.outfit)
                                        : p.IsCollectionComplete(c.character, 0);
        EXPECT_EQ(owned, c.unlocks);
        EXPECT_EQ(LocalDB::GetCharacterUpgradeNum(c.character, c.outfit), c.unlocks ? 1 : 0);
        EXPECT_EQ(p.amountOfCoins(), c.unlocks ? 50 : rows.next.upgradeCoin + 50);
        EXPECT_EQ(Screens().GetCurrentPopupName(),
                  c.unlocks ? "CelebrationPopup" : "CharacterCardPanelPopup");
        Screens().CloseAllPopups();
        Frames(2);
    }
}

struct SecondsCase {
    const char* language;
    const char* text;
};

TEST_F(CardPanelHostTest, TheSecondsUnitIsTheLanguagesOwn) {
    const SecondsCase cases[] = {
        {"English", "11s"}, {"Chinese(Simplified)", "11秒"}, {"German", "11s"}};
    for (const SecondsCase& c : cases) {
        SCOPED_TRACE(c.language);
        LocalDB::UpdateLocalLanguage(c.language);
        EXPECT_EQ(cardpanel::Seconds(11), c.text);
    }
    // The panel writes its attribute values with it.
    LocalDB::UpdateLocalLanguage("English");
    CharacterUpgradeCardInfo::Open(Card(CharacterType::Tabbo, 0), false);
    Frames(30);
    CharacterUpgradeCardInfo* panel = CharacterUpgradeCardInfo::instance();
    ASSERT_NE(panel, nullptr);
    engine::Text* time = panel->curLevelTimeText.Get();
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->text,
              cardpanel::Shortest(panel->characterTraitSkillUpgradeInfo.characterTraitSkill
                                      .attributeValue) +
                  "s");
    LocalDB::UpdateLocalLanguage("Chinese(Simplified)");
}

}  // namespace
