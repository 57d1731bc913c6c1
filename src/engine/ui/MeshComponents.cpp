/*
 * Connects template components to the mesh functions: graphics build their own mesh in FillMesh,
 * effects rewrite the drawn mesh in ModifyMesh, and a hole mask answers touch tests. Most methods
 * only prepare arguments and hand them on. The longer path is the polygon image, which finds its
 * sprite, takes that sprite's outline or one parsed and checked from a resource file, and replaces
 * the image's quad with it. Parsed outlines stay in a cache shared by all callers until the
 * program ends.
 */
#include "engine/ui/MeshComponents.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/Log.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Of the Image fields only the colour, the raycast flag and the sprite name are listed; FillMesh
// uses none of the type or fill settings.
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

// The inner max keeps the upper bound from going below zero, since clamp needs its bounds in
// order. With a width of 30 a thickness of 20 becomes 15; with a negative width it becomes 0.
void UICircle::OnRectChanged(Rect local) {
    thickness = std::clamp(thickness, 0.0f, std::max(0.0f, local.width / 2));
}

bool UICircle::FillMesh(Rect local, Color c, UIMesh& out) const {
    // The local rectangle is relative to the pivot: its pivot x is -xMin / width.
    const Vector2 pivot{local.width != 0 ? -local.xMin() / local.width : 0.5f,
                        local.height != 0 ? -local.yMin() / local.height : 0.5f};
    // An xMin of -50 and a width of 100 give a pivot x of 0.5. FillCircle multiplies the two again
    // to get its radius, so the radius is the distance from the pivot to the left edge.
    out = FillCircle(local, pivot, _segments, c);
    return true;
}

void Empty4Raycast::Reflect(FieldList<Empty4Raycast>& f) {
    f("raycastTarget", &Empty4Raycast::raycastTarget);
}

// Returning true with an empty mesh is what keeps the graphic invisible; false would have it drawn
// the usual way.
bool Empty4Raycast::FillMesh(Rect, Color, UIMesh& out) const {
    out = FillEmpty();
    return true;
}

void PolygonImage::Reflect(FieldList<PolygonImage>& f) {
    f("image", &PolygonImage::image);
}

namespace {

// Gives a complete, checked mesh or null, never a partly read one. A file that does not exist is
// the normal case of a sprite without an outline and is not logged here.
std::shared_ptr<const SpriteMesh> ReadOutline(const std::string& path) {
    if (!Resources::Exists(path)) return nullptr;
    std::optional<Json> json = Resources::LoadJson(path);
    if (!json) return nullptr;  // logged by the loader
    // Logs the reason and yields the typed null result, so each failed check below is a single
    // return.
    auto bad = [&path](const char* why) {
        Debug::LogError("[UI] sprite outline " + path + " ignored: " + why);
        return std::shared_ptr<const SpriteMesh>();
    };
    const Json& j = *json;
    // The keys are confirmed before they are indexed, because j is const and a lookup cannot
    // create a missing entry.
    if (!j.is_object() || !j.contains("vertices") || !j.contains("uv") ||
        !j.contains("triangles") || !j["vertices"].is_array() || !j["uv"].is_array() ||
        !j["triangles"].is_array())
        return bad("it needs the lists vertices, uv and triangles");
    auto mesh = std::make_shared<SpriteMesh>();
    auto point = [](const Json& p, Vector2& out) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            return false;
        out = {p[0].get<float>(), p[1].get<float>()};
        return true;
    };
    for (const Json& p : j["vertices"]) {
        Vector2 v;
        if (!point(p, v)) return bad("a vertex is not two numbers");
        mesh->vertices.push_back(v);
    }
    for (const Json& p : j["uv"]) {
        Vector2 v;
        if (!point(p, v)) return bad("a texture coordinate is not two numbers");
        mesh->uv.push_back(v);
    }
    for (const Json& t : j["triangles"]) {
        // Fractions are refused here, since get<int> would silently cut 1.5 down to 1.
        if (!t.is_number_integer()) return bad("a triangle index is not a whole number");
        mesh->triangles.push_back(t.get<int>());
    }
    if (mesh->uv.size() != mesh->vertices.size()) return bad("vertices and uv differ in count");
    if (mesh->triangles.empty() || mesh->triangles.size() % 3 != 0)
        return bad("the triangle list is not whole triangles");
    // Runs after all lists are read, as the vertex count is the limit: with 4 vertices the indices
    // 0 to 3 pass and 4 rejects the file.
    for (int t : mesh->triangles)
        if (t < 0 || t >= static_cast<int>(mesh->vertices.size()))
            return bad("a triangle index lies outside the vertices");
    return mesh;
}

}  // namespace

std::shared_ptr<const SpriteMesh> SpriteOutline(std::string_view spriteName) {
    // Read once per name, a missing or bad file included (so it is logged once).
    static std::map<std::string, std::shared_ptr<const SpriteMesh>, std::less<>> cache;
    if (spriteName.empty()) return nullptr;
    // The transparent std::less<> lets find compare the string_view directly, so a hit builds no
    // string. A stored null counts as a hit too.
    if (auto it = cache.find(spriteName); it != cache.end()) return it->second;
    auto mesh = ReadOutline("Sprites/" + std::string(spriteName) + ".outline.json");
    cache.emplace(std::string(spriteName), mesh);
    return mesh;
}

void PolygonImage::ModifyMesh(UIMesh& mesh) const {
    const Image* img = image.Get();
    if (img == nullptr) img = gameObject().GetComponent<Image>();
    if (img == nullptr || img->type != ImageType::Simple || mesh.vertices.empty()) return;
    std::shared_ptr<Sprite> sprite = img->spriteData;
    if (!sprite && !img->sprite.empty()) sprite = NamedSprites::Find(img->sprite);
    // A sprite object, made in code or registered, decides alone: the outline file is looked up by
    // name only when there is no such object.
    std::shared_ptr<const SpriteMesh> outline =
        sprite ? sprite->polygon() : SpriteOutline(img->sprite);
    if (!outline) return;
    // The first vertex's colour goes to the whole outline, so colours that differ between the
    // corners do not survive; an effect that varies them has to run after this one. If the call
    // refuses the mesh or the outline, the mesh stays as it was.
    FillPolygonFromSprite(mesh, *outline, mesh.vertices.front().color);
}

void BlendColor::Reflect(FieldList<BlendColor>& f) {
    f("blendMode", &BlendColor::blendMode)("color", &BlendColor::color);
}

// The cast goes by number, so BLEND_MODE and BlendMode must keep the same numbering. The direction
// cast in GradientColor relies on the same match.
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

// The transform may not be a RectTransform, in which case the cast gives null; the test then gets
// false as its first argument and an empty rectangle, just as an inactive or disabled mask passes
// false.
bool HoleMask::IsRaycastLocationValid(Vector2 screen) const {
    auto* rt = dynamic_cast<const RectTransform*>(&transform());
    return HoleMaskRaycastValid(isActiveAndEnabled() && rt != nullptr,
                                rt != nullptr ? rt->screenRect() : Rect{}, screen);
}

}  // namespace engine
