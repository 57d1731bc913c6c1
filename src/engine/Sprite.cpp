#include "engine/Sprite.h"

#include <cmath>

#include "engine/Log.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                       Vector2 pivot) {
    if (!texture) {
        Debug::LogError("Sprite: no texture");
        return nullptr;
    }
    const auto w = static_cast<float>(texture->width());
    const auto h = static_cast<float>(texture->height());
    const bool whole = rect.x == std::floor(rect.x) && rect.y == std::floor(rect.y) &&
                       rect.width == std::floor(rect.width) &&
                       rect.height == std::floor(rect.height);
    if (!whole || rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 ||
        rect.xMax() > w || rect.yMax() > h) {
        Debug::LogError("Sprite: the rectangle must be whole pixels inside the texture");
        return nullptr;
    }
    return std::shared_ptr<Sprite>(new Sprite(std::move(texture), rect, pivot));
}

}  // namespace engine
