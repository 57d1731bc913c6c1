// Small components on the assembled game's own objects: the street props report when the
// cameras start and stop seeing them, the language and menu-sound objects outlive scene loads,
// and the sample screen's helpers do their jobs: the clip camera follows the popup's width, the
// title keeps its shadow pair, and the popup's list fills from its first item and scrolls by
// itself at each later opening.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "core/DontDestroyed.h"
#include "core/InitOnStart.h"
#include "core/SceneBehaviours.h"
#include "core/SpirraScrollRect.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/ui/UiSystem.h"
#include "ui/framework/UIHelpers.h"
#include "ui/widgets/BoardListRows.h"

namespace {

class SceneHelpersHostTest : public hosttest::QuietNewPlayerTest {
protected:
    SceneHelpersHostTest() : QuietNewPlayerTest("scene-helpers-") {}

    // Boots with the debug overlay and opens the sample screen with F5.
    void OpenSampleScreen() {
        overrides.push_back("debugOverlay=true");
        ASSERT_NO_FATAL_FAILURE(BootToMenu());
        engine::Input::QueueKey(engine::KeyCode::F5, true);
        engine::Input::QueueKey(engine::KeyCode::F5, false);
        Frames(3);
        ASSERT_EQ(UIScreenController::Instance()->GetTopScreenName(), "DemoScreen");
    }
    static engine::GameObject* At(const std::string& path) {
        return engine::GameObject::Find(path);
    }
    void Tap(const std::string& path) {
        ASSERT_TRUE(engine::UiDriver::Click(path)) << path;
        Frames(3);
    }
    static engine::Camera* ClipCamera() {
        engine::GameObject* go = At("UIRoot/Screens/DemoScreen/ClipCamera");
        return go != nullptr ? go->GetComponent<engine::Camera>() : nullptr;
    }
    static void ExpectClip(bool popupSized) {
        engine::Camera* cam = ClipCamera();
        ASSERT_NE(cam, nullptr);
        const engine::Vector2 want = UICameraScreenClipping::ClipFor(
            engine::Screen::width(), engine::Screen::height(), popupSized);
        EXPECT_FLOAT_EQ(cam->rect.x, want.x);
        EXPECT_FLOAT_EQ(cam->rect.width, want.y);
        // Centred on the screen; the popup's clip (265 units) narrower than the screen's (300).
        EXPECT_NEAR(cam->rect.x + cam->rect.width / 2, 0.5f, 1e-5f);
        if (popupSized) {
            EXPECT_LT(cam->rect.width,
                      UICameraScreenClipping::ClipFor(engine::Screen::width(),
                                                      engine::Screen::height(), false)
                          .y);
        }
        EXPECT_FLOAT_EQ(cam->rect.y, 0);
        EXPECT_FLOAT_EQ(cam->rect.height, 1);
    }
};

TEST_F(SceneHelpersHostTest, StreetPropsReportComingIntoAndOutOfView) {
    // The dog street, which lays one street prop, first; nothing on the track ends the run.
    overrides.push_back("clearTrack=true");
    overrides.push_back(
        "trackPieceOrder=Track/Pieces/WestDogStreet,Track/Pieces/WestDogStreet,"
        "Track/Pieces/WestDogStreet,Track/Pieces/WestDogStreet,Track/Pieces/Proving/Empty");
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    LocalDB::UpdateTutorialStep(30);
    Game::Instance()->StartGame();
    ASSERT_TRUE(FramesUntil(10, [] { return Game::Instance()->IsInRunningMode(); }));
    // Every prop that reports, with what it reported, in order; each report checked against
    // the renderer's own visibility at that moment.
    std::map<VisibleObject*, std::vector<bool>> reports;
    int mismatches = 0;
    auto watchNew = [&] {
        for (VisibleObject* v : engine::FindObjectsOfType<VisibleObject>(true)) {
            if (reports.count(v) != 0) continue;
            reports[v];
            const engine::Renderer* r = v->GetComponent<engine::Renderer>();
            ASSERT_NE(r, nullptr) << v->gameObject().name();
            v->OnVisibleChange.Add([&reports, &mismatches, v, r](bool visible) {
                reports[v].push_back(visible);
                if (r->isVisible() != visible) ++mismatches;
            });
        }
    };
    for (int i = 0; i < 60 * 30; ++i) {
        ASSERT_NO_FATAL_FAILURE(watchNew());
        game->Frame();
    }
    ASSERT_FALSE(reports.empty()) << "no street prop carries the visibility reporter";
    int shown = 0, hidden = 0;
    for (const auto& [prop, seen] : reports) {
        for (size_t k = 1; k < seen.size(); ++k)
            EXPECT_NE(seen[k], seen[k - 1]) << "a prop reported the same change twice";
        for (bool s : seen)
            ++(s ? shown : hidden);
    }
    // The run passes props: some come into view and some leave it behind the runner.
    EXPECT_GT(shown, 0);
    EXPECT_GT(hidden, 0);
    EXPECT_EQ(mismatches, 0);
}

TEST_F(SceneHelpersHostTest, LanguageAndMenuSoundsOutliveSceneLoads) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    engine::World& w = engine::World::Current();
    for (const char* name : {"LanguageManager", "XAudioPlayer"}) {
        SCOPED_TRACE(name);
        engine::GameObject* go = w.Find(name);
        ASSERT_NE(go, nullptr);
        EXPECT_NE(go->GetComponent<DontDestroyed>(), nullptr);
        EXPECT_EQ(go->scene(), w.persistentScene());
    }
    // The loading screen of the same first scene is not kept: it is gone after the hand-over.
    EXPECT_EQ(w.Find("LoadScene"), nullptr);
}

TEST_F(SceneHelpersHostTest, TheClipCameraFollowsThePopupsWidth) {
    ASSERT_NO_FATAL_FAILURE(OpenSampleScreen());
    ASSERT_NO_FATAL_FAILURE(ExpectClip(false));
    ASSERT_NO_FATAL_FAILURE(Tap("UIRoot/Screens/DemoScreen/Panel/OpenPopup"));
    ASSERT_EQ(UIScreenController::Instance()->GetCurrentPopupName(), "DemoPopup");
    ASSERT_NO_FATAL_FAILURE(ExpectClip(true));
    ASSERT_NO_FATAL_FAILURE(Tap("UIRoot/Popups/DemoPopup/Window/Close"));
    EXPECT_EQ(UIScreenController::Instance()->GetCurrentPopupName(), "");
    ASSERT_NO_FATAL_FAILURE(ExpectClip(false));
}

TEST_F(SceneHelpersHostTest, AClipHelperWithoutACameraSaysSoAndChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(OpenSampleScreen());
    engine::LogCapture log;
    engine::GameObject* title = At("UIRoot/Screens/DemoScreen/Title");
    ASSERT_NE(title, nullptr);
    title->AddComponent<UICameraScreenClipping>();
    Frames(2);
    EXPECT_TRUE(log.Contains("The UICameraScreenClipping script is not attached to a Camera"));
    // A camera without the helper is left alone by the controller's recalculation.
    engine::Camera* main = engine::Camera::main();
    ASSERT_NE(main, nullptr);
    const engine::Rect before = main->rect;
    UIScreenController::RecalculateViewportRectForClipCamera(main, true);
    EXPECT_EQ(main->rect.x, before.x);
    EXPECT_EQ(main->rect.width, before.width);
}

TEST_F(SceneHelpersHostTest, TheTitleKeepsItsShadowPair) {
    ASSERT_NO_FATAL_FAILURE(OpenSampleScreen());
    engine::GameObject* title = At("UIRoot/Screens/DemoScreen/Title");
    ASSERT_NE(title, nullptr);
    auto* helper = title->GetComponent<UIShadowHelper<engine::Text>>();
    ASSERT_NE(helper, nullptr);
    engine::Text* shadow = helper->shadow.Get();
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->gameObject().name(), "TitleShadow");
    EXPECT_EQ(helper->shadowOffset.x, 3);
    EXPECT_EQ(helper->shadowOffset.y, -3);
    // The shadow says what the title says, darker, and is drawn first (behind it).
    const engine::Text* front = title->GetComponent<engine::Text>();
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(shadow->text, front->text);
    EXPECT_LT(shadow->color.a, 1.0f);
    int shadowAt = -1, titleAt = -1, i = 0;
    for (const engine::UiDrawItem& item : engine::UiSystem::BuildDrawList()) {
        if (&item.graphic->gameObject() == &shadow->gameObject()) shadowAt = i;
        if (&item.graphic->gameObject() == title) titleAt = i;
        ++i;
    }
    ASSERT_GE(shadowAt, 0);
    EXPECT_LT(shadowAt, titleAt);
}

TEST_F(SceneHelpersHostTest, ThePopupsListFillsFromItsFirstItemAndScrollsAtLaterOpenings) {
    ASSERT_NO_FATAL_FAILURE(OpenSampleScreen());
    ASSERT_NO_FATAL_FAILURE(Tap("UIRoot/Screens/DemoScreen/Panel/OpenPopup"));
    engine::GameObject* list = At("UIRoot/Popups/DemoPopup/Window/List");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->GetComponent<InitOnStart>(), nullptr);
    auto* scroll = list->GetComponent<SpirraScrollRect>();
    ASSERT_NE(scroll, nullptr);
    engine::RectTransform* content = scroll->content();
    ASSERT_NE(content, nullptr);
    // Filled on its first frame, from item 0 on, in order.
    std::vector<BoardRowCell*> cells;
    content->gameObject().GetComponentsInChildren(cells);
    ASSERT_FALSE(cells.empty());
    for (size_t k = 0; k < cells.size(); ++k)
        EXPECT_EQ(cells[k]->idx, static_cast<int>(k));
    const float first = content->anchoredPosition.y;
    ASSERT_NO_FATAL_FAILURE(Tap("UIRoot/Popups/DemoPopup/Window/Close"));
    ASSERT_NO_FATAL_FAILURE(Tap("UIRoot/Screens/DemoScreen/Panel/OpenPopup"));
    // Ten steps of 12 units down the list at the second opening. The list recycles the rows
    // scrolled past (90 units and 6 of spacing each), moving its content back by as much.
    std::vector<BoardRowCell*> after;
    content->gameObject().GetComponentsInChildren(after);
    ASSERT_FALSE(after.empty());
    EXPECT_GE(after.front()->idx, 1);
    EXPECT_NEAR(content->anchoredPosition.y + 96.0f * static_cast<float>(after.front()->idx) -
                    first,
                120, 0.5f);
}

}  // namespace
