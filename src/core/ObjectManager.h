// The named object pool: idle copies of one template per pool name, kept under a hidden object
// that survives scene loads. The recycling scroll lists and the card stacks take cells by pool
// name and give them back when they scroll out of view.
//
// A pool is made from a template (a live object, or the resource template named like the pool):
// one clone becomes the clone source, and max(size, 1) more clones wait idle. Taking pops an idle
// object; when only the clone source is left the pool grows (by one, or doubles) first. Returning
// deactivates the object and puts it back on the stack under the pool's root.
//
// Callers that take often keep a PoolHandle (from InitPool or GetPool): taking through it is no
// name look-up, and returning an object finds its pool by the object's slot, not by a search of
// its components. A handle reads empty once its pool is cleared or replaced, or its manager is
// gone; the by-name calls stay as thin wrappers.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Enum.h"
#include "engine/Object.h"
#include "engine/Reflect.h"

#define POOL_INFLATION_TYPE(X) X(INCREMENT, 0) X(DOUBLE, 1)
// How a pool grows when it runs dry: by one object, or by as many as it holds and has handed out.
ENGINE_ENUM(PoolInflationType, POOL_INFLATION_TYPE)

// Carried by every pooled object: the pool it belongs to and whether it is idle there.
class PoolObject : public engine::Component {
public:
    static void Reflect(engine::FieldList<PoolObject>& f);

    std::string poolName;   // the pool it belongs to
    bool isPooled = false;  // idle in its pool

private:
    friend class Pool;
    friend class ObjectManager;
    uint64_t poolId_ = 0;  // the pool that made it (Pool::id)
};

class Pool;
class ObjectManager;

// A pool as its users keep it. Safe to keep after the pool is gone: it then reads empty, Take
// gives nullptr and Return does nothing.
class PoolHandle {
public:
    PoolHandle() = default;
    Pool* get() const;
    explicit operator bool() const { return get() != nullptr; }
    engine::GameObject* Take(bool autoActive = true) const;
    void Return(engine::GameObject* obj) const;

private:
    friend class ObjectManager;
    engine::Ref<ObjectManager> manager_;
    uint32_t index_ = 0;
    uint64_t poolId_ = 0;
};

class Pool {
public:
    // `firstClone`: a fresh clone of the template, or nullptr (the pool then stays empty). The
    // pool's root object is made under `root`.
    Pool(std::string_view poolName, engine::GameObject* firstClone, engine::Transform* root,
         int initialCount, PoolInflationType type);
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // An idle object, or nullptr when the pool has nothing left to clone from.
    engine::GameObject* NextAvailableObject(bool autoActive);
    void ReturnObjectToPool(PoolObject* po);
    // Forgets every idle object (they are not destroyed).
    void Clear() { availableObjStack.clear(); }

    const std::string& name() const { return poolName; }
    size_t idleCount() const { return availableObjStack.size(); }
    int inUseCount() const { return objectsInUse; }
    engine::GameObject* root() const;
    // Unique per pool made in this process, so a replaced pool is told from its successor.
    uint64_t id() const { return id_; }

private:
    friend class ObjectManager;
    void Fill(engine::GameObject* firstClone, engine::Transform* root, int initialCount);
    void AddObjectToPool(PoolObject* po);
    void PopDestroyed();
    void Grow(int n);

    std::vector<engine::Ref<PoolObject>> availableObjStack;  // idle objects; the top is taken
    engine::Ref<engine::GameObject> rootObj;  // "<pool name>Pool", parent of the idle objects
    PoolInflationType inflationType = PoolInflationType::INCREMENT;
    std::string poolName;
    int objectsInUse = 0;
    uint64_t id_ = 0;
    ObjectManager* manager_ = nullptr;  // the manager that keeps it, told of each member
    uint32_t index_ = 0;                // its place in the manager's pool list
};

class ObjectManager : public engine::Component {
public:
    // The manager, made on first use on a hidden object "ObjectManager" kept across scene loads.
    static ObjectManager& Instance();

    // Makes (or replaces) the pool `poolName` from `templ`, or without one from the resource
    // template at the path `poolName`. A missing template is logged and makes no pool.
    PoolHandle InitPool(std::string_view poolName, const engine::GameObject* templ, int size,
                        PoolInflationType type);
    // A handle to the pool of that name; empty when there is none.
    PoolHandle GetPool(std::string_view poolName);
    // An object of the pool; with autoCreate > 0 a missing pool is made first (autoCreate
    // objects, growing by one). nullptr when there is no such pool.
    engine::GameObject* GetObjectFromPool(std::string_view poolName,
                                          const engine::GameObject* templ, bool autoActive,
                                          int autoCreate);
    // Back to the pool named on its PoolObject; anything else is left where it is.
    void ReturnObjectToPool(engine::GameObject* obj);
    void ReturnTransformToPool(engine::Transform* t);
    // Forgets every pool (objects are not destroyed).
    void clearAll();
    // Empties the pool's idle stack and forgets the pool.
    void clear(std::string_view poolName);

    // The pool of that name, or nullptr.
    Pool* FindPool(std::string_view poolName);

private:
    friend class PoolHandle;
    friend class Pool;
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Per object slot: the pooled object there and the index of its pool.
    struct Member {
        uint64_t objectId = 0;
        engine::Ref<PoolObject> po;
        uint32_t poolIndex = 0;
    };
    PoolHandle HandleOf(uint32_t index);
    void NoteMember(Pool& pool, PoolObject& po);
    Pool* PoolAt(uint32_t index, uint64_t id) const;

    static engine::Ref<ObjectManager> mInstance;
    std::unordered_map<std::string, uint32_t, NameHash, std::equal_to<>> poolDict;  // -> pools_
    std::vector<std::unique_ptr<Pool>> pools_;  // null where cleared
    std::vector<Member> members_;
};
