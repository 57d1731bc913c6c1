/*
 * Keeps the look of texts, images and objects in step with a button or toggle, and works out the
 * stencil values of an image drawn outside its mask. Button colours are pushed by pointer events
 * and by an explicit call after the interactable flag changes, while a toggle is listened to from
 * Awake until OnDestroy. Both sides write straight into the target's color, so where two writers
 * share a target the later one wins. References are resolved with Get at the moment of use, and an
 * entry whose target is gone is skipped.
 */
#include "engine/ui/ToolkitExtensions.h"

#include <string>

#include "engine/Log.h"
#include "engine/Transform.h"

namespace engine {

// ---------------------------------------------------------------- ButtonEx

void ButtonEx::Reflect(FieldList<ButtonEx>& f) {
    f("btn", &ButtonEx::btn)("useStateTxt", &ButtonEx::useStateTxt)("stateTxts",
                                                                     &ButtonEx::stateTxts)(
        "interactableTxts", &ButtonEx::interactableTxts)("stateImgs", &ButtonEx::stateImgs)(
        "interactableImgs", &ButtonEx::interactableImgs);
}

void ButtonEx::Pressed(bool down) {
    // The one flag governs the images as well as the texts, despite its name.
    if (btn.Get() == nullptr || !useStateTxt) return;
    for (const BtnStateTxt& e : stateTxts)
        if (Text* t = e.txt.Get()) t->color = down ? e.btnPressColor : e.normalColor;
    for (const BtnStateImg& e : stateImgs)
        if (Image* i = e.img.Get()) i->color = down ? e.btnPressColor : e.normalColor;
}

void ButtonEx::OnPointerDown(PointerEventData&) { Pressed(true); }
void ButtonEx::OnPointerUp(PointerEventData&) { Pressed(false); }

// Nothing polls the button: the colours follow its interactable flag as it stands when this is
// called, so a caller that changes the flag calls this afterwards.
void ButtonEx::updateBtnInteractiveState() {
    Button* b = btn.Get();
    if (b == nullptr || !useStateTxt) return;
    const bool on = b->interactable;
    for (const BtnInteractableTxt& e : interactableTxts)
        if (Text* t = e.txt.Get()) t->color = on ? e.interactableColor : e.nonInteractiveColor;
    for (const BtnInteractableImg& e : interactableImgs)
        if (Image* i = e.img.Get()) i->color = on ? e.interactableColor : e.nonInteractiveColor;
}

// ---------------------------------------------------------------- ToggleEx

void ToggleEx::Reflect(FieldList<ToggleEx>& f) {
    f("toggle", &ToggleEx::toggle)("useStateObj", &ToggleEx::useStateObj)(
        "useStateTxt", &ToggleEx::useStateTxt)("stateObjs", &ToggleEx::stateObjs)(
        "stateTxts", &ToggleEx::stateTxts);
}

void ToggleEx::Awake() {
    // An empty list gets one entry with default colours and no target assigned; OnValueChanged
    // passes over it.
    if (stateObjs.empty()) stateObjs.resize(1);
    if (stateTxts.empty()) stateTxts.resize(1);
    Toggle* t = toggle.Get();
    if (t == nullptr) return;
    // Never subscribed twice: an earlier subscription goes first.
    if (Toggle* old = subscribed_.Get()) old->onValueChanged.RemoveListener(token_);
    // The listener captures this, so the token has to be kept: without the removal in OnDestroy
    // the toggle would go on calling a destroyed component.
    token_ = t->onValueChanged.AddListener([this](bool) { OnValueChanged(); });
    subscribed_ = t;
}

// The listener runs on changes, so the state the toggle begins with has to be applied here once.
void ToggleEx::Start() { OnValueChanged(); }

void ToggleEx::OnDestroy() {
    // The token belongs to the toggle that issued it. That one is remembered in subscribed_,
    // because the public toggle field may point elsewhere by now.
    if (Toggle* old = subscribed_.Get()) old->onValueChanged.RemoveListener(token_);
    subscribed_ = nullptr;
}

void ToggleEx::OnValueChanged() {
    Toggle* t = toggle.Get();
    if (t == nullptr) return;
    const bool on = t->isOn();  // the toggle's state, not the event's value
    if (useStateObj)
        for (const ToggleStateObj& e : stateObjs)
            if (GameObject* o = e.obj.Get()) o->SetActive(on);
    if (useStateTxt)
        for (const ToggleStateTxt& e : stateTxts)
            if (Text* x = e.txt.Get()) x->color = on ? e.onColor : e.offColor;
}

// ---------------------------------------------------------------- HoleImage

void HoleImage::Reflect(FieldList<HoleImage>& f) {
    f("color", &HoleImage::color)("raycastTarget", &HoleImage::raycastTarget)("sprite",
                                                                              &HoleImage::sprite);
}

std::optional<StencilMaterial> HoleImage::ModifiedMaterial(int stencilDepth,
                                                           bool maskOnSameObjectActive) {
    if (stencilDepth <= 0 || maskOnSameObjectActive) return std::nullopt;
    StencilMaterial m;
    // One bit for each mask level: a depth of 2 gives 3 (binary 11) as reference and read mask.
    // With the not-equal comparison the image then shows where at least one of the two shapes is
    // missing, and the zero write mask leaves the stencil as it was for later items.
    m.stencilRef = (1 << stencilDepth) - 1;
    m.readMask = m.stencilRef;
    m.writeMask = 0;
    return m;
}

// ---------------------------------------------------------------- CenterOnChild

void CenterOnChild::Reflect(FieldList<CenterOnChild>&) {}

bool CenterOnChild::CenterOnClosestChildAtPosition(Vector2) { return false; }

void CenterOnChild::CenterOnTransform(Transform*, bool) {}

// ---------------------------------------------------------------- ScrollViewHeightResizer

void ScrollViewHeightResizer::Reflect(FieldList<ScrollViewHeightResizer>& f) {
    f("_scrollBar", &ScrollViewHeightResizer::_scrollBar)(
        "_scrollCollider", &ScrollViewHeightResizer::_scrollCollider)(
        "_scrollPanel", &ScrollViewHeightResizer::_scrollPanel)("_grid",
                                                                &ScrollViewHeightResizer::_grid)(
        "_staticObjectsHeight", &ScrollViewHeightResizer::_staticObjectsHeight)(
        "_centerOffset", &ScrollViewHeightResizer::_centerOffset)(
        "_addTopCollider", &ScrollViewHeightResizer::_addTopCollider)(
        "_addBottomcollider", &ScrollViewHeightResizer::_addBottomcollider)(
        "_zDepth", &ScrollViewHeightResizer::_zDepth);
}

void ScrollViewHeightResizer::Start() {
    // Drops a request made before Start. The missing references below are reported without
    // stopping the component.
    rearrange = false;
    if (!_scrollBar) Debug::LogError("ScrollBar not set in ScrollViewHeightResizer");
    if (!_scrollCollider) Debug::LogError("ScrollCollider not set in ScrollViewHeightResizer");
    if (!_scrollPanel) Debug::LogError("ScrollPanel not set in ScrollViewHeightResizer");
    if (!_grid) Debug::LogError("Grid not set in ScrollViewHeightResizer");
}

void ScrollViewHeightResizer::Update() {
    if (!rearrange) return;
    Debug::Log("ScrollViewResizer update (rearrange)" + std::string(gameObject().name()));
    rearrange = false;
}

Vector3 ScrollViewHeightResizer::scrollPanelPosition() const {
    const Transform* t = _scrollPanel.Get();
    // An unset panel yields a default vector instead of an error, so callers can't tell the two
    // cases apart.
    return t != nullptr ? t->localPosition() : Vector3{};
}

Routine ScrollViewHeightResizer::RepositionscrollView(int /*frames*/) {
    // The co_await makes this body a coroutine; the wait is one frame whatever count is passed.
    co_await NextFrame();
}

}  // namespace engine
