// A thing in the world: a name, an active flag, a layer and tag, a transform and components.
// The world owns every game object; a game object owns its components; children are owned by
// the world too and go when their parent goes.
//
// Component: the base of every behaviour attached to a game object.
//
// Lifecycle, as the world calls it:
//   Awake      once, when the component first exists on an active object (at creation, or when
//              its object is first activated)
//   OnEnable   each time it becomes active and enabled (right after Awake the first time)
//   Start      once, before its first Update, in the first frame that begins with it enabled
//   FixedUpdate, Update, LateUpdate   each frame while active and enabled (see World::Frame);
//              only components whose type overrides the call are called for it
//   OnDisable  each time it stops being active and enabled, and before OnDestroy
//   OnDestroy  once, at the end of the frame in which it (or its object) was destroyed, if it
//              was ever awake
//   OnApplicationPause/Focus/Quit   on every awake component of an active object
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class Collider;
class GameObject;
class Transform;
class World;
struct Scene;

// The per-frame calls a component type overrides, one bit each. The world calls a component only
// for the calls its type overrides (see FrameCallsOf).
enum FrameCall : uint8_t {
    kFixedUpdateCall = 1,
    kUpdateCall = 2,
    kLateUpdateCall = 4,
    kAllFrameCalls = kFixedUpdateCall | kUpdateCall | kLateUpdateCall,
};

// The trigger-contact calls a component type overrides, one bit each. The physics calls a
// component only for the contact calls its type overrides (see TriggerCallsOf); they are not
// per-frame calls and put no component on a frame list.
enum TriggerCall : uint8_t {
    kTriggerEnterCall = 1,
    kTriggerStayCall = 2,
    kTriggerExitCall = 4,
    kAllTriggerCalls = kTriggerEnterCall | kTriggerStayCall | kTriggerExitCall,
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    // Trigger contacts of a collider on this object with `other` (see engine/Physics.h): the
    // first pass that finds them touching, every later pass while they do, the first pass that
    // finds them apart.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    std::string_view name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Reads the object's cached active-in-hierarchy flag.
    bool isActiveAndEnabled() const;
    // The per-frame calls the world makes on it (FrameCall bits): set from the type by
    // MakeComponent (GameObject::AddComponent<T> and the component registry use it); a
    // component made any other way gets every call.
    uint8_t frameCalls() const { return frameCalls_; }
    // The trigger-contact calls the physics makes on it (TriggerCall bits), set the same way.
    uint8_t triggerCalls() const { return triggerCalls_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Routines started here end when this component is destroyed or its object deactivated
    // (disabling the component alone does not stop them). A routine cannot start on an inactive
    // object: it is dropped with a warning, as it could never run.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

private:
    friend class GameObject;
    friend class World;
    template <class T>
    friend std::unique_ptr<T> MakeComponent();
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool inBehaviours_ = false;
    uint8_t frameCalls_ = kAllFrameCalls;
    uint8_t triggerCalls_ = kAllTriggerCalls;
    uint8_t listed_ = 0;  // the world's per-call lists it is in (FrameCall bits)
    size_t behaviourIndex_ = 0;
    uint64_t awakeOrder_ = 0;  // its place in the frame order: the order components woke up
};

namespace detail {
// Whether T overrides the per-frame call `M`: naming an inherited member function through the
// derived class gives a pointer to member of the class that declares it, so an override shows
// in the type. A member that cannot be named (private, overloaded) counts as an override.
template <class T, class M>
constexpr bool DeclaredOutsideComponent(M) {
    return !std::is_same_v<M, void (Component::*)()>;
}
template <class T, class M>
constexpr bool ContactDeclaredOutsideComponent(M) {
    return !std::is_same_v<M, void (Component::*)(Collider&)>;
}
}  // namespace detail

// The FrameCall bits of the per-frame calls T overrides, found at compile time.
template <class T>
constexpr uint8_t FrameCallsOf() {
    uint8_t calls = 0;
    if constexpr (requires { &T::FixedUpdate; }) {
        if (detail::DeclaredOutsideComponent<T>(&T::FixedUpdate)) calls |= kFixedUpdateCall;
    } else {
        calls |= kFixedUpdateCall;
    }
    if constexpr (requires { &T::Update; }) {
        if (detail::DeclaredOutsideComponent<T>(&T::Update)) calls |= kUpdateCall;
    } else {
        calls |= kUpdateCall;
    }
    if constexpr (requires { &T::LateUpdate; }) {
        if (detail::DeclaredOutsideComponent<T>(&T::LateUpdate)) calls |= kLateUpdateCall;
    } else {
        calls |= kLateUpdateCall;
    }
    return calls;
}

// The TriggerCall bits of the trigger-contact calls T overrides, found the same way.
template <class T>
constexpr uint8_t TriggerCallsOf() {
    uint8_t calls = 0;
    if constexpr (requires { &T::OnTriggerEnter; }) {
        if (detail::ContactDeclaredOutsideComponent<T>(&T::OnTriggerEnter))
            calls |= kTriggerEnterCall;
    } else {
        calls |= kTriggerEnterCall;
    }
    if constexpr (requires { &T::OnTriggerStay; }) {
        if (detail::ContactDeclaredOutsideComponent<T>(&T::OnTriggerStay))
            calls |= kTriggerStayCall;
    } else {
        calls |= kTriggerStayCall;
    }
    if constexpr (requires { &T::OnTriggerExit; }) {
        if (detail::ContactDeclaredOutsideComponent<T>(&T::OnTriggerExit))
            calls |= kTriggerExitCall;
    } else {
        calls |= kTriggerExitCall;
    }
    return calls;
}

// A new component of type T that the world calls only for the per-frame calls T overrides (and
// the physics only for the trigger-contact calls it overrides).
template <class T>
std::unique_ptr<T> MakeComponent() {
    auto c = std::make_unique<T>();
    c->frameCalls_ = FrameCallsOf<T>();
    c->triggerCalls_ = TriggerCallsOf<T>();
    return c;
}

// Position, rotation and scale of a game object, relative to its parent, and the hierarchy.
class Transform : public Component {
public:
    Transform* parent() const { return parent_; }
    // Keeps the local values unless worldPositionStays (then the world pose is kept).
    void SetParent(Transform* parent, bool worldPositionStays = false);
    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Room for that many children, so parenting that many later allocates nothing.
    void ReserveChildren(size_t n) { children_.reserve(n); }
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    Transform* root();
    // A child by name, or by a path of names ("Top/Bg/Image"); inactive children count too.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        MarkMoved();
    }
    void SetLocalRotation(Quaternion q) {
        localRotation_ = q;
        MarkMoved();
    }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        MarkMoved();
    }

    // The world pose is cached: recomputed on the first read after this transform or one of its
    // parents moved.
    Vector3 position() const {
        UpdateWorld();
        return worldPosition_;
    }
    Quaternion rotation() const {
        UpdateWorld();
        return worldRotation_;
    }
    Vector3 lossyScale() const {
        UpdateWorld();
        return worldScale_;
    }
    // Changes each time the world pose is recomputed, so caches of things placed by this
    // transform (a renderer's world bounds) know when to follow.
    uint32_t worldVersion() const {
        UpdateWorld();
        return worldVersion_;
    }
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetPosition(Vector3 world);
    void SetRotation(Quaternion world);
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }

    Vector3 TransformPoint(Vector3 local) const {
        UpdateWorld();
        return worldPosition_ + worldRotation_ * Vector3::Scale(worldScale_, local);
    }
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 forward() const { return rotation() * Vector3::Forward(); }
    Vector3 right() const { return rotation() * Vector3::Right(); }
    Vector3 up() const { return rotation() * Vector3::Up(); }
    void Translate(Vector3 delta) { SetPosition(position() + delta); }

private:
    friend class GameObject;
    friend class World;
    friend class PhysicsScene;
    void DetachFromParent();
    // Tells the physics that the colliders of this object moved (defined in Physics.cpp).
    void NotifyCollidersMoved();
    // Marks this transform and everything under it as moved. A moved transform's children are
    // always marked too, so the walk stops at one that is marked already.
    void MarkMoved() {
        if (!worldDirty_) MarkSubtreeMoved();
    }
    void MarkSubtreeMoved();
    void UpdateWorld() const {
        if (worldDirty_) RecomputeWorld();
    }
    void RecomputeWorld() const;

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_;
    mutable Vector3 worldScale_ = Vector3::One();
    mutable uint32_t worldVersion_ = 0;
    mutable bool worldDirty_ = true;
    uint16_t colliders_ = 0;  // registered colliders on this object: moves are reported
};

class GameObject final : public Object {
public:
    ~GameObject() override;

    // Creates an active object in the current world, at the root or under `parent`.
    static GameObject* Create(std::string_view name, Transform* parent = nullptr);
    // The first active object of that name (or path "Root/Child") in any loaded scene.
    static GameObject* Find(std::string_view nameOrPath);

    const std::string& name() const { return name_; }
    void SetName(std::string_view name) { name_ = name; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string_view tag) { tag_ = tag; }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    // Cached: kept up to date when this object or a parent is activated, deactivated or moved
    // to another parent.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    Scene* scene() const;
    World& world() const { return *world_; }

    template <class T>
    requires std::is_base_of_v<Component, T> T* AddComponent() {
        auto owned = MakeComponent<T>();
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    // By registered type name; nullptr (logged) when the name is unknown.
    Component* AddComponent(std::string_view typeName);
    // Takes a component made elsewhere (the template loader, a clone).
    Component* Attach(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Changes whenever a component is added, destroyed or removed, for caches of look-ups.
    uint32_t componentsVersion() const { return componentsVersion_; }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    GameObject(World& world, std::string_view name, bool rectTransform = false);
    // Recomputes the cached flag from the parent's, and below this object where it changed.
    void RefreshActiveInHierarchy();

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool building_ = false;   // set while a template fills this tree: lifecycle calls wait
    Scene* scene_ = nullptr;  // set on roots only; children report their root's
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    size_t worldIndex_ = 0;
    uint32_t componentsVersion_ = 0;
};

inline bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ != nullptr && gameObject_->activeInHierarchy_;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    GetComponents<T>(out);
    for (Transform* child : transform_->children())
        child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t != nullptr; t = t->parent())
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace engine
