// Mesh::CombineMeshes: many meshes into one, for level geometry drawn as few meshes.
#include "platform/render/Mesh.h"

namespace {
// Optional vertex arrays found on at least one source. Such an array is then filled for every
// vertex of the result, so it lines up with the positions by index.
struct Present {
    bool normals = false;
    bool uv = false;
    bool colors = false;
};

Present ArraysPresent(std::span<const CombineInstance> instances) {
    Present any;
    for (const CombineInstance& part : instances) {
        if (!part.mesh) continue;
        any.normals |= !part.mesh->normals().empty();
        any.uv |= !part.mesh->uv().empty();
        any.colors |= !part.mesh->colors().empty();
    }
    return any;
}
}  // namespace

void Mesh::CombineMeshes(std::span<const CombineInstance> instances, bool mergeSubMeshes, bool useMatrices) {
    const Present any = ArraysPresent(instances);
    // Built aside and moved in at the end, so this mesh may itself be one of the instances.
    std::vector<Vector3> p, n;
    std::vector<Vector2> t;
    std::vector<Color> c;
    std::vector<std::uint32_t> tri;
    std::vector<SubMesh> runs;
    for (const CombineInstance& part : instances) {
        // A negative index passes this test and selects the whole mesh further down.
        if (!part.mesh || part.subMeshIndex >= part.mesh->subMeshCount()) continue;
        const Mesh& m = *part.mesh;
        const Matrix4x4 move = useMatrices ? part.transform : Matrix4x4::identity;
        // Normals need the inverse transpose to stay perpendicular under uneven scale: with scale
        // (2, 1, 1), normal (1, 1, 0) becomes (0.5, 1, 0) before normalizing.
        const Matrix4x4 turn = move.inverse().transpose();
        // A mirroring transform turns clockwise triangles anticlockwise: swap two corners back.
        const bool mirrored = move.determinant() < 0.0f;
        // Source indices count from the part's own first vertex. After a part of 24 vertices,
        // index 3 of the next becomes 27.
        const auto base = static_cast<std::uint32_t>(p.size());
        for (std::size_t i = 0; i < m.positions.size(); ++i) {
            p.push_back(move.MultiplyPoint3x4(m.positions[i]));
            if (any.normals)
                n.push_back(i < m.normalList.size() ? turn.MultiplyVector(m.normalList[i]).normalized()
                                                    : Vector3::up);
            if (any.uv) t.push_back(i < m.uvList.size() ? m.uvList[i] : Vector2::zero);
            if (any.colors) c.push_back(i < m.colorList.size() ? m.colorList[i] : Color::white);
        }
        const int first = part.subMeshIndex < 0 ? 0 : part.subMeshIndex;
        const int last = part.subMeshIndex < 0 ? m.subMeshCount() - 1 : part.subMeshIndex;
        for (int s = first; s <= last; ++s) {
            const SubMesh run = m.GetSubMesh(s);
            // Taken before the indices are added, so the run starts where the list now ends: runs
            // of 36 and 6 indices become {0, 36} and {36, 6}.
            runs.push_back({tri.size(), run.indexCount});
            for (std::size_t i = run.firstIndex; i < run.firstIndex + run.indexCount; i += 3) {
                tri.push_back(base + m.indices[i]);
                tri.push_back(base + m.indices[mirrored ? i + 2 : i + 1]);
                tri.push_back(base + m.indices[mirrored ? i + 1 : i + 2]);
            }
        }
    }
    positions = std::move(p);
    normalList = std::move(n);
    uvList = std::move(t);
    colorList = std::move(c);
    indices = std::move(tri);
    parts.clear();
    if (!mergeSubMeshes) parts = std::move(runs);
    RecalculateBounds();
    MarkChanged();
}
