// How the desktop's mouse and keyboard stand in for a phone's touch screen and back key:
//   - a left-button drag is a finger (touch began, moved, ended) and the mouse itself;
//   - each arrow key is a short swipe in its direction by a second finger: began at the screen's
//     centre, moved a sixth of the screen's shorter side, ended (over three frames);
//   - Escape is the back key; every key is also a key, typed text is typed text.
// Window coordinates (top-left origin) become screen coordinates (bottom-left origin).
#pragma once

#include <cstdint>
#include <string>

#include "engine/Input.h"
#include "engine/Math.h"

namespace host {

struct DesktopInputEvent {
    enum Kind { MouseDown, MouseMove, MouseUp, KeyDown, KeyUp, TextInput } kind = MouseMove;
    float x = 0, y = 0;  // window pixels, top-left origin
    int button = 0;      // 0 left, 1 right, 2 middle
    engine::KeyCode key = engine::KeyCode::None;
    bool repeat = false;  // a key held down repeating
    std::string text;
};

// The game's key for an SDL key code; KeyCode::None for keys the game does not know.
engine::KeyCode KeyFromSdl(int32_t sdlKeycode);

class DesktopInputMapper {
public:
    DesktopInputMapper(int width, int height) { SetScreenSize(width, height); }
    void SetScreenSize(int width, int height);
    // Queues what the event stands for on engine::Input.
    void Handle(const DesktopInputEvent& e);

    static constexpr int kMouseFinger = 0;
    static constexpr int kSwipeFinger = 1;
    // The length of an arrow-key swipe, as a fraction of the screen's shorter side.
    static constexpr float kSwipeFraction = 1.0f / 6.0f;
    // The sideways tilt a held left or right arrow gives, in units of gravity.
    static constexpr float kKeyTilt = 0.8f;

private:
    engine::Vector2 ToScreen(float x, float y) const;
    int width_ = 1, height_ = 1;
    bool dragging_ = false;
};

}  // namespace host
