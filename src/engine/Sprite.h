// A sprite: a rectangle of a pixel texture with a pivot, which a UI image can show
// (Image::spriteData). The rectangle is in pixels of the texture from its bottom-left corner and
// lies inside it; the pivot is a fraction of the rectangle (0.5, 0.5 its centre).
#pragma once

#include <memory>

#include "engine/Math.h"
#include "engine/Rect.h"
#include "engine/Texture.h"

namespace engine {

class Sprite {
public:
    // nullptr (logged) without a texture, or for a rectangle of no size or not inside it.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                          Vector2 pivot);

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    // Where the sprite's pixels lie in its texture; the sprite's own rectangle, as nothing is
    // packed.
    Rect textureRect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }

private:
    Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot)
        : texture_(std::move(texture)), rect_(rect), pivot_(pivot) {}

    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_;
};

}  // namespace engine
