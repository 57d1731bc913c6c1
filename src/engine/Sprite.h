// A sprite: a rectangle of a pixel texture with a pivot, which a UI image can show
// (Image::spriteData). The rectangle is in pixels of the texture from its bottom-left corner and
// lies inside it; the pivot is a fraction of the rectangle (0.5, 0.5 its centre).
//
// NamedSprites: sprites made at run time (a downloaded picture) registered under a name, so an
// Image whose `sprite` is that name shows them; a registered name comes before the resources'
// "Sprites/<name>.png". Process-wide, for the main thread.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/Rect.h"
#include "engine/Texture.h"

namespace engine {

struct SpriteMesh;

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
    // The sprite's own outline mesh (its visible shape), when it has one; none means one quad.
    const std::shared_ptr<const SpriteMesh>& polygon() const { return polygon_; }
    void SetPolygon(std::shared_ptr<const SpriteMesh> mesh) { polygon_ = std::move(mesh); }

private:
    Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot)
        : texture_(std::move(texture)), rect_(rect), pivot_(pivot) {}

    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_;
    std::shared_ptr<const SpriteMesh> polygon_;
};

namespace NamedSprites {
// Registers (or replaces) the sprite under the name; a null sprite or an empty name is ignored.
void Register(std::string_view name, std::shared_ptr<Sprite> sprite);
// The sprite registered under the name; nullptr for none.
std::shared_ptr<Sprite> Find(std::string_view name);
// False when nothing was registered under the name.
bool Remove(std::string_view name);
size_t Count();
}  // namespace NamedSprites

}  // namespace engine
