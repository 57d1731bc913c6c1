// Pointer events of the UI: what a touch does to the controls under it.
//
// Each frame (EventSystem::Process, at frame start after the input is read), for every touch:
// on Began the topmost raycast target under it is found (UiSystem::Raycast); the nearest
// object up its hierarchy that takes pointer-down gets OnPointerDown, the nearest that takes
// clicks becomes the pressed object and the nearest that takes drags the drag object. A move
// past the drag threshold begins a drag (a drag object other than the pressed one cancels the
// click). On Ended the drag ends, OnPointerUp goes to the pressed object, and OnPointerClick
// goes to it when the touch ends over the same click object. A touch down also selects the
// nearest selectable (an input field takes the keyboard that way).
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/Enum.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Reflect.h"

namespace engine {

// A UI event whose listeners are added and removed by the names the UI components use
// (AddListener, RemoveListener, RemoveAllListeners).
template <class... Args>
class UiEvent : public Event<Args...> {
public:
    typename Event<Args...>::Token AddListener(typename Event<Args...>::Handler h) {
        return this->Add(std::move(h));
    }
    void RemoveListener(typename Event<Args...>::Token t) { this->Remove(t); }
    void RemoveAllListeners() { this->Clear(); }
};

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;          // since the last event of this pointer
    Vector2 pressPosition;  // where it went down
    int button = 0;
    int clickCount = 0;
    bool dragging = false;
    bool eligibleForClick = false;
    bool used = false;
    Ref<GameObject> pointerEnter;  // the object hit at the last event
    Ref<GameObject> pointerPress;  // the object that took the press
    Ref<GameObject> pointerDrag;   // the object that takes the drag
    void Use() { used = true; }
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

#define ENGINE_EVENT_TRIGGER_TYPE(X) \
    X(PointerDown, 2) X(PointerUp, 3) X(PointerClick, 4) X(BeginDrag, 13) X(Drag, 5) X(EndDrag, 14)
ENGINE_ENUM(EventTriggerType, ENGINE_EVENT_TRIGGER_TYPE)

// Listeners for pointer events on an area of the UI, added in code.
class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    using Listener = std::function<void(PointerEventData&)>;
    void AddListener(EventTriggerType type, Listener listener);
    void RemoveAllListeners();

    void OnPointerDown(PointerEventData& e) override { Raise(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Raise(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Raise(EventTriggerType::PointerClick, e); }
    void OnBeginDrag(PointerEventData& e) override { Raise(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Raise(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Raise(EventTriggerType::EndDrag, e); }

private:
    void Raise(EventTriggerType type, PointerEventData& e);
    std::vector<std::pair<EventTriggerType, Listener>> listeners_;
};

// The nearest component of type H on the object or its ancestors (active and enabled), with the
// object that carries it.
template <class H>
H* FindHandler(GameObject* start, GameObject** owner = nullptr) {
    for (GameObject* go = start; go != nullptr;
         go = go->transform().parent() ? &go->transform().parent()->gameObject() : nullptr) {
        for (const auto& c : go->components()) {
            if (c->IsDestroying() || !c->isActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<H*>(c.get())) {
                if (owner) *owner = go;
                return h;
            }
        }
    }
    return nullptr;
}

class EventSystem {
public:
    EventSystem() = delete;

    // Turns this frame's touches into pointer events.
    static void Process();
    // One step of one pointer, as a touch phase at a screen point (tests and the driver).
    static void InjectPointer(int pointerId, TouchPhase phase, Vector2 screen);
    // The selected object (an input field being edited, the last pressed control).
    static GameObject* currentSelectedGameObject();
    static void SetSelectedGameObject(GameObject* go);
    static bool IsPointerOverGameObject(int pointerId = -1);
    // Pixels a touch must travel before it drags.
    static constexpr float kDragThreshold = 10;
    static void Reset();
};

}  // namespace engine
