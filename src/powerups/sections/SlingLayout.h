// The arithmetic of the sling run, apart from any object: where its coins, line segments and
// clouds go along the overhead spline, and where the runner is at each phase of the flight.
// Everything here is a plain function of its arguments (draws come through `Draw`), so the
// layout and the flight are tested against tables.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace sling {

// An integer draw in lo .. hi - 1 (the game's random stream in the game, a table in tests).
using Draw = std::function<int(int lo, int hi)>;

// One point of the coins' zig-zag: the sideways position (-20, -10, 0, 10, 20) and the side the
// coins lean to (-1 left, 1 right, 0 straight), or 2 for a coin fan.
struct pointInfo {
    int posx = 0;
    int dir = 0;
    bool operator==(const pointInfo&) const = default;
};

constexpr int kPointCount = 26;
constexpr int kFanDir = 2;
constexpr int kEdge = 20;
constexpr int kStep = 10;

// The dir that a draw in 0 .. 89 gives at a point: below 30 left, below 60 right, below 75
// straight, else a fan (straight instead when the point before was a fan). At an edge a lean
// outwards turns inwards, so the zig-zag never leaves the five positions.
int DirOf(int draw, int posx, bool afterFan);
// Where the walk goes from `p`: a leaning point moves its dir × 10, a straight or fan point
// stays; clamped to ±20.
int NextPosx(const pointInfo& p);
// The 26 points: point 0 is (0, 0); points 1 .. 24 follow the walk with one draw each; point 25
// takes point 24's next position with dir 0.
std::vector<pointInfo> CoinPoints(const Draw& draw);

// The layout's settings (the layout manager's fields, with their defaults).
struct LayoutSettings {
    float coinlineheight = 115;
    float coinFangheight = 120;
    float lineheight = 50;
    float yunheight = 50;
    float coinFangDistance = 150;
};

// One object of the coin layout, in the layout's own space.
struct CoinPlacement {
    enum class Kind { Line, Fan, Fan2 };
    Kind kind = Kind::Line;
    engine::Vector3 position;
    bool slanted = false;  // a coin line that leans sideways (dir != 0)
    bool right = false;    // leaning right (dir 1)
    bool noCoin = false;   // the first coin line carries no coins
    bool operator==(const CoinPlacement&) const = default;
};

// The coin objects from `firstZ` (the spline's first node) every `coinFangDistance` while the
// z stays below `endZ` - `coinFangDistance`, cycling through `points`. A fan takes one draw for
// its template (above 45: the first) and one for the height index after it (below 30 down,
// below 60 level, else up; kept within 0 .. 4, from 2). A spacing of 0 or less lays nothing.
std::vector<CoinPlacement> PlaceCoins(const std::vector<pointInfo>& points, float firstZ,
                                      float endZ, const LayoutSettings& s, const Draw& draw);

// The line: segment k at (0, lineheight, k × 360) for every k with firstZ + k × 360 < endZ; the
// end piece at the first k that fails.
constexpr float kSegment = 360;
std::vector<engine::Vector3> LineSegments(float firstZ, float endZ, float lineheight);
engine::Vector3 LineEnd(float firstZ, float endZ, float lineheight);
// The clouds: (0, yunheight, k × 600) for every k with firstZ + k × 600 < endZ.
constexpr float kCloudSpacing = 600;
std::vector<engine::Vector3> Clouds(float firstZ, float endZ, float yunheight);
// How far past the spline's last node the layout reaches.
constexpr float kLayoutReach = 500;

// ---- the flight ----

// The largest swing either side in degrees: asin(20 / rope). A rope of 20 or less would ask
// for the sine of more than a right angle: 90 then.
float MaxSwingDegrees(float ropeDistance);
// The head jump at `ratio` (0 .. 1) from `start`: x blends to 0 twice as fast, y to the rope's
// end under the spline's first node.
engine::Vector2 HeadJumpXY(engine::Vector2 start, float firstNodeY, float ropeDistance,
                           float ratio);
// The drop at `ratio`: x blends to 0 and y sinks 20 from where the runner let go.
constexpr float kDropLength = 30;
constexpr float kDropDepth = 20;
engine::Vector2 DropXY(engine::Vector2 letGo, float ratio);
// The slide's speed: base + curve × (top - base).
float SlideSpeed(float base, float top, float curveValue);
// The sideways tilt g1 from the device's acceleration: each axis × gain, clamped to -1 .. 1.
engine::Vector3 TiltOf(engine::Vector3 acceleration, float gain);
// Whether the held tilt g follows a new reading g1: when the two differ by more than a degree.
// A zero vector has no direction, so a change from or to no tilt counts whenever they differ
// (measured as an angle, a held zero tilt would never follow any reading).
bool TiltFollows(engine::Vector3 g, engine::Vector3 g1);
// The hanger's target swing about the z axis for a tilt: tilt.x × the largest swing.
float SwingDegrees(float tiltX, float ropeDistance);
// The hanging runner's position under the hanger, its rope turned `degrees` about the z axis.
engine::Vector3 HangPosition(engine::Vector3 hanger, float degrees, float ropeDistance);
// A camera node acts while the runner is more than 0 and less than 20 past it.
bool NodeReached(float runnerZ, float nodeZ);
// The phase ratio (z - from) / length; 1 (the phase is over) for a length of 0 or less, which
// would otherwise never end.
float PhaseRatio(float z, float from, float length);

// The first sling run's guide freezes the game for `kGuideSeconds` of real time, then until the
// device is tilted (`tiltX` not 0) or the screen is touched, but never longer than
// `kGuideTimeOut` in all: a device that reports neither would hold the run frozen for ever.
inline constexpr float kGuideSeconds = 2;
inline constexpr float kGuideTimeOut = 10;
bool GuideOver(float waited, float tiltX, int touches);

}  // namespace sling
