// The card model's further operations in the assembled game: choosing an outfit of the shown
// character goes through the model controller, the panel coming back from a popup restarts the
// figure's clips from its breathing, the figure alone under a named place and a popup's own
// figure; and the unlock banner's symbol head at its own size.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "character/menu/AvatarAnimations.h"
#include "character/model/CharacterModel.h"
#include "engine/ui/Graphic.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "rewards/TipManager.h"
#include "ui/character/CharacterCardPanel.h"
#include "ui/character/CharacterScreen.h"
#include "ui/character/CharacterScreenManager.h"
#include "ui/character/ModelPreview.h"
#include "ui/framework/UIScreenController.h"

namespace {

// Boots the game to the menu for each test and records each avatar clip that starts, so a test can
// act through the UI or the model controller and then ask which figure started which clip. Each
// test begins on the menu with an empty record. The second unnamed namespace further down is the
// same namespace in this translation unit, so its test uses this fixture as well.
class CharacterPreviewOpsHostTest : public hosttest::BootedGameTest {
protected:
    CharacterPreviewOpsHostTest() : BootedGameTest("charops-") {}
    void SetUp() override {
        BootedGameTest::SetUp();
        // The profile and the screen manager are process-wide, so both are reset before the menu
        // boots; otherwise a test could begin with the outfit or card an earlier one left behind.
        PlayerInfo::ReleaseInstanceForTests();
        CharacterScreenManager::ResetForTests();
        ASSERT_NO_FATAL_FAILURE(BootToMenu());
        LocalDB::UpdateTutorialStep(18);
        // Added only after the boot, so clips started on the way to the menu are not recorded. The
        // lambda holds this fixture's pointer, which is why the returned handle is kept for
        // TearDown.
        subscription_ = AvatarAnimations::OnClipStarted.Add(
            [this](AvatarAnimations& a, std::string_view clip) {
                // One string per start, figure name then clip: the figure Tabbo starting
                // Show_idle1 is stored as "Tabbo:Show_idle1", the form Started expects.
                clips_.push_back(a.gameObject().name() + ":" + std::string(clip));
            });
    }
    void TearDown() override {
        // Comes first, so that nothing the later teardown steps start can reach a fixture about to
        // be destroyed.
        AvatarAnimations::OnClipStarted.Remove(subscription_);
        CharacterScreenManager::ResetForTests();
        BootedGameTest::TearDown();
    }
    // Works from the menu, since its first tap is on the menu's character button. A failed ASSERT
    // here leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test
    // too.
    void OpenCard(const std::string& cell) {
        PlayLines("after 0.5 tap CharacterBtn\non screen CharacterScreen none\nafter 0.5 none\n");
        ASSERT_NE(CharacterScreen::instance(), nullptr);
        PlayLines("tap " + cell + "\non screen CharacterCardPanelPopup none\nafter 0.5 none\n");
        ASSERT_NE(CharacterUpgradeCardInfo::instance(), nullptr);
    }
    // Counts exact matches since the record was last cleared; a different figure with the same
    // clip does not count.
    int Started(const std::string& what) const {
        int n = 0;
        for (const std::string& c : clips_) n += c == what;
        return n;
    }
    std::vector<std::string> clips_;
    // Stays 0 if SetUp stops at a failed boot; googletest runs TearDown even then.
    uint64_t subscription_ = 0;
};

TEST_F(CharacterPreviewOpsHostTest, ChoosingAnOutfitOfTheShownFigureSelectsItThroughTheController) {
    // Outfit 1 has to be owned for the panel to offer its choose control, which is tapped at the
    // end.
    PlayerInfo::Instance().UnlockTheme(CharacterType::Tabbo, 1);
    ASSERT_NO_FATAL_FAILURE(OpenCard("Card_Tabbo_1"));
    UIModelController* models = UIModelController::InstanceOrNull();
    ASSERT_NE(models, nullptr);
    ASSERT_EQ(models->currentCharacterModelShown(), CharacterType::Tabbo);
    // Another outfit of the shown character, chosen directly: remembered and stored for play.
    models->SelectThemeForCurrentCharacterModel(3);
    EXPECT_EQ(models->currentCThemeShownIndex(), 3);
    EXPECT_EQ(PlayerInfo::Instance().currentCharacter(), engine::EnumInt(CharacterType::Tabbo));
    EXPECT_EQ(PlayerInfo::Instance().currentThemeIndex(), 3);
    // The panel's choose control goes the same way and brings the shown outfit back to its card.
    PlayLines("tap SelectBtn\nafter 0.3 none\n");
    // The shown outfit was 3 just before the tap, so 1 can only come from the card the panel was
    // opened on.
    EXPECT_EQ(models->currentCThemeShownIndex(), 1);
    EXPECT_EQ(PlayerInfo::Instance().currentThemeIndex(), 1);
}

TEST_F(CharacterPreviewOpsHostTest, ThePanelComingBackRestartsTheFiguresClipsFromItsBreathing) {
    ASSERT_NO_FATAL_FAILURE(OpenCard("Card_Tabbo_0"));
    UIModelController* models = UIModelController::InstanceOrNull();
    ASSERT_NE(models, nullptr);
    CharacterModel* figure = models->MainCharacter();
    ASSERT_NE(figure, nullptr);
    ASSERT_NE(figure->GetAnimation(), nullptr);
    // A prop named "food" on the figure's animation object is put away by the reset.
    auto* food = engine::World::Current().CreateObject(
        "food", &figure->GetAnimation()->transform());
    PlayLines("tap AttributesBtn\non screen CharacterBufferPopup none\nafter 0.3 none\n");
    ASSERT_EQ(UIScreenController::Instance()->GetCurrentPopupName(), "CharacterBufferPopup");
    // Cleared while the popup covers the panel, so the count below holds only clips started by the
    // return.
    clips_.clear();
    PlayLines("tap CardCloseBtn\nafter 0.05 none\n");
    EXPECT_EQ(UIScreenController::Instance()->GetCurrentPopupName(), "CharacterCardPanelPopup");
    EXPECT_GE(Started("Tabbo:Show_idle1"), 1);
    engine::AnimationState* breath = figure->GetAnimation()->GetState("Show_idle1");
    ASSERT_NE(breath, nullptr);
    // A speed of 0 would be the frozen pose a locked card is given.
    EXPECT_GT(breath->speed, 0.0f);  // breathing, not held
    // activeSelf reads the prop's own switch, so a hidden parent could not make this pass.
    EXPECT_FALSE(food->activeSelf());
}

TEST_F(CharacterPreviewOpsHostTest, TheFigureAloneAndAPopupsOwnFigureStandWhereTheyAreAsked) {
    ASSERT_NO_FATAL_FAILURE(OpenCard("Card_Tabbo_0"));
    UIModelController* models = UIModelController::InstanceOrNull();
    ASSERT_NE(models, nullptr);
    // Three names are valid places; "elsewhere" must yield no figure.
    const struct {
        const char* place;
        bool placed;
    } places[] = {{"next", true}, {"pre", true}, {"cur", true}, {"elsewhere", false}};
    for (const auto& p : places) {
        SCOPED_TRACE(p.place);
        // Without this, the second place would count the first one's clip too and find 2 starts
        // instead of 1.
        clips_.clear();
        CharacterModel* m = models->ActivateModelOnlyShow(CharacterType::Kittri, 2, p.place);
        ASSERT_EQ(m != nullptr, p.placed);
        if (!p.placed) continue;
        EXPECT_EQ(m->transform().parent()->gameObject().name(), p.place);
        EXPECT_EQ(m->currentModelName(), "Kittri");
        EXPECT_EQ(m->currentThemeIndex(), 2);
        // Tipped 10 degrees forward (read back as 350).
        EXPECT_NEAR(std::fmod(m->transform().localEulerAngles().x + 360.0f, 360.0f), 350.0f,
                    1e-3f);
        EXPECT_EQ(Started("Kittri:Show_idle1"), 1);
        // Kittri was shown while the panel's Tabbo stays the main figure.
        EXPECT_EQ(models->CachedModel(), models->MainCharacter());  // not cached as the card
    }
    CharacterModel* popup = models->InstantiateCharacterModelForPopup(
        CharacterType::Wuffel, 1, UIModelController::ModelScreen::TutorialPopup, {1, 2, 3},
        {0, 90, 0}, {2, 2, 2});
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->transform().parent(), &models->TutorialPopupAnchor()->transform());
    EXPECT_EQ(popup->currentModelName(), "Wuffel");
    EXPECT_EQ(popup->currentThemeIndex(), 1);
    EXPECT_EQ(popup->transform().localPosition(), (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(popup->transform().localScale(), (engine::Vector3{2, 2, 2}));
    EXPECT_EQ(popup->gameObject().layer(), models->TutorialPopupAnchor()->layer());
    models->ClearTutorialPopup();
    // The children are counted a frame later, so a removal that takes effect at the end of the
    // frame is included.
    Frames(1);
    EXPECT_EQ(models->TutorialPopupAnchor()->transform().childCount(), 0);
}

TEST_F(CharacterPreviewOpsHostTest, TheUnlockBannerShowsTheSymbolsHeadAtItsOwnSize) {
    TipManager::ShowTip(TipManager::TipMode::UnlockCharacter, SymbolType::W_xiaochou);
    Frames(2);
    engine::GameObject* tip = engine::World::Current().Find("UnlockCharacterTip");
    ASSERT_NE(tip, nullptr);
    engine::Transform* icon = tip->transform().Find("Image");
    ASSERT_NE(icon, nullptr);
    auto* img = icon->gameObject().GetComponent<engine::Image>();
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->sprite, "SymbolHead_W_xiaochou");
    EXPECT_EQ(img->rectTransform()->sizeDelta, (engine::Vector2{76, 76}));
}

}  // namespace

namespace {

// Tabbo appears with outfits 0 and 2 and expects two different heads, so the icon has to follow
// the card's outfit and not just its character.
TEST_F(CharacterPreviewOpsHostTest, TheCardPanelShowsTheCardSymbolsHeadBesideItsProgress) {
    const struct {
        const char* cell;
        const char* head;
    } cases[] = {
        {"Card_Tabbo_0", "SymbolHead_T_tabbu"},
        {"Card_Wuffel_0", "SymbolHead_W_wufe"},
        {"Card_Tabbo_2", "SymbolHead_T_haidao"},
    };
    // The screen is opened once for all the cards; OpenCard would look for the menu button again
    // on each round.
    PlayLines("after 0.5 tap CharacterBtn\non screen CharacterScreen none\nafter 0.5 none\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        PlayLines(std::string("tap ") + c.cell +
                  "\non screen CharacterCardPanelPopup none\nafter 0.5 none\n");
        CharacterUpgradeCardInfo* panel = CharacterUpgradeCardInfo::instance();
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->sliderHeadIcon.Get(), nullptr);
        EXPECT_EQ(panel->sliderHeadIcon.Get()->sprite, c.head);
        EXPECT_TRUE(panel->sliderHeadIcon.Get()->gameObject().activeInHierarchy());
        // The card list is hidden while the panel is up, so the panel must close before the next
        // card can be tapped.
        PlayLines("tap CloseBtn\nafter 0.3 none\n");
    }
}

}  // namespace
