// Object templates: JSON object trees turned into live objects, and copies of live trees.
//
// A tree node: {"name": "...", "active": true, "layer": 0, "tag": "...",
//               "transform": {"position": [x,y,z], "rotation": [ex,ey,ez], "scale": [x,y,z]},
//               "components": [{"type": "TypeName", "enabled": true, "fields": {...}}],
//               "children": [ ...nodes... ]}
// Every field is set by name through the component registry; a name the type does not know is
// an error that names the template and the field. Lifecycle calls run once the whole tree is
// built and its references resolved.
#pragma once

#include <string_view>

#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Reflect.h"

namespace engine {

namespace Templates {
// Builds a tree without running any lifecycle call; the caller activates it with
// World::ActivateBuiltTree. `what` names the source in error lines. nullptr if the node is not
// an object.
GameObject* Build(const Json& tree, Transform* parent, std::string_view what);
}  // namespace Templates

// Instantiates the template at a resource path; its root is named "<name>(Clone)".
GameObject* Instantiate(std::string_view templatePath, Transform* parent = nullptr);
// Copies a live tree: the same components with the same field values; references inside the
// tree point into the copy, references outside it stay as they are.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);

template <class T>
requires std::derived_from<T, Component> T* Instantiate(const T& original,
                                                        Transform* parent = nullptr) {
    GameObject* copy = Instantiate(original.gameObject(), parent);
    return copy ? copy->GetComponent<T>() : nullptr;
}

}  // namespace engine
