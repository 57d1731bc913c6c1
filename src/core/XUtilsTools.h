// The game's small shared helpers: float comparison, object building (clones placed under a
// parent, UI children), time and date text, and day/hour/minute text.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Enum.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace engine {
class RectTransform;
}

namespace XUtils {

class Tools {
public:
    Tools() = delete;

#define XUTILS_VECTOR_DIR(E) E(X, 0) E(Y, 1) E(Z, 2)
    ENGINE_NESTED_ENUM(VectorDir, XUTILS_VECTOR_DIR)

    // A date and time of the device's local clock, without a time zone attached.
    using DateTime = std::chrono::local_seconds;

    // ---- numbers ----
    static bool FloatEqual(float l, float r, float inacc = 0.0001f);
    // Both positive or both negative (a zero never matches).
    static bool FloatFlagEqual(float l, float r);
    static void Swap(int& p1, int& p2);
    static VectorDir GetVectorDir(engine::Vector3 vector);

    // ---- building objects ----
    // A clone of `templ` under `parent`, then given the local position, rotation and scale.
    static engine::GameObject* Instantiate(const engine::GameObject* templ,
                                           engine::Transform* parent, engine::Vector3 localPos);
    static engine::GameObject* Instantiate(const engine::GameObject* templ,
                                           engine::Transform* parent, engine::Vector3 localPos,
                                           engine::Quaternion localRotation,
                                           engine::Vector3 localScale);
    // A clone under `parent` keeping its local placement (optionally at a local position).
    static engine::GameObject* instantiateUI(const engine::GameObject* templ,
                                             engine::Transform* parent);
    static engine::GameObject* instantiateUI(const engine::GameObject* templ,
                                             engine::Transform* parent, engine::Vector3 localPos);
    // A clone of a panel element under `parent`, with the element's name, without its animator
    // and layout elements, placed exactly like the element (local pose, anchors, pivot,
    // offsets), then activated or deactivated.
    static engine::GameObject* instantiateGuideUI(const engine::GameObject* uiElement,
                                                  engine::Transform* parent, bool active);
    // A clone under `parent` keeping its local placement, with that scale and anchored position.
    static engine::RectTransform* InstantiateRectTransform(const engine::RectTransform* rTrans,
                                                           engine::Transform* parent,
                                                           engine::Vector2 anchorPos,
                                                           engine::Vector3 localScale);
    // Destroys every child, last first.
    static void DestroyChildren(engine::Transform* root);
    // Activates `child` and places it under `parent` at zero, unrotated, at unit scale.
    static void AddUIChild(engine::GameObject* parent, engine::GameObject* child);
    // A new object; under a given parent: active, unrotated, unit scale, the parent's layer, a
    // rect transform at zero anchored position (and, with `setAnchoredPos` and both anchor
    // minimums below 0.1, zero offsets). `undo` has no effect.
    static engine::GameObject* CreateAddUIChild(engine::GameObject* parent);
    static engine::GameObject* CreateAddUIChild(engine::GameObject* parent, bool undo,
                                                bool setAnchoredPos = true);
    // The template (cloned first when `instantiate`) placed under `parent` at zero, unrotated,
    // unit scale, with the parent's layer and its rect transform placed as CreateAddUIChild's;
    // nullptr for a missing template. A clone made under a UI parent gets a rect transform.
    static engine::GameObject* InstantiateAddUIChild(engine::GameObject* parent,
                                                     engine::GameObject* templ,
                                                     bool setAnchoredPos = true,
                                                     bool instantiate = true);

    // ---- sprites and textures ----
    // A sprite over the whole texture, pivot at its centre; nullptr for none.
    static std::shared_ptr<engine::Sprite> TextureToSprite(
        const std::shared_ptr<engine::Texture2D>& texture);
    // A new texture of the sprite's rectangle size and its texture's format, without mip maps,
    // holding the pixels of that rectangle; nullptr for none.
    static std::shared_ptr<engine::Texture2D> SpriteToTexture2D(
        const std::shared_ptr<engine::Sprite>& sp);
    // The sprite's own texture when the sprite is as wide as it; else a new texture with the
    // pixels of the sprite's texture rectangle. nullptr for none.
    static std::shared_ptr<engine::Texture2D> textureFromSprite(
        const std::shared_ptr<engine::Sprite>& sprite);

    // ---- time text ----
    // MM:SS:CC (minutes, seconds, hundredths); a negative time counts as 0.
    static std::string convertToMinuteTime(double milliTime);
    // HH:MM:SS; a negative time counts as 0.
    static std::string convertToHourTime(int64_t milliTime);
    // "year-month-day-hour-minute-second" (missing parts: 1970, 1, 1, 0, 0, 0) read as the
    // device's local time, as Unix seconds; 0 (logged) for a bad text, 0 for an empty one.
    static int64_t convertDateTimeToSecond(std::string_view dateStr);
    // The same text as a local date and time; the current time for an empty or bad text.
    static DateTime convertDateTimeToDateTime(std::string_view dateStr);
    // "1d 2h 3m", "1D 2H.", whole days.
    static std::string convertSecondToDHMTime(int64_t second);
    static std::string convertSecondToDHTime(int64_t second);
    static int convertSecondToDTime(int64_t second);
};

}  // namespace XUtils
