/*
 * Keeps a mesh's arrays, checks its index lists and raises the version when contents change, so
 * that drawing copies can be refreshed. Order matters when filling a mesh: vertices come first
 * because triangles are checked against their count, then sub-meshes, because setting triangles
 * drops the old runs. Normals are computed last, from both vertices and triangles.
 */
#include "platform/render/Mesh.h"

#include "platform/core/Log.h"

// Existing triangles are not checked again here, so a shorter vertex list needs its triangles set
// anew.
void Mesh::SetVertices(std::vector<Vector3> values) {
    positions = std::move(values);
    RecalculateBounds();
    MarkChanged();
}

void Mesh::SetNormals(std::vector<Vector3> values) {
    normalList = std::move(values);
    MarkChanged();
}

void Mesh::SetUV(std::vector<Vector2> values) {
    uvList = std::move(values);
    MarkChanged();
}

void Mesh::SetColors(std::vector<Color> values) {
    colorList = std::move(values);
    MarkChanged();
}

// All checks come before the move, so a refused list leaves the old triangles and sub-meshes in
// place.
bool Mesh::SetTriangles(std::vector<std::uint32_t> values) {
    if (values.size() % 3 != 0) {
        Debug::LogError("mesh '" + name + "': the triangle list is not a multiple of three indices");
        return false;
    }
    for (std::uint32_t index : values) {
        if (index >= positions.size()) {
            Debug::LogError("mesh '" + name + "': triangle index " + std::to_string(index) + " is past the " +
                            std::to_string(positions.size()) + " vertices");
            return false;
        }
    }
    indices = std::move(values);
    // The old runs described the previous list; without any, the whole new list counts as one
    // sub-mesh.
    parts.clear();
    MarkChanged();
    return true;
}

SubMesh Mesh::GetSubMesh(int index) const {
    if (parts.empty()) return index == 0 ? SubMesh{0, indices.size()} : SubMesh{};
    if (index < 0 || index >= static_cast<int>(parts.size())) return {};
    return parts[static_cast<std::size_t>(index)];
}

bool Mesh::SetSubMeshes(std::vector<SubMesh> values) {
    for (const SubMesh& part : values) {
        // Comparing with the remainder avoids a sum that could wrap, and the start is tested first
        // so the subtraction cannot. With 12 indices, 6 + 6 passes and 6 + 9 is refused.
        if (part.firstIndex % 3 != 0 || part.indexCount % 3 != 0 || part.firstIndex > indices.size() ||
            part.indexCount > indices.size() - part.firstIndex) {
            Debug::LogError("mesh '" + name + "': a sub-mesh of indices " + std::to_string(part.firstIndex) +
                            " + " + std::to_string(part.indexCount) + " is not whole triangles of the " +
                            std::to_string(indices.size()) + " indices");
            return false;
        }
    }
    parts = std::move(values);
    MarkChanged();
    return true;
}

// A cross product is as long as twice the triangle's area, so summing before normalising lets
// larger triangles weigh more at shared vertices.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> sums(positions.size(), Vector3::zero);
    // Written as `i + 2 < size` because `size - 2` would wrap around for an empty list.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vector3& a = positions[indices[i]];
        const Vector3& b = positions[indices[i + 1]];
        const Vector3& c = positions[indices[i + 2]];
        // Clockwise triangles in a left-handed world: (b - a) x (c - a) points out of the front face.
        const Vector3 n = Vector3::Cross(b - a, c - a);
        sums[indices[i]] += n;
        sums[indices[i + 1]] += n;
        sums[indices[i + 2]] += n;
    }
    for (Vector3& n : sums)
        n.Normalize();
    normalList = std::move(sums);
    MarkChanged();
}

void Mesh::RecalculateBounds() {
    // Without vertices the loop would leave the infinite starting corners, so an empty mesh takes
    // the default box.
    if (positions.empty()) {
        localBounds = Bounds();
        return;
    }
    Vector3 lo = Vector3::positiveInfinity;
    Vector3 hi = Vector3::negativeInfinity;
    for (const Vector3& p : positions) {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    localBounds.SetMinMax(lo, hi);
}

// The name and resource id stay, so this remains the same asset with a newer version.
void Mesh::Clear() {
    positions.clear();
    normalList.clear();
    uvList.clear();
    colorList.clear();
    indices.clear();
    parts.clear();
    localBounds = Bounds();
    MarkChanged();
}
