// The results' own figure in the booted game: the results hide the stage's runner (also past
// the menu routine that starts behind them), place the profile's character in its outfit under
// that character's results root a second after they show, play its avatar's game-over clips,
// and the runner comes back when the player leaves the results for the menu or a new run. The
// preview camera draws that figure into the results' own area, clear of their rows, while the
// results show with nothing over them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BootedGameFixture.h"
#include "character/Running.h"
#include "character/menu/AvatarAnimations.h"
#include "character/menu/TopMenuAnimations.h"
#include "character/model/CharacterModel.h"
#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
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

// The screen rect of a results widget (laid out as now).
engine::Rect ScreenRectOf(std::string_view path) {
    GameOverScreen* s = GameOverScreen::instance();
    if (s == nullptr) return {};
    engine::Transform* t = s->transform().Find(path);
    auto* r = t != nullptr ? dynamic_cast<engine::RectTransform*>(t) : nullptr;
    return r != nullptr ? r->screenRect() : engine::Rect{};
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    // Shared edges do not count.
    return a.xMin() < b.xMax() - 0.5f && b.xMin() < a.xMax() - 0.5f &&
           a.yMin() < b.yMax() - 0.5f && b.yMin() < a.yMax() - 0.5f;
}

bool CameraOn() {
    UIModelController* m = UIModelController::InstanceOrNull();
    engine::Camera* c = m != nullptr ? m->previewCamera() : nullptr;
    return c != nullptr && c->isActiveAndEnabled();
}

TEST_F(ResultsFigureHostTest, ThePreviewCameraDrawsTheFigureClearOfTheRowsWhileTheResultsShow) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    EXPECT_FALSE(CameraOn()) << "no preview over the menu";
    ASSERT_NO_FATAL_FAILURE(RunToResults());
    EXPECT_FALSE(CameraOn()) << "before the figure is placed";
    ASSERT_NO_FATAL_FAILURE(UntilFigureWithRunnerHidden());
    Frames(2);
    engine::Camera* cam = Models()->previewCamera();
    ASSERT_NE(cam, nullptr);
    auto checkDrawn = [&](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_TRUE(CameraOn());
        engine::UiSystem::UpdateLayout();
        const engine::Rect view = cam->pixelRect();
        // Its area is the template's, and keeps clear of every row and button of the results.
        const engine::Rect area = ScreenRectOf("Panel/FigureArea");
        EXPECT_NEAR(view.x, area.x, 1.0f);
        EXPECT_NEAR(view.y, area.y, 1.0f);
        EXPECT_NEAR(view.width, area.width, 1.0f);
        EXPECT_NEAR(view.height, area.height, 1.0f);
        EXPECT_GT(view.height, 0.15f * static_cast<float>(engine::Screen::height()))
            << "room for a figure";
        for (const char* row : {"Panel/Normal", "Panel/NewBest", "Panel/Score", "Panel/Coins",
                                "Panel/ClaimBtn", "Panel/DoubleBtn", "Panel/GoBtn",
                                "Panel/MenuBtn", "Panel/RankBtn", "TopBar"}) {
            engine::Transform* t = GameOverScreen::instance()->transform().Find(row);
            ASSERT_NE(t, nullptr) << row;
            if (!t->gameObject().activeInHierarchy()) continue;
            EXPECT_FALSE(Overlap(view, ScreenRectOf(row))) << row << " under the figure's area";
        }
        // It draws the figure: every shown renderer on a layer the camera draws, the whole
        // figure inside its view (nothing cut off) and in front of it.
        CharacterModel* figure = Figure();
        ASSERT_NE(figure, nullptr);
        EXPECT_TRUE(figure->gameObject().activeInHierarchy());
        std::vector<engine::Renderer*> renderers;
        figure->gameObject().GetComponentsInChildren(renderers, false);
        int drawn = 0;
        for (engine::Renderer* r : renderers) {
            if (!r->isActiveAndEnabled()) continue;
            ++drawn;
            EXPECT_NE(cam->cullingMask & (1 << r->gameObject().layer()), 0)
                << r->gameObject().name();
            const engine::Bounds b = r->bounds();
            for (int corner = 0; corner < 8; ++corner) {
                const engine::Vector3 p{corner & 1 ? b.max().x : b.min().x,
                                        corner & 2 ? b.max().y : b.min().y,
                                        corner & 4 ? b.max().z : b.min().z};
                const engine::Vector3 v = cam->WorldToViewportPoint(p);
                EXPECT_TRUE(v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1 && v.z > 0)
                    << r->gameObject().name() << " corner " << corner << " at " << v.x << ", "
                    << v.y << ", " << v.z;
            }
        }
        EXPECT_GT(drawn, 0) << "the figure shows renderers";
        // The figure faces the camera (its forward points back at it).
        const engine::Vector3 towardsCamera =
            cam->transform().position() - figure->transform().position();
        EXPECT_GT(engine::Vector3::Dot(figure->transform().forward(), towardsCamera), 0.0f)
            << "the figure looks away from the camera";
    };
    ASSERT_NO_FATAL_FAILURE(checkDrawn("a second into the results"));

    // What goes over the results hides the figure's stage, and it comes back after.
    struct Cover {
        const char* what;
        std::function<void()> cover, uncover;
    };
    const Cover covers[] = {
        {"a popup",
         [] { ASSERT_TRUE(Screens()->PushPopup("PreBragPopup")); },
         [] { Screens()->ClosePopup(nullptr); }},
        {"the results scaled away",
         [] { Screens()->ScaleTopScreenToZero(); },
         [] { Screens()->ResumeTopScreenScale(); }},
    };
    for (const Cover& c : covers) {
        SCOPED_TRACE(c.what);
        c.cover();
        Frames(2);
        EXPECT_FALSE(CameraOn()) << "covered";
        c.uncover();
        Frames(2);
        ASSERT_NO_FATAL_FAILURE(checkDrawn("uncovered"));
    }

    // Another preview gets the camera back in its own band.
    GameOverScreen::instance()->OnClose();
    ASSERT_TRUE(FramesUntil(2, [] { return OnMenu(); }));
    EXPECT_FALSE(CameraOn()) << "off with the results";
    Models()->ShowPreview(true);
    EXPECT_FLOAT_EQ(cam->rect.y, UIModelController::kPreviewBottom);
    EXPECT_FLOAT_EQ(cam->rect.height, UIModelController::kPreviewHeight);
    EXPECT_EQ(cam->backgroundColor, UIModelController::kStageColor);
    Models()->ShowPreview(false);
}

}  // namespace
}  // namespace hosttest
