// The roots and groupings of the UI: canvases (drawn in order of sortingOrder, over the 3-D
// scene), the scaler that sizes a canvas to the screen, canvas groups (alpha, interactable,
// raycast blocking for a whole subtree) and masks (children are drawn and hit only inside).
#pragma once

#include <span>
#include <vector>

#include "engine/Enum.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Reflect.h"

namespace engine {

#define ENGINE_RENDER_MODE(X) X(ScreenSpaceOverlay, 0) X(ScreenSpaceCamera, 1) X(WorldSpace, 2)
ENGINE_ENUM(RenderMode, ENGINE_RENDER_MODE)

class Canvas : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    // Screen pixels per canvas unit: the scaler's factor on a root canvas, else the parent's.
    float scaleFactor() const;
    bool isRootCanvas() const;
    // Every enabled canvas, in the order enabled.
    static std::span<Canvas* const> allCanvases();
    // Runs the UI layout now (anchors, layout groups, scroll views).
    static void ForceUpdateCanvases();

    static void Reflect(FieldList<Canvas>& f);

    // Screen-space canvases all draw over the screen; the mode is kept for the game to read.
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;          // higher draws later (on top)
    bool overrideSorting = false;  // a nested canvas that sorts on its own
};

#define ENGINE_SCALE_MODE(X) X(ConstantPixelSize, 0) X(ScaleWithScreenSize, 1)
ENGINE_ENUM(CanvasScaleMode, ENGINE_SCALE_MODE)

class CanvasScaler : public Component {
public:
    // The factor for the current screen size.
    float Factor() const;

    static void Reflect(FieldList<CanvasScaler>& f);

    CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{720, 1280};
    float matchWidthOrHeight = 0.5f;  // 0: match width, 1: match height
    float scaleFactor = 1;            // for ConstantPixelSize
};

class CanvasGroup : public Component {
public:
    static void Reflect(FieldList<CanvasGroup>& f);

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// Children are drawn and hit only inside the mask's rectangle.
class Mask : public Component {
public:
    static void Reflect(FieldList<Mask>& f);
    bool showMaskGraphic = true;
};

class RectMask2D : public Mask {};

}  // namespace engine
