// The physics the game uses: colliders (box, sphere, capsule; solid or trigger) on layers, a
// layer-collision matrix, character controllers that slide along solid colliders, ray casts and
// overlap queries by layer mask, and trigger contacts.
//
// Trigger contacts. A pair of colliders is in contact when at least one of them is a trigger, at
// least one of them has a body (a Rigidbody or a CharacterController on its object or a parent),
// they do not share that body, their layers collide (IgnoreLayerCollision) and their shapes
// overlap. The world runs a trigger pass after each fixed step's FixedUpdate calls (before
// onFixedStep); a pass reports, in this order, OnTriggerExit for the contacts that ended,
// OnTriggerEnter for the new ones, OnTriggerStay for those that were already there. Each call
// goes to the active, enabled components of the one collider's object with the other collider,
// then to those of the other's object, and only to components whose type overrides that call.
//
// A collider that is disabled, deactivated (also by going back to a pool) or destroyed while in
// contact loses its contacts silently: no OnTriggerExit, for it or for the other side. Enabled or
// activated again while still overlapping, the next pass reports a new OnTriggerEnter.
//
// Placement. A collider without a body takes its bucket place at the next pass or query after it
// is enabled (so fields set right after AddComponent count) and follows its transform's moves;
// a change of its shape fields afterwards needs Collider::ShapeChanged().
//
// Cost. Colliders without a body are kept in buckets by cells of world z (the track's axis), so a
// contact test, a move or a query looks only at the cells it covers; a collider longer than
// kMaxCells cells waits in a short list that every query reads. Colliders with a body are few and
// are tested against the buckets each pass. A moved collider is re-bucketed when its transform
// reports the move; nothing walks every collider per frame. After warm-up a pass allocates no
// memory.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/Math.h"
#include "engine/Rect.h"

namespace engine {

class CharacterController;
class Collider;
class GameObject;
class Transform;
class World;

enum class ColliderShape : uint8_t { Box, Sphere, Capsule };

// A collider's shape placed in the world. A sphere is a capsule whose ends meet.
struct WorldShape {
    ColliderShape kind = ColliderShape::Box;
    Vector3 center;       // box, sphere
    Vector3 halfExtents;  // box
    Quaternion rotation;  // box
    Vector3 a, b;         // capsule (and sphere) segment ends
    float radius = 0;     // capsule, sphere
    Bounds Aabb() const;
};

// Whether two shapes overlap (touching counts).
bool ShapesOverlap(const WorldShape& p, const WorldShape& q);

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Transform* transform() const;
};

// Where a character controller's last Move touched something.
enum CollisionFlags : uint8_t {
    kCollidedNone = 0,
    kCollidedSides = 1,
    kCollidedAbove = 2,
    kCollidedBelow = 4,
};

enum class QueryTriggers : uint8_t { Ignore, Collide };

// The physics of one world (World::physics()).
class PhysicsScene {
public:
    static constexpr int kDefaultRaycastLayers = ~(1 << 2);  // all but "Ignore Raycast"
    static constexpr int kAllLayers = ~0;
    static constexpr float kCellLength = 16;   // world z per bucket cell
    static constexpr size_t kBucketRoom = 24;  // colliders a cell holds before it grows
    static constexpr int kMaxCells = 32;       // longer colliders go on the short list
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit PhysicsScene(World& world);
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    // The layer-collision matrix; every pair of layers collides until told otherwise.
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;

    // The nearest collider the ray meets within maxDistance on the mask's layers. A collider the
    // ray starts inside is not hit.
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                 int layerMask = kDefaultRaycastLayers,
                 QueryTriggers triggers = QueryTriggers::Ignore);
    // The colliders overlapping the shape, in no set order; `results` is cleared first and
    // only grows when it must, so a reused vector costs nothing. Returns their count.
    int OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results,
                      int layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
    int OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation,
                   std::vector<Collider*>& results, int layerMask = kAllLayers,
                   QueryTriggers triggers = QueryTriggers::Ignore);
    int OverlapCapsule(Vector3 point0, Vector3 point1, float radius,
                       std::vector<Collider*>& results, int layerMask = kAllLayers,
                       QueryTriggers triggers = QueryTriggers::Ignore);
    bool CheckSphere(Vector3 center, float radius, int layerMask = kAllLayers,
                     QueryTriggers triggers = QueryTriggers::Ignore);
    bool CheckBox(Vector3 center, Vector3 halfExtents, Quaternion rotation = {},
                  int layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
    bool CheckCapsule(Vector3 point0, Vector3 point1, float radius, int layerMask = kAllLayers,
                      QueryTriggers triggers = QueryTriggers::Ignore);

    // The trigger pass (the world runs it after each fixed step).
    void Simulate();

    size_t ColliderCount() const { return live_; }
    size_t ContactCount() const { return contacts_.size(); }

    // --- used by the colliders and the character controller ---
    void Register(Collider& c);
    void Unregister(Collider& c);
    // The collider's shape fields changed: its bucket place follows at once.
    void ShapeChanged(Collider& c);
    void OnTransformMoved(Transform& t);
    // Moves the controller's capsule by `motion`, sliding along solid colliders.
    uint8_t MoveController(CharacterController& cc, Vector3 motion);

private:
    struct Slot {
        Collider* c = nullptr;
        GameObject* body = nullptr;  // the object of its Rigidbody or CharacterController
        uint32_t gen = 0;
        uint32_t stamp = 0;
        int64_t cell0 = 0, cell1 = -1;  // bucket cells it is in (none when cell1 < cell0)
        bool dynamic = false;           // has a body: tested every pass, never bucketed
        bool large = false;             // on the short list
        bool queued = false;            // on the moved list
        bool placed = false;            // in its bucket cells or on the short list
    };
    struct Contact {
        int a, b;  // slots, a < b
        uint32_t genA, genB;
        bool seen;
    };
    enum class EventKind : uint8_t { Exit, Enter, Stay };
    struct PendingEvent {
        EventKind kind;
        int a, b;
        uint32_t genA, genB;
    };

    bool Live(int slot) const;
    bool LiveAs(int slot, uint32_t gen) const;
    void Place(int slot);
    void Unplace(int slot);
    void FlushMoved();
    void AdoptChildren(Transform& t);
    void GrowBuckets();
    // Calls f(slot) once for every live collider whose bucket cells, short list or body list
    // may meet [zMin, zMax].
    template <class F>
    void ForCandidates(float zMin, float zMax, F&& f);
    template <class F>
    void ForShapeOverlaps(const WorldShape& shape, int layerMask, QueryTriggers triggers, F&& f);
    int CollectOverlaps(const WorldShape& shape, std::vector<Collider*>& results, int layerMask,
                        QueryTriggers triggers);
    bool AnyOverlap(const WorldShape& shape, int layerMask, QueryTriggers triggers);
    bool PairQualifies(int a, int b) const;
    void Deliver(const PendingEvent& e);
    static bool Resolve(const WorldShape& capsule, const WorldShape& other, Vector3& normal,
                        float& depth);

    World& world_;
    uint32_t ignore_[32] = {};
    std::vector<Slot> slots_;
    std::vector<int> freeSlots_;
    size_t live_ = 0;
    size_t bucketed_ = 0;
    std::vector<std::vector<int>> buckets_;
    std::vector<int> large_;
    std::vector<int> dynamic_;
    std::vector<int> moved_;
    std::vector<Contact> contacts_;
    std::vector<Contact> found_;
    std::vector<PendingEvent> events_;
    std::vector<int> scratch_;
    std::vector<WorldShape> shapes_;
    uint32_t stamp_ = 0;
    int passDepth_ = 0;
};

// The physics of the current world, the way game code calls it.
namespace Physics {
inline constexpr int kDefaultRaycastLayers = PhysicsScene::kDefaultRaycastLayers;
inline constexpr int kAllLayers = PhysicsScene::kAllLayers;
inline constexpr float kInfinity = PhysicsScene::kInfinity;

void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
bool GetIgnoreLayerCollision(int layer1, int layer2);
bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
             int layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Ignore);
bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
             int layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Ignore);
int OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results,
                  int layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
int OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation,
               std::vector<Collider*>& results, int layerMask = kAllLayers,
               QueryTriggers triggers = QueryTriggers::Ignore);
bool CheckSphere(Vector3 center, float radius, int layerMask = kAllLayers,
                 QueryTriggers triggers = QueryTriggers::Ignore);
bool CheckBox(Vector3 center, Vector3 halfExtents, Quaternion rotation = {},
              int layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
bool CheckCapsule(Vector3 point0, Vector3 point1, float radius, int layerMask = kAllLayers,
                  QueryTriggers triggers = QueryTriggers::Ignore);
}  // namespace Physics

}  // namespace engine
