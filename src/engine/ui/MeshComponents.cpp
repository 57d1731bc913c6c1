#include "engine/ui/MeshComponents.h"

#include <algorithm>

#include "engine/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void SimpleRoundedImage::Reflect(FieldList<SimpleRoundedImage>& f) {
    f("color", &SimpleRoundedImage::color)("raycastTarget", &SimpleRoundedImage::raycastTarget)(
        "sprite", &SimpleRoundedImage::sprite)("Radius", &SimpleRoundedImage::Radius)(
        "TriangleNum", &SimpleRoundedImage::TriangleNum);
}

bool SimpleRoundedImage::FillMesh(Rect local, Color c, UIMesh& out) const {
    // Texture coordinates span the sprite (the renderer maps 0..1 onto the sprite's part of its
    // texture); without a sprite they are zero.
    const bool hasSprite = !sprite.empty() || spriteData != nullptr;
    out = FillRoundedRect(local, hasSprite ? Rect{0, 0, 1, 1} : Rect{}, Radius, TriangleNum, c);
    return true;
}

void UICircle::Reflect(FieldList<UICircle>& f) {
    f("color", &UICircle::color)("raycastTarget", &UICircle::raycastTarget)(
        "sprite", &UICircle::sprite)("thickness", &UICircle::thickness)("segments",
                                                                         &UICircle::_segments);
}

void UICircle::OnRectChanged(Rect local) {
    thickness = std::clamp(thickness, 0.0f, std::max(0.0f, local.width / 2));
}

bool UICircle::FillMesh(Rect local, Color c, UIMesh& out) const {
    // The local rectangle is relative to the pivot: its pivot x is -xMin / width.
    const Vector2 pivot{local.width != 0 ? -local.xMin() / local.width : 0.5f,
                        local.height != 0 ? -local.yMin() / local.height : 0.5f};
    out = FillCircle(local, pivot, _segments, c);
    return true;
}

void Empty4Raycast::Reflect(FieldList<Empty4Raycast>& f) {
    f("raycastTarget", &Empty4Raycast::raycastTarget);
}

bool Empty4Raycast::FillMesh(Rect, Color, UIMesh& out) const {
    out = FillEmpty();
    return true;
}

void PolygonImage::Reflect(FieldList<PolygonImage>& f) {
    f("image", &PolygonImage::image);
}

void PolygonImage::ModifyMesh(UIMesh& mesh) const {
    const Image* img = image.Get();
    if (img == nullptr) img = gameObject().GetComponent<Image>();
    if (img == nullptr || img->type != ImageType::Simple || mesh.vertices.empty()) return;
    std::shared_ptr<Sprite> sprite = img->spriteData;
    if (!sprite && !img->sprite.empty()) sprite = NamedSprites::Find(img->sprite);
    if (!sprite || !sprite->polygon()) return;
    FillPolygonFromSprite(mesh, *sprite->polygon(), mesh.vertices.front().color);
}

void BlendColor::Reflect(FieldList<BlendColor>& f) {
    f("blendMode", &BlendColor::blendMode)("color", &BlendColor::color);
}

void BlendColor::ModifyMesh(UIMesh& mesh) const {
    BlendVertexColors(mesh, static_cast<BlendMode>(static_cast<int>(blendMode)), color);
}

void GradientColor::Reflect(FieldList<GradientColor>& f) {
    f("direction", &GradientColor::direction)("colorTop", &GradientColor::colorTop)(
        "colorBottom", &GradientColor::colorBottom)("colorLeft", &GradientColor::colorLeft)(
        "colorRight", &GradientColor::colorRight);
}

void GradientColor::ModifyMesh(UIMesh& mesh) const {
    GradientVertexColors(mesh, static_cast<GradientDirection>(static_cast<int>(direction)),
                         colorTop, colorBottom, colorLeft, colorRight);
}

void HoleMask::Reflect(FieldList<HoleMask>&) {}

bool HoleMask::IsRaycastLocationValid(Vector2 screen) const {
    auto* rt = dynamic_cast<const RectTransform*>(&transform());
    return HoleMaskRaycastValid(isActiveAndEnabled() && rt != nullptr,
                                rt != nullptr ? rt->screenRect() : Rect{}, screen);
}

}  // namespace engine
