// Renderers and materials: what the hosts draw for an object. A MeshRenderer draws its object's
// MeshFilter mesh (or, without one, the built-in shape named by `shape`) in its material's
// colour and texture. The hosts report which renderers a camera sees (isVisible and the two
// visibility events).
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
    // Named values beside the main colour and texture ("_Color" is `color`).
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
    void OnEnable() override;
    void OnDisable() override;

    // The renderer's own material (each renderer has its own copy).
    Material& material() { return material_; }
    const Material& sharedMaterial() const { return material_; }
    void SetMaterial(const Material& m) { material_ = m; }

    // The world-space box around what it draws.
    virtual Bounds bounds() const;
    // Whether some camera saw it in the last drawn frame.
    bool isVisible() const { return visible_; }
    // Called by the hosts' visibility pass; raises the events on a change.
    void ReportVisible(bool visible);

    Event<> onBecameVisible;
    Event<> onBecameInvisible;

    int sortingOrder = 0;  // among transparent renderers: higher draws later

    static void Reflect(FieldList<Renderer>& f);

protected:
    Material material_;

private:
    bool visible_ = false;
};

class MeshRenderer : public Renderer {
public:
    // The mesh it draws: its object's MeshFilter mesh, else the built-in `shape`.
    std::shared_ptr<const Mesh> mesh() const;
    Bounds bounds() const override;

    static void Reflect(FieldList<MeshRenderer>& f);

    std::string shape = "box";  // built-in shape used when the object has no MeshFilter
};

// Every enabled renderer whose world bounds lie in the view of an enabled camera that draws
// its layer is reported visible; the rest invisible. The hosts run it once per drawn frame.
void UpdateRendererVisibility();

}  // namespace engine
