/*
 * Checks sphere casts, capsule casts, overlaps and touch checks against boxes, spheres, capsules
 * and meshes, with expected distances worked out from the geometry. Each test places colliders at
 * known spots in the fixture's world, queries them, and reads the result from the shared hit or
 * from a list of colliders. Layer masks and the trigger setting are tested by repeating a query
 * with one argument changed. GoogleTest builds a new fixture for each test, so the colliders of
 * one test do not carry over to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/platform/physics/PhysicsTestSupport.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace physics_test;

class ShapeQueryTest : public ::testing::Test {
protected:
    TestWorld world;
    RaycastHit hit;
};

struct SweepCase {
    const char* name;
    void (*build)(GameObject&);
    // How far the sphere's centre travels before contact: 5 minus the shape's depth towards the
    // sphere minus the radius 0.5. The box gives 5 - 1 - 0.5 = 3.5, the flat mesh 5 - 0 - 0.5 =
    // 4.5.
    float distance;
};

// A sphere of radius 0.5 swept from the origin along +z towards a shape centred at (0, 0, 5).
const SweepCase kSweeps[] = {
    {"box", [](GameObject& o) { AddBox(o, Vector3(2, 2, 2)); }, 3.5f},
    {"sphere", [](GameObject& o) { AddSphere(o, 1.0f); }, 3.5f},
    {"capsule", [](GameObject& o) { AddCapsule(o, 0.5f, 4.0f); }, 4.0f},
    {"mesh wall",
     [](GameObject& o) {
         // Turning by -90 degrees about x points the square's upward face along -z, towards the
         // oncoming sphere.
         o.transform().SetRotation(Quaternion::Euler(-90, 0, 0));
         o.AddComponent<MeshCollider>().SetSharedMesh(UpFacingSquare(3));
     },
     4.5f},
};

TEST_F(ShapeQueryTest, SphereCastAgainstEachShape) {
    for (const SweepCase& sweep : kSweeps) {
        SCOPED_TRACE(sweep.name);
        GameObject& target = Place(sweep.name, Vector3(0, 0, 5));
        sweep.build(target);
        ASSERT_TRUE(Physics::SphereCast(Vector3::zero, 0.5f, Vector3::forward, hit, 20.0f));
        EXPECT_NEAR(hit.distance, sweep.distance, 0.02f);
        EXPECT_TRUE(VectorNear(hit.normal, Vector3::back, 0.02f));
        // The distance belongs to the centre, while the point lies on the surface one radius
        // further on: 3.5 + 0.5 = 4 for the box.
        EXPECT_NEAR(hit.point.z, sweep.distance + 0.5f, 0.02f);
        EXPECT_EQ(hit.gameObject(), &target);
        // A limit 0.05 short of the contact must give no hit, so the maximum distance also counts
        // the centre's travel.
        EXPECT_FALSE(Physics::SphereCast(Vector3::zero, 0.5f, Vector3::forward, hit, sweep.distance - 0.05f));
        // The next shape takes the same spot, so the old one has to be gone first; the frame that
        // follows lets the destruction take effect.
        Object::Destroy(target);
        world.RunFrames(1);
    }
}

TEST_F(ShapeQueryTest, SweepIgnoresWhatItOverlapsAtItsStartAndObeysMaskAndTriggers) {
    StaticBox("Player", Vector3(0, 1, 0), Vector3(1, 2, 1));
    // The last argument is the layer, which the masked cast below leaves out. The box's top is at
    // y = 0, so a sphere of radius 0.3 starting at y = 1 travels 0.7 to reach it.
    StaticBox("Ground", Vector3(0, -0.5f, 0), Vector3(10, 1, 10), 4);
    StaticBox("Water", Vector3(0, 0.25f, 0), Vector3(10, 0.5f, 10)).SetIsTrigger(true);
    // A ground probe from inside the player's own box finds the ground below it.
    ASSERT_TRUE(Physics::SphereCast(Vector3(0, 1, 0), 0.3f, Vector3::down, hit, 5.0f));
    EXPECT_EQ(hit.collider->name(), "Ground");
    EXPECT_NEAR(hit.distance, 0.7f, 0.02f);
    EXPECT_TRUE(VectorNear(hit.normal, Vector3::up, 0.02f));
    // Without layer 4 nothing is left to hit: the player's box overlaps the start, and the water
    // is a trigger, which the default setting passes over.
    EXPECT_FALSE(Physics::SphereCast(Vector3(0, 1, 0), 0.3f, Vector3::down, hit, 5.0f, ~LayerMask::Of(4)));
    // With triggers included, the water's surface at y = 0.5 comes before the ground.
    ASSERT_TRUE(Physics::SphereCast(Vector3(0, 1.5f, 0), 0.3f, Vector3::down, hit, 5.0f, Physics::AllLayers,
                                    QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider->name(), "Water");
}

TEST_F(ShapeQueryTest, CapsuleCastFindsLedgeBesideItsUpperBody) {
    // A lean probe: a standing capsule swept sideways meets a wall that only reaches its upper half.
    StaticBox("Ledge", Vector3(2, 1.5f, 0), Vector3(1, 1, 4));
    // The ledge's near face is at x = 1.5, so the capsule of radius 0.4 travels 1.1. Only the part
    // of it above y = 1 meets the ledge.
    ASSERT_TRUE(
        Physics::CapsuleCast(Vector3(0, 0.5f, 0), Vector3(0, 1.5f, 0), 0.4f, Vector3::right, hit, 5.0f));
    EXPECT_NEAR(hit.distance, 1.1f, 0.02f);
    EXPECT_TRUE(VectorNear(hit.normal, Vector3::left, 0.02f));
    // Here the capsule's top is at 0.4 + 0.4 = 0.8, below the ledge's underside at 1, so it passes
    // beneath.
    EXPECT_FALSE(
        Physics::CapsuleCast(Vector3(0, -1.5f, 0), Vector3(0, 0.4f, 0), 0.4f, Vector3::right, hit, 5.0f));
}

TEST_F(ShapeQueryTest, OverlapAndChecksAgainstEachShape) {
    StaticBox("Box", Vector3(0, 0, 0), Vector3(2, 2, 2));
    AddSphere(Place("Sphere", Vector3(5, 0, 0)), 1.0f);
    AddCapsule(Place("Capsule", Vector3(10, 0, 0)), 0.5f, 4.0f);
    Place("Mesh", Vector3(15, 0, 0)).AddComponent<MeshCollider>().SetSharedMesh(UpFacingSquare(1));
    StaticBox("Zone", Vector3(20, 0, 0), Vector3(2, 2, 2)).SetIsTrigger(true);

    struct Probe {
        Vector3 center;
        float radius;
        bool touches;
    };
    // Pairs of probes lie just inside and just outside reach. The one at (1.3, 1.3) is 0.42 from
    // the box's corner, beyond its radius of 0.4, though a test against bounding boxes would call
    // it a touch. The last sits inside the trigger zone and finds nothing by default.
    const Probe probes[] = {
        {{0, 1.4f, 0}, 0.5f, true},  {{1.3f, 1.3f, 0}, 0.4f, false}, {{5, 1.9f, 0}, 1.0f, true},
        {{5, 2.1f, 0}, 1.0f, false}, {{10.9f, 1.9f, 0}, 0.5f, true}, {{10, 3.1f, 0}, 0.5f, false},
        {{15, 0.4f, 0}, 0.5f, true}, {{15, -0.6f, 0}, 0.5f, false},  {{20, 0, 0}, 0.1f, false},
    };
    for (const Probe& probe : probes) {
        // Gives each probe its own number in a failure message: (10.9, 1.9) becomes 1091.9.
        SCOPED_TRACE(probe.center.x * 100 + probe.center.y);
        EXPECT_EQ(Physics::CheckSphere(probe.center, probe.radius), probe.touches);
    }
    std::vector<Collider*> found;
    EXPECT_EQ(Physics::OverlapSphere(Vector3(20, 0, 0), 0.1f, found, Physics::AllLayers,
                                     QueryTriggerInteraction::Collide),
              1);
    // The centre is 1.5 from both the box's face at x = 1 and the sphere's edge at x = 4, so a
    // radius of 1.6 reaches the two.
    EXPECT_EQ(Physics::OverlapSphere(Vector3(2.5f, 0, 0), 1.6f, found), 2);
    std::vector<std::string> names;
    for (Collider* each : found)
        names.push_back(each->name());
    // Sorting keeps the comparison independent of the order in which the query lists colliders.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Box", "Sphere"}));

    // Standing-up checks: a capsule above a crouched player, against a low ceiling.
    StaticBox("Ceiling", Vector3(30, 2.2f, 0), Vector3(4, 0.2f, 4));
    // The ceiling's underside is at y = 2.1. A capsule ending at 1.9 + 0.3 = 2.2 touches it, while
    // one ending at 1.6 + 0.3 = 1.9 stays clear.
    EXPECT_TRUE(Physics::CheckCapsule(Vector3(30, 0.5f, 0), Vector3(30, 1.9f, 0), 0.3f));
    EXPECT_FALSE(Physics::CheckCapsule(Vector3(30, 0.5f, 0), Vector3(30, 1.6f, 0), 0.3f));
    // A slanted capsule, of which just the higher end reaches the ceiling.
    EXPECT_TRUE(Physics::CheckCapsule(Vector3(28.5f, 1.0f, 0), Vector3(31.5f, 1.9f, 0), 0.3f));
}

TEST_F(ShapeQueryTest, BodyCollidersAreQueriedOneByOne) {
    GameObject& crate = Place("Crate", Vector3(0, 0, 5), 0);
    auto& body = crate.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    AddBox(crate, Vector3(1, 1, 1));
    GameObject& handle = Place("Handle", Vector3::zero, 7);
    // The handle becomes a child of the crate without a Rigidbody of its own, so its collider
    // belongs to the crate's body. Its local offset puts it at z = 4, in front of the crate.
    handle.transform().SetParent(&crate.transform(), false);
    handle.transform().SetLocalPosition(Vector3(0, 0, -1));
    AddSphere(handle, 0.25f);

    std::vector<Collider*> found;
    // The sphere reaches back to z = 4.2, inside the handle's far edge at 4.25, and also touches
    // the crate's face at 4.5. One body thus gives two results, and masking out layer 7 drops just
    // the handle.
    EXPECT_EQ(Physics::OverlapSphere(Vector3(0, 0, 4.5f), 0.3f, found), 2);
    EXPECT_EQ(Physics::OverlapSphere(Vector3(0, 0, 4.5f), 0.3f, found, ~LayerMask::Of(7)), 1);
    EXPECT_EQ(found.front()->name(), "Crate");
    ASSERT_TRUE(Physics::SphereCast(Vector3::zero, 0.1f, Vector3::forward, hit, 10.0f));
    EXPECT_EQ(hit.collider->name(), "Handle");
    // 4 - 0.25 - 0.1 = 3.65 to the handle; with the handle masked out, 4.5 - 0.1 = 4.4 to the
    // crate.
    EXPECT_NEAR(hit.distance, 3.65f, 0.02f);
    EXPECT_EQ(hit.rigidbody(), &body);
    ASSERT_TRUE(Physics::SphereCast(Vector3::zero, 0.1f, Vector3::forward, hit, 10.0f, ~LayerMask::Of(7)));
    EXPECT_EQ(hit.collider->name(), "Crate");
    EXPECT_NEAR(hit.distance, 4.4f, 0.02f);
}

}  // namespace
