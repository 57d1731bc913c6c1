// The transform of a UI object: a rectangle placed by anchors in its parent's rectangle.
//
// anchorMin and anchorMax are points of the parent's rectangle (0,0 its bottom-left, 1,1 its
// top-right); the rectangle's size is the anchors' span plus sizeDelta; its pivot (0..1 of its
// own size) sits at the anchors' point (interpolated by the pivot) plus anchoredPosition. Units
// are canvas units: screen pixels divided by the canvas scale factor.
//
// A RectTransform made without explicit values fills its parent (anchors 0,0 to 1,1, no size
// delta). The UI pass (UiSystem::UpdateLayout) writes localPosition from these values each
// frame; a localPosition changed in between (by a tween, say) moves anchoredPosition along.
#pragma once

#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Math.h"
#include "engine/Rect.h"

namespace engine {

class RectTransform : public Transform {
public:
    // The rectangle in its own units, relative to its pivot (as last laid out).
    Rect rect() const { return rect_; }
    // The rectangle on screen, in pixels from the bottom-left corner (as last laid out).
    Rect screenRect() const { return screenRect_; }

    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Sets the size along one axis (0: x, 1: y) for the current anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // Reads {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"} (each [x, y]);
    // logs and skips what it cannot read.
    void ReadJson(const Json& j, std::string_view what);

    Vector2 anchorMin{0, 0};
    Vector2 anchorMax{1, 1};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{0, 0};

private:
    friend class UiLayoutWriter;
    Rect rect_;
    Rect screenRect_;
    Vector3 writtenPosition_;  // the localPosition the last layout wrote
    bool laidOut_ = false;
};

}  // namespace engine
