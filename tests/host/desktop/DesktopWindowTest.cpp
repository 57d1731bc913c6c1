// The desktop window: the test scene drawn for a few frames, a screenshot written and read back
// (the shapes, and a sprite painted in code); and the game's main menu, reached through the age
// gate by a script, with its start button drawn where the pointer's hit-testing finds it.
// It needs a display: ctest runs it under Xvfb with software rendering (host_window_under_xvfb);
// elsewhere it is skipped unless GAME_REQUIRE_WINDOW is set.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/Camera.h"
#include "engine/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "host/GameHost.h"
#include "host/PlayScript.h"
#include "host/desktop/DesktopHost.h"

namespace {

namespace fs = std::filesystem;

struct Pixel {
    int r, g, b;
};

class DesktopWindowTest : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        bool required = std::getenv("GAME_REQUIRE_WINDOW") != nullptr;
        if ((display == nullptr || *display == '\0') && !required)
            GTEST_SKIP() << "no display (the Xvfb entry of ctest runs this test)";
        dir = fs::temp_directory_path() / ("desktop-window-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
        engine::Screen::Reset();
    }
    host::HostOptions Options() {
        host::HostOptions o;
        o.dataDir = dir / "data";
        o.resourcesDir = fs::path(GAME_SOURCE_DIR) / "resources";
        o.overrides = {"firstScene=DesktopTest"};
        o.width = 320;
        o.height = 480;
        return o;
    }
    // Where the object's world position lands on the screen, as a pixel of the PNG (top-down).
    static bool ScreenPixelOf(host::HostOptions o, const char* objectPath, int& x, int& y) {
        o.headless = true;
        host::GameHost game(o);
        std::string error;
        if (!game.Start(error)) return false;
        for (int i = 0; i < 5; ++i)
            game.Frame();
        engine::GameObject* go = engine::GameObject::Find(objectPath);
        engine::Camera* cam = engine::Camera::main();
        if (go == nullptr || cam == nullptr) return false;
        engine::Vector3 p = cam->WorldToScreenPoint(go->transform().position());
        x = static_cast<int>(p.x);
        y = engine::Screen::height() - 1 - static_cast<int>(p.y);
        game.Quit();
        return true;
    }
    // Where a UI image lands on the screen, in pixels of the PNG (top-down).
    static bool ScreenRectOf(host::HostOptions o, const char* objectPath, engine::Rect& out) {
        o.headless = true;
        host::GameHost game(o);
        std::string error;
        if (!game.Start(error)) return false;
        for (int i = 0; i < 5; ++i)
            game.Frame();
        engine::GameObject* go = engine::GameObject::Find(objectPath);
        bool found = false;
        for (const engine::UiDrawItem& item : engine::UiSystem::BuildDrawList()) {
            if (go == nullptr || item.image == nullptr || &item.image->gameObject() != go) continue;
            const engine::Rect& r = item.rect;  // bottom-left origin
            out = {r.x, static_cast<float>(engine::Screen::height()) - r.yMax(), r.width, r.height};
            found = true;
        }
        game.Quit();
        return found;
    }
};

TEST_F(DesktopWindowTest, TheTestSceneIsDrawnAndTheScreenshotShowsTheRedBoxWhereTheCameraPutsIt) {
    host::HostOptions o = Options();
    o.frames = 6;
    o.screenshots = {{3, dir / "early.png"}, {6, dir / "shots" / "last.png"}};
    ASSERT_EQ(host::RunDesktop(o), 0);
    ASSERT_TRUE(fs::exists(dir / "early.png"));
    ASSERT_TRUE(fs::exists(dir / "shots" / "last.png"));  // the folder is made on the way

    SDL_Surface* loaded = IMG_Load((dir / "shots" / "last.png").string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->w, 320);
    EXPECT_EQ(img->h, 480);
    auto at = [&](int x, int y) {
        const auto* row = static_cast<const uint8_t*>(img->pixels) + y * img->pitch;
        const uint8_t* p = row + x * 4;
        return Pixel{p[0], p[1], p[2]};
    };
    std::set<int> colours;
    for (int y = 0; y < img->h; y += 7)
        for (int x = 0; x < img->w; x += 7) {
            Pixel p = at(x, y);
            colours.insert((p.r / 16) << 8 | (p.g / 16) << 4 | (p.b / 16));
        }
    EXPECT_GT(colours.size(), 8u) << "the picture is (nearly) one flat colour";

    // The sky at the top is blue; the box, in the middle of the view, is red.
    Pixel sky = at(img->w / 2, 4);
    EXPECT_GT(sky.b, sky.r);
    int bx = 0, by = 0;
    ASSERT_TRUE(ScreenPixelOf(Options(), "Red Box", bx, by));
    ASSERT_GE(bx, 0);
    ASSERT_LT(bx, img->w);
    ASSERT_GE(by, 0);
    ASSERT_LT(by, img->h);
    Pixel box = at(bx, by);
    EXPECT_GT(box.r, 120) << "at " << bx << "," << by;
    EXPECT_LT(box.g, box.r / 2);
    EXPECT_LT(box.b, box.r / 2);

    // The locked box has the red box's colour and "colorType" 1: the mesh shader draws it grey.
    int lx = 0, ly = 0;
    ASSERT_TRUE(ScreenPixelOf(Options(), "Locked Box", lx, ly));
    ASSERT_GE(lx, 0);
    ASSERT_LT(lx, img->w);
    ASSERT_GE(ly, 0);
    ASSERT_LT(ly, img->h);
    Pixel locked = at(lx, ly);
    EXPECT_NEAR(locked.r, locked.g, 12) << "at " << lx << "," << ly;
    EXPECT_NEAR(locked.g, locked.b, 12) << "at " << lx << "," << ly;
    EXPECT_GT(locked.r, 20);  // lit, not black
    EXPECT_LT(locked.r, box.r);

    // The swatches, sprites painted in code (one a texture of its own, one a rectangle of a
    // larger texture, one registered by name and shown through the image's sprite name), show
    // their four quarters the right way up and nothing of the rest.
    for (const char* path : {"Canvas/Swatch", "Canvas/Swatch Cut", "Canvas/Swatch Named"}) {
        SCOPED_TRACE(path);
        engine::Rect swatch;
        ASSERT_TRUE(ScreenRectOf(Options(), path, swatch));
        ASSERT_GT(swatch.width, 8);
        ASSERT_GE(swatch.x, 0);
        ASSERT_LE(swatch.xMax(), static_cast<float>(img->w));
        ASSERT_GE(swatch.y, 0);
        ASSERT_LE(swatch.yMax(), static_cast<float>(img->h));
        auto quarter = [&](float fx, float fy) {  // fractions across and down the swatch
            return at(static_cast<int>(swatch.x + swatch.width * fx),
                      static_cast<int>(swatch.y + swatch.height * fy));
        };
        Pixel topLeft = quarter(0.25f, 0.25f), topRight = quarter(0.75f, 0.25f);
        Pixel bottomLeft = quarter(0.25f, 0.75f), bottomRight = quarter(0.75f, 0.75f);
        Pixel rightEdge = quarter(0.97f, 0.5f);
        EXPECT_GT(topLeft.b, 200);  // blue
        EXPECT_LT(topLeft.r, 80);
        EXPECT_GT(topRight.r, 200);  // yellow
        EXPECT_GT(topRight.g, 180);
        EXPECT_LT(topRight.b, 80);
        EXPECT_GT(bottomLeft.r, 200);  // red
        EXPECT_LT(bottomLeft.g, 80);
        EXPECT_GT(bottomRight.g, 180);  // green
        EXPECT_LT(bottomRight.r, 80);
        EXPECT_LT(bottomRight.b, 100);
        EXPECT_FALSE(rightEdge.r > 200 && rightEdge.b > 200) << "the magenta beside the sprite";
    }
    SDL_FreeSurface(img);
}

// White text on a white panel: without an effect nothing dark shows inside the panel; with the
// outline the text's dark rim does, all round the letters.
TEST_F(DesktopWindowTest, AnOutlinedTextShowsADarkRimWhereAPlainOneShowsNone) {
    host::HostOptions o = Options();
    o.frames = 4;
    o.screenshots = {{4, dir / "hints.png"}};
    ASSERT_EQ(host::RunDesktop(o), 0);
    SDL_Surface* loaded = IMG_Load((dir / "hints.png").string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(img, nullptr);
    auto at = [&](int x, int y) {
        const auto* row = static_cast<const uint8_t*>(img->pixels) + y * img->pitch;
        const uint8_t* p = row + x * 4;
        return Pixel{p[0], p[1], p[2]};
    };
    struct Count {
        int dark = 0, white = 0;
        int darkLeft = 0, darkRight = 0;  // of the panel's middle
    };
    auto count = [&](const char* path) {
        Count c;
        engine::Rect r;
        EXPECT_TRUE(ScreenRectOf(Options(), path, r)) << path;
        EXPECT_GE(r.x, 0);
        EXPECT_LE(r.xMax(), static_cast<float>(img->w));
        for (int y = static_cast<int>(r.y) + 1; y < static_cast<int>(r.yMax()) - 1; ++y)
            for (int x = static_cast<int>(r.x) + 1; x < static_cast<int>(r.xMax()) - 1; ++x) {
                Pixel p = at(x, y);
                if (p.r < 80 && p.g < 80 && p.b < 80) {
                    ++c.dark;
                    ++(x < r.x + r.width / 2 ? c.darkLeft : c.darkRight);
                } else if (p.r > 240 && p.g > 240 && p.b > 240) {
                    ++c.white;
                }
            }
        return c;
    };
    Count plain = count("Canvas/Plain Hint");
    Count outlined = count("Canvas/Outlined Hint");
    EXPECT_EQ(plain.dark, 0);
    EXPECT_GT(plain.white, 100);
    EXPECT_GT(outlined.dark, 60);
    EXPECT_GT(outlined.darkLeft, 20);  // both words are rimmed
    EXPECT_GT(outlined.darkRight, 20);
    EXPECT_GT(outlined.white, 100);  // the text itself stays white over its rim
    SDL_FreeSurface(img);
}

// A mask shaped as a disc, its own graphic hidden, clips a green square to the disc: green at
// the middle and just inside the rim, none in the square's corners, which lie outside the disc.
TEST_F(DesktopWindowTest, AShapedMaskClipsItsChildToTheMasksShape) {
    host::HostOptions o = Options();
    o.frames = 4;
    o.screenshots = {{4, dir / "mask.png"}};
    ASSERT_EQ(host::RunDesktop(o), 0);
    SDL_Surface* loaded = IMG_Load((dir / "mask.png").string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(img, nullptr);
    auto green = [&](int x, int y) {
        const auto* row = static_cast<const uint8_t*>(img->pixels) + y * img->pitch;
        const uint8_t* p = row + x * 4;
        return p[1] > 200 && p[0] < 60 && p[2] < 60;
    };
    engine::Rect r;
    ASSERT_TRUE(ScreenRectOf(Options(), "Canvas/Masked Disc/Masked Fill", r));
    const int cx = static_cast<int>(r.x + r.width / 2), cy = static_cast<int>(r.y + r.height / 2);
    const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
    const int x1 = static_cast<int>(r.xMax()) - 1, y1 = static_cast<int>(r.yMax()) - 1;
    const int rim = static_cast<int>(r.width / 2) - 6;  // just inside the disc's edge
    const struct {
        const char* where;
        int x, y;
        bool green;
    } cases[] = {
        {"middle", cx, cy, true},
        {"inside the rim, left", cx - rim, cy, true},
        {"inside the rim, top", cx, cy - rim, true},
        {"top-left corner", x0 + 4, y0 + 4, false},
        {"top-right corner", x1 - 4, y0 + 4, false},
        {"bottom-left corner", x0 + 4, y1 - 4, false},
        {"bottom-right corner", x1 - 4, y1 - 4, false},
    };
    for (const auto& c : cases) EXPECT_EQ(green(c.x, c.y), c.green) << c.where;
    SDL_FreeSurface(img);
}

// The stencil of the 3-D draws: the ground marks its pixels with its "StencilRef" (1) and the
// sky panel, nearer to the camera and drawn over the ground by depth alone, shows only where
// the mark is not; a sky whose reference was never set (0, the cleared value) shows nowhere.
TEST_F(DesktopWindowTest, TheGroundsStencilMarkKeepsTheNearerSkyOffTheGround) {
    host::HostOptions o = Options();
    o.overrides = {"firstScene=StencilTest"};
    o.frames = 4;
    o.screenshots = {{4, dir / "stencil.png"}};
    ASSERT_EQ(host::RunDesktop(o), 0);
    SDL_Surface* loaded = IMG_Load((dir / "stencil.png").string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(img, nullptr);
    auto seen = [&](int x, int y) -> std::string {
        if (x < 0 || y < 0 || x >= img->w || y >= img->h) return "off the picture";
        const auto* row = static_cast<const uint8_t*>(img->pixels) + y * img->pitch;
        const uint8_t* p = row + x * 4;
        if (p[1] > 100 && p[0] < 60 && p[2] < 60) return "ground";
        if (p[0] > 100 && p[2] > 100 && p[1] < 60) return "sky";
        if (p[0] < 40 && p[1] < 40 && p[2] < 80) return "background";
        return "other";
    };
    host::HostOptions where = Options();
    where.overrides = {"firstScene=StencilTest"};
    int gx = 0, gy = 0, ux = 0, uy = 0;
    ASSERT_TRUE(ScreenPixelOf(where, "Ground Mark", gx, gy));
    ASSERT_TRUE(ScreenPixelOf(where, "Unset Sky", ux, uy));
    const struct {
        const char* where;
        int x, y;
        const char* seen;
    } cases[] = {
        {"the ground's middle, behind the nearer sky", gx, gy, "ground"},
        {"just inside the ground's edge", gx + 22, gy, "ground"},
        {"the sky beside the ground", gx + 70, gy, "sky"},
        {"the sky below the ground", gx, gy + 70, "sky"},
        {"the sky without a reference", ux, uy, "background"},
    };
    for (const auto& c : cases) EXPECT_EQ(seen(c.x, c.y), c.seen) << c.where;
    SDL_FreeSurface(img);
}

// A first start answers the age gate (the script taps the keys by name); the main menu then shows
// its start button. The headless host, at the same fixed step, says where the button is and that
// a tap at its centre reaches it; the window's picture shows the button's green there.
TEST_F(DesktopWindowTest, TheMainMenusStartButtonIsDrawnWhereTheHitTestingFindsIt) {
    const fs::path script = dir / "age.txt";
    std::ofstream(script) << "on screen AgeScreen tap Key2\ntap Key0\ntap OkBtn\n";
    host::HostOptions o = Options();
    o.overrides.clear();  // the game's own first scene
    o.width = 540;
    o.height = 960;
    o.inputScript = script;
    constexpr int kFrame = 120;

    // Where the start button is, and what a tap there reaches.
    engine::Rect go{};
    {
        host::HostOptions h = o;
        h.headless = true;
        h.dataDir = dir / "headless-data";
        std::string error;
        auto lines = host::ReadScriptFile(script, error);
        ASSERT_TRUE(lines.has_value()) << error;
        host::PlayDriver driver(std::move(*lines), nullptr);
        host::GameHost game(h);
        ASSERT_TRUE(game.Start(error)) << error;
        for (int i = 0; i < kFrame; ++i) {
            driver.BeforeFrame();
            game.Frame();
        }
        ASSERT_FALSE(driver.Failed()) << driver.Error();
        engine::GameObject* button = engine::GameObject::Find("UIRoot/Screens/FrontUI/GoBtn");
        ASSERT_NE(button, nullptr);
        engine::UiSystem::UpdateLayout();
        const engine::Rect r =
            dynamic_cast<engine::RectTransform&>(button->transform()).screenRect();
        engine::GameObject* hit = engine::UiSystem::Raycast({r.x + 12, r.y + r.height / 2});
        ASSERT_NE(hit, nullptr);
        EXPECT_TRUE(hit == button || hit->transform().parent() == &button->transform())
            << hit->name();
        go = {r.x, static_cast<float>(engine::Screen::height()) - r.yMax(), r.width, r.height};
        game.Quit();
    }
    ASSERT_GT(go.width, 100);
    ASSERT_GE(go.y, 0);
    ASSERT_LE(go.yMax(), 960);

    o.frames = kFrame;
    o.screenshots = {{kFrame, dir / "menu.png"}};
    ASSERT_EQ(host::RunDesktop(o), 0);
    SDL_Surface* loaded = IMG_Load((dir / "menu.png").string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(img, nullptr);
    auto at = [&](float x, float y) {
        const auto* row =
            static_cast<const uint8_t*>(img->pixels) + static_cast<int>(y) * img->pitch;
        const uint8_t* p = row + static_cast<int>(x) * 4;
        return Pixel{p[0], p[1], p[2]};
    };
    // Inside the button, beside its label: the button's green; just outside it: not.
    Pixel inside = at(go.x + 12, go.y + go.height / 2);
    EXPECT_GT(inside.g, 150);
    EXPECT_LT(inside.r, 100);
    EXPECT_LT(inside.b, 120);
    Pixel above = at(go.x + go.width / 2, go.y - 12);
    EXPECT_FALSE(above.g > 150 && above.r < 100 && above.b < 120)
        << "the green goes beyond the button";
    // The label is drawn over the middle: light pixels on the green.
    int light = 0;
    for (float x = go.x; x < go.xMax(); x += 2)
        if (Pixel p = at(x, go.y + go.height / 2); p.r > 200 && p.g > 200 && p.b > 200) ++light;
    EXPECT_GT(light, 5);
    SDL_FreeSurface(img);
}

}  // namespace
