#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/navigation/NavMeshTypes.h"

/// Level geometry the navigation mesh is built from: a box, or a triangle mesh, in the object's space.
/// Read once, when the level's mesh is built at scene load; moving it afterwards changes nothing.
class NavMeshGeometry : public Component {
public:
    /// Which shape the object contributes.
    enum class Shape { Box, Mesh };

    /// A box (center, size) or the triangles of `mesh`.
    Shape shape = Shape::Box;
    /// The box's centre, in the object's space.
    Vector3 center{0.0f, 0.0f, 0.0f};
    /// The box's full size, in the object's space.
    Vector3 size{1.0f, 1.0f, 1.0f};
    /// The triangles, for Shape::Mesh.
    std::shared_ptr<const NavMeshTriangles> mesh;
    /// Ground or obstacle.
    NavMeshArea area = NavMeshArea::Walkable;

    /// Adds this geometry, in world space, to `out`.
    void AppendSource(std::vector<NavMeshBuildSource>& out) const;
};
