#include "core/ObjectManager.h"

#include <algorithm>
#include <string>

#include "core/GlobalInit.h"
#include "core/ScrollCellCallBack.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/World.h"

engine::Ref<ObjectManager> ObjectManager::mInstance;

void PoolObject::Reflect(engine::FieldList<PoolObject>& f) {
    f("poolName", &PoolObject::poolName)("isPooled", &PoolObject::isPooled);
}

// ---- Pool ----

Pool::Pool(std::string_view name, engine::GameObject* firstClone, engine::Transform* root,
           int initialCount, PoolInflationType type) {
    if (firstClone == nullptr) return;
    inflationType = type;
    poolName = name;
    engine::GameObject* rootGo = engine::GameObject::Create(poolName + "Pool");
    rootGo->transform().SetParent(root, false);
    rootObj = rootGo;

    if (firstClone->GetComponent<ScrollCellCallBack>() == nullptr)
        firstClone->AddComponent<ScrollCellCallBack>();
    PoolObject* po = firstClone->GetComponent<PoolObject>();
    if (po == nullptr) po = firstClone->AddComponent<PoolObject>();
    po->poolName = poolName;
    AddObjectToPool(po);
    Grow(std::max(initialCount, 1));
}

engine::GameObject* Pool::root() const {
    return rootObj.Get();
}

void Pool::AddObjectToPool(PoolObject* po) {
    engine::GameObject& go = po->gameObject();
    go.SetActive(false);
    go.SetName(poolName);
    availableObjStack.emplace_back(po);
    po->isPooled = true;
    if (engine::GameObject* r = rootObj.Get()) go.transform().SetParent(&r->transform(), false);
}

// An idle object destroyed by someone else is dropped rather than handed out.
void Pool::PopDestroyed() {
    while (!availableObjStack.empty()) {
        PoolObject* top = availableObjStack.back().Get();
        if (top != nullptr && !top->IsDestroying()) return;
        availableObjStack.pop_back();
    }
}

void Pool::Grow(int n) {
    for (int i = 0; i < n; ++i) {
        PopDestroyed();
        if (availableObjStack.empty()) return;
        const engine::GameObject& source = availableObjStack.back()->gameObject();
        engine::GameObject* copy = engine::Instantiate(source);
        PoolObject* po = copy ? copy->GetComponent<PoolObject>() : nullptr;
        if (po == nullptr) return;
        AddObjectToPool(po);
    }
}

engine::GameObject* Pool::NextAvailableObject(bool autoActive) {
    PopDestroyed();
    // Deliberate: the last idle object is never handed out; it stays as the clone source.
    if (availableObjStack.size() < 2) {
        int n = inflationType == PoolInflationType::DOUBLE
                    ? static_cast<int>(availableObjStack.size()) + std::max(objectsInUse, 0)
                    : 1;
        Grow(n);
        if (availableObjStack.size() < 2) {
            GlobalInit::LogError("[ObjectManager] pool " + poolName +
                                 " has no object left to clone from");
            return nullptr;
        }
    }
    PoolObject* po = availableObjStack.back().Get();
    availableObjStack.pop_back();
    ++objectsInUse;
    po->isPooled = false;
    if (autoActive) po->gameObject().SetActive(true);
    return &po->gameObject();
}

void Pool::ReturnObjectToPool(PoolObject* po) {
    if (po == nullptr) return;
    if (po->poolName != poolName) {
        GlobalInit::LogError("Trying to add object to incorrect pool " + po->poolName + " " +
                             poolName);
        return;
    }
    // A second return of an idle object changes nothing, the in-use count included.
    if (po->isPooled) return;
    --objectsInUse;
    AddObjectToPool(po);
}

// ---- ObjectManager ----

ObjectManager& ObjectManager::Instance() {
    if (ObjectManager* m = mInstance.Get()) return *m;
    engine::GameObject* go = engine::GameObject::Create("ObjectManager");
    engine::DontDestroyOnLoad(go);
    ObjectManager* m = go->AddComponent<ObjectManager>();
    mInstance = m;
    return *m;
}

Pool* ObjectManager::FindPool(std::string_view poolName) {
    auto it = poolDict.find(poolName);
    return it == poolDict.end() ? nullptr : it->second.get();
}

void ObjectManager::InitPool(std::string_view poolName, const engine::GameObject* templ, int size,
                             PoolInflationType type) {
    engine::GameObject* firstClone = nullptr;
    if (templ != nullptr && !templ->IsDestroying())
        firstClone = engine::Instantiate(*templ);
    else if (engine::Resources::Exists(poolName))
        firstClone = engine::Instantiate(poolName);
    if (firstClone == nullptr) {
        GlobalInit::LogError("[ObjectManager] Invalide prefab name for pooling :" +
                             std::string(poolName));
        return;
    }
    // Deliberate: a pool always starts with at least one object besides its clone source.
    if (size < 1)
        GlobalInit::LogError("[ObjectManager] pool " + std::string(poolName) + ": size " +
                             std::to_string(size) + " holds nothing; making 1");
    poolDict.insert_or_assign(
        std::string(poolName),
        std::make_unique<Pool>(poolName, firstClone, &transform(), size, type));
}

engine::GameObject* ObjectManager::GetObjectFromPool(std::string_view poolName,
                                                     const engine::GameObject* templ,
                                                     bool autoActive, int autoCreate) {
    Pool* pool = FindPool(poolName);
    if (pool == nullptr && autoCreate > 0) {
        InitPool(poolName, templ, autoCreate, PoolInflationType::INCREMENT);
        pool = FindPool(poolName);
    }
    return pool ? pool->NextAvailableObject(autoActive) : nullptr;
}

void ObjectManager::ReturnObjectToPool(engine::GameObject* obj) {
    if (obj == nullptr || obj->IsDestroying()) return;
    PoolObject* po = obj->GetComponent<PoolObject>();
    if (po == nullptr) return;
    if (Pool* pool = FindPool(po->poolName)) pool->ReturnObjectToPool(po);
}

void ObjectManager::ReturnTransformToPool(engine::Transform* t) {
    if (t != nullptr) ReturnObjectToPool(&t->gameObject());
}

void ObjectManager::clearAll() {
    poolDict.clear();
}

void ObjectManager::clear(std::string_view poolName) {
    auto it = poolDict.find(poolName);
    if (it == poolDict.end()) return;
    it->second->Clear();
    poolDict.erase(it);
}
