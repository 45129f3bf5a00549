/*
 * Checks the ray queries against box, sphere, capsule and mesh colliders: what is hit, where, how
 * far away, and how layers, triggers and parenting change the answer. Each test builds a small
 * scene with the physics_test helpers, casts into it and reads the result from the hit its fixture
 * holds. Colliders are found as soon as they are added, without a step, while later transform
 * changes wait for a physics step or an explicit sync. Expected distances follow from centres,
 * half sizes and radii.
 */
#include <gtest/gtest.h>

#include "tests/platform/physics/PhysicsTestSupport.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace physics_test;

class RaycastTest : public ::testing::Test {
protected:
    TestWorld world;
    // Reused by successive casts, so the assertions after a cast describe that cast. ASSERT_TRUE
    // guards most reads, because it ends the test when there is no hit to look at.
    RaycastHit hit;
};

// One row of the shape table: the ray must meet the built collider at point, with normal facing
// back. A capsule's height includes its caps: height 3 puts the top at y = 1.5, and with radius
// 0.5 the straight side ends at y = 1, where the side case aims.
struct ShapeCase {
    const char* name;
    void (*build)(GameObject&);
    Vector3 origin;
    Vector3 direction;
    Vector3 point;
    Vector3 normal;
};

// Each shape centred at (0, 0, 5), hit from the origin along +z or from above.
const ShapeCase kShapes[] = {
    {"box", [](GameObject& o) { AddBox(o, Vector3(2, 2, 2)); }, {0, 0, 0}, {0, 0, 1}, {0, 0, 4}, {0, 0, -1}},
    {"box edge-on",
     [](GameObject& o) { AddBox(o, Vector3(2, 2, 2)); },
     {0.9f, 0.9f, 0},
     {0, 0, 1},
     {0.9f, 0.9f, 4},
     {0, 0, -1}},
    {"sphere", [](GameObject& o) { AddSphere(o, 1.5f); }, {0, 0, 0}, {0, 0, 1}, {0, 0, 3.5f}, {0, 0, -1}},
    {"capsule side",
     [](GameObject& o) { AddCapsule(o, 0.5f, 3.0f); },
     {0, 1, 0},
     {0, 0, 1},
     {0, 1, 4.5f},
     {0, 0, -1}},
    {"capsule cap",
     [](GameObject& o) { AddCapsule(o, 0.5f, 3.0f); },
     {0, 10, 5},
     {0, -1, 0},
     {0, 1.5f, 5},
     {0, 1, 0}},
    {"capsule along x",
     [](GameObject& o) { AddCapsule(o, 0.5f, 3.0f).SetDirection(0); },
     {10, 0, 5},
     {-1, 0, 0},
     {1.5f, 0, 5},
     {1, 0, 0}},
    {"mesh",
     [](GameObject& o) { o.AddComponent<MeshCollider>().SetSharedMesh(UpFacingSquare(2)); },
     {1, 10, 6},
     {0, -1, 0},
     {1, 0, 6},
     {0, 1, 0}},
};

TEST_F(RaycastTest, EachShapeReportsPointNormalDistanceAndCollider) {
    for (const ShapeCase& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        GameObject& target = Place(shape.name, Vector3(0, 0, 5));
        shape.build(target);
        // The direction is three units long to show that distance comes in world units, not in
        // multiples of the direction: the box face at z = 4 must report 4, not 4 / 3.
        ASSERT_TRUE(Physics::Raycast(shape.origin, shape.direction * 3.0f, hit, 100.0f));
        EXPECT_TRUE(VectorNear(hit.point, shape.point, 1e-3f));
        EXPECT_TRUE(VectorNear(hit.normal, shape.normal, 1e-3f));
        EXPECT_NEAR(hit.distance, Vector3::Distance(shape.origin, shape.point), 1e-3f);
        EXPECT_EQ(hit.gameObject(), &target);
        EXPECT_EQ(hit.tag(), "Untagged");
        // The range is computed from the previous hit before the call begins. It ends 0.01 short
        // of the surface, 3.99 for the box, so the same ray must miss.
        EXPECT_FALSE(Physics::Raycast(shape.origin, shape.direction, hit, hit.distance - 0.01f));
        // All shapes use the same spot, so the old one has to go first. A leftover sphere would be
        // met at about z = 3.88 and hide the capsule side at z = 4.5.
        Object::Destroy(target);
        world.RunFrames(1);
    }
}

// Front faces lie at z = 1 for Zone, 4.5 for Crate and 9.5 for Wall, so the name of the hit tells
// which of them the filters let through.
TEST_F(RaycastTest, MaskAndTriggerRuleChooseWhatTheRaySees) {
    StaticBox("Wall", Vector3(0, 0, 10), Vector3(4, 4, 1), 9);
    StaticBox("Crate", Vector3(0, 0, 5), Vector3(1, 1, 1), 8);
    StaticBox("Zone", Vector3(0, 0, 2), Vector3(2, 2, 2), 0).SetIsTrigger(true);
    const Vector3 forward(0, 0, 1);

    // With no trigger rule given, the global flag decides. It is off here, so the nearer Zone is
    // passed over.
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, forward, hit));
    EXPECT_EQ(hit.collider->name(), "Crate");
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, forward, hit, Mathf::Infinity, ~LayerMask::Of(8)));
    EXPECT_EQ(hit.collider->name(), "Wall");
    EXPECT_EQ(hit.layer(), 9);
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, forward, hit, Mathf::Infinity, Physics::AllLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider->name(), "Zone");
    // The flag changes only the default rule: the next cast sees Zone without asking, and an
    // explicit Ignore still skips it.
    Physics::queriesHitTriggers = true;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, forward, hit));
    EXPECT_EQ(hit.collider->name(), "Zone");
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, forward, hit, Mathf::Infinity, Physics::AllLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->name(), "Crate");
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, forward, Mathf::Infinity, LayerMask::Of(3)));
    // Layer 2 is left out by the default mask only.
    StaticBox("Glass", Vector3(0, 0, 1), Vector3(1, 1, 0.1f), 2);
    // Ignore is needed because the flag is still on; Zone would otherwise be hit before Crate.
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, forward, hit, Mathf::Infinity, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->name(), "Crate");
    // Zone counts again here, but Glass starts at z = 0.95, just ahead of Zone's face at 1.
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, forward, hit, Mathf::Infinity, Physics::AllLayers));
    EXPECT_EQ(hit.collider->name(), "Glass");
}

TEST_F(RaycastTest, RayStartingInsideAColliderSeesOutOfIt) {
    // An eye inside its own head box, a body capsule and a sphere sees the wall beyond them.
    GameObject& head = Place("Head", Vector3(0, 1.7f, 0));
    AddBox(head, Vector3(0.3f, 0.3f, 0.3f));
    // The upper cap is centred at y = 1.6, so the eye at 1.7 lies inside its radius of 0.4.
    AddCapsule(Place("Body", Vector3(0, 1, 0)), 0.4f, 2.0f);
    AddSphere(Place("Bubble", Vector3(0, 1.7f, 0.1f)), 0.5f);
    StaticBox("Wall", Vector3(0, 1.7f, 8), Vector3(10, 10, 1));
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 1.7f, 0), Vector3::forward, hit));
    EXPECT_EQ(hit.collider->name(), "Wall");
    EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);
    // From outside the head the same box blocks.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 1.7f, -3), Vector3::forward, hit));
    // The sphere's surface comes first at z = -0.4, ahead of the capsule's at about -0.387 and the
    // head box's at -0.15.
    EXPECT_EQ(hit.collider->name(), "Bubble");
}

TEST_F(RaycastTest, MeshIsHitOnItsFrontFacesOnly) {
    Place("Ground", Vector3::zero).AddComponent<MeshCollider>().SetSharedMesh(UpFacingSquare(5));
    EXPECT_TRUE(Physics::Raycast(Vector3(0, 3, 0), Vector3::down, hit));
    EXPECT_FALSE(Physics::Raycast(Vector3(0, -3, 0), Vector3::up, hit));
}

TEST_F(RaycastTest, RaycastAllReportsEveryColliderOnceNearestFirst) {
    StaticBox("Far", Vector3(0, 0, 9), Vector3(1, 1, 1));
    StaticBox("Near", Vector3(0, 0, 3), Vector3(1, 1, 1));
    AddSphere(Place("Middle", Vector3(0, 0, 6)), 0.5f);
    GameObject& ground = Place("Bowl", Vector3(0, 0, 12));
    // Turns the square's normal from +y to -z, towards the ray; its back would not be hit.
    ground.transform().SetRotation(Quaternion::Euler(-90, 0, 0));
    // The ray goes through the diagonal that both triangles share, yet the collider must be listed
    // once.
    ground.AddComponent<MeshCollider>().SetSharedMesh(UpFacingSquare(1));
    StaticBox("Beside", Vector3(3, 0, 5), Vector3(1, 1, 1));
    StaticBox("Beyond", Vector3(0, 0, 30), Vector3(1, 1, 1));

    std::vector<RaycastHit> hits;
    // Beside starts at x = 2.5, off the ray, and Beyond at z = 29.5, out of range.
    ASSERT_EQ(Physics::RaycastAll(Vector3::zero, Vector3::forward, hits, 20.0f), 4);
    std::vector<std::string> names;
    for (const auto& each : hits)
        names.push_back(each.collider->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Near", "Middle", "Far", "Bowl"}));
    EXPECT_NEAR(hits[3].distance, 12.0f, 1e-4f);
    // The buffer is reused: a second call replaces the first one's hits.
    EXPECT_EQ(Physics::RaycastAll(Vector3(3, 0, 0), Vector3::forward, hits, 20.0f), 1);
    EXPECT_EQ(hits.front().collider->name(), "Beside");
}

TEST_F(RaycastTest, LinecastStopsAtItsEnd) {
    StaticBox("Wall", Vector3(0, 0, 5), Vector3(4, 4, 1));
    EXPECT_FALSE(Physics::Linecast(Vector3::zero, Vector3(0, 0, 4.4f)));
    ASSERT_TRUE(Physics::Linecast(Vector3::zero, Vector3(0, 0, 4.6f), hit));
    EXPECT_TRUE(VectorNear(hit.point, Vector3(0, 0, 4.5f)));
    // A zero direction points nowhere, so there is no hit even with a wall in the scene.
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::zero, hit));
}

TEST_F(RaycastTest, CollidersFollowMovedScaledParentedAndDeactivatedObjects) {
    GameObject& parent = Place("Parent", Vector3(0, 0, 10));
    GameObject& child = Place("Child", Vector3::zero);
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition(Vector3(0, 0, -2));
    BoxCollider& box = AddBox(child, Vector3(1, 1, 1));
    box.SetCenter(Vector3(0, 0, -1));
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    // Parent 10, child -2, box centre -1 and half size 0.5 put the face at 6.5.
    EXPECT_NEAR(hit.distance, 6.5f, 1e-4f);

    parent.transform().SetLocalScale(Vector3(2, 2, 2));
    parent.transform().SetPosition(Vector3(0, 0, 20));
    // Physics sees moves at the next step (or an explicit sync).
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-4f);
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    // The parent's scale doubles each offset below it: child -4, centre -2, half size 1, so 13.
    EXPECT_NEAR(hit.distance, 20.0f - 4.0f - 2.0f - 1.0f, 1e-4f);

    // A quarter turn about y swings the child's -z offsets to -x: the box centre lands at x = -6,
    // clear of the z axis.
    parent.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    world.RunFrames(2);
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward, hit, 30.0f));
    ASSERT_TRUE(Physics::Raycast(Vector3(-20, 0, 20), Vector3::right, hit));
    EXPECT_NEAR(hit.distance, 20.0f - 4.0f - 2.0f - 1.0f, 1e-4f);
    EXPECT_TRUE(VectorNear(box.bounds().center, Vector3(-6, 0, 20), 1e-4f));

    // Deactivating the parent removes the child's collider at once, with no step or sync, and
    // activating it restores it just as promptly.
    parent.SetActive(false);
    EXPECT_FALSE(Physics::Raycast(Vector3(-20, 0, 20), Vector3::right, hit));
    EXPECT_EQ(box.bounds().size(), Vector3::zero);
    parent.SetActive(true);
    EXPECT_TRUE(Physics::Raycast(Vector3(-20, 0, 20), Vector3::right, hit));
}

TEST_F(RaycastTest, HitOnAChildColliderNamesTheBodyAbove) {
    GameObject& soldier = Place("Soldier", Vector3(0, 0, 5));
    auto& body = soldier.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    GameObject& head = Place("Head", Vector3::zero, 13);
    head.tag = "HitBox";
    head.transform().SetParent(&soldier.transform(), false);
    head.transform().SetLocalPosition(Vector3(0, 1.7f, 0));
    AddSphere(head, 0.2f);
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 1.7f, 0), Vector3::forward, hit));
    EXPECT_EQ(hit.collider->name(), "Head");
    EXPECT_EQ(hit.rigidbody(), &body);
    // The transform is that of the body, while tag and layer come from the object holding the
    // collider.
    EXPECT_EQ(hit.transform(), &soldier.transform());
    EXPECT_EQ(hit.tag(), "HitBox");
    EXPECT_EQ(hit.layer(), 13);
    EXPECT_NEAR(hit.distance, 4.8f, 1e-4f);
}

}  // namespace
