/*
 * Finds a named pivot by a depth-first search, limited to the child of the model that bears the
 * current figure's name.
 */
#include "character/view/RunnerAnchors.h"

#include "character/model/CharacterModel.h"
#include "engine/GameObject.h"

namespace runner_anchors {

engine::Transform* FindBelow(engine::Transform* root, std::string_view name) {
    if (root == nullptr) return nullptr;
    if (root->gameObject().name() == name) return root;
    for (engine::Transform* child : root->children())
        if (engine::Transform* found = FindBelow(child, name)) return found;
    return nullptr;
}

// An unnamed figure, a missing figure child and an absent anchor all end in null.
engine::Transform* Find(const CharacterModel* model, std::string_view name) {
    if (model == nullptr || model->currentModelName().empty()) return nullptr;
    return FindBelow(model->transform().Find(model->currentModelName()), name);
}

}  // namespace runner_anchors
