// Named messages: a text name delivered to every component of an object's hierarchy that takes
// messages, as the buttons of screen templates send them. A component that has no operation of
// that name ignores it.
#pragma once

#include <string_view>

#include "engine/GameObject.h"

namespace engine {

class INamedMessageReceiver {
public:
    virtual ~INamedMessageReceiver() = default;
    // True when the component has an operation of that name (and ran it).
    virtual bool ReceiveMessage(std::string_view name, GameObject* argument) = 0;
};

// Delivers `name` with `argument` to the receivers on `target` and every active object below
// it, the object before its children, children in order. Inactive objects and components being
// destroyed are skipped. Returns how many receivers had an operation of that name.
int BroadcastMessage(GameObject& target, std::string_view name, GameObject* argument = nullptr);

}  // namespace engine
