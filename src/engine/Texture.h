// Pictures made in code and colour gradients: a Texture2D is an RGBA pixel grid the game fills
// and applies; a Gradient gives a colour at 0..1 from colour keys (blended linearly).
#pragma once

#include <vector>

#include "engine/Math.h"

namespace engine {

struct GradientColorKey {
    Color color;
    float time = 0;  // 0..1
};

class Gradient {
public:
    // The colour at t (clamped to 0..1); white without keys.
    Color Evaluate(float t) const;
    void SetKeys(std::vector<GradientColorKey> keys);
    const std::vector<GradientColorKey>& colorKeys() const { return keys_; }

private:
    std::vector<GradientColorKey> keys_;  // by time
};

class Texture2D {
public:
    Texture2D(int width, int height) { Resize(width, height); }
    int width() const { return width_; }
    int height() const { return height_; }
    // Sizes below one pixel become one pixel; the pixels are cleared.
    void Resize(int width, int height);
    // Out-of-range pixels are ignored (set) or read as clear (get).
    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;
    // Marks the pixels as final; a host uploads the texture after this.
    void Apply() { ++version_; }
    int version() const { return version_; }

private:
    int width_ = 1, height_ = 1;
    std::vector<Color> pixels_;
    int version_ = 0;
};

}  // namespace engine
