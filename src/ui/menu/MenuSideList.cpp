#include "ui/menu/MenuSideList.h"

#include <algorithm>
#include <cmath>

#include "core/myTween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

engine::Event<bool> MenuSideList::OnSlide;

void MenuSideList::Reflect(engine::FieldList<MenuSideList>& f) {
    f("items", &MenuSideList::items)("toggle", &MenuSideList::toggle)("arrow", &MenuSideList::arrow)(
        "duration", &MenuSideList::duration)("openGlyph", &MenuSideList::openGlyph)(
        "closedGlyph", &MenuSideList::closedGlyph);
}

namespace {

// A rectangle placed by the same anchors as the toggle moves by its anchored position (what the
// canvas lays out from, also while the button is hidden); anything else by its local position.
engine::RectTransform* SameAnchors(engine::Transform* t, const engine::RectTransform* toggle) {
    auto* r = dynamic_cast<engine::RectTransform*>(t);
    if (r == nullptr || toggle == nullptr) return nullptr;
    return r->anchorMin == toggle->anchorMin && r->anchorMax == toggle->anchorMax ? r : nullptr;
}

engine::Vector3 At(engine::Transform* t, const engine::RectTransform* toggle) {
    if (engine::RectTransform* r = SameAnchors(t, toggle))
        return {r->anchoredPosition.x, r->anchoredPosition.y, 0};
    return t->localPosition();
}

}  // namespace

void MenuSideList::TakeItems() {
    if (taken_) return;
    taken_ = true;
    engine::Transform* t = toggle.Get();
    const auto* rectToggle = dynamic_cast<const engine::RectTransform*>(t);
    if (t != nullptr)
        foldLocalPos_ = rectToggle != nullptr ? engine::Vector3{rectToggle->anchoredPosition.x,
                                                                rectToggle->anchoredPosition.y, 0}
                                              : t->localPosition();
    for (const engine::Ref<engine::Transform>& ref : items) {
        Item i;
        i.item = ref;
        if (engine::Transform* tr = ref.Get()) {
            i.anchored = SameAnchors(tr, rectToggle) != nullptr;
            i.openLocalPos = i.anchored ? At(tr, rectToggle) : tr->localPosition();
        }
        items_.push_back(i);
    }
}

void MenuSideList::Start() {
    TakeItems();
}

void MenuSideList::Apply(float progress) {
    TakeItems();
    progress_ = std::clamp(progress, 0.0f, 1.0f);
    // Eased at both ends, as the list's clip moves.
    const float e = progress_ * progress_ * (3 - 2 * progress_);
    for (const Item& i : items_)
        if (engine::Transform* tr = i.item.Get()) {
            const engine::Vector3 at = engine::Vector3::Lerp(foldLocalPos_, i.openLocalPos, e);
            if (auto* r = i.anchored ? dynamic_cast<engine::RectTransform*>(tr) : nullptr)
                r->anchoredPosition = {at.x, at.y};
            else
                tr->SetLocalPosition(at);
            tr->SetLocalScale(engine::Vector3{e, e, 1});
        }
    // The arrow points up (the way the list folds) while the list is open or mostly so, down
    // (the way it unfolds) once it is mostly closed.
    if (engine::Transform* a = arrow.Get())
        if (auto* text = a->gameObject().GetComponent<engine::Text>())
            text->text = e >= 0.5f ? openGlyph : closedGlyph;
}

void MenuSideList::Place(float t, bool open) {
    t = std::clamp(t, 0.0f, 1.0f);
    Apply(open ? t : 1 - t);
}

void MenuSideList::Slide(bool open) {
    if (move_) StopRoutine(move_);
    move_ = {};
    open_ = open;
    OnSlide.Invoke(open);
    // From where the list stands: a closing list tapped open again turns back at once.
    const float from = progress_;
    const float to = open ? 1.0f : 0.0f;
    const float length = std::max(0.0f, duration) * std::fabs(to - from);
    if (length <= 0) {
        Apply(to);
        moving_ = false;
        return;
    }
    moving_ = true;
    engine::Ref<MenuSideList> self(this);
    move_ = StartRoutine(myTween::To(length, [self, from, to](float v) {
        MenuSideList* s = self.Get();
        if (s == nullptr) return;
        s->Apply(from + (to - from) * v);
        if (v >= 1) {
            s->moving_ = false;
            s->move_ = {};
        }
    }));
}
