// The UI's own meshes and vertex effects: rounded rectangles, discs, colour blends, gradients
// and the hole mask's pass-through.
#include <gtest/gtest.h>

#include "engine/ui/MeshGraphics.h"

namespace engine {
namespace {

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
        UIMesh m = FillRoundedRect(c.r, {0, 0, 1, 1}, c.radius, c.triangles, {1, 0, 0, 1});
        EXPECT_EQ(static_cast<int>(m.vertices.size()), c.vertices);
        EXPECT_EQ(m.triangleCount(), 6 + c.fanTriangles);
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
    m.vertices.push_back({{50, 50}, {0, 0}, {1, 1, 1, 0.7f}});
    m.vertices.push_back({{100, 100}, {0, 0}, {1, 1, 1, 0.7f}});
    GradientVertexColors(m, GradientDirection::Vertical, {1, 1, 1, 1}, {0, 0, 0, 1}, {1, 0, 0, 1},
                         {0, 0, 1, 1});
    EXPECT_NEAR(m.vertices[0].color.r, 0.5f, 1e-5);
    EXPECT_NEAR(m.vertices[1].color.r, 1.0f, 1e-5);
    EXPECT_FLOAT_EQ(m.vertices[0].color.a, 0.7f);
    GradientVertexColors(m, GradientDirection::Horizontal, {1, 1, 1, 1}, {1, 1, 1, 1},
                         {1, 1, 1, 1}, {0, 0, 0, 1});
    EXPECT_NEAR(m.vertices[0].color.r, 0.25f, 1e-5);  // 0.5 (vertical) x 0.5 (half way across)
}

TEST(UiMeshGraphicsTest, HoleMaskLetsTouchesThroughItsRectangleWhileEnabled) {
    const Rect r{0, 0, 10, 10};
    const struct {
        bool enabled;
        Vector2 p;
        bool valid;
    } cases[] = {{true, {5, 5}, false}, {true, {15, 5}, true}, {false, {5, 5}, true}};
    for (const auto& c : cases) EXPECT_EQ(HoleMaskRaycastValid(c.enabled, r, c.p), c.valid);
}

}  // namespace
}  // namespace engine
