// Pictures made in code and colour gradients: a Texture2D is a pixel grid the game fills and
// applies (the desktop window draws it through a Sprite, engine/Sprite.h); a Gradient gives a
// colour at 0..1 from colour keys (blended linearly).
//
// Pixel (0, 0) is the bottom-left corner; rows go up. Every format keeps 8-bit channels, so
// channels are clamped to 0..1; RGB24 has no alpha (reads 1) and Alpha8 only alpha (colour reads
// white).
#pragma once

#include <vector>

#include "engine/Enum.h"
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

#define ENGINE_TEXTURE_FORMAT(X) X(Alpha8, 1) X(RGB24, 3) X(RGBA32, 4) X(ARGB32, 5)
ENGINE_ENUM(TextureFormat, ENGINE_TEXTURE_FORMAT)

class Texture2D {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32,
              bool mipChain = true)
        : format_(format), mipChain_(mipChain) {
        Resize(width, height);
    }
    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    // Whether the host should make mip maps when it uploads the texture.
    bool mipChain() const { return mipChain_; }
    // Sizes below one pixel become one pixel; the pixels are cleared.
    void Resize(int width, int height);
    // Out-of-range pixels are ignored (set) or read as clear (get).
    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;
    // The block's pixels row by row from its bottom-left corner; pixels outside the texture read
    // as clear. An empty list for a block of no size.
    std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
    std::vector<Color> GetPixels() const { return GetPixels(0, 0, width_, height_); }
    // Writes a block given row by row from its bottom-left corner; false (nothing written) when
    // `colors` does not hold blockWidth x blockHeight pixels. Pixels outside are left out.
    bool SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors);
    // Every pixel, row by row from the bottom.
    const std::vector<Color>& pixels() const { return pixels_; }
    // Marks the pixels as final; a host uploads the texture after this.
    void Apply() { ++version_; }
    int version() const { return version_; }

private:
    Color InFormat(Color c) const;

    TextureFormat format_ = TextureFormat::RGBA32;
    bool mipChain_ = true;
    int width_ = 1, height_ = 1;
    std::vector<Color> pixels_;
    int version_ = 0;
};

}  // namespace engine
