/*
 * Validates a texture and a pixel rectangle before building a sprite, and keeps one process-wide
 * table from names to shared sprites. The constructor is private, so a sprite made through Create
 * has passed these checks against the texture's size at that moment. The table holds shared
 * pointers: replacing or removing an entry drops only the table's own reference, and whoever got
 * the sprite from Find keeps it alive.
 */
#include "engine/Sprite.h"

#include <cmath>
#include <functional>
#include <unordered_map>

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
    // Comparing with floor refuses fractions (1.5 against 1) and also NaN, which is equal to
    // nothing, so the range checks below only meet comparable numbers.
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

namespace NamedSprites {

namespace {

// is_transparent together with equal_to<> lets find take a string_view without building a string.
// That works because the standard gives a string and a view of the same text equal hashes.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Looked up with a string_view, so drawing a named image allocates nothing.
std::unordered_map<std::string, std::shared_ptr<Sprite>, NameHash, std::equal_to<>>& Table() {
    // Built on the first call, so static set-up code elsewhere can register sprites whatever the
    // initialisation order.
    static std::unordered_map<std::string, std::shared_ptr<Sprite>, NameHash, std::equal_to<>>
        table;
    return table;
}

}  // namespace

void Register(std::string_view name, std::shared_ptr<Sprite> sprite) {
    if (name.empty() || !sprite) return;
    auto& table = Table();
    // Looking first means the key string is built only for a new name; a known name just gets its
    // pointer swapped.
    if (auto it = table.find(name); it != table.end())
        it->second = std::move(sprite);
    else
        table.emplace(std::string(name), std::move(sprite));
}

std::shared_ptr<Sprite> Find(std::string_view name) {
    if (name.empty()) return nullptr;
    const auto& table = Table();
    auto it = table.find(name);
    return it == table.end() ? nullptr : it->second;
}

bool Remove(std::string_view name) {
    auto& table = Table();
    auto it = table.find(name);
    if (it == table.end()) return false;
    table.erase(it);
    return true;
}

size_t Count() {
    return Table().size();
}

}  // namespace NamedSprites

}  // namespace engine
