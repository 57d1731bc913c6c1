// What the game's HTTP request hosts share: each is a component on a persistent object, found in
// the loaded scenes or created on first use, that survives scene loads. `Host` names the derived
// host class, which gives the object's name as `kObjectName`.
#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "native/FormRequest.h"

namespace native {

template <class Host>
class RequestHost : public engine::Component {
public:
    // The host set at creation, else one found in the loaded scenes, else a new one on an object
    // named Host::kObjectName. nullptr when no world exists.
    static Host* Instance() {
        if (Host* h = instance_.Get()) return h;
        engine::World* world = engine::World::CurrentOrNull();
        if (world == nullptr) return nullptr;
        if (auto* found = world->FindObjectOfType<Host>()) {
            instance_ = engine::Ref<Host>(found);
            return found;
        }
        engine::GameObject* go = world->CreateObject(Host::kObjectName);
        return go->AddComponent<Host>();
    }

    // Becomes the instance when none is set; survives scene loads.
    void Awake() override {
        if (instance_.Get() == nullptr) instance_ = engine::Ref<Host>(static_cast<Host*>(this));
        gameObject().world().DontDestroyOnLoad(&gameObject());
    }

private:
    static inline engine::Ref<Host> instance_;
};

// The checks of the hosts that answer at once instead of sending: for an empty address or while
// the back end is flagged as down the callback gets nothing; so it does, with an error-log line
// naming `hostName`, when the host's object is inactive. True when the request may go out.
bool AcceptRequest(const engine::Component& host, const std::string& url,
                   const ReplyCallback& callback, std::string_view hostName);

}  // namespace native
