// The screen the game draws to: its size in pixels and its density. The desktop host sets the
// window's size; headless runs and tests keep the default portrait phone size or set their own.
#pragma once

namespace engine {

class Screen {
public:
    Screen() = delete;

    static int width();
    static int height();
    static float dpi();
    // Sizes below one pixel are taken as one pixel, so nothing divides by zero.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void Reset();  // back to 540 x 960 at 160 dpi

    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
};

}  // namespace engine
