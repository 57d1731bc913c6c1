// The run controller's show and hide of the runner's root object, and the hook that makes the
// run scene's far background from the effects manager's template.
#pragma once

#include <functional>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Shows or hides the runner's root object (a popup with its own figure hides it, the
// menu and a new run show it again); either way its slide dust stops.
void SetMaincharacterRootShow(bool isshow);

struct RunSceneHooks {
    // The far background made from the effects manager's template under `parent`; none (or no
    // template): the scene has no far background.
    static inline std::function<engine::GameObject*(engine::Transform* parent)> makeSceneBg;
};
