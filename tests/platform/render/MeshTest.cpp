/*
 * Checks the geometry of the built-in shapes and the rules for meshes filled by hand. For the
 * shapes, the winding of each triangle is compared with its vertex normals, so a flipped face or a
 * wrong normal fails. For hand-made meshes, bad index lists must be refused, and accepted changes
 * must raise the version.
 */
#include <gtest/gtest.h>

#include "platform/render/Mesh.h"
#include "tests/platform/math/MathAssertions.h"
#include "tests/support/TestWorld.h"

namespace {

// One built-in shape with the full extent its bounds should have; a flat shape has 0 on its thin
// axis.
struct ShapeCase {
    PrimitiveType type;
    Vector3 size;
};

TEST(MeshTest, BuiltInShapesHaveTheirSizeAndEveryTriangleFacesOutwards) {
    const ShapeCase cases[] = {
        {PrimitiveType::Box, {1, 1, 1}},     {PrimitiveType::Sphere, {1, 1, 1}},
        {PrimitiveType::Capsule, {1, 2, 1}}, {PrimitiveType::Cylinder, {1, 2, 1}},
        {PrimitiveType::Plane, {10, 0, 10}}, {PrimitiveType::Quad, {1, 1, 0}},
    };
    for (const ShapeCase& c : cases) {
        auto mesh = Mesh::CreatePrimitive(c.type);
        SCOPED_TRACE(mesh->name);
        EXPECT_TRUE(VectorNear(mesh->bounds().size(), c.size, 1e-3f));
        EXPECT_TRUE(VectorNear(mesh->bounds().center, Vector3::zero, 1e-3f));
        ASSERT_EQ(mesh->triangles().size() % 3, 0u);
        ASSERT_EQ(mesh->normals().size(), mesh->vertices().size());
        const auto& v = mesh->vertices();
        const auto& t = mesh->triangles();
        for (std::size_t i = 0; i < t.size(); i += 3) {
            const Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            // A triangle with almost no area has no usable direction, so it is skipped.
            if (face.sqrMagnitude() < 1e-12f) continue;
            // Clockwise triangles (seen from the front) point along the vertex normals.
            const Vector3 normal =
                mesh->normals()[t[i]] + mesh->normals()[t[i + 1]] + mesh->normals()[t[i + 2]];
            // The sign alone matters, so neither vector needs to be normalised.
            ASSERT_GT(Vector3::Dot(face, normal), 0.0f) << "triangle " << i / 3;
        }
    }
    const auto quad = Mesh::Primitive(PrimitiveType::Quad);
    EXPECT_TRUE(VectorNear(quad->normals()[0], Vector3::back)) << "a quad faces a camera looking along +z";
    // Primitive hands out one shared mesh per shape, so the two pointers are equal.
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Box), Mesh::Primitive(PrimitiveType::Box)) << "shared";
}

TEST(MeshTest, AuthoredMeshesCheckTheirTrianglesAndGetNormals) {
    TestWorld world;
    Mesh mesh;
    mesh.name = "ramp";
    mesh.SetVertices({{0, 0, 0}, {0, 1, 1}, {1, 1, 1}, {1, 0, 0}});
    // Index 7 does not exist among four vertices, and the two indices tried next do not make a
    // whole triangle.
    EXPECT_FALSE(mesh.SetTriangles({0, 1, 7}));
    EXPECT_TRUE(world.Logged(LogLevel::Error, "past the 4 vertices"));
    EXPECT_FALSE(mesh.SetTriangles({0, 1}));
    const auto before = mesh.version();
    ASSERT_TRUE(mesh.SetTriangles({0, 1, 2, 0, 2, 3}));
    EXPECT_GT(mesh.version(), before) << "changes are seen by the renderer";
    // The first triangle's edges are (0, 1, 1) and (1, 1, 1); their cross product is (0, 1, -1),
    // the direction expected below.
    mesh.RecalculateNormals();
    // The ramp rises towards +z; its front faces up and back, towards -z.
    EXPECT_TRUE(VectorNear(mesh.normals()[0], Vector3(0, 1, -1).normalized()));
    EXPECT_TRUE(VectorNear(mesh.bounds().max(), {1, 1, 1}));
}

}  // namespace
