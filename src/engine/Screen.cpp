/*
 * Holds the size and density in plain file-level variables, with no lock, and hands them out
 * through static functions.
 */
#include "engine/Screen.h"

#include <algorithm>

namespace engine {
namespace {
int gWidth = Screen::kDefaultWidth;
int gHeight = Screen::kDefaultHeight;
float gDpi = 160;
}  // namespace

int Screen::width() {
    return gWidth;
}
int Screen::height() {
    return gHeight;
}
float Screen::dpi() {
    return gDpi;
}
void Screen::SetSize(int width, int height) {
    gWidth = std::max(1, width);
    gHeight = std::max(1, height);
}
void Screen::SetDpi(float dpi) {
    // Zero, a negative number or NaN falls back to 160.
    gDpi = dpi > 0 ? dpi : 160;
}
void Screen::Reset() {
    gWidth = kDefaultWidth;
    gHeight = kDefaultHeight;
    gDpi = 160;
}

}  // namespace engine
