#include "native/OzmiHttpHelper.h"

#include "engine/GameObject.h"
#include "engine/World.h"

engine::Ref<OzmiHttpHelper> OzmiHttpHelper::instance_;

OzmiHttpHelper* OzmiHttpHelper::Instance() {
    if (OzmiHttpHelper* h = instance_.Get()) return h;
    engine::World* world = engine::World::CurrentOrNull();
    if (world == nullptr) return nullptr;
    if (auto* found = world->FindObjectOfType<OzmiHttpHelper>()) {
        instance_ = engine::Ref<OzmiHttpHelper>(found);
        return found;
    }
    engine::GameObject* go = world->CreateObject(kObjectName);
    return go->AddComponent<OzmiHttpHelper>();
}

void OzmiHttpHelper::Awake() {
    if (instance_.Get() == nullptr) instance_ = engine::Ref<OzmiHttpHelper>(this);
    gameObject().world().DontDestroyOnLoad(&gameObject());
}

engine::RoutineHandle OzmiHttpHelper::MakeRequest(std::string url, native::ReplyCallback callback,
                                                  engine::HttpForm param) {
    if (!gameObject().activeInHierarchy()) return {};
    return StartRoutine(PostRequest({std::move(url), std::move(param), std::move(callback)}));
}

engine::Routine OzmiHttpHelper::PostRequest(PostRequestData data) {
    co_await native::FormRequest(std::move(data.url), std::move(data.post),
                                 std::move(data.callback));
}

engine::RoutineHandle OzmiHttpHelper::GetRequest(std::string url, engine::HttpForm get,
                                                 native::ReplyCallback callback) {
    if (!gameObject().activeInHierarchy()) return {};
    return StartRoutine(
        native::FormRequest(native::WithQuery(std::move(url), get), {}, std::move(callback)));
}

float OzmiHttpHelper::GetProgress(const std::shared_ptr<engine::HttpRequest>& download) {
    if (!download) return 0;
    if (download->IsDone()) return download->error().empty() ? 1.0f : 0.9f;
    return download->progress();
}
