/*
 * Builds and recolours UI meshes from plain values, keeping no state between calls. The rounded
 * rectangle and the circle come back as new meshes, while the colour and polygon functions change
 * the mesh they are given. Indices come in threes and point into the vertex list, so code that
 * adds a shape notes the current vertex count before appending its points. Positions are in the
 * graphic's local units with the pivot at the origin.
 */
#include "engine/ui/MeshGraphics.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Three upright strips cover everything but the corner squares, and a fan of triangleNum triangles
// rounds each corner. With triangleNum 6 that is 12 + 4 * 7 = 40 vertices and 18 + 4 * 18 = 90
// indices. With 0 or less the corners stay open.
UIMesh FillRoundedRect(Rect r, Rect uv, float radius, int triangleNum, Color color) {
    UIMesh m;
    const float w = r.width, h = r.height;
    // Half of the shorter side is the limit, so corners meet but never overlap: a radius of 20 in
    // a 100 by 30 rectangle becomes 15.
    float rad = std::min({radius, w / 2, h / 2});
    if (rad < 0) rad = 0;
    // The radius as a fraction of each side, for texture coordinates spanning 0..1: 10 in a 100 by
    // 50 rectangle gives 0.1 across and 0.2 up.
    const float ru = w > 0 ? rad / w : 0, rv = h > 0 ? rad / h : 0;
    const float x0 = r.xMin(), y0 = r.yMin(), x1 = r.xMax(), y1 = r.yMax();
    const float u0 = uv.xMin(), v0 = uv.yMin(), u1 = uv.xMax(), v1 = uv.yMax();
    auto add = [&](float x, float y, float u, float v) {
        m.vertices.push_back({{x, y}, {u, v}, color});
    };
    add(x0, y1 - rad, u0, v1 - rv);              // 0
    add(x0, y0 + rad, u0, v0 + rv);              // 1
    add(x0 + rad, y1, u0 + ru, v1);              // 2
    add(x0 + rad, y1 - rad, u0 + ru, v1 - rv);   // 3
    add(x0 + rad, y0 + rad, u0 + ru, v0 + rv);   // 4
    add(x0 + rad, y0, u0 + ru, v0);              // 5
    add(x1 - rad, y1, u1 - ru, v1);              // 6
    add(x1 - rad, y1 - rad, u1 - ru, v1 - rv);   // 7
    add(x1 - rad, y0 + rad, u1 - ru, v0 + rv);   // 8
    add(x1 - rad, y0, u1 - ru, v0);              // 9
    add(x1, y1 - rad, u1, v1 - rv);              // 10
    add(x1, y0 + rad, u1, v0 + rv);              // 11
    // The numbers are those beside the add calls: the left strip is 1, 0, 3, 4, the middle one 5,
    // 2, 6, 9 and the right one 8, 7, 10, 11. Reordering the calls breaks this list and the fan
    // centres below.
    for (int i : {1, 0, 3, 1, 3, 4, 5, 2, 6, 5, 6, 9, 8, 7, 10, 8, 10, 11}) m.indices.push_back(i);
    const int n = std::max(triangleNum, 0);
    const float step = n > 0 ? (3.14159265f / 2) / static_cast<float>(n) : 0;
    float a = 0;
    // The order of the centres follows the angle, which starts at 0 (pointing right) and grows by
    // a quarter turn per corner.
    for (int centre : {7, 3, 4, 8}) {  // top right, top left, bottom left, bottom right
        // A copy, not a reference: add grows the vector and may move its elements.
        const UIVertex c = m.vertices[static_cast<size_t>(centre)];
        const int first = static_cast<int>(m.vertices.size());
        for (int i = 0; i <= n; ++i) {
            const float ang = a + static_cast<float>(i) * step;
            add(c.position.x + rad * std::cos(ang), c.position.y + rad * std::sin(ang),
                c.uv.x + ru * std::cos(ang), c.uv.y + rv * std::sin(ang));
        }
        // The later rim point comes first, which winds the fans clockwise like the strips.
        for (int i = 0; i < n; ++i) {
            m.indices.push_back(centre);
            m.indices.push_back(first + i + 1);
            m.indices.push_back(first + i);
        }
        a += static_cast<float>(n) * step;
    }
    return m;
}

// Draws a disc around the origin as one quad per step, made of the previous rim point, the new one
// and the centre twice, so the second triangle has no area. The first quad is flat as well,
// because prev still lies at the centre; 36 segments therefore give 37 quads and 148 vertices.
UIMesh FillCircle(Rect r, Vector2 pivot, int segments, Color color) {
    UIMesh m;
    const float w = r.width, h = r.height;
    // Negative for a pivot inside the rectangle: 0.5 and a width of 100 give -50, so the rim
    // starts at the left edge.
    const float outer = -pivot.x * w;
    const int seg = std::max(segments, 1);
    const float step = 2 * 3.14159265f / static_cast<float>(seg);
    auto uvOf = [&](Vector2 p) {
        return Vector2{w != 0 ? p.x / w + 0.5f : 0.5f, h != 0 ? p.y / h + 0.5f : 0.5f};
    };
    Vector2 prev{0, 0};
    for (int i = 0; i <= seg; ++i) {
        const float a = static_cast<float>(i) * step;
        const Vector2 rim{outer * std::cos(a), outer * std::sin(a)};
        const int base = static_cast<int>(m.vertices.size());
        for (Vector2 p : {prev, rim, Vector2{0, 0}, Vector2{0, 0}})
            m.vertices.push_back({p, uvOf(p), color});
        for (int k : {0, 1, 2, 2, 3, 0}) m.indices.push_back(base + k);
        prev = rim;
    }
    return m;
}

// Alpha is kept in every mode, and the sums and differences are not clamped here: 0.8 plus 0.5 is
// stored as 1.3.
void BlendVertexColors(UIMesh& mesh, BlendMode mode, Color color) {
    for (UIVertex& v : mesh.vertices) {
        Color c = v.color;
        const float a = c.a;
        switch (mode) {
            case BlendMode::Multiply: c = {c.r * color.r, c.g * color.g, c.b * color.b, a}; break;
            case BlendMode::Additive: c = {c.r + color.r, c.g + color.g, c.b + color.b, a}; break;
            case BlendMode::Subtractive:
                c = {c.r - color.r, c.g - color.g, c.b - color.b, a};
                break;
            case BlendMode::Override: c = {color.r, color.g, color.b, a}; break;
        }
        v.color = c;
    }
}

void GradientVertexColors(UIMesh& mesh, GradientDirection direction, Color top, Color bottom,
                          Color left, Color right) {
    // Starting from 0 makes the range include the pivot, whatever the vertices are.
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const UIVertex& v : mesh.vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    // A mesh without extent along an axis gets 0, which means the bottom or left colour.
    auto frac = [](float p, float lo, float hi) { return hi > lo ? (p - lo) / (hi - lo) : 0.0f; };
    auto mul = [](Color a, Color b) { return Color{a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; };
    for (UIVertex& v : mesh.vertices) {
        const Color vert = Color::Lerp(bottom, top, frac(v.position.y, minY, maxY));
        const Color hor = Color::Lerp(left, right, frac(v.position.x, minX, maxX));
        const float a = v.color.a;
        Color c = direction == GradientDirection::Vertical     ? mul(v.color, vert)
                  : direction == GradientDirection::Horizontal ? mul(v.color, hor)
                                                               : mul(mul(v.color, vert), hor);
        // mul has multiplied the alphas too, so the vertex's own is put back.
        c.a = a;
        v.color = c;
    }
}

// Swaps a plain four-vertex quad for the outline, stretched to the quad's bounds. An outline of
// six indices is only two triangles and is turned down. The new mesh is moved in at the very end,
// so a false return leaves the old one untouched.
bool FillPolygonFromSprite(UIMesh& mesh, const SpriteMesh& sprite, Color color) {
    if (mesh.vertices.size() != 4 || sprite.triangles.size() == 6 || sprite.vertices.empty() ||
        sprite.uv.size() != sprite.vertices.size() || sprite.triangles.size() % 3 != 0)
        return false;
    // Outlines held by sprite objects do not pass through the file reader's checks, so the indices
    // are tested here as well.
    for (int t : sprite.triangles)
        if (t < 0 || t >= static_cast<int>(sprite.vertices.size())) return false;
    float left = mesh.vertices[0].position.x, right = left;
    float bottom = mesh.vertices[0].position.y, top = bottom;
    for (const UIVertex& v : mesh.vertices) {
        left = std::min(left, v.position.x);
        right = std::max(right, v.position.x);
        bottom = std::min(bottom, v.position.y);
        top = std::max(top, v.position.y);
    }
    Vector2 lo = sprite.vertices[0], hi = lo;
    for (Vector2 p : sprite.vertices) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const float cx = (lo.x + hi.x) / 2, cy = (lo.y + hi.y) / 2;
    const float w = hi.x - lo.x, h = hi.y - lo.y;
    auto lerp = [](float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); };
    UIMesh out;
    out.vertices.reserve(sprite.vertices.size());
    for (size_t i = 0; i < sprite.vertices.size(); ++i) {
        const Vector2 p = sprite.vertices[i];
        // Measured against the outline's own bounds, not the picture's: with an outline from 10 to
        // 50, x = 20 gives (20 - 30) / 40 + 0.5 = 0.25, a quarter of the way across the quad. An
        // outline without width lands in the middle.
        const float tx = w != 0 ? (p.x - cx) / w + 0.5f : 0.5f;
        const float ty = h != 0 ? (p.y - cy) / h + 0.5f : 0.5f;
        out.vertices.push_back(
            {{lerp(left, right, tx), lerp(bottom, top, ty)}, sprite.uv[i], color});
    }
    out.indices = sprite.triangles;
    mesh = std::move(out);
    return true;
}

}  // namespace engine
