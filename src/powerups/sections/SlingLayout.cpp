/*
 * Computes the sling run's coin zig-zag, line and cloud positions, and the runner's place in each
 * phase of the flight. CoinPoints walks the lanes with DirOf and NextPosx, and PlaceCoins turns
 * those points into placements. The flight functions take a ratio from PhaseRatio or an angle from
 * the tilt and answer a position. Nothing is stored between calls, so equal arguments and equal
 * draws give equal results.
 */
#include "powerups/sections/SlingLayout.h"

#include <algorithm>
#include <cmath>

namespace sling {

int DirOf(int draw, int posx, bool afterFan) {
    int dir = draw < 30 ? -1 : draw < 60 ? 1 : draw < 75 ? 0 : kFanDir;
    if (dir == kFanDir && afterFan) dir = 0;
    // A draw of 40 at posx 20 first means right and is turned to left here; the next test leaves
    // it alone, because posx is not at the other edge.
    if (dir == 1 && posx >= kEdge) dir = -1;
    if (dir == -1 && posx <= -kEdge) dir = 1;
    return dir;
}

int NextPosx(const pointInfo& p) {
    const int move = p.dir == -1 || p.dir == 1 ? p.dir * kStep : 0;
    return std::clamp(p.posx + move, -kEdge, kEdge);
}

std::vector<pointInfo> CoinPoints(const Draw& draw) {
    std::vector<pointInfo> points;
    points.reserve(kPointCount);
    points.push_back({0, 0});
    for (int i = 1; i < kPointCount - 1; ++i) {
        const pointInfo& before = points.back();
        const int posx = NextPosx(before);
        points.push_back({posx, DirOf(draw(0, 90), posx, before.dir == kFanDir)});
    }
    points.push_back({NextPosx(points.back()), 0});
    return points;
}

std::vector<CoinPlacement> PlaceCoins(const std::vector<pointInfo>& points, float firstZ,
                                      float endZ, const LayoutSettings& s, const Draw& draw) {
    std::vector<CoinPlacement> out;
    if (points.empty() || !(s.coinFangDistance > 0)) return out;
    // A larger h sits lower, by half a unit a step: at 2, a line height of 115 gives 114. It
    // changes only after a fan, so the lines up to the next fan share one level.
    int h = 2;
    bool first = true;
    size_t k = 0;
    // With firstZ 0, endZ 500 and a spacing of 150, objects stand at 0, 150 and 300; 450 is no
    // longer below 350.
    for (float z = firstZ; z < endZ - s.coinFangDistance; z += s.coinFangDistance, ++k) {
        const pointInfo& p = points[k % points.size()];
        CoinPlacement c;
        if (p.dir == kFanDir) {
            // The template's draw comes before the height's; swapping them would change the layout
            // that a given stream produces.
            c.kind = draw(0, 90) > 45 ? CoinPlacement::Kind::Fan : CoinPlacement::Kind::Fan2;
            c.position = {static_cast<float>(p.posx), s.coinFangheight - h * 0.5f,
                          z + s.coinFangDistance * 0.5f};
            const int d = draw(0, 90);
            h = std::clamp(h + (d < 30 ? -1 : d < 60 ? 0 : 1), 0, 4);
        } else {
            c.kind = CoinPlacement::Kind::Line;
            c.position = {static_cast<float>(p.posx), s.coinlineheight - h * 0.5f, z};
            c.slanted = p.dir != 0;
            c.right = p.dir == 1;
            c.noCoin = first;
            first = false;
        }
        out.push_back(c);
    }
    return out;
}

std::vector<engine::Vector3> LineSegments(float firstZ, float endZ, float lineheight) {
    std::vector<engine::Vector3> out;
    for (int k = 0; firstZ + k * kSegment < endZ; ++k) out.push_back({0, lineheight, k * kSegment});
    return out;
}

engine::Vector3 LineEnd(float firstZ, float endZ, float lineheight) {
    // Uses the same test as LineSegments, so k ends as the number of segments. From 100 to 1000
    // there are three, at 0, 360 and 720, and the end piece goes to 1080.
    int k = 0;
    while (firstZ + k * kSegment < endZ) ++k;
    return {0, lineheight, k * kSegment};
}

std::vector<engine::Vector3> Clouds(float firstZ, float endZ, float yunheight) {
    std::vector<engine::Vector3> out;
    for (int k = 0; firstZ + k * kCloudSpacing < endZ; ++k)
        out.push_back({0, yunheight, k * kCloudSpacing});
    return out;
}

float MaxSwingDegrees(float ropeDistance) {
    if (!(ropeDistance > 20)) return 90;
    // A rope of 40 gives asin(0.5), 30 degrees. At that angle HangPosition shifts the runner 40 ×
    // 0.5 = 20 sideways, which is the outermost coin position.
    return std::asin(20 / ropeDistance) * 57.29578f;
}

engine::Vector2 HeadJumpXY(engine::Vector2 start, float firstNodeY, float ropeDistance,
                           float ratio) {
    const float r = std::clamp(ratio, 0.0f, 1.0f);
    // At a ratio of 0.5 x has already reached 0 while y is halfway.
    const float rx = std::clamp(2 * ratio, 0.0f, 1.0f);
    return {start.x + (0 - start.x) * rx, start.y + (firstNodeY - ropeDistance - start.y) * r};
}

engine::Vector2 DropXY(engine::Vector2 letGo, float ratio) {
    const float r = std::clamp(ratio, 0.0f, 1.0f);
    return {letGo.x * (1 - r), letGo.y - kDropDepth * r};
}

float SlideSpeed(float base, float top, float curveValue) {
    return base + curveValue * (top - base);
}

engine::Vector3 TiltOf(engine::Vector3 a, float gain) {
    auto c = [gain](float v) { return std::clamp(v * gain, -1.0f, 1.0f); };
    return {c(a.x), c(a.y), c(a.z)};
}

bool TiltFollows(engine::Vector3 g, engine::Vector3 g1) {
    const float a = g.Magnitude(), b = g1.Magnitude();
    if (a < 1e-6f || b < 1e-6f) return std::abs(a - b) >= 1e-6f;
    // Rounding can push the quotient just past 1, where acos would give NaN; the clamp prevents
    // that.
    const float cosine = std::clamp(engine::Vector3::Dot(g, g1) / (a * b), -1.0f, 1.0f);
    return std::acos(cosine) * 57.29578f > 1;
}

float SwingDegrees(float tiltX, float ropeDistance) {
    return std::clamp(tiltX, -1.0f, 1.0f) * MaxSwingDegrees(ropeDistance);
}

engine::Vector3 HangPosition(engine::Vector3 hanger, float degrees, float ropeDistance) {
    const float a = degrees / 57.29578f;
    return {hanger.x + ropeDistance * std::sin(a), hanger.y - ropeDistance * std::cos(a),
            hanger.z};
}

bool NodeReached(float runnerZ, float nodeZ) {
    const float past = runnerZ - nodeZ;
    return past > 0 && past < 20;
}

float PhaseRatio(float z, float from, float length) {
    if (!(length > 0)) return 1;
    return (z - from) / length;
}

bool GuideOver(float waited, float tiltX, int touches) {
    if (!(waited < kGuideTimeOut)) return true;  // (a clock that is not a number too)
    return waited >= kGuideSeconds && (tiltX != 0 || touches > 0);
}

}  // namespace sling
