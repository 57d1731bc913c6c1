// The developer aids: frame-rate displays on the debug overlay, the message list, the audio
// debug filter, the gradient texture and the OBJ exporter (which writes only in the data folder).
#include "core/DebugOverlays.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "CoreWorldFixture.h"
#include "engine/Files.h"
#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace {

// Runs the overlays in a test world and reads what they draw from the recorder.
class DebugOverlaysTest : public coretest::CoreWorldTest {
protected:
    void SetUp() override {
        coretest::CoreWorldTest::SetUp();
        engine::Gui::SetBackend(nullptr);
        engine::Gui::SetEnabled(true);
    }
    void TearDown() override {
        // The message list and its switch are static and outlive the world, so they are reset here
        // to keep one test from affecting the next.
        DebugShow::messages.clear();
        DebugShow::SetWillShowDebugInfoByGUI(false);
        coretest::CoreWorldTest::TearDown();
    }
    engine::RecordingGui& gui() { return engine::Gui::Recorder(); }
};

TEST_F(DebugOverlaysTest, FpsMeasuresEachIntervalAndColoursTheLabel) {
    auto* fps = world.CreateObject("Fps")->AddComponent<FPS>();
    Frames(40, 1.0 / 40);  // a second at 40 frames per second
    EXPECT_NEAR(fps->fps, 40, 0.01f);
    engine::Gui::RunPass();
    const auto* label = gui().Find("40.00 FPS");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->color, (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(label->rect, (engine::Rect{100, 100, 300, 300}));
    // Two seconds at the slow rate, long enough for a whole interval to hold slow frames only; a
    // mixed interval would show a rate between 15 and 40.
    Frames(30, 1.0 / 15);
    engine::Gui::RunPass();
    const auto* slow = gui().Find("15.00 FPS");
    ASSERT_NE(slow, nullptr);
    EXPECT_EQ(slow->color, (engine::Color{1, 0, 0, 1}));
}

TEST_F(DebugOverlaysTest, TheOverlayDrawsNothingWhileSwitchedOff) {
    world.CreateObject("Fps")->AddComponent<FPS>();
    Frames(2);
    // The component has already run for two frames, so an empty recording comes from the switch
    // and not from a display that has yet to start.
    engine::Gui::SetEnabled(false);
    engine::Gui::RunPass();
    EXPECT_TRUE(gui().items().empty());
}

TEST_F(DebugOverlaysTest, FpsHudWithoutATextLogsAndStops) {
    auto* hud = world.CreateObject("Hud")->AddComponent<FPSHUD>();
    // The missing text is noticed within the first frame, and the component then disables itself
    // instead of trying again every frame.
    Frames(1);
    EXPECT_FALSE(hud->enabled());
    EXPECT_TRUE(log.Contains("UtilityFramesPerSecond needs a GUIText component!"));
}

TEST_F(DebugOverlaysTest, FpsHudWritesTheRateIntoItsText) {
    auto* go = world.CreateObject("Hud", nullptr, false, true);
    // The text is added before the display, so it is already on the object when the display looks
    // for it.
    auto* text = go->AddComponent<engine::Text>();
    go->AddComponent<FPSHUD>();
    Frames(40, 1.0 / 60);
    EXPECT_EQ(text->text, "60.00 FPS");
    EXPECT_EQ(text->color, (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(world.time().targetFrameRate, 60);
}

TEST_F(DebugOverlaysTest, FpsMagicStartsHiddenAndItsButtonsHideTheUiAndSetTheFrameRate) {
    auto* go = world.CreateObject("Magic");
    auto* magic = go->AddComponent<FPSMagic>();
    // Adding the component deactivates its own object, so the test has to activate it before any
    // frame can update the text.
    EXPECT_FALSE(go->activeSelf());
    auto* canvasObj = world.CreateObject("Canvas", nullptr, false, true);
    canvasObj->AddComponent<engine::Canvas>();
    go->SetActive(true);
    Frames(40);
    EXPECT_NE(magic->s.find(" / "), std::string::npos);
    EXPECT_NE(magic->s.find("MB"), std::string::npos);

    // PressNext arms a press for the button with this label, and the next pass carries it out. The
    // label is the measured text itself, so it is read from the component just before the pass.
    gui().PressNext(magic->s);
    engine::Gui::RunPass();
    EXPECT_FALSE(canvasObj->activeSelf());
    gui().PressNext(magic->s);
    engine::Gui::RunPass();  // no canvas is enabled now: the remembered one comes back
    EXPECT_TRUE(canvasObj->activeSelf());
    // The frame-rate buttons are labelled with the rate they set.
    gui().PressNext("30");
    engine::Gui::RunPass();
    EXPECT_EQ(world.time().targetFrameRate, 30);
    const auto* sixty = gui().Find("60");
    ASSERT_NE(sixty, nullptr);
    EXPECT_FLOAT_EQ(sixty->rect.x, 90 + 45);
}

TEST_F(DebugOverlaysTest, DebugShowListsMessagesOnlyWhileOnAndClears) {
    world.CreateObject("Show")->AddComponent<DebugShow>();
    // The switch is off here, so the message is dropped, not kept for later.
    DebugShow::Log("ignored while off");
    EXPECT_TRUE(DebugShow::messages.empty());
    DebugShow::SetWillShowDebugInfoByGUI(true);
    DebugShow::Log("one");
    DebugShow::Log("two");
    Frames(1);
    engine::Gui::RunPass();
    ASSERT_NE(gui().Find("The Messages Below:"), nullptr);
    const auto* second = gui().Find("Log:two");
    ASSERT_NE(second, nullptr);
    // The heading takes row 0 and the first message row 1, so the second message is in row 2 at 10
    // + 2 * 30 = 70.
    EXPECT_FLOAT_EQ(second->rect.y, 10 + 2 * 30);
    const auto* clear = gui().Find("Clear");
    ASSERT_NE(clear, nullptr);
    EXPECT_FLOAT_EQ(clear->rect.y, static_cast<float>(engine::Screen::height()) - 100);
    // The press is handled during the pass, so the list is empty only after RunPass.
    gui().PressNext("Clear");
    engine::Gui::RunPass();
    EXPECT_TRUE(DebugShow::messages.empty());
}

TEST(EditorValueCtlTest, HidesOnlyTheMenuAudioPlayersLinesUnlessSwitchedOn) {
    EXPECT_TRUE(EditorValueCtl::ShowDebug_xAudioPlayer("SoundManager: play"));
    // With the switch off, a line from XAudioPlayer is held back while the SoundManager line
    // passes.
    EXPECT_FALSE(EditorValueCtl::ShowDebug_xAudioPlayer("XAudioPlayer: click"));
    EditorValueCtl::showDebug_XAudioPlayer = true;
    EXPECT_TRUE(EditorValueCtl::ShowDebug_xAudioPlayer("XAudioPlayer: click"));
    // The switch is static, so it is turned off again for later tests.
    EditorValueCtl::showDebug_XAudioPlayer = false;
}

TEST_F(DebugOverlaysTest, TwoGradientsFillTheHalvesOfTheTexture) {
    auto* t = world.CreateObject("Grad")->AddComponent<TwoGradientToTexture>();
    // Five pixels split unevenly: pixels 0 to 2 belong to the first gradient, 3 and 4 to the
    // second. The checked colours fit a sample position of 2 * i / 4, less 1 in the second half,
    // so pixel 3 samples at 0.5.
    t->pixelWidth = 5;
    t->firstGradient.SetKeys({{{1, 0, 0, 1}, 0}, {{0, 0, 1, 1}, 1}});
    t->secondGradient.SetKeys({{{0, 1, 0, 1}, 0}, {{1, 1, 1, 1}, 1}});
    auto tex = t->Initialize();
    ASSERT_EQ(tex->width(), 5);
    EXPECT_EQ(tex->GetPixel(0, 0), (engine::Color{1, 0, 0, 1}));        // first at 0
    EXPECT_EQ(tex->GetPixel(2, 0), (engine::Color{0, 0, 1, 1}));        // 2/5 < 0.5: first at 1
    EXPECT_EQ(tex->GetPixel(3, 0), (engine::Color{0.5f, 1, 0.5f, 1}));  // second at 0.5
    EXPECT_EQ(tex->GetPixel(4, 0), (engine::Color{1, 1, 1, 1}));        // second at 1
    EXPECT_EQ(tex->version(), 1);
}

// Points the engine's data folder at a temporary folder for the length of each test.
class ObjExporterTest : public DebugOverlaysTest {
protected:
    std::filesystem::path data;
    void SetUp() override {
        DebugOverlaysTest::SetUp();
        saved_ = engine::Files::PersistentDataPath();
        // The process id keeps test processes running at the same time out of each other's folder.
        data = std::filesystem::temp_directory_path() / ("objexport-" + std::to_string(::getpid()));
        std::filesystem::remove_all(data);
        engine::Files::SetPersistentDataPath(data);
    }
    void TearDown() override {
        // The saved path goes back first, so the engine no longer points at the folder when it is
        // deleted.
        engine::Files::SetPersistentDataPath(saved_);
        std::filesystem::remove_all(data);
        DebugOverlaysTest::TearDown();
    }
    // Builds a unit square from four shared vertices, with one triangle in each of two submeshes,
    // so an export has to write two material groups.
    engine::MeshFilter* Quad() {
        auto* go = world.CreateObject("Sign");
        auto* mf = go->AddComponent<engine::MeshFilter>();
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        mesh->subMeshes = {{0, 1, 2}, {0, 2, 3}};
        mf->SetMesh(mesh);
        auto* r = go->AddComponent<engine::MeshRenderer>();
        r->material().mainTextureScale = {2, 2};
        r->material().mainTextureOffset = {0.5f, 0};
        return mf;
    }

private:
    std::filesystem::path saved_;
};

TEST_F(ObjExporterTest, WritesVerticesTextureCoordinatesAndBothSubMeshes) {
    // The scale of 2 applies to positions, so vertex (1, 1, 0) becomes 2 2 0. OBJ indices start at
    // 1, so the second triangle 0, 2, 3 is written as 1/1 3/3 4/4, with one index serving both
    // position and texture coordinate.
    std::string obj = ObjExporter::MeshToString(*Quad(), 2);
    EXPECT_EQ(obj,
              "mtllib design.mtl\n"
              "g Sign\n"
              "v 0 0 0\nv 2 0 0\nv 2 2 0\nv 0 2 0\n"
              "vt 0.5 0\nvt 1 0\nvt 2.5 2\nvt 0.5 2\n"
              "usemtl Material_design\nf 1/1 2/2 3/3\n"
              "usemtl Material_logo\nf 1/1 3/3 4/4\n");
}

TEST_F(ObjExporterTest, WritesOnlyInsideTheDataFolder) {
    engine::MeshFilter* mf = Quad();
    // The test does not create the export subfolder, so the exporter has to do it.
    EXPECT_TRUE(ObjExporter::MeshToFile(*mf, "export/sign.obj", 1));
    EXPECT_TRUE(std::filesystem::exists(data / "export" / "sign.obj"));
    // The cases are a path that climbs out, an absolute path, one that enters a folder and then
    // climbs past the root, and an empty name.
    for (const char* bad : {"../outside.obj", "/tmp/outside.obj", "a/../../outside.obj", ""}) {
        EXPECT_FALSE(ObjExporter::MeshToFile(*mf, bad, 1)) << bad;
        EXPECT_TRUE(log.Contains("not a file inside the data folder")) << bad;
    }
    // Both climbing paths would resolve to this file beside the data folder, so it must not exist.
    EXPECT_FALSE(std::filesystem::exists(data.parent_path() / "outside.obj"));
}

}  // namespace
