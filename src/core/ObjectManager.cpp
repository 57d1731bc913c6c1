/*
 * Hands out idle clones by pool name and takes them back. InitPool files a pool in pools_ and its
 * index in poolDict, then Fill clones the stock; a take pops the stack after Grow has refilled it
 * where needed, and a return goes through the manager, which finds the pool by object slot or else
 * by name. An index in pools_ stays with its name while the pool is replaced, so handles and the
 * slot table also compare the pool's id before they trust an index.
 */
#include "core/ObjectManager.h"

#include <algorithm>
#include <string>

#include "core/GlobalInit.h"
#include "core/ScrollCellCallBack.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/World.h"

engine::Ref<ObjectManager> ObjectManager::mInstance;

// poolId_ is left out of the field list; AddObjectToPool stamps it when the object joins a pool.
void PoolObject::Reflect(engine::FieldList<PoolObject>& f) {
    f("poolName", &PoolObject::poolName)("isPooled", &PoolObject::isPooled);
}

// ---- Pool ----

namespace {
// Incremented before use, so the first pool gets 1 and the 0 of a default handle or a new
// PoolObject matches no pool.
uint64_t lastPoolId = 0;
}

Pool::Pool(std::string_view name, engine::GameObject* firstClone, engine::Transform* root,
           int initialCount, PoolInflationType type)
    : id_(++lastPoolId) {
    inflationType = type;
    poolName = name;
    if (firstClone != nullptr) Fill(firstClone, root, initialCount);
}

// The first clone goes on the stack and Grow copies it at least once: a count of 5 leaves 6 idle
// objects, a count of 0 leaves 2. The root has to exist first, because AddObjectToPool parents the
// objects to it.
void Pool::Fill(engine::GameObject* firstClone, engine::Transform* root, int initialCount) {
    engine::GameObject* rootGo = engine::GameObject::Create(poolName + "Pool");
    rootGo->transform().SetParent(root, false);
    rootObj = rootGo;

    // Both components are added before Grow runs, so they are already on the object that gets
    // copied.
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

// Used for new clones and for returned objects alike, so it restores whatever a user may have
// changed: active state, name and parent.
void Pool::AddObjectToPool(PoolObject* po) {
    engine::GameObject& go = po->gameObject();
    go.SetActive(false);
    if (go.name() != poolName) go.SetName(poolName);
    availableObjStack.emplace_back(po);
    po->isPooled = true;
    // The manager's slot table is written only when the object joins this pool; later returns find
    // the id already set and skip it.
    if (po->poolId_ != id_) {
        po->poolId_ = id_;
        if (manager_ != nullptr) manager_->NoteMember(*this, *po);
    }
    if (engine::GameObject* r = rootObj.Get()) go.transform().SetParent(&r->transform(), false);
}

// An idle object destroyed by someone else is dropped rather than handed out.
void Pool::PopDestroyed() {
    // Looks at the top only. A destroyed object deeper in the stack stays there, and in idleCount,
    // until it comes to the top.
    while (!availableObjStack.empty()) {
        PoolObject* top = availableObjStack.back().Get();
        if (top != nullptr && !top->IsDestroying()) return;
        availableObjStack.pop_back();
    }
}

// Each new copy is pushed on top and so becomes the source of the next one. With nothing idle
// there is nothing to copy, and the loop ends early.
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
        // DOUBLE with 1 idle and 7 in use makes 8 clones, so 9 are idle before the take; INCREMENT
        // makes 1. The in-use count can fall below zero, when objects taken from a replaced pool
        // come back to its successor, hence the floor at 0.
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
    // The top is alive here: either PopDestroyed has just checked it or Grow has just pushed it.
    PoolObject* po = availableObjStack.back().Get();
    availableObjStack.pop_back();
    ++objectsInUse;
    po->isPooled = false;
    if (autoActive) po->gameObject().SetActive(true);
    return &po->gameObject();
}

void Pool::ReturnObjectToPool(PoolObject* po) {
    if (po == nullptr) return;
    // Refused only if both id and name differ. An object of an earlier pool with this name is
    // adopted, and AddObjectToPool gives it the new id.
    if (po->poolId_ != id_ && po->poolName != poolName) {
        GlobalInit::LogError("Trying to add object to incorrect pool " + po->poolName + " " +
                             poolName);
        return;
    }
    // A second return of an idle object changes nothing, the in-use count included.
    if (po->isPooled) return;
    --objectsInUse;
    AddObjectToPool(po);
}

// ---- PoolHandle ----

Pool* PoolHandle::get() const {
    // The pool is looked up anew on every call instead of keeping a pointer, which would dangle
    // after a clear or a replacement.
    ObjectManager* m = manager_.Get();
    return m ? m->PoolAt(index_, poolId_) : nullptr;
}

engine::GameObject* PoolHandle::Take(bool autoActive) const {
    Pool* pool = get();
    return pool ? pool->NextAvailableObject(autoActive) : nullptr;
}

// The handle only checks that its own pool still exists. The manager picks the pool from the
// object, so an object of another pool goes back to that other pool.
void PoolHandle::Return(engine::GameObject* obj) const {
    if (obj == nullptr || get() == nullptr) return;
    manager_.Get()->ReturnObjectToPool(obj);
}

// ---- ObjectManager ----

Pool* ObjectManager::PoolAt(uint32_t index, uint64_t id) const {
    // The id test matters because a replaced pool leaves its successor at the same index.
    if (index >= pools_.size()) return nullptr;
    Pool* p = pools_[index].get();
    return p != nullptr && p->id() == id ? p : nullptr;
}

PoolHandle ObjectManager::HandleOf(uint32_t index) {
    PoolHandle h;
    if (index >= pools_.size() || !pools_[index]) return h;
    h.manager_ = engine::Ref<ObjectManager>(this);
    h.index_ = index;
    h.poolId_ = pools_[index]->id();
    return h;
}

// The instance id is stored beside the slot so that a different object found later in the same
// slot is not taken for this one.
void ObjectManager::NoteMember(Pool& pool, PoolObject& po) {
    const engine::GameObject& go = po.gameObject();
    uint32_t slot = go.Slot();
    if (slot >= members_.size()) members_.resize(slot + 1);
    members_[slot] = {go.InstanceId(), engine::Ref<PoolObject>(&po), pool.index_};
}

PoolHandle ObjectManager::GetPool(std::string_view poolName) {
    auto it = poolDict.find(poolName);
    return it == poolDict.end() ? PoolHandle() : HandleOf(it->second);
}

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
    return it == poolDict.end() ? nullptr : pools_[it->second].get();
}

PoolHandle ObjectManager::InitPool(std::string_view poolName, const engine::GameObject* templ,
                                   int size, PoolInflationType type) {
    // A template that is being destroyed counts as none, and the resource path is tried instead.
    engine::GameObject* firstClone = nullptr;
    if (templ != nullptr && !templ->IsDestroying())
        firstClone = engine::Instantiate(*templ);
    else if (engine::Resources::Exists(poolName))
        firstClone = engine::Instantiate(poolName);
    if (firstClone == nullptr) {
        GlobalInit::LogError("[ObjectManager] Invalide prefab name for pooling :" +
                             std::string(poolName));
        return {};
    }
    // Deliberate: a pool always starts with at least one object besides its clone source.
    if (size < 1)
        GlobalInit::LogError("[ObjectManager] pool " + std::string(poolName) + ": size " +
                             std::to_string(size) + " holds nothing; making 1");
    // A pool made again under its name takes the old one's place; handles to the old one read
    // empty from now on.
    auto it = poolDict.find(poolName);
    uint32_t index = 0;
    if (it != poolDict.end()) {
        index = it->second;
    } else {
        index = static_cast<uint32_t>(pools_.size());
        pools_.emplace_back();
        poolDict.emplace(std::string(poolName), index);
    }
    // Made empty first, so that the manager hears of every member as it is added; the old pool
    // goes once the new one exists.
    auto pool = std::make_unique<Pool>(poolName, nullptr, nullptr, 0, type);
    // Both fields must be set before Fill, since NoteMember records index_ for each object added.
    pool->manager_ = this;
    pool->index_ = index;
    Pool* raw = pool.get();
    pools_[index] = std::move(pool);
    raw->Fill(firstClone, &transform(), size);
    return HandleOf(index);
}

engine::GameObject* ObjectManager::GetObjectFromPool(std::string_view poolName,
                                                     const engine::GameObject* templ,
                                                     bool autoActive, int autoCreate) {
    // The template matters only when the pool has to be made; an existing pool ignores it. The
    // second look-up still gives nullptr if InitPool failed.
    Pool* pool = FindPool(poolName);
    if (pool == nullptr && autoCreate > 0) {
        InitPool(poolName, templ, autoCreate, PoolInflationType::INCREMENT);
        pool = FindPool(poolName);
    }
    return pool ? pool->NextAvailableObject(autoActive) : nullptr;
}

void ObjectManager::ReturnObjectToPool(engine::GameObject* obj) {
    if (obj == nullptr || obj->IsDestroying()) return;
    // A member of one of these pools is found by its slot; anything else by its PoolObject.
    uint32_t slot = obj->Slot();
    if (slot < members_.size() && members_[slot].objectId == obj->InstanceId()) {
        PoolObject* po = members_[slot].po.Get();
        uint32_t index = members_[slot].poolIndex;
        // A row can outlive its pool: after clear its index holds null, the test fails, and the
        // look-up by name below finds a pool made since under that name.
        if (po != nullptr && !po->IsDestroying() && index < pools_.size() && pools_[index] &&
            (po->poolId_ == pools_[index]->id() || pools_[index]->name() == po->poolName)) {
            pools_[index]->ReturnObjectToPool(po);
            return;
        }
    }
    PoolObject* po = obj->GetComponent<PoolObject>();
    if (po == nullptr) return;
    if (Pool* pool = FindPool(po->poolName)) pool->ReturnObjectToPool(po);
}

void ObjectManager::ReturnTransformToPool(engine::Transform* t) {
    if (t != nullptr) ReturnObjectToPool(&t->gameObject());
}

// Indices start again at 0 afterwards, but ids go on counting, so a handle from before stays
// empty.
void ObjectManager::clearAll() {
    poolDict.clear();
    pools_.clear();
    members_.clear();
}

void ObjectManager::clear(std::string_view poolName) {
    auto it = poolDict.find(poolName);
    if (it == poolDict.end()) return;
    pools_[it->second]->Clear();
    // The place is set to null, not erased, because erasing would shift the indices held by
    // poolDict, the handles and members_.
    pools_[it->second].reset();
    poolDict.erase(it);
}
