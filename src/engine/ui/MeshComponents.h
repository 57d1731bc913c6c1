// The canvas toolkit's own-mesh graphics and vertex effects as components for templates:
// SimpleRoundedImage (a rounded rectangle), UICircle (a filled disc), Empty4Raycast (draws
// nothing, still catches touches), BlendColor and GradientColor (vertex colouring) and HoleMask
// (touches pass through its rectangle).
#pragma once

#include <memory>
#include <string_view>

#include "engine/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/MeshGraphics.h"

namespace engine {

class SimpleRoundedImage : public Image {
public:
    static constexpr int MaxTriangleNum = 20;
    static constexpr int MinTriangleNum = 1;
    static void Reflect(FieldList<SimpleRoundedImage>& f);
    bool FillMesh(Rect local, Color color, UIMesh& out) const override;

    float Radius = 10;
    int TriangleNum = 6;
};

class UICircle : public Image {
public:
    static constexpr int FILL_PERCENT = 100;
    static void Reflect(FieldList<UICircle>& f);
    bool FillMesh(Rect local, Color color, UIMesh& out) const override;
    int segments() const { return _segments; }
    void segments(int value) { _segments = value; }
    // Keeps the thickness within 0 .. half the rectangle's width.
    void OnRectChanged(Rect local);

    float thickness = 5;  // kept within range; the disc is filled whatever its value

private:
    int _segments = 36;
};

class Empty4Raycast : public Graphic {
public:
    static void Reflect(FieldList<Empty4Raycast>& f);
    bool FillMesh(Rect local, Color color, UIMesh& out) const override;
};

class BlendColor : public MeshEffect {
public:
#define ENGINE_BLEND_COLOR_MODE(X) X(Multiply, 0) X(Additive, 1) X(Subtractive, 2) X(Override, 3)
    ENGINE_NESTED_ENUM(BLEND_MODE, ENGINE_BLEND_COLOR_MODE)
    static void Reflect(FieldList<BlendColor>& f);
    void ModifyMesh(UIMesh& mesh) const override;

    BLEND_MODE blendMode = BLEND_MODE::Multiply;
    Color color{0.5f, 0.5f, 0.5f, 1};
};

class GradientColor : public MeshEffect {
public:
#define ENGINE_GRADIENT_DIRECTION(X) X(Vertical, 0) X(Horizontal, 1) X(Both, 2)
    ENGINE_NESTED_ENUM(DIRECTION, ENGINE_GRADIENT_DIRECTION)
    static void Reflect(FieldList<GradientColor>& f);
    void ModifyMesh(UIMesh& mesh) const override;

    DIRECTION direction = DIRECTION::Both;
    Color colorTop{1, 1, 1, 1};
    Color colorBottom{0, 0, 0, 1};
    Color colorLeft{1, 0, 0, 1};
    Color colorRight{0, 0, 1, 1};
};

// The outline mesh of a resource sprite, read once from "Sprites/<name>.outline.json" (written by
// the icon script beside the picture): "vertices" (pixels from the picture's bottom-left
// corner), "uv" (0..1) and "triangles" (vertex indices). Null for a sprite without one; a file
// whose lists are malformed or disagree is logged once and taken as none.
std::shared_ptr<const SpriteMesh> SpriteOutline(std::string_view spriteName);

// Draws an image as its sprite's own outline instead of the whole rectangle (only a simple
// image with a sprite that has an outline mesh: the sprite object's own, else the resource
// sprite's outline file; otherwise the image draws as usual).
class PolygonImage : public MeshEffect {
public:
    static void Reflect(FieldList<PolygonImage>& f);
    void ModifyMesh(UIMesh& mesh) const override;

    Ref<Image> image;  // the image on the same object when not set
};

// A mask whose own rectangle lets touches through (the hole of a guide overlay).
class HoleMask : public RaycastFilter {
public:
    static void Reflect(FieldList<HoleMask>& f);
    bool IsRaycastLocationValid(Vector2 screen) const override;
};

}  // namespace engine
