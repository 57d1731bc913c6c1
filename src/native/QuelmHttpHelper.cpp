#include "native/QuelmHttpHelper.h"

#include "core/GlobalInit.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "native/NativeHooks.h"

engine::Ref<QuelmHttpHelper> QuelmHttpHelper::instance_;

QuelmHttpHelper* QuelmHttpHelper::Instance() {
    if (QuelmHttpHelper* h = instance_.Get()) return h;
    engine::World* world = engine::World::CurrentOrNull();
    if (world == nullptr) return nullptr;
    if (auto* found = world->FindObjectOfType<QuelmHttpHelper>()) {
        instance_ = engine::Ref<QuelmHttpHelper>(found);
        return found;
    }
    engine::GameObject* go = world->CreateObject(kObjectName);
    return go->AddComponent<QuelmHttpHelper>();
}

void QuelmHttpHelper::Awake() {
    if (instance_.Get() == nullptr) instance_ = engine::Ref<QuelmHttpHelper>(this);
    gameObject().world().DontDestroyOnLoad(&gameObject());
}

void QuelmHttpHelper::MakeRequest(std::string url, native::ReplyCallback callback,
                                  engine::HttpForm param) {
    if (url.empty() || native::ServerCrashed()) {
        if (callback) callback(std::nullopt);
        return;
    }
    if (!gameObject().activeInHierarchy()) {
        GlobalInit::LogError("QuelmHttpHelper.MakeRequest: the request host is inactive");
        if (callback) callback(std::nullopt);
        return;
    }
    StartRoutine(native::FormRequest(std::move(url), std::move(param), std::move(callback)));
}
