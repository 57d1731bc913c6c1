// The script's `tap NAME`: a bare object name presses the one shown control of that name, a
// path presses that control; a missing, ambiguous, hidden or covered control fails the step
// with a message naming it (and, when ambiguous, the paths to choose from).
#include <gtest/gtest.h>

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "host/PlayScript.h"
#include "support/WorldFixture.h"

namespace {

// A menu canvas with "GoBtn" and two "CloseBtn"s (one in each of two windows), and an overlay
// that covers "Covered".
class PlayScriptTapTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        engine::RegisterEngineComponents();
        engine::Screen::SetSize(400, 800);
        engine::EventSystem::Reset();
        engine::GameObject* canvas = world.CreateObject("Menu", nullptr, false, true);
        canvas->AddComponent<engine::Canvas>();
        go = Button(canvas, "GoBtn", 0, 0, &goClicks);
        engine::GameObject* a = Ui("WindowA", canvas);
        engine::GameObject* b = Ui("WindowB", canvas);
        closeA = Button(a, "CloseBtn", 100, 0, &closeClicks);
        Button(b, "CloseBtn", 200, 0, &closeClicks);
        Button(canvas, "Covered", 300, 0, &coveredClicks);
        engine::GameObject* overlay = world.CreateObject("Overlay", nullptr, false, true);
        overlay->AddComponent<engine::Canvas>()->sortingOrder = 5;
        engine::GameObject* panel = Ui("Panel", overlay);
        Place(panel, 300, 0);
        panel->AddComponent<engine::Image>();
        Frames(1);
    }
    void TearDown() override { engine::Screen::Reset(); }

    engine::GameObject* Ui(const char* name, engine::GameObject* parent) {
        return world.CreateObject(name, &parent->transform(), false, true);
    }
    static void Place(engine::GameObject* obj, float x, float y) {
        auto& rt = dynamic_cast<engine::RectTransform&>(obj->transform());
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.pivot = {0, 0};
        rt.anchoredPosition = {x, y};
        rt.sizeDelta = {90, 90};
    }
    engine::GameObject* Button(engine::GameObject* parent, const char* name, float x, float y,
                               int* clicks) {
        engine::GameObject* obj = Ui(name, parent);
        Place(obj, x, y);
        obj->AddComponent<engine::Image>();
        obj->AddComponent<engine::Button>()->onClick.AddListener([clicks] { ++*clicks; });
        return obj;
    }
    // Plays one script line; the step's error, empty when it was done.
    std::string Play(const std::string& text) {
        std::string error;
        auto script = host::ParseScript(text, error);
        EXPECT_TRUE(script.has_value()) << error;
        host::PlayDriver driver(*script, nullptr);
        driver.BeforeFrame();
        Frames(3);
        return driver.Error();
    }

    engine::GameObject* go = nullptr;
    engine::GameObject* closeA = nullptr;
    int goClicks = 0, closeClicks = 0, coveredClicks = 0;
};

TEST_F(PlayScriptTapTest, ABareNameOrAPathPressesThatControl) {
    EXPECT_EQ(Play("tap GoBtn"), "");
    EXPECT_EQ(goClicks, 1);
    EXPECT_EQ(Play("tap Menu/GoBtn"), "");
    EXPECT_EQ(goClicks, 2);
    EXPECT_EQ(Play("tap Menu/WindowA/CloseBtn"), "");
    EXPECT_EQ(closeClicks, 1);
}

TEST_F(PlayScriptTapTest, OnlyShownControlsCountForABareName) {
    EXPECT_NE(Play("tap CloseBtn"), "");  // two windows show one each
    EXPECT_EQ(closeClicks, 0);
    closeA->SetActive(false);
    EXPECT_EQ(Play("tap CloseBtn"), "");
    EXPECT_EQ(closeClicks, 1);
}

TEST_F(PlayScriptTapTest, FailedTapsSayWhyAndPressNothing) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"tap NoSuchBtn", "line 1: no control 'NoSuchBtn' to tap"},
        {"tap Menu/NoSuchBtn", "line 1: no control 'Menu/NoSuchBtn' to tap"},
        {"tap CloseBtn",
         "line 1: 'CloseBtn' names 2 shown controls (Menu/WindowA/CloseBtn, "
         "Menu/WindowB/CloseBtn); tap one by its path"},
        {"tap Covered", "line 1: 'Menu/Covered' cannot be tapped: hidden, off screen or covered"},
        {"tap guide", "line 1: no tutorial hand points at a control"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Play(c.line), c.message);
    }
    go->SetActive(false);  // hidden: found neither by path nor by name
    EXPECT_EQ(Play("tap Menu/GoBtn"), "line 1: no control 'Menu/GoBtn' to tap");
    EXPECT_EQ(Play("tap GoBtn"), "line 1: no control 'GoBtn' to tap");
    EXPECT_EQ(goClicks + closeClicks + coveredClicks, 0);
}

}  // namespace
