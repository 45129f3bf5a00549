/*
 * Checks and stores triangle data, and builds the library's search tree over it once, when the
 * mesh is created. Colliders share the finished mesh and hand it on through Describe. The tree
 * points into the mesh's own arrays, so these must stay unchanged and alive as long as it does.
 */
#include "platform/physics/MeshCollider.h"

#include <stdexcept>
#include <string>

#include "platform/physics/PhysicsCore.h"

std::shared_ptr<const TriangleMesh> TriangleMesh::Create(std::vector<Vector3> vertices,
                                                         std::vector<int> indices) {
    if (indices.size() % 3 != 0)
        throw std::invalid_argument("a triangle mesh needs three indices per triangle, got " +
                                    std::to_string(indices.size()));
    for (int index : indices)
        if (index < 0 || index >= static_cast<int>(vertices.size()))
            throw std::invalid_argument("triangle mesh index " + std::to_string(index) + " is outside its " +
                                        std::to_string(vertices.size()) + " vertices");
    return std::shared_ptr<const TriangleMesh>(new TriangleMesh(std::move(vertices), std::move(indices)));
}

TriangleMesh::TriangleMesh(std::vector<Vector3> vertices, std::vector<int> indices)
    : points(std::move(vertices)), corners(std::move(indices)), data(std::make_unique<physics::MeshData>()) {
    if (!points.empty()) {
        // Starts at the first vertex so the origin is not drawn in: vertices at x = 5 and x = 7
        // give a box from 5 to 7.
        box = Bounds(points.front(), Vector3::zero);
        for (const Vector3& point : points)
            box.Encapsulate(point);
    }
    // A mesh without triangles gets no arrays and no tree, though Data() still returns an object.
    if (corners.empty()) return;
    // The library reads the arrays in place: three floats per vertex, three ints per triangle.
    static_assert(sizeof(Vector3) == 3 * sizeof(float));
    btIndexedMesh part;
    part.m_numTriangles = triangleCount();
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(corners.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(points.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(points.data());
    part.m_vertexStride = sizeof(Vector3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    data->arrays = std::make_unique<btTriangleIndexVertexArray>();
    data->arrays->addIndexedMesh(part, PHY_INTEGER);
    // The shape keeps a pointer to the arrays, so they are built first; true asks for quantized
    // bounds in the tree.
    data->tree = std::make_unique<btBvhTriangleMeshShape>(data->arrays.get(), true);
}

TriangleMesh::~TriangleMesh() = default;

void MeshCollider::SetSharedMesh(std::shared_ptr<const TriangleMesh> value) {
    mesh = std::move(value);
    // Called after the assignment, so a Describe() made from here on sees the new mesh.
    ShapeChanged();
}

ShapeDescription MeshCollider::Describe() const {
    ShapeDescription description;
    description.kind = ShapeKind::Mesh;
    description.mesh = mesh.get();
    return description;
}
