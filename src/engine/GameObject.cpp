/*
 * Links game objects into a tree and keeps two cached values in step with it: the world pose and
 * the active-in-hierarchy flag. The pose is lazy: a move only marks the subtree, and the next read
 * recomputes it from the nearest parent that is up to date. The flag is eager: a change walks down
 * the tree at once, so reading it costs nothing. Links and flags are stored before the world is
 * told that activity changed, so whatever it runs in response sees the finished state.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// ---- Component ----

Transform& Component::transform() const {
    return gameObject_->transform();
}
std::string_view Component::name() const {
    return gameObject_->name();
}

// A component not yet attached just keeps the flag, as there is no world to tell.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (gameObject_ != nullptr) gameObject_->world().OnEnabledChanged(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (gameObject_ == nullptr || !gameObject_->activeInHierarchy() || IsDestroying()) {
        Debug::LogWarning("a routine cannot start on the inactive object '" +
                          (gameObject_ ? gameObject_->name() : std::string()) + "'");
        return {};
    }
    return gameObject_->world().StartRoutine(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) {
    if (gameObject_ != nullptr) gameObject_->world().StopRoutine(handle);
}

void Component::StopAllRoutines() {
    if (gameObject_ != nullptr) gameObject_->world().StopAllRoutines(this);
}

// ---- Transform ----

void Transform::DetachFromParent() {
    // Leaves the scene pointer and the active flag alone; SetParent brings both up to date after
    // relinking.
    if (parent_ == nullptr) return;
    std::erase(parent_->children_, this);
    parent_ = nullptr;
    MarkMoved();
}

// The walk may skip marked children because RecomputeWorld refreshes the parent first, so a
// transform with a current pose never sits under a marked one.
void Transform::MarkSubtreeMoved() {
    worldDirty_ = true;
    if (colliders_ != 0) NotifyCollidersMoved();
    for (Transform* child : children_)
        if (!child->worldDirty_) child->MarkSubtreeMoved();
}

// The same composition as walking the parents each time: position through the parent's
// TransformPoint, rotation and scale multiplied down the chain.
void Transform::RecomputeWorld() const {
    if (parent_ != nullptr) {
        // Must come first, as the parent's cached fields are read directly below. With an
        // unrotated parent at x = 10 and scale 2, a local x of 1 gives 10 + 2 * 1 = 12.
        parent_->UpdateWorld();
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
        worldPosition_ =
            parent_->worldPosition_ +
            parent_->worldRotation_ * Vector3::Scale(parent_->worldScale_, localPosition_);
    } else {
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        worldPosition_ = localPosition_;
    }
    // Several moves between two reads count as one change, since only a recompute raises the
    // version.
    ++worldVersion_;
    worldDirty_ = false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A cycle would make every walk towards the root, such as IsChildOf or root, run forever.
    if (parent == this || (parent != nullptr && parent->IsChildOf(this))) {
        Debug::LogError("a transform cannot become a child of itself or of its own child");
        return;
    }
    GameObject& go = gameObject();
    bool wasActive = go.activeInHierarchy();
    // The pose has to be read before the links change; afterwards these calls would answer for the
    // new parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    // Only roots hold a scene, so one that gains a parent gives it up.
    if (parent_ == nullptr) go.scene_ = nullptr;
    DetachFromParent();
    if (parent != nullptr) {
        parent_ = parent;
        parent->children_.push_back(this);
    } else {
        go.scene_ = go.world().SceneForNewRoot();
        go.world().OnBecameRoot();
    }
    // A former root was not marked by DetachFromParent, and the pose reads above left its cache
    // current, so without this it would keep its old world pose.
    MarkMoved();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = parent ? parent->lossyScale() : Vector3::One();
        // Divides the new parent's scale out: world scale 6 under a parent of scale 2 becomes
        // local 3. On an axis where the parent's scale is 0 no local value can restore the old
        // one, so the world value is stored undivided.
        SetLocalScale({ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                       ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                       ps.z != 0 ? worldScale.z / ps.z : worldScale.z});
    }
    go.RefreshActiveInHierarchy();
    bool nowActive = go.activeInHierarchy();
    if (wasActive != nowActive) go.world().OnActiveChanged(&go, nowActive);
}

Transform* Transform::GetChild(size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

size_t Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<size_t>(it - parent_->children_.begin());
}

// The index counts positions after this transform is taken out: in A, B, C, moving A to 1 gives B,
// A, C. Too large an index means last, which SetAsLastSibling relies on.
void Transform::SetSiblingIndex(size_t index) {
    if (parent_ == nullptr) return;
    auto& list = parent_->children_;
    std::erase(list, this);
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(SIZE_MAX);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr)
        t = t->parent_;
    return t;
}

// Takes one name per round: "Top/Bg" looks for "Top" here, then "Bg" under it. Only the first
// match at each level is followed, so a second "Top" is not tried when the first has no "Bg". An
// empty path gives nullptr, not this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at != nullptr) {
        size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (!c->gameObject().IsDestroying() && c->gameObject().name() == head) {
                next = c;
                break;
            }
        at = next;
    }
    return const_cast<Transform*>(at == this ? nullptr : at);
}

// A transform counts as a child of itself; a null `other` gives false.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::SetPosition(Vector3 world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quaternion world) {
    SetLocalRotation(parent_ ? parent_->rotation().Inverse() * world : world);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Undoes TransformPoint in reverse order: position, then rotation, then scale. An axis with
    // scale 0 is left undivided to avoid a division by zero.
    Vector3 v = rotation().Inverse() * (world - position());
    Vector3 s = lossyScale();
    return {s.x != 0 ? v.x / s.x : v.x, s.y != 0 ? v.y / s.y : v.y, s.z != 0 ? v.z / s.z : v.z};
}

// ---- GameObject ----

GameObject::GameObject(World& world, std::string_view name, bool rectTransform)
    : world_(&world), name_(name) {
    std::unique_ptr<Transform> t = rectTransform
                                       ? std::unique_ptr<Transform>(MakeComponent<RectTransform>())
                                       : MakeComponent<Transform>();
    transform_ = t.get();
    // Linked by hand instead of through Attach, so the world gets no attach call for the
    // transform. It is the first entry in the component list.
    t->gameObject_ = this;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string_view name, Transform* parent) {
    return World::Current().CreateObject(name, parent);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    World* w = World::CurrentOrNull();
    return w ? w->Find(nameOrPath) : nullptr;
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_->parent();
    bool now = activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy_);
    if (now == activeInHierarchy_) return;  // nothing below changes either
    // Stored before the recursion because each child reads its parent's flag. A child switched off
    // itself stays off when the parent comes on, and the walk ends there.
    activeInHierarchy_ = now;
    for (Transform* child : transform_->children_)
        child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool was = activeInHierarchy_;
    activeSelf_ = active;
    // The whole tree's flags change before any OnEnable or OnDisable runs.
    RefreshActiveInHierarchy();
    bool now = activeInHierarchy_;
    // Under an inactive parent only activeSelf_ changes, so the world hears nothing until the
    // object's effective state flips.
    if (was != now && !building_) world_->OnActiveChanged(this, now);
}

Scene* GameObject::scene() const {
    const Transform* t = transform_;
    while (t->parent() != nullptr)
        t = t->parent();
    return t->gameObject().scene_;
}

Component* GameObject::AddComponent(std::string_view typeName) {
    std::unique_ptr<Component> c = ComponentRegistry::Create(typeName);
    if (!c) {
        Debug::LogError("unknown component type '" + std::string(typeName) + "' on '" + name_ +
                        "'");
        return nullptr;
    }
    return Attach(std::move(c));
}

// Takes ownership; the component must not be null. Its object link and list entry are in place
// before the world is told, and the raw pointer is taken first because the move empties
// `component`.
Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    ++componentsVersion_;
    if (!building_) world_->OnComponentAttached(raw);
    return raw;
}

}  // namespace engine
