// The results' own figure in the booted game: the results hide the stage's runner (also past
// the menu routine that starts behind them), place the profile's character in its outfit under
// that character's results root a second after they show, play its avatar's game-over clips,
// and the runner comes back when the player leaves the results for the menu or a new run.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BootedGameFixture.h"
#include "character/Running.h"
#include "character/menu/AvatarAnimations.h"
#include "character/menu/TopMenuAnimations.h"
#include "character/model/CharacterModel.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "run/Game.h"
#include "screens/results/GameOverScreen.h"
#include "ui/character/ModelPreview.h"
#include "ui/framework/UIScreenController.h"

namespace hosttest {
namespace {

class ResultsFigureHostTest : public QuietNewPlayerTest {
protected:
    ResultsFigureHostTest() : QuietNewPlayerTest("results-figure-host") {}
    void SetUp() override {
        QuietNewPlayerTest::SetUp();
        overrides.push_back("clearTrack=true");
    }
    static UIScreenController* Screens() { return UIScreenController::InstanceOrNull(); }
    static UIModelController* Models() { return UIModelController::InstanceOrNull(); }
    bool RunnerShown() const { return runner->RunnerTransform().gameObject().activeSelf(); }
    // The results' figure once placed, else null.
    static CharacterModel* Figure() {
        UIModelController* m = Models();
        if (m == nullptr ||
            m->currentActivatedScreenModel() != UIModelController::ModelScreen::GameOver)
            return nullptr;
        return m->CachedModel();
    }
    // From the menu through a crash and the declined revive to the results.
    void RunToResults() {
        PlayLines("after 1 tap GoBtn\non state Running none\nafter 4 hit fatal Train\n"
                  "on state Die none\non screen SaveMePopup none\nafter 2 tap CancelBtn\n"
                  "on screen GameoverUI none\n",
                  90);
        ASSERT_EQ(Screens()->GetTopScreenName(), "GameoverUI");
    }
    // Steps frames until the results' figure stands, checking every frame that the stage's
    // runner stays hidden meanwhile (the menu routine starts two frames after the results).
    void UntilFigureWithRunnerHidden() {
        for (int i = 0; i < 90 && Figure() == nullptr; ++i) {
            ASSERT_FALSE(RunnerShown()) << "frame " << i << " of the results";
            game->Frame();
        }
        ASSERT_NE(Figure(), nullptr) << "the results' figure a second after they show";
        ASSERT_FALSE(RunnerShown());
    }
};

TEST_F(ResultsFigureHostTest, TheResultsHideTheRunnerBehindTheirFigureUntilThePlayerLeavesThem) {
    struct Exit {
        const char* what;
        std::function<void(GameOverScreen&)> leave;
        const char* screen;  // the screen the player is taken to
    };
    const Exit exits[] = {
        {"the menu button", [](GameOverScreen& s) { s.OnClose(); }, "FrontUI"},
        {"a new run", [](GameOverScreen& s) { s.OnStartNewRun(); }, "IngameUI"},
        {"the menu button again", [](GameOverScreen& s) { s.OnClose(); }, "FrontUI"},
    };
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_TRUE(RunnerShown());
    for (const Exit& e : exits) {
        SCOPED_TRACE(e.what);
        if (Screens()->GetTopScreenName() == "IngameUI") {
            // Already running: crash again.
            PlayLines("on state Running none\nafter 4 hit fatal Train\non state Die none\n"
                      "on screen SaveMePopup none\nafter 2 tap CancelBtn\n"
                      "on screen GameoverUI none\n",
                      90);
        } else {
            ASSERT_NO_FATAL_FAILURE(RunToResults());
        }
        ASSERT_NO_FATAL_FAILURE(UntilFigureWithRunnerHidden());
        CharacterModel* figure = Figure();
        engine::Animation* clips = figure->GetAnimation();
        ASSERT_NE(clips, nullptr);
        AvatarAnimations* avatar = Models()->MainAvatar();
        ASSERT_NE(avatar, nullptr);
        ASSERT_FALSE(avatar->GameOverClip.empty());
        EXPECT_TRUE(figure->gameObject().activeInHierarchy());
        EXPECT_TRUE(avatar->PlayGameOveLoopAnimations);
        EXPECT_TRUE(clips->IsPlaying(avatar->GameOverClip[0])) << "its game-over entry clip";
        // A second more of the results: still hidden, the new-run button unlocked by then.
        Frames(60);
        EXPECT_FALSE(RunnerShown());
        GameOverScreen* results = GameOverScreen::instance();
        ASSERT_NE(results, nullptr);
        ASSERT_FALSE(results->results.ResetInit);
        e.leave(*results);
        ASSERT_TRUE(FramesUntil(2, [&] { return Screens()->GetTopScreenName() == e.screen; }))
            << Screens()->GetTopScreenName();
        EXPECT_TRUE(RunnerShown()) << "back with " << e.screen;
        EXPECT_EQ(Models()->CachedModel(), nullptr) << "the results' figure is gone";
        Frames(30);
        EXPECT_TRUE(RunnerShown()) << "and it stays";
        if (std::string(e.screen) == "IngameUI") {
            EXPECT_TRUE(FramesUntil(5, [] {
                return Game::Instance()->CurrentState() == Running::Instance();
            }));
        }
    }
}

TEST_F(ResultsFigureHostTest, TheResultsFigureIsTheProfilesCharacterInItsOutfit) {
    struct Case {
        int character;
        int outfit;
        const char* root;  // the character's results root
    };
    const Case cases[] = {
        {0, 0, "Tabbo_Root"}, {1, 0, "Wuffel_Root"}, {2, 0, "Kittri_Root"},
        {0, 1, "Tabbo_Root"}, {1, 1, "Wuffel_Root"}, {2, 1, "Kittri_Root"},
    };
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    for (const Case& c : cases) {
        SCOPED_TRACE("character " + std::to_string(c.character) + " outfit " +
                     std::to_string(c.outfit));
        const auto type = static_cast<CharacterType>(c.character);
        LocalDB::UpdateCharacterUnlockedState(type, true);
        PlayerInfo& p = PlayerInfo::Instance();
        if (c.outfit > 0) p.UnlockTheme(type, c.outfit);
        p.currentCharacter(c.character);
        p.currentThemeIndex(c.outfit);
        Frames(3);
        ASSERT_NO_FATAL_FAILURE(RunToResults());
        ASSERT_NO_FATAL_FAILURE(UntilFigureWithRunnerHidden());
        CharacterModel* figure = Figure();
        const std::string name = CharacterModel::ModelNameOf(c.character);
        EXPECT_EQ(figure->currentModelName(), name);
        EXPECT_EQ(figure->currentThemeIndex(), c.outfit);
        engine::Transform* root = Models()->GameOverAnchor()->transform().Find(c.root);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(figure->transform().parent(), root);
        // Only that character's figure shows in the model.
        for (int other = 0; other < 3; ++other) {
            engine::Transform* set =
                figure->transform().Find(CharacterModel::ModelNameOf(other));
            ASSERT_NE(set, nullptr) << CharacterModel::ModelNameOf(other);
            EXPECT_EQ(set->gameObject().activeSelf(), other == c.character)
                << CharacterModel::ModelNameOf(other);
        }
        // The figure's avatar is the one of that character.
        AvatarAnimations* avatar = Models()->MainAvatar();
        ASSERT_NE(avatar, nullptr);
        EXPECT_EQ(avatar->gameObject().name(), name);
        GameOverScreen::instance()->OnClose();
        ASSERT_TRUE(FramesUntil(2, [] { return OnMenu(); }));
        EXPECT_TRUE(RunnerShown());
    }
}

}  // namespace
}  // namespace hosttest
