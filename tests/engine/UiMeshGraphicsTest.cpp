// The UI's own meshes and vertex effects: rounded rectangles, discs, colour blends, gradients
// and the hole mask's pass-through.
#include <gtest/gtest.h>

#include "engine/ui/MeshGraphics.h"

namespace engine {
namespace {

// One request for a rounded rectangle and the mesh it must give. The bands are three quads on 12
// vertices; each corner fan adds one arc point more than it has triangles and takes its centre
// from the bands. With 4 triangles per corner that is 12 + 4 * 5 = 32 vertices and 4 * 4 = 16 fan
// triangles.
struct RoundedCase {
    const char* name;
    Rect r;
    float radius;
    int triangles;
    float expectRadius;  // the radius actually drawn
    int vertices, fanTriangles;
};

TEST(UiMeshGraphicsTest, RoundedRectClampsTheRadiusAndBuildsBandsAndFans) {
    const RoundedCase cases[] = {
        {"plain corners", {0, 0, 100, 60}, 10, 4, 10, 12 + 4 * 5, 16},
        {"radius above half the height: a stadium", {0, 0, 100, 60}, 50, 3, 30, 12 + 4 * 4, 12},
        {"negative radius: a plain rectangle", {0, 0, 100, 60}, -5, 2, 0, 12 + 4 * 3, 8},
        {"no fan triangles", {0, 0, 100, 60}, 10, 0, 10, 12 + 4, 0},
    };
    for (const RoundedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The radius is held between 0 and, for this rectangle, half its height: 50 on a height of
        // 60 becomes 30, and -5 becomes 0. At radius 0 the fans are still built, collapsed onto
        // their centres, so the counts follow the triangle number and not the radius.
        UIMesh m = FillRoundedRect(c.r, {0, 0, 1, 1}, c.radius, c.triangles, {1, 0, 0, 1});
        EXPECT_EQ(static_cast<int>(m.vertices.size()), c.vertices);
        EXPECT_EQ(m.triangleCount(), 6 + c.fanTriangles);
        // These checks rely on the order in which FillRoundedRect appends its vertices. In the
        // first case vertex 0 lies at y 60 - 10 = 50, vertex 2 at x 0 + 10 = 10, and vertex 3 has
        // the texture coordinate 10 / 100 = 0.1.
        EXPECT_FLOAT_EQ(m.vertices[0].position.y, c.r.yMax() - c.expectRadius);
        EXPECT_FLOAT_EQ(m.vertices[2].position.x, c.r.xMin() + c.expectRadius);
        EXPECT_FLOAT_EQ(m.vertices[3].uv.x, c.expectRadius / c.r.width);
        // The first fan starts at angle 0 on the top-right centre.
        EXPECT_NEAR(m.vertices[12].position.x, m.vertices[7].position.x + c.expectRadius, 1e-4);
        for (const UIVertex& v : m.vertices) EXPECT_EQ(v.color, (Color{1, 0, 0, 1}));
        for (int i : m.indices) EXPECT_LT(i, static_cast<int>(m.vertices.size()));
    }
}

TEST(UiMeshGraphicsTest, CircleAddsOneQuadPerSegmentAndOne) {
    // Quads share no vertices, so 36 segments give 37 quads, 148 vertices and 74 triangles. Zero
    // segments give two quads, as many as one segment would, so the mesh does not come out empty.
    const struct {
        int segments, quads;
    } cases[] = {{36, 37}, {4, 5}, {0, 2}};
    for (const auto& c : cases) {
        UIMesh m = FillCircle({-50, -50, 100, 100}, {0.5f, 0.5f}, c.segments, {});
        EXPECT_EQ(static_cast<int>(m.vertices.size()), 4 * c.quads) << c.segments;
        EXPECT_EQ(m.triangleCount(), 2 * c.quads) << c.segments;
    }
    UIMesh m = FillCircle({-50, -50, 100, 100}, {0.5f, 0.5f}, 4, {});
    EXPECT_NEAR(m.vertices[1].position.x, -50, 1e-4);  // outer = -(pivot x) x width
    EXPECT_NEAR(m.vertices[1].uv.x, 0, 1e-4);
    EXPECT_TRUE(FillEmpty().vertices.empty());
}

TEST(UiMeshGraphicsTest, BlendKeepsEachVertexAlpha) {
    // Expected results for the vertex colour (0.5, 0.8, 1.0) and a blend colour of 0.5 in each
    // channel. Green, for example, is 0.8 * 0.5 = 0.4, 0.8 + 0.5 = 1.3 or 0.8 - 0.5 = 0.3. Sums
    // above 1 are not clamped. The blend colour's alpha is 0.9, so a mode that touched the
    // vertex's own 0.5 would show.
    const struct {
        BlendMode mode;
        Color expect;
    } cases[] = {
        {BlendMode::Multiply, {0.25f, 0.4f, 0.5f, 0.5f}},
        {BlendMode::Additive, {1.0f, 1.3f, 1.5f, 0.5f}},
        {BlendMode::Subtractive, {0.0f, 0.3f, 0.5f, 0.5f}},
        {BlendMode::Override, {0.5f, 0.5f, 0.5f, 0.5f}},
    };
    for (const auto& c : cases) {
        UIMesh m;
        m.vertices.push_back({{0, 0}, {0, 0}, {0.5f, 0.8f, 1.0f, 0.5f}});
        BlendVertexColors(m, c.mode, {0.5f, 0.5f, 0.5f, 0.9f});
        const Color got = m.vertices[0].color;
        EXPECT_NEAR(got.r, c.expect.r, 1e-5);
        EXPECT_NEAR(got.g, c.expect.g, 1e-5);
        EXPECT_NEAR(got.b, c.expect.b, 1e-5);
        EXPECT_FLOAT_EQ(got.a, 0.5f);
    }
}

TEST(UiMeshGraphicsTest, GradientBoundsAlwaysIncludeTheOrigin) {
    // A graphic entirely at positive coordinates: its lowest corner (y 50 of 0..100) is half
    // way up the gradient, not at its bottom.
    UIMesh m;
    // Bounds taken from these two vertices alone would run from 50 to 100 and put the first one at
    // the dark end, 0. With the origin included they run from 0 to 100 and it lands at 0.5.
    m.vertices.push_back({{50, 50}, {0, 0}, {1, 1, 1, 0.7f}});
    m.vertices.push_back({{100, 100}, {0, 0}, {1, 1, 1, 0.7f}});
    // The first two colours are the vertical pair, white at the top and black at the bottom; the
    // last two serve the horizontal direction and have no part in this call.
    GradientVertexColors(m, GradientDirection::Vertical, {1, 1, 1, 1}, {0, 0, 0, 1}, {1, 0, 0, 1},
                         {0, 0, 1, 1});
    EXPECT_NEAR(m.vertices[0].color.r, 0.5f, 1e-5);
    EXPECT_NEAR(m.vertices[1].color.r, 1.0f, 1e-5);
    EXPECT_FLOAT_EQ(m.vertices[0].color.a, 0.7f);
    // The mesh keeps the colours of the call before, so this result depends on it: a gradient
    // multiplies into what the vertex already has instead of replacing it.
    GradientVertexColors(m, GradientDirection::Horizontal, {1, 1, 1, 1}, {1, 1, 1, 1},
                         {1, 1, 1, 1}, {0, 0, 0, 1});
    EXPECT_NEAR(m.vertices[0].color.r, 0.25f, 1e-5);  // 0.5 (vertical) x 0.5 (half way across)
}

TEST(UiMeshGraphicsTest, HoleMaskLetsTouchesThroughItsRectangleWhileEnabled) {
    const Rect r{0, 0, 10, 10};
    // Here valid means that the masked graphic may still take the touch. A point inside the
    // rectangle is refused while the mask is enabled, and that refusal is what lets the touch go
    // on to whatever lies below.
    const struct {
        bool enabled;
        Vector2 p;
        bool valid;
    } cases[] = {{true, {5, 5}, false}, {true, {15, 5}, true}, {false, {5, 5}, true}};
    for (const auto& c : cases) EXPECT_EQ(HoleMaskRaycastValid(c.enabled, r, c.p), c.valid);
}

// A sprite's outline replaces the plain quad: its vertices spread over the quad's corners by
// their place in the sprite's bounds, with the image's colour and the sprite's texture
// coordinates and triangles; a one-quad sprite mesh, a mesh that is no plain quad and broken
// sprite meshes leave the quad alone.
TEST(PolygonFromSprite, TheSpritesOutlineReplacesThePlainQuad) {
    // A fresh quad for each case, 100 wide and 40 high around the origin, with the corners running
    // from the lower left to the upper left. It is white, so the image's tint can be told from the
    // quad's own colour.
    auto quad = [] {
        UIMesh m;
        const Color white{1, 1, 1, 1};
        m.vertices = {{{-50, -20}, {0, 0}, white},
                      {{50, -20}, {1, 0}, white},
                      {{50, 20}, {1, 1}, white},
                      {{-50, 20}, {0, 1}, white}};
        m.indices = {0, 1, 2, 0, 2, 3};
        return m;
    };
    // A diamond in sprite pixels 10..30 wide and 0..8 high, plus its centre.
    const SpriteMesh diamond{{{20, 0}, {30, 4}, {20, 8}, {10, 4}, {20, 4}},
                             {{0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}, {0.5f, 0.5f}},
                             {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0}};
    const SpriteMesh oneQuad{
        {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {0, 1, 2, 0, 2, 3}};
    // Index 7 with only three vertices: taking over these triangles would point past the end of
    // the vertex list, so the sprite mesh is refused as a whole, good first triangle included.
    const SpriteMesh badIndex{
        {{0, 0}, {1, 0}, {1, 1}}, {{0, 0}, {1, 0}, {1, 1}}, {0, 1, 2, 0, 2, 7}};
    const SpriteMesh uvMissing{{{0, 0}, {1, 0}, {1, 1}}, {{0, 0}}, {0, 1, 2}};
    const Color tint{0.2f, 0.4f, 0.6f, 0.8f};
    const struct {
        const char* name;
        const SpriteMesh* sprite;
        bool replaced;
    } cases[] = {{"diamond", &diamond, true},
                 {"one quad", &oneQuad, false},
                 {"index out of range", &badIndex, false},
                 {"texture coordinates missing", &uvMissing, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UIMesh m = quad();
        EXPECT_EQ(FillPolygonFromSprite(m, *c.sprite, tint), c.replaced);
        // A refusal must leave the mesh as it was, since the caller goes on to draw the plain quad
        // from it.
        if (!c.replaced) {
            ASSERT_EQ(m.vertices.size(), 4u);
            EXPECT_EQ(m.indices, (std::vector<int>{0, 1, 2, 0, 2, 3}));
            EXPECT_FLOAT_EQ(m.vertices[0].position.x, -50);
            continue;
        }
        // The diamond's bounds are 10 to 30 and 0 to 8, so its point (30, 4) sits at the fractions
        // (1, 0.5) and maps to x -50 + 1 * 100 = 50 and y -20 + 0.5 * 40 = 0. Since the bounds
        // start at x 10, dividing by the width without first taking off the minimum would give
        // wrong places.
        const Vector2 want[] = {{0, -20}, {50, 0}, {0, 20}, {-50, 0}, {0, 0}};
        ASSERT_EQ(m.vertices.size(), 5u);
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_NEAR(m.vertices[i].position.x, want[i].x, 1e-4) << i;
            EXPECT_NEAR(m.vertices[i].position.y, want[i].y, 1e-4) << i;
            EXPECT_EQ(m.vertices[i].uv.x, c.sprite->uv[i].x);
            EXPECT_EQ(m.vertices[i].uv.y, c.sprite->uv[i].y);
            EXPECT_EQ(m.vertices[i].color.b, tint.b);
        }
        EXPECT_EQ(m.indices, c.sprite->triangles);
    }
    // Here the sprite mesh is usable and the target is not: without four corners there is nothing
    // to spread the outline over.
    UIMesh notAQuad = quad();
    notAQuad.vertices.pop_back();
    EXPECT_FALSE(FillPolygonFromSprite(notAQuad, diamond, tint)) << "three vertices: no quad";
    EXPECT_EQ(notAQuad.vertices.size(), 3u);
}

}  // namespace
}  // namespace engine

// ---------------------------------------------------------------- on a canvas

#include "engine/ComponentRegistry.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/MeshComponents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ToolkitExtensions.h"
#include "engine/ui/UiSystem.h"
#include "support/WorldFixture.h"

namespace {

// Sets up a canvas on a 400 x 800 screen for tests that go through the UI system. Screen and
// EventSystem are used through static calls, so their state would carry over between tests if it
// were not set here and the screen reset afterwards.
class UiMeshCanvasTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        engine::RegisterEngineComponents();
        engine::Screen::SetSize(400, 800);
        engine::EventSystem::Reset();
        canvas = world.CreateObject("Canvas", nullptr, false, true);
        canvas->AddComponent<engine::Canvas>();
    }
    void TearDown() override { engine::Screen::Reset(); }
    // A 200 x 100 box in the middle of the screen.
    engine::GameObject* Box(const char* name) {
        auto* go = world.CreateObject(name, &canvas->transform(), false, true);
        auto& rt = dynamic_cast<engine::RectTransform&>(go->transform());
        // Both anchors at the centre make sizeDelta the plain size. Around (200, 400) the box
        // covers 100 to 300 across and 350 to 450 in height, the limits the tests check against.
        rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
        rt.sizeDelta = {200, 100};
        return go;
    }
    // Builds the draw list anew and returns the object's entry, or null when it has none. The
    // pointer leads into that list, so read it before destroying the object or building the list
    // again.
    static const engine::UiDrawItem* ItemOf(const engine::GameObject* go) {
        for (const engine::UiDrawItem& item : engine::UiSystem::BuildDrawList())
            if (&item.graphic->gameObject() == go) return &item;
        return nullptr;
    }
    engine::GameObject* canvas = nullptr;
};

TEST_F(UiMeshCanvasTest, OwnMeshesAndEffectsAreDrawnOnScreenInTheGraphicsRectangle) {
    // make adds the components under test to a bare box; the lambdas capture nothing, so they
    // convert to a plain function pointer. When hasMesh is false the triangle count is not looked
    // at.
    struct Case {
        const char* name;
        void (*make)(engine::GameObject*);
        bool hasMesh;
        int triangles;
        float yMin = 350, yMax = 450;  // the box, but a disc's radius is half its width
    };
    // A disc takes half the width, 100, as its radius, so around y 400 it reaches from 300 to 500,
    // past the box. Its 2 * 37 triangles match 36 segments, the number a new UICircle has.
    const Case cases[] = {
        {"plain image: the usual rectangle",
         [](engine::GameObject* go) { go->AddComponent<engine::Image>(); }, false, 0, 350, 450},
        {"rounded image",
         [](engine::GameObject* go) {
             auto* r = go->AddComponent<engine::SimpleRoundedImage>();
             r->Radius = 20;
             r->TriangleNum = 5;
         },
         true, 6 + 4 * 5, 350, 450},
        {"disc", [](engine::GameObject* go) { go->AddComponent<engine::UICircle>(); }, true,
         2 * 37, 300, 500},
        {"empty raycast graphic",
         [](engine::GameObject* go) { go->AddComponent<engine::Empty4Raycast>(); }, true, 0, 350,
         450},
        {"plain image with a gradient",
         [](engine::GameObject* go) {
             // An image alone has no mesh in its draw item. With an effect on the same object it
             // gets one, still made of the two triangles of the plain rectangle.
             go->AddComponent<engine::Image>();
             go->AddComponent<engine::GradientColor>();
         },
         true, 2, 350, 450},
        {"image drawn as its sprite's outline: a diamond of four triangles",
         [](engine::GameObject* go) {
             auto* img = go->AddComponent<engine::Image>();
             img->spriteData = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4),
                                                      {0, 0, 4, 4}, {0.5f, 0.5f});
             // The outline is given in sprite pixels, 0 to 4 on both axes, and is stretched over
             // the box: its point (4, 2) lands on the right edge at half height, (300, 400).
             img->spriteData->SetPolygon(std::make_shared<engine::SpriteMesh>(
                 engine::SpriteMesh{{{2, 0}, {4, 2}, {2, 4}, {0, 2}, {2, 2}},
                                    {{0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}, {0.5f, 0.5f}},
                                    {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0}}));
             go->AddComponent<engine::PolygonImage>();
         },
         true, 4, 350, 450},
        {"outline effect on a sprite of one quad: the quad stays",
         [](engine::GameObject* go) {
             auto* img = go->AddComponent<engine::Image>();
             img->spriteData = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4),
                                                      {0, 0, 4, 4}, {0.5f, 0.5f});
             go->AddComponent<engine::PolygonImage>();
         },
         true, 2, 350, 450},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* go = Box(c.name);
        c.make(go);
        const engine::UiDrawItem* item = ItemOf(go);
        ASSERT_NE(item, nullptr);
        ASSERT_EQ(item->mesh != nullptr, c.hasMesh);
        if (item->mesh) {
            EXPECT_EQ(item->mesh->triangleCount(), c.triangles);
            for (const engine::UIVertex& v : item->mesh->vertices) {
                // On screen, inside the box (100..300 across), with some float slack.
                EXPECT_GE(v.position.x, 99.9f);
                EXPECT_LE(v.position.x, 300.1f);
                EXPECT_GE(v.position.y, c.yMin - 0.1f);
                EXPECT_LE(v.position.y, c.yMax + 0.1f);
            }
        }
        // The object goes away before the next case adds its own box at the same place.
        engine::Destroy(go);
        world.Frame();
    }
}

TEST_F(UiMeshCanvasTest, AnEmptyRaycastGraphicCatchesTouchesAndAHoleMaskLetsThemThrough) {
    engine::GameObject* under = Box("Under");
    under->AddComponent<engine::Image>();
    // Over is created after Under and covers the same area, so it lies on top and takes the touch
    // at the centre although it draws nothing.
    engine::GameObject* over = Box("Over");
    over->AddComponent<engine::Empty4Raycast>();
    EXPECT_EQ(engine::UiSystem::Raycast({200, 400}), over);
    // The point is inside Over's rectangle, so the hole mask refuses it and the search goes on to
    // Under. Disabling the mask gives the touch back to Over without rebuilding anything.
    auto* hole = over->AddComponent<engine::HoleMask>();
    EXPECT_EQ(engine::UiSystem::Raycast({200, 400}), under);
    hole->SetEnabled(false);
    EXPECT_EQ(engine::UiSystem::Raycast({200, 400}), over);
}

// Shaped masks in the draw list and the stencil each item is drawn with: a mask's graphic
// marks its shape (a first-level one on a cleared stencil, a nested one only inside its
// parent's), the items inside test all enclosing bits, a hole image draws where they are not
// set, a hidden mask graphic writes the stencil only, and rectangle-only masks (RectMask2D, a
// mask without a graphic) clip by their rectangle and leave the stencil alone.
TEST_F(UiMeshCanvasTest, ShapedMasksDrawThroughTheStencilAndHoleImagesOutsideThem) {
    auto child = [&](const char* name, engine::GameObject* parent) {
        auto* go = world.CreateObject(name, &parent->transform(), false, true);
        auto& rt = dynamic_cast<engine::RectTransform&>(go->transform());
        rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
        rt.sizeDelta = {50, 50};
        return go;
    };
    engine::GameObject* outer = Box("Outer");
    outer->AddComponent<engine::SimpleRoundedImage>()->Radius = 30;
    outer->AddComponent<engine::Mask>();
    child("InOuter", outer)->AddComponent<engine::Image>();
    child("Hole", outer)->AddComponent<engine::HoleImage>();
    // A mask within a mask whose own graphic is hidden. It must leave the colours alone but still
    // write its stencil bits, because InInner is tested against them.
    engine::GameObject* inner = child("Inner", outer);
    inner->AddComponent<engine::Image>();
    inner->AddComponent<engine::Mask>()->showMaskGraphic = false;
    child("InInner", inner)->AddComponent<engine::Image>();
    engine::GameObject* rect = Box("Rect");
    rect->AddComponent<engine::Image>();
    rect->AddComponent<engine::RectMask2D>();
    child("InRect", rect)->AddComponent<engine::Image>();
    // Without a graphic this mask has no shape to mark, so InBare stays at depth 0. Bare itself
    // has nothing to draw and therefore no row in the table.
    engine::GameObject* bare = Box("Bare");
    bare->AddComponent<engine::Mask>();
    child("InBare", bare)->AddComponent<engine::Image>();
    child("FreeHole", canvas)->AddComponent<engine::HoleImage>();

    using C = engine::UiStencilState::Compare;
    using P = engine::UiStencilState::Pass;
    // Each shaped mask level has one stencil bit, and ref holds the bits up to that level: 1 for
    // the first, 1 + 2 = 3 for the second. Inner compares under read mask 1, so only Outer's bit
    // decides, and writes 3 where that passes; InInner then needs both bits. The depth counts the
    // shaped masks around an item and leaves out its own.
    const struct {
        const char* name;
        int depth;
        bool maskGraphic, outside, enabled, clear, colour;
        C compare;
        int ref, read, write;
        P pass;
    } cases[] = {
        {"Outer", 0, true, false, true, true, true, C::Always, 1, 0, 1, P::Replace},
        {"InOuter", 1, false, false, true, false, true, C::Equal, 1, 1, 0, P::Keep},
        {"Hole", 1, false, true, true, false, true, C::NotEqual, 1, 1, 0, P::Keep},
        {"Inner", 1, true, false, true, false, false, C::Equal, 3, 1, 3, P::Replace},
        {"InInner", 2, false, false, true, false, true, C::Equal, 3, 3, 0, P::Keep},
        {"Rect", 0, false, false, false, false, true, C::Always, 0, 0, 0, P::Keep},
        {"InRect", 0, false, false, false, false, true, C::Always, 0, 0, 0, P::Keep},
        {"InBare", 0, false, false, false, false, true, C::Always, 0, 0, 0, P::Keep},
        {"FreeHole", 0, false, false, false, false, true, C::Always, 0, 0, 0, P::Keep},
    };
    // Built once, after the whole tree stands. The rows find their items by name, so names in this
    // tree have to stay unique; with two alike the later item would be taken.
    const auto& list = engine::UiSystem::BuildDrawList();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::UiDrawItem* item = nullptr;
        for (const engine::UiDrawItem& i : list)
            if (i.graphic->gameObject().name() == c.name) item = &i;
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->maskDepth, c.depth);
        EXPECT_EQ(item->maskGraphic, c.maskGraphic);
        EXPECT_EQ(item->outsideMask, c.outside);
        const engine::UiStencilState st = engine::StencilStateFor(*item);
        EXPECT_EQ(st.enabled, c.enabled);
        EXPECT_EQ(st.clearFirst, c.clear);
        EXPECT_EQ(st.colorWrites, c.colour);
        EXPECT_EQ(st.compare, c.compare);
        EXPECT_EQ(st.ref, c.ref);
        EXPECT_EQ(st.readMask, c.read);
        EXPECT_EQ(st.writeMask, c.write);
        EXPECT_EQ(st.pass, c.pass);
    }
}

}  // namespace
