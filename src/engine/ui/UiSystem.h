// The UI pass: lays out every canvas (anchors, layout groups, fitters, slider visuals), lists
// what to draw in drawing order, and finds what the pointer hits.
//
// Drawing order: canvases by sortingOrder (then the order they were enabled), each canvas's
// objects depth first, parents before children, siblings in order: later is on top. A hit test
// walks the same list backwards, so a click reaches the topmost raycast target.
//
// UiDriver is the headless hand of tests and scripted runs: it clicks or drags a control by its
// object path through the same pointer path as a finger.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Canvas;

struct UiDrawItem {
    const Graphic* graphic = nullptr;
    const Image* image = nullptr;  // one of these two is set
    const Text* text = nullptr;
    Rect rect;                 // screen pixels, bottom-left origin
    Rect clip;                 // drawn only inside (the screen when nothing clips)
    Color color;               // with the canvas groups' alpha and the control's tint
    float scale = 1;           // screen pixels per canvas unit (font sizes scale by it)
    bool raycastable = false;  // a raycast target under groups that block raycasts
    // Set for a graphic that fills its own mesh or has vertex effects: its triangles in screen
    // pixels with their final colours (texture coordinates 0..1 over the sprite); drawn in
    // place of the plain rectangle.
    std::shared_ptr<const UIMesh> mesh;
    // Shaped masks: how many masks (not rectangle-only RectMask2D) enclose the item, whether it
    // is such a mask's own graphic (it marks the mask's shape; drawn into the stencil even when
    // the mask hides it) and whether it draws only outside the enclosing mask's shape (a hole
    // image).
    int maskDepth = 0;
    bool maskGraphic = false;
    bool outsideMask = false;
};

// How the stencil is set for one draw item: the window renderer follows it exactly.
struct UiStencilState {
    enum class Compare { Always, Equal, NotEqual };
    enum class Pass { Keep, Replace };
    bool enabled = false;
    bool clearFirst = false;  // a first-level mask starts from an empty stencil
    bool colorWrites = true;  // false for a hidden mask graphic: stencil only
    Compare compare = Compare::Always;
    int ref = 0, readMask = 0, writeMask = 0;
    Pass pass = Pass::Keep;
};
// A mask graphic at depth d (its own mask counted) draws where the stencil holds the enclosing
// masks' bits ((1 << (d - 1)) - 1) and adds its own bit; an item inside d masks draws where all
// d bits are set; a hole image where they are not. Items outside every mask draw untested.
UiStencilState StencilStateFor(const UiDrawItem& item);

class UiSystem {
public:
    UiSystem() = delete;

    static void UpdateLayout();
    // Lays out, then lists what to draw (the list is reused between calls).
    static const std::vector<UiDrawItem>& BuildDrawList();
    // The topmost raycast target at a screen point; nullptr over nothing.
    static GameObject* Raycast(Vector2 screen);
    // Every raycast target at the point, topmost first.
    static std::vector<GameObject*> RaycastAll(Vector2 screen);
};

class UiDriver {
public:
    UiDriver() = delete;

    // Taps the centre of the object at `path` (as GameObject::Find reads it). True when the tap
    // reached it (the topmost target there is the object or one of its children); false, logged,
    // when it is missing, inactive, off screen or covered, and then nothing is tapped.
    static bool Click(std::string_view path);
    // Taps a screen point: a touch that begins and ends there.
    static void ClickAt(Vector2 screen);
    // Drags from the object's centre by `delta` pixels in `steps` moves.
    static bool Drag(std::string_view path, Vector2 delta, int steps = 4);
    // The centre of the object's rectangle on screen, after a layout pass.
    static bool CenterOf(std::string_view path, Vector2& out);
};

}  // namespace engine
