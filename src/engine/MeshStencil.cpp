/*
 * Works out the stencil state of a draw from a material's float properties, either the renderer's
 * own material or a shared one found by name. The name table holds functions rather than pointers,
 * and each lookup calls the function again, so the answer follows the owner's current state.
 */
#include "engine/MeshStencil.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/Log.h"
#include "engine/Renderer.h"

namespace engine {

namespace {
std::map<std::string, SharedMaterials::Source, std::less<>>& Table() {
    static std::map<std::string, SharedMaterials::Source, std::less<>> table;
    return table;
}
// Logs `what` the first time it is seen.
void LogOnce(const std::string& what) {
    // Keyed by the whole text, so the same material with another bad value logs again.
    static std::set<std::string, std::less<>> seen;
    if (seen.insert(what).second) Debug::LogWarning(what);
}
}  // namespace

void SharedMaterials::Register(std::string name, Source source) {
    // An empty source is ignored and leaves an earlier registration of the name in place.
    if (!source) return;
    Table().insert_or_assign(std::move(name), std::move(source));
}
void SharedMaterials::Unregister(std::string_view name) {
    if (auto it = Table().find(name); it != Table().end()) Table().erase(it);
}
const Material* SharedMaterials::Find(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second();
}

MeshStencil StencilOf(const Material& m) {
    const float comp = m.GetFloat(kStencilComp, 0);
    if (comp == 0) return {};
    // NaN also ends up here, so the cast to int below sees just 1, 2 or 3.
    if (comp != 1 && comp != 2 && comp != 3) {
        LogOnce("material " + m.name + ": \"StencilComp\" " + std::to_string(comp) +
                " is none of 0..3: drawn without stencil");
        return {};
    }
    float ref = m.GetFloat(kStencilRef, 0);
    if (!std::isfinite(ref)) {
        LogOnce("material " + m.name + ": \"StencilRef\" is not a number: 0 used");
        ref = 0;
    }
    // Rounds before clamping: 2.5 gives 3, 300 gives 255 and -4 gives 0.
    return {static_cast<StencilUse>(static_cast<int>(comp)),
            static_cast<int>(std::clamp(std::lround(ref), 0L, 255L))};
}

MeshStencil StencilOf(const Renderer& r) {
    const auto* follower = r.GetComponent<MaterialFollower>();
    if (follower == nullptr || follower->material.empty()) return StencilOf(r.sharedMaterial());
    const Material* shared = SharedMaterials::Find(follower->material);
    // There is no fallback to the renderer's own stencil state here; that is used when no name is
    // set.
    if (shared == nullptr) {
        LogOnce("renderer " + r.gameObject().name() + " follows the material \"" +
                follower->material + "\", which is not shared: drawn without stencil");
        return {};
    }
    return StencilOf(*shared);
}

void MaterialFollower::Reflect(FieldList<MaterialFollower>& f) {
    f("material", &MaterialFollower::material);
}

}  // namespace engine
