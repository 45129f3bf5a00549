#pragma once
#include <memory>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/physics/Collider.h"

namespace physics {
struct MeshData;
}

/// An immutable set of triangles for mesh colliders, shared by every collider that uses it. Triangles
/// wind clockwise seen from their front; rays hit front faces only.
class TriangleMesh {
public:
    /// Builds a mesh: `indices` lists three vertex indices per triangle. Throws std::invalid_argument for
    /// a count that is not a multiple of three or an index outside `vertices`.
    static std::shared_ptr<const TriangleMesh> Create(std::vector<Vector3> vertices,
                                                      std::vector<int> indices);
    ~TriangleMesh();
    TriangleMesh(const TriangleMesh&) = delete;
    TriangleMesh& operator=(const TriangleMesh&) = delete;

    /// The vertices in mesh space.
    const std::vector<Vector3>& vertices() const { return points; }
    /// Three vertex indices per triangle.
    const std::vector<int>& indices() const { return corners; }
    /// Number of triangles.
    int triangleCount() const { return static_cast<int>(corners.size() / 3); }
    /// Box around the vertices, in mesh space.
    const Bounds& localBounds() const { return box; }
    /// The search tree behind the mesh (engine use).
    physics::MeshData& Data() const { return *data; }

private:
    TriangleMesh(std::vector<Vector3> vertices, std::vector<int> indices);
    std::vector<Vector3> points;
    std::vector<int> corners;
    Bounds box;
    std::unique_ptr<physics::MeshData> data;
};

/// A static collider made of triangles (level geometry). It never belongs to a rigid body: under one it
/// stays static, with a warning.
class MeshCollider : public Collider {
public:
    /// The triangles, or nullptr.
    const std::shared_ptr<const TriangleMesh>& sharedMesh() const { return mesh; }
    /// Changes the triangles; a collider without a mesh takes no part in physics.
    void SetSharedMesh(std::shared_ptr<const TriangleMesh> value);
    /// The shape in local terms (engine use).
    ShapeDescription Describe() const override;

private:
    std::shared_ptr<const TriangleMesh> mesh;
};
