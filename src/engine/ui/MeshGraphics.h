// Graphics that fill their own mesh and effects that rewrite a graphic's vertices: a rounded
// rectangle, a filled disc, an empty mesh that still catches touches, and vertex colouring
// (blend with a colour, a gradient). A mesh is a list of vertices and triangles in the graphic's
// local rectangle.
#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/Rect.h"

namespace engine {

struct UIVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<int> indices;  // three per triangle
    int triangleCount() const { return static_cast<int>(indices.size()) / 3; }
};

// Rounded rectangle: three bands and four corner fans of `triangleNum` triangles each. The
// radius is clamped to half the width and height (0 when negative); `uv` is the sprite's outer
// texture rectangle (zero without a sprite).
UIMesh FillRoundedRect(Rect r, Rect uv, float radius, int triangleNum, Color color);
// A filled disc of `segments` + 1 quads around the rectangle's pivot.
UIMesh FillCircle(Rect r, Vector2 pivot, int segments, Color color);
// Nothing to draw.
inline UIMesh FillEmpty() { return {}; }

enum class BlendMode { Multiply = 0, Additive = 1, Subtractive = 2, Override = 3 };
// Each vertex colour blended with `color`; the vertex keeps its own alpha.
void BlendVertexColors(UIMesh& mesh, BlendMode mode, Color color);

enum class GradientDirection { Vertical = 0, Horizontal = 1, Both = 2 };
// A gradient over the vertices' bounds, which always include the origin.
void GradientVertexColors(UIMesh& mesh, GradientDirection direction, Color top, Color bottom,
                          Color left, Color right);

// A sprite's own outline mesh: positions in any units (their bounds are mapped onto the
// graphic's rectangle), texture coordinates, three indices per triangle.
struct SpriteMesh {
    std::vector<Vector2> vertices;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
};

// Replaces a plain quad (exactly four vertices) by the sprite's own mesh spread over the quad's
// corners, so only the sprite's visible shape is drawn. A sprite mesh of one quad (six indices),
// an empty one or one whose lists disagree leaves the mesh as it is; false then.
bool FillPolygonFromSprite(UIMesh& mesh, const SpriteMesh& sprite, Color color);

// A hole mask's raycast: a point inside its rectangle passes through while it is enabled.
inline bool HoleMaskRaycastValid(bool enabled, Rect r, Vector2 p) {
    return !(enabled && r.Contains(p));
}

}  // namespace engine
