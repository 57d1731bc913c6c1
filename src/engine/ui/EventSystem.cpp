/*
 * Turns touches into calls on the UI handlers and tracks the selected object. Process feeds each
 * touch that is not stationary to InjectPointer, which keeps one record per pointer id from Began
 * until the touch ends or is canceled. Began picks the press and drag objects; later phases act on
 * those recorded objects, not on what is now under the finger, and only a click casts a new ray.
 * The records and the selection live in one static state that Reset clears.
 */
#include "engine/ui/EventSystem.h"

#include <map>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// The selection is shared by all pointers, so the latest touch down decides it.
struct Pointers {
    std::map<int, PointerEventData> active;
    Ref<GameObject> selected;
};
Pointers& P() {
    static Pointers p;
    return p;
}

// Reaches one handler only, the nearest at or above the target, whereas SendAll reaches every one
// on a single object.
template <class H, class F>
void Send(GameObject* target, F&& call) {
    if (target == nullptr) return;
    if (H* h = FindHandler<H>(target)) call(*h);
}

void Select(GameObject* hit) {
    GameObject* owner = nullptr;
    Selectable* s = hit ? FindHandler<Selectable>(hit, &owner) : nullptr;
    GameObject* before = P().selected.Get();
    // Pressing the selected control again changes nothing, so a focused input field keeps its
    // focus. A miss has a null owner and clears the selection.
    if (before == owner) return;
    if (before != nullptr)
        if (auto* field = before->GetComponent<InputField>(); field && field->isFocused())
            field->DeactivateInputField();
    P().selected = s ? Ref<GameObject>(owner) : Ref<GameObject>();
}

// A click, press or release reaches every enabled handler of that kind on the object (a control
// and the tap sound or state colours beside it), in component order. The list is taken first,
// so a handler that hides the object (a close button) does not keep the event from the others.
template <class H, class F>
void SendAll(GameObject& owner, F&& call) {
    std::vector<Ref<Component>> handlers;
    for (const auto& c : owner.components())
        if (!c->IsDestroying() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get()) != nullptr)
            handlers.emplace_back(c.get());
    // Handlers already run may have destroyed later ones, so each reference is resolved again just
    // before its call.
    for (const Ref<Component>& ref : handlers)
        if (Component* c = ref.Get(); c != nullptr && !c->IsDestroying())
            call(*dynamic_cast<H*>(c));
}

void ClickAll(GameObject& owner, PointerEventData& e) {
    SendAll<IPointerClickHandler>(owner, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
}

// The release goes to the handlers of the object that takes it for `target`.
void ReleaseAll(GameObject* target, PointerEventData& e) {
    if (target == nullptr) return;
    GameObject* owner = nullptr;
    // The search climbs, so when the target has no release handler the nearest ancestor with one
    // gets the event.
    if (FindHandler<IPointerUpHandler>(target, &owner) == nullptr || owner == nullptr) return;
    SendAll<IPointerUpHandler>(*owner, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
}

}  // namespace

void EventTrigger::AddListener(EventTriggerType type, Listener listener) {
    listeners_.emplace_back(type, std::move(listener));
}

void EventTrigger::RemoveAllListeners() {
    listeners_.clear();
}

void EventTrigger::Raise(EventTriggerType type, PointerEventData& e) {
    // A copy: a listener may add or remove listeners.
    auto list = listeners_;
    for (auto& [t, fn] : list)
        if (t == type && fn) fn(e);
}

void EventSystem::Process() {
    for (const Touch& t : Input::touches()) {
        // A resting finger sends nothing, so OnDrag is not repeated while a dragged touch stays
        // still.
        if (t.phase == TouchPhase::Stationary) continue;
        InjectPointer(t.fingerId, t.phase, t.position);
    }
}

void EventSystem::InjectPointer(int pointerId, TouchPhase phase, Vector2 screen) {
    auto& active = P().active;
    if (phase == TouchPhase::Began) {
        PointerEventData e;
        e.pointerId = pointerId;
        e.position = e.pressPosition = screen;
        GameObject* hit = UiSystem::Raycast(screen);
        // Remains the object hit at the press; moves do not update it.
        e.pointerEnter = hit ? Ref<GameObject>(hit) : Ref<GameObject>();
        e.eligibleForClick = true;
        e.clickCount = 1;
        if (hit != nullptr) {
            GameObject* downOwner = nullptr;
            IPointerDownHandler* down = FindHandler<IPointerDownHandler>(hit, &downOwner);
            GameObject* clickOwner = nullptr;
            FindHandler<IPointerClickHandler>(hit, &clickOwner);
            // The click owner wins over the pointer-down owner, so the two may differ:
            // OnPointerDown still goes to downOwner, while release and click start from the
            // pressed object.
            GameObject* press = clickOwner ? clickOwner : downOwner;
            if (press) e.pointerPress = Ref<GameObject>(press);
            GameObject* dragOwner = nullptr;
            FindHandler<IDragHandler>(hit, &dragOwner);
            if (dragOwner) e.pointerDrag = Ref<GameObject>(dragOwner);
            Select(hit);
            // Stored before the handlers run, because they are given the stored record and what
            // they change in it must last into later phases.
            active[pointerId] = e;
            if (down != nullptr && downOwner != nullptr)
                SendAll<IPointerDownHandler>(*downOwner, [&](IPointerDownHandler& h) {
                    h.OnPointerDown(active[pointerId]);
                });
        } else {
            Select(nullptr);
            active[pointerId] = e;
        }
        return;
    }
    auto it = active.find(pointerId);
    if (it == active.end()) return;  // a pointer that went down before anything listened
    PointerEventData& e = it->second;
    // Must come before the position is overwritten, or the delta would be zero.
    e.delta = screen - e.position;
    e.position = screen;
    if (phase == TouchPhase::Moved || phase == TouchPhase::Stationary) {
        GameObject* drag = e.pointerDrag.Get();
        // Measured from the press point, so slow movement adds up: at 4 pixels a step, the third
        // step reaches 12 and starts the drag.
        if (drag && !e.dragging && (screen - e.pressPosition).Magnitude() >= kDragThreshold) {
            e.dragging = true;
            Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
            // A drag taken by another object (a list around a button) cancels the press.
            if (GameObject* press = e.pointerPress.Get(); press && press != drag) {
                ReleaseAll(press, e);
                e.eligibleForClick = false;
                // With the press cleared, the end of the touch sends neither a second release nor
                // a click.
                e.pointerPress.Reset();
            }
        }
        if (e.dragging && e.pointerDrag)
            Send<IDragHandler>(e.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(e); });
        return;
    }
    // Ended or canceled.
    PointerEventData done = e;
    // The record is removed before any handler runs, so e is invalid from here on and the handlers
    // get the copy.
    active.erase(it);
    if (GameObject* press = done.pointerPress.Get()) {
        ReleaseAll(press, done);
        // A canceled touch still releases the press and ends the drag, but never clicks.
        if (done.eligibleForClick && phase == TouchPhase::Ended) {
            GameObject* hit = UiSystem::Raycast(screen);
            GameObject* clickOwner = nullptr;
            IPointerClickHandler* click =
                hit ? FindHandler<IPointerClickHandler>(hit, &clickOwner) : nullptr;
            if (click && clickOwner == press) ClickAll(*press, done);
        }
    }
    // Comes last: a control that is both pressed and dragged gets release, then click, then end of
    // drag.
    if (done.dragging && done.pointerDrag)
        Send<IEndDragHandler>(done.pointerDrag.Get(),
                              [&](IEndDragHandler& h) { h.OnEndDrag(done); });
}

GameObject* EventSystem::currentSelectedGameObject() {
    return P().selected.Get();
}

// Stores the object as given: no search for a Selectable above it, and a focused input field is
// not deactivated as it is when a touch selects.
void EventSystem::SetSelectedGameObject(GameObject* go) {
    P().selected = go ? Ref<GameObject>(go) : Ref<GameObject>();
}

// A negative id accepts any touch. The ray is cast at the current touch positions, so pointers
// known only through InjectPointer do not count.
bool EventSystem::IsPointerOverGameObject(int pointerId) {
    for (const Touch& t : Input::touches())
        if ((pointerId < 0 || t.fingerId == pointerId) && UiSystem::Raycast(t.position) != nullptr)
            return true;
    return false;
}

// Pending presses and drags are dropped without release or end-of-drag calls.
void EventSystem::Reset() {
    P() = Pointers{};
}

}  // namespace engine
