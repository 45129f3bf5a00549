/*
 * Converts a component's shape to world space and appends at most one build source; a mesh shape
 * with no mesh appends nothing.
 */
#include "platform/navigation/NavMeshGeometry.h"

#include "platform/core/Transform.h"

void NavMeshGeometry::AppendSource(std::vector<NavMeshBuildSource>& out) const {
    const Transform& t = transform();
    if (shape == Shape::Box) {
        Vector3 corners[8];
        for (int i = 0; i < 8; ++i) {
            // Bits 0, 1 and 2 of i choose the x, y and z side: i = 5 gives (0.5, -0.5, 0.5).
            Vector3 local{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
            corners[i] = t.TransformPoint(center + Vector3::Scale(local, size));
        }
        out.push_back(NavMeshBuildSource::BoxFromCorners(corners, area));
        return;
    }
    if (!mesh) return;
    NavMeshBuildSource source;
    source.area = area;
    source.indices = mesh->indices;
    source.vertices.reserve(mesh->vertices.size());
    for (const Vector3& v : mesh->vertices)
        source.vertices.push_back(t.TransformPoint(v));
    out.push_back(std::move(source));
}
