// The stencil of the 3-D draws. A material's stencil state is one of its float properties, as a
// shader's would be: "StencilComp" (0 none, 1 write, 2 show where the stored value differs, 3
// show where it equals) with the integer reference "StencilRef" (0..255, unset 0). A writing
// draw stores the reference where it draws; a testing draw shows only where the test passes.
// The window draws the opaque writers before the other opaque draws.
//
// A renderer whose object carries a MaterialFollower draws its own material's colour and
// texture but the stencil state of the shared material the follower names (SharedMaterials,
// read at each draw): a change to the shared material reaches every follower's next draw.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Enum.h"
#include "engine/GameObject.h"
#include "engine/Reflect.h"

namespace engine {

class Material;
class Renderer;

#define ENGINE_STENCIL_USE(X) X(None, 0) X(Write, 1) X(NotEqual, 2) X(Equal, 3)
ENGINE_ENUM(StencilUse, ENGINE_STENCIL_USE)

inline constexpr std::string_view kStencilComp = "StencilComp";
inline constexpr std::string_view kStencilRef = "StencilRef";

// The stencil state one draw uses.
struct MeshStencil {
    StencilUse use = StencilUse::None;
    int ref = 0;  // 0..255
    bool operator==(const MeshStencil&) const = default;
};

// A material's stencil state: a comparison that is not one of the four, or a reference that is
// not a number, logs once and reads as none / 0; the reference is clamped to 0..255.
MeshStencil StencilOf(const Material& m);
// The stencil state a renderer's draws use now (see above). A follower naming a material that
// is not shared logs once and draws without stencil.
MeshStencil StencilOf(const Renderer& r);

// Materials shared by name. The owner registers how to reach the material (answering null once
// it is gone), so a renderer never reads a material that went away.
namespace SharedMaterials {
using Source = std::function<const Material*()>;
void Register(std::string name, Source source);
void Unregister(std::string_view name);
// The material, or null when none is registered under the name or its owner is gone.
const Material* Find(std::string_view name);
}  // namespace SharedMaterials

// On a renderer's object: the shared material whose stencil state its draws follow.
class MaterialFollower : public Component {
public:
    std::string material;
    static void Reflect(FieldList<MaterialFollower>& f);
};

}  // namespace engine
