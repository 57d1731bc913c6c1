// The booted game's colour masks, the subscription popup's runner, the celebration's backdrop
// and the board celebration.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "core/LanguageManager.h"
#include "character/model/CharacterModel.h"
#include "engine/Camera.h"
#include "engine/Time.h"
#include "engine/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "profile/PlayerInfo.h"
#include "screens/boards/HelmetSelectButton.h"
#include "definitions/Characters.h"
#include "profile/LocalDB.h"
#include "ui/character/Celebration.h"
#include "ui/character/CharacterScreen.h"
#include "ui/character/CharacterScreenKit.h"
#include "ui/character/ModelPreview.h"
#include "ui/framework/UIScreenController.h"
#include "ui/menu/MainScreen.h"

namespace {

// Boots the whole game to the main menu as a quiet new player, drives it through taps, direct
// calls and counted frames, then reads the resulting scene back. The frame counts take 60 frames
// as one second. Screens and UIModelController live as long as the booted game, so a test that
// loops over cases must close or clear what it showed before the next pass.
class MenuVisualsHostTest : public hosttest::QuietNewPlayerTest {
protected:
    MenuVisualsHostTest() : QuietNewPlayerTest("menu-visuals-") {}
    void SetUp() override {
        QuietNewPlayerTest::SetUp();
        overrides.push_back("clearTrack=true");
        ASSERT_NO_FATAL_FAILURE(BootToMenu());
    }
    static UIScreenController& Screens() { return *UIScreenController::Instance(); }
    // Counts the active renderers under `go` that `cam` can draw: the layer must be in the
    // camera's culling mask and the centre of the bounds must lie inside the view. A part that
    // only pokes in from the edge is not counted, and one hidden behind another part still is. A
    // disabled camera gives 0.
    static int SeenParts(engine::GameObject& go, const engine::Camera& cam) {
        std::vector<engine::Renderer*> parts;
        go.GetComponentsInChildren(parts, false);
        int seen = 0;
        for (engine::Renderer* r : parts) {
            if (!r->isActiveAndEnabled() || !cam.isActiveAndEnabled()) continue;
            // The mask holds one bit per layer, so layer 5 is tested with 1 << 5 = 32.
            if ((cam.cullingMask & (1 << r->gameObject().layer())) == 0) continue;
            // Inside the view x and y run from 0 to 1, while z is a depth, which is why z is
            // compared with the clip planes instead.
            const engine::Vector3 v = cam.WorldToViewportPoint(r->bounds().center);
            if (v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1 && v.z > cam.nearClipPlane &&
                v.z < cam.farClipPlane)
                ++seen;
        }
        return seen;
    }
};

// `r` is the red channel expected of the mask's colour, enough to tell white (1) from black (0).
struct MaskCase {
    bool white;
    bool activeAtEnd;  // the white mask switches off; the black one stays on, transparent
    float r;
};

// Each call gives a delay of 0.2 s, a fade in of 0.5 s, the first callback, a hold of 0.3 s, a
// fade out of 0.5 s and the second callback. The frame steps below sample that timeline in order,
// so changing one duration means recounting them.
TEST_F(MenuVisualsHostTest, ColourMasksFadeInCallBackAndFadeOut) {
    const MaskCase cases[] = {{true, false, 1}, {false, true, 0}};
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.white ? "white" : "black");
        // The counters are new for each colour, so a count of 1 cannot be left over from the other
        // mask.
        int shown = 0, hidden = 0;
        auto in = [&shown] { ++shown; };
        auto out = [&hidden] { ++hidden; };
        if (c.white)
            Screens().ShowWhiteBgMask(0.2f, 0.5f, in, 0.3f, 0.5f, out);
        else
            Screens().ShowBlackBgMask(0.2f, 0.5f, in, 0.3f, 0.5f, out);
        // Fetched after the show call, so the test does not rely on a mask existing before it is
        // first shown.
        engine::Image* mask = Screens().bgMask();
        ASSERT_NE(mask, nullptr);
        EXPECT_FLOAT_EQ(mask->transform().localPosition().z, UIScreenController::kBgMaskZ);
        // Over every popup: the last child of the popup anchor.
        engine::Transform& anchor = Screens().popupAnchor.Get()->transform();
        EXPECT_EQ(anchor.GetChild(anchor.childCount() - 1), &mask->transform());
        // 6 frames are 0.1 s, half of the 0.2 s delay.
        Frames(6);  // still in its delay
        EXPECT_EQ(shown, 0);
        // Now 36 frames, or 0.6 s, have passed: 0.4 s into the 0.5 s fade, where a linear fade
        // would be near 0.8. The wide bounds below only require that it is neither clear nor full.
        Frames(30);  // half way in
        EXPECT_TRUE(mask->gameObject().activeSelf());
        EXPECT_GT(mask->color.a, 0.05f);
        EXPECT_LT(mask->color.a, 0.95f);
        EXPECT_FLOAT_EQ(mask->color.r, c.r);
        EXPECT_TRUE(FramesUntil(1, [&] { return shown == 1; }));
        // The first callback comes at full cover, which is when a caller can swap what lies
        // behind. The 0.3 s hold keeps alpha at 1 for this check even if the callback is noticed a
        // frame late.
        EXPECT_FLOAT_EQ(mask->color.a, 1);
        EXPECT_EQ(hidden, 0);
        EXPECT_TRUE(FramesUntil(2, [&] { return hidden == 1; }));
        EXPECT_FLOAT_EQ(mask->color.a, 0);
        // Switching the mask off may follow the callback, so two frames pass before its active
        // flag is read.
        Frames(2);
        EXPECT_EQ(mask->gameObject().activeSelf(), c.activeAtEnd);
        EXPECT_EQ(shown, 1);
    }
}

// Both callbacks of a fade raise the same counter, so 0 means that neither ran and 2 means that
// both did.
TEST_F(MenuVisualsHostTest, ANewMaskCallRestartsTheFade) {
    int first = 0;
    Screens().ShowWhiteBgMask(0, 0.5f, [&first] { ++first; }, 0, 0.5f, [&first] { ++first; });
    // 10 frames are about 0.17 s, so the second call lands in the middle of the first 0.5 s fade
    // in.
    Frames(10);
    int second = 0;
    Screens().ShowWhiteBgMask(0, 0.2f, [&second] { ++second; }, 0, 0.2f, [&second] { ++second; });
    // 1.5 s is longer than the 1 s the first fade would have needed in full, so a count of 0
    // afterwards shows it was stopped and not merely late. The second needs 0.4 s.
    Frames(90);
    EXPECT_EQ(first, 0) << "the first fade was stopped";
    EXPECT_EQ(second, 2);
    EXPECT_FALSE(Screens().bgMask()->gameObject().activeSelf());
}

TEST_F(MenuVisualsHostTest, MoveTransformArrivesAfterItsDuration) {
    engine::GameObject* go = engine::GameObject::Create("Mover");
    go->transform().SetLocalPosition({0, 0, 0});
    // The move is a routine run by the screen controller, so the object advances only as frames
    // pass.
    Screens().StartRoutine(Screens().MoveTransform(&go->transform(), 0.5f, {60, -30, 0}));
    // 15 frames are 0.25 s, half of the duration, which puts an even move near x = 30. The bounds
    // of 10 and 50 leave room for easing, but y must stay at -30/60 of x throughout.
    Frames(15);
    const engine::Vector3 mid = go->transform().localPosition();
    EXPECT_GT(mid.x, 10);
    EXPECT_LT(mid.x, 50);
    EXPECT_NEAR(mid.y, -mid.x / 2, 0.01f) << "a straight line";
    // This brings the total to 0.75 s, past the 0.5 s duration, so the exact end point is due and
    // must not be overshot.
    Frames(30);
    EXPECT_FLOAT_EQ(go->transform().localPosition().x, 60);
    EXPECT_FLOAT_EQ(go->transform().localPosition().y, -30);
    engine::Destroy(go);
}

TEST_F(MenuVisualsHostTest, TheSubscriptionPopupShowsTheRunnerAndClosingHidesIt) {
    constexpr const char* kButton = "UIRoot/Screens/LeaderboardPopup/Window/SubscribeBtn";
    PlayLines("on screen FrontUI tap RankBtn\non screen LeaderboardPopup none\n");
    // A fatal failure inside PlayLines leaves only that helper, so it is checked here to stop the
    // test before it taps a screen that did not open.
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(engine::UiDriver::Click(kButton));
    Frames(3);
    ASSERT_EQ(Popup(), "SubscribePopup");
    UIModelController* models = UIModelController::InstanceOrNull();
    ASSERT_NE(models, nullptr);
    engine::GameObject* figure = models->SubscribeModel();
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(figure->activeInHierarchy());
    ASSERT_NE(figure->GetComponent<CharacterModel>(), nullptr);
    // The expected name comes from the profile, so the test holds for whichever runner the new
    // player starts with.
    EXPECT_EQ(figure->GetComponent<CharacterModel>()->currentModelName(),
              CharacterModel::ModelNameOf(PlayerInfo::Instance().currentCharacter()));
    EXPECT_GT(SeenParts(*figure, *models->previewCamera()), 5);
    // The screen behind, which would cover the preview's band, is hidden meanwhile.
    auto* behind = Screens().screenAnchor.Get()->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(behind, nullptr);
    EXPECT_FLOAT_EQ(behind->alpha, 0);
    // Alpha 0 hides the screen but does not by itself stop its buttons from taking taps, so both
    // settings are checked, and both must come back on closing.
    EXPECT_FALSE(behind->blocksRaycasts);
    ASSERT_TRUE(engine::UiDriver::Click("UIRoot/Popups/SubscribePopup/Window/CloseBtn"));
    Frames(3);
    EXPECT_FLOAT_EQ(behind->alpha, 1);
    EXPECT_TRUE(behind->blocksRaycasts);
    EXPECT_NE(Popup(), "SubscribePopup");
    // The figure is switched off, not destroyed, which is why the pointer taken before closing can
    // still be read here.
    EXPECT_FALSE(figure->activeSelf());
    EXPECT_FALSE(models->previewCamera()->isActiveAndEnabled());
}

struct CelebrationCase {
    const char* name;
    CelebrationPopup::Kind kind;
};

// The three kinds run one after another in a single boot, so each later pass also checks that the
// previous close left the anchor, the backdrop and the screen behind fit for another show.
TEST_F(MenuVisualsHostTest, CelebrationsShowTheTemplatesTurningBackdropBehindTheFigure) {
    const CelebrationCase cases[] = {{"unlock", CelebrationPopup::Kind::Unlock},
                                     {"upgrade", CelebrationPopup::Kind::Upgrade},
                                     {"board", CelebrationPopup::Kind::BoardUnlock}};
    for (const CelebrationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A board is announced first and celebrated by a second call, whose true result says the
        // unlock was found. The other kinds open the popup directly.
        if (c.kind == CelebrationPopup::Kind::BoardUnlock) {
            Screens().ShowUnlockAnimationForHelmet(Helmets::HelmType::miami);
            EXPECT_TRUE(CelebrationPopup::CelebrateQueuedBoardUnlock(Helmets::HelmType::miami));
        } else {
            CelebrationPopup::Open(CharacterType::Wuffel, 0, c.kind, 2);
        }
        Frames(3);
        ASSERT_EQ(Popup(), "CelebrationPopup");
        auto* popup = dynamic_cast<CelebrationPopup*>(Screens().GetScreenFromCache("CelebrationPopup"));
        ASSERT_NE(popup, nullptr);
        CelebrationBackground* bg = popup->backdrop();
        ASSERT_NE(bg, nullptr);
        UIModelController* models = UIModelController::InstanceOrNull();
        ASSERT_NE(models, nullptr);
        EXPECT_TRUE(bg->visible());
        // While shown, the backdrop hangs under the celebration anchor beside the figure. Closing
        // moves it back under the model controller, as checked at the end of the pass.
        EXPECT_EQ(bg->transform().parent(), &models->CelebrationPopupAnchor()->transform());
        EXPECT_NE(UICelebrateController::Instance(), nullptr);
        // The ring of twelve stripes, built from the template's one stripe.
        engine::Transform* burst = bg->transform().Find("Turning/Stripes/Burst");
        ASSERT_NE(burst, nullptr);
        EXPECT_EQ(burst->childCount(), 12u);
        EXPECT_EQ(burst->Find("Stripe"), nullptr) << "the original stripe is gone";
        // The sunburst reaches past the preview's edges: a few of its stripes are in view.
        EXPECT_GE(SeenParts(bg->gameObject(), *models->previewCamera()), 3);
        // The backdrop turns.
        const engine::Quaternion before = bg->backgroundRoot.Get()->localRotation();
        Frames(30);
        const engine::Quaternion after = bg->backgroundRoot.Get()->localRotation();
        // 45 degrees a second: about 22 degrees in half a second (cos of the half angle).
        const float dot = std::abs(before.x * after.x + before.y * after.y + before.z * after.z +
                                   before.w * after.w);
        // Two unit quaternions a turn of t apart have a dot product of cos(t / 2), and the
        // absolute value is taken because q and -q are the same rotation. 22.5 degrees gives
        // cos(11.25 degrees), about 0.981. The tolerance accepts turns of roughly 16 to 28
        // degrees, while a backdrop standing still would give 1 and fail.
        EXPECT_NEAR(dot, std::cos(22.5f * 3.14159265f / 360), 0.01f);
        // The figure poses under the anchor; a board shows the player's runner.
        CharacterModel* figure = models->CelebrationPopupAnchor()->GetComponentInChildren<CharacterModel>();
        ASSERT_NE(figure, nullptr);
        if (c.kind == CelebrationPopup::Kind::BoardUnlock) {
            EXPECT_EQ(models->celebrationHelm(), Helmets::HelmType::miami);
            EXPECT_EQ(figure->currentModelName(),
                      CharacterModel::ModelNameOf(PlayerInfo::Instance().currentCharacter()));
            // An empty list passes too: what matters is that no miami reward is left to be
            // celebrated again.
            for (const CelebrationReward& r : PlayerInfo::Instance().pendingRewards())
                EXPECT_NE(r.helmType, Helmets::HelmType::miami) << "celebrated once";
        } else {
            EXPECT_EQ(figure->currentModelName(), "Wuffel");
        }
        auto* behind = Screens().screenAnchor.Get()->GetComponent<engine::CanvasGroup>();
        ASSERT_NE(behind, nullptr);
        EXPECT_FLOAT_EQ(behind->alpha, 0) << "the screen behind is hidden";
        // The opening white flash has faded out and switched off.
        EXPECT_TRUE(FramesUntil(2, [] { return !Screens().bgMask()->gameObject().activeSelf(); }));
        // Closing must undo the whole show: the backdrop is hidden and kept for reuse, the screen
        // behind returns, and the figure leaves the anchor.
        Screens().ClosePopup(nullptr);
        Frames(2);
        EXPECT_FALSE(bg->visible());
        EXPECT_FLOAT_EQ(behind->alpha, 1);
        EXPECT_EQ(bg->transform().parent(), &models->transform()) << "kept for the next show";
        EXPECT_EQ(popup->backdrop(), bg);
        EXPECT_EQ(models->CelebrationPopupAnchor()->GetComponentInChildren<CharacterModel>(),
                  nullptr);
    }
}

struct PoseCase {
    UIModelController::ModelScreen screen;
    int stepsAfterTwoPeriods;  // a new best score poses once; the others cycle
};

// The expected 3 fits one step at the start and one after each of the two periods. The high score
// screen stays at step 0 over the same time.
TEST_F(MenuVisualsHostTest, ThePoseLoopCyclesExceptForANewBestScore) {
    const PoseCase cases[] = {{UIModelController::ModelScreen::CelebrationCharacterUnlock, 3},
                              {UIModelController::ModelScreen::CelebrationHighScore, 0}};
    UIModelController* models = UIModelController::Instance();
    ASSERT_NE(models, nullptr);
    for (const PoseCase& c : cases) {
        CharacterModel* m = models->ShowCharacterInCelebration(CharacterType::Tabbo, 0, c.screen);
        ASSERT_NE(m, nullptr);
        models->StartPoseLoop(&m->gameObject());
        // The cast drops any fraction of a frame, so 3 spare frames make sure the end of the
        // second period is reached.
        Frames(static_cast<int>(UIModelController::kPoseSeconds * 2 * 60) + 3);
        EXPECT_EQ(models->poseStep(), c.stepsAfterTwoPeriods);
        // Both the celebration's figure and the remaining models are cleared, and a frame passes,
        // so the next case starts its loop with nothing left from this one.
        models->DeactivateCelebrationPopupModels();
        models->ClearModels();
        Frames(1);
    }
}

// The two middle vectors add up to the position: {1, 2, 3} + {10, 0, -1} = {11, 2, 2}. The yaw
// stays at the 90 of the first vector, not 110, so the 20 in the last one is not added to it.
TEST_F(MenuVisualsHostTest, UpdateCelebrationRotationPlacesAndTurnsTheObject) {
    engine::GameObject* go = engine::GameObject::Create("Posed");
    UIModelController::UpdateCelebrationRotation(go, {0, 90, 0}, {1, 2, 3}, {10, 0, -1},
                                                 {35, 20, 0});
    EXPECT_FLOAT_EQ(go->transform().localPosition().x, 11);
    EXPECT_FLOAT_EQ(go->transform().localPosition().y, 2);
    EXPECT_FLOAT_EQ(go->transform().localPosition().z, 2);
    EXPECT_NEAR(go->transform().localEulerAngles().y, 90, 0.01f);
    UIModelController::UpdateCelebrationRotation(nullptr, {}, {}, {}, {});  // nothing, no crash
    engine::Destroy(go);
}

}  // namespace

namespace {

// Opens the character screen over the menu and keeps a pointer to it. The helpers below read
// through that pointer, so they may be called only once SetUp has stored it.
class CharacterOutfitStripHostTest : public hosttest::QuietNewPlayerTest {
protected:
    CharacterOutfitStripHostTest() : QuietNewPlayerTest("outfit-strip-") {}
    void SetUp() override {
        QuietNewPlayerTest::SetUp();
        overrides.push_back("clearTrack=true");
        ASSERT_NO_FATAL_FAILURE(BootToMenu());
        // The tutorial step is stored before the screen is pushed, so the screen already opens
        // with it.
        LocalDB::UpdateTutorialStep(18);
        UIScreenController::Instance()->PushScreen("CharacterScreen");
        Frames(20);
        screen = CharacterScreen::instance();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(screen->isActive());
    }
    // Finds an object by its path under the strip, or the strip itself for an empty path. A
    // missing strip or child gives null, which callers must check or pass to a helper that accepts
    // it.
    engine::GameObject* Strip(std::string_view child = "") const {
        engine::Transform* t = screen->transform().Find("Outfits");
        if (t != nullptr && !child.empty()) t = t->Find(child);
        return t != nullptr ? &t->gameObject() : nullptr;
    }
    CharacterScreenSelectButton* Choose() const {
        engine::GameObject* b = Strip("ChooseBtn");
        return b != nullptr ? b->GetComponent<CharacterScreenSelectButton>() : nullptr;
    }
    // A language key's text in the stored language.
    static std::string Word(const char* key) {
        LanguageManager* words = LanguageManager::Instance();
        return words != nullptr ? words->GetLanguageStringByCountry("", key) : "<no table>";
    }
    // A missing object and one without a text both give an empty string, so compare the result
    // only with text known not to be empty.
    static std::string TextOf(engine::GameObject* go) {
        auto* t = go != nullptr ? go->GetComponent<engine::Text>() : nullptr;
        return t != nullptr ? t->text : "";
    }
    CharacterScreen* screen = nullptr;
};

TEST_F(CharacterOutfitStripHostTest, TheStripShowsTheCurrentCharactersOutfitsAndItsState) {
    ASSERT_NE(Strip(), nullptr);
    auto* shifter = Strip()->GetComponent<UICharacterThemeShifter>();
    ASSERT_NE(shifter, nullptr);
    const CharacterType current = static_cast<CharacterType>(PlayerInfo::Instance().currentCharacter());
    EXPECT_EQ(screen->outfitStripCharacter(), current);
    const std::vector<CharacterTheme>* themes = CharacterThemes::TryGetCustomThemesForChar(current);
    // The strip has a fixed number of outfit buttons, so a character with more themes than that
    // shows only the maximum. A character without a theme list counts as 0, which the next check
    // rejects.
    const int outfits = std::min(themes != nullptr ? static_cast<int>(themes->size()) : 0,
                                 UICharacterThemeShifter::MAX_NUMBER_OF_CUSTOM_THEMES);
    ASSERT_GT(outfits, 0) << "the runner has outfits";
    int shown = 0;
    for (CharacterThemeButton* b : shifter->customButtons())
        if (b->gameObject().activeInHierarchy()) ++shown;
    EXPECT_EQ(shown, outfits);
    // The player's own runner in its base look is owned and in use.
    ASSERT_NE(Choose(), nullptr);
    // The `select` state covers both an outfit in use and an owned one that could be chosen. Only
    // the label tells them apart, so it is checked as well.
    EXPECT_EQ(Choose()->state(), CharacterScreenSelectButton::ButtonStates::select);
    // The choose button speaks the player's language (the game starts in Simplified Chinese).
    const std::string inUse = Word("charscreen_selected");
    const std::string choose = Word("charscreen_select");
    // Pins one real word, so the label comparison below cannot pass on a fallback text.
    EXPECT_EQ(inUse, "使用中");
    EXPECT_EQ(TextOf(Strip("ChooseBtn/Select/Label")), inUse);
    // The first outfit is locked: tapping it marks it and shows its symbol progress.
    ASSERT_TRUE(engine::UiDriver::Click("UIRoot/Screens/CharacterScreen/Outfits/OutfitBtn"));
    Frames(2);
    // Index 0 is the base look, so the first outfit button stands for outfit 1.
    EXPECT_EQ(screen->outfitStripOutfit(), 1);
    EXPECT_EQ(Choose()->state(), CharacterScreenSelectButton::ButtonStates::lockedSymbol);
    EXPECT_TRUE(Strip("ChooseBtn/LockedSymbol")->activeInHierarchy());
    EXPECT_FALSE(Strip("ChooseBtn/Select")->activeInHierarchy());
    EXPECT_NE(TextOf(Strip("ChooseBtn/LockedSymbol/Progress")).find('/'), std::string::npos);
    const engine::Vector3 marker = Strip("Marker")->transform().position();
    const engine::Vector3 button = Strip("OutfitBtn")->transform().position();
    EXPECT_NEAR(marker.x, button.x, 0.01f) << "the marker moved onto the outfit";
    // Choosing a locked outfit opens its card.
    ASSERT_TRUE(engine::UiDriver::Click("UIRoot/Screens/CharacterScreen/Outfits/ChooseBtn"));
    // Either of two popups counts as the card, and up to 2 seconds are allowed for it to open.
    EXPECT_TRUE(FramesUntil(2, [] {
        return UIScreenController::Instance()->GetCurrentPopupName() == "CharacterCardPanelPopup" ||
               UIScreenController::Instance()->GetCurrentPopupName() == "CharacterBufferPopup";
    }));
}

// A drag to the left (negative dx) goes to the next character and one to the right goes back. A
// step of 0 marks a drag too short to count as a swipe.
struct SwipeCase {
    float dx;
    int step;  // +1 the next character, -1 the previous one
};

TEST_F(CharacterOutfitStripHostTest, ASwipeOverTheStripShowsTheNextOrPreviousCharacter) {
    const SwipeCase cases[] = {{-300, 1}, {300, -1}, {20, 0}};
    // `None` follows the playable characters in the enum, so its value serves as their number.
    constexpr int kCharacters = static_cast<int>(CharacterType::None);
    for (const SwipeCase& c : cases) {
        SCOPED_TRACE(c.dx);
        // Read again in each pass because the swipes build on one another: forward, back, then no
        // change.
        const int before = static_cast<int>(screen->outfitStripCharacter());
        ASSERT_TRUE(engine::UiDriver::Drag("UIRoot/Screens/CharacterScreen/Outfits/Who",
                                           {c.dx, 0}, 3));
        Frames(2);
        // Adding the number of characters before the remainder keeps a step back from 0 from going
        // negative: with 3 characters, (0 - 1 + 3) % 3 = 2, the last one.
        EXPECT_EQ(static_cast<int>(screen->outfitStripCharacter()),
                  (before + c.step + kCharacters) % kCharacters);
        EXPECT_EQ(screen->outfitStripOutfit(), 0);
    }
}

// The outfit is unlocked and the base look put in use before the strip is shown, so outfit 1
// appears as owned but not worn. The tap must then change the profile as well as the label.
TEST_F(CharacterOutfitStripHostTest, ChoosingAnOwnedOutfitSelectsItForPlay) {
    PlayerInfo& p = PlayerInfo::Instance();
    p.UnlockTheme(CharacterType::Tabbo, 1);
    p.currentCharacter(engine::EnumInt(CharacterType::Tabbo));
    p.currentThemeIndex(0);
    screen->ShowOutfitStrip(CharacterType::Tabbo, 1);
    EXPECT_EQ(Choose()->state(), CharacterScreenSelectButton::ButtonStates::select);
    EXPECT_EQ(TextOf(Strip("ChooseBtn/Select/Label")), Word("charscreen_select"));
    ASSERT_TRUE(engine::UiDriver::Click("UIRoot/Screens/CharacterScreen/Outfits/ChooseBtn"));
    Frames(2);
    EXPECT_EQ(p.currentThemeIndex(), 1);
    EXPECT_EQ(TextOf(Strip("ChooseBtn/Select/Label")), Word("charscreen_selected"));
}

TEST_F(CharacterOutfitStripHostTest, ThePopupFigureIsPlacedOnceAndRedressed) {
    engine::GameObject* go = engine::GameObject::Create("FigurePopup");
    auto* popup = go->AddComponent<CharacterPopup>();
    popup->Init();
    // The two empty options leave offset and rotation to the popup's defaults, which the checks
    // below compare against, while the scale of 2 is given.
    CharacterModel* a = popup->SetCharacter(CharacterType::Wuffel, std::nullopt, std::nullopt, 2);
    ASSERT_NE(a, nullptr);
    UIModelController* models = UIModelController::Instance();
    EXPECT_EQ(a->transform().parent(), &models->TutorialPopupAnchor()->transform());
    EXPECT_FLOAT_EQ(a->transform().localPosition().x, CharacterPopup::kDefaultOffset.x);
    EXPECT_FLOAT_EQ(a->transform().localPosition().z, CharacterPopup::kDepth);
    EXPECT_FLOAT_EQ(a->transform().localScale().x, 2);
    EXPECT_NEAR(a->transform().localEulerAngles().y, CharacterPopup::kIdleRotation.y, 0.01f);
    EXPECT_EQ(a->currentModelName(), "Wuffel");
    CharacterModel* b = popup->SetCharacter(CharacterType::Kittri, engine::Vector2{1, 2});
    EXPECT_EQ(a, b) << "the same figure, re-dressed";
    EXPECT_EQ(b->currentModelName(), "Kittri");
    // Still one child after two calls: the second changed the existing figure and left no other
    // under the anchor.
    EXPECT_EQ(models->TutorialPopupAnchor()->transform().childCount(), 1u);
    // The figure hangs under the model controller's anchor and not under `go`, so destroying the
    // popup is followed by a separate call to clear the anchor.
    engine::Destroy(go);
    Frames(1);
    models->ClearTutorialPopup();
}

// The main menu's decorations listed in `gameobjectsToTween` show each time the menu is
// enabled once the tutorial is over, and stay hidden while it runs.
TEST_F(MenuVisualsHostTest, TheMenusDecorationsShowOnceTheTutorialIsOver) {
    MainScreen* menu = MainScreen::instance();
    ASSERT_NE(menu, nullptr);
    // The template holds the title's stars back until the tutorial is over.
    engine::Transform* stars = menu->transform().Find("TitleStars");
    ASSERT_NE(stars, nullptr);
    ASSERT_EQ(menu->gameobjectsToTween.size(), 1u);
    EXPECT_EQ(menu->gameobjectsToTween[0].Get(), &stars->gameObject());
    // The flag belongs to the player's profile, so it is saved here and put back at the end.
    const bool wasCompleted = PlayerInfo::Instance().tutorialCompleted();
    // The pair of cases is repeated to show that the choice is made at each enabling and not just
    // the first.
    const struct {
        bool tutorialDone;
        bool shown;
    } cases[] = {{false, false}, {true, true}, {false, false}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tutorialDone ? "tutorial over" : "tutorial running");
        PlayerInfo::Instance().tutorialCompleted(c.tutorialDone);
        menu->gameObject().SetActive(false);
        // The stars are first set to the opposite of what is expected, so the check passes only if
        // enabling the menu really sets them. No frame runs in between, so this must happen during
        // SetActive itself.
        stars->gameObject().SetActive(!c.shown);
        menu->gameObject().SetActive(true);
        EXPECT_EQ(stars->gameObject().activeSelf(), c.shown);
    }
    PlayerInfo::Instance().tutorialCompleted(wasCompleted);
}

}  // namespace
