// The arc of a jump over the track, normalised: progress t from 0 to 1 along its length, height
// from 0 at both ends to 1 half-way. The bound-jump pads, their jumps and the coin lines laid
// along a jump share it.
#pragma once

#include <algorithm>
#include <cmath>

class ObliqueMotion {
public:
    ObliqueMotion() = delete;

    // The height at progress t.
    static float CalcHeight(float t) { return t * 4 * (1 - t); }
    // The later and the earlier progress at which the arc has height h (h above 1 is taken as
    // the top, so the root stays real).
    static float CalcTA(float h) { return 0.5f + 0.5f * Root(h); }
    static float CalcTB(float h) { return 0.5f - 0.5f * Root(h); }

private:
    static float Root(float h) { return std::sqrt(std::max(0.0f, 1 - h)); }
};
