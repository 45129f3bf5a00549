#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "platform/math/Bounds.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform/navigation/NavTestScene.h"

using namespace navtest;

namespace {

// Levels made of physics colliders only: no NavMeshGeometry anywhere, so every bit of ground and every
// obstacle the mesh shows came through the static-collider bridge.

BoxCollider& SolidBox(const std::string& name, const Vector3& center, const Vector3& size) {
    GameObject& object = GameObject::Create(name);
    object.transform().SetPosition(center);
    auto& box = object.AddComponent<BoxCollider>();
    box.SetSize(size);
    return box;
}

// A floor slab of box colliders whose top is at `top`, spanning x0..x1 and z0..z1.
BoxCollider& SolidFloor(float x0, float x1, float z0, float z1, float top = 0.0f) {
    return SolidBox("Floor", {(x0 + x1) * 0.5f, top - 0.25f, (z0 + z1) * 0.5f}, {x1 - x0, 0.5f, z1 - z0});
}

bool GroundNear(const Vector3& point, float maxDistance, NavMeshHit* out = nullptr) {
    NavMeshHit hit;
    const bool found = NavMesh::SamplePosition(point, hit, maxDistance);
    if (out) *out = hit;
    return found;
}

Bounds MeshExtents() {
    const NavMeshTriangulation tris = NavMesh::CalculateTriangulation();
    if (tris.vertices.empty()) return Bounds();
    Bounds extents(tris.vertices.front(), Vector3::zero);
    for (const Vector3& v : tris.vertices)
        extents.Encapsulate(v);
    return extents;
}

TEST(ColliderSourcesTest, FloorOfBoxCollidersWithAWallGivesAPathRoundTheWall) {
    TestWorld world;
    Load(world, [] {
        Level("walled.level");
        // Four abutting slabs, so the ground is known to join across collider seams.
        SolidFloor(-8, 0, -8, 0);
        SolidFloor(0, 8, -8, 0);
        SolidFloor(-8, 0, 0, 8);
        SolidFloor(0, 8, 0, 8);
        SolidBox("Wall", {0, 1.5f, -2}, {0.5f, 3, 12});  // x -0.25 .. 0.25, z -8 .. 4
    });
    ASSERT_TRUE(NavMesh::ActiveMesh());
    EXPECT_FALSE(GroundNear({0, 0, -4}, 0.5f)) << "the wall's footprint is not ground";

    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-4, 0, -4}, {4, 0, -4}, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::Complete);
    const auto corners = path.corners();
    // Round the wall's end at z = 4 (plus the agent radius), not through it.
    const bool roundTheEnd =
        std::any_of(corners.begin(), corners.end(), [](const Vector3& c) { return c.z > 4.2f; });
    EXPECT_TRUE(roundTheEnd);
    EXPECT_GT(path.Length(), 2.0f * std::sqrt(4.0f * 4.0f + 8.5f * 8.5f) - 0.5f);
}

// A new parent object for the collider's object.
GameObject& Parent(BoxCollider& collider) {
    GameObject& parent = GameObject::Create("Parent");
    collider.transform().SetParent(&parent.transform());
    return parent;
}

// How the collider under test is set up, and whether navigation must then see it.
struct StaticCase {
    std::string name;
    std::function<void(BoxCollider&)> setup;
    bool isLevelGeometry;
};

class ColliderSourcesStaticTest : public ::testing::TestWithParam<StaticCase> {
protected:
    TestWorld world;
};

TEST_P(ColliderSourcesStaticTest, AsAWallItBlocksOnlyWhenStatic) {
    const StaticCase& c = GetParam();
    Load(world, [&] {
        Level("divided.level");
        SolidFloor(-8, 8, -8, 8);
        // Wider than the floor, so nothing walks round it.
        c.setup(SolidBox("Divider", {0, 1.5f, 0}, {0.5f, 3, 18}));
    });
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-4, 0, 0}, {4, 0, 0}, path));
    EXPECT_EQ(path.status(), c.isLevelGeometry ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete);
}

TEST_P(ColliderSourcesStaticTest, AsTheOnlyFloorItIsGroundOnlyWhenStatic) {
    const StaticCase& c = GetParam();
    Load(world, [&] {
        Level("slab.level");
        c.setup(SolidFloor(-8, 8, -8, 8));
    });
    EXPECT_EQ(GroundNear({2, 0, 2}, 0.5f), c.isLevelGeometry);
}

INSTANTIATE_TEST_SUITE_P(
    Colliders, ColliderSourcesStaticTest,
    ::testing::Values(
        StaticCase{"NoBody", [](BoxCollider&) {}, true},
        StaticCase{"KinematicBody",
                   [](BoxCollider& c) { c.gameObject().AddComponent<Rigidbody>().SetIsKinematic(true); },
                   true},
        StaticCase{"DisabledBody",
                   [](BoxCollider& c) { c.gameObject().AddComponent<Rigidbody>().SetEnabled(false); }, true},
        StaticCase{"KinematicParentBody",
                   [](BoxCollider& c) { Parent(c).AddComponent<Rigidbody>().SetIsKinematic(true); }, true},
        StaticCase{"Trigger", [](BoxCollider& c) { c.SetIsTrigger(true); }, false},
        StaticCase{"DynamicBody", [](BoxCollider& c) { c.gameObject().AddComponent<Rigidbody>(); }, false},
        StaticCase{"DynamicParentBody", [](BoxCollider& c) { Parent(c).AddComponent<Rigidbody>(); }, false},
        StaticCase{"DisabledCollider", [](BoxCollider& c) { c.SetEnabled(false); }, false},
        StaticCase{"InactiveObject", [](BoxCollider& c) { c.gameObject().SetActive(false); }, false},
        StaticCase{"InactiveParent", [](BoxCollider& c) { Parent(c).SetActive(false); }, false}),
    [](const ::testing::TestParamInfo<StaticCase>& info) { return info.param.name; });

TEST(ColliderSourcesTest, RotatedAndScaledBoxIsGroundWherePhysicsHasIt) {
    TestWorld world;
    BoxCollider* slab = nullptr;
    Load(world, [&] {
        Level("slab.level");
        // Uniformly scaled parent, child turned a quarter and scaled unevenly, box off the child's centre:
        // 8 x 6 m in the child's axes, so 6 m along x and 8 m along z once turned.
        GameObject& parent = GameObject::Create("Parent");
        parent.transform().SetPosition({3, 0, -2});
        parent.transform().SetLocalScale({2, 2, 2});
        GameObject& child = GameObject::Create("Slab");
        child.transform().SetParent(&parent.transform(), false);
        child.transform().SetLocalRotation(Quaternion::AngleAxis(90, Vector3::up));
        child.transform().SetLocalScale({4, 0.25f, 1.5f});
        slab = &child.AddComponent<BoxCollider>();
        slab->SetCenter({0.25f, -0.5f, 0.5f});
        slab->SetSize({1, 1, 2});
    });
    const Bounds solid = slab->bounds();
    ASSERT_NEAR(solid.size().x, 6.0f, 1e-4f);
    ASSERT_NEAR(solid.size().z, 8.0f, 1e-4f);

    const NavMeshBuildSettings settings;
    const Bounds ground = MeshExtents();
    const float r = settings.agentRadius, cell = settings.cellSize;
    EXPECT_NEAR(ground.min().x, solid.min().x + r, cell);
    EXPECT_NEAR(ground.max().x, solid.max().x - r, cell);
    EXPECT_NEAR(ground.min().z, solid.min().z + r, cell);
    EXPECT_NEAR(ground.max().z, solid.max().z - r, cell);
    EXPECT_NEAR(ground.max().y, solid.max().y, settings.cellHeight);
}

TEST(ColliderSourcesTest, BoxTurnedOffTheAxesKeepsItsOwnFootprint) {
    TestWorld world;
    Load(world, [] {
        Level("diamond.level");
        BoxCollider& box = SolidBox("Diamond", {0, -0.25f, 0}, {10, 0.5f, 10});
        box.transform().SetRotation(Quaternion::AngleAxis(45, Vector3::up));
    });
    // A 10 m square turned 45 degrees reaches 7.07 m along the axes but leaves the corners of its
    // axis-aligned box empty.
    EXPECT_TRUE(GroundNear({0, 0, 5.8f}, 0.3f));
    EXPECT_TRUE(GroundNear({5.8f, 0, 0}, 0.3f));
    EXPECT_FALSE(GroundNear({5, 0, 5}, 1.0f));
}

// A ramp of two triangles rising 2 m over 4 m of mesh space (8 m with the object's scale).
std::shared_ptr<const TriangleMesh> Ramp(bool facingUp) {
    std::vector<Vector3> vertices{{-3, 0, 0}, {3, 0, 0}, {-3, 2, 4}, {3, 2, 4}};
    std::vector<int> up{0, 2, 3, 0, 3, 1};
    std::vector<int> down{0, 3, 2, 0, 1, 3};
    return TriangleMesh::Create(std::move(vertices), facingUp ? up : down);
}

struct RampCase {
    std::string name;
    bool facingUp;
    Vector3 scale;
    bool walkable;
};

class ColliderSourcesRampTest : public ::testing::TestWithParam<RampCase> {};

TEST_P(ColliderSourcesRampTest, MeshColliderRampIsGroundOnTheSidePhysicsStandsOn) {
    const RampCase& c = GetParam();
    TestWorld world;
    Load(world, [&] {
        Level("ramp.level");
        SolidFloor(-3, 3, -6, 0);        // lower floor, top 0
        SolidFloor(-3, 3, 8, 14, 2.0f);  // upper platform, top 2
        GameObject& ramp = GameObject::Create("Ramp");
        ramp.transform().SetLocalScale(c.scale);
        ramp.AddComponent<MeshCollider>().SetSharedMesh(Ramp(c.facingUp));
    });
    // Physics and navigation agree on which side of the triangles is the surface.
    EXPECT_EQ(Physics::Raycast({0, 5, 4}, Vector3::down, 10.0f), c.walkable);
    NavMeshHit hit;
    EXPECT_EQ(GroundNear({0, 1, 4}, 0.3f, &hit), c.walkable);
    if (c.walkable) {
        EXPECT_NEAR(hit.position.y, 1.0f, 0.1f);
    }

    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -4}, {0, 2, 12}, path));
    EXPECT_EQ(path.status(), c.walkable ? NavMeshPathStatus::Complete : NavMeshPathStatus::Partial);
}

INSTANTIATE_TEST_SUITE_P(Ramps, ColliderSourcesRampTest,
                         ::testing::Values(RampCase{"FacingUp", true, {1, 1, 2}, true},
                                           RampCase{"FacingDown", false, {1, 1, 2}, false},
                                           RampCase{"FacingUpMirrored", true, {-1, 1, 2}, true}),
                         [](const ::testing::TestParamInfo<RampCase>& info) { return info.param.name; });

TEST(ColliderSourcesTest, SpheresAndCapsulesBlockTheirBoxes) {
    TestWorld world;
    Load(world, [] {
        Level("round.level");
        SolidFloor(-8, 8, -8, 8);
        // A capsule along x, turned to lie along z: x -1 .. 1, z -5 .. 5.
        GameObject& log = GameObject::Create("Log");
        log.transform().SetPosition({0, 1, 0});
        log.transform().SetRotation(Quaternion::AngleAxis(90, Vector3::up));
        auto& capsule = log.AddComponent<CapsuleCollider>();
        capsule.SetDirection(0);
        capsule.SetRadius(1);
        capsule.SetHeight(10);
        GameObject& ball = GameObject::Create("Ball");
        ball.transform().SetPosition({-5, 1, -5});
        ball.AddComponent<SphereCollider>().SetRadius(1);
    });
    EXPECT_FALSE(GroundNear({0, 0, 4}, 0.5f)) << "under the turned capsule";
    EXPECT_TRUE(GroundNear({4, 0, 0}, 0.5f)) << "where the capsule would lie unturned";
    EXPECT_FALSE(GroundNear({-5, 0, -5}, 0.5f)) << "under the sphere";
    EXPECT_TRUE(GroundNear({-5, 0, -2.5f}, 0.5f)) << "beside the sphere";
}

}  // namespace
