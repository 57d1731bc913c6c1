#include "native/OzmiHttpHelperNew.h"

#include "core/GlobalInit.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "native/NativeHooks.h"

engine::Ref<OzmiHttpHelperNew> OzmiHttpHelperNew::instance_;

OzmiHttpHelperNew* OzmiHttpHelperNew::Instance() {
    if (OzmiHttpHelperNew* h = instance_.Get()) return h;
    engine::World* world = engine::World::CurrentOrNull();
    if (world == nullptr) return nullptr;
    if (auto* found = world->FindObjectOfType<OzmiHttpHelperNew>()) {
        instance_ = engine::Ref<OzmiHttpHelperNew>(found);
        return found;
    }
    engine::GameObject* go = world->CreateObject(kObjectName);
    return go->AddComponent<OzmiHttpHelperNew>();
}

void OzmiHttpHelperNew::Awake() {
    if (instance_.Get() == nullptr) instance_ = engine::Ref<OzmiHttpHelperNew>(this);
    gameObject().world().DontDestroyOnLoad(&gameObject());
}

void OzmiHttpHelperNew::MakeRequest(std::string url, native::ReplyCallback callback,
                                    engine::HttpForm param) {
    if (url.empty() || native::ServerCrashed()) {
        if (callback) callback(std::nullopt);
        return;
    }
    if (!gameObject().activeInHierarchy()) {
        GlobalInit::LogError("OzmiHttpHelperNew.MakeRequest: the request host is inactive");
        if (callback) callback(std::nullopt);
        return;
    }
    StartRoutine(PostRequest(std::move(url), std::move(param), std::move(callback)));
}

engine::Routine OzmiHttpHelperNew::PostRequest(std::string url, engine::HttpForm post,
                                               native::ReplyCallback callback) {
    engine::HttpForm form = native::WithoutEmptyKeys(post);
    // The body carries the device id, so only its length is logged.
    GlobalInit::Log(
        "PostRequest, url: " + url +
        (form.empty() ? std::string() : ", body length: " + std::to_string(form.Encode().size())));
    co_await native::FormRequest(std::move(url), std::move(form), std::move(callback));
}

engine::Routine OzmiHttpHelperNew::GetRequest(std::string url, engine::HttpForm get,
                                              native::ReplyCallback callback) {
    co_await native::FormRequest(native::WithQuery(std::move(url), get), {}, std::move(callback));
}
