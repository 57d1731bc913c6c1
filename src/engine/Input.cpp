/*
 * Collects raw input events in a queue and turns them, once per frame in BeginFrame, into the
 * state that the getters report until the next frame. A finger, key or button changes at most once
 * per frame, apart from merged finger moves; what comes after waits for the next frame, so a quick
 * press and release is still seen. One State object behind S() is shared by all functions, without
 * a lock.
 */
#include "engine/Input.h"

#include <algorithm>
#include <deque>
#include <set>

#include "engine/Log.h"

namespace engine {
namespace {

// kind decides which of the other fields count: a text event fills only text, a key event only id
// and down.
struct RawEvent {
    enum Kind { TouchEvent, KeyEvent, MouseButtonEvent, MouseMoveEvent, TextEvent };
    explicit RawEvent(Kind k) : kind(k) {}
    Kind kind;
    int id = 0;  // finger, key or button
    TouchPhase phase = TouchPhase::Began;
    bool down = false;
    Vector2 position;
    std::string text;
};

struct Finger {
    Touch touch;
    // Where the finger was when the frame began, so that several moves in one frame add up to one
    // deltaPosition.
    Vector2 lastPosition;
    // Frame time added up since the last event applied to this finger.
    float sinceChange = 0;
};

struct State {
    std::deque<RawEvent> queue;
    std::deque<RawEvent> later;  // events held back to the next frame; storage kept for reuse
    std::vector<Finger> fingers;
    std::vector<Touch> touches;
    std::set<int> keys, keysDown, keysUp;
    bool mouse[3] = {false, false, false};
    bool mouseDown[3] = {false, false, false};
    bool mouseUp[3] = {false, false, false};
    Vector2 mousePosition;
    std::string text;
    Vector3 acceleration;  // the device's tilt sensor; zero where there is none
};

State& S() {
    static State s;
    return s;
}

// The pointer leads into the fingers vector, so adding or erasing a finger may invalidate it.
Finger* FindFinger(int id) {
    for (Finger& f : S().fingers)
        if (f.touch.fingerId == id) return &f;
    return nullptr;
}

}  // namespace

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    if (index < 0 || static_cast<size_t>(index) >= t.size()) {
        Debug::LogError("Input.GetTouch: no touch at index " + std::to_string(index));
        return {};
    }
    return t[static_cast<size_t>(index)];
}

// The reference stays valid, but its contents are replaced by the next BeginFrame; copy what must
// last longer.
const std::vector<Touch>& Input::touches() {
    return S().touches;
}

bool Input::GetKey(KeyCode key) {
    return S().keys.contains(EnumInt(key));
}
bool Input::GetKeyDown(KeyCode key) {
    return S().keysDown.contains(EnumInt(key));
}
bool Input::GetKeyUp(KeyCode key) {
    return S().keysUp.contains(EnumInt(key));
}
bool Input::GetMouseButton(int b) {
    return b >= 0 && b < 3 && S().mouse[b];
}
bool Input::GetMouseButtonDown(int b) {
    return b >= 0 && b < 3 && S().mouseDown[b];
}
bool Input::GetMouseButtonUp(int b) {
    return b >= 0 && b < 3 && S().mouseUp[b];
}
Vector2 Input::mousePosition() {
    return S().mousePosition;
}
const std::string& Input::inputString() {
    return S().text;
}

void Input::QueueTouch(int fingerId, TouchPhase phase, Vector2 position) {
    RawEvent e(RawEvent::TouchEvent);
    e.id = fingerId;
    e.phase = phase;
    e.position = position;
    S().queue.push_back(std::move(e));
}
void Input::QueueKey(KeyCode key, bool down) {
    RawEvent e(RawEvent::KeyEvent);
    e.id = EnumInt(key);
    e.down = down;
    S().queue.push_back(std::move(e));
}
void Input::QueueMouseButton(int button, bool down) {
    // BeginFrame indexes its three-element arrays with this id unchecked, so other buttons must be
    // stopped here.
    if (button < 0 || button > 2) return;
    RawEvent e(RawEvent::MouseButtonEvent);
    e.id = button;
    e.down = down;
    S().queue.push_back(std::move(e));
}
void Input::QueueMousePosition(Vector2 position) {
    RawEvent e(RawEvent::MouseMoveEvent);
    e.position = position;
    S().queue.push_back(std::move(e));
}
void Input::QueueText(std::string_view utf8) {
    RawEvent e(RawEvent::TextEvent);
    e.text = utf8;
    S().queue.push_back(std::move(e));
}

Vector3 Input::acceleration() {
    return S().acceleration;
}

void Input::SetAcceleration(Vector3 a) {
    // Bypasses the queue: the new value is visible at once, not from the next frame.
    S().acceleration = a;
}

void Input::BeginFrame(float deltaTime) {
    State& s = S();
    // Fingers lifted last frame are gone; the others hold still until an event says otherwise.
    std::erase_if(s.fingers, [](const Finger& f) {
        // A lifted finger stays in the list for one frame, so that its Ended or Canceled phase can
        // be seen.
        return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
    });
    for (Finger& f : s.fingers) {
        f.lastPosition = f.touch.position;
        f.touch.phase = TouchPhase::Stationary;
        f.sinceChange += deltaTime;
    }
    s.keysDown.clear();
    s.keysUp.clear();
    for (int b = 0; b < 3; ++b)
        s.mouseDown[b] = s.mouseUp[b] = false;
    s.text.clear();

    std::set<int> changedFingers, changedKeys, changedButtons;
    std::set<int> movedFingers;  // changed this frame by a move only: further moves merge
    // A member, not a local: a fresh deque allocates even when empty, and most frames have
    // no input at all.
    std::deque<RawEvent>& later = s.later;
    later.clear();
    for (RawEvent& e : s.queue) {
        switch (e.kind) {
            case RawEvent::TouchEvent: {
                bool changed = changedFingers.contains(e.id);
                bool merge = changed && movedFingers.contains(e.id) && e.phase == TouchPhase::Moved;
                // With Began, Moved, Moved, Ended queued for one finger, the first frame applies
                // Began, the second both moves merged, and the third Ended.
                if (changed && !merge) {
                    later.push_back(std::move(e));
                    break;
                }
                // Everything after a deferred event of this finger waits too, to keep the order.
                bool deferred = std::any_of(later.begin(), later.end(), [&](const RawEvent& l) {
                    return l.kind == RawEvent::TouchEvent && l.id == e.id;
                });
                if (deferred) {
                    later.push_back(std::move(e));
                    break;
                }
                Finger* f = FindFinger(e.id);
                if (e.phase == TouchPhase::Began) {
                    if (f == nullptr) {
                        s.fingers.push_back({});
                        f = &s.fingers.back();
                    }
                    f->touch = Touch{e.id, e.position, {}, 0, 1, TouchPhase::Began};
                    f->lastPosition = e.position;
                    f->sinceChange = 0;
                } else if (f == nullptr) {
                    // Leaves before the finger is marked as changed, so a Began later in the queue
                    // still applies this frame.
                    break;  // a move or lift of a finger that never touched: nothing to report
                } else {
                    f->touch.position = e.position;
                    f->touch.phase =
                        e.phase == TouchPhase::Stationary ? TouchPhase::Moved : e.phase;
                    f->touch.deltaTime = f->sinceChange;
                    f->sinceChange = 0;
                }
                changedFingers.insert(e.id);
                if (e.phase == TouchPhase::Moved)
                    movedFingers.insert(e.id);
                else
                    movedFingers.erase(e.id);
                break;
            }
            case RawEvent::KeyEvent:
            case RawEvent::MouseButtonEvent: {
                bool isKey = e.kind == RawEvent::KeyEvent;
                std::set<int>& changed = isKey ? changedKeys : changedButtons;
                // A press and release queued together show as down in this frame and up in the
                // next. No search of later is needed as for fingers, since a key or button is held
                // back only after it has changed.
                if (changed.contains(e.id)) {
                    later.push_back(std::move(e));
                    break;
                }
                bool held = isKey ? s.keys.contains(e.id) : s.mouse[e.id];
                // Not marked as changed, so a release after a repeated press still applies in this
                // frame.
                if (held == e.down) break;  // a repeat of the state it is in
                changed.insert(e.id);
                if (isKey) {
                    if (e.down) {
                        s.keys.insert(e.id);
                        s.keysDown.insert(e.id);
                    } else {
                        s.keys.erase(e.id);
                        s.keysUp.insert(e.id);
                    }
                } else {
                    s.mouse[e.id] = e.down;
                    (e.down ? s.mouseDown : s.mouseUp)[e.id] = true;
                }
                break;
            }
            case RawEvent::MouseMoveEvent:
                s.mousePosition = e.position;
                break;
            case RawEvent::TextEvent:
                s.text += e.text;
                break;
        }
    }
    // Held-back events come first in the next frame, ahead of those queued from now on. The swap
    // leaves the used events in later, to be cleared.
    s.queue.swap(later);
    later.clear();

    s.touches.clear();
    for (Finger& f : s.fingers) {
        // From 10, moves to 14 and then 20 give 10. A new finger gives 0, as its lastPosition is
        // where it began.
        f.touch.deltaPosition = f.touch.position - f.lastPosition;
        s.touches.push_back(f.touch);
    }
}

void Input::Reset() {
    // Drops queued and held-back events too, so no old input shows up in a later frame.
    S() = State{};
}

}  // namespace engine
