/*
 * Blends gradient colours between time-sorted keys, and stores a texture as one flat array, row
 * after row from the bottom. SetKeys does the sorting that the scan in Evaluate depends on. Block
 * reads and writes go through GetPixel and SetPixel, so clipping to the texture and fitting
 * colours to the format are each handled in one place.
 */
#include "engine/Texture.h"

#include <algorithm>

namespace engine {

void Gradient::SetKeys(std::vector<GradientColorKey> keys) {
    // Stable, so keys with equal times keep their given order and can form a hard step: with red
    // then blue at 0.5, Evaluate gives red at 0.5 and blends from blue just after it.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    keys_ = std::move(keys);
}

Color Gradient::Evaluate(float t) const {
    if (keys_.empty()) return Color{1, 1, 1, 1};
    t = std::clamp(t, 0.0f, 1.0f);
    if (t <= keys_.front().time) return keys_.front().color;
    for (size_t i = 1; i < keys_.size(); ++i) {
        // The first key at or after t ends the segment. With keys at 0.2 and 0.6, t = 0.3 gives
        // 0.1 / 0.4, a quarter of the way. Past the last key its colour holds.
        if (t <= keys_[i].time) {
            const auto& a = keys_[i - 1];
            const auto& b = keys_[i];
            float span = b.time - a.time;
            return span > 0 ? Color::Lerp(a.color, b.color, (t - a.time) / span) : b.color;
        }
    }
    return keys_.back().color;
}

void Texture2D::Resize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    // Multiplied as size_t, because the product of two large int sizes could overflow.
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color{0, 0, 0, 0});
}

Color Texture2D::InFormat(Color c) const {
    auto unit = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    // Clamped first; the format then overrides the channels it does not hold.
    c = {unit(c.r), unit(c.g), unit(c.b), unit(c.a)};
    if (format_ == TextureFormat::RGB24) c.a = 1;
    if (format_ == TextureFormat::Alpha8) c.r = c.g = c.b = 1;
    return c;
}

void Texture2D::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // In a texture 4 wide, pixel (1, 2) is at index 2 * 4 + 1 = 9.
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] =
        InFormat(c);
}

std::vector<Color> Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
    std::vector<Color> out;
    if (blockWidth <= 0 || blockHeight <= 0) return out;
    out.reserve(static_cast<size_t>(blockWidth) * static_cast<size_t>(blockHeight));
    for (int row = 0; row < blockHeight; ++row)
        for (int col = 0; col < blockWidth; ++col)
            out.push_back(GetPixel(x + col, y + row));
    return out;
}

bool Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight,
                          const std::vector<Color>& colors) {
    // The negative sizes are refused before the casts, which would turn them into huge counts. A
    // block of no size with an empty list succeeds and writes nothing.
    if (blockWidth < 0 || blockHeight < 0 ||
        colors.size() != static_cast<size_t>(blockWidth) * static_cast<size_t>(blockHeight))
        return false;
    size_t i = 0;
    // The index moves on for clipped pixels too, which keeps the rest aligned: with x = -1 and a
    // width of 3, colors[0] is dropped and colors[1] lands in column 0.
    for (int row = 0; row < blockHeight; ++row)
        for (int col = 0; col < blockWidth; ++col)
            SetPixel(x + col, y + row, colors[i++]);
    return true;
}

Color Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color{0, 0, 0, 0};
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

}  // namespace engine
