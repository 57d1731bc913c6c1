#include "host/desktop/InputMapping.h"

#include <algorithm>

namespace host {

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;

void DesktopInputMapper::SetScreenSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

Vector2 DesktopInputMapper::ToScreen(float x, float y) const {
    return {x, static_cast<float>(height_) - y};
}

void DesktopInputMapper::Handle(const DesktopInputEvent& e) {
    switch (e.kind) {
        case DesktopInputEvent::MouseDown: {
            Vector2 p = ToScreen(e.x, e.y);
            Input::QueueMousePosition(p);
            Input::QueueMouseButton(e.button, true);
            if (e.button == 0 && !dragging_) {
                dragging_ = true;
                Input::QueueTouch(kMouseFinger, TouchPhase::Began, p);
            }
            break;
        }
        case DesktopInputEvent::MouseMove: {
            Vector2 p = ToScreen(e.x, e.y);
            Input::QueueMousePosition(p);
            if (dragging_) Input::QueueTouch(kMouseFinger, TouchPhase::Moved, p);
            break;
        }
        case DesktopInputEvent::MouseUp: {
            Vector2 p = ToScreen(e.x, e.y);
            Input::QueueMousePosition(p);
            Input::QueueMouseButton(e.button, false);
            if (e.button == 0 && dragging_) {
                dragging_ = false;
                Input::QueueTouch(kMouseFinger, TouchPhase::Ended, p);
            }
            break;
        }
        case DesktopInputEvent::KeyDown: {
            if (e.repeat) break;  // a held key is one press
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
                    dir = {0, 1};
                    break;
                case KeyCode::DownArrow:
                    dir = {0, -1};
                    break;
                default:
                    break;
            }
            if (dir.x != 0 || dir.y != 0) {
                Vector2 c{static_cast<float>(width_) * 0.5f, static_cast<float>(height_) * 0.5f};
                float len = static_cast<float>(std::min(width_, height_)) * kSwipeFraction;
                Vector2 end = c + dir * len;
                Input::QueueTouch(kSwipeFinger, TouchPhase::Began, c);
                Input::QueueTouch(kSwipeFinger, TouchPhase::Moved, end);
                Input::QueueTouch(kSwipeFinger, TouchPhase::Ended, end);
            }
            break;
        }
        case DesktopInputEvent::KeyUp:
            Input::QueueKey(e.key, false);
            break;
        case DesktopInputEvent::TextInput:
            Input::QueueText(e.text);
            break;
    }
}

}  // namespace host
