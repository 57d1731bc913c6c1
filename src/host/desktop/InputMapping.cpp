/*
 * Translates SDL key codes into the game's key codes and replays desktop events as engine::Input
 * calls. Handle expects events whose key is already a KeyCode, so KeyFromSdl belongs before it.
 * Pointer positions pass through ToScreen, which flips them with the height last given to
 * SetScreenSize, so a resize must be reported before later events. The drag flag carries state
 * from one mouse event to the next, while an arrow key queues its whole swipe at once.
 */
#include "host/desktop/InputMapping.h"

#include <SDL_keycode.h>

#include <algorithm>

namespace host {

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;

KeyCode KeyFromSdl(int32_t k) {
    // Printable keys share their codes with the game's (lower-case letters, digits, controls).
    if ((k >= SDLK_a && k <= SDLK_z) || (k >= SDLK_0 && k <= SDLK_9) || k == SDLK_BACKSPACE ||
        k == SDLK_TAB || k == SDLK_RETURN || k == SDLK_ESCAPE || k == SDLK_SPACE ||
        k == SDLK_DELETE)
        return static_cast<KeyCode>(k);
    // The function keys are mapped by their distance from F1, which needs KeyCode::F1 to F12 to be
    // consecutive: SDLK_F5 is 4 past SDLK_F1 and gives KeyCode::F1 + 4.
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_AC_BACK:  // a phone's back key, where SDL reports one
            return KeyCode::Escape;
        default:
            return KeyCode::None;
    }
}

void DesktopInputMapper::SetScreenSize(int width, int height) {
    // A zero or negative size becomes 1, so the swipe length stays above zero.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

Vector2 DesktopInputMapper::ToScreen(float x, float y) const {
    // With a height of 720, a window y of 700 becomes 20.
    return {x, static_cast<float>(height_) - y};
}

void DesktopInputMapper::Handle(const DesktopInputEvent& e) {
    switch (e.kind) {
        case DesktopInputEvent::MouseDown: {
            Vector2 p = ToScreen(e.x, e.y);
            Input::QueueMousePosition(p);
            Input::QueueMouseButton(e.button, true);
            // Other buttons never start a finger, and a second left press during a drag queues no
            // second Began.
            if (e.button == 0 && !dragging_) {
                dragging_ = true;
                Input::QueueTouch(kMouseFinger, TouchPhase::Began, p);
            }
            break;
        }
        case DesktopInputEvent::MouseMove: {
            Vector2 p = ToScreen(e.x, e.y);
            Input::QueueMousePosition(p);
            // Moving without the left button held moves only the mouse, since no finger is down.
            if (dragging_) Input::QueueTouch(kMouseFinger, TouchPhase::Moved, p);
            break;
        }
        case DesktopInputEvent::MouseUp: {
            Vector2 p = ToScreen(e.x, e.y);
            Input::QueueMousePosition(p);
            Input::QueueMouseButton(e.button, false);
            // Ended is queued only for a finger that began here; the button release above is
            // queued either way.
            if (e.button == 0 && dragging_) {
                dragging_ = false;
                Input::QueueTouch(kMouseFinger, TouchPhase::Ended, p);
            }
            break;
        }
        case DesktopInputEvent::KeyDown: {
            // Letting repeats through would also queue a new swipe for each one.
            if (e.repeat || e.key == KeyCode::None) break;  // a held key is one press
            Input::QueueKey(e.key, true);
            Vector2 dir;
            switch (e.key) {
                case KeyCode::LeftArrow:
                    dir = {-1, 0};
                    break;
                case KeyCode::RightArrow:
                    dir = {1, 0};
                    break;
                case KeyCode::UpArrow:
                    // Up is positive because the swipe is built in screen coordinates, whose y
                    // grows upwards.
                    dir = {0, 1};
                    break;
                case KeyCode::DownArrow:
                    dir = {0, -1};
                    break;
                default:
                    break;
            }
            // The desktop has no tilt sensor: a held side arrow tilts the "device" that way
            // (the sling run's swing), as well as swiping.
            if (dir.x != 0) Input::SetAcceleration({dir.x * kKeyTilt, 0, 0});
            if (dir.x != 0 || dir.y != 0) {
                Vector2 c{static_cast<float>(width_) * 0.5f, static_cast<float>(height_) * 0.5f};
                // On a 1280 by 720 screen the length is 120, so a right arrow swipes from (640,
                // 360) to (760, 360).
                float len = static_cast<float>(std::min(width_, height_)) * kSwipeFraction;
                Vector2 end = c + dir * len;
                Input::QueueTouch(kSwipeFinger, TouchPhase::Began, c);
                Input::QueueTouch(kSwipeFinger, TouchPhase::Moved, end);
                Input::QueueTouch(kSwipeFinger, TouchPhase::Ended, end);
            }
            break;
        }
        case DesktopInputEvent::KeyUp:
            if (e.key != KeyCode::None) Input::QueueKey(e.key, false);
            // The tilt is set once at the press, so it has to be cleared here or it would outlast
            // the key.
            if (e.key == KeyCode::LeftArrow || e.key == KeyCode::RightArrow)
                Input::SetAcceleration({});
            break;
        case DesktopInputEvent::TextInput:
            Input::QueueText(e.text);
            break;
    }
}

}  // namespace host
