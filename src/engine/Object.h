// The base of everything the world owns (game objects and components) and the weak handle that
// everyone else holds to them.
//
// Every live Object has a slot in a process-wide table and a unique id. A Ref keeps the slot and
// the id; once the object is deleted the slot's id changes, so the Ref reads null from then on.
// The world deletes destroyed objects at the end of the frame, so a Ref to an object destroyed
// during a frame stays readable until that frame ends.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

namespace detail {
// The id of the live object in each slot (0: free; slot 0 is never used, so a default Ref is
// always null). Constant-initialized, so it outlasts every object.
inline std::vector<uint64_t> liveObjectIds;
}  // namespace detail

class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    uint64_t InstanceId() const { return id_; }
    uint32_t Slot() const { return slot_; }
    // True from the moment Destroy is called on the object (or its game object) until it is gone.
    bool IsDestroying() const { return destroying_; }

    // True while an object with this slot and id exists.
    static bool IsLive(uint32_t slot, uint64_t id) {
        const auto& ids = detail::liveObjectIds;
        return slot < ids.size() && ids[slot] == id && id != 0;
    }

private:
    friend class World;
    friend class GameObject;
    uint32_t slot_;
    uint64_t id_;
    bool destroying_ = false;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // From an object the world owns (or a part of one: see the two-argument form).
    Ref(T* p) requires std::derived_from<T, Object>
        : ptr_(p), slot_(p ? p->Slot() : 0), id_(p ? p->InstanceId() : 0) {}
    // For an interface implemented by an Object: `owner` is the object whose life it shares.
    Ref(T* p, const Object* owner)
        : ptr_(p), slot_(owner ? owner->Slot() : 0), id_(owner ? owner->InstanceId() : 0) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other)
        : ptr_(other.ptr_), slot_(other.slot_), id_(other.id_) {}

    T* Get() const { return (ptr_ && Object::IsLive(slot_, id_)) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return id_ == o.id_ && ptr_ == o.ptr_; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    // The id of the object this handle was made from, whether or not it still lives.
    uint64_t Id() const { return id_; }
    void Reset() { *this = Ref(); }

private:
    template <class U>
    friend class Ref;
    T* ptr_ = nullptr;
    uint32_t slot_ = 0;
    uint64_t id_ = 0;
};

}  // namespace engine
