// The effect cache: idle copies of the run's pickups and collect effects, taken by resource path
// and cached again by object name.
//
// Get(key) hands out the oldest idle object cached under `key`, or a fresh clone of the template
// at that resource path, named `key` (so its name is the key it returns under). Every handed-out
// object's pickup is registered in OnCache until it comes back; CacheAll asks all of them to
// return themselves. Cache(o) deactivates the object and queues it under its name, up to perCount
// idle objects per name; beyond that the object is destroyed.
//
// Callers that take often keep an EffectKey (from Key): taking through it is no look-up of the
// path. Caching an object this cache handed out finds its queue through the object's slot, and
// its pickup is looked up once per object, not on every take.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Object.h"

class IPickup;
class EffectManager;

// A resource path as a caller keeps it for EffectManager::Get. It stays usable after the cache's
// Release (or with another cache): then Get falls back to looking the path up.
class EffectKey {
public:
    EffectKey() = default;
    const std::string& path() const { return path_; }

private:
    friend class EffectManager;
    std::string path_;
    const EffectManager* owner_ = nullptr;
    uint64_t generation_ = 0;
    void* queue_ = nullptr;  // the owner's idle queue of that path
};

class EffectManager {
public:
    // The handle of a resource path; makes its (empty) queue.
    EffectKey Key(std::string_view key);
    engine::GameObject* Get(const EffectKey& key);
    engine::GameObject* Get(const EffectKey& key, engine::Transform* parent);
    // An object for the resource path `key`, active at (10000, 0, 0); nullptr when the path has
    // no template. The first form parents fresh clones under the pool parent.
    engine::GameObject* Get(std::string_view key);
    engine::GameObject* Get(std::string_view key, engine::Transform* parent);
    // Takes an object back (a destroyed or missing one is ignored). Unless isUI it is parented
    // under `parent` (the pool parent in the first form), keeping its world placement.
    void Cache(engine::GameObject* o, bool isUI);
    void Cache(engine::GameObject* o, engine::Transform* parent, bool isUI);
    // Tops the idle queue of the resource path `key` up to `count` idle objects (fresh clones,
    // cached at once), so that a run taking up to that many at a time clones none; an empty
    // queue still clones, as Get does.
    void Reserve(std::string_view key, size_t count);
    // The template of a resource path, loaded once (a missing one is remembered as missing).
    const engine::Json* GetClone(std::string_view key);
    // Every handed-out object returns itself to the cache.
    void CacheAll();
    // Destroys every idle object and every child of the pool parent; forgets all templates.
    void Release();

    // ---- for inspection ----
    size_t IdleCount(std::string_view name) const;
    size_t HandedOutCount() const { return onCache_.size() - onCacheDropped_; }

    int perCount = 999;  // the largest number of idle objects per name

private:
    // First-in-first-out queue of idle objects of one name; keeps its storage once grown.
    class IdleQueue {
    public:
        void Push(engine::Ref<engine::GameObject> o);
        engine::Ref<engine::GameObject> Pop();
        size_t size() const { return count_; }
        template <class F>
        void ForEach(F&& f) const {
            for (size_t i = 0; i < count_; ++i)
                f(items_[(head_ + i) % items_.size()]);
        }
        void clear() { head_ = count_ = 0; }
        const std::string* name = nullptr;  // its key in mEffectList
        bool opened = false;                // an object of its name was cached once

    private:
        std::vector<engine::Ref<engine::GameObject>> items_;
        size_t head_ = 0;
        size_t count_ = 0;
    };

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <class V>
    using NameMap = std::unordered_map<std::string, V, NameHash, std::equal_to<>>;

    // Per object slot: the id of the object idle in the cache at that slot (0 for none), so the
    // duplicate test is one look-up.
    bool IsIdle(const engine::GameObject& o) const;
    void MarkIdle(const engine::GameObject& o, bool idle);

    // OnCache: the pickups of handed-out objects, in the order they were handed out. Entries are
    // found by object slot; removed ones are blanked and swept out later.
    void RegisterOnCache(engine::GameObject& o);
    void UnregisterOnCache(const engine::GameObject& o);
    void SweepOnCache();

    struct OnCacheEntry {
        engine::Ref<IPickup> pickup;
        uint64_t objectId = 0;  // 0 once removed
        uint32_t objectSlot = 0;
    };
    struct SlotMark {
        uint64_t id = 0;
        size_t index = 0;
    };
    // Per object slot: the queue the object was taken from, and its pickup as last looked up.
    struct SlotInfo {
        uint64_t id = 0;
        uint64_t generation = 0;
        IdleQueue* queue = nullptr;
        IPickup* pickup = nullptr;
        uint32_t componentsVersion = 0;
    };
    SlotInfo& InfoOf(const engine::GameObject& o);
    IPickup* PickupOf(engine::GameObject& o);
    engine::GameObject* TakeFrom(IdleQueue& queue);
    engine::GameObject* Clone(std::string_view key, engine::Transform* parent);
    IdleQueue& QueueOf(std::string_view name);

    NameMap<IdleQueue> mEffectList;                   // object name -> idle objects
    NameMap<std::optional<engine::Json>> mCloneList;  // resource path -> template (or none)
    std::vector<uint64_t> idleBySlot_;
    std::vector<OnCacheEntry> onCache_;
    std::vector<SlotMark> onCacheBySlot_;
    std::vector<SlotInfo> slotInfo_;
    uint64_t generation_ = 1;  // changes on Release, when the queues go
    size_t onCacheDropped_ = 0;
    int raising_ = 0;  // CacheAll is walking onCache_: no sweeping
};
