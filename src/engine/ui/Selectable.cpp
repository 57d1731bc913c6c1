/*
 * Turns pointer, keyboard and per-frame calls into the state of the controls, and raises their
 * events when that state changes. Toggle, slider and input field setters each lead to one shared
 * function per control, so the notifying and the silent form follow the same limits. The scroll
 * view repeats one cycle: lay out, measure the content against the view in screen pixels, divide
 * by the scale and shift the content's anchoredPosition. Its measurements are only as fresh as the
 * last layout, hence the forced updates. Enabled controls are also kept in one static list shared
 * by all worlds.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// ---------------------------------------------------------------- Selectable

void Selectable::Awake() {
    if (!targetGraphic)
        if (auto* g = GetComponent<Graphic>()) targetGraphic = Ref<Graphic>(g);
}

namespace {
// The enabled controls on active objects, by handle: one that goes without OnDisable (a world
// torn down) reads null and is dropped at the next look.
std::vector<Ref<Selectable>>& Enabled() {
    static std::vector<Ref<Selectable>> enabled;
    return enabled;
}
}  // namespace

void Selectable::OnEnable() {
    Enabled().push_back(Ref<Selectable>(this));
}

void Selectable::OnDisable() {
    // Keeps a control disabled in mid-press from coming back in its pressed tint. A release that
    // arrives afterwards finds no press and raises no event.
    pressed_ = false;
    std::vector<Ref<Selectable>>& enabled = Enabled();
    const Ref<Selectable> self(this);
    if (auto it = std::find(enabled.begin(), enabled.end(), self); it != enabled.end())
        enabled.erase(it);
}

void Selectable::ShownControls(const World& world, std::vector<Selectable*>& out) {
    std::vector<Ref<Selectable>>& enabled = Enabled();
    // With dead handles gone, the loop below can use r.Get() without a null check.
    std::erase_if(enabled, [](const Ref<Selectable>& r) { return r.Get() == nullptr; });
    // Results are appended, so only the part from here on is sorted and the caller's earlier
    // entries keep their place.
    const size_t first = out.size();
    for (const Ref<Selectable>& r : enabled) {
        Selectable* s = r.Get();
        if (&s->gameObject().world() != &world || s->IsDestroying() ||
            s->gameObject().IsDestroying() || !s->isActiveAndEnabled())
            continue;
        out.push_back(s);
    }
    // Objects and components get rising ids as they are made, the order of the world's walk.
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
              [](const Selectable* a, const Selectable* b) {
                  // The list is in order of enabling, which changes when a control is switched off
                  // and on again. The object's id decides first and the component's id only breaks
                  // ties: object 5 with component 9 comes before object 7 with component 8.
                  const uint64_t ga = a->gameObject().InstanceId();
                  const uint64_t gb = b->gameObject().InstanceId();
                  return ga != gb ? ga < gb : a->InstanceId() < b->InstanceId();
              });
}

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (Transform* t = &transform(); t != nullptr; t = t->parent()) {
        auto* g = t->gameObject().GetComponent<CanvasGroup>();
        // A disabled group is skipped entirely, its ignoreParentGroups included. An enabled one is
        // asked for its own interactable first, so it can still block the control when it ignores
        // the groups above.
        if (g == nullptr || !g->enabled()) continue;
        if (!g->interactable) return false;
        if (g->ignoreParentGroups) break;
    }
    return true;
}

void Selectable::LateUpdate() {
    // Disabled wins over pressed: a control that stops being interactable in mid-press shows the
    // disabled tint although pressed_ is still true.
    if (Graphic* g = targetGraphic.Get())
        g->SetTint(!IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    onPressChanged.Invoke(true);
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Interactability is not asked here, so a press that began is also ended when the control was
    // blocked meanwhile. The flag is cleared before the event, and listeners already see
    // isPressed() false.
    bool was = pressed_;
    pressed_ = false;
    if (was) onPressChanged.Invoke(false);
}

// ---------------------------------------------------------------- Button

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Button::Reflect(FieldList<Button>& f) {
    ReflectSelectable(f);
}

// ---------------------------------------------------------------- Toggle

void Toggle::Awake() {
    // This override hides the base version, which has to run for targetGraphic to get its default.
    Selectable::Awake();
    // Registration comes before the notice: a group that must keep one toggle on lets the others
    // go off only if it finds this one on in its own list.
    if (ToggleGroup* g = group.Get()) g->Register(this);
    // Apply would return at once for a value that is already set, so the starting state is passed
    // to the graphic and the group by hand, without an event for this toggle.
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOnValue);
    if (isOnValue)
        if (ToggleGroup* g = group.Get()) g->NotifyToggleOn(this);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group.Get()) g->Unregister(this);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    SetIsOn(!isOnValue);
}

void Toggle::SetIsOn(bool on) {
    Apply(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Apply(on, false);
}

void Toggle::Apply(bool on, bool notify) {
    if (on == isOnValue) return;
    ToggleGroup* g = group.Get();
    // In a group that must keep one toggle on, the last one on stays on.
    if (!on && g && !g->allowSwitchOff) {
        // The flag is lowered for a moment so that AnyTogglesOn does not count this toggle itself,
        // then restored so that a refusal leaves nothing changed. If A alone is on, switching it
        // off is refused; if B is on too, A may go off.
        isOnValue = false;
        bool others = g->AnyTogglesOn();
        isOnValue = true;
        if (!others) return;
    }
    // Set before the group is told, because the others are allowed to go off only once this one
    // counts as on. The event comes last, when the group has been through its other toggles.
    isOnValue = on;
    if (Graphic* gr = graphic.Get()) gr->SetEnabled(on);
    if (on && g) g->NotifyToggleOn(this);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::Reflect(FieldList<Toggle>& f) {
    ReflectSelectable(f);
    f("isOn", &Toggle::isOnValue)("graphic", &Toggle::graphic)("group", &Toggle::group);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) {
        // A toggle that is on but hidden or disabled does not count, so it cannot serve as the one
        // that must stay on.
        return t && t->isOn() && t->isActiveAndEnabled();
    });
}

void ToggleGroup::NotifyToggleOn(Toggle* on) {
    // Goes by index because SetIsOn runs listeners, and one that adds or removes toggles would
    // invalidate an iterator. Each toggle switched off raises its own onValueChanged.
    for (size_t i = 0; i < toggles_.size(); ++i) {
        Toggle* t = toggles_[i].Get();
        if (t && t != on && t->isOn()) t->SetIsOn(false);
    }
}

void ToggleGroup::Register(Toggle* t) {
    for (const auto& r : toggles_)
        if (r.Get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    // Handles of toggles that no longer exist are dropped in the same sweep.
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.Get() == t; });
}

void ToggleGroup::Reflect(FieldList<ToggleGroup>& f) {
    f("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

// ---------------------------------------------------------------- Slider

void Slider::Awake() {
    Selectable::Awake();
    // Brings the loaded value into range and places fill and handle, without an event.
    Set(value, false);
}

float Slider::normalizedValue() const {
    // Avoids dividing by zero for an empty range. A reversed range works: from 10 to 0, the value
    // 4 gives (4 - 10) / (0 - 10) = 0.6.
    if (maxValue == minValue) return 0;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    // std::clamp requires its low bound not to exceed the high one, and minValue may be the larger
    // of the two.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN would pass through the clamp and differ from every value, itself included. Infinities of
    // either sign also go to the low bound.
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    bool changed = v != value;
    value = v;
    // Done even for an unchanged value, since the range or direction may have changed, and before
    // the event, so that listeners find the anchors updated.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value);
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        // Only the anchors move, so the fill's extent is a share of its parent. At t = 0.25
        // LeftToRight spans 0 to 0.25 and RightToLeft 0.75 to 1.
        switch (direction) {
            case SliderDirection::LeftToRight:
                fill->anchorMin = {0, 0};
                fill->anchorMax = {t, 1};
                break;
            case SliderDirection::RightToLeft:
                fill->anchorMin = {1 - t, 0};
                fill->anchorMax = {1, 1};
                break;
            case SliderDirection::BottomToTop:
                fill->anchorMin = {0, 0};
                fill->anchorMax = {1, t};
                break;
            case SliderDirection::TopToBottom:
                fill->anchorMin = {0, 1 - t};
                fill->anchorMax = {1, 1};
                break;
        }
    }
    if (RectTransform* handle = handleRect.Get()) {
        bool horizontal =
            direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
        bool reversed =
            direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
        float at = reversed ? 1 - t : t;
        // Both anchors get the same coordinate along the slider, so the handle's length there
        // comes from its sizeDelta alone; across the slider it stretches with the parent.
        handle->anchorMin = horizontal ? Vector2{at, 0} : Vector2{0, at};
        handle->anchorMax = horizontal ? Vector2{at, 1} : Vector2{1, at};
    }
}

void Slider::FromPointer(Vector2 screen) {
    Rect area;
    RectTransform* fill = fillRect.Get();
    // The fill's anchors are fractions of its parent, so measuring the pointer in that same
    // rectangle puts the end of the fill under the pointer.
    if (auto* p = fill ? dynamic_cast<RectTransform*>(fill->parent()) : nullptr)
        area = p->screenRect();
    else if (auto* own = dynamic_cast<RectTransform*>(&transform()))
        area = own->screenRect();
    bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    float span = horizontal ? area.width : area.height;
    // A rectangle without extent along the slider leaves the value alone instead of dividing by
    // zero.
    if (span <= 0) return;
    // With the area starting at 100 and 200 wide, a pointer at 150 gives 0.25. Positions outside
    // the area are clamped later, in SetNormalizedValue.
    float t = horizontal ? (screen.x - area.x) / span : (screen.y - area.y) / span;
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom)
        t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    // Asked again because the base handler returns without telling whether it accepted the press.
    if (IsInteractable()) FromPointer(e.position);
}

// Nothing to prepare: OnDrag uses the pointer's absolute position, not a distance from the start.
void Slider::OnBeginDrag(PointerEventData&) {}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) FromPointer(e.position);
}

void Slider::Reflect(FieldList<Slider>& f) {
    ReflectSelectable(f);
    f("minValue", &Slider::minValue)("maxValue", &Slider::maxValue)(
        "wholeNumbers", &Slider::wholeNumbers)("value", &Slider::value)(
        "direction", &Slider::direction)("fillRect", &Slider::fillRect)("handleRect",
                                                                        &Slider::handleRect);
}

// ---------------------------------------------------------------- InputField

namespace {

// The UTF-8 code points of a text, each as its bytes.
std::vector<std::string_view> CodePoints(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        // The high bits of the lead byte give the length: 0xE2 >> 4 is 14, so three bytes. A byte
        // that fits no pattern counts as one, so the loop always advances.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        // A character cut short by the end of the text becomes a shorter last piece. The pieces
        // are views and are valid only as long as the text they came from.
        n = std::min(n, s.size() - i);
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

bool IsDigit(std::string_view cp) {
    return cp.size() == 1 && cp[0] >= '0' && cp[0] <= '9';
}
bool IsAsciiLetter(std::string_view cp) {
    return cp.size() == 1 && ((cp[0] >= 'a' && cp[0] <= 'z') || (cp[0] >= 'A' && cp[0] <= 'Z'));
}

}  // namespace

void InputField::SetText(const std::string& t) {
    std::string before = text;
    SetTextWithoutNotify(t);
    // Compared after the cut: with a limit of 3, setting "abcd" over "abc" changes nothing and
    // raises no event.
    if (text != before) onValueChanged.Invoke(text);
}

void InputField::SetTextWithoutNotify(const std::string& t) {
    if (characterLimit > 0) {
        auto cps = CodePoints(t);
        if (cps.size() > static_cast<size_t>(characterLimit)) {
            // Collected in a separate string, since the pieces point into `t`, which may be `text`
            // itself.
            std::string cut;
            for (size_t i = 0; i < static_cast<size_t>(characterLimit); ++i)
                cut += cps[i];
            text = cut;
            return;
        }
    }
    text = t;
}

void InputField::Append(std::string_view typed) {
    if (readOnly || typed.empty()) return;
    // Characters are collected here and handed to SetText once, so a batch raises at most one
    // event. The checks look at `next`, so they also see what was accepted earlier in the batch:
    // "1.2.3" typed into an empty decimal field gives "1.23". Only typed text is filtered; SetText
    // takes any string.
    std::string next = text;
    size_t count = CodePoints(next).size();
    for (std::string_view cp : CodePoints(typed)) {
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
        if (cp.size() == 1 && static_cast<unsigned char>(cp[0]) < 0x20) continue;  // controls
        bool ok = true;
        switch (contentType) {
            case InputContentType::IntegerNumber:
                ok = IsDigit(cp) || (cp == "-" && next.empty());
                break;
            case InputContentType::DecimalNumber:
                ok = IsDigit(cp) || (cp == "-" && next.empty()) ||
                     (cp == "." && next.find('.') == std::string::npos);
                break;
            case InputContentType::Pin:
                ok = IsDigit(cp);
                break;
            case InputContentType::Alphanumeric:
                ok = IsDigit(cp) || IsAsciiLetter(cp);
                break;
            case InputContentType::EmailAddress:
                ok = cp != " ";
                break;
            // Standard, Autocorrected, Name and Password take every character that gets this far.
            default:
                break;
        }
        if (!ok) continue;
        next += cp;
        ++count;
    }
    SetText(next);
}

void InputField::Backspace() {
    if (readOnly || text.empty()) return;
    auto cps = CodePoints(text);
    // Removes all bytes of the last code point, so a two-byte letter goes in one step and no
    // broken sequence stays behind.
    SetText(text.substr(0, text.size() - cps.back().size()));
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    focused_ = true;
    EventSystem::SetSelectedGameObject(&gameObject());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that calls this again returns at once and onEndEdit
    // is raised once per focus.
    focused_ = false;
    onEndEdit.Invoke(text);
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::Update() {
    if (!focused_) return;
    // Typed text goes in first, so characters arriving in the same frame as Return are part of
    // what onEndEdit reports.
    Append(Input::inputString());
    if (Input::GetKeyDown(KeyCode::Backspace)) Backspace();
    if (Input::GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    if (Text* t = textComponent.Get()) {
        if (contentType == InputContentType::Password || contentType == InputContentType::Pin) {
            // One star per code point, not per byte; the real text stays in `text`.
            t->text = std::string(CodePoints(text).size(), '*');
        } else {
            t->text = text;
        }
        t->supportRichText = false;
    }
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text.empty());
}

void InputField::Reflect(FieldList<InputField>& f) {
    ReflectSelectable(f);
    f("text", &InputField::text)("characterLimit", &InputField::characterLimit)(
        "contentType", &InputField::contentType)("readOnly", &InputField::readOnly)(
        "textComponent", &InputField::textComponent)("placeholder", &InputField::placeholder);
}

// ---------------------------------------------------------------- ScrollRect

float ScrollRect::Scale() const {
    const RectTransform* c = content.Get();
    float s = c ? c->lossyScale().x : 1;
    // Callers divide by this, so a zero, tiny or negative scale is replaced by 1. The x scale
    // serves both axes.
    return s > 1e-6f ? s : 1;
}

Rect ScrollRect::ViewRect() const {
    if (const RectTransform* v = viewport.Get()) return v->screenRect();
    if (auto* own = dynamic_cast<const RectTransform*>(&transform())) return own->screenRect();
    return {};
}

Vector2 ScrollRect::Overshoot() const {
    const RectTransform* c = content.Get();
    if (c == nullptr) return {};
    Rect view = ViewRect(), r = c->screenRect();
    auto axis = [](float v0, float v1, float c0, float c1, bool alignHigh) {
        // Returns how far the content is from where it belongs, in pixels; subtracting it puts the
        // content back. For a view of 0 to 100, content at 20 to 220 gives 20 and content at -150
        // to 50 gives -50. Content that fits inside the view is aligned to its left or top edge
        // instead.
        if (c1 - c0 <= v1 - v0) return alignHigh ? c1 - v1 : c0 - v0;
        if (c0 > v0) return c0 - v0;
        if (c1 < v1) return c1 - v1;
        return 0.0f;
    };
    Vector2 o{horizontal ? axis(view.xMin(), view.xMax(), r.xMin(), r.xMax(), false) : 0,
              vertical ? axis(view.yMin(), view.yMax(), r.yMin(), r.yMax(), true) : 0};
    return o;
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    if (!content) return;
    dragging_ = true;
    velocity = {};
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* c = content.Get();
    if (c == nullptr || !dragging_) return;
    // Turns the pointer's movement into the content's units: a delta of 30 at sensitivity 1 and
    // scale 2 moves it by 15.
    Vector2 d = e.delta * (scrollSensitivity / Scale());
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    // Overshoot reads laid-out rectangles, which would miss an anchoredPosition changed since the
    // last layout.
    Canvas::ForceUpdateCanvases();
    Vector2 over = Overshoot();
    // Past the edge an elastic list follows the finger at half the pace.
    if (movementType == MovementType::Elastic) {
        // Equal signs mean moving further out. With an overshoot of 20 a step of 10 becomes 5,
        // while a step of -10 back inside keeps its full length.
        if (over.x != 0 && (over.x > 0) == (d.x > 0)) d.x *= 0.5f;
        if (over.y != 0 && (over.y > 0) == (d.y > 0)) d.y *= 0.5f;
    }
    c->anchoredPosition = c->anchoredPosition + d;
    float dt = Time::unscaledDeltaTime();
    // Without elapsed time the previous velocity stays, as dividing by zero would make it
    // infinite.
    if (dt > 0) velocity = d * (1.0f / dt);
    if (movementType == MovementType::Clamped) {
        // The step just made must be laid out before its excess can be measured and taken back.
        Canvas::ForceUpdateCanvases();
        Vector2 o = Overshoot();
        c->anchoredPosition = c->anchoredPosition - o * (1.0f / Scale());
    }
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // The velocity is kept, and LateUpdate carries the content on with it.
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (c == nullptr) return;
    float dt = Time::unscaledDeltaTime();
    Canvas::ForceUpdateCanvases();
    // During a drag the pointer alone moves the content.
    if (!dragging_ && dt > 0) {
        Vector2 over = Overshoot();
        Vector2 move{};
        for (int axis = 0; axis < 2; ++axis) {
            float o = axis == 0 ? over.x : over.y;
            float& v = axis == 0 ? velocity.x : velocity.y;
            float& m = axis == 0 ? move.x : move.y;
            if (o != 0 && movementType == MovementType::Elastic) {
                // The share of the remaining way covered in this frame: 0.02 s at elasticity 0.1
                // gives a fifth. The cap at 1 keeps a long frame from shooting past the edge, and
                // an elasticity of 0 returns at once.
                float k = elasticity > 0 ? std::min(1.0f, dt / elasticity) : 1.0f;
                m = -o / Scale() * k;
                v = 0;
            } else if (o != 0 && movementType == MovementType::Clamped) {
                m = -o / Scale();
                v = 0;
            } else if (inertia) {
                // Raising the rate to the elapsed time makes the slowdown independent of the frame
                // rate: at 0.135 a velocity of 1000 is 135 after one second, however many frames
                // that took.
                v *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
                // The decay alone would approach zero without a clear end, so the rest is cut off.
                if (std::fabs(v) < 1) v = 0;
                m = v * dt;
            } else {
                v = 0;
            }
        }
        if (move.x != 0 || move.y != 0) c->anchoredPosition = c->anchoredPosition + move;
    }
    // Read from the layout made at the top, so the move just applied is reported by a later call.
    // Changes made from elsewhere are noticed here too.
    Vector2 n = normalizedPosition();
    if (n != lastNormalized_) {
        lastNormalized_ = n;
        onValueChanged.Invoke(n);
    }
}

Vector2 ScrollRect::normalizedPosition() const {
    const RectTransform* c = content.Get();
    if (c == nullptr) return {};
    Rect view = ViewRect(), r = c->screenRect();
    float spanX = r.width - view.width, spanY = r.height - view.height;
    // Content from -50 to 250 in a view from 0 to 100 has a span of 200 and gives 50 / 200 = 0.25.
    // Content no larger than the view gives 0.
    return {spanX > 0 ? (view.xMin() - r.xMin()) / spanX : 0,
            spanY > 0 ? (view.yMin() - r.yMin()) / spanY : 0};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    RectTransform* c = content.Get();
    if (c == nullptr) return;
    Canvas::ForceUpdateCanvases();
    Rect view = ViewRect(), r = c->screenRect();
    float spanX = r.width - view.width, spanY = r.height - view.height;
    Vector2 d{};
    // Solves normalizedPosition for the content's left edge: p.x 0.5, a span of 200 and a view
    // starting at 0 put it at -100, so content now at -50 moves by -50 pixels. `p` is not clamped.
    if (spanX > 0) d.x = (view.xMin() - p.x * spanX) - r.xMin();
    if (spanY > 0) d.y = (view.yMin() - p.y * spanY) - r.yMin();
    c->anchoredPosition = c->anchoredPosition + d * (1.0f / Scale());
    // Lets a normalizedPosition read straight afterwards see the new place.
    Canvas::ForceUpdateCanvases();
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    // The other axis is read and written back unchanged.
    SetNormalizedPosition({x, normalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({normalizedPosition().x, y});
}

void ScrollRect::Reflect(FieldList<ScrollRect>& f) {
    f("content", &ScrollRect::content)("viewport", &ScrollRect::viewport)(
        "horizontal", &ScrollRect::horizontal)("vertical", &ScrollRect::vertical)(
        "movementType", &ScrollRect::movementType)("elasticity", &ScrollRect::elasticity)(
        "inertia", &ScrollRect::inertia)("decelerationRate", &ScrollRect::decelerationRate)(
        "scrollSensitivity", &ScrollRect::scrollSensitivity);
}

}  // namespace engine
