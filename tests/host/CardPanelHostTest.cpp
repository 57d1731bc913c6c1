// The character card panel, its 3-D preview and the celebration in the assembled game: the
// panel's popup opens by name over the main menu, the model anchors' hook is installed, the
// card's figure stands in front of the preview camera on the 3-D GUI layer and turns by a drag;
// a paid upgrade spends symbols and coins together, raises the level and celebrates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "character/model/CharacterModel.h"
#include "character/view/RunnerFigure.h"
#include "engine/Template.h"
#include "core/Layers.h"
#include "engine/Camera.h"
#include "engine/Renderer.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "ui/character/CardPanelRules.h"
#include "ui/character/Celebration.h"
#include "ui/character/CharacterCardPanel.h"
#include "ui/character/CharacterCards.h"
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

// A swipe over the panel's preview turns the carousel: the card's figure slides onto the
// side it leaves by, the neighbours stand frozen beside it, and the panel shows the card before
// or after it in card order once the figure has gone.
TEST_F(CardPanelHostTest, ASwipeOverThePreviewTurnsTheCarouselToTheNeighbouringCard) {
    const std::vector<CharacterSymbolData> cards = charscreen::BuildCardList().cards;
    ASSERT_GE(cards.size(), 3u);
    const int n = static_cast<int>(cards.size());
    struct Case {
        const char* name;
        int start;        // card index the panel opens on
        float travel;     // pixels the finger moves, leftwards negative
        int step;         // card index change expected; 0: no turn
        const char* side; // where the figure slides to
    };
    const Case cases[] = {
        {"leftwards: the next card", 1, -260, +1, "pre"},
        {"rightwards: the previous card", 1, 240, -1, "next"},
        {"from the first card back to the last", 0, 300, -1, "next"},
        {"from the last card on to the first", n - 1, -300, +1, "pre"},
        {"too short a drag only turns the figure", 1, -120, 0, "cur"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterUpgradeCardInfo::Open(cards[c.start], false);
        Frames(40);
        CharacterUpgradeCardInfo* panel = CharacterUpgradeCardInfo::instance();
        UIModelController* models = UIModelController::InstanceOrNull();
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(models, nullptr);
        engine::GameObject* anchor = models->CharacterAnchor();
        ASSERT_NE(anchor, nullptr);
        auto side = [&](const char* name) { return anchor->transform().Find(name); };
        // The neighbours stand frozen under "pre" and "next", dressed as the cards beside.
        for (const auto& [name, at] : {std::pair{"pre", (c.start + n - 1) % n},
                                       std::pair{"next", (c.start + 1) % n}}) {
            CharacterScreenController* frozen =
                side(name)->gameObject().GetComponentInChildren<CharacterScreenController>();
            ASSERT_NE(frozen, nullptr) << name;
            EXPECT_FLOAT_EQ(frozen->Freeze(), 1.0f);
            CharacterModel* figure = frozen->gameObject().GetComponent<CharacterModel>();
            ASSERT_NE(figure, nullptr);
            EXPECT_EQ(figure->currentModelName(),
                      CharacterModel::ModelNameOf(engine::EnumInt(cards[at].characterType)))
                << name;
            engine::AnimationState* idle = frozen->idleState();
            ASSERT_NE(idle, nullptr);
            EXPECT_TRUE(idle->enabled);
            EXPECT_EQ(idle->speed, 0.0f) << "a frozen neighbour holds its idle";
        }
        CharacterModel* card = models->CachedModel();
        ASSERT_NE(card, nullptr);
        ASSERT_EQ(card->transform().parent(), side("cur"));

        ModelPreviewDrag* drag = panel->gameObject().GetComponentInChildren<ModelPreviewDrag>();
        ASSERT_NE(drag, nullptr);
        engine::PointerEventData e;
        e.pressPosition = {540, 1200};
        e.position = {540 + c.travel, 1200};
        drag->OnEndDrag(e);
        Frames(2);
        EXPECT_EQ(models->IsInTurning(), c.step != 0);
        EXPECT_EQ(card->transform().parent(), side(c.side));
        if (c.step != 0) {
            // A second swipe while the figure slides is refused.
            EXPECT_FALSE(panel->ShowNeighbourCard(c.step));
            // The figure eases towards the side's origin.
            const float before = std::abs(card->transform().localPosition().z);
            Frames(3);
            EXPECT_LT(std::abs(card->transform().localPosition().z), before);
        }
        Frames(120);
        const CharacterSymbolData& want = cards[(c.start + c.step + n) % n];
        EXPECT_FALSE(models->IsInTurning());
        EXPECT_EQ(panel->curCharacterSymbolData().characterType, want.characterType);
        EXPECT_EQ(panel->curCharacterSymbolData().characterThemIndex, want.characterThemIndex);
        // The card's figure is back under "cur", dressed as the new card and shown.
        EXPECT_EQ(card->transform().parent(), side("cur"));
        EXPECT_EQ(card->currentModelName(),
                  CharacterModel::ModelNameOf(engine::EnumInt(want.characterType)));
        EXPECT_TRUE(card->gameObject().activeInHierarchy());
        EXPECT_EQ(models->currentCharacterModelShown(), want.characterType);
        EXPECT_EQ(models->currentCThemeShownIndex(), want.characterThemIndex);
        panel->OnClickClose();
        Frames(2);
        // Closing the panel takes the neighbours away.
        EXPECT_EQ(anchor->GetComponentInChildren<CharacterScreenController>(), nullptr);
    }
}

// The idle-freeze: the freeze value is clamped, shifts the materials by the fade factors and
// tells which way it moved.
TEST_F(CardPanelHostTest, TheIdleFreezeClampsAndShiftsTheFiguresMaterials) {
    engine::GameObject* go = engine::Instantiate("Characters/Models/CharacterModel", nullptr);
    ASSERT_NE(go, nullptr);
    go->GetComponent<CharacterModel>()->ChangeCharacterModel("Tabbo", 0);
    CharacterScreenController* f = go->AddComponent<CharacterScreenController>();
    f->Initialize(RunnerFigure::kIdle, 0.6f, 0.7f);
    std::vector<engine::Renderer*> parts;
    go->GetComponentsInChildren(parts, true);
    engine::Renderer* body = nullptr;
    for (engine::Renderer* r : parts)
        if (r->gameObject().name() != "shadowPlane_blob") body = r;
    ASSERT_NE(body, nullptr);
    struct Case {
        float set, freeze;
        bool freezing, defreezing;
    };
    const Case cases[] = {
        {0.5f, 0.5f, false, true}, {-3, 0, false, true}, {0.25f, 0.25f, true, false},
        {7, 1, true, false},       {1, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        f->SetFreeze(c.set);
        EXPECT_FLOAT_EQ(f->Freeze(), c.freeze);
        EXPECT_EQ(f->freezing(), c.freezing);
        EXPECT_EQ(f->defreezing(), c.defreezing);
        EXPECT_FLOAT_EQ(body->material().GetFloat("_ShiftColor", -1), 0.6f * c.freeze);
        engine::AnimationState* idle = f->idleState();
        ASSERT_NE(idle, nullptr);
        EXPECT_TRUE(idle->enabled);
        if (c.defreezing) {
            EXPECT_EQ(idle->speed, 1.0f) << "thawing plays the idle";
        }
    }
    engine::Destroy(go);
}

}  // namespace
