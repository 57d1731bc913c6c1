/*
 * Converts between the anchored fields and the edge offsets, and loads those fields from JSON. The
 * offsets are not stored: they are computed from anchoredPosition, sizeDelta and pivot, so setting
 * one rewrites the first two and leaves pivot and anchors alone. Only these input fields change
 * here; rect_ and screenRect_ keep their values until the next layout.
 */
#include "engine/ui/RectTransform.h"

#include "engine/Log.h"
#include "engine/Reflect.h"

namespace engine {

Vector2 RectTransform::offsetMin() const {
    // With anchoredPosition.x 10, sizeDelta.x 100 and pivot.x 0.5 this gives 10 - 50 = -40, and
    // offsetMax gives 60.
    return anchoredPosition - Vector2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y};
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition + Vector2{sizeDelta.x * (1 - pivot.x), sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // Read before sizeDelta and anchoredPosition are overwritten, so that the opposite corner
    // stays where it was.
    Vector2 max = offsetMax();
    sizeDelta = max - v;
    anchoredPosition = v + Vector2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y};
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 min = offsetMin();
    sizeDelta = v - min;
    anchoredPosition = min + Vector2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    // The parent's size in this axis, as last laid out.
    float parentSize = 0;
    if (auto* p = dynamic_cast<RectTransform*>(parent()))
        parentSize = axis == 0 ? p->rect_.width : p->rect_.height;
    // Anchors 0 to 1 in a parent 200 wide and a wanted size of 150 give 150 - 200 = -50.
    if (axis == 0)
        sizeDelta.x = size - parentSize * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = size - parentSize * (anchorMax.y - anchorMin.y);
}

void RectTransform::ReadJson(const Json& j, std::string_view what) {
    LoadContext ctx;
    ctx.what = what;
    if (!j.is_object()) {
        ctx.field = "rectTransform";
        ctx.Error("expected an object");
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        ctx.field = "rectTransform." + it.key();
        Vector2* target = nullptr;
        if (it.key() == "anchorMin")
            target = &anchorMin;
        else if (it.key() == "anchorMax")
            target = &anchorMax;
        else if (it.key() == "pivot")
            target = &pivot;
        else if (it.key() == "anchoredPosition")
            target = &anchoredPosition;
        else if (it.key() == "sizeDelta")
            target = &sizeDelta;
        if (target == nullptr) {
            ctx.Error("no such field");
            continue;
        }
        FieldCodec<Vector2>::Read(*target, *it, ctx);
    }
}

}  // namespace engine
