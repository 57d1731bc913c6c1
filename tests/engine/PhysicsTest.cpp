// Colliders, queries, character controllers and trigger contacts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../bench/AllocationCount.h"
#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "engine/ComponentRegistry.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "support/CaseName.h"
#include "support/WorldFixture.h"

namespace {

using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::CharacterController;
using engine::Collider;
using engine::GameObject;
using engine::Quaternion;
using engine::QueryTriggers;
using engine::RaycastHit;
using engine::SphereCollider;
using engine::Vector3;
using engine::WorldShape;

// ---------------------------------------------------------------- shape overlaps

WorldShape Box(Vector3 c, Vector3 half, Quaternion r = {}) {
    // half holds half the edge lengths, measured from the center, unlike BoxCollider::size, which
    // holds the full ones.
    WorldShape s;
    s.kind = engine::ColliderShape::Box;
    s.center = c;
    s.halfExtents = half;
    s.rotation = r;
    return s;
}
// A sphere is given as a segment of no length: both ends sit at the center.
WorldShape Sphere(Vector3 c, float r) {
    WorldShape s;
    s.kind = engine::ColliderShape::Sphere;
    s.center = s.a = s.b = c;
    s.radius = r;
    return s;
}
// a and b are the centers of the round ends, not the tips, so the shape reaches r beyond each.
// From y = 1.4 with radius 0.5 it reaches down to 0.9. CapsuleCollider::height, by contrast,
// counts the round ends in.
WorldShape Capsule(Vector3 a, Vector3 b, float r) {
    WorldShape s;
    s.kind = engine::ColliderShape::Capsule;
    s.a = a;
    s.b = b;
    s.center = (a + b) * 0.5f;
    s.radius = r;
    return s;
}

// One pair of shapes and the expected answer. Shapes that just touch count as overlapping.
struct OverlapCase {
    const char* name;
    WorldShape p, q;
    bool overlap;
};

// Turned by 45° about y, a box of half size 1 reaches √2, about 1.414, along x and z instead of 1.
const Quaternion kTurn45 = Quaternion::Euler({0, 45, 0});

// Most near misses are paired with a near hit around one threshold. The lengthwise capsule at
// (1.3, 1.3) is 0.3·√2 = 0.424 from the box edge, so radius 0.4 misses and 0.45 hits. The slanted
// one runs along x + y = 3, which is 0.707 from the edge at (1, 1): 0.6 misses, 0.8 hits. A turned
// box beside a straight one meets it up to 1 + 1.414 = 2.414, so 2.3 hits and 2.5 misses.
const OverlapCase kOverlapCases[] = {
    {"SpheresApart", Sphere({0, 0, 0}, 1), Sphere({2.1f, 0, 0}, 1), false},
    {"SpheresTouching", Sphere({0, 0, 0}, 1), Sphere({2, 0, 0}, 1), true},
    {"SphereInsideBox", Sphere({0, 0, 0}, 0.2f), Box({0, 0, 0}, {1, 1, 1}), true},
    {"SphereNearBoxFace", Sphere({0, 1.9f, 0}, 1), Box({0, 0, 0}, {1, 1, 1}), true},
    {"SphereOffBoxCorner", Sphere({1.8f, 1.8f, 1.8f}, 1), Box({0, 0, 0}, {1, 1, 1}), false},
    {"SphereOnTurnedBoxEdge", Sphere({1.5f, 0, 0}, 0.1f), Box({0, 0, 0}, {1, 1, 1}, kTurn45), true},
    {"SphereBeyondTurnedBoxEdge", Sphere({1.6f, 0, 1.6f}, 0.1f), Box({0, 0, 0}, {1, 1, 1}, kTurn45),
     false},
    {"CapsuleThroughBox", Capsule({0, -5, 0}, {0, 5, 0}, 0.5f), Box({0, 0, 0}, {1, 1, 1}), true},
    {"CapsuleBesideBox", Capsule({1.6f, -5, 0}, {1.6f, 5, 0}, 0.5f), Box({0, 0, 0}, {1, 1, 1}),
     false},
    {"CapsuleEndOnBoxTop", Capsule({0, 1.4f, 0}, {0, 4, 0}, 0.5f), Box({0, 0, 0}, {1, 1, 1}), true},
    {"CapsuleEndAboveBox", Capsule({0, 1.6f, 0}, {0, 4, 0}, 0.5f), Box({0, 0, 0}, {1, 1, 1}),
     false},
    {"CapsuleAlongZOffBoxEdge", Capsule({1.3f, 1.3f, -5}, {1.3f, 1.3f, 5}, 0.4f),
     Box({0, 0, 0}, {1, 1, 1}), false},
    {"CapsuleAlongZOnBoxEdge", Capsule({1.3f, 1.3f, -5}, {1.3f, 1.3f, 5}, 0.45f),
     Box({0, 0, 0}, {1, 1, 1}), true},
    {"SlantedCapsuleClearsBoxCorner", Capsule({3, 0, 0}, {0, 3, 0}, 0.6f),
     Box({0, 0, 0}, {1, 1, 1}), false},
    {"SlantedCapsuleOnBoxCorner", Capsule({3, 0, 0}, {0, 3, 0}, 0.8f), Box({0, 0, 0}, {1, 1, 1}),
     true},
    {"CapsulesCrossing", Capsule({-5, 0, 0}, {5, 0, 0}, 0.5f),
     Capsule({0, -5, 0.9f}, {0, 5, 0.9f}, 0.5f), true},
    {"CapsulesSkewApart", Capsule({-5, 0, 0}, {5, 0, 0}, 0.5f),
     Capsule({0, -5, 1.1f}, {0, 5, 1.1f}, 0.5f), false},
    {"CapsuleAndSphere", Capsule({0, 0, 0}, {0, 4, 0}, 1), Sphere({1.9f, 3, 0}, 1), true},
    {"BoxesApart", Box({0, 0, 0}, {1, 1, 1}), Box({2.1f, 0, 0}, {1, 1, 1}), false},
    {"BoxesTouching", Box({0, 0, 0}, {1, 1, 1}), Box({2, 0, 0}, {1, 1, 1}), true},
    {"TurnedBoxCornerIntoBox", Box({0, 0, 0}, {1, 1, 1}), Box({2.3f, 0, 0}, {1, 1, 1}, kTurn45),
     true},
    {"TurnedBoxCornerShort", Box({0, 0, 0}, {1, 1, 1}), Box({2.5f, 0, 0}, {1, 1, 1}, kTurn45),
     false},
};

class ShapeOverlapTest : public ::testing::TestWithParam<OverlapCase> {};

// Asks with the arguments swapped too, since the answer must not depend on which shape comes
// first, even when the two are of different kinds.
TEST_P(ShapeOverlapTest, BothWaysRound) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(engine::ShapesOverlap(c.p, c.q), c.overlap);
    EXPECT_EQ(engine::ShapesOverlap(c.q, c.p), c.overlap);
}

// The case name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, ShapeOverlapTest, ::testing::ValuesIn(kOverlapCases),
                         [](const auto& c) { return std::string(c.param.name); });

// ---------------------------------------------------------------- scenes

class PhysicsTest : public testsupport::WorldTest {
protected:
    // size is the full edge length: a floor at y = -1 with size 2 has its top at y = 0. Size and
    // trigger flag are set after the collider is added, so ShapeChanged tells the scene about
    // them.
    GameObject* MakeBox(const char* name, Vector3 pos, Vector3 size, int layer = 0,
                        bool trigger = false) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform().SetPosition(pos);
        auto* b = go->AddComponent<BoxCollider>();
        b->size = size;
        b->isTrigger = trigger;
        b->ShapeChanged();
        return go;
    }
    // The capsule's center is 5 above the object and its height is 10, so the object's y is the
    // runner's feet and y + 10 its head. Together with the radius of 2, the stopping places in the
    // tests below follow from this.
    CharacterController* MakeRunner(Vector3 pos, int layer = 13) {
        GameObject* go = GameObject::Create("Character");
        go->SetLayer(layer);
        go->transform().SetPosition(pos);
        auto* cc = go->AddComponent<CharacterController>();
        cc->radius = 2;
        cc->height = 10;
        cc->center = {0, 5, 0};
        return cc;
    }
    engine::PhysicsScene& physics() { return world.physics(); }
};

TEST_F(PhysicsTest, RaycastHitsTheNearestColliderOnTheMask) {
    MakeBox("floor", {0, -1, 0}, {60, 2, 100}, 8);
    MakeBox("train", {0, 5, 0}, {10, 10, 20}, 9);
    MakeBox("zone", {0, 20, 0}, {10, 2, 10}, 8, true);
    RaycastHit hit;
    // The zone's top at y = 21 is nearer than the train's at 10, but triggers are passed over by
    // default. From y = 50 the train is 40 away.
    ASSERT_TRUE(engine::Physics::Raycast({0, 50, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "train");
    EXPECT_NEAR(hit.distance, 40, 1e-4);
    EXPECT_NEAR(hit.normal.y, 1, 1e-5);
    EXPECT_NEAR(hit.point.y, 10, 1e-4);

    // The mask has one bit per layer, so 1 << 8 leaves out the train on layer 9 and the ray goes
    // on to the floor. With triggers let in, the zone, also on layer 8, comes first.
    ASSERT_TRUE(engine::Physics::Raycast({0, 50, 0}, {0, -1, 0}, hit, 1e9f, 1 << 8));
    EXPECT_EQ(hit.collider->name(), "floor");
    EXPECT_NEAR(hit.point.y, 0, 1e-4);
    ASSERT_TRUE(engine::Physics::Raycast({0, 50, 0}, {0, -1, 0}, hit, 1e9f, 1 << 8,
                                         QueryTriggers::Collide));
    EXPECT_EQ(hit.collider->name(), "zone");

    // The nearest solid is 40 away, so a ray of 39 ends just above it.
    EXPECT_FALSE(engine::Physics::Raycast({0, 50, 0}, {0, -1, 0}, 39.0f));         // too short
    EXPECT_FALSE(engine::Physics::Raycast({0, 50, 0}, {0, -1, 0}, 1e9f, 1 << 4));  // no such layer
    EXPECT_FALSE(engine::Physics::Raycast({0, 50, 0}, {0, 1, 0}));                 // away from all
    // The floor is 60 wide and so ends at x = 30.
    EXPECT_FALSE(engine::Physics::Raycast({40, 50, 0}, {0, -1, 0}));  // beside the floor
    // A ray that starts inside a collider does not hit it.
    ASSERT_TRUE(engine::Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    // The ray began in the middle of the train and still reports the floor below it.
    EXPECT_EQ(hit.collider->name(), "floor");
}

TEST_F(PhysicsTest, RaycastMeetsSpheresAndCapsulesOnTheirSurface) {
    GameObject* ball = GameObject::Create("ball");
    ball->transform().SetPosition({0, 0, 30});
    // The radius is set without a ShapeChanged call, and the ray still has to meet the new size.
    ball->AddComponent<SphereCollider>()->radius = 2;
    GameObject* pole = GameObject::Create("pole");
    pole->transform().SetPosition({10, 0, 0});
    auto* cap = pole->AddComponent<CapsuleCollider>();
    cap->radius = 1;
    // The height includes both round ends: the pole spans y = -5 to 5, with its straight part from
    // -4 to 4.
    cap->height = 10;
    cap->ShapeChanged();
    RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->name(), "ball");
    // 30 to the ball's center less its radius of 2. The normal points back towards the ray's
    // start.
    EXPECT_NEAR(hit.distance, 28, 1e-4);
    EXPECT_NEAR(hit.normal.z, -1, 1e-4);
    ASSERT_TRUE(engine::Physics::Raycast({0, 3, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "pole");
    // At y = 3 the ray meets the straight side, one radius before x = 10. The ray at y = 6 further
    // down passes over the tip.
    EXPECT_NEAR(hit.distance, 9, 1e-4);
    ASSERT_TRUE(engine::Physics::Raycast({10, 20, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 5, 1e-4);  // the round top end
    EXPECT_FALSE(engine::Physics::Raycast({0, 6, 0}, {1, 0, 0}));
}

TEST_F(PhysicsTest, OverlapQueriesFilterByMaskAndTriggers) {
    MakeBox("a", {0, 0, 0}, {2, 2, 2}, 8);
    MakeBox("b", {3, 0, 0}, {2, 2, 2}, 9);
    MakeBox("zone", {0, 0, 3}, {2, 2, 2}, 8, true);
    std::vector<Collider*> found;
    // The sphere covers x = 0.5 to 2.5; a ends at 1 and b begins at 2, so it reaches both.
    EXPECT_EQ(engine::Physics::OverlapSphere({1.5f, 0, 0}, 1, found), 2);
    EXPECT_EQ(engine::Physics::OverlapSphere({1.5f, 0, 0}, 1, found, 1 << 9), 1);
    // found is reused from the query before, and its first entry is read as this query's result,
    // so the list has to start afresh with each query.
    EXPECT_EQ(found[0]->name(), "b");
    // The sphere covers z = 0.5 to 3.5, which takes in part of a and part of the zone. b is out of
    // reach, so the second collider appears only once triggers are let in.
    EXPECT_EQ(engine::Physics::OverlapSphere({0, 0, 2}, 1.5f, found), 1);
    EXPECT_EQ(engine::Physics::OverlapSphere({0, 0, 2}, 1.5f, found, engine::Physics::kAllLayers,
                                             QueryTriggers::Collide),
              2);
    // The query box spans y = 4 to 6, while the boxes end at y = 1.
    EXPECT_EQ(engine::Physics::OverlapBox({0, 5, 0}, {10, 1, 10}, {}, found), 0);
    EXPECT_TRUE(engine::Physics::CheckCapsule({-10, 0, 0}, {10, 0, 0}, 0.5f, 1 << 9));
    EXPECT_FALSE(engine::Physics::CheckCapsule({-10, 3, 0}, {10, 3, 0}, 0.5f));
    // The small box lies wholly inside a and meets none of its faces: being contained counts as an
    // overlap.
    EXPECT_TRUE(engine::Physics::CheckBox({0, 0, 0}, {0.1f, 0.1f, 0.1f}));
    EXPECT_FALSE(engine::Physics::CheckSphere({0, 0, 0}, 0.5f, 1 << 10));
}

TEST_F(PhysicsTest, DisabledAndInactiveCollidersAreNotFound) {
    GameObject* a = MakeBox("a", {0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(engine::Physics::CheckSphere({0, 0, 0}, 0.5f));
    a->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(engine::Physics::CheckSphere({0, 0, 0}, 0.5f));
    a->GetComponent<BoxCollider>()->SetEnabled(true);
    a->SetActive(false);
    EXPECT_FALSE(engine::Physics::CheckSphere({0, 0, 0}, 0.5f));
    a->SetActive(true);
    EXPECT_TRUE(engine::Physics::CheckSphere({0, 0, 0}, 0.5f));
    // A destroyed object drops out of queries at once, before the frame ends. Its collider leaves
    // the scene's count once the frame has run.
    engine::Destroy(a);
    EXPECT_FALSE(engine::Physics::CheckSphere({0, 0, 0}, 0.5f));
    Frames(1);
    EXPECT_EQ(physics().ColliderCount(), 0u);
}

TEST_F(PhysicsTest, MovedCollidersAreFoundWhereTheyAreNow) {
    GameObject* coin = MakeBox("coin", {0, 0, 0}, {1, 1, 1});
    // The road's top is at y = -4.5, so the spheres of radius 0.5 at y = 0 don't touch it and
    // their answers are about the coin and the barrier alone.
    MakeBox("road", {0, -5, 2500}, {60, 1, 5000});  // longer than a bucket span: the short list
    // Nothing but the transform is told of the move; the next query has to find the coin at its
    // new place and not at the old one.
    coin->transform().SetPosition({0, 0, 5000});
    EXPECT_FALSE(engine::Physics::CheckSphere({0, 0, 0}, 0.5f));
    EXPECT_TRUE(engine::Physics::CheckSphere({0, 0, 5000}, 0.5f));
    // Moving a parent moves the child's collider too.
    GameObject* piece = GameObject::Create("piece");
    GameObject* barrier = MakeBox("barrier", {0, 0, 0}, {1, 1, 1});
    barrier->transform().SetParent(&piece->transform());
    // Only the parent is moved here. The barrier was at the parent's own place, so it lands at z =
    // 800.
    piece->transform().SetPosition({0, 0, 800});
    EXPECT_TRUE(engine::Physics::CheckSphere({0, 0, 800}, 0.5f));
    EXPECT_FALSE(engine::Physics::CheckSphere({0, 0, 0}, 0.5f));
    RaycastHit hit;
    // Far from the road's center at z = 2500, so the road has to be found along its whole length
    // and not just near its middle.
    ASSERT_TRUE(engine::Physics::Raycast({0, 10, 4000}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "road");
    // A size change told through ShapeChanged is seen at once.
    auto* box = coin->GetComponent<BoxCollider>();
    // The coin now spans z = 4950 to 5050 and takes in 5040; at its old length it ended at 5000.5.
    box->size = {1, 1, 100};
    box->ShapeChanged();
    EXPECT_TRUE(engine::Physics::CheckSphere({0, 0, 5040}, 0.5f));
}

TEST_F(PhysicsTest, ShapeSetRightAfterAddingCountsWithoutBeingAnnounced) {
    // The way track code and the benchmark lay floors: add, then size, no ShapeChanged call.
    GameObject* go = GameObject::Create("floor");
    go->transform().SetPosition({0, -1, 150});
    go->AddComponent<BoxCollider>()->size = {60, 2, 300};
    RaycastHit hit;
    // The floor spans z = 0 to 300. Casting near both ends shows the new size is in use; a
    // collider still known by a smaller size might be found at the middle alone.
    for (float z : {5.0f, 150.0f, 295.0f}) {
        EXPECT_TRUE(physics().Raycast({0, 10, z}, {0, -1, 0}, hit)) << z;
        EXPECT_NEAR(hit.point.y, 0, 1e-3) << z;
    }
    // Starts half a unit above the floor and runs 100 times 2.5 from z = 10 to 260, still on the
    // floor, pressed down by 1 at each move.
    CharacterController* cc = MakeRunner({0, 0.5f, 10});
    for (int i = 0; i < 100; ++i)
        cc->Move({0, -1, 2.5f});
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(cc->transform().position().y, 0, 1e-3);
}

TEST_F(PhysicsTest, ManyCollidersGrowTheBucketsAndStayFound) {
    // The centers run from z = 0 to 1497, 3 apart. Between one coin's center and its neighbor's
    // face there are 2.5, so the sphere of 0.6 below can find just the one.
    for (int i = 0; i < 500; ++i)
        MakeBox("coin", {0, 0, static_cast<float>(i) * 3}, {1, 1, 1});
    std::vector<Collider*> found;
    for (int i = 0; i < 500; i += 37)
        EXPECT_EQ(engine::Physics::OverlapSphere({0, 0, static_cast<float>(i) * 3}, 0.6f, found), 1)
            << i;
    // Spans z = -10 to 1510 and so takes in the whole row. A collider lost or listed twice while
    // the buckets grew would change the count.
    EXPECT_EQ(engine::Physics::OverlapBox({0, 0, 750}, {1, 1, 760}, {}, found), 500);
}

TEST_F(PhysicsTest, ACrowdMetInOneCellGivesEveryCellRoomForIt) {
    std::vector<Collider*> found;
    // Room for more than the 30 results of each query, so the result list does not grow during the
    // counted stretch.
    found.reserve(64);
    // A crowd of 30 in one cell (z 10000): more than a cell's first room.
    for (int i = 0; i < 30; ++i)
        MakeBox("coin", {0, 0, 10000 + static_cast<float>(i) * 0.1f}, {0.05f, 1, 0.05f});
    // Another 30, each in a cell of its own far away.
    std::vector<GameObject*> later;
    // Spaced 16 apart, from z = 30000 to 30464; the query box of half length 250 around 30240
    // covers them all.
    for (int i = 0; i < 30; ++i)
        later.push_back(
            MakeBox("coin", {0, 0, 30000 + static_cast<float>(i) * 16}, {0.05f, 1, 0.05f}));
    // Both crowds go through a query before the counting starts, so the scene's first-time
    // allocations fall outside it.
    ASSERT_EQ(engine::Physics::OverlapBox({0, 0, 10001.5f}, {1, 2, 2}, {}, found), 30);
    ASSERT_EQ(engine::Physics::OverlapBox({0, 0, 30240}, {1, 2, 250}, {}, found), 30);
    // The second crowd moves into another cell (z 5000), as a new stretch of track crowds one.
    const long long before = bench::allocations.load();
    // The move and the query after it are counted together, since room for the new cell may be
    // needed in either. The crowd lands between z = 5000 and 5002.9, inside the query box.
    for (int i = 0; i < 30; ++i)
        later[static_cast<size_t>(i)]->transform().SetPosition(
            {0, 0, 5000 + static_cast<float>(i) * 0.1f});
    const int moved = engine::Physics::OverlapBox({0, 0, 5001.5f}, {1, 2, 2}, {}, found);
    // Read before the checks below, so what they allocate is not counted.
    const long long made = bench::allocations.load() - before;
    EXPECT_EQ(moved, 30);
    // No collider may stay listed at the places the crowd left.
    EXPECT_EQ(engine::Physics::OverlapBox({0, 0, 30240}, {1, 2, 250}, {}, found), 0);
#if GAME_COUNTS_ALLOCATIONS
    // Checked only in builds that count allocations; in the others made has no meaning.
    EXPECT_EQ(made, 0) << "the first crowd gave every cell its room";
#else
    (void)made;
#endif
}

// ---------------------------------------------------------------- character controller

TEST_F(PhysicsTest, ControllerFallsOntoTheFloorAndRunsAlongIt) {
    // The top is at y = 0 and the length runs to z = 200, so the run of 100 times 1.5 ends on it,
    // at z = 150.
    MakeBox("floor", {0, -1, 0}, {60, 2, 400});
    CharacterController* cc = MakeRunner({0, 6, 0});
    for (int i = 0; i < 60; ++i)
        cc->Move({0, -1, 0});
    EXPECT_TRUE(cc->isGrounded());
    // An exact match: the last move met the floor and nothing at its sides or above.
    EXPECT_EQ(cc->collisionFlags(), engine::kCollidedBelow);
    EXPECT_NEAR(cc->transform().position().y, 0, 1e-3);
    // Forward with a little gravity: stays on the floor, grounded, not held back.
    for (int i = 0; i < 100; ++i)
        cc->Move({0, -0.05f, 1.5f});
    // The small downward part of each move is what keeps the runner grounded; the forward part has
    // to come through whole.
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(cc->transform().position().z, 150, 1e-2);
    EXPECT_NEAR(cc->transform().position().y, 0, 1e-3);
    // Without downward motion nothing is touched below.
    cc->Move({0, 0, 1});
    // Being grounded speaks of the last move alone. A level move does not press on the floor, so
    // it reports false although the feet are still at y = 0.
    EXPECT_FALSE(cc->isGrounded());
    // A jump leaves the floor.
    cc->Move({0, 5, 0});
    EXPECT_FALSE(cc->isGrounded());
    EXPECT_NEAR(cc->transform().position().y, 5, 1e-3);
}

TEST_F(PhysicsTest, ControllerSlidesAlongAWallAndStopsUnderACeiling) {
    MakeBox("floor", {0, -1, 0}, {60, 2, 400});
    MakeBox("wall", {15, 10, 0}, {10, 20, 400}, 9);  // its face at x = 10
    MakeBox("roof", {-20, 16, 0}, {10, 2, 400});     // its underside at y = 15
    CharacterController* cc = MakeRunner({0, 0, 0});
    // One move meets both the wall and the floor, and its result carries a flag for each. Of the
    // 20 asked for in x, 8 are made; the 10 in z are not shortened by the wall.
    uint8_t flags = cc->Move({20, -0.1f, 10});
    EXPECT_NE(flags & engine::kCollidedSides, 0);
    EXPECT_NE(flags & engine::kCollidedBelow, 0);
    Vector3 p = cc->transform().position();
    EXPECT_NEAR(p.x, 8, 1e-3);   // radius 2 off the face
    EXPECT_NEAR(p.z, 10, 1e-3);  // the motion along the wall is kept
    // Under the roof a jump stops at its underside.
    cc->transform().SetPosition({-20, 0, 0});
    flags = cc->Move({0, 20, 0});
    EXPECT_NE(flags & engine::kCollidedAbove, 0);
    // The underside at 15 less the height of 10 leaves the feet at 5, so 5 of the 20 asked for are
    // made.
    EXPECT_NEAR(cc->transform().position().y, 5, 1e-3);  // top of the capsule at 15
}

TEST_F(PhysicsTest, ControllerPassesTriggersAndIgnoredLayers) {
    MakeBox("floor", {0, -1, 0}, {60, 2, 400});
    MakeBox("zone", {0, 5, 20}, {20, 10, 4}, 0, true);
    MakeBox("ghost", {0, 5, 40}, {20, 10, 4}, 9);
    MakeBox("train", {0, 5, 60}, {20, 10, 4}, 10);
    CharacterController* cc = MakeRunner({0, 0, 0});
    // The pair holds in either order: it is set as 13 and 9 and read back as 9 and 13.
    engine::Physics::IgnoreLayerCollision(13, 9);
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(9, 13));
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(13, 10));
    for (int i = 0; i < 80; ++i)
        cc->Move({0, -0.05f, 1});
    // Through the zone and the ghost, stopped in front of the train (its face at z = 58).
    EXPECT_NEAR(cc->transform().position().z, 56, 1e-2);
    EXPECT_NE(cc->collisionFlags() & engine::kCollidedSides, 0);
    // With false the same call lifts the rule for the pair.
    engine::Physics::IgnoreLayerCollision(13, 9, false);
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(9, 13));
}

TEST_F(PhysicsTest, DisabledControllerDoesNotMove) {
    CharacterController* cc = MakeRunner({0, 0, 0});
    cc->SetEnabled(false);
    // A disabled controller reports no touch and leaves its position as it was, so the next line
    // can compare z exactly.
    EXPECT_EQ(cc->Move({0, 0, 10}), engine::kCollidedNone);
    EXPECT_EQ(cc->transform().position().z, 0);
}

// ---------------------------------------------------------------- trigger contacts

std::vector<std::string>* gLog = nullptr;

// Logs its object's trigger calls.
struct Recorder : engine::Component {
    // Each line reads "own object, call, other collider". gLog is used without a null check, so
    // these components may run only while the fixture has it set.
    void OnTriggerEnter(Collider& other) override {
        gLog->push_back(gameObject().name() + " enter " + other.name().data());
    }
    void OnTriggerStay(Collider& other) override {
        gLog->push_back(gameObject().name() + " stay " + other.name().data());
    }
    void OnTriggerExit(Collider& other) override {
        gLog->push_back(gameObject().name() + " exit " + other.name().data());
    }
};

// And its frame calls.
struct FrameRecorder : Recorder {
    // Writing the frame calls into the same list as the trigger calls shows where in the frame the
    // contacts are reported.
    void FixedUpdate() override { gLog->push_back(gameObject().name() + " FixedUpdate"); }
    void Update() override { gLog->push_back(gameObject().name() + " Update"); }
};

// Only the enter and exit calls.
struct ZoneListener : engine::Component {
    // This type has no OnTriggerStay, so a contact that goes on adds no line for it.
    void OnTriggerEnter(Collider& other) override {
        gLog->push_back(gameObject().name() + " enter " + other.name().data());
    }
    void OnTriggerExit(Collider& other) override {
        gLog->push_back(gameObject().name() + " exit " + other.name().data());
    }
};

// A pickup: goes back to its pool (deactivates) when the runner touches it.
struct Pickup : engine::Component {
    // Writes its line before it deactivates, and does so while the contact calls are still being
    // made: the other side may not have been told yet.
    void OnTriggerEnter(Collider& other) override {
        gLog->push_back(gameObject().name() + " picked by " + other.name().data());
        gameObject().SetActive(false);
    }
    // Here so that a wrongly sent exit would show up in the log; the pickup test expects none.
    void OnTriggerExit(Collider& other) override {
        gLog->push_back(gameObject().name() + " exit " + other.name().data());
    }
};

// Which calls a component wants is worked out from the type alone, with no instance or world. A
// type that has trigger calls but no frame calls gives 0 for the latter.
TEST(TriggerCalls, AreFoundFromTheTypeAndPutNothingOnTheFrameLists) {
    EXPECT_EQ(engine::TriggerCallsOf<ZoneListener>(),
              engine::kTriggerEnterCall | engine::kTriggerExitCall);
    EXPECT_EQ(engine::FrameCallsOf<ZoneListener>(), 0);
    EXPECT_EQ(engine::TriggerCallsOf<Recorder>(), engine::kAllTriggerCalls);
    EXPECT_EQ(engine::FrameCallsOf<Recorder>(), 0);
    EXPECT_EQ(engine::TriggerCallsOf<BoxCollider>(), 0);
    EXPECT_EQ(engine::FrameCallsOf<BoxCollider>(), 0);
    EXPECT_EQ(engine::FrameCallsOf<CharacterController>(), 0);
}

// Runs trigger tests one frame at a time and compares exactly what was logged, order included. A
// frame and a fixed step have the same length here, so each Frame call brings the contacts up to
// date once.
class TriggerTest : public PhysicsTest {
protected:
    std::vector<std::string> log;
    void SetUp() override {
        gLog = &log;
        world.SetFixedDeltaTime(1.0f / 60.0f);
    }
    // log belongs to this fixture, so the pointer to it is cleared before the fixture goes.
    void TearDown() override { gLog = nullptr; }
    // The runner: a body on "Character" and its trigger capsule "ColliderPlayerCharacter".
    GameObject* MakeTriggerRunner(Vector3 pos) {
        GameObject* root = GameObject::Create("Character");
        root->transform().SetPosition(pos);
        // The body is on the root and the collider on its child: moving the root carries the
        // capsule along, and the capsule counts as part of that body.
        root->AddComponent<engine::Rigidbody>()->isKinematic = true;
        GameObject* cap = GameObject::Create("ColliderPlayerCharacter", &root->transform());
        auto* c = cap->AddComponent<CapsuleCollider>();
        c->isTrigger = true;
        c->radius = 2;
        c->height = 10;
        c->center = {0, 5, 0};
        // On the capsule's object, not the root, so its lines begin with
        // "ColliderPlayerCharacter". Tests reach that object as the returned root's first child.
        cap->AddComponent<Recorder>();
        return root;
    }
    // Runs one frame (one fixed step) and returns what it logged.
    std::vector<std::string> Frame() {
        // Clearing first leaves just this frame's lines. The copy returned stays valid when the
        // next call clears the log again.
        log.clear();
        world.Step(1.0 / 60.0);
        return log;
    }
    using Lines = std::vector<std::string>;
};

TEST_F(TriggerTest, EnterStayExitAsTheRunnerPassesAZone) {
    GameObject* zone = MakeBox("Underpass", {0, 5, 20}, {20, 10, 10}, 0, true);
    zone->AddComponent<ZoneListener>();
    GameObject* runner = MakeTriggerRunner({0, 0, 0});
    // The zone begins at z = 15 and the capsule reaches 2, so nothing is logged yet.
    EXPECT_EQ(Frame(), Lines{});
    runner->transform().SetPosition({0, 0, 14});  // the capsule's front reaches z = 16
    EXPECT_EQ(Frame(), (Lines{"ColliderPlayerCharacter enter Underpass",
                              "Underpass enter ColliderPlayerCharacter"}));
    EXPECT_EQ(Frame(),
              (Lines{"ColliderPlayerCharacter stay Underpass"}));  // the zone hears no stay
    // The capsule's back is now at z = 38, beyond the zone's end at 25. Both sides hear the exit,
    // the capsule first, in the same order as the enter.
    runner->transform().SetPosition({0, 0, 40});
    EXPECT_EQ(Frame(), (Lines{"ColliderPlayerCharacter exit Underpass",
                              "Underpass exit ColliderPlayerCharacter"}));
    EXPECT_EQ(Frame(), Lines{});
}

TEST_F(TriggerTest, ContactsComeAfterFixedUpdateAndBeforeUpdate) {
    GameObject* zone = MakeBox("zone", {0, 5, 0}, {20, 10, 10}, 0, true);
    zone->AddComponent<FrameRecorder>();
    Frame();  // it starts
    // Made after the zone's recorder has started, so the first contact falls in a frame where the
    // zone already gets its FixedUpdate and Update.
    MakeTriggerRunner({0, 0, 0});
    EXPECT_EQ(Frame(), (Lines{"zone FixedUpdate", "ColliderPlayerCharacter enter zone",
                              "zone enter ColliderPlayerCharacter", "zone Update"}));
}

TEST_F(TriggerTest, LeavingOneZoneForTheNextReportsTheExitFirst) {
    MakeBox("OneWay A", {0, 5, 10}, {20, 10, 20}, 0, true);
    MakeBox("OneWay B", {0, 5, 30}, {20, 10, 20}, 0, true);
    GameObject* runner = MakeTriggerRunner({0, 0, 5});
    EXPECT_EQ(Frame(), (Lines{"ColliderPlayerCharacter enter OneWay A"}));
    // One step takes the capsule from A, which ends at z = 20, into B, which begins there. The
    // exit has to be reported first, or a listener that holds one current zone would clear the new
    // one.
    runner->transform().SetPosition({0, 0, 30});
    EXPECT_EQ(Frame(), (Lines{"ColliderPlayerCharacter exit OneWay A",
                              "ColliderPlayerCharacter enter OneWay B"}));
    // Nested zones: inside both, leaving the inner one only exits it.
    GameObject* inner = MakeBox("Inner", {0, 5, 30}, {20, 10, 4}, 0, true);
    // Across this test's frames the order is exits, then enters, then stays.
    EXPECT_EQ(Frame(), (Lines{"ColliderPlayerCharacter enter Inner",
                              "ColliderPlayerCharacter stay OneWay B"}));
    // This time the zone moves away and the runner stands still; the contact ends with an exit all
    // the same.
    inner->transform().SetPosition({0, 5, 60});
    EXPECT_EQ(Frame(), (Lines{"ColliderPlayerCharacter exit Inner",
                              "ColliderPlayerCharacter stay OneWay B"}));
}

TEST_F(TriggerTest, SolidObstaclesReachTheRunnersTriggerAndTwoStaticsNeverMeet) {
    MakeBox("train", {0, 5, 20}, {10, 10, 20}, 9);       // solid, no body
    MakeBox("zone", {0, 5, 20}, {10, 10, 20}, 0, true);  // a static trigger over a static solid
    // The capsule's front is at z = 10, exactly where the train and the zone begin: touching is
    // enough for a contact.
    GameObject* runner = MakeTriggerRunner({0, 0, 8});
    EXPECT_EQ(Frame(),
              (Lines{"ColliderPlayerCharacter enter train", "ColliderPlayerCharacter enter zone"}));
    // Ignored layers make no contact; the ended one is an exit.
    engine::Physics::IgnoreLayerCollision(0, 9);
    EXPECT_EQ(Frame(),
              (Lines{"ColliderPlayerCharacter exit train", "ColliderPlayerCharacter stay zone"}));
    (void)runner;
}

TEST_F(TriggerTest, ACharacterControllerTouchesTriggers) {
    GameObject* zone = MakeBox("Tutorial", {0, 5, 10}, {20, 10, 4}, 0, true);
    zone->AddComponent<ZoneListener>();
    CharacterController* cc = MakeRunner({0, 0, 0});
    EXPECT_EQ(Frame(), Lines{});
    // The front moves from z = 2 to 9, past the zone's beginning at 8. There is no Rigidbody here:
    // the controller itself acts as both body and collider.
    cc->Move({0, 0, 7});
    EXPECT_EQ(Frame(), (Lines{"Tutorial enter Character"}));
    // Colliders of one body never meet: the runner's own trigger capsule under its controller.
    GameObject* cap = GameObject::Create("ColliderPlayerCharacter", &cc->transform());
    auto* c = cap->AddComponent<CapsuleCollider>();
    c->isTrigger = true;
    c->radius = 2;
    c->height = 10;
    c->center = {0, 5, 0};
    c->ShapeChanged();
    cap->AddComponent<Recorder>();
    // The new capsule lies in the controller's own space, yet no line pairs the two. The zone
    // hears a second enter because contacts are kept per collider, and its contact with the
    // controller goes on unheard.
    EXPECT_EQ(Frame(), (Lines{"ColliderPlayerCharacter enter Tutorial",
                              "Tutorial enter ColliderPlayerCharacter"}));
}

TEST_F(TriggerTest, ACapsuleMadeBeforeItsBodyStillMovesWithIt) {
    GameObject* go = GameObject::Create("Late");
    GameObject* child = GameObject::Create("capsule", &go->transform());
    auto* capsule = child->AddComponent<CapsuleCollider>();
    capsule->isTrigger = true;
    capsule->height = 9;
    capsule->radius = 2.5f;
    child->AddComponent<Recorder>();
    // The capsule was added while there was no body above it, so it has to be tied to this one
    // afterwards. The wall has no body of its own, and the enter below shows that the capsule has
    // one by then.
    go->AddComponent<CharacterController>();  // the body comes last
    MakeBox("wall", {0, 5, 30}, {20, 10, 4});
    go->transform().SetPosition({0, 0, 30});
    EXPECT_EQ(Frame(), (Lines{"capsule enter wall"}));
}

TEST_F(TriggerTest, NoFixedStepNoContacts) {
    // Three frames of 1/60 s make one fixed step of 0.05 s, so the overlap that is there from the
    // start is reported in the third frame and not before.
    world.SetFixedDeltaTime(0.05f);
    MakeBox("zone", {0, 5, 0}, {20, 10, 10}, 0, true);
    MakeTriggerRunner({0, 0, 0});
    EXPECT_EQ(Frame(), Lines{});  // 1/60 s: no fixed step yet
    EXPECT_EQ(Frame(), Lines{});
    EXPECT_EQ(Frame(), (Lines{"ColliderPlayerCharacter enter zone"}));
}

// Deactivated, destroyed, disabled or pooled while inside: the contact ends without an exit,
// for both sides; back while still overlapping, a new enter.
enum class Removal { Deactivate, Destroy, DisableCollider, DestroyCollider };
// One way of ending a contact from one of its two sides.
struct RemovalCase {
    const char* name;
    Removal how;
    bool runnerSide;  // the runner's capsule goes, not the zone
};

// TriggerTest already derives from the test base class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring that base in a second time.
class TriggerRemovalTest : public TriggerTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(TriggerRemovalTest, EndsTheContactWithoutAnExit) {
    const RemovalCase& rc = GetParam();
    GameObject* zone = MakeBox("zone", {0, 5, 0}, {20, 10, 10}, 0, true);
    zone->AddComponent<Recorder>();
    GameObject* runner = MakeTriggerRunner({0, 0, 0});
    // After these two frames the contact is an established one, so what follows is about ending it
    // and not about a contact that never began.
    Frame();  // the recorders start
    Frame();
    GameObject* target = rc.runnerSide ? &runner->transform().GetChild(0)->gameObject() : zone;
    ASSERT_NE(target, nullptr);
    // Asked for by the base type, so one line finds the zone's box or the runner's capsule.
    Collider* collider = target->GetComponent<Collider>();
    switch (rc.how) {
        case Removal::Deactivate:
            target->SetActive(false);
            break;
        case Removal::Destroy:
            engine::Destroy(target);
            break;
        case Removal::DisableCollider:
            collider->SetEnabled(false);
            break;
        case Removal::DestroyCollider:
            engine::Destroy(collider);
            break;
    }
    // Both objects carry a Recorder, so a stray exit or stay on either side would show here.
    Lines after = Frame();
    for (const std::string& line : after) {
        EXPECT_EQ(line.find("exit"), std::string::npos) << line;
        EXPECT_EQ(line.find("stay"), std::string::npos) << line;
    }
    // The contact has to be forgotten, not just kept quiet; one left behind could turn the return
    // below into a stay.
    EXPECT_EQ(physics().ContactCount(), 0u);
    // Only what was switched off can come back. It still overlaps, so it has to be met as new.
    // This branch looks for the runner's line and the other for the zone's, so both sides of an
    // enter are covered.
    if (rc.how == Removal::Deactivate) {
        target->SetActive(true);
        Lines back = Frame();
        EXPECT_NE(std::find(back.begin(), back.end(), "ColliderPlayerCharacter enter zone"),
                  back.end());
    } else if (rc.how == Removal::DisableCollider) {
        collider->SetEnabled(true);
        Lines back = Frame();
        EXPECT_NE(std::find(back.begin(), back.end(), "zone enter ColliderPlayerCharacter"),
                  back.end());
    }
}

// The zone's cases and the runner's are listed apart because the contact has to end in the same
// way whichever of its colliders goes.
const RemovalCase kRemovalCases[] = {
    {"ZoneDeactivated", Removal::Deactivate, false},
    {"ZoneDestroyed", Removal::Destroy, false},
    {"ZoneColliderDisabled", Removal::DisableCollider, false},
    {"ZoneColliderDestroyed", Removal::DestroyCollider, false},
    {"RunnerCapsuleDeactivated", Removal::Deactivate, true},
    {"RunnerCapsuleDestroyed", Removal::Destroy, true},
    {"RunnerCapsuleDisabled", Removal::DisableCollider, true},
};

INSTANTIATE_TEST_SUITE_P(Removals, TriggerRemovalTest, ::testing::ValuesIn(kRemovalCases),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(TriggerTest, APickupPooledInItsOwnEnterStillReachesTheRunnerAndGetsNoExit) {
    GameObject* coin = MakeBox("coin", {0, 5, 10}, {2, 2, 2}, 0, true);
    coin->AddComponent<Pickup>();
    GameObject* coin2 = MakeBox("coin2", {0, 5, 10}, {2, 2, 2}, 0, true);
    coin2->AddComponent<Pickup>();
    GameObject* runner = MakeTriggerRunner({0, 0, 0});
    // Runs once out of reach: the coins begin at z = 9 and the capsule's front is at 2.
    Frame();
    runner->transform().SetPosition({0, 0, 10});
    Lines got = Frame();
    // Each enter reaches both sides, whichever side is called first; no exits follow.
    EXPECT_EQ(std::count(got.begin(), got.end(), "coin picked by ColliderPlayerCharacter"), 1);
    // The coin may already have deactivated itself when the runner's turn comes; the runner is
    // told all the same. Counting exactly one of each line leaves the order of the sides open.
    EXPECT_EQ(std::count(got.begin(), got.end(), "ColliderPlayerCharacter enter coin"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "coin2 picked by ColliderPlayerCharacter"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "ColliderPlayerCharacter enter coin2"), 1);
    EXPECT_FALSE(coin->activeSelf());
    runner->transform().SetPosition({0, 0, 100});
    // The contacts ended when the coins deactivated, so moving away has nothing left to exit.
    EXPECT_EQ(Frame(), Lines{});
    // Taken from the pool again and laid ahead: a fresh contact.
    coin->transform().SetPosition({0, 5, 100});
    // Activated after it is moved, so it comes back at its new place, where the runner already
    // stands.
    coin->SetActive(true);
    EXPECT_EQ(Frame(), (Lines{"ColliderPlayerCharacter enter coin",
                              "coin picked by ColliderPlayerCharacter"}));
}

TEST_F(TriggerTest, DestroyedInsideAContactCallGetsNoFurtherCalls) {
    GameObject* a = MakeBox("a", {0, 5, 0}, {20, 10, 10}, 0, true);
    GameObject* b = MakeBox("b", {0, 5, 0}, {20, 10, 10}, 0, true);
    struct Destroyer : engine::Component {
        engine::GameObject* victim = nullptr;
        void OnTriggerEnter(Collider&) override {
            gLog->push_back("destroying b");
            engine::Destroy(victim);
        }
    };
    GameObject* runner = MakeTriggerRunner({0, 0, 0});
    // Shares the capsule's object with the Recorder, so b is destroyed from inside the runner's
    // own enter call, while contacts are still being reported.
    auto* d = runner->transform().GetChild(0)->gameObject().AddComponent<Destroyer>();
    d->victim = b;
    b->AddComponent<Recorder>();
    Lines got = Frame();
    // Whichever came first, b hears nothing after it was destroyed and nothing ever exits.
    auto destroyed = std::find(got.begin(), got.end(), "destroying b");
    // The first match is taken, since the destroyer runs on each enter it hears and may write this
    // line more than once.
    ASSERT_NE(destroyed, got.end());
    // Matches at the start of the line, where the listener's name stands: b must not be called,
    // while lines that merely mention b may still follow.
    for (auto it = destroyed + 1; it != got.end(); ++it)
        EXPECT_EQ(it->rfind("b ", 0), std::string::npos) << *it;
    // The frame after the destruction is checked too, as a contact left over from b would be
    // reported as an exit here.
    Lines next = Frame();
    for (const std::string& line : next)
        EXPECT_EQ(line.find("exit"), std::string::npos) << line;
    (void)a;
}

TEST(ColliderTypes, AreRegisteredWithTheirFields) {
    // The registration has to come before the lookups by name.
    engine::RegisterEngineComponents();
    for (const char* name : {"engine.BoxCollider", "engine.SphereCollider",
                             "engine.CapsuleCollider", "engine.CharacterController"})
        EXPECT_NE(engine::ComponentRegistry::Find(name), nullptr) << name;
    engine::World world;
    GameObject* go = GameObject::Create("c");
    auto owned = engine::ComponentRegistry::Create("engine.CapsuleCollider");
    engine::LoadContext ctx;
    const auto* type = engine::ComponentRegistry::Find("engine.CapsuleCollider");
    // The fields are set by name while the component belongs to no object yet. The JSON values
    // turn into a float, a bool and an int.
    ASSERT_TRUE(type->setField(*owned, "height", engine::Json(4.0), ctx));
    ASSERT_TRUE(type->setField(*owned, "isTrigger", engine::Json(true), ctx));
    ASSERT_TRUE(type->setField(*owned, "direction", engine::Json(2), ctx));
    // The object takes over ownership, and the component is used through the returned pointer from
    // then on. The cast holds because the registered name decided the type.
    auto* cap = static_cast<CapsuleCollider*>(go->Attach(std::move(owned)));
    EXPECT_EQ(cap->height, 4);
    EXPECT_TRUE(cap->isTrigger);
    EXPECT_EQ(cap->direction, 2);
    // A collider made through the registry asks for no per-frame calls either, just as
    // FrameCallsOf says for types known in code.
    EXPECT_EQ(cap->frameCalls(), 0);
}

}  // namespace
