/*
 * Lends out effect objects and takes them back for reuse. A take pops the queue of its key or
 * clones the template, then registers the object's pickup in onCache_; Cache reverses this by
 * queuing or destroying the object and dropping the registration. The side tables are indexed by
 * object slot and store the instance id, so an entry left by an earlier object in a reused slot
 * does not match. Release invalidates queue pointers kept in EffectKey and SlotInfo by raising
 * generation_, which is compared before such a pointer is followed.
 */
#include "core/EffectManager.h"

#include <algorithm>

#include "core/GameLogic.h"
#include "core/IPickup.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/World.h"

namespace {
// Where handed-out effects wait until their user places them: far off the track.
constexpr engine::Vector3 kParkedPosition{10000, 0, 0};
}  // namespace

// ---- IdleQueue ----

void EffectManager::IdleQueue::Push(engine::Ref<engine::GameObject> o) {
    // A full ring grows 0 to 8 to 16 and is unrolled so that the oldest object lands at index 0.
    // With head_ 6 and 8 objects, old indices 6, 7, 0 become 0, 1, 2. Growing first also keeps the
    // modulo below from dividing by zero on an empty ring.
    if (count_ == items_.size()) {
        std::vector<engine::Ref<engine::GameObject>> grown(std::max<size_t>(8, items_.size() * 2));
        for (size_t i = 0; i < count_; ++i)
            grown[i] = items_[(head_ + i) % items_.size()];
        items_ = std::move(grown);
        head_ = 0;
    }
    items_[(head_ + count_) % items_.size()] = o;
    ++count_;
}

engine::Ref<engine::GameObject> EffectManager::IdleQueue::Pop() {
    if (count_ == 0) return {};
    engine::Ref<engine::GameObject> o = items_[head_];
    // The storage outlives the entry, so the reference is cleared here rather than left in the
    // ring.
    items_[head_].Reset();
    head_ = (head_ + 1) % items_.size();
    --count_;
    return o;
}

// ---- idle marks ----

bool EffectManager::IsIdle(const engine::GameObject& o) const {
    uint32_t slot = o.Slot();
    return slot < idleBySlot_.size() && idleBySlot_[slot] == o.InstanceId();
}

void EffectManager::MarkIdle(const engine::GameObject& o, bool idle) {
    uint32_t slot = o.Slot();
    if (idle) {
        if (slot >= idleBySlot_.size()) idleBySlot_.resize(slot + 1, 0);
        // The id is stored, not a flag, so a new object that reuses the slot does not read as
        // idle.
        idleBySlot_[slot] = o.InstanceId();
    } else if (slot < idleBySlot_.size() && idleBySlot_[slot] == o.InstanceId()) {
        idleBySlot_[slot] = 0;
    }
}

// ---- OnCache ----

EffectManager::SlotInfo& EffectManager::InfoOf(const engine::GameObject& o) {
    uint32_t slot = o.Slot();
    if (slot >= slotInfo_.size()) slotInfo_.resize(slot + 1);
    SlotInfo& info = slotInfo_[slot];
    // The slot now belongs to another object, so its queue and pickup must not carry over.
    if (info.id != o.InstanceId()) {
        info = {};
        info.id = o.InstanceId();
        info.componentsVersion = o.componentsVersion() - 1;  // not looked up yet
    }
    return info;
}

// A null result is remembered too: an object without a pickup is searched again only after its
// componentsVersion changes.
IPickup* EffectManager::PickupOf(engine::GameObject& o) {
    SlotInfo& info = InfoOf(o);
    if (info.componentsVersion != o.componentsVersion()) {
        info.pickup = o.GetComponent<IPickup>();
        info.componentsVersion = o.componentsVersion();
    }
    return info.pickup;
}

void EffectManager::RegisterOnCache(engine::GameObject& o) {
    IPickup* pickup = PickupOf(o);
    if (pickup == nullptr) return;
    uint32_t slot = o.Slot();
    if (slot >= onCacheBySlot_.size()) onCacheBySlot_.resize(slot + 1);
    SlotMark& mark = onCacheBySlot_[slot];
    if (mark.id == o.InstanceId()) return;  // registered already
    onCache_.push_back({engine::Ref<IPickup>(pickup), o.InstanceId(), slot});
    // The index leads UnregisterOnCache straight to the entry; SweepOnCache must update it
    // whenever entries move.
    mark = {o.InstanceId(), onCache_.size() - 1};
}

void EffectManager::UnregisterOnCache(const engine::GameObject& o) {
    uint32_t slot = o.Slot();
    if (slot >= onCacheBySlot_.size()) return;
    SlotMark& mark = onCacheBySlot_[slot];
    if (mark.id != o.InstanceId()) return;
    // The entry is blanked in place, because erasing it would shift the indices that CacheAll and
    // the other marks rely on.
    OnCacheEntry& entry = onCache_[mark.index];
    entry.objectId = 0;
    entry.pickup.Reset();
    ++onCacheDropped_;
    mark.id = 0;
    SweepOnCache();
}

void EffectManager::SweepOnCache() {
    // Sweeping waits for at least 16 blanks that make up half the list or more, which spreads its
    // cost over many returns. With 40 entries, 16 blanks are too few (32 < 40) and 20 are enough.
    if (raising_ > 0 || onCacheDropped_ < 16 || onCacheDropped_ * 2 < onCache_.size()) return;
    size_t kept = 0;
    for (size_t i = 0; i < onCache_.size(); ++i) {
        if (onCache_[i].objectId == 0) continue;
        onCache_[kept] = onCache_[i];
        SlotMark& mark = onCacheBySlot_[onCache_[kept].objectSlot];
        // The slot may have passed to a newer object whose mark points elsewhere; that mark must
        // stay as it is.
        if (mark.id == onCache_[kept].objectId) mark.index = kept;
        ++kept;
    }
    onCache_.resize(kept);
    onCacheDropped_ = 0;
}

void EffectManager::CacheAll() {
    if (HandedOutCount() == 0) return;
    // A counter rather than a flag, so that a nested CacheAll does not allow sweeping while the
    // outer walk still runs.
    ++raising_;
    // Objects handed out by the callbacks themselves wait for the next CacheAll.
    const size_t n = onCache_.size();
    for (size_t i = 0; i < n; ++i) {
        if (onCache_[i].objectId == 0) continue;
        // A copy, and access by index, because a callback that takes an effect can append to
        // onCache_ and move its storage.
        engine::Ref<IPickup> ref = onCache_[i].pickup;
        IPickup* pickup = ref.Get();
        if (pickup == nullptr || pickup->IsDestroying()) {
            // Destroyed while handed out: nothing is left to return.
            OnCacheEntry& entry = onCache_[i];
            if (entry.objectSlot < onCacheBySlot_.size() &&
                onCacheBySlot_[entry.objectSlot].id == entry.objectId)
                onCacheBySlot_[entry.objectSlot].id = 0;
            entry.objectId = 0;
            entry.pickup.Reset();
            ++onCacheDropped_;
            continue;
        }
        pickup->PickupCache();
    }
    --raising_;
    // Returns made during the walk could not sweep, so the blanks they left are handled here.
    SweepOnCache();
}

// ---- take and cache ----

engine::GameObject* EffectManager::Get(std::string_view key) {
    return Get(key, GameNode::m_PoolParentP());
}

EffectKey EffectManager::Key(std::string_view key) {
    EffectKey k;
    k.path_ = key;
    k.owner_ = this;
    k.generation_ = generation_;
    // The address of a map element survives rehashing, so the pointer holds until Release clears
    // the map.
    k.queue_ = &QueueOf(key);
    return k;
}

engine::GameObject* EffectManager::Get(const EffectKey& key) {
    return Get(key, GameNode::m_PoolParentP());
}

engine::GameObject* EffectManager::Get(const EffectKey& key, engine::Transform* parent) {
    // Owner and generation are tested before queue_ is used, since after a Release it points to a
    // destroyed queue.
    if (key.owner_ != this || key.generation_ != generation_ || key.queue_ == nullptr)
        return Get(std::string_view(key.path_), parent);
    if (engine::GameObject* o = TakeFrom(*static_cast<IdleQueue*>(key.queue_))) return o;
    return Clone(key.path_, parent);
}

EffectManager::IdleQueue& EffectManager::QueueOf(std::string_view name) {
    auto it = mEffectList.find(name);
    if (it == mEffectList.end()) {
        it = mEffectList.emplace(std::string(name), IdleQueue()).first;
        // Points at the map's own key, which lives as long as the queue; Cache compares object
        // names with it.
        it->second.name = &it->first;
    }
    return it->second;
}

// Entries whose object died while idle are discarded until a live one turns up. A reused object
// keeps its current parent, as only fresh clones receive the caller's.
engine::GameObject* EffectManager::TakeFrom(IdleQueue& queue) {
    while (queue.size() > 0) {
        engine::GameObject* o = queue.Pop().Get();
        if (o == nullptr || o->IsDestroying()) continue;  // destroyed while idle
        MarkIdle(*o, false);
        SlotInfo& info = InfoOf(*o);
        // Lets Cache return the object without hashing its name. Clone leaves this unset, so a
        // fresh clone's first return goes by name.
        info.queue = &queue;
        info.generation = generation_;
        o->SetActive(true);
        o->transform().SetPosition(kParkedPosition);
        RegisterOnCache(*o);
        return o;
    }
    return nullptr;
}

engine::GameObject* EffectManager::Get(std::string_view key, engine::Transform* parent) {
    if (auto it = mEffectList.find(key); it != mEffectList.end())
        if (engine::GameObject* o = TakeFrom(it->second)) return o;
    return Clone(key, parent);
}

engine::GameObject* EffectManager::Clone(std::string_view key, engine::Transform* parent) {
    const engine::Json* tree = GetClone(key);
    if (tree == nullptr) return nullptr;
    engine::GameObject* o =
        engine::Templates::Build(*tree, nullptr, "template " + std::string(key));
    if (o == nullptr) return nullptr;
    engine::World::Current().ActivateBuiltTree(o);
    RegisterOnCache(*o);
    // Cache files objects by name, so the name must equal the key for the object to be found again
    // by Get.
    o->SetName(key);
    o->transform().SetParent(parent, true);
    o->transform().SetPosition(kParkedPosition);
    o->SetActive(true);
    return o;
}

void EffectManager::Reserve(std::string_view key, size_t count) {
    IdleQueue& queue = QueueOf(key);
    while (queue.size() < count) {
        engine::GameObject* o = Clone(key, GameNode::m_PoolParentP());
        if (o == nullptr) return;  // no template: nothing to keep
        Cache(o, false);
        // Without this stop the loop would clone forever when count exceeds perCount: with
        // perCount 5 and count 8, the sixth clone is destroyed and the queue stays at 5.
        if (!IsIdle(*o)) return;  // past the idle limit of its name: destroyed
    }
}

void EffectManager::Cache(engine::GameObject* o, bool isUI) {
    Cache(o, GameNode::m_PoolParentP(), isUI);
}

void EffectManager::Cache(engine::GameObject* o, engine::Transform* parent, bool isUI) {
    if (o == nullptr || o->IsDestroying()) return;
    if (!isUI) o->transform().SetParent(parent, true);
    o->SetActive(false);
    // Already idle: caching it twice must not let it be handed out twice.
    if (IsIdle(*o)) return;
    const std::string& name = o->name();
    // The queue it was taken from, when its name still matches; else by name.
    IdleQueue* found = nullptr;
    uint32_t slot = o->Slot();
    if (slot < slotInfo_.size()) {
        const SlotInfo& info = slotInfo_[slot];
        // The generation test must come before the name test, which follows the queue pointer.
        if (info.id == o->InstanceId() && info.generation == generation_ && info.queue &&
            *info.queue->name == name)
            found = info.queue;
    }
    IdleQueue& queue = found ? *found : QueueOf(name);
    const bool firstOfName = !queue.opened;
    queue.opened = true;
    // The first object of a name always opens its queue; later ones only up to perCount.
    if (firstOfName || queue.size() < static_cast<size_t>(std::max(perCount, 0))) {
        queue.Push(engine::Ref<engine::GameObject>(o));
        MarkIdle(*o, true);
    } else {
        engine::Destroy(o);
    }
    UnregisterOnCache(*o);
}

// The pointer stays valid until Release clears mCloneList. A missing template is stored as an
// empty optional, so the load is not tried again before then.
const engine::Json* EffectManager::GetClone(std::string_view key) {
    auto it = mCloneList.find(key);
    if (it == mCloneList.end()) {
        std::optional<engine::Json> tree;
        if (const engine::Json* loaded = engine::Resources::LoadTemplate(key)) tree = *loaded;
        it = mCloneList.emplace(std::string(key), std::move(tree)).first;
    }
    return it->second ? &*it->second : nullptr;
}

void EffectManager::Release() {
    for (auto& [name, queue] : mEffectList) {
        queue.ForEach([](const engine::Ref<engine::GameObject>& r) {
            if (engine::GameObject* o = r.Get()) engine::Destroy(o);
        });
        queue.clear();
    }
    if (engine::Transform* parent = GameNode::m_PoolParentP()) {
        for (engine::Transform* child : parent->children())
            engine::Destroy(&child->gameObject());
    }
    mEffectList.clear();
    // Outstanding keys and SlotInfo entries now fall back to look-up by name. Objects still handed
    // out stay in onCache_.
    ++generation_;
    mCloneList.clear();
    std::fill(idleBySlot_.begin(), idleBySlot_.end(), 0);
}

// Uses find, so asking about an unknown name creates no queue.
size_t EffectManager::IdleCount(std::string_view name) const {
    auto it = mEffectList.find(name);
    return it == mEffectList.end() ? 0 : it->second.size();
}
