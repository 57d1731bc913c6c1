/*
 * Delivers a named message depth first through an object's hierarchy, working from weak handles so
 * that handlers may change the hierarchy meanwhile.
 */
#include "engine/NamedMessage.h"

#include <vector>

namespace engine {

int BroadcastMessage(GameObject& target, std::string_view name, GameObject* argument) {
    if (!target.activeInHierarchy() || target.IsDestroying()) return 0;
    int handled = 0;
    // The receivers are collected first: a handler may add or remove components or objects.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : target.components())
        if (!c->IsDestroying() && dynamic_cast<INamedMessageReceiver*>(c.get()) != nullptr)
            receivers.emplace_back(c.get());
    for (auto& r : receivers) {
        // An earlier handler may have destroyed this receiver, so it is checked again just before
        // its call.
        Component* c = r.Get();
        if (c == nullptr || c->IsDestroying()) continue;
        if (dynamic_cast<INamedMessageReceiver*>(c)->ReceiveMessage(name, argument)) ++handled;
    }
    // Collected after this object's own handlers ran, so children they added receive the message
    // too.
    std::vector<Ref<GameObject>> children;
    for (Transform* t : target.transform().children())
        children.emplace_back(&t->gameObject());
    for (auto& child : children)
        if (GameObject* go = child.Get()) handled += BroadcastMessage(*go, name, argument);
    return handled;
}

}  // namespace engine
