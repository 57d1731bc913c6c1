// Input as the game reads it: touches (began, moved, stationary, ended), keys (the back key is
// Escape) and the mouse, as one consistent picture per frame.
//
// Double buffer: the host queues raw events at any time (Queue...); the world calls BeginFrame
// at the start of each frame, which turns the queue into this frame's picture. A finger or key
// changes at most once per frame (a press and release queued together show over two frames),
// except that successive moves of one finger merge into one. Positions are in screen pixels from
// the bottom-left corner.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Enum.h"
#include "engine/Math.h"

namespace engine {

#define ENGINE_TOUCH_PHASE(X) X(Began, 0) X(Moved, 1) X(Stationary, 2) X(Ended, 3) X(Canceled, 4)
ENGINE_ENUM(TouchPhase, ENGINE_TOUCH_PHASE)

// clang-format off
#define ENGINE_KEY_CODE(KEY_)                                                                      \
    KEY_(None, 0) KEY_(Backspace, 8) KEY_(Tab, 9) KEY_(Return, 13) KEY_(Escape, 27) KEY_(Space, 32)               \
    KEY_(Alpha0, 48) KEY_(Alpha1, 49) KEY_(Alpha2, 50) KEY_(Alpha3, 51) KEY_(Alpha4, 52) KEY_(Alpha5, 53)         \
    KEY_(Alpha6, 54) KEY_(Alpha7, 55) KEY_(Alpha8, 56) KEY_(Alpha9, 57)                                     \
    KEY_(A, 97) KEY_(B, 98) KEY_(C, 99) KEY_(D, 100) KEY_(E, 101) KEY_(F, 102) KEY_(G, 103) KEY_(H, 104) KEY_(I, 105)      \
    KEY_(J, 106) KEY_(K, 107) KEY_(L, 108) KEY_(M, 109) KEY_(N, 110) KEY_(O, 111) KEY_(P, 112) KEY_(Q, 113) KEY_(R, 114)   \
    KEY_(S, 115) KEY_(T, 116) KEY_(U, 117) KEY_(V, 118) KEY_(W, 119) KEY_(X, 120) KEY_(Y, 121) KEY_(Z, 122)             \
    KEY_(Delete, 127) KEY_(UpArrow, 273) KEY_(DownArrow, 274) KEY_(RightArrow, 275) KEY_(LeftArrow, 276)       \
    KEY_(F1, 282) KEY_(F2, 283) KEY_(F3, 284) KEY_(F4, 285) KEY_(F5, 286) KEY_(F6, 287) KEY_(F7, 288) KEY_(F8, 289)     \
    KEY_(F9, 290) KEY_(F10, 291) KEY_(F11, 292) KEY_(F12, 293) KEY_(LeftShift, 304) KEY_(LeftControl, 306)
// clang-format on
ENGINE_ENUM(KeyCode, ENGINE_KEY_CODE)

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // since the last frame
    float deltaTime = 0;    // real seconds since the last change
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    Input() = delete;

    // ---- this frame's picture ----
    static int touchCount();
    // The touch at `index` (0 = the first finger down); a default touch, logged, when there is
    // no such index.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // The device's back key (Escape on the desktop) went down this frame.
    static bool backKeyDown() { return GetKeyDown(KeyCode::Escape); }
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static const std::string& inputString();  // text typed this frame (UTF-8)
    // The device's acceleration in units of gravity (x: sideways tilt); zero on a device
    // without the sensor.
    static Vector3 acceleration();

    // ---- the host's side ----
    static void QueueTouch(int fingerId, TouchPhase phase, Vector2 position);
    static void QueueKey(KeyCode key, bool down);
    static void QueueMouseButton(int button, bool down);
    static void QueueMousePosition(Vector2 position);
    static void QueueText(std::string_view utf8);
    // The sensor's reading from now on (it holds until the next one).
    static void SetAcceleration(Vector3 acceleration);
    // Builds this frame's picture from the queue; `deltaTime` is the frame's real seconds.
    static void BeginFrame(float deltaTime);
    // Forgets every queued event and the current picture.
    static void Reset();
};

}  // namespace engine
