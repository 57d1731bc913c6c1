#include "engine/Renderer.h"

#include "engine/Camera.h"
#include "engine/Instances.h"

namespace engine {

// ---- Material ----

void Material::SetFloat(std::string_view key, float value) {
    floats_.insert_or_assign(std::string(key), value);
}
float Material::GetFloat(std::string_view key, float def) const {
    auto it = floats_.find(key);
    return it == floats_.end() ? def : it->second;
}
void Material::SetColor(std::string_view key, Color value) {
    if (key == "_Color") {
        color = value;
        return;
    }
    colors_.insert_or_assign(std::string(key), value);
}
Color Material::GetColor(std::string_view key) const {
    if (key == "_Color") return color;
    auto it = colors_.find(key);
    return it == colors_.end() ? Color{} : it->second;
}
bool Material::HasProperty(std::string_view key) const {
    return key == "_Color" || key == "_MainTex" || floats_.contains(key) || colors_.contains(key);
}
void Material::Reflect(FieldList<Material>& f) {
    f("name", &Material::name)("color", &Material::color)("texture", &Material::mainTexture)(
        "textureScale", &Material::mainTextureScale)("textureOffset", &Material::mainTextureOffset)(
        "renderQueue", &Material::renderQueue);
}

// ---- Renderer ----

void Renderer::OnEnable() {
    Instances<Renderer>::Add(this);
}
void Renderer::OnDisable() {
    Instances<Renderer>::Remove(this);
    // Quietly: the object may be going away, and its subscribers with it.
    visible_ = false;
}

Bounds Renderer::bounds() const {
    return {transform().position(), {}};
}

void Renderer::ReportVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    if (visible)
        onBecameVisible.Invoke();
    else
        onBecameInvisible.Invoke();
}

void Renderer::Reflect(FieldList<Renderer>& f) {
    f("material", &Renderer::material_)("sortingOrder", &Renderer::sortingOrder);
}

// ---- MeshRenderer ----

std::shared_ptr<const Mesh> MeshRenderer::mesh() const {
    if (auto* filter = GetComponent<MeshFilter>()) return filter->sharedMesh();
    return Mesh::Builtin(shape);
}

Bounds MeshRenderer::bounds() const {
    auto m = mesh();
    if (!m) return Renderer::bounds();
    Bounds local = m->bounds();
    const Transform& t = transform();
    Vector3 lo = local.min(), hi = local.max();
    Bounds world{t.TransformPoint(lo), {}};
    for (int i = 0; i < 8; ++i)
        world.Encapsulate(t.TransformPoint(
            {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z}));
    return world;
}

void MeshRenderer::Reflect(FieldList<MeshRenderer>& f) {
    f("material", &MeshRenderer::material_)("sortingOrder", &MeshRenderer::sortingOrder)(
        "shape", &MeshRenderer::shape);
}

void UpdateRendererVisibility() {
    const auto& cameras = Instances<Camera>::All();
    for (Renderer* r : Instances<Renderer>::All()) {
        bool seen = false;
        if (r->isActiveAndEnabled()) {
            Bounds b = r->bounds();
            int layerBit = 1 << (r->gameObject().layer() & 31);
            for (Camera* c : cameras)
                if (c->isActiveAndEnabled() && (c->cullingMask & layerBit) != 0 && c->IsInView(b)) {
                    seen = true;
                    break;
                }
        }
        r->ReportVisible(seen);
    }
}

}  // namespace engine
