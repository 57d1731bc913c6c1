// Renderers and materials: what the hosts draw for an object. A MeshRenderer draws its object's
// MeshFilter mesh (or, without one, the built-in shape named by `shape`) in its material's
// colour and texture. The hosts report which renderers a camera sees (isVisible and the two
// visibility events).
//
// Visibility is worked out only for renderers something reads it of: a renderer becomes watched
// the first time its isVisible is read or a handler is added to one of its visibility events,
// and from then on every visibility pass tests it. When it becomes watched after a pass has run,
// its state is taken at that moment from the cameras, quietly, so the events report only later
// changes, as they would had it been tested all along. World bounds are cached per renderer and
// recomputed only when its transform moved or its mesh changed.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Mesh.h"
#include "engine/Rect.h"
#include "engine/Reflect.h"

namespace engine {

class Material {
public:
    // The float that draws a material grey: 1 a locked look (the colour's luminance, dimmed),
    // 0 (or unset) its own colours. The window's mesh shader reads it.
    static constexpr std::string_view kColorType = "colorType";
    // The colour a material's main colour is drawn in, "colorType" applied; the mesh shader
    // does the same per pixel.
    Color DrawnColor() const { return DrawnColor(color, GetFloat(kColorType, 0)); }
    static Color DrawnColor(Color c, float colorType) {
        if (colorType < 0.5f) return c;
        const float grey = (0.299f * c.r + 0.587f * c.g + 0.114f * c.b) * 0.8f;
        return {grey, grey, grey, c.a};
    }
    // Named values beside the main colour and texture ("_Color" is `color`); the floats are
    // also read from a template's "floats" object ({"colorType": 1}).
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name, float def = 0) const;
    void SetColor(std::string_view name, Color value);
    Color GetColor(std::string_view name) const;  // white when unset
    bool HasProperty(std::string_view name) const;

    static void Reflect(FieldList<Material>& f);

    std::string name;
    Color color;                      // the main colour ("_Color")
    std::string mainTexture;          // texture name: "Textures/<name>.png" in the resources
    Vector2 mainTextureScale{1, 1};   // texture tiling
    Vector2 mainTextureOffset{0, 0};  // texture offset
    int renderQueue = 2000;           // below 3000: opaque, drawn first; from 3000: transparent

private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
};

class Renderer : public Component {
public:
    // A visibility event: adding a handler makes its renderer watched.
    class VisibilityEvent : public Event<> {
    public:
        explicit VisibilityEvent(const Renderer* owner) : owner_(owner) {}
        Token Add(Handler handler) {
            owner_->Watch();
            return Event<>::Add(std::move(handler));
        }
        Token AddKeyed(const void* key, Handler handler) {
            owner_->Watch();
            return Event<>::AddKeyed(key, std::move(handler));
        }

    private:
        const Renderer* owner_;
    };

    Renderer() : onBecameVisible(this), onBecameInvisible(this) {}
    void OnEnable() override;
    void OnDisable() override;

    // The renderer's own material (each renderer has its own copy).
    Material& material() { return material_; }
    const Material& sharedMaterial() const { return material_; }
    void SetMaterial(const Material& m) { material_ = m; }

    // The world-space box around what it draws.
    virtual Bounds bounds() const;
    // Whether some camera saw it in the last drawn frame (see above: the first read makes it
    // watched).
    bool isVisible() const;
    bool watched() const { return watched_; }
    // Called by the hosts' visibility pass; raises the events on a change.
    void ReportVisible(bool visible);
    // Whether an enabled camera that draws its layer sees it now.
    bool SeenByACamera() const;

    VisibilityEvent onBecameVisible;
    VisibilityEvent onBecameInvisible;

    int sortingOrder = 0;  // among transparent renderers: higher draws later

    static void Reflect(FieldList<Renderer>& f);

protected:
    Material material_;

private:
    friend void UpdateRendererVisibility();
    void Watch() const;

    mutable bool visible_ = false;
    mutable bool watched_ = false;
    bool inWatchedList_ = false;
    uint64_t enabledAtPass_ = 0;  // the visibility pass count when it was last enabled
};

class MeshRenderer : public Renderer {
public:
    // The mesh it draws: its object's MeshFilter mesh, else the built-in `shape`.
    std::shared_ptr<const Mesh> mesh() const;
    Bounds bounds() const override;

    static void Reflect(FieldList<MeshRenderer>& f);

    std::string shape = "box";  // built-in shape used when the object has no MeshFilter

private:
    // The mesh it draws, from cached look-ups: the MeshFilter is looked up again only when the
    // object's components changed, the built-in shape only when `shape` changed.
    const Mesh* MeshPointer() const;

    mutable const MeshFilter* filter_ = nullptr;
    mutable uint32_t filterLookedAt_ = UINT32_MAX;  // components version of that look-up
    mutable std::shared_ptr<const Mesh> shapeMesh_;
    mutable std::string shapeName_;
    mutable bool shapeLooked_ = false;
    // The world bounds last computed, and what they were computed from.
    mutable Bounds worldBounds_;
    mutable Bounds boundsLocal_;
    mutable const Mesh* boundsMesh_ = nullptr;
    mutable uint32_t boundsVersion_ = 0;
    mutable const Transform* boundsTransform_ = nullptr;
};

// Every watched enabled renderer whose world bounds lie in the view of an enabled camera that
// draws its layer is reported visible; the rest invisible. The hosts run it once per drawn frame;
// with no watched renderer it does nothing. Each camera's projection-view matrix is built once
// per pass.
void UpdateRendererVisibility();
// The number of passes run so far (for tests).
uint64_t RendererVisibilityPasses();

}  // namespace engine
