/*
 * Holds material properties, works out the box each renderer occupies in the world, and tracks
 * which renderers a camera sees. Reading isVisible or adding a visibility handler puts an enabled
 * renderer on a shared list; UpdateRendererVisibility tests that list against the enabled cameras
 * and passes each result to ReportVisible, which raises events on a change. A shared pass counter,
 * noted when a renderer is enabled, tells Watch whether a pass has already gone by that the
 * renderer missed.
 */
#include "engine/Renderer.h"

#include "engine/Camera.h"

#include <algorithm>
#include <vector>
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
    // The main colour lives in its own field, so "_Color" never enters colors_ and both ways of
    // setting it agree.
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
    // The two built-in names count as present even when no texture has been named.
    return key == "_Color" || key == "_MainTex" || floats_.contains(key) || colors_.contains(key);
}
void Material::Reflect(FieldList<Material>& f) {
    f("name", &Material::name)("color", &Material::color)("texture", &Material::mainTexture)(
        "textureScale", &Material::mainTextureScale)("textureOffset", &Material::mainTextureOffset)(
        "renderQueue", &Material::renderQueue)("floats", &Material::floats_);
}

// ---- Renderer ----

namespace {
uint64_t visibilityPasses = 0;
// The enabled renderers something reads the visibility of.
std::vector<Renderer*>& WatchedRenderers() {
    static std::vector<Renderer*> list;
    return list;
}
}  // namespace

uint64_t RendererVisibilityPasses() {
    return visibilityPasses;
}

void Renderer::OnEnable() {
    Instances<Renderer>::Add(this);
    enabledAtPass_ = visibilityPasses;
    // watched_ outlasts a disable, so a renderer watched earlier rejoins the list here without
    // another read or handler.
    if (watched_ && !inWatchedList_) {
        inWatchedList_ = true;
        WatchedRenderers().push_back(this);
    }
}
void Renderer::OnDisable() {
    Instances<Renderer>::Remove(this);
    if (inWatchedList_) {
        inWatchedList_ = false;
        std::erase(WatchedRenderers(), this);
    }
    // Quietly: the object may be going away, and its subscribers with it.
    visible_ = false;
}

void Renderer::Watch() const {
    if (watched_) return;
    watched_ = true;
    auto* self = const_cast<Renderer*>(this);
    const auto& enabled = Instances<Renderer>::All();
    // A disabled renderer only keeps the flag; OnEnable lists it later.
    if (std::find(enabled.begin(), enabled.end(), this) == enabled.end()) return;
    self->inWatchedList_ = true;
    WatchedRenderers().push_back(self);
    // Untested until now: what a pass since it was enabled would have found.
    if (visibilityPasses > enabledAtPass_) visible_ = SeenByACamera();
}

bool Renderer::isVisible() const {
    Watch();
    return visible_;
}

bool Renderer::SeenByACamera() const {
    if (!isActiveAndEnabled()) return false;
    Bounds b = bounds();
    // The mask keeps the shift within 0 to 31: layer 5 gives 32, and layer 33 wraps to bit 1.
    int layerBit = 1 << (gameObject().layer() & 31);
    for (Camera* c : Instances<Camera>::All())
        if (c->isActiveAndEnabled() && (c->cullingMask & layerBit) != 0 && c->IsInView(b))
            return true;
    return false;
}

Bounds Renderer::bounds() const {
    return {transform().position(), {}};
}

void Renderer::ReportVisible(bool visible) {
    if (visible == visible_) return;
    // Stored before the event is raised, so a handler that reads isVisible gets the new state.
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
    // Called for its side effect: it brings shapeMesh_ up to date with `shape`, and the shared
    // pointer is then returned so the caller shares ownership.
    MeshPointer();
    return shapeMesh_;
}

const Mesh* MeshRenderer::MeshPointer() const {
    const GameObject& go = gameObject();
    if (filterLookedAt_ != go.componentsVersion()) {
        filter_ = GetComponent<MeshFilter>();
        filterLookedAt_ = go.componentsVersion();
    }
    // A MeshFilter wins over `shape` even when it has no mesh; the result is then null and
    // bounds() falls back to a point at the transform's position.
    if (filter_ != nullptr) return filter_->meshPointer();
    // The flag records that a look-up was made, so a shape for which Builtin gave null is not
    // asked for again until the name changes.
    if (!shapeLooked_ || shapeName_ != shape) {
        shapeMesh_ = Mesh::Builtin(shape);
        shapeName_ = shape;
        shapeLooked_ = true;
    }
    return shapeMesh_.get();
}

Bounds MeshRenderer::bounds() const {
    const Mesh* m = MeshPointer();
    if (m == nullptr) return Renderer::bounds();
    Bounds local = m->bounds();
    const Transform& t = transform();
    uint32_t version = t.worldVersion();
    // The local box is compared as well as the mesh pointer, so a mesh whose bounds changed in
    // place still causes a recompute.
    if (boundsTransform_ == &t && version == boundsVersion_ && m == boundsMesh_ &&
        local.center == boundsLocal_.center && local.extents == boundsLocal_.extents)
        return worldBounds_;
    // The corners through the world pose, read once (what TransformPoint does per corner).
    const Vector3 position = t.position(), scale = t.lossyScale();
    const Quaternion rotation = t.rotation();
    auto toWorld = [&](Vector3 v) { return position + rotation * Vector3::Scale(scale, v); };
    Vector3 lo = local.min(), hi = local.max();
    Bounds world{toWorld(lo), {}};
    // Bits 0, 1 and 2 of i pick the high or low x, y and z, which visits all eight corners; under
    // rotation any of them may be the outermost. With no rotation, position x 1, scale 2 and local
    // x from -0.5 to 0.5, the world box spans x 0 to 2.
    for (int i = 0; i < 8; ++i)
        world.Encapsulate(
            toWorld({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z}));
    worldBounds_ = world;
    boundsLocal_ = local;
    boundsMesh_ = m;
    boundsVersion_ = version;
    boundsTransform_ = &t;
    return world;
}

void MeshRenderer::Reflect(FieldList<MeshRenderer>& f) {
    f("material", &MeshRenderer::material_)("sortingOrder", &MeshRenderer::sortingOrder)(
        "shape", &MeshRenderer::shape);
}

void UpdateRendererVisibility() {
    // Counted even when nothing is watched, because Watch compares this with enabledAtPass_. A
    // renderer enabled at count 3 and first read at count 4 is tested on the spot; one first read
    // while the count is still 3 stays invisible until the next pass.
    ++visibilityPasses;
    auto& watched = WatchedRenderers();
    if (watched.empty()) return;
    struct View {
        int cullingMask;
        Matrix4x4 projectionView;
    };
    // Kept between passes so a pass allocates nothing once warmed up.
    static std::vector<View> views;
    static std::vector<Renderer*> walk;
    views.clear();
    for (Camera* c : Instances<Camera>::All())
        if (c->isActiveAndEnabled()) views.push_back({c->cullingMask, c->projectionViewMatrix()});
    // A handler may enable or disable renderers: the pass walks a copy, skipping any that left.
    walk.assign(watched.begin(), watched.end());
    for (Renderer* r : walk) {
        // Checked at each turn, since an earlier handler in this pass may have disabled this
        // renderer. One that joins during the walk is not in the copy and is first walked in the
        // next pass.
        if (!r->inWatchedList_) continue;
        bool seen = false;
        if (r->isActiveAndEnabled()) {
            Bounds b = r->bounds();
            int layerBit = 1 << (r->gameObject().layer() & 31);
            for (const View& v : views)
                if ((v.cullingMask & layerBit) != 0 && Camera::IsInView(v.projectionView, b)) {
                    seen = true;
                    break;
                }
        }
        r->ReportVisible(seen);
    }
}

}  // namespace engine
