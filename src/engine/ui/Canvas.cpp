/*
 * Keeps the list of enabled canvases and works out how many screen pixels a canvas unit takes. A
 * canvas joins the list when enabled and leaves it when disabled. The scale comes from the root of
 * its chain of enabled canvases, whose CanvasScaler turns the screen size into a factor; without
 * an enabled scaler there it is 1.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/Instances.h"
#include "engine/Screen.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::OnEnable() {
    Instances<Canvas>::Add(this);
}
void Canvas::OnDisable() {
    Instances<Canvas>::Remove(this);
}
std::span<Canvas* const> Canvas::allCanvases() {
    return Instances<Canvas>::All();
}

// The walk starts at the parent and passes over disabled canvases, so a canvas below a disabled
// one can still be a root.
bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t != nullptr; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

float Canvas::scaleFactor() const {
    if (!isRootCanvas()) {
        // Climbs from one enabled canvas to the next until the root answers, so a scaler on a
        // nested canvas has no effect.
        for (Transform* t = transform().parent(); t != nullptr; t = t->parent())
            if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled())
                return c->scaleFactor();
    }
    auto* scaler = GetComponent<CanvasScaler>();
    return scaler && scaler->enabled() ? scaler->Factor() : 1.0f;
}

void Canvas::ForceUpdateCanvases() {
    UiSystem::UpdateLayout();
}

void Canvas::Reflect(FieldList<Canvas>& f) {
    f("renderMode", &Canvas::renderMode)("sortingOrder", &Canvas::sortingOrder)(
        "overrideSorting", &Canvas::overrideSorting);
}

float CanvasScaler::Factor() const {
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize)
        return scaleFactor > 0 ? scaleFactor : 1.0f;
    // Keeps the divisions below from a zero divisor and log2 from a negative ratio.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    // Matching in log space, so halfway between width and height is a fair middle.
    float w = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
    float h = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
    float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // With reference 720x1280, screen 1440x640 and t 0.5, w is 1 and h is -1, so the factor is 2^0
    // = 1; averaging the ratios 2 and 0.5 would give 1.25.
    return std::pow(2.0f, w + (h - w) * t);
}

void CanvasScaler::Reflect(FieldList<CanvasScaler>& f) {
    f("uiScaleMode", &CanvasScaler::uiScaleMode)("referenceResolution",
                                                 &CanvasScaler::referenceResolution)(
        "matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)("scaleFactor",
                                                                 &CanvasScaler::scaleFactor);
}

void CanvasGroup::Reflect(FieldList<CanvasGroup>& f) {
    f("alpha", &CanvasGroup::alpha)("interactable", &CanvasGroup::interactable)(
        "blocksRaycasts", &CanvasGroup::blocksRaycasts)("ignoreParentGroups",
                                                        &CanvasGroup::ignoreParentGroups);
}

void Mask::Reflect(FieldList<Mask>& f) {
    f("showMaskGraphic", &Mask::showMaskGraphic);
}

}  // namespace engine
